#pragma once
// EActionWait: the owner waits for a number of seconds of game time.
#include "actions/eaction.h"

class EActionWait : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionWait";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False for a negative or not finite duration.
  bool Init(EGenericObject* owner, float seconds);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mRemaining = 0.0f;
};
