/*
 * Takes a person through a jump onto a pad in phases, one per Update: fly there with an inserted
 * EActionJump, start the animations, lie for the wait time, look for a free place beside the pad,
 * step there and walk on. mPhase also tells whether the jump and protection counts are owed: they
 * are up from phase 1 on, and phase 6 means they are down again. The pad is held by id and looked
 * up at each Update, so it may vanish in between.
 */
#include "actions/eactionjumponpad.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/eactionjump.h"
#include "actions/eactionlist.h"
#include "actions/housewalk.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

unsigned char EActionJumpOnPad::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionJumpOnPad::Init(EGenericObject* owner, EGenericObject* pad) {
  if (owner == nullptr || !SetOwner(owner) || owner->mType != ACTOR_PERSON || pad == nullptr) return false;
  mInterruptible = false;
  mJumppadId = pad->mID;
  mUnused = 0.0f;
  mElapsed = 0.0f;
  mWaitTime = 3.0f;
  mStartPosition = owner->mPosition;
  mTargetPosition = pad->mPhysicsObject != nullptr ? pad->mCentre : pad->mPosition;
  // The landing height is the top of the pad's box, whichever point gave x and y.
  mTargetPosition.z = pad->mBox.m_vMax.z;
  return true;
}

VisVector_cl EActionJumpOnPad::AwayFromStart(const EPerson* person) const {
  VisVector_cl away = person->mPosition - mStartPosition;
  away.z = 0.0f;
  const float length = away.GetLength();
  // Straight down onto the pad: the way the person faces.
  if (!(length > 0.001f)) return person->mRotation.GetColumn(0);
  // A start at (0, 0) and a person at (30, 40) give a length of 50 and the direction (0.6, 0.8).
  return away * (1.0f / length);
}

void EActionJumpOnPad::LowerCounts(EPerson* person) {
  // There is no flag as in EActionJump: whoever calls this also sets mPhase to 6, which keeps End
  // from lowering the counts again.
  person->LowerJumpCounter();
  person->PopIgnoreEnergy();
}

int EActionJumpOnPad::Update() {
  EGenericObject* pad = gScene != nullptr ? gScene->GetObject(mJumppadId) : nullptr;
  // A missing pad counts as finished, not as an abort. If the counts are up by then, End lowers
  // them.
  if (pad == nullptr) return kFinished;
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON) return kAbort;
  auto* person = static_cast<EPerson*>(mOwner);
  switch (mPhase) {
    case 0:
      // EActionJump raises and lowers a pair of its own. This pair stays up beyond that landing,
      // while the person lies on the pad and steps off.
      person->RaiseJumpCounter();
      person->PushIgnoreEnergy();
      person->PushActionJump(ACTION_INSERT, mTargetPosition.x, mTargetPosition.y, mTargetPosition.z, false);
      mPhase = 1;
      break;
    case 1:
      if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
        sounds->PlaySample3D(BLWString(u"mod:Audio/FX/equipment/jumpon.wav"), pad->mPosition.x, pad->mPosition.y,
                             pad->mHeight, false);
      pad->SetAnimation(BLString("none"), true, false, false);
      pad->SetAnimation(BLString("fall"), true, false, false);
      person->SetAnimation(BLString("none"), true, false, false);
      person->SetAnimation(BLString("standup3"), true, false, false);
      mPhase = 2;
      break;
    case 2:
      mElapsed += GetSceneLink().StepLength();
      // Strictly greater: with a wait of 3.0 and steps of 0.5 the sum is just 3.0 after six steps,
      // and the seventh moves on.
      if (mElapsed > mWaitTime) {
        mRetryCount = 0;
        mPhase = 3;
      }
      break;
    case 3: {
      // Every side of the pad tried without a free place: the person gives
      // up lying there instead of trying for ever.
      if (mRetryCount >= kMaxStepOffTries) {
        LogPrintf("?EActionJumpOnPad: no free place beside the jump pad after %d tries", mRetryCount);
        person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
        // mPhase is still 3 here, so End lowers the counts.
        return kAbort;
      }
      pad->SetAnimation(BLString("none"), true, false, false);
      VisMatrix3x3_cl turn;
      // One direction is tried per Update: try 0 points straight away from the start, try 9 is
      // turned by 90 degrees, and try 35 by 350, which completes the circle.
      RotationMatrixZDegrees(static_cast<float>(mRetryCount) * 10.0f, turn);
      // With the person at (30, 40), the direction (0.6, 0.8) and a radius of 100, try 0 aims at
      // (90, 120).
      VisVector_cl q = person->mPosition + turn * (AwayFromStart(person) * pad->GetBoundingRadiusXY());
      q.z = GetFloorHeight(q);
      ERouteFinder* router = ERouteFinder::GetInstance();
      // Without a route finder the point is taken unchecked.
      if (router == nullptr || router->FindFreePosition(person, q, 100.0f, 0.5f, 0)) {
        person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
        person->SetPosition(person->mPosition);
        person->PushEActionMove(ACTION_INSERT, q.x, q.y, q.z);
        mUnused = 0.0f;
        mPhase = 5;
      }
      // A successful try counts too. If phase 5 sends the person back here, the search goes on
      // with the next direction and the limit still holds.
      ++mRetryCount;
      break;
    }
    case 5: {
      VisVector_cl off = mTargetPosition - person->mPosition;
      off.z = 0.0f;
      // Within 10 units of the landing point, measured on the ground, the person has not got off
      // the pad, so another direction is needed.
      if (off.GetLength() < 10.0f) {
        mPhase = 3;
        break;
      }
      person->SetPlacement(PLACEMENT_CUSTOM_PLACEMENT);
      LowerCounts(person);
      mPhase = 6;
      // The direction is worked out anew from the place reached, so the walk leads 200 units
      // further from where the person jumped.
      const VisVector_cl on = person->mPosition + AwayFromStart(person) * 200.0f;
      person->PushActionFindPath(ACTION_INSERT, on.x, on.y, on.z);
      return kFinished;
    }
    default:
      break;
  }
  return kRunning;
}

