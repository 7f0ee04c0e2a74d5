#pragma once
// EActionLightOn: the light-mast vehicle raises its mast and then switches
// its lights on, or switches them off and lowers the mast. It cannot be
// displaced by a new list or a replace while it is the head.
#include "actions/eaction.h"

class EActionLightOn : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionLightOn";

  EActionLightOn() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // False for an owner that is not a vehicle.
  bool Init(EGenericObject* owner, bool on);
  // Ends without effect on a vehicle without a mast, when the lights are as
  // asked, or when asked to switch on while driving; otherwise once the
  // mast's animation has finished.
  int Update() override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  uint8_t mPhase = 0;
  bool mOn = false;
};
