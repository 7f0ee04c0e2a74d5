#pragma once
// VehicleRoleDriverCar: the delivery car (type 27). It carries a driver who,
// at a car halt the car passes, gets out, walks the halt's path and gets back
// in; then the car drives its standard path on.
#include "units/vehiclerole.h"

class EPerson;

class VehicleRoleDriverCar : public VehicleRole {
 public:
  // The driver when the vehicle's prototype names none.
  static constexpr const char16_t* kDefaultDriver = u"mod:Prototypes/Persons/Civil/civildeliveryman.z4p";
  static constexpr int32_t kType = 27;

  VehicleRoleDriverCar(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}
  ~VehicleRoleDriverCar() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // One seat and a new driver in it (none on a client of a running match,
  // none while a save is read).
  bool Init() override;
  // False while the car is destroyed.
  bool Update() override;
  // The driver's role forgets the car.
  void OnDestroyed() override;
  // The driver, null when it is gone.
  EPerson* GetDriver() const;
  // The driver put off while a map was read: a driver of the map that has no
  // car (a map written in a game keeps him) is seated again, else a new one
  // is made.
  void TakePendingDriver();

  int32_t mCurrentHaltId = -1;
  int32_t mLastHaltId = -1;
  // 0 looking for a halt, 1 to drive there, 2 the driver gets out, 3 he is
  // getting out, 4 he walks and comes back.
  int32_t mCarState = 0;
  // The driver by id: a person the scene may delete leaves no dangling pointer.
  int32_t mDriverId = -1;

 private:
  void CreateDriver();
  void SeatDriver(EPerson* driver);

  // Init ran while a map was read: the driver comes once the map is in, so
  // that he takes no id an actor of the map holds.
  bool mDriverPending = false;
};
