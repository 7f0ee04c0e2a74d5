#pragma once
// EActionUnload: a tow truck sets the object it carries down behind itself
// (door open 2 s, the object put down, door closed 2 s); a boat or
// wheel-loader transporter starts its role's unloading and ends once it
// holds nothing.
#include "actions/eaction.h"

class EActionUnload : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnload";
  static constexpr float kDoorTime = 2.0f;

  EActionUnload() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False unless the owner carries an object or is a transporter.
  bool Init(EGenericObject* owner, int unloadPointId);
  int Update() override;
  void End(bool aborted) override { (void)aborted; }
  // The owner only.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // A tow truck's phase; for a transporter 1 once this action started its
  // unloading.
  int32_t mState = 0;
  float mElapsed = 0.0f;
  int32_t mUnloadPointId = -1;
};
