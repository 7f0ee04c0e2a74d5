/*
 * Builds, switches and takes down the interface: the main menu with its sub-screens, and the
 * in-game windows held in one IngameWindows table. InitUserInterface starts the manager,
 * CreateMainMenu and CreateIngameGui build the two groups, and ShutdownUserInterface destroys both
 * before it stops the manager. To prepare a game, one of the four PrepareIngameGuiFor functions
 * runs ResetIngameGui and then lays its own mode on top. HideIngameGui notes which windows were up
 * so that ResumeIngameGui can bring them back. Table slots can be null and are tested before use;
 * the run-long screens are opened and closed here but not destroyed.
 */
#include "Gui/frontcontroller.h"
#include "Gui/freeplayendscreens.h"
#include "Gui/cvi3chatwindow.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/cvi3freeplaympscore.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3mpalarm.h"
#include "Gui/peertext.h"

#include <new>
#include <string_view>

#include "Game/game.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3campaignmenu.h"
#include "Gui/cvi3credits.h"
#include "Gui/cvi3earning.h"
#include "Gui/cvi3ingamenotice.h"
#include "Gui/cvi3missionresult.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/cvi3freeplaybuysell.h"
#include "Gui/cvi3freeplaymenu.h"
#include "Gui/cvi3gamespeedwindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3loadsavemenu.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3modsmenu.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3optionsmenu.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/cvi3tipsscroller.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/screenrandom.h"
#include "Gui/uivi3vehiclelist.h"
#include "Gui/cvi3voicemenu.h"
#include "Gui/guielementclasses.h"
#include "Gui/ingamewindows.h"
#include "Gui/menunavigation.h"
#include "Gui/radar.h"
#include "Gui/uiscriptdialog.h"
#include "Gui/uitransitiondialog.h"
#include "Gui/uivi3page.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/console/console.h"
#include "engine/math/vcolorref.h"
#include "gfx/textmanager.h"
#include "multiplayer/mpchatevents.h"
#include "tools/xguimenu.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "units/evehicle.h"

// These three are set by CreateMainMenu and nulled by DestroyMainMenu. They can be null in between
// as well, when an allocation failed, so users test them.
CVi3MainMenuVideo* gMainMenuVideo = nullptr;
CVi3LoadingScreen* gLoadingScreen = nullptr;
CVi3MainMenu* gMainMenu = nullptr;