void EActionJumpOnPad::End(bool) {
  // Raised in phase 0 and lowered when the person walks off (phase 6).
  if (mOwner == nullptr || mOwner->mType != ACTOR_PERSON || mPhase == 0 || mPhase == 6) return;
  LowerCounts(static_cast<EPerson*>(mOwner));
  // A second End then finds nothing left to lower.
  mPhase = 6;
}

bool EActionJumpOnPad::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(static_cast<int>(mPhase));
  archive.Write(static_cast<int>(mJumppadId));
  archive.Write(mUnused);
  archive.Write(mStartPosition.x);
  archive.Write(mStartPosition.y);
  archive.Write(mStartPosition.z);
  archive.Write(static_cast<int>(mRetryCount));
  archive.Write(mTargetPosition.x);
  archive.Write(mTargetPosition.y);
  archive.Write(mTargetPosition.z);
  archive.Write(mElapsed);
  archive.Write(mWaitTime);
  return !archive.IsDamaged();
}

bool EActionJumpOnPad::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t phase = 0, pad = -1, retries = 0;
  float unused = 0.0f, elapsed = 0.0f, wait = 0.0f;
  VisVector_cl start, target;
  if (!in.Int(phase, "the phase") || !in.Int(pad, "the pad") || !in.Float(unused, "the unused value") ||
      !in.Float(start.x, "the start") || !in.Float(start.y, "the start") || !in.Float(start.z, "the start") ||
      !in.Int(retries, "the retry count") || !in.Float(target.x, "the target") || !in.Float(target.y, "the target") ||
      !in.Float(target.z, "the target") || !in.Float(elapsed, "the time lain") || !in.Float(wait, "the time to lie"))
    return false;
  if (!housewalk::Finite(start) || !housewalk::Finite(target) || !std::isfinite(elapsed) || !std::isfinite(wait))
    return in.Fail("a value is not a number");
  if (phase < 0 || phase > 6) return in.Fail("phase %d is not a phase of the jump onto the pad", phase);
  mPhase = phase;
  mJumppadId = pad;
  mUnused = unused;
  mStartPosition = start;
  // A negative count would allow more tries than kMaxStepOffTries, so it becomes 0.
  mRetryCount = retries < 0 ? 0 : retries;
  mTargetPosition = target;
  mElapsed = elapsed;
  mWaitTime = wait;
  return true;
}

EActionJumpOnPad* EGenericObject::PushActionJumpOnPad(int mode, EGenericObject* pad) {
  return PushAction<EActionJumpOnPad>(mode, pad);
}
