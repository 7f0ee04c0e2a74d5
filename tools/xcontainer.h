#pragma once
// XContainer: a control that holds and owns child controls. The children sit in an array of
// slots (32 at first, 32 more when full); a removed child leaves an empty slot that the next
// AddChild reuses. The container is also a listener, so that it can hear its own children.
#include <vector>

#include "tools/xcontrol.h"
#include "tools/xlistener.h"

class XContainer : public XControl, public XListener {
 public:
  static constexpr int kSlotGrowth = 32;

  XContainer();
  explicit XContainer(const XRect& rect, const char* caption = "");
  // Deletes every child.
  ~XContainer() override;

  void Show(bool shown) override;
  void MoveBy(float dx, float dy) override;
  void SetRect(const XRect& rect) override;
  void SetParent(XContainer* parent) override;
  void ResizeBy(float dw, float dh) override;
  void SetListener(XListener* listener) override;
  void OnScreenResize() override;
  XControl* HitTest(float x, float y) override;
  void Draw() override { DrawChildren(); }
  bool HandleEvent(const XEvent&) override { return false; }

  // Each shown child clipped to its bounds, in slot order, within the client rectangle.
  virtual void DrawChildren();
  std::vector<XControl*>& GetChildArray() { return mChildren; }
  // Stores the control in the slot as it is (no checks).
  virtual void SetChildAt(int index, XControl* control) { mChildren[static_cast<size_t>(index)] = control; }
  // Makes the control a child in the first free slot (a child already here keeps its slot); null
  // is ignored. Returns the control.
  virtual XControl* AddChild(XControl* control);
  // Empties every slot that holds the control; the control is not deleted.
  virtual void RemoveChild(XControl* control);
  virtual void SetMenuBar(XControl* bar);
  virtual XControl* GetMenuBar() const { return mMenuBar; }
  // The next (previous) child after the one given, wrapping, that takes the focus, is active and
  // has its own visibility flag set; null when there is none.
  virtual XControl* NextFocusable(XControl* from);
  virtual XControl* PrevFocusable(XControl* from);
  // The number of slots, empty ones included.
  virtual int GetChildCount() const { return static_cast<int>(mChildren.size()); }
  virtual XControl* GetChild(int index) const { return mChildren[static_cast<size_t>(index)]; }
  // The first child in slot order whose caption equals the text, without regard to case.
  XControl* FindChildByCaption(const char* text) const;
  // The slot of the control; -1 when it is no child.
  int IndexOf(const XControl* control) const;

 protected:
  // Makes the desktop forget every descendant (when the container is hidden).
  void ForgetChildren();

  std::vector<XControl*> mChildren;
  XControl* mMenuBar = nullptr;
};
