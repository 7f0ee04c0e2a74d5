/*
 * Moves a person through the air to a target point, one step per Update, and gives it back its
 * former placement mode on landing. The step follows the straight line to the target, while the
 * height shown comes from CurveHeight and the share of the ground distance done. The flight ends
 * by landing, in water or by an abort. The jump counter and the energy protection go up with the
 * first step in flight and must come down exactly once, through the landing or through End.
 */
#include "actions/eactionjump.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/housewalk.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/prototypeanimation.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionJump::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionJump::Init(EGenericObject* owner, float x, float y, float z, bool useFreePosition) {
  if (owner == nullptr || !SetOwner(owner) || owner->mType != ACTOR_PERSON) return false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  mInterruptible = false;
  mUseFreePosition = useFreePosition;
  mTargetPosition = VisVector_cl(x, y, z);
  mStartPosition = owner->mPosition;
  // With no placement mode the height is taken from mHeight. Update reads the position the same
  // way, so the curve and the steps start from the same height.
  if (owner->mPlacement == PLACEMENT_NONE) mStartPosition.z = owner->mHeight;
  mSavedPlacement = owner->mPlacement;
  mPhase = 0;
  mCountsLowered = false;
  return true;
}

float EActionJump::CurveHeight(float f, float startZ, float targetZ) {
  // drop x ((1-f)^2 + 2f(1-f)(100 / drop + 1)) + targetZ, multiplied out.
  const float drop = startZ - targetZ;
  const float g = 1.0f - f;
  // From 300 down to 100, half way gives 100 + 200 * 0.75 + 200 * 0.25 = 300, while f = 0 gives
  // 300 and f = 1 gives 100. The last term lifts the curve even where the drop is 0.
  return targetZ + drop * (g * g + 2.0f * f * g) + 200.0f * f * g;
}

void EActionJump::LowerCounts(EPerson* person) {
  person->LowerJumpCounter();
  person->PopIgnoreEnergy();
  mCountsLowered = true;
}

void EActionJump::PlaceFree(EPerson* person) {
  if (!mUseFreePosition) return;
  VisVector_cl free = person->mPosition;
  ERouteFinder* router = ERouteFinder::GetInstance();
  // When the search fails the person stays where it came down.
  if (router != nullptr && router->FindFreePosition(person, free, 500.0f, 0.5f, 0)) person->SetPosition(free);
}

