// gui_screenview: opens one of the game's screens through the real front controller on the
// bundled data, plays the input steps of a feed file and prints the screen masks, the texts and
// every interface event; with the window backend (KV4_VIDEO=window, also under xvfb-run) it writes
// the last picture to a PNG file as well.
//   gui_screenview <screen> [--feed file] [--png picture.png]
// Screens: mainmenu options loadsave mods freeplay credits voice notice loading, and over a game of
// the viewer's own: ingame browser transevac result failed helptext gamespeed ingamenotice tutorial
// buysell.
// Feed steps, one a line ('#' starts a comment); coordinates are those of the virtual screen
// (1024 x 768):
//   move X Y | move ID        the pointer to a point or to the middle of an element (an ID
//                             "window/element" looks inside that window only)
//   click X Y | click ID      move there, left button down and up
//   press | release           the left button
//   drag ID DX DY             press in the middle of the element, move by DX DY, release
//   key CODE                  a key (Windows key code, decimal or 0x hex) down and up
//   frames N                  N frames of 20 ms
//   set NAME VALUE            a configuration variable
//   var NAME                  prints "var NAME = VALUE"
//   print                     prints the masks and texts now
//   state ID                  prints "state ID shown|hidden [disabled] [blinking] [checked]"
// The program folder is a temporary one whose base/ is the bundled data; the clock is simulated.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Gui/frontcontroller.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/serviceregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "engine/core/vision.h"
#include "engine/input/viskeytable.h"
#include "engine/input/visinput.h"
#include "engine/io/vispngwriter.h"
#include "input/input.h"
#include "input/inputmanager.h"
#include "platform/clock.h"
#include "tests/Gui/screenstage.h"
#include "tests/Gui/screenviewgame.h"
#include "tests/gfx/viewerengine.h"
#include "tests/support/bundledbase.h"
#include "tests/ui/gallerystage.h"
#include "ui/uimanager.h"
#include "ui/uiselectable.h"
#include "ui/uisoftwarecursor.h"
#include "ui/uitogglebutton.h"
#include "Gui/uivi3blinktext.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class Viewer {
 public:
  Viewer(ViewerEngine& engine, platform::ManualTimeSource& clock) : mEngine(engine), mClock(clock) {}

  void Frame() {
    mEngine.Frame(mClock, [] { UIManager::FrameCallback(); }, mEngine.Window());
    if (mObserver != nullptr && mObserver->IsOpen()) mObserver->BringToFront();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void PointAt(float x, float y) {
    UIManager* ui = UIManager::GetExisting();
    if (auto* cursor = dynamic_cast<UISoftwareCursor*>(ui != nullptr ? ui->GetCursor() : nullptr))
      cursor->SetPosition(static_cast<int>(x * kWidth / 1024.0f + 0.5f), static_cast<int>(y * kHeight / 768.0f + 0.5f));
    mX = x;
    mY = y;
    Frame();
  }
  void Button(bool down) {
    VisInput_cl::InjectMouseButton(0, down);
    Frame();
  }
  // The middle of an open element by id, false when there is none.
  // An open element by id; "window/id" looks in the window of that id only.
  static UIElement* Find(const std::string& id) {
    UIManager* ui = UIManager::GetExisting();
    if (ui == nullptr) return nullptr;
    UIContainer* in = &ui->GetRoot();
    std::string rest = id;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
      UIBase* outer = in->FindElementById(BLString(rest.substr(0, slash).c_str()));
      in = outer != nullptr && outer->AsElement() != nullptr ? outer->AsElement()->AsContainer() : nullptr;
      if (in == nullptr) return nullptr;
    }
    UIBase* found = in->FindElementById(BLString(rest.c_str()));
    return found != nullptr ? found->AsElement() : nullptr;
  }
  bool Middle(const std::string& id, float& x, float& y) {
    UIElement* element = Find(id);
    if (element == nullptr) return false;
    element->GetScreenPosition(x, y);
    x += element->GetWidth() / 2.0f;
    y += element->GetHeight() / 2.0f;
    return true;
  }
  bool Key(int virtualKey) {
    for (int i = 0; i < VisKeyTable_GetCount(); ++i)
      if (VisKeyTable_GetEntry(i).virtualKey == virtualKey) {
        VisInput_cl::InjectKey(VisKeyTable_GetEntry(i).scancode, true);
        Frame();
        VisInput_cl::InjectKey(VisKeyTable_GetEntry(i).scancode, false);
        Frame();
        return true;
      }
    return false;
  }
  void Print() {
    std::fflush(stdout);
    gallerystage::PrintMasks(stdout);
    if (UIManager* ui = UIManager::GetExisting()) gallerystage::PrintTexts(ui->GetRoot(), stdout);
  }

  // One step of the feed; false (with a line on standard error) for a step it does not know.
  bool Step(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    if (!(in >> verb) || verb[0] == '#') return true;
    std::printf("> %s\n", line.c_str());
    std::string a, b;
    float x = 0, y = 0;
    if (verb == "move" || verb == "click") {
      if (!(in >> a)) return Bad(line);
      if (in >> b) {
        x = std::strtof(a.c_str(), nullptr);
        y = std::strtof(b.c_str(), nullptr);
      } else if (!Middle(a, x, y)) {
        return Bad(line);
      }
      PointAt(x, y);
      if (verb == "click") {
        Button(true);
        Button(false);
      }
      return true;
    }
    if (verb == "press" || verb == "release") {
      Button(verb == "press");
      return true;
    }
    if (verb == "drag") {
      float dx = 0, dy = 0;
      if (!(in >> a >> dx >> dy) || !Middle(a, x, y)) return Bad(line);
      PointAt(x, y);
      Button(true);
      for (int i = 1; i <= 4; ++i) PointAt(x + dx * i / 4.0f, y + dy * i / 4.0f);
      Button(false);
      return true;
    }
    if (verb == "key") {
      if (!(in >> a)) return Bad(line);
      return Key(static_cast<int>(std::strtol(a.c_str(), nullptr, 0))) || Bad(line);
    }
    if (verb == "frames") {
      int count = 0;
      if (!(in >> count) || count < 0 || count > 100000) return Bad(line);
      Frames(count);
      return true;
    }
    if (verb == "set" || verb == "var") {
      if (!(in >> a)) return Bad(line);
      ConfigVar* var = ConfigVarManager::GetInstance()->Find(a.c_str());
      if (var == nullptr) return Bad(line);
      if (verb == "set") {
        std::string value;
        std::getline(in >> std::ws, value);
        var->SetString(value.c_str());
      } else {
        std::printf("var %s = %s\n", a.c_str(), var->GetString());
      }
      return true;
    }
    if (verb == "print") {
      Print();
      return true;
    }
    if (verb == "state") {
      if (!(in >> a)) return Bad(line);
      UIElement* element = Find(a);
      if (element == nullptr) return Bad(line);
      std::printf("state %s %s", a.c_str(), element->IsSleeping() ? "hidden" : "shown");
      if (auto* selectable = dynamic_cast<UISelectable*>(element); selectable != nullptr && selectable->IsDisabled())
        std::printf(" disabled");
      auto* button = dynamic_cast<UIGeneralButton*>(element);
      auto* blinkText = dynamic_cast<UIVi3BlinkText*>(element);
      if ((button != nullptr && button->IsBlinking()) || (blinkText != nullptr && blinkText->IsBlinking()))
        std::printf(" blinking");
      if (UIToggleButton* toggle = element->AsToggleButton(); toggle != nullptr && toggle->IsChecked()) std::printf(" checked");
      std::printf("\n");
      return true;
    }
    return Bad(line);
  }

  void SetObserver(UIDialog* observer) { mObserver = observer; }
  const std::vector<uint8_t>& Picture() const { return mEngine.Picture(); }

 private:
  static bool Bad(const std::string& line) {
    std::fprintf(stderr, "gui_screenview: cannot play the step '%s'\n", line.c_str());
    return false;
  }

  ViewerEngine& mEngine;
  platform::ManualTimeSource& mClock;
  UIDialog* mObserver = nullptr;
  float mX = 0, mY = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string screenName, feed, picture = "gui_screenview.png";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--feed" && i + 1 < argc) feed = argv[++i];
    else if (arg == "--png" && i + 1 < argc) picture = argv[++i];
    else if (screenName.empty() && arg[0] != '-') screenName = arg;
    else screenName.clear(), i = argc;
  }
  if (screenName.empty()) {
    std::fprintf(stderr, "usage: gui_screenview <screen> [--feed file] [--png picture.png]\nscreens:");
    for (const char* name : screenstage::kScreens) std::fprintf(stderr, " %s", name);
    for (const char* name : screenviewgame::kGameScreens) std::fprintf(stderr, " %s", name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::vector<std::string> steps;
  if (!feed.empty()) {
    std::ifstream in(feed);
    if (!in) {
      std::fprintf(stderr, "gui_screenview: the feed '%s' cannot be read\n", feed.c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);) steps.push_back(line);
  }
  const char* source = std::getenv("KV4_SOURCE_DIR");
  const std::filesystem::path data = std::filesystem::absolute(
      std::filesystem::path(source != nullptr ? source : KV4_SOURCE_DIR_DEFAULT) / "data/base");

  char folderName[] = "/tmp/gui_screenview.XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const std::filesystem::path folder(folderName);
  // A save written into the base folder (the load/save menu's fixture) stays in this folder.
  LinkBundledBase(folder / "base", {}, {}, data);
  std::error_code ignored;
  std::filesystem::create_directories(folder / "save", ignored);
  std::filesystem::create_directories(folder / "mods", ignored);
  // The save list searches the base folder from the working folder (as the game runs): the
  // load/save menu runs in the viewer's folder, the other screens where the viewer was started.
  const std::filesystem::path previousFolder = std::filesystem::current_path(ignored);
  if (screenName == "loadsave") std::filesystem::current_path(folder, ignored);
  {
    std::ofstream observer(folder / "save" / "observer.xml");
    observer << screenstage::EventObserver::Layout();
  }

  ViewerConsole console;
  Console* previousConsole = Console::GetCurrent();
  Console::SetCurrent(&console);
  SetViewerCvars(folder, kWidth, kHeight);
  cvar::ui_novideostream().SetBool(true);  // a decoded frame depends on the decoder's thread
  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previousTime = platform::SetTimeSource(&clock);
  int result = 0;
  {
    ViewerEngine engine(kWidth, kHeight);
    if (!engine.Start("gui_screenview")) result = 1;
    const bool window = engine.Window();
    engine.AcquireInput("ui");
    if (StringsMetaList* strings = StringsMetaList::GetInstance()) strings->LoadMetaList("mod:Specs/metastrings.xml");
    // The front controller as the game starts it, without a game: no map, no session.
    if (result == 0 && (!InitUserInterface() || !CreateMainMenu())) {
      std::fprintf(stderr, "gui_screenview: the interface did not start\n");
      result = 1;
    }
    Viewer viewer(engine, clock);
    screenviewgame::ViewerGame game;
    if (result == 0) {
      if (screenName == "loadsave" && !screenstage::WriteFixtureSave())
        std::fprintf(stderr, "gui_screenview: the fixture save was not written\n");
      UIWindow* shown = screenviewgame::IsGameScreen(screenName) ? game.Start(screenName) : screenstage::OpenScreen(screenName);
      if (shown == nullptr) {
        std::fprintf(stderr, "gui_screenview: no screen '%s' opened (see the lines above)\n", screenName.c_str());
        result = 1;
      } else {
        screenstage::EventObserver observer("save:observer.xml", stdout);
        observer.Open(nullptr);
        viewer.SetObserver(&observer);
        viewer.Frames(40);  // the opening transition
        std::printf("screen %s opened as %s '%s'\n", screenName.c_str(), shown->GetTypeName(), shown->GetId().Text());
        for (const std::string& step : steps)
          if (!viewer.Step(step)) result = 1;
        viewer.Frame();
        viewer.Print();
        if (window) {
          const std::vector<uint8_t>& rgb = viewer.Picture();
          if (!rgb.empty() && VisPNGWriter::WriteFile(picture.c_str(), rgb.data(), kWidth, kHeight, 3)) {
            std::printf("picture written to %s\n", picture.c_str());
          } else {
            std::fprintf(stderr, "gui_screenview: no picture written to %s\n", picture.c_str());
            result = 1;
          }
        }
        viewer.SetObserver(nullptr);
        observer.Close();
      }
    }
    game.Stop();
    ShutdownUserInterface();
    UIManager::Destroy();
    if (StringsMetaList* strings = StringsMetaList::GetInstance()) strings->Clear();
    DestroyInput();
    engine.Stop();
  }
  platform::SetTimeSource(previousTime);
  Console::SetCurrent(previousConsole);
  std::filesystem::current_path(previousFolder, ignored);
  std::filesystem::remove_all(folder, ignored);
  return result;
}
