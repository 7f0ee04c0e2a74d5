// EOpenHouse: its parts (walls, doors, ceiling) with their entities and
// collision objects, and its answers to the object services: target points,
// hiding and showing, physics, child positions and entities, lighting and
// effects; the jump-pad target, the house lights and the door-axes drawing.
#include <cmath>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visphysics.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phentitycollision.h"
#include "physics/phworld.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/object.h"
#include "world/prototypeopenhouse.h"
#include "world/scenelink.h"

namespace openhouseparts {

// Gives null while no physics control exists, so each caller tests the result before adding or
// removing collision objects.
PHWorld* World() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

// Attached parts take the reduced lighting kind.
int ReducedKind(int kind) {
  // Folds three groups of kinds onto 1, 2 and 3: 7, 10 and 15 become 1, 8 and 11 become 2, 9 and
  // 12 become 3. Any other kind passes through, so 5 stays 5. TreatParts applies this to the
  // doors, while walls and ceiling get the full kind.
  switch (kind) {
    case 7:
    case 10:
    case 15: return 1;
    case 8:
    case 11: return 2;
    case 9:
    case 12: return 3;
    default: return kind;
  }
}

// The entity is freed only while the engine is up, but the pointer is cleared either way, so a
// second call for the same record does nothing.
void RemovePartEntity(ChildModel& record) {
  if (record.mEntity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(record.mEntity, 0);
  record.mEntity = nullptr;
  record.mEmitter = false;
}

}  // namespace openhouseparts

// ---------------------------------------------------------------- parts

void EOpenHouse::EnsurePartCollision(ChildModel& record) {
  // Can be called repeatedly: a record that already has its collision object is left alone, as is
  // one without an entity. A twin house gets no part collision at all. When creation fails,
  // mCollision stays null and a later call tries again.
  if (record.mCollision != nullptr || record.mEntity == nullptr || mIsTwin) return;
  PHWorld* world = openhouseparts::World();
  if (world == nullptr) return;
  PHCollisionObject* collision = nullptr;
  CreateCollisionObjectForEntity(world, record.mEntity, &collision, true, false, nullptr, false);
  if (collision == nullptr) return;
  collision->SetOwner(this);
  world->AddObject(collision);
  // The model offset is taken off the entity position here and again in PlacePart. Both places
  // must use the same formula, or the collision shape would jump the first time the house is
  // moved.
  collision->SetPosition(record.mEntity->GetPosition() - collision->GetModelOffset());
  collision->SetRotation(record.mEntity->GetRotationMatrix());
  collision->SetSuspended(true);
  // NotifyMoved and ResetCollisionState serve as the on and off pair for part collision throughout
  // this class. A new part starts off when the prototype has no collision.
  if (mPrototype != nullptr && mPrototype->mCollision)
    collision->NotifyMoved();
  else
    collision->ResetCollisionState();
  record.mCollision = collision;
}

// Collision goes first and the entity it was made for second. The object is taken out of the world
// only if it still belongs to the current one; if the physics world is gone or was replaced, the
// pointer is merely dropped.
void EOpenHouse::ReleasePart(ChildModel& record) {
  if (record.mCollision != nullptr) {
    if (PHWorld* world = openhouseparts::World(); world != nullptr && record.mCollision->GetWorld() == world)
      world->RemoveObject(record.mCollision);
    record.mCollision = nullptr;
  }
  openhouseparts::RemovePartEntity(record);
}

// With an entry, the record takes the prototype's offset and rotation before it is placed; with
// null, it keeps the values it has. The collision object is then set from the entity's resulting
// pose, so the entity has to be placed first.
void EOpenHouse::PlacePart(ChildModel& record, const PrototypeChild* entry) {
  if (entry != nullptr) {
    record.mOffset = entry->mPosition;
    record.mRotation = entry->mRotation;
  }
  PlaceChildEntity(record, mPosition, mRotation);
  if (auto* collision = static_cast<PHCollisionObject*>(record.mCollision);
      collision != nullptr && record.mEntity != nullptr) {
    collision->SetPosition(record.mEntity->GetPosition() - collision->GetModelOffset());
    collision->SetRotation(record.mEntity->GetRotationMatrix());
    // Moving a part must not switch on collision for a prototype that has none, hence the test
    // before the notification.
    if (mPrototype != nullptr && mPrototype->mCollision) collision->NotifyMoved();
  }
}

// Each record is released before its table is cleared, because the records hold the only pointers
// used here to free the entities. The ceiling sits outside the tables and keeps its id, so
// InitChildren can fill the same record again.
void EOpenHouse::ReleaseParts() {
  for (auto* n = mDoorParts.First(); n != nullptr; n = mDoorParts.Next(n)) ReleasePart(n->value);
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n)) ReleasePart(n->value);
  mDoorParts.Clear();
  mWallParts.Clear();
  ReleasePart(mCeiling);
  // Door states outlive the door parts, so their motions must let go of entities that have just
  // been removed.
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) n->value.motion.SetEntity(nullptr);
}

