#pragma once
// EActionThrowMolotov: a gangster throws a molotov cocktail at a target (a
// point and an object); the throw itself comes with the gangster behaviours.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionThrowMolotov : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionThrowMolotov";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const VisVector_cl& point, EGenericObject* target, float value, float range,
            int flag);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  VisVector_cl mPoint;
  int32_t mTargetId = -1;
  float mValue = 0.0f;
  float mRange = 250.0f;
  int32_t mFlag = -1;
};
