#pragma once
// EActionFlashExplosion: the thrown flash grenade's fuse; at its end the
// grenade flashes, blinds the uninjured persons without a squad role within
// 300 and hides; ten seconds later it leaves the world.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionFlashExplosion : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = true;
  static constexpr const char* kClassName = "EActionFlashExplosion";
  static constexpr float kRadius = 300.0f;
  static constexpr float kAfterFlash = 10.0f;

  // The grenade's smoke stops.
  ~EActionFlashExplosion() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // The grenade's smoke starts.
  bool Init(EGenericObject* grenade, float fuse);
  int Update() override;
  // Parameters 0 and 1: the fuse and the time elapsed.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mFuse = 0.0f;
  float mElapsed = 0.0f;
  ActionParticleEffect mFlash;

 private:
  void Flash();
};
