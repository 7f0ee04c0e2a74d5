/*
 * Switching a movement off also zeroes the speeds it governs, while the enabling calls only set
 * flags, so movement starts again from rest.
 */
#include "Game/cameracontrol.h"

void CameraControl::DisableXYMovement() {
  xyMovement = entryPoint = false;
  forwardSpeed = sideSpeed = 0.0f;
}

void CameraControl::DisableZMovement() {
  zMovement = false;
  zoomSpeed = 0.0f;
}

void CameraControl::DisableRotation() {
  rotation = false;
  yawSpeed = pitchSpeed = 0.0f;
}

CameraControl& GetCameraControl() {
  static CameraControl control;
  return control;
}

void ResetCameraControl() { GetCameraControl() = CameraControl(); }
