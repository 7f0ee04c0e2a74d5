// ui_layoutview: opens a layout as a modal dialog on the bundled data, draws it, and prints its
// screen masks and texts; with the window backend (KV4_VIDEO=window, also under xvfb-run) it
// writes the picture to a PNG file as well.
//   ui_layoutview <layout> [picture.png]     e.g. ui_layoutview base:UI/Samples/gallery.xml
// The program folder is a temporary one whose base/ is the bundled data: nothing is written into
// the source tree. The clock is simulated, so that the picture is the same on every run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/serviceregistrations.h"
#include "app/screenbackend.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/core/blscreen.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "engine/io/vispngwriter.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "platform/clock.h"
#include "tests/app/appdevices.h"
#include "tests/ui/gallerystage.h"
#include "ui/uimanager.h"
#include "ui/uimodaldialog.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The console of the viewer: every line to standard error as it is (markers included).
class ViewerConsole : public NullConsole {
 public:
  void AddLine(const BLString& line) override { std::fprintf(stderr, "%s\n", line.Text()); }
};

class ViewerDialog : public UIModalDialog {
 public:
  explicit ViewerDialog(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }

 private:
  std::string mFile;
};

// The picture of the last frame, rows from the top.
std::vector<uint8_t> ReadScreen() {
  std::vector<uint8_t> bottomUp(size_t(kWidth) * kHeight * 3), rows(bottomUp.size());
  if (!Vision::Game.WriteScreenToBuffer(0, 0, kWidth, kHeight, bottomUp.data())) return {};
  for (int y = 0; y < kHeight; ++y)
    std::copy(&bottomUp[size_t(kHeight - 1 - y) * kWidth * 3], &bottomUp[size_t(kHeight - y) * kWidth * 3],
              &rows[size_t(y) * kWidth * 3]);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_layoutview <layout> [picture.png]\n");
    return 2;
  }
  const std::string layout = argv[1];
  const std::string picture = argc > 2 ? argv[2] : "ui_layoutview.png";
  const char* source = std::getenv("KV4_SOURCE_DIR");
  const std::filesystem::path data = std::filesystem::absolute(
      std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");

  char folderName[] = "/tmp/ui_layoutview.XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const std::filesystem::path folder(folderName);
  std::error_code ignored;
  std::filesystem::create_directory_symlink(data, folder / "base", ignored);
  std::filesystem::create_directories(folder / "save", ignored);
  std::filesystem::create_directories(folder / "mods", ignored);

  ViewerConsole console;
  Console* previousConsole = Console::GetCurrent();
  Console::SetCurrent(&console);
  RegisterAll();
  cvar::fs_logfile().SetWString(u"");
  cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
  cvar::r_xres().SetInt(kWidth);
  cvar::r_yres().SetInt(kHeight);
  cvar::r_fullscreen().SetBool(false);
  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previousTime = platform::SetTimeSource(&clock);
  int result = 0;
  {
    auto devices = std::make_unique<AppDevices>(false);  // the input start makes "save"
    ResetGfxServices();
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    const bool window = std::string(Vision::GetBackendName()) == "window";
    if (!Vision::Video.IsModeSet() || !Vision::LoadWorld("base:Maps/empty.v3d")) {
      std::fprintf(stderr, "ui_layoutview: the engine did not start\n");
      result = 1;
    }
    auto* app = new IVisApp_cl();
    app->AddRef();
    Vision::SetApplication(app);
    auto* scene = new VisionScene_cl();
    app->SetScene(scene);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
    BLScreen screen;
    Input::Initialize(false);
    if (InputManager* input = InputManager::GetExisting()) input->AcquireDevices();
    UIManager* ui = UIManager::GetInstance();
    ui->StartUI();
    ui->Initialize();
    ui->SetTooltipStyle(u"base:Fonts/default", UIRgba(255, 255, 255), 14, -20, 24, 24, u"base:UI/Game/white4x4.dds",
                        UIRgba(0, 0, 0, 191), 3, 0);
    std::vector<std::unique_ptr<EntityPreviewable>> models;
    {
      ViewerDialog dialog(layout);
      if (result == 0) dialog.Open(nullptr);
      if (result == 0 && !dialog.IsOpen()) {
        std::fprintf(stderr, "ui_layoutview: '%s' could not be opened (see the lines above)\n", layout.c_str());
        result = 1;
      }
      if (result == 0) {
        gallerystage::ShowModels(dialog, models);
        std::vector<uint8_t> rgb;
        for (int frame = 0; frame < 30; ++frame) {
          clock.AdvanceSeconds(0.02);
          std::vector<VisInputRecord_t> records;
          VisInput_cl::Pump(records);
          for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(screen, r);
          if (InputManager* input = InputManager::GetExisting()) input->PollDevices();
          TimerManager::GetInstance()->Tick();
          UIManager::FrameCallback();
          if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
          if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
          scene->OnUpdateScene();
          scene->OnRenderScene();
          scene->OnFinishScene();
          if (window && frame == 29) rgb = ReadScreen();
          Vision::Video.UpdateScreen();
        }
        std::printf("layout %s opened as %s '%s'\n", layout.c_str(), dialog.GetTypeName(), dialog.GetId().Text());
        gallerystage::PrintMasks(stdout);
        gallerystage::PrintTexts(dialog, stdout);
        if (window) {
          if (!rgb.empty() && VisPNGWriter::WriteFile(picture.c_str(), rgb.data(), kWidth, kHeight, 3)) {
            std::printf("picture written to %s\n", picture.c_str());
          } else {
            std::fprintf(stderr, "ui_layoutview: no picture written to %s\n", picture.c_str());
            result = 1;
          }
        }
        dialog.Close();
      }
    }
    ui->Shutdown();
    ui->StopUI();
    UIManager::Destroy();
    DestroyInput();
    app->SetScene(nullptr);
    Vision::SetApplication(nullptr);
    app->Release();
    DestroyGFX();
    ResetGfxServices();
  }
  platform::SetTimeSource(previousTime);
  Console::SetCurrent(previousConsole);
  std::filesystem::remove_all(folder, ignored);
  return result;
}
