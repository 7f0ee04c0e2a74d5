// The Vehicle members of the script API that ask where a vehicle of a role
// can land, drop, take, unload or stand: helicopters, the crane truck, the
// fire boats' landing stages, bridge install points, water cannons, the
// getaway car's rifle and the hose vehicle's connectors. Every member tests
// the handle first; a member of a role gives its fallback for any other.
#include <cmath>

#include "Game/game.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "actions/eactionhelifollow.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "units/vehiclerolebh.h"
#include "units/vehiclerolebkf.h"
#include "units/vehicleroleblf.h"
#include "units/vehiclerolecannon.h"
#include "units/vehiclerolegetaway.h"
#include "units/vehiclerolegtf.h"
#include "units/vehicleroleheli.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/waitingpoint.h"

namespace ScriptApi {

namespace {

// Gives the vehicle's role as the wanted class, or null when there is no vehicle or the role is of
// another class. The cast is checked at run time, so callers need only one null test on the result
// before they use the role.
template <class Role>
Role* PlaceRoleOf(EVehicle* vehicle) {
  return vehicle != nullptr ? dynamic_cast<Role*>(vehicle->GetRole()) : nullptr;
}

// Compares the vehicle's type with a short list of accepted ones; a null vehicle matches nothing.
// Callers pair it with a role cast, since the type and the class of the role are tested
// separately.
bool PlaceTypeIs(EVehicle* vehicle, std::initializer_list<int> types) {
  if (vehicle == nullptr) return false;
  const int type = vehicle->GetVehicleType();
  for (int t : types)
    if (t == type) return true;
  return false;
}

// Turns a script handle into the engine object behind it. A null handle and an invalid one both
// come out as null, so callers test one pointer instead of two conditions.
EGenericObject* PlaceObjectOf(const GameObject* object) {
  return object != nullptr && object->IsValid() ? object->GetObject() : nullptr;
}

// Keeps NaN and infinity out of the distance tests below. Comparisons with NaN are false, so a NaN
// distance would not be skipped by a test such as "radius < distance" and a stage at no known
// distance would be accepted.
bool PlaceFinite(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// Narrows a vehicle to its water cannon role, for the three types listed. The members on the water
// jet, the ignored user data and the extinguishing distance all go through here, so a type added
// to this list gains all of them at once.
VehicleRoleCannon* CannonOf(EVehicle* vehicle) {
  if (!PlaceTypeIs(vehicle, {VT_FIREFIGHTERS_TLF, VT_FIREFIGHTERS_FLB, VT_FIREFIGHTERS_LPF})) return nullptr;
  return PlaceRoleOf<VehicleRoleCannon>(vehicle);
}

// The landing stage of the kind nearest to the point within its catchment
// radius; its landing point (position plus direction times the factor).
int NearestLandingStage(bool tfmb_, const VisVector_cl& point, float factor, VisVector_cl* landing) {
  // Returns the stage's id, or -1 without a scene or a match. The landing point is written only on
  // success. With a stage at (10, 0, 0), a direction of (5, 0, 0) and a factor of 2, it becomes
  // (20, 0, 0).
  if (gScene == nullptr) return -1;
  const int kind = tfmb_ ? WaitingPoint::kTfmbLandingStage : WaitingPoint::kFmbLandingStage;
  WaitingPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n)) {
    WaitingPoint* stage = n->value;
    if (stage == nullptr || !stage->IsActive() || stage->mKind != kind) continue;
    const float distance = (stage->GetPointPosition() - point).GetLength();
    // Each stage brings its own radius, and a point exactly on it still counts as inside. With
    // radii of 50 and stages 60, 30 and 20 away, the first is skipped and the last one wins.
    if (stage->GetCatchmentRadius() < distance) continue;
    // The null test lets the first match in, as the starting distance of 0 would otherwise beat
    // every stage. On equal distances the earlier stage in the list stays.
    if (best == nullptr || distance < bestDistance) {
      best = stage;
      bestDistance = distance;
    }
  }
  if (best == nullptr) return -1;
  *landing = best->GetPointPosition() + best->GetDirection() * factor;
  return best->mID;
}

}  // namespace

