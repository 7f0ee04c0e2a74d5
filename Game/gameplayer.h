#pragma once
// GamePlayer: one of the four player slots of a game (slot 0 the local player
// or the host, slots 1 to 3 the clients): connection state, the view position
// the player last reported, score, level and the 21 command statistics.
#include <cstdint>

#include "baselib/strings/blwstring.h"

// The command statistics, indexed as the score report labels them.
enum CommandStatistic : int32_t {
  ECS_AGILITY = 0,
  ECS_TREAT = 1,
  ECS_TRANSPORT_ALIVE = 2,
  ECS_TRANSPORT_DEAD = 3,
  ECS_EXTINGUISH = 4,
  ECS_COOL = 5,
  ECS_GANGSTER_ALIVE = 6,
  ECS_GANGSTER_DEAD = 7,
  ECS_REPAIR = 8,
  ECS_TRANSPORT_WRECK = 9,
  ECS_CHAINSAW = 10,
  ECS_AXE = 11,
  ECS_SHEARS = 12,
  ECS_FGRR = 13,
  ECS_DECON = 14,
  ECS_LF = 15,
  ECS_SQUAD_INJURED = 16,
  ECS_SQUAD_DEAD = 17,
  ECS_VEHICLE_DEFECT = 18,
  ECS_CIVIL_HURT = 19,
  ECS_CIVIL_DESTROYED = 20,
  ECS_COUNT = 21,
};

class GamePlayer {
 public:
  static constexpr int kMaxLevel = 21;

  // The labels of the statistics ("ECS_AGILITY" ...), by index.
  static const char* StatisticName(int index);

  GamePlayer();

  // Unoccupied, no name, nothing scored.
  void Reset();

  // What a running free play weighs: the score of a statistic and the
  // threshold that leaves a level (0 .. 20).
  struct Scoring {
    int (*weight)(int statistic) = nullptr;
    double (*threshold)(int level) = nullptr;
  };
  // Counts a statistic while free play scores (scoring given); false when
  // nothing was counted. Sets leveledUp when the score passed the threshold
  // of the level: one level at most per call.
  bool AddCommandStatistic(int index, const Scoring* scoring, bool* leveledUp);

  // The score report on the console: name, score and stars, then the 21
  // statistics.
  void Report() const;

  bool IsOccupied() const { return mOccupied; }
  // Clearing the flag resets the slot.
  void SetOccupied(bool occupied);
  float GetPing() const { return mPing; }
  void SetPing(float ping) { mPing = ping; }
  double GetLastReceiveTime() const { return mLastReceiveTime; }
  void SetLastReceiveTime(double time) { mLastReceiveTime = time; }
  // When the host accepted the slot's connection; its hello must be admitted within the time-out.
  double GetAcceptTime() const { return mAcceptTime; }
  void SetAcceptTime(double time) { mAcceptTime = time; }
  bool GetNoTimeout() const { return mNoTimeout; }
  void SetNoTimeout(bool on) { mNoTimeout = on; }
  const BLWString& GetName() const { return mName; }
  void SetName(const BLWString& name) { mName = name; }
  // Connected: the player has a name.
  bool IsConnected() const { return !mName.IsEmpty(); }
  bool IsReady() const { return mReady; }
  void SetReady() { mReady = true; }
  const float* GetViewPosition() const { return mViewPosition; }
  // kNever until the player's view is first reported.
  static constexpr double kNever = -1e9;
  double GetViewPositionTime() const { return mViewPositionTime; }
  void SetViewPosition(float x, float y, float z, double time);
  // The command position a client reports while it aims, with the time of the report.
  const float* GetCommandPosition() const { return mCommandPosition; }
  double GetCommandPositionTime() const { return mCommandPositionTime; }
  void SetCommandPosition(float x, float y, float z, double time);
  double GetScore() const { return mScore; }
  int GetLevel() const { return mLevel; }
  // The level (award level) the host reports to its clients.
  void SetLevel(int level) { mLevel = level; }
  int GetStatistic(int index) const;

 private:
  bool mOccupied = false;
  float mPing = 0.0f;
  double mLastReceiveTime = 0.0;
  double mAcceptTime = 0.0;
  bool mNoTimeout = false;
  float mViewPosition[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  double mViewPositionTime = kNever;
  float mCommandPosition[3] = {0.0f, 0.0f, 0.0f};
  double mCommandPositionTime = -1.0;
  BLWString mName;
  bool mReady = false;
  double mScore = 0.0;
  int32_t mLevel = 0;
  int32_t mStatistics[ECS_COUNT] = {};
};
