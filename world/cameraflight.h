#pragma once
// CameraFlight: one flight of the scene camera towards a position and an
// orientation, with its ease-in and ease-out shares. The named camera
// locations of a map are such records too; they stay after their flights.
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

struct CameraFlight {
  BLString mName;
  VisVector_cl mTargetPosition;
  VisVector_cl mTargetOrientation;  // yaw, pitch, roll in degrees
  float mDuration = 1.0f;
  // Added to the yaw, pitch and roll differences so that the shorter way
  // round is flown.
  VisVector_cl mCorrection;
  float mEaseIn = 0.0f;
  float mEaseOut = 0.0f;
  bool mAbsoluteShares = true;
  bool mDeleteWhenDone = false;
};
