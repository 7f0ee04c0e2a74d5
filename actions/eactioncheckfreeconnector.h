#pragma once
// EActionCheckFreeConnector: a firefighter goes to the nearest free hose
// connector of a hose-connector vehicle, checking again when he arrives.
#include <cstdint>

#include "actions/eaction.h"

class EActionCheckFreeConnector : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionCheckFreeConnector";
  // Near enough: to the vehicle and to the connector.
  static constexpr float kVehicleReach = 50.0f;
  static constexpr float kConnectorReach = 100.0f;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  bool Init(EGenericObject* owner, EGenericObject* vehicle);
  int Update() override;
  // Owner; 0 the vehicle's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
};
