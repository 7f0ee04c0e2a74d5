#pragma once
// The campaign: its missions and the current campaign state.
#include "baselib/core/singleton.h"

class ECampaign : public Singleton<ECampaign> {
 public:
  ECampaign();
  ~ECampaign() override;

  // Reads "mod:/Specs/campaign.xml" again.
  void ReloadCampaign();
  // Resets the current campaign state.
  void ResetCurrent();
  // The title id of the campaign mission with the index; null for none (and
  // for -1).
  const char* FindMission(int missionIndex) const;
};
