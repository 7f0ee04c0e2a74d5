// EActionFindPath's movement along a found path: speed, look-ahead
// collisions, waiting and re-planning, blinkers and shortcuts.
#include <algorithm>
#include <cmath>

#include "actions/eactionfindpath.h"
#include "actions/groundmath.h"
#include "app/registrations/actionregistrations.h"
#include "router/ecollisionobject.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterenvironment.h"
#include "router/erouterlocalsearch.h"
#include "router/eroutersearch.h"
#include "router/routershapeset.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Radians, 45 degrees: another mover whose heading differs by less counts as going the owner's
// way, and a bend of the route beyond it sets the blinker.
constexpr float kQuarter = 0.7853982f;
// The work one shortcut search may do before it counts as failed.
constexpr int64_t kShortcutWork = 200000;
// Each round is given kShortcutWork, so one search gets at most 20 * 200000 = 4,000,000 units
// before TryShortcut gives it up.
constexpr int kShortcutRounds = 20;
// The length the end of the look ahead's span is rounded up to.
constexpr float kLookQuantum = 64.0f;
// The gangsters' getaway car never evades.
constexpr int kTypeGetaway = 28;

// May be null, so callers test it: without a route finder nothing collides, the ground's speed
// factor is 1 and no shortcut is taken.
ERouteFinder* Router() { return ERouteFinder::GetInstance(); }

// The angle of the rotation's x axis about z, from -pi to pi. Differences of two headings have to
// go through groundmath::Wrap, or 3.1 and -3.1 would seem 6.2 apart instead of about 0.08.
float HeadingOf(const VisMatrix3x3_cl& rotation) {
  const VisVector_cl x = rotation.GetColumn(0);
  return std::atan2(x.y, x.x);
}

bool Backwards(uint8_t kind) { return kind == 2; }

// A collision run of the route finder for an owner's queries of one step
// about a box.
class CollisionRun {
 public:
  // Without a route finder mEnvironment stays null and End has nothing to close.
  CollisionRun(EGenericObject* owner, const VisVector_cl& min, const VisVector_cl& max) {
    ERouteFinder* router = Router();
    if (router == nullptr) return;
    mEnvironment = &router->GetEnvironment();
    mEnvironment->BeginCollisionRun(owner, min, max, 0);
  }
  ~CollisionRun() { End(); }
  CollisionRun(const CollisionRun&) = delete;
  CollisionRun& operator=(const CollisionRun&) = delete;
  // Clearing the pointer lets StepAlong end the run by hand while the destructor's later call does
  // nothing, so a run is closed once.
  void End() {
    if (mEnvironment != nullptr) mEnvironment->EndCollisionRun();
    mEnvironment = nullptr;
  }

 private:
  ERouterEnvironment* mEnvironment = nullptr;
};

}  // namespace

// Callers may ask for an s past either end: it is clamped and they get the pose of that end. The
// height is the owner's before CustomPlacement puts the pose on the ground.
void EActionFindPath::PoseAt(const ERouterPath& path, float s, VisVector_cl& position, float& heading,
                             VisMatrix3x3_cl& turned) const {
  path.GetPositionAndDirection(std::clamp(s, 0.0f, path.GetLength()), position, heading, &mArcLengths);
  position.z = mOwner->mPosition.z;
  turned = groundmath::RotationOf(heading);
  // The placement works on a copy, so turned stays the plain rotation about z that the collision
  // queries and MoveTo receive.
  VisMatrix3x3_cl rotation = turned;
  mOwner->CustomPlacement(position, rotation);
}

// With clearMoving the movement ends for the owner too (flag and OnMoveStop); without it this is a
// pause in which the moving flag stays set, as before a new search. An owner that is not moving in
// either sense is left as it is.
void EActionFindPath::Stop(bool clearMoving) {
  if (mOwner == nullptr || (!mOwner->mMoving && !mOwner->mRouteMoving)) return;
  if (clearMoving) {
    mOwner->SetMovingFlag(false);
    mOwner->OnMoveStop();
  }
  mOwner->mReversing = false;
  mOwner->MoveTo(mOwner->mPosition, mOwner->mRotation, false);
  mOwner->mCurrentSpeed = 0.0f;
  if (EVehicle* vehicle = Vehicle()) {
    vehicle->OnStop();
    if (mBlinker != 0) {
      mBlinker = 0;
      vehicle->EnableBlinker(0);
    }
    vehicle->EnableBrakeLights(true);
  } else if (IsPerson()) {
    static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  }
  mCurrentSpeed = 0.0f;
}

