/*
 * Drives the two screens that end a mission, one for failure and one for success. RequestShow only
 * notes the wish and collapses the base window; Update shows the screen once that window has
 * stopped moving. While a screen is up it borrows the shared message ticker, and its Hide gives
 * the ticker back to the base window and silences the comments. The success screen also scores the
 * mission, stores score and medal in the campaign and chooses the next mission. OpenHidden must
 * have opened both screens before a request can take effect.
 */
#include "Gui/cvi3missionresult.h"

#include <algorithm>
#include <cmath>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screens.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/ingamewindows.h"
#include "Gui/missionresultrows.h"
#include "Gui/sysutil.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

// Null once the campaign is destroyed, so callers have to check the result.
ECampaign* ResultCampaign() { return ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance(); }

EMission* ResultMission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

// The campaign entry of the running mission.
const ECampaignMission* ResultEntry() {
  ECampaign* campaign = ResultCampaign();
  if (campaign == nullptr) return nullptr;
  const ECampaignMission* entry = gGame != nullptr ? campaign->FindMission(gGame->GetMissionIndex()) : nullptr;
  // Falls back to the campaign's current entry when there is no game or its mission index is not
  // in the campaign.
  return entry != nullptr ? entry : campaign->GetCurrentEntry();
}

void ResultStopComments() {
  if (!ECommentPlayer::IsDestroyed()) ECommentPlayer::GetInstance()->Clear();
}

void ResultQueueComment(const BLWString& name) {
  // The name "UNKNOWN" counts as no comment, just like an empty one.
  if (name.IsEmpty() || name == BLWString(u"UNKNOWN") || ECommentPlayer::IsDestroyed()) return;
  ECommentPlayer::GetInstance()->PlayComment(name);
}

// The ticker leaves the result screen for the base window's line; it starts empty there.
void ResultTickerToBaseWindow() {
  CVi3MessageTicker* ticker = ingame::MessageTicker();
  if (ticker == nullptr) return;
  // Bound before it is cleared, so that Clear empties the base window's text and parks it at that
  // box's edge.
  ticker->BindTo(ingame::BaseWindow());
  ticker->Clear();
}

// The ticker runs in the screen's own box; the base window goes out of the way.
void ResultTickerToScreen(UIContainer* screen) {
  ResultStopComments();
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) {
    ticker->BindTo(screen);
    ticker->Clear();
    // Clear does not lift a freeze, so it is lifted here; otherwise messages would stand still on
    // the result screen.
    ticker->SetFrozen(false);
  }
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->Hide();
}

bool ResultBaseWindowMoving() {
  CVi3BaseWindow* base = ingame::BaseWindow();
  return base != nullptr && base->IsMoving();
}

void ResultCollapseBaseWindow() {
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->Collapse(true);
}

// Only the binding: what the ticker holds stays.
void ResultTickerBindBase() {
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->BindTo(ingame::BaseWindow());
}

// The cursor shows its default picture; the game leaves its order mode.
void ResultPrepareScreen() {
  if (UIManager* manager = UIManager::GetExisting())
    if (UIMouseCursor* cursor = manager->GetCursor()) {
      cursor->SetImage(u"base:UI/Game/icons/cursor/default.dds", 0, 0);
      cursor->Show();
    }
  if (gGame != nullptr) gGame->SetOrderTargetMode(false);
}

void ResultToMainMenu() {
  if (MusicManager* music = MusicManager::GetInstance()) music->StopSoundtrack();
  screens::ShowMainMenu();
}

// The squad menu of a transport mission; false when the entry is none.
bool ResultOpenTransevac(const ECampaignMission& entry) {
  if (!entry.transevac || entry.specialMission) return false;
  CVi3TransevacMenu* menu = ingame::TransevacMenu();
  if (menu == nullptr) {
    LogPrintf("?MissionResult: no TransEvac menu for mission %d", entry.index);
    // Still true without a menu: the callers take true as handled and so do not start the
    // transport mission directly.
    return true;
  }
  menu->ShowForMission(entry.index);
  menu->Setup(entry.index);
  return true;
}

