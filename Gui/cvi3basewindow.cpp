/*
 * Drives the sliding page window as a small state machine. mState names the state the window is
 * heading for, while mMoving tells that the slide is still under way; Update moves the window and
 * does the closing work when a downward target is not open. ShowPage is the common way to a page,
 * for tabs, defaults, schedules and loaded games, and opens the window first if needed. Opening
 * waits until a visible vehicle information window has animated out. The page contents belong to
 * the map, ticker, objectives and quests objects, which get their updates and, the ticker apart,
 * their events from here.
 */
#include "Gui/cvi3basewindow.h"

#include <algorithm>

#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "Gui/cvi3addinfodialog.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3quests.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/ingamewindows.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "ui/uicontainer.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"
#include "world/blockreader.h"

namespace {

// Stays null until SetFreeplayControllerQuery is called; OpenDefaultPage takes null as a no.
bool (*sFreeplayControllerQuery)() = nullptr;

// Indexed by page - 1, since page 0 means no page. The names are parts of text ids: "MAP" becomes
// ID_STATIC_MAP and ID_TOOLTIP_MAP in SetupTab.
const char* const kBaseWindowPageNames[6] = {"MAP", "OBJECTIVES", "BRIEFING", "TIPS", "QUESTS", "SCORES"};

void BaseWindowShown(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

UIElement* BaseWindowElement(UIContainer& window, const char* id) {
  UIBase* found = window.FindElementById(id);
  return found != nullptr ? found->AsElement() : nullptr;
}

// Without a string list the id itself is returned, so a caption is never left without text for
// that reason.
BLWString BaseWindowText(const BLString& id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id.ToWide().Text()) : id.ToWide();
}

}  // namespace

void CVi3BaseWindow::SetFreeplayControllerQuery(bool (*query)()) { sFreeplayControllerQuery = query; }

CVi3BaseWindow::~CVi3BaseWindow() = default;

float CVi3BaseWindow::Now() const {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

void CVi3BaseWindow::OpenAndShow() {
  Open(nullptr);
  Show();
}

bool CVi3BaseWindow::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mOpenButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnOpen"));
  mCloseButton = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  mTickerBox = BaseWindowElement(*this, "boxMessageTicker");
  mMapBox = BaseWindowElement(*this, "map_box");
  mObjectivesBox = BaseWindowElement(*this, "boxObjectives");
  mTipsBox = BaseWindowElement(*this, "boxTipps");
  mQuestsBox = BaseWindowElement(*this, "boxQuests");
  mScoresBox = BaseWindowElement(*this, "boxScores");
  for (UIElement* box : {mTickerBox, mMapBox, mObjectivesBox, mTipsBox, mQuestsBox, mScoresBox})
    BaseWindowShown(box, false);
  // The buttons are btn1 to btn5 in the layout. They stay disabled until SetupTab gives them a
  // page.
  for (int i = 0; i < kTabs; ++i) {
    mTabs[i] = dynamic_cast<UIToggleButton*>(FindElementById(BLString::Printf("btn%d", i + 1)));
    if (mTabs[i] != nullptr) mTabs[i]->Disable();
  }
  UIContainer* scores = dynamic_cast<UIContainer*>(mScoresBox);
  for (int i = 0; i < kScoreRows; ++i) {
    UIBase* row = scores != nullptr ? scores->FindElementById(BLString::Printf("player%d", i)) : nullptr;
    mScoreRows[i] = row != nullptr ? row->AsElement() : nullptr;
    UIContainer* r = dynamic_cast<UIContainer*>(row);
    // The name and score texts are looked up inside their own row, because the ids are the same in
    // all the rows.
    mScoreNames[i] = r != nullptr ? dynamic_cast<UIStaticText*>(r->FindElementById("textName")) : nullptr;
    mScoreTexts[i] = r != nullptr ? dynamic_cast<UIStaticText*>(r->FindElementById("textScore")) : nullptr;
  }
  // The page tabs point at buttons of the layout, so they start empty and one of the Set...Tabs
  // methods has to fill them after loading.
  std::fill(std::begin(mPageTabs), std::end(mPageTabs), nullptr);
  mState = kCollapsed;
  mMoving = false;
  mTickerActive = false;
  mWaitForVehicleInfo = false;
  mPage = kNoPage;
  SetY(kCollapsedY);
  return true;
}

