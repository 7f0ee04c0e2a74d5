#pragma once
// The events that make a hazard rather than an offender: a hailstorm, an
// electrified box, a drifting radioactive cloud, a traffic jam on a road and
// a damaged hydrant that floods its surroundings. The hail, the box, the
// hydrant and the cloud hand their run to an observer.
#include <vector>

#include "freeplay/efpincidentevent.h"

class EPath;

class EFPHail : public EFPIncidentEvent {
 public:
  static constexpr float kDuration = 10.0f;
  static constexpr float kRainDuringHail = 0.25f;

  EFPHail();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  // The average frequency while it rains at least half, else 0.
  float GetFrequency() override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // A count from the minimum up to one below the maximum (the minimum when the range is empty).
  static int DrawCount(int minimum, int maximum, int r);

  int32_t mMaxVictims = 1;
  int32_t mMinVictims = 1;
  int32_t mMaxDamagedVehicles = 1;
  int32_t mMinDamagedVehicles = 1;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
};

class EFPElectricShock : public EFPIncidentEvent {
 public:
  EFPElectricShock();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetBoxes() const { return mBoxes; }
  int GetBox() const { return mBox; }

  float mAreaRadius = 250.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<int> mBoxes;
  int32_t mBox = -1;
};

class EFPRadioactiveCloud : public EFPIncidentEvent {
 public:
  static constexpr const char16_t* kCloudPrototype = u"mod:Prototypes/Objects/Particles/contam4.z4p";

  EFPRadioactiveCloud();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetRoutes() const { return mRoutes; }
  int GetRoute() const { return mRoute; }
  int GetCloud() const { return mCloud; }

  float mContaminationRadius = 1000.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void EndRun(bool success);
  std::vector<int> mRoutes;
  int32_t mRoute = -1;
  int32_t mCloud = -1;
};

class EFPTrafficJam : public EFPIncidentEvent {
 public:
  EFPTrafficJam();
  ~EFPTrafficJam() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // The civil cars (type 0, not parked) that follow the path; the first one's position.
  static int CountTrafficCars(const EPath& path, VisVector_cl* first);
  int GetRoad() const { return mRoad; }
  int GetSound() const { return mSound; }

  int32_t mCarsToStart = 20;
  int32_t mCarsToFinish = 10;
  float mCountdownTime = 180.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void StopSound();
  int32_t mRoad = -1;
  float mStartTime = 0.0f;
  int32_t mSound = -1;
  VisVector_cl mSoundPosition{0.0f, 0.0f, 0.0f};
};

class EFPHydrantDamaged : public EFPIncidentEvent {
 public:
  static constexpr float kFillRate = 0.006f;
  static constexpr float kDrainRate = -0.004f;

  EFPHydrantDamaged();
  ~EFPHydrantDamaged() override;
  void Reset() override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  int GetHydrant() const { return mHydrant; }
  int GetPuddle() const { return mPuddle; }
  int GetPuddleArea() const { return mPuddleArea; }
  int GetEffect() const { return mEffect; }
  const std::vector<int>& GetHydrants() const { return mHydrants; }

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void StopSound();
  std::vector<int> mHydrants;
  std::vector<int> mPuddles;
  std::vector<int> mPuddleAreas;
  std::vector<int> mEffects;
  int32_t mHydrant = -1;
  int32_t mPuddle = -1;
  int32_t mPuddleArea = -1;
  int32_t mEffect = -1;
  int32_t mSound = -1;
};

// The five classes by name; null for another.
EFPEvent* CreateHazardEvent(const char16_t* className);
