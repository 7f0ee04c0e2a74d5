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
  // The victim, the time left and whether the bite has started travel with
  // the save, so a loaded game turns the victim when the unbroken one would.
  // The blood effect is not built: its flag is written false, and a stored
  // effect state is refused.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mTimer = 0.0f;
  bool mFirstStep = true;
};
