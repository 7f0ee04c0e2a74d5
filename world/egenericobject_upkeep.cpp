// EGenericObject: the per-step upkeep that Update and UpdateReplica call in
// their order (unit ring, burn status, carrying along, contamination area,
// attached sounds, debug box), the contact callback, the pose records and the
// small operations that no aspect owns.
#include <cmath>
#include <cstring>

#include "actions/eactionclasstable.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "physics/phbody.h"
#include "physics/phcollisioncontact.h"
#include "physics/phcollisioninfo.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"
#include "world/terraintype.h"
#include "world/waitingpoint.h"

// ---------------------------------------------------------------- unit ring

bool EGenericObject::IsIdleForRing() const {
  // On a client the replicated action's number decides, and 0 means idle; elsewhere the object's
  // own action list must be empty.
  return GetSceneLink().IsClient() ? mReplicatedAction == 0 : mActions.GetCount() == 0;
}

// Returns early for an unchanged state, so UpdateUnitRing may call this each step and the pair of
// effect numbers is looked up only on a change.
void EGenericObject::SetRingState(int state) {
  if (state == mRingState) return;
  mRingState = state;
  int first = 0, second = 0;
  RingEffects(state, first, second);
  mRingLook[0] = first;
  mRingLook[1] = second;
}

// UpdateUnitRing passes 0 for a selected idle unit, 1 for a selected busy one and 2 for an
// unselected unit in multiplayer. The default branch serves 2 and every other value.
void EGenericObject::RingEffects(int state, int& first, int& second) {
  switch (state) {
    case 0: first = 34, second = 35; break;
    case 1: first = 60, second = 61; break;
    default: first = 36, second = 37; break;
  }
}

// The quad's corners have z 0, so the lift of 5 keeps it from lying level with the given position.
// CarryAlong also calls this for persons it has just moved.
void EGenericObject::PlaceRing(const VisVector_cl& position) {
  const VisVector_cl raised(position.x, position.y, position.z + 5.0f);
  if (mRing != nullptr) mRing->SetPosition(raised);
  if (mRingOverlay != nullptr) mRingOverlay->SetPosition(raised);
}

// Visibility is a bitmask here: all bits set show the ring, none hide it. The null checks allow a
// call while either object is missing.
void EGenericObject::ShowRing(bool visible) {
  const unsigned int mask = visible ? 0xffffffffu : 0u;
  if (mRing != nullptr) mRing->SetVisibleBitmask(mask);
  if (mRingOverlay != nullptr) mRingOverlay->SetVisibleBitmask(mask);
}

void EGenericObject::UpdateUnitRing() {
  if (mRing == nullptr || mRingOverlay == nullptr) return;
  const SceneLink& link = GetSceneLink();
  // Each player owns one bit: player 3 tests the value 8. Masking with 31 keeps the shift inside
  // the 32-bit range, beyond which it would be undefined.
  const bool selected = (mSelectionBits & (1u << (link.CurrentPlayer() & 31))) != 0;
  if (selected && IsCommandable()) {
    ShowRing(true);
    PlaceRing(mPosition);
    if (IsIdleForRing())
      SetRingState(0);
    else if (mRingState != 1)
      SetRingState(1);
  } else if (!selected && IsCommandable() && link.IsMultiplayer()) {
    // An unselected commandable unit still shows a ring in multiplayer, with the look of state 2.
    PlaceRing(mPosition);
    SetRingState(2);
    ShowRing(true);
  } else {
    // Reached by units that cannot be commanded, selected or not, and by unselected ones outside
    // multiplayer.
    ShowRing(false);
  }
}

// ---------------------------------------------------------------- burn status