// Null when the window has no such element or it is of another type. LoadLayout does not fail for
// that, which is why the members are checked before use.
template <typename T>
T* ResultFind(UIContainer* window, const char* id) {
  return dynamic_cast<T*>(window->FindElementById(id));
}

void ResultShowIf(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

bool ResultSender(const UIEvent& event, const UIElement* element) {
  return element != nullptr && event.GetSender() == element;
}

}  // namespace

// ---------------------------------------------------------------- failed

bool CVi3MissionFailed::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mReasonText = ResultFind<UIStaticText>(this, "textReason");
  mRepeatButton = ResultFind<UIGeneralButton>(this, "btnRepeat");
  mMainMenuButton = ResultFind<UIGeneralButton>(this, "btnMainMenu");
  SetSlide(0.0f, 0.0f, 0.0f, -498.0f, 0.2f);
  mShowPending = false;
  return true;
}

void CVi3MissionFailed::Clear() {
  mReasonText = nullptr;
  mRepeatButton = nullptr;
  mMainMenuButton = nullptr;
  mShowPending = false;
  UITransitionDialog::Clear();
}

void CVi3MissionFailed::RequestShow() {
  DebugLogPrintf("MissionFailed.RequestShow");
  mShowPending = true;
  ResultCollapseBaseWindow();
}

// Puts the screen away without the ticker being cleared: the calls name the base class and so go
// past this class's own Hide. Visibility is noted first, because it can no longer be told after
// hiding, and the ticker is bound back only if this screen could have been holding it.
void CVi3MissionFailed::ResetHidden() {
  const bool wasVisible = IsOpen() && !IsSleeping();
  mShowPending = false;
  UITransitionDialog::FinishHide();
  UITransitionDialog::Hide();
  if (wasVisible) ResultTickerBindBase();
}

void CVi3MissionFailed::Hide() {
  UITransitionDialog::Hide();
  ResultTickerToBaseWindow();
  ResultStopComments();
}

void CVi3MissionFailed::FinishHide() {
  UITransitionDialog::FinishHide();
  Hide();
}

void CVi3MissionFailed::Update() {
  UITransitionDialog::Update();
  // The request stays pending until the base window is at rest, so this may pass several frames
  // without doing anything.
  if (!mShowPending || !IsOpen() || ResultBaseWindowMoving()) return;
  mShowPending = false;
  // Must come before the ticker is fetched: FinishHide calls Hide, which binds the ticker to the
  // base window and stops comments. The other way round the screen would lose the ticker it had
  // just taken.
  FinishHide();
  ResultTickerToScreen(this);
  Show();
  ShowAnimated();
}

void CVi3MissionFailed::Show() {
  UITransitionDialog::Show();
  EMission* mission = ResultMission();
  // Without a mission the screen still opens, but its reason text is not changed and no comment is
  // queued.
  if (mission == nullptr) return;
  ResultPrepareScreen();
  if (mReasonText != nullptr) mReasonText->SetTextID(mission->GetFailReason());
  ResultQueueComment(mission->GetFailComment());
  if (gGame != nullptr) gGame->SetOrderTargetMode(false);
}

