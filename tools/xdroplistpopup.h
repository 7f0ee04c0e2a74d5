#pragma once
// XDropListPopup: the list a drop list opens below itself, with its own scroll bar. A press on a
// line tells the drop list (XEV_CLICK with the item's id); a press outside closes it.
#include "tools/xcontrol.h"

class XDropList;
class XScrollBar;

class XDropListPopup : public XControl {
 public:
  XDropListPopup(const XRect& rect, XDropList* owner);
  ~XDropListPopup() override;

  void UpdateLayout() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  int GetHoverLine() const { return mHoverLine; }
  void SetOwner(XDropList* owner) { mOwner = owner; }
  XScrollBar* GetScrollBar() const { return mScrollBar; }
  float LinePitch() const;

 private:

  XDropList* mOwner;
  XScrollBar* mScrollBar = nullptr;
  int mHoverLine = -1;
  uint32_t mHighlight;
};