// Parts come first, then their collision, which needs the entities, and the door states last, once
// the door parts exist. Without a house prototype only the generic children are set up.
void EOpenHouse::InitChildren() {
  EGenericObject::InitChildren();
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return;
  CreateChildObjects(house->mDoors, mDoorParts, true);
  CreateChildObjects(house->mWalls, mWallParts, true);
  for (auto* n = mDoorParts.First(); n != nullptr; n = mDoorParts.Next(n)) EnsurePartCollision(n->value);
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n)) EnsurePartCollision(n->value);
  if (house->mCeiling != nullptr) {
    // An id of -1 marks a ceiling record that was never set up. After ReleaseParts the id is still
    // there, so the record is reused and only its entity and collision are made anew.
    if (mCeiling.mId == -1) {
      mCeiling = ChildModel(house->mCeiling->mId, true);
      mCeiling.mEmitter = false;
    }
    UpdateChildModel(house->mCeiling, mCeiling);
    EnsurePartCollision(mCeiling);
  }
  BuildDoorStates();
  // Cleared after the build, so that setting up the states is not left standing as a change.
  mDoorStatesChanged = false;
}

// Looks parts up by the id of their prototype child and skips children without a part. PlacePart
// puts each door back to its prototype pose, which is why the door motions have to apply their own
// pose afterwards; in the other order open doors would snap back.
void EOpenHouse::UpdateChildTransforms() {
  EGenericObject::UpdateChildTransforms();
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return;
  for (int i = 0; i < house->mDoors.GetCount(); ++i)
    if (auto* part = mDoorParts.Find(house->mDoors[i]->mId)) PlacePart(part->value, house->mDoors[i]);
  for (int i = 0; i < house->mWalls.GetCount(); ++i)
    if (auto* part = mWallParts.Find(house->mWalls[i]->mId)) PlacePart(part->value, house->mWalls[i]);
  if (house->mCeiling != nullptr) {
    // Only the record is prepared here, no entity. PlacePart leaves the collision alone as long as
    // the entity is null.
    if (mCeiling.mId == -1) mCeiling = ChildModel(house->mCeiling->mId, true);
    PlacePart(mCeiling, house->mCeiling);
  }
  // The doors that stand open turn with the house.
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) n->value.motion.ApplyPose();
}

void EOpenHouse::RemoveEntity() {
  EGenericObject::RemoveEntity();
  ReleaseParts();
}

