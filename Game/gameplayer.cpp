/*
 * Keeps the state of one player slot and turns counted statistics into score and level.
 * Construction and the freeing of a slot both go through Reset, and times are handed in by the
 * caller, as no clock is read here.
 */
#include "Game/gameplayer.h"

#include "baselib/console/console.h"

namespace {

// Indexed by CommandStatistic, so the order must follow the enum; an entry left out would shift
// the labels after it and leave a null at the end.
const char* const kStatisticNames[ECS_COUNT] = {"ECS_AGILITY",         "ECS_TREAT",
                                                "ECS_TRANSPORT_ALIVE", "ECS_TRANSPORT_DEAD",
                                                "ECS_EXTINGUISH",      "ECS_COOL",
                                                "ECS_GANGSTER_ALIVE",  "ECS_GANGSTER_DEAD",
                                                "ECS_REPAIR",          "ECS_TRANSPORT_WRECK",
                                                "ECS_CHAINSAW",        "ECS_AXE",
                                                "ECS_SHEARS",          "ECS_FGRR",
                                                "ECS_DECON",           "ECS_LF",
                                                "ECS_SQUAD_INJURED",   "ECS_SQUAD_DEAD",
                                                "ECS_VEHICLE_DEFECT",  "ECS_CIVIL_HURT",
                                                "ECS_CIVIL_DESTROYED"};

}  // namespace

const char* GamePlayer::StatisticName(int index) {
  return index >= 0 && index < ECS_COUNT ? kStatisticNames[index] : "";
}

GamePlayer::GamePlayer() { Reset(); }

// The coordinates of both positions keep their old values; only their times return to the starting
// values.
void GamePlayer::Reset() {
  mOccupied = false;
  mNoTimeout = false;
  mName = BLWString(u"");
  mLastReceiveTime = 0.0;
  mAcceptTime = 0.0;
  mViewPositionTime = kNever;
  mCommandPositionTime = -1.0;
  mReady = false;
  mPing = 0.0f;
  mScore = 0.0;
  mLevel = 0;
  for (int32_t& count : mStatistics) count = 0;
}

void GamePlayer::SetOccupied(bool occupied) {
  // Occupying a slot resets nothing, so values set beforehand survive.
  if (!occupied) Reset();
  mOccupied = occupied;
}

void GamePlayer::SetViewPosition(float x, float y, float z, double time) {
  mViewPosition[0] = x;
  mViewPosition[1] = y;
  mViewPosition[2] = z;
  mViewPosition[3] = 0.0f;
  mViewPositionTime = time;
}

void GamePlayer::SetCommandPosition(float x, float y, float z, double time) {
  mCommandPosition[0] = x;
  mCommandPosition[1] = y;
  mCommandPosition[2] = z;
  mCommandPositionTime = time;
}

int GamePlayer::GetStatistic(int index) const { return index >= 0 && index < ECS_COUNT ? mStatistics[index] : 0; }

bool GamePlayer::AddCommandStatistic(int index, const Scoring* scoring, bool* leveledUp) {
  if (leveledUp != nullptr) *leveledUp = false;
  // Without scoring even the plain counter stays as it is.
  if (scoring == nullptr || index < 0 || index >= ECS_COUNT) return false;
  ++mStatistics[index];
  if (scoring->weight != nullptr) mScore += scoring->weight(index);
  // The score must exceed the threshold; equalling it is not enough. With thresholds 10 and 20 for
  // levels 0 and 1, a jump from 5 to 25 gives level 1, and the next counted statistic gives level
  // 2 if the score is still above 20. The kMaxLevel test keeps the level passed to threshold at 20
  // or below.
  if (mLevel < kMaxLevel && scoring->threshold != nullptr && mScore > scoring->threshold(mLevel)) {
    ++mLevel;
    if (leveledUp != nullptr) *leveledUp = true;
  }
  return true;
}

void GamePlayer::Report() const {
  ConPrintf("Player: %S", mName.c_str());
  ConPrintf("Score: %.f Stars: %d", mScore, mLevel);
  for (int i = 0; i < ECS_COUNT; ++i) ConPrintf("%s %i", kStatisticNames[i], mStatistics[i]);
}
