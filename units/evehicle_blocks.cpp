// EVehicle: the save block and the "Vehicle" map block, each behind the
// generic object's part, with the controller's part at its fixed place.
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototypevehicle.h"
#include "world/scenelink.h"

namespace {

constexpr const char* kAsfLoadedModel = "mod:/Models/Vehicles/TEC/asf2";
constexpr const char* kTrainRunningSound = "mod:Audio/FX/Vehicles/Train06.wav";

// Puts the count first and then the records in the map's own order. ReadSaveChildren reads them
// back the same way, so a change to one must be made in the other.
void WriteChildren(Archive& a, const ChildModelMap& children) {
  a.Write(static_cast<unsigned int>(children.GetCount()));
  for (auto* n = children.First(); n != nullptr; n = children.Next(n)) n->value.Write(a);
}

// Free seats are not written as -1: ReadSlots refuses a negative id and more than kMaxSeats
// entries. The number of seats follows separately, as the maximum.
void WriteSlots(Archive& a, const std::vector<int32_t>& slots) {
  a.Write(static_cast<int>(slots.size()));
  for (int32_t id : slots) a.Write(static_cast<int>(id));
}

// A path name of the map block: narrow before version 263.
bool MapPath(FileBlockReader& in, uint32_t version, BLWString& out, const char* field) {
  // Version 262 holds a narrow string that is widened here, version 263 a wide one. A failed
  // narrow read leaves the target as it was.
  if (version >= 263) return in.Wide(out, field);
  BLString narrow;
  if (!in.Narrow(narrow, field)) return false;
  out = narrow.ToWide();
  return true;
}

// The 4-byte sizes of a ChildModel record after its id: int32, bool, matrix,
// vector, int32, bool (tags not counted).
constexpr int32_t kChildRecordBytes = 4 + 4 + 1 + 36 + 12 + 4 + 1;

}  // namespace

// ---------------------------------------------------------------- save block

bool EVehicle::SerializeTo(Archive& a) {
  // The block has a fixed order that SerializeFrom and ReadSaveTail repeat step by step. A field
  // added, dropped or moved here must change there too, behind a stream version check if older
  // saves are still to load.
  if (!EGenericObject::SerializeTo(a)) return false;
  WriteChildren(a, mDoors);
  WriteChildren(a, mWheels);
  WriteChildren(a, mSuperstructures);
  WriteSlots(a, mPassengers);
  a.Write(static_cast<int>(mMaxPassengers));
  WriteSlots(a, mTransports);
  a.Write(static_cast<int>(mMaxTransports));
  // The id is taken from the object that was found, not from mFireObjectId, so a vehicle without a
  // fire object writes -1.
  EFireObject* fire = GetFireObject();
  a.Write(static_cast<int>(fire != nullptr ? fire->mID : -1));
  a.Write(mEnergy);
  a.Write(mMaxEnergy);
  a.Write(mDestroyed);
  // The door's id goes ahead of its motion because the reader needs it to find the prototype door
  // and the entity before it can build the motion that reads the rest.
  a.Write(static_cast<unsigned int>(mDoorMotions.GetCount()));
  for (auto* n = mDoorMotions.First(); n != nullptr; n = mDoorMotions.Next(n)) {
    a.Write(static_cast<int>(n->key));
    if (!n->value.SerializeTo(a)) return false;
  }
  a.Write(mRocking);
  a.Write(mRockTime);
  // Holds the place of the reserved value, which SerializeFrom reads and ignores. Without it the
  // type behind it would be read from the wrong place.
  a.Write(0);
  // The type must precede the controller's part: the reader installs the controller of this type
  // and then lets it read its own fields.
  a.Write(static_cast<int>(GetVehicleType()));
  if (mRole == nullptr || !mRole->SerializeTo(a)) return false;
  a.Write(mParking);
  a.Write(mStandardPath);
  a.Write(mSecondPath);
  a.Write(mBurning);
  a.Write(mSmoking);
  a.Write(mJumpBaseZ);
  a.Write(mJumpTime);
  a.Write(mJumping);
  a.Write(mEnclosedPerson);
  a.Write(static_cast<int>(mSiren));
  a.Write(mRollPlusSide);
  a.Write(mRollMinusSide);
  // Both names come before the effect states, since ReadEffectState creates a missing effect by
  // its name before reading into it.
  a.Write(mSmokeEffectName);
  a.Write(mWreckEffectName);
  // The flag tells the reader whether a state follows. The wreck effect's flag stands behind the
  // smoke effect's state, not beside the first flag.
  a.Write(mSmokeEffect != nullptr);
  if (mSmokeEffect != nullptr) a.Write(mSmokeEffect);
  a.Write(mWreckEffect != nullptr);
  if (mWreckEffect != nullptr) a.Write(mWreckEffect);
  a.Write(mPendingDamage);
  a.Write(mRepairing);
  a.Write(mResistanceShot);
  a.Write(mHitByFlightShot);
  a.Write(mBrakeLightTime);
  a.Write(mSmokeTime);
  a.Write(mSmokeLevelDuration);
  a.Write(static_cast<int>(mSmokeLayerBase.size()));
  for (float value : mSmokeLayerBase) a.Write(value);
  a.Write(mIncidentVehicle);
  // mNumWaggons must equal the length of mWaggons. The reader takes this many pairs of id and
  // offset, so a difference would shift all that follows.
  a.Write(static_cast<int>(mNumWaggons));
  for (auto* n = mWaggons.GetHead(); n != nullptr; n = n->next) {
    a.Write(static_cast<int>(n->value.mId));
    a.Write(n->value.mOffset);
  }
  // The reader uses this number just to tell -1 (no sound) from a running sound; the handle itself
  // is not taken over.
  a.Write(static_cast<int>(mTrainSound));
  if (a.GetVersion() >= kSirenFileStreamVersion) a.Write(mSirenFile);
  a.Write(static_cast<int>(mIncident));
  return a.Write(static_cast<int>(mVoiceNumber)) != 0;
}

