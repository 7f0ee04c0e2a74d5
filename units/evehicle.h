#pragma once
// EVehicle: a vehicle of the world. Its role follows the vehicle type of its
// vehicle prototype; civil vehicles are not the player's units.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "world/egenericobject.h"

class EPerson;
class EStoppingPoint;

class EVehicle : public EGenericObject {
 public:
  EVehicle();
  // The fields of the vehicle prototype; another prototype leaves no role.
  explicit EVehicle(Prototype* prototype);
  ~EVehicle() override;

  // The role of the vehicle type.
  void SetVehicleRole(int vehicleType);
  bool HasRole() const { return mHasRole; }
  // True for the types 0 (no squad) and 25 to 29; false without a role.
  bool IsCivil() const;

  bool mHasRole = false;
  int32_t mVehicleType = 0;
  int32_t mSound = -1;
  int32_t mGender = 0;
  BLWString mWreck;
  float mResistanceShot = 0.0f;
  float mSmokeLevelDuration = 1.5f;
  bool mWrecked = false;
  // Destroyed (the scripts' IsDestroyed): fires no longer heat it.
  bool mDestroyed = false;
  float mEnergy = 100.0f;
  float mMaxEnergy = 100.0f;
  // The number voice commands and the interface name the unit by; -1 none.
  int32_t mVoiceNumber = -1;
  // The first value of the vehicle's network update: set, the vehicle is
  // left out of the occlusion test.
  bool mNetFlag = false;

  // ---- what persons ask of a vehicle
  // Damage takes energy (not below 0) from a vehicle neither destroyed nor
  // smoking; below 11 % of the maximum it smokes: out of service, its
  // actions ended.
  void Damage(float amount);
  void SetSmoking();
  // The scene's first person named as the trapped one, while OF_PERSON_ENCLOSED is set.
  EPerson* GetEnclosedPerson() const;
  bool HasEnclosedPerson() const;
  // A passenger is a squad doctor.
  bool HasDoctorOnBoard() const;
  bool mSmoking = false;
  bool mRepairing = false;
  // The name of the person trapped inside, and the path a spawn point gives.
  BLWString mEnclosedPersonName;
  BLWString mPathName;
  // The passenger seats: person ids, 0 for an empty seat.
  std::vector<int32_t> mPassengers;
  // Set when the vehicle's turn changed, cleared once the turn reached its
  // entity and its child entities (open doors then turn along).
  bool mRotationPending = false;
  // The bus, taxi or car role's current stopping point (by id; null when
  // none or when it went).
  EStoppingPoint* GetCurrentStoppingPoint() const;
  void SetCurrentStoppingPoint(EStoppingPoint* stop);
  int32_t mStoppingPointId = -1;
  // A boat transporter carries its boat.
  bool mBoatLoaded = false;
};
