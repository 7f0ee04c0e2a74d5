#pragma once
// XSelectionFrame: the frame around a control placed in the dialog editor, 3 units larger than
// the control on every side. It is the child of the canvas or of a group, draws its control,
// shows eight 6 x 6 grips while it has the focus, and turns drags on its body or a grip into
// moves and resizes (a middle grip keeps the cursor on its axis) and the arrow keys into moves by
// one unit. The control follows the frame: it sits 3 units inside it.
#include "tools/xcontrol.h"

class XSelectionFrame : public XControl {
 public:
  static constexpr float kMargin = 3.0f;
  static constexpr float kGripSize = 6.0f;
  static constexpr int kGripCount = 8;
  // Drag modes: 0 none, 1 move, 2 to 9 the grips in the order top left, top middle, top right,
  // middle left, middle right, bottom left, bottom middle, bottom right.
  enum DragMode { kNoDrag = 0, kMove = 1, kFirstGrip = 2 };

  // The rectangle (the control's); the target follows with SetTarget.
  explicit XSelectionFrame(const XRect& rect);
  // The target is the editor item's: it is not deleted.
  ~XSelectionFrame() override = default;

  // Then the target: the bounds shrunk by 3 on every side.
  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // A frame inside the framed group first, then the frame itself.
  XControl* HitTest(float x, float y) override;
  bool CanFocus() const override { return true; }

  // The frame becomes the target's rectangle grown by 3 on every side.
  void SetTarget(XControl* target);
  XControl* GetTarget() const { return mTarget; }
  int GetDragMode() const { return mDragMode; }
  // The grip's square (index 0 to 7) on the frame's bounds.
  XRect GetGrip(int index) const;

 private:
  void DragTo(float x, float y);

  XControl* mTarget = nullptr;
  int mDragMode = kNoDrag;
  float mLastX = 0.0f, mLastY = 0.0f;
};
