#pragma once
// EActionThrowStone: a gangster throws a stone at a point; the throw itself
// comes with the gangster behaviours.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionThrowStone : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionThrowStone";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z, float lifeDuration);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mTarget;
  float mLifeDuration = 0.0f;
};
