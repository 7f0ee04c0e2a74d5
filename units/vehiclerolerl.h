#pragma once
// VehicleRoleRL: the wheel loader (type 100). It keeps the state of its
// bucket for the bucket action and the route finder, holds the dust effect
// of the flattening action, keeps its oriented-box collision on and becomes
// commandable again whenever it has nothing to do.
#include <cstdint>

#include "units/vehiclerole.h"

class EGenericObject;
class ParticleEffect;

class VehicleRoleRL : public VehicleRole {
 public:
  static constexpr int32_t kType = 100;
  static constexpr const char* kDust = "thud03";

  VehicleRoleRL(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}
  ~VehicleRoleRL() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  void OnDestroyed() override;

  bool IsBucketMoving() const { return mBucketMoving; }
  void SetBucketMoving(bool moving) { mBucketMoving = moving; }
  bool IsBucketUp() const { return mBucketUp; }
  void SetBucketUp(bool up) { mBucketUp = up; }
  // The movement meets an obstacle at the look-ahead point of its path: a
  // bulldozable one does not block a loader whose bucket is down, and is
  // pushed aside, clear of the loader on the side it lies on. True when the
  // obstacle does not block.
  bool Bulldoze(EGenericObject* obstacle, int lookAhead);
  // Starts the dust 20 above the point.
  void RestartDust(const VisVector_cl& point);
  ParticleEffect* GetDust() const { return mDust; }

  bool mInstalled = false;
  bool mBucketMoving = false;
  bool mBucketUp = true;

 private:
  void SwitchOBBCollision();

  ParticleEffect* mDust = nullptr;  // owned
};
