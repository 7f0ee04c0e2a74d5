/*
 * Keeps a helicopter near a moving object by switching between a searched route and direct steps.
 * FLY_PREPARE leads to StartFollowSearch, which picks one of the two by distance; the inherited
 * states fly the route, and its end or failure leads back to FLY_PREPARE. FollowDirect moves the
 * owner itself and starts a new search once the object has drawn too far away. The object is kept
 * by id and checked on each step before any flying is done.
 */
#include "actions/eactionhelifollow.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "router/eobjecttarget.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr float kFollowPi = 3.14159265f;

// Heading in radians from 0 to two pi, the range FollowTurn works in: a first column of (0, -1)
// gives -1.571 from atan2 and 4.712 here.
float FollowHeading(const VisMatrix3x3_cl& rotation) {
  const VisVector_cl x = rotation.GetColumn(0);
  float a = std::atan2(x.y, x.x);
  if (a < 0.0f) a += 2.0f * kFollowPi;
  return a;
}

float FollowAngleOf(const VisVector_cl& d) {
  float a = std::atan2(d.y, d.x);
  if (a < 0.0f) a += 2.0f * kFollowPi;
  return a;
}

float FollowWrap180(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// Brings the columns back to unit length, since repeated multiplication of a rotation lets
// rounding errors grow. A zero column is left alone to avoid dividing by zero.
void FollowNormalizeColumns(VisMatrix3x3_cl& m) {
  for (int c = 0; c < 3; ++c) {
    VisVector_cl v = m.GetColumn(c);
    const float length = v.GetLength();
    if (length > 0.0f) m.SetColumn(c, v * (1.0f / length));
  }
}

// The heading turned from cur towards want by at most most.
float FollowTurn(float cur, float want, float most) {
  // Tries the turn upwards and takes the other way if that increases the gap. From 6.2 to 0.1 with
  // at most 0.157 the gap is 0.183 across zero; the trial lands on 0.074, which is closer, and is
  // kept. From 0.1 to 6.2 the trial moves away, so the result is -0.057, which is still a valid
  // angle.
  float f = std::fabs(cur - want);
  if (f > kFollowPi) f = 2.0f * kFollowPi - f;
  const float m = std::min(most, f);
  float h = cur + m;
  if (h > 2.0f * kFollowPi) h -= 2.0f * kFollowPi;
  float i = std::fabs(h - want);
  if (i > kFollowPi) i = 2.0f * kFollowPi - i;
  return i > f ? cur - m : h;
}

}  // namespace

unsigned char EActionHeliFollow::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionHeliFollow::Init(EGenericObject* owner, EGenericObject* object) {
  if (!SetOwner(owner) || object == nullptr || owner->mType != ACTOR_VEHICLE) return false;
  mFollowTargetId = object->mID;
  mState = FLY_PREPARE;
  mNormalSpeed = mSpeedLimit = owner->GetSpeed();
  mPathPosition = 0.0f;
  mAvoidMode = false;
  return true;
}

void EActionHeliFollow::StartFollowSearch(EGenericObject* object) {
  const VisVector_cl d(object->mPosition.x - mOwner->mPosition.x, object->mPosition.y - mOwner->mPosition.y, 0.0f);
  EVehicle* vehicle = static_cast<EVehicle*>(mOwner);
  if (vehicle->GetRole() == nullptr) {
    mState = FOLLOW_STOP;
    return;
  }
  // A role of another kind gives null here and counts as airborne.
  auto* heli = dynamic_cast<VehicleRoleHeli*>(vehicle->GetRole());
  const bool onGround = heli != nullptr && heli->IsOnGround();
  // A helicopter on the ground takes the search even when it is close, because the direct steps
  // hold the height and would not lift it off.
  if (d.GetLength() <= kHoldDistance && !onGround) {
    mState = FOLLOW_DIRECT;
    ResumeMoving();
    SceneLink& link = GetSceneLink();
    if (link.missionHeliReachedFollowTarget != nullptr) link.missionHeliReachedFollowTarget(mOwner, object);
    return;
  }
  // The target of the previous search is freed here before its pointer is replaced, so repeated
  // searches do not leak.
  delete mRouterTarget;
  mRouterTarget = new EObjectTarget(object, 300.0f - object->GetBoundingRadiusXY());
  if (ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance())
    router->StartHeliSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mRouterTarget, 0, -1.0f);
  mPathPosition = 0.0f;
  mPathHeight = mOwner->mHeight -
                (gScene != nullptr ? gScene->GetSceneGrid().GetSurfaceHeight(mOwner->mPosition) : 0.0f);
  mState = FLY_SEARCH;
  mRetriedAfterClimb = false;
}

