#pragma once
// The camera control values of the process: what the keys and the script camera allow, the
// speeds the held keys add up to, the held direction keys and the squad-jump and orbit flags.
// The direction and speed keys change them; the game camera reads them every frame.
#include <cstdint>

struct CameraControl {
  bool xyMovement = true;
  bool zMovement = true;
  bool rotation = true;
  bool entryPoint = true;
  float pitchSpeed = 0.0f;
  float yawSpeed = 0.0f;
  float forwardSpeed = 0.0f;
  float sideSpeed = 0.0f;
  float zoomSpeed = 0.0f;
  // Bits 0-3 Right, Left, Up, Down held in move mode; bits 4-7 the same in rotate mode.
  uint8_t heldDirections = 0;
  bool rotateMode = false;
  bool followingVehicle = false;
  bool followingIdleVehicle = false;
  bool orbiting = false;

  // The direction keys held in either mode.
  bool AnyDirectionHeld() const { return heldDirections != 0; }
  // Held in move or rotate mode: bit 0 Right, 1 Left, 2 Up, 3 Down.
  bool IsHeld(int direction) const { return (heldDirections & (0x11u << direction)) != 0; }

  void EnableXYMovement() { xyMovement = entryPoint = true; }
  // The speeds it allowed go to 0.
  void DisableXYMovement();
  void EnableZMovement() { zMovement = true; }
  void DisableZMovement();
  void EnableRotation() { rotation = true; }
  void DisableRotation();
};

CameraControl& GetCameraControl();
// Everything back to its start (a new game, tests).
void ResetCameraControl();
