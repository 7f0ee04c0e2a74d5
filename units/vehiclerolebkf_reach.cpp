// The crane truck's reach: can it take an object or set its load down from a
// place, where could it stand to take an object (with a memo of the last
// search), and is it stowed for driving.
#include <cmath>

#include "actions/eactioncreator.h"
#include "baselib/core/geometry.h"
#include "engine/math/vismath.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/terraintype.h"

namespace {

float Heading(const VisMatrix3x3_cl& m) {
  float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
  VisMath_cl::MatrixToEuler(m, heading, pitch, roll);
  return heading;
}

float HeadingTo(const VisVector_cl& from, const VisVector_cl& to) {
  return WrapAngle180(VisMath_cl::RadToDeg(VectorToAngle(to - from)));
}

// Gives null when there is no router, no object or no collision box for it; callers must test the
// result before using it.
ECollisionObject* Box(EGenericObject* object) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr && object != nullptr ? router->GetCollisionBox(object) : nullptr;
}

float FloorAt(const VisVector_cl& point) { return gScene != nullptr ? gScene->GetSceneGrid().GetFloorHeight(point) : 0.0f; }

// The last search of any crane, keyed by the crane, the object, both
// positions and the game step, so that no crane answers from another's.
struct ReachMemo {
  bool valid = false;
  int32_t crane = -1;
  int32_t object = -1;
  int step = 0;
  VisVector_cl start;
  VisVector_cl objectPosition;
  VisVector_cl answer;
  bool found = false;
};
ReachMemo sMemo;
int sSearches = 0;

bool Same(const VisVector_cl& a, const VisVector_cl& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The terrain of the object's burn state lets some ground class pass.
bool Passable(const EGenericObject& object) {
  // An object without a prototype, or without terrain for its burn state, counts as impassable and
  // so blocks the drop in DropPlaceFree.
  if (object.mPrototype == nullptr) return false;
  const int state = object.mBurnStatus == OBS_FULLBURNED ? 2 : (object.mBurnStatus == OBS_HALFBURNED ? 1 : 0);
  const TerrainType* terrain = object.mPrototype->GetTerrain(state);
  if (terrain == nullptr) return false;
  float sum = 0.0f;
  for (int c : {TERRAIN_CAR, TERRAIN_TRUCK, TERRAIN_OFFROAD, TERRAIN_TRACKVEHICLE, TERRAIN_CIVILIAN, TERRAIN_SQUAD})
    sum += terrain->mValues[c];
  return sum > 0.0f;
}

}  // namespace

// Only the memo is reset; the search counter keeps running.
void VehicleRoleBKF::ForgetReachMemo() { sMemo = ReachMemo(); }

int VehicleRoleBKF::ReachSearchCount() { return sSearches; }

// Tests the reach as if the truck stood at v with its present heading: the offset from truck to
// crane base is carried over unchanged. The base part supplies the position when it exists,
// otherwise the computed pose does.
bool VehicleRoleBKF::IsReachable(const VisVector_cl& v, const VisVector_cl& point) const {
  CranePose pose;
  ComputePose(pose);
  const VisVector_cl& basePart = mParts[kBase] != nullptr ? mParts[kBase]->mPosition : pose.position[CranePose::kBase];
  const VisVector_cl b = v + (basePart - mOwner->mPosition);
  VisVector_cl d = point - b;
  // A point exactly at the base has no direction, so it is refused before Normalize.
  if (d.GetLength() <= 0.0f) return false;
  d.Normalize();
  // The angle is 0 for a level point and negative for a higher one. With d.z = 0.9 the arc cosine
  // is about 25.8 degrees, giving -64.2, so the point is too steep and is refused. The clamp keeps
  // rounding from pushing d.z outside the range of acos.
  const float elevation = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d.z))) * 57.29578f - 90.0f;
  if (elevation < -60.0f) return false;
  // The reach limits apply to the horizontal distance alone; height matters only through the angle
  // above.
  const float dx = point.x - b.x, dy = point.y - b.y;
  const float t = std::sqrt(dx * dx + dy * dy);
  return GetMinReach() <= t && t <= GetMaxReach();
}

