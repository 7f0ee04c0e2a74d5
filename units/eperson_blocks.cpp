// EPerson: the "Person" map block with its version gates, the save state and
// the multiplayer change record, each behind the generic object's part.
#include <cmath>

#include "app/loadtimeprofiler.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blfilepath.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/screenoverlays.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/persontext.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypeperson.h"
#include "world/scenelink.h"

namespace {

// The bounds of the values a block may hold.
bool PersonStateKnown(int32_t state) {
  // The test uses only the first and last state, so it relies on the states being numbered without
  // gaps, 0 to 3.
  return state >= EPerson::PERSONSTATE_NORMAL && state <= EPerson::PERSONSTATE_DEAD;
}
// As with the states, only the ends of the range, 0 and 7, are compared.
bool InjuryReasonKnown(int32_t reason) { return reason >= INJUREREASON_UNKNOWN && reason <= INJUREREASON_CONTAM_BIO; }

// A sibling of a resolved prototype: its device and folder, its name with a
// suffix cut off and another added; empty unless the manager knows the file.
BLWString SiblingPrototype(const Prototype* prototype, const char* cut, const char16_t* add) {
  // With a made-up name, medic01 and the ending injured.z4p give medic01injured.z4p; cutting
  // injured from medic01injured and adding _single.z4p gives medic01_single.z4p. A name without
  // the ending to be cut is kept whole.
  if (prototype == nullptr) return BLWString(u"");
  BLWFilePath path(prototype->mFileName);
  BLWString name = path.mName;
  if (cut != nullptr && persontext::EndsWith(name.Text(), name.Length(), cut))
    name = name.Left(name.Length() - static_cast<int>(std::strlen(cut)));
  BLWString file = path.mDevice;
  file += path.mDirectory;
  file += name;
  file += BLWString(add);
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  // An empty name is the single sign of failure, whether the manager is absent or does not know
  // the file, so callers need only test the length.
  if (manager == nullptr || manager->GetPrototype(file) == nullptr) return BLWString(u"");
  return file;
}

// Version 258 stored the role's data without a block version. Only its length is needed here,
// because the bytes are skipped and not read into a role.
int RoleBytesOf258(int32_t role) {
  if (role == ROLE_CIVILIAN || role == ROLE_SQUAD) return 16;
  return role == ROLE_GANGSTER ? 40 : 12;
}

// The bytes are read in pieces of at most 64: a count of 100 takes 64 and then 36. A count of 0
// succeeds without reading.
bool SkipBytes(FileBlockReader& in, int count, const char* field) {
  uint8_t buffer[64];
  while (count > 0) {
    const int n = count < 64 ? count : 64;
    if (!in.Raw(buffer, n, field)) return false;
    count -= n;
  }
  return true;
}

// Paths are wide strings from version 266 on; older ones are narrow and are widened here, so
// callers see one type.
bool PathName(FileBlockReader& in, int32_t version, BLWString& out, const char* field) {
  if (version >= 266) return in.Wide(out, field);
  BLString narrow;
  if (!in.Narrow(narrow, field)) return false;
  out = narrow.ToWide();
  return true;
}

}  // namespace

BLWString EPerson::InjuredPrototypeName() const { return SiblingPrototype(mPrototype, nullptr, u"injured.z4p"); }

BLWString EPerson::SinglePrototypeName() const { return SiblingPrototype(mPrototype, "injured", u"_single.z4p"); }

// ---------------------------------------------------------------- map block