void EActionHeliFollow::FollowDirect(EGenericObject* object) {
  const VisVector_cl D = object->mPosition - mOwner->mPosition;
  const float length = D.GetLength();
  const VisVector_cl u = length > 0.0f ? D * (1.0f / length) : VisVector_cl(0, 0, 0);
  // The horizontal way to a point 1000 short of the object on the straight line between them. For
  // an offset of (1200, 0, -500) the length is 1300 and the way 1200 - 923 = 277. When the object
  // is too close the way points backwards: a level offset of 800 gives -200.
  const VisVector_cl H(D.x - kHoldDistance * u.x, D.y - kHoldDistance * u.y, 0.0f);
  const float dist = H.GetLength();
  // At equal height this means more than 2000 from the object, while StartFollowSearch goes direct
  // at 1000. The gap keeps the action from flipping between the two modes.
  if (dist > kHoldDistance) {
    StartFollowSearch(object);
    return;
  }
  if (dist < 1.0f) {
    const float want = FollowWrap180(FollowAngleOf(D) * (1.0f / (2.0f * kFollowPi)) * 360.0f);
    float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
    VisMath_cl::MatrixToEuler(mOwner->mRotation, heading, pitch, roll);
    float diff = VisMath_cl::CalcAngleDifference(heading, want);
    // On the spot the helicopter only turns, by at most 6 degrees a step.
    diff = std::max(-6.0f, std::min(6.0f, diff));
    VisMatrix3x3_cl r = mOwner->mRotation;
    r.Multiply(VisMath_cl::EulerToMatrix(diff, 0.0f, 0.0f));
    FollowNormalizeColumns(r);
    mOwner->SetRotation(r);
    return;
  }
  float limit = mSpeedLimit;
  float v;
  if (GetSceneLink().IsMultiplayer()) {
    v = limit;
  } else {
    // Slows down over the last 300 units to a fifth of the limit: at 150 the factor is 0.5 * 0.8 +
    // 0.2 = 0.6. Speeding up takes 5 percent of the normal speed per step, while a lower limit
    // applies at once.
    if (dist < 300.0f) limit *= dist / 300.0f * 0.8f + 0.2f;
    v = GetFlightSpeed();
    if (v < limit) v += 0.05f * mNormalSpeed;
    if (v > limit) v = limit;
  }
  const VisVector_cl dir = H * (1.0f / dist);
  // Speed counts units per fiftieth of a second, so at 30 a step of 0.02 s covers 30 units. The
  // cap at dist prevents overshooting the point.
  const float w = std::min(GetSceneLink().StepLength() * v * 50.0f, dist);
  const VisVector_cl p1 = mOwner->mPosition + dir * w;
  const float cur = FollowHeading(mOwner->mRotation);
  // The nose turns to the object, not along the movement, so the helicopter can back away while
  // facing it. The turn is limited to 9 degrees a step.
  const float want = FollowAngleOf(D);
  const float tilt = mNormalSpeed > 0.0f ? v / mNormalSpeed * 15.0f : 0.0f;
  const float h1 = FollowTurn(cur, want, kFollowPi / 20.0f);
  const VisMatrix3x3_cl m1 = VisMath_cl::EulerToMatrix(h1 * 57.295776f, tilt, 0.0f);
  // The place one step further on; the velocity set below is thus the next move, and zero once the
  // point is reached.
  const VisVector_cl p2 = mOwner->mPosition + dir * std::min(2.0f * w, dist);
  if (mAvoidMode) {
    mAvoidMode = false;
    ResumeMoving();
  }
  mOwner->SetHeight(p1.z);
  mOwner->MoveTo(p1, m1, true);
  mOwner->mCurrentSpeed = v;
  mOwner->mMoveRotation = m1;
  mOwner->SetVelocity(p2 - p1);
}

int EActionHeliFollow::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  EGenericObject* object = gScene != nullptr ? gScene->GetObject(mFollowTargetId) : nullptr;
  if (object == nullptr) return UPDATE_ABORT;
  if (object->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(object)->mDestroyed) return UPDATE_DONE;
  if (object->mType == ACTOR_PERSON && static_cast<EPerson*>(object)->GetState() >= EPerson::PERSONSTATE_INJURED)
    return UPDATE_DONE;
  if (!object->IsInsideMap() || object->mHidden || object->IsFlagSet(OF_HIDDEN)) return UPDATE_ABORT;
  switch (mState) {
    case FLY_PREPARE: StartFollowSearch(object); return UPDATE_RUNNING;
    case FLY_CRUISE: {
      const int r = FlyAlongPath();
      // Flown or failed, the route leads back to the choice between direct steps and a new search.
      if (r != 0 || mPath.GetLength() <= mPathPosition) mState = FLY_PREPARE;
      return UPDATE_RUNNING;
    }
    case FOLLOW_DIRECT: FollowDirect(object); return UPDATE_RUNNING;
    case FOLLOW_STOP: StopFlight(true, true); return UPDATE_DONE;
    default:
      // The inherited ends search anew rather than end the following.
      if (UpdateState() != UPDATE_RUNNING) mState = FLY_PREPARE;
      return UPDATE_RUNNING;
  }
}

void EActionHeliFollow::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].iValue = mFollowTargetId;
}

bool EActionHeliFollow::SerializeTo(Archive& archive) {
  if (!EActionFlyTo::SerializeTo(archive)) return false;
  return archive.Write(static_cast<int>(mFollowTargetId)) != 0;
}

bool EActionHeliFollow::SerializeFrom(Archive& archive) {
  if (!EActionFlyTo::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  return in.Int(mFollowTargetId, "the followed object");
}

EActionHeliFollow* EGenericObject::PushActionHeliFollow(int mode, EGenericObject* object) {
  return PushAction<EActionHeliFollow>(mode, object);
}
