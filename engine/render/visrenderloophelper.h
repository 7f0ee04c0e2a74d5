#pragma once
// The helper calls of render loops (Vision::RenderLoopHelper): each draws one part of the
// current render context. Every call is written to the frame's pass log
// (VisRenderStats_t::passLog), on both backends.

#include "engine/render/visrendercollection.h"

struct Shader_t;

class VisRenderLoopHelper_cl {
 public:
  // Starts the context's view: viewport, camera, projection and clearing (with the renderer's
  // clear colour when blanking is on; a render target is always cleared).
  void ClearScreen();
  // The entities of the context's view (visible mask and frustum), in slot order.
  void GetVisibleEntities(VisEntityCollection_cl& out);
  // Orders the entities for their blended parts: the farthest from the context's camera first
  // (by the centres of their boxes), entities as far as each other in their given order.
  void SortBackToFront(VisEntityCollection_cl& entities);
  // The live, visible mesh-buffer objects whose box is in view (or who have none), in draw order.
  void GetVisibleMeshBufferObjects(VisMeshBufferObjectCollection_cl& out);
  // The number of opaque world primitives (sub-meshes).
  int GetVisibleOpaquePrimitives();
  // World primitives with shaders of their own (this renderer has none: only logged).
  void RenderSurfaceShaders();
  void RenderPrimitiveShaders();
  // The world geometry, opaque parts then translucent ones.
  void RenderPrimitiveBasePass();
  // The objects of the collection with that order (every order for -1), with their own look.
  void RenderMeshBufferObjects(const VisMeshBufferObjectCollection_cl& objects, int order);
  // The same drawn with one pass instead of their own look.
  void RenderMeshBufferObjectsWithShader(const VisMeshBufferObjectCollection_cl& objects, int order, Shader_t* shader);
  void RenderMeshBufferObjectWithShader(VisMeshBufferObject_cl* object, Shader_t* shader);
  // The entity with its own look: post false draws its opaque parts, true its translucent ones.
  void RenderEntityWithSurfaceShaderList(VisBaseEntity_cl* entity, bool post);
  // Every part of the entity with each of the passes.
  void RenderEntityWithShaders(VisBaseEntity_cl* entity, int count, Shader_t* const* shaders);
  // Tests the visibility objects against the main view.
  void PerformHardwareOcclusionQuery();
  void RenderProfilingInfo();
  // The frame's 3-D lines.
  void RenderLines();
  // Null: every visible screen mask and the frame's 2-D texts and lines; else the collection's
  // masks, visible or not.
  void RenderScreenMasks(const VisScreenMaskCollection_cl* masks = nullptr);
};
