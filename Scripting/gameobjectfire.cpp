// GameObject's fire, explosion and contamination members.
#include <cmath>
#include <vector>

#include "Scripting/scripthandles.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace ScriptApi {

namespace {

// Used by the members below that look a fire child up by name. A null entry or a null name matches
// nothing, so callers may pass list slots and script arguments unchecked, and may dereference the
// child after a match. The script's narrow name is widened first because mName is wide text.
bool FireChildNamed(const EFireObject* fire, const char* name) {
  return fire != nullptr && name != nullptr && BLWStrICmp(fire->mName.Text(), BLWString(name).Text()) == 0;
}

}  // namespace

bool GameObject::IsBurning() { return IsValid() && mObject->IsBurning(); }
bool GameObject::IsBurningInside() { return IsValid() && mObject->IsBurningInside(); }
bool GameObject::IsBurningOutside() { return IsValid() && mObject->IsBurningOutside(); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
const ObjectBurnStatus GameObject::GetBurningStatus() const {
  return IsValid() ? static_cast<ObjectBurnStatus>(mObject->mBurnStatus) : OBS_NORMAL;
}
#pragma GCC diagnostic pop

// Looks for a counterexample: one child that is neither burning nor burned out makes the answer
// false. Children that are burning, burned out and null give true; one unlit child more gives
// false. An object already at OBS_FULLBURNED is refused before its children are looked at.
bool GameObject::IsCompletelyBurning() {
  if (!IsValid() || mObject->mBurnStatus == OBS_FULLBURNED) return false;
  const growarray<EFireObject*>& fires = mObject->mFireChildren;
  for (int i = 0; i < fires.GetCount(); ++i)
    if (fires[i] != nullptr && !fires[i]->mBurning && !fires[i]->IsBurnedOut()) return false;
  return true;
}

void GameObject::Burn() {
  if (!IsValid()) return;
  // The count is read again on each pass, so the index stays in range even if lighting a child
  // changes the list.
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    if (EFireObject* fire = mObject->mFireChildren[i]) fire->Burn();
}

void GameObject::StopBurning() {
  if (!IsValid()) return;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    if (EFireObject* fire = mObject->mFireChildren[i]) fire->Extinguish();
}

bool GameObject::HasFireChilds() const { return IsValid() && mObject->HasFireChilds(); }

int GameObject::GetNumFireChilds() { return IsValid() ? mObject->mFireChildren.GetCount() : 0; }

int GameObject::GetNumActiveFireChilds() const {
  if (!IsValid()) return 0;
  // A vehicle is answered from mDestroyed alone, 1 or 0, whatever its list of fire children holds.
  if (mObject->mType == ACTOR_VEHICLE) return static_cast<EVehicle*>(mObject)->mDestroyed ? 0 : 1;
  // Adds up truth values: null, active, inactive, active gives 2. GetNumFireChilds would say 4
  // here, since it counts null slots too.
  int active = 0;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    active += mObject->mFireChildren[i] != nullptr && mObject->mFireChildren[i]->mActive;
  return active;
}

// The first match in list order wins. A failed lookup gives a default FireObject instead of an
// error.
FireObject GameObject::GetFireChild(const char* name_) {
  if (!IsValid()) return FireObject();
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    if (FireChildNamed(mObject->mFireChildren[i], name_)) return FireObject(mObject->mFireChildren[i]);
  return FireObject();
}

FireObject GameObject::GetFireChild(int index_) {
  // The index runs over the same slots that GetNumFireChilds counts, so one in range can still
  // meet a null slot and give an empty handle.
  if (!IsValid() || index_ < 0 || index_ >= mObject->mFireChildren.GetCount()) return FireObject();
  EFireObject* fire = mObject->mFireChildren[index_];
  return fire != nullptr ? FireObject(fire) : FireObject();
}

// Lights every child of the name, where GetFireChild stops at the first.
void GameObject::SetFireObjectBurning(const char* name_) {
  if (!IsValid()) return;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    if (FireChildNamed(mObject->mFireChildren[i], name_)) mObject->mFireChildren[i]->Burn();
}

// With several children of one name, one that burns is enough; an unlit match does not end the
// search.
bool GameObject::IsFireObjectBurning(const char* name_) {
  if (!IsValid()) return false;
  for (int i = 0; i < mObject->mFireChildren.GetCount(); ++i)
    if (FireChildNamed(mObject->mFireChildren[i], name_) && mObject->mFireChildren[i]->mBurning) return true;
  return false;
}

void GameObject::Explode() {
  if (IsValid()) mObject->Explode();
}

// The force has no effect: the object's own explosion.
void GameObject::Explode(float) { Explode(); }

void GameObject::AddExplosionForceField(const char* material_) {
  if (!IsValid() || material_ == nullptr || gScene == nullptr) return;
  // A name the scene has no material for leaves the object as it was.
  if (const Material* material = gScene->GetMaterial(BLString(material_))) mObject->AddExplosionForceField(material);
}

void GameObject::SetContaminationArea(ContaminationType contaminationType_, float range_) {
  if (IsValid() && std::isfinite(range_)) mObject->SetContaminationArea(contaminationType_, range_);
}

void GameObject::RemoveContaminationArea() {
  if (IsValid()) mObject->RemoveContaminationArea();
}

// Works in two stages: the grid proposes actors for the area, then the exact distance decides. The
// centre is a copy, so all persons are measured from one point even if the object moves meanwhile.
void GameObject::CheckContamination(int contamType_, float radius_) {
  if (!IsValid() || gScene == nullptr || !std::isfinite(radius_) || radius_ < 0.0f) return;
  const VisVector_cl centre = mObject->mPosition;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(centre.x, centre.y, centre.z, radius_, ACTOR_PERSON)) return;
  // A copy of the grid's result: exposing a person may ask the grid again.
  std::vector<EActor*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(grid.GetResult(i));
  for (EActor* actor : found) {
    // The type test must come before the cast below, which checks nothing itself.
    if (actor == nullptr || actor->mType != ACTOR_PERSON) continue;
    auto* person = static_cast<EPerson*>(actor);
    // The rim counts as inside. With radius 5, an offset of (3, 4, 0) has length 5 and is exposed;
    // (4, 4, 0), about 5.66, is not.
    if ((person->mPosition - centre).GetLength() <= radius_) person->ExposeContamination(contamType_);
  }
}

}  // namespace ScriptApi
