#pragma once
// EActionWolfAttack: a wolf attacks its prey; the attack itself comes with the
// animal behaviours.
#include "actions/eaction.h"

class EActionWolfAttack : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionWolfAttack";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* prey, int value);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mPreyId = -1;
  int mValue = 0;
};