// Reads one of the three child maps. For a state copy the records are still read, to bring the
// stream to the next field, but then dropped. When an id occurs twice, the first record stays and
// the later one is ignored.
bool EVehicle::ReadSaveChildren(Archive& a, ChildModelMap& into, bool copy, const char* field) {
  ArchiveBlockReader in(a, "Vehicle");
  uint32_t count = 0;
  if (!in.Count(count, uint32_t(kMaxChildEntities), 4 + kChildRecordBytes, field)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    ChildModel record;
    if (!record.Read(a) || a.IsDamaged()) return in.Fail("vehicle %d: %s cut off", mID, field);
    if (!copy && into.Find(record.mId) == nullptr) into.Insert(record.mId, record);
  }
  return true;
}

namespace {

// Fills a list of its own and swaps it in at the end, so a cut-off or refused record leaves the
// old seats untouched. An id of 0 passes, -1 does not.
bool ReadSlots(ArchiveBlockReader& in, int32_t vehicle, std::vector<int32_t>& slots, const char* field) {
  uint32_t count = 0;
  if (!in.Count(count, uint32_t(EVehicle::kMaxSeats), 4, field)) return false;
  std::vector<int32_t> read(count, 0);
  for (int32_t& id : read) {
    if (!in.Int(id, field)) return false;
    if (id < 0) return in.Fail("vehicle %d: %s hold the id %d", vehicle, field, id);
  }
  slots.swap(read);
  return true;
}

}  // namespace