namespace {

bool sVehicleBrowserDisabled = false;
// The wish to mark new vehicles, kept from SetNewVehicleHighlight until a Prepare function refills
// the browsers.
bool sHighlightNew = false;
// One flag for each RememberedSlot index: true when HideIngameGui put that window to sleep itself.
bool sRemembered[8] = {};

// The eight windows HideIngameGui remembers, in their order.
UIElement** RememberedSlot(int index) {
  // Returns the slot's address rather than the window, so a caller reads whatever the table holds
  // at that moment. The order is part of the contract: HideIngameGui splits it at index 4, and
  // ResumeIngameGui treats index 3 apart.
  IngameWindows& w = GetIngameWindows();
  UIElement** slots[8] = {&w.page,         &w.navigator,    &w.baseWindow, &w.gameSpeed,
                          &w.infoBar,      &w.commandPanel, &w.radar,      &w.popupMenu};
  return index >= 0 && index < 8 ? slots[index] : nullptr;
}

void HideAndRemember(int index) {
  // The index must be 0 to 7, because the slot is dereferenced at once.
  UIElement* window = *RememberedSlot(index);
  // A window that already sleeps is not marked, so resuming does not show one that was hidden for
  // another reason.
  if (window != nullptr && !window->IsSleeping()) {
    window->Hide();
    sRemembered[index] = true;
  }
}

VColorRef ParseColour(const char* text) {
  const Colour c(text != nullptr ? text : "");
  return VColorRef(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
}

void SetTextColours() {
  TextManager* text = TextManager::GetInstance();
  if (text == nullptr) return;
  text->ResetPalette(VColorRef(0, 0, 0, 0));
  const char* fixed[] = {"ffffff", "00a0ff", "7BF731", "ff8000", "ffc080", "ffc000"};
  for (int i = 0; i < 6; ++i) text->SetPaletteColour(i, ParseColour(fixed[i]));
  // Entries 6 to 9 are the players' chat colours; FormatChatLine reaches them as player slot + 6,
  // so the two must move together.
  text->SetPaletteColour(6, ParseColour(cvar::z4_chatcolor0().GetString()));
  text->SetPaletteColour(7, ParseColour(cvar::z4_chatcolor1().GetString()));
  text->SetPaletteColour(8, ParseColour(cvar::z4_chatcolor2().GetString()));
  text->SetPaletteColour(9, ParseColour(cvar::z4_chatcolor3().GetString()));
  text->SetPaletteColour(10, ParseColour("ffc000"));
  text->SetPaletteColour(11, ParseColour("ff0000"));
}

// Accepts null, so callers can pass globals and table slots that were never filled.
template <class T>
void CloseIfOpen(T* window) {
  if (window != nullptr && window->IsOpen()) window->Close();
}

}  // namespace

// The run-long screens live until the process ends and are never deleted: their destructors
// would run after the interface they belong to is gone.
CVi3Notice& GetMainMenuNotice() {
  static CVi3Notice* notice = new CVi3Notice();
  return *notice;
}

IngameWindows& GetIngameWindows() {
  // One table for the run. CreateIngameGui fills it and DestroyIngameGui nulls the slots it
  // destroys, so a window pointer must not be kept across either call.
  static IngameWindows windows;
  return windows;
}

CVi3ModsMenu& GetModsMenu() {
  static CVi3ModsMenu* menu = new CVi3ModsMenu();
  return *menu;
}

CVi3LoadSaveMenu& GetLoadSaveMenu() {
  static CVi3LoadSaveMenu* menu = new CVi3LoadSaveMenu();
  return *menu;
}

CVi3OptionsMenu& GetOptionsMenu() {
  static CVi3OptionsMenu* menu = new CVi3OptionsMenu();
  return *menu;
}

CVi3FreeplayMenu& GetFreeplayMenu() {
  static CVi3FreeplayMenu* menu = new CVi3FreeplayMenu();
  return *menu;
}

CVi3CampaignMenu& GetCampaignMenu() {
  static CVi3CampaignMenu* menu = new CVi3CampaignMenu();
  return *menu;
}

CVi3CreateServerDialog& GetCreateServerDialog() {
  static CVi3CreateServerDialog* dialog = new CVi3CreateServerDialog();
  return *dialog;
}

CVi3FreeplayMPScore& GetFreeplayMPScore() {
  static CVi3FreeplayMPScore* screen = new CVi3FreeplayMPScore();
  return *screen;
}

CVi3LobbyFinish& GetLobbyFinish() {
  static CVi3LobbyFinish* screen = new CVi3LobbyFinish();
  return *screen;
}

CVi3Lobby& GetLobby() {
  static CVi3Lobby* lobby = new CVi3Lobby();
  return *lobby;
}

CVi3Matchmaking& GetMatchmakingScreen() {
  static CVi3Matchmaking* screen = new CVi3Matchmaking();
  return *screen;
}

CVi3Credits& GetCreditsScreen() {
  static CVi3Credits* screen = new CVi3Credits();
  return *screen;
}

CVi3VoiceMenu& GetVoiceMenu() {
  static CVi3VoiceMenu* menu = new CVi3VoiceMenu();
  return *menu;
}

UITransitionDialog* MainMenuScreen(MainMenuScreenId id) {
  // Asking for a screen builds it if it does not exist yet. An id without a case gives null, which
  // CloseIfOpen and IsMainMenuScreen accept. A new id needs a case here, and must not lie beyond
  // kLast, to be closed with the main menu.
  switch (id) {
    case MainMenuScreenId::kFreeplay:
      return &GetFreeplayMenu();
    case MainMenuScreenId::kOptions:
      return &GetOptionsMenu();
    case MainMenuScreenId::kLoadSave:
      return &GetLoadSaveMenu();
    case MainMenuScreenId::kMods:
      return &GetModsMenu();
    case MainMenuScreenId::kCredits:
      return &GetCreditsScreen();
    case MainMenuScreenId::kCampaign:
      return &GetCampaignMenu();
    case MainMenuScreenId::kCreateServer:
      return &GetCreateServerDialog();
    case MainMenuScreenId::kMatchmaking:
      return &GetMatchmakingScreen();
    default:
      return nullptr;
  }
}

bool IsMainMenuScreen(const UIBase* element) {
  if (element == nullptr) return false;
  // Compares addresses only, and the element is not dereferenced. The walk builds the screens it
  // passes on the way to a match.
  for (int id = 0; id <= static_cast<int>(MainMenuScreenId::kLast); ++id) {
    const UITransitionDialog* screen = MainMenuScreen(static_cast<MainMenuScreenId>(id));
    if (screen != nullptr && screen == element) return true;
  }
  return false;
}

bool InitUserInterface() {
  RegisterGameElementClasses();
  // The tools menu is switched off while the game's interface runs; ShutdownUserInterface switches
  // it on again.
  if (XGUIMenu* tools = XGUIMenu::GetExisting()) tools->SetActive(false);
  SetTextColours();
  UIManager* manager = UIManager::GetInstance();
  // The manager has to start before Initialize and the tooltip style; on failure neither is
  // reached and the caller gets false.
  if (manager == nullptr || !manager->StartUI()) {
    LogPrintf("User Interface unable to initialize");
    return false;
  }
  manager->Initialize();
  manager->SetTooltipStyle(u"base:/Fonts/mainfont_noshadow", UIRgba(255, 255, 255), 14.0f, -20.0f, 24.0f, 24.0f,
                           u"base:UI/Game/white4x4.dds", UIRgba(0, 0, 0, 191), 3.0f, 0.0f);
  return true;
}

bool IsUserInterfaceStarted() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr && manager->IsStarted();
}

