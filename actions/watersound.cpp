/*
 * Picks and starts the looping water sound by the owner's type, then by vehicle type or equipment.
 * Start and Restart share StartLoop and differ only in whether the extinguisher's start sample
 * comes first; the handle they return goes to Stop.
 */
#include "actions/watersound.h"

#include "actions/actionloop.h"
#include "audio/ahelper.h"
#include "baselib/strings/blwstring.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace watersound {

const char16_t* CannonSound(int vehicleType) {
  if (vehicleType == 8) return u"mod:Audio/FX/vehicles/extinguish02.wav";
  if (vehicleType == 11) return u"mod:Audio/FX/vehicles/extinguish03.wav";
  return u"mod:Audio/FX/vehicles/extinguish01.wav";
}

namespace {

int StartLoop(EGenericObject& owner, bool withStart) {
  const VisVector_cl& p = owner.mPosition;
  // The casts below rely on mType being tested first. An owner that is neither vehicle nor person
  // gets 0, no sound.
  if (owner.mType == ACTOR_VEHICLE)
    return StartActionLoop(CannonSound(static_cast<EVehicle&>(owner).GetVehicleType()), p);
  if (owner.mType != ACTOR_PERSON) return 0;
  if (static_cast<EPerson&>(owner).mEquipment != EQUIP_FIRE_EXTINGUISHER) return StartActionLoop(kHose, p);
  if (!withStart) return StartActionLoop(kExtinguisherLoop, p);
  // Without an existing helper the result is 0, as for no sound.
  AHelper* helper = AHelper::GetExisting();
  return helper != nullptr ? helper->PlaySample3DAndReplace(BLWString(kExtinguisherStart),
                                                            BLWString(kExtinguisherLoop), p.x, p.y, p.z)
                           : 0;
}

}  // namespace

int Start(EGenericObject& owner) { return StartLoop(owner, true); }

int Restart(EGenericObject& owner) { return StartLoop(owner, false); }

void Stop(int& handle) { StopActionLoop(handle); }

}  // namespace watersound