void EGenericObject::UpdateBurnStatus() {
  // The status follows the summed energy of the fire children, measured against their number.
  // Without children, or once fully burned, burning stays false and the last line clears the
  // signal.
  const int count = mFireChildren.GetCount();
  bool burning = false;
  if (count > 0) {
    float sum = 0.0f;
    if (mBurnStatus != OBS_FULLBURNED) {
      for (int i = 0; i < count; ++i) {
        const EFireObject* fire = mFireChildren[i];
        if (fire == nullptr) continue;
        // Clamping to 0..1 keeps one child from outweighing the others: an energy of 3 counts as 1
        // and a negative one as 0.
        sum += fire->mEnergy < 0.0f ? 0.0f : (fire->mEnergy > 1.0f ? 1.0f : fire->mEnergy);
        burning = burning || fire->IsFireBurning();
      }
      // With four children, a normal object becomes half burned below a sum of 2.0, and a half
      // burned one fully burned at 0.02 or less. The else allows one change per call, so even a
      // sudden drop to zero passes through the half burned variant.
      if (mBurnStatus == OBS_NORMAL && sum < 0.5f * float(count)) {
        SetModelVariant(OBS_HALFBURNED, false);
      } else if (mBurnStatus == OBS_HALFBURNED && sum <= 0.005f * float(count)) {
        SetModelVariant(OBS_FULLBURNED, false);
        // Cleared so that the signal goes out in the same call that burns the object down, even if
        // a child still reports fire.
        burning = false;
        const SceneLink& link = GetSceneLink();
        if (link.HasGame() && link.missionFullburned != nullptr) link.missionFullburned(this);
      }
      // Darkening is refreshed only after a large enough drop since the last refresh; smaller
      // drops add up because mLastFuelSum stays put. With four children, a last sum of 4.0 and a
      // new sum of 3.0, the drop of 1.0 passes and the darkening becomes 1 - 3/4 = 0.25.
      const float step = mBurnStatus == OBS_FULLBURNED ? 0.05f : 0.1f;
      if (mLastFuelSum - sum > step) {
        mLastFuelSum = sum;
        SetChildrenDarkening(1.0f - sum / float(count));
      }
    }
  }
  SetFireSignal(burning);
}

// Only open houses show fire signals; the others keep the flag.
void EGenericObject::SetFireSignal(bool on) {
  if (mType == ACTOR_OPEN_HOUSE) mFireSignalOn = on;
}

// ---------------------------------------------------------------- carrying along

void EGenericObject::CarryAlong() {
  // Handles three independent links, each an ID with -1 for none. The IDs are looked up anew on
  // each call, and a lookup that yields null skips its link.
  EScene* scene = gScene;
  if (scene == nullptr) return;
  const VisVector_cl forward = mRotation.GetColumn(0);
  if (mCarriedPersonID != -1) {
    EPerson* person = scene->GetPerson(mCarriedPersonID);
    if (person != nullptr && !person->mHidden) {
      // The downcast is valid only for a prototype of the persons category; otherwise the pointer
      // stays null and the person gets the distance of an adult.
      const PrototypePerson* prototype = person->mPrototype != nullptr && person->mPrototype->mCategory ==
                                                                                Prototype::kPersons
                                             ? static_cast<const PrototypePerson*>(person->mPrototype)
                                             : nullptr;
      VisVector_cl position;
      // Seen from a carrier at the origin facing along x, the person lands at x -30 behind a diver
      // in water, at x 43 and z 35 for a child, and at x 58 otherwise. The water case comes first
      // and so applies to children too.
      if (CanDive() && mInsideWater)
        position = mPosition - forward * 30.0f;
      else if (prototype != nullptr && prototype->mGender == PrototypePerson::GENDER_CHILD)
        position = mPosition + forward * 43.0f + VisVector_cl(0.0f, 0.0f, 35.0f);
      else
        position = mPosition + forward * 58.0f;
      person->SetTransform(position, mRotation);
      // A person without a placement keeps its own z as height, while a placed one takes over the
      // carrier's height.
      person->mHeight = person->mPlacement == PLACEMENT_NONE ? position.z : mHeight;
      // The ring does not follow SetTransform by itself here, so it is placed again at the new
      // position.
      if (person->IsSelected()) person->PlaceRing(position);
    }
  }
  if (mPulledObjectID != -1) {
    if (EGenericObject* pulled = scene->GetObject(mPulledObjectID)) {
      // mPullRotation is relative to the puller, so the pulled object turns along with it.
      const VisMatrix3x3_cl rotation = mRotation * mPullRotation;
      // Only the length of the offset counts: (3, 4, 0) puts the object 5 straight behind the
      // puller, whatever the offset's direction.
      VisVector_cl ground = mPosition - forward * mPullOffset.GetLength();
      const float ownZ = pulled->mPlacement == PLACEMENT_NONE ? pulled->mHeight : pulled->mPosition.z;
      // The distance from the object's lowest box point up to its origin, which keeps its
      // underside on the floor. With the origin at 120 and the box starting at 100 it is 20, so a
      // floor at 80 gives a z of 100.
      const float own = ownZ - pulled->mBox.m_vMin.z;
      float z = scene->GetSceneGrid().GetFloorHeight(VisVector_cl(ground.x, ground.y, ground.z + 50.0f)) + own;
      // A result more than 50 above or below the puller is dropped in favour of the puller's own
      // z, so the object does not jump to a distant floor. With the puller at 0 and a z of -280,
      // the object gets 0 + own.
      if (std::fabs(z - mPosition.z) > 50.0f) z = mPosition.z + own;
      ground.z = z;
      // Same convention as the read of ownZ above: mHeight carries the z only without a placement
      // and is 0 otherwise.
      pulled->mHeight = pulled->mPlacement == PLACEMENT_NONE ? z : 0.0f;
      pulled->SetTransform(ground, rotation);
    }
  }
  if (mLinkedPersonID != -1) {
    if (EPerson* person = scene->GetPerson(mLinkedPersonID)) {
      VisVector_cl offset;
      person->GetPositionOffset(offset);
      // The person supplies the offset in this object's frame; the rotation turns it into world
      // directions before it is added.
      const VisVector_cl position = mPosition + mRotation * offset;
      if (GetSceneLink().IsClient()) {
        person->SetTransform(position, mRotation);
      } else {
        person->SetTransform(position, mRotation);
        // Placement and height are taken over only off the client; a client moves the transform
        // alone.
        if (person->mPlacement != mPlacement) person->mPlacement = mPlacement;
        if (mPlacement == PLACEMENT_NONE) person->mHeight = mHeight;
      }
      if (person->IsSelected()) person->PlaceRing(position);
    }
  }
}