// ---- role state

// The pontoon-bridge truck has let its work boat go (launched or released).
bool Vehicle::IsFGRBEmpty() {
  if (!IsValid() || !PlaceTypeIs(mVehicle, {VT_THW_FGRB_BLF})) return false;
  const VehicleRoleBLF* role = PlaceRoleOf<VehicleRoleBLF>(mVehicle);
  // A missing role gives false as well, so false does not prove that the boat is still aboard.
  return role != nullptr && !role->BoatIsOwn();
}

bool Vehicle::IsSearchlightOn() const {
  if (!IsValid() || !PlaceTypeIs(mVehicle, {VT_POLICE_PHC, VT_AMBULANCE_RHC, VT_THW_FGRT_BH})) return false;
  return mVehicle->IsSpecialLightEnabled();
}

// Gives an empty handle unless the vehicle is carrying out a follow action at this moment. The
// action holds the target's id, not a pointer, so the target is looked up in the scene and one
// that is no longer found also ends as an empty handle.
GameObject Vehicle::GetFollowTarget() const {
  if (!IsValid() || mVehicle->GetVehicleType() != VT_POLICE_PHC || gScene == nullptr) return GameObject();
  if (!mVehicle->IsCurrentAction("EActionHeliFollow")) return GameObject();
  auto* follow = dynamic_cast<EActionHeliFollow*>(mVehicle->GetNextAction());
  EGenericObject* target = follow != nullptr ? gScene->GetObject(follow->mFollowTargetId) : nullptr;
  return target != nullptr ? GameObject(target) : GameObject();
}

// Stores the value in the cannon role; for vehicles without such a role the call has no effect.
void Vehicle::SetIgnoreUserData(int data_) {
  if (VehicleRoleCannon* cannon = IsValid() ? CannonOf(mVehicle) : nullptr) cannon->mIgnoredUserData = data_;
}

// Starts the shooting only if the car has a rifle and is not already shooting, so repeated calls
// do not restart a running one. In multiplayer mode it does nothing. The handle is tested before
// the vehicle's type is read, and that order must stay because the type is read through the
// pointer.
void Vehicle::ShootOutOfGetawayCar(GameObject* target_, float damage_) {
  EGenericObject* target = PlaceObjectOf(target_);
  if (!IsValid() || target == nullptr || !std::isfinite(damage_) || mVehicle->GetVehicleType() != VT_GANGSTER_GETAWAY)
    return;
  if (gGame != nullptr && gGame->IsMultiplayerMode()) return;
  auto* getaway = PlaceRoleOf<VehicleRoleGetaway>(mVehicle);
  if (getaway == nullptr || getaway->GetRifle() == nullptr || getaway->IsShooting()) return;
  getaway->ShootOut(target, damage_);
}

// The water jet's width where it leaves the nozzle, and where it ends (its
// start width and growth).
void Vehicle::SetWaterStreamStartWidth(float width_) {
  VehicleRoleCannon* cannon = IsValid() && std::isfinite(width_) ? CannonOf(mVehicle) : nullptr;
  if (cannon == nullptr || cannon->GetWaterJet() == nullptr) return;
  EWaterJet* jet = cannon->GetWaterJet();
  // The jet stores its start width and its growth, not its end width. The end is therefore worked
  // out before the start changes, and the growth is then refitted to keep it: with start 2 and
  // growth 3 the end is 5, and a new start of 4 leaves a growth of 1.
  const float end = jet->mBaseWidth + jet->mWidthGrowth;
  jet->mBaseWidth = width_;
  jet->mWidthGrowth = end - width_;
}