void CVi3BaseWindow::Clear() {
  mOpenButton = mCloseButton = nullptr;
  mTickerBox = mMapBox = mObjectivesBox = mTipsBox = mQuestsBox = mScoresBox = nullptr;
  std::fill(std::begin(mTabs), std::end(mTabs), nullptr);
  std::fill(std::begin(mPageTabs), std::end(mPageTabs), nullptr);
  std::fill(std::begin(mScoreRows), std::end(mScoreRows), nullptr);
  std::fill(std::begin(mScoreNames), std::end(mScoreNames), nullptr);
  std::fill(std::begin(mScoreTexts), std::end(mScoreTexts), nullptr);
  UINonModalDialog::Clear();
}

UIElement* CVi3BaseWindow::GetPageBox(int page) const {
  switch (page) {
    case kMap: return mMapBox;
    // Objectives and briefing share one box; ShowPage tells the objectives object which of the two
    // to show in it.
    case kObjectives:
    case kBriefing: return mObjectivesBox;
    case kTips: return mTipsBox;
    case kQuests: return mQuestsBox;
    case kScores: return mScoresBox;
    default: return nullptr;
  }
}

void CVi3BaseWindow::HidePages() {
  for (UIElement* box : {mMapBox, mObjectivesBox, mTipsBox, mQuestsBox, mScoresBox}) BaseWindowShown(box, false);
}

// Starts from the present height, so a slide that is reversed halfway does not jump. It also
// forgets the page, so a caller that wants one must set mPage afterwards, as ShowPage and Update
// do.
void CVi3BaseWindow::StartSlide(int state) {
  mMoving = true;
  mState = state;
  mMoveProgress = 0.0f;
  mMoveStartY = GetY();
  mPage = kNoPage;
}

// The slide to open, or the wait for the vehicle information window to leave first.
void CVi3BaseWindow::OpenSlide() {
  // While waiting, mState stays as it was; Update calls this method again once the other window
  // has finished its animation.
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  if (info != nullptr && info->IsVisible()) {
    mWaitForVehicleInfo = true;
    info->HideAnimated();
    return;
  }
  StartSlide(kOpen);
  BaseWindowShown(mTickerBox, true);
  BaseWindowShown(mOpenButton, false);
  BaseWindowShown(mCloseButton, true);
}

// Puts the vehicle information window, and its add-info window if visible, directly after or
// before this one among the parent's children. Order exists only between siblings, so a window
// with another parent is left alone.
void CVi3BaseWindow::MoveInfoWindows(bool after) {
  CVi3VehicleInfo* info = ingame::VehicleInfo();
  UIContainer* parent = GetParent();
  if (info == nullptr || parent == nullptr || info->GetParent() != parent) return;
  if (after) parent->MoveChildAfter(info, this);
  else parent->MoveChildBefore(info, this);
  CVi3AddInfoDialog* add = info->GetAddInfo();
  if (add != nullptr && add->IsVisible() && add->GetParent() == parent) {
    if (after) parent->MoveChildAfter(add, this);
    else parent->MoveChildBefore(add, this);
    // In both cases the add-info window ends up just before the vehicle information window.
    parent->MoveChildBefore(add, info);
  }
}

