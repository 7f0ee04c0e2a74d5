/*
 * Moves a unit in a straight line over an installed bridge, one step per tick, and flags the
 * bridge as in use meanwhile. Init only records the bridge and a fallback speed; Update then calls
 * StartCrossing until it succeeds or the action aborts. After that each tick tests the space at
 * the exit and either halts the owner or steps it towards mTarget. mStartPending and mWaiting
 * carry this progress between ticks and through saves. Reaching the end does not free the bridge;
 * End does that.
 */
#include "actions/eactioncrossbridge.h"

#include <algorithm>
#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/groundmath.h"
#include "actions/movestep.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionCrossBridge::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

namespace {

// The reach of a bridge end: the owner's ground radius x 1.2, at least this.
constexpr float kCrossBridgeMinReach = 50.0f;
// An end point nearer than this to the owner: nothing to cross.
constexpr float kCrossBridgeMinLeg = 3.0f;

bool CrossBridgeFinite(const VisVector_cl& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool CrossBridgeFinite(const VisMatrix3x3_cl& m) {
  for (int c = 0; c < 3; ++c)
    if (!CrossBridgeFinite(m.GetColumn(c))) return false;
  return true;
}

}  // namespace

// The bridge's state and distance are not checked here but in StartCrossing, so the action can be
// pushed while the bridge is still in use.
bool EActionCrossBridge::Init(EGenericObject* owner, EBridgeInstallPoint* bridge) {
  if (owner == nullptr || bridge == nullptr) return false;
  mOwner = owner;
  mBridgeId = bridge->mID;
  if (owner->mType == ACTOR_VEHICLE) {
    mDefaultSpeed = 10.0f;
  } else if (owner->mType == ACTOR_PERSON) {
    mDefaultSpeed = owner->mPulledObjectID != -1 ? 1.0f : 2.0f;
  } else {
    mDefaultSpeed = 20.0f;
  }
  mStartPending = true;
  return true;
}

EBridgeInstallPoint* EActionCrossBridge::Bridge() const {
  return gScene != nullptr && mBridgeId >= 0 ? gScene->GetBridgeInstallPoint(mBridgeId) : nullptr;
}

// The speed of an assigned path comes first, then the owner's own speed. mDefaultSpeed serves only
// owners without a path that are neither persons nor vehicles.
float EActionCrossBridge::CrossingSpeed() const {
  if (mOwner == nullptr) return 0.0f;
  if (mOwner->mObjectPath != nullptr) return mOwner->mPathSpeed;
  if (mOwner->mType == ACTOR_PERSON || mOwner->mType == ACTOR_VEHICLE) return mOwner->GetSpeed();
  return mDefaultSpeed;
}

// Picks the nearer bridge end as the entry and sets up the line to the other end. All refusals
// come before the first change to the owner, so Update can call this again on a later tick after a
// false result.
bool EActionCrossBridge::StartCrossing(float step) {
  EBridgeInstallPoint* bridge = Bridge();
  if (bridge == nullptr || !bridge->mBridgeInstalled || bridge->mBridgeInUse) return false;
  const VisVector_cl p = mOwner->mPosition;
  VisVector_cl extent;
  const VisVector_cl a = bridge->GetTargetPoint(mOwner, TARGET_PONTON_BRIDGE, &extent);
  const VisVector_cl b = bridge->GetTargetPoint(mOwner, TARGET_OPPOSITE_BRIDGE, nullptr);
  const float dA = groundmath::DistXY(p, a);
  const float dB = groundmath::DistXY(p, b);
  const float r = mOwner->GetBoundingRadiusXY();
  // A ground radius of 30 gives 36, which is raised to 50; a radius of 60 gives 72.
  const float reach = std::max(r * 1.2f, kCrossBridgeMinReach);
  // With equal distances the owner counts as standing at b and heads for a.
  const bool nearerA = dB > dA;
  if ((nearerA && dA > reach) || (!nearerA && dB > reach)) return false;
  VisVector_cl end;
  if (nearerA) {
    // The goal is the opposite end shifted along extent by half the radius, with the sign
    // depending on the direction of travel. A radius of 40 shifts it by 20 times extent.
    end = b - extent * (0.5f * r);
    mCrossingRotation = VisMath_cl::MatrixLookAt(a, end);
  } else {
    end = a + extent * (0.5f * r);
    mCrossingRotation = VisMath_cl::MatrixLookAt(b, end);
  }
  if ((end - p).GetLength() < kCrossBridgeMinLeg) return false;
  mTarget = end;
  const bool backwards = mOwner->mType == ACTOR_PERSON && mOwner->mPulledObjectID != -1;
  // A person pulling an object walks backwards: the rotation looks from the goal to the owner,
  // while the movement still runs towards the goal.
  mMoveRotation = backwards ? VisMath_cl::MatrixLookAt(end, p) : VisMath_cl::MatrixLookAt(p, end);
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
  mOwner->SetMovingFlag(true);
  mOwner->OnMoveStart();
  mOwner->mMoveRotation = mMoveRotation;
  mOwner->SetRotation(mMoveRotation);
  VisVector_cl d = end - p;
  d.z = 0.0f;
  const float length = d.GetLength();
  // The length check above includes height, so a goal straight above or below can still have no
  // ground distance; the fixed x axis then avoids a division by zero.
  mDirection = length > 0.0f ? d * (1.0f / length) : VisVector_cl(1, 0, 0);
  // The goal's position measured along the line of travel. With direction (1, 0) and a goal at x =
  // 500 this is 500, and Update compares the owner's own measure with it.
  mEndDistance = mDirection.x * end.x + mDirection.y * end.y;
  mOwner->SetVelocity(mDirection * step);
  mOwner->mCurrentSpeed = 0.0f;
  mStartPending = false;
  return true;
}

// Serves both the halt before a blocked exit and the final stop in End, so it must leave the
// bridge's in-use flag alone.
void EActionCrossBridge::StopCrossing() {
  mOwner->SetMovingFlag(false);
  mOwner->SetFindPathActive(false);
  mOwner->OnMoveStop();
  mOwner->mCurrentSpeed = 0.0f;
  if (cvar::z4_smoothmovement().GetBool()) {
    VisVector_cl position = mOwner->mPosition;
    VisMatrix3x3_cl rotation = mOwner->mRotation;
    mOwner->CustomPlacement(position, rotation);
    ERouteFinder* router = ERouteFinder::GetInstance();
    // A free position is searched for only if the owner would collide where it stands. The result
    // goes to the owner together with the rotation, and mMoveRotation is set to match.
    if (router != nullptr && router->HasCollision(mOwner, position, rotation, 0, cvar::z4_rf_msd().GetFloat())) {
      router->FindFreePosition(mOwner, position, 100.0f, 0.5f, 0);
      rotation = mOwner->mRotation;
    }
    mOwner->SetPositionAndRotation(position, rotation);
    mOwner->mMoveRotation = rotation;
  }
  if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

// The first successful tick only prepares the crossing; movement begins on the next one. As an
// example of the step, a speed of 10 and a step length of 0.04 give 10 x 50 x 0.04 = 20 units.
int EActionCrossBridge::Update() {
  if (mOwner == nullptr) return kAbort;
  // Units per step: the speed x 50 x the step (the same at every tick rate).
  const float step = CrossingSpeed() * 50.0f * GetSceneLink().StepLength();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (mStartPending) {
    if (StartCrossing(step)) {
      mInterruptible = false;
      // Bridge() can be used without a null check because StartCrossing has just found the bridge
      // in this same tick.
      Bridge()->mBridgeInUse = true;
      mHoldsBridge = true;
      return kRunning;
    }
    EBridgeInstallPoint* bridge = Bridge();
    // A bridge in use is the one refusal worth waiting for, and the wait may be interrupted. Any
    // other refusal, such as standing too far away, aborts once the bridge is not in use.
    if (bridge != nullptr && bridge->mBridgeInUse) {
      mInterruptible = true;
      return kRunning;
    }
    return kAbort;
  }
  // The owner leaves the router first, so that its own body does not count as an obstacle in the
  // box test. Both ways on from here add it again, and a new early return in between would have to
  // do the same.
  if (router != nullptr) router->RemoveObject(mOwner);
  mInterruptible = false;
  const float r = mOwner->GetBoundingRadiusXY();
  const VisBoundingBox_cl& box = mOwner->mBox;
  const float width = box.IsValid() ? box.m_vMax.y - box.m_vMin.y : 2.0f * r;
  const float height = box.IsValid() ? box.m_vMax.z - box.m_vMin.z : 2.0f * r;
  // The tested box lies around the goal and is turned with the bridge line, not with the owner.
  // For a radius of 40 its centre is moved 0.25 x 40 + 5 = 15 against the line's first axis, and
  // its first extent is 1.25 x 40 + 35 = 85.
  const VisVector_cl centre = mTarget - mCrossingRotation.GetColumn(0) * (0.25f * r + 5.0f);
  const VisVector_cl extents(1.25f * r + 35.0f, 0.6f * width, height);
  const bool blocked = router != nullptr &&
                       router->TestBoxCollision(extents, centre, mCrossingRotation, mOwner->GetTerrain(), 0);
  if (blocked) {
    // mWaiting makes the stop happen only on the first blocked tick, not on every tick of the
    // wait.
    if (!mWaiting) StopCrossing();
    router->AddObject(mOwner);
    // While blocked, the action may be interrupted only where the router gives the owner a speed
    // factor above 0.
    if (router->GetSpeedFactor(mOwner, mOwner->mPosition) > 0.0f) mInterruptible = true;
    mWaiting = true;
    return kRunning;
  }
  // The exit has cleared: this takes back what StopCrossing did, including the rotation, which may
  // have changed when the owner was settled.
  if (mWaiting) {
    mOwner->SetMovingFlag(true);
    mOwner->OnMoveStart();
    mOwner->SetRotation(mMoveRotation);
    if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
    mWaiting = false;
  }
  if (router != nullptr) router->AddObject(mOwner);
  // The direction is taken afresh from the current position, so an owner set aside during a wait
  // still heads for the goal. Right on the goal there is no direction, and the stored one is used.
  VisVector_cl u = mTarget - mOwner->mPosition;
  u.z = 0.0f;
  const float length = u.GetLength();
  u = length > 0.0f ? u * (1.0f / length) : mDirection;
  const VisVector_cl next = mOwner->mPosition + u * step;
  mOwner->MoveTo(next, mMoveRotation, true);
  mOwner->SetVelocity(u * step);
  mOwner->mCurrentSpeed = step;
  // Arrival is measured along the fixed line rather than by distance to the goal, so a step that
  // overshoots also counts. With an end distance of 500, a move from 490 to 510 finishes the
  // crossing.
  if (mDirection.x * mOwner->mPosition.x + mDirection.y * mOwner->mPosition.y >= mEndDistance) {
    mOwner->SetPositionAndRotation(mOwner->mPosition, mOwner->mRotation);
    return kFinished;
  }
  return kRunning;
}

void EActionCrossBridge::End(bool) {
  if (mOwner != nullptr) StopCrossing();
  EBridgeInstallPoint* bridge = Bridge();
  // A unit that was still waiting to start never set the flag, and clearing it here would open the
  // bridge while another unit is on it.
  if (bridge != nullptr && mHoldsBridge) bridge->mBridgeInUse = false;
  mHoldsBridge = false;
}

void EActionCrossBridge::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTarget.x;
  callback->Parameters[1].fValue = mTarget.y;
  callback->Parameters[2].fValue = CrossingSpeed();
}

// mHoldsBridge is not written; SerializeFrom derives it from the start flag.
bool EActionCrossBridge::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTarget);
  archive.Write(static_cast<int>(mBridgeId));
  archive.Write(mDirection);
  archive.Write(mEndDistance);
  archive.Write(mMoveRotation);
  archive.Write(mDefaultSpeed);
  archive.Write(mStartPending);
  archive.Write(mWaiting);
  archive.Write(mCrossingRotation);
  return !archive.IsDamaged();
}