bool EPerson::WriteToMap(BLFile* file) {
  // The generic part goes first, as ReadFromMap expects. The order below is the file format:
  // ReadMapBody must read the same fields in the same order, and a new field needs a new version
  // with a gate there.
  if (!EGenericObject::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.Int(kMapVersion);
  out.Int(mEquipment);
  out.Int(mState);
  out.Float(mHealth);
  out.Float(mLife);
  out.Int(mInjuryReason);
  // Tables are written as a count followed by pairs of index and value, which lets the reader skip
  // an index it does not use.
  out.Int(3);
  for (int i = 0; i < 3; ++i) {
    out.Int(i);
    out.Byte(mContamination[i] ? 1 : 0);
  }
  out.Int(8);
  for (int i = 0; i < 8; ++i) {
    out.Int(i);
    out.Float(mResistance[i]);
  }
  out.Float(mInjuredLifeDrain);
  out.Float(mContaminationDamage);
  out.Float(mMedicalLifeGain);
  out.Byte(mBloodPuddle ? 1 : 0);
  out.Wide(mStandardPath);
  out.Wide(mEscapePath);
  // The role's block version and number come before its data, because the reader must create the
  // right role before that role can read its part.
  out.Int(PersonRoleInfo::kBlockVersion);
  out.Int(GetRole());
  // The role writes to the file itself, so the fields before it are checked first; without a role
  // no block can be completed.
  if (!out.Ok() || mRole == nullptr || !mRole->WriteToMap(file)) return false;
  out.Byte(mUseDefaultMessageGroup ? 1 : 0);
  out.Narrow(mMessageGroup);
  out.Int(mJumpCounter);
  out.Int(mIgnoreEnergy);
  out.Byte(mBehaviourDisabled ? 1 : 0);
  return out.Ok();
}

// Each version from the oldest to the newest is read here up to its last byte. The equipment is
// handed back instead of being set, since ReadFromMap puts it in the hands only after the model is
// loaded and the person is in the scene.
bool EPerson::ReadMapBody(BLFile* file, int32_t version, int32_t& equipment) {
  FileBlockReader in(file, "Person");
  // A block older than 257 holds nothing but one name, which is read to move past it and then
  // dropped; a block of 257 holds no fields at all. Both leave the members as they were.
  if (version < 257) {
    BLString ignored;
    return in.Narrow(ignored, "an obsolete name");
  }
  if (version == 257) return true;
  int32_t state = 0, reason = 0;
  float health = 0.0f, life = 0.0f;
  // Version 258 has a flat layout without counts. Everything is read into locals and checked
  // before any member is changed. The role number only serves to measure the data to be skipped;
  // the person keeps the role he has.
  if (version == 258) {
    uint8_t contamination[3], unused[3];
    float resistance[8], values[3];
    uint8_t puddle = 0;
    BLString standard, escape;
    int32_t role = 0;
    // The conditions are evaluated from left to right and stop at the first failure, so their
    // order is the order of the fields in the file.
    if (!in.Int(state, "the state") || !in.Float(health, "the health") || !in.Float(life, "the life") ||
        !in.Int(reason, "the injury reason") || !in.Raw(contamination, 3, "the contamination") ||
        !in.Raw(unused, 3, "three obsolete bytes") || !in.Floats(resistance, 8, "the resistances") ||
        !in.Floats(values, 3, "the life drain, damage and gain") || !in.Byte(puddle, "the blood puddle") ||
        !in.Narrow(standard, "the standard path") || !in.Narrow(escape, "the escape path") ||
        !in.Int(role, "the role") || !SkipBytes(in, RoleBytesOf258(role), "the obsolete role data"))
      return false;
    if (!PersonStateKnown(state) || !InjuryReasonKnown(reason))
      return in.Fail("person %d holds state %d and injury reason %d (0 to 3, 0 to 7)", mID, state, reason);
    mState = state;
    mHealth = health;
    mLife = life;
    mInjuryReason = reason;
    for (int i = 0; i < 3; ++i) mContamination[i] = contamination[i] != 0;
    for (int i = 0; i < 8; ++i) mResistance[i] = resistance[i];
    mInjuredLifeDrain = values[0];
    mContaminationDamage = values[1];
    mMedicalLifeGain = values[2];
    mBloodPuddle = puddle != 0;
    mStandardPath = standard.ToWide();
    mEscapePath = escape.ToWide();
    return true;
  }
  // Version 259 has no equipment field, and the caller's EQUIP_NONE stands.
  if (version >= 260 && !in.Int(equipment, "the equipment")) return false;
  if (!in.Int(state, "the state") || !in.Float(health, "the health") || !in.Float(life, "the life") ||
      !in.Int(reason, "the injury reason"))
    return false;
  // The checks come before the tables and long before the members are set, so a value out of range
  // stops the load with the state untouched.
  if (!PersonStateKnown(state) || !InjuryReasonKnown(reason))
    return in.Fail("person %d holds state %d and injury reason %d (0 to 3, 0 to 7)", mID, state, reason);
  // The flags start as false, so a kind missing from the table counts as not contaminated.
  bool contamination[3] = {false, false, false};
  int32_t count = 0;
  // Five bytes is the size of an entry, a four-byte index and a flag of one byte.
  if (!in.Count(count, kMaxMapTableEntries, 5, "contamination entries")) return false;
  // Before version 268 the table stands in the file twice. Both copies must be read to reach the
  // next field, but only the first is kept: version 267 makes passes 2 and 1 and stores in pass 2,
  // while 268 makes pass 1 alone and stores there.
  for (int pass = version < 268 ? 2 : 1; pass > 0; --pass)
    for (int32_t i = 0; i < count; ++i) {
      int32_t index = 0;
      uint8_t flag = 0;
      if (!in.Int(index, "a contamination entry") || !in.Byte(flag, "a contamination entry")) return false;
      // An index outside 0 to 2 is read and dropped, not treated as an error.
      if (pass == (version < 268 ? 2 : 1) && index >= 0 && index <= 2) contamination[index] = flag != 0;
    }
  float resistance[8];
  // Unlike the contamination, the resistances start from the person's present values, so a kind
  // the table leaves out keeps the one it had.
  for (int i = 0; i < 8; ++i) resistance[i] = mResistance[i];
  if (!in.Count(count, kMaxMapTableEntries, 8, "resistance entries")) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t index = 0;
    float value = 0.0f;
    if (!in.Int(index, "a resistance entry") || !in.Float(value, "a resistance entry")) return false;
    if (index >= 0 && index <= 7) resistance[index] = value;
  }
  float drain = 0.0f, damage = 0.0f, gain = 0.0f;
  uint8_t puddle = 0;
  BLWString standard, escape;
  int32_t roleVersion = 0, role = 0;
  if (!in.Float(drain, "the life drain") || !in.Float(damage, "the contamination damage") ||
      !in.Float(gain, "the medical gain") || !in.Byte(puddle, "the blood puddle") ||
      !PathName(in, version, standard, "the standard path") || !PathName(in, version, escape, "the escape path"))
    return false;
  // Older blocks carry no role version, and the role is then told version 0.
  if (version >= 263 && !in.Int(roleVersion, "the role block's version")) return false;
  if (!in.Int(role, "the role")) return false;
  // The members are set only now, when all fields up to the role's number have been read and
  // checked. A failure further down does return with them already changed, so a false result means
  // the person is not usable as loaded.
  mState = state;
  mHealth = health;
  mLife = life;
  mInjuryReason = reason;
  for (int i = 0; i < 3; ++i) mContamination[i] = contamination[i];
  for (int i = 0; i < 8; ++i) mResistance[i] = resistance[i];
  mInjuredLifeDrain = drain;
  mContaminationDamage = damage;
  mMedicalLifeGain = gain;
  mBloodPuddle = puddle != 0;
  mStandardPath = standard;
  mEscapePath = escape;
  // SetRole must come before the role's data, since mRole is the object that reads it.
  SetRole(role, true);
  // An animal older than version 262 has a single fleeing flag in place of a role block, so it is
  // read here and not by the role.
  if (role == ROLE_ANIMAL && version < 262) {
    uint8_t fleeing = 0;
    if (!in.Byte(fleeing, "the animal's fleeing flag")) return false;
    if (mRole != nullptr) mRole->mFleeing = fleeing != 0;
  } else if (mRole == nullptr || !mRole->ReadFromMap(file, roleVersion)) {
    return false;
  }
  // From here each gate adds fields to the end of the block. An older map simply ends earlier, and
  // the members it lacks keep their values.
  if (version >= 261) {
    uint8_t useDefault = 1;
    BLString group;
    if (!in.Byte(useDefault, "the message group's choice") || !in.Narrow(group, "the message group")) return false;
    mUseDefaultMessageGroup = useDefault != 0;
    mMessageGroup = group;
  }
  int32_t value = 0;
  if (version >= 264) {
    if (!in.Int(value, "the jump counter")) return false;
    // A negative counter is taken as 0, so -2 in the file becomes 0 and 2 stays 2.
    mJumpCounter = value > 0 ? value : 0;
  }
  if (version >= 265) {
    if (!in.Int(value, "the energy counter")) return false;
    mIgnoreEnergy = value > 0 ? value : 0;
  }
  if (version >= 267) {
    uint8_t disabled = 0;
    if (!in.Byte(disabled, "the behaviour switch")) return false;
    mBehaviourDisabled = disabled != 0;
  }
  return true;
}

