/*
 * Turns button releases and list double-clicks into campaign actions. LoadLayout looks the widgets
 * up by id, OnOpen sets them from the campaign's progress, and Update keeps the OK button in step
 * with the list. OnEvent leads to StartMission, ContinueCampaign or StartNewCampaign, which close
 * the menus and hand over to gGame or the TransEvac menu. A widget pointer stays null when its id
 * is absent or has another type, so uses are checked first.
 */
#include "Gui/cvi3campaignmenu.h"

#include "Game/ecampaign.h"
#include "Game/game.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/uivi3missionlist.h"
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"

// Gives the menu video back if Clear has not done so; mAcquired keeps it from being released
// twice.
CVi3CampaignMenu::~CVi3CampaignMenu() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3CampaignMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto button = [this](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mOk = button("btnOk");
  mCancel = button("btnCancel");
  mNewCampaign = button("btnNewCampaign");
  mContinue = button("btnContinueCampaign");
  mPelune = button("btnPeluneMissions");
  mScrollDown = button("btnScrollDown");
  mScrollUp = button("btnScrollUp");
  for (int i = 0; i < 6; ++i) mAwards[i] = button(kAwardButtons[i]);
  mMissionList = dynamic_cast<UIVi3MissionList*>(FindElementById("listMissions"));
  if (mOk != nullptr) mOk->Disable();
  if (mPelune != nullptr) mPelune->Hide();
  // Pairs with the one release in Clear or the destructor.
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

// The pointers are dropped before the base clear, so none is left pointing to an element it frees.
void CVi3CampaignMenu::Clear() {
  mOk = mCancel = mNewCampaign = mContinue = mPelune = mScrollDown = mScrollUp = nullptr;
  for (auto& b : mAwards) b = nullptr;
  mMissionList = nullptr;
  mSelection = -1;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3CampaignMenu::OnOpen() {
  UITransitionDialog::OnOpen();
  // GetInstance is asked only while the singleton is not destroyed; a null campaign counts as no
  // progress and no medals.
  const ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (mMissionList != nullptr) {
    mSelection = mMissionList->Fill(false);
    mMissionList->Refresh(true);
  }
  if (mContinue != nullptr) {
    // Continuing needs a non-negative result from Fill as well as recorded progress.
    if (mSelection >= 0 && campaign != nullptr && campaign->HasProgress()) mContinue->Enable();
    else mContinue->Disable();
  }
  if (mPelune != nullptr) mPelune->Hide();
  for (int i = 0; i < 6; ++i)
    if (mAwards[i] != nullptr) {
      // Medals count from 1 but the buttons from 0: mAwards[0] shows for medal 1, mAwards[5] for
      // medal 6.
      if (campaign != nullptr && campaign->HasMedal(i + 1)) mAwards[i]->Show();
      else mAwards[i]->Hide();
    }
}

void CVi3CampaignMenu::Update() {
  UITransitionDialog::Update();
  if (mOk == nullptr) return;
  const bool selected = mMissionList != nullptr && mMissionList->GetSelectedItem() != nullptr;
  // The IsDisabled tests limit Enable and Disable to real changes instead of calling them on every
  // update.
  if (selected && mOk->IsDisabled()) mOk->Enable();
  if (!selected && !mOk->IsDisabled()) mOk->Disable();
}

void CVi3CampaignMenu::CloseMenus() {
  if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Close();
  if (IsOpen()) Close();
}

// The base window is not built: nothing collapses.
void CVi3CampaignMenu::OpenTransevac(int index) { ingame::OpenTransevacMenu(index); }

void CVi3CampaignMenu::StartMission(const ECampaignMission& mission, int argument) {
  CloseMenus();
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  // Testing the flag first means progress is saved here only the first time a special mission
  // starts.
  if (mission.specialMission && campaign != nullptr && !campaign->IsFurtherCampaignStarted()) {
    campaign->SetFurtherCampaignStarted(true);
    campaign->SaveProgress();
  }
  // A mission that is both transport and special skips this branch and is scheduled directly. The
  // argument plays no part for the TransEvac menu.
  if (mission.transevac && !mission.specialMission) {
    OpenTransevac(mission.index);
    return;
  }
  if (gGame != nullptr) gGame->ScheduleMissionStart(mission.index, argument != 0);
}

void CVi3CampaignMenu::ContinueCampaign() {
  CloseMenus();
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (campaign == nullptr) return;
  const ECampaignMission* mission = campaign->FindMission(campaign->GetNextMissionIndex());
  if (mission == nullptr) return;
  // A mission with a campaign free play that was finished already goes on as that free play.
  if (mission->hasCampaign && !campaign->IsUnplayed(mission->index)) {
    if (gGame != nullptr) gGame->StartFreeplay(2, BLString(""));
    return;
  }
  // Comes after the free-play test, so a transport mission that qualifies for its free play never
  // reaches the TransEvac menu.
  if (mission->transevac && !mission->specialMission) {
    OpenTransevac(mission->index);
    return;
  }
  if (gGame != nullptr) gGame->ScheduleMissionStart(mission->index, false);
}

// Progress is reset first because ContinueCampaign then asks for the next mission index. The
// tutorial runs instead only if it is not done, is enabled by its console variable and has an
// index of 0 or more; with -1 the campaign simply continues.
void CVi3CampaignMenu::StartNewCampaign() {
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (campaign == nullptr) return;
  campaign->ResetProgress();
  const int tutorial = campaign->GetTutorialMission();
  if (campaign->IsTutorialDone() || !cvar::z4_tutorialenabled().GetBool() || tutorial < 0) {
    ContinueCampaign();
    return;
  }
  CloseMenus();
  if (gGame != nullptr) gGame->ScheduleMissionStart(tutorial, false);
  // The tutorial counts as done once scheduled, not once finished, and that is saved at once.
  campaign->SetTutorialDone(true);
  campaign->SaveProgress();
}

// Hides the screen instead of closing it, so OnEvent can show it again after the answer. mAsking
// is set before the question because OnEvent ignores the notice's closing without it.
void CVi3CampaignMenu::AskNewCampaign() {
  Hide();
  mAsking = true;
  GetMainMenuNotice().Ask("ID_STATIC_REALLY_START_NEW_CAMPAIGN", false, this);
}

bool CVi3CampaignMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  const int type = event.GetType();
  if (type == UIE_DIALOGCLOSED && sender == &GetMainMenuNotice() && mAsking) {
    mAsking = false;
    Show();
    if (GetMainMenuNotice().WasAccepted()) StartNewCampaign();
    return true;
  }
  // With a null sender turned away here, the comparisons below cannot match a button pointer that
  // is itself null.
  if (sender == nullptr) return UITransitionDialog::OnEvent(event);
  if (type == UIE_DOUBLECLICK && mMissionList != nullptr) {
    const UIElement* element = const_cast<UIBase*>(sender)->AsElement();
    // Only a double-click on something directly inside a list row starts a mission; others go on
    // to the base class.
    if (element != nullptr && dynamic_cast<UIVi3MissionListElement*>(element->GetParent()) != nullptr) {
      if (const MissionListItem* item = mMissionList->GetSelectedItem()) StartMission(item->mission, 0);
      return true;
    }
  }
  if (type == UIE_RELEASED) {
    if (sender == mOk) {
      if (mMissionList != nullptr)
        if (const MissionListItem* item = mMissionList->GetSelectedItem()) StartMission(item->mission, 0);
      return true;
    }
    if (sender == mCancel) {
      CloseWindow();
      return true;
    }
    if (sender == mNewCampaign) {
      const ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
      // The question is asked only when there is progress to lose.
      if (campaign != nullptr && campaign->HasProgress()) AskNewCampaign();
      else StartNewCampaign();
      return true;
    }
    if (sender == mScrollDown || sender == mScrollUp) {
      if (mMissionList != nullptr) mMissionList->Scroll(sender == mScrollDown ? 1 : -1);
      return true;
    }
    if (sender == mContinue) {
      ContinueCampaign();
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
