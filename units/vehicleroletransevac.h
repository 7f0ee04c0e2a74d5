#pragma once
// VehicleRoleTransEvac: the transport-evacuation vehicle (type 400), which
// brings up to 8 vehicles and 12 persons that the transport-aid menu chose
// onto the map at once. Made with a filled menu it creates the units, keeps
// them hidden inside and queues the unloading action; a turbine part rides
// on it and plays its sound once per arrival.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EGenericObject;
class EPerson;
class Prototype;
struct TransEvacLoad;

class VehicleRoleTransEvac : public VehicleRole {
 public:
  static constexpr int32_t kType = 400;
  static constexpr int kVehicles = 8;
  static constexpr int kPersons = 12;
  static constexpr const char* kTurbineSound = "mod:Audio/FX/vehicles/TransEvac03.wav";
  static constexpr const char16_t* kRescueDog = u"mod:Prototypes/Persons/Ambulance/rescuedog.z4p";

  VehicleRoleTransEvac(EVehicle& owner, int32_t type);
  ~VehicleRoleTransEvac() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  void OnDestroyed() override;
  void Cleanup() override;

  // The first free slot takes the unit, hidden; false for none or no slot.
  bool AddVehicle(EVehicle* vehicle);
  bool AddPerson(EPerson* person);
  EVehicle* GetVehicle(int index) const;
  EPerson* GetPerson(int index) const;
  bool RemoveVehicle(EVehicle* vehicle);
  bool RemovePerson(EPerson* person);
  int GetNumVehicles() const;
  int GetNumPersons() const;
  // Creates the load's units (at most 8 vehicles and 12 persons) inside the
  // vehicle and queues the unloading; nothing while a save is read.
  void LoadFromMenu(const TransEvacLoad& load);
  EGenericObject* GetTurbine() const { return mTurbine; }
  Prototype* GetDummyDoor() const { return mDummyDoor; }

  int32_t mVehicleIds[kVehicles];
  int32_t mPersonIds[kPersons];
  VisVector_cl mTurbineOffset;
  VisMatrix3x3_cl mTurbineRotation;
  int32_t mSound = -1;  // 0 asks the step to play the turbine

 private:
  EPerson* MakePerson(const TransEvacLoad& load, int index);

  EGenericObject* mTurbine = nullptr;  // owned, out of the scene
  Prototype* mDummyDoor = nullptr;     // the prototype manager's
};
