#pragma once
// EActionPutInBase: a person hands the person it carries and the one it
// leads over at a base, where they leave the world; done in its first step.
#include "actions/eaction.h"

class EActionPutInBase : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionPutInBase";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Persons only.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  bool SerializeTo(Archive& archive) override { return EAction::SerializeTo(archive); }
  bool SerializeFrom(Archive& archive) override { return EAction::SerializeFrom(archive); }
};
