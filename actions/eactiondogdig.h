#pragma once
// EActionDogDig: a rescue dog digs in the snow for some seconds; out of the
// snow it is done at once.
#include "actions/eaction.h"

class EActionDogDig : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDogDig";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float seconds);
  int Update() override { return kFinished; }
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mSeconds = 0.0f;
};
