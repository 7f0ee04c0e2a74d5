// The free-play replay driver: the whole program headless, free play of a kind on a map, one
// frame per fixed step on a simulated clock, a fixed local date and the seed given. It writes a
// trace line per start and per booking:
//   <step> <run id> start <class> <text id> <x> <y> <z>
//   <step> <run id> <solved|failed> <points> <money> <score>
//
//   fpdriver --map NAME --kind K --seed S --minutes M --trace FILE
//            [--save-at MINUTES --save FILE] [--load FILE] [--block FILE] [--all-events] [--respond]
//            [--digest FILE [--digest-from STEP] [--digest-actors FROM TO] [--digest-bytes] [--digest-fields]]
//
// --save-at saves the game to FILE (a device path, "save:...") at that game minute and goes on;
// --load starts from such a save instead of a new game. --block writes the free-play block (to a
// device path) as it is right after
// the save or the load. The run ends when the game's step counter reaches the minutes of game time
// (a loaded game goes on from its saved step). --all-events enables every listed event.
// --respond answers the fire and medical incidents with units (FreeplayResponder); its answers are
// saved beside the save game (FILE.answers) and go on from there with --load.
// --digest writes a line per game step (from STEP on): the step, the game generator's state, a hash of the
// free-play block, one of every actor's saved bytes, the number of actors, the grid's query
// counter, then "p", the particles' generator and the number of live effects; with --digest-actors, the steps from FROM to TO add a line per actor (step, id, type,
// hash), so that two runs can be compared object by object where they part; --digest-bytes adds
// the actors' saved bytes in hex, --digest-fields every value they write, one line each, and the free-play
// block's values on "g" lines. A "c" line per step holds the main camera's position and rotation
// (the view decides what free play may do out of sight).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Game/game.h"
#include "Game/sessionsave.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/console/terminalconsole.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "engine/render/visrendercontext.h"
#include "engine/scene/viscontextcamera.h"
#include "freeplay/efpevent.h"
#include "gfx/particlemanager.h"
#include "gfx/renderrandom.h"
#include "freeplay/efreeplay.h"
#include "main/programrun.h"
#include "platform/clock.h"
#include "platform/localdate.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/main/fpresponder.h"
#include "world/eactor.h"
#include "world/escene.h"

namespace {

struct Options {
  std::string map = "freeplay";
  int kind = 0;
  int seed = 1;
  double minutes = 5.0;
  std::string trace;
  double saveAt = -1.0;
  std::string save;
  std::string load;
  std::string block;
  bool allEvents = false;
  bool respond = false;
  std::string digest;
  int digestStart = 0;
  int digestFrom = -1;
  int digestTo = -1;
  bool digestBytes = false;
  bool digestFields = false;
};

Options gOptions;
FILE* gTrace = nullptr;
// Simulated time: every reading of the clock on the main thread moves it on by one fixed step, so
// that each frame outlasts a step and the pacer draws one frame per step without waiting. Other
// threads read the time as it stands and move it not: what the game reads stays the same from
// run to run however often they look. The count is atomic, so the time never goes back.
class SteppingClock : public platform::TimeSource {
 public:
  int64_t Ticks() override {
    if (std::this_thread::get_id() != mMain) return mTicks.load();
    return mTicks.fetch_add(kStep) + kStep;
  }

