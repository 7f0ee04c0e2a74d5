/*
 * Holds one table row per vehicle type and answers questions about types by number. The numbers
 * have gaps, so a row's position is not its number: row 30 holds type 100. Find searches by number
 * and At goes by position. The civil, helicopter and boat tests repeat the table's flags as fixed
 * numbers instead of reading them, so a new or changed row needs both places kept in step.
 */
#include "units/vehicletype.h"

#include "units/vehiclerole.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolebh.h"
#include "units/vehicleroleblf.h"
#include "units/vehiclerolebus.h"
#include "units/vehicleroledekonp.h"
#include "units/vehicleroledlk.h"
#include "units/vehicleroledrivercar.h"
#include "units/vehiclerolegetaway.h"
#include "units/vehicleroleflb.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolegtf.h"
#include "units/vehicleroleheli.h"
#include "units/vehiclerolelf.h"
#include "units/vehiclerolelpf.h"
#include "units/vehiclerolerl.h"
#include "units/vehiclerolerw.h"
#include "units/vehicleroletaxi.h"
#include "units/vehicleroletfmb.h"
#include "units/vehicleroletlf.h"
#include "units/vehicleroletransevac.h"
#include "units/vehicleroletrl.h"
#include "units/vehiclerolewaw.h"

namespace {

// Turns a controller class into a plain function pointer the table can hold. The class needs a
// constructor taking the vehicle and the type number; the number is passed on because one class
// may serve several types. The result is a new object that the caller must take charge of.
template <class TRole>
VehicleRole* Make(EVehicle& owner, int32_t type) {
  return new TRole(owner, type);
}

// The rows with this siren (1, 2, 3 and 101) also set the last flag, so it is played only if the
// file exists; the rows with the other sirens leave that flag clear.
constexpr const char* kThwSiren = "mod:Audio/FX/sirens/Kvsiren03.wav";
constexpr const char* kFireSiren = "mod:Audio/FX/sirens/Kvsiren01.wav";
// Used by boat type 10 alone; boat type 12 has no siren, and the boat transporter 13 uses the fire
// siren.
constexpr const char* kBoatSiren = "mod:Audio/FX/sirens/Kvsiren05.wav";
constexpr const char* kPoliceSiren = "mod:Audio/FX/sirens/Kvsiren02.wav";
constexpr const char* kAmbulanceSiren = "mod:Audio/FX/sirens/Kvsiren04.wav";

// The types whose own controller class is still to come install the plain
// controller through the same path, so that a new one replaces the old.
auto* const kOwn = &Make<VehicleRole>;
// Shared by types 16, 22 and 29. Type 102 is a helicopter as well but has a controller class of
// its own.
auto* const kHeli = &Make<VehicleRoleHeli>;

// number, script name, controller, civil, helicopter, flying, boat, siren, only when present
const VehicleTypeInfo kTypes[vehicletype::kCount] = {
    {0, "VT_NOSQUAD", kOwn, true, false, false, false, nullptr, false},
    {1, "VT_THW_FGRR_BKF", &Make<VehicleRoleBKF>, false, false, false, false, kThwSiren, true},
    {2, "VT_THW_FGRB_BLF", &Make<VehicleRoleBLF>, false, false, false, false, kThwSiren, true},
    {3, "VT_THW_FGRI_EKW", nullptr, false, false, false, false, kThwSiren, true},
    {4, "VT_FIREFIGHTERS_ASF", nullptr, false, false, false, false, nullptr, false},
    {5, "VT_FIREFIGHTERS_DEKONP", &Make<VehicleRoleDekonP>, false, false, false, false, kFireSiren, false},
    {6, "VT_FIREFIGHTERS_DLK", &Make<VehicleRoleDLK>, false, false, false, false, kFireSiren, false},
    {7, "VT_FIREFIGHTERS_RW", &Make<VehicleRoleRW>, false, false, false, false, kFireSiren, false},
    {8, "VT_FIREFIGHTERS_TLF", &Make<VehicleRoleTLF>, false, false, false, false, kFireSiren, false},
    {9, "VT_FIREFIGHTERS_LF", &Make<VehicleRoleLF>, false, false, false, false, nullptr, false},
    {10, "VT_FIREFIGHTERS_FLB", &Make<VehicleRoleFLB>, false, false, false, true, kBoatSiren, false},
    {11, "VT_FIREFIGHTERS_LPF", &Make<VehicleRoleLPF>, false, false, false, false, kFireSiren, false},
    {12, "VT_FIREFIGHTERS_FMB", &Make<VehicleRoleFMB>, false, false, false, true, nullptr, false},
    {13, "VT_FIREFIGHTERS_TFMB", &Make<VehicleRoleTFMB>, false, false, false, false, kFireSiren, false},
    {14, "VT_POLICE_SW", nullptr, false, false, false, false, kPoliceSiren, false},
    {15, "VT_POLICE_MTW", nullptr, false, false, false, false, kPoliceSiren, false},
    {16, "VT_POLICE_PHC", kHeli, false, true, true, false, nullptr, false},
    {17, "VT_POLICE_STW", nullptr, false, false, false, false, kPoliceSiren, false},
    {18, "VT_POLICE_WAW", &Make<VehicleRoleWAW>, false, false, false, false, kPoliceSiren, false},
    {19, "VT_POLICE_GETAWAY", nullptr, false, false, false, false, nullptr, false},
    {20, "VT_AMBULANCE_ITW", nullptr, false, false, false, false, kAmbulanceSiren, false},
    {21, "VT_AMBULANCE_NEF", nullptr, false, false, false, false, kAmbulanceSiren, false},
    {22, "VT_AMBULANCE_RHC", kHeli, false, true, true, false, nullptr, false},
    {23, "VT_AMBULANCE_RHF", nullptr, false, false, false, false, kAmbulanceSiren, false},
    {24, "VT_AMBULANCE_RTW", nullptr, false, false, false, false, kAmbulanceSiren, false},
    {25, "VT_TAXI", &Make<VehicleRoleTaxi>, true, false, false, false, nullptr, false},
    {26, "VT_BUS", &Make<VehicleRoleBus>, true, false, false, false, nullptr, false},
    {27, "VT_DRIVERCAR", &Make<VehicleRoleDriverCar>, true, false, false, false, nullptr, false},
    {28, "VT_GANGSTER_GETAWAY", &Make<VehicleRoleGetaway>, true, false, false, false, nullptr, false},
    {29, "VT_TV_HELI", kHeli, true, false, true, false, nullptr, false},
    {100, "VT_THW_FGRR_RL", &Make<VehicleRoleRL>, false, false, false, false, nullptr, false},
    {101, "VT_THW_FGRR_TRL", &Make<VehicleRoleTRL>, false, false, false, false, kThwSiren, true},
    {102, "VT_THW_FGRT_BH", &Make<VehicleRoleBH>, false, true, true, false, nullptr, false},
    {200, "VT_FIREFIGHTERS_GTF", &Make<VehicleRoleGTF>, false, false, false, false, kFireSiren, false},
    {300, "VT_POLICE_GTW", nullptr, false, false, false, false, kPoliceSiren, false},
    {400, "VT_AMBULANCE_TRANSEVAC", &Make<VehicleRoleTransEvac>, false, false, false, false, nullptr, false},
};

}  // namespace