void CVi3BaseWindow::ShowPage(int page) {
  // This comes before mPage is set, because StartSlide resets mPage. If the window has to wait,
  // the page set below is remembered and Update restores it after the slide starts.
  if (mState != kOpen) OpenSlide();
  mPage = page;
  HidePages();
  UIElement* box = GetPageBox(page);
  // Page 0 or an unknown page ends here with all pages hidden, which also keeps the page - 1 index
  // below within 0 to 5.
  if (box == nullptr) return;
  box->Show();
  CVi3Objectives* objectives = ingame::Objectives();
  if (page == kMap)
    if (CVi3BriefingMap* map = ingame::BriefingMap()) map->UpdateBoxes();
  if (page == kObjectives && objectives != nullptr) objectives->ShowObjectives();
  if (page == kBriefing && objectives != nullptr) objectives->ShowBriefing();
  // A time far in the past lets the next RefreshScores fill the rows at once instead of waiting
  // out its one second interval.
  if (page == kScores) mLastScoreRefresh = -1e9f;
  if (page == kQuests)
    if (CVi3Quests* quests = ingame::Quests()) quests->Refresh();
  // A page without a tab in this kind of game leaves the checked tab as it was.
  if (UIToggleButton* tab = mPageTabs[page - 1]) {
    for (UIToggleButton* t : mTabs)
      if (t != nullptr) {
        t->SetChecked(false);
        t->ResetState();
      }
    tab->SetChecked(true);
  }
}

void CVi3BaseWindow::OpenDefaultPage() {
  UIManager* manager = UIManager::GetExisting();
  const bool multiplayer = gGame != nullptr && gGame->IsMultiplayerMode();
  const bool freeplay = gGame != nullptr && gGame->IsFreeplay();
  const bool tutorial = manager != nullptr && manager->IsTutorialMode();
  // The order decides: a multiplayer, free-play or tutorial game gets the objectives even if the
  // controller query would answer yes.
  if (multiplayer || freeplay || tutorial) ShowPage(kObjectives);
  else if (sFreeplayControllerQuery != nullptr && sFreeplayControllerQuery()) ShowPage(kMap);
  else ShowPage(kBriefing);
}

// Returns the state the window goes to. Forced, it collapses fully, past both the keep-open flag
// and the ticker. Unforced with an active ticker it goes to the ticker line, also from the
// collapsed state, so the same call can bring the ticker into view.
int CVi3BaseWindow::Collapse(bool force) {
  if (!force && mKeepOpen && mState == kOpen) return kOpen;
  if (force || !mTickerActive) {
    if (mState != kCollapsed) StartSlide(kCollapsed);
    return kCollapsed;
  }
  if (mState != kTicker) {
    StartSlide(kTicker);
    BaseWindowShown(mTickerBox, true);
    BaseWindowShown(mOpenButton, false);
    BaseWindowShown(mCloseButton, true);
    MoveInfoWindows(true);
  }
  return kTicker;
}

void CVi3BaseWindow::SetState(int state) {
  // The present state and values outside 0 to 2 are ignored, so a repeated call does not restart a
  // slide.
  if (state == mState || state < kCollapsed || state > kOpen) return;
  if (state == kOpen) {
    CVi3VehicleInfo* info = ingame::VehicleInfo();
    if (info != nullptr && info->IsVisible()) {
      mWaitForVehicleInfo = true;
      info->HideAnimated();
      return;
    }
  }
  StartSlide(state);
  if (state == kCollapsed) return;
  BaseWindowShown(mTickerBox, true);
  BaseWindowShown(mOpenButton, false);
  BaseWindowShown(mCloseButton, true);
  if (state == kTicker) MoveInfoWindows(true);
}

// Jumps without a slide, so the work Update does at a slide's end is not done; ResetWindow hides
// the pages and sets the buttons itself.
void CVi3BaseWindow::SetCollapsedImmediately(bool force) {
  mMoving = false;
  if (force || !mTickerActive) {
    mState = kCollapsed;
    SetY(kCollapsedY);
  } else {
    mState = kTicker;
    SetY(kTickerY);
  }
}