bool ShutdownUserInterface() {
  // The script dialogs stay with their owners.
  UIScriptDialog::ClearList();
  // The system keyboard stays registered: the next game's actions need it.
  DestroyIngameGui();
  // Both groups of windows go before the manager is shut down below, because DestroyWindow hands
  // them to it.
  DestroyMainMenu();
  if (UIManager* manager = UIManager::GetExisting()) {
    // The tooltip's picture goes with the graphics; the manager itself lives to the process end.
    manager->SetTooltipStyle(u"base:/Fonts/mainfont_noshadow", UIRgba(255, 255, 255), 14.0f, -20.0f, 24.0f, 24.0f,
                             u"", UIRgba(0, 0, 0, 191), 3.0f, 0.0f);
    manager->Shutdown();
    manager->StopUI();
  }
  if (XGUIMenu* tools = XGUIMenu::GetExisting()) tools->SetActive(true);
  return true;
}

bool CreateMainMenu() {
  // One survivor of an earlier menu is enough to clear the whole set; otherwise the assignments
  // below would overwrite its pointer and leak the window.
  if (gMainMenu != nullptr || gLoadingScreen != nullptr || gMainMenuVideo != nullptr) DestroyMainMenu();
  // The video window opens with the first menu screen that acquires it.
  gMainMenuVideo = new (std::nothrow) CVi3MainMenuVideo();
  gLoadingScreen = new (std::nothrow) CVi3LoadingScreen();
  gMainMenu = new (std::nothrow) CVi3MainMenu();
  // Only the menu itself is required. A missing video or loading screen leaves its pointer null
  // and the call still succeeds.
  if (gMainMenu == nullptr) {
    LogPrintf("Unable to initialize Main Menu");
    return false;
  }
  return true;
}

namespace {

// Through the manager, which frees it once no frame or event uses it.
void DestroyWindow(UIElement* window) {
  if (window == nullptr) return;
  // Without a manager there is nobody to defer the deletion, so the window is deleted at once.
  // Either way the caller must drop its pointer.
  if (UIManager* manager = UIManager::GetExisting()) manager->DestroyElement(window);
  else delete window;
}

}  // namespace

bool DestroyMainMenu() {
  // The pattern for the three owned windows is close, destroy, then null the pointer, so a second
  // call finds nothing left to destroy.
  CloseIfOpen(gLoadingScreen);
  DestroyWindow(gLoadingScreen);
  gLoadingScreen = nullptr;
  CloseIfOpen(gMainMenuVideo);
  DestroyWindow(gMainMenuVideo);
  gMainMenuVideo = nullptr;
  // These screens are closed but not destroyed: their getters hold the pointer in a static and
  // would go on returning a deleted object.
  for (int id = 0; id <= static_cast<int>(MainMenuScreenId::kLast); ++id)
    CloseIfOpen(MainMenuScreen(static_cast<MainMenuScreenId>(id)));
  // The voice menu, the lobby screens and the notice have no case in MainMenuScreen, so the loop
  // above does not reach them.
  CloseIfOpen(&GetVoiceMenu());
  CloseIfOpen(&GetLobby());
  CloseIfOpen(&GetLobbyFinish());
  CloseIfOpen(&GetMainMenuNotice());
  CloseIfOpen(gMainMenu);
  DestroyWindow(gMainMenu);
  gMainMenu = nullptr;
  return true;
}

