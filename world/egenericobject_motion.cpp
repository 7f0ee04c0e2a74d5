// EGenericObject: the links to the kinds that come later (fire hoses, the
// traffic areas) and the unit ring's rule, in their neutral form.
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"

void EGenericObject::UpdateTrafficLight() {}

// Hoses and traffic areas are linked once those kinds exist.
int32_t EGenericObject::FireHoseId() const { return -1; }
EFireHose* EGenericObject::FindFireHose(int32_t) const { return nullptr; }
int32_t EGenericObject::TrafficVirtualObjectId() const { return -1; }
void EGenericObject::RestoreTrafficArea(int32_t) {}

// ---------------------------------------------------------------- the unit ring

bool EGenericObject::NeedsUnitRing() const {
  if (mType == ACTOR_PERSON) return static_cast<const EPerson*>(this)->mRole == 2;
  if (mType == ACTOR_VEHICLE) return !static_cast<const EVehicle*>(this)->IsCivil();
  return false;
}

bool EGenericObject::IsSceneLoadingSave() const { return false; }
