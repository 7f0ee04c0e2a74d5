/*
 * Breaks one door of an open house in the first step, then keeps running while the splinters fly.
 * mElapsed drives it: zero means the door is still to be broken, and above kDuration the action is
 * finished. Effect, broken door and sound come from the same call of Update, at the same door
 * position. The elapsed time and the effect's state are saved, so an action loaded in mid-run does
 * not break the door again.
 */
#include "actions/eactiondoorsplinter.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionDoorSplinter::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDoorSplinter::Init(EGenericObject* owner, int doorId) {
  if (owner == nullptr || !SetOwner(owner)) return false;
  mDoorId = doorId;
  mElapsed = 0.0f;
  return true;
}

int EActionDoorSplinter::Update() {
  if (mOwner == nullptr) return kFinished;
  // The sum at the end of this step takes the time off zero, which keeps later steps out of this
  // branch.
  if (mElapsed == 0.0f) {
    if (mOwner->mType != ACTOR_OPEN_HOUSE) {
      Console::GetCurrent()->LogOnly("?door splinter action on object that is no open house!");
      return kFinished;
    }
    auto* house = static_cast<EOpenHouse*>(mOwner);
    VisVector_cl door;
    house->GetChildPosition(door, mDoorId);
    if (mEffect.Create(BLString(kEffectName))) {
      mEffect.Get()->SetPosition(door);
      SendEffectToClients(mEffect.Get());
    }
    house->BreakDoor(mDoorId);
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/destruction/doordown01.wav"), door.x, door.y, door.z, false);
  } else if (mElapsed > kDuration) {
    // With steps of 0.5 s the time is exactly 4.0 after eight steps, which still runs; the ninth
    // brings 4.5 and the tenth call finishes.
    return kFinished;
  }
  mElapsed += GetSceneLink().StepLength();
  return kRunning;
}

void EActionDoorSplinter::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mDoorId;
}

bool EActionDoorSplinter::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mDoorId));
  archive.Write(mElapsed);
  ParticleEffect* effect = mEffect.Get();
  // The flag tells the reader whether effect data follows.
  archive.Write(effect != nullptr);
  if (effect != nullptr) archive.Write(effect);
  return !archive.IsDamaged();
}

bool EActionDoorSplinter::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t door = 0;
  float elapsed = 0.0f;
  bool hasEffect = false;
  if (!in.Int(door, "the door") || !in.Float(elapsed, "the time run") || !in.Bool(hasEffect, "the effect flag"))
    return false;
  // A negative time would lengthen the run beyond kDuration, and one that is not a number would
  // pass neither test in Update and so not end.
  if (!std::isfinite(elapsed) || elapsed < 0.0f) return in.Fail("the time run is not a time");
  mDoorId = door;
  mElapsed = elapsed;
  mEffect.Destroy();
  if (!hasEffect) return true;
  // An empty state or one this build cannot restore leaves the new effect
  // as it starts; only a cut block fails.
  return mEffect.ReadState(archive, BLString(kEffectName)) || in.Fail("cut off in the effect");
}

EActionDoorSplinter* EGenericObject::PushActionDoorSplinter(int mode, int doorId) {
  return PushAction<EActionDoorSplinter>(mode, doorId);
}