void CVi3BaseWindow::ResetWindow() {
  SetCollapsedImmediately(true);
  mTickerActive = false;
  mKeepOpen = false;
  mWaitForVehicleInfo = false;
  mScheduledPage = kNoPage;
  mScheduledDelay = 0.0f;
  mPage = kNoPage;
  HidePages();
  BaseWindowShown(mTickerBox, false);
  BaseWindowShown(mOpenButton, true);
  BaseWindowShown(mCloseButton, false);
}

// Scheduling the page that is already scheduled keeps its running delay. kNoPage ends the
// schedule.
void CVi3BaseWindow::SchedulePage(int page, float delay) {
  if (page == mScheduledPage) return;
  mScheduledPage = page;
  mScheduledDelay = delay;
  // Makes the first showing due at once: with a delay of 30 and a UI time of 5, 5 - (-30) = 35 is
  // past the delay. The delay then counts from when the page was last seen, so a page the player
  // leaves comes back 30 s later.
  mScheduledTime = -delay;
}

void CVi3BaseWindow::ClearTabs() {
  std::fill(std::begin(mPageTabs), std::end(mPageTabs), nullptr);
  for (UIToggleButton* tab : mTabs) BaseWindowShown(tab, false);
}

void CVi3BaseWindow::SetupTab(int index, int page, const char* name) {
  UIToggleButton* tab = GetTab(index);
  if (tab == nullptr) return;
  tab->Show();
  tab->Enable();
  const BLString id = BLString::Printf("ID_STATIC_%s", name);
  const BLWString caption = BaseWindowText(id);
  // The four records get the same id and caption, so the tab reads the same whichever record it
  // shows.
  for (int record = 0; record < 4; ++record) {
    tab->GetRecord(record).textId = id.ToWide();
    tab->GetRecord(record).text = caption;
  }
  tab->SetTooltip(BLString::Printf("ID_TOOLTIP_%s", name).ToWide());
  mPageTabs[page - 1] = tab;
}

void CVi3BaseWindow::SetMissionTabs() {
  ClearTabs();
  const ECampaignMission* mission = ECampaign::GetInstance() != nullptr ? ECampaign::GetInstance()->GetCurrentEntry() : nullptr;
  const bool tips = cvar::z4_difficulty().GetInt() < 2;
  // Counting up as tabs are added leaves no gap: in a transevac mission the map is skipped and the
  // tips take index 2 instead of 3.
  int index = 0;
  SetupTab(index++, kBriefing, kBaseWindowPageNames[kBriefing - 1]);
  SetupTab(index++, kObjectives, kBaseWindowPageNames[kObjectives - 1]);
  if (mission == nullptr || !mission->transevac) SetupTab(index++, kMap, kBaseWindowPageNames[kMap - 1]);
  if (tips) SetupTab(index++, kTips, kBaseWindowPageNames[kTips - 1]);
  // The page shown before may have no tab in the new set, so an open window goes to the default
  // page; a closed one stays closed.
  mPage = kNoPage;
  if (mState == kOpen) OpenDefaultPage();
}

void CVi3BaseWindow::SetFreeplayTabs() {
  ClearTabs();
  int index = 0;
  SetupTab(index++, kObjectives, kBaseWindowPageNames[kObjectives - 1]);
  SetupTab(index++, kTips, kBaseWindowPageNames[kTips - 1]);
  if (gGame != nullptr && gGame->IsMultiplayerMode()) SetupTab(index++, kScores, kBaseWindowPageNames[kScores - 1]);
}

void CVi3BaseWindow::SetCampaignFreeplayTabs() {
  ClearTabs();
  const int pages[4] = {kObjectives, kQuests, kMap, kTips};
  for (int i = 0; i < 4; ++i) SetupTab(i, pages[i], kBaseWindowPageNames[pages[i] - 1]);
  // Unlike the other two tab sets, this one opens the window itself if it is closed.
  ShowPage(kQuests);
}

void CVi3BaseWindow::SetButtonsTutorialUsable(bool usable) {
  for (UIGeneralButton* b : {mOpenButton, mCloseButton})
    if (b != nullptr) b->SetTutorialEnabled(usable);
}