// Used at the start of a path and again after a wait. With mAccelerate the owner picks up speed
// from 0, otherwise it has its full speed at once.
void EActionFindPath::StartMoving() {
  if (IsPerson()) {
    mSlowWalk = false;
    static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
  }
  mOwner->SetMovingFlag(true);
  if (!mOwner->mMoving) mOwner->OnMoveStart();
  if (EVehicle* vehicle = Vehicle()) {
    vehicle->CommitRotation();
    vehicle->EnableBrakeLights(false);
  }
  mOwner->mReversing = false;
  mCurrentSpeed = mAccelerate ? 0.0f : OwnerSpeed();
  mOwner->mRouteDistance = GetRemainingLength();
}

// True means the action goes on, waiting or with a new search begun; false means it should end,
// which StepAlong turns into kFinished. The first call stops the owner and sets the timer to 0;
// the calls of later steps add the step length until the wait is over.
bool EActionFindPath::WaitOrReplan(bool stopFully) {
  if (!mWaiting) {
    Stop(stopFully);
    mWaiting = true;
    mWaitTimer = 0.0f;
    return true;
  }
  // A wait begun behind a temporary obstacle left the moving flag set; if a moving one now blocks
  // the way, the stop is completed here.
  if (stopFully && mOwner->mMoving) Stop(true);
  mWaitTimer += GetSceneLink().StepLength();
  const float wait = mSquadFirstAttempt ? cvar::z4_rf_hrrtuc().GetFloat() : cvar::z4_rf_hrrt().GetFloat();
  if (mWaitTimer <= wait) return true;
  const float factor = mMovedOntoStreet ? cvar::z4_rf_hsrrdf().GetFloat() : cvar::z4_rf_hrrdf().GetFloat();
  // After the wait, an owner close to its target settles for where it stands instead of searching
  // again. With a radius of 100 and a factor of 2, it gives up the rest of the way at a distance
  // of 200 or less.
  if (TargetDistance(mOwner->mPosition) <= mOwner->GetBoundingRadiusXY() * factor || mRedirectQueued) return false;
  StartSearch();
  return true;
}

// Index 0 is the pose of this step, higher ones are looks further ahead. Returns the kBlock bits,
// but also has effects: it may lower mSpeedLimit, switch a person to the slow walk and make others
// give way. With onlyNew, standing obstacles filed no later than the search's step are mostly
// skipped, as the path was planned with them known.
int EActionFindPath::CheckCollision(const VisVector_cl& position, float heading, const VisMatrix3x3_cl& turned,
                                    int index, bool onlyNew) {
  ERouteFinder* router = Router();
  if (router == nullptr) return 0;
  RouterShapeSet shapes;
  const int steps = cvar::z4_rf_stepsinadvance().GetInt();
  if (!router->FindCollisions(mOwner, position, turned, shapes, 0, cvar::z4_rf_msd().GetFloat()) ||
      shapes.GetCount() == 0)
    return NothingInTheWay(index);
  float h = heading;
  // A reversing owner travels against its facing. Facing 0 it travels at pi, so a car heading pi
  // differs by 0 and counts as going the same way.
  if (mOwner->mReversing) h += groundmath::kPi;
  int bits = 0;
  for (int i = 0; i < shapes.GetCount(); ++i) {
    ECollisionObject* shape = shapes.Get(i);
    EGenericObject* other = shape->GetOwnerObject();
    const bool newer = shape->mFiledStep > mSearchStep;
    if (other == nullptr || other == mOwner) {
      if (!onlyNew || newer) bits |= kBlockStatic;
      continue;
    }
    const int type = other->mType;
    const float offHeading = std::fabs(groundmath::Wrap(HeadingOf(other->mRotation) - h));
    if (type == ACTOR_VEHICLE) {
      auto* vehicle = static_cast<EVehicle*>(other);
      if (other->mMoving) {
        // Traffic going the same way is followed rather than waited for: the owner takes over its
        // speed. At index 2 a car at speed 4 just lowers the limit to 4; at index 0 or 1 it blocks
        // as well.
        if (offHeading < kQuarter) {
          if (index < steps) {
            float speed = other->mCurrentSpeed;
            // StepAlong halves the limit for reverse moves, so the speed is doubled beforehand: a
            // car at 4 gives a limit of 8, halved again to 4.
            if (mOwner->mReversing) speed *= 2.0f;
            // A nearly halted car must not become the limit, as the owner would creep behind it;
            // below 0.05 it blocks instead.
            if (speed > 0.05f && speed < mSpeedLimit) mSpeedLimit = speed;
            if (IsPerson()) {
              auto* person = static_cast<EPerson*>(mOwner);
              if (speed < 3.0f && !mSlowWalk) {
                person->UpdateMoveAnimation(true);
                mSlowWalk = true;
              } else if (speed > 3.0f && mSlowWalk) {
                person->UpdateMoveAnimation(false);
                mSlowWalk = false;
              }
            }
            if (index < 2 || other->mCurrentSpeed < 0.05f) bits |= kBlockMoving;
            if (mSquadFirstAttempt && vehicle->IsCivil() && !vehicle->IsCurrentAction("EActionEvade") &&
                vehicle->GetVehicleType() != kTypeGetaway)
              vehicle->PushActionEvade(ACTION_INSERT, mOwner);
          }
        } else {
          // Crossing or oncoming vehicles block at every index, since matching their speed would
          // not avoid them.
          bits |= kBlockMoving;
        }
      } else if (!onlyNew || newer || other->mMoveActionActive) {
        bits |= other->mMoveActionActive ? kBlockTemporary : kBlockStatic;
      }
      continue;
    }
    if (type == ACTOR_PERSON) {
      auto* person = static_cast<EPerson*>(other);
      PersonRoleInfo* role = person->GetRoleInfo();
      const bool givesWay = role != nullptr && role->GetType() == 1 && !person->mArrested;
      const bool pushing = mSquadFirstAttempt ||
                           (IsPerson() && static_cast<EPerson*>(mOwner)->HasReceivedEnergyOfKind(ENERGYTYPE_CARPUSH));
      if (pushing && givesWay) {
        person->ReceiveEnergy(ENERGYTYPE_CARPUSH, 200.0f, mOwner);
        // A person just pushed is ignored in the looks ahead, having time to step aside; at the
        // step's own pose it is still tested below.
        if (index >= 1) continue;
      }
      if (person->mMoving) {
        if (offHeading < kQuarter) {
          if (index < steps) {
            const float speed = person->mCurrentSpeed;
            if (speed > 0.05f && speed < mSpeedLimit) mSpeedLimit = speed;
          }
          if (index < 3 || person->mCurrentSpeed < 0.05f) bits |= kBlockMoving;
        } else {
          bits |= kBlockMoving;
        }
      } else if (mSquadFirstAttempt && givesWay) {
        bits |= kBlockMoving;
      } else if (!onlyNew || newer) {
        bits |= person->mMoveActionActive ? kBlockTemporary : kBlockStatic;
      }
      continue;
    }
    if (!onlyNew || newer) bits |= kBlockStatic;
  }
  return bits;
}

