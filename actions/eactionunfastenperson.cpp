/*
 * Sets down the person on a helicopter's stretcher in a single update, then clears the person from
 * the role and hides the rope. Update aborts unless the helicopter has the matching type and role,
 * is on the ground and carries someone.
 */
#include "actions/eactionunfastenperson.h"

#include "actions/eactioncreator.h"
#include "actions/ropeperson.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"

unsigned char EActionUnfastenPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionUnfastenPerson::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return UPDATE_ABORT;
  auto* heli = static_cast<EVehicle*>(mOwner);
  auto* role = dynamic_cast<VehicleRoleBH*>(heli->GetRole());
  if (heli->GetVehicleType() != VehicleRoleBH::kType || role == nullptr || !role->HasStretcherPerson() ||
      !role->IsOnGround())
    return UPDATE_ABORT;
  EPerson* person = role->GetStretcherPerson();
  if (person == nullptr) return UPDATE_ABORT;
  const VisMatrix3x3_cl& r = heli->mRotation;
  // The offset is in the helicopter's own frame and turns with it: at a heading of 90 degrees (33,
  // -55, 35) becomes (55, 33, 35).
  SetRopePersonDown(*person, heli->mPosition + r * VisVector_cl(33.0f, -55.0f, 35.0f), r);
  role->SetStretcherPerson(nullptr);
  role->HideRope();
  return UPDATE_DONE;
}

EActionUnfastenPerson* EGenericObject::PushActionUnfastenPerson(int mode) {
  return PushAction<EActionUnfastenPerson>(mode);
}