 private:
  static constexpr int64_t kStep = platform::kClockFrequency / 20;
  std::atomic<int64_t> mTicks{platform::kClockFrequency};
  const std::thread::id mMain = std::this_thread::get_id();
};

SteppingClock gClock;
bool gStarted = false;
bool gSaved = false;
bool gQuitting = false;
bool gFailed = false;
int gEndStep = 0;
int gFramesWithoutGame = 0;
FreeplayResponder gResponder;
FILE* gDigest = nullptr;

int Step() { return gGame != nullptr ? gGame->GetStepCounter() : -1; }

void TraceStart(const EFPEvent& event, const VisVector_cl& at) {
  if (gOptions.respond) gResponder.OnStarted(event);
  if (gTrace == nullptr) return;
  std::fprintf(gTrace, "%d %d start %s %s %.1f %.1f %.1f\n", Step(), event.GetRunId(),
               event.GetClassName().ToNarrow().Text(), const_cast<EFPEvent&>(event).GetTextId().ToNarrow().Text(),
               at.x, at.y, at.z);
  std::fflush(gTrace);
}

uint64_t HashBytes(uint64_t hash, const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

template <typename T>
uint64_t HashSaved(T& object, bool& ok) {
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ok = object.SerializeTo(out);
  return HashBytes(14695981039346656037ull, out.GetBytes());
}

// A memory stream that notes every value written, one text per write, for --digest-fields.
class FieldArchive : public MemoryArchive {
 public:
  std::vector<std::string> fields;
  using MemoryArchive::Write;
  int Write(bool v) override { return Note("bool", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(int v) override { return Note("int", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(unsigned int v) override { return Note("uint", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(short v) override { return Note("short", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(unsigned char v) override { return Note("byte", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(char v) override { return Note("char", std::to_string(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(float v) override { return Note("float", Float(v), [&] { return MemoryArchive::Write(v); }); }
  int Write(const VisVector_cl& v) override {
    return Note("vec", Float(v.x) + "," + Float(v.y) + "," + Float(v.z), [&] { return MemoryArchive::Write(v); });
  }
  int Write(const VisMatrix3x3_cl& m) override {
    std::string values;
    for (float v : m.m) values += (values.empty() ? "" : ",") + Float(v);
    return Note("mat3", values, [&] { return MemoryArchive::Write(m); });
  }
  int Write(const char16_t* t) override {
    return Note("wtext", t != nullptr ? BLWString(t).ToNarrow().Text() : "", [&] { return MemoryArchive::Write(t); });
  }
  int Write(const char* t) override { return Note("text", t != nullptr ? t : "", [&] { return MemoryArchive::Write(t); }); }
  int Write(const void* d, int n) override {
    const auto* bytes = static_cast<const uint8_t*>(d);
    const std::vector<uint8_t> block(bytes, bytes + (d != nullptr && n > 0 ? n : 0));
    char hash[24];
    std::snprintf(hash, sizeof hash, " %016llx",
                  static_cast<unsigned long long>(HashBytes(14695981039346656037ull, block)));
    return Note("data", std::to_string(n) + hash, [&] { return MemoryArchive::Write(d, n); });
  }

 private:
  static std::string Float(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
  }
  template <typename F>
  int Note(const char* type, const std::string& value, F write) {
    if (mDepth == 0) fields.push_back(std::string(type) + "=" + value);
    ++mDepth;
    const int written = write();
    --mDepth;
    return written;
  }
  int mDepth = 0;
};

// The bytes as a save file holds them, through a scratch file of the run's save folder.
template <typename T>
std::vector<uint8_t> FileBytes(T& object, bool& ok) {
  ok = false;
  {
    Archive out;
    if (out.OpenWrite("save:digest.bin", nullptr, 0, BLFM_WRITE)) {
      out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
      ok = object.SerializeTo(out);
    }
  }
  std::vector<uint8_t> bytes;
  if (FILE* in = std::fopen("save/digest.bin", "rb")) {
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(in);
  }
  return bytes;
}

// One digest line for the step; the actors' own lines inside the asked range. Right after a save
// or a load the step is written with "s" or "l" behind it, and the actors' lines come always.
void WriteDigest(const char* tag = "") {
  if (gDigest == nullptr || gScene == nullptr || gFreeplay == nullptr) return;
  const int step = Step();
  if (step < gOptions.digestStart && tag[0] == 0) return;
  const bool actors = (step >= gOptions.digestFrom && step <= gOptions.digestTo) || tag[0] != 0;
  // The block through a file, as the save writes it (a memory stream counts its writes otherwise).
  bool ok = false;
  const uint64_t block = HashBytes(14695981039346656037ull, FileBytes(*gFreeplay, ok));
  uint64_t world = 14695981039346656037ull;
  const int count = gScene->GetActorCount();
  int found = 0;
  // Ids below the scene's high base first, then from it on, each range until it runs dry.
  for (int base : {0, static_cast<int>(EScene::kHighIdBase)}) {
    for (int id = base, gap = 0; found < count && gap < (1 << 16); ++id) {
      EActor* actor = gScene->GetActor(id);
      if (actor == nullptr) {
        ++gap;
        continue;
      }
      gap = 0;
      ++found;
      bool written = true;
      const uint64_t hash = HashSaved(*actor, written);
      bool filed = true;
      const std::vector<uint8_t> bytes = actors && gOptions.digestBytes ? FileBytes(*actor, filed) : std::vector<uint8_t>();
      world = (world ^ hash ^ static_cast<uint64_t>(id)) * 1099511628211ull;
      if (actors) std::fprintf(gDigest, "%d%s a %d %d %016llx%s\n", step, tag, id, static_cast<int>(actor->mType),
                               static_cast<unsigned long long>(hash), written ? "" : " unwritten");
      if (actors && gOptions.digestFields) {
        FieldArchive fields;
        fields.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
        actor->SerializeTo(fields);
        for (size_t i = 0; i < fields.fields.size(); ++i)
          std::fprintf(gDigest, "%d%s f %d %zu %s\n", step, tag, id, i, fields.fields[i].c_str());
      }
      if (!bytes.empty()) {
        std::fprintf(gDigest, "%d%s b %d ", step, tag, id);
        for (uint8_t b : bytes) std::fprintf(gDigest, "%02x", b);
        std::fprintf(gDigest, "\n");
      }
    }
  }
  if (found < count) std::fprintf(gDigest, "%d missed %d of %d actors\n", step, count - found, count);
  if (actors && gOptions.digestFields) {
    FieldArchive fields;
    fields.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    gFreeplay->SerializeTo(fields);
    for (size_t i = 0; i < fields.fields.size(); ++i)
      std::fprintf(gDigest, "%d%s g %zu %s\n", step, tag, i, fields.fields[i].c_str());
  }
  const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
  if (const VisContextCamera_cl* camera = context != nullptr ? context->GetCamera() : nullptr) {
    const VisVector_cl at = camera->GetPosition();
    const VisMatrix3x3_cl turn = camera->GetRotation();
    std::fprintf(gDigest, "%d%s c %.9g %.9g %.9g", step, tag, at.x, at.y, at.z);
    for (float v : turn.m) std::fprintf(gDigest, " %.9g", v);
    std::fprintf(gDigest, "\n");
  }
  const ParticleManager* particles = ParticleManager::GetInstance();
  std::fprintf(gDigest, "%d%s d %08x %016llx %016llx %d %d p %08x %d%s\n", step, tag, GameRandState(),
               static_cast<unsigned long long>(block), static_cast<unsigned long long>(world), count,
               static_cast<int>(gScene->GetSceneGrid().GetQueryCounter()), ParticleRandom().GetState(),
               particles != nullptr ? particles->GetLiveCount() : 0, ok ? "" : " unwritten");
}

// The answers move on with every step of the game (a frame may run more than one step).
void TraceStep() {
  if (gOptions.respond) gResponder.Step();
  WriteDigest();
}

void TraceBooking(const EFPEvent& event, bool success, int points) {
  if (gTrace == nullptr || gFreeplay == nullptr) return;
  std::fprintf(gTrace, "%d %d %s %d %d %d\n", Step(), event.GetRunId(), success ? "solved" : "failed", points,
               gFreeplay->GetMoney(), gFreeplay->GetScore());
  std::fflush(gTrace);
}

platform::LocalDate FixedDate() {
  platform::LocalDate date;
  date.year = 2006;
  date.month = 9;
  date.day = 19;
  date.hour = 12;
  date.localSeconds = 1158667200;
  return date;
}

// The answering player's state beside a save game.
std::string AnswersPath(const std::string& save) { return save + ".answers"; }

bool WriteBlock() {
  if (gOptions.block.empty() || gFreeplay == nullptr) return true;
  Archive out;
  if (!out.OpenWrite(gOptions.block.c_str(), nullptr, 0, BLFM_WRITE)) return false;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  return gFreeplay->SerializeTo(out);
}

void Quit(const char* why) {
  if (gQuitting) return;
  gQuitting = true;
  ConPrintf("fpdriver: %s at step %d, game time %.2f, score %d", why, Step(),
            gFreeplay != nullptr ? gFreeplay->GetGameTime() : -1.0, gFreeplay != nullptr ? gFreeplay->GetScore() : 0);
  if (TerminalConsole* terminal = ProgramTerminal()) terminal->Submit(BLString("quit"));
}

bool Begin() {
  CommandManager* commands = CommandManager::GetInstance();
  if (commands == nullptr || gGame == nullptr) return false;
  // The engine's frame timer (animations) runs a frame per step too, not on the real clock.
  Vision::Timer.SetForcedFrameRate(20);
  // So do the timers of the update chain (the particles' ages among them): a count of clock
  // readings that differs from run to run moves them not.
  if (TimerManager* timers = TimerManager::GetInstance()) timers->SetFixedFrameRate(20.0);
  if (!gOptions.load.empty()) {
    if (!LoadGameFromFile(BLString(gOptions.load.c_str()).ToWide().Text())) return false;
    ConPrintf("fpdriver: loaded at step %d, game time %.2f", Step(), gFreeplay != nullptr ? gFreeplay->GetGameTime() : -1.0);
    if (!WriteBlock()) ConPrintf("?fpdriver: the block after the load could not be written");
    WriteDigest("l");
    if (gOptions.respond && !gResponder.Load(AnswersPath(gOptions.load).c_str())) return false;
    return true;
  }
  commands->Execute("startgame");
  if (!gGame->StartFreeplay(gOptions.kind, BLString(gOptions.map.c_str()))) return false;
  if (gOptions.allEvents && gFreeplay != nullptr)
    for (int i = 0; i < gFreeplay->GetEventCount(); ++i) gFreeplay->GetEvent(i)->SetEnabled(true);
  return true;
}

int DriverFrame() {
  if (gQuitting) return 0;
  if (!gStarted) {
    gStarted = true;
    if (!Begin()) {
      ConPrintf("?fpdriver: free play did not start");
      gFailed = true;
      Quit("failed");
      return 0;
    }
    return 0;
  }
  if (gFreeplay == nullptr) {
    if (++gFramesWithoutGame > 2000) {
      gFailed = true;
      Quit("no free play");
    }
    return 0;
  }
  if (gEndStep == 0) {
    const double stepsPerMinute = 60.0 / (gGame->GetStepPeriod() > 0.0 ? gGame->GetStepPeriod() : 0.05);
    gEndStep = static_cast<int>(gOptions.minutes * stepsPerMinute + 0.5);
    if (gOptions.load.empty() && gOptions.saveAt >= 0.0) gOptions.saveAt *= stepsPerMinute;
  }
  if (!gSaved && gOptions.saveAt >= 0.0 && Step() >= static_cast<int>(gOptions.saveAt + 0.5)) {
    gSaved = true;
    ConPrintf("fpdriver: saving at step %d, game time %.2f", Step(), gFreeplay->GetGameTime());
    if (!SaveGameToFile(BLString(gOptions.save.c_str()).ToWide().Text(), u"fpdriver"))
      ConPrintf("?fpdriver: the save failed");
    if (gOptions.respond && !gResponder.Save(AnswersPath(gOptions.save).c_str()))
      ConPrintf("?fpdriver: the answers beside the save could not be written");
    if (!WriteBlock()) ConPrintf("?fpdriver: the block after the save could not be written");
    WriteDigest("s");
  }
  if (Step() >= gEndStep)
    Quit(gOptions.respond ? BLString::Printf("done, %d answers back", gResponder.GetAnswered()).Text() : "done");
  return 0;
}

bool ParseOptions(int argc, char** argv, std::vector<char*>& rest) {
  rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if (a == "--map" && value) gOptions.map = argv[++i];
    else if (a == "--kind" && value) gOptions.kind = std::atoi(argv[++i]);
    else if (a == "--seed" && value) gOptions.seed = std::atoi(argv[++i]);
    else if (a == "--minutes" && value) gOptions.minutes = std::atof(argv[++i]);
    else if (a == "--trace" && value) gOptions.trace = argv[++i];
    else if (a == "--save-at" && value) gOptions.saveAt = std::atof(argv[++i]);
    else if (a == "--save" && value) gOptions.save = argv[++i];
    else if (a == "--load" && value) gOptions.load = argv[++i];
    else if (a == "--block" && value) gOptions.block = argv[++i];
    else if (a == "--all-events") gOptions.allEvents = true;
    else if (a == "--respond") gOptions.respond = true;
    else if (a == "--digest" && value) gOptions.digest = argv[++i];
    else if (a == "--digest-from" && value) gOptions.digestStart = std::atoi(argv[++i]);
    else if (a == "--digest-bytes") gOptions.digestBytes = true;
    else if (a == "--digest-fields") gOptions.digestFields = true;
    else if (a == "--digest-actors" && i + 2 < argc) {
      gOptions.digestFrom = std::atoi(argv[++i]);
      gOptions.digestTo = std::atoi(argv[++i]);
    }
    else if (a.rfind("--", 0) == 0 && a != "--") {
      std::fprintf(stderr, "fpdriver: unknown option %s\n", a.c_str());
      return false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (gOptions.seed == 0) {
    std::fprintf(stderr, "fpdriver: the seed must not be 0 (0 takes the clock)\n");
    return false;
  }
  if (gOptions.saveAt >= 0.0 && gOptions.save.empty()) {
    std::fprintf(stderr, "fpdriver: --save-at needs --save\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  if (!ParseOptions(argc, argv, rest)) return 2;
  if (!gOptions.trace.empty()) {
    gTrace = std::fopen(gOptions.trace.c_str(), "w");
    if (gTrace == nullptr) {
      std::fprintf(stderr, "fpdriver: cannot write %s\n", gOptions.trace.c_str());
      return 2;
    }
  }
  if (!gOptions.digest.empty()) {
    gDigest = std::fopen(gOptions.digest.c_str(), "w");
    if (gDigest == nullptr) {
      std::fprintf(stderr, "fpdriver: cannot write %s\n", gOptions.digest.c_str());
      return 2;
    }
  }
  platform::SetTimeSource(&gClock);
  platform::SetLocalDateSource(FixedDate);
  EFreeplay::SetSeedOverride(gOptions.seed);
  EFreeplay::Trace().started = TraceStart;
  EFreeplay::Trace().booked = TraceBooking;
  EFreeplay::Trace().stepped = TraceStep;
  ProgramHooks hooks;
  hooks.frame = DriverFrame;
  const int code = RunProgram(static_cast<int>(rest.size()), rest.data(), hooks);
  EFreeplay::Trace() = FreeplayTrace();
  platform::SetTimeSource(nullptr);
  if (gTrace != nullptr) std::fclose(gTrace);
  if (gDigest != nullptr) std::fclose(gDigest);
  // A run that never got its free play is a failure, whatever the program's own exit.
  return gFailed && code == 0 ? 1 : code;
}