// The limit taken over from slower traffic is lifted by the look with index equal to the steps in
// advance, the furthest of the regular looks. A nearer free pose says nothing about a slower mover
// beyond it.
int EActionFindPath::NothingInTheWay(int index) {
  if (index == cvar::z4_rf_stepsinadvance().GetInt()) {
    mSpeedLimit = OwnerSpeed();
    if (IsPerson() && mSlowWalk) {
      static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
      mSlowWalk = false;
    }
  }
  return 0;
}

int64_t& EActionFindPath::ClearLooks() {
  static int64_t count = 0;
  return count;
}

// False means unknown, not blocked: the caller then tests the poses one by one. It has to be
// called while the step's collision run is open, because the run's findings answer it.
bool EActionFindPath::ClearAhead(const ERouterPath& path, float s0, float s1) {
  // A person's poses move only its box (a vehicle's placement may do more).
  ERouteFinder* router = Router();
  const bool curves = path.GetType() == ERouterPath::kForwardCurves || path.GetType() == ERouterPath::kCurves;
  // Writing the comparison as !(s0 <= s1) also turns away NaN lengths.
  if (router == nullptr || !IsPerson() || !curves || !(s0 <= s1) || !std::isfinite(s1)) return false;
  const float length = path.GetLength();
  s0 = std::clamp(s0, 0.0f, length);
  s1 = std::clamp(s1, 0.0f, length);
  const int first = path.FindSegment(s0);
  const int last = path.FindSegment(s1);
  // Curve i leads from node i - 1 to node i, so there is no curve below index 1.
  if (first < 1 || last >= path.GetCurveCount() || last >= path.GetNodeCount() || first > last) return false;
  // A pose at s is its curve's point at the parameter of s's length along
  // it, which grows with s: the poses lie on the pieces of the curves
  // between the parameters of s0 and s1, each within its control points.
  VisVector_cl min(3e38f, 3e38f, 0.0f), max(-3e38f, -3e38f, 0.0f);
  for (int i = first; i <= last; ++i) {
    const Bezier& curve = path.GetCurve(i);
    // A curve of degree n has n + 1 control points, and piece has room for 5.
    if (curve.mDegree < 2 || curve.mDegree > 4) return false;
    const float from = path.GetNode(i - 1).distance;
    // Only the first and last curves are cut. From the middle of curve 2 to the middle of curve 4,
    // curve 2 runs from t0 to 1, curve 3 is taken whole and curve 4 runs from 0 to t1.
    const float t0 = i == first ? mArcLengths.GetParameterAtLength(curve, s0 - from) : 0.0f;
    const float t1 = i == last ? mArcLengths.GetParameterAtLength(curve, s1 - from) : 1.0f;
    VisVector_cl piece[5];
    groundmath::CurvePiece(curve.mPoints, curve.mDegree, t0, t1, piece);
    // A Bezier curve stays within the hull of its control points, so their box encloses the piece
    // without sampling it.
    for (int k = 0; k <= curve.mDegree; ++k) {
      min.x = std::fmin(min.x, piece[k].x), min.y = std::fmin(min.y, piece[k].y);
      max.x = std::fmax(max.x, piece[k].x), max.y = std::fmax(max.y, piece[k].y);
    }
  }
  // A margin for the rounding of the curves' points and pieces.
  const float slack = 1.0f + 1e-4f * std::fmax(std::fmax(std::fabs(min.x), std::fabs(min.y)),
                                              std::fmax(std::fabs(max.x), std::fabs(max.y)));
  // With coordinates up to 20000 the box grows by 1 + 0.0001 * 20000 = 3 on each side.
  min.x -= slack, min.y -= slack, max.x += slack, max.y += slack;
  return router->GetEnvironment().RunFindsNothingWithin(mOwner, min, max, cvar::z4_rf_msd().GetFloat());
}

