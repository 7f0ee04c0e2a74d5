#pragma once
// EActionFlyTo: the flight along an object path's lane from one of its
// nodes on, at a height above the ground.
#include "actions/eaction.h"
#include "actions/movestep.h"

class EPath;

class EActionFlyTo : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFlyTo";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // From the node with the id; a height below 0 keeps the owner's height.
  bool Init(EGenericObject* owner, EPath* path, int nodeId, float height);
  // Straight to the point at the owner's height; landing is not flown yet, the flag and the
  // landing direction are kept with the action.
  bool Init(EGenericObject* owner, float x, float y, float z, bool landing, float landingDirection);
  int Update() override;
  void End(bool aborted) override;
  EActionInfo GetPlanInfo() const override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  MoveRoute mRoute;
  float mFlightHeight = -1.0f;
  bool mLanding = false;
  float mLandingDirection = -1.0f;
};
