#pragma once
// The running mission's named timers: single ones run out once, interval
// ones again and again; each that runs out calls the mission's OnTimer with
// its name and timeout. A timer measures the game's steps, or the physics
// clock when it is bound to it. Timers made while the set is updated (by an
// OnTimer hook) join it after the step. Saved with the mission.
#include <cstdint>
#include <vector>

#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"

class Archive;
class EMission;

class MissionTimer {
 public:
  enum Kind : int32_t { kInterval = 0, kSingle = 1 };

  // For loading: a single timer with everything else empty.
  MissionTimer();
  MissionTimer(const BLString& name, int kind, float timeout, bool physicsBound);
  virtual ~MissionTimer() = default;

  virtual bool SerializeTo(Archive& archive) const;
  virtual bool SerializeFrom(Archive& archive);

  // Started, elapsed 0, start time the physics clock.
  void Start(int32_t physicsClock);
  void Stop() { mStarted = false; }
  void Pause() { mPaused = true; }
  void Resume() { mPaused = false; }
  // The timeout changed by delta seconds, not below 0; the new timeout.
  float ModifyTimeOut(float delta);
  // One step: value is the step length in milliseconds, or the physics clock
  // for a bound timer. Calls the mission's OnTimer as often as it runs out.
  void Update(int32_t value, int32_t physicsClock, EMission* mission);

  const BLString& GetName() const { return mName; }
  int32_t GetPeriod() const { return mPeriod; }
  float GetTimeOut() const { return mTimeOut; }
  int32_t GetKind() const { return mKind; }
  bool IsStarted() const { return mStarted; }
  bool IsPaused() const { return mPaused; }
  int32_t GetElapsed() const { return mElapsed; }
  bool IsPhysicsBound() const { return mPhysicsBound; }

 private:
  BLString mName;
  int32_t mPeriod = 0;
  float mTimeOut = 0.0f;
  int32_t mKind = kSingle;
  bool mStarted = false;
  bool mPaused = false;
  int32_t mElapsed = 0;
  bool mPhysicsBound = false;
  int32_t mStartTime = 0;
};

class MissionTimerSet {
 public:
  // Bound of the timers a save block may hold.
  static constexpr uint32_t kMaxTimers = 4096;

  // The mission whose OnTimer the timers call.
  explicit MissionTimerSet(EMission* mission) : mMission(mission) {}
  virtual ~MissionTimerSet();
  MissionTimerSet(const MissionTimerSet&) = delete;
  MissionTimerSet& operator=(const MissionTimerSet&) = delete;

  virtual bool SerializeTo(Archive& archive) const;
  // Appends; a timer of a name present is not filed. False (logged) at the
  // first damaged record.
  virtual bool SerializeFrom(Archive& archive);

  // Outside an update a timer of the name is replaced; during one the new
  // timer waits in the pending set, and a name already there keeps its timer.
  void CreateTimer(const BLString& name, int kind, float timeout, bool physicsBound);
  // Takes over the other set's timers of names not present here.
  void MergeFrom(MissionTimerSet& other);
  void StartTimer(const BLString& name);
  void StopTimer(const BLString& name);
  bool PauseTimer(const BLString& name);
  bool ResumeTimer(const BLString& name);
  // The new timeout, -1 when no timer has the name.
  float ModifyTimeOut(const BLString& name, float delta);
  bool TimerIsStarted(const BLString& name) const;
  void RemoveTimer(const BLString& name);
  void StopAllTimers();
  void RestartAllTimers();
  // Once per fixed step with the step's length in seconds.
  void Update(float stepLength);

  MissionTimer* Find(const BLString& name) const;
  int GetCount() const { return mActive.GetCount(); }
  int GetPendingCount() const { return mPending.GetCount(); }
  const maptree<BLString, MissionTimer*>& GetTimers() const { return mActive; }

  // The physics clock in milliseconds: the physics steps times their length,
  // cut to whole seconds. Replaceable for tests.
  static int32_t PhysicsClock();
  using ClockFunction = int32_t (*)();
  static void SetPhysicsClock(ClockFunction clock) { sClock = clock; }

 private:
  // Active first, else pending.
  MissionTimer* FindActiveFirst(const BLString& name) const;
  MissionTimer* FindPendingFirst(const BLString& name) const;
  static void DeleteAll(maptree<BLString, MissionTimer*>& timers);

  EMission* mMission;
  maptree<BLString, MissionTimer*> mActive;   // owned
  maptree<BLString, MissionTimer*> mPending;  // owned
  bool mUpdating = false;
  // Removed by a hook while the set was walked; deleted after the walk.
  std::vector<MissionTimer*> mRemovedDuringUpdate;
  static inline ClockFunction sClock = nullptr;
};