// One step in fixed order: choose the speed, find the next pose, test it and the way ahead, then
// wait, plan again or move. A new search may be started inside, so callers look at mState before
// they trust the result.
int EActionFindPath::StepAlong(ERouterPath& path, bool onRoute, bool allObstacles) {
  if (path.GetType() == ERouterPath::kEmpty || path.GetNodeCount() == 0) return kFinished;
  const float length = path.GetLength();
  const float stepLength = GetSceneLink().StepLength();
  if (mDistance <= 0.0f && !mWaiting && !mRouteStarted) {
    mRouteStarted = true;
    if (!onRoute || mSegment == 0) {
      const ERouterPathNode& end = path.GetNode(path.GetNodeCount() - 1);
      // With a wanted heading, being there takes both a place within the bounding radius and a
      // heading within 0.1745 radians (10 degrees); otherwise the target decides.
      const bool there = mHasHeading
                             ? groundmath::DistXY(mOwner->mPosition, end.position) < mOwner->GetBoundingRadiusXY() &&
                                   std::fabs(groundmath::Wrap(HeadingOf(mOwner->mRotation) - end.heading)) < 0.17453294f
                             : (mTarget != nullptr && mTarget->IsReached(mOwner, mOwner->mPosition, mOwner->mRotation));
      if (there && !onRoute) return kFinished;
    }
    StartMoving();
    if (mAccelerate) mCurrentSpeed = 0.0f;
    mReverseFlag = path.GetMoveKind(0.0f);
  }
  const uint8_t flags = path.GetMoveKind(mDistance);
  // An accelerating owner starts from 0 again when the path changes between forwards and reverse,
  // and for as long as it waits.
  if ((mAccelerate && Backwards(flags) != Backwards(mReverseFlag)) || mWaiting)
    mCurrentSpeed = mAccelerate ? 0.0f : OwnerSpeed();
  ERouteFinder* router = Router();
  const float factor = router != nullptr ? router->GetSpeedFactor(mOwner, mOwner->mPosition) : 1.0f;
  const float v = OwnerSpeed() * factor;
  float limit = std::min({v, mSpeedLimit, mOwner->mSpeedLimit});
  if (Backwards(flags)) limit *= 0.5f;
  const float accelerated = mCurrentSpeed + OwnerSpeed() * cvar::z4_rf_acf().GetFloat();
  // Speed rises by at most a share of the full speed per step but falls at once. With full speed
  // 10, a share of 0.1 and current speed 4, a limit of 10 gives 5, while a limit of 2 gives 2
  // immediately.
  if (limit > mCurrentSpeed)
    mCurrentSpeed = std::min(limit, accelerated);
  else
    mCurrentSpeed = limit;
  // Speeds are distances per 1/50 of the step length's unit: a step of 0.02 moves the owner by
  // exactly mCurrentSpeed.
  const float s1 = stepLength * mCurrentSpeed * 50.0f;
  // The distance after two steps, counting further acceleration. At a step of 0.02, speed 5, limit
  // 10 and a gain of 1 per step, s1 is 5 and s2 is 5 + 6 = 11.
  const float s2 =
      mCurrentSpeed >= limit
          ? 2.0f * s1
          : s1 + stepLength * 50.0f * std::min(limit, mCurrentSpeed + OwnerSpeed() * cvar::z4_rf_acf().GetFloat());
  // Capped so that the last step lands on the path's end, which the return below takes as
  // finished.
  const float at1 = std::min(length, mDistance + s1);
  VisVector_cl p1;
  float h1 = 0.0f;
  VisMatrix3x3_cl t1;
  PoseAt(path, at1, p1, h1, t1);
  // Only a vehicle steers by the pose a step further on.
  if (EVehicle* vehicle = Vehicle()) {
    VisVector_cl p2;
    float h2 = 0.0f;
    VisMatrix3x3_cl t2;
    PoseAt(path, mDistance + s2, p2, h2, t2);
    // The change of heading between the two poses in degrees: 0.1 radians gives about 5.7.
    vehicle->mSteering = groundmath::Wrap(h2 - h1) * 57.29578f;
  }

  // ProcessRoute asks for all obstacles on the street part; on local paths those the search knew
  // can be left out.
  const bool onlyNew = !allObstacles;
  const int steps = cvar::z4_rf_stepsinadvance().GetInt();
  const float radius = mOwner->GetBoundingRadiusXY();
  // Spaced by the full speed, not the current one, so a slowed owner still looks as far ahead. At
  // speed 10 and a step of 0.02 a person's looks are 30 apart, others' 20.
  const float perStep = OwnerSpeed() * stepLength * 50.0f * (IsPerson() ? 3.0f : 2.0f);
  // The step's collision queries lie along the path ahead of the owner:
  // the obstacles there are gathered once (a query elsewhere asks the grid).
  const float ahead = std::max(s1, float(std::max(steps, 1)) * perStep);
  // The box lies about a straight line along the heading; the quarter of ahead leaves room for the
  // path to bend away from it.
  const float reach = 2.0f * radius + cvar::z4_rf_msd().GetFloat() + 0.25f * ahead;
  const VisVector_cl& at = mOwner->mPosition;
  // The heading's cosine and sine, as its rotation's first column holds them.
  const VisVector_cl facing = t1.GetColumn(0);
  const VisVector_cl end(at.x + ahead * facing.x, at.y + ahead * facing.y, at.z);
  CollisionRun run(mOwner,
                   VisVector_cl(std::min({at.x, end.x, p1.x}) - reach, std::min({at.y, end.y, p1.y}) - reach, at.z),
                   VisVector_cl(std::max({at.x, end.x, p1.x}) + reach, std::max({at.y, end.y, p1.y}) + reach, at.z));
  int r = CheckCollision(p1, h1, t1, 0, onlyNew);
  if (r == 0 && steps > 0) {
    // Where the run found nothing about the curves ahead, each look ahead
    // would find nothing too: their poses are not worked out. The span runs
    // from the step's own pose (its curve parameter is known) when the looks
    // start beyond it, to a length rounded up that is asked again for a few
    // steps.
    const float from = s1 <= perStep ? at1 : mDistance;
    // With mDistance 100, 3 steps and perStep 20 the span ends at 180, rounded up to 192. That end
    // stays the same until mDistance passes 112, so its curve parameter can be reused.
    const float last = std::ceil((mDistance + float(steps + 1) * perStep) / kLookQuantum) * kLookQuantum;
    const bool clear = ClearAhead(path, from, last);
    if (TargetDistance(p1) < radius * cvar::z4_rf_hsiadf().GetFloat()) {
      const bool chained = mOwner->GetActionCount() > 1 &&
                           (mOwner->IsNextAction("EActionFindPath") || mOwner->IsNextAction("EActionMove"));
      // Close to the target one look replaces the loop. Index steps lets a free look lift the
      // speed limit, as the owner is to move on afterwards; steps + 1 leaves a lowered limit in
      // place for the arrival.
      const int index = chained ? steps : steps + 1;
      if (clear) {
        ++ClearLooks();
        r = NothingInTheWay(index);
      } else {
        VisVector_cl p;
        float h = 0.0f;
        VisMatrix3x3_cl t;
        PoseAt(path, mDistance + perStep, p, h, t);
        r = CheckCollision(p, h, t, index, onlyNew);
      }
    } else {
      float look = mDistance;
      // Stops at the first obstacle or once a look has reached the path's end. In the latter case
      // the look with index steps may not be made, and the limit stays.
      for (int i = 1; i <= steps && r == 0 && look < length; ++i) {
        look += perStep;
        if (clear) {
          ++ClearLooks();
          r = NothingInTheWay(i);
          continue;
        }
        VisVector_cl p;
        float h = 0.0f;
        VisMatrix3x3_cl t;
        PoseAt(path, look, p, h, t);
        r = CheckCollision(p, h, t, i, onlyNew);
      }
    }
  }
  // The queries of this step are done; the run is closed before the owner moves or a new search
  // starts.
  run.End();
  if (r != 0) {
    const float factorFinish = onRoute && mMovedOntoStreet && (r & kBlockMoving) == 0 ? cvar::z4_rf_hsrrdf().GetFloat()
                                                                                      : cvar::z4_rf_hrrdf().GetFloat();
    // Blocked near the target by something other than mere moving traffic counts as arrival.
    // Behind moving traffic alone the owner waits instead, as the place may become free.
    if (!mWaiting && r != kBlockMoving && TargetDistance(p1) < radius * factorFinish) {
      Stop(true);
      return kFinished;
    }
    // The bits can be combined and the static one is decisive: for 5 (moving and static) waiting
    // would not help, so a new search starts at once.
    if ((r & kBlockStatic) != 0) {
      if (mRedirectQueued) return kFinished;
      Stop(false);
      StartSearch();
    } else if ((r & kBlockTemporary) != 0) {
      if (!WaitOrReplan(false)) return kFinished;
    } else if (!(mWaiting && !mOwner->mMoving)) {
      if (!WaitOrReplan(true)) return kFinished;
    } else if (!WaitOrReplan(true)) {
      return kFinished;
    }
    return kRunning;
  }
  if (mWaiting) {
    mWaiting = false;
    StartMoving();
  }
  // A copy taken before MoveTo, since the velocity is the difference between the two positions.
  const VisVector_cl before = mOwner->mPosition;
  mOwner->MoveTo(p1, t1, true);
  // The last step of a path leaves no speed to glide on with.
  mOwner->SetVelocity(at1 >= length ? VisVector_cl(0, 0, 0) : mOwner->mPosition - before);
  mOwner->mCurrentSpeed = mCurrentSpeed;
  mOwner->mReversing = Backwards(flags);
  VisVector_cl travel(facing.x, facing.y, 0.0f);
  if (Backwards(flags)) travel = travel * -1.0f;
  mOwner->LeaveTrack(travel, p1);
  mReverseFlag = flags;
  // Reached only after a real move: a blocked step leaves mDistance alone, and the next one tries
  // from the same place.
  mDistance = at1;
  return mDistance >= length ? kFinished : kRunning;
}