// Gives -1 when the vehicle has no cannon or the cannon has no jet.
float Vehicle::GetWaterStreamStartWidth() const {
  VehicleRoleCannon* cannon = IsValid() ? CannonOf(mVehicle) : nullptr;
  return cannon != nullptr && cannon->GetWaterJet() != nullptr ? cannon->GetWaterJet()->mBaseWidth : -1.0f;
}

void Vehicle::SetWaterStreamEndWidth(float width_) {
  VehicleRoleCannon* cannon = IsValid() && std::isfinite(width_) ? CannonOf(mVehicle) : nullptr;
  if (cannon == nullptr || cannon->GetWaterJet() == nullptr) return;
  // Only the growth changes, the start width stays: with a start of 2, an end of 6 is stored as a
  // growth of 4. An end narrower than the start gives a negative growth.
  cannon->GetWaterJet()->mWidthGrowth = width_ - cannon->GetWaterJet()->mBaseWidth;
}

float Vehicle::GetWaterStreamEndWidth() const {
  VehicleRoleCannon* cannon = IsValid() ? CannonOf(mVehicle) : nullptr;
  if (cannon == nullptr || cannon->GetWaterJet() == nullptr) return -1.0f;
  return cannon->GetWaterJet()->mBaseWidth + cannon->GetWaterJet()->mWidthGrowth;
}

// ---- hose connectors

bool Vehicle::IsUsingConnector(GameObject* Caller_) {
  // Runs the full search and drops the position, so both members agree on what counts as used.
  Vector ignored;
  return GetUsedConnectorPosition(Caller_, ignored);
}

// Finds the connector that the caller's hose is attached to, by comparing hose ids on both sides.
// The position is the connector's use point as seen for this caller. Without a match the result is
// false and Pos_ keeps its value.
bool Vehicle::GetUsedConnectorPosition(GameObject* Caller_, Vector& Pos_) {
  EGenericObject* caller = PlaceObjectOf(Caller_);
  if (!IsValid() || caller == nullptr || mVehicle->GetVehicleType() != VT_FIREFIGHTERS_GTF) return false;
  auto* gtf = PlaceRoleOf<VehicleRoleGTF>(mVehicle);
  if (gtf == nullptr) return false;
  if (caller->mFireHose == nullptr) return false;
  const int hose = caller->mFireHose->mId;
  for (int i = 0; i < 4; ++i) {
    EGenericObject* connector = gtf->GetConnector(i);
    // A connector counts only when it is marked as used and also holds a hose; the null test must
    // come before the id is read.
    if (connector == nullptr || !gtf->IsConnectorUsed(i) || connector->mFireHose == nullptr ||
        connector->mFireHose->mId != hose)
      continue;
    Pos_ = ScriptVectorOf(connector->GetTargetPoint(caller, TARGET_USE, nullptr));
    return true;
  }
  return false;
}

// ---- position queries

