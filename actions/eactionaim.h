#pragma once
// EActionAim: the sharpshooter kneels and aims at a target object with a
// ring over it, until the target becomes invalid; then the stance ends with
// EActionAimEnd.
#include "actions/eaction.h"
#include "engine/math/visvector.h"

class EActionAim : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionAim";
  // The ring stands this far along the target's own up axis.
  static constexpr float kRingHeight = 80.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False for a null target.
  bool Init(EGenericObject* owner, EGenericObject* target, float maxDistance);
  int Update() override;
  // Enables the disabled commands again.
  void End(bool aborted) override;
  // Parameters 0 to 2: the target id, the state, the maximum distance.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // Within the distance, shown, and for a person free, in state normal and
  // outside houses; for a vehicle not destroyed.
  bool IsValidTarget(EGenericObject* target) const;

  int32_t mTargetId = -1;
  int32_t mState = 0;
  float mMaxDistance = 2500.0f;
  // Where the ring over the target stands (not saved: placed again).
  bool mRingPlaced = false;
  VisVector_cl mRingPoint{0.0f, 0.0f, 0.0f};

 private:
  void DisableCommands(bool disable);
  void PlaceRing(EGenericObject* target);
};