// The drive along a single local path. For a followed target, FollowCheck or FollowEnd may
// overrule the step's result; a negative answer leaves it as it is.
int EActionFindPath::ProcessNormal() {
  if (mMainPath.GetType() == ERouterPath::kEmpty || mMainPath.GetNodeCount() == 0) return kFinished;
  const int result = StepAlong(mMainPath, false, false);
  if (mState != kFollowing) return kRunning;  // re-planned
  if (mTargetKind == TARGET_FOLLOW && mTargetId != -1) {
    const int follow = result == kFinished ? FollowEnd() : FollowCheck();
    if (follow >= 0) return follow;
  }
  return result;
}

// Returns -1 when following simply goes on. Setting kPrepare makes the action plan again from the
// start.
int EActionFindPath::FollowCheck() {
  EActor* actor = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (actor == nullptr) return kFinished;
  auto* followed = static_cast<EGenericObject*>(actor);
  const bool sameHouse = mOwner->GetOpenHouseAt(mOwner->mPosition) == followed->GetOpenHouseAt(followed->mPosition);
  if (sameHouse) {
    // mOtherHouse remembers the last answer, so the change into or out of another house causes one
    // new plan, not one in each step.
    if (mOtherHouse) {
      mOtherHouse = false;
      mState = kPrepare;
      return kRunning;
    }
    const float gap = mOwner->GetBoundingRadiusDistXYToObject(followed);
    if (gap < mFollowStop) return kFinished;
    // Within the hold distance the followed object is told to wait, so that the owner can close
    // the gap down to mFollowStop.
    if (gap < mFollowHold) {
      followed->PushActionWait(ACTION_NEWLIST, 10.0f);
      if (followed->mType == ACTOR_PERSON) static_cast<EPerson*>(followed)->UpdateIdleAnimation();
    }
    // The path leads to where the target stood when planned; once it has moved more than 250 from
    // there, a new one is needed.
    if (mTarget != nullptr && mTarget->GetNumPoints() > 0 &&
        groundmath::DistXY(followed->mPosition, mTarget->GetPoint(0)) > 250.0f) {
      mState = kPrepare;
      return kRunning;
    }
    return -1;
  }
  if (!mOtherHouse) {
    mOtherHouse = true;
    mState = kPrepare;
    return kRunning;
  }
  return -1;
}

