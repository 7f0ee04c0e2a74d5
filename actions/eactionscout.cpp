/*
 * Update leads a scout through numbered phases: sit down, set up a laptop, work, then either open
 * a house to view or play a scan effect over the area. mHouseId tells the two uses apart: SetOwner
 * sets kAreaScan and prepares the effect, while Init stores a house and makes no effect. An area
 * scan finishes by itself in phase 6, a house scan stays in phase 5 until it aborts or is ended
 * from outside. The laptop is a scene object known by its id, and End clears it away along with
 * the view into the house.
 */
#include "actions/eactionscout.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionScout::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionScout::SetOwner(EGenericObject* owner) {
  if (!EAction::SetOwner(owner) || owner == nullptr || owner->mType != ACTOR_PERSON) return false;
  mHouseId = kAreaScan;
  // The effect is created early but held stopped; phase 4 starts it at the scout's place.
  if (mEffect.Create(BLString(kEffectName))) mEffect.Get()->Stop();
  return true;
}

bool EActionScout::Init(EGenericObject* owner, EOpenHouse* house) {
  // This goes to the base's SetOwner, past the one above, so the house id is not overwritten and
  // no effect is created.
  if (owner == nullptr || !EAction::SetOwner(owner) || house == nullptr || owner->mType != ACTOR_PERSON) return false;
  mHouseId = house->mID;
  return true;
}

void EActionScout::RemoveLaptop() {
  if (mLaptopId < 0 || gScene == nullptr) return;
  // The lookup by id copes with a laptop that has already left the scene. The id is then cleared,
  // so repeated calls do nothing.
  if (EGenericObject* laptop = gScene->GetObject(mLaptopId)) gScene->RemoveActor(laptop);
  mLaptopId = -1;
}

// The laptop moves from the hand to the ground. If no object can be created, mLaptopId stays -1
// and the phases go on without one.
void EActionScout::PlaceLaptop(EPerson* scout) {
  RemoveLaptop();
  scout->RemoveEquipment();
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kLaptopPrototype));
  EGenericObject* laptop = prototype != nullptr && gScene != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (laptop == nullptr) return;
  mLaptopId = laptop->mID;
  laptop->SetFlag(OF_BLOCKED);
  laptop->SetPositionAndRotation(scout->mPosition + scout->mRotation * VisVector_cl(0.0f, 0.0f, 5.0f), scout->mRotation);
}

int EActionScout::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || gScene == nullptr) return kAbort;
  auto* scout = static_cast<EPerson*>(mOwner);
  EOpenHouse* house = gScene->GetOpenHouse(mHouseId);
  // A house must exist and stay within reach during the whole action, not just at its start.
  if (mHouseId != kAreaScan &&
      (house == nullptr || scout->GetBoundingRadiusDistXYToObject(house) > kMaxHouseDistance))
    return kAbort;
  // The clock runs in all phases and is set back only in phase 1, so the limits 1.5 and 3.5 both
  // count from the placing of the laptop. If its opening is over after 2 s, the work lasts another
  // 1.5 s.
  mElapsed += GetSceneLink().StepLength();
  EGenericObject* laptop = mLaptopId >= 0 ? gScene->GetObject(mLaptopId) : nullptr;
  switch (mPhase) {
    case 0:
      scout->SetAnimation(BLString("scout_sitdown"), true, false, false);
      mSoundHandle = 0;
      mPhase = 1;
      break;
    case 1:
      if (scout->IsAnimationFinished()) {
        PlaceLaptop(scout);
        // The pointer fetched above dates from before PlaceLaptop and has to be read again.
        laptop = mLaptopId >= 0 ? gScene->GetObject(mLaptopId) : nullptr;
        if (laptop != nullptr) laptop->SetAnimation(BLString("open"), true, false, false);
        mElapsed = 0.0f;
        mPhase = 2;
      }
      break;
    case 2:
      if (mElapsed > 1.5f) mPhase = 3;
      break;
    case 3:
      // A missing laptop counts as opened, or the scout would wait forever.
      if (laptop == nullptr || laptop->IsAnimationFinished()) {
        scout->SetAnimation(BLString("scout_work"), true, false, false);
        // Only 0 starts the sound; the -1 set on loading keeps it silent.
        if (mSoundHandle == 0)
          if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
            mSoundHandle = sounds->PlaySample3D(BLWString(u"mod:Audio/FX/misc/scoutlaptop.wav"), scout->mPosition.x,
                                                scout->mPosition.y, scout->mPosition.z, false);
        mPhase = 4;
      }
      break;
    case 4:
      if (mElapsed > 3.5f) {
        // A house goes to phase 5, which has no case of its own: the default branch keeps the
        // action running and the house in view.
        if (house != nullptr) {
          house->ShowCeiling(true, false, true);
          mPhase = 5;
        } else {
          if (ParticleEffect* effect = mEffect.Get()) {
            effect->SetPosition(scout->mPosition);
            effect->Start();
          }
          mPhase = 6;
        }
      }
      break;
    case 6:
      // Without an effect there is nothing to wait for.
      if (mEffect.Get() != nullptr && !mEffect.Get()->HasEnded()) break;
      scout->SetAnimation(BLString("scout_standup"), true, false, false);
      scout->SetEquipment(EQUIP_LAPTOP);
      RemoveLaptop();
      if (house != nullptr) house->ShowCeiling(false, false, true);
      return kFinished;
    default:
      break;
  }
  return kRunning;
}

