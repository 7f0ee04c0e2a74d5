// GameObject's equipment, carried objects, hoses, roles, bridges and waiting points.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/textutil.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolegtf.h"
#include "units/vehiclerolewaw.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efirehose.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/waitingpoint.h"

namespace ScriptApi {

namespace {

// The type tag is what makes the static_cast valid, so every access to person members goes through
// here and treats null as "not a person".
EPerson* EquipmentPersonOf(EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_PERSON ? static_cast<EPerson*>(object) : nullptr;
}

// Gives -1 for anything that is not a vehicle and for a vehicle without a role, so one comparison
// with a type covers all these cases.
int EquipmentVehicleType(const EGenericObject* object) {
  if (object == nullptr || object->mType != ACTOR_VEHICLE) return -1;
  const VehicleRole* role = static_cast<const EVehicle*>(object)->GetRole();
  return role != nullptr ? role->mType : -1;
}

}  // namespace

EquipmentType GameObject::GetEquipment() const {
  EPerson* person = IsValid() ? EquipmentPersonOf(mObject) : nullptr;
  // Objects that are not persons report EQUIP_NONE, which makes IsEquipped false for them.
  return person != nullptr ? static_cast<EquipmentType>(person->mEquipment) : EQUIP_NONE;
}

bool GameObject::IsEquipped() const { return GetEquipment() != EQUIP_NONE; }

void GameObject::SetEquipment(EquipmentType Equip_) {
  if (EPerson* person = IsValid() ? EquipmentPersonOf(mObject) : nullptr) person->SetEquipment(Equip_);
}

// Takes off hoses as well as hand equipment: first those on the connectors of a GTF vehicle, then
// the object's own hose, and last the equipment if the object is a person.
void GameObject::RemoveEquipment() {
  if (!IsValid() || gScene == nullptr) return;
  if (EquipmentVehicleType(mObject) == VT_FIREFIGHTERS_GTF) {
    // The cast relies on the role type tested just above, which also proves that the role is not
    // null.
    const auto* gtf = static_cast<const VehicleRoleGTF*>(static_cast<EVehicle*>(mObject)->GetRole());
    for (int slot = 0; slot < VehicleRoleGTF::kSlots; ++slot) {
      EGenericObject* connected = gtf->GetConnector(slot);
      if (connected == nullptr || !gtf->IsConnectorUsed(slot)) continue;
      // A used connector that holds no hose passes 0, the id GetFirehoseID also gives for "no
      // hose".
      gScene->RemoveHose(connected->mFireHose != nullptr ? connected->mFireHose->mId : 0);
    }
  }
  if (mObject->mFireHose != nullptr) gScene->RemoveHose(mObject->mFireHose->mId);
  if (EPerson* person = EquipmentPersonOf(mObject)) person->RemoveEquipment();
}

bool GameObject::IsCarryingAnything() const {
  // A carried person is kept as an id with -1 for none, carried objects as a list, so both have to
  // be looked at.
  return IsValid() && (mObject->mCarriedPersonID != -1 || mObject->mCarriedObjects.GetCount() != 0);
}

bool GameObject::IsCarryingObjects() const { return IsValid() && mObject->mCarriedObjects.GetCount() != 0; }
bool GameObject::IsPulling() const { return IsValid() && mObject->mPulledObjectID != -1; }
bool GameObject::IsCarried() const { return IsValid() && mObject->mCarrierID != -1; }

GameObjectList GameObject::GetCarriedObjects() {
  GameObjectList objects;
  if (!IsValid() || gScene == nullptr) return objects;
  const auto& carried = mObject->mCarriedObjects;
  // The size is set before the loop because Set fills existing places by index. With three carried
  // ids of which the second has left the scene, the list has three entries and the one at index 1
  // is invalid.
  objects.SetSize(carried.GetCount());
  int i = 0;
  // An id no longer in the scene gives an invalid entry; the count stays.
  for (auto* n = carried.GetHead(); n != nullptr; n = n->next)
    objects.Set(i++, new GameObject(gScene->GetObject(n->value)));
  return objects;
}

// No container gives 0 here, while GetParentHouseID below uses -1 for an invalid handle; the two
// results need different tests.
int GameObject::GetContainerObjectID() const {
  EGenericObject* container = IsValid() ? mObject->GetContainerObject() : nullptr;
  return container != nullptr ? container->mID : 0;
}

int GameObject::GetParentHouseID() const { return IsValid() ? mObject->mParentHouseID : -1; }

bool GameObject::HasBlockedPerson() {
  // The flag alone is not enough: the person must also still be found, so a true answer means
  // there is somebody to act on.
  return IsValid() && mObject->mHasBlockedPerson && mObject->GetBlockedPerson() != nullptr;
}

void GameObject::SetLinkedPersonID(int id_) {
  if (IsValid()) mObject->SetLinkedPersonID(id_);
}

// ---- hoses and hydrants

bool GameObject::IsHydrant() const { return IsValid() && mObject->mHydrant; }
bool GameObject::IsHydrantInUse() const { return IsValid() && mObject->mHydrantInUse; }

int GameObject::GetFirehoseID() const {
  // 0 stands for no hose as well as for an invalid handle.
  return IsValid() && mObject->mFireHose != nullptr ? mObject->mFireHose->mId : 0;
}

// Follows the object's hose to its source. The result is the source itself unless its entity
// belongs to a different object, in which case that owner is returned.
GameObject GameObject::GetHydrant() {
  if (!IsValid() || mObject->mFireHose == nullptr) return GameObject();
  EGenericObject* source = mObject->mFireHose->GetSource();
  if (source == nullptr) return GameObject();
  // A part's entity names the object it belongs to.
  if (source->mEntity != nullptr && source->mEntity->GetUserData() != nullptr && gScene != nullptr) {
    // Asking for a different owner keeps a source that owns its own entity on the plain return
    // below.
    if (EGenericObject* owner = gScene->GetObjectFromEntity(source->mEntity); owner != nullptr && owner != source)
      return GameObject(owner);
  }
  return GameObject(source);
}

void GameObject::GetFirehoseWaypoints(int which_, Vector& v1_, Vector& v2_) {
  // Every failing case leaves v1_ and v2_ as the caller passed them, and nothing reports it;
  // preset them if the difference matters.
  if (!IsValid() || mObject->mFireHose == nullptr) return;
  VisVector_cl first, second;
  if (!mObject->mFireHose->GetWaypoints(which_, first, second)) return;
  v1_.Set(first.x, first.y, first.z);
  v2_.Set(second.x, second.y, second.z);
}

int GameObject::GetNumFirehoseWaypoints(float x_, float y_) {
  if (!IsValid() || mObject->mFireHose == nullptr || !std::isfinite(x_) || !std::isfinite(y_)) return 0;
  return mObject->mFireHose->GetNumWaypoints(x_, y_);
}

// ---- roles and bridges

bool GameObject::IsJumppad() const { return IsValid() && mObject->mJumppad; }
bool GameObject::IsRoadblock() const { return IsValid() && mObject->mRoadblock; }

// The answer follows the current burn state, since the prototype keeps a terrain name for each. A
// half-burned object is judged by its kTerrainHalfBurned name, so it can stop being a barricade
// when it burns although its normal name says "Barricade".
bool GameObject::IsBarricade() {
  if (!IsValid() || mObject->mPrototype == nullptr) return false;
  int state;
  switch (mObject->mBurnStatus) {
    case OBS_NORMAL: state = Prototype::kTerrainNormal; break;
    case OBS_HALFBURNED: state = Prototype::kTerrainHalfBurned; break;
    case OBS_FULLBURNED: state = Prototype::kTerrainFullBurned; break;
    // Any other burn status has no terrain name to compare.
    default: return false;
  }
  return BLStrICmp(mObject->mPrototype->GetTerrainName(state).Text(), "Barricade") == 0;
}

// The water-cannon truck's spray; no other vehicle has a water cannon of this kind.
bool GameObject::IsWaterCannonActive() {
  if (!IsValid() || mObject->mType != ACTOR_VEHICLE) return false;
  // The dynamic_cast gives null both for a vehicle without a role and for a role of another class,
  // so the single test below covers both.
  auto* role = dynamic_cast<VehicleRoleWAW*>(static_cast<EVehicle*>(mObject)->GetRole());
  return role != nullptr && role->mWaterOn;
}

bool GameObject::IsBridge() const { return IsValid() && mObject->IsBridge(); }
bool GameObject::IsPontonBridge() { return IsValid() && mObject->mPontonBridge; }

bool GameObject::IsBridgeInstalled() {
  // An object without an install point counts as having no bridge installed.
  return IsValid() && mObject->mBridgeInstallPoint != nullptr && mObject->mBridgeInstallPoint->mBridgeInstalled;
}

bool GameObject::IsBridgeInUse() {
  // An invalid handle reports the bridge as in use, the opposite of the false that the
  // neighbouring tests give, so a script that waits for a free bridge does not go ahead with it.
  if (!IsValid()) return true;
  return mObject->mBridgeInstallPoint != nullptr && mObject->mBridgeInstallPoint->mBridgeInUse;
}

int GameObject::GetBridgeInstallPoint() {
  return IsValid() && mObject->mBridgeInstallPoint != nullptr ? mObject->mBridgeInstallPoint->mID : -1;
}

// ---- waiting points

bool GameObject::IsWaitingPointCreationEnabled() const { return IsValid() && mObject->mWaitingPointCreation; }

void GameObject::EnableWaitingPointCreation(bool enable_) {
  // Only stores the switch; a waiting point that already exists is neither removed nor changed
  // here.
  if (IsValid()) mObject->mWaitingPointCreation = enable_;
}

bool GameObject::HasWaitingPoint() const { return IsValid() && mObject->mWaitingPoint != nullptr; }

bool GameObject::AddWaitingPoint() { return IsValid() && mObject->AddWaitingPoint() != nullptr; }

bool GameObject::AddWaitingPoint(float gazerRadius_, float catchmentRadius_) {
  // Both radii are checked before the point is created, so a bad number does not leave a waiting
  // point with default radii behind.
  if (!IsValid() || !std::isfinite(gazerRadius_) || !std::isfinite(catchmentRadius_)) return false;
  WaitingPoint* point = mObject->AddWaitingPoint();
  // No point means neither radius is applied, and the script learns of it through false.
  if (point == nullptr) return false;
  point->SetRadius(gazerRadius_);
  point->SetCatchmentRadius(catchmentRadius_);
  return true;
}

bool GameObject::RemoveWaitingPoint() { return IsValid() && mObject->RemoveWaitingPoint(); }

}  // namespace ScriptApi