// Restores the vehicle in two modes. A normal load rebuilds the entities, the fire link, the
// wreck's look and the train sound. A state copy reads the same bytes but takes over plain values
// and skips those steps, so new code with an effect on the world belongs behind the check of the
// copy flag.
bool EVehicle::SerializeFrom(Archive& a) {
  if (!EGenericObject::SerializeFrom(a)) return false;
  ArchiveBlockReader in(a, "Vehicle");
  EScene* scene = gScene;
  const SceneLink& link = GetSceneLink();
  const bool copy = scene != nullptr && scene->mCreatingStateCopy[0];
  // The entities go before the maps are cleared, because the records hold the pointers to them.
  if (!copy) {
    RemoveChildEntities();
    mDoors.Clear();
    mWheels.Clear();
    mSuperstructures.Clear();
  }
  if (!ReadSaveChildren(a, mDoors, copy, "door entities") || !ReadSaveChildren(a, mWheels, copy, "wheel entities") ||
      !ReadSaveChildren(a, mSuperstructures, copy, "superstructure entities"))
    return false;
  // Runs once all three maps are filled and before the door motions are read, which take their
  // entity pointers from the door records.
  if (!copy) {
    InitChildren();
    ApplyLightingVariant(0, 0);
  }
  int32_t maxPassengers = 0, maxTransports = 0, fire = -1;
  if (!ReadSlots(in, mID, mPassengers, "passenger seats") || !in.Int(maxPassengers, "the passenger count") ||
      !ReadSlots(in, mID, mTransports, "stretcher places") || !in.Int(maxTransports, "the stretcher count") ||
      !in.Int(fire, "the fire object"))
    return false;
  // Both limits are inclusive: 0 and 64 pass, -1 and 65 fail the load. The members are set after
  // the check, so a refused count never reaches them.
  if (maxPassengers < 0 || maxPassengers > kMaxSeats || maxTransports < 0 || maxTransports > kMaxSeats)
    return in.Fail("vehicle %d: seat counts %d and %d (0 to %d)", mID, maxPassengers, maxTransports, kMaxSeats);
  mMaxPassengers = maxPassengers;
  mMaxTransports = maxTransports;
  if (!copy) {
    // A fire the vehicle already has gives way when the save names another. With fire 12 present
    // and 40 saved, 12 is deleted and 40 linked; with -1 saved, 12 is deleted and no fire is
    // linked.
    EFireObject* current = GetFireObject();
    if (current != nullptr && current->mID != fire) DeleteFireObject();
    SetFireObject(scene != nullptr && fire != -1 ? scene->GetFireObject(fire) : nullptr);
  } else {
    // In these multiplayer modes the copy is left without a fire id. Otherwise it takes the saved
    // id if the scene knows that fire, and no fire is deleted in either case.
    const bool match = link.IsMultiplayer() && (link.GameMode() == 3 || link.GameMode() == 6 || link.GameMode() >= 9);
    mFireObjectId = !match && scene != nullptr && fire != -1 && scene->GetFireObject(fire) != nullptr ? fire : -1;
  }
  if (!in.Float(mEnergy, "the energy") || !in.Float(mMaxEnergy, "the maximum energy") ||
      !in.Bool(mDestroyed, "the wreck flag"))
    return false;
  uint32_t motions = 0;
  if (!in.Count(motions, uint32_t(kMaxChildEntities), 8, "door motions")) return false;
  mDoorMotions.Clear();
  for (uint32_t i = 0; i < motions; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "a door motion")) return false;
    // The door or its entity may be missing here. The motion is built and read all the same, since
    // its bytes must be consumed to reach the next one, but it is kept just when the prototype has
    // the door and the id is new.
    const EPrototypeDoor* door = FindPrototypeDoor(id);
    auto* entity = mDoors.Find(id);
    EDoorMotion motion(this, door, entity != nullptr ? entity->value.mEntity : nullptr);
    if (!motion.SerializeFrom(a) || a.IsDamaged()) return in.Fail("vehicle %d: door motion %d cut off", mID, id);
    if (door != nullptr && mDoorMotions.Find(id) == nullptr) mDoorMotions.Insert(id, motion);
  }
  int32_t reserved = 0, type = 0;
  if (!in.Bool(mRocking, "the rocking") || !in.Float(mRockTime, "the rocking time") ||
      !in.Int(reserved, "a reserved value") || !in.Int(type, "the vehicle type"))
    return false;
  // Must come before the controller reads: SetVehicleRole installs the controller that understands
  // the bytes which follow.
  SetVehicleRole(type);
  if (mRole == nullptr || !mRole->SerializeFrom(a)) return in.Fail("vehicle %d: the controller's part of type %d", mID, type);
  // Stands behind SetVehicleRole because GetVehicleType answers for the current controller. A type
  // 4 vehicle that carries something gets its loaded model back.
  if (GetVehicleType() == 4 && mCarriedObjects.GetCount() > 0) ChangeModel(kAsfLoadedModel);
  bool parking = false;
  if (!in.Bool(parking, "the parking") || !in.Wide(mStandardPath, "the standard path") ||
      !in.Wide(mSecondPath, "the second path"))
    return false;
  // A restored game's lights come back from their own records: parking switches none of them again.
  if (scene != nullptr && scene->mLoadingSave)
    mParking = parking;
  else
    SetParking(parking);
  // Both flags wait in locals until ApplyWreckLook has run, so the saved values stand whatever
  // that call does to them.
  bool burning = false, smoking = false;
  if (!in.Bool(burning, "the burning") || !in.Bool(smoking, "the smoke") || !in.Float(mJumpBaseZ, "the jump") ||
      !in.Float(mJumpTime, "the jump") || !in.Bool(mJumping, "the jump") ||
      !in.Wide(mEnclosedPerson, "the enclosed person") || !in.Int(mSiren, "the siren"))
    return false;
  if (mDestroyed && !copy) ApplyWreckLook();
  mBurning = burning;
  mSmoking = smoking;
  return ReadSaveTail(a);
}

