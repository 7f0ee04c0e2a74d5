#include "Game/ecampaign.h"

ECampaign::ECampaign() = default;

ECampaign::~ECampaign() = default;

// The campaign has no missions yet.
void ECampaign::ReloadCampaign() {}
void ECampaign::ResetCurrent() {}
const char* ECampaign::FindMission(int) const { return nullptr; }