bool CreateIngameGui() {
  // Clears an earlier set first, so the function can be called again without leaking windows.
  DestroyIngameGui();
  IngameWindows& w = GetIngameWindows();
  UIVi3Page* page = new (std::nothrow) UIVi3Page();
  // The page is the only window whose failure ends the build. The others may fail one by one, and
  // their slots then stay null.
  if (page == nullptr) {
    LogPrintf("Unable to initialize IngameGui");
    return false;
  }
  w.page = page;
  page->OpenAndShow();
  w.popupMenu = new (std::nothrow) CVi3PopUpMenu();
  if (CVi3Navigator* navigator = new (std::nothrow) CVi3Navigator()) {
    // The slot is filled before the window opens, so a lookup made during the opening already
    // finds it. The other windows follow the same order.
    w.navigator = navigator;
    navigator->OpenAndShow();
    navigator->SetCountdownColor(1.0f, 1.0f, 1.0f);
  }
  if (CVi3Actions* panel = new (std::nothrow) CVi3Actions()) {
    w.commandPanel = panel;
    panel->OpenAndShow();
  }
  if (CVi3Supervisor* supervisor = new (std::nothrow) CVi3Supervisor()) {
    w.supervisor = supervisor;
    supervisor->OpenAndShow();
    // The supervisor is opened now but finished as hidden; later code then only has to show it.
    // Several windows below are set up in the same way.
    supervisor->FinishHide();
  }
  GetMainMenuNotice().Hide();
  if (CVi3Infos* bar = new (std::nothrow) CVi3Infos()) {
    w.infoBar = bar;
    bar->OpenAndShow();
  }
  if (CVi3BaseWindow* base = new (std::nothrow) CVi3BaseWindow()) {
    w.baseWindow = base;
    base->OpenAndShow();
  }
  ingame::CreatePlainWindows();
  if (CVi3HelptextWindow* help = new (std::nothrow) CVi3HelptextWindow()) {
    w.helpText = help;
    help->OpenAndShow();
  }
  if (VI3Interface::Radar* radar = new (std::nothrow) VI3Interface::Radar()) {
    w.radar = radar;
    radar->OpenAndShow();
    radar->FinishHide();
  }
  // The end screens of a free play: open without a parent, hidden until a free play ends.
  CloseIfOpen(&GetFreeplayMPScore());
  // A null parent keeps this screen outside the page, so closing the page does not take care of
  // it; DestroyIngameGui closes it by name.
  GetFreeplayMPScore().Open(nullptr);
  GetFreeplayMPScore().Hide();
  freeplayend::OpenEndScreens();
  if (CVi3MPAlarm* alarm = new (std::nothrow) CVi3MPAlarm()) {
    w.multiplayerAlarm = alarm;
    alarm->OpenAndShow();
    alarm->FinishHide();
    alarm->Hide();
  }
  if (CVi3ChatWindow* chat = new (std::nothrow) CVi3ChatWindow()) {
    w.chatWindow = chat;
    chat->OpenAndShow();
    // Faded out until the first line.
    chat->FinishHide();
  }
  if (CVi3GameSpeedWindow* speed = new (std::nothrow) CVi3GameSpeedWindow()) {
    w.gameSpeed = speed;
    speed->OpenAndShow();
    // Shown only when the speed changes.
    speed->FinishHide();
  }
  // The order fixes the meaning of the browser slots 0 to 3. The names are handed to the browsers
  // as they stand and are not display text to be translated here.
  static const char16_t* const kDepartments[4] = {u"Ambulance", u"Fire Dept", u"Police", u"THW"};
  for (int i = 0; i < 4; ++i)
    if (CVi3VehicleBrowser* browser = new (std::nothrow) CVi3VehicleBrowser(BLWString(kDepartments[i]))) {
      w.vehicleBrowsers[i] = browser;
      browser->OpenAndShow();
      browser->FinishHide();
    }
  // The transport-aid menu loads its layout on each show.
  w.transevac = new (std::nothrow) CVi3TransevacMenu();
  if (CVi3VehicleInfo* info = new (std::nothrow) CVi3VehicleInfo()) {
    w.vehicleInfo = info;
    info->OpenAndShow();
    info->FinishHide();
  }
  // Free play's two windows live for the run; they open with the interface, hidden.
  for (UITransitionDialog* window : {static_cast<UITransitionDialog*>(&freeplaywindows::Earning()),
                                     static_cast<UITransitionDialog*>(&freeplaywindows::BuySell())}) {
    // The window outlives a single in-game interface, so it may still be open from the last one.
    CloseIfOpen(window);
    window->OpenAndShow();
    window->FinishHide();
  }
  // The mission result screens live for the run; hidden until a mission ends.
  missionresult::OpenHidden();
  tutorialwindows::CreateNotice();
  // The navigator learns about the browsers only through these two functions. A dialog that is not
  // a vehicle browser, or has no list yet, answers 0 or false.
  CVi3Navigator::BrowserQuery query;
  query.unitCount = [](UITransitionDialog* browser) {
    auto* b = dynamic_cast<CVi3VehicleBrowser*>(browser);
    return b != nullptr && b->GetList() != nullptr ? b->GetList()->GetItemCount() : 0;
  };
  query.hasNewUnit = [](UITransitionDialog* browser) {
    auto* b = dynamic_cast<CVi3VehicleBrowser*>(browser);
    return b != nullptr && b->AnyBlinking();
  };
  CVi3Navigator::SetBrowserQuery(query);
  // Comes after the browsers and the query are in place, because refilling ends by refreshing the
  // navigator's department buttons. Nothing is highlighted at this point.
  RefillVehicleBrowsers(false);
  if (CVi3PausePage* pause = new (std::nothrow) CVi3PausePage()) {
    w.pausePage = pause;
    pause->Open(nullptr);
    pause->Hide();
  }
  // After the game's key table: the navigation keys join its bindings.
  BindMenuNavigation();
  // Before a game starts the in-game windows sleep behind the menus; preparing a game wakes them.
  if (gGame == nullptr || gGame->GetMission() == nullptr)
    for (UIElement* window : {w.infoBar, w.commandPanel, w.navigator, w.radar, w.baseWindow})
      if (window != nullptr) window->Hide();
  return true;
}

