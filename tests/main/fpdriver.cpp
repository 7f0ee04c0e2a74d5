// The free-play replay driver: the whole program headless, free play of a kind on a map, one
// frame per fixed step on a simulated clock, a fixed local date and the seed given. It writes a
// trace line per start and per booking:
//   <step> <run id> start <class> <text id> <x> <y> <z>
//   <step> <run id> <solved|failed> <points> <money> <score>
//
//   fpdriver --map NAME --kind K --seed S --minutes M --trace FILE
//            [--save-at MINUTES --save FILE] [--load FILE] [--block FILE] [--all-events] [--respond]
//
// --save-at saves the game to FILE (a device path, "save:...") at that game minute and goes on;
// --load starts from such a save instead of a new game. --block writes the free-play block (to a
// device path) as it is right after
// the save or the load. The run ends when the game's step counter reaches the minutes of game time
// (a loaded game goes on from its saved step). --all-events enables every listed event.
// --respond answers the fire and medical incidents with units (FreeplayResponder); its answers are
// saved beside the save game (FILE.answers) and go on from there with --load.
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
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "main/programrun.h"
#include "platform/clock.h"
#include "platform/localdate.h"
#include "tests/main/fpresponder.h"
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

int Step() { return gGame != nullptr ? gGame->GetStepCounter() : -1; }

void TraceStart(const EFPEvent& event, const VisVector_cl& at) {
  if (gOptions.respond) gResponder.OnStarted(event);
  if (gTrace == nullptr) return;
  std::fprintf(gTrace, "%d %d start %s %s %.1f %.1f %.1f\n", Step(), event.GetRunId(),
               event.GetClassName().ToNarrow().Text(), const_cast<EFPEvent&>(event).GetTextId().ToNarrow().Text(),
               at.x, at.y, at.z);
  std::fflush(gTrace);
}

// The answers move on with every step of the game (a frame may run more than one step).
void TraceStep() {
  if (gOptions.respond) gResponder.Step();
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
  // A run that never got its free play is a failure, whatever the program's own exit.
  return gFailed && code == 0 ? 1 : code;
}
