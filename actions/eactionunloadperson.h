#pragma once
// EActionUnloadPerson: the carrier puts the person it carries down in front
// of itself and takes its idle animation.
#include "actions/eaction.h"

class EActionUnloadPerson : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnloadPerson";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner);
  int Update() override;
};
