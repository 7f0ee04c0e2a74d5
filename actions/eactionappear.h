#pragma once
// EActionAppear: the owner rises from below up to the floor at a speed
// (units per second).
#include "actions/eaction.h"

class EActionAppear : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionAppear";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, float speed);
  // Done in the step that reaches the floor; a person or vehicle then stands
  // on it again.
  int Update() override;
  void End(bool) override {}
  // Word 0: the speed.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  float mSpeed = 0.0f;
};
