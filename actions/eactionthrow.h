#pragma once
// EActionThrow: a policeman throws a flash grenade at a point; the grenade
// flies on its rigid body and flashes through EActionFlashExplosion.
// States: 0 first animation, 1 second animation, 2 release, 3 the end of the
// throw's animation.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionThrow : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionThrow";
  static constexpr const char16_t* kPrototype = u"mod:Prototypes/Objects/Equipment/flashgrenade.z4p";
  static constexpr float kFuse = 4.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float x, float y, float z);
  int Update() override;
  // A person owner takes its idle animation again.
  void End(bool aborted) override;
  // Parameters 0 to 3: the target point, the grenade's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mGrenadeId = -1;
  VisVector_cl mTargetPoint{0.0f, 0.0f, 0.0f};
  int32_t mState = 0;
  float mElapsed = 0.0f;
};
