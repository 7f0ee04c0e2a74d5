// EGenericObject: following an object path lane by lane, its end with the
// mission's answer, the path speed's ramp, a client's following of the
// host, and the tracks persons and vehicles leave.
#include <algorithm>
#include <cmath>

#include "actions/eactioncreator.h"
#include "actions/eactionnop.h"
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "router/erouterpath.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/egroundprint.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

bool IsFlyingVehicleType(int type) { return type == 16 || type == 22 || type == 29 || type == 102; }

}  // namespace

// Vehicles and objects answer true, persons only while z4_rf_useforcivil is off, other types
// false. The answer goes to PushActionMove as its last argument.
bool EGenericObject::IsDirectPathMove() const {
  if (mType == ACTOR_VEHICLE || mType == ACTOR_OBJECT) return true;
  if (mType == ACTOR_PERSON) return !cvar::z4_rf_useforcivil().GetBool();
  return false;
}

int EGenericObject::SetObjectPathNamed(const char16_t* name, bool forward, float speed, bool prepared) {
  EPath* path = name != nullptr && gScene != nullptr ? gScene->GetPathByName(BLWString(name)) : nullptr;
  return SetObjectPath(path, forward, speed, prepared);
}

int EGenericObject::SetObjectPathByName(const char* name, bool forward, float speed, bool prepared) {
  EPath* path = name != nullptr && gScene != nullptr ? gScene->FindPathByName(name) : nullptr;
  return SetObjectPath(path, forward, speed, prepared);
}

// Starts at the lane node nearest to the object, queues an approach to the first node ahead and
// lets UpdateObjectPath queue the rest. The path is stored before the checks, so a null path ends
// path following. Each branch returns 0, so the result doesn't tell whether the path was taken.
int EGenericObject::SetObjectPath(EPath* path, bool forward, float speed, bool prepared) {
  mObjectPath = path;
  if (path == nullptr || path->mLaneA.GetVertexCount() == 0) return 0;
  mPathForward = forward;
  // A speed under 0.01, zero and negative included, takes the path's own; 2.5 stays 2.5.
  mPathSpeed = speed < 0.01f ? path->mPathSpeed : speed;
  Polygon* lane = path->GetLane(forward);
  EPathNode* n = EPath::NearestNode(lane, mPosition);
  if (n == nullptr) {
    LogPrintf("Assigned path \"%s\" has no nodes.", path->GetWideName().ToNarrow().Text());
    return 0;
  }
  // An x of -1e29 or less stands for no earlier start node. Otherwise a start within 5 units of
  // the last one is a repeat: from a count of 0 the third repeat in a row gives 3, and the start
  // moves one node on instead of using the same node again.
  if (mPathLastNode.x > -1e29f) {
    if ((PointOf(n->value) - mPathLastNode).GetLength() <= 5.0f)
      ++mPathRepeatCount;
    else
      mPathRepeatCount = 0;
  }
  mPathLastNode = PointOf(n->value);
  EPathNode* f = path->NextNode(lane, n);
  if (mPathRepeatCount > 2 && f != nullptr) {
    n = f;
    f = path->NextNode(lane, f);
  }
  const bool direct = IsDirectPathMove();
  EPathNode* g = f != nullptr ? path->NextNode(lane, f) : nullptr;
  if (f != nullptr && g != nullptr) {
    const VisVector_cl fp = PointOf(f->value);
    // The sign tells whether the object has passed f on the way to g. With f at x 100 and g at x
    // 200, an object at 60 gives -40 * 100 and heads for f; one at 130 gives 30 * 100 and heads
    // for g, so it doesn't turn back.
    const bool before = (mPosition - fp).Dot(PointOf(g->value) - fp) <= 0.0f;
    EPathNode* target = before ? f : g;
    mPathNode = target;
    const VisVector_cl tp = PointOf(target->value);
    // Unprepared vehicles and objects get no approach action here: the move along the path that
    // UpdateObjectPath queues starts at mPathNode itself.
    if (!prepared) {
      if (mType == ACTOR_PERSON) PushActionMove(ACTION_APPEND, tp, direct);
    } else if (EPathNode* after = path->NextNode(lane, target)) {
      PushActionFindPathOnPath(ACTION_APPEND, {tp, PointOf(after->value)});
    } else {
      PushActionFindPathWithDistance(ACTION_APPEND, tp.x, tp.y, tp.z, 0.0f);
    }
  } else {
    mPathNode = n;
    const VisVector_cl point = PointOf((f != nullptr ? f : n)->value);
    PushActionMove(ACTION_APPEND, point, direct && !prepared);
  }
  // Forced, because the action just queued would make an unforced call return before it extends
  // the path.
  UpdateObjectPath(true);
  return 0;
}

