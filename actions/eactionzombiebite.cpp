#include "actions/eactionzombiebite.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionZombieBite::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionZombieBite::Init(EGenericObject* owner, EGenericObject* victim) {
  if (owner == nullptr || victim == nullptr || owner->mType != ACTOR_PERSON || victim->mType != ACTOR_PERSON)
    return false;
  mOwner = owner;
  mVictimId = victim->mID;
  return true;
}

int EActionZombieBite::Update() {
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mVictimId) : nullptr;
  if (mOwner == nullptr || victim == nullptr || victim->mState != EPerson::PERSONSTATE_NORMAL ||
      victim->GetRole() != ROLE_CIVILIAN || victim->IsZombie() ||
      (victim->mPosition - mOwner->mPosition).GetLength() > 100.0f)
    return 2;
  if (!mBitten) {
    mBitten = true;
    victim->PushActionTurnTo(ACTION_NEWLIST, mOwner);
    victim->PushActionInterruptAnim(ACTION_APPEND, BLString("fistfight02"));
    victim->PushActionWait(ACTION_APPEND, 6.0f);
    mOwner->SetAnimation(BLString("fistfight01"), true, false, false);
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/zombie_attacking.wav"), victim->mPosition.x,
                           victim->mPosition.y, victim->mPosition.z, false);
  }
  mElapsed += GetSceneLink().StepLength();
  if (mElapsed < 5.0f) return kRunning;
  victim->SetBehaviour(7);
  victim->ShowGangsterSymbol(true);
  victim->mFirstAttackerID = mOwner->mID;
  return kFinished;
}

bool EActionZombieBite::SerializeTo(Archive& archive) { return archive.Write(static_cast<int>(mVictimId)) != 0; }

bool EActionZombieBite::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionZombieBite");
  return true && in.Int(mVictimId, "the object");
}

EActionZombieBite* EGenericObject::PushActionZombieBite(int mode, EGenericObject* victim) {
  return PushAction<EActionZombieBite>(mode, victim);
}
