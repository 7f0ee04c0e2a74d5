/*
 * Moves its owner a step at a time, straight to a point or along a polyline built from an EPath
 * lane; an mPathId of -1 selects the point. One of the two Init calls must come first, the first
 * Update then prepares the geometry, and later ones work out the next position, let
 * CheckMoveCollision judge it and commit it with MoveTo. An obstacle can set mWaiting, which holds
 * back the commit until the way is clear again. End halts the owner unless another move follows.
 * Ended moves leave their memory and built paths in free lists for new ones.
 */
#include "actions/eactionmove.h"

// Kept blocks of ended moves are poisoned under the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define EACTIONMOVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EACTIONMOVE_ASAN 1
#endif
#endif
#if defined(EACTIONMOVE_ASAN)
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/groundmath.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionMove::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

namespace {

// The gangsters' getaway car.
constexpr int kTypeGetaway = 28;
// The tractor model's reach along the path.
constexpr float kTractor = 150.0f;

// Builds a level rotation whose x axis points at the target and whose y axis is that turned 90
// degrees counter-clockwise; height differences are ignored. From (0,0) to (0,10) the columns are
// (0,1,0), (-1,0,0) and (0,0,1). Points on top of each other give a default-built matrix, which
// avoids a division by zero.
VisMatrix3x3_cl LookAt(const VisVector_cl& from, const VisVector_cl& to) {
  VisVector_cl d = to - from;
  d.z = 0.0f;
  const float length = d.GetLength();
  VisMatrix3x3_cl r;
  if (length <= 0.0f) return r;
  d = d * (1.0f / length);
  r.SetColumn(0, d);
  r.SetColumn(1, VisVector_cl(-d.y, d.x, 0.0f));
  r.SetColumn(2, VisVector_cl(0.0f, 0.0f, 1.0f));
  return r;
}

float HeadingOf(const VisVector_cl& d) { return std::atan2(d.y, d.x); }

bool Finite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// A string's write answers its text's size, 0 for an empty one; a failed
// write marks the archive.
bool WriteName(Archive& archive, const BLString& name) {
  archive.Write(name);
  return !archive.IsDamaged();
}

}  // namespace

