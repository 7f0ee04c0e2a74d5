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

#include "engine/io/vispngwriter.h"
#include "input/input.h"
#include "platform/clock.h"
#include "tests/gfx/viewerengine.h"
#include "tests/support/bundledbase.h"
#include "tests/ui/gallerystage.h"
#include "ui/uimanager.h"
#include "ui/uimodaldialog.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class ViewerDialog : public UIModalDialog {
 public:
  explicit ViewerDialog(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }

 private:
  std::string mFile;
};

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
  LinkBundledBase(folder / "base", {}, {}, data);
  std::error_code ignored;
  std::filesystem::create_directories(folder / "save", ignored);
  std::filesystem::create_directories(folder / "mods", ignored);

  ViewerConsole console;
  Console* previousConsole = Console::GetCurrent();
  Console::SetCurrent(&console);
  SetViewerCvars(folder, kWidth, kHeight);
  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previousTime = platform::SetTimeSource(&clock);
  int result = 0;
  {
    ViewerEngine engine(kWidth, kHeight);
    if (!engine.Start("ui_layoutview")) result = 1;
    const bool window = engine.Window();
    engine.AcquireInput();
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
          engine.Frame(clock, [] { UIManager::FrameCallback(); }, window && frame == 29);
          if (window && frame == 29) rgb = engine.Picture();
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
    engine.Stop();
  }
  platform::SetTimeSource(previousTime);
  Console::SetCurrent(previousConsole);
  std::filesystem::remove_all(folder, ignored);
  return result;
}