bool EActionCrossBridge::SerializeFrom(Archive& archive) {
  if (archive.GetVersion() < static_cast<int>(EScene::kActionBaseBlockVersion)) {
    // The earlier block: the bridge's id and the planned route; the
    // crossing starts again from where the owner stands.
    ArchiveBlockReader in(archive, kClassName);
    MoveRoute route;
    int32_t bridge = -1;
    if (!in.Int(bridge, "the bridge")) return false;
    // The old route is read only to bring the archive past it and is then dropped.
    if (!route.SerializeFrom(archive) || archive.IsDamaged()) return in.Fail("cut off in the route");
    mBridgeId = bridge;
    mStartPending = true;
    mWaiting = false;
    mHoldsBridge = false;
    return true;
  }
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl target, direction;
  VisMatrix3x3_cl moveRotation, crossingRotation;
  int32_t bridge = -1;
  float endDistance = 0.0f, defaultSpeed = 0.0f;
  bool startPending = false, waiting = false;
  // The values go into locals and reach the fields only after every check, so a damaged block
  // leaves no half-loaded crossing in them.
  if (!in.Vector(target, "the target") || !in.Int(bridge, "the bridge") || !in.Vector(direction, "the direction") ||
      !in.Float(endDistance, "the end distance"))
    return false;
  if (archive.Read(moveRotation) == 0 || archive.IsDamaged()) return in.Fail("cut off in the move rotation");
  if (!in.Float(defaultSpeed, "the default speed") || !in.Bool(startPending, "the start flag") ||
      !in.Bool(waiting, "the waiting flag"))
    return false;
  if (archive.Read(crossingRotation) == 0 || archive.IsDamaged()) return in.Fail("cut off in the crossing rotation");
  // A value that is not a number would be harmful later: with such an end distance the arrival
  // comparison in Update is false on every tick.
  if (!CrossBridgeFinite(target) || !CrossBridgeFinite(direction) || !std::isfinite(endDistance) ||
      !CrossBridgeFinite(moveRotation) || !CrossBridgeFinite(crossingRotation) || !std::isfinite(defaultSpeed))
    return in.Fail("a value is not a number");
  mTarget = target;
  mBridgeId = bridge;
  mDirection = direction;
  mEndDistance = endDistance;
  mMoveRotation = moveRotation;
  mDefaultSpeed = defaultSpeed;
  mStartPending = startPending;
  mWaiting = waiting;
  mCrossingRotation = crossingRotation;
  // A crossing under way holds its bridge.
  mHoldsBridge = !mStartPending;
  return true;
}

EActionCrossBridge* EGenericObject::PushActionCrossBridge(int mode, EBridgeInstallPoint* bridge) {
  return PushAction<EActionCrossBridge>(mode, bridge);
}
