// tools_view: shows a dialog file of the tool windows on the bundled data, feeds it a fixed
// sequence of input (a check box clicked, "a.b" typed into an edit box, Tab, Alt+G with Down and
// Return, the wheel over the list, the drop list opened and closed by a click outside, a column
// boundary dragged) and prints the notifications it heard and the state it ended in. With the
// null backend (KV4_VIDEO=null) it then prints the paint calls of one frame (lines, outlines,
// fills, gradients, scissor boxes) with the glyph counts per font; with the window backend (also
// under xvfb-run) it writes the picture to a PNG file.
//   tools_view <dialog> [picture.png]        e.g. tools_view base:UI/Dialogs/gallery.xml
// The program folder is a temporary one whose base/ is the bundled data; the clock is simulated,
// so every run prints and draws the same.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "engine/input/viskeytable.h"
#include "engine/io/vispngwriter.h"
#include "input/input.h"
#include "platform/clock.h"
#include "tests/gfx/viewerengine.h"
#include "tests/support/bundledbase.h"
#include "tests/tools/gallerystage.h"
#include "tests/tools/recordingpainter.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xfont.h"
#include "tools/xguimenu.h"
#include "tools/xmousestate.h"
#include "tools/xscrollarea.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Viewer {
  platform::ManualTimeSource* clock = nullptr;
  ViewerEngine* engine = nullptr;
  RecordingPainter* painter = nullptr;

  void Frame() {
    engine->PumpInput(*clock);
    XGUI::Update();
    // Drawn every frame as in the program (a held button repeats while it is drawn).
    if (painter != nullptr) painter->Clear();
    XGUIMenu::GetExisting()->FrameEnd();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void MoveTo(int x, int y) {
    XMouseState* mouse = XGUI::GetMouseState();
    VisInput_cl::InjectMouseMotion(x - mouse->GetX(), y - mouse->GetY());
    Frame();
  }
  void Button(bool down) {
    VisInput_cl::InjectMouseButton(0, down);
    Frame();
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Button(true);
    Button(false);
    Frames(30);  // no double clicks between the steps
  }
  static void Key(int virtualKey, bool down) {
    for (int i = 0; i < VisKeyTable_GetCount(); ++i)
      if (VisKeyTable_GetEntry(i).virtualKey == virtualKey) {
        VisInput_cl::InjectKey(VisKeyTable_GetEntry(i).scancode, down);
        return;
      }
  }
  void Tap(int virtualKey) {
    Key(virtualKey, true);
    Key(virtualKey, false);
    Frame();
  }
};

// The feed of input the description at the top names.
void Feed(Viewer& v, toolgallery::Stage& stage) {
  using toolgallery::CentreX;
  using toolgallery::CentreY;
  if (XControl* check = stage.Control("check")) v.Click(static_cast<int>(check->GetRect().x + 5), CentreY(check));
  if (XControl* name = stage.Control("name")) {
    v.Click(static_cast<int>(name->GetClientRect().x), CentreY(name));
    VisInput_cl::InjectText("a.b");
    v.Frame();
    v.Tap(9);
    std::printf("tab focus %s\n", stage.log.NameOf(XGUI::GetDesktop()->GetFocus()).c_str());
  }
  v.Key(0xA4, true);  // Alt+G
  v.Frame();
  v.Tap('G');
  v.Key(0xA4, false);
  v.Frames(3);
  v.Tap(40);
  v.Tap(13);
  v.Frames(3);
  if (XControl* list = stage.Control("list")) {
    v.MoveTo(CentreX(list), CentreY(list));
    VisInput_cl::InjectWheel(-120);
    v.Frame();
  }
  if (XControl* drop = stage.Control("drop")) {
    v.Click(CentreX(drop), CentreY(drop));
    v.Click(kWidth - 20, kHeight - 20);
  }
  if (auto* table = dynamic_cast<XColumnList*>(stage.Control("table"))) {
    const XRect c = table->GetClientRect();
    const int x = static_cast<int>(c.x + table->GetDataLayout().positions[1] - 1.0f);
    v.MoveTo(x, static_cast<int>(c.y + 4));
    v.Button(true);
    v.MoveTo(x + 30, static_cast<int>(c.y + 4));
    v.Button(false);
    v.Frames(30);
  }
  v.MoveTo(kWidth / 2 + 300, kHeight / 2 + 200);
}

