/*
 * Creates a vehicle's hose connectors as separate scene objects, keeps them fixed to the vehicle
 * as it moves and reports which of them have a hose. Init makes them at once, or leaves them to
 * MakePendingConnectors while a map is being read; both ways go through MakeConnectors and
 * SetupConnector. The slot arrays are the shared state: a slot holds an object id, not a pointer,
 * and GetConnector looks it up anew on each call. PlaceConnectors turns the stored offsets into
 * world positions. Saves and network updates carry the ids, and Cleanup removes the objects.
 */
#include "units/vehiclerolegtf.h"

#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/roleblockreader.h"
#include "world/efirehose.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/scenelink.h"

namespace {

// The in-use flag alone is not enough: a connector without a hose pointer still counts as free.
bool GtfUsed(const EGenericObject* connector) { return connector->mHydrantInUse && connector->mFireHose != nullptr; }

BLWString GtfConnectorName(int index) {
  BLString name;
  name.Format("connector%d", index);
  return name.ToWide();
}

}  // namespace

VehicleRoleGTF::VehicleRoleGTF(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {
  // SerializeTo writes all slots, filled or not, so an empty slot needs a defined matrix too.
  for (VisMatrix3x3_cl& rotation : mRotations) rotation.SetZero();
}

VehicleRoleGTF::~VehicleRoleGTF() { Cleanup(); }

const PrototypeChild* VehicleRoleGTF::FindConnectorChild(int index) const {
  const Prototype* prototype = mOwner->mPrototype;
  if (prototype == nullptr || index < 0 || index >= kSlots) return nullptr;
  const BLWString wide = GtfConnectorName(index);
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    const PrototypeChild* child = prototype->mChildren[i];
    if (child != nullptr && child->mName == wide) return child;
  }
  return nullptr;
}

bool VehicleRoleGTF::Init() {
  EScene* scene = gScene;
  const SceneLink& link = GetSceneLink();
  // A loaded game gets its ids from SerializeFrom and a client from ReadNetUpdate; making
  // connectors here as well would give the vehicle a second set.
  if (mOwner->mDestroyed || scene == nullptr || scene->mLoadingSave || scene->mCreatingStateCopy[0] ||
      mOwner->mIsTwin || link.IsClient())
    return true;
  if (scene->mReadingMap) {
    mConnectorsPending = true;
    return true;
  }
  MakeConnectors();
  return true;
}

void VehicleRoleGTF::MakePendingConnectors() {
  if (!mConnectorsPending) return;
  // Cleared before the work, so a second call makes no second set.
  mConnectorsPending = false;
  MakeConnectors();
}

void VehicleRoleGTF::MakeConnectors() {
  EScene* scene = gScene;
  const Prototype* prototype = mOwner->mPrototype;
  if (scene == nullptr || prototype == nullptr) return;
  for (int i = 0; i < prototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = prototype->mChildren[i];
    if (child == nullptr) continue;
    for (int k = 0; k < kSlots; ++k) {
      if (child->mName != GtfConnectorName(k).c_str()) continue;
      // A child whose prototype does not resolve, or whose object cannot be made, leaves its slot
      // as it was; the search moves on to the next child.
      if (!child->Resolve()) break;
      EGenericObject* connector = scene->CreateObject(child->mPrototype, -1);
      if (connector == nullptr) break;
      // The id must be stored first, because SetupConnector finds the object through
      // GetConnector(k).
      mConnectorIds[k] = connector->mID;
      SetupConnector(child, k);
      break;
    }
  }
  PlaceConnectors(true);
}

void VehicleRoleGTF::SetupConnector(const PrototypeChild* child, int index) {
  if (index < 0 || index >= kSlots) return;
  EGenericObject* connector = GetConnector(index);
  if (connector == nullptr) return;
  connector->mMadeByVehicle = true;
  if (connector->mEntity != nullptr) connector->mEntity->SetUserData(mOwner);
  if (child != nullptr) {
    mOffsets[index] = child->mPosition;
    mRotations[index] = child->mRotation;
  } else {
    // A slot the prototype has no child for sits at the vehicle's origin.
    mOffsets[index] = VisVector_cl(0, 0, 0);
    mRotations[index].Identity();
  }
  mConnectorIds[index] = connector->mID;
  // A repeated setup of the same object, as after a load or a network update, must not list it
  // twice.
  if (mAuxObjects.Find(connector) == nullptr) mAuxObjects.Append(connector);
}

EGenericObject* VehicleRoleGTF::GetConnector(int index) const {
  if (index < 0 || index >= kSlots || mConnectorIds[index] < 0 || gScene == nullptr) return nullptr;
  return gScene->GetObject(mConnectorIds[index]);
}

bool VehicleRoleGTF::IsConnectorUsed(int index) const {
  const EGenericObject* connector = GetConnector(index);
  return connector != nullptr && GtfUsed(connector);
}

// An empty slot counts as free here but not in GetNumFreeConnectors: with two connectors, both
// used, this returns true and the count is 0.
bool VehicleRoleGTF::HasFreeConnector() const {
  for (int k = 0; k < kSlots; ++k)
    if (!IsConnectorUsed(k)) return true;
  return false;
}

int VehicleRoleGTF::GetNumFreeConnectors() const {
  int count = 0;
  for (int k = 0; k < kSlots; ++k)
    if (const EGenericObject* connector = GetConnector(k); connector != nullptr && !GtfUsed(connector)) ++count;
  return count;
}

int VehicleRoleGTF::GetNumUsedConnectors() const {
  int count = 0;
  for (int k = 0; k < kSlots; ++k) count += IsConnectorUsed(k) ? 1 : 0;
  return count;
}

