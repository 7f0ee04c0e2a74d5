// The route finder on a generated town of the fake world: reads console
// command lines from standard input (the route finder's commands, "set",
// and drv_stats, drv_frame, drv_path, drv_save, drv_load, drv_pathtests,
// quit) and prints what they print; it keeps no log file. With --screenshot it draws the debug view of the town into a
// PNG file (the window backend, e.g. under xvfb-run) and ends.
//
//   rfdriver [--town <lots>] [--seed <n>] [--islands] [--screenshot <file>]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/nullconsole.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/viscore.h"
#include "engine/core/vision.h"
#include "engine/io/vispngwriter.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/eroutersearch.h"
#include "router/pathtest.h"
#include "router/routerconstants.h"
#include "tests/router/archivefile.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

// Every printed line goes to standard output.
class DriverConsole : public NullConsole {
 public:
  // The flush after each line hands a command's answer to a reader on a pipe at once; standard
  // output to a pipe is otherwise buffered in blocks.
  void AddLine(const BLString& line) override {
    NullConsole::AddLine(line);
    std::printf("%s\n", line.Text());
    std::fflush(stdout);
  }
};

// Set by main to its own local world before the first command line is read. The commands use it
// without a null check, so none may run earlier.
FakeRouterWorld* gWorld = nullptr;

// Counts map entries as registered objects and their shapes separately: an object with three
// shapes adds 1 to the first number and 3 to the second. Shapes of a kind other than static or
// area count only in the total, so the two kinds need not add up to it.
bool StatsCommand(const BLString&) {
  ERouterEnvironment& environment = ERouteFinder::GetInstance()->GetEnvironment();
  int objects = 0, shapes = 0, statics = 0, areas = 0;
  auto& map = environment.GetShapeMap();
  for (auto* node = map.First(); node != nullptr; node = map.Next(node)) {
    ++objects;
    for (int i = 0; i < node->value.shapes.GetCount(); ++i) {
      ++shapes;
      const int kind = node->value.shapes[i]->GetKind();
      statics += kind == ECollisionObject::kStatic ? 1 : 0;
      areas += kind == ECollisionObject::kArea ? 1 : 0;
    }
  }
  // Open houses are counted from the world's own actors, not from the route finder's shape map, so
  // the number doesn't depend on what is registered.
  int openHouses = 0;
  for (const FakeActor& actor : gWorld->GetActors())
    openHouses += actor.type == RouterWorld::kActorOpenHouse && actor.open ? 1 : 0;
  ConPrintf("drv_stats: registered %d  shapes %d  static %d  areas %d  volumes %d  open houses %d", objects, shapes,
            statics, areas, environment.GetContainerVolumes().GetCount(), openHouses);
  ConPrintf("drv_stats: car street nodes %d  water street nodes %d",
            environment.GetStreetGraph(ST_CARSTREET).GetNodeCount(),
            environment.GetStreetGraph(ST_WATERSTREET).GetNodeCount());
  return true;
}

// One frame of the debug view: its lines counted by colour.
bool FrameCommand(const BLString&) {
  VisCore& core = VisCore::Get();
  // Emptied first, so that the counts cover this one DebugDraw and not what was drawn before it.
  core.m_Lines.clear();
  core.m_Texts.clear();
  ERouteFinder::GetInstance()->DebugDraw();
  // The ordered key sorts the printed colours by red, then green, then blue, whatever order the
  // lines were drawn in. Alpha is not part of the key, so lines that differ only there are counted
  // together.
  std::map<std::tuple<int, int, int>, int> byColour;
  for (const VisDebugLine_t& line : core.m_Lines) ++byColour[{line.color.r, line.color.g, line.color.b}];
  ConPrintf("drv_frame: %d lines, %d texts, %d persistent lines", static_cast<int>(core.m_Lines.size()),
            static_cast<int>(core.m_Texts.size()), static_cast<int>(gWorld->debugLines.size()));
  for (const auto& [colour, count] : byColour)
    ConPrintf("drv_frame:   %3d %3d %3d: %d", std::get<0>(colour), std::get<1>(colour), std::get<2>(colour), count);
  // Emptied again, so the lines counted here don't stay behind in the shared core. The persistent
  // lines belong to the world and are left alone.
  core.m_Lines.clear();
  core.m_Texts.clear();
  return true;
}