bool VehicleRoleBKF::CanTake(const VisVector_cl& v, EGenericObject* object) const {
  ECollisionObject* box = Box(object);
  if (box == nullptr) return false;
  // The aim is 100 above the top of the object's collision box, so a tall object needs a higher
  // reach than a flat one at the same spot.
  return IsReachable(v, VisVector_cl(object->mPosition.x, object->mPosition.y, box->GetMax().z + 100.0f));
}

bool VehicleRoleBKF::CanDropAt(const VisVector_cl& point) {
  EGenericObject* load = GetCarriedObject();
  if (load == nullptr) return false;
  const float bottom = GetLowestShapeBottom(load);
  const float floor = FloorAt(VisVector_cl(point.x, point.y, point.z + 20.0f));
  // Keeps the load's origin as far above the floor as it is now above its own lowest shape. An
  // origin at 180 with its bottom at 150 over a floor at 40 gives 70. A bottom of 3.0e38 or more
  // is not used, and the origin then goes on the floor itself.
  const VisVector_cl candidate(point.x, point.y, bottom < 3.0e38f ? load->mPosition.z - bottom + floor : floor);
  const VisVector_cl& basePos = mParts[kBase] != nullptr ? mParts[kBase]->mPosition : mOwner->mPosition;
  const float baseHeading = Heading(mParts[kBase] != nullptr ? mParts[kBase]->mRotation : mOwner->mRotation);
  // The load is turned by the angle between the crane base's present heading and the direction to
  // the drop point, and the place is tested with that rotation.
  const float delta = VisMath_cl::CalcAngleDifference(baseHeading, HeadingTo(basePos, point));
  const VisMatrix3x3_cl rotation = load->mRotation * RotationZ(delta);
  if (!load->CanPlaceAt(candidate, rotation)) return false;
  return DropPlaceFree(load, candidate, rotation);
}

bool VehicleRoleBKF::DropPlaceFree(EGenericObject* load, const VisVector_cl& position,
                                   const VisMatrix3x3_cl& rotation) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return true;
  // The set is static and shared by all callers, so it must be cleared before each query and its
  // contents last only until the next one.
  static RouterShapeSet touched;
  touched.Clear();
  router->FindCollisions(load, position, rotation, touched, RCF_IGNORE_WATER, 10.0f);
  constexpr int kKinds = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;
  for (int i = 0; i < touched.GetCount(); ++i) {
    ECollisionObject* shape = touched.Get(i);
    EGenericObject* other = shape != nullptr ? shape->GetOwnerObject() : nullptr;
    // Shapes without an owner, the load itself and objects of other kinds do not block the drop.
    if (other == nullptr || other == load || (other->mType & kKinds) == 0) continue;
    // The crane truck blocks even if its own terrain would count as passable; other objects block
    // only when they are not.
    if (other == mOwner || !Passable(*other)) return false;
  }
  return true;
}

