#pragma once
// EActionAimEnd: a person leaves the aiming stance: its aim target is
// cleared and it stands up again. It may not be displaced while it runs.
#include "actions/eaction.h"

class EActionAimEnd : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionAimEnd";

  EActionAimEnd() { mInterruptible = false; }

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // Persons only.
  bool SetOwner(EGenericObject* owner) override;
  int Update() override;
  // Parameter 0: the skip flag.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mSkipReset = 0;
};