bool CVi3MissionFailed::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED) {
    if (ResultSender(event, mRepeatButton)) {
      // Hidden before the restart, so the ticker is back at the base window and the comments are
      // silent when the mission is scheduled or the squad menu opens.
      Hide();
      missionresult::RestartMission();
      return true;
    }
    if (ResultSender(event, mMainMenuButton)) {
      Hide();
      ResultToMainMenu();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}

// ---------------------------------------------------------------- succeeded

namespace {

struct ResultRowIds {
  const char* title;
  const char* value;
  const char* scale;
  const char* eval;
};

// The order is that of the row constants and of the ratings in FillRows. A null id marks a part
// the row does not have: the two damage rows show no value text, and efficiency has neither bar
// nor mark.
const ResultRowIds kResultRowIds[CVi3MissionSucceeded::kRows] = {
    {"textTimeTitle", "textTime", "bmpTimeScale", "bmpTimeEval"},
    {"textBudgetTitle", "textBudget", "bmpBudgetScale", "bmpBudgetEval"},
    {"textPersonDmgTitle", nullptr, "bmpPersonDmgScale", "bmpPersonDmgEval"},
    {"textPropertyDmgTitle", nullptr, "bmpPropertyDmgScale", "bmpPropertyDmgEval"},
    {"textEfficiencyTitle", "textEfficiency", nullptr, nullptr},
};

}  // namespace

bool CVi3MissionSucceeded::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mMainMenuButton = ResultFind<UIGeneralButton>(this, "btnMainMenu");
  mNextMissionButton = ResultFind<UIGeneralButton>(this, "btnNextMission");
  mContinueButton = ResultFind<UIGeneralButton>(this, "btnContinue");
  mRepeatButton = ResultFind<UIGeneralButton>(this, "btnRepeat");
  mBackButton = ResultFind<UIGeneralButton>(this, "btnBack");
  if (mBackButton != nullptr) mBackButton->Hide();
  mBackground = ResultFind<UIStaticBitmap>(this, "bmpBackground");
  mTitleText = ResultFind<UIStaticText>(this, "textTitle");
  mMedalText = ResultFind<UIStaticText>(this, "textMedal");
  for (int row = 0; row < kRows; ++row) {
    const ResultRowIds& ids = kResultRowIds[row];
    mTitles[row] = ResultFind<UIStaticText>(this, ids.title);
    mValues[row] = ids.value != nullptr ? ResultFind<UIStaticText>(this, ids.value) : nullptr;
    mScales[row] = ids.scale != nullptr ? ResultFind<UIStaticBitmap>(this, ids.scale) : nullptr;
    mEvals[row] = ids.eval != nullptr ? ResultFind<UIStaticBitmap>(this, ids.eval) : nullptr;
  }
  // The full bar length, taken from the property row for all bars. It is read at loading because
  // FillRows later changes the widths of the bars themselves.
  mScaleWidth = mScales[kPropertyRow] != nullptr ? mScales[kPropertyRow]->GetWidth() : 0.0f;
  SetSlide(0.0f, 0.0f, 0.0f, -498.0f, 0.3f);
  mShowPending = false;
  return true;
}

void CVi3MissionSucceeded::Clear() {
  mMainMenuButton = mNextMissionButton = mContinueButton = mRepeatButton = mBackButton = nullptr;
  mBackground = nullptr;
  mTitleText = mMedalText = nullptr;
  for (int row = 0; row < kRows; ++row) {
    mTitles[row] = mValues[row] = nullptr;
    mScales[row] = mEvals[row] = nullptr;
  }
  mAward = nullptr;
  mShowPending = false;
  UITransitionDialog::Clear();
}

// Null for an id not listed here, and also for a listed button that the layout did not supply.
UIGeneralButton* CVi3MissionSucceeded::GetButton(const char* id) const {
  const BLString name(id);
  if (name == "btnMainMenu") return mMainMenuButton;
  if (name == "btnNextMission") return mNextMissionButton;
  if (name == "btnContinue") return mContinueButton;
  if (name == "btnRepeat") return mRepeatButton;
  if (name == "btnBack") return mBackButton;
  return nullptr;
}

void CVi3MissionSucceeded::RequestShow() {
  DebugLogPrintf("MissionSucceeded.RequestShow");
  mShowPending = true;
  ResultCollapseBaseWindow();
}

void CVi3MissionSucceeded::ResetHidden() {
  const bool wasVisible = IsOpen() && !IsSleeping();
  mShowPending = false;
  UITransitionDialog::FinishHide();
  UITransitionDialog::Hide();
  if (wasVisible) ResultTickerBindBase();
}

