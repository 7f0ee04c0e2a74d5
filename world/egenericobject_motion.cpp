// EGenericObject: the link to the object's fire hose and the unit ring's rule.
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efirehose.h"
#include "world/egenericobject.h"
#include "world/escene.h"

int32_t EGenericObject::FireHoseId() const { return mFireHose != nullptr ? mFireHose->GetId() : -1; }
EFireHose* EGenericObject::FindFireHose(int32_t id) const {
  return gScene != nullptr && id != -1 ? gScene->GetHose(id) : nullptr;
}

// ---------------------------------------------------------------- the unit ring

bool EGenericObject::NeedsUnitRing() const {
  if (mType == ACTOR_PERSON) return static_cast<const EPerson*>(this)->GetRole() == ROLE_SQUAD;
  if (mType == ACTOR_VEHICLE) return !static_cast<const EVehicle*>(this)->IsCivil();
  return false;
}

bool EGenericObject::IsSceneLoadingSave() const { return gScene != nullptr && gScene->mLoadingSave; }
