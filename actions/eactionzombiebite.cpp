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
  mTargetId = victim->mID;
  mTimer = 5.0f;
  mFirstStep = true;
  return true;
}

int EActionZombieBite::Update() {
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  if (mOwner == nullptr || victim == nullptr || victim->mState != EPerson::PERSONSTATE_NORMAL ||
      victim->GetRole() != ROLE_CIVILIAN || victim->IsZombie() ||
      (victim->mPosition - mOwner->mPosition).GetLength() > 100.0f)
    return 2;
  if (mFirstStep) {
    mFirstStep = false;
    victim->PushActionTurnTo(ACTION_NEWLIST, mOwner);
    victim->PushActionInterruptAnim(ACTION_APPEND, BLString("fistfight02"));
    victim->PushActionWait(ACTION_APPEND, 6.0f);
    mOwner->SetAnimation(BLString("fistfight01"), true, false, false);
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/zombie_attacking.wav"), victim->mPosition.x,
                           victim->mPosition.y, victim->mPosition.z, false);
  } else if (mTimer <= 0.0f) {
    victim->SetBehaviour(7);
    victim->ShowGangsterSymbol(true);
    victim->mFirstAttackerID = mOwner->mID;
    return kFinished;
  }
  mTimer -= GetSceneLink().StepLength();
  return kRunning;
}

bool EActionZombieBite::SerializeTo(Archive& archive) {
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mTimer);
  archive.Write(mFirstStep);
  return archive.Write(false) != 0;  // no blood effect
}

bool EActionZombieBite::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "EActionZombieBite");
  int32_t target = -1;
  float timer = 0.0f;
  bool first = true, blood = false;
  if (!in.Int(target, "the victim") || !in.Float(timer, "the time left") || !in.Bool(first, "the first step") ||
      !in.Bool(blood, "the blood effect's flag"))
    return false;
  if (blood) return in.Fail("a blood effect's state is stored, which this build cannot read");
  mTargetId = target;
  mTimer = timer;
  mFirstStep = first;
  return true;
}

EActionZombieBite* EGenericObject::PushActionZombieBite(int mode, EGenericObject* victim) {
  return PushAction<EActionZombieBite>(mode, victim);
}