// At the path's end there is no step left to go on with, so the answer is either arrival or a new
// plan.
int EActionFindPath::FollowEnd() {
  EActor* actor = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (actor == nullptr) return kFinished;
  auto* followed = static_cast<EGenericObject*>(actor);
  if (mOwner->GetBoundingRadiusDistXYToObject(followed) < mFollowStop) return kFinished;
  mState = kPrepare;
  return kRunning;
}

ERouterPath* EActionFindPath::SegmentPath(int segment) {
  switch (segment) {
    case 0: return mStartLeg.GetNodeCount() > 0 ? &mStartLeg : nullptr;
    case 1: return mMainPath.GetNodeCount() > 0 ? &mMainPath : nullptr;
    case 2: return mFinalLeg.GetNodeCount() > 0 ? &mFinalLeg : nullptr;
    default: return nullptr;
  }
}

// Drives the start leg, the main path and the final leg in turn, skipping absent ones. mDistance
// counts along the current segment and starts anew on each.
int EActionFindPath::ProcessRoute() {
  if (!mRouteStarted && mDistance <= 0.0f) {
    ERouterPath* last = nullptr;
    for (int s = 2; s >= 0 && last == nullptr; --s) last = SegmentPath(s);
    if (last == nullptr) {
      mState = kFailed;
      return kFinished;
    }
    const VisVector_cl end = last->GetNode(last->GetNodeCount() - 1).position;
    if (groundmath::DistXY(mOwner->mPosition, end) <= mOwner->GetBoundingRadiusXY()) {
      mState = kFailed;
      return kFinished;
    }
    // Without a leg onto the street the drive begins on the main path, at the chosen waypoint if
    // there is one.
    if (SegmentPath(0) == nullptr) {
      mSegment = 1;
      if (mChosenWaypoint >= 0 && mChosenWaypoint < mMainPath.GetNodeCount())
        mDistance = mMainPath.GetNode(mChosenWaypoint).distance;
    }
  }
  ERouterPath* path = SegmentPath(mSegment);
  while (path == nullptr && mSegment < 2) path = SegmentPath(++mSegment);
  if (path == nullptr) {
    Stop(true);
    return kFinished;
  }
  const int result = StepAlong(*path, true, mSegment == 1);
  if (mState != kFollowing) return kRunning;
  if (mSegment == 1 && IsVehicle()) UpdateBlinker(mDistance, *path);
  // UpdateBlinker moves mBlinkerOff on while the bend is in view, so the light goes out some way
  // after it.
  if (mBlinker != 0 && mDistance > mBlinkerOff) {
    mBlinker = 0;
    mOwner->EnableBlinker(0);
  }
  if (result != kFinished) return result;
  if (mSegment >= 2) return kFinished;
  // On to the next segment.
  int next = mSegment + 1;
  while (next <= 2 && SegmentPath(next) == nullptr) ++next;
  if (next > 2) {
    Stop(true);
    return kFinished;
  }
  mSegment = next;
  mDistance = 0.0f;
  mBlinkerOff = 0.0f;
  // Coming from the start leg, the drive enters one node past the chosen waypoint where there is
  // one: with waypoint 2 of 6 nodes it starts at node 3's distance.
  if (mSegment == 1 && mChosenWaypoint >= 0 && mChosenWaypoint < mMainPath.GetNodeCount())
    mDistance =
        mMainPath.GetNode(mChosenWaypoint + 1 < mMainPath.GetNodeCount() ? mChosenWaypoint + 1 : mChosenWaypoint)
            .distance;
  mOwner->mRouteDistance = GetRemainingLength();
  return kRunning;
}