void CVi3MissionSucceeded::Hide() {
  UITransitionDialog::Hide();
  ResultTickerToBaseWindow();
  ResultStopComments();
}

void CVi3MissionSucceeded::FinishHide() {
  UITransitionDialog::FinishHide();
  Hide();
}

void CVi3MissionSucceeded::Update() {
  UITransitionDialog::Update();
  if (!mShowPending || !IsOpen() || ResultBaseWindowMoving()) return;
  mShowPending = false;
  // As on the failure screen, this has to precede taking the ticker, since it ends in Hide. Hide
  // also stops comments, so the success comment is queued after it, in ShowResults.
  FinishHide();
  ResultTickerToScreen(this);
  ShowResults();
  UITransitionDialog::Show();
  ShowAnimated();
}

void CVi3MissionSucceeded::ShowResults() {
  ResultPrepareScreen();
  // Starts from default values, so without a mission no figures of an earlier one remain.
  mResults = MissionScoring();
  EMission* mission = ResultMission();
  if (mission != nullptr) {
    mission->ComputeScoring(mResults);
    ResultQueueComment(mission->GetSuccessComment(mResults));
  }
  ECampaign* campaign = ResultCampaign();
  const ECampaignMission* entry = ResultEntry();
  mAward = nullptr;
  if (campaign != nullptr) {
    // Efficiency becomes whole percent, rounded down: 0.876 gives 87. Negative values and NaN fail
    // the comparison and store 0, and the cap of 1e9 keeps the conversion to int in range.
    const double score = std::floor(static_cast<double>(mResults.Efficiency) * 100.0);
    campaign->SetScore(score >= 0.0 ? static_cast<int>(std::min(score, 1e9)) : 0);
    campaign->SaveProgress();
    EAwardList* awards = EAwardList::IsDestroyed() ? nullptr : EAwardList::GetInstance();
    if (awards != nullptr && entry != nullptr)
      mAward = entry->final ? awards->GetSpecialAward() : awards->FindAward(entry->index, mResults.Efficiency);
    // An award already held counts as none.
    if (mAward != nullptr && campaign->HasMedal(mAward->category)) mAward = nullptr;
  }
  // An award implies a campaign, since it is looked up only with one. The medal is stored and
  // saved at once, although it is shown only after Continue; leaving the screen earlier does not
  // lose it. Until then Continue is the one way on, so the other choices are hidden.
  if (mAward != nullptr) {
    campaign->SetMedal(mAward->category);
    campaign->SaveProgress();
    ResultShowIf(mNextMissionButton, false);
    ResultShowIf(mMainMenuButton, false);
    ResultShowIf(mRepeatButton, false);
    ResultShowIf(mContinueButton, true);
    if (mBackground != nullptr) mBackground->ChangeBitmap(BLWString(kAwardBackground), false);
  } else {
    ResultShowIf(mRepeatButton, true);
    ResultShowIf(mMainMenuButton, true);
    if (mBackground != nullptr) mBackground->ChangeBitmap(BLWString(kBackground), false);
    SetNavigationButtons();
  }
  // Undoes what ShowMedal may have left from an earlier mission: its text is hidden here and the
  // rows it hid come back below.
  ResultShowIf(mMedalText, false);
  ShowRows(true);
  FillRows();
}

void CVi3MissionSucceeded::ShowRows(bool shown) {
  ResultShowIf(mTitleText, shown);
  for (int row = 0; row < kRows; ++row) {
    ResultShowIf(mTitles[row], shown);
    ResultShowIf(mValues[row], shown);
    ResultShowIf(mScales[row], shown);
    ResultShowIf(mEvals[row], shown);
  }
}

