#pragma once
// Internal to the engine: turns the scene into backend calls (one renderer for both backends).
// The render-loop helper and the default loop draw through these steps.

#include "engine/internal/visbackend.h"
#include "engine/render/visrendercollection.h"

class VisBaseEntity_cl;
class VisBoundingBox_cl;
class VisMeshBufferObject_cl;
class VisRenderContext_cl;
struct Shader_t;

class VisRenderPass {
 public:
  // The default loop: world, entities, mesh-buffer objects and one-frame 3-D lines in the current
  // render context (and the visibility tests for the main context).
  static void RenderCurrentContext();
  // The given masks (visible or not), or every visible mask with the frame's texts and 2-D lines.
  static void RenderOverlay(const VisScreenMaskCollection_cl* masks = nullptr);

  static VisViewSetup_t MakeView(VisRenderContext_cl* context);
  // Starts the context's view (clears it); false without a backend or a mode.
  static bool BeginView(VisRenderContext_cl* context);
  static bool InCurrentView(const VisBoundingBox_cl& box);
  // which: 0 opaque parts, 1 translucent parts, 2 both.
  static void DrawWorld(int which);
  // mode: 0 opaque parts, 1 translucent parts, 2 all; with passes every part with each pass.
  static void DrawEntity(VisBaseEntity_cl* entity, int mode, Shader_t* const* passes, int passCount);
  // With pass null the object's own look.
  static void DrawMeshBufferObject(VisMeshBufferObject_cl* object, VisRenderContext_cl* context,
                                   Shader_t* pass = nullptr);
  // Every live object (through its OnRender) in draw order.
  static void DrawMeshBufferObjects(VisRenderContext_cl* context);
  static void DrawLines();
  static void TestVisibilityObjects();
};
