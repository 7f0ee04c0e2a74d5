// EOpenHouse: the doors, their states, motions and animations, and the
// points where the house is entered.
#include <utility>
#include <vector>

#include "baselib/console/console.h"
#include "engine/model/visanimation.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/escene.h"
#include "world/prototypeopenhouse.h"
#include "world/scenelink.h"

// A null result covers both a missing house prototype and an id that the prototype does not know.
const EPrototypeDoor* EOpenHouse::FindPrototypeDoor(int doorId) const {
  const PrototypeOpenHouse* house = HousePrototype();
  return house != nullptr ? house->FindDoor(doorId) : nullptr;
}

const EPrototypeDoor* EOpenHouse::EntranceDoor() const {
  const PrototypeOpenHouse* house = HousePrototype();
  return house != nullptr ? house->GetEntranceDoor() : nullptr;
}

void EOpenHouse::AffectedDoors(const EPrototypeDoor* door, growarray<const EPrototypeDoor*>& out) const {
  out.Clear();
  if (door == nullptr) return;
  const PrototypeOpenHouse* house = HousePrototype();
  // Group 0 means ungrouped, so such a door is affected alone. Without this test all ungrouped
  // doors of the house would move together.
  if (door->mGroupId == 0 || house == nullptr) {
    out.Add(door);
    return;
  }
  // The list includes the door itself, as it shares its own group id. Two wings with group 3 give
  // both, whichever of them was asked for.
  for (int i = 0; i < house->mDoors.GetCount(); ++i) {
    const auto* other = static_cast<const EPrototypeDoor*>(house->mDoors[i]);
    if (other != nullptr && other->mGroupId == door->mGroupId) out.Add(other);
  }
}

const EOpenHouse::DoorRecord* EOpenHouse::GetDoorRecord(int doorId) const {
  const auto* node = mDoorStates.Find(doorId);
  return node != nullptr ? &node->value : nullptr;
}

EOpenHouse::DoorRecord* EOpenHouse::GetDoorRecord(int doorId) {
  auto* node = mDoorStates.Find(doorId);
  return node != nullptr ? &node->value : nullptr;
}

int EOpenHouse::GetRouterDoorState(const DoorRecord& record) const {
  // A registeredState of 0 means none was noted, and the current state is used. For a door saved
  // open but registered closed, this gives 1 while the loaded house registers and 2 afterwards.
  return mRegisterSavedDoors && record.registeredState != 0 ? record.registeredState : record.state;
}

// GetRouterDoorState reads mRegisterSavedDoors, so the flag may drop only after the loop. Clearing
// it earlier would note the current states instead of those the boxes were built from.
void EOpenHouse::NoteRouterRegistered() {
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n))
    n->value.registeredState = GetRouterDoorState(n->value);
  mRegisterSavedDoors = false;
}

void EOpenHouse::SetDoorState(int doorId, int state) {
  if (DoorRecord* record = GetDoorRecord(doorId)) record->state = state;
}

void EOpenHouse::OpenDoor(int doorId) {
  DoorRecord* record = GetDoorRecord(doorId);
  // Only a closed door opens. Locked doors, doors open for good and unknown ids are ignored, so
  // the call can be made without checking first.
  if (record == nullptr || record->state != kDoorClosed) return;
  record->state = kDoorOpen;
  // The asked door's state is already set here. PlayDoorAnim brings the other members of its group
  // along and marks the change for the network.
  PlayDoorAnim(doorId, true, 1.0f);
  if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && mRouterRegistered)
    router->UpdateObject(this);
}

void EOpenHouse::CloseDoor(int doorId) {
  DoorRecord* record = GetDoorRecord(doorId);
  // Only the plain open state can close, so a door broken or built as open for good never closes
  // through this call.
  if (record == nullptr || record->state != kDoorOpen) return;
  record->state = kDoorClosed;
  PlayDoorAnim(doorId, false, 0.8f);
  if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && mRouterRegistered)
    router->UpdateObject(this);
}

