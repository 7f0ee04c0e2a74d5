#pragma once
// VehicleRoleTaxi: the taxi (type 25). It drives its standard path, stops at
// a taxi stand it passes, lets its passenger out or takes the first person
// waiting there, and drives on.
#include "units/vehiclerole.h"

class VehicleRoleTaxi : public VehicleRole {
 public:
  VehicleRoleTaxi(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}
  ~VehicleRoleTaxi() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // One seat; the occupants it had get out (kept while a save is read).
  bool Init() override;
  bool Update() override;
  // The person on the way to the taxi waits a moment and is let go.
  void OnDestroyed() override;

  int32_t mCurrentStopId = -1;
  int32_t mLastStopId = -1;
  bool mWaiting = false;
  int32_t mWaitingPersonId = -1;
};
