#pragma once
// EActionFistFight: a fist fight with an opponent; it notes whether either
// side holds a pistol or a rifle. The fight itself comes with the gangster
// behaviours.
#include "actions/eaction.h"

class EActionFistFight : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionFistFight";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* opponent, int value, float strength);
  int Update() override { return kFinished; }
  bool mOwnerArmed = false;
  bool mOpponentArmed = false;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mOpponentId = -1;
  int mValue = 0;
  float mStrength = 1.0f;
};