int EActionJump::Update() {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  // In water after the last step's move (the placement below refreshes it).
  const bool inWater = person->mInsideWater;
  VisVector_cl p = person->mPosition;
  if (person->mPlacement == PLACEMENT_NONE) p.z = person->mHeight;
  const float stepLength = GetSceneLink().StepLength();
  VisVector_cl v = mTargetPosition - p;
  const float length = v.GetLength();
  // A step is 875 units times the step length, 35 units for 0.04 seconds. It is not cut off at the
  // target: with a target no higher than the start, an overshoot makes f exceed 1, which puts the
  // curve below the target and so lands the jump.
  v = length > 0.0f ? v * (stepLength * kSpeed / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
  person->SetPlacement(PLACEMENT_NONE);
  VisVector_cl ground = mTargetPosition - mStartPosition;
  ground.z = 0.0f;
  const float d = ground.GetLength();
  const VisVector_cl n = p + v;
  VisVector_cl done = n - mStartPosition;
  done.z = 0.0f;
  // Without ground distance the curve has no share to follow: the jump
  // lands on the target.
  const float f = d >= kMinGroundDistance ? std::sqrt(done.GetLength() * done.GetLength() + v.z * v.z) / d : 1.0f;
  if (inWater) {
    if (!person->CanDive()) person->SetRole(ROLE_DROWNING, false);
    VisVector_cl q = person->mPosition;
    ERouteFinder* router = ERouteFinder::GetInstance();
    if (router != nullptr && !router->FindFreePosition(person, q, 200.0f, 0.5f, 8))
      Console::GetCurrent()->LogOnly("EActionJump: No free position for drowning found.");
    // The saved mode comes back before PlaceAt, so that the person is placed in its normal mode
    // and not in that of the flight.
    person->SetPlacement(mSavedPlacement);
    person->PlaceAt(q, person->mRotation);
    person->UpdateIdleAnimation();
    if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
      sounds->PlaySample3D(BLWString(u"mod:/Audio/FX/vehicles/watersplash01.wav"), q.x, q.y, q.z, false);
    PlaceFree(person);
    // The counts are lowered by End.
    return kFinished;
  }
  // On a level jump over 350 units, a first step of 35 gives f = 0.1 and a height 200 * 0.1 * 0.9
  // = 18 above the target.
  const float h = CurveHeight(f, mStartPosition.z, mTargetPosition.z);
  // Written as a negated test so that a height that is not a number lands the jump as well.
  if (!(h > mTargetPosition.z)) {
    // A jump that lands in its very first step is still in phase 0 and has raised nothing, so
    // there is nothing to lower.
    if (mPhase != 0) LowerCounts(person);
    mCountsLowered = true;
    person->SetHeight(mTargetPosition.z + 1.0f);
    // Only a jump too short to fly is moved sideways here; any other stays at the ground position
    // its last step reached.
    if (d < kMinGroundDistance) person->SetPosition(VisVector_cl(mTargetPosition.x, mTargetPosition.y, p.z));
    person->SetPlacement(mSavedPlacement);
    PlaceFree(person);
    return kFinished;
  }
  person->SetPosition(VisVector_cl(n.x, n.y, p.z + v.z));
  person->SetHeight(h);
  if (mPhase == 0) {
    person->RaiseJumpCounter();
    person->PushIgnoreEnergy();
    person->SetAnimation(BLString("jump"), true, false, false);
    mPhase = 1;
  } else if (mPhase == 1) {
    // v.z is negative once the person is above the target height. The falling animation starts one
    // step later, since a single phase branch runs per Update.
    if (v.z < 0.0f) mPhase = 2;
  } else if (mPhase == 2) {
    const BLString fall("jump02");
    // Compared by name, so that a fall already playing is not started again at each step.
    if (person->mAnimation == nullptr || !(person->mAnimation->GetEffectiveName() == fall))
      person->SetAnimation(fall, true, false, false);
  }
  return kRunning;
}

void EActionJump::End(bool) {
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return;
  if (mPhase != 0 && !mCountsLowered) LowerCounts(static_cast<EPerson*>(mOwner));
}

bool EActionJump::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mPhase));
  for (const VisVector_cl* v : {&mStartPosition, &mTargetPosition}) {
    archive.Write(v->x);
    archive.Write(v->y);
    archive.Write(v->z);
  }
  archive.Write(static_cast<int>(mSavedPlacement));
  archive.Write(mUseFreePosition);
  return !archive.IsDamaged();
}

bool EActionJump::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  // Everything is read into locals and checked first, so a bad archive leaves the fields of this
  // class as they were.
  int32_t phase = 0, placement = 0;
  VisVector_cl start, target;
  bool useFree = false;
  if (!in.Int(phase, "the phase") || !in.Float(start.x, "the start") || !in.Float(start.y, "the start") ||
      !in.Float(start.z, "the start") || !in.Float(target.x, "the target") || !in.Float(target.y, "the target") ||
      !in.Float(target.z, "the target") || !in.Int(placement, "the placement") ||
      !in.Bool(useFree, "the free-position flag"))
    return false;
  if (!housewalk::Finite(start) || !housewalk::Finite(target)) return in.Fail("a position is not a number");
  if (phase < 0 || phase > 2) return in.Fail("phase %d is not a phase of the jump", phase);
  if (placement < PLACEMENT_NONE || placement > PLACEMENT_ALIGNED_CORNERS_FLOOR)
    return in.Fail("placement mode %d is unknown", placement);
  mPhase = phase;
  mStartPosition = start;
  mTargetPosition = target;
  mSavedPlacement = placement;
  mUseFreePosition = useFree;
  mCountsLowered = false;
  return true;
}

EActionJump* EGenericObject::PushActionJump(int mode, float x, float y, float z, bool useFreePosition) {
  return PushAction<EActionJump>(mode, x, y, z, useFreePosition);
}
