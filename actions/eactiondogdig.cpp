/*
 * Lets a dog dig for a set time if it stands in snow. The first Update decides: without snow it is
 * finished, with snow it starts the effect and the animation. That step and the later ones take
 * their length off mTimeLeft until nothing is left, and End removes the effect. The time left is
 * saved, while the start flag is cleared on loading, so the first step after a load runs the start
 * again.
 */
#include "actions/eactiondogdig.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "gfx/particleeffect.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

unsigned char EActionDogDig::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionDogDig::Init(EGenericObject* owner, float seconds) {
  if (!SetOwner(owner) || owner == nullptr || !std::isfinite(seconds)) return false;
  mTimeLeft = seconds;
  mDigStarted = false;
  return true;
}

bool EActionDogDig::StandsInSnow(EGenericObject& owner) {
  if (gScene == nullptr) return false;
  SceneGrid& grid = gScene->GetSceneGrid();
  // The query gives candidates near the owner; the polygon test on x and y then decides whether it
  // stands inside.
  if (!grid.GetActorsNearActor(&owner, 0.0f, ACTOR_VIRTUAL)) return false;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    auto* area = dynamic_cast<EVirtualObject*>(grid.GetResult(i));
    if (area != nullptr && area->mSnowEffects && area->mPolygon.IsInside(owner.mPosition.x, owner.mPosition.y))
      return true;
  }
  return false;
}

int EActionDogDig::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mDigStarted) {
    mDigStarted = true;
    if (!StandsInSnow(*mOwner)) return kFinished;
    // If the effect cannot be made, the dig still plays its animation and runs its time.
    if (mEffect.Create(BLString(kEffectName))) {
      mEffect.Get()->SetPosition(mOwner->mPosition);
      mEffect.Get()->SetRotation(mOwner->mRotation.GetColumn(0));
      SendEffectToClients(mEffect.Get());
    }
    mOwner->SetAnimation(BLString("findperson"), true, false, false);
  }
  const float step = GetSceneLink().StepLength();
  mTimeLeft -= step;
  // A thousandth of a step allowed for the sum's rounding: 3 s are 60 steps of 0.05 s.
  return mTimeLeft <= 1e-3f * step ? kFinished : kRunning;
}

void EActionDogDig::End(bool) { mEffect.Destroy(); }

void EActionDogDig::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].fValue = mTimeLeft;
}

bool EActionDogDig::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(mTimeLeft) != 0;
}

bool EActionDogDig::SerializeFrom(Archive& archive) {
  // The earlier block: the time alone, no base part.
  if (archive.GetVersion() >= static_cast<int>(EScene::kCareActionBlockVersion) && !EAction::SerializeFrom(archive))
    return false;
  ArchiveBlockReader in(archive, kClassName);
  float seconds = 0.0f;
  if (!in.Float(seconds, "the time left")) return false;
  // A time that is not a number would fail the end test in each step, so the dig would not finish.
  if (!std::isfinite(seconds)) return in.Fail("the time left is not a number");
  mTimeLeft = seconds;
  mDigStarted = false;
  return true;
}

EActionDogDig* EGenericObject::PushActionDogDig(int mode, float seconds) {
  return PushAction<EActionDogDig>(mode, seconds);
}
