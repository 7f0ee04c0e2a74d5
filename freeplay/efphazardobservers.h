#pragma once
// The observers of hazards and faults: the earthquake, which spreads its
// fires and injuries over its duration, and the failed traffic light, whose
// junction's vehicles crash until a unit uses one of its objects for 10
// seconds.
#include "engine/math/visvector.h"
#include "freeplay/efpobserver.h"

class ETrigger;

class EFPObserverEarthquake : public EFPObserver {
 public:
  EFPObserverEarthquake();
  EFPObserverEarthquake(float duration, int fires, int injuries, const VisVector_cl& centre);
  int Update() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  int GetFiresLeft() const { return mFiresLeft; }
  int GetInjuriesLeft() const { return mInjuriesLeft; }
  float GetNextFire() const { return mNextFire; }
  float GetClock() const { return mClock; }
  bool IsReported() const { return mReported; }

 private:
  bool TryFire();
  bool TryInjury();
  float mClock = 0.0f;
  float mEnd = 0.0f;
  float mNextFire = 0.0f;
  float mNextInjury = 0.0f;
  int32_t mFiresLeft = 0;
  int32_t mInjuriesLeft = 0;
  VisVector_cl mCentre{0.0f, 0.0f, 0.0f};
  bool mReported = false;
};

class EFPObserverTrafficLight : public EFPObserver {
 public:
  static constexpr float kRepairSeconds = 10.0f;

  EFPObserverTrafficLight(int lightId = -1, int triggerId = -1)
      : EFPObserver(OBSERVER_TRAFFIC_LIGHT, lightId), mTrigger(triggerId) {}
  int Update() override;
  int OnCheckMoveCollision(EGenericObject* object, EActor* other) override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }
  int GetTrigger() const { return mTrigger; }

 private:
  ETrigger* FindTrigger() const;
  // A control object of the light ("trafficobj_<group>") or a light of its junction.
  bool IsRepairTarget(int id) const;
  void Repair();
  bool mFinished = false;
  int32_t mTrigger = -1;
};

// The empty observer of one of these kinds for the save-game loader; null for another kind.
EFPObserver* CreateHazardObserver(int kind);
