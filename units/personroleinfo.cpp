/*
 * Builds a person's role and holds the steps the roles share: sampling capabilities from the owner
 * at construction, saving and loading, the default behaviour step, the speed and the network
 * record. CreatePersonRole picks the class for a role number. Saving writes the shared fields
 * first and then calls a virtual hook for the role's own values, and loading has to follow the
 * same order. For the network, the role is compared with that of the owner's state twin, which is
 * brought up to date as a change is written.
 */
#include "units/personroleinfo.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "world/blockreader.h"

PersonRoleInfo::PersonRoleInfo(EPerson* owner, int type) : mType(type), mOwner(owner) {
  if (owner == nullptr) return;
  mIsRescueDog = owner->HasAnimation(BLString("bark"));
  mIsParamedicTeam = owner->HasAnimation(BLString("paramedicput"));
  // Needs mIsParamedicTeam from above: an owner with both the paramedicput animation and the Heal
  // command counts as a paramedic team, not as a doctor.
  mIsDoctor = owner->HasCommand("Heal") && !mIsParamedicTeam;
  mIsSharpshooter = owner->HasCommand("AimedShot");
  mCanDive = owner->HasCommand("Dive");
  mIsRescueDogLeader = owner->HasCommand("CallDog");
  mIsPsychologist = owner->HasCommand("Negotiate");
  mIsShooter = owner->HasCommand("GetFlashgrenade");
}

PersonRoleInfo::~PersonRoleInfo() = default;

// The downcast relies on the type check before it; CreatePersonRole makes a PersonRoleCivilian for
// ROLE_CIVILIAN.
bool PersonRoleInfo::IsZombie() const {
  return mType == ROLE_CIVILIAN &&
         static_cast<const PersonRoleCivilian*>(this)->mBehaviour == BEHAVIOUR_CIVILIAN_ZOMBIE;
}

// ---------------------------------------------------------------- save state

bool PersonRoleInfo::SerializeTo(Archive& archive) {
  archive.Write(mFleeing);
  archive.Write(static_cast<int>(mWaitingPointID));
  archive.Write(mWaitingPointOrigin);
  return WriteOwnState(archive);
}

bool PersonRoleInfo::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Person role");
  bool fleeing = false;
  int32_t point = -1;
  VisVector_cl origin;
  if (!in.Bool(fleeing, "the fleeing flag") || !in.Int(point, "the waiting point") ||
      !in.Vector(origin, "the waiting point's origin"))
    return false;
  // The members change only once all three values have been read, so a record cut off before this
  // point leaves them as they were. A failure in ReadOwnState comes after the change.
  mFleeing = fleeing;
  mWaitingPointID = point;
  mWaitingPointOrigin = origin;
  return ReadOwnState(archive);
}

// ---------------------------------------------------------------- map block

bool PersonRoleInfo::CheckBlockVersion(int blockVersion) const {
  if (blockVersion <= kNewestBlockVersion) return true;
  LogPrintf("?Invalid person RoleInfo version. Person %d: role block version %d is newer than %d",
            mOwner != nullptr ? mOwner->mID : -1, blockVersion, kNewestBlockVersion);
  return false;
}

bool PersonRoleInfo::WriteToMap(BLFile* file) {
  FileBlockWriter out(file);
  out.Byte(mFleeing ? 1 : 0);
  return out.Ok();
}

bool PersonRoleInfo::ReadFromMap(BLFile* file, int blockVersion) {
  if (!CheckBlockVersion(blockVersion)) return false;
  FileBlockReader in(file, "Person role");
  uint8_t fleeing = 0;
  if (!in.Byte(fleeing, "the fleeing flag")) return false;
  mFleeing = fleeing != 0;
  return true;
}

// ---------------------------------------------------------------- behaviour and speed

bool PersonRoleInfo::Think() { return VisitWaitingPoints(0); }

// The factors multiply: with mSpeed 100, a walking person who holds a chainsaw and carries an
// object gets 100 * 0.5 * 0.75 * 0.5 = 18.75.
float PersonRoleInfo::GetSpeed() {
  if (mOwner == nullptr) return 0.0f;
  float speed = mOwner->mSpeed;
  if (!mOwner->IsRunning()) speed *= 0.5f;
  if (mOwner->mEquipment == EQUIP_SHEARS || mOwner->mEquipment == EQUIP_CHAINSAW) speed *= 0.75f;
  if (mCanDive) speed *= 0.475f;
  if (mType == ROLE_DROWNING && !mOwner->mInsideWater) speed *= 0.25f;
  if (mOwner->mCarriedObjects.GetCount() > 0) speed *= 0.5f;
  return speed;
}

// ---------------------------------------------------------------- network record

int PersonRoleInfo::WriteNetUpdate(MemoryArchive* stream, int mode) {
  EPerson* twinPerson = mOwner != nullptr ? static_cast<EPerson*>(mOwner->mStateTwin) : nullptr;
  PersonRoleInfo* twin = twinPerson != nullptr ? twinPerson->GetRoleInfo() : nullptr;
  const bool differs = twin != nullptr && twin->mFleeing != mFleeing;
  // Mode 0 only asks and writes nothing, so it needs no stream.
  if (mode == 0) return differs ? 2 : 0;
  if (stream == nullptr) return 0;
  // The flag goes out even when false, because the reader expects it before the value. Without a
  // twin it is false.
  stream->Write(differs);
  if (!differs) return 0;
  stream->Write(mFleeing);
  twin->mFleeing = mFleeing;
  mOwner->mNetStaleness = 0;
  return 1;
}

bool PersonRoleInfo::ReadNetUpdate(MemoryArchive* stream) {
  bool present = false;
  if (stream->Read(present) == 0) return false;
  if (!present) return true;
  bool fleeing = false;
  if (stream->Read(fleeing) == 0) return false;
  mFleeing = fleeing;
  return true;
}

// ---------------------------------------------------------------- the roles

PersonRoleInfo* CreatePersonRole(EPerson* owner, int role) {
  switch (role) {
    case ROLE_CIVILIAN: return new PersonRoleCivilian(owner);
    case ROLE_SQUAD: return new PersonRoleSquad(owner);
    case ROLE_GANGSTER: return new PersonRoleGangster(owner);
    case ROLE_DROWNING: return new PersonRoleInfo(owner, ROLE_DROWNING);
    case ROLE_ANIMAL: return new PersonRoleAnimal(owner);
    default: return nullptr;
  }
}
