#pragma once
// EActionBecomeGangster: the owner turns gangster with a behaviour and
// starts to flee (or not), following its path or running freely.
#include "actions/eaction.h"

class EActionBecomeGangster : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionBecomeGangster";
  // Blocks of earlier streams end before the follow-path flag.
  static constexpr int kFollowPathVersion = 280;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, int behaviour, bool fleeing, bool followPath);
  int Update() override;
  // Parameters 0 and 1: the behaviour and the fleeing flag.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mBehaviour = 1;
  bool mFleeing = false;
  bool mFollowPath = true;
};
