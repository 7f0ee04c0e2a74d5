/*
 * Connects the navigator's layout elements to the game. LoadLayout looks the elements up once and
 * keeps raw pointers, Clear drops them, and the methods that use them check for null first, so a
 * layout lacking an element loses only that function. Update pulls money, time, counter and turn
 * state from the running mission. In the other direction OnEvent matches the sender against the
 * stored buttons and passes the click to groups, speed, departments or the open and close pair.
 * Department buttons and vehicle browsers follow each other through OnBrowserOpened and
 * OnBrowserClosed, and unit counts come from a query shared by the whole program.
 */
#include "Gui/cvi3navigator.h"

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/sysutil.h"
#include "Gui/uivi3blinktext.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"
#include "world/escene.h"

namespace {

// Shared by all navigators and empty until SetBrowserQuery is called. Until then browsers count as
// holding no units, so RefreshDepartmentButtons disables the buttons and ToggleDepartment opens
// nothing.
CVi3Navigator::BrowserQuery sBrowserQuery;

// The front controller's browsers are in the order ambulance, fire brigade, police, technical.
constexpr int kBrowserSlot[CVi3Navigator::kDepartments] = {1, 2, 0, 3};
// Indexed by department like kBrowserSlot, so both tables must change together. Department 2, for
// example, pairs btnAmbulance with browser slot 0.
constexpr const char* kDepartmentIds[CVi3Navigator::kDepartments] = {"btnFireDept", "btnPolice", "btnAmbulance",
                                                                     "btnTHW"};

// Null without a game, a mission or a campaign, so callers must treat null as "not a campaign
// mission".
const ECampaignMission* RunningCampaignEntry() {
  if (gGame == nullptr || gGame->GetMission() == nullptr) return nullptr;
  ECampaign* campaign = ECampaign::GetInstance();
  return campaign != nullptr ? campaign->FindMission(gGame->GetMissionIndex()) : nullptr;
}

bool IsTutorialMission() {
  const ECampaignMission* entry = RunningCampaignEntry();
  return entry != nullptr && entry->tutorial;
}

// A missing browser or a missing query counts as 0 units. ToggleDepartment relies on this to stop
// before it uses a null browser.
int BrowserUnits(UITransitionDialog* browser) {
  if (browser == nullptr) return 0;
  return sBrowserQuery.unitCount != nullptr ? sBrowserQuery.unitCount(browser) : 0;
}

bool BrowserHasNew(UITransitionDialog* browser) {
  return browser != nullptr && sBrowserQuery.hasNewUnit != nullptr && sBrowserQuery.hasNewUnit(browser);
}

void ShowElement(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// Enable is called only on a disabled element. RefreshTurnState comes through here on each update
// in match mode, so buttons that are already enabled are left untouched.
void EnableSelectable(UISelectable* selectable, bool enabled) {
  if (selectable == nullptr) return;
  if (enabled) {
    if (selectable->IsDisabled()) selectable->Enable();
  } else {
    selectable->Disable();
  }
}

// Falls back to the id itself as text when there is no string table.
BLWString Localised(const char* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide();
}

}  // namespace

void CVi3Navigator::SetBrowserQuery(const BrowserQuery& query) { sBrowserQuery = query; }

// Translates a department number into the front controller's slot. Null for a number outside 0 to
// 3, and also when the slot itself is empty, so callers check the result.
UITransitionDialog* CVi3Navigator::Browser(int department) {
  if (department < 0 || department >= kDepartments) return nullptr;
  return GetIngameWindows().vehicleBrowsers[kBrowserSlot[department]];
}

// 1200 ticks make a minute and 20 make a second. 73000 ticks give 73000 / 1200 = 60 minutes and
// 3650 % 60 = 50 seconds, shown as "60:50"; there is no hour field.
BLWString CVi3Navigator::FormatMissionTime(int ticks) {
  return BLWString::Printf(u"%02d:%02d", ticks / 1200, (ticks / 20) % 60);
}

CVi3Navigator::~CVi3Navigator() = default;

bool CVi3Navigator::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // The casts give null both for an id that is not found and for an element of another type.
  auto button = [&](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  auto toggle = [&](const char* id) { return dynamic_cast<UIToggleButton*>(FindElementById(id)); };
  for (int i = 0; i < kDepartments; ++i) mDepartmentButtons[i] = toggle(kDepartmentIds[i]);
  mOpenButton = button("btnOpen");
  mCloseButton = button("btnClose");
  mBudgetText = dynamic_cast<UIVi3BlinkText*>(FindElementById("Budget"));
  mTimeText = dynamic_cast<UIStaticText*>(FindElementById("timeofday"));
  mCountdownText = dynamic_cast<UIVi3BlinkText*>(FindElementById("Countdown"));
  mCounterText = dynamic_cast<UIStaticText*>(FindElementById("Survivors"));
  mGroupButton = toggle("btnGroup");
  const BLWString groupTip = Localised("ID_TOOLTIP_GROUPNR");
  // Ids and tooltips count groups from 1 while the array counts from 0, so btnGroup3 is stored at
  // index 2. OnEvent hands the array index to the scene.
  for (int n = 1; n <= 6; ++n) {
    mGroupButtons[n - 1] = button(BLString::Printf("btnGroup%d", n).Text());
    if (mGroupButtons[n - 1] != nullptr) mGroupButtons[n - 1]->SetTooltip(BLWString::Printf(u"%s %d", groupTip.c_str(), n));
  }
  for (int i = 0; i < 4; ++i) mSpeedButtons[i] = toggle(BLString::Printf("btnSpeed%d", i).Text());
  mCountdownBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpCountdownBG"));
  mTimeOfDayButton = button("btnTimeOfDay");
  mCountdownButton = button("btnCountdown");
  SetSlide(0.0f, 396.0f, 0.0f, 554.0f, 0.15f);
  // A tutorial mission keeps the manager's tutorial mode as it is; for other missions a mode left
  // on earlier is switched off here.
  if (!IsTutorialMission())
    if (UIManager* manager = UIManager::GetExisting()) manager->DisableTutorialMode();
  ShowElement(mCountdownBackground, false);
  // The window starts with the close button only; ToggleOpen swaps the two from then on.
  ShowElement(mOpenButton, false);
  // Set last, so ToggleMainMenu does nothing until the layout is complete.
  mLoaded = true;
  return true;
}

// The pointers were looked up in the layout, so they are dropped before the base class clears it.
// The cached number texts stay, which does no harm because ShowNumber sets the element's text on
// each call.
void CVi3Navigator::Clear() {
  for (auto& b : mDepartmentButtons) b = nullptr;
  for (auto& b : mGroupButtons) b = nullptr;
  for (auto& b : mSpeedButtons) b = nullptr;
  mOpenButton = mCloseButton = nullptr;
  mBudgetText = mCountdownText = nullptr;
  mTimeText = mCounterText = nullptr;
  mGroupButton = nullptr;
  mCountdownBackground = nullptr;
  mTimeOfDayButton = mCountdownButton = nullptr;
  mLoaded = false;
  UITransitionDialog::Clear();
}

void CVi3Navigator::Update() {
  UITransitionDialog::Update();
  if (gGame == nullptr) return;
  RefreshTexts();
  RefreshTurnState();
}

void CVi3Navigator::SetScoreText(const BLWString& text) {
  if (mCountdownText != nullptr) mCountdownText->SetText(text);
}

void CVi3Navigator::SetCountdownColor(float red, float green, float blue) {
  if (mCountdownText == nullptr) return;
  // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, values above 1
  // give 255 and negative ones 0.
  auto byte = [](float v) { return static_cast<int>(v < 0.0f ? 0.0f : v > 1.0f ? 255.0f : v * 255.0f + 0.5f); };
  mCountdownText->SetColour(UIRgba(byte(red), byte(green), byte(blue), 255));
}

void CVi3Navigator::BlinkBudget(bool on, float seconds) {
  if (mBudgetText != nullptr) mBudgetText->SetBlinking(on, seconds);
}

void CVi3Navigator::BlinkCountdown(bool on, float seconds) {
  if (mCountdownText != nullptr) mCountdownText->SetBlinking(on, seconds);
}

// The argument is inverted against the method's name: true hides the background, false shows it.
void CVi3Navigator::ShowCountdownBackground(bool hide) { ShowElement(mCountdownBackground, !hide); }

void CVi3Navigator::SetCampaignTooltips() {
  if (mCountdownButton != nullptr) mCountdownButton->SetTooltip(BLWString(u"ID_TOOLTIP_COUNTDOWN"));
  if (mTimeOfDayButton != nullptr) mTimeOfDayButton->SetTooltip(BLWString(u"ID_TOOLTIP_TIME_CAMPAIGN"));
  ShowElement(mCountdownBackground, false);
  for (UIToggleButton* b : mSpeedButtons) EnableSelectable(b, true);
}

// Unlike the campaign variant this shows the countdown background, and it restricts the speed
// buttons in multiplayer.
void CVi3Navigator::SetFreeplayTooltips() {
  if (mCountdownButton != nullptr) mCountdownButton->SetTooltip(BLWString(u"ID_TOOLTIP_SCORE_FREEPLAY"));
  if (mTimeOfDayButton != nullptr) mTimeOfDayButton->SetTooltip(BLWString(u"ID_TOOLTIP_TIME_FREEPLAY"));
  ShowElement(mCountdownBackground, true);
  if (gGame != nullptr && gGame->IsMultiplayerMode()) {
    for (UIToggleButton* b : mSpeedButtons) EnableSelectable(b, false);
    // All four were just disabled; the server gets the pause button back, so it can pause but not
    // change the speed from here.
    if (gGame->IsServerMode()) EnableSelectable(mSpeedButtons[0], true);
  } else {
    for (UIToggleButton* b : mSpeedButtons) EnableSelectable(b, true);
  }
}

void CVi3Navigator::BlinkFireDeptButton(bool on) {
  if (mDepartmentButtons[0] != nullptr) mDepartmentButtons[0]->SetBlinking(on, true);
}

void CVi3Navigator::EnableFireDeptButton(bool enable) { EnableSelectable(mDepartmentButtons[0], enable); }

void CVi3Navigator::BlinkAmbulanceButton(bool on) {
  if (mDepartmentButtons[2] != nullptr) mDepartmentButtons[2]->SetBlinking(on, true);
}

void CVi3Navigator::EnableAmbulanceButton(bool enable) { EnableSelectable(mDepartmentButtons[2], enable); }

void CVi3Navigator::BlinkOpenCloseButtons(bool on) {
  if (mOpenButton != nullptr) mOpenButton->SetBlinking(on, true);
  if (mCloseButton != nullptr) mCloseButton->SetBlinking(on, true);
}

// The check mark is cleared before disabling because OnBrowserClosed, outside tutorial mode,
// leaves a disabled button's mark alone. Otherwise a button could stay checked after its browser
// has gone.
void CVi3Navigator::EnableDepartments(bool enable) {
  for (UIToggleButton* b : mDepartmentButtons) {
    if (b == nullptr) continue;
    if (!enable) b->SetChecked(false);
    EnableSelectable(b, enable);
  }
}

// Enables a department only while its browser lists units, and starts the blinking for a new one.
// Blinking is not stopped here; ToggleDepartment does that when the player uses the button.
void CVi3Navigator::RefreshDepartmentButtons() {
  ECampaign* campaign = ECampaign::GetInstance();
  const ECampaignMission* entry = campaign != nullptr ? campaign->GetCurrentEntry() : nullptr;
  // An entry with transevac set locks all departments, whatever their browsers hold.
  if (entry != nullptr && entry->transevac) {
    for (UIToggleButton* b : mDepartmentButtons) EnableSelectable(b, false);
    return;
  }
  for (int d = 0; d < kDepartments; ++d) {
    UIToggleButton* b = mDepartmentButtons[d];
    if (b == nullptr) continue;
    UITransitionDialog* browser = Browser(d);
    const bool any = BrowserUnits(browser) > 0;
    EnableSelectable(b, any);
    if (any && BrowserHasNew(browser)) b->SetBlinking(true, true);
  }
}

// The null check on the sender matters: buttons missing from the layout are null too and would
// otherwise match it. DepartmentOfBrowser guards against empty slots in the same way.
int CVi3Navigator::DepartmentOf(const UIBase* sender) const {
  for (int d = 0; d < kDepartments; ++d)
    if (sender != nullptr && mDepartmentButtons[d] == sender) return d;
  return -1;
}

int CVi3Navigator::DepartmentOfBrowser(const UITransitionDialog* browser) const {
  for (int d = 0; d < kDepartments; ++d)
    if (browser != nullptr && Browser(d) == browser) return d;
  return -1;
}

void CVi3Navigator::OnBrowserOpened(UITransitionDialog* browser) {
  const int d = DepartmentOfBrowser(browser);
  if (d >= 0 && mDepartmentButtons[d] != nullptr) mDepartmentButtons[d]->SetChecked(true);
}

// Tutorial mode clears the mark even on a disabled button; otherwise a disabled button keeps its
// state.
void CVi3Navigator::OnBrowserClosed(UITransitionDialog* browser) {
  const int d = DepartmentOfBrowser(browser);
  if (d < 0 || mDepartmentButtons[d] == nullptr) return;
  UIManager* manager = UIManager::GetExisting();
  if ((manager != nullptr && manager->IsTutorialMode()) || !mDepartmentButtons[d]->IsDisabled())
    mDepartmentButtons[d]->SetChecked(false);
}

// Unchecks all four first, so at most one ends up checked.
void CVi3Navigator::RefreshSpeedButtons() {
  for (UIToggleButton* b : mSpeedButtons)
    if (b != nullptr) b->SetChecked(false);
  // Multiplayer shows only the paused state and ignores the speed variable.
  if (gGame != nullptr && gGame->IsMultiplayerMode()) {
    if (gGame->IsPaused() && mSpeedButtons[0] != nullptr) mSpeedButtons[0]->SetChecked(true);
    return;
  }
  // The cast drops the fraction, so 2.7 checks button 2. A value outside 0 to 3 leaves all buttons
  // unchecked.
  const int speed = static_cast<int>(cvar::z4_gamespeed().GetFloat());
  if (speed >= 0 && speed <= 3 && mSpeedButtons[speed] != nullptr) mSpeedButtons[speed]->SetChecked(true);
}

// Takes 0 for pause and 1 to 3 for a speed; other values change nothing but still refresh the
// speed window. Multiplayer clients are turned away at the start.
void CVi3Navigator::SetSpeed(int speed) {
  if (gGame != nullptr && gGame->IsClientMode()) return;
  if (speed == 0) {
    PauseGame();
  } else if (speed >= 1 && speed <= 3) {
    // The old value must be read before it is overwritten: below 1 the game is resumed first, then
    // the new speed is stored.
    if (static_cast<int>(cvar::z4_gamespeed().GetFloat()) < 1) ResumeGame();
    cvar::z4_gamespeed().SetFloat(static_cast<float>(speed));
  }
  ingame::RefreshGameSpeedWindow();
}

// Halts the game, shows the pause page and pauses the supervisor. ResumeGame undoes the same
// three, so a step added to one needs its counterpart in the other.
void CVi3Navigator::PauseGame() {
  if (gGame != nullptr) gGame->Pause(true);
  if (CVi3PausePage* page = ingame::PausePage()) page->Show();
  ingame::SetSupervisorPaused(true);
  ingame::RefreshGameSpeedWindow();
}

void CVi3Navigator::ResumeGame() {
  if (gGame != nullptr) gGame->Resume();
  if (CVi3PausePage* page = ingame::PausePage()) page->Hide();
  ingame::SetSupervisorPaused(false);
  ingame::RefreshGameSpeedWindow();
}

// Opens the department's browser, or closes it if it is visible. The button's check mark is not
// set here but by OnBrowserOpened and OnBrowserClosed.
void CVi3Navigator::ToggleDepartment(int department) {
  if (department < 0 || department >= kDepartments) return;
  UIToggleButton* button = mDepartmentButtons[department];
  // While an order waits for its target or orders are pending, the browsers stay as they are.
  if (gGame != nullptr && (gGame->IsOrderTargetMode() || gGame->GetOrderStack().HasPendingOrders())) return;
  if (button != nullptr && button->IsDisabled()) return;
  UITransitionDialog* browser = Browser(department);
  // Also ends the call for a null browser, which counts as 0 units; the code below uses the
  // pointer unchecked.
  if (BrowserUnits(browser) <= 0) return;
  // The other departments' browsers are hidden first, so two are not left open side by side.
  for (int d = 0; d < kDepartments; ++d)
    if (d != department && Browser(d) != nullptr) Browser(d)->HideAnimated();
  if (browser->IsVisible()) {
    browser->HideAnimated();
  } else {
    browser->ShowAnimated();
    // The mission hears only of an opening, not of a closing.
    if (gGame != nullptr && gGame->GetMission() != nullptr) gGame->GetMission()->OnVehicleBrowserOpened(department);
  }
  if (button != nullptr) button->SetBlinking(false, true);
}

void CVi3Navigator::ToggleOpen() {
  if (IsVisible()) {
    HideAnimated();
    ShowElement(mCloseButton, false);
    ShowElement(mOpenButton, true);
  } else {
    ShowAnimated();
    ShowElement(mOpenButton, false);
    ShowElement(mCloseButton, true);
  }
}

// Works only with a loaded layout and a mission whose state is 0.
void CVi3Navigator::ToggleMainMenu() {
  if (!mLoaded || gGame == nullptr || gGame->GetMission() == nullptr) return;
  if (gGame->GetMission()->GetMissionState() != 0) return;
  if (gMainMenu == nullptr) return;
  if (gMainMenu->IsOpen()) gMainMenu->Close();
  else gMainMenu->OpenAndShow();
}

// Has no effect in a tutorial mission, where the mode is not the caller's to change.
void CVi3Navigator::SetTutorialMode(bool on) {
  if (IsTutorialMission()) return;
  UIManager* manager = UIManager::GetExisting();
  if (manager == nullptr) return;
  if (on) {
    manager->EnableTutorialMode();
    ingame::UnlockRadarMapButton();
  } else {
    manager->DisableTutorialMode();
  }
}

template <class Format>
void CVi3Navigator::ShowNumber(UIStaticText* element, NumberText& shown, int64_t value, Format format) {
  if (element == nullptr) return;
  if (!shown.set || shown.value != value) {
    shown.text = format();
    shown.value = value;
    shown.set = true;
  }
  element->SetText(shown.text);
}

void CVi3Navigator::RefreshTexts() {
  if (gGame == nullptr) return;
  EMission* mission = gGame->GetMission();
  if (mission == nullptr) return;
  const int32_t money = static_cast<int32_t>(mission->GetMoney());
  ShowNumber(mBudgetText, mShownMoney, money, [&] { return FormatMoney(money, true); });
  if (mTimeText != nullptr) {
    const bool missionTime = !gGame->IsFreeplay() || gGame->GetFreeplayKind() == 2;
    if (missionTime) {
      const int ticks = static_cast<int>(gGame->GetClock().GetStepCount());
      // Tick counts and times of day apart.
      ShowNumber(mTimeText, mShownTime, ticks, [&] { return FormatMissionTime(ticks); });
    } else if (gScene != nullptr) {
      const int hours = static_cast<int>(gScene->mTime[0]), minutes = static_cast<int>(gScene->mTime[1]);
      // Clock times are keyed as negative numbers so that they cannot equal a tick count, which
      // starts at 0. 07:05 becomes -(700000 + 5) - 1 = -700006, and the final -1 keeps midnight at
      // -1 instead of 0. Without this, switching between the two kinds of time could show a stale
      // text.
      ShowNumber(mTimeText, mShownTime, -(static_cast<int64_t>(hours) * 100000 + minutes) - 1,
                 [&] { return BLWString::Printf(u"%02d:%02d", hours, minutes); });
    }
  }
  const int counter = mission->GetCounter(gGame->GetNavigatorCounter());
  ShowNumber(mCounterText, mShownCounter, counter, [&] { return BLWString::Printf(u"%d", counter); });
}

// Applies only to free play in match mode while the mission's state is 0. A player who may not
// order loses open browsers as well as the buttons.
void CVi3Navigator::RefreshTurnState() {
  if (gGame == nullptr || !gGame->IsMatchMode() || !gGame->IsFreeplay()) return;
  EMission* mission = gGame->GetMission();
  if (mission == nullptr || mission->GetMissionState() != 0) return;
  const bool mayOrder = ingame::MayLocalPlayerOrder();
  if (!mayOrder)
    for (int d = 0; d < kDepartments; ++d)
      if (UITransitionDialog* browser = Browser(d))
        if (browser->IsVisible()) browser->HideAnimated();
  EnableDepartments(mayOrder);
}

// Groups, speeds and departments react to the press, open and close to the release. Events that
// match none of them go on to the base class.
bool CVi3Navigator::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (sender == nullptr) return UITransitionDialog::OnEvent(event);
  if (event.GetType() == UIE_PRESSED) {
    for (int i = 0; i < 6; ++i) {
      if (mGroupButtons[i] == nullptr || sender != mGroupButtons[i]) continue;
      // The group button arms storing for one click: the selection goes into the clicked group and
      // the button is unchecked, so the next click selects again.
      if (mGroupButton != nullptr && mGroupButton->IsChecked()) {
        if (gScene != nullptr) gScene->StoreGroup(i);
        mGroupButton->SetChecked(false);
      } else {
        if (gScene != nullptr) gScene->SelectGroup(i);
        // Selecting a group changes which units are chosen, so the command panel is refreshed;
        // storing does not need it.
        if (CVi3Actions* panel = ingame::CommandPanel()) panel->RefreshCommands(0.0f, 0.0f, true, true);
      }
      return true;
    }
    for (int i = 0; i < 4; ++i)
      if (mSpeedButtons[i] != nullptr && sender == mSpeedButtons[i]) {
        SetSpeed(i);
        return true;
      }
    const int department = DepartmentOf(sender);
    if (department >= 0) {
      ToggleDepartment(department);
      return true;
    }
  } else if (event.GetType() == UIE_RELEASED) {
    if ((mOpenButton != nullptr && sender == mOpenButton) || (mCloseButton != nullptr && sender == mCloseButton)) {
      ToggleOpen();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
