#pragma once
// EActionZombieBite: a zombie bites a civilian, who turns into a zombie
// after five seconds.
#include "actions/eaction.h"

class EActionZombieBite : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionZombieBite";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* victim);
  int Update() override;
  float mElapsed = 0.0f;
  bool mBitten = false;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVictimId = -1;
};
