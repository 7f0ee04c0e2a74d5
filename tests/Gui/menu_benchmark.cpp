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
#include "tests/app/appdevices.h"
#include "ui/uidialog.h"
#include "ui/uimanager.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

class FileDialog : public UIDialog {
 public:
  explicit FileDialog(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }

 private:
  std::string mFile;
};

// The engine, the graphics, input and the interface, once for the program.
struct Session {
  Session() {
    Console::SetCurrent(&console);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::filesystem::path data = std::filesystem::absolute(
        std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
    char name[] = "/tmp/gui_menu_benchmark.XXXXXX";
    folder = mkdtemp(name) != nullptr ? name : "/tmp";
    std::error_code ignored;
    std::filesystem::create_directory_symlink(data, folder / "base", ignored);
    std::filesystem::create_directories(folder / "save", ignored);
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
    cvar::r_xres().SetInt(1024);
    cvar::r_yres().SetInt(768);
    cvar::r_fullscreen().SetBool(false);
    devices = std::make_unique<AppDevices>(false);
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    Vision::LoadWorld("base:Maps/empty.v3d");
    window = std::string(Vision::GetBackendName()) == "window";
    Input::Initialize(false);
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
    DestroyInput();
    DestroyGFX();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Present() {
    if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
    if (window) {
      Vision::RenderScreenMasks();
      Vision::Video.UpdateScreen();
    }
  }

  NullConsole console;
  std::filesystem::path folder;
  std::unique_ptr<AppDevices> devices;
  BLScreen screen;
  UIManager* ui = nullptr;
  bool window = false;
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