namespace eactionmovespares {

#if defined(EACTIONMOVE_ASAN)
void Poison(void* p, size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
void Unpoison(void* p, size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
#else
void Poison(void*, size_t) {}
void Unpoison(void*, size_t) {}
#endif

// Blocks of ended moves (the main thread only, as every action).
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFreeMoves = nullptr;

// Built paths of ended moves, with their node storage; as many as were
// ever given back at once. Never destroyed: moves may still end while the
// process ends, and the paths stay reachable.
std::vector<ERouterPath*>& SparePaths() {
  static auto* spare = new std::vector<ERouterPath*>();
  return *spare;
}

// An empty path of the type, as a new one.
ERouterPath* TakePath(uint8_t type) {
  std::vector<ERouterPath*>& spare = SparePaths();
  if (spare.empty()) return new ERouterPath(type);
  ERouterPath* path = spare.back();
  spare.pop_back();
  // A returned path still has the nodes, type and changed flag of its last move, so all three are
  // reset.
  path->Clear();
  path->SetType(type);
  path->SetChanged(false);
  return path;
}

// Takes over ownership. The caller must drop or replace its pointer at once, because the next
// TakePath may hand the same path to another move.
void GiveBackPath(ERouterPath* path) {
  if (path != nullptr) SparePaths().push_back(path);
}

}  // namespace eactionmovespares

void* EActionMove::operator new(size_t size) {
  using namespace eactionmovespares;
  // Only blocks of exactly this size are recycled; a derived class of another size goes to the
  // global heap here and in operator delete.
  if (size == sizeof(EActionMove) && gFreeMoves != nullptr) {
    FreeBlock* block = gFreeMoves;
    Unpoison(block, sizeof(EActionMove));
    gFreeMoves = block->next;
    return block;
  }
  return ::operator new(size);
}

void EActionMove::operator delete(void* block, size_t size) {
  using namespace eactionmovespares;
  if (block == nullptr) return;
  if (size != sizeof(EActionMove)) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = gFreeMoves;
  gFreeMoves = free;
  // The link stays readable for operator new, while a late access to the rest of an ended move is
  // reported under the sanitizer.
  Poison(reinterpret_cast<char*>(block) + sizeof(FreeBlock), sizeof(EActionMove) - sizeof(FreeBlock));
}

EActionMove::EActionMove() = default;

EActionMove::~EActionMove() { eactionmovespares::GiveBackPath(mBuiltPath); }

bool EActionMove::IsVehicle() const { return mOwner != nullptr && mOwner->mType == ACTOR_VEHICLE; }
bool EActionMove::IsPerson() const { return mOwner != nullptr && mOwner->mType == ACTOR_PERSON; }

bool EActionMove::Init(EGenericObject* owner, float x, float y, float z, int flags) {
  if (owner == nullptr || !Finite(x, y, z)) return false;
  mOwner = owner;
  mTarget = VisVector_cl(x, y, z);
  mTurnAngle = 0.0f;
  mInitFlags = uint32_t(flags);
  mSpeed = owner->mObjectPath != nullptr ? owner->mPathSpeed : owner->GetSpeed();
  mGetaway = IsVehicle() && static_cast<EVehicle*>(owner)->GetVehicleType() == kTypeGetaway;
  // Start and direction are not taken here but in the first Update, as a queued move may begin
  // somewhere else than the owner stands now.
  mFirstStep = true;
  mWaiting = false;
  owner->SetMoveActionActive(true);
  mBlinker = 0;
  mBlinkerOff = 0.0f;
  owner->mMoveRotation = owner->mRotation;
  return true;
}

bool EActionMove::Init(EGenericObject* owner, EPath* path, int nodeId) {
  if (owner == nullptr || path == nullptr) return false;
  Polygon* lane = path->GetLane(owner->mPathForward);
  if (lane == nullptr || EPath::FindNode(lane, nodeId) == nullptr) return false;
  mOwner = owner;
  // Only the id is kept. The first step looks up path and node again and aborts if either has gone
  // in the meantime.
  mPathId = path->mID;
  mStartWaypoint = nodeId;
  mSpeed = path->mPathSpeed;
  mGetaway = IsVehicle() && static_cast<EVehicle*>(owner)->GetVehicleType() == kTypeGetaway;
  mFirstStep = true;
  mWaiting = false;
  owner->SetMoveActionActive(true);
  mBlinker = 0;
  owner->mMoveRotation = owner->mRotation;
  return true;
}

// On an object path the path's speed counts, for other persons and vehicles their present speed,
// and for the rest the value stored by Init. The limit is applied last: speed 8 with a limit of 5
// gives 5.
float EActionMove::GetCurrentSpeed() const {
  if (mOwner == nullptr) return 0.0f;
  float speed = mSpeed;
  if (mOwner->mObjectPath != nullptr)
    speed = mOwner->mPathSpeed;  // instead of the owner's own speed
  else if (IsPerson() || IsVehicle())
    speed = mOwner->GetSpeed();
  return std::min(speed, mOwner->mSpeedLimit);
}

// Needs an owner. With speed 4, a step of 0.05 s and factor 1 it gives 4 * 50 * 0.05 = 10 units,
// and 20 units for a step of 0.1 s.
float EActionMove::StepLength() const {
  ERouteFinder* router = ERouteFinder::GetInstance();
  const float factor = router != nullptr ? router->GetSpeedFactor(mOwner, mOwner->mPosition) : 1.0f;
  // Units per step: the speed x 50 x the step (the same at every tick rate).
  return GetCurrentSpeed() * 50.0f * GetSceneLink().StepLength() * factor;
}

int EActionMove::Update() {
  if (mOwner == nullptr) return kFinished;
  if (IsPerson() && static_cast<EPerson*>(mOwner)->mArrested) return kAbort;
  return mPathId == -1 ? UpdateToPoint() : UpdateOnPath();
}

// Halts the owner without ending the action: target, path and progress stay, so it also serves for
// a pause or an obstacle, after which the move can go on. Needs an owner.
void EActionMove::Stop() {
  mOwner->SetMovingFlag(false);
  mOwner->OnMoveStop();
  mOwner->mReversing = false;
  mOwner->SetFindPathActive(false);
  mOwner->PlaceAt(mOwner->mPosition, mOwner->mRotation);
  mOwner->mMoveRotation = mOwner->mRotation;
  mOwner->mCurrentSpeed = 0.0f;
  if (IsPerson()) {
    static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  } else if (IsVehicle()) {
    static_cast<EVehicle*>(mOwner)->OnStop();
    if (mBlinker != 0) {
      mBlinker = 0;
      mOwner->EnableBlinker(0);
    }
  }
}

// Gives the bend from this leg into the next queued move in degrees, or 0 for persons, when no
// move follows or when the next one runs on a path. Leg (0,0) to (100,0) followed by the target
// (100,100) gives 1.5708 * 57.29578, about 90. mStart must be set first.
void EActionMove::ComputeTurnAngle() {
  mTurnAngle = 0.0f;
  if (IsPerson()) return;
  EAction* next = mOwner->GetNextAction();
  if (next == nullptr || std::string_view(next->GetClassName()) != kClassName) return;
  const EActionInfo info = next->GetPlanInfo();
  if (!info.hasTarget) return;
  const float here = HeadingOf(mTarget - mStart);
  const float there = HeadingOf(info.target - mTarget);
  mTurnAngle = groundmath::Wrap(there - here) * 57.29578f;
}

bool EActionMove::Begin() {
  // From the simulated position (the shown entity may lag behind it).
  const VisVector_cl from = mOwner->mPosition;
  if (groundmath::DistXY(from, mTarget) < kArrived) return false;
  mStart = from;
  const VisVector_cl target(mTarget.x, mTarget.y, from.z);
  // A person pulling something faces away from the target and so walks backwards.
  if (IsPerson() && mOwner->mPulledObjectID != -1)
    mBaseRotation = LookAt(target, from);
  else
    mBaseRotation = LookAt(from, target);
  if (IsPerson()) static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
  if (IsVehicle()) static_cast<EVehicle*>(mOwner)->PlaySiren();
  mOwner->SetMovingFlag(true);
  if (!mOwner->mMoving) mOwner->OnMoveStart();
  // The server keeps the leg in the owner's route path as two nodes: the first has the way the
  // owner faces now, the second the direction of the leg.
  if (GetSceneLink().IsServer() && mOwner->GetRoutePath() != nullptr) {
    ERouterPath* replicated = mOwner->GetRoutePath();
    replicated->Clear();
    replicated->SetType(ERouterPath::kPolyline);
    const VisVector_cl x = mOwner->mRotation.GetColumn(0);
    replicated->AddNode(from, std::atan2(x.y, x.x), 0);
    replicated->AddNode(mTarget, HeadingOf(mTarget - from), 1);
    mOwner->mRouteDistance = 0.0f;
  }
  ERouteFinder* router = ERouteFinder::GetInstance();
  // The turn to the new direction can swing the body into something, so it is tried at the current
  // position before it is applied.
  if (router == nullptr || !router->HasCollision(mOwner, from, mBaseRotation, 0, 0.0f)) {
    mOwner->mMoveRotation = mBaseRotation;
    mOwner->PlaceAt(mOwner->mPosition, mBaseRotation);
  } else {
    mOwner->mMoveRotation = mOwner->mRotation;
  }
  mLegLength = groundmath::DistXY(from, mTarget);
  mSmoothDistance = std::min(cvar::z4_smoothdistance().GetFloat(), 0.5f * mLegLength);
  VisVector_cl d = mTarget - from;
  d.z = 0.0f;
  mDirection = d * (1.0f / mLegLength);
  // The line through the target at right angles to the leg, as a dot product. From (0,0) to
  // (100,0) it is 100, and a position of (104,7) counts as passed because 1 * 104 + 0 * 7 >= 100.
  // A step that jumps over the target or drifts sideways is thus still noticed.
  mArrivalPlane = mDirection.x * mTarget.x + mDirection.y * mTarget.y;
  mOwner->SetVelocity(mDirection * StepLength());
  ComputeTurnAngle();
  mOwner->ResetTrackPosition(mOwner->mPosition);
  mFirstStep = false;
  return true;
}

int EActionMove::UpdateToPoint() {
  if (mOwner->mPathPaused) {
    if (mOwner->mMoving) Stop();
    return kRunning;
  }
  if (mFirstStep) return Begin() ? kRunning : kFinished;
  const float step = StepLength();
  VisVector_cl d = mTarget - mOwner->mPosition;
  d.z = 0.0f;
  const float remaining = d.GetLength();
  if (remaining > 0.0f) d = d * (1.0f / remaining);
  VisVector_cl p = mOwner->mPosition + d * step;
  if (mCornerSmoothing && !mWaiting) mCornerLeft -= step;
  const bool passed = mDirection.x * p.x + mDirection.y * p.y >= mArrivalPlane;
  // Looks five steps ahead, 50 units for a step of 10; once the target is passed, the target
  // itself is the point to look at.
  VisVector_cl q = p + mBaseRotation.GetColumn(0) * (5.0f * step);
  if (passed) q = VisVector_cl(mTarget.x, mTarget.y, p.z);
  VisMatrix3x3_cl rotation = mBaseRotation;
  if (cvar::z4_smoothmovement().GetBool() && mOwner->mPlacement != PLACEMENT_NONE) {
    mOwner->CustomPlacement(p, rotation);
    VisMatrix3x3_cl r2 = mBaseRotation;
    mOwner->CustomPlacement(q, r2);
    VisVector_cl pq = q - p;
    if (pq.GetLength() > 0.0f) d = pq * (1.0f / pq.GetLength());
  } else if (mOwner->mPlacement == PLACEMENT_NONE) {
    p.z = mOwner->mPosition.z;
  }
  // Must come before the MoveTo below: it can set mWaiting, which keeps the owner out of the
  // obstacle in this very step, or clear it and let the owner go on.
  const int r = CheckMoveCollision(p, q, mBaseRotation);
  int answer = r;
  if (!mWaiting) {
    const VisVector_cl before = mOwner->mPosition;
    mOwner->MoveTo(p, mBaseRotation, true);
    mOwner->mCurrentSpeed = step / (GetSceneLink().StepLength() * 50.0f);
    mOwner->LeaveTrack(d, p);
    mDistance += groundmath::DistXY(before, mOwner->mPosition);
    mOwner->SetVelocity(passed ? VisVector_cl(0, 0, 0) : mOwner->mPosition - before);
    if (passed && r != kAbort) {
      answer = kFinished;
      ArriveAtEnd();
    }
  }
  return answer;
}

int EActionMove::UpdateOnPath() {
  if (mOwner->mPathPaused) {
    if (mOwner->mMoving) Stop();
    return kRunning;
  }
  const float step = StepLength();
  // Unlike Begin, this preparation runs on into the movement below, so the owner can already move
  // in the first update.
  if (mFirstStep) {
    EPath* path = gScene != nullptr ? gScene->GetPath(mPathId) : nullptr;
    Polygon* lane = path != nullptr ? path->GetLane(mOwner->mPathForward) : nullptr;
    EPathNode* node = lane != nullptr ? EPath::FindNode(lane, mStartWaypoint) : nullptr;
    if (node == nullptr) return kAbort;
    eactionmovespares::GiveBackPath(mBuiltPath);
    mBuiltPath = eactionmovespares::TakePath(ERouterPath::kPolyline);
    VisVector_cl previous = mOwner->mPosition;
    mBuiltPath->AddNode(previous, 0.0f, 0);
    for (EPathNode* n = node; n != nullptr; n = n->next) {
      const VisVector_cl p = PointOf(n->value);
      mBuiltPath->AddNode(p, HeadingOf(p - previous), 1);
      previous = p;
    }
    EPathNode* first = lane->GetVertices().GetHead();
    // A loop also gets half of its closing stretch: with the last node at (0,0) and the first at
    // (100,0) the route ends at (50,0).
    if (path->mPathType == PATH_LOOP && first != nullptr && mBuiltPath->GetNodeCount() > 1) {
      const VisVector_cl a = PointOf(first->value);
      const VisVector_cl middle = (previous + a) * 0.5f;
      mBuiltPath->AddNode(middle, HeadingOf(a - previous), 1);
    }
    mOwner->SetMovingFlag(true);
    if (!mOwner->mMoving) mOwner->OnMoveStart();
    if (GetSceneLink().IsServer() && mOwner->GetRoutePath() != nullptr) {
      mOwner->GetRoutePath()->CopyFrom(*mBuiltPath);
      mOwner->mRouteDistance = 0.0f;
    }
    if (IsVehicle()) static_cast<EVehicle*>(mOwner)->PlaySiren();
    mOwner->ResetTrackPosition(mOwner->mPosition);
    mDistance = 0.0f;
    mFirstStep = false;
  }
  if (mBuiltPath == nullptr) return kAbort;
  const float length = mBuiltPath->GetLength();
  // Distances along the path: the next position, the one after it for the steering, and ten steps
  // ahead for obstacles. With length 1000, distance 980 and step 10 they are 990, 1000 and 1000.
  const float d1 = std::min(length, mDistance + step);
  const float d2 = std::min(length, mDistance + 2.0f * step);
  const float d3 = std::min(length, mDistance + 10.0f * step);
  if (IsVehicle()) {
    UpdateBlinker(d1);
    if (mBlinker != 0 && d1 > mBlinkerOff) {
      mBlinker = 0;
      mOwner->EnableBlinker(0);
    }
  }
  // Tractor model: the body looks at the path a little ahead and trails it.
  auto pose = [&](const VisVector_cl& from, float at, VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    VisVector_cl ahead = mBuiltPath->GetPosition(std::min(length, at + kTractor));
    ahead.z = from.z;
    rotation = LookAt(from, ahead);
    VisVector_cl look = ahead - from;
    look.z = 0.0f;
    const float l = look.GetLength();
    // Pulls the body to 150 units behind the aim point: from (0,0) with the aim at (160,0) it
    // comes to (10,0).
    position = l > 0.0f ? ahead - look * (kTractor / l) : from;
    // Here the aim point sticks at the path's end, and staying 150 units behind it would stop the
    // body short of the end.
    if (at + kTractor > length) {
      // Near the end the body runs onto the path's own points.
      position = mBuiltPath->GetPosition(at);
      position.z = from.z;
    }
  };
  VisVector_cl p1, p2;
  VisMatrix3x3_cl r1, r2;
  pose(mOwner->mPosition, d1, p1, r1);
  pose(p1, d2, p2, r2);
  if (IsVehicle()) {
    const VisVector_cl a = r1.GetColumn(0), b = r2.GetColumn(0);
    static_cast<EVehicle*>(mOwner)->mSteering = groundmath::Wrap(HeadingOf(b) - HeadingOf(a)) * 57.29578f;
  }
  mOwner->CustomPlacement(p1, r1);
  const int r = CheckMoveCollision(p1, mBuiltPath->GetPosition(d3), r1);
  int answer = r;
  if (!mWaiting) {
    const VisVector_cl before = mOwner->mPosition;
    mOwner->MoveTo(p1, r1, true);
    mOwner->mCurrentSpeed = step / (GetSceneLink().StepLength() * 50.0f);
    mOwner->LeaveTrack(VisVector_cl(std::cos(mBuiltPath->GetDirection(d1)), std::sin(mBuiltPath->GetDirection(d1)), 0),
                       p1);
    // Progress is counted on the path, not from the body's own way, and stands still while
    // waiting.
    mDistance = d1;
    const bool end = mDistance >= length;
    mOwner->SetVelocity(end ? VisVector_cl(0, 0, 0) : mOwner->mPosition - before);
    if (end && r != kAbort) {
      answer = kFinished;
      ArriveAtEnd();
    }
  }
  return answer;
}

void EActionMove::ArriveAtEnd() {
  // Placed where the move ended, not where the shown entity has got to by
  // now: the game's state must not follow how many frames were drawn.
  mOwner->PlaceAt(mOwner->mPosition, mOwner->mRotation);
}

// Compares the direction here with the one 1500 units on and signals a bend of more than 45
// degrees (0.7853982 radians): 1 for a counter-clockwise turn, 2 for a clockwise one. Every call
// that sees the bend moves the switch-off point to 500 units ahead, so at distance 2000 it becomes
// 2500; UpdateOnPath turns the light off once that point is behind.
void EActionMove::UpdateBlinker(float distance) {
  if (mBuiltPath == nullptr) return;
  const float length = mBuiltPath->GetLength();
  const float a = mBuiltPath->GetDirection(std::min(distance, length));
  const float b = mBuiltPath->GetDirection(std::min(distance + 1500.0f, length));
  const float diff = groundmath::Wrap(b - a);
  if (std::fabs(diff) <= 0.7853982f) return;
  mBlinkerOff = distance + 500.0f;
  const uint32_t side = diff < 0.0f ? 2 : 1;
  if (side != mBlinker) {
    mBlinker = side;
    mOwner->EnableBlinker(int(side));
  }
}

// Tests the next position and, only if nothing is found there, the look-ahead point. It answers
// kRunning, kFinished or kAbort and sets or clears mWaiting as a side effect, which the callers
// read right afterwards to decide on the move. Without a router nothing blocks.
int EActionMove::CheckMoveCollision(const VisVector_cl& position, const VisVector_cl& look,
                                    const VisMatrix3x3_cl& rotation) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return kRunning;
  RouterShapeSet shapes;
  const float margin = cvar::z4_rf_msd().GetFloat();
  router->FindCollisions(mOwner, position, rotation, shapes, 0, margin);
  const bool atLook = shapes.GetCount() == 0;
  if (atLook) router->FindCollisions(mOwner, look, rotation, shapes, 0, margin);
  // An obstacle the owner touches where it stands is not in its way while
  // the step takes it farther off: a unit beside a hydrant walks away from it.
  RouterShapeSet here;
  bool hereFound = false;
  // True only if the obstacle touches the owner now and the tested point is farther from it:
  // standing 30 units off, a point at 35 is let through, one at 25 is not. The search at the
  // present position runs at most once per call.
  auto leaving = [&](EActor* other) {
    if (!IsModelActorType(other->mType)) return false;
    if (!hereFound) {
      router->FindCollisions(mOwner, mOwner->mPosition, mOwner->mRotation, here, 0, margin);
      hereFound = true;
    }
    bool touching = false;
    for (int i = 0; i < here.GetCount() && !touching; ++i) touching = here.Get(i)->GetOwner() == other;
    const VisVector_cl& at = static_cast<EGenericObject*>(other)->mPosition;
    return touching && groundmath::DistXY(atLook ? look : position, at) > groundmath::DistXY(mOwner->mPosition, at);
  };
  EActor* obstacle = nullptr;
  for (int i = 0; i < shapes.GetCount() && obstacle == nullptr; ++i) {
    EActor* owner = shapes.Get(i)->GetOwner();
    if (owner != nullptr && owner != mOwner && !leaving(owner)) obstacle = owner;
  }
  int result = kRunning;
  if (obstacle != nullptr && !mWaiting) {
    if (obstacle->mType == ACTOR_PERSON && IsVehicle() && !static_cast<EVehicle*>(mOwner)->IsCivil())
      static_cast<EPerson*>(obstacle)->ReceiveEnergy(ENERGYTYPE_CARPUSH, 200.0f, mOwner);
    const SceneLink& link = GetSceneLink();
    // Answers of the mission: 0 waits and is also the default without a callback, 2 halts and
    // finishes, 4 halts and aborts, 3 finishes and 5 aborts without the halt, and any other value
    // lets the move go on through the obstacle.
    const int a = link.missionCheckMoveCollision != nullptr ? link.missionCheckMoveCollision(mOwner, obstacle) : 0;
    result = (a == 2 || a == 3) ? kFinished : (a == 4 || a == 5) ? kAbort : kRunning;
    if (a == 0 || a == 2 || a == 4) {
      mWaiting = true;
      Stop();
      if (IsVehicle()) mOwner->EnableBrakeLights(true);
    }
    // Inside the map this flag outranks the mission's answer, even an abort.
    if (mInitFlags == 1 && mOwner->IsInsideMap()) return kFinished;
    if (IsPerson() && mPathId != -1 && a == 0) {
      VisVector_cl target = mTarget;
      if (gScene != nullptr)
        target.z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(target.x, target.y, target.z + 100.0f));
      mOwner->PushActionFindPath(ACTION_INSERT, target.x, target.y, target.z);
      result = kFinished;
    }
    mWaitTimer = 0.0f;
    return result;
  }
  if (obstacle == nullptr && mWaiting) {
    // Only steps with a clear way add to the timer; a blocked one in between leaves it as it is.
    mWaitTimer += GetSceneLink().StepLength();
    if (mWaitTimer >= kResumeTime) {
      mOwner->mRouteDistance = mDistance;
      mOwner->SetMovingFlag(true);
      if (!mOwner->mMoving) mOwner->OnMoveStart();
      if (IsVehicle()) mOwner->EnableBrakeLights(false);
      if (IsPerson()) static_cast<EPerson*>(mOwner)->UpdateMoveAnimation(false);
      // Cleared within the check, so the caller moves the owner in the same step.
      mWaiting = false;
    }
  }
  return result;
}

