/*
 * Inflates a jump pad for an open house: the owner plays the inflating animation while a second
 * object, the finished pad, waits hidden at the same place and is shown when the owner is to be
 * removed. Init creates the hidden pad; Update waits first for room and then for the end of the
 * animation. The house is told of the progress through mJumppadState and mJumppadId. House and pad
 * are held by id and looked up again when needed.
 */
#include "actions/eactionjumppadblowup.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/terraintype.h"

unsigned char EActionJumppadBlowup::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionJumppadBlowup::Init(EGenericObject* owner, EOpenHouse* house) {
  if (owner == nullptr || !SetOwner(owner) || house == nullptr || house->mType != ACTOR_OPEN_HOUSE) return false;
  mHouseId = house->mID;
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kInflatedPrototype));
  // Init succeeds even when no pad can be made; Update looks the pad up and has the owner removed
  // if it finds none.
  if (prototype == nullptr || gScene == nullptr) return true;
  EGenericObject* pad = gScene->CreateObject(prototype, -1);
  if (pad == nullptr) return true;
  pad->mTerrain = TERRAIN_SQUAD;
  // Hidden, the pad takes the owner's exact place and rotation, so that Update can test the room
  // the full shape needs.
  pad->Hide();
  pad->SetPlacement(PLACEMENT_NONE);
  pad->SetRotation(owner->mRotation);
  pad->SetPosition(owner->mPosition);
  pad->SetHeight(owner->mPosition.z);
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObject(pad);
  mJumppadId = pad->mID;
  house->mJumppadState = kInstalling;
  house->mJumppadId = mJumppadId;
  return true;
}

int EActionJumppadBlowup::Update() {
  if (mOwner == nullptr || gScene == nullptr) return kAbort;
  // A time loaded by SerializeFrom is applied once, slightly early (1.5 becomes 1.49); the -1 then
  // switches this off.
  if (mRestoreAnimationTime > -1.0f) {
    mOwner->SetAnimationTime(mRestoreAnimationTime - 0.01f, false);
    mRestoreAnimationTime = -1.0f;
  }
  if (mPhase == 0) {
    EGenericObject* pad = mJumppadId >= 0 ? gScene->GetObject(mJumppadId) : nullptr;
    if (pad == nullptr) return kRemoveOwner;
    ERouteFinder* router = ERouteFinder::GetInstance();
    RouterShapeSet shapes;
    // The test is made for the hidden pad, not for the owner. While something collides, phase 0
    // stays and each Update asks again, without a limit. With no route finder the set stays empty
    // and the inflating starts at once.
    if (router != nullptr) router->FindCollisions(pad, pad->mPosition, pad->mRotation, shapes, 0, 0.0f);
    if (shapes.GetCount() == 0) {
      mOwner->RefileInGrid();
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:Audio/FX/equipment/Cushion01.wav"), mOwner->mPosition.x,
                             mOwner->mPosition.y, mOwner->mPosition.z, false);
      if (router != nullptr) {
        router->AddObject(mOwner);
        router->UpdateObject(mOwner);
      }
      mOwner->SetAnimation(BLString("blowup"), true, false, false);
      mPhase = 1;
    }
    return kRunning;
  }
  if (mPhase == 1 && mOwner->IsAnimationFinished()) {
    EGenericObject* pad = mJumppadId >= 0 ? gScene->GetObject(mJumppadId) : nullptr;
    if (pad == nullptr) return kRemoveOwner;
    // The pad appears even if the house is gone by now; the new state and the evacuation need the
    // house.
    pad->Show();
    if (EOpenHouse* house = gScene->GetOpenHouse(mHouseId)) {
      house->mJumppadState = kInstalled;
      house->mJumppadId = mJumppadId;
      house->EvacuateByJumppad(pad);
    }
    return kRemoveOwner;
  }
  return kRunning;
}

void EActionJumppadBlowup::End(bool aborted) {
  // After a normal end the house keeps the state it was given; an abort clears it.
  if (!aborted || gScene == nullptr) return;
  if (EOpenHouse* house = gScene->GetOpenHouse(mHouseId)) {
    house->mJumppadState = kNoPad;
    house->mJumppadId = 0;
  }
}

void EActionJumppadBlowup::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mHouseId;
}

bool EActionJumppadBlowup::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mJumppadId));
  archive.Write(static_cast<int>(mPhase));
  archive.Write(static_cast<int>(mHouseId));
  // Written last, because archives older than kAnimationTimeVersion do not hold it and reading
  // must be able to stop before it.
  archive.Write(mOwner != nullptr ? mOwner->GetAnimationTime() : 0.0f);
  return !archive.IsDamaged();
}

bool EActionJumppadBlowup::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t pad = -1, phase = 0, house = -1;
  float time = -1.0f;
  if (!in.Int(pad, "the inflated pad") || !in.Int(phase, "the phase") || !in.Int(house, "the house")) return false;
  // For an older archive the time stays -1, which Update takes as nothing to restore. A time that
  // is read must not be negative, so it cannot be mistaken for that mark.
  if (archive.GetVersion() >= kAnimationTimeVersion) {
    if (!in.Float(time, "the animation time")) return false;
    if (!std::isfinite(time) || time < 0.0f) return in.Fail("the animation time is not a time");
  }
  mJumppadId = pad;
  mPhase = phase;
  mHouseId = house;
  mRestoreAnimationTime = time;
  return true;
}

EActionJumppadBlowup* EGenericObject::PushActionJumppadBlowup(int mode, EOpenHouse* house) {
  return PushAction<EActionJumppadBlowup>(mode, house);
}
