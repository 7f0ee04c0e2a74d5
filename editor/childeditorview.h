#pragma once
// ChildEditorView: the child editor's preview: the prototype with all its children at the
// preview origin, the selected child highlighted. A left drag moves the selected child (with Alt
// up and down, with object snap onto the nearest vertex of the others), a right drag turns it
// about x (Shift), y (Ctrl) or z; each drag is an empty undo group.
#include "editor/partdrag.h"
#include "editor/previewscene.h"
#include "editor/previewview.h"

class Prototype;
class PrototypeChild;

class ChildEditorView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/ChildEditorView_512_RGB.tga";
  static constexpr float kOriginX = 50000.0f, kOriginY = 50000.0f, kOriginZ = 0.0f;
  static constexpr float kMaxSnap = 20.0f;

  explicit ChildEditorView(const XRect& rect);

  // Builds the scene with children and resets the camera; null clears it.
  void SetPrototype(Prototype* prototype);
  void SelectChild(PrototypeChild* child);
  void RebuildScene();
  void FrameUpdate();
  bool OnInput(const XEvent& event) override;

  // The offset that snaps the selected child onto the nearest vertex of another entity.
  VisVector_cl GetSnapOffset() const;

  void SetObjectSnap(bool on) { mObjectSnap = on; }
  void SetAngleSnap(bool on) { mAngleSnap = on; }
  bool GetObjectSnap() const { return mObjectSnap; }
  bool GetAngleSnap() const { return mAngleSnap; }
  Prototype* GetPrototype() const { return mPrototype; }
  PrototypeChild* GetSelectedChild() const { return mSelected; }
  PreviewScene& GetScene() { return mScene; }
  const VisVector_cl& GetPendingSnap() const { return mPendingSnap; }
  static VisVector_cl Origin() { return VisVector_cl(kOriginX, kOriginY, kOriginZ); }

 private:
  static int RotationAxis();
  void Move(float x, float y, bool vertical);
  void UpdateSnap();

  Prototype* mPrototype = nullptr;
  PreviewScene mScene;
  PrototypeChild* mSelected = nullptr;
  PartDrag mDrag;
  bool mObjectSnap = false;
  bool mAngleSnap = false;
  VisVector_cl mPendingSnap{0.0f, 0.0f, 0.0f};
};
