// EOpenHouse: its map block, its save state (save games and the state twins)
// and its network update from the host to the clients.
#include "app/loadtimeprofiler.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "units/eperson.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/escene.h"
#include "world/prototypeopenhouse.h"
#include "world/scenelink.h"

namespace openhousestate {

// ReadPart takes the fields back in exactly this order. A field added here must be added there at
// the same place, or everything after it in the archive is misread.
void WritePart(Archive& a, const ChildModel& part) {
  a.Write(static_cast<int>(part.mId));
  a.Write(part.mEnabled);
  a.Write(part.mRotation);
  a.Write(part.mOffset);
  a.Write(static_cast<int>(part.mBurnMask));
  a.Write(part.mEmitter);
}

bool ReadPart(ArchiveBlockReader& in, Archive& a, ChildModel& part) {
  int32_t id = 0, mask = 0;
  bool enabled = false, emitter = false;
  VisMatrix3x3_cl rotation;
  VisVector_cl offset;
  if (!in.Int(id, "a part's id") || !in.Bool(enabled, "a part's switch")) return false;
  if (a.Read(rotation) == 0) return in.Fail("cut off in a part's rotation");
  if (!in.Vector(offset, "a part's offset") || !in.Int(mask, "a part's mask") || !in.Bool(emitter, "a part's flag"))
    return false;
  // The target is assigned only after every field was read, so a cut record leaves it as it was.
  part = ChildModel(id, enabled);
  part.mRotation = rotation;
  part.mOffset = offset;
  part.mBurnMask = mask;
  part.mEmitter = emitter;
  return true;
}

void WriteParts(Archive& a, const ChildModelMap& parts) {
  a.WriteUInt(static_cast<unsigned int>(parts.GetCount()));
  for (auto* n = parts.First(); n != nullptr; n = parts.Next(n)) {
    // The map key is written besides the part's own id, and ReadParts takes both back.
    a.Write(static_cast<int>(n->key));
    WritePart(a, n->value);
  }
}

bool ReadParts(ArchiveBlockReader& in, Archive& a, ChildModelMap& parts) {
  uint32_t count = 0;
  // The count is bounded before the loop, so a damaged archive cannot ask for an endless number of
  // parts.
  if (!in.Count(count, EOpenHouse::kMaxParts, 8, "parts")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t key = 0;
    ChildModel part;
    if (!in.Int(key, "a part's key") || !ReadPart(in, a, part)) return false;
    // A repeated key overwrites the earlier part, so the last one in the archive wins.
    if (auto* old = parts.Find(key))
      old->value = part;
    else
      parts.Insert(key, part);
  }
  return true;
}

void WritePersons(Archive& a, const growarray<EPerson*>& persons) {
  a.Write(static_cast<int>(persons.GetCount()));
  // Persons are stored by id, not by pointer. An empty entry becomes -1, which keeps the written
  // count correct.
  for (int i = 0; i < persons.GetCount(); ++i) a.Write(static_cast<int>(persons[i] != nullptr ? persons[i]->mID : -1));
}

bool ReadPersonIds(ArchiveBlockReader& in, growarray<int32_t>& ids) {
  int32_t count = 0;
  if (!in.Int(count, "a person count")) return false;
  // The count is signed, so a negative one is refused before the cast. Without that test -1 would
  // still fail the upper bound, but only by turning into a huge number.
  if (count < 0 || uint32_t(count) > EOpenHouse::kMaxPersons) return in.Fail("%d persons inside", count);
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, "the persons inside")) return false;
    ids.Add(id);
  }
  return true;
}

}  // namespace openhousestate

// ---------------------------------------------------------------- the map block

bool EOpenHouse::WriteToMap(BLFile* file) {
  if (!EGenericObject::WriteToMap(file)) return false;
  const uint32_t version = kMapVersion;
  return file->Write(&version, 4) == 4;
}