bool DestroyIngameGui() {
  IngameWindows& w = GetIngameWindows();
  ingame::DestroyPlainWindows();
  // The popup menu's own close only hides it.
  if (CVi3PopUpMenu* popup = ingame::PopupMenu()) popup->CloseWindow();
  // Addresses of slots, so that the loop can null the table itself. The page stands last and goes
  // after the windows listed before it.
  UIElement** owned[] = {&w.infoBar, &w.commandPanel, &w.popupMenu, &w.radar, &w.pausePage, &w.baseWindow,
                         &w.navigator, &w.transevac, &w.chatWindow, &w.supervisor, &w.multiplayerAlarm,
                         &w.helpText, &w.gameSpeed, &w.page};
  // A separate list because these slots have another pointer type; the vehicle windows in it are
  // destroyed before the page.
  UITransitionDialog** transition[] = {&w.vehicleInfo, &w.vehicleBrowsers[0], &w.vehicleBrowsers[1],
                                       &w.vehicleBrowsers[2], &w.vehicleBrowsers[3]};
  // The screens from here to the loops belong to other modules or live for the run, so they are
  // closed through their own functions and not through the table.
  ingamenotices::CloseAll();
  missionresult::CloseAll();
  tutorialwindows::DestroyNotice();
  tutorialwindows::CloseAll();
  CloseIfOpen(&GetFreeplayMPScore());
  freeplayend::CloseEndScreens();
  CloseIfOpen(&freeplaywindows::Earning());
  CloseIfOpen(&freeplaywindows::BuySell());
  for (UITransitionDialog** slot : transition) {
    // Closed while the pointer is still good, then handed over for destruction, then nulled.
    CloseIfOpen(*slot);
    DestroyWindow(*slot);
    *slot = nullptr;
  }
  for (UIElement** slot : owned) {
    if (*slot != nullptr) {
      // Only a window that still has a parent is closed; the rest go straight to DestroyWindow.
      if (UIWindow* window = (*slot)->AsWindow())
        if (window->GetParent() != nullptr) window->Close();
      DestroyWindow(*slot);
      *slot = nullptr;
    }
  }
  return true;
}

