#pragma once
// Free geometry functions shared by the world, route finding, vehicles and
// rendering. The 2-D functions work in double precision, the others in float.
// Angles in degrees unless a name says radians; headings are radians about z.
#include "engine/math/vismatrix3x3.h"

// Twice the signed area of the triangle P1 P2 P3: positive counter-clockwise.
double TriangleArea2D(double x1, double y1, double x2, double y2, double x3, double y3);

// True when segment A-B and segment C-D cross properly (each one's end points
// strictly on both sides of the other); then t is the crossing parameter
// along A-B and (x, y) the crossing point. Touching or collinear: false.
bool IntersectSegments2D(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                         double& t, double& x, double& y);

// Crossing point of the line through P1, P2 and the line through P3, P4, by
// their slopes (a vertical line takes the slope 1e10). Parallel lines give no
// finite point.
void IntersectLines2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
                      double& y);

// The angle in [-180, 180].
float WrapAngle180(float degrees);

// Heading in [0, 2 pi) of the matrix's first column (m0, m3); 0 for a column
// along z.
float MatrixHeading(const VisMatrix3x3_cl& m);
// Heading in [0, 2 pi) of (v.x, v.y).
float VectorToAngle(const VisVector_cl& v);
// The unit vector (cos a, sin a, 0).
VisVector_cl AngleToVector(float angle);
// The rotation about z by a heading in radians: rows (cos, -sin, 0),
// (sin, cos, 0), (0, 0, 1).
VisMatrix3x3_cl HeadingRotation(float heading);
// The vector scaled to length 1; the zero vector for one of no length.
VisVector_cl UnitVector(const VisVector_cl& v);
// The distance of two points in the ground plane.
float DistanceXY(const VisVector_cl& a, const VisVector_cl& b);
// |a - b| for radians, 2 pi minus it above pi: the turn between two headings,
// in [0, pi].
float AngleDifference(float a, float b);

// The rotation about a unit axis by an angle in radians, rows first:
// m[0] m[1] m[2] / m[3] m[4] m[5] / m[6] m[7] m[8]. The axis is not normalised.
void MatrixFromAxisAngle(float m[9], float x, float y, float z, float radians);
// The same in degrees about an axis of any length (normalised here); the
// identity for an axis shorter than 0.0001.
void MatrixFromAxisAngleDeg(float m[9], float x, float y, float z, float degrees);

// (c.y - a.y)(b.x - a.x) - (b.y - a.y)(c.x - a.x): positive when c lies left
// of the line from a to b, negative to the right, 0 on it.
float Orientation2D(float ax, float ay, float bx, float by, float cx, float cy);

// For any point type with members x and y.
template <class P>
float Orientation2D(const P& a, const P& b, const P& c) {
  return Orientation2D(a.x, a.y, b.x, b.y, c.x, c.y);
}

struct BLVec3D {
  double x, y, z;
};

// The points p with normal . p + distance = 0.
struct BLPlaneD {
  BLVec3D normal;
  double distance;
};

struct BLLineD {
  BLVec3D point;
  BLVec3D direction;
};

// False (and the line's point) when the line is parallel to the plane.
bool IntersectLinePlaneD(const BLPlaneD& plane, const BLLineD& line, BLVec3D& out);
