#pragma once
// Internal to the engine: the data of a loaded world.

#include <memory>
#include <vector>

#include "engine/internal/vismodeldata.h"
#include "engine/render/vissurface.h"
#include "engine/render/vissurfacehandle.h"
#include "engine/scene/visbvh.h"

// The collision form of one render primitive: a polygon (a primitive the file drew as a
// triangle fan) or a triangle array, both in world space.
struct VisWorldCollisionPrimitive_t {
  int type = 2;                   // 1 polygon, 2 triangle array
  std::vector<uint32_t> polygon;  // polygon: vertex indices into the world mesh, in order
  float polygonNormal[3] = {0, 0, 1};
  std::vector<float> triangles;  // triangle array: nine floats per triangle
  std::vector<float> normals;    // three floats per triangle (the mean of its vertex normals)
  int flags = 0;                 // bit 0: double-sided
};

struct VisWorldGeometry_t {
  VisMeshData_t mesh;                                   // world space; sub-mesh i = render primitive i
  std::vector<std::unique_ptr<VisSurface_cl>> surfaces;  // by surface id
  std::vector<std::unique_ptr<VisSurfaceHandle_cl>> handles;
  std::vector<uint32_t> primitiveMask;                  // collision mask per primitive
  std::vector<uint32_t> trianglePrimitive;              // primitive of each triangle
  std::vector<VisWorldCollisionPrimitive_t> collision;  // per primitive
  VisBVH bvh;                                           // over the triangles
};