void ResetIngameGui() {
  IngameWindows& w = GetIngameWindows();
  // Drops the object shown by the last game, so the info bar does not keep a pointer into it.
  CVi3Infos::ShowObjectInfo(nullptr);
  // Wakes the same five windows that CreateIngameGui puts to sleep when no mission is loaded.
  for (UIElement* window : {w.infoBar, w.commandPanel, w.navigator, w.radar, w.baseWindow})
    if (window != nullptr) window->Show();
  if (w.popupMenu != nullptr) w.popupMenu->Hide();
  CVi3Navigator* navigator = ingame::Navigator();
  if (navigator != nullptr) {
    navigator->FinishShow();
    navigator->SetScoreText(BLWString(u""));
    navigator->SetCountdownColor(1.0f, 1.0f, 1.0f);
  }
  for (UITransitionDialog* browser : w.vehicleBrowsers)
    if (browser != nullptr) {
      browser->FinishHide();
      browser->Show();
      // The navigator is told that the browser is closed, so it starts the game with none marked
      // as open.
      if (navigator != nullptr) navigator->OnBrowserClosed(browser);
    }
  if (w.transevac != nullptr) w.transevac->Hide();
  missionresult::ResetHidden();
  if (w.multiplayerAlarm != nullptr) w.multiplayerAlarm->Hide();
  if (UIManager* manager = UIManager::GetExisting()) {
    // Tutorial mode is switched off for every kind of game; PrepareIngameGuiForTutorial switches
    // it on again afterwards, so the reset has to come first there.
    manager->GetRoot().Reset();
    manager->DisableTutorialMode();
  }
  if (navigator != nullptr) navigator->ShowCountdownBackground(true);
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->ResetWindow();
  // What the screens draw (the crew's alternative prototypes) follows the game's seed.
  screenrandom::Seed(GameRandState());
}

namespace {

void ShowRadarFinished() {
  // CreateIngameGui leaves the radar finished as hidden and possibly asleep too, so it needs both
  // calls to appear.
  if (VI3Interface::Radar* radar = ingame::Radar()) {
    radar->Show();
    radar->FinishShow();
  }
}

void FinishShowNavigator() {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->FinishShow();
}

}  // namespace

void PrepareIngameGuiForFreeplay() {
  // The reset comes first in all four Prepare functions; run later, it would undo the windows and
  // texts they set.
  ResetIngameGui();
  IngameWindows& w = GetIngameWindows();
  if (w.vehicleInfo != nullptr) w.vehicleInfo->FinishHide();
  ShowRadarFinished();
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->EnableFreeplayList();
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetFreeplayTooltips();
  // Only this mode passes true. The campaign and mission variants pass false, because the window
  // is kept between games and would otherwise hold the old mode.
  if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->SetFreeplayMode(true);
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetFreeplayTabs();
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->HideElements();
  if (CVi3TipsScroller* tips = ingame::TipsScroller()) tips->SetTips("FREEPLAY_TIPS");
  RefillVehicleBrowsers(sHighlightNew);
}

void PrepareIngameGuiForCampaignFreeplay() {
  ResetIngameGui();
  // A mixture of the other two modes: the objectives use the free-play list, while the tooltips
  // and the vehicle window follow the campaign.
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->EnableFreeplayList();
  FinishShowNavigator();
  ShowRadarFinished();
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetCampaignTooltips();
  if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->SetFreeplayMode(false);
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetCampaignFreeplayTabs();
  RefillVehicleBrowsers(sHighlightNew);
}

void PrepareIngameGuiForMission() {
  ResetIngameGui();
  // Undoes what a free play may have left behind, as ShowElements below does for the briefing map
  // that free play hides.
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->DisableFreeplayList();
  ShowRadarFinished();
  FinishShowNavigator();
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetCampaignTooltips();
  if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->SetFreeplayMode(false);
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->SetMissionTabs();
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->ShowElements();
  RefillVehicleBrowsers(sHighlightNew);
}

