#pragma once
// The script API's Camera namespace: the game camera (placement, angles,
// limits, the restriction square), the camera control's switches, the
// scene's camera locations and flights, and the running mission's cutscene
// camera. Without a camera, a scene or a mission the members do nothing and
// the getters give 0 or false.
#include "Scripting/vector.h"

namespace ScriptApi {

class GameObject;

namespace Camera {

// The cutscene camera.
void Move(const Vector& Start_, const Vector& End_ = NULLVECTOR, float Duration_ = 0.0f);
void Move(const char* pathname, const float duration = 0);
void Rotate(float stepx = 0, float stepy = 0, float stepz = 0, float speed = 0);
// The game camera; the position it reaches becomes the restriction centre.
void Set(const Vector& Pos_);
// x, y and the world height.
Vector Get();
void SetRotation(float x, float y, float z);
void GetRotation(float& roll_, float& pitch_, float& yaw_);
void SetCameraRotationTo(const float x, const float y, const float z);
void ZoomIn(const float ZoomIn);
void ZoomOut(const float ZoomOut);
void ZoomInTo(const float ZoomIn);
void ZoomOutTo(const float ZoomOut);
// Radius 0: back to the restriction centre; otherwise x and y clamped to the
// square of the radius around it and the height to its.
void Restrict(const float radius = 0);
void FollowTarget(const GameObject* object_, const Vector& Pos_, bool useCurrentCamPos_ = false);
void LookAtTarget(const GameObject* object_, bool smoothTransition_ = false, float zoomSpeed_ = 0.0f,
                  float zoomDuration_ = 1.0f);
void LookAtPoint(const Vector& Point_, bool smoothTransition_, float zoomSpeed_, float zoomDuration_);
void LookAt(const Vector& From_, const Vector& To_);
void GetDirection(float& x, float& y, float& z);
void SynchronizeWithPhysics();
void SynchronizeWithGame();
bool IsMoving();
bool IsRotating();
// Flights of the scene.
void StartTransition(const char* Target_, float Duration_, bool stopSmooth_ = true, bool startSmooth_ = false);
void StartTransition(const Vector& pos_, float yaw_, float pitch_, float roll_, float duration_, bool stopSmooth_ = true,
                     bool startSmooth_ = false);
// To the point at the height on the line of sight from Pos_; nothing for a
// level line of sight.
void StartTransition(const Vector& Pos_, float height_, float yaw_, float pitch_, float roll_, float duration_,
                     bool stopSmooth_ = true, bool startSmooth_ = false);
void GetTransition(const char* name_, Vector& pos_, float& yaw_, float& pitch_, float& roll_);
bool IsCameraTransitioning();
void SetCameraToLocation(const char* Target_);
// These six do nothing.
void LockCameraMovement();
void UnlockCameraMovement();
void LockCameraRotation();
void UnlockCameraRotation();
void LockCameraZoom();
void UnlockCameraZoom();
// The camera control's switches.
void EnableEntryPoint();
void DisableCameraXYMovement();
void EnableCameraXYMovement();
void DisableCameraZMovement();
void EnableCameraZMovement();
void DisableCameraRotation();
void EnableCameraRotation();
// The game camera's limits.
void SetMinCamZ(float value_);
float GetMinCamZ();
void SetMaxCamZ(float value_);
float GetMaxCamZ();
void SetMinCamPitch(float value_);
float GetMinCamPitch();
void SetMaxCamPitch(float value_);
float GetMaxCamPitch();
void SetShakingEnabled(bool enable_);
void StartCamShake(float duration_, float strength_, bool localOnly_ = true);

}  // namespace Camera
}  // namespace ScriptApi