// Answers with the world position of the middle of the part's bounding box, not its origin. An
// unrotated part at (100, 0, 0) whose box is centred on (0, 0, 150) gives (100, 0, 150). A door
// wins over a wall with the same id, and a part without entity, model or valid box falls back to
// the generic answer.
void EOpenHouse::GetChildPosition(VisVector_cl& out, int childId) {
  const ChildModel* record = nullptr;
  if (auto* door = mDoorParts.Find(childId)) record = &door->value;
  if (record == nullptr)
    if (auto* wall = mWallParts.Find(childId)) record = &wall->value;
  if (record != nullptr && record->mEntity != nullptr) {
    VisBoundingBox_cl box;
    if (record->mEntity->GetModel() != nullptr && record->mEntity->GetModel()->GetModelBoundingBox(box) &&
        box.IsValid()) {
      out = record->mEntity->GetPosition() + record->mEntity->GetRotationMatrix() * box.GetCenter();
      return;
    }
  }
  EGenericObject::GetChildPosition(out, childId);
}

int EOpenHouse::GetChildByEntity(VisBaseEntity_cl* entity) {
  const int id = EGenericObject::GetChildByEntity(entity);
  // Zero means not found. The null test matters: parts without an entity hold null too, so a null
  // argument would otherwise match the first of them.
  if (id != 0 || entity == nullptr) return id;
  for (auto* n = mDoorParts.First(); n != nullptr; n = mDoorParts.Next(n))
    if (n->value.mEntity == entity) return n->key;
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n))
    if (n->value.mEntity == entity) return n->key;
  return 0;
}

// ---------------------------------------------------------------- hiding, physics

void EOpenHouse::ShowParts(bool visible) {
  // Covers doors and walls only; the callers handle the upper parts separately through
  // SetUpperPartsVisible. Visibility and trace accuracy change together, so a hidden part is given
  // trace accuracy 0 as well. A part's particle effect follows even when the part has no entity.
  for (auto* table : {&mDoorParts, &mWallParts})
    for (auto* n = table->First(); n != nullptr; n = table->Next(n)) {
      ChildModel& part = n->value;
      if (part.mEntity != nullptr) {
        part.mEntity->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
        part.mEntity->SetTraceAccuracy(visible ? 7 : 0);
      }
      if (ParticleEffect* effect = GetChildParticleEffect(part)) SetEffectVisible(effect, visible);
    }
}

void EOpenHouse::Hide() {
  // A repeated call stops here, before the generic code and the parts are touched again. Show has
  // the mirrored test.
  if (mHidden) return;
  EGenericObject::Hide();
  ShowParts(false);
  SetUpperPartsVisible(false);
}

void EOpenHouse::Show() {
  if (!mHidden) return;
  EGenericObject::Show();
  ShowParts(true);
  SetUpperPartsVisible(true);
}

// Unlike Hide, this does not ask whether the house is hidden already; the parts are switched off
// each time and the generic result is handed back unchanged.
bool EOpenHouse::Deactivate() {
  const bool result = EGenericObject::Deactivate();
  ShowParts(false);
  SetUpperPartsVisible(false);
  return result;
}

// Switches doors, walls and ceiling without asking the prototype, so a caller that turns collision
// on has to check mCollision first, as EnablePhysics does. Parts without a collision object are
// skipped.
void EOpenHouse::SetPartsCollision(bool on) {
  auto apply = [on](ChildModel& part) {
    auto* collision = static_cast<PHCollisionObject*>(part.mCollision);
    if (collision == nullptr) return;
    if (on)
      collision->NotifyMoved();
    else
      collision->ResetCollisionState();
  };
  for (auto* n = mDoorParts.First(); n != nullptr; n = mDoorParts.Next(n)) apply(n->value);
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n)) apply(n->value);
  apply(mCeiling);
}

void EOpenHouse::EnablePhysics(bool noEvent) {
  EGenericObject::EnablePhysics(noEvent);
  if (mPrototype != nullptr && mPrototype->mCollision) SetPartsCollision(true);
}

// Switching off needs no look at the prototype, since parts that never had collision on are simply
// reset again.
void EOpenHouse::DisablePhysics(bool noEvent) {
  EGenericObject::DisablePhysics(noEvent);
  SetPartsCollision(false);
}

