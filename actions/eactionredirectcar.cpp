/*
 * Turns a vehicle round on its path and brings it back onto the lane for the new direction. The
 * first Update switches the direction and resets the path node; then each Update asks IsNearPath
 * whether the vehicle is on the lane and facing along it. If not, BuildReturnRoute inserts a drive
 * to a waypoint ahead and the action keeps running to check again. IsNearPath also leaves the
 * rejoin waypoint in a member, which the route and the final move on the path both start from, so
 * it must run first.
 */
#include "actions/eactionredirectcar.h"

#include "actions/eactioncreator.h"
#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "router/emultipointtarget.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

// The point of the segment nearest to p in the ground plane, its height
// taken along the segment.
VisVector_cl ClosestOnSegment(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& p) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = dx * dx + dy * dy;
  // The share of the way from a to b, held within 0 and 1 below. For a (0, 0, 0), b (10, 0, 20)
  // and p (4, 3, 9) it is 0.4 and the result (4, 0, 8). A segment without ground length yields a.
  float t = length > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0f;
  if (t < 0.0f) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  return a + (b - a) * t;
}

// The lane depends on the owner's direction flag, so a lane fetched before that flag changes is
// the wrong one afterwards.
Polygon* DrivingLane(EGenericObject& owner) {
  EPath* path = owner.GetCurrentPath();
  return path != nullptr ? path->GetLane(owner.mPathForward) : nullptr;
}

// Looks for the vertex's own id, not its place in the list; mRejoinWaypoint holds such an id.
EPathNode* NodeOfNumber(Polygon* lane, int32_t number) {
  for (EPathNode* n = lane->GetVertices().GetHead(); n != nullptr; n = n->next)
    if (n->value->id == number) return n;
  return nullptr;
}

}  // namespace

unsigned char EActionRedirectCar::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionRedirectCar::Init(EGenericObject* owner, bool doNotChangeDirection, bool skipCheckOnFirst) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mDoNotChangePathDirection = doNotChangeDirection;
  mSkipCheckOnFirst = skipCheckOnFirst;
  mFirstStep = true;
  mRejoinWaypoint = -1;
  // Refuses anything but a vehicle that is on a path, since the lane is derived from that path.
  return owner->mType == ACTOR_VEHICLE && owner->GetCurrentPath() != nullptr;
}

int EActionRedirectCar::Update() {
  if (mOwner == nullptr) return kFinished;
  if (mFirstStep) {
    // Must come before DrivingLane below, which picks the lane by this flag.
    if (!mDoNotChangePathDirection) mOwner->mPathForward = false;
    EPath* path = mOwner->GetCurrentPath();
    if (path == nullptr) return kFinished;
    switch (path->mPathType) {
      case PATH_FORWARD:
      case PATH_BACKWARD: {
        Polygon* lane = DrivingLane(*mOwner);
        if (lane == nullptr || lane->GetVertices().GetTail() == nullptr) return kFinished;
        mOwner->mPathNode = lane->GetVertices().GetTail();
        break;
      }
      case PATH_LOOP:
      case PATH_PINGPONG: mOwner->mPathNode = nullptr; break;
      default: break;
    }
  }
  mRejoinWaypoint = -1;
  const bool near = IsNearPath();
  // The skip flag forces a route in the first step even for a vehicle that is already well placed.
  if (!near || (mFirstStep && mSkipCheckOnFirst)) {
    BuildReturnRoute();
    // From the second try on, a wait of 1.5 to 3 is inserted, drawn at random: a GameRand of 0
    // gives 1.5, one of 32767 gives 3.
    if (!mFirstStep) mOwner->PushActionWait(ACTION_INSERT, 1.5f + static_cast<float>(GameRand()) * 1.5f / 32767.0f);
    mFirstStep = false;
    return kRunning;
  }
  // Still -1 when there was no lane or no segment; the action then finishes without a move on the
  // path.
  if (mRejoinWaypoint >= 0) mOwner->PushEActionMoveOnPath(ACTION_INSERTAFTERFIRST, mOwner->GetCurrentPath(), mRejoinWaypoint);
  return kFinished;
}