// A step of 0 sets the speed at once. Any other step leaves mPathSpeed alone here and stores a
// target for StepPathSpeed, which UpdateObjectPath runs first.
void EGenericObject::SetCurrentPathSpeed(float speed, float step) {
  if (step == 0.0f) {
    mPathSpeed = speed;
    return;
  }
  mPathSpeedStep = step;
  mPathTargetSpeed = speed;
}

Polygon* EGenericObject::GetPathLane(bool& reversed, bool& atEnd) {
  reversed = false;
  atEnd = false;
  if (mObjectPath == nullptr) return nullptr;
  Polygon* lane = mObjectPath->GetLane(mPathForward);
  // On a ping-pong path a null mPathNode means the last run was queued to its end, so the
  // direction flips. This is more than a query: a second call before mPathNode is set flips it
  // back.
  if (mObjectPath->mPathType == PATH_PINGPONG && mPathNode == nullptr) {
    mPathForward = !mPathForward;
    reversed = true;
    lane = mObjectPath->GetLane(mPathForward);
  }
  const int type = mObjectPath->mPathType;
  if (lane != nullptr && (type == PATH_FORWARD || type == PATH_BACKWARD))
    atEnd = mPathNode != nullptr && mPathNode == lane->GetVertices().GetTail();
  return lane;
}

// value is written only when the answer is true; UpdateObjectPath then starts the move at that
// node id.
bool EGenericObject::IsAlignedWithLane(Polygon* lane, int& value) {
  if (mObjectPath == nullptr || lane == nullptr) return false;
  const int list = lane == &mObjectPath->mLaneA ? 2 : 1;
  VisVector_cl segment;
  EPathNode* next = nullptr;
  const float distance = mObjectPath->GetDistance(mPosition, list, &segment, &next);
  if (!(distance < 0.5f * mRadius) || next == nullptr) return false;
  const VisVector_cl x = mRotation.GetColumn(0);
  const float length = segment.GetLength() * x.GetLength();
  if (length <= 0.0f) return false;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence the
  // clamp. An object facing against the lane gets 180 degrees and fails the limit of 10.
  const float angle = std::acos(std::clamp(segment.Dot(x) / length, -1.0f, 1.0f)) * 57.29578f;
  if (!(angle < 10.0f)) return false;
  value = next->value->id;
  return true;
}