namespace vehicletype {

// Compares row by row, since the number cannot serve as an index: Find(100) returns row 30,
// Find(30) returns null. The pointer leads into the static table, so it stays valid and must not
// be deleted.
const VehicleTypeInfo* Find(int32_t number) {
  for (const VehicleTypeInfo& info : kTypes)
    if (info.mNumber == number) return &info;
  return nullptr;
}

// The index must lie within 0 to 35 and is a position, not a type number: At(31) is type 101.
const VehicleTypeInfo& At(int index) { return kTypes[index]; }

// A number without a row, such as 50, is not civil either, so callers that care must ask Find
// first. Type 28 is civil, while the similarly named type 19 is not.
bool IsCivil(int32_t number) { return number == 0 || (number >= 25 && number <= 29); }

// Not the same as the table's flying flag: type 29 has that flag and the shared helicopter
// controller, yet gives false here.
bool IsHelicopter(int32_t number) { return number == 16 || number == 22 || number == 102; }

// Must agree with the boat column; the transporter 13 only carries a boat and is not one.
bool IsBoat(int32_t number) { return number == 10 || number == 12; }

// Null can mean either a type without a siren or a number without a row; Find tells them apart.
const char* SirenFile(int32_t number, bool* onlyIfPresent) {
  const VehicleTypeInfo* info = Find(number);
  // Written for an unknown number too, as false, so the caller's variable never keeps an old
  // value. Callers who don't need it pass null.
  if (onlyIfPresent != nullptr) *onlyIfPresent = info != nullptr && info->mSirenIfPresent;
  return info != nullptr ? info->mSiren : nullptr;
}

}  // namespace vehicletype