// Changes the ceiling alone and leaves the prototype's collision setting out of account.
void EOpenHouse::SetCeilingCollision(bool on) {
  auto* collision = static_cast<PHCollisionObject*>(mCeiling.mCollision);
  if (collision == nullptr) return;
  if (on)
    collision->NotifyMoved();
  else
    collision->ResetCollisionState();
}

void EOpenHouse::SetDoorCollision(int doorId, bool on) {
  // Has to come before the door is set: with a collidable prototype it turns on every part, so
  // calling it afterwards would undo a door that was just switched off.
  EnablePhysics(false);
  auto* part = mDoorParts.Find(doorId);
  auto* collision = part != nullptr ? static_cast<PHCollisionObject*>(part->value.mCollision) : nullptr;
  if (collision == nullptr) return;
  if (on)
    collision->NotifyMoved();
  else
    collision->ResetCollisionState();
}

// ---------------------------------------------------------------- lighting

void EOpenHouse::TreatParts(int kind, int32_t key) {
  // Key 0 stands for the house's current lighting state, -1 for no bits at all, and any other key
  // is used as given. With a state of 12, key 0 gives 12, key -1 gives 0 and key 5 gives 5.
  const uint32_t bits = static_cast<uint32_t>(key == 0 ? mLightingState : (key == -1 ? 0 : key));
  // Emitter parts are left out. Each part passes its own look number and key to AssignLook, so
  // parts with different looks do not share that memory.
  for (auto* n = mWallParts.First(); n != nullptr; n = mWallParts.Next(n))
    if (n->value.mEntity != nullptr && !n->value.mEmitter)
      AssignLook(n->value.mEntity, kind, bits, n->value.mLookNumber, n->value.mLookKey);
  for (auto* n = mDoorParts.First(); n != nullptr; n = mDoorParts.Next(n))
    if (n->value.mEntity != nullptr && !n->value.mEmitter)
      AssignLook(n->value.mEntity, openhouseparts::ReducedKind(kind), bits, n->value.mLookNumber, n->value.mLookKey);
  if (mCeiling.mEntity != nullptr) AssignLook(mCeiling.mEntity, kind, bits, mCeiling.mLookNumber, mCeiling.mLookKey);
}

void EOpenHouse::ApplyLightingVariant(int variant, int32_t key) {
  EGenericObject::ApplyLightingVariant(variant, key);
  // Variant 0 means the house's own variant, which is read only after the generic call has run.
  TreatParts(variant == 0 ? mLightingVariant : variant, key);
}

void EOpenHouse::SetEffect(const char* name, const char* parameters) {
  EGenericObject::SetEffect(name, parameters);
  // The generic call comes first because the parts take the effect from the option members, not
  // from the arguments. The remembered look of each door and wall is zeroed, as it no longer
  // describes what the entity shows.
  for (auto* table : {&mDoorParts, &mWallParts})
    for (auto* n = table->First(); n != nullptr; n = table->Next(n))
      if (n->value.mEntity != nullptr && !n->value.mEmitter) {
        n->value.mLookNumber = 0;
        n->value.mLookKey = 0;
        ApplyNamedEffect(n->value.mEntity, mEffectOptions, mEffectOptions2);
      }
  if (mCeiling.mEntity != nullptr) ApplyNamedEffect(mCeiling.mEntity, mEffectOptions, mEffectOptions2);
}

// ---------------------------------------------------------------- target points

