#pragma once
// CVi3CampaignMenu: the main-menu screen that starts a new campaign, continues it with its next
// mission or replays a finished mission of the list, and shows the award categories won.
// Transport missions that are not special never start from here: the TransEvac menu takes over.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIVi3MissionList;
struct ECampaignMission;

class CVi3CampaignMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Campaign/campaignmenu.xml";
  static constexpr const char* kAwardButtons[6] = {"btnAwardAmbulance", "btnAwardPolice", "btnAwardFire",
                                                   "btnAwardDog", "btnAwardCivilProtection", "btnAwardSpecial"};

  ~CVi3CampaignMenu() override;
  bool LoadLayout() override;
  void Clear() override;
  void OnOpen() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  void StartMission(const ECampaignMission& mission, int argument);
  void ContinueCampaign();
  void StartNewCampaign();
  void AskNewCampaign();

  int GetSelection() const { return mSelection; }
  UIVi3MissionList* GetMissionList() const { return mMissionList; }
  UIGeneralButton* GetOkButton() const { return mOk; }
  UIGeneralButton* GetContinueButton() const { return mContinue; }
  UIGeneralButton* GetAwardButton(int i) const { return mAwards[i]; }

 private:
  void CloseMenus();
  void OpenTransevac(int index);

  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mNewCampaign = nullptr;
  UIGeneralButton* mContinue = nullptr;
  UIGeneralButton* mPelune = nullptr;
  UIGeneralButton* mScrollDown = nullptr;
  UIGeneralButton* mScrollUp = nullptr;
  UIGeneralButton* mAwards[6] = {};
  UIVi3MissionList* mMissionList = nullptr;
  int mSelection = -1;
  bool mAcquired = false;
  bool mAsking = false;
};
