#pragma once
// EActionReturnToBase: sends a squad vehicle home. Its blue lights go off
// (ambulances keep theirs), a patient who urgently needs treatment is
// reported once, the vehicle drives, sails or flies to the map's exit for
// its kind of travel and leaves the world there; the fire-fighting aircraft
// leaves at once.
#include "actions/eaction.h"

class EntryExitPoint;

class EActionReturnToBase : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionReturnToBase";
  // Exit media.
  static constexpr int kRoad = 0;
  static constexpr int kWater = 1;
  static constexpr int kAir = 2;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Only vehicles go home.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Aborted, the blue lights go on again (ambulances' are left alone).
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The medium of the vehicle type: water for the boats, air for the
  // helicopters and the transport plane, road otherwise.
  static int MediumOfType(int type);
  // The exit a vehicle of the prototype task type takes by the medium; null
  // for none.
  static EntryExitPoint* ChooseExit(EGenericObject* owner, int medium, int taskType);
  // The exit point's medium: its further value.
  static int MediumOf(const EntryExitPoint* point);

  bool mFirstStep = true;
  VisVector_cl mBasePosition{0.0f, 0.0f, 0.0f};

 private:
  void HintTreatment(int type);
};