// ---------------------------------------------------------------- contamination area

void EGenericObject::SetContaminationArea(int kind, float radius) {
  // Only stores the settings; UpdateContaminationArea acts on them. A second call replaces the
  // kind and radius.
  mContaminationArea = true;
  mContaminationKind = kind;
  mContaminationRadius = radius;
}

void EGenericObject::UpdateContaminationArea() {
  if (!mContaminationArea || gScene == nullptr) return;
  // Inside a carrier that is not a person the area has no effect. Carried by a person, or with a
  // carrier that is not found, it stays active.
  if (mCarrierID != -1) {
    const EGenericObject* carrier = gScene->GetObject(mCarrierID);
    if (carrier != nullptr && carrier->mType != ACTOR_PERSON) return;
  }
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(mPosition.x, mPosition.y, mPosition.z, mContaminationRadius, ACTOR_PERSON)) return;
  // Exposure may change the grid's results: work on a copy.
  const growarray<EActor*> found = grid.GetResults();
  // The static_cast below relies on the grid having been asked for ACTOR_PERSON only.
  for (int i = 0; i < found.GetCount(); ++i) {
    EPerson* person = static_cast<EPerson*>(found[i]);
    // Passes over the object itself, persons in a house or car, carried persons and those already
    // contaminated.
    if (person == this || person->mEnteredHouseID != -1 || person->mEnteredCarID != -1 || person->mCarrierID != -1 ||
        person->IsContaminated())
      continue;
    // An object inside a house reaches only persons with the same parent house; one outside (-1)
    // applies no such filter.
    if (mParentHouseID != -1 && person->mParentHouseID != mParentHouseID) continue;
    // Checks the true distance in three dimensions, whatever shape the grid searched; a person
    // exactly at the radius still counts as inside.
    if ((person->mPosition - mPosition).GetLength() > mContaminationRadius) continue;
    person->ExposeContamination(mContaminationKind);
    // Exposure need not lead to contamination, so the state is asked again before anything is
    // handed on.
    if (!person->IsContaminated()) continue;
    if (mType == ACTOR_PERSON) {
      const EPerson* self = static_cast<const EPerson*>(this);
      // Passes the first attacker along the chain of infected persons, but an attacker already
      // recorded is kept.
      if (person->mFirstAttackerID == -1) person->mFirstAttackerID = self->mFirstAttackerID;
    }
  }
}