// Compares the path's direction here with that 1500 further on. From 0 to 1.57 the difference
// exceeds 45 degrees and gives side 1, a negative one side 2. Found at distance 1000, the light
// stays on until 1500 is passed.
void EActionFindPath::UpdateBlinker(float distance, const ERouterPath& path) {
  const float a = path.GetDirection(std::min(distance, path.GetLength()));
  const float b = path.GetDirection(std::min(distance + 1500.0f, path.GetLength()));
  const float signedDiff = groundmath::Wrap(b - a);
  if (std::fabs(signedDiff) <= kQuarter) return;
  mBlinkerOff = distance + 500.0f;
  const int side = signedDiff < 0.0f ? 2 : 1;
  if (side != mBlinker) {
    mBlinker = side;
    mOwner->EnableBlinker(side);
  }
}

// Prepares a newly found path: StepAlong does its first pass again, and smoothing starts with the
// start leg on a street route, else with the main path.
void EActionFindPath::ResetSmoothing() {
  mRouteStarted = false;
  mSmoothPath = mStreetRoute ? 0 : 1;
  const ERouterPath& path = mStreetRoute ? mStartLeg : mMainPath;
  mSmoothFirst = 0;
  mSmoothLast = path.GetNodeCount() > 0 ? path.GetNodeCount() - 1 : 0;
}

