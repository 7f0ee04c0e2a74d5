#pragma once
// Internal to the engine: the data of a loaded world.

#include <memory>
#include <vector>

#include "engine/internal/vismodeldata.h"
#include "engine/render/vissurface.h"
#include "engine/render/vissurfacehandle.h"
#include "engine/scene/visbvh.h"

struct VisWorldGeometry_t {
  VisMeshData_t mesh;                                   // world space; sub-mesh i = render primitive i
  std::vector<std::unique_ptr<VisSurface_cl>> surfaces;  // by surface id
  std::vector<std::unique_ptr<VisSurfaceHandle_cl>> handles;
  std::vector<uint32_t> primitiveMask;                  // collision mask per primitive
  std::vector<uint32_t> trianglePrimitive;              // primitive of each triangle
  VisBVH bvh;                                           // over the triangles
};