void PrepareIngameGuiForTutorial() {
  ResetIngameGui();
  IngameWindows& w = GetIngameWindows();
  // The reset has just shown the radar and the info bar, so they are hidden again after it.
  if (w.radar != nullptr) w.radar->Hide();
  if (w.vehicleInfo != nullptr) w.vehicleInfo->FinishHide();
  if (w.infoBar != nullptr) w.infoBar->Hide();
  if (UIManager* manager = UIManager::GetExisting()) manager->EnableTutorialMode();
  RefillVehicleBrowsers(sHighlightNew);
}

void HideIngameGui() {
  IngameWindows& w = GetIngameWindows();
  // The flags are rebuilt at each call, so a resume restores what was up at the latest hide. Two
  // hides in a row therefore leave nothing marked for windows that the first one put to sleep.
  for (bool& flag : sRemembered) flag = false;
  // The page, navigator, base window and game-speed window go first; the info bar, command panel,
  // radar and popup menu follow further down.
  for (int i = 0; i < 4; ++i) HideAndRemember(i);
  // The vehicle window, the help text, the transport-aid menu and the alarm are not remembered, so
  // ResumeIngameGui does not bring them back.
  if (w.vehicleInfo != nullptr) w.vehicleInfo->HideAnimated();
  for (UITransitionDialog* browser : w.vehicleBrowsers)
    if (browser != nullptr) browser->Hide();
  if (w.helpText != nullptr) w.helpText->Hide();
  for (int i = 4; i < 8; ++i) HideAndRemember(i);
  if (w.transevac != nullptr && !w.transevac->IsSleeping()) w.transevac->Hide();
  UIManager* manager = UIManager::GetExisting();
  if (manager != nullptr && manager->IsStarted() && manager->GetCursor() != nullptr) manager->GetCursor()->Hide();
  if (w.multiplayerAlarm != nullptr) w.multiplayerAlarm->Hide();
  missionresult::HideShown();
  HideScriptDialogs();
}

void ResumeIngameGui() {
  for (int i = 0; i < 8; ++i) {
    if (!sRemembered[i]) continue;
    // Read from the table afresh, since the window may have been destroyed or replaced while the
    // interface was hidden.
    UIElement* window = *RememberedSlot(i);
    // The game-speed window comes back without the test.
    if (window != nullptr && (i == 3 || window->IsSleeping())) window->Show();
    // Clearing the flag makes a second resume leave these windows alone.
    sRemembered[i] = false;
  }
  // The browsers were put to sleep without a note of their state, so they are all woken.
  for (UITransitionDialog* browser : GetIngameWindows().vehicleBrowsers)
    if (browser != nullptr) browser->Show();
  ShowScriptDialogs();
  UIManager* manager = UIManager::GetExisting();
  if (manager != nullptr && manager->GetCursor() != nullptr) manager->GetCursor()->Show();
}

bool IsRememberedVisible(int index) { return index >= 0 && index < 8 && sRemembered[index]; }

void HideScriptDialogs() { UIScriptDialog::SleepAll(); }
void ShowScriptDialogs() { UIScriptDialog::WakeAll(); }

BLWString FormatChatLine(const char16_t* sender, const char16_t* text) {
  // The peer's codes go: its text cannot close the raw part or fake a system line.
  const BLWString line = peertext::CleanChat(BLWString(text != nullptr ? text : u""));
  // A sender that is exactly one character of code 1 marks a system line, which gets palette entry
  // 5 and no name in front.
  if (sender != nullptr && sender[0] == 1 && sender[1] == 0) return BLWString(u"\u00a7(5)\x001b") + line;
  const BLWString from = peertext::CleanName(BLWString(sender != nullptr ? sender : u""));
  int slot = 0;
  if (gGame != nullptr)
    for (int i = 0; i < VI3::Game::kMaxPlayers; ++i) {
      GamePlayer& player = gGame->GetPlayer(i);
      // Compares the characters and not the pointers, with the name already cleaned. If two
      // players share a name, the later slot decides; if none matches, slot 0 stays. A sender in
      // slot 2 is written with palette entry 8.
      if (player.IsOccupied() && std::u16string_view(player.GetName().c_str()) == std::u16string_view(from.c_str()))
        slot = i;
    }
  return BLWString::Printf(u"<\x001b%s\x001c> \u00a7(%d)\x001b%s\x001c", from.c_str(), slot + 6, line.c_str());
}