// Looks up the door, then moves its whole group. The duration is handed to revolving doors only; a
// sliding door starts its model sequence and ignores it. Door type and direction come from the
// asked door for all members.
void EOpenHouse::PlayDoorAnim(int doorId, bool open, float duration) {
  const EPrototypeDoor* door = FindPrototypeDoor(doorId);
  if (door == nullptr) {
    LogPrintf("?EOpenHouse::PlayDoorAnim() door not found %d", doorId);
    return;
  }
  growarray<const EPrototypeDoor*> doors;
  AffectedDoors(door, doors);
  for (int i = 0; i < doors.GetCount(); ++i) {
    DoorRecord* record = GetDoorRecord(doors[i]->mId);
    // A member may have no record yet, as when BuildDoorStates opens the first door of a group
    // before it has reached the second.
    if (record == nullptr) continue;
    // Only closed and open swap. A group with states 1, 4 and 3 becomes 2, 4 and 3 on opening, so
    // locked and permanently open members keep theirs.
    if (open && record->state == kDoorClosed) record->state = kDoorOpen;
    if (!open && record->state == kDoorOpen) record->state = kDoorClosed;
    if (door->mDoorType == 0) {
      if (open)
        record->motion.Open(duration);
      else
        record->motion.Close(duration);
    } else if (door->mDoorType == 1) {
      // The sequences were collected per door by BuildDoorStates. A door whose model lacks the
      // sequence, or which has no entity, still changes state but plays nothing.
      const auto* entry = (open ? mOpenAnimations : mCloseAnimations).Find(doors[i]->mId);
      VisBaseEntity_cl* entity = record->motion.GetEntity();
      if (entry != nullptr && entry->value.sequence != nullptr && entity != nullptr) {
        // The animation component is created on first use and taken up again by later calls.
        VisAnimation_cl* component = entity->GetAnimComponent(1);
        if (component == nullptr) component = entity->CreateAnimComponent(1);
        if (component != nullptr) component->Start(entry->value.sequence);
      }
    }
  }
  mDoorStatesChanged = true;
}

void EOpenHouse::BreakDoor(int doorId) {
  const EPrototypeDoor* door = FindPrototypeDoor(doorId);
  if (door == nullptr) return;
  growarray<const EPrototypeDoor*> doors;
  AffectedDoors(door, doors);
  for (int i = 0; i < doors.GetCount(); ++i) {
    const int id = doors[i]->mId;
    if (auto* part = mDoorParts.Find(id)) {
      // The part is released and disabled, and the motion's entity is set to null below, so that
      // the motion does not keep a pointer to an entity that is no longer the door's.
      ReleasePart(part->value);
      part->value.mEnabled = false;
    }
    if (DoorRecord* record = GetDoorRecord(id)) {
      // Set whatever the state was, locked included, and for every member of the group. Neither
      // CloseDoor nor PlayDoorAnim leads out of this state.
      record->state = kDoorOpenForGood;
      record->motion.SetEntity(nullptr);
    }
  }
  // The house is removed and added again, unlike in OpenDoor and CloseDoor, which only ask for an
  // update. A house that was not registered stays unregistered.
  if (ERouteFinder* router = ERouteFinder::GetInstance(); router != nullptr && mRouterRegistered) {
    router->RemoveObject(this);
    router->AddObject(this);
  }
  mDoorStatesChanged = true;
}

bool EOpenHouse::IsEntranceDoor(int childId) const {
  const EPrototypeDoor* door = FindPrototypeDoor(childId);
  return door != nullptr && door->mEntrance;
}

bool EOpenHouse::IsDoorLocked(int doorId) const {
  const DoorRecord* record = GetDoorRecord(doorId);
  return record != nullptr && record->state == kDoorLocked;
}

bool EOpenHouse::IsDoorOpen(int doorId) const {
  const DoorRecord* record = GetDoorRecord(doorId);
  // Both the plain and the permanent open state count, so a broken door is open too.
  return record != nullptr && (record->state == kDoorOpen || record->state == kDoorOpenForGood);
}

