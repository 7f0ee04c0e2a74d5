#pragma once
// What the screen viewer and the screenshot test share: the game's screens opened by name through
// the front controller, an observer window that prints every interface event, and one frame of
// the program on a simulated clock.
#include <cstdio>
#include <string>

#include "Game/ecampaign.h"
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
#include "baselib/xml/xmldocument.h"
#include "app/savegame.h"
#include "ui/uidialog.h"
#include "ui/uievent.h"

namespace screenstage {

// The names the viewer takes, in the order the screenshot test draws them.
constexpr const char* kScreens[] = {"mainmenu", "options", "loadsave", "mods",    "freeplay",
                                    "credits",  "voice",   "notice",   "loading", "campaign"};

// A save for the load/save menu to list: "Fixture save", played 12 minutes, a thumbnail of four
// coloured quarters, written where the game writes its saves (the base folder's "Save" without a
// modification).
inline bool WriteFixtureSave() {
  SaveGameHeader header;
  header.version = SaveGameHeader::kVersion;
  header.SetCreationTime(133000000000000000ull);  // a day in June 2022
  header.playSeconds = 12 * 60;
  header.SetComment(u"Fixture save");
  header.thumbnailWidth = SaveGameHeader::kThumbnailWidth;
  header.thumbnailHeight = SaveGameHeader::kThumbnailHeight;
  header.thumbnailBytesPerPixel = 3;
  for (int y = 0; y < header.thumbnailHeight; ++y)
    for (int x = 0; x < header.thumbnailWidth; ++x) {
      uint8_t* bgr = &header.thumbnail[(y * header.thumbnailWidth + x) * 3];
      const bool right = x >= header.thumbnailWidth / 2, bottom = y >= header.thumbnailHeight / 2;
      bgr[0] = right ? 230 : 40;
      bgr[1] = bottom ? 200 : 60;
      bgr[2] = right != bottom ? 220 : 30;
    }
  return WriteSaveGameFile(
      "mod:Save/savegame00.z4s", header, 0, -1, [](Archive&, void*) { return true; }, nullptr);
}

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
  } else if (name == "campaign") {
    // Three missions, two of them played, and every award won.
    XmlDocument campaign, progress;
    campaign.Parse(u"<campaign version=\"1\"><mission index=\"1\" order=\"0\" name=\"The yard\"/>"
                   u"<mission index=\"2\" order=\"1\" name=\"The harbour\"/>"
                   u"<mission index=\"3\" order=\"2\" name=\"The hill\"/></campaign>");
    progress.Parse(u"<progress><missions><mission index=\"1\" score=\"80\"/><mission index=\"2\" score=\"64\"/>"
                   u"</missions><medals><medal type=\"1\"/><medal type=\"2\"/><medal type=\"3\"/>"
                   u"<medal type=\"4\"/><medal type=\"5\"/><medal type=\"6\"/></medals></progress>");
    if (!ECampaign::GetInstance()->ReadCampaign(campaign)) return nullptr;
    ECampaign::GetInstance()->ReadProgress(progress);
    gMainMenu->Hide();
    UITransitionDialog* menu = MainMenuScreen(MainMenuScreenId::kCampaign);
    if (menu != nullptr) menu->OpenAndShow();
    window = menu;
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