bool Vehicle::CheckUnloadPossible(GameObject* obj_, const Vector& V_) const {
  EGenericObject* object = PlaceObjectOf(obj_);
  if (!IsValid() || object == nullptr || !PlaceFinite(V_.x, V_.y, V_.z)) return false;
  // Half a turn about the vertical axis.
  const VisMatrix3x3_cl half(-1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  return !object->HasCollisionAt(EngineVectorOf(V_), mVehicle->mRotation * half);
}

bool Vehicle::CheckUnloadPossible(GameObject* obj_, float _x, float _y, float _z) {
  return CheckUnloadPossible(obj_, Vector(_x, _y, _z));
}

// Passes the question to the helicopter role and gives -1 for other vehicles or a position that is
// not finite. A null or invalid target is not refused here but reaches the role as null.
float Vehicle::GetValidLandingAngle(GameObject* target_, const Vector& Pos_) const {
  if (!IsValid() || !PlaceTypeIs(mVehicle, {VT_POLICE_PHC, VT_AMBULANCE_RHC, VT_THW_FGRT_BH})) return -1.0f;
  if (!PlaceFinite(Pos_.x, Pos_.y, Pos_.z)) return -1.0f;
  auto* heli = PlaceRoleOf<VehicleRoleHeli>(mVehicle);
  return heli != nullptr ? heli->GetValidLandingAngle(PlaceObjectOf(target_), EngineVectorOf(Pos_)) : -1.0f;
}

// Returns the angle from the query above, not a yes or no. The fallbacks differ: another vehicle
// type gives 0, while a position that is not finite gives that query's -1.
float Vehicle::IsValidLandingPosition(GameObject* target_, float x_, float y_, float z_) const {
  if (!IsValid() || !PlaceTypeIs(mVehicle, {VT_POLICE_PHC, VT_AMBULANCE_RHC, VT_THW_FGRT_BH})) return 0.0f;
  return GetValidLandingAngle(target_, Vector(x_, y_, z_));
}

// Accepts one type fewer than the landing queries: VT_POLICE_PHC gets false. As there, the target
// may be missing and is then handed on as null.
bool Vehicle::IsValidRopeDropPosition(GameObject* target_, const Vector& Pos_) const {
  if (!IsValid() || !PlaceTypeIs(mVehicle, {VT_AMBULANCE_RHC, VT_THW_FGRT_BH})) return false;
  if (!PlaceFinite(Pos_.x, Pos_.y, Pos_.z)) return false;
  auto* heli = PlaceRoleOf<VehicleRoleHeli>(mVehicle);
  return heli != nullptr && heli->IsValidRopeDropPosition(PlaceObjectOf(target_), EngineVectorOf(Pos_));
}

bool Vehicle::IsValidRopeDropPosition(GameObject* target_, float x_, float y_, float z_) const {
  return IsValidRopeDropPosition(target_, Vector(x_, y_, z_));
}

// Limited to a single vehicle type, and asked of that type's own role class instead of the general
// helicopter role.
bool Vehicle::IsValidEngineerDropPosition(GameObject* target_, const Vector& Pos_) const {
  if (!IsValid() || mVehicle->GetVehicleType() != VT_THW_FGRT_BH || !PlaceFinite(Pos_.x, Pos_.y, Pos_.z)) return false;
  auto* bh = PlaceRoleOf<VehicleRoleBH>(mVehicle);
  return bh != nullptr && bh->IsValidEngineerDropPosition(PlaceObjectOf(target_), EngineVectorOf(Pos_));
}

bool Vehicle::FindReachablePosition(GameObject* obj_, Vector& Pos_) const {
  EGenericObject* object = PlaceObjectOf(obj_);
  if (!IsValid() || object == nullptr || mVehicle->GetVehicleType() != VT_THW_FGRR_BKF) return false;
  auto* crane = PlaceRoleOf<VehicleRoleBKF>(mVehicle);
  // This variable carries data both ways: the vehicle's position goes in and the position found
  // comes out. The incoming value of Pos_ plays no part, and it is overwritten only on success.
  VisVector_cl start = mVehicle->GetPosition();
  if (crane == nullptr || !crane->FindReachablePosition(start, object)) return false;
  Pos_ = ScriptVectorOf(start);
  return true;
}

// The coordinates are written back only after a success, so a caller's values survive a false
// result.
bool Vehicle::FindReachablePosition(GameObject* obj_, float& tx_, float& ty_, float& tz_) {
  Vector found(tx_, ty_, tz_);
  if (!FindReachablePosition(obj_, found)) return false;
  tx_ = found.x;
  ty_ = found.y;
  tz_ = found.z;
  return true;
}

// Two conditions must hold for the crane: the point is within reach from where the vehicle stands
// now, and the role allows a drop there. The answer can change once the vehicle moves.
bool Vehicle::CanBeDropped(const Vector& Pos_) const {
  if (!IsValid() || mVehicle->GetVehicleType() != VT_THW_FGRR_BKF || !PlaceFinite(Pos_.x, Pos_.y, Pos_.z)) return false;
  auto* crane = PlaceRoleOf<VehicleRoleBKF>(mVehicle);
  const VisVector_cl point = EngineVectorOf(Pos_);
  return crane != nullptr && crane->IsReachable(mVehicle->GetPosition(), point) && crane->CanDropAt(point);
}

bool Vehicle::CanBeDropped(float x_, float y_, float z_) { return CanBeDropped(Vector(x_, y_, z_)); }

// Answers for a different vehicle type than the two position overloads, which accept only
// VT_THW_FGRR_BKF.
bool Vehicle::CanBeDropped(GameObject* obj_) {
  // The wheel loader has no drop test of its own: it drops what it carries wherever it stands.
  return IsValid() && PlaceObjectOf(obj_) != nullptr && mVehicle->GetVehicleType() == VT_THW_FGRR_RL;
}

// Judges the object from the vehicle's present position, like the drop test, so it should be asked
// again after a move.
bool Vehicle::CanBeTaken(GameObject* obj_) {
  EGenericObject* object = PlaceObjectOf(obj_);
  if (!IsValid() || object == nullptr || mVehicle->GetVehicleType() != VT_THW_FGRR_BKF) return false;
  auto* crane = PlaceRoleOf<VehicleRoleBKF>(mVehicle);
  return crane != nullptr && crane->CanTake(mVehicle->GetPosition(), object);
}

// Open to every valid vehicle, whatever its role. Pos_ is the search point on the way in and the
// landing point on the way out; with a result of -1 it is unchanged.
int Vehicle::FindLandingStage(bool tfmb_, Vector& Pos_, float distFactor) const {
  if (!IsValid() || !PlaceFinite(Pos_.x, Pos_.y, Pos_.z) || !std::isfinite(distFactor)) return -1;
  VisVector_cl landing;
  const int id = NearestLandingStage(tfmb_, EngineVectorOf(Pos_), distFactor, &landing);
  if (id >= 0) Pos_ = ScriptVectorOf(landing);
  return id;
}

int Vehicle::FindLandingStage(bool tfmb_, float& x_, float& y_, float& z_, float distFactor) {
  Vector position(x_, y_, z_);
  const int id = FindLandingStage(tfmb_, position, distFactor);
  // Written back without a test of the id, because after a failure the vector still holds the
  // values it was built from.
  x_ = position.x;
  y_ = position.y;
  z_ = position.z;
  return id;
}

bool Vehicle::FindLandingStageFMB(Vector& Pos_, float distFactor) const {
  // Each search overwrites its argument, so each gets its own copy and Pos_ remains the common
  // starting point for both searches and for the distances below.
  Vector fmb = Pos_, tfmb = Pos_;
  const bool foundFmb = FindLandingStage(false, fmb, distFactor) >= 0;
  const bool foundTfmb = FindLandingStage(true, tfmb, distFactor) >= 0;
  if (!foundFmb && !foundTfmb) return false;
  const float toFmb = (fmb - Pos_).GetLen(), toTfmb = (tfmb - Pos_).GetLen();
  // A failed search leaves its copy equal to Pos_, at distance 0, so the found flags must be
  // tested before the distances. With one landing point 8 away and the other kind not found, 0
  // would otherwise win over 8. Distances run to the landing points, not to the stages, and a tie
  // goes to the tfmb kind.
  Pos_ = foundTfmb && (!foundFmb || toTfmb <= toFmb) ? tfmb : fmb;
  return true;
}

bool Vehicle::FindLandingStageFMB(float& x_, float& y_, float& z_, float distFactor) {
  Vector position(x_, y_, z_);
  if (!FindLandingStageFMB(position, distFactor)) return false;
  x_ = position.x;
  y_ = position.y;
  z_ = position.z;
  return true;
}

// Starts from the vehicle's own position; Pos_ is output only. The first matching stage in the
// list is taken, not the nearest one.
int Vehicle::IsInLandingStage(bool tfmb_, Vector& Pos_, float distFactor) const {
  if (!IsValid() || gScene == nullptr || !std::isfinite(distFactor)) return -1;
  const int kind = tfmb_ ? WaitingPoint::kTfmbLandingStage : WaitingPoint::kFmbLandingStage;
  const VisVector_cl at = mVehicle->GetPosition();
  for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n)) {
    WaitingPoint* stage = n->value;
    if (stage == nullptr || !stage->IsActive() || stage->mKind != kind) continue;
    // The length of the direction serves as the stage's radius here, not the catchment radius.
    // With a direction of (6, 0, 0), a vehicle 5 away is inside, and a factor of 0.5 puts the
    // result 3 from the stage.
    if (stage->GetDirection().GetLength() < (stage->GetPointPosition() - at).GetLength()) continue;
    Pos_ = ScriptVectorOf(stage->GetPointPosition() + stage->GetDirection() * distFactor);
    return stage->mID;
  }
  return -1;
}

