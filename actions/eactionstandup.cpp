/*
 * Gets a person up in two phases told apart by mRisen. The first Update ends the physics
 * simulation, looks for a free position and starts the animation; later ones add up the time until
 * the animation or the time limit ends. Times and phase are archived, so a loaded action does not
 * rise twice.
 */
#include "actions/eactionstandup.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

unsigned char EActionStandUp::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionStandUp::Init(EGenericObject* owner, float seconds) {
  // Zero and negative times pass: they mean no time limit in Update.
  if (owner == nullptr || !std::isfinite(seconds)) return false;
  mOwner = owner;
  mSeconds = seconds;
  return true;
}

int EActionStandUp::Update() {
  if (mOwner == nullptr) return kFinished;
  if (!mRisen) {
    // Set before the work, so the rising happens once even when no free position is found.
    mRisen = true;
    if (mOwner->IsPhysicsObject()) {
      mOwner->DisablePhysicsSimulation(false);
      // The search works on a copy, so the owner moves only when a position was found.
      VisVector_cl position = mOwner->mPosition;
      ERouteFinder* router = ERouteFinder::GetInstance();
      if (router != nullptr && router->FindFreePosition(mOwner, position, 100.0f, 0.5f, 0)) {
        mOwner->SetPosition(position);
      } else {
        const BLString prototype =
            mOwner->mPrototype != nullptr ? mOwner->mPrototype->mFileName.ToNarrow() : BLString("");
        LogPrintf("?Could not find free position in action 'StandUp' for person %s of prototype %s",
                  mOwner->GetName().Text(), prototype.Text());
      }
    }
    mOwner->SetAnimation(BLString("standup3"), true, false, false);
    return kRunning;
  }
  mElapsed += GetSceneLink().StepLength();
  // With mSeconds 2 and steps of 0.5 the fourth step after the rising reaches 2.0 and finishes,
  // unless the animation ended earlier. With mSeconds 0 only the animation counts.
  return mOwner->IsAnimationFinished() || (mSeconds > 0.0f && mElapsed >= mSeconds) ? kFinished : kRunning;
}

bool EActionStandUp::SerializeTo(Archive& archive) {
  // An archive of an earlier version gets that version's layout, without the base part.
  if (archive.GetVersion() >= static_cast<int>(EScene::kStandUpBlockVersion) && !EAction::SerializeTo(archive))
    return false;
  archive.Write(mSeconds);
  archive.Write(mElapsed);
  return archive.Write(mRisen) != 0;
}

bool EActionStandUp::SerializeFrom(Archive& archive) {
  // Has to mirror the version test in SerializeTo, otherwise the fields would be read from the
  // wrong place.
  const bool earlier = archive.GetVersion() < static_cast<int>(EScene::kStandUpBlockVersion);
  if (!earlier && !EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, "EActionStandUp");
  // Read into locals first, so a failed read leaves the times and the phase as they were.
  float seconds = 0.0f, elapsed = 0.0f;
  bool risen = false;
  if (!in.Float(seconds, "the time") || !in.Float(elapsed, "the time passed") || !in.Bool(risen, "the rising"))
    return false;
  if (!std::isfinite(seconds) || !std::isfinite(elapsed)) return in.Fail("the time or the time passed is not a number");
  mSeconds = seconds;
  mElapsed = elapsed;
  mRisen = risen;
  return true;
}

EActionStandUp* EGenericObject::PushActionStandUp(int mode, float seconds) {
  return PushAction<EActionStandUp>(mode, seconds);
}
