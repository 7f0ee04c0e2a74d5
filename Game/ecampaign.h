#pragma once
// The campaign: its missions and the current campaign state. The campaign
// file, its progress and the mission start come with "Playing a game"; until
// then the campaign knows no mission.
#include "baselib/core/singleton.h"

class ECampaign : public Singleton<ECampaign> {
 public:
  ECampaign();
  ~ECampaign() override;

  // Reads "mod:/Specs/campaign.xml" again.
  void ReloadCampaign();
  // Resets the current campaign state.
  void ResetCurrent() { mCurrentMission = -1; }
  // The title id of the campaign mission with the index; null for none (and
  // for -1).
  const char* FindMission(int missionIndex) const;
  // Starts the campaign mission; false when there is none of the index.
  bool StartMission(int missionIndex, int flag);
  // The mission being played, -1 for none.
  int GetCurrentMission() const { return mCurrentMission; }
  void SetCurrentMission(int index) { mCurrentMission = index; }
  // The budget of the current mission (999999 without one).
  int GetCurrentBudget() const { return 999999; }
  // Every mission of the campaign open to play.
  void UnlockAll() { mAllUnlocked = true; }
  bool IsAllUnlocked() const { return mAllUnlocked; }

 private:
  int mCurrentMission = -1;
  bool mAllUnlocked = false;
};