// The debug view from above the town's south side, written to a PNG file.
int Screenshot(const char* file, const FakeTown& town) {
  // The result is the exit code main returns: 0 once the picture is written, 1 when the screen,
  // the read or the file fails.
  constexpr int kWidth = 1024, kHeight = 768;
  if (!Vision::Init() || Vision::Video.Init("rfdriver", "rfdriver", nullptr) != VIS_VIDEO_OK ||
      Vision::Video.SetMode(kWidth, kHeight, 32, 24, false) != VIS_VIDEO_OK) {
    std::fprintf(stderr, "rfdriver: no screen for the screenshot\n");
    return 1;
  }
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(true);
  // The view scales with the town. With min -3000 and max 3000 the reach is 6000: the eye stands
  // at y -4200 and height 3600, and looks at the ground at y -1500.
  const float reach = town.max - town.min;
  const VisVector_cl eye(0.0f, town.min - 0.2f * reach, 0.6f * reach);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, town.min + 0.25f * reach, 0)));
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(20, 24, 32, 255));
  // Three bytes a pixel without padding between rows; the read below and the flip after it both
  // count on this layout.
  std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  bool read = false;
  // The debug lines are drawn anew for each frame. The picture is taken from the third one, after
  // the scene is rendered and before UpdateScreen ends the frame.
  for (int frame = 0; frame < 3; ++frame) {
    ERouteFinder::GetInstance()->DebugDraw();
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    if (frame == 2) read = Vision::Game.WriteScreenToBuffer(0, 0, kWidth, kHeight, rgb.data());
    Vision::Video.UpdateScreen();
  }
  scene->Release();
  // Shut down before the read is judged, so that success and failure both leave with the engine
  // closed.
  Vision::DeInit();
  if (!read) {
    std::fprintf(stderr, "rfdriver: the screen could not be read\n");
    return 1;
  }
  // Rows from the top.
  std::vector<unsigned char> top(rgb.size());
  const size_t row = static_cast<size_t>(kWidth) * 3;
  // The buffer's first row is the bottom of the picture, so the rows are copied in reverse: row 0
  // of the result comes from row 767, row 767 from row 0.
  for (int y = 0; y < kHeight; ++y) std::memcpy(&top[y * row], &rgb[(kHeight - 1 - y) * row], row);
  if (!VisPNGWriter::WriteFile(file, top.data(), kWidth, kHeight, 3)) {
    std::fprintf(stderr, "rfdriver: %s could not be written\n", file);
    return 1;
  }
  std::printf("rfdriver: %s written\n", file);
  return 0;
}

// The names stand in the order of the state numbers, 0 to 3, and must follow them if they change.
// Any other number gives "?" instead of a read past the array. LoadCommand's tally uses the same
// numbering.
const char* StateName(int state) {
  static const char* const kNames[] = {"failed", "success", "success with limit", "computing"};
  return state >= 0 && state <= 3 ? kNames[state] : "?";
}

// An owner of the kind at the point, registered.
FakeActor* MakeOwner(bool person, float x, float y) {
  // Callers give only x and y; the height is the floor's, asked for from z 10000.
  const VisVector_cl at(x, y, gWorld->GetFloorHeight(VisVector_cl(x, y, 10000.0f)));
  FakeActor* actor = gWorld->Add(person ? MakePerson(at, RouterWorld::kRoleSquad, 0) : MakeCar(at, 0.0f, false));
  ERouteFinder::GetInstance()->AddObject(FakeRouterWorld::Object(actor));
  return actor;
}

// Undoes MakeOwner in reverse: the route finder lets go of the object while the actor still
// exists, and only then does the world remove it. The pointer must not be used afterwards.
void DropOwner(FakeActor* actor) {
  ERouteFinder::GetInstance()->RemoveObject(FakeRouterWorld::Object(actor));
  gWorld->Remove(actor);
}

// drv_path x1 y1 x2 y2 vehicle|person: a local search run to its end.
bool PathCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  if (args.GetCount() != 5) {
    ConPrintf("format: drv_path x1 y1 x2 y2 vehicle|person");
    return false;
  }
  // Only the exact word "person" gives a person; any other fifth word gives a vehicle.
  const bool person = args.GetArg(4) == "person";
  FakeActor* owner = MakeOwner(person, std::stof(args.GetArg(0).c_str()), std::stof(args.GetArg(1).c_str()));
  const float x = std::stof(args.GetArg(2).c_str()), y = std::stof(args.GetArg(3).c_str());
  EPointTarget target(VisVector_cl(x, y, gWorld->GetFloorHeight(VisVector_cl(x, y, 10000.0f))));
  ERouteFinder& router = *ERouteFinder::GetInstance();
  EGenericObject* object = FakeRouterWorld::Object(owner);
  router.StartLocalSearch(object, owner->position, owner->rotation, &target, 0);
  int frames = 0;
  ERouterPath path;
  bool reached = false;
  int state = SEARCH_COMPUTING;
  // Each pass updates first and asks afterwards. Leaving by the break skips the increment, which
  // is why the line below prints frames + 1: an answer after the first Update is 1 frame. The
  // limit keeps a search that never ends from hanging the driver.
  for (; frames < 100000; ++frames) {
    router.Update();
    state = router.GetSearchResult(object, path, &reached);
    if (state != SEARCH_COMPUTING) break;
  }
  ConPrintf("drv_path: %s (%d), reached %d, frames %d, length %.1f", StateName(state), state, reached ? 1 : 0,
            frames + 1, path.GetLength());
  path.Print();
  // The owner goes only after its result is printed. Left in place, it would stay registered in
  // the town for the commands that follow.
  DropOwner(owner);
  return true;
}

