#pragma once
// Debug drawing of the physics layer: box edges, axis crosses, the shapes of
// collision objects and the geoms of physics objects, and the two line lists
// of the physics control (the step list, emptied when a step begins, and the
// permanent list of at most 2500 lines).
#include "engine/math/visvector.h"

class PHCollisionObject;
class PHPhysicsObject;

// The twelve edges of a box of eight corners in the corner order.
void DrawBoxEdges(const VisVector_cl* corners, int red, int green, int blue, float width);
// The edges of an axis-aligned box (minimum x, y, z, maximum x, y, z).
void DrawBoxBounds(const float* box, int red, int green, int blue, float width);
// Three lines of the length centred on the point, one along each axis.
void DrawAxisCross(float x, float y, float z, float size, int red, int green, int blue);

void AddDebugLine(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                  float width);
// Empties the permanent list first when it holds more than 2500 lines.
void AddPermanentDebugLine(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                           float width);

// The object's current shape and both of its world boxes (the second in blue, green, red).
void DrawCollisionObject(PHCollisionObject* object, int red, int green, int blue, float width);
void DrawPhysicsObject(PHPhysicsObject* object, int red, int green, int blue, float width, bool permanent);
// body or geom -1: all of them. Only boxes go to the permanent list.
void DrawPhysicsObjectGeoms(PHPhysicsObject* object, int body, int geom, int red, int green, int blue, float width,
                            bool permanent);