void CVi3BaseWindow::SetButtonsBlinking(bool blinking) {
  for (UIGeneralButton* b : {mOpenButton, mCloseButton})
    if (b != nullptr) b->SetBlinking(blinking, true);
}

void CVi3BaseWindow::Update() {
  UINonModalDialog::Update();
  UIManager* manager = UIManager::GetExisting();
  const float frame = manager != nullptr ? manager->GetFrameTime() : 0.0f;
  // Until the vehicle information window is out, nothing below runs: no slide, no schedule and no
  // update of the pages' objects.
  if (mWaitForVehicleInfo) {
    CVi3VehicleInfo* info = ingame::VehicleInfo();
    if (info != nullptr && info->IsAnimating()) return;
    mWaitForVehicleInfo = false;
    // Something else may have opened the window during the wait, and then there is nothing left to
    // do.
    if (mState == kOpen) return;
    // OpenSlide clears mPage when it starts the slide, so the page asked for is saved and put
    // back. If it has to wait again, mPage was not touched.
    const int page = mPage;
    OpenSlide();
    if (!mWaitForVehicleInfo) mPage = page;
    return;
  }
  if (mMoving) {
    const float target = mState == kOpen ? kOpenY : mState == kTicker ? kTickerY : kCollapsedY;
    mMoveProgress += frame;
    // Progress is in seconds, so the factor 5 makes a slide last 0.2 s. From -499 to 0, after 0.1
    // s the window stands at -499 + 499 * 0.5 = -249.5.
    if (mMoveProgress * 5.0f >= 1.0f) {
      SetY(target);
      mMoving = false;
      // The pages stay visible while the window moves up and are hidden on arrival. The ticker box
      // goes, and the information windows move back before this one, when it is fully collapsed.
      if (mState != kOpen) {
        HidePages();
        BaseWindowShown(mOpenButton, true);
        BaseWindowShown(mCloseButton, false);
        if (mState == kCollapsed) {
          BaseWindowShown(mTickerBox, false);
          MoveInfoWindows(false);
        }
      }
    } else {
      SetY(mMoveStartY + (target - mMoveStartY) * mMoveProgress * 5.0f);
    }
  } else if (mScheduledPage != kNoPage) {
    const float now = Now();
    if (mScheduledPage == mPage) {
      mScheduledTime = now;
    } else if (now - mScheduledTime >= mScheduledDelay) {
      const int page = mScheduledPage;
      ShowPage(page);
      mScheduledTime = now;
      if (page == kMap)
        if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayHint(BLWString(u"HINT_MAP"), BLWString(u""));
    }
  }
  if (CVi3BriefingMap* map = ingame::BriefingMap()) map->Update();
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->Tick();
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->Update();
  if (CVi3Quests* quests = ingame::Quests()) quests->Update();
  RefreshScores();
}

void CVi3BaseWindow::RefreshScores() {
  if (mPage != kScores || mScoresBox == nullptr || mScoresBox->IsSleeping()) return;
  const float now = Now();
  if (now - mLastScoreRefresh < 1.0f) return;
  mLastScoreRefresh = now;
  int order[VI3::Game::kMaxPlayers];
  int count = 0;
  if (gGame != nullptr)
    for (int i = 0; i < VI3::Game::kMaxPlayers; ++i)
      if (gGame->GetPlayer(i).IsOccupied()) order[count++] = i;
  // Highest score first; the stable sort keeps equal players in slot order. Scores 5, 9, 5 in
  // slots 0 to 2 give the order 1, 0, 2.
  std::stable_sort(order, order + count,
                   [](int a, int b) { return gGame->GetPlayer(a).GetScore() > gGame->GetPlayer(b).GetScore(); });
  const BLWString awards = BaseWindowText("ID_STATIC_AWARDS");
  // Rows without a player are hidden, and players ranked below the last row are not shown. Without
  // a game the count is 0, so gGame is not used here.
  for (int row = 0; row < kScoreRows; ++row) {
    BaseWindowShown(mScoreRows[row], row < count);
    if (row >= count) continue;
    const GamePlayer& player = gGame->GetPlayer(order[row]);
    if (mScoreNames[row] != nullptr) mScoreNames[row]->SetText(player.GetName());
    if (mScoreTexts[row] != nullptr)
      mScoreTexts[row]->SetText(BLString::Printf("%d %s", static_cast<int>(player.GetScore()), awards.ToNarrow().Text()).ToWide());
  }
}