bool EOpenHouse::IsDoorIdle(int doorId) const {
  const EPrototypeDoor* door = FindPrototypeDoor(doorId);
  // An unknown door counts as idle, so code waiting for it does not wait forever.
  if (door == nullptr) return true;
  growarray<const EPrototypeDoor*> doors;
  AffectedDoors(door, doors);
  for (int i = 0; i < doors.GetCount(); ++i) {
    const DoorRecord* record = GetDoorRecord(doors[i]->mId);
    // One moving member makes the whole group busy.
    if (record != nullptr && record->motion.IsMoving()) return false;
  }
  return true;
}

bool EOpenHouse::IsLocked() const {
  const EPrototypeDoor* entrance = EntranceDoor();
  // Without an entrance door id 0 is looked up, which gives false unless a record with that id is
  // locked.
  return IsDoorLocked(entrance != nullptr ? entrance->mId : 0);
}

int EOpenHouse::GetEntranceDoorID() const {
  const EPrototypeDoor* entrance = EntranceDoor();
  return entrance != nullptr ? entrance->mId : 0;
}

bool EOpenHouse::HasGroundEntrance() const {
  const EPrototypeDoor* entrance = EntranceDoor();
  // A house without an entrance door counts as having a ground entrance. Otherwise the door must
  // lie below 100 in the house's frame: 99 passes, 100 does not.
  return entrance == nullptr || entrance->mPosition.z < 100.0f;
}

int EOpenHouse::GetChildID(int groupId) const {
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return -1;
  for (int i = 0; i < house->mDoors.GetCount(); ++i) {
    const auto* door = static_cast<const EPrototypeDoor*>(house->mDoors[i]);
    // The first door in list order wins. Group 0 finds the first ungrouped door, and -1 means no
    // match.
    if (door != nullptr && door->mGroupId == groupId) return door->mId;
  }
  return -1;
}

VisVector_cl EOpenHouse::DoorFramePoint(const EPrototypeDoor& door, const VisVector_cl& local) const {
  // Goes from the door's frame to the house's. The house's own rotation and position are added
  // later by GetDoorPosition.
  return door.mPosition + door.mRotation * local;
}

VisVector_cl EOpenHouse::GetDoorPosition(int doorId, const VisVector_cl& offset) const {
  const EPrototypeDoor* door = FindPrototypeDoor(doorId);
  if (door == nullptr) {
    LogPrintf("?door not found in EOpenHouse::GetDoorPosition()");
    return VisVector_cl(0.0f, 0.0f, 0.0f);
  }
  VisVector_cl local(0.0f, 0.0f, 0.0f);
  growarray<const EPrototypeDoor*> doors;
  AffectedDoors(door, doors);
  int counted = 0;
  for (int i = 0; i < doors.GetCount(); ++i) {
    const DoorRecord* record = GetDoorRecord(doors[i]->mId);
    if (record == nullptr) continue;
    // The offset is applied in each door's own frame before its rotation, so 60 along x is always
    // in front of that door, however it is turned in the house.
    local += DoorFramePoint(*doors[i], record->centre + offset);
    ++counted;
  }
  // Averaging gives the middle of a grouped door. Points (310, 0, 0) and (310, 100, 0) sum to
  // (620, 100, 0) and become (310, 50, 0). With no record at all, local stays zero and the house's
  // position results.
  if (counted > 1) local = local * (1.0f / float(counted));
  return mPosition + mRotation * local;
}

void EOpenHouse::GetEntrancePosition(VisVector_cl& out, bool front) const {
  const EPrototypeDoor* entrance = EntranceDoor();
  if (entrance == nullptr) {
    LogPrintf("?open house has NO entrance door!");
    out = mPosition;
    return;
  }
  out = GetDoorPosition(entrance->mId, front);
}

VisMatrix3x3_cl EOpenHouse::GetEntranceRotation() const {
  const EPrototypeDoor* entrance = EntranceDoor();
  // The door's rotation is applied first and the house's after it, the same order as in
  // GetDoorPosition.
  return entrance != nullptr ? mRotation * entrance->mRotation : mRotation;
}

void EOpenHouse::UpdateDoors() {
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) n->value.motion.Update();
}