// ---------------------------------------------------------------- sounds and the debug box

void EGenericObject::AttachSound(int handle) {
  // The handle is listed on every machine, but an event is queued only in a server session and
  // only for even handles. UnattachSound uses the same condition, so both events of a handle go
  // together.
  mSounds.PushBack(handle);
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && handle % 2 == 0) QueueSoundEvent(true, handle);
}

void EGenericObject::UnattachSound(int handle) {
  mSounds.Remove(handle);
  const SceneLink& link = GetSceneLink();
  if (link.IsServerSession() && handle % 2 == 0) QueueSoundEvent(false, handle);
}

void EGenericObject::UpdateAttachedSounds() {
  // The index advances only past a kept sound. After RemoveAt another handle may occupy slot i,
  // and advancing would skip it. Sounds that have ended leave the list without a queued event.
  for (int i = 0; i < mSounds.GetCount();) {
    if (IsSoundPlaying(mSounds[i])) {
      MoveSound(mSounds[i], mPosition);
      ++i;
    } else {
      mSounds.RemoveAt(i);
    }
  }
}

void EGenericObject::DrawDebugBoundingBox() {
  if (!sShowBoundingBoxes || mEntity == nullptr || !Vision::IsInitialized()) return;
  Vision::Game.DrawBoundingBox(mBox, VColorRef(255, 0, 0, 255), 2.0f);
}

// ---------------------------------------------------------------- contacts and units nearby

void EGenericObject::OnPhysicsContact(int otherType, const VisVector_cl& point, const VisVector_cl& contact) {
  // The last parameter holds the force passed on by PhysicsContactForce, and the mission receives
  // only its length. mHadContact is set even when mContactCallback is off.
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame()) return;
  mHadContact = true;
  if (mContactCallback && link.missionContact != nullptr) link.missionContact(this, otherType, point, contact.GetLength());
}

// Has the shape of a plain callback, so the object arrives through the user pointer; a null one
// ends the call.
void EGenericObject::PhysicsContactForce(void* user, PHGeom* geom, const PHCollisionContact& contact,
                                         const PHContactForces& forces) {
  auto* object = static_cast<EGenericObject*>(user);
  if (object == nullptr) return;
  // The other side's type: the partner the contact's record names, 0 for the ground.
  int otherType = 0;
  PHPhysicsObject* owner = geom != nullptr && geom->GetBody() != nullptr ? geom->GetBody()->GetOwner() : nullptr;
  // The index comes from the contact, so it is checked against the owner's list before use;
  // outside that range the type remains 0.
  if (owner != nullptr && contact.infoIndex >= 0 && contact.infoIndex < owner->GetCollisionInfoCount()) {
    const PHCollisionInfo& info = owner->GetCollisionInfo(contact.infoIndex);
    // The collision partner takes precedence and the physics partner is the fallback.
    const PHObject* partner = info.collisionPartner != nullptr ? info.collisionPartner : info.physicsPartner;
    if (partner != nullptr) otherType = partner->GetTypeId();
  }
  object->OnPhysicsContact(otherType, contact.position, forces.force);
}

// The route finder answers which obstacles the object would touch there;
// until it keeps obstacles, no unit stands in the way.
bool EGenericObject::IsPositionFreeOfUnits(const VisVector_cl&, const VisMatrix3x3_cl&) { return true; }

// ---------------------------------------------------------------- records

void EGenericObject::WritePersonRecord(Archive& archive, float value, const VisVector_cl& vector, int32_t a,
                                       int32_t b) {
  // ReadPersonRecord depends on this order: value, vector, then the two integers.
  archive.Write(value);
  archive.Write(vector);
  archive.Write(static_cast<int>(a));
  archive.Write(static_cast<int>(b));
}