// The saved blocks of drv_save by slot, in temporary files.
std::map<int, ArchiveFile> gSlots;
// Grows with each drv_save and is never emptied: after drv_save 3 and drv_save 5 it holds eight
// owners. They stay in the world, as LoadCommand uses these pointers to cancel searches and to ask
// for results.
std::vector<FakeActor*> gSaveOwners;

// drv_save n: n local searches between seeded places of the town, still
// pending, then the route finder's block written to slot n.
bool SaveCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  // A wrong number of arguments becomes -1 and so fails the range check below. A word that is no
  // number reads as 0, which is allowed and starts no new search.
  const int n = args.GetCount() == 1 ? std::atoi(args.GetArg(0).c_str()) : -1;
  if (n < 0 || n > 1000) {
    ConPrintf("format: drv_save n (0 to 1000)");
    return false;
  }
  ERouteFinder& router = *ERouteFinder::GetInstance();
  // The seed depends on n alone, so the same n draws the same sequence of numbers whatever
  // commands came before.
  unsigned seed = 100u + static_cast<unsigned>(n);
  auto next = [&seed]() {
    // The unsigned product may wrap, which is well defined. Fifteen of its upper bits give 0 to
    // 32767, and so a value from 0 to 1, both ends included.
    seed = seed * 214013u + 2531011u;
    return static_cast<float>((seed >> 16) & 0x7fff) / 32767.0f;
  };
  for (int i = 0; i < n; ++i) {
    // Every third owner is a person, so n = 3 gives two vehicles and one person. A drawn 0 becomes
    // -3000, 0.5 becomes 0 and 1 becomes 3000.
    FakeActor* owner = MakeOwner(i % 3 == 2, -3000.0f + 6000.0f * next(), -3000.0f + 6000.0f * next());
    gSaveOwners.push_back(owner);
    EPointTarget target(VisVector_cl(-3000.0f + 6000.0f * next(), -3000.0f + 6000.0f * next(), owner->position.z));
    router.StartLocalSearch(FakeRouterWorld::Object(owner), owner->position, owner->rotation, &target, 0);
  }
  bool ok = false;
  // No Update runs between the starts and this write, so the new searches are saved before any
  // work is done on them. Writing with the same n again uses the same slot.
  gSlots[n].Write([&](Archive& a) { ok = router.SerializeTo(a); });
  ConPrintf("drv_save: %d searches, %d pending, written %d", router.GetSearchCount(), router.GetPendingSearchCount(),
            ok ? 1 : 0);
  return ok;
}

// drv_load n: the searches of slot n in place of the current ones, run to
// their ends.
bool LoadCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  // A wrong number of arguments gives -1, which no slot has, since drv_save takes only 0 to 1000.
  const int n = args.GetCount() == 1 ? std::atoi(args.GetArg(0).c_str()) : -1;
  auto slot = gSlots.find(n);
  if (slot == gSlots.end()) {
    ConPrintf("drv_load: nothing saved in slot %d", n);
    return false;
  }
  ERouteFinder& router = *ERouteFinder::GetInstance();
  // The owners' current searches are cancelled before the block is read, so that the results asked
  // for below come from the slot. The owners themselves stay registered.
  for (FakeActor* owner : gSaveOwners) router.CancelSearch(FakeRouterWorld::Object(owner));
  bool ok = false;
  slot->second.Read([&](Archive& a) { ok = router.SerializeFrom(a); });
  ConPrintf("drv_load: read %d, %d searches, %d pending", ok ? 1 : 0, router.GetSearchCount(),
            router.GetPendingSearchCount());
  int frames = 0;
  while (router.GetPendingSearchCount() > 0 && frames < 100000) {
    router.Update();
    ++frames;
  }
  // Tallied by state number. A search still computing when the frame limit is hit lands in the
  // fourth entry, which is not printed, so the three printed numbers can then fall short of the
  // owners.
  int states[4] = {};
  for (FakeActor* owner : gSaveOwners) {
    ERouterPath path;
    const int state = router.GetSearchResult(FakeRouterWorld::Object(owner), path);
    if (state >= 0 && state <= 3) ++states[state];
  }
  ConPrintf("drv_load: %d frames; failed %d, success %d, with limit %d", frames, states[0], states[1], states[2]);
  // Tells whether the block was read, not how the searches ended.
  return ok;
}

