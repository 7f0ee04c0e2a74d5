#pragma once
// PhysicsPreviewView: the physics editor's preview. A left drag moves the current geom in x and y
// (with Alt in z) or changes one of its sizes (Shift the first, left Ctrl the second, Space the
// third); a right drag turns it about x (Shift), y (Ctrl) or z. Every step is applied at once.
#include "editor/previewview.h"

class PhysicsEditor;

class PhysicsPreviewView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/ChildActivatorView_512_RGB.tga";

  PhysicsPreviewView(const XRect& rect, PhysicsEditor* owner);

  bool OnInput(const XEvent& event) override;
  // Frames the orbit camera on the box and renders the preview.
  void FrameAndRender(float diagonal, const VisVector_cl& centre);

 private:
  static VisVector_cl RotationAxis();
  PhysicsEditor* mOwner;
};