void PrintState(const toolgallery::Stage& stage) {
  XDesktop* desktop = XGUI::GetDesktop();
  if (auto* check = dynamic_cast<XCheckBox*>(stage.Control("check")))
    std::printf("state check %d\n", check->IsChecked() ? 1 : 0);
  if (XControl* name = stage.Control("name")) std::printf("state name '%s'\n", name->GetCaption().Text());
  std::printf("state focus %s\n", stage.log.NameOf(desktop->GetFocus()).c_str());
  if (auto* list = dynamic_cast<XListBox*>(stage.Control("list")))
    std::printf("state list scroll %d\n", list->GetScrollArea()->GetVerticalValue());
  if (auto* drop = dynamic_cast<XDropList*>(stage.Control("drop")))
    std::printf("state drop open %d selected %d\n", drop->IsPopupOpen() ? 1 : 0, drop->GetSelected());
  if (auto* table = dynamic_cast<XColumnList*>(stage.Control("table")))
    std::printf("state table column 1 at %g\n", table->GetDataLayout().positions[1]);
  std::printf("state menu open %d\n", XGUIMenu::GetExisting()->IsOpen() ? 1 : 0);
}

void PrintPaint(const RecordingPainter& painter) {
  int counts[7] = {};
  for (const RecordingPainter::Call& call : painter.calls) {
    ++counts[call.kind];
    if (call.kind != RecordingPainter::kQuad) std::printf("paint %s\n", painter.Describe(call).c_str());
  }
  XDesktop* desktop = XGUI::GetDesktop();
  std::printf("lines %d\n", counts[RecordingPainter::kLine] + counts[RecordingPainter::kLine1]);
  std::printf("frames %d\n", counts[RecordingPainter::kFrame]);
  std::printf("rectangles %d\n", counts[RecordingPainter::kFill]);
  std::printf("gradients %d\n", counts[RecordingPainter::kGradient]);
  std::printf("scissor boxes %d\n", counts[RecordingPainter::kScissor]);
  const int normal = painter.QuadsWith(desktop->GetNormalFont()->GetTexture());
  const int bold = painter.QuadsWith(desktop->GetBoldFont()->GetTexture());
  const int fixed = painter.QuadsWith(desktop->GetFixedFont()->GetTexture());
  std::printf("glyphs normal %d bold %d fixed %d\n", normal, bold, fixed);
  std::printf("images %d\n", counts[RecordingPainter::kQuad] - normal - bold - fixed);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dialogFile = argc > 1 ? argv[1] : "base:UI/Dialogs/gallery.xml";
  const std::string picture = argc > 2 ? argv[2] : "tools_view.png";
  const char* source = std::getenv("KV4_SOURCE_DIR");
  const std::filesystem::path data = std::filesystem::absolute(
      std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");
  char folderName[] = "/tmp/tools_view.XXXXXX";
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
    if (!engine.Start("tools_view")) result = 1;
    const bool window = engine.Window();
    engine.AcquireInput();
    XGUI::Init();
    auto* painter = new RecordingPainter(true);
    XGUI::SetPainter(painter);
    Viewer viewer{&clock, &engine, painter};
    {
      toolgallery::Stage stage;
      toolgallery::Open(stage, dialogFile.c_str());
      stage.log.echo = true;
      if (result == 0) {
        viewer.Frames(20);  // the fade-in
        Feed(viewer, stage);
        viewer.Frames(20);
        PrintState(stage);
        engine.RenderScene();
        painter->Clear();
        XGUIMenu::GetExisting()->FrameEnd();
        if (window) {
          const std::vector<uint8_t> rgb = ReadViewerScreen(kWidth, kHeight);
          if (!rgb.empty() && VisPNGWriter::WriteFile(picture.c_str(), rgb.data(), kWidth, kHeight, 3)) {
            std::printf("picture written to %s\n", picture.c_str());
          } else {
            std::fprintf(stderr, "tools_view: no picture written to %s\n", picture.c_str());
            result = 1;
          }
        } else {
          PrintPaint(*painter);
        }
        Vision::Video.UpdateScreen();
      }
      toolgallery::Close(stage);
    }
    XGUI::Destroy();
    DestroyInput();
    engine.Stop();
  }
  platform::SetTimeSource(previousTime);
  Console::SetCurrent(previousConsole);
  std::filesystem::remove_all(folder, ignored);
  return result;
}
