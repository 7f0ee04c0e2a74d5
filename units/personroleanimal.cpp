/*
 * Keeps an animal's role data and moves it to and from two stores. The map file holds the fleeing
 * flag and the behaviour; the archive holds the running state with wandering, sound timer and
 * prey. Each reader takes the fields in its writer's order and changes members only once all of
 * them have been read.
 */
#include "units/personroleanimal.h"

#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"

// The first sound timer is 5 plus a remainder below 25: a draw of 60 leaves 10 and gives 15.
PersonRoleAnimal::PersonRoleAnimal(EPerson* owner)
    : PersonRoleInfo(owner, ROLE_ANIMAL), mSoundTimer(5.0f + float(GameRand() % 25)) {}

bool PersonRoleAnimal::WriteToMap(BLFile* file) {
  FileBlockWriter out(file);
  out.Byte(mFleeing ? 1 : 0);
  out.Int(mBehaviour);
  return out.Ok();
}

bool PersonRoleAnimal::ReadFromMap(BLFile* file, int blockVersion) {
  if (!CheckBlockVersion(blockVersion)) return false;
  FileBlockReader in(file, "Person role");
  uint8_t fleeing = 0;
  int32_t behaviour = 0;
  if (!in.Byte(fleeing, "the fleeing flag") || !in.Int(behaviour, "the animal behaviour")) return false;
  mFleeing = fleeing != 0;
  // An unknown behaviour in a map falls back to the normal one, so the map still loads;
  // ReadOwnState refuses it instead.
  mBehaviour = behaviour >= 0 && behaviour <= kMaxBehaviour ? behaviour : BEHAVIOUR_ANIMAL_NORMAL;
  // The bird settings are not in the map block, so they are applied to the owner again on each
  // load.
  if (IsBird() && mOwner != nullptr) {
    mOwner->mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
    mOwner->mTerrain = 8;
    mOwner->mNeverResort = true;
    mOwner->PushIgnoreEnergy();
  }
  return true;
}

bool PersonRoleAnimal::WriteOwnState(Archive& archive) {
  archive.Write(static_cast<int>(mMoving));
  archive.Write(static_cast<int>(mBehaviour));
  archive.Write(mSoundTimer);
  archive.Write(static_cast<int>(mTargetID));
  archive.Write(mTargetPosition);
  return true;
}

bool PersonRoleAnimal::ReadOwnState(Archive& archive) {
  ArchiveBlockReader in(archive, "Animal role");
  int32_t moving = 0, behaviour = 0, target = -1;
  float timer = 0.0f;
  VisVector_cl position;
  if (!in.Int(moving, "the wander state") || !in.Int(behaviour, "the behaviour") ||
      !in.Float(timer, "the sound timer") || !in.Int(target, "the prey") || !in.Vector(position, "the prey's place"))
    return false;
  // Tested before the first member is set, so a refused state leaves the role unchanged.
  if (behaviour < 0 || behaviour > kMaxBehaviour)
    return in.Fail("animal behaviour %d is unknown (0 to %d)", behaviour, kMaxBehaviour);
  mMoving = moving;
  mBehaviour = behaviour;
  mSoundTimer = timer;
  mTargetID = target;
  mTargetPosition = position;
  return true;
}