// Continues at the point where SerializeFrom stopped, in the order of SerializeTo from the wheel
// rolls to the unit number. It must run after the controller's part and the siren handle have been
// read.
bool EVehicle::ReadSaveTail(Archive& a) {
  ArchiveBlockReader in(a, "Vehicle");
  const bool copy = gScene != nullptr && gScene->mCreatingStateCopy[0];
  if (a.IsDamaged() || a.Read(mRollPlusSide) == 0 || a.Read(mRollMinusSide) == 0)
    return in.Fail("vehicle %d: the wheel rolls cut off", mID);
  BLString smokeName, wreckName;
  bool smokePresent = false, wreckPresent = false;
  if (!in.Narrow(smokeName, "the smoke effect") || !in.Narrow(wreckName, "the wreck effect") ||
      !in.Bool(smokePresent, "the smoke effect"))
    return false;
  // Set before the states are read, because ReadEffectState is given these members as the names to
  // create the effects from.
  mSmokeEffectName = smokeName;
  mWreckEffectName = wreckName;
  if (smokePresent && !ReadEffectState(a, mSmokeEffect, mSmokeEffectName, copy)) return false;
  if (!in.Bool(wreckPresent, "the wreck effect")) return false;
  if (wreckPresent && !ReadEffectState(a, mWreckEffect, mWreckEffectName, copy)) return false;
  uint32_t layers = 0;
  if (!in.Float(mPendingDamage, "the pending damage") || !in.Bool(mRepairing, "the repair") ||
      !in.Float(mResistanceShot, "the shot resistance") || !in.Bool(mHitByFlightShot, "the shot from the air") ||
      !in.Float(mBrakeLightTime, "the brake lights") || !in.Float(mSmokeTime, "the smoke time") ||
      !in.Float(mSmokeLevelDuration, "the smoke level duration") ||
      !in.Count(layers, uint32_t(kMaxSmokeLayers), 4, "smoke layers"))
    return false;
  // Layers and waggons are collected in locals first, so a list that is cut off does not replace
  // the present one by half of itself.
  std::vector<float> base(layers, 0.0f);
  for (float& value : base)
    if (!in.Float(value, "a smoke layer")) return false;
  mSmokeLayerBase.swap(base);
  // The 16 is the size of one waggon: 4 bytes for its id and 12 for its offset.
  uint32_t waggons = 0;
  if (!in.Bool(mIncidentVehicle, "the incident flag") || !in.Count(waggons, uint32_t(kMaxWaggons), 16, "waggons"))
    return false;
  list<Waggon> read;
  for (uint32_t i = 0; i < waggons; ++i) {
    Waggon waggon;
    if (!in.Int(waggon.mId, "a waggon") || !in.Vector(waggon.mOffset, "a waggon")) return false;
    read.Append(waggon);
  }
  mWaggons = read;
  mNumWaggons = static_cast<int32_t>(waggons);
  int32_t trainSound = -1;
  if (!in.Int(trainSound, "the train sound")) return false;
  // A saved handle has no meaning in this run. If 7 was saved, the looping sound is started again
  // and its new handle stored; a state copy stays at -1 and silent.
  mTrainSound = -1;
  if (trainSound != -1 && !copy) mTrainSound = StartAttachedSound(kTrainRunningSound, true);
  BLWString siren;
  // Streams before version 279 hold no siren name, so reading one there would swallow the
  // incident's bytes. The condition must match the one in SerializeTo.
  if (a.GetVersion() >= kSirenFileStreamVersion && !in.Wide(siren, "the siren file")) return false;
  SetSirenFile(siren);
  int32_t number = -1;
  if (!in.Int(mIncident, "the incident") || !in.Int(number, "the unit number")) return false;
  // A state copy keeps the bare number and does not go through SetUnitNumber.
  if (!copy)
    SetUnitNumber(number);
  else
    mVoiceNumber = number;
  return true;
}