bool VehicleRoleBKF::FindReachablePosition(VisVector_cl& start, EGenericObject* object) {
  if (object == nullptr) return false;
  const int step = GetSceneLink().StepCounter();
  // The start is part of the key, and a successful search overwrites the caller's start. A repeat
  // call hits the memo only if it passes the original start again.
  if (sMemo.valid && sMemo.crane == mOwner->mID && sMemo.object == object->mID && sMemo.step == step &&
      Same(sMemo.start, start) && Same(sMemo.objectPosition, object->mPosition)) {
    if (sMemo.found) start = sMemo.answer;
    return sMemo.found;
  }
  ++sSearches;
  ERouteFinder* router = ERouteFinder::GetInstance();
  const VisVector_cl at = object->mPosition;
  const float length = mLength[0];
  const float extension = GetMaxExtension();
  bool found = false;
  VisVector_cl answer;
  if (router != nullptr) {
    // First pass: five spots on the line from the object toward the start, nearest to the object
    // first. If start and object coincide, d stays zero and all five fall on the object itself.
    VisVector_cl d = start - at;
    if (d.GetLength() > 0.0f) d.Normalize();
    for (int i = 0; i < 5 && !found; ++i) {
      // The factor runs from 0.25 to 0.85. With an extension of 400 and a length of 300 the spots
      // lie 400, 460, 520, 580 and 640 from the object.
      const float f = 0.25f + 0.15f * static_cast<float>(i);
      VisVector_cl candidate = at + d * (f * extension + length);
      candidate.z = FloorAt(VisVector_cl(candidate.x, candidate.y, candidate.z + 100.0f));
      if (router->FindAvailablePosition(mOwner, candidate, 50.0f, 0) && CanTake(candidate, object)) {
        answer = candidate;
        found = true;
      }
    }
    // Second pass: full rings around the object in steps of 20 degrees. Spots farther from the
    // start than twice the object's distance are refused.
    float best = 2.0f * (at - start).GetLength();
    for (int i = 0; i < 5 && !found; ++i) {
      const float f = 0.25f + 0.15f * static_cast<float>(i);
      for (int h = -180; h <= 180; h += 20) {
        const float a = VisMath_cl::DegToRad(static_cast<float>(h));
        VisVector_cl candidate = at - VisVector_cl(std::cos(a), std::sin(a), 0.0f) * (f * extension + length);
        candidate.z = FloorAt(VisVector_cl(candidate.x, candidate.y, at.z + 100.0f));
        if (!router->FindAvailablePosition(mOwner, candidate, 50.0f, 0) || !CanTake(candidate, object)) continue;
        const float distance = (candidate - start).GetLength();
        // A ring is searched to its end and its spot closest to the start wins; on a tie the later
        // heading does. Larger rings are skipped once one ring has an answer.
        if (distance > best) continue;
        answer = candidate;
        best = distance;
        found = true;
      }
    }
  }
  sMemo.valid = true;
  sMemo.crane = mOwner->mID;
  sMemo.object = object->mID;
  sMemo.step = step;
  // Must be stored before start is overwritten below, or the key would hold the answer instead of
  // the question. Failed searches are remembered too.
  sMemo.start = start;
  sMemo.objectPosition = at;
  sMemo.answer = answer;
  sMemo.found = found;
  if (found) start = answer;
  return found;
}

bool VehicleRoleBKF::IsReady() const {
  // The far point makes the base's offset from the truck's origin nearly irrelevant: a base 50 to
  // the side shifts the angle by only about 0.7 degrees, under the limit of 1.
  const VisVector_cl ahead = mOwner->mPosition + mOwner->mRotation * VisVector_cl(4096.0f, 0.0f, 0.0f);
  CranePose pose;
  const bool part = mParts[kBase] != nullptr;
  if (!part) ComputePose(pose);
  const VisVector_cl& basePos = part ? mParts[kBase]->mPosition : pose.position[CranePose::kBase];
  const VisMatrix3x3_cl& baseRotation = part ? mParts[kBase]->mRotation : pose.rotation[CranePose::kBase];
  bool aligned = std::fabs(VisMath_cl::CalcAngleDifference(Heading(baseRotation), HeadingTo(basePos, ahead))) < 1.0f;
  // A base that is not aligned is still accepted while the path-finding action runs. A client asks
  // for the replicated action, other machines for the current one.
  if (!aligned) {
    if (GetSceneLink().IsClient()) {
      static const unsigned char findPath = EActionRegisterClass("EActionFindPath");
      aligned = mOwner->IsReplicatedAction(findPath);
    } else {
      aligned = mOwner->IsCurrentAction("EActionFindPath");
    }
  }
  // The comparisons are exact, so extension, pitch and rope must have been set to zero, not merely
  // brought close to it.
  return aligned && mExtension == 0.0f && mPitch == 0.0f && mRope == 0.0f;
}
