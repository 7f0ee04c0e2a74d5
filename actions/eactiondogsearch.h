#pragma once
// EActionDogSearch: done at once; pushed as a new list it ends the dog's
// other actions, so that a free dog's role starts its search.
#include "actions/eaction.h"

class EActionDogSearch : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionDogSearch";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool SetOwner(EGenericObject* owner) override;
  int Update() override { return kFinished; }
  // Owner; 0 the target.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = 0;
  int32_t mState = 0;
};
