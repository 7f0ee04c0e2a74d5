#pragma once
// EActionExecuteCommand: runs a unit command (its script's pushes) when the
// action reaches the head of the owner's list, with a target or at a
// position; the target is kept by its id and looked up at that step.
#include "actions/eaction.h"

class EActor;

class EActionExecuteCommand : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionExecuteCommand";
  static constexpr int kMaxCommandNameLength = 255;

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  // The target may be null; check asks the command's CheckTarget first.
  bool InitWithTarget(EGenericObject* owner, const char* command, EActor* target, int childId, bool check);
  bool InitWithPosition(EGenericObject* owner, const char* command, const VisVector_cl& position);
  // An unknown command, a refused or vanished target abort the list;
  // otherwise done in the step the command pushed its actions.
  int Update() override;
  // Words 0: the check flag, 1: the child id, 2: the target's id (-1 none).
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  BLString mCommandName;
  bool mCheckTarget = true;
  int32_t mTargetId = -1;
  int32_t mChildId = 0;
  VisVector_cl mPosition;
  bool mUsePosition = false;
};
