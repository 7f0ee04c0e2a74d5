#pragma once
// EActionBusWait: a bus or taxi that left a stop waits while another vehicle
// or a person stands in the stop's trigger area.
#include <cstdint>

#include "actions/eaction.h"

class EStoppingPoint;

class EActionBusWait : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionBusWait";
  // Nothing within this distance of the stop: the wait ends.
  static constexpr float kRange = 500.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // False without owner or stop.
  bool Init(EGenericObject* owner, EStoppingPoint* stop);
  int Update() override;
  void End(bool) override {}
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mTargetId = -1;
};
