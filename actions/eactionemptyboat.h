#pragma once
// EActionEmptyBoat: a fire boat at its landing stage lets its passengers
// (with the persons they carry and the dogs of a dog leader) and then its
// transported persons out onto the stage, in one step.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EVehicle;
class WaitingPoint;

class EActionEmptyBoat : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEmptyBoat";
  static constexpr const char* kNoPlaceText = "NO_FREE_POSITION_AT_LANDING_STAGE";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  int Update() override;

  // Where persons leave the boat: short of the stage's centre against its
  // direction, on the floor.
  static VisVector_cl ExitPoint(const WaitingPoint* stage);

 private:
  // A transported person out onto the stage; false (reported) without a
  // free place.
  bool LetOut(EVehicle* boat, EGenericObject* person, const WaitingPoint* stage, const char* line);
  void ReportNoPlace();
};
