#pragma once
// PHTraceResult: what a line trace or an object move test hit first. The distance is not kept:
// callers measure from the hit point.
#include "physics/phcollisionmanager.h"

class PHCollisionObject;
class PHGeom;

struct PHTraceResult {
  VisVector_cl hitPoint;
  PHCollisionObject* hitObject = nullptr;  // a collision object, or null
  PHGeom* hitGeom = nullptr;               // a physics object's geom, or null
  VisVector_cl geomHitPoint;               // where the segment enters the geom's box
  unsigned char meshFlag = 0;              // 1: a physics object's own mesh was hit
  PHTraceTriangle triangle;                // the hit face and its plane
  PHTraceMaterial material;                // the hit face's stored value (-1 when none) and flag
};