int Vehicle::IsInLandingStage(bool tfmb_, float& x_, float& y_, float& z_, float distFactor) {
  Vector position(x_, y_, z_);
  const int id = IsInLandingStage(tfmb_, position, distFactor);
  x_ = position.x;
  y_ = position.y;
  z_ = position.z;
  return id;
}

// Looks for a free install point whose marker circle contains Pos_ and replaces Pos_ with the spot
// this vehicle should use for installing. Points with a bridge in use or with either barricade set
// are passed over, and the first match in the list wins.
int Vehicle::GetBridgeInstallPoint(Vector& Pos_) const {
  if (!IsValid() || gScene == nullptr || !PlaceFinite(Pos_.x, Pos_.y, Pos_.z)) return -1;
  const VisVector_cl at = EngineVectorOf(Pos_);
  for (auto* n = gScene->mBridgeInstallPoints.First(); n != nullptr; n = gScene->mBridgeInstallPoints.Next(n)) {
    EBridgeInstallPoint* point = n->value;
    if (point == nullptr || point->mBridgeInUse || point->mBarricadeA != nullptr || point->mBarricadeB != nullptr)
      continue;
    // A position exactly on the marker radius is outside, unlike at the catchment radius of a
    // landing stage.
    if (point->mMarkerRadius <= (point->GetPosition() - at).GetLength()) continue;
    Pos_ = ScriptVectorOf(point->GetTargetPoint(mVehicle, TARGET_INSTALL_FGRB, nullptr));
    return point->mID;
  }
  return -1;
}

