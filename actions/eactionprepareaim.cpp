/*
 * Keeps a person in a kneeling aim and turns it towards the player's aim point. Update kneels and
 * disables commands in state 0, waits for the animation in state 1 and then stays in state 2,
 * where it matches the animation to the selection and follows the point. It never reports itself
 * as done, so the action lasts until something outside ends it, and End then gives the commands
 * back.
 */
#include "actions/eactionprepareaim.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

namespace {

// Update disables and End enables exactly this list, so a command added here is covered on both
// sides.
const char* const kPrepareAimCommands[] = {"MoveTo", "EnterCar", "EnterHouse"};

BLString PrepareAimAnimation(EGenericObject* owner) {
  return owner->mAnimation != nullptr ? owner->mAnimation->GetEffectiveName() : BLString("");
}

// Builds a turn about the z axis with column 0 as the forward direction. For a quarter turn,
// column 0 becomes about (0, 1, 0) and column 1 about (-1, 0, 0).
VisMatrix3x3_cl PrepareAimHeading(float radians) {
  VisMatrix3x3_cl rotation;
  rotation.SetColumn(0, VisVector_cl(std::cos(radians), std::sin(radians), 0.0f));
  rotation.SetColumn(1, VisVector_cl(-std::sin(radians), std::cos(radians), 0.0f));
  rotation.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return rotation;
}

}  // namespace

unsigned char EActionPrepareAim::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionPrepareAim::SetOwner(EGenericObject* owner) {
  return owner != nullptr && owner->mType == ACTOR_PERSON && EAction::SetOwner(owner);
}

// The hook may be unset; the point may be used only when this returns true.
bool EActionPrepareAim::GetAimPoint(VisVector_cl& point) const {
  const SceneLink& link = GetSceneLink();
  return mOwner != nullptr && link.playerAimPoint != nullptr && link.playerAimPoint(mOwner, point);
}

void EActionPrepareAim::TurnToPoint(const VisVector_cl& point) {
  const float dx = point.x - mOwner->mPosition.x, dy = point.y - mOwner->mPosition.y;
  // Too near a point the heading is not changed. An offset of 30 and 40 gives exactly 50 and
  // turns; 30 and 39 gives about 49.2 and does not.
  if (std::sqrt(dx * dx + dy * dy) < 50.0f) return;
  const VisMatrix3x3_cl old = mOwner->mRotation;
  mOwner->SetRotation(PrepareAimHeading(std::atan2(dy, dx)));
  if (ERouteFinder::IsDestroyed()) return;
  VisVector_cl place = mOwner->mPosition;
  // The search runs with the new rotation already set, so it is the turned person that must fit.
  // On success the person moves to the place found; otherwise the old rotation returns. If the
  // route finder is destroyed, the turn stands without this test.
  if (ERouteFinder::GetInstance()->FindFreePosition(mOwner, place, 10.0f, 0.5f, 0))
    mOwner->SetPosition(place);
  else
    mOwner->SetRotation(old);
}

int EActionPrepareAim::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  switch (mState) {
    case 0:
      mOwner->SetAnimation(BLString("kneelrifle"), true, false, false);
      for (const char* name : kPrepareAimCommands) mOwner->EnableCommand(BLString(name), false);
      mState = 1;
      break;
    case 1:
      if (mOwner->IsAnimationFinished()) {
        mOwner->SetAnimation(BLString("targetrifle"), true, false, false);
        mState = 2;
      }
      break;
    case 2: {
      if (mOwner->mAnimation != nullptr) {
        const BLString animation = PrepareAimAnimation(mOwner);
        const bool selected = mOwner->IsSelected();
        // Only the named animations are swapped, so any other one plays on. Selecting the person
        // raises the rifle from the kneeling idle; deselecting it goes back from aiming or
        // shooting.
        if (selected && animation == "kneelrifleidle")
          mOwner->SetAnimation(BLString("targetrifle"), true, false, false);
        else if (!selected && (animation == "targetrifle" || animation == "shootrifle"))
          mOwner->SetAnimation(BLString("kneelrifleidle"), true, false, false);
      }
      VisVector_cl point;
      if (GetAimPoint(point)) TurnToPoint(point);
      break;
    }
    // An unknown state from a save does nothing, but the action keeps running until it is ended.
    default:
      break;
  }
  return UPDATE_RUNNING;
}

void EActionPrepareAim::End(bool aborted) {
  (void)aborted;
  if (mOwner == nullptr) return;
  for (const char* name : kPrepareAimCommands) mOwner->EnableCommand(BLString(name), true);
}

bool EActionPrepareAim::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  return archive.Write(static_cast<int>(mState)) != 0;
}

bool EActionPrepareAim::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Int(mState, "the state");
}

EActionPrepareAim* EGenericObject::PushActionPrepareAim(int mode) { return PushAction<EActionPrepareAim>(mode); }
