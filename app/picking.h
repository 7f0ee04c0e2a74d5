#pragma once
// Geometry, ground and picking functions shared by the world objects, the
// route finder, the actions, the editors and the game screens. Vectors are
// the engine's (x, y, z, w), matrices the engine's 3 x 3 (rows first), angles
// in radians, z up; a function whose name ends in XY uses only x and y.
// Normalising leaves a zero vector as it is.
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "engine/math/vismatrix3x3.h"

float FloorF(float x);
// floor(x + 0.5).
int32_t RoundToInt(float x);
// The point of A-B closest to P in x-y, z interpolated along the segment.
void SegmentClosestPoint(VisVector_cl& out, const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& p);
// Distance of P from the line through A and B.
float PointLineDistance(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);
// Distance of P from the line A-B in x-y when P projects strictly inside the
// segment, else 1,000,000.
float PointSegmentDistanceXY(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b);
// P inside or on the counter-clockwise triangle A, B, C (a clockwise triangle
// holds no point).
bool PointInTriangleXY(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& p);
// Ear clipping of an outline (its points in order, counterClockwise giving its
// winding) into counter-clockwise triangles (three points each); true when
// the outline was cut completely.
bool Triangulate(const std::vector<VisVector_cl>& outline, bool counterClockwise, growarray<VisVector_cl>& out);
// The mesh of a direction arrow: a cone of n segments, length L, radius 0.2 L,
// its axis along d (6 points per segment).
void BuildCone(const VisVector_cl& d, float length, int segments, array<VisVector_cl>& out);
// The line through A and B against the plane (normal x, y, z; distance w).
bool IntersectLinePlane(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& plane, VisVector_cl& out);
// Height of the first surface under (x, y), 0 when there is none.
float GroundHeightAt(float x, float y);
float GroundHeightAtPoint(const VisVector_cl& v);
// The first surface the segment from start to end meets, every collision layer; false when none.
bool TraceFirstHit(const VisVector_cl& start, const VisVector_cl& end, VisVector_cl& hit);
// The first surface 30,000 units ahead of the engine's main camera, or zero.
void TraceCameraView(VisVector_cl& out);
// The pick ray through a screen point (pixels): from the camera position (start) 32,000 units
// along the view direction through the point (end), with the renderer's final field of view.
// The camera is the game's (picking services) while it answers, else the engine's main camera;
// both ends are the zero vector while no camera can be asked.
void GetPickRay(float screenX, float screenY, VisVector_cl& start, VisVector_cl& end);
// The same for a given camera.
void GetPickRayFromCamera(float screenX, float screenY, const VisVector_cl& cameraPosition,
                          const VisMatrix3x3_cl& cameraRotation, VisVector_cl& start, VisVector_cl& end);
// The world point under a screen point: the pick ray traced against the world, the hit raised to
// the highest surface of the flagged objects within 20 units of it (picking services) when that
// lies higher. False (out untouched) when the ray hits nothing.
bool PickFloorPoint(float screenX, float screenY, VisVector_cl& out);
// The point of the pick ray through the screen point at z = h; false for a
// ray parallel to the ground.
bool PickPointAtHeight(float screenX, float screenY, float h, VisVector_cl& out);
// The point 32,000 units along the view ray through the screen point (zoom f,
// screen W x H).
void ScreenRayEnd(const VisVector_cl& cameraPosition, const VisMatrix3x3_cl& cameraRotation, float zoom, float width,
                  float height, float screenX, float screenY, VisVector_cl& out);
bool ScreenRayToHeight(const VisVector_cl& cameraPosition, const VisMatrix3x3_cl& cameraRotation, float zoom,
                       float width, float height, float screenX, float screenY, float h, VisVector_cl& out);
// A circle of n lines on the ground (on the floor height under each point).
void DrawGroundCircle(const VisVector_cl& centre, float radius, int segments, int red, int green, int blue,
                      float width);

// Draws the world-space line as a 2-D screen line in the colour and width; skipped when either
// end does not project or both lie off the same screen edge. 1 when drawn.
int DrawLine3DXYZ(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green,
                  int blue, float width);
int DrawLine3D(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue, float width);
// 32 lines of the circle around the centre that starts along the radius vector, in the plane of
// the radius and its cross product with the axis; the colour's red, green and blue, the width
// alpha / 255.
void DrawCircle3D(const VisVector_cl& centre, const VisVector_cl& radius, const VisVector_cl& axis, unsigned argb);
