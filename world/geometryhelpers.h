#pragma once
// The small helpers of the world features: the uniform random number of the
// game generator, rotations about the vertical axis and from Euler angles,
// and the vector length.
#include "engine/math/vismatrix3x3.h"

// GameRand() x 0.000030518509 (1 / 32767 as a float): 0 to 1, both reachable.
float RandomFloat();
// Rows (cos a, -sin a, 0), (sin a, cos a, 0), (0, 0, 1); the matrix is
// returned.
VisMatrix3x3_cl& RotationMatrixZ(float radians, VisMatrix3x3_cl& out);
VisMatrix3x3_cl& RotationMatrixZDegrees(float degrees, VisMatrix3x3_cl& out);
// The engine's Euler conversion of the three angles in degrees, in this
// order.
void EulerAnglesToMatrix(float angle1, float angle2, float angle3, VisMatrix3x3_cl& out);
float GetVectorLength(const VisVector_cl& v);