// The order is fixed: the generic part, the person's block, the model, the scene, and only then
// equipment, voice, blood, contamination and flags, which build on those before them.
bool EPerson::ReadFromMap(BLFile* file) {
  GetLoadTimeProfiler().Begin("Person");
  // The destructor closes the profile section on every way out, including the early returns.
  struct ProfileEnd {
    ~ProfileEnd() { GetLoadTimeProfiler().End("Person"); }
  } profileEnd;
  if (!EGenericObject::ReadFromMap(file)) return false;
  // This is derived from the commands and not stored in the block; the choosers need it to tell a
  // swimmer from someone drowning.
  mCanDive = HasCommand("Dive");
  FileBlockReader in(file, "Person");
  int32_t version = 0;
  if (!in.Int(version, "the version")) return false;
  // A newer block has a layout this reader cannot know, so it is refused before any of its fields
  // are read.
  if (version > kMapVersion) {
    LogPrintf("?Invalid person version. Person %d: block version %d is newer than %d", mID, version, kMapVersion);
    return false;
  }
  int32_t equipment = EQUIP_NONE;
  if (!ReadMapBody(file, version, equipment)) return false;
  // A bird's own level: the stored counter already holds it when the map was
  // written by a game, so it is counted once (the counter would otherwise grow
  // with every save and load).
  if (IsBird() && mIgnoreEnergy < 1) PushIgnoreEnergy();
  LoadModel(nullptr);
  // If the scene does not take the person, the whole load fails.
  if (gScene == nullptr || gScene->AddActor(this, false, true) == nullptr) return false;
  // The old hand entity and value are cleared first, so SetEquipment starts from empty hands.
  RemoveHandEntity(mEquipmentEntity);
  mEquipment = EQUIP_NONE;
  SetEquipment(equipment);
  // Only a prototype of the persons' category may be cast; any other leaves this null, and the
  // voice becomes noGender.
  const PrototypePerson* person = mPrototype != nullptr && mPrototype->mCategory == Prototype::kPersons
                                      ? static_cast<const PrototypePerson*>(mPrototype)
                                      : nullptr;
  const SceneLink& link = GetSceneLink();
  if (person != nullptr && link.voiceName != nullptr && link.voiceName(person->mGender) != nullptr)
    mVoice = link.voiceName(person->mGender);
  else
    mVoice = "noGender";
  // Blood is laid again only for a visible person who is at least injured, and only for fire, shot
  // or energy as the cause. The comparison relies on the order of the states, with the normal one
  // lowest.
  if (mBloodPuddle && !mHidden && mState >= PERSONSTATE_INJURED &&
      (mInjuryReason == INJUREREASON_FIRE || mInjuryReason == INJUREREASON_SHOT ||
       mInjuryReason == INJUREREASON_ENERGY))
    LayBloodSpot(32.0f, 60.0f);
  if (link.HasGame()) ApplyFireMaterial();
  // The block gives only the flags, so Contaminate is run for each one set to bring in whatever
  // goes with it.
  for (int kind = 0; kind < 3; ++kind)
    if (mContamination[kind]) Contaminate(kind);
  mFlags |= OF_SHOOTABLE;
  // Every person is made shootable first, and birds then lose the flag again.
  if (IsBird()) mFlags &= ~OF_SHOOTABLE;
  if (link.HasGame() && mPrototype != nullptr && link.unitUpgradeLevel != nullptr)
    mUpgradeLevel = link.unitUpgradeLevel(mPrototype->mFileName);
  mWaitingPointCreation = true;
  // A person loaded as hurt already lies on the ground, so his trace box is set here without
  // waiting for a fall.
  if (mState != PERSONSTATE_NORMAL) SetLyingTraceBox(false);
  return true;
}