bool EGenericObject::ReadPersonRecord(Archive& archive, float& value, VisVector_cl& vector, int32_t& a,
                                      int32_t& b) {
  int first = a, second = b;
  // Each read stands before "&& ok", so all four run even after one has failed. The outputs are
  // written in that case too, and the caller must look at the result before using them.
  bool ok = archive.Read(value) != 0;
  ok = archive.Read(vector) != 0 && ok;
  ok = archive.Read(first) != 0 && ok;
  ok = archive.Read(second) != 0 && ok;
  a = first;
  b = second;
  return ok;
}

// ---------------------------------------------------------------- small operations

void EGenericObject::SetCollision(bool on) {
  // The early return keeps the object from being added to or removed from the grid twice in a row.
  // Without a scene only the flag changes.
  if (on == mCollision) return;
  mCollision = on;
  if (gScene == nullptr) return;
  if (on)
    gScene->GetSceneGrid().AddActor(this);
  else
    gScene->GetSceneGrid().RemoveActor(this, true);
}

// mReplicatedAction holds a number from the class table, so the name is turned into its number
// before comparing.
bool EGenericObject::IsReplicaCurrentAction(const char* className) const {
  EActionClassTable* table = EActionClassTable::GetInstance();
  return table != nullptr && className != nullptr && table->Find(className) == mReplicatedAction;
}

bool EGenericObject::IsInTrigger(ETrigger* trigger) const {
  if (trigger == nullptr) return false;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
    if (trigger->mCollected[i] == this) return true;
  return false;
}

namespace {

// The prototype's terrain entry of the model variant, null for another variant.
const TerrainType* VariantTerrain(const Prototype* prototype, int variant) {
  if (prototype == nullptr) return nullptr;
  switch (variant) {
    case OBS_NORMAL: return prototype->GetTerrain(Prototype::kTerrainNormal);
    case OBS_HALFBURNED: return prototype->GetTerrain(Prototype::kTerrainHalfBurned);
    case OBS_FULLBURNED: return prototype->GetTerrain(Prototype::kTerrainFullBurned);
    default: return nullptr;
  }
}

}  // namespace

// The burn status selects the terrain entry, so the result can change as the object burns. A
// missing prototype or entry gives 0.
float EGenericObject::GetTerrainSpeed(EGenericObject* other) const {
  const TerrainType* terrain = VariantTerrain(mPrototype, mBurnStatus);
  return terrain != nullptr ? terrain->GetValueFor(other) : 0.0f;
}

float EGenericObject::GetTerrainValue(int index) const {
  const TerrainType* terrain = VariantTerrain(mPrototype, mBurnStatus);
  if (terrain == nullptr || index < 0 || index >= TERRAIN_NUMCLASSES) return 0.0f;
  return terrain->mValues[index];
}

// Unlike the two methods above, this takes the variant from the caller and ignores the burn
// status.
BLString EGenericObject::GetTerrainName(int variantIndex) const {
  return mPrototype != nullptr ? mPrototype->GetTerrainName(variantIndex) : BLString("");
}

bool EGenericObject::RemoveWaitingPoint() {
  if (mWaitingPoint == nullptr) return false;
  // The scene removes the point only if it holds this same actor under that ID; the pointer is
  // cleared either way. The result tells whether there was a point.
  if (gScene != nullptr && gScene->GetActor(mWaitingPoint->mID) == mWaitingPoint) gScene->RemoveActor(mWaitingPoint);
  mWaitingPoint = nullptr;
  return true;
}

void EGenericObject::SetPausePath(bool paused) {
  mPathPaused = paused;
  if (paused && mObjectPath != nullptr) {
    mRouteMoving = true;
    OnMoveStart();
  }
}

void EGenericObject::StepPathSpeed() {
  // A step of 0 means that no speed change is under way.
  if (mPathSpeedStep == 0.0f) return;
  mPathSpeed += mPathSpeedStep;
  // The step's sign decides which side of the target counts as passed, and the speed then settles
  // exactly on it. From 9 with a step of 2 and a target of 10, the sum 11 becomes 10 and the step
  // 0.
  if ((mPathSpeedStep > 0.0f && mPathSpeed >= mPathTargetSpeed) ||
      (mPathSpeedStep < 0.0f && mPathSpeed <= mPathTargetSpeed)) {
    mPathSpeed = mPathTargetSpeed;
    mPathSpeedStep = 0.0f;
  }
}