void EOpenHouse::RestoreDoorStates() {
  // The flag alone hides nothing. After a load the parts are new and visible, so the opened
  // display is applied to them again.
  if (mOpened) SetUpperPartsVisible(false);
  // The doors' motions came with the block: the animations are played again for the models, but
  // a sliding door keeps the motion it was saved with (replayed, it lost its durations and a
  // door still opening stood open at once).
  std::vector<std::pair<int32_t, EDoorMotion>> saved;
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) saved.emplace_back(n->key, n->value.motion);
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) {
    if (n->value.state != kDoorOpen && n->value.state != kDoorOpenForGood) continue;
    // Closing first takes an open door to state 1 and opening takes it back to 2, both with
    // duration 0. A door open for good stays at 3 through both calls.
    PlayDoorAnim(n->key, false, 0.0f);
    PlayDoorAnim(n->key, true, 0.0f);
  }
  for (const auto& [id, motion] : saved)
    if (DoorRecord* record = GetDoorRecord(id)) record->motion = motion;
}

// ---------------------------------------------------------------- door states

void EOpenHouse::BuildDoorStates() {
  const PrototypeOpenHouse* house = HousePrototype();
  if (house == nullptr) return;
  // A state copy takes only the animation tables from this method; its door records are not built
  // here.
  const bool twin = gScene != nullptr && gScene->mCreatingStateCopy[0];
  for (int i = 0; i < house->mDoors.GetCount(); ++i) {
    const auto* door = static_cast<const EPrototypeDoor*>(house->mDoors[i]);
    if (door == nullptr) continue;
    DoorRecord record;
    record.id = door->mId;
    // The prototype's action type gives the starting state: 16 open, 17 locked, 18 open for good.
    switch (door->mActionType) {
      case 16: record.state = kDoorOpen; break;
      case 17: record.state = kDoorLocked; break;
      case 18: record.state = kDoorOpenForGood; break;
      // 0 and every value the editor does not offer: closed.
      default: record.state = kDoorClosed; break;
    }
    auto* part = mDoorParts.Find(door->mId);
    VisBaseEntity_cl* entity = part != nullptr ? part->value.mEntity : nullptr;
    // Only sliding doors with a loaded model have sequences to collect. Names are compared in
    // lower case, so "Open" and "OPEN" both serve.
    if (door->mDoorType == 1 && entity != nullptr && entity->GetModel() != nullptr) {
      VisModelInterface_cl* model = entity->GetModel();
      for (int s = 0; s < model->GetSequenceCount(1); ++s) {
        const char* name = model->GetSequenceName(1, s);
        if (name == nullptr) continue;
        BLString lower(name);
        lower.ToLower();
        maptree<int32_t, DoorAnimation>* table = lower == "open"     ? &mOpenAnimations
                                                 : lower == "close"  ? &mCloseAnimations
                                                 : lower == "closed" ? &mClosedAnimations
                                                                     : nullptr;
        // Other names are passed over, and the first sequence of a name is kept, also when this
        // method runs again for the same door.
        if (table == nullptr || table->Find(door->mId) != nullptr) continue;
        DoorAnimation animation;
        animation.name = lower;
        animation.sequence = model->GetSequence(1, s);
        table->Insert(door->mId, animation);
      }
    }
    if (twin) continue;
    if (entity != nullptr) {
      VisBoundingBox_cl box;
      if (entity->GetModel() != nullptr && entity->GetModel()->GetModelBoundingBox(box) && box.IsValid()) {
        const VisVector_cl c = box.GetCenter();
        // The height is dropped, so positions made from the centre lie at the level of the door's
        // origin and not halfway up the door.
        record.centre.Set(c.x, c.y, 0.0f);
      }
    }
    record.motion = EDoorMotion(this, door, entity);
    // An existing record keeps its state and motion, so running this again does not reset a door
    // that has moved since.
    if (mDoorStates.Find(door->mId) != nullptr) continue;
    const int state = record.state;
    mDoorStates.Insert(door->mId, record);
    // The record must be in the table before this call, because PlayDoorAnim finds the motion
    // through it. Duration 0 puts the door in its open pose without a visible swing.
    if (state == kDoorOpen || state == kDoorOpenForGood) PlayDoorAnim(door->mId, true, 0.0f);
  }
}
