#pragma once
// The observers of hazards and faults: the earthquake and the hail, which
// spread their damage over their duration; the failed traffic light, whose
// junction's vehicles crash until a unit uses one of its objects for 10
// seconds; the damaged hydrant and the electrified box, which wait for their
// repair; and the radioactive cloud.
#include "engine/math/visvector.h"
#include "freeplay/efpobserver.h"

class ETrigger;
class ParticleEffect;

// The industrial house: while it burns, its trigger and emitter of the same name are on and
// the persons inside the trigger are exposed to its contamination.
class EFPObserverContamination : public EFPObserver {
 public:
  EFPObserverContamination() : EFPObserver(OBSERVER_CONTAMINATION, -1) {}
  EFPObserverContamination(int houseId, int emitterId, int triggerId, int contamination);
  int Update() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsActive() const { return mActive; }

 private:
  void SetActive(bool active);
  int32_t mEmitter = -1;
  int32_t mTrigger = -1;
  int32_t mContamination = 1;
  bool mActive = false;
};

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

// The hailstorm: damages its vehicles and hurts its victims over 10 seconds; the report comes
// with the first damaged vehicle or at the end.
class EFPObserverHail : public EFPObserver {
 public:
  static constexpr float kDuration = 10.0f;

  EFPObserverHail();
  EFPObserverHail(int victims, int vehicles, const VisVector_cl& centre);
  int Update() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  int GetVictimsLeft() const { return mVictimsLeft; }
  int GetVehiclesLeft() const { return mVehiclesLeft; }
  bool IsReportPending() const { return mReportPending; }
  float GetClock() const { return mClock; }

 private:
  bool TryVehicle();
  bool TryVictim();
  float mClock = 0.0f;
  float mEnd = 0.0f;
  float mNextVehicle = 0.0f;
  float mNextVictim = 0.0f;
  int32_t mVictimsLeft = 0;
  int32_t mVehiclesLeft = 0;
  VisVector_cl mCentre{0.0f, 0.0f, 0.0f};
  bool mReportPending = true;
};

// The damaged hydrant: until a unit uses it for 10 seconds.
class EFPObserverHydrant : public EFPObserver {
 public:
  static constexpr float kRepairSeconds = 10.0f;

  explicit EFPObserverHydrant(int hydrantId = -1) : EFPObserver(OBSERVER_HYDRANT, hydrantId) {}
  int Update() override { return mFinished ? 1 : 0; }
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }

 private:
  bool mFinished = false;
};

// The electrified box: sparks and shocks the persons near it until a unit switches it off
// with a use of 4 seconds.
class EFPObserverElectricShock : public EFPObserver {
 public:
  static constexpr float kSwitchOffSeconds = 4.0f;

  EFPObserverElectricShock();
  EFPObserverElectricShock(int boxId, float radius);
  ~EFPObserverElectricShock() override;
  int Update() override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }
  float GetSparkTimer() const { return mSparkTimer; }
  float GetRadius() const { return mRadius; }

 private:
  void CreateEffect();
  void DestroyEffect();
  bool mFinished = false;
  float mRadius = 0.0f;
  float mSparkTimer = 0.0f;
  ParticleEffect* mEffect = nullptr;
};

// The radioactive cloud carries its kind until its event removes it.
class EFPObserverRadioactiveCloud : public EFPObserver {
 public:
  explicit EFPObserverRadioactiveCloud(int cloudId = -1) : EFPObserver(OBSERVER_RADIOACTIVE_CLOUD, cloudId) {}
  int Update() override { return mFinished ? 1 : 0; }
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;

 private:
  bool mFinished = false;
};

// The empty observer of one of these kinds for the save-game loader; null for another kind.
EFPObserver* CreateHazardObserver(int kind);
