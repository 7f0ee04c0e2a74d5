#pragma once
// EActionEnableEffect: switches the water cloud of the firefighting plane on or off in its turn
// in the owner's action list; on every other owner it ends without effect.
#include "actions/eaction.h"

class EActionEnableEffect : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEnableEffect";
  static constexpr int kPlaneType = 9;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner.
  bool Init(EGenericObject* owner, bool enable);
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The plane's cloud switch; the plane's controller installs it (none: nothing to switch).
  using CloudSwitch = void (*)(EGenericObject* plane, bool enable);
  static void SetCloudSwitch(CloudSwitch cloudSwitch) { sCloudSwitch = cloudSwitch; }

  bool mEnable = false;

 private:
  static inline CloudSwitch sCloudSwitch = nullptr;
};