// Queues the next stretch once no actions are left, or at once when forced. The speed ramp runs
// first, so it goes on while actions are pending.
void EGenericObject::UpdateObjectPath(bool force) {
  StepPathSpeed();
  if ((!force && HasAnyAction()) || mObjectPath == nullptr) return;
  bool reversed = false, atEnd = false;
  Polygon* lane = GetPathLane(reversed, atEnd);
  if (lane == nullptr || atEnd) return;
  int alignedValue = -1;
  const bool aligned = IsAlignedWithLane(lane, alignedValue);
  // A vehicle that ran out of actions off the lane is assigned the path afresh. SetObjectPath
  // calls back with force set, which skips this branch, so the recursion ends there.
  if (mType == ACTOR_VEHICLE && !force && !aligned && !reversed) {
    SetObjectPath(mObjectPath, mPathForward, mPathSpeed, false);
    return;
  }
  EPathNode* p = mPathNode != nullptr ? mObjectPath->NextNode(lane, mPathNode) : lane->GetVertices().GetHead();
  // Persons go on to the node after mPathNode, as their approach move already leads to that one;
  // vehicles and objects begin with mPathNode itself.
  if ((mType == ACTOR_VEHICLE || mType == ACTOR_OBJECT) && mPathNode != nullptr) p = mPathNode;
  const int type = mObjectPath->mPathType;
  // From here mPathNode records where the queued run ends: the tail on a one-way path, null on the
  // others. GetPathLane and UpdatePathEnd read it that way, and p must be taken before it is
  // overwritten.
  mPathNode = type == PATH_FORWARD || type == PATH_BACKWARD ? lane->GetVertices().GetTail() : nullptr;
  if (p == nullptr) return;
  const int value = aligned ? alignedValue : p->value->id;
  if (mType == ACTOR_VEHICLE && IsFlyingVehicleType(static_cast<EVehicle*>(this)->GetVehicleType())) {
    PushActionFlyTo(ACTION_APPEND, mObjectPath, value, -1.0f);
  } else if (mType == ACTOR_VEHICLE || mType == ACTOR_OBJECT) {
    PushEActionMoveOnPath(ACTION_APPEND, mObjectPath, value);
  } else {
    const bool direct = IsDirectPathMove();
    for (EPathNode* node = p; node != nullptr; node = node->next)
      PushActionMove(ACTION_APPEND, PointOf(node->value), direct);
  }
}

// Returns true only when the object was removed here.
bool EGenericObject::UpdatePathEnd() {
  if (mType == ACTOR_PERSON && (mHidden || (mFlags & OF_HIDDEN) != 0)) return false;
  if (mObjectPath == nullptr) return false;
  EPath* path = mObjectPath;
  Polygon* lane = path->GetLane(mPathForward);
  // RestoreObjectPath left only the node's id. It is looked up once; an id not on the lane leaves
  // mPathNode as it was.
  if (mPendingPathNode != -1) {
    if (EPathNode* node = EPath::FindNode(lane, mPendingPathNode)) mPathNode = node;
    mPendingPathNode = -1;
  }
  const EAction* head = mActions.GetHead();
  const bool tryPath = head != nullptr && BLString(head->GetClassName()) == EActionNOP::kClassName &&
                       head->GetTag() == "try_path";
  if ((IsIdle() || tryPath) && lane != nullptr) {
    EPathNode* end = nullptr;
    const int type = path->mPathType;
    if (type == PATH_FORWARD || type == PATH_BACKWARD) {
      if (mPathNode != nullptr && mPathNode == lane->GetVertices().GetTail()) end = mPathNode;
    } else if (mPathNode == nullptr) {
      end = lane->GetVertices().GetHead();
    }
    bool reached = false;
    if (end != nullptr) {
      const VisVector_cl e = PointOf(end->value);
      const Polygon* outer = gScene != nullptr ? &gScene->mMapOuterBoundaries : nullptr;
      // An end outside the map's outer boundary counts as reached at any distance. Inside it, 500
      // units in the plane are near enough, and height is ignored.
      const bool outside = outer != nullptr && outer->GetVertexCount() > 0 && !outer->IsInside(e.x, e.y);
      const float dx = e.x - mPosition.x, dy = e.y - mPosition.y;
      reached = outside || std::sqrt(dx * dx + dy * dy) <= 500.0f;
      if (!reached && tryPath) {
        // Still too far away with the try_path placeholder at the head: the wait takes its place
        // and a move to the end follows.
        PushActionWait(ACTION_REPLACEFIRST, 10.0f);
        PushActionMove(ACTION_INSERTAFTERFIRST, e, IsDirectPathMove());
      }
    }
    if (reached) {
      const SceneLink& link = GetSceneLink();
      // Without a game or a callback the answer is 0: a one-way path then ends, removing the
      // object if the path says so, and other paths go on.
      const int answer = link.HasGame() && link.missionPathFinished != nullptr ? link.missionPathFinished(this, path) : 0;
      if (answer == 1) {
        Remove();
        return true;
      }
      if (answer == 2) {
        VisVector_cl start = path->GetStartPoint();
        if (ERouteFinder* router = ERouteFinder::GetInstance()) router->FindAvailablePosition(this, start, 50.0f, 0);
        // The object must stand at the start before SetObjectPath runs, which picks the node
        // nearest to mPosition.
        SetPositionXYZ(start.x, start.y, start.z);
        SetObjectPath(path, mPathForward, mPathSpeed, false);
      } else if (answer == 3) {
        mObjectPath = nullptr;
      } else if (type == PATH_FORWARD || type == PATH_BACKWARD) {
        if (path->mOnFinishDeleteObject) {
          Remove();
          return true;
        }
        mObjectPath = nullptr;
      }
    }
  }
  if (mObjectPath != nullptr) UpdateObjectPath(false);
  return false;
}

