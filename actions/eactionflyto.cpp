/*
 * Flies a helicopter or aircraft to a point or along a path object, with take-off, avoidance of
 * others in the air and an optional landing. Point flights go from FLY_PREPARE through a route
 * search to cruising; path flights build their curves on the first Update and skip the search.
 * UpdateState advances mState once per call, and FlyAlongPath moves the owner along mPath and
 * decides when to search again, wait, land or finish. A blocked landing climbs away and ends the
 * action in the air. The action owns mRouterTarget, and End must run to cancel a search still in
 * progress.
 */
#include "actions/eactionflyto.h"

#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "router/ecollisionobject.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "router/routersettings.h"
#include "router/routershapeset.h"
#include "units/evehicle.h"
#include "units/vehicleroleheli.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/geometry/bezier.h"
#include "world/scenelink.h"

namespace {

constexpr float kFlyPi = 3.14159265f;
constexpr int kFlyTerrainHeliLanding = 12;

// The destroyed check comes first so that GetInstance is reached only while the route finder
// exists. Callers have to cope with null.
ERouteFinder* FlyRouter() { return ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance(); }

float FlyStep() { return GetSceneLink().StepLength(); }

float FlySurface(const VisVector_cl& p) { return gScene != nullptr ? gScene->GetSceneGrid().GetSurfaceHeight(p) : 0.0f; }

// Cruising measures its height from FlySurface, while landing comes down on FlyFloor; the two are
// separate grid queries and should not be swapped.
float FlyFloor(const VisVector_cl& p) { return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(p) : 0.0f; }

// Takes column 0 as the forward axis and gives radians from -pi to pi, with 0 along +x and pi/2
// along +y. FlyYaw is the inverse for a level rotation, so passing one's result to the other drops
// pitch and roll.
float FlyHeadingOf(const VisMatrix3x3_cl& rotation) {
  const VisVector_cl x = rotation.GetColumn(0);
  return std::atan2(x.y, x.x);
}

VisMatrix3x3_cl FlyYaw(float radians) {
  VisMatrix3x3_cl r;
  r.SetRow(0, VisVector_cl(std::cos(radians), -std::sin(radians), 0.0f));
  r.SetRow(1, VisVector_cl(std::sin(radians), std::cos(radians), 0.0f));
  r.SetRow(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return r;
}

// The type check guards the static_cast; a vehicle whose role is of another class yields null.
VehicleRoleHeli* FlyHeliRole(EGenericObject* owner) {
  if (owner == nullptr || owner->mType != ACTOR_VEHICLE) return nullptr;
  return dynamic_cast<VehicleRoleHeli*>(static_cast<EVehicle*>(owner)->GetRole());
}

// Type 0 stands for no target, so the reader can tell from the first number whether target data
// follows.
bool FlyWriteTarget(Archive& archive, const ERouterTarget* target) {
  if (target == nullptr) return archive.Write(0u) != 0;
  return archive.Write(static_cast<unsigned int>(target->GetType())) != 0 && target->SerializeTo(archive);
}

}  // namespace

EActionFlyTo::EActionFlyTo() = default;

EActionFlyTo::~EActionFlyTo() { delete mRouterTarget; }

unsigned char EActionFlyTo::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionFlyTo::RoleType() const {
  if (mOwner == nullptr || mOwner->mType != ACTOR_VEHICLE) return -1;
  const VehicleRole* role = static_cast<EVehicle*>(mOwner)->GetRole();
  return role != nullptr ? role->mType : -1;
}

bool EActionFlyTo::Init(EGenericObject* owner, float x, float y, float z, bool land, float headingDegrees) {
  // A NaN or infinite coordinate is refused here, before it can reach the route search or the
  // owner's position.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(headingDegrees)) return false;
  if (!SetOwner(owner)) return false;
  mTargetPosition.Set(x, y, z);
  mLand = land;
  // Callers give degrees, but all later heading arithmetic is in radians.
  mLandingHeading = headingDegrees * kFlyPi / 180.0f;
  mCurrentHeading = 0.0f;
  owner->SetPlacement(PLACEMENT_NONE);
  mState = FLY_PREPARE;
  if (owner->mType != ACTOR_VEHICLE) return false;
  mNormalSpeed = mSpeedLimit = owner->GetSpeed();
  mPathPosition = 0.0f;
  mAvoidMode = mRetriedAfterClimb = mFormationApplied = false;
  ComputeFormation(mLand);
  return true;
}

bool EActionFlyTo::InitWithPath(EGenericObject* owner, EPath* path, int first, int last) {
  if (path == nullptr || !SetOwner(owner)) return false;
  owner->SetPlacement(PLACEMENT_NONE);
  mPathId = path->mID;
  mStartPointId = first;
  mEndPointId = last;
  mNormalSpeed = mSpeedLimit = path->mPathSpeed;
  if (owner->mType != ACTOR_VEHICLE) return false;
  // The curves are left for the first Update because they begin at the owner's position, which may
  // still change while the action waits in the list.
  mPathPending = true;
  mAvoidMode = false;
  return true;
}

// Gives each selected helicopter its own slot in rows of three, so that a group sent to one point
// does not converge on it. It applies only if the owner is selected together with others and has
// no further actions queued. The slot follows from the owner's index among the player's selected
// helicopters, and mGroupCentre becomes their mean position.
void EActionFlyTo::ComputeFormation(bool land) {
  mInFormation = false;
  if (mOwner == nullptr || gScene == nullptr || mOwner->GetActionList()->GetCount() > 1) return;
  const list<EGenericObject*>& selection = gScene->GetSelection();
  bool selected = false;
  for (auto* n = selection.GetHead(); n != nullptr; n = n->next) selected = selected || n->value == mOwner;
  if (selection.GetCount() <= 1 || !selected) return;
  mInFormation = true;
  mGroupCentre = VisVector_cl(0, 0, 0);
  int count = 0;
  int index = -1;
  const list<EGenericObject*>& group = gScene->GetSelectionOf(mOwner->mPlayer);
  for (auto* n = group.GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = n->value;
    if (object->mType != ACTOR_VEHICLE) continue;
    const VehicleRole* role = static_cast<EVehicle*>(object)->GetRole();
    if (role == nullptr || !IsHelicopterType(role->mType)) continue;
    if (object == mOwner) index = count;
    mGroupCentre += object->mPosition;
    ++count;
  }
  mSideOffset = mBackOffset = 0.0f;
  // No helicopter counted: the owner flies without a formation.
  if (count == 0) {
    mInFormation = false;
    return;
  }
  mGroupCentre *= 1.0f / float(count);
  const int i = index < 0 ? 0 : index;
  float rowSpacing, sideSpacing;
  if (land) {
    // The first helicopter lands on the target itself; both offsets are still zero here.
    if (i == 0) return;
    rowSpacing = sideSpacing = 2.0f * mOwner->GetBoundingRadiusXY() + 8.0f;
  } else {
    rowSpacing = cvar::z4_rf_hof().GetFloat();
    sideSpacing = cvar::z4_rf_hos().GetFloat();
  }
  const int row = i / 3, column = i % 3;
  // With five helicopters, row 0 holds three at side offsets of 0, +1 and -1 spacings, and row 1
  // holds the remaining two at 0 and +1, one row spacing further back.
  const int inRow = 3 * row + 3 <= count ? 3 : count % 3;
  const int half = inRow / 2;
  mBackOffset = float(row) * rowSpacing;
  mSideOffset = column <= half ? float(column) * sideSpacing : -float(inRow - column) * sideSpacing;
}

VisVector_cl EActionFlyTo::ApplyFormationOffset(const VisVector_cl& target, bool land) {
  // PrepareTarget writes the shifted point back into mTargetPosition, so a second pass would shift
  // it again; the flag, which is also saved, prevents that.
  if (mFormationApplied) return target;
  mFormationApplied = true;
  VisVector_cl d(target.x - mGroupCentre.x, target.y - mGroupCentre.y, 0.0f);
  const float length = d.GetLength();
  if (length > 0.0f) d *= 1.0f / length;
  // The offsets are laid out along the line from the group's centre to the target. If that line
  // points along +x, a back offset of 100 and a side offset of 50 move the point to (x - 100, y +
  // 50).
  const VisVector_cl p(target.x - d.x * mBackOffset - d.y * mSideOffset,
                       target.y - d.y * mBackOffset + d.x * mSideOffset, target.z);
  ERouteFinder* router = FlyRouter();
  if (router == nullptr) return p;
  // A slot that falls into a different open house from the target, or outside the target's house,
  // is dropped in favour of the target itself.
  if (router->FindOpenHouseAt(target) != router->FindOpenHouseAt(p)) return target;
  if (land && router->GetSpeedFactorForKind(kFlyTerrainHeliLanding, p) > 0.0f) {
    // Takes the first of four headings at which the owner fits on the slot; if none does, the
    // requested landing heading stands.
    for (float a : {0.0f, 45.0f, 90.0f, 135.0f}) {
      if (!router->HasCollisionAt(mOwner, p, FlyYaw(a * kFlyPi / 180.0f), 0, 8.0f, true, kFlyTerrainHeliLanding)) {
        mLandingHeading = a * kFlyPi / 180.0f;
        break;
      }
    }
  }
  return p;
}

// Halts the owner and sets its speed to zero, but returns at once if it is not moving, so repeated
// calls from the states and End have no further effect. With level set, the nose-down tilt of the
// flight is removed and the heading kept. A helicopter on the ground keeps its full rotation when
// smooth movement is on.
void EActionFlyTo::StopFlight(bool level, bool stopMoving) {
  if (mOwner == nullptr || !mOwner->mRouteMoving) return;
  if (stopMoving) mOwner->SetMovingFlag(false);
  if (mOwner->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(mOwner)->OnStop();
  VehicleRoleHeli* heli = FlyHeliRole(mOwner);
  const VisVector_cl position = mOwner->mPosition;
  if (heli != nullptr && IsHelicopterType(RoleType()) && heli->IsOnGround() && cvar::z4_smoothmovement().GetBool()) {
    mOwner->SetHeight(position.z);
    mOwner->MoveTo(position, mOwner->mRotation, true);
    mOwner->mMoveRotation = mOwner->mRotation;
  } else if (level) {
    const VisMatrix3x3_cl r = FlyYaw(FlyHeadingOf(mOwner->mRotation));
    mOwner->SetHeight(position.z);
    mOwner->MoveTo(position, r, true);
    mOwner->mMoveRotation = r;
  }
  mOwner->mCurrentSpeed = 0.0f;
}

void EActionFlyTo::ResumeMoving() {
  mOwner->SetMovingFlag(true);
  if (mOwner->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(mOwner)->CommitRotation();
}

void EActionFlyTo::PlaceOwner(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, float step) {
  mOwner->SetHeight(position.z);
  mOwner->MoveTo(position, rotation, true);
  mOwner->mMoveRotation = rotation;
  // The inverse of the step formula in FlyAlongPath: 30 units in a step of 0.1 give a speed of 30
  // / (0.1 * 50) = 6.
  mOwner->mCurrentSpeed = step / (FlyStep() * 50.0f);
}

// Landing tests against the helicopter landing terrain kind, flight against the general collision
// check. Without a route finder nothing counts as blocked.
bool EActionFlyTo::CollidesAt(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool landing) const {
  ERouteFinder* router = FlyRouter();
  if (router == nullptr) return false;
  const float margin = cvar::z4_rf_hsd().GetFloat();
  if (landing) return router->HasCollisionAt(mOwner, position, rotation, 0, margin, true, kFlyTerrainHeliLanding);
  return router->HasCollision(mOwner, position, rotation, 0, margin);
}

void EActionFlyTo::PrepareTarget() {
  if (mInFormation) mTargetPosition = ApplyFormationOffset(mTargetPosition, mLand);
  delete mRouterTarget;
  mRouterTarget = new EPointTarget(mTargetPosition);
}

void EActionFlyTo::StartSearch() {
  ResumeMoving();
  mAvoidMode = false;
  const int type = RoleType();
  // The search that follows a climb carries an extra flag, so it is not a plain repeat of the one
  // that failed; aircraft use the same flags each time.
  const uint32_t flags = IsAircraftType(type) ? 0x180u : (mRetriedAfterClimb ? 0x80u : 0u);
  if (ERouteFinder* router = FlyRouter())
    router->StartHeliSearch(mOwner, mOwner->mPosition, mOwner->mRotation, mRouterTarget, flags, -1.0f);
  mPathPosition = 0.0f;
  // mPathHeight is the height above the surface, and the speed formulas need it before the first
  // cruise step has set it.
  mPathHeight = mOwner->mHeight - FlySurface(mOwner->mPosition);
  mState = FLY_SEARCH;
}

bool EActionFlyTo::BuildPathFromPathObject() {
  EPath* path = gScene != nullptr ? gScene->GetPath(mPathId) : nullptr;
  if (path == nullptr) return false;
  mPath = ERouterPath(ERouterPath::kCurves);
  const VisVector_cl s0(mOwner->mPosition.x, mOwner->mPosition.y, 1000.0f);
  VisVector_cl f = mOwner->mRotation.GetColumn(0);
  const float fl = f.GetLength();
  if (fl > 0.0f) f *= 1.0f / fl;
  Bezier curve;
  // A straight stub of one unit along the present heading comes first, so the route starts out in
  // the direction the owner is facing.
  curve.InitQuadratic(s0, s0 + f * 0.5f, s0 + f);
  mPath.AddCurve(s0 + f, curve, 1);
  Polygon* lane = path->GetLane(mOwner->mPathForward);
  if (lane == nullptr || lane->GetVertices().GetHead() == nullptr) return false;
  auto* first = lane->GetVertices().GetHead();
  auto* start = EPath::FindNode(lane, mStartPointId);
  // Ids that match no node fall back to the ends of the lane: the first vertex for the start and
  // the last for the end.
  if (start == nullptr) start = first;
  auto* end = EPath::FindNode(lane, mEndPointId);
  if (end == nullptr) end = lane->GetVertices().GetTail();
  mDestination = PointOf(end->value);
  VisVector_cl dir = f;
  for (auto* node = start; node != nullptr; node = node->next) {
    const VisVector_cl before = node->prev != nullptr ? PointOf(node->prev->value) : mOwner->mPosition;
    const VisVector_cl s(before.x, before.y, 1000.0f);
    const VisVector_cl at = PointOf(node->value);
    const VisVector_cl e(at.x, at.y, 1000.0f);
    curve.InitQuadratic(s, s + dir, e);
    mPath.AddCurve(e, curve, 1);
    // The next curve's control point lies a fifth of this leg beyond the node, so the turn begins
    // in the direction of arrival. After a leg of 500 along x it is 100 further along x.
    dir = (e - s) * 0.2f;
    if (node == end) break;
  }
  if (path->mPathType == PATH_LOOP) {
    const VisVector_cl last = PointOf(lane->GetVertices().GetTail()->value);
    const VisVector_cl head = PointOf(first->value);
    const VisVector_cl s(last.x, last.y, 1000.0f);
    const VisVector_cl m((last.x + head.x) * 0.5f, (last.y + head.y) * 0.5f, 1000.0f);
    curve.InitQuadratic(s, s + dir, m);
    mPath.AddCurve(m, curve, 1);
  }
  ResumeMoving();
  mPathHeight = mOwner->mHeight - FlySurface(mOwner->mPosition);
  return true;
}

// Starts the rotor sound, the dust and the "start" animation. FLY_TAKEOFF then holds the owner in
// place until that animation has finished.
void EActionFlyTo::TakeOff() {
  if (VehicleRoleHeli* heli = FlyHeliRole(mOwner)) {
    heli->PlaySound(BLString(RoleType() == 102 ? "mod:Audio/FX/Vehicles/Thwrotor02.wav"
                                               : "mod:Audio/FX/Vehicles/Rotor02.wav"),
                    false);
    heli->StartDust();
  }
  mOwner->SetAnimation(BLString("start"), true, false, false);
  mState = FLY_TAKEOFF;
}

// Slows the flight near the ground, at the start of the route and close to the destination. At
// height 500 the factor is 0.9 * 0.25 + 0.1 = 0.325, 200 into the route it is 0.6, and 100 from
// the destination 0.55. The lowest factor is 0.1 at height 0, so a positive limit still moves the
// owner. Multiplayer flies at the plain limit.
float EActionFlyTo::GetFlightSpeed() const {
  if (GetSceneLink().IsMultiplayer()) return mSpeedLimit;
  const float h = mPathHeight;
  if (h < 990.0f) return mSpeedLimit * (0.9f * (h / 1000.0f) * (h / 1000.0f) + 0.1f);
  if (mPathPosition < 400.0f) return mSpeedLimit * (mPathPosition * 0.0025f * 0.8f + 0.2f);
  if (mDistanceToDestination < 200.0f) return mSpeedLimit * (mDistanceToDestination * 0.005f * 0.9f + 0.1f);
  return mSpeedLimit;
}

// Like GetFlightSpeed, but based on the normal speed and without braking for the destination.
// FlyAlongPath derives the tilt from it, so the nose does not react to a limit set by traffic
// ahead.
float EActionFlyTo::GetCruiseSpeed() const {
  const float h = mPathHeight;
  if (h < 990.0f) return mNormalSpeed * (0.9f * (h / 1000.0f) * (h / 1000.0f) + 0.1f);
  if (mPathPosition < 400.0f && mPathId == -1) return mNormalSpeed * (mPathPosition * 0.0025f * 0.8f + 0.2f);
  return mNormalSpeed;
}

// Returns a set of bits: 1 for moving traffic in the way, 2 for an obstacle that stands still and
// 4 for one that stands still while mFindPathActive is set. As a side effect it adjusts
// mSpeedLimit, and a look-ahead check without hits restores the normal speed.
int EActionFlyTo::CheckAhead(const VisVector_cl& position, const VisMatrix3x3_cl& rotation, bool lookAhead) {
  ERouteFinder* router = FlyRouter();
  if (router == nullptr) return 0;
  RouterShapeSet hits;
  router->FindCollisions(mOwner, position, rotation, hits, RCF_FLYING_ONLY, cvar::z4_rf_hsd().GetFloat());
  if (hits.GetCount() == 0) {
    if (lookAhead) mSpeedLimit = mNormalSpeed;
    return 0;
  }
  const float a = FlyHeadingOf(rotation);
  int bits = 0;
  for (int i = 0; i < hits.GetCount(); ++i) {
    ECollisionObject* shape = hits.Get(i);
    EGenericObject* other = shape != nullptr ? shape->GetOwnerObject() : nullptr;
    if (other == nullptr || other == mOwner) continue;
    if (!other->mRouteMoving) {
      bits |= other->mFindPathActive ? 4 : 2;
      continue;
    }
    float b = std::fabs(a - FlyHeadingOf(other->mRotation));
    // Folds the difference to at most pi: headings of 170 and -170 degrees are 340 apart before
    // this and 20 after it.
    if (b > kFlyPi) b = 2.0f * kFlyPi - b;
    if (b < kFlyPi / 4.0f) {
      const float speed = other->mObjectPath != nullptr ? other->mPathSpeed : other->mCurrentSpeed;
      // Something slower on nearly the same heading is followed rather than avoided. If it flies
      // at 10, the limit becomes 9.8 and stays there, since 10 is no longer below it.
      if (speed < mSpeedLimit) mSpeedLimit = 0.98f * speed;
      if (!lookAhead) bits |= 1;
    } else {
      bits |= 1;
    }
  }
  return bits;
}

// The first call stops the owner and starts the clock; later calls add up the waiting time until a
// new search begins.
bool EActionFlyTo::EnterAvoidMode(bool level, bool stopMoving) {
  if (!mAvoidMode) {
    StopFlight(level, stopMoving);
    mAvoidMode = true;
    mAvoidTime = 0.0f;
    return true;
  }
  mAvoidTime += FlyStep();
  const int r = GameRand() % 4;
  // The threshold is drawn afresh on each call from 0, 0.5, 1 and 1.5, so craft that block each
  // other are unlikely to start again on the same step. StartSearch leaves avoid mode.
  if (mAvoidTime > 0.5f * static_cast<float>(r)) StartSearch();
  return true;
}

int EActionFlyTo::FlyAlongPath() {
  const bool aircraft = IsAircraftType(RoleType());
  // The speed rests on the height and distance that the previous step stored, as both are
  // refreshed further down.
  const float v = GetFlightSpeed();
  // Taking over the owner's height makes the distance a horizontal one.
  mDestination.z = mOwner->mPosition.z;
  mDistanceToDestination = (mOwner->mPosition - mDestination).GetLength();
  const float s = FlyStep() * v * 50.0f;
  // The look-ahead point lies ten steps along the route, or nearer where LimitAdvance cuts it
  // short.
  const float look = mPath.LimitAdvance(mPathPosition, 10.0f * s);
  const float next = mPath.LimitAdvance(mPathPosition, s);
  VisVector_cl p;
  float heading = 0.0f;
  mPath.GetPositionAndDirection(next, p, heading);
  mPathHeight = p.z;
  const VisVector_cl nose = mOwner->mRotation.GetColumn(0) * (0.5f * (mOwner->mBox.m_vMax.x - mOwner->mBox.m_vMin.x));
  // The route stores heights above the surface. Sampling the surface under the nose, half the box
  // length ahead, lifts the craft before its centre reaches rising ground.
  p.z += FlySurface(p + nose);
  if (aircraft) {
    // The height eases towards the route by the step, not the frame.
    const float d = p.z - mOwner->mHeight;
    if (std::fabs(d) > 0.001f) {
      // With a step of 0.1 this closes a fifth of the gap. Two steps of 0.05 close the same share
      // together, so the climb does not depend on the step rate.
      const float z = mOwner->mHeight + (1.0f - std::pow(0.8f, 10.0f * FlyStep())) * d;
      p.z = std::fabs(mOwner->mHeight - z) < 0.001f ? mOwner->mHeight : z;
    }
  }
  float tilt = 0.0f;
  if (!aircraft) {
    const float cruise = GetCruiseSpeed();
    float k = 0.0f;
    if (mDistanceToDestination < 200.0f)
      k = cruise > 0.0f ? v / cruise : 0.0f;
    else
      k = mNormalSpeed > 0.0f ? cruise / mNormalSpeed : 0.0f;
    tilt = 15.0f * k;
  }
  const VisMatrix3x3_cl r1 = VisMath_cl::EulerToMatrix(heading * 57.295776f, tilt, 0.0f);
  if (!aircraft) {
    VisVector_cl q;
    float lookHeading = 0.0f;
    mPath.GetPositionAndDirection(look, q, lookHeading);
    q.z += FlySurface(q + nose);
    const VisMatrix3x3_cl r2 = VisMath_cl::EulerToMatrix(lookHeading * 57.295776f, tilt, 0.0f);
    // The look-ahead check has to be evaluated for its effect on the speed limit too, which is why
    // the results are joined with | and both calls run.
    const int m = CheckAhead(q, r2, true) | CheckAhead(p, r1, false);
    if (m != 0) {
      if (!mAvoidMode && mRouterTarget != nullptr) {
        const VisVector_cl t = mRouterTarget->GetPoint(0);
        const float dx = t.x - mOwner->mPosition.x;
        const float dy = t.y - mOwner->mPosition.y;
        // Blocked within twice its own radius of the target, the owner counts as arrived;
        // otherwise it would keep searching for a point that another craft occupies.
        if (2.0f * mOwner->GetBoundingRadiusXY() > std::sqrt(dx * dx + dy * dy)) {
          StopFlight(true, true);
          return 1;
        }
      }
      // The bits are handled in this order: an obstacle that stands still calls for a new route at
      // once, one that is finding its path gets a timed wait, and moving traffic makes the owner
      // hold until the way is clear.
      if ((m & 2) != 0) {
        StopFlight(true, true);
        StartSearch();
        return 0;
      }
      if ((m & 4) != 0) {
        EnterAvoidMode(true, false);
        return 0;
      }
      if (mAvoidMode && !mOwner->mRouteMoving) return 0;
      EnterAvoidMode(false, true);
      return 0;
    }
  }
  if (mAvoidMode) {
    mAvoidMode = false;
    ResumeMoving();
  }
  mOwner->SetHeight(p.z + 10.0f);
  mOwner->MoveTo(p, r1, true);
  mOwner->mCurrentSpeed = v;
  mPathPosition = next;
  const float length = mPath.GetLength();
  // Written as a negated comparison so that an empty route or a NaN length ends the flight before
  // the division is reached.
  if (!(length > 0.0f) || next / length >= 1.0f) {
    if (mLand) {
      mState = FLY_LAND_ALIGN;
      return 0;
    }
    StopFlight(true, true);
    return 1;
  }
  if (aircraft && mPathPosition > 5000.0f && gScene != nullptr) {
    const Polygon& area = gScene->GetAreaPolygon();
    if (area.GetVertexCount() > 0) {
      VisVector_cl b;
      float unused = 0.0f;
      // The tested point lies one bounding radius behind the route position, so an aircraft ends
      // its flight only after it has passed the area's edge by about its own size. An area without
      // vertices sets no limit.
      mPath.GetPositionAndDirection(mPathPosition - mOwner->GetBoundingRadiusXY(), b, unused);
      if (!area.IsInside(b.x, b.y)) {
        StopFlight(true, true);
        return 1;
      }
    }
  }
  return 0;
}

int EActionFlyTo::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  if (mPathId != -1 && mPathPending) {
    if (!BuildPathFromPathObject()) return UPDATE_ABORT;
    mPathPending = false;
    VehicleRoleHeli* heli = FlyHeliRole(mOwner);
    if (heli != nullptr && heli->IsOnGround()) {
      // A helicopter on the ground must go through FLY_TAKEOFF first; everything else is taken to
      // be in the air and cruises straight away.
      TakeOff();
    } else {
      mOwner->SetAnimation(BLString("fly"), true, false, false);
      mState = FLY_CRUISE;
    }
  }
  return UpdateState();
}

int EActionFlyTo::UpdateState() {
  switch (mState) {
    case FLY_PREPARE: {
      const int type = RoleType();
      if (!IsHelicopterType(type) && !IsAircraftType(type)) return UPDATE_ABORT;
      PrepareTarget();
      StartSearch();
      return UPDATE_RUNNING;
    }
    case FLY_SEARCH: {
      ERouteFinder* router = FlyRouter();
      const int result = router != nullptr ? router->GetSearchResult(mOwner, mPath) : 0;
      // Result 0 is a failure, also used when there is no route finder; 1 is a finished route, and
      // any other value leaves the state as it is to ask again on the next update.
      if (result == 0) {
        if (mRetriedAfterClimb) return UPDATE_DONE;
        mRetriedAfterClimb = true;
        // The first failure buys one more try from 300 units higher up; a second one in a row ends
        // the action.
        mClimbHeight = mOwner->mPosition.z + 300.0f;
        mState = FLY_CLIMB;
      } else if (result == 1) {
        mRetriedAfterClimb = false;
        VehicleRoleHeli* heli = FlyHeliRole(mOwner);
        if (IsHelicopterType(RoleType()) && heli != nullptr && heli->IsOnGround()) {
          TakeOff();
        } else {
          if (IsHelicopterType(RoleType())) mOwner->SetAnimation(BLString("fly"), true, false, false);
          mState = FLY_CRUISE;
        }
      }
      return UPDATE_RUNNING;
    }
    case FLY_CLIMB: {
      const VisVector_cl p = mOwner->mPosition + VisVector_cl(0, 0, 30.0f);
      const VisMatrix3x3_cl r = mOwner->mRotation;
      const bool clear = !CollidesAt(p, r, false);
      // The climb goes on even through a collision; a blocked place merely delays the new search.
      // From height 100 the goal is 400, and since it must be exceeded the search starts at 430,
      // after eleven steps.
      PlaceOwner(p, r, 30.0f);
      if (clear && p.z > mClimbHeight) StartSearch();
      return UPDATE_RUNNING;
    }
    case FLY_TAKEOFF:
      if (mOwner->IsAnimationFinished()) {
        mOwner->SetAnimation(BLString("fly"), true, false, false);
        mState = FLY_CRUISE;
      }
      return UPDATE_RUNNING;
    case FLY_CRUISE:
      if (RouterDebugView()) mPath.DebugDraw(255, 0, 255, true, 25.0f);
      return FlyAlongPath() == 1 ? UPDATE_DONE : UPDATE_RUNNING;
    case FLY_LAND_ALIGN: {
      const float h = FlyHeadingOf(mOwner->mRotation);
      const VisMatrix3x3_cl r = FlyYaw(h);
      mOwner->MoveTo(mOwner->mPosition, r, true);
      mOwner->mMoveRotation = r;
      const VisVector_cl& at = mOwner->mPosition;
      const VisVector_cl ground(at.x, at.y, FlyFloor(at));
      // If the owner fits on the ground as it now faces, it goes down without turning.
      if (!CollidesAt(ground, r, true)) {
        mState = FLY_DESCEND;
        return UPDATE_RUNNING;
      }
      const float difference = std::fabs(mLandingHeading - h);
      if (difference > 0.5f * kFlyPi && difference < 1.5f * kFlyPi) {
        const float before = mLandingHeading;
        // Tries the opposite heading when the turn would be more than a quarter circle. With the
        // owner at 0.2 and a landing heading of 3.5, the target becomes about 0.36, and it is kept
        // only if the owner fits there as well.
        mLandingHeading += mLandingHeading > kFlyPi ? -kFlyPi : kFlyPi;
        if (CollidesAt(ground, FlyYaw(mLandingHeading), true)) mLandingHeading = before;
      }
      // The turn moves straight up or down in value, so the target is raised by a full circle
      // where that is shorter. From 3.0 to -0.5 would be 3.5 downwards; to 5.78 it is 2.78
      // upwards.
      if (h > mLandingHeading && h - mLandingHeading > kFlyPi) mLandingHeading += 2.0f * kFlyPi;
      mCurrentHeading = h;
      mState = FLY_LAND_TURN;
      return UPDATE_RUNNING;
    }
    case FLY_LAND_TURN: {
      bool complete = false;
      if (mCurrentHeading < mLandingHeading) {
        mCurrentHeading += 0.3f;
        if (mCurrentHeading >= mLandingHeading) complete = true;
      } else {
        mCurrentHeading -= 0.3f;
        if (mCurrentHeading <= mLandingHeading) complete = true;
      }
      // The last step of 0.3 usually overshoots, so the heading is set to the exact target: a turn
      // from 0 to 1.0 takes four updates, the last one cut back from 1.2.
      if (complete) mCurrentHeading = mLandingHeading;
      float heading = mCurrentHeading;
      if (heading >= 2.0f * kFlyPi) heading -= 2.0f * kFlyPi;
      const VisMatrix3x3_cl r = FlyYaw(heading);
      mOwner->MoveTo(mOwner->mPosition, r, true);
      mOwner->mMoveRotation = r;
      if (complete) mState = FLY_DESCEND;
      return UPDATE_RUNNING;
    }
    case FLY_DESCEND: {
      const VisVector_cl at = mOwner->mPosition;
      const float floor = FlyFloor(at);
      const float above = at.z - floor;
      float d = 30.0f;
      if (!GetSceneLink().IsMultiplayer()) {
        // The descent slows over the last 500 units: 15 per step at 250 above the floor and no
        // less than 5 close to it. Multiplayer keeps to 30.
        if (above < 500.0f) d = above / 500.0f * 30.0f;
        if (d < 5.0f) d = 5.0f;
      }
      const bool landed = floor > at.z - d;
      VisVector_cl p = at;
      if (landed) {
        p.z = floor;
        // The final step covers just the rest of the way. From 103 over a floor of 100 a step of 5
        // would end at 98, so the owner is set to 100 and d becomes 3 for the speed.
        d = at.z - floor;
      } else {
        p.z = at.z - d;
      }
      if (CollidesAt(p, mOwner->mRotation, true)) {
        mState = FLY_ABORT_CLIMB;
        return UPDATE_RUNNING;
      }
      PlaceOwner(p, mOwner->mRotation, d);
      if (!landed) return UPDATE_RUNNING;
      StopFlight(true, true);
      mOwner->EnableSpecialLights(false);
      if (!IsHelicopterType(RoleType())) return UPDATE_DONE;  // a landed aircraft is done
      if (VehicleRoleHeli* heli = FlyHeliRole(mOwner)) {
        heli->PlaySound(BLString(RoleType() == 102 ? "mod:Audio/FX/Vehicles/Thwrotor03.wav"
                                                   : "mod:Audio/FX/Vehicles/Rotor03.wav"),
                        false);
        heli->StartDust();
      }
      mOwner->SetAnimation(BLString("stop"), true, false, false);
      mState = FLY_SHUTDOWN;
      return UPDATE_RUNNING;
    }
    case FLY_SHUTDOWN:
      if (!mOwner->IsAnimationFinished()) return UPDATE_RUNNING;
      mOwner->SetAnimation(BLString("stand"), true, false, false);
      StopFlight(true, true);
      return UPDATE_DONE;
    // Rises to 1000 above the surface after a blocked landing and then finishes without another
    // attempt. A collision on the way up ends the climb where the owner is.
    case FLY_ABORT_CLIMB: {
      VisVector_cl p = mOwner->mPosition + VisVector_cl(0, 0, 30.0f);
      const float ceiling = FlySurface(p) + 1000.0f;
      bool complete = false;
      if (p.z > ceiling) {
        p.z = ceiling;
        complete = true;
      }
      const float step = p.z - mOwner->mPosition.z;
      if (!CollidesAt(p, mOwner->mRotation, false)) {
        PlaceOwner(p, mOwner->mRotation, step);
        if (!complete) return UPDATE_RUNNING;
      }
      StopFlight(true, true);
      return UPDATE_DONE;
    }
    default: return UPDATE_RUNNING;
  }
}

void EActionFlyTo::End(bool) {
  if (mOwner == nullptr) return;
  // The route finder would otherwise go on working for an owner whose action has ended.
  if (mState == FLY_SEARCH)
    if (ERouteFinder* router = FlyRouter()) router->CancelSearch(mOwner);
  StopFlight(true, true);
}

EActionInfo EActionFlyTo::GetPlanInfo() const {
  EActionInfo info;
  // A path flight reports no target, since InitWithPath leaves mTargetPosition unset.
  info.hasTarget = mPathId == -1;
  info.target = mTargetPosition;
  return info;
}

// The fields form one fixed sequence shared with SerializeFrom; a new one has to be added to both
// at the same place and tied to an archive version, as the exact route at the end is.
bool EActionFlyTo::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mFormationApplied);
  archive.Write(mTargetPosition);
  if (!FlyWriteTarget(archive, mRouterTarget)) return false;
  archive.Write(mLand);
  archive.Write(mLandingHeading);
  archive.Write(mCurrentHeading);
  archive.Write(mNormalSpeed);
  archive.Write(mSpeedLimit);
  archive.Write(static_cast<int>(mState));
  if (!mPath.SerializeTo(archive)) return false;
  archive.Write(mPathPosition);
  archive.Write(mPathHeight);
  archive.Write(mRetriedAfterClimb);
  archive.Write(mClimbHeight);
  archive.Write(mAvoidMode);
  archive.Write(mAvoidTime);
  archive.Write(static_cast<int>(mPathId));
  archive.Write(static_cast<int>(mStartPointId));
  archive.Write(static_cast<int>(mEndPointId));
  archive.Write(mPathPending);
  archive.Write(mDestination);
  archive.Write(mDistanceToDestination);
  archive.Write(mInFormation);
  archive.Write(mSideOffset);
  archive.Write(mBackOffset);
  if (archive.Write(mGroupCentre) == 0) return false;
  // The route at its full precision after its saved form.
  return archive.GetVersion() < static_cast<int>(EScene::kExactFlightPathVersion) || mPath.WriteExact(archive);
}

