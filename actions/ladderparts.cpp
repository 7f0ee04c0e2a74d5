/*
 * Gives the ladder and crane actions their vehicle controllers, basket handling and aiming.
 * ComputeLadderPose traces from the turntable to the wanted point, then derives pitch, yaw and
 * extension from the line between them. Both traces change the ladder parts for the time of the
 * trace and set them again before returning, so no early return may be put in between. Missing
 * parts are skipped throughout.
 */
#include "actions/ladderparts.h"

#include <algorithm>
#include <cmath>

#include "baselib/containers/array.h"
#include "engine/core/visglobals.h"
#include "engine/math/visboundingbox.h"
#include "engine/math/vismath.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "physics/phcollisionmode.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "units/evehicle.h"
#include "units/mpplaydlkbasketanimevent.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroleblf.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolerl.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace {

// The vehicle type is compared before the cast, so an object that is null, no vehicle or of
// another type gives null. Callers need only that one check.
template <class TRole>
TRole* VehicleRoleOfType(EGenericObject* object) {
  EVehicle* vehicle = LadderVehicleOf(object);
  if (vehicle == nullptr || vehicle->GetVehicleType() != TRole::kType) return nullptr;
  return dynamic_cast<TRole*>(vehicle->GetRole());
}

}  // namespace

EVehicle* LadderVehicleOf(EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(object) : nullptr;
}

VehicleRoleDLK* LadderRoleOf(EGenericObject* object) { return VehicleRoleOfType<VehicleRoleDLK>(object); }
VehicleRoleBKF* CraneRoleOf(EGenericObject* object) { return VehicleRoleOfType<VehicleRoleBKF>(object); }
VehicleRoleBLF* PontoonRoleOf(EGenericObject* object) { return VehicleRoleOfType<VehicleRoleBLF>(object); }
VehicleRoleRL* LoaderRoleOf(EGenericObject* object) { return VehicleRoleOfType<VehicleRoleRL>(object); }

void PlayBasketAnimation(EVehicle& vehicle, VehicleRoleDLK& ladder, const BLString& name) {
  for (int part : {VehicleRoleDLK::kBasket, VehicleRoleDLK::kCannon})
    if (EGenericObject* object = ladder.GetPart(part)) object->SetAnimation(name, true, false, false);
  SceneLink& link = GetSceneLink();
  // Only a server session with a queue sends the event. It names the vehicle by id, as a pointer
  // would mean nothing on another machine.
  if (link.IsServerSession() && link.queueEventForClients != nullptr)
    link.queueEventForClients(new MPPlayDLKBasketAnimEvent(vehicle.mID, name));
}

void LowerBasketTraceBox(VehicleRoleDLK& ladder, float drop) {
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  if (basket == nullptr || basket->mEntity == nullptr) return;
  VisBoundingBox_cl box;
  // The custom box is preferred, so calls add up: lowering by 50 twice moves the box by 100 until
  // RestoreBasketTraceBox is called. With neither box available nothing is changed.
  if (!basket->mEntity->GetCustomTraceBBox(box) && !basket->mEntity->GetTraceBoundingBox(box)) return;
  box.m_vMin.z -= drop;
  box.m_vMax.z -= drop;
  basket->mEntity->SetCustomTraceBBox(&box);
}

void RestoreBasketTraceBox(VehicleRoleDLK& ladder) {
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  if (basket == nullptr || basket->mEntity == nullptr) return;
  VisBoundingBox_cl box;
  if (VisModelInterface_cl* model = basket->mEntity->GetModel()) model->GetModelBoundingBox(box);
  basket->mEntity->SetCustomTraceBBox(&box);
}

namespace {

// 180 / pi, from radians to degrees.
constexpr float kLadderDegrees = 57.29578f;

void SetLadderPartAccuracy(EGenericObject* object, int accuracy) {
  if (object != nullptr && object->mEntity != nullptr) object->mEntity->SetTraceAccuracy(accuracy);
}

// The engine's trace from the base with the basket, the lower segments and
// the vehicle's entities left out; their accuracies are restored after it.
bool TraceLadderEngine(EVehicle& vehicle, VehicleRoleDLK& ladder, const VisVector_cl& from, const VisVector_cl& to,
                       VisVector_cl& hit) {
  growarray<VisBaseEntity_cl*> children;
  vehicle.CollectPartEntities(children);
  for (int i = 0; i < children.GetCount(); ++i)
    if (children[i] != nullptr) children[i]->SetTraceAccuracy(0);
  const int excluded[] = {VehicleRoleDLK::kBasket, VehicleRoleDLK::kSegment1, VehicleRoleDLK::kSegment2,
                          VehicleRoleDLK::kSegment3};
  for (int part : excluded) SetLadderPartAccuracy(ladder.GetPart(part), 0);
  EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
  VisTraceLineInfo_t first;
  // A hit needs both a zero result and the detected flag; otherwise the caller's hit point is left
  // as it was.
  const bool hitSomething =
      Vision::CollisionToolkit.TraceLine(from, to, 0xffffffffu, 0xffffffffu, base != nullptr ? base->mEntity : nullptr,
                                         vehicle.mEntity, &first) == 0 &&
      first.detected;
  // Fixed values are written back, not ones read before the trace: 7 for the vehicle's entities
  // and segments, 2 for the basket. The basket comes last, so its 2 holds even if it was among the
  // children.
  for (int i = 0; i < children.GetCount(); ++i)
    if (children[i] != nullptr) children[i]->SetTraceAccuracy(7);
  for (int part : {VehicleRoleDLK::kSegment1, VehicleRoleDLK::kSegment2, VehicleRoleDLK::kSegment3})
    SetLadderPartAccuracy(ladder.GetPart(part), 7);
  SetLadderPartAccuracy(ladder.GetPart(VehicleRoleDLK::kBasket), 2);
  if (hitSomething) hit = first.touchPoint;
  return hitSomething;
}

}  // namespace

