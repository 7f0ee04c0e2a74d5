#pragma once
// EActionRemoveEquipment: a person puts its equipment down: it kneels, and
// a loose object of the equipment's prototype lies where the hand was for
// 6 s, fading out, then goes.
#include "actions/eaction.h"

class EGenericObject;

class EActionRemoveEquipment : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionRemoveEquipment";
  static constexpr float kLyingTime = 6.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override { return EAction::SetOwner(owner); }
  int Update() override;
  // Owner; 0 the equipment, 1 the state.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The loose object of the equipment value laid at the pose, with its
  // wait and removal queued; null for a value without one or a prototype
  // that cannot be loaded.
  static EGenericObject* LayDown(int equipment, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);

  int32_t mEquipment = 0;
  int32_t mState = 0;
};
