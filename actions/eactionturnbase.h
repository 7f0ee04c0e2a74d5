#pragma once
// EActionTurnBase: the ladder of the basket firefighter turns, raises and
// extends so that the basket reaches a target (a house window or a burning
// object): first in to 30, then pitch, yaw and extension one after another.
#include <cstdint>

#include "actions/eaction.h"

class EVehicle;
class VehicleRoleDLK;

class EActionTurnBase : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTurnBase";
  static constexpr const char16_t* kLoopSound = u"mod:Audio/FX/vehicles/Winch02.wav";

  ~EActionTurnBase() override;
  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Whether the ladder stands far enough from the target's pose to move.
  bool NeedsToTurn();
  // Owner; 0 the target's id, 1 the state.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  int32_t mState = 0;
  bool mRecompute = false;
  bool mPrepared = false;
  float mPitch = -30.0f;
  float mYaw = 0.0f;
  float mExtension = 0.0f;
  float mMinExtension = 30.0f;
  int32_t mSound = 0;

 private:
  // The ladder of the owner's vehicle, or null.
  VehicleRoleDLK* Ladder(EVehicle*& vehicle) const;
  int Recompute(EVehicle& vehicle, VehicleRoleDLK& ladder, EGenericObject& target);
};
