#pragma once
// EActionTurnTo: the owner turns to face an object or a point; the turn
// time is the seconds a turn of 180 degrees takes (0: at once).
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionTurnTo : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionTurnTo";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Face the object (its position read again when the turn starts).
  bool Init(EGenericObject* owner, EGenericObject* target, float turnTime);
  bool Init(EGenericObject* owner, float x, float y, float z, float turnTime);
  int Update() override;
  // Unless a move follows, the owner stops moving once it has turned.
  void End(bool aborted) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  VisVector_cl mPoint;
  float mTurnTime = 0.0f;
  bool mStarted2 = false;
};
