// The route finder on a generated town of the fake world: reads console
// command lines from standard input (the route finder's commands, "set",
// and drv_stats, drv_frame, quit) and prints what they print; it keeps no
// log file. With --screenshot it draws the debug view of the town into a PNG
// file (the window backend, e.g. under xvfb-run) and ends.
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
#include "baselib/commands/commandmanager.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/nullconsole.h"
#include "engine/core/viscore.h"
#include "engine/core/vision.h"
#include "engine/io/vispngwriter.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

namespace {

// Every printed line goes to standard output.
class DriverConsole : public NullConsole {
 public:
  void AddLine(const BLString& line) override {
    NullConsole::AddLine(line);
    std::printf("%s\n", line.Text());
    std::fflush(stdout);
  }
};

FakeRouterWorld* gWorld = nullptr;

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
  core.m_Lines.clear();
  core.m_Texts.clear();
  ERouteFinder::GetInstance()->DebugDraw();
  std::map<std::tuple<int, int, int>, int> byColour;
  for (const VisDebugLine_t& line : core.m_Lines) ++byColour[{line.color.r, line.color.g, line.color.b}];
  ConPrintf("drv_frame: %d lines, %d texts", static_cast<int>(core.m_Lines.size()),
            static_cast<int>(core.m_Texts.size()));
  for (const auto& [colour, count] : byColour)
    ConPrintf("drv_frame:   %3d %3d %3d: %d", std::get<0>(colour), std::get<1>(colour), std::get<2>(colour), count);
  core.m_Lines.clear();
  core.m_Texts.clear();
  return true;
}

// The debug view from above the town's south side, written to a PNG file.
int Screenshot(const char* file, const FakeTown& town) {
  constexpr int kWidth = 1024, kHeight = 768;
  if (!Vision::Init() || Vision::Video.Init("rfdriver", "rfdriver", nullptr) != VIS_VIDEO_OK ||
      Vision::Video.SetMode(kWidth, kHeight, 32, 24, false) != VIS_VIDEO_OK) {
    std::fprintf(stderr, "rfdriver: no screen for the screenshot\n");
    return 1;
  }
  ConfigVarManager::GetInstance()->Find("z4_rf_debug")->SetBool(true);
  const float reach = town.max - town.min;
  const VisVector_cl eye(0.0f, town.min - 0.2f * reach, 0.6f * reach);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, town.min + 0.25f * reach, 0)));
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(20, 24, 32, 255));
  std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  bool read = false;
  for (int frame = 0; frame < 3; ++frame) {
    ERouteFinder::GetInstance()->DebugDraw();
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    if (frame == 2) read = Vision::Game.WriteScreenToBuffer(0, 0, kWidth, kHeight, rgb.data());
    Vision::Video.UpdateScreen();
  }
  scene->Release();
  Vision::DeInit();
  if (!read) {
    std::fprintf(stderr, "rfdriver: the screen could not be read\n");
    return 1;
  }
  // Rows from the top.
  std::vector<unsigned char> top(rgb.size());
  const size_t row = static_cast<size_t>(kWidth) * 3;
  for (int y = 0; y < kHeight; ++y) std::memcpy(&top[y * row], &rgb[(kHeight - 1 - y) * row], row);
  if (!VisPNGWriter::WriteFile(file, top.data(), kWidth, kHeight, 3)) {
    std::fprintf(stderr, "rfdriver: %s could not be written\n", file);
    return 1;
  }
  std::printf("rfdriver: %s written\n", file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  FakeTownOptions options;
  const char* screenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
  if (options.lots < 1 || options.lots > 1024) {
    std::fprintf(stderr, "rfdriver: --town takes 1 to 1024 lots\n");
    return 2;
  }

  DriverConsole console;
  Console::SetCurrent(&console);
  RegisterAll();
  // Everything goes to standard output: no log file in the folder it runs in.
  if (ConfigVar* log = ConfigVarManager::GetInstance()->Find("fs_logfile")) log->SetString("");
  InstallRouterCommands();
  static ConsoleCommand stats("drv_stats", StatsCommand);
  static ConsoleCommand frame("drv_frame", FrameCommand);

  FakeRouterWorld world;
  gWorld = &world;
  SetRouterWorld(&world);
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
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      if (line.empty()) continue;
      CommandManager::GetInstance()->Execute(line.c_str());
    }
  }
  ERouteFinder::Destroy();
  SetRouterWorld(nullptr);
  Console::SetCurrent(nullptr);
  return result;
}