bool EOpenHouse::ReadFromMap(BLFile* file) {
  GetLoadTimeProfiler().Begin("OpenHouse");
  // The reading sits in a lambda so that each early return still reaches the profiler's End call
  // below.
  auto read = [&]() {
    if (!EGenericObject::ReadFromMap(file)) return false;
    uint32_t version = 0;
    if (file->Read(&version, 4) != 4) {
      LogPrintf("?Open house %d: block cut off before its version", mID);
      return false;
    }
    // Older versions are accepted as they are: 256 and 257 pass, 258 is refused.
    if (version > kMapVersion) {
      LogPrintf("?Invalid open house version %u of open house %d (at most %u)", version, mID, kMapVersion);
      return false;
    }
    LoadModel(nullptr);
    // The house joins the scene before its doors are adjusted. A failure here makes the whole read
    // fail.
    if (gScene == nullptr || gScene->AddActor(this, false, true) == nullptr) return false;
    const PrototypeOpenHouse* house = HousePrototype();
    if (house != nullptr)
      for (int i = 0; i < house->mDoors.GetCount(); ++i) {
        const auto* door = static_cast<const EPrototypeDoor*>(house->mDoors[i]);
        DoorRecord* record = door != nullptr && door->mEntrance ? GetDoorRecord(door->mId) : nullptr;
        if (record == nullptr) continue;
        // The house's flag overrules the prototype for entrance doors. With OF_LOCKED set, a door
        // built open becomes locked. Without it, a door built locked becomes closed, while one
        // built open stays open. Inner doors keep their prototype state.
        if (IsFlagSet(OF_LOCKED))
          record->state = kDoorLocked;
        else if (record->state == kDoorLocked)
          record->state = kDoorClosed;
      }
    return true;
  };
  const bool ok = read();
  GetLoadTimeProfiler().End("OpenHouse");
  return ok;
}

// ---------------------------------------------------------------- the save state

bool EOpenHouse::SerializeTo(Archive& a) {
  // SerializeFrom reads in this same order: the base, walls, doors, ceiling, opened flag, door
  // records, persons, then the flags and the jump pad.
  if (!EGenericObject::SerializeTo(a)) return false;
  openhousestate::WriteParts(a, mWallParts);
  openhousestate::WriteParts(a, mDoorParts);
  openhousestate::WritePart(a, mCeiling);
  a.Write(mOpened);
  a.WriteUInt(static_cast<unsigned int>(mDoorStates.GetCount()));
  for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) {
    a.Write(static_cast<int>(n->key));
    a.Write(static_cast<int>(n->value.state));
    a.Write(n->value.centre);
    if (!n->value.motion.SerializeTo(a)) return false;
  }
  openhousestate::WritePersons(a, mSquadPersons);
  openhousestate::WritePersons(a, mNonSquadPersons);
  a.Write(mCeilingForcedOpen);
  a.Write(mLadderInstalled);
  a.Write(static_cast<int>(mJumppadState));
  a.Write(static_cast<int>(mJumppadId));
  a.Write(mLadderBasketAtHouse);
  // The registered states come last and depend on the archive's version, with the same test as in
  // SerializeFrom, so that both sides agree on whether the table is there.
  if (a.GetVersion() >= static_cast<int>(EScene::kHouseRouterDoorsVersion)) {
    a.WriteUInt(static_cast<unsigned int>(mDoorStates.GetCount()));
    for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) {
      a.Write(static_cast<int>(n->key));
      a.Write(static_cast<int>(n->value.registeredState));
    }
  }
  return true;
}