void EGenericObject::StartActionRecording(Archive* stream) {
  mRecording = stream != nullptr;
  mRecordStream = stream;
  mRecordValue = 0;
}

void EGenericObject::ChangePrototypeNamed(const char* fileName) {
  if (fileName != nullptr) ChangePrototype(BLString(fileName).ToWide());
}

bool EGenericObject::IsInSight() const { return mEntity != nullptr && EntityWasVisible(mEntity); }

// ---------------------------------------------------------------- the ring's objects

void EGenericObject::CreateUnitRing() {
  // The mesh marks the ring as created, so a repeated call does nothing until ReleaseRing has
  // cleared it.
  if (mRingMesh != nullptr) return;
  // This is half the edge length: the quad is 128 wide for a person and 256 for anything else.
  const float s = mType == ACTOR_PERSON ? 64.0f : 128.0f;
  struct Vertex {
    float position[3];
    float uv[2];
  };
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = sizeof(Vertex);
  layout.m_iPosOfs = 0;
  // The texture coordinates follow three 4-byte floats; with two more floats the stride is 20.
  layout.m_iTexCoordOfs = 12;
  mRingMesh = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
  mRingMesh->AddRef();
  // Strip order: the first three corners form one triangle and the last three the other, so
  // swapping two rows would break the quad.
  const Vertex corners[4] = {{{-s, -s, 0.0f}, {0, 0}}, {{s, -s, 0.0f}, {1, 0}}, {{-s, s, 0.0f}, {0, 1}},
                             {{s, s, 0.0f}, {1, 1}}};
  if (void* vertices = mRingMesh->LockVertices()) {
    std::memcpy(vertices, corners, sizeof corners);
    mRingMesh->UnLockVertices();
  }
  mRing = new VisMeshBufferObject_cl(mRingMesh);
  mRing->AddRef();
  mRing->SetOrder(8, -19999);
  // Both objects draw the same mesh and differ in order and effect, so the quad appears in two
  // layers.
  mRingOverlay = new VisMeshBufferObject_cl(mRingMesh);
  mRingOverlay->AddRef();
  mRingOverlay->SetOrder(0x8000, -19999);
  // The same pair that RingEffects gives for state 0.
  mRingLook[0] = 34;
  mRingLook[1] = 35;
  ApplyMeshEffect(mRing, 34);
  ApplyMeshEffect(mRingOverlay, 35);
  ShowRing(false);
}

void EGenericObject::ReleaseRing() {
  // Drops the references taken in CreateUnitRing, the two objects before the mesh they draw.
  // Clearing the pointers lets a second call pass without effect and a new ring be created.
  for (VisMeshBufferObject_cl** object : {&mRing, &mRingOverlay}) {
    if (*object != nullptr) (*object)->Release();
    *object = nullptr;
  }
  if (mRingMesh != nullptr) mRingMesh->Release();
  mRingMesh = nullptr;
}

// ---------------------------------------------------------------- the pose record

void EGenericObject::WritePose(Archive& archive) {
  archive.Write(mPosition);
  archive.Write(mRotation);
  // A rigid body's pose ("phy" with its bones and bodies) comes with the
  // physics coupling; until then the record carries the transform alone.
  archive.Write("---");
}

bool EGenericObject::ReadPose(Archive& archive) {
  // Reads into locals, so a record that is cut off leaves the pose unchanged.
  VisVector_cl position = mPosition;
  VisMatrix3x3_cl rotation = mRotation;
  BLString tag;
  if (archive.Read(position) == 0 || archive.Read(rotation) == 0 || archive.Read(tag) == 0) {
    LogPrintf("?Object %d: pose record cut off", mID);
    return false;
  }
  // From here the transform applies whatever the mark says: the two failures below return false
  // with position and rotation already replaced.
  mPosition = position;
  mRotation = rotation;
  if (tag == BLString("---")) {
    if (IsPhysicsObject()) DisablePhysicsSimulation(false);
    return true;
  }
  if (tag == BLString("phy")) {
    LogPrintf("?Object %d: the pose record of a rigid body cannot be applied without the physics coupling", mID);
    return false;
  }
  LogPrintf("?Object %d: pose record with the unknown mark \"%s\"", mID, tag.Text());
  return false;
}
