#pragma once
// VehicleRoleBus: the bus (type 26). It drives its standard path, stops at a
// free bus stop it passes, lets a random number of its passengers out, takes
// waiting persons in up to a random count, and drives on.
#include "units/vehiclerole.h"

class VehicleRoleBus : public VehicleRole {
 public:
  static constexpr int kSeats = 8;

  VehicleRoleBus(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}
  ~VehicleRoleBus() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // Eight seats; the occupants it had get out (kept while a save is read).
  bool Init() override;
  // False while the bus is destroyed.
  bool Update() override;
  void OnDestroyed() override;

  int32_t mCurrentStopId = -1;
  int32_t mLastStopId = -1;
  bool mUnused = false;
  int32_t mWaitingPersonId = -1;
  // 0 looking for a stop, 1 driving to it, 2 passengers get out, 3 persons get in.
  int32_t mBusState = 0;
  // State 2: the passengers who stay; state 3: the passengers to leave with.
  int32_t mPersonCount = 0;

 private:
  void LetPassengersOut();
  void TakePersonsIn();
};