// ---------------------------------------------------------------- save state

bool EPerson::SerializeTo(Archive& archive) {
  // The equipment stands before the generic part, and SerializeFrom reads it from there. The order
  // of all fields here is the format and must match ReadSaveBody.
  archive.Write(static_cast<int>(mEquipment));
  if (!EGenericObject::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mState));
  archive.Write(mHealth);
  archive.Write(mMaxHealth);
  archive.Write(mLife);
  archive.Write(mMaxLife);
  archive.Write(static_cast<int>(mInjuryReason));
  for (bool kind : mContamination) archive.Write(kind);
  for (float resistance : mResistance) archive.Write(resistance);
  archive.Write(mInjuredLifeDrain);
  archive.Write(mContaminationDamage);
  archive.Write(mMedicalLifeGain);
  archive.Write(mBloodPuddle);
  // The role's number precedes its data, so that the reader can create the role that will read the
  // rest.
  archive.Write(static_cast<int>(GetRole()));
  if (mRole == nullptr || !mRole->SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mFireObjectID));
  archive.Write(mStandardPath);
  archive.Write(mEscapePath);
  archive.Write(mArrested);
  archive.Write(mHealing);
  archive.Write(mVoiceTimer);
  archive.Write(mVoiceInterval);
  archive.Write(static_cast<int>(mEnteredCarID));
  archive.Write(static_cast<int>(mEnteredHouseID));
  archive.Write(mRagdollBloodPlaced);
  archive.Write(static_cast<int>(mAimTargetID));
  archive.Write(mVoice);
  archive.Write(mResortDirection);
  archive.Write(mResortStrength);
  // The count comes first, then the fields of each entry in a fixed order. ReadSaveBody limits
  // this count to kMaxReceivedEnergies.
  archive.Write(static_cast<int>(mReceivedEnergies.GetCount()));
  for (int i = 0; i < mReceivedEnergies.GetCount(); ++i) {
    const ReceivedEnergy& energy = mReceivedEnergies[i];
    archive.Write(energy.mAmount);
    archive.Write(energy.mDirection);
    archive.Write(static_cast<int>(energy.mType));
    archive.Write(static_cast<int>(energy.mSourceID));
  }
  archive.Write(mNeverResort);
  archive.Write(static_cast<int>(mResorting));
  archive.Write(mUseDefaultMessageGroup);
  archive.Write(mMessageGroup);
  archive.Write(mFoundByDog);
  archive.Write(mCollapsing);
  archive.Write(mRightHandModel);
  archive.Write(mBlinded);
  archive.Write(mBlindedUntil);
  archive.Write(mClassified);
  archive.Write(static_cast<int>(mArrestedByID));
  archive.Write(mGapeTimer);
  archive.Write(mCommandLocked);
  archive.Write(mIdleAnimation);
  archive.Write(mBeingHealed);
  archive.Write(mTreated);
  archive.Write(mGapeTimer2);
  archive.Write(mResortHealthThreshold);
  archive.Write(static_cast<int>(mUpgradeLevel));
  archive.Write(static_cast<int>(mFirstAttackerID));
  // Once a reserved flag, always written false; older streams read as unset.
  archive.Write(mNoUnload);
  archive.Write(static_cast<int>(mJumpCounter));
  archive.Write(static_cast<int>(mIgnoreEnergy));
  archive.Write(mBehaviourDisabled);
  archive.Write(mDisableGangsterSymbol);
  if (archive.Write(mCanBeAsked) == 0) return false;
  // An archive of an older version ends before the trace box and is complete without it; the
  // reader applies the same gate.
  return archive.GetVersion() < static_cast<int>(EScene::kPersonTraceBoxVersion) || WriteTraceBox(archive);
}

// The entity's trace accuracy and box follow the person's moves and falls: a load set them up
// afresh, and shots then met a running person where the saved game had missed him.
bool EPerson::WriteTraceBox(Archive& archive) const {
  // Every field is written even without an entity or a box of its own: the accuracy is then -1,
  // the switch false and the corners zero. The record thus keeps one length.
  VisBoundingBox_cl box(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 0.0f));
  const bool custom = mEntity != nullptr && mEntity->GetCustomTraceBBox(box);
  archive.Write(static_cast<int>(mEntity != nullptr ? mEntity->GetTraceAccuracy() : -1));
  archive.Write(custom);
  archive.Write(box.m_vMin);
  archive.Write(box.m_vMax);
  return archive.Write(mLyingTraceBox) != 0;
}

// All five fields are read before anything is judged or applied, so the archive stands behind the
// record whatever is done with the values.
bool EPerson::ReadTraceBox(Archive& archive, bool copy) {
  ArchiveBlockReader in(archive, "Person");
  int32_t accuracy = -1;
  bool custom = false, lying = false;
  VisBoundingBox_cl box;
  if (!in.Int(accuracy, "the trace accuracy") || !in.Bool(custom, "the trace box's switch") ||
      !in.Vector(box.m_vMin, "the trace box") || !in.Vector(box.m_vMax, "the trace box") ||
      !in.Bool(lying, "the lying trace box"))
    return false;
  if (accuracy < -1 || accuracy > 7) return in.Fail("person %d holds trace accuracy %d (-1 to 7)", mID, accuracy);
  // The box is checked only when the switch is on, since the zero corners written without a box
  // are mere filling.
  if (custom && !box.IsValid()) return in.Fail("person %d holds an empty trace box", mID);
  // A state copy, or a person without an entity, has read the record and needs nothing from it.
  if (copy || mEntity == nullptr) return true;
  // An accuracy of -1 says that there was no entity when the game was saved, so the present
  // accuracy is kept. A null box in the next call stands for the lack of a custom one.
  if (accuracy >= 0) mEntity->SetTraceAccuracy(accuracy);
  mEntity->SetCustomTraceBBox(custom ? &box : nullptr);
  mLyingTraceBox = lying;
  return true;
}

