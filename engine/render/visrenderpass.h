#pragma once
// Internal to the engine: turns the scene into backend calls (one renderer for both backends).

class VisRenderPass {
 public:
  // World, entities, mesh-buffer objects and one-frame 3-D lines in the current render context.
  static void RenderCurrentContext();
  // Screen masks, texts and 2-D lines over the whole screen.
  static void RenderOverlay();
};