VisVector_cl EOpenHouse::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) {
  VisVector_cl result;
  bool handled = true;
  // Raises the point by 100 before asking for the floor, then replaces the height with the answer;
  // x and y stay as they were.
  auto onFloor = [](VisVector_cl p) {
    p.z += 100.0f;
    p.z = GetFloorHeight(p);
    return p;
  };
  switch (kind) {
    case TARGET_ENTRANCEDOOR: result = onFloor(GetDoorPosition(GetEntranceDoorID(), VisVector_cl(0, 0, 0))); break;
    case TARGET_ENTRY_WINDOW_PARKING: {
      const EPrototypeDoor* entrance = EntranceDoor();
      // Without an entrance door the house position is the answer, not brought down to the floor.
      // It still counts as handled, so the direction is filled in below.
      if (entrance == nullptr) {
        LogPrintf("?door not found for ETP_ENTRY_WINDOW_PARKING");
        result = mPosition;
        break;
      }
      // The door point is moved by the initiator's radius along the first axis of the door frame,
      // or by 5 when there is no initiator. It is the far end of the free-line test.
      const float r = initiator != nullptr ? initiator->GetBoundingRadiusXY() : 5.0f;
      const VisVector_cl d = GetDoorPosition(entrance->mId, VisVector_cl(r, 0.0f, 0.0f));
      // Parking spots are tried 450 out from the door, straight ahead first and then alternately
      // to both sides up to 512. The first with a free line to the door wins; if all are blocked,
      // the last one tried, at 512, is used.
      static const float kLateral[10] = {0, 0, -128, 128, -256, 256, -384, 384, -512, 512};
      VisVector_cl candidate;
      for (int i = 0; i < 10; ++i) {
        candidate = mPosition + mRotation * DoorFramePoint(*entrance, VisVector_cl(450.0f, kLateral[i], 0.0f));
        VisTraceLineInfo_t info;
        const bool free =
            !Vision::IsInitialized() ||
            Vision::CollisionToolkit.TraceLine(candidate, d, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &info) != 0 ||
            !info.detected;
        if (free) break;
      }
      result = onFloor(candidate);
      break;
    }
    case TARGET_ENTRY_WINDOW: GetEntrancePosition(result, true); break;
    case TARGET_DLK_EXTINGUISH: {
      // Only objects, vehicles and persons look for a fire. Another initiator, none at all, or no
      // outside fire leaves the request to the generic code.
      const bool unit = initiator != nullptr && (initiator->mType == ACTOR_OBJECT ||
                                                 initiator->mType == ACTOR_VEHICLE || initiator->mType == ACTOR_PERSON);
      EFireObject* fire = unit ? NearestOutsideFire(mFireChildren, initiator->GetPosition()) : nullptr;
      if (fire == nullptr) {
        handled = false;
        break;
      }
      result = fire->GetPosition();
      break;
    }
    default: handled = false; break;
  }
  if (!handled) return EGenericObject::GetTargetPoint(initiator, kind, outDirection);
  // The direction is written only when there is an initiator to measure from. It has length 1, so
  // a target at (3, 4, 0) from the initiator gives (0.6, 0.8, 0); standing exactly on the target
  // leaves it zero.
  if (outDirection != nullptr && initiator != nullptr) {
    VisVector_cl d = result - initiator->GetPosition();
    const float length = d.GetLength();
    if (length > 0.0f) d = d * (1.0f / length);
    *outDirection = d;
  }
  return result;
}

// ---------------------------------------------------------------- jump pad, lights, drawing

bool EOpenHouse::HasJumppadTarget() const {
  const PrototypeOpenHouse* house = HousePrototype();
  return house != nullptr && house->mJumppadUsed;
}

// Does not look at mJumppadUsed, and (0, 0, 0) is also what comes back without a house prototype,
// so ask HasJumppadTarget first.
VisVector_cl EOpenHouse::GetJumppadTarget() const {
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return VisVector_cl(0, 0, 0);
  VisVector_cl p = mPosition + mRotation * house->mJumppadPosition;
  p.z += 100.0f;
  p.z = GetFloorHeight(p);
  return p;
}

VisMatrix3x3_cl EOpenHouse::GetJumppadTargetRotation() const {
  const PrototypeOpenHouse* house = HousePrototype();
  // No prototype gives an all-zero matrix, not the identity; it must not be used as a rotation.
  if (house == nullptr) {
    VisMatrix3x3_cl zero;
    zero.SetZero();
    return zero;
  }
  return house->mJumppadRotation * mRotation;
}

