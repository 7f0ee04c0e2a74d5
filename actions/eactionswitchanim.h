#pragma once
// EActionSwitchAnim: the owner starts an animation in its turn and goes on
// at once.
#include "actions/eaction.h"

class EActionSwitchAnim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionSwitchAnim";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, const BLString& animation);
  int Update() override;
  // Word 0: the animation's name.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mAnimation;
};
