#pragma once
// EActionZombieBite: a zombie bites a civilian, who fights back for six
// seconds and turns into a zombie five seconds after the bite began.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"

class EActionZombieBite : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionZombieBite";
  static constexpr float kReach = 100.0f;
  static constexpr float kTurnTime = 5.0f;

  // The blood effect is made stopped.
  EActionZombieBite();

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* victim);
  int Update() override;
  // The owner and the victim (when it exists) take their idle animations.
  void End(bool aborted) override;
  // Parameters 0 and 1: the victim's id, the time left.
  void GetInfo(ActionCallback* callback) override;
  // The victim, the time left, the first-step flag and the blood effect (a
  // flag, then its state), without the base part as before.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
  float mTimer = 0.0f;
  bool mFirstStep = true;
  ActionParticleEffect mBlood;

 private:
  void PlaceBlood(EPerson* victim);
};
