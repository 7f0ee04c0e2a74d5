#pragma once
// Angle and rotation helpers (degrees; Z up). EulerToMatrix(heading, pitch, roll) builds
// Rz(heading) * Ry(pitch) * Rx(roll); MatrixToEuler is its inverse.

#include "engine/math/vismatrix3x3.h"

class VisMath_cl {
 public:
  static VisMatrix3x3_cl EulerToMatrix(float heading, float pitch, float roll);
  static VisMatrix3x3_cl EulerToMatrix(const VisVector_cl& hpr) { return EulerToMatrix(hpr.x, hpr.y, hpr.z); }
  // Heading and roll in (-180, 180], pitch in [-90, 90]; at pitch +-90 the roll is 0.
  static void MatrixToEuler(const VisMatrix3x3_cl& m, float& heading, float& pitch, float& roll);
  static VisVector_cl MatrixToEuler(const VisMatrix3x3_cl& m);

  // Angle between two vectors in degrees (0 when either is zero).
  static float AngleBetweenVectors(const VisVector_cl& a, const VisVector_cl& b);
  // Rotation whose first column points from 'from' to 'to', second column = up x forward
  // (left), third = forward x left. Identity when the points coincide.
  static VisMatrix3x3_cl MatrixLookAt(const VisVector_cl& from, const VisVector_cl& to,
                                      const VisVector_cl& up = VisVector_cl(0, 0, 1));
  // b - a wrapped into (-180, 180].
  static float CalcAngleDifference(float a, float b);
  // Heading (0..359) and pitch (-90..90) of a direction, rounded to whole degrees; roll is 0.
  static void CalcVectorAngles(const VisVector_cl& dir, int& heading, int& pitch, int& roll);
  // Rotation of 'degrees' about a unit axis (right-handed).
  static VisMatrix3x3_cl MatrixFromAxisAngle(const VisVector_cl& axis, float degrees);

  static float DegToRad(float d) { return d * 0.017453292f; }
  static float RadToDeg(float r) { return r * 57.29577951f; }
};