// Reads the state into the effect, which is created if missing. For a state copy, or when the
// effect could not be created, the data block is skipped instead so that the stream stays in step.
bool EVehicle::ReadEffectState(Archive& a, ParticleEffect*& effect, const BLString& name, bool copy) {
  if (!copy && effect == nullptr) effect = CreateNamedEffect(name);
  // A read that returns 0 still counts as success while the archive is undamaged; the load fails
  // just when both signs are bad.
  if (!copy && effect != nullptr) return a.Read(effect) != 0 || !a.IsDamaged();
  std::vector<uint8_t> skipped;
  if (!ReadDataBlock(a, skipped)) {
    LogPrintf("?Vehicle %d: the state of the effect \"%s\" is cut off", mID, name.Text());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- map block

bool EVehicle::WriteToMap(BLFile* file) {
  if (!EGenericObject::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  // Each field behind the version belongs to the layout of that number. A changed layout needs a
  // new kMapVersion and a branch in ReadMapFields that still reads the old one.
  out.UInt(kMapVersion);
  out.Float(mEnergy);
  out.Float(mMaxEnergy);
  out.Byte(mDestroyed ? 1 : 0);
  out.Byte(mParking ? 1 : 0);
  out.Wide(mStandardPath);
  out.Wide(mSecondPath);
  // The controller writes to the same file, so its block lands between the second path and the
  // enclosed person. ReadMapFields calls it at the same place.
  if (!out.Ok() || mRole == nullptr || !mRole->WriteToMap(file)) return false;
  out.Wide(mEnclosedPerson);
  out.Float(mResistanceShot);
  out.Float(mSmokeLevelDuration);
  // Writes the list the map gave, not mPassengers, so persons who boarded later do not become part
  // of the map.
  out.Int(static_cast<int32_t>(mMapPassengers.size()));
  for (int32_t id : mMapPassengers) out.Int(id);
  return out.Ok();
}

// Reads the fields by version. Below 257 there is one obsolete name, at 257 nothing, and from 258
// on the full set; in the first two cases the energy, paths and controller keep what they had.
bool EVehicle::ReadMapFields(BLFile* file, uint32_t version) {
  FileBlockReader in(file, "Vehicle");
  if (version < 257) {
    BLString ignored;
    return in.Narrow(ignored, "an obsolete name");
  }
  if (version == 257) return true;
  // The leading fields go to locals and reach the vehicle together, so a block cut off before the
  // end of the second path changes none of them.
  float energy = 0.0f, maxEnergy = 0.0f;
  uint8_t destroyed = 0, parking = 0;
  if (!in.Float(energy, "the energy") || !in.Float(maxEnergy, "the maximum energy") ||
      !in.Byte(destroyed, "the wreck flag"))
    return false;
  // Versions 258 to 260 have one more value between the wreck flag and the parking flag. It must
  // be read to reach the parking flag.
  if (version <= 260) {
    uint32_t dropped = 0;
    if (!in.UInt(dropped, "an obsolete value")) return false;
  }
  BLWString standard, second;
  if (!in.Byte(parking, "the parking") || !MapPath(in, version, standard, "the standard path") ||
      !MapPath(in, version, second, "the second path"))
    return false;
  mEnergy = energy;
  mMaxEnergy = maxEnergy;
  mDestroyed = destroyed != 0;
  mStandardPath = standard;
  mSecondPath = second;
  // Gives SetParking a known starting state, whatever the vehicle held before.
  mParking = false;
  SetParking(parking != 0);
  // The type is not in this block but comes from the prototype; without a vehicle prototype the
  // current type stays. The controller must be in place before its block is read.
  const PrototypeVehicle* prototype = VehiclePrototype();
  SetVehicleRole(prototype != nullptr ? prototype->mTaskType : GetVehicleType());
  if (mRole == nullptr || !mRole->ReadFromMap(file)) return in.Fail("vehicle %d: the controller's block", mID);
  // Versions 258 and 259 name no enclosed person, 260 to 262 hold a narrow name and later ones a
  // wide name. For 258 and 259 the member is left alone.
  if (version >= 260 && version <= 262) {
    BLString enclosed;
    if (!in.Narrow(enclosed, "the enclosed person")) return false;
    mEnclosedPerson = enclosed.ToWide();
  } else if (version >= 263 && !in.Wide(mEnclosedPerson, "the enclosed person")) {
    return false;
  }
  if (version >= 262 && !in.Float(mResistanceShot, "the shot resistance")) return false;
  // From 264 on the duration is in the file. An older block takes the prototype's value, or keeps
  // the present one when there is no prototype.
  if (version >= 264) {
    if (!in.Float(mSmokeLevelDuration, "the smoke level duration")) return false;
  } else if (prototype != nullptr) {
    mSmokeLevelDuration = prototype->mSmokeLevelDuration;
  }
  // Cleared ahead of the version check, so an older block, which has no list, does not keep ids
  // from an earlier read.
  mMapPassengers.clear();
  if (version < kMapVersion) return true;
  int32_t count = 0;
  if (!in.Count(count, kMaxSeats, 4, "the passengers")) return in.Fail("vehicle %d: the passengers", mID);
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "a passenger's id")) return false;
    // Stricter than the seats of a save block: here 0 is refused as well as negative ids.
    if (id <= 0) return in.Fail("vehicle %d: the passengers: id %d names no person", mID, id);
    mMapPassengers.push_back(id);
  }
  return true;
}

