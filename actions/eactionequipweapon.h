#pragma once
// EActionEquipWeapon: a person draws its pistol or puts its equipment away,
// then takes its idle animation.
#include "actions/eaction.h"

class EActionEquipWeapon : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionEquipWeapon";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, unsigned char draw);
  int Update() override;
  // Parameter 0: the draw flag.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  bool mDraw = false;
};
