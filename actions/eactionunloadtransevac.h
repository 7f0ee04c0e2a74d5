#pragma once
// EActionUnloadTransEvac: the transport-evacuation vehicle sets down the
// units it carries. Here the action as the vehicle queues it: its owner; the
// unloading comes with the vehicle's own controller.
#include "actions/eaction.h"

class EActionUnloadTransEvac : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionUnloadTransEvac";

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False unless the owner is a vehicle.
  bool Init(EGenericObject* owner);
};
