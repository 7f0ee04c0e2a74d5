/*
 * Runs one bite between two persons, with the victim held only as an id and looked up again in
 * every step. Init stores the id and the full time. The first Update starts the victim's action
 * list, both animations, the blood and the sound, and later ones count the time down until the
 * victim is changed. The blood effect is made once by the constructor and then restarted, and each
 * restart is paired with a send to the clients. A save carries the time left and the first-step
 * flag, so a loaded bite goes on instead of starting over.
 */
#include "actions/eactionzombiebite.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

const char* const kZombieBlood = "bloodsplash01";

}  // namespace

EActionZombieBite::EActionZombieBite() {
  // Stopped at once, so that no blood shows before PlaceBlood has given it a position.
  if (mBlood.Create(BLString(kZombieBlood)) && mBlood.Get() != nullptr) mBlood.Get()->Stop();
}

unsigned char EActionZombieBite::GetClassId() const {
  // The static local registers the class on the first call only; later calls from all instances
  // answer the same id.
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionZombieBite::Init(EGenericObject* owner, EGenericObject* victim) {
  if (!SetOwner(owner) || victim == nullptr || owner->mType != ACTOR_PERSON || victim->mType != ACTOR_PERSON)
    return false;
  mTargetId = victim->mID;
  mTimer = kTurnTime;
  mFirstStep = true;
  return true;
}

void EActionZombieBite::PlaceBlood(EPerson* victim) {
  ParticleEffect* blood = mBlood.Get();
  if (blood == nullptr) return;
  // The offset points from the victim to the biter and is scaled to 0.6 of the victim's radius.
  // With the biter 50 away along x and a radius of 30 the factor is 0.36, which puts the blood 18
  // from the victim's centre. At distance zero the offset stays zero and nothing is divided.
  VisVector_cl towards = mOwner->mPosition - victim->mPosition;
  const float length = towards.GetLength();
  if (length > 0.0f) towards *= 0.6f * victim->GetBoundingRadiusXY() / length;
  // The height difference between the two is dropped; the blood sits 65 above the victim's
  // position.
  blood->SetPosition(victim->mPosition + VisVector_cl(towards.x, towards.y, 65.0f));
  VisMatrix3x3_cl orientation = mOwner->mRotation;
  orientation.Multiply(VisMath_cl::EulerToMatrix(180.0f, 0.0f, 0.0f));
  blood->SetOrientation(orientation);
  blood->Restart();
  SendEffectToClients(blood);
}

int EActionZombieBite::Update() {
  EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr;
  // Checked in every step, the first included, so a victim that dies, changes role or gets out of
  // reach ends the bite early. The null tests must stay in front, as the later terms use both
  // pointers. A distance of exactly 100 still counts as in reach.
  if (mOwner == nullptr || victim == nullptr || victim->GetState() != EPerson::PERSONSTATE_NORMAL ||
      victim->GetRole() != ROLE_CIVILIAN || victim->IsZombie() ||
      mOwner->GetBoundingRadiusDistXYToObject(victim) > kReach)
    return UPDATE_ABORT;
  if (mFirstStep) {
    // The turn opens the list and the other two are appended, so this order is the order of play.
    // The wait of 6 seconds outlasts the bite's 5, which keeps the victim occupied until the end.
    victim->PushActionTurnTo(ACTION_NEWLIST, mOwner, 0.0f);
    victim->PushActionSwitchAnim(ACTION_APPEND, BLString("fistfight02"));
    victim->PushActionWait(ACTION_APPEND, 6.0f);
    mOwner->SetAnimation(BLString("fistfight01"), true, false, false);
    PlaceBlood(victim);
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/zombie_attacking.wav"), victim->mPosition.x,
                           victim->mPosition.y, victim->mPosition.z, false);
    mFirstStep = false;
  } else if (mTimer <= 0.0f) {
    victim->SetBehaviour(7);
    victim->ShowGangsterSymbol(true);
    victim->mFirstAttackerID = mOwner->mID;
    return UPDATE_DONE;
  } else if (mBlood.Get() != nullptr && mBlood.Get()->HasEnded()) {
    mBlood.Get()->Restart();
    SendEffectToClients(mBlood.Get());
  }
  mTimer -= GetSceneLink().StepLength();
  return UPDATE_RUNNING;
}

void EActionZombieBite::End(bool aborted) {
  (void)aborted;
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  if (EPerson* victim = gScene != nullptr ? gScene->GetPerson(mTargetId) : nullptr) victim->UpdateIdleAnimation();
}

void EActionZombieBite::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  // Slot 0 is filled as an integer and slot 1 as a float; a reader has to use the same members.
  callback->Parameters[0].iValue = mTargetId;
  callback->Parameters[1].fValue = mTimer;
}

bool EActionZombieBite::SerializeTo(Archive& archive) {
  // An archive of an earlier version gets that version's layout.
  if (archive.GetVersion() >= static_cast<int>(EScene::kThrowMolotovBlockVersion) && !EAction::SerializeTo(archive))
    return false;
  // SerializeFrom reads these fields in exactly this order, so the two must be changed together.
  archive.Write(static_cast<int>(mTargetId));
  archive.Write(mTimer);
  archive.Write(mFirstStep);
  archive.Write(mBlood.Get() != nullptr);
  if (mBlood.Get() != nullptr) archive.Write(mBlood.Get());
  return !archive.IsDamaged();
}

bool EActionZombieBite::SerializeFrom(Archive& archive) {
  // Must be the same version test as in SerializeTo, or the base part would be read as the
  // victim's id.
  const bool earlier = archive.GetVersion() < static_cast<int>(EScene::kThrowMolotovBlockVersion);
  if (!earlier && !EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Read into locals first, so that a failure in these four fields leaves the action unchanged.
  int32_t target = -1;
  float timer = 0.0f;
  bool first = true, blood = false;
  if (!in.Int(target, "the victim") || !in.Float(timer, "the time left") || !in.Bool(first, "the first step") ||
      !in.Bool(blood, "the blood effect's flag"))
    return false;
  // Drops the effect made by the constructor, so an archive without one leaves none; the other
  // methods therefore test mBlood.Get() for null.
  mBlood.Destroy();
  if (blood && !mBlood.ReadState(archive, BLString(kZombieBlood)))
    return in.Fail("cut off in the effect \"%s\"", kZombieBlood);
  mTargetId = target;
  mTimer = timer;
  mFirstStep = first;
  return true;
}

EActionZombieBite* EGenericObject::PushActionZombieBite(int mode, EGenericObject* victim) {
  return PushAction<EActionZombieBite>(mode, victim);
}
