// Opening and closing the options menu (its layout, its elements found by id, the variables
// read, the tab chosen) against loading the same layout into a plain dialog and closing it, in
// the same run. Null backend unless KV4_VIDEO says otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3optionsmenu.h"
#include "Gui/frontcontroller.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/stringsmetalist.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/blscreen.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "tests/gfx/benchprogram.h"
#include "tests/ui/filedialog.h"
#include "ui/uidialog.h"
#include "ui/uimanager.h"

namespace {

// The engine, the graphics, input and the interface, once for the program.
struct Session : GfxBenchProgram {
  Session() : GfxBenchProgram("gui_menu_benchmark", true) {
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
    InitUserInterface();
    CreateMainMenu();
    // The main menu holds the menu video while its sub-menus open, as in the game.
    AcquireMenuVideo();
    ui = UIManager::GetInstance();
  }
  ~Session() {
    ReleaseMenuVideo(true);
    DestroyMainMenu();
    ShutdownUserInterface();
    UIManager::Destroy();
  }

  UIManager* ui = nullptr;
};

Session& GetSession() {
  static Session session;
  return session;
}

void BM_OptionsMenuOpenClose(benchmark::State& state) {
  GetSession();
  CVi3OptionsMenu& menu = GetOptionsMenu();
  int failed = 0;
  for (auto _ : state) {
    menu.OpenAndShow();
    if (!menu.IsOpen()) ++failed;
    menu.Close();
  }
  if (failed > 0) state.SkipWithError("the options menu did not open");
  state.counters["failed"] = failed;
}

void BM_PlainDialogOpenClose(benchmark::State& state) {
  GetSession();
  FileDialog dialog(CVi3OptionsMenu::kLayout);
  int failed = 0;
  for (auto _ : state) {
    dialog.Open(nullptr);
    if (!dialog.IsOpen()) ++failed;
    dialog.Close();
  }
  if (failed > 0) state.SkipWithError("the layout did not open");
  state.counters["failed"] = failed;
}

BENCHMARK(BM_OptionsMenuOpenClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDialogOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
