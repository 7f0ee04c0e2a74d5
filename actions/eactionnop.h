#pragma once
// EActionNOP: holds the owner's list until something else removes it (a new
// list, a replace of the head, a clear). Its tag tells what it holds for
// (the object-path code looks for "try_path").
#include "actions/eaction.h"

class EActionNOP : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionNOP";

  unsigned char GetClassId() const override;
  static unsigned char GetStaticClassId();
  const char* GetClassName() const override { return kClassName; }
  int Update() override { return UPDATE_RUNNING; }
};
