#pragma once
// GameClock: the game's clock of fixed steps: the steps run, the game time,
// the length of one step and the real time between the last two steps.
#include <cstdint>

class Archive;

class GameClock {
 public:
  GameClock() = default;
  virtual ~GameClock() = default;

  // Everything zero.
  void Reset();
  // One step of the given length in seconds of game time, at the real time
  // now (seconds of the game's millisecond clock).
  void Step(float stepLength, float now);
  // The real-time stamp of the last step (after a save game is read).
  void SetRealTime(float now) { mRealTime = now; }

  // The clock record: steps, game time, step length, the physics step value, the real time
  // between the last two steps. A failed read leaves the clock as it was.
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

  uint32_t GetStepCount() const { return mStepCount; }
  float GetGameTime() const { return mGameTime; }
  float GetStepLength() const { return mStepLength; }
  float GetRealTime() const { return mRealTime; }
  float GetRealTimeDelta() const { return mRealTimeDelta; }

 private:
  uint32_t mStepCount = 0;
  float mGameTime = 0.0f;
  float mStepLength = 0.0f;
  float mRealTime = 0.0f;
  float mRealTimeDelta = 0.0f;
};