void CVi3MissionSucceeded::FillRows() {
  const float ratings[kRows] = {mResults.TimeResult, mResults.BudgetResult, mResults.PersonResult,
                                mResults.ThingsResult, mResults.Efficiency};
  // Stops before the efficiency row, whose rating is shown as text only.
  for (int row = 0; row < kEfficiencyRow; ++row) {
    const missionresult::RatingBar bar = missionresult::MakeRatingBar(ratings[row], mScaleWidth);
    if (mScales[row] != nullptr) {
      mScales[row]->SetWidth(bar.width);
      mScales[row]->SetImageWidth(bar.imageWidth);
    }
    if (mEvals[row] != nullptr) mEvals[row]->ChangeBitmap(BLWString(bar.mark), false);
  }
  if (mValues[kTimeRow] != nullptr)
    mValues[kTimeRow]->SetText(missionresult::FormatMissionTime(gGame != nullptr ? gGame->GetStepCounter() : 0));
  if (mValues[kBudgetRow] != nullptr) {
    EMission* mission = ResultMission();
    ECampaign* campaign = ResultCampaign();
    // A campaign mission counts from its budget; any other from the money it started with.
    const ECampaignMission* entry =
        campaign != nullptr && mission != nullptr ? campaign->FindMission(mission->GetIndex()) : nullptr;
    int64_t spent = 0;
    if (entry != nullptr)
      spent = missionresult::MoneySpent(entry->budget, cvar::z4_difficulty().GetInt() == 0, mission->GetMoney());
    else if (mission != nullptr)
      spent = static_cast<int64_t>(mission->GetStartMoney()) - mission->GetMoney();
    // FormatMoney gets a 32-bit number, so a larger sum is held at the limit: 4000000000 is shown
    // as 2147483647 instead of wrapping to a negative value.
    const int64_t shown = std::clamp<int64_t>(spent, INT32_MIN, INT32_MAX);
    mValues[kBudgetRow]->SetText(FormatMoney(static_cast<int32_t>(shown), true));
  }
  if (mValues[kEfficiencyRow] != nullptr) mValues[kEfficiencyRow]->SetText(missionresult::FormatEfficiency(mResults.Efficiency));
}

// Next and Continue exclude each other. When no mission follows, or there is no campaign, Continue
// is offered and the main menu button is disabled, which leads the player through the outro.
void CVi3MissionSucceeded::SetNavigationButtons() {
  ECampaign* campaign = ResultCampaign();
  const bool campaignEnds = campaign == nullptr || campaign->GetMissionAfterCurrent() == -1;
  if (mMainMenuButton != nullptr) {
    if (campaignEnds) mMainMenuButton->Disable();
    else mMainMenuButton->Enable();
  }
  ResultShowIf(mNextMissionButton, !campaignEnds);
  ResultShowIf(mContinueButton, campaignEnds);
}

// Second step of the success screen, reached by Continue while an award is pending. The rating
// rows give way to the medal, and the usual choices return.
void CVi3MissionSucceeded::ShowMedal() {
  ShowRows(false);
  ResultShowIf(mRepeatButton, true);
  ResultShowIf(mMainMenuButton, true);
  if (mBackground != nullptr) mBackground->ChangeBitmap(BLWString(kBackground), false);
  ResultShowIf(mMedalText, true);
  SetNavigationButtons();
  const EAward* award = mAward;
  // Clearing the award changes what Continue does: pressed again, it plays the outro instead of
  // coming back here.
  mAward = nullptr;
  const missionresult::Medal* medal = award != nullptr ? missionresult::FindMedal(award->category) : nullptr;
  // A category without a medal entry leaves the plain background set above, with the buttons
  // already usable.
  if (medal == nullptr) return;
  if (mBackground != nullptr) mBackground->ChangeBitmap(BLWString(medal->bitmap), false);
  ResultQueueComment(BLString(medal->comment).ToWide());
  if (mMedalText != nullptr) mMedalText->SetTextID(BLString(medal->textId).ToWide());
}