// drv_pathtests file: the path tests of a map record, run.
bool PathTestsCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  if (args.GetCount() != 1) {
    ConPrintf("format: drv_pathtests file");
    return false;
  }
  BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(args.GetArg(0).c_str()), BLFM_READ);
  if (file == nullptr) {
    ConPrintf("?drv_pathtests: %s not found", args.GetArg(0).c_str());
    return false;
  }
  ERouteFinder& router = *ERouteFinder::GetInstance();
  const bool ok = router.ReadPathTests(file);
  // Closed before the result is looked at, so a record that fails to read doesn't leave the file
  // open. Nothing is run in that case.
  BLFileSystem::Close(file);
  if (!ok) return false;
  router.RunPathTests();
  for (auto* node = router.GetPathTests().GetHead(); node != nullptr; node = node->next) {
    const PathTest* test = node->value;
    ConPrintf("drv_pathtests: \"%s\": %d targets", test->GetName().c_str(), test->GetNrTargets());
    for (int i = 0; i < test->GetNrTargets(); ++i)
      ConPrintf("drv_pathtests:   target %d: %d nodes, length %.1f", i, test->GetResult(i).GetNodeCount(),
                test->GetResult(i).GetLength());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  FakeTownOptions options;
  const char* screenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value matches only when one follows it. "--town" as the last word
    // therefore falls through to the usage line and exit code 2.
    if (arg == "--town" && i + 1 < argc) {
      options.lots = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--islands") {
      options.islands = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: rfdriver [--town <lots>] [--seed <n>] [--islands] [--screenshot <file>]\n");
      return 2;
    }
  }
  // Also catches a --town value that is no number, which atoi turns into 0.
  if (options.lots < 1 || options.lots > 1024) {
    std::fprintf(stderr, "rfdriver: --town takes 1 to 1024 lots\n");
    return 2;
  }

  DriverConsole console;
  // Made current before RegisterAll, so that lines printed through the console during registration
  // already reach standard output.
  Console::SetCurrent(&console);
  RegisterAll();
  // Everything goes to standard output: no log file in the folder it runs in.
  if (ConfigVar* log = ConfigVarManager::GetInstance()->Find("fs_logfile")) log->SetString("");
  InstallRouterCommands();
  static ConsoleCommand stats("drv_stats", StatsCommand);
  static ConsoleCommand frame("drv_frame", FrameCommand);
  static ConsoleCommand pathCommand("drv_path", PathCommand);
  static ConsoleCommand save("drv_save", SaveCommand);
  static ConsoleCommand load("drv_load", LoadCommand);
  static ConsoleCommand pathTests("drv_pathtests", PathTestsCommand);

  FakeRouterWorld world;
  gWorld = &world;
  SetRouterWorld(&world);
  // The town is built into the world first and registered with the route finder second, as
  // registering works on what the world then holds.
  const FakeTown town = BuildFakeTown(world, options);
  RegisterFakeTown(world, *ERouteFinder::GetInstance());
  ConPrintf("rfdriver: a town of %d lots (%d records, %d streets), seed %u%s", options.lots,
            static_cast<int>(world.GetActors().size()), static_cast<int>(world.GetStreets().size()), options.seed,
            options.islands ? ", two street networks" : "");

  int result = 0;
  if (screenshot != nullptr) {
    result = Screenshot(screenshot, town);
  } else {
    std::string line;
    // The end of the input ends the loop just as "quit" does. What a command returns is not looked
    // at here, so a failed one leaves the exit code at 0.
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      if (line.empty()) continue;
      CommandManager::GetInstance()->Execute(line.c_str());
    }
  }
  // The route finder goes while the world and the console are still set. The slots are emptied
  // here, not after main, and the last two calls drop the pointers to main's locals before those
  // are destroyed.
  ERouteFinder::Destroy();
  gSlots.clear();
  SetRouterWorld(nullptr);
  Console::SetCurrent(nullptr);
  return result;
}
