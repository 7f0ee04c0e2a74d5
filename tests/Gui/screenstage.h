#pragma once
// What the screen viewer and the screenshot test share: the game's screens opened by name through
// the front controller, an observer window that prints every interface event, and one frame of
// the program on a simulated clock.
#include <cstdio>
#include <string>

#include "Gui/cvi3credits.h"
#include "Gui/cvi3freeplaymenu.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3loadsavemenu.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3modsmenu.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3optionsmenu.h"
#include "Gui/cvi3voicemenu.h"
#include "Gui/frontcontroller.h"
#include "ui/uidialog.h"
#include "ui/uievent.h"

namespace screenstage {

// The names the viewer takes, in the order the screenshot test draws them.
constexpr const char* kScreens[] = {"mainmenu", "options", "loadsave", "mods",   "freeplay",
                                    "credits",  "voice",   "notice",   "loading"};

// Opens the screen the way the game does: the main menu first, then the menu as its button
// would (the main menu hides), the notice with the quit question, the loading screen for a
// save. The window, or null for an unknown name or a screen that did not open.
inline UIWindow* OpenScreen(const std::string& name) {
  if (gMainMenu == nullptr) return nullptr;
  gMainMenu->OpenAndShow();
  if (name == "mainmenu") return gMainMenu->IsOpen() ? gMainMenu : nullptr;
  UIWindow* window = nullptr;
  if (name == "notice") {
    gMainMenu->AskQuit();
    window = &GetMainMenuNotice();
  } else if (name == "loading") {
    gMainMenu->Close();
    if (gLoadingScreen != nullptr) gLoadingScreen->ShowForMission(-1, 0);
    window = gLoadingScreen;
  } else if (name == "voice") {
    gMainMenu->Hide();
    GetVoiceMenu().Open(nullptr);
    window = &GetVoiceMenu();
  } else {
    UITransitionDialog* menu = nullptr;
    if (name == "options") menu = MainMenuScreen(MainMenuScreenId::kOptions);
    if (name == "loadsave") menu = MainMenuScreen(MainMenuScreenId::kLoadSave);
    if (name == "mods") menu = MainMenuScreen(MainMenuScreenId::kMods);
    if (name == "freeplay") menu = MainMenuScreen(MainMenuScreenId::kFreeplay);
    if (name == "credits") menu = MainMenuScreen(MainMenuScreenId::kCredits);
    if (menu != nullptr) {
      gMainMenu->Hide();
      menu->OpenAndShow();
    }
    window = menu;
  }
  // Open: a window of the manager, whose parent is its root.
  return window != nullptr && window->GetParent() != nullptr ? window : nullptr;
}

// A window of no size that sees every event first (kept at the front) and prints it.
class EventObserver : public UIDialog {
 public:
  EventObserver(std::string file, std::FILE* out) : mFile(std::move(file)), mOut(out) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }
  bool Pick(float, float, const UITransform&, UIElement**) override { return false; }
  bool OnEvent(const UIEvent& event) override {
    const UIBase* sender = event.GetSender();
    if (sender == this) return false;
    std::fprintf(mOut, "event %d %s '%s'\n", event.GetType(), sender != nullptr ? sender->GetTypeName() : "-",
                 sender != nullptr ? sender->GetId().Text() : "");
    return false;
  }
  static const char* Layout() { return "<dialog id=\"observer\" version=\"1\" x=\"0\" y=\"0\" width=\"0\" height=\"0\"/>\n"; }

 private:
  std::string mFile;
  std::FILE* mOut;
};

}  // namespace screenstage