// The equipment read first is held back in a local until ReadSaveBody can put it in the hands, and
// the member says empty in the meantime.
bool EPerson::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Person");
  int32_t equipment = EQUIP_NONE;
  if (!in.Int(equipment, "the equipment")) return false;
  if (!EGenericObject::SerializeFrom(archive)) return false;
  mEquipment = EQUIP_NONE;
  return ReadSaveBody(archive, equipment);
}

bool EPerson::ReadSaveBody(Archive& archive, int32_t& equipment) {
  ArchiveBlockReader in(archive, "Person");
  EScene* scene = gScene;
  const SceneLink& link = GetSceneLink();
  // While the scene creates a state copy, the same fields are read, but some effects on the scene
  // are left out: the body fire is only noted by id, and the trace box is not touched.
  const bool copy = scene != nullptr && scene->mCreatingStateCopy[0];
  int32_t state = 0, reason = 0, role = 0;
  if (!in.Int(state, "the state") || !in.Float(mHealth, "the health") || !in.Float(mMaxHealth, "the maximum health") ||
      !in.Float(mLife, "the life") || !in.Float(mMaxLife, "the maximum life") || !in.Int(reason, "the injury reason"))
    return false;
  // State and reason pass through locals, so a value out of range does not reach the members.
  if (!PersonStateKnown(state) || !InjuryReasonKnown(reason))
    return in.Fail("person %d holds state %d and injury reason %d (0 to 3, 0 to 7)", mID, state, reason);
  mState = state;
  mInjuryReason = reason;
  for (bool& kind : mContamination)
    if (!in.Bool(kind, "the contamination")) return false;
  for (float& resistance : mResistance)
    if (!in.Float(resistance, "a resistance")) return false;
  if (!in.Float(mInjuredLifeDrain, "the life drain") || !in.Float(mContaminationDamage, "the contamination damage") ||
      !in.Float(mMedicalLifeGain, "the medical gain") || !in.Bool(mBloodPuddle, "the blood puddle") ||
      !in.Int(role, "the role"))
    return false;
  // The number is checked against 1 to 5 before SetRole, and the role's own data follows at once.
  if (role < ROLE_CIVILIAN || role > ROLE_ANIMAL) return in.Fail("person %d holds role %d (1 to 5)", mID, role);
  SetRole(role, false);
  if (mRole == nullptr || !mRole->SerializeFrom(archive)) return false;
  // A paramedic who carries somebody uses the prototype whose name ends in injured. The test for
  // the ending keeps it from being added twice, and if no such sibling is known the prototype
  // stays.
  if (mRole->IsParamedicTeam() && mCarriedPersonID != -1 && mPrototype != nullptr &&
      !persontext::EndsWith(BLWFilePath(mPrototype->mFileName).mName.Text(),
                            BLWFilePath(mPrototype->mFileName).mName.Length(), "injured")) {
    const BLWString injured = InjuredPrototypeName();
    if (injured.Length() > 0) ChangePrototype(injured);
  }
  int32_t fire = -1;
  if (!in.Int(fire, "the body fire")) return false;
  // The copy takes the number without looking for the fire; in multiplayer modes 3, 6 and from 9
  // up it takes none.
  if (copy) {
    mFireObjectID =
        link.IsMultiplayer() && (link.GameMode() == 3 || link.GameMode() == 6 || link.GameMode() >= 9) ? -1 : fire;
  } else {
    // A fire the person already has, under another id than the saved one, is cut loose from its
    // host and owner before it is removed from the scene. The saved fire is then looked up and
    // attached, or none if it is not found.
    if (EFireObject* current = GetFireObject(); current != nullptr && current->mID != fire && scene != nullptr) {
      current->mHost = nullptr;
      current->mOwner = nullptr;
      scene->RemoveActor(current);
    }
    SetFireObject(scene != nullptr && fire != -1 ? scene->GetFireObject(fire) : nullptr);
  }
  int32_t car = -1, house = -1, aim = -1;
  if (!in.Wide(mStandardPath, "the standard path") || !in.Wide(mEscapePath, "the escape path") ||
      !in.Bool(mArrested, "the arrest") || !in.Bool(mHealing, "the treatment") ||
      !in.Float(mVoiceTimer, "the voice timer") || !in.Float(mVoiceInterval, "the voice interval") ||
      !in.Int(car, "the vehicle") || !in.Int(house, "the open house") ||
      !in.Bool(mRagdollBloodPlaced, "the ragdoll's blood") || !in.Int(aim, "the aim target") ||
      !in.Narrow(mVoice, "the voice") || !in.Vector(mResortDirection, "the evasion") ||
      !in.Float(mResortStrength, "the evasion's strength"))
    return false;
  // An id that finds nothing in the scene becomes -1, so later code does not hold on to a vehicle
  // or house that is gone. The aim target is kept as read.
  mEnteredCarID = scene != nullptr && car >= 0 && scene->GetVehicle(car) != nullptr ? car : -1;
  mEnteredHouseID = scene != nullptr && house >= 0 && scene->GetOpenHouse(house) != nullptr ? house : -1;
  mAimTargetID = aim;
  uint32_t energies = 0;
  // An entry takes 24 bytes: the amount 4, the direction 12, the type 4 and the source 4.
  if (!in.Count(energies, uint32_t(kMaxReceivedEnergies), 24, "received energies")) return false;
  // The list is emptied first; loading over a person who already has entries would otherwise add
  // to them.
  mReceivedEnergies.SetCount(0);
  for (uint32_t i = 0; i < energies; ++i) {
    ReceivedEnergy energy;
    if (!in.Float(energy.mAmount, "a received energy") || !in.Vector(energy.mDirection, "a received energy") ||
        !in.Int(energy.mType, "a received energy") || !in.Int(energy.mSourceID, "a received energy"))
      return false;
    mReceivedEnergies.Add(energy);
  }
  int32_t resorting = 0;
  if (!in.Bool(mNeverResort, "the evasion switch") || !in.Int(resorting, "the evasion state") ||
      !in.Bool(mUseDefaultMessageGroup, "the message group's choice") ||
      !in.Narrow(mMessageGroup, "the message group") || !in.Bool(mFoundByDog, "the dog's find") ||
      !in.Bool(mCollapsing, "the collapse"))
    return false;
  mResorting = resorting;
  // The equipment is put in the hands before the right hand's model is read and placed, again
  // starting from empty hands.
  RemoveHandEntity(mEquipmentEntity);
  mEquipment = EQUIP_NONE;
  SetEquipment(equipment);
  BLWString rightHand;
  if (!in.Wide(rightHand, "the right hand's model")) return false;
  // An empty name means the right hand was free.
  if (rightHand.Length() > 0) PlaceObjectInRightHand(rightHand);
  int32_t arrester = -1, upgrade = 0, attacker = -1, jumps = 0, ignore = 0;
  bool noUnload = false;
  if (!in.Bool(mBlinded, "the blinding") || !in.Float(mBlindedUntil, "the blinding's end") ||
      !in.Bool(mClassified, "the classification") || !in.Int(arrester, "the arrester") ||
      !in.Float(mGapeTimer, "the gape timer") || !in.Bool(mCommandLocked, "the command lock") ||
      !in.Bool(mIdleAnimation, "the idle animation") || !in.Bool(mBeingHealed, "the healing") ||
      !in.Bool(mTreated, "the treatment") || !in.Float(mGapeTimer2, "the search timer") ||
      !in.Float(mResortHealthThreshold, "the evasion threshold") || !in.Int(upgrade, "the upgrade level") ||
      !in.Int(attacker, "the first attacker") || !in.Bool(noUnload, "the no-unload flag"))
    return false;
  mArrestedByID = arrester;
  mUpgradeLevel = upgrade;
  mFirstAttackerID = attacker;
  mNoUnload = noUnload;
  // The flags came from the archive as plain values; as after a map load, Contaminate is run for
  // each one set.
  for (int kind = 0; kind < 3; ++kind)
    if (mContamination[kind]) Contaminate(kind);
  // This general lying box is set before the saved one is read, so in newer archives the saved box
  // has the last word. In older ones this is all there is.
  if (mState >= PERSONSTATE_INJURED && !copy) SetLyingTraceBox(false);
  if (!in.Int(jumps, "the jump counter") || !in.Int(ignore, "the energy counter") ||
      !in.Bool(mBehaviourDisabled, "the behaviour switch") ||
      !in.Bool(mDisableGangsterSymbol, "the gangster symbol's switch") || !in.Bool(mCanBeAsked, "the askable flag"))
    return false;
  // Both counters are held at 0 or above, as in the map block.
  mJumpCounter = jumps > 0 ? jumps : 0;
  mIgnoreEnergy = ignore > 0 ? ignore : 0;
  if (archive.GetVersion() >= static_cast<int>(EScene::kPersonTraceBoxVersion) && !ReadTraceBox(archive, copy))
    return false;
  // The switch is known only at the end of the record, so an icon shown before that must be taken
  // away here.
  if (mDisableGangsterSymbol && mGangsterIcon != nullptr) {
    delete mGangsterIcon;
    mGangsterIcon = nullptr;
  }
  return true;
}