bool CVi3BaseWindow::OnEvent(const UIEvent& event) {
  UIBase* sender = event.GetSender();
  // The test for null keeps an event without a sender from matching an open or close button the
  // layout lacks.
  if (sender != nullptr) {
    if (event.GetType() == UIE_PRESSED)
      for (int page = kMap; page <= kScores; ++page)
        if (mPageTabs[page - 1] != nullptr && sender == mPageTabs[page - 1]) {
          ShowPage(page);
          return true;
        }
    if (event.GetType() == UIE_RELEASED && (sender == mOpenButton || sender == mCloseButton)) {
      // Both buttons do the same, by state: an open window collapses, any other opens on the
      // default page. The event is consumed even if the keep-open flag holds the window open.
      if (mState == kOpen) Collapse(false);
      else OpenDefaultPage();
      return true;
    }
  }
  CVi3BriefingMap* map = ingame::BriefingMap();
  // A page's object gets events only while its box is awake, and the first that handles one ends
  // the search.
  if (map != nullptr && mMapBox != nullptr && !mMapBox->IsSleeping() && map->OnEvent(event)) return true;
  CVi3Objectives* objectives = ingame::Objectives();
  if (objectives != nullptr && mObjectivesBox != nullptr && !mObjectivesBox->IsSleeping() && objectives->OnEvent(event))
    return true;
  CVi3Quests* quests = ingame::Quests();
  if (quests != nullptr && mQuestsBox != nullptr && !mQuestsBox->IsSleeping() && quests->OnEvent(event)) return true;
  return UINonModalDialog::OnEvent(event);
}

// ReadState must read the same fields in this order. The state is not written, since it follows
// from the two: a page means open, otherwise the ticker flag decides.
void CVi3BaseWindow::WriteState(Archive& archive) {
  archive.Write(mTickerActive);
  archive.Write(static_cast<int>(mPage));
}

bool CVi3BaseWindow::ReadState(Archive& archive) {
  ArchiveBlockReader in(archive, "the base window");
  // Reads into locals, so a damaged block changes nothing before ResetWindow. A page of 7, for
  // example, fails the range check.
  bool ticker = false;
  int32_t page = 0;
  bool ok = in.Bool(ticker, "the ticker flag") && in.Int(page, "the page");
  if (ok && (page < kNoPage || page > kScores)) ok = in.Fail("the page %d is not 0 to %d", page, kScores);
  if (!ok) {
    LogPrintf("?CVi3BaseWindow::ReadState: the base window's block is damaged; the window stays collapsed");
    ResetWindow();
    return false;
  }
  mTickerActive = ticker;
  mMoving = false;
  if (page != kNoPage) {
    // Set before ShowPage, which would otherwise start a slide; a loaded window stands at its
    // place at once.
    mState = kOpen;
    SetY(kOpenY);
    BaseWindowShown(mTickerBox, true);
    BaseWindowShown(mOpenButton, false);
    BaseWindowShown(mCloseButton, true);
    ShowPage(page);
  } else {
    mPage = kNoPage;
    HidePages();
    mState = ticker ? kTicker : kCollapsed;
    SetY(ticker ? kTickerY : kCollapsedY);
    BaseWindowShown(mTickerBox, ticker);
    BaseWindowShown(mOpenButton, true);
    BaseWindowShown(mCloseButton, false);
  }
  return true;
}
