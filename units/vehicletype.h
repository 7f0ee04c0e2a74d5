#pragma once
// The vehicle types: one row per type number with its script name, the
// controller the factory installs, its classes (civil, helicopter, flying
// controller, boat) and its siren file.
#include <cstdint>

class EVehicle;
class VehicleRole;

struct VehicleTypeInfo {
  int32_t mNumber;
  const char* mScriptName;
  // Builds the type's own controller; null for a type that only stores its
  // number in the current controller.
  VehicleRole* (*mMakeController)(EVehicle& owner, int32_t type);
  bool mCivil;
  bool mHelicopter;
  bool mFlying;
  bool mBoat;
  // The siren sample under "mod:", null for none; mSirenIfPresent: only
  // played when the file exists.
  const char* mSiren;
  bool mSirenIfPresent;
};

namespace vehicletype {

// The number of rows (the scripts' VT_NUMTYPES).
constexpr int kCount = 36;
// The row of a type number; null for a number of no row.
const VehicleTypeInfo* Find(int32_t number);
// Row i, 0 .. kCount - 1.
const VehicleTypeInfo& At(int index);
// Civil: 0 and 25 to 29; every other number is a squad vehicle.
bool IsCivil(int32_t number);
// 16, 22, 102 (the television helicopter 29 is not one).
bool IsHelicopter(int32_t number);
// 10 and 12.
bool IsBoat(int32_t number);
// The type's siren file, null for none.
const char* SirenFile(int32_t number, bool* onlyIfPresent);

}  // namespace vehicletype
