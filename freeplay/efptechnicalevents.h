#pragma once
// The events that break something in the world: an earthquake, a gas
// installation that explodes, a short circuit or an imploding television in
// a house, a civil car that breaks down smoking, a junction whose
// traffic lights fail and a railway crossing whose gates fail.
#include <vector>

#include "freeplay/efpfireevents.h"
#include "freeplay/efpincidentevent.h"

class EOpenHouse;
class EPerson;

class EFPEarthquake : public EFPIncidentEvent {
 public:
  EFPEarthquake();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // The counts a start asks for: the average times 0.75 to 1.25, truncated (r in [0, 1)).
  static int DrawCount(float average, float r);

  float mAverageBurningHouses = 3.0f;
  float mAverageInjuredPersons = 8.0f;
  float mCameraShakeDuration = 5.0f;
  float mCameraShakeStrength = 20.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
};

// The fire events of this family keep their lit fires as the fire events do; their own
// fields follow from the incidents' stream version on.
class EFPTechnicalFireEvent : public EFPFireEvent {
 public:
  using EFPFireEvent::EFPFireEvent;
  bool WriteClassBlock(Archive& archive) final;
  bool ReadClassBlock(ArchiveBlockReader& in, int version) final;

 protected:
  virtual bool WriteOwnBlock(Archive&) { return true; }
  virtual bool ReadOwnBlock(ArchiveBlockReader&) { return true; }
};

class EFPGasExplosion : public EFPTechnicalFireEvent {
 public:
  static constexpr uint32_t kMaxSavedCandidates = 1 << 16;

  EFPGasExplosion();
  // The plain objects with exactly one fire child of the material "gasexplosion".
  void Reset() override;
  bool MayBeFirst() override { return false; }
  int Start(VisVector_cl& position, bool overLimit) override;
  const std::vector<int>& GetCandidates() const { return mCandidates; }

 protected:
  bool WriteOwnBlock(Archive& archive) override;
  bool ReadOwnBlock(ArchiveBlockReader& in) override;

 private:
  // Some fire near the object's fire children can carry the blast.
  bool HasFuelAround(EGenericObject& object) const;
  std::vector<int> mCandidates;
};

class EFPEventShortCircuit : public EFPTechnicalFireEvent {
 public:
  enum Outcome : int32_t { OUTCOME_NONE = 0, OUTCOME_PERSON = 1, OUTCOME_HOUSE = 2, OUTCOME_BOTH = 3 };

  EFPEventShortCircuit();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  EPerson* FindInhousePerson(EOpenHouse& house);
  int GetOutcome() const { return mOutcome; }
  int GetPerson() const { return mPerson; }

  float mInjureInhousePersons = 50.0f;  // percent
  float mBurnHouse = 50.0f;             // percent

 protected:
  bool WriteOwnBlock(Archive& archive) override;
  bool ReadOwnBlock(ArchiveBlockReader& in) override;

 private:
  int32_t mOutcome = OUTCOME_NONE;
  int32_t mPerson = -1;
};

class EFPEventCivilcarDefect : public EFPIncidentEvent {
 public:
  EFPEventCivilcarDefect();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetCar() const { return mCar; }
  // How long a defect car smokes for the draw r in [0, 1): at least 0.01.
  float SmokeDuration(float r) const;

  float mAverageTimeTillExplode = 60.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int32_t mCar = -1;
};

class EFPEventTrafficLightFailure : public EFPIncidentEvent {
 public:
  EFPEventTrafficLightFailure();
  int Start(VisVector_cl& position, bool overLimit) override;
  // The light's junction fails while its "traffic<group>" trigger is free; false otherwise.
  bool BreakTrafficLight(EGenericObject& light);
};

// The gates of a railway crossing fail: a train breaks one of its free crossings, which stays
// open for the next trains until a unit uses one of its gates.
class EFPEventRailwayCrossingFailure : public EFPIncidentEvent {
 public:
  EFPEventRailwayCrossingFailure();
  int Start(VisVector_cl& position, bool overLimit) override;
};

// The six classes by name; null for another.
EFPEvent* CreateTechnicalEvent(const char16_t* className);
// The group of a traffic light's name "traffic_<group>_...": the text after "traffic_" up to
// a "_" within the next three characters; empty without one.
BLString FPTrafficLightGroup(const BLWString& name);
