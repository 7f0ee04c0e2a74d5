#pragma once
// EActionEquipmentToObject: a person carries an existing object in its hand
// in place of its equipment model; the object follows the hand every step
// until the action is ended from outside.
#include "actions/eaction.h"

class EActionEquipmentToObject : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEquipmentToObject";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without object or for an owner that is no person.
  bool Init(EGenericObject* owner, EGenericObject* object);
  int Update() override;
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mState = 0;
  int32_t mObjectId = 0;
  float mElapsed = 0.0f;
};
