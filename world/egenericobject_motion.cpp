// EGenericObject: the link to the kind that comes later (fire hoses) and the
// unit ring's rule, in their neutral form.
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"

// Hoses are linked once that kind exists.
int32_t EGenericObject::FireHoseId() const { return -1; }
EFireHose* EGenericObject::FindFireHose(int32_t) const { return nullptr; }

// ---------------------------------------------------------------- the unit ring

bool EGenericObject::NeedsUnitRing() const {
  if (mType == ACTOR_PERSON) return static_cast<const EPerson*>(this)->mRole == 2;
  if (mType == ACTOR_VEHICLE) return !static_cast<const EVehicle*>(this)->IsCivil();
  return false;
}

bool EGenericObject::IsSceneLoadingSave() const { return gScene != nullptr && gScene->mLoadingSave; }
