#pragma once
// EActionMoveWithDog: a dog leader walks to a point with his dog on the
// lead: he turns to the point, the dog goes first to its place beside him
// there, and once the dog stands within 10 of it the leader follows.
#include "actions/eaction.h"

class EActionMoveWithDog : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionMoveWithDog";
  static constexpr float kDogArrival = 10.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  // Owner; 0 to 2 the destination.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTarget{0.0f, 0.0f, 0.0f};
  int32_t mState = 0;
  VisVector_cl mDogTarget{0.0f, 0.0f, 0.0f};
};
