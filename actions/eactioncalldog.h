#pragma once
// EActionCallDog: a dog leader calls a dog (the given one, or with himself
// as the target the nearest free and unhurt dog): the dog follows him and,
// when he leads nobody yet, hands him its lead. One step.
#include "actions/eaction.h"

class EPerson;

class EActionCallDog : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCallDog";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or target.
  bool Init(EGenericObject* owner, EGenericObject* target);
  int Update() override;
  // Owner; 0 the dog (or the leader).
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The persons with the animation "bark", not on a lead and unhurt, the
  // nearest to the leader (three-dimensional); null for none.
  static EPerson* FindFreeDog(const EGenericObject& leader);

  int32_t mTargetId = 0;
  // Kept only through saves.
  bool mFlag = true;
};