bool EActionFlyTo::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  uint32_t targetType = 0;
  if (!in.Bool(mFormationApplied, "the formation flag") || !in.Vector(mTargetPosition, "the target") ||
      !in.UInt(targetType, "the router target type"))
    return false;
  ERouterTarget* target = nullptr;
  if (targetType != 0) {
    target = CreateRouterTarget(int(targetType));
    if (target == nullptr) return in.Fail("the router target type %u is unknown", targetType);
    if (!target->SerializeFrom(archive)) {
      delete target;
      return in.Fail("the router target is damaged");
    }
  }
  // The old target is replaced only after the new one has loaded completely; on failure the new
  // object is deleted and the old one stays owned.
  delete mRouterTarget;
  mRouterTarget = target;
  int32_t state = 0;
  if (!in.Bool(mLand, "the land flag") || !in.Float(mLandingHeading, "the landing heading") ||
      !in.Float(mCurrentHeading, "the heading") || !in.Float(mNormalSpeed, "the speed") ||
      !in.Float(mSpeedLimit, "the speed limit") || !in.Int(state, "the state"))
    return false;
  if (state < FLY_PREPARE || state > 14) return in.Fail("the state %d is out of range", state);
  mState = state;
  if (!mPath.SerializeFrom(archive)) return in.Fail("the route is damaged");
  return in.Float(mPathPosition, "the route position") && in.Float(mPathHeight, "the route height") &&
         in.Bool(mRetriedAfterClimb, "the climb flag") && in.Float(mClimbHeight, "the climb height") &&
         in.Bool(mAvoidMode, "the avoid flag") && in.Float(mAvoidTime, "the avoid time") &&
         in.Int(mPathId, "the path") && in.Int(mStartPointId, "the first point") &&
         in.Int(mEndPointId, "the last point") && in.Bool(mPathPending, "the pending path") &&
         in.Vector(mDestination, "the destination") && in.Float(mDistanceToDestination, "the distance") &&
         in.Bool(mInFormation, "the formation") && in.Float(mSideOffset, "the side offset") &&
         in.Float(mBackOffset, "the back offset") && in.Vector(mGroupCentre, "the group centre") &&
         (archive.GetVersion() < static_cast<int>(EScene::kExactFlightPathVersion) || mPath.ReadExact(archive) ||
          in.Fail("the exact route is damaged"));
}

EActionFlyTo* EGenericObject::PushActionFlyTo(int mode, EPath* path, int nodeId, float height) {
  (void)height;
  // Passing -1 as the last point leaves the flight to run to the end of the lane if no node
  // carries that id.
  return PushActionFlyAlongPath(mode, path, nodeId, -1);
}

EActionFlyTo* EGenericObject::PushActionFlyAlongPath(int mode, EPath* path, int first, int last) {
  EActionFlyTo* action = nullptr;
  if (!PushCreated(mode, action)) return nullptr;
  // The action has been pushed before it is initialised, so a failed InitWithPath has to take it
  // back through DropPushed. RecordAction comes last and so sees only flights that were accepted.
  if (!action->InitWithPath(this, path, first, last)) return DropPushed(action);
  RecordAction(mode, action);
  return action;
}

// The landing direction is in degrees, as Init expects.
EActionFlyTo* EGenericObject::PushActionFlyTo(int mode, float x, float y, float z, bool landing,
                                              float landingDirection) {
  return PushAction<EActionFlyTo>(mode, x, y, z, landing, landingDirection);
}