// Checks the version, reads the fields, then loads the model and enters the vehicle into the
// scene. The fire, dirt spot and seats follow after that, so a vehicle that fails earlier gets
// none of them.
bool EVehicle::ReadFromMap(BLFile* file) {
  if (!EGenericObject::ReadFromMap(file)) return false;
  FileBlockReader in(file, "Vehicle");
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) {
    LogPrintf("?Invalid actor version. Vehicle %d: block version %u is newer than %u", mID, version, kMapVersion);
    return false;
  }
  // Refuses 265 to 292; 264 and 293 themselves pass. ReadMapFields therefore meets no version
  // above 264 other than 293.
  if (version > kMapVersionBeforePassengers && version < kMapVersion) {
    LogPrintf("?Invalid actor version. Vehicle %d: block version %u lies between %u and %u, which were never written",
              mID, version, kMapVersionBeforePassengers, kMapVersion);
    return false;
  }
  if (!ReadMapFields(file, version)) return false;
  // Without a name there is nobody enclosed, so the flag is taken back. A name that is present
  // does not set the flag here.
  if (mEnclosedPerson.Length() == 0) mFlags &= ~OF_PERSON_ENCLOSED;
  LoadModel(nullptr);
  if (gScene == nullptr || gScene->AddActor(this, false, true) == nullptr) return false;
  const PrototypeVehicle* prototype = VehiclePrototype();
  // Read alone (not as a part of a map), the vehicle has its fire at once.
  if (!gScene->mReadingMap) MakeOwnFire();
  if (EFireObject* fire = GetFireObject())
    fire->SetMaterial(prototype != nullptr && prototype->mMaterial.Length() > 0 ? prototype->mMaterial
                                                                                : BLString("Standard"));
  // A vehicle placed in the map as a wreck gets its dirt spot here, if its prototype asks for one.
  if (mDestroyed && mPrototype != nullptr && mPrototype->mDirtSpot) LayDirtSpot();
  if (prototype != nullptr) {
    // The map block holds no seat counts, so they come from the prototype. Seats that already have
    // a maximum or an occupant are left as they are, separately for passengers and stretchers.
    if (mMaxPassengers == 0 && mPassengers.empty()) SetMaxPassengers(prototype->mNumPassengers, true);
    if (mMaxTransports == 0 && mTransports.empty()) SetMaxTransports(prototype->mNumTransports, true);
  }
  return true;
}