bool EOpenHouse::SerializeFrom(Archive& a) {
  if (!EGenericObject::SerializeFrom(a)) return false;
  const ElementBlockName name("Open house", mID);
  ArchiveBlockReader in(a, name.Text());
  // A state copy only holds values to compare with. For it, the releasing and building of parts
  // and the lighting below are skipped.
  const bool twin = mIsTwin || (gScene != nullptr && gScene->mCreatingStateCopy[0]);
  // The parts are released while the old maps still stand, since the assignments below overwrite
  // them.
  if (!twin) ReleaseParts();
  ChildModelMap walls, doors;
  ChildModel ceiling(-1, false);
  // Reading goes into local maps, so an archive cut off in the parts does not leave half of them
  // in the members.
  if (!openhousestate::ReadParts(in, a, walls) || !openhousestate::ReadParts(in, a, doors) ||
      !openhousestate::ReadPart(in, a, ceiling))
    return false;
  mWallParts = walls;
  mDoorParts = doors;
  mCeiling = ceiling;
  if (!twin) {
    // BuildDoorStates keeps any record it finds, so the table is emptied before the children are
    // made anew from the loaded parts.
    mDoorStates.Clear();
    InitChildren();
  }
  if (!in.Bool(mOpened, "the opened flag")) return false;
  uint32_t count = 0;
  if (!in.Count(count, kMaxParts, 20, "door states")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0, state = kDoorClosed;
    VisVector_cl centre;
    if (!in.Int(id, "a door's id") || !in.Int(state, "a door's state") || !in.Vector(centre, "a door's centre"))
      return false;
    const EPrototypeDoor* door = FindPrototypeDoor(id);
    auto* part = mDoorParts.Find(id);
    DoorRecord record;
    record.id = id;
    record.state = state;
    record.centre = centre;
    // The motion is tied to the entity of the new part, as the old one was released. It is made
    // and read even for a door that is skipped below, because its bytes must be taken from the
    // archive to reach the next door.
    record.motion = EDoorMotion(this, door, part != nullptr ? part->value.mEntity : nullptr);
    if (!record.motion.SerializeFrom(a)) return in.Fail("the motion of door %d could not be read", id);
    if (door == nullptr || part == nullptr) {
      // The prototype no longer lists the door: its saved state has no part
      // to go to.
      LogPrintf("?Open house %d: the saved state of door %d is skipped; the prototype has no such door", mID, id);
      continue;
    }
    // The saved record replaces the one with the same id, so the saved state wins over the
    // prototype's starting state.
    if (auto* old = mDoorStates.Find(id))
      old->value = record;
    else
      mDoorStates.Insert(id, record);
  }
  growarray<int32_t> squad, others;
  if (!openhousestate::ReadPersonIds(in, squad) || !openhousestate::ReadPersonIds(in, others)) return false;
  mSquadPersons.Clear();
  // Both lists are cleared only after both id lists were read, so a cut archive leaves the old
  // ones in place.
  mNonSquadPersons.Clear();
  for (int i = 0; i < squad.GetCount(); ++i)
    if (EPerson* person = gScene != nullptr ? gScene->GetPerson(squad[i]) : nullptr) mSquadPersons.Add(person);
  // Ids that the scene cannot resolve are dropped, -1 entries included if no person has that id. A
  // client reads the non-squad ids too, to stay in step, but leaves that list empty.
  if (!GetSceneLink().IsClient())
    for (int i = 0; i < others.GetCount(); ++i)
      if (EPerson* person = gScene != nullptr ? gScene->GetPerson(others[i]) : nullptr) mNonSquadPersons.Add(person);
  if (!in.Bool(mCeilingForcedOpen, "the forced-open flag") || !in.Bool(mLadderInstalled, "the ladder flag") ||
      !in.Int(mJumppadState, "the jump pad state") || !in.Int(mJumppadId, "the jump pad") ||
      !in.Bool(mLadderBasketAtHouse, "the basket flag"))
    return false;
  // An older archive has no such table. Its records keep a registeredState of 0, so
  // GetRouterDoorState falls back to the current state.
  if (a.GetVersion() >= static_cast<int>(EScene::kHouseRouterDoorsVersion)) {
    if (!in.Count(count, kMaxParts, 8, "registered door states")) return false;
    for (uint32_t i = 0; i < count; ++i) {
      int32_t id = 0, state = 0;
      if (!in.Int(id, "a registered door") || !in.Int(state, "a registered door's state")) return false;
      // The valid range is 0, for not registered, up to 4, for locked. An id without a record is
      // read and ignored.
      if (state < 0 || state > kDoorLocked) return in.Fail("door %d has the unknown registered state %d", id, state);
      if (DoorRecord* record = GetDoorRecord(id)) record->registeredState = state;
    }
    // The route finder gets the boxes the saved house had.
    mRegisterSavedDoors = !twin && mRouterRegistered;
  }
  if (!twin) UpdateLighting();
  // This runs last because it needs mOpened, the loaded parts and the final door states.
  RestoreDoorStates();
  return true;
}