int Vehicle::GetBridgeInstallPoint(float& x_, float& y_, float& z_) {
  Vector position(x_, y_, z_);
  const int id = GetBridgeInstallPoint(position);
  x_ = position.x;
  y_ = position.y;
  z_ = position.z;
  return id;
}

// Measures from the vehicle to the fire's extinguish point, not to the object's position, and the
// distance must be below the cannon's range.
bool Vehicle::CheckExtinguishDistance(const GameObject& Object_) {
  VehicleRoleCannon* cannon = IsValid() ? CannonOf(mVehicle) : nullptr;
  EGenericObject* object = PlaceObjectOf(&Object_);
  if (cannon == nullptr || object == nullptr) return false;
  const VisVector_cl at = mVehicle->GetPosition();
  auto within = [&](EFireObject* fire) {
    return fire != nullptr && (fire->GetExtinguishPoint(mVehicle, 0, nullptr) - at).GetLength() < cannon->mRange;
  };
  // A vehicle is judged by its own fire object alone. For other objects one fire child within
  // range is enough, and an object without any gives false.
  if (object->mType == ACTOR_VEHICLE) return within(static_cast<EVehicle*>(object)->GetFireObject());
  for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
    if (within(object->mFireChildren[i])) return true;
  return false;
}

}  // namespace ScriptApi
