#include "Game/ecampaign.h"

ECampaign::ECampaign() = default;

ECampaign::~ECampaign() = default;

// The campaign has no missions yet.
void ECampaign::ReloadCampaign() {}
const char* ECampaign::FindMission(int) const { return nullptr; }
bool ECampaign::StartMission(int, int) { return false; }