void EActionMove::End(bool aborted) {
  if (mOwner == nullptr) return;
  const bool nextMove = mOwner->IsNextAction(kClassName);
  // Between two moves in a row the owner isn't halted, so its movement carries on without a break;
  // an abort halts it regardless.
  if (aborted || !nextMove) Stop();
  if (IsVehicle()) mOwner->EnableBrakeLights(false);
  mOwner->SetMoveActionActive(false);
  if (GetSceneLink().IsServer()) {
    if (ERouterPath* replicated = mOwner->GetRoutePath()) replicated->Clear();
    mOwner->mRouteDistance = -1.0f;
  }
}

EActionInfo EActionMove::GetPlanInfo() const {
  EActionInfo info;
  info.hasTarget = mPathId == -1;
  info.target = mTarget;
  return info;
}

void EActionMove::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTarget.x;
  callback->Parameters[1].fValue = mTarget.y;
  callback->Parameters[2].fValue = GetCurrentSpeed();
  callback->Parameters[3].fValue = mTarget.z;
}

// The order of the writes is the format and SerializeFrom must read it alike. The flag before the
// path tells whether one follows, and its exact form is added only from kExactRoutePathVersion on.
bool EActionMove::SerializeTo(Archive& a) {
  if (!EAction::SerializeTo(a)) return false;
  bool ok = a.Write(mTarget.x) != 0 && a.Write(mTarget.y) != 0 && a.Write(mSpeed) != 0 && a.Write(mFirstStep) != 0 &&
            a.Write(mBaseRotation) != 0 && a.Write(mTurnAngle) != 0 && a.Write(mCornerLeft) != 0 &&
            a.Write(mLegLength) != 0 && a.Write(mCornerAngle) != 0 && a.Write(mSmoothDistance) != 0 &&
            a.Write(mStart) != 0 && a.Write(mCornerSmoothing) != 0 && a.Write(mWaiting) != 0 &&
            a.Write(mWaitTimer) != 0 && a.Write(mDirection) != 0 && a.Write(mArrivalPlane) != 0 &&
            a.Write(mGetaway) != 0 && a.Write(mBuiltPath != nullptr) != 0;
  if (ok && mBuiltPath != nullptr)
    ok = mBuiltPath->SerializeTo(a) &&
         (a.GetVersion() < static_cast<int>(EScene::kExactRoutePathVersion) || mBuiltPath->WriteExact(a));
  return ok && a.Write(int(mPathId)) != 0 && a.Write(int(mStartWaypoint)) != 0 && a.Write(mDistance) != 0 &&
         a.Write(mBlinkerOff) != 0 && a.Write(static_cast<unsigned int>(mBlinker)) != 0 &&
         a.Write(static_cast<unsigned int>(mInitFlags)) != 0 && a.Write(false) != 0 && WriteName(a, mEffectName);
}