// Looks for the mission to start in three steps: an entry with hasCampaign goes to free play, an
// index past the final mission is replaced by the one after the current, and a transport mission
// opens its squad menu. What remains is scheduled directly.
void CVi3MissionSucceeded::NextMission() {
  Hide();
  ECampaign* campaign = ResultCampaign();
  if (campaign == nullptr) return;
  int next = campaign->GetNextMissionIndex();
  const ECampaignMission* entry = campaign->FindMission(next);
  if (entry != nullptr && entry->hasCampaign) {
    if (gGame != nullptr) gGame->StartFreeplay(2, BLString(""));
    return;
  }
  // With a final index of 20, a next index of 21 is not started; GetMissionAfterCurrent is asked
  // instead, and its -1 means there is nothing to start. The entry is looked up again because the
  // index has changed.
  if (next > campaign->GetFinalMissionIndex()) {
    next = campaign->GetMissionAfterCurrent();
    if (next == -1) return;
    entry = campaign->FindMission(next);
  }
  // A transport mission starts from its squad menu, never directly.
  if (entry != nullptr && ResultOpenTransevac(*entry)) {
    ResultCollapseBaseWindow();
    return;
  }
  if (gGame != nullptr) gGame->ScheduleMissionStart(next, false);
}

bool CVi3MissionSucceeded::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED) {
    if (ResultSender(event, mMainMenuButton)) {
      Hide();
      ResultToMainMenu();
      ResultTickerToBaseWindow();
      return true;
    }
    if (ResultSender(event, mNextMissionButton)) {
      NextMission();
      return true;
    }
    if (ResultSender(event, mContinueButton)) {
      // Continue has two meanings: with an award pending it turns to the medal and keeps the
      // screen open, otherwise it closes the screen and plays the outro.
      if (mAward != nullptr) {
        ShowMedal();
      } else {
        Hide();
        if (ECampaign* campaign = ResultCampaign()) campaign->PlayOutro();
      }
      return true;
    }
    if (ResultSender(event, mRepeatButton)) {
      Hide();
      missionresult::RestartMission();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}

// ---------------------------------------------------------------- the run's screens

namespace missionresult {

// Created on the first call and not deleted here, so the reference stays valid and no destructor
// runs at program exit.
CVi3MissionFailed& FailedScreen() {
  static CVi3MissionFailed* screen = new CVi3MissionFailed();
  return *screen;
}

CVi3MissionSucceeded& SucceededScreen() {
  static CVi3MissionSucceeded* screen = new CVi3MissionSucceeded();
  return *screen;
}

// Closes both screens first, so calling it again starts with freshly opened ones. They then stay
// open but hidden, which lets a later RequestShow work, because Update ignores a request on a
// closed screen.
void OpenHidden() {
  CloseAll();
  FailedScreen().Open(nullptr);
  SucceededScreen().Open(nullptr);
  ResetHidden();
}

void ResetHidden() {
  if (FailedScreen().IsOpen()) FailedScreen().ResetHidden();
  if (SucceededScreen().IsOpen()) SucceededScreen().ResetHidden();
}

// Unlike ResetHidden this uses the screens' own Hide, so the ticker is emptied and the comments
// stop. A screen that is closed or asleep is skipped; hiding it would clear a ticker that the base
// window may be using.
void HideShown() {
  if (FailedScreen().IsOpen() && !FailedScreen().IsSleeping()) FailedScreen().Hide();
  if (SucceededScreen().IsOpen() && !SucceededScreen().IsSleeping()) SucceededScreen().Hide();
}

void CloseAll() {
  if (FailedScreen().IsOpen()) FailedScreen().CloseWindow();
  if (SucceededScreen().IsOpen()) SucceededScreen().CloseWindow();
}

// Does nothing without a campaign entry. A transport mission goes back to its squad menu instead
// of starting at once.
void RestartMission() {
  const ECampaignMission* entry = ResultEntry();
  if (entry == nullptr) return;
  if (ResultOpenTransevac(*entry)) return;
  if (gGame != nullptr) gGame->ScheduleMissionStart(entry->index, false);
}

}  // namespace missionresult
