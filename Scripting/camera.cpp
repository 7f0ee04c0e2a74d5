// The Camera namespace over the game camera, the camera control, the scene's
// flights and the running mission's cutscene.
#include "Scripting/camera.h"

#include <cmath>

#include "Game/cameracontrol.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Scripting/scripthandles.h"
#include "baselib/strings/blstring.h"
#include "engine/math/vismath.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "world/cameraflight.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace ScriptApi {
namespace Camera {

namespace {

// The position the camera reached at the last Set.
VisVector_cl gRestrictionCentre;

// Asked for on each call and never stored, so a replaced camera is picked up. Callers must test
// for null.
GameCamera* ScriptCamera() { return gfxservice::CurrentCamera(); }

// The cutscene belongs to the running mission, so it is fetched per call; without a game or a
// mission the result is null and the callers do nothing.
ECutScene* CutScene() {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  return mission != nullptr ? mission->GetCutScene() : nullptr;
}

// The engine gets no NaN or infinity from a script: the functions below test their numbers with
// this first and ignore the whole call on a bad one.
bool IsFinite3(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
bool IsFiniteVector(const Vector& v) { return IsFinite3(v.x, v.y, v.z); }
VisVector_cl ToEngine(const Vector& v) { return VisVector_cl(v.x, v.y, v.z); }

VisVector_cl CameraWorldPosition(const GameCamera& camera) {
  VisVector_cl p;
  camera.GetPosition(p);
  return p;
}

// A null handle and one that is no longer valid both give null, which FollowTarget and
// LookAtTarget pass on as having no target.
EGenericObject* ObjectOf(const GameObject* object) {
  return object != nullptr && object->IsValid() ? object->GetObject() : nullptr;
}

}  // namespace

void Move(const Vector& Start_, const Vector& End_, float Duration_) {
  if (!IsFiniteVector(Start_) || !IsFiniteVector(End_) || !std::isfinite(Duration_)) return;
  if (ECutScene* cut = CutScene()) cut->MoveLine(ToEngine(Start_), ToEngine(End_), Duration_);
}

// Only a null path name is refused; an empty one reaches the cutscene.
void Move(const char* pathname, const float duration) {
  if (pathname == nullptr || !std::isfinite(duration)) return;
  if (ECutScene* cut = CutScene()) cut->MoveToPath(pathname, duration);
}

void Rotate(float stepx, float stepy, float stepz, float speed) {
  if (!IsFinite3(stepx, stepy, stepz) || !std::isfinite(speed)) return;
  if (ECutScene* cut = CutScene()) cut->Rotate(VisVector_cl(stepx, stepy, stepz), speed);
}

void Set(const Vector& Pos_) {
  GameCamera* camera = ScriptCamera();
  if (camera == nullptr || !IsFiniteVector(Pos_)) return;
  // The position is read back after the move because the camera may not end exactly at Pos_.
  // Restrict then works around the place really reached. A rejected call keeps the old centre.
  camera->MoveTo(Pos_.x, Pos_.y, Pos_.z, false);
  gRestrictionCentre = CameraWorldPosition(*camera);
}

Vector Get() {
  GameCamera* camera = ScriptCamera();
  // Without a camera the result is a default Vector, which a script cannot tell from a real
  // position of the same value.
  if (camera == nullptr) return Vector();
  const VisVector_cl p = CameraWorldPosition(*camera);
  return Vector(p.x, p.y, p.z);
}

// Turns the game camera directly, whereas SetCameraRotationTo goes through the cutscene and so
// needs a mission.
void SetRotation(float x, float y, float z) {
  GameCamera* camera = ScriptCamera();
  if (camera != nullptr && IsFinite3(x, y, z)) camera->SetOrientation(x, y, z);
}

// The parameters run roll, pitch, yaw, but the camera keeps yaw in x, pitch in y and roll in z:
// angles of (30, 10, 0) give yaw_ 30, pitch_ 10 and roll_ 0. Without a camera the three are left
// unchanged, so the caller should set them beforehand.
void GetRotation(float& roll_, float& pitch_, float& yaw_) {
  GameCamera* camera = ScriptCamera();
  if (camera == nullptr) return;
  const VisVector_cl& angles = camera->GetOrientation();
  yaw_ = angles.x;
  pitch_ = angles.y;
  roll_ = angles.z;
}

void SetCameraRotationTo(const float x, const float y, const float z) {
  if (!IsFinite3(x, y, z)) return;
  if (ECutScene* cut = CutScene()) cut->SetRotation(VisVector_cl(x, y, z));
}

// The four zoom functions share one call: the sign gives the direction, negative for in, and the
// flag separates the plain forms from the To forms. ZoomIn(5) passes -5 and false, ZoomInTo(5)
// passes -5 and true. A negative amount therefore reverses the direction.
void ZoomIn(const float ZoomIn) {
  if (ECutScene* cut = CutScene(); cut != nullptr && std::isfinite(ZoomIn)) cut->Zoom(-ZoomIn, false);
}

void ZoomOut(const float ZoomOut) {
  if (ECutScene* cut = CutScene(); cut != nullptr && std::isfinite(ZoomOut)) cut->Zoom(ZoomOut, false);
}

void ZoomInTo(const float ZoomIn) {
  if (ECutScene* cut = CutScene(); cut != nullptr && std::isfinite(ZoomIn)) cut->Zoom(-ZoomIn, true);
}

void ZoomOutTo(const float ZoomOut) {
  if (ECutScene* cut = CutScene(); cut != nullptr && std::isfinite(ZoomOut)) cut->Zoom(ZoomOut, true);
}

// Corrects the camera once, at the call; a script that wants a lasting limit has to call it
// repeatedly. The centre is the one stored by the last Set.
void Restrict(const float radius) {
  GameCamera* camera = ScriptCamera();
  if (camera == nullptr || !std::isfinite(radius)) return;
  const VisVector_cl& c = gRestrictionCentre;
  if (radius == 0.0f) {
    camera->MoveTo(c.x, c.y, c.z, false);
    return;
  }
  // A negative radius counts as its positive size, which keeps the lower bound below the upper one
  // in the clamps.
  const float r = std::fabs(radius);
  const VisVector_cl p = CameraWorldPosition(*camera);
  // With a centre of (100, 100, 50), radius 20 and the camera at (130, 90, 60), x is cut from 130
  // to 120, y stays 90 and the height returns to 50.
  const float x = std::fmin(std::fmax(p.x, c.x - r), c.x + r);
  const float y = std::fmin(std::fmax(p.y, c.y - r), c.y + r);
  // A camera already inside the square and at the centre's height is not moved at all.
  if (x != p.x || y != p.y || p.z != c.z) camera->MoveTo(x, y, c.z, false);
}

void FollowTarget(const GameObject* object_, const Vector& Pos_, bool useCurrentCamPos_) {
  ECutScene* cut = CutScene();
  if (cut == nullptr) return;
  EGenericObject* target = ObjectOf(object_);
  // Tested before Pos_, so a script can end the following with an empty object whatever position
  // it passes.
  if (target == nullptr) {
    cut->FollowTarget(nullptr, nullptr);
    return;
  }
  // A null offset stands for keeping the current camera position; Pos_ is not used and so not
  // checked.
  if (useCurrentCamPos_) {
    cut->FollowTarget(target, nullptr);
    return;
  }
  // A bad offset leaves the current following as it is.
  if (!IsFiniteVector(Pos_)) return;
  const VisVector_cl offset = ToEngine(Pos_);
  // The offset is passed by address and lives only until this function returns.
  cut->FollowTarget(target, &offset);
}

void LookAtTarget(const GameObject* object_, bool smoothTransition_, float zoomSpeed_, float zoomDuration_) {
  ECutScene* cut = CutScene();
  if (cut == nullptr) return;
  EGenericObject* target = ObjectOf(object_);
  // Without a target the zoom arguments are replaced by fixed values, so clearing the target works
  // even when they are not finite.
  if (target == nullptr) {
    cut->LookAtTarget(nullptr, false, 0.0f, 1.0f);
    return;
  }
  if (!std::isfinite(zoomSpeed_) || !std::isfinite(zoomDuration_)) return;
  cut->LookAtTarget(target, smoothTransition_, zoomSpeed_, zoomDuration_);
}

void LookAtPoint(const Vector& Point_, bool smoothTransition_, float zoomSpeed_, float zoomDuration_) {
  if (!IsFiniteVector(Point_) || !std::isfinite(zoomSpeed_) || !std::isfinite(zoomDuration_)) return;
  if (ECutScene* cut = CutScene()) cut->LookAtPoint(ToEngine(Point_), smoothTransition_, zoomSpeed_, zoomDuration_);
}

void LookAt(const Vector& From_, const Vector& To_) {
  if (!IsFiniteVector(From_) || !IsFiniteVector(To_)) return;
  if (ECutScene* cut = CutScene()) cut->LookAt(ToEngine(From_), ToEngine(To_));
}

// Without a cutscene the three outputs keep the caller's values.
void GetDirection(float& x, float& y, float& z) {
  ECutScene* cut = CutScene();
  if (cut == nullptr) return;
  const VisVector_cl d = cut->GetDirection();
  x = d.x;
  y = d.y;
  z = d.z;
}

// Sets the same switch that SynchronizeWithGame clears, so the later call of the two wins.
void SynchronizeWithPhysics() {
  if (ECutScene* cut = CutScene()) cut->SetSyncWithPhysics(true);
}

void SynchronizeWithGame() {
  if (ECutScene* cut = CutScene()) cut->SetSyncWithPhysics(false);
}

// False also when there is no cutscene, so a script waiting for the end of a movement does not
// hang without a mission.
bool IsMoving() {
  ECutScene* cut = CutScene();
  return cut != nullptr && cut->IsPathMoving();
}

bool IsRotating() {
  ECutScene* cut = CutScene();
  return cut != nullptr && cut->IsRotating();
}

// Needs the scene only, not a mission. The name is passed on without checking that such a location
// exists.
void StartTransition(const char* Target_, float Duration_, bool stopSmooth_, bool startSmooth_) {
  if (gScene == nullptr || Target_ == nullptr || !std::isfinite(Duration_)) return;
  gScene->StartTransitionToLocation(BLString(Target_), Duration_, stopSmooth_, startSmooth_);
}

void StartTransition(const Vector& pos_, float yaw_, float pitch_, float roll_, float duration_, bool stopSmooth_,
                     bool startSmooth_) {
  if (gScene == nullptr || !IsFiniteVector(pos_) || !IsFinite3(yaw_, pitch_, roll_) || !std::isfinite(duration_)) return;
  // The angles travel as one vector in the order yaw, pitch, roll, the same order GetTransition
  // reads back.
  gScene->StartCameraTransition(ToEngine(pos_), VisVector_cl(yaw_, pitch_, roll_), duration_, stopSmooth_, startSmooth_);
}

void StartTransition(const Vector& Pos_, float height_, float yaw_, float pitch_, float roll_, float duration_,
                     bool stopSmooth_, bool startSmooth_) {
  if (gScene == nullptr || !IsFiniteVector(Pos_) || !IsFinite3(yaw_, pitch_, roll_) || !std::isfinite(height_) ||
      !std::isfinite(duration_))
    return;
  const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(yaw_, pitch_, roll_);
  // The first column of the rotation matrix is the camera's forward axis, used as the direction of
  // the line of sight.
  const VisVector_cl d(rotation(0, 0), rotation(1, 0), rotation(2, 0));
  // Also keeps the division below from blowing up for nearly level directions.
  if (std::fabs(d.z) < 1e-6f) return;  // a level line of sight meets no height
  // The number of direction lengths from Pos_ to the wanted height. From z 100 to height 20 with
  // d.z -0.8 it is -80 / -0.8 = 100, and with d.x 0.6 the end lies 60 further along x. A height on
  // the other side of Pos_ gives a negative t and a point behind it.
  const float t = (height_ - Pos_.z) / d.z;
  const VisVector_cl end(Pos_.x + d.x * t, Pos_.y + d.y * t, height_);
  // The angles are kept, so Pos_ and the end point lie on the same line of sight.
  gScene->StartCameraTransition(end, VisVector_cl(yaw_, pitch_, roll_), duration_, stopSmooth_, startSmooth_);
}

void GetTransition(const char* name_, Vector& pos_, float& yaw_, float& pitch_, float& roll_) {
  if (gScene == nullptr || name_ == nullptr) return;
  const CameraFlight* location = gScene->FindCameraLocation(BLString(name_));
  // An unknown name leaves all outputs unchanged, and no result reports it; a caller can only
  // notice by setting them beforehand.
  if (location == nullptr) return;
  pos_ = Vector(location->mTargetPosition.x, location->mTargetPosition.y, location->mTargetPosition.z);
  yaw_ = location->mTargetOrientation.x;
  pitch_ = location->mTargetOrientation.y;
  roll_ = location->mTargetOrientation.z;
}

bool IsCameraTransitioning() { return gScene != nullptr && gScene->IsCameraTransitioning(); }

void SetCameraToLocation(const char* Target_) {
  if (gScene != nullptr && Target_ != nullptr) gScene->SetCameraToLocation(BLString(Target_));
}

void LockCameraMovement() {}
void UnlockCameraMovement() {}
void LockCameraRotation() {}
void UnlockCameraRotation() {}
void LockCameraZoom() {}
void UnlockCameraZoom() {}

// Only sets the flag; none of the functions here clears it.
void EnableEntryPoint() { GetCameraControl().entryPoint = true; }
// These switches act on the camera control itself, so they work without a camera, a scene or a
// mission.
void DisableCameraXYMovement() { GetCameraControl().DisableXYMovement(); }
void EnableCameraXYMovement() { GetCameraControl().EnableXYMovement(); }
void DisableCameraZMovement() { GetCameraControl().DisableZMovement(); }
void EnableCameraZMovement() { GetCameraControl().EnableZMovement(); }
void DisableCameraRotation() { GetCameraControl().DisableRotation(); }
void EnableCameraRotation() { GetCameraControl().EnableRotation(); }

// The value is not compared with the maximum here, and the same holds for the other three limits.
// A non-finite value keeps the old limit.
void SetMinCamZ(float value_) {
  if (GameCamera* camera = ScriptCamera(); camera != nullptr && std::isfinite(value_)) camera->SetMinHeight(value_);
}

float GetMinCamZ() {
  GameCamera* camera = ScriptCamera();
  // 0 stands for a missing camera but can also be a real limit.
  return camera != nullptr ? camera->GetMinHeight() : 0.0f;
}

void SetMaxCamZ(float value_) {
  if (GameCamera* camera = ScriptCamera(); camera != nullptr && std::isfinite(value_)) camera->SetMaxHeight(value_);
}

float GetMaxCamZ() {
  GameCamera* camera = ScriptCamera();
  return camera != nullptr ? camera->GetMaxHeight() : 0.0f;
}

void SetMinCamPitch(float value_) {
  if (GameCamera* camera = ScriptCamera(); camera != nullptr && std::isfinite(value_)) camera->SetMinPitch(value_);
}

float GetMinCamPitch() {
  GameCamera* camera = ScriptCamera();
  return camera != nullptr ? camera->GetMinPitch() : 0.0f;
}

void SetMaxCamPitch(float value_) {
  if (GameCamera* camera = ScriptCamera(); camera != nullptr && std::isfinite(value_)) camera->SetMaxPitch(value_);
}

float GetMaxCamPitch() {
  GameCamera* camera = ScriptCamera();
  return camera != nullptr ? camera->GetMaxPitch() : 0.0f;
}

void SetShakingEnabled(bool enable_) {
  if (ECutScene* cut = CutScene()) cut->EnableShaking(enable_);
}

// Duration and strength are checked only for being finite; zero and negative values reach the
// cutscene.
void StartCamShake(float duration_, float strength_, bool localOnly_) {
  if (!std::isfinite(duration_) || !std::isfinite(strength_)) return;
  if (ECutScene* cut = CutScene()) cut->StartCamShake(duration_, strength_, localOnly_);
}

}  // namespace Camera
}  // namespace ScriptApi