// Shortens the path a little per call, keeping its place in the mSmooth fields. On a street route
// the start and final legs are smoothed, not the street part. The tries are checked between start
// nodes, so one start node's round is carried through.
void EActionFindPath::DoSmoothing() {
  ERouterPath* path = mSmoothPath == 0 ? &mStartLeg : mSmoothPath == 1 ? &mMainPath : &mFinalLeg;
  if (path->GetType() == ERouterPath::kEmpty || path->GetNodeCount() == 0) return;
  int tries = cvar::z4_rf_smoothsteps().GetInt();
  const bool onThisPath = !mStreetRoute || (mSmoothPath == 0 && mSegment == 0) || (mSmoothPath == 2 && mSegment == 2);
  // Nodes the owner has already passed are not worth a shortcut.
  if (mDistance > 0.0f && onThisPath) mSmoothFirst = std::max(mSmoothFirst, path->FindSegment(mDistance));
  const int lastNode = path->GetNodeCount() - 1;
  while (mSmoothFirst < lastNode && tries > 0) {
    // The furthest node comes first, as it saves most; neighbours have nothing between them to
    // cut. With 5 nodes and start node 0 the ends tried are 4, 3 and 2.
    for (int last = std::min(mSmoothLast, lastNode); last >= mSmoothFirst + 2; --last) {
      --tries;
      if (TryShortcut(*path, mSmoothFirst, last)) {
        PublishPath();
        break;
      }
    }
    ++mSmoothFirst;
    mSmoothLast = path->GetNodeCount() - 1;
    if (mStreetRoute && mSmoothPath == 0 && mSmoothFirst >= mSmoothLast) {
      mSmoothPath = 2;
      mSmoothFirst = 0;
      mSmoothLast = mFinalLeg.GetNodeCount() > 0 ? mFinalLeg.GetNodeCount() - 1 : 0;
      return;
    }
  }
}

EActionFindPath::ShortcutCounts& EActionFindPath::Shortcuts() {
  static ShortcutCounts counts;
  return counts;
}

// Searches a direct way between two nodes and puts it in place of the curves between them; true if
// the path was changed.
bool EActionFindPath::TryShortcut(ERouterPath& path, int first, int last) {
  if (first < 0 || last >= path.GetNodeCount() || first >= last || path.GetCurveCount() == 0) return false;
  ++Shortcuts().tried;
  const ERouterPathNode& a = path.GetNode(first);
  const ERouterPathNode& b = path.GetNode(last);
  // A shortcut that ends in reverse must replace a stretch driven wholly in reverse, or forward
  // driving would be turned into backing up.
  const bool backwards = Backwards(b.moveDirection);
  if (backwards)
    for (int i = first + 1; i < last; ++i)
      if (!Backwards(path.GetNode(i).moveDirection)) return false;
  ERouteFinder* router = Router();
  if (router == nullptr || router->FindOpenHouseAt(a.position) != router->FindOpenHouseAt(b.position)) return false;
  EPointTarget target(b.position, b.heading);
  RouterSearchStart start;
  start.owner = mOwner;
  start.position = a.position;
  // At the first node the owner's actual rotation is used rather than the node's heading.
  start.rotation = first == 0 ? mOwner->mRotation : groundmath::RotationOf(a.heading);
  start.target = &target;
  start.parameter = uint32_t(mSearchFlags) | (backwards ? 0x200u : 0x1200u);
  ERouterLocalSearch search(start);
  for (int round = 0; round < kShortcutRounds && search.GetState() == 3; ++round) search.ComputeWork(kShortcutWork);
  ERouterPath found;
  // Accepts only a way made of a single curve, which is what the replacement below puts in.
  if (search.GetResult(found) != 1 || found.GetNodeCount() != 2 || found.GetCurveCount() < 2) return false;
  const int distanceNode = path.FindSegment(mDistance);
  // The curve being driven must stay, or the path would shift under the owner. On curve 3, between
  // nodes 2 and 3, a start at node 2 is refused and one at node 3 is allowed.
  if (first < distanceNode) return false;
  const bool taken = path.ReplaceRange(first, last, found.GetCurve(1), found.GetNode(1).moveDirection, true);
  if (taken) ++Shortcuts().taken;
  return taken;
}
