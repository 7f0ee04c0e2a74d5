#pragma once
// BridgeEditorView: the bridge editor's preview. A left drag moves the bridge box on the
// horizontal plane through the view's look-at point, with Alt only up and down; the release
// hands the box's new values to the editor's fields.
#include <functional>

#include "editor/previewview.h"

class OrientedBox;

class BridgeEditorView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/ChildActivatorView_512_RGB.tga";
  static constexpr float kDragScale = 0.60240966f;

  explicit BridgeEditorView(const XRect& rect);

  bool OnInput(const XEvent& event) override;

  // The box the drags move (not owned; null for none).
  void SetBox(OrientedBox* box) { mBox = box; }
  OrientedBox* GetBox() const { return mBox; }
  // Called at the end of each drag.
  void SetOnDragEnd(std::function<void()> onDragEnd) { mOnDragEnd = std::move(onDragEnd); }
  bool IsDragging() const { return mDragging; }

 private:
  OrientedBox* mBox = nullptr;
  std::function<void()> mOnDragEnd;
  VisVector_cl mAnchor{0.0f, 0.0f, 0.0f};
  bool mDragging = false;
};