int VehicleRoleGTF::GetNearestFreeConnector(const VisVector_cl& position) const {
  int best = -1;
  float bestDistance = 0.0f;
  for (int k = 0; k < kSlots; ++k) {
    const EGenericObject* connector = GetConnector(k);
    if (connector == nullptr || GtfUsed(connector)) continue;
    const float distance = (connector->mPosition - position).GetLength();
    // The test for best < 0 takes the first candidate at any distance, so the starting 0 in
    // bestDistance is never compared.
    if (best < 0 || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

void VehicleRoleGTF::RemoveHoses() {
  if (gScene == nullptr) return;
  for (int k = 0; k < kSlots; ++k)
    if (EGenericObject* connector = GetConnector(k); connector != nullptr && connector->mFireHose != nullptr)
      gScene->RemoveHose(connector->mFireHose->GetId());
}

// The entity's transform wins over the owner's own fields, so the connectors follow the model as
// it is drawn. The offset is turned with the vehicle before it is added: an unturned vehicle at
// (100, 0, 0) puts the offset (10, 0, 5) at (110, 0, 5).
void VehicleRoleGTF::PlaceConnectors(bool userData) {
  const bool entity = mOwner->mEntity != nullptr;
  const VisMatrix3x3_cl re = entity ? mOwner->mEntity->GetRotationMatrix() : mOwner->mRotation;
  const VisVector_cl pe = entity ? mOwner->mEntity->GetPosition() : mOwner->mPosition;
  for (int k = 0; k < kSlots; ++k) {
    EGenericObject* connector = GetConnector(k);
    if (connector == nullptr) continue;
    connector->SetPositionAndRotation(pe + re * mOffsets[k], re * mRotations[k]);
    if (userData && connector->mEntity != nullptr) connector->mEntity->SetUserData(mOwner);
  }
}

bool VehicleRoleGTF::Update() {
  if (!mOwner->mDestroyed) PlaceConnectors(true);
  return true;
}

bool VehicleRoleGTF::OnOwnerMoved() { return Update(); }

bool VehicleRoleGTF::UpdateChildEntities(const VisVector_cl&) {
  PlaceConnectors(false);
  return true;
}

// Can run more than once, as from OnDestroyed and then the destructor: the ids are -1 after the
// first pass, so later passes find nothing. The scene pointer needs no test of its own, since
// GetConnector returns null without a scene.
void VehicleRoleGTF::Cleanup() {
  EScene* scene = gScene;
  for (int k = 0; k < kSlots; ++k) {
    // A connector the scene deleted already is not touched.
    EGenericObject* connector = GetConnector(k);
    if (connector != nullptr) {
      mAuxObjects.Remove(connector);
      scene->GetSceneGrid().RemoveActor(connector, true);
      scene->RemoveActor(connector);
    }
    mConnectorIds[k] = -1;
  }
}

void VehicleRoleGTF::OnDestroyed() {
  Cleanup();
  mAuxObjects.Clear();
}

// Offset, rotation and id go out slot by slot; SerializeFrom must read them in the same order.
bool VehicleRoleGTF::SerializeTo(Archive& a) {
  int written = 0;
  for (int k = 0; k < kSlots; ++k) {
    a.Write(mOffsets[k]);
    a.Write(mRotations[k]);
    written = a.Write(static_cast<int>(mConnectorIds[k]));
  }
  return written != 0;
}

bool VehicleRoleGTF::SerializeFrom(Archive& a) {
  RoleBlockReader in(a, *mOwner, "VehicleRoleGTF");
  for (int k = 0; k < kSlots; ++k) {
    int32_t id = -1;
    if (!in.Vector(mOffsets[k], "a connector offset") || !in.Matrix(mRotations[k], "a connector rotation") ||
        !in.Int(id, "a connector id"))
      return false;
    EGenericObject* connector = id >= 0 && gScene != nullptr ? gScene->GetObject(id) : nullptr;
    // An id that no longer names an object empties the slot instead of leaving a dead id in it.
    mConnectorIds[k] = connector != nullptr ? id : -1;
    if (connector != nullptr && mAuxObjects.Find(connector) == nullptr) mAuxObjects.Append(connector);
  }
  return true;
}

int VehicleRoleGTF::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // Mode 0 writes nothing and only asks how urgent an update is: 2 until the ids have gone out,
  // then 0.
  if (mode == 0) return mIdsSent ? 0 : 2;
  if (stream == nullptr) return 0;
  // The ids are a heavy item: a light update announces nothing.
  const bool send = !mIdsSent && mode == 1;
  // The flag byte is written even when no ids follow, because ReadNetUpdate reads it first in
  // every case.
  stream->Write(static_cast<unsigned char>(send ? 1 : 0));
  if (!send) return 0;
  mOwner->mNetStaleness = 0;
  for (int32_t id : mConnectorIds) stream->Write(static_cast<int>(id));
  mIdsSent = true;
  return 1;
}

bool VehicleRoleGTF::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return false;
  RoleBlockReader in(*stream, *mOwner, "VehicleRoleGTF update");
  uint8_t present = 0;
  if (!in.Byte(present, "the connectors flag")) return false;
  if (present == 0) return true;
  // All ids are read before a slot changes, so an update that breaks off leaves the old connectors
  // in place.
  int32_t ids[kSlots];
  for (int32_t& id : ids)
    if (!in.Int(id, "a connector id")) return false;
  for (int k = 0; k < kSlots; ++k) {
    EGenericObject* connector = ids[k] >= 0 && gScene != nullptr ? gScene->GetObject(ids[k]) : nullptr;
    mConnectorIds[k] = connector != nullptr ? ids[k] : -1;
    // The update carries ids only; offset and rotation come from the local prototype's child of
    // the same name.
    SetupConnector(FindConnectorChild(k), k);
  }
  return true;
}
