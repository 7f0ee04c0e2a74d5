#pragma once
// EActionUnloadTransEvac: the transport-evacuation vehicle sets down the
// units it carries: the surplus beyond three (and every helicopter) straight
// into their departments' "area_*" zones, then the rest one every 2 s by
// the rear ramp, vehicles before persons, each sent on to its zone.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EGenericObject;
class EVehicle;

class EActionUnloadTransEvac : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnloadTransEvac";
  // The areas in their order: the vehicles' of the ambulance, the police,
  // the technical relief and the fire brigade, then the persons'.
  static constexpr int kAreas = 8;
  static const char* const kAreaNames[kAreas];
  // Units beyond this many are put down at once.
  static constexpr int kKeptForTheRamp = 3;
  static constexpr float kUnitInterval = 2.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Vehicles only.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // The ramp object leaves the world at every end.
  void End(bool aborted) override;
  // The owner only.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The department of a vehicle type and of a squad behaviour: 0 ambulance,
  // 1 police, 2 technical relief, 3 fire brigade, -1 none.
  static int VehicleDepartment(int type);
  static int PersonDepartment(const EGenericObject* person);

  int32_t mState = 0;
  float mElapsed = 0.0f;
  EGenericObject* mDoorObject = nullptr;  // a scene actor, removed at the end

 private:
  void FindAreas(VisVector_cl areas[kAreas]) const;
  EGenericObject* MakeDoorObject();
};
