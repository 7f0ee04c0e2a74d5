#pragma once
// EActionEnableEffect: switches the water cloud of the firefighting plane on
// or off in its turn in the owner's action list; on every other owner it
// ends without effect.
#include "actions/eaction.h"

class EActionEnableEffect : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnableEffect";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, bool enable);
  int Update() override;
  // Word 0: the switch.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  bool mEnable = false;
};