// Drives along the host's route while there is one; otherwise closes in on the pose of mStateTwin.
void EGenericObject::FollowObjectPath() {
  if (!IsMovable()) return;
  auto* twin = static_cast<EGenericObject*>(mStateTwin);
  if (mRouteMoving && mRoutePath != nullptr && mRoutePath->GetType() != ERouterPath::kEmpty &&
      mRoutePath->GetNodeCount() > 0) {
    // Along the route the host sent, at the speed it drives.
    const float length = mRoutePath->GetLength();
    // With speed 2 and a step length of 0.02 this adds 2 * 0.02 * 50 = 2 units; the result stays
    // between 0 and the route's length.
    mRoutePosition = std::min(std::max(mRoutePosition, 0.0f) + mCurrentSpeed * GetSceneLink().StepLength() * 50.0f, length);
    VisVector_cl position;
    float heading = 0.0f;
    static const unsigned char moveId = EActionRegisterClass("EActionMove");
    const float ahead = std::min(mRoutePosition + 150.0f, length);
    if (mType == ACTOR_VEHICLE && mReplicatedAction == moveId) {
      const VisVector_cl front = mRoutePath->GetPosition(ahead);
      heading = mRoutePath->GetDirection(ahead);
      // The front follows the route and the position trails 150 behind it along the heading there:
      // at route position 300 the front is at 450, unless the route ends sooner.
      position = front - VisVector_cl(std::cos(heading), std::sin(heading), 0.0f) * 150.0f;
    } else {
      mRoutePath->GetPositionAndDirection(mRoutePosition, position, heading);
    }
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(heading * 57.29578f, 0.0f, 0.0f);
    const VisVector_cl before = mPosition;
    MoveTo(position, rotation, true);
    LeaveTrack(position - before, position);
    mRouteDistance = WrapAngle180((mRoutePath->GetDirection(ahead) - heading) * 57.29578f);
    // The twin is kept level with the object, or the blend below would pull it back to an old pose
    // once the route is done.
    if (twin != nullptr) {
      twin->mPosition = mPosition;
      twin->mRotation = mRotation;
    }
    return;
  }
  if (IsPhysicsObject()) return;
  if (twin == nullptr) return;
  float difference = 0.0f;
  for (int i = 0; i < 9; ++i) difference += std::fabs(mRotation.m[i] - twin->mRotation.m[i]);
  const bool moved = !(mPosition == twin->mPosition);
  if (!moved && !(difference > 0.0009999999f)) return;
  VisVector_cl position = mPosition;
  const float step = GetSceneLink().StepLength() * mCurrentSpeed * 50.0f;
  VisVector_cl towards = twin->mPosition - mPosition;
  const float remaining = towards.GetLength();
  if (moved) {
    // Standing, about to overshoot or more than 500 away, the object jumps to the twin. The track
    // mark may jump too, so that the gap isn't counted as distance walked or driven.
    if (mCurrentSpeed < 0.01f || step >= remaining || remaining > 500.0f) {
      position = twin->mPosition;
      ResetTrackPosition(position);
    } else {
      // The step is level: towards (30, 40, 5) gives (0.6, 0.8, 0), and the final jump makes up
      // the height. z counts only when almost no level distance is left.
      VisVector_cl flat(towards.x, towards.y, 0.0f);
      if (std::fabs(towards.x) < 0.01f && std::fabs(towards.y) < 0.01f) flat = towards;
      if (flat.GetLength() > 0.0f) flat.Normalize();
      position = mPosition + flat * step;
      LeaveTrack(flat, position);
    }
  }
  Quaternion from = MatrixToQuaternion(mRotation), to = MatrixToQuaternion(twin->mRotation);
  // Each step takes half the remaining turn: 40 degrees off becomes 20, then 10.
  Quaternion q = Quaternion::Slerp(from, to, 0.5f);
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length > 0.0f) {
    q.x /= length;
    q.y /= length;
    q.z /= length;
    q.w /= length;
  }
  const VisMatrix3x3_cl rotation = QuaternionToMatrix(q);
  if (!moved || mCurrentSpeed > 0.01f)
    MoveTo(position, rotation, false);
  else
    SetTransform(position, rotation);
}

