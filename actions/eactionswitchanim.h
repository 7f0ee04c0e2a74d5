#pragma once
// EActionSwitchAnim: the owner starts an animation and goes on at once.
#include "actions/eaction.h"
#include "baselib/strings/blstring.h"

class EActionSwitchAnim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionSwitchAnim";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const BLString& animation);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mAnimation;
};