void EActionScout::End(bool) {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  auto* scout = static_cast<EPerson*>(mOwner);
  // The last argument is false while squad members are still inside the house.
  if (EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(mHouseId) : nullptr)
    house->ShowCeiling(false, false, !house->HasSquadPersonsInside());
  // Here rather than at the action's deletion, which may come with the
  // scene's own teardown.
  RemoveLaptop();
  scout->SetEquipment(EQUIP_LAPTOP);
  // In phase 0 the scout has not sat down yet, and a regular finish in phase 6 has already started
  // the standing up.
  if (mPhase != 0 && mPhase != 6) scout->SetAnimation(BLString("scout_standup"), true, false, true);
}

void EActionScout::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback != nullptr) callback->Parameters[0].iValue = mHouseId;
}

bool EActionScout::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mHouseId));
  archive.Write(static_cast<int>(mPhase));
  archive.Write(static_cast<int>(mLaptopId));
  archive.Write(mElapsed);
  ParticleEffect* effect = mEffect.Get();
  // The flag tells the reader whether effect data follows.
  archive.Write(effect != nullptr);
  if (effect != nullptr) archive.Write(effect);
  return !archive.IsDamaged();
}

bool EActionScout::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t house = -1, phase = 0, laptop = -1;
  float elapsed = 0.0f;
  bool hasEffect = false;
  if (!in.Int(house, "the house") || !in.Int(phase, "the phase") || !in.Int(laptop, "the laptop") ||
      !in.Float(elapsed, "the time run") || !in.Bool(hasEffect, "the effect flag"))
    return false;
  // A time that is not a number would fail both limit tests for good and hold the scout in phase 2
  // or 4.
  if (!std::isfinite(elapsed)) return in.Fail("the time run is not a number");
  mHouseId = house;
  mPhase = phase;
  mLaptopId = laptop;
  mElapsed = elapsed;
  // The laptop sound is not started again.
  mSoundHandle = -1;
  // The effect made earlier is dropped in either case; a saved one is then read into the empty
  // holder.
  mEffect.Destroy();
  if (!hasEffect) return true;
  return mEffect.ReadState(archive, BLString(kEffectName)) || in.Fail("cut off in the effect");
}

EActionScout* EGenericObject::PushActionScoutHouse(int mode, EOpenHouse* house) {
  return PushAction<EActionScout>(mode, house);
}

// Without a house the action stays with the area scan that SetOwner selects.
EActionScout* EGenericObject::PushActionScoutArea(int mode) { return PushAction<EActionScout>(mode); }