void EGenericObject::ResetTrackPosition(const VisVector_cl& position) {
  if (!cvar::z4_footprints().GetBool() || (mType != ACTOR_PERSON && mType != ACTOR_VEHICLE) || mInsideWater) return;
  if (gScene != nullptr && (gScene->GetSceneGrid().GetVertexFlags(position.x, position.y) & SceneGrid::kFootprints) != 0)
    mTrackPosition = position;
}

void EGenericObject::LeaveTrack(const VisVector_cl& direction, const VisVector_cl& position) {
  if (!cvar::z4_footprints().GetBool() || (mType != ACTOR_PERSON && mType != ACTOR_VEHICLE) || gScene == nullptr) return;
  if ((gScene->GetSceneGrid().GetVertexFlags(position.x, position.y) & SceneGrid::kFootprints) == 0) {
    // Where prints aren't allowed the mark moves along, so the next print is measured from the
    // edge of such ground.
    mTrackPosition = position;
    return;
  }
  if (mInsideWater) return;
  const float moved = (mTrackPosition - mPosition).GetLength();
  if (moved < 128.0f) return;
  if (mType == ACTOR_PERSON) {
    const auto* person = static_cast<const EPerson*>(this);
    // A dead animal leaves no prints.
    if (person->GetRole() == ROLE_ANIMAL && person->mState == EPerson::PERSONSTATE_DEAD) return;
  }
  mTrackPosition = position;
  LayPrint(position, direction, moved);
}

void EGenericObject::LayPrint(const VisVector_cl& position, const VisVector_cl& heading, float moved) {
  if (gScene == nullptr) return;
  VisVector_cl along(heading.x, heading.y, 0.0f);
  if (along.GetLength() < 1e-6f) along = mRotation.GetColumn(0);
  along.z = 0.0f;
  along.Normalize();
  const bool person = mType == ACTOR_PERSON;
  // A person's print spans 128 units around the position, the least distance LeaveTrack asks for.
  // A vehicle's spans the distance moved: 70 each way for 140.
  const float half = person ? 64.0f : 0.5f * moved;
  bool footstep = true;
  if (person) {
    auto* walker = static_cast<EPerson*>(this);
    walker->mFootstepSide = !walker->mFootstepSide;
    footstep = walker->mFootstepSide;
  }
  VisBoundingBox_cl model;
  if (mEntity != nullptr) Vision::Physics.GetEntityBoundingBox(mEntity, model);
  const float width = model.IsValid() ? 0.5f * (model.m_vMax.y - model.m_vMin.y) : 0.5f * (mBox.m_vMax.y - mBox.m_vMin.y);
  EGroundPrint* print = new EGroundPrint();
  print->Build(position - along * half, position + along * half, width, BLString(person ? "footsteps.tga" : "skidmarks.tga"),
               cvar::z4_footprinttime().GetFloat(), footstep);
  gScene->AddPrint(print);
}

// Without a path the pending id is -1, which means nothing to look up.
void EGenericObject::RestoreObjectPath(int32_t pathId, int32_t nodeId) {
  mObjectPath = gScene != nullptr ? gScene->GetPath(pathId) : nullptr;
  mPathNode = nullptr;
  mPendingPathNode = mObjectPath != nullptr ? nodeId : -1;
}

// A node read from a save and not yet looked up on the lane is still the node.
int32_t EGenericObject::PathNodeId() const {
  return mPathNode != nullptr ? mPathNode->value->id : mPendingPathNode;
}