// ---------------------------------------------------------------- the network update

int EOpenHouse::WriteNetUpdate(MemoryArchive* stream, int mode) {
  // The twin holds the state last sent. Each value below is compared with it and copied to it once
  // written, so a change goes out once.
  auto* twin = static_cast<EOpenHouse*>(mStateTwin);
  int result = EGenericObject::WriteNetUpdate(stream, mode);
  if (twin == nullptr) return result;
  const bool ceiling = mCeilingForcedOpen != twin->mCeilingForcedOpen;
  const bool ladder = mLadderInstalled != twin->mLadderInstalled;
  const bool basket = mLadderBasketAtHouse != twin->mLadderBasketAtHouse;
  const bool jumppad = mJumppadState != twin->mJumppadState || mJumppadId != twin->mJumppadId;
  const bool light = mHouseLightMode != twin->mHouseLightMode;
  // Mode 0 writes nothing of the house's own and only rates the urgency. Ceiling, jump pad or
  // light give 2; doors, ladder or basket raise a lower result to 1. A base result of 0 with a
  // changed ladder gives 1.
  if (mode == 0) {
    if (ceiling || jumppad || light) return 2;
    if (mDoorStatesChanged || ladder || basket) return result > 1 ? result : 1;
    return result;
  }
  if (stream == nullptr) return result;
  // Called after anything was written: the staleness starts again from 0 and the result is at
  // least 1.
  auto changed = [&]() {
    mNetStaleness = 0;
    if (result < 1) result = 1;
  };
  // The lists follow their flags in mode 1 only: the flags say so, so that a
  // reader stays in step whatever mode wrote.
  const bool sendDoors = mDoorStatesChanged && mode == 1;
  // The flag is written even when no list follows, because ReadNetUpdate always reads it. In any
  // mode but 1 mDoorStatesChanged stays set, so the doors wait for the next mode 1 update.
  stream->Write(sendDoors);
  if (sendDoors) {
    growarray<const DoorRecord*> sent;
    for (auto* n = mDoorStates.First(); n != nullptr; n = mDoorStates.Next(n)) {
      const DoorRecord* old = twin->GetDoorRecord(n->key);
      // Only doors that differ from the twin are sent. A door opened and closed again since the
      // last update leaves the list empty, and a count of 0 is written.
      if (old == nullptr || old->state != n->value.state) sent.Add(&n->value);
    }
    stream->Write(static_cast<int>(sent.GetCount()));
    for (int i = 0; i < sent.GetCount(); ++i) {
      stream->Write(static_cast<int>(sent[i]->id));
      stream->Write(static_cast<int>(sent[i]->state));
      if (DoorRecord* old = twin->GetDoorRecord(sent[i]->id))
        old->state = sent[i]->state;
      else {
        // The twin had no record for this door. It gets one with id and state only, which is all
        // the comparison needs.
        DoorRecord copy;
        copy.id = sent[i]->id;
        copy.state = sent[i]->state;
        twin->mDoorStates.Insert(copy.id, copy);
      }
    }
    mDoorStatesChanged = false;
    changed();
  }
  // Writes one bool for an unchanged value and two for a changed one. Unlike the doors, jump pad
  // and light, these three go out in every mode except 0.
  auto flag = [&](bool differs, bool value, bool& twinValue) {
    stream->Write(differs);
    if (!differs) return;
    stream->Write(value);
    twinValue = value;
    changed();
  };
  flag(ceiling, mCeilingForcedOpen, twin->mCeilingForcedOpen);
  flag(ladder, mLadderInstalled, twin->mLadderInstalled);
  flag(basket, mLadderBasketAtHouse, twin->mLadderBasketAtHouse);
  stream->Write(jumppad && mode == 1);
  if (jumppad && mode == 1) {
    stream->Write(static_cast<int>(mJumppadState));
    stream->Write(static_cast<int>(mJumppadId));
    twin->mJumppadState = mJumppadState;
    twin->mJumppadId = mJumppadId;
    changed();
  }
  stream->Write(light && mode == 1);
  if (light && mode == 1) {
    stream->Write(static_cast<int>(mHouseLightMode));
    twin->mHouseLightMode = mHouseLightMode;
    changed();
  }
  return result;
}