void ShowChatMessage(const char16_t* sender, const char16_t* text) {
  // The three receivers are independent: a line goes to each that is there, and null texts arrive
  // as empty ones.
  if (GetLobbyFinish().IsOpen())
    GetLobbyFinish().AddChatLine(BLWString(sender != nullptr ? sender : u""), BLWString(text != nullptr ? text : u""));
  if (GetLobby().IsOpen())
    GetLobby().AddChatLine(BLWString(sender != nullptr ? sender : u""), BLWString(text != nullptr ? text : u""));
  if (CVi3ChatWindow* chat = ingame::ChatWindow())
    chat->AddLine(BLWString(sender != nullptr ? sender : u""), BLWString(text != nullptr ? text : u""));
}

void OpenChatInput() {
  if (CVi3ChatWindow* chat = ingame::ChatWindow()) chat->OpenInput();
}

void ClearChatWindow() {
  if (CVi3ChatWindow* chat = ingame::ChatWindow()) chat->ClearChat();
}

void SendChatMessage(const char16_t* sender, const char16_t* text) {
  if (gGame == nullptr || text == nullptr) return;
  if (sender == nullptr) sender = u"";
  if (gGame->IsClientMode()) {
    // A client sends the text alone, without the sender's name, and shows nothing locally at this
    // point.
    gGame->QueueEventForServer(new MPReportChatEvent(BLWString(text)));
  } else if (gGame->IsServerMode()) {
    // The server passes the line to the clients with the name, and shows it itself as well, since
    // the event goes only to the clients. In neither mode the message is dropped.
    gGame->QueueEventForClients(new MPChatEvent(BLWString(sender), BLWString(text)));
    ShowChatMessage(sender, text);
  }
}

void OnObjectRemoved(EGenericObject* object) {
  // The info bar must let go of the object before it disappears, or it would keep showing a stale
  // pointer.
  if (object != nullptr && CVi3Infos::GetShownObject() == object) CVi3Infos::ShowObjectInfo(nullptr);
  // A vehicle that leaves the world whole is back in its browser's stock.
  if (object != nullptr && object->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(object)->mDestroyed)
    for (int slot = 0; slot < 4; ++slot)
      if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->OnUnitLost(object);
}

void RefillVehicleBrowsers(bool highlightNew) {
  // The setting overrules the caller, so with it off nothing is marked whatever was asked for.
  if (!cvar::z4_highlightnewvehicles().GetBool()) highlightNew = false;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->Refill(highlightNew);
  // Last, so the buttons are refreshed against the refilled browsers.
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->RefreshDepartmentButtons();
}

void RefreshVehicleBrowserStock() {
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->RefreshStock();
}

void CloseAllVehicleBrowsers() {
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->HideAnimated();
}

VehicleListEntry* FindVehicleListEntry(const BLWString& prototype) {
  // The browsers are searched in slot order and the first match wins; null means that no browser
  // lists the prototype.
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot))
      if (VehicleListEntry* entry = browser->FindEntryByPrototype(prototype)) return entry;
  return nullptr;
}

void ReassignPreviewEffects() {
  if (CVi3VehicleInfo* info = ingame::VehicleInfo()) info->ReassignPreviewEffects();
}

// The buy/sell window of free play refreshes its money once it is built.
void RefreshMoneyDisplays() {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  // The price panel is refreshed only while the window is visible and has a record to price.
  if (info != nullptr && info->IsVisible() && info->HasRecord()) info->RefreshPricePanel();
  if (freeplaywindows::BuySell().IsOpen() && freeplaywindows::BuySell().IsVisible()) freeplaywindows::BuySell().RefreshBudget();
}

void SetNewVehicleHighlight(bool on) {
  // The setting is tested here and again in RefillVehicleBrowsers, so switching it off between the
  // two still takes effect. Switching it on later does not bring back a wish dropped here.
  if (!cvar::z4_highlightnewvehicles().GetBool()) on = false;
  sHighlightNew = on;
}

void SetVehicleBrowserDisabled(bool disabled) { sVehicleBrowserDisabled = disabled; }
bool IsVehicleBrowserDisabled() { return sVehicleBrowserDisabled; }
void ShowMap() {}
void HideMap() {}