float LadderYawOf(const EVehicle& vehicle, const VisVector_cl& direction) {
  VisVector_cl forward = vehicle.mRotation * VisVector_cl(1.0f, 0.0f, 0.0f);
  forward.z = 0.0f;
  int heading = 0, pitch = 0, roll = 0, forwardHeading = 0;
  VisMath_cl::CalcVectorAngles(direction, heading, pitch, roll);
  VisMath_cl::CalcVectorAngles(forward, forwardHeading, pitch, roll);
  // A heading of 350 against a forward heading of 10 gives 340, which is wrapped to -20.
  int yaw = heading - forwardHeading;
  if (yaw > 180) yaw -= 360;
  if (yaw < -180) yaw += 360;
  return static_cast<float>(yaw);
}

float LadderYawToward(float yaw, float current) {
  // For a yaw of -170 and a current 170 the result is 190, a turn of 20 instead of 340. The result
  // may thus lie outside -180..180, and it is shifted by one full turn at most.
  if (yaw - current > 180.0f) return yaw - 360.0f;
  if (current - yaw > 180.0f) return yaw + 360.0f;
  return yaw;
}

LadderPose ComputeLadderPose(EVehicle& vehicle, VehicleRoleDLK& ladder, VisVector_cl point, bool raiseFirst) {
  EGenericObject* base = ladder.GetPart(VehicleRoleDLK::kTurntable);
  EGenericObject* basket = ladder.GetPart(VehicleRoleDLK::kBasket);
  const VisVector_cl b = base != nullptr ? base->mPosition : vehicle.mPosition;
  const VisVector_cl k = basket != nullptr ? basket->mPosition : b;
  const VisVector_cl up(0.0f, 0.0f, 90.0f);
  VisVector_cl hit;
  // The order of raising and tracing matters. For a point at height 100, raising first traces to
  // 190, and a hit at 150 gives 240. Tracing first goes to 100, and a hit at 80 gives 170. Without
  // a hit both end at 190.
  if (raiseFirst) {
    point = point + up;
    if (TraceLadderEngine(vehicle, ladder, b, point, hit)) point = hit + up;
  } else {
    if (TraceLadderEngine(vehicle, ladder, b, point, hit)) point = hit;
    point = point + up;
  }
  LadderPose pose;
  const VisVector_cl v = point - b;
  // The point already includes the 90 added above. With the basket at 500, a raised point at 410
  // is high, and one at 400 is not.
  pose.high = point.z - k.z > -100.0f;
  const float reach = pose.high ? 230.0f : 130.0f;
  const float length = v.GetLength();
  // The reach plus the present distance from base to basket is covered without extending. At
  // length 1000 and distance 400 a high point needs 1000 - 630 = 370, a low one 470. Near points
  // give a negative value, as only the upper end is limited below.
  pose.extension = length - (reach + (b - k).GetLength());
  // A level line gives 0, one with v.z at half the length gives 60 - 90 = -30, and straight up
  // gives -90, so smaller means steeper. The clamp keeps a rounding error from making acos fail.
  // Low points keep the default pitch of -30.
  if (pose.high && length > 0.0f) pose.pitch = std::acos(std::clamp(v.z / length, -1.0f, 1.0f)) * kLadderDegrees - 90.0f;
  pose.yaw = LadderYawOf(vehicle, v);
  pose.extension = std::min(pose.extension, ladder.GetMaxExtension());
  return pose;
}

VisVector_cl TraceLadderPhysics(VehicleRoleDLK& ladder, const VisVector_cl& from, const VisVector_cl& to) {
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  // Without a physics world the answer is the same as for a free line; the caller can't tell them
  // apart.
  if (world == nullptr) return to;
  const int parts[] = {VehicleRoleDLK::kBasket,   VehicleRoleDLK::kSegment1, VehicleRoleDLK::kSegment2,
                       VehicleRoleDLK::kSegment3, VehicleRoleDLK::kSegment4, VehicleRoleDLK::kTurntable};
  // Entry i belongs to parts[i] in both loops. The second loop skips parts by the same null tests,
  // so an entry that was never filled isn't written to an object.
  int modes[6] = {};
  for (int i = 0; i < 6; ++i) {
    EGenericObject* part = ladder.GetPart(parts[i]);
    if (part == nullptr || part->mPhysicsObject == nullptr) continue;
    modes[i] = part->mPhysicsObject->GetCollisionMode();
    // The flag is added to the mode, so the part's other collision bits stay in force during the
    // trace.
    part->mPhysicsObject->SetCollisionMode(modes[i] | PHYSIC_COLLISION_NOTRACELINE);
  }
  PHTraceResult result;
  const bool hit = world->TraceLine(from, to, false, result);
  for (int i = 0; i < 6; ++i) {
    EGenericObject* part = ladder.GetPart(parts[i]);
    if (part != nullptr && part->mPhysicsObject != nullptr) part->mPhysicsObject->SetCollisionMode(modes[i]);
  }
  return hit ? result.hitPoint : to;
}
