// GameObject's placement, position, rotation and geometry members.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Game/game.h"
#include "Game/screens.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "baselib/console/console.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "physics/phobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

namespace ScriptApi {

namespace {

// Distance reported when a handle or coordinate cannot be used. It is far beyond real distances,
// so a "closer than" test fails, where 0 would read as standing on the spot.
constexpr float kPlacementFar = 1e30f;

// The quick root on the float's bits: exact for powers of four, up to about 6 % off otherwise.
float PlacementQuickRoot(float squared) {
  // Bit pattern of 1.0f, the point around which the exponent is halved. For 4.0f the bits
  // 0x40800000 less kOne give 0x01000000, halved 0x00800000, plus kOne 0x40000000, which is 2.0f.
  // For 2.0f the result is 1.5 instead of 1.414; the error is on the high side. An input of 0
  // gives about 8e-20, so a caller must not test the result for equality with 0.
  constexpr int32_t kOne = 0x3F800000;
  int32_t bits;
  // Copying the bytes reads the float's bits without breaking the aliasing rules, as a pointer
  // cast would.
  std::memcpy(&bits, &squared, sizeof bits);
  bits = ((bits - kOne) >> 1) + kOne;
  float root;
  std::memcpy(&root, &bits, sizeof root);
  return root;
}

VisMatrix3x3_cl PlacementRotationOf(float r00, float r01, float r02, float r10, float r11, float r12, float r20,
                                    float r21, float r22) {
  return VisMatrix3x3_cl(r00, r01, r02, r10, r11, r12, r20, r21, r22);
}

// Tests finiteness and nothing else: one NaN or infinity among the nine values rejects the matrix,
// while a scaled or skewed one passes.
bool PlacementFiniteRotation(const VisMatrix3x3_cl& m) {
  for (float v : m.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// Folds a null handle and an invalid one into a single null, so callers need one test.
EGenericObject* PlacementObjectOf(const GameObject* handle) {
  return handle != nullptr && handle->IsValid() ? handle->GetObject() : nullptr;
}

// Where commands are measured from: the position the session holds for the acting player
// while one is set, else the command panel's target; false without either.
bool PlacementCommandOrigin(VisVector_cl& origin) {
  if (gGame != nullptr && gGame->GetPlayerCommandPosition(GetSceneLink().CurrentPlayer(), origin)) return true;
  return screens::CommandTargetPosition(origin);
}

}  // namespace

// An object without placement keeps its height in mHeight, so that value replaces z. With
// mPosition (10, 20, 3) and mHeight 50 the result is (10, 20, 50) for PLACEMENT_NONE and (10, 20,
// 3) in the other modes. An invalid handle gives a default Vector.
Vector GameObject::GetPosition() const {
  if (!IsValid()) return Vector();
  Vector v = ScriptVectorOf(mObject->mPosition);
  if (mObject->mPlacement == PLACEMENT_NONE) v.z = mObject->mHeight;
  return v;
}

void GameObject::SetPosition(const Vector& v_) {
  if (!IsValid() || !IsFiniteVector(v_)) return;
  mObject->SetPositionXYZ(v_.x, v_.y, v_.z);
  // Mirrors GetPosition, which reads mHeight in this mode; without this step the z just set would
  // not be read back.
  if (mObject->mPlacement == PLACEMENT_NONE) mObject->SetHeight(v_.z);
}

void GameObject::UpdatePlacement() {
  if (!IsValid()) return;
  // The flag is raised before the call, so the object's own update already finds the placement
  // marked as out of date.
  mObject->mPlacementDirty = true;
  mObject->UpdatePlacement();
}

// Passing false to both Disable calls also clears any earlier switching off of physics and its
// simulation. SetPlacement(PLACEMENT_NONE) changes the mode alone.
void GameObject::SetPlacementNone() {
  if (!IsValid()) return;
  mObject->SetPlacement(PLACEMENT_NONE);
  mObject->DisablePhysics(false);
  mObject->DisablePhysicsSimulation(false);
}

void GameObject::SetPlacement(FloorPlacement placement_) {
  // The range test relies on these two enumerators being the lowest and highest; a new mode
  // outside them would be refused until the bounds are moved.
  if (!IsValid() || placement_ < PLACEMENT_NONE || placement_ > PLACEMENT_ALIGNED_CORNERS_FLOOR) return;
  mObject->SetPlacement(placement_);
}

// Asks what height the object would get at a point without moving it. Position and rotation are
// local copies and just z is handed back, so changes to x, y or the rotation are dropped. On an
// invalid handle or non-finite input z_ keeps the caller's value.
void GameObject::ComputePlacement(float& x_, float& y_, float& z_) {
  if (!IsValid() || !IsFiniteXYZ(x_, y_, z_)) return;
  VisVector_cl position(x_, y_, z_);
  VisMatrix3x3_cl rotation = mObject->mRotation;
  mObject->CustomPlacement(position, rotation);
  z_ = position.z;
}

void GameObject::SetPosition(const GameObject* obj_) {
  EGenericObject* other = PlacementObjectOf(obj_);
  if (!IsValid() || other == nullptr) return;
  // The mode is copied before the position, so the position is set under the new mode. The height
  // is copied in every mode, which keeps GetPosition in agreement with the source object when both
  // have no placement.
  mObject->SetPlacement(other->mPlacement);
  mObject->SetPosition(other->mPosition);
  mObject->SetHeight(other->mHeight);
}

void GameObject::SetRotation(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
                             float r22) {
  const VisMatrix3x3_cl rotation = PlacementRotationOf(r00, r01, r02, r10, r11, r12, r20, r21, r22);
  // One bad value drops the whole matrix and the object keeps its old rotation.
  if (!IsValid() || !PlacementFiniteRotation(rotation)) return;
  mObject->SetRotation(rotation);
}

void GameObject::SetRotation(const GameObject* obj_) {
  EGenericObject* other = PlacementObjectOf(obj_);
  if (!IsValid() || other == nullptr) return;
  mObject->SetRotation(other->mRotation);
}

// Reads just r00 and r10, the x and y of the first column, and builds a pure turn about the z axis
// from them, so tilt is lost. For r00 = 3 and r10 = 4 the length is 5, x becomes 0.6, y 0.8, and
// the rows are (0.6, -0.8, 0), (0.8, 0.6, 0) and (0, 0, 1).
void GameObject::SetRotationPutInXY(float r00, float, float, float r10, float, float, float, float, float) {
  if (!IsValid() || !std::isfinite(r00) || !std::isfinite(r10)) return;
  float x = r00, y = r10;
  const float length = std::sqrt(x * x + y * y);
  if (length > 0.0f) {
    x /= length;
    y /= length;
  }
  mObject->SetRotation(VisMatrix3x3_cl(x, -y, 0.0f, y, x, 0.0f, 0.0f, 0.0f, 1.0f));
}

void GameObject::GetRotation(float& r00, float& r01, float& r02, float& r10, float& r11, float& r12, float& r20,
                             float& r21, float& r22) {
  // The nine outputs stay untouched on an invalid handle, so the caller should initialise them. A
  // successful call also writes a console line, which adds up when called every frame.
  if (!IsValid()) return;
  const float* m = mObject->mRotation.m;
  r00 = m[0], r01 = m[1], r02 = m[2], r10 = m[3], r11 = m[4], r12 = m[5], r20 = m[6], r21 = m[7], r22 = m[8];
  Console::GetCurrent()->PrintLog("Rotation of GameObject: %f %f %f %f %f %f %f %f %f", m[0], m[1], m[2], m[3], m[4],
                                  m[5], m[6], m[7], m[8]);
}

void GameObject::GetLookatDir(float& x_, float& y_, float& z_) {
  if (!IsValid()) return;
  // Column 0 is the object's own x axis in world space, which these functions treat as its facing
  // direction.
  const VisVector_cl dir = mObject->mRotation.GetColumn(0);
  x_ = dir.x;
  y_ = dir.y;
  z_ = dir.z;
}

// Differs from the three-float overload on an invalid handle: it returns a default Vector, while
// the other leaves its outputs as they were.
Vector GameObject::GetLookatDir() { return IsValid() ? ScriptVectorOf(mObject->mRotation.GetColumn(0)) : Vector(); }

void GameObject::SetLookatDir(Vector& dir_) { SetLookatDir(dir_.x, dir_.y, dir_.z); }

void GameObject::SetLookatDir(float x_, float y_, float z_) {
  if (!IsValid() || !IsFiniteXYZ(x_, y_, z_)) return;
  // Looking from the origin makes the arguments a direction, not a point in the world; the
  // object's position plays no part.
  mObject->SetRotation(VisMath_cl::MatrixLookAt(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(x_, y_, z_)));
}

void GameObject::GetModelPosition(float& x_, float& y_, float& z_) {
  if (!IsValid()) return;
  // Prefers the position of the visible entity and falls back to the object's own. Unlike
  // GetPosition, it does not consult mHeight.
  const VisVector_cl p = mObject->mEntity != nullptr ? mObject->mEntity->GetPosition() : mObject->mPosition;
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

float GameObject::GetPositionOffset() { return IsValid() ? mObject->mHeight : 0.0f; }

// ---- geometry

void GameObject::GetOrientedBBoxPoint(unsigned int corner_, float& x_, float& y_, float& z_) {
  if (!IsValid()) return;
  VisVector_cl p;
  // The limit is applied while the value is still unsigned, so a -1 from a script, which arrives
  // as a huge number, becomes 8 and not a negative index.
  mObject->GetOrientedBBoxPoint(p, corner_ > 8u ? 8 : static_cast<int>(corner_));
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

void GameObject::DrawOrientedBBox(unsigned char red_, unsigned char green_, unsigned char blue_) {
  if (IsValid()) mObject->DrawOrientedBBox(red_, green_, blue_);
}

bool GameObject::IsInsideMap() { return IsValid() && mObject->IsInsideMap(); }

// Approximate, because of the quick root: offsets of 3 and 4 give 25 and a result of 5.125, not 5.
// Good for comparing distances, not for exact limits.
float GameObject::Distance(GameObject* obj2) {
  EGenericObject* other = PlacementObjectOf(obj2);
  if (!IsValid() || other == nullptr) return kPlacementFar;
  const VisVector_cl d = other->mPosition - mObject->mPosition;
  return PlacementQuickRoot(d.x * d.x + d.y * d.y + d.z * d.z);
}

float GameObject::Distance(GameObject& obj2) { return Distance(&obj2); }

float GameObject::DistanceXY(GameObject* obj2) {
  EGenericObject* other = PlacementObjectOf(obj2);
  if (!IsValid() || other == nullptr) return kPlacementFar;
  const VisVector_cl d = other->mPosition - mObject->mPosition;
  // Leaves out z, so objects above one another count as close.
  return PlacementQuickRoot(d.x * d.x + d.y * d.y);
}

float GameObject::DistanceXY(GameObject& obj2) { return DistanceXY(&obj2); }

float GameObject::Distance(float x_, float y_, float z_) {
  if (!IsValid() || !IsFiniteXYZ(x_, y_, z_)) return kPlacementFar;
  const VisVector_cl d = VisVector_cl(x_, y_, z_) - mObject->mPosition;
  // Uses the exact root, so the result can be slightly smaller than that of the object overload
  // for the same two points.
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Turns the offset first, then adds the position, with the entity's transform preferred over the
// object's. For an object at (10, 5, 0) turned 90 degrees about z, the offset (1, 0, 0) gives (10,
// 6, 0). An invalid handle returns the offset unchanged.
Vector GameObject::RelativeToWorldPosition(const Vector& Rel_) const {
  if (!IsValid()) return Rel_;
  const VisVector_cl rel = EngineVectorOf(Rel_);
  if (mObject->mEntity != nullptr)
    return ScriptVectorOf(mObject->mEntity->GetRotationMatrix() * rel + mObject->mEntity->GetPosition());
  return ScriptVectorOf(mObject->mRotation * rel + mObject->mPosition);
}

// Logs the state as two script calls on varName that can be pasted back. The printed z is that of
// mPosition, whatever the placement mode.
void GameObject::DumpObjectPositionAndRotation(const char* varName) {
  if (!IsValid()) return;
  const char* name = varName != nullptr ? varName : "";
  const VisVector_cl& p = mObject->mPosition;
  const float* m = mObject->mRotation.m;
  Console::GetCurrent()->PrintLog("%s.SetPosition(%f, %f, %f)", name, p.x, p.y, p.z);
  Console::GetCurrent()->PrintLog("%s.SetRotation(%f, %f, %f, %f, %f, %f, %f, %f, %f)", name, m[0], m[1], m[2], m[3],
                                  m[4], m[5], m[6], m[7], m[8]);
}

bool GameObject::CheckCollision(const Vector& Pos_) const {
  // What cannot be tested counts as blocked, so a caller looking for a free spot does not accept
  // it.
  if (!IsValid() || !IsFiniteVector(Pos_)) return true;
  return mObject->HasCollisionAt(EngineVectorOf(Pos_), mObject->mRotation);
}

float GameObject::GetSpeedFactor(const Vector& Pos_) const {
  if (!IsValid() || !IsFiniteVector(Pos_)) return 0.0f;
  return mObject->GetSpeedFactor(EngineVectorOf(Pos_));
}

float GameObject::GetTerrainSpeed(GameObject* object_) {
  EGenericObject* other = PlacementObjectOf(object_);
  if (!IsValid() || other == nullptr) return 0.0f;
  return mObject->GetTerrainSpeed(other);
}

bool GameObject::IsInSight() { return IsValid() && mObject->IsInSight(); }

bool GameObject::IsCommandInRange(float maxDist_) const {
  VisVector_cl origin;
  if (!IsValid() || !std::isfinite(maxDist_) || !PlacementCommandOrigin(origin)) return false;
  // The comparison is strict: an object exactly maxDist_ away is out of range, and with 0 or a
  // negative limit the answer is false. The distance includes height.
  return maxDist_ > (mObject->mPosition - origin).GetLength();
}

bool GameObject::OccludesSightLine(GameObject& Obj_) {
  if (!IsValid() || !Obj_.IsValid() || mObject->mPhysicsObject == nullptr) return false;
  PHObject* physics = mObject->mPhysicsObject;
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr || physics->GetWorld() == nullptr) return false;
  PHTraceResult result;
  // Asks about the path from the camera to the other object's position, passing this object's
  // physics object. The trace details in result are discarded and the yes or no is kept.
  return physics->GetWorld()->CheckObjectMove(camera->GetPosition(), Obj_.GetObject()->mPosition, physics, result);
}

}  // namespace ScriptApi
