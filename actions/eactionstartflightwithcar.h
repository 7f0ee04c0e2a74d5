#pragma once
// EActionStartFlightWithCar: the thief at the wheel of a stolen car starts
// the getaway: the mission hears of the theft, free play announces its
// incident, and the car becomes a getaway car on the path.
#include "actions/eaction.h"

class EActionStartFlightWithCar : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionStartFlightWithCar";
  // Streams after this version hold the incident's id.
  static constexpr int kIncidentVersion = 278;
  static constexpr int kGetawayType = 28;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // The incident is held by its id (-1 for none): free play finds its
  // incidents by id, and a kept pointer could outlive the incident.
  bool Init(EGenericObject* owner, EGenericObject* car, EActor* path, int incidentId);
  int Update() override;
  // Parameters 0 to 2: the car's id, the path's id, the incident's id.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  int32_t mVehicleId = -1;
  int32_t mPathId = -1;
  int32_t mIncidentId = -1;
};
