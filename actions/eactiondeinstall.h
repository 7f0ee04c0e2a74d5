#pragma once
// EActionDeinstall: the turntable ladder takes its basket up and its
// supports in; the crane truck takes its supports in.
// Ladder states: 0 basket up, 1 waiting for it, 2 supports in, 3 waiting
// for them. Crane: 0 supports in, 1 waiting.
#include <cstdint>

#include "actions/eaction.h"

class EVehicle;
class VehicleRoleDLK;
class VehicleRoleBKF;

class EActionDeinstall : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDeinstall";

  EActionDeinstall() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  float mElapsed = 0.0f;

 private:
  int UpdateLadder(EVehicle& vehicle, VehicleRoleDLK& ladder);
  int UpdateCrane(EVehicle& vehicle, VehicleRoleBKF& crane);
};