// ---------------------------------------------------------------- network record

namespace {

// The thresholds of health and life: 2 a major change, 1 a minor one.
int PersonValueChange(float value, float twin) {
  // The size of the difference decides: 100 against 79 differs by 21 and gives 2, 100 against 90
  // gives 1, and 100 against 97 gives 0. Any change to a value below 0.1 gives 2 however small it
  // is, so reaching zero is not held back.
  const float d = std::fabs(value - twin);
  if (d > 20.0f || (value != twin && value < 0.1f)) return 2;
  return d > 5.0f ? 1 : 0;
}

bool SameContamination(const bool* a, const bool* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

}  // namespace

// The twin holds the values last sent, and every difference from it is due. Mode 0 asks only how
// urgent the changes are, from 0 to 2; any other mode writes them to the stream and brings the
// twin up to date.
int EPerson::WriteNetUpdate(MemoryArchive* stream, int mode) {
  EPerson* twin = static_cast<EPerson*>(mStateTwin);
  // Without a twin there is nothing to compare with, and only the generic part is handled.
  if (twin == nullptr) return EGenericObject::WriteNetUpdate(stream, mode);
  const bool carDue = mEnteredCarID != twin->mEnteredCarID;
  const bool arrestDue = mArrested != twin->mArrested;
  const int healthChange = PersonValueChange(mHealth, twin->mHealth);
  const int lifeChange = PersonValueChange(mLife, twin->mLife);
  const bool idleDue = mIdleAnimation != twin->mIdleAnimation;
  const bool handDue = mRightHandModel != twin->mRightHandModel;
  const bool contaminationDue = !SameContamination(mContamination, twin->mContamination);
  if (mode == 0) {
    // These are the most urgent, so the answer is given without asking the generic part.
    if (carDue || arrestDue) return 2;
    int result = EGenericObject::WriteNetUpdate(stream, 0);
    if (result == 2) return 2;
    if (mState != twin->mState || mHealing != twin->mHealing || mBeingHealed != twin->mBeingHealed ||
        mTreated != twin->mTreated || mClassified != twin->mClassified || mEquipment != twin->mEquipment)
      return 2;
    // These changes raise the answer to 1 at least and do not by themselves make it 2.
    if (idleDue || handDue || contaminationDue) result = std::max(result, 1);
    if (mResorting != twin->mResorting || mInjuryReason != twin->mInjuryReason || healthChange == 2 ||
        lifeChange == 2 || GetRole() != twin->GetRole() || mRepairedVehicleID != twin->mRepairedVehicleID ||
        mTreatedPersonID != twin->mTreatedPersonID || mFireObjectID != twin->mFireObjectID)
      return 2;
    if (healthChange == 1 || lifeChange == 1) result = std::max(result, 1);
    // The role is asked last, once nothing above has already given 2; the higher answer wins.
    const int role = mRole != nullptr ? mRole->WriteNetUpdate(stream, 0) : 0;
    return std::max(result, role);
  }
  if (stream == nullptr) return 0;
  int result = 0;
  // The presence flag is written even for an unchanged field, since the reader expects one for
  // each. A field that is present also resets the staleness and makes the result at least 1.
  auto item = [&](bool present) {
    stream->Write(present);
    if (present) {
      mNetStaleness = 0;
      result = std::max(result, 1);
    }
    return present;
  };
  // The vehicle and the arrest stand before the generic part, and ReadNetUpdate takes them there.
  // The sequence of all items below is likewise shared with it, so the two must be changed
  // together.
  if (item(carDue)) {
    stream->Write(static_cast<int>(mEnteredCarID));
    twin->mEnteredCarID = mEnteredCarID;
  }
  if (item(arrestDue)) {
    stream->Write(mArrested);
    twin->mArrested = mArrested;
  }
  result = std::max(result, EGenericObject::WriteNetUpdate(stream, mode));
  if (item(mState != twin->mState)) {
    // The state travels as one byte, which is enough for 0 to 3.
    stream->Write(static_cast<unsigned char>(mState));
    twin->mState = mState;
  }
  if (item(mHealing != twin->mHealing)) {
    stream->Write(mHealing);
    twin->mHealing = mHealing;
  }
  if (item(mBeingHealed != twin->mBeingHealed)) {
    stream->Write(mBeingHealed);
    twin->mBeingHealed = mBeingHealed;
  }
  if (item(mTreated != twin->mTreated)) {
    stream->Write(mTreated);
    twin->mTreated = mTreated;
  }
  if (item(mClassified != twin->mClassified)) {
    stream->Write(mClassified);
    twin->mClassified = mClassified;
  }
  if (item(mEquipment != twin->mEquipment)) {
    stream->Write(static_cast<int>(mEquipment));
    twin->mEquipment = mEquipment;
  }
  if (item(idleDue)) {
    stream->Write(mIdleAnimation);
    twin->mIdleAnimation = mIdleAnimation;
  }
  if (item(handDue)) {
    stream->Write(mRightHandModel);
    twin->mRightHandModel = mRightHandModel;
  }
  if (item(contaminationDue)) {
    for (int kind = 0; kind < 3; ++kind) {
      stream->Write(mContamination[kind]);
      twin->mContamination[kind] = mContamination[kind];
    }
  }
  if (item(mResorting != twin->mResorting)) {
    stream->Write(static_cast<int>(mResorting));
    twin->mResorting = mResorting;
  }
  if (item(mInjuryReason != twin->mInjuryReason)) {
    stream->Write(static_cast<int>(mInjuryReason));
    twin->mInjuryReason = mInjuryReason;
  }
  // A small change is not sent and the twin keeps the old value, so small losses add up: from 100
  // to 97 nothing goes out, but at 94 the difference is 6 and the value is sent.
  if (item(healthChange != 0)) {
    stream->Write(mHealth);
    twin->mHealth = mHealth;
  }
  if (item(lifeChange != 0)) {
    stream->Write(mLife);
    twin->mLife = mLife;
  }
  if (item(GetRole() != twin->GetRole())) {
    stream->Write(static_cast<unsigned char>(GetRole()));
    // The twin gets its role through SetRole, not by a plain assignment, since the role is an
    // object and not a number.
    twin->SetRole(GetRole(), false);
  }
  if (item(mRepairedVehicleID != twin->mRepairedVehicleID)) {
    stream->Write(static_cast<int>(mRepairedVehicleID));
    twin->mRepairedVehicleID = mRepairedVehicleID;
  }
  if (item(mTreatedPersonID != twin->mTreatedPersonID)) {
    stream->Write(static_cast<int>(mTreatedPersonID));
    twin->mTreatedPersonID = mTreatedPersonID;
  }
  if (item(mFireObjectID != twin->mFireObjectID)) {
    stream->Write(static_cast<int>(mFireObjectID));
    twin->mFireObjectID = mFireObjectID;
  }
  // The role's part has no presence flag before it, and the reader likewise takes it without one.
  if (mRole != nullptr) result = std::max(result, mRole->WriteNetUpdate(stream, mode));
  return result;
}

// The fields are read in the order WriteNetUpdate writes them. When the record ends too soon, the
// place is logged and reading stops; the fields taken up to then stay in force.
void EPerson::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return;
  EScene* scene = gScene;
  EPerson* twin = static_cast<EPerson*>(mStateTwin);
  bool present = false;
  auto fail = [this](const char* field) { LogPrintf("?Person %d: network record cut off in %s", mID, field); };
  int value = 0;
  bool flag = false;
  if (stream->Read(present) == 0) return fail("the vehicle");
  if (present) {
    if (stream->Read(value) == 0) return fail("the vehicle");
    // An id unknown to this scene is stored as -1, meaning no vehicle.
    mEnteredCarID = value >= 0 && scene != nullptr && scene->GetVehicle(value) != nullptr ? value : -1;
  }
  if (stream->Read(present) == 0) return fail("the arrest");
  if (present) {
    if (stream->Read(flag) == 0) return fail("the arrest");
    mArrested = flag;
  }
  EGenericObject::ReadNetUpdate(stream);
  unsigned char byte = 0;
  if (stream->Read(present) == 0) return fail("the state");
  if (present) {
    if (stream->Read(byte) == 0) return fail("the state");
    // An unknown state is logged and passed over; its byte has been read, so the fields after it
    // still line up.
    if (PersonStateKnown(byte))
      mState = byte;
    else
      LogPrintf("?Person %d: network record holds state %d (0 to 3); it is ignored", mID, int(byte));
  }
  // The order of these pointers is the writer's order of the four flags.
  bool* flags[] = {&mHealing, &mBeingHealed, &mTreated, &mClassified};
  for (bool* target : flags) {
    if (stream->Read(present) == 0) return fail("a flag");
    if (present && stream->Read(*target) == 0) return fail("a flag");
  }
  if (stream->Read(present) == 0) return fail("the equipment");
  if (present) {
    if (stream->Read(value) == 0) return fail("the equipment");
    SetEquipment(value);
  }
  if (stream->Read(present) == 0) return fail("the idle animation");
  if (present) {
    if (stream->Read(flag) == 0) return fail("the idle animation");
    // The twin takes the received value too, so the next WriteNetUpdate sees no difference and
    // does not send it back.
    if (twin != nullptr) twin->mIdleAnimation = flag;
    if (flag != mIdleAnimation) {
      // Only the start of standing chooses an animation here. The flag is then set once more,
      // because the chooser may have left it false for a person who is hurt.
      if (flag) UpdateIdleAnimation();
      mIdleAnimation = flag;
    }
  }
  if (stream->Read(present) == 0) return fail("the right hand");
  if (present) {
    BLWString model;
    if (stream->Read(model) == 0) return fail("the right hand");
    if (twin != nullptr) twin->mRightHandModel = model;
    if (model != mRightHandModel) {
      // An empty name means that the hand is now free.
      if (model.Length() == 0)
        RemoveObjectInRightHand();
      else
        PlaceObjectInRightHand(model);
    }
  }
  if (stream->Read(present) == 0) return fail("the contamination");
  if (present) {
    for (int kind = 0; kind < 3; ++kind) {
      if (stream->Read(flag) == 0) return fail("the contamination");
      // Unchanged kinds are skipped, and the others go through the two methods, so that more than
      // the flag is updated.
      if (flag == mContamination[kind]) continue;
      if (flag)
        Contaminate(kind);
      else
        Decontaminate(kind);
    }
  }
  if (stream->Read(present) == 0) return fail("the evasion");
  if (present) {
    if (stream->Read(value) == 0) return fail("the evasion");
    mResorting = value;
  }
  if (stream->Read(present) == 0) return fail("the injury reason");
  if (present) {
    if (stream->Read(value) == 0) return fail("the injury reason");
    if (InjuryReasonKnown(value))
      mInjuryReason = value;
    else
      LogPrintf("?Person %d: network record holds injury reason %d (0 to 7); it is ignored", mID, value);
  }
  float number = 0.0f;
  for (float* target : {&mHealth, &mLife}) {
    if (stream->Read(present) == 0) return fail("the health");
    if (!present) continue;
    if (stream->Read(number) == 0) return fail("the health");
    *target = number;
  }
  if (stream->Read(present) == 0) return fail("the role");
  if (present) {
    if (stream->Read(byte) == 0) return fail("the role");
    // The role is changed before its own part is read at the end, so the part is read by the new
    // role.
    SetRole(byte, false);
  }
  for (int32_t* target : {&mRepairedVehicleID, &mTreatedPersonID}) {
    if (stream->Read(present) == 0) return fail("an id");
    if (!present) continue;
    if (stream->Read(value) == 0) return fail("an id");
    *target = value;
  }
  if (stream->Read(present) == 0) return fail("the body fire");
  if (present) {
    if (stream->Read(value) == 0) return fail("the body fire");
    // As with the vehicle, a fire that does not exist in this scene is stored as -1.
    mFireObjectID = value >= 0 && scene != nullptr && scene->GetFireObject(value) != nullptr ? value : -1;
  }
  if (mRole != nullptr && !mRole->ReadNetUpdate(stream)) fail("the role's part");
}