bool EActionMove::SerializeFrom(Archive& a) {
  if (!EAction::SerializeFrom(a)) return false;
  // Everything is read into this temporary and locals first, so a failed read leaves the move's
  // own members alone; only the base class part may have changed by then.
  EActionMove r;
  bool hasPath = false, effect = false;
  int pathId = -1, startWaypoint = -1;
  unsigned int blinker = 0, initFlags = 0;
  bool ok = a.Read(r.mTarget.x) != 0 && a.Read(r.mTarget.y) != 0 && a.Read(r.mSpeed) != 0 &&
            a.Read(r.mFirstStep) != 0 && a.Read(r.mBaseRotation) != 0 && a.Read(r.mTurnAngle) != 0 &&
            a.Read(r.mCornerLeft) != 0 && a.Read(r.mLegLength) != 0 && a.Read(r.mCornerAngle) != 0 &&
            a.Read(r.mSmoothDistance) != 0 && a.Read(r.mStart) != 0 && a.Read(r.mCornerSmoothing) != 0 &&
            a.Read(r.mWaiting) != 0 && a.Read(r.mWaitTimer) != 0 && a.Read(r.mDirection) != 0 &&
            a.Read(r.mArrivalPlane) != 0 && a.Read(r.mGetaway) != 0 && a.Read(hasPath) != 0;
  if (!ok) return false;
  ERouterPath path;
  if (hasPath && !path.SerializeFrom(a)) return false;
  if (hasPath && a.GetVersion() >= static_cast<int>(EScene::kExactRoutePathVersion) && !path.ReadExact(a)) return false;
  ok = a.Read(pathId) != 0 && a.Read(startWaypoint) != 0 && a.Read(r.mDistance) != 0 && a.Read(r.mBlinkerOff) != 0 &&
       a.Read(blinker) != 0 && a.Read(initFlags) != 0 && a.Read(effect) != 0;
  if (!ok) return false;
  if (effect) {
    LogPrintf("?EActionMove: a saved ground effect is not read by this build");
    return false;
  }
  // An empty name reads as nothing read: its length must be there.
  if (a.GetBytesLeft() >= 0 && a.GetBytesLeft() < 4) return false;
  a.Read(r.mEffectName);
  if (a.IsDamaged()) return false;
  // The target height is not saved: the owner's height stands for it.
  mTarget = VisVector_cl(r.mTarget.x, r.mTarget.y, mOwner != nullptr ? mOwner->mPosition.z : 0.0f);
  mSpeed = r.mSpeed;
  mFirstStep = r.mFirstStep;
  mBaseRotation = r.mBaseRotation;
  mTurnAngle = r.mTurnAngle;
  mCornerLeft = r.mCornerLeft;
  mLegLength = r.mLegLength;
  mCornerAngle = r.mCornerAngle;
  mSmoothDistance = r.mSmoothDistance;
  mStart = r.mStart;
  mCornerSmoothing = r.mCornerSmoothing;
  mWaiting = r.mWaiting;
  mWaitTimer = r.mWaitTimer;
  mDirection = r.mDirection;
  mArrivalPlane = r.mArrivalPlane;
  mGetaway = r.mGetaway;
  eactionmovespares::GiveBackPath(mBuiltPath);
  // The local path dies on return, so its content is copied into a path this move owns.
  mBuiltPath = hasPath ? eactionmovespares::TakePath(path.GetType()) : nullptr;
  if (mBuiltPath != nullptr) mBuiltPath->CopyFrom(path);
  mPathId = pathId;
  mStartWaypoint = startWaypoint;
  mDistance = r.mDistance;
  mBlinkerOff = r.mBlinkerOff;
  mBlinker = blinker;
  mInitFlags = initFlags;
  mEffectName = r.mEffectName;
  return true;
}

EActionMove* EGenericObject::PushEActionMove(int mode, float x, float y, float z) {
  return PushAction<EActionMove>(mode, x, y, z, 0);
}

EActionMove* EGenericObject::PushEActionMoveOnPath(int mode, EPath* path, int value) {
  // The value is the id of the node to start from; Init refuses one that isn't on the lane for the
  // owner's direction.
  return PushAction<EActionMove>(mode, path, value);
}
