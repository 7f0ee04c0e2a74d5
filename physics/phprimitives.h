#pragma once
// Geometric primitives of the physics layer: comparisons, boxes, planes,
// lines, triangles, spheres, oriented boxes, rotations and 2-D lines, all in
// single precision. Matrices are stored row by row; a matrix times a vector
// gives coordinate i as row i times the vector. Planes are the points p with
// normal . p + d = 0; boxes are six floats (minimum x, y, z, maximum x, y, z).
#include "engine/math/vismatrix3x3.h"

struct PHPlane {
  VisVector_cl normal;
  float d = 0.0f;
};

struct PHQuaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// Tolerances shared by the collision checks.
constexpr float kPHNearly = 0.0001f;
constexpr float kPHParallel = 0.0005f;

// --- comparisons and scalars ---
bool NearlyEqual(float a, float b);
bool WithinTolerance(float x, float a, float tolerance);
bool VectorsNearlyEqual(const VisVector_cl& u, const VisVector_cl& v);
bool VectorsWithinTolerance(const VisVector_cl& u, const VisVector_cl& v, float tolerance);
float Max2(float a, float b);
float Min3(float a, float b, float c);
float Max3(float a, float b, float c);
void CopyVector(VisVector_cl& out, const VisVector_cl& v);
// False (out untouched) for the zero vector.
bool NormalizeVector(const VisVector_cl& v, VisVector_cl& out);

// --- boxes ---
bool PointInBox(const VisVector_cl& p, const float* box, float margin);
// Touching boxes overlap. Tested z first, then x and y.
inline bool BoxesOverlap(const float* a, const float* b) {
  return !(a[5] < b[2] || b[5] < a[2]) && !(a[3] < b[0] || b[3] < a[0]) && !(a[4] < b[1] || b[4] < a[1]);
}

// --- planes and lines ---
void PlaneFromPointAndNormal(PHPlane& out, const VisVector_cl& point, const VisVector_cl& normal);
void PlaneFromTriangle(PHPlane& out, const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c);
bool PointInFrontOfPlane(const PHPlane& plane, const VisVector_cl& p);
float PlaneDistance(const VisVector_cl& p, const PHPlane& plane);
bool IntersectLinePlane(const VisVector_cl& p0, const VisVector_cl& p1, const PHPlane& plane, VisVector_cl& out);
bool IntersectSegmentPlane(const VisVector_cl& p0, const VisVector_cl& p1, const PHPlane& plane, VisVector_cl& out);
// The planes N.p = D and M.p = E (the value taken with a positive sign).
bool IntersectPlanes(const PHPlane& first, const PHPlane& second, VisVector_cl& point, VisVector_cl& direction);
// The closest points of two infinite lines; returns their squared distance.
float ClosestPointsOfLines(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& q0,
                           const VisVector_cl& q1, VisVector_cl& outP, VisVector_cl& outQ);
void PerpendicularToLine(VisVector_cl& out, const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& q);

// --- triangles ---
bool TriangleNormal(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, VisVector_cl& out);
float TriangleArea(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c);
bool PointInTriangleByArea(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b,
                           const VisVector_cl& c);
// True when the coordinate ranges of segment and triangle are disjoint on z, x or y.
bool SegmentTriangleBoxesDisjoint(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& a,
                                  const VisVector_cl& b, const VisVector_cl& c);
// 0 no hit, 1 hit (out written), 2 segment parallel to and inside the plane.
int IntersectSegmentTriangle(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& a,
                             const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& normal,
                             VisVector_cl& out);
void ProjectTriangle(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& axis,
                     float& minimum, float& maximum);
// The box axes are the rows of axes.
void ProjectOrientedBox(const VisVector_cl& axis, const VisVector_cl& centre, const VisMatrix3x3_cl& axes, float e0,
                        float e1, float e2, float& minimum, float& maximum);
bool TriangleOverlapsOrientedBox(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c,
                                 const VisVector_cl& centre, const VisVector_cl& halfExtents,
                                 const VisMatrix3x3_cl& axes);
// Radians.
float AngleBetweenVectors(const VisVector_cl& u, const VisVector_cl& v);

// --- spheres and oriented boxes ---
bool IntersectSegmentSphere(const VisVector_cl& centre, float radius, const VisVector_cl& p0, const VisVector_cl& p1,
                            int& count, VisVector_cl* points);
// The box axes are the columns of each rotation.
bool OrientedBoxesOverlap(const VisVector_cl& position1, const VisMatrix3x3_cl& rotation1,
                          const VisVector_cl& halfExtents1, const VisVector_cl& position2,
                          const VisMatrix3x3_cl& rotation2, const VisVector_cl& halfExtents2);

// --- rotations (radians) ---
void MatrixFromEulerAngles(VisMatrix3x3_cl& out, float x, float y, float z);
// The same rotation as MatrixFromEulerAngles (a, b, c); the editor's tools use this name.
VisMatrix3x3_cl EulerToMatrix3(float a, float b, float c);
// The inverse of MatrixFromEulerAngles for a proper rotation: the angles (y within +-pi/2) whose
// matrix is m; with y at +-pi/2 the rotation about z is taken as 0.
void EulerAnglesFromMatrix(const VisMatrix3x3_cl& m, float& x, float& y, float& z);
void MatrixFromQuaternion(VisMatrix3x3_cl& out, const PHQuaternion& q);
void QuaternionFromMatrix(PHQuaternion& out, const VisMatrix3x3_cl& m);
void SlerpQuaternion(PHQuaternion& out, const PHQuaternion& q1, const PHQuaternion& q2, float t);
// Columns f, s, t: the direction, up x direction, and their cross product.
void BasisFromDirection(VisMatrix3x3_cl& out, const VisVector_cl& direction, const VisVector_cl& up);

// --- 2-D (x and y only) ---
float LineDistanceSquared2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c);
bool CirclePointsAcrossLine2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c, float r,
                              VisVector_cl& out1, VisVector_cl& out2);
bool IntersectLineCircle2D(const VisVector_cl& p, const VisVector_cl& d, const VisVector_cl& c, float r,
                           VisVector_cl& out1, VisVector_cl& out2, float& distance);
