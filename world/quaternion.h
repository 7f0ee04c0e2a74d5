#pragma once
// Quaternion: a rotation as four floats (x, y, z, w), with the conversions to
// and from the engine's row-major 3x3 matrices and the interpolation the
// objects use between two game steps.
class VisMatrix3x3_cl;

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  // From the start towards the end at the fraction t. A negative dot product
  // negates the end in place (the caller's value changes); the result is not
  // normalised again.
  static Quaternion Slerp(const Quaternion& from, Quaternion& to, float t);
};

// The normalised quaternion of a rotation matrix.
Quaternion MatrixToQuaternion(const VisMatrix3x3_cl& m);
VisMatrix3x3_cl QuaternionToMatrix(const Quaternion& q);