void EOpenHouse::SetHouseLight(int mode) {
  // Modes 1 and 2 use lamp slots 0 and 1. This stands before the test for an unchanged mode, so
  // repeating the current mode still reaches the lamp's light maps.
  if ((mode == 1 || mode == 2) && mHouseLights[mode - 1] != nullptr) mHouseLights[mode - 1]->UpdateLightMaps(false);
  if (mode == mHouseLightMode) return;
  mHouseLightMode = mode;
  if (mode == 0) {
    for (Object* light : mHouseLights)
      if (light != nullptr) light->Hide();
    return;
  }
  // Any other mode is remembered but changes no lamp.
  if (mode != 1 && mode != 2) return;
  const int index = mode - 1;
  // Lamps are made on first use and kept, so switching back later only hides one and shows the
  // other.
  if (mHouseLights[index] == nullptr) {
    EPrototypeManager* manager = EPrototypeManager::GetInstance();
    Prototype* prototype =
        manager != nullptr
            ? manager->GetPrototype(BLWString(mode == 1 ? u"mod:Prototypes/Objects/Dummy/houselight2.z4p"
                                                        : u"mod:Prototypes/Objects/Dummy/houselight.z4p"))
            : nullptr;
    if (prototype == nullptr) return;
    mHouseLights[index] = new Object(prototype);
    mHouseLights[index]->PostLoad();
    mHouseLights[index]->SetLightsDrawLate(true);
  }
  if (Object* other = mHouseLights[1 - index]) other->Hide();
  Object* light = mHouseLights[index];
  light->Show();
  // The lamp goes 100 above the entry window point. Its light maps are updated last, because they
  // have to be worked out for the new position.
  VisVector_cl at = GetTargetPoint(nullptr, TARGET_ENTRY_WINDOW, nullptr);
  at.z += 100.0f;
  light->SetPosition(at);
  light->UpdateLightMaps(true);
}

// Draws only in the editor with the debug variable on. Red, green and blue are the first, second
// and third column of the door's world rotation, each 50 long.
void EOpenHouse::DrawDoorAxes() const {
  if (!GetSceneLink().InEditor() || !cvar::s_debug().GetBool() || !Vision::IsInitialized()) return;
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return;
  for (int i = 0; i < house->mDoors.GetCount(); ++i) {
    const PrototypeChild* door = house->mDoors[i];
    if (door == nullptr) continue;
    const VisVector_cl origin = mPosition + mRotation * door->mPosition;
    const VisMatrix3x3_cl axes = mRotation * door->mRotation;
    Vision::Game.DrawSingleLine(origin, origin + axes.GetColumn(0) * 50.0f, VColorRef(255, 0, 0, 255), 1.0f);
    Vision::Game.DrawSingleLine(origin, origin + axes.GetColumn(1) * 50.0f, VColorRef(0, 255, 0, 255), 1.0f);
    Vision::Game.DrawSingleLine(origin, origin + axes.GetColumn(2) * 50.0f, VColorRef(0, 0, 255, 255), 1.0f);
  }
}

// Appends to the list without clearing it, and the entities remain owned by the house. Parts
// hidden by ShowParts have an empty visibility mask and are therefore left out, as are hidden
// lamps.
void EOpenHouse::CollectPartEntities(growarray<VisBaseEntity_cl*>& out) const {
  auto add = [&out](VisBaseEntity_cl* entity) {
    if (entity != nullptr && entity->GetVisibleBitmask() != 0) out.Add(entity);
  };
  for (const auto* table : {&mDoorParts, &mWallParts})
    for (auto* n = table->First(); n != nullptr; n = table->Next(n)) add(n->value.mEntity);
  add(mCeiling.mEntity);
  for (const Object* light : mHouseLights)
    if (light != nullptr && !light->mHidden) add(light->mEntity);
}