bool EActionRedirectCar::IsNearPath() {
  Polygon* lane = DrivingLane(*mOwner);
  // No lane means nothing to return to, and true lets Update finish instead of trying forever.
  if (lane == nullptr) return true;
  const VisVector_cl& p = mOwner->mPosition;
  float best = 1e30f;
  EPathNode* first = nullptr;
  bool bestAtEnd = false;
  for (EPathNode* n = lane->GetVertices().GetHead(); n != nullptr && n->next != nullptr; n = n->next) {
    const VisVector_cl a = PointOf(n->value), b = PointOf(n->next->value);
    const VisVector_cl c = ClosestOnSegment(a, b, p);
    const float d = (c - p).GetLength();
    // On equal distances the earlier segment stays, unless its nearest point
    // is its end: a vehicle on the waypoint between two segments rejoins the
    // one that leaves it.
    if (d < best || (bestAtEnd && d <= best + 1e-3f)) {
      best = d;
      first = n;
      bestAtEnd = (c - b).GetLength() <= 1e-3f;
    }
  }
  if (first == nullptr) return true;
  // Set before the distance and heading tests, because BuildReturnRoute needs it exactly when they
  // fail.
  mRejoinWaypoint = first->value->id;
  if (best > kNearPath) return false;
  EPathNode* start = NodeOfNumber(lane, mRejoinWaypoint);
  // Being close is not enough: a vehicle on the lane but facing the wrong way, as after a
  // reversal, still needs a route.
  if (start != nullptr && start->next != nullptr &&
      AngleDifference(VectorToAngle(PointOf(start->next->value) - PointOf(start->value)),
                      MatrixHeading(mOwner->mRotation)) > kNearTurn)
    return false;
  return true;
}

void EActionRedirectCar::BuildReturnRoute() {
  Polygon* lane = DrivingLane(*mOwner);
  EPathNode* from = lane != nullptr ? NodeOfNumber(lane, mRejoinWaypoint) : nullptr;
  if (from == nullptr) return;
  ERouteFinder* router = ERouteFinder::GetInstance();
  const VisVector_cl& o = mOwner->mPosition;
  growarray<VisVector_cl> points;
  growarray<float> headings;
  growarray<uint8_t> flags;
  // Gathers up to three candidates from the rejoin waypoint onwards. The lane's last waypoint is
  // never one, as its heading would need a successor.
  for (EPathNode* w = from; w != nullptr && points.GetCount() < 3; w = w->next) {
    if (w->next == nullptr) break;
    VisVector_cl p(w->value->x, w->value->y, o.z);
    const float d = (p - o).GetLength();
    // Skips points the vehicle already covers. The limit of 5000 applies only once a candidate
    // exists, so a distant first one is still accepted.
    if (d <= mOwner->GetBoundingRadiusXY() || (points.GetCount() > 0 && d >= 5000.0f)) continue;
    const float heading = VectorToAngle(PointOf(w->next->value) - p);
    if (router != nullptr && router->HasCollision(mOwner, p, HeadingRotation(heading), 2, 50.0f)) continue;
    // The owner's height served for the distance and collision tests; the floor height, looked up
    // from 100 above, replaces it only for the target.
    if (gScene != nullptr) p.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(p.x, p.y, p.z + 100.0f));
    points.Add(p);
    headings.Add(heading);
    flags.Add(1);
  }
  // With every waypoint blocked or too close no drive is inserted; Update keeps running and looks
  // again in a later step.
  if (points.GetCount() == 0) return;
  // Any of the candidates will do, each reached in the path's direction.
  const EMultiPointTarget target(points, headings, flags);
  mOwner->PushActionFindPathToTarget(ACTION_INSERT, &target);
}

bool EActionRedirectCar::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mDoNotChangePathDirection);
  archive.Write(mFirstStep);
  archive.Write(static_cast<int>(mRejoinWaypoint));
  return archive.Write(mSkipCheckOnFirst) != 0;
}

bool EActionRedirectCar::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, "EActionRedirectCar");
  if (!in.Bool(mDoNotChangePathDirection, "the keep-direction flag") || !in.Bool(mFirstStep, "the first step") ||
      !in.Int(mRejoinWaypoint, "the rejoin waypoint"))
    return false;
  mSkipCheckOnFirst = false;
  // Streams older than the flag count as read in full and leave it false.
  return archive.GetVersion() < kSkipFlagVersion || in.Bool(mSkipCheckOnFirst, "the skip flag");
}

EActionRedirectCar* EVehicle::PushActionRedirectCar(int mode, bool doNotChangeDirection, bool skipCheckOnFirst) {
  return PushAction<EActionRedirectCar>(mode, doNotChangeDirection, skipCheckOnFirst);
}
