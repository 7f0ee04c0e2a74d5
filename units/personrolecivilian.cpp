/*
 * Saves and restores a civilian's role in two forms: a short map block with the fleeing flag and
 * the behaviour number, and a fuller archive state that adds the waiting point, the driver's data
 * and the behaviour state. Scene objects are stored by id, with -1 for none, and looked up in the
 * scene again on reading. Both readers fetch and check their values before they assign a member,
 * so a failed read leaves these members as they were.
 */
#include "units/personrolecivilian.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

PersonRoleCivilian::PersonRoleCivilian(EPerson* owner) : PersonRoleInfo(owner, ROLE_CIVILIAN) {}

bool PersonRoleCivilian::IsGazing() const {
  return mBehaviour == BEHAVIOUR_CIVILIAN_GAZER && mWaitingPoint != nullptr && mAtWaitingPoint;
}

bool PersonRoleCivilian::WriteToMap(BLFile* file) {
  FileBlockWriter out(file);
  out.Byte(mFleeing ? 1 : 0);
  out.Int(mBehaviour);
  return out.Ok();
}

bool PersonRoleCivilian::ReadFromMap(BLFile* file, int blockVersion) {
  if (!CheckBlockVersion(blockVersion)) return false;
  FileBlockReader in(file, "Person role");
  uint8_t fleeing = 0;
  int32_t behaviour = 0;
  if (!in.Byte(fleeing, "the fleeing flag") || !in.Int(behaviour, "the civilian behaviour")) return false;
  // A bad number in a map is logged and replaced, so the map still loads; ReadOwnState fails on
  // the same number.
  if (behaviour < 0 || behaviour > kMaxBehaviour) {
    LogPrintf("!Person %d: civilian behaviour %d is unknown; the person behaves normally", mOwner->mID, behaviour);
    behaviour = BEHAVIOUR_CIVILIAN_NORMAL;
  }
  mFleeing = fleeing != 0;
  mBehaviour = behaviour;
  return true;
}

// The order and the second copy of the behaviour state are part of the format: ReadOwnState reads
// seven values in this sequence.
bool PersonRoleCivilian::WriteOwnState(Archive& archive) {
  archive.Write(static_cast<int>(mBehaviour));
  archive.Write(mAtWaitingPoint);
  archive.Write(static_cast<int>(mWaitingPoint != nullptr ? mWaitingPoint->mID : -1));
  archive.Write(static_cast<int>(mBehaviourState));
  archive.Write(static_cast<int>(mDriverVehicle != nullptr ? mDriverVehicle->mID : -1));
  archive.Write(static_cast<int>(mDriverPath != nullptr ? mDriverPath->mID : -1));
  archive.Write(static_cast<int>(mBehaviourState));
  return true;
}

bool PersonRoleCivilian::ReadOwnState(Archive& archive) {
  ArchiveBlockReader in(archive, "Civilian role");
  int32_t behaviour = 0, point = -1, state = 0, vehicle = -1, path = -1, stateAgain = 0;
  bool atPoint = false;
  if (!in.Int(behaviour, "the behaviour") || !in.Bool(atPoint, "the arrival flag") ||
      !in.Int(point, "the waiting point") || !in.Int(state, "the behaviour state") ||
      !in.Int(vehicle, "the driver's vehicle") || !in.Int(path, "the driver's path") ||
      !in.Int(stateAgain, "the behaviour state"))
    return false;
  if (behaviour < 0 || behaviour > kMaxBehaviour)
    return in.Fail("civilian behaviour %d is unknown (0 to %d)", behaviour, kMaxBehaviour);
  mBehaviour = behaviour;
  mAtWaitingPoint = atPoint;
  // An id the reader cannot resolve for want of a scene becomes null, the same as a stored -1.
  mWaitingPoint = gScene != nullptr && point != -1 ? gScene->GetWaitingPoint(point) : nullptr;
  mBehaviourState = state;
  mDriverVehicle = gScene != nullptr && vehicle != -1 ? gScene->GetVehicle(vehicle) : nullptr;
  mDriverPath = gScene != nullptr && path != -1 ? gScene->GetPath(path) : nullptr;
  mBehaviourState = stateAgain;
  return true;
}