// Reads in the exact order of WriteNetUpdate. A failed read in the door block ends the method,
// while later failures leave the value concerned unchanged.
void EOpenHouse::ReadNetUpdate(MemoryArchive* stream) {
  EGenericObject::ReadNetUpdate(stream);
  if (stream == nullptr) return;
  auto* twin = static_cast<EOpenHouse*>(mStateTwin);
  bool doors = false;
  if (stream->Read(doors) == 0) return;
  if (doors) {
    int count = 0;
    if (stream->Read(count) == 0) return;
    // Each door takes two ints, so 100 doors need 800 bytes left in the stream. The product is
    // formed in 64 bits so that it cannot overflow.
    if (count < 0 || uint32_t(count) > kMaxParts || int64_t(count) * 8 > stream->GetBytesLeft()) {
      LogPrintf("?Open house %d: a network update holds %d doors", mID, count);
      return;
    }
    for (int i = 0; i < count; ++i) {
      int id = 0, state = 0;
      if (stream->Read(id) == 0 || stream->Read(state) == 0) return;
      DoorRecord* record = GetDoorRecord(id);
      // Both ints were already read, so skipping an unknown door keeps the stream in step.
      if (record == nullptr) continue;
      if (state == kDoorOpen) {
        // OpenDoor acts only on a closed door, so the state is set to closed first. A door locked
        // here that arrives as open goes from 4 to 1 to 2 and plays its opening. The closing case
        // does the same the other way round.
        record->state = kDoorClosed;
        OpenDoor(id);
      } else if (state == kDoorClosed) {
        record->state = kDoorOpen;
        CloseDoor(id);
      } else if (state == kDoorOpenForGood) {
        BreakDoor(id);
      } else {
        // Locked, or any other value, is stored without moving the door or telling the route
        // finder.
        record->state = state;
      }
    }
  }
  // An absent flag leaves the value alone, matching the single false that the writer sends for no
  // change.
  auto flag = [&](bool& value) {
    bool present = false;
    if (stream->Read(present) == 0 || !present) return;
    bool read = false;
    if (stream->Read(read) != 0) value = read;
  };
  flag(mCeilingForcedOpen);
  flag(mLadderInstalled);
  flag(mLadderBasketAtHouse);
  // On the reading side the twin remembers what the display was last judged with. The ladder flag
  // is not compared, as ShouldBeOpen does not look at it.
  if (twin != nullptr &&
      (twin->mCeilingForcedOpen != mCeilingForcedOpen || twin->mLadderBasketAtHouse != mLadderBasketAtHouse)) {
    twin->mCeilingForcedOpen = mCeilingForcedOpen;
    twin->mLadderBasketAtHouse = mLadderBasketAtHouse;
    UpdateOpenCloseState();
  }
  bool jumppad = false;
  if (stream->Read(jumppad) != 0 && jumppad) {
    int state = 0, id = 0;
    // State and id are taken over together or not at all.
    if (stream->Read(state) != 0 && stream->Read(id) != 0) {
      mJumppadState = state;
      mJumppadId = id;
    }
  }
  bool light = false;
  if (stream->Read(light) != 0 && light) {
    int mode = 0;
    // The mode goes through SetHouseLight instead of being assigned, so that the lights follow it.
    if (stream->Read(mode) != 0) SetHouseLight(mode);
  }
}
