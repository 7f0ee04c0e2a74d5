#pragma once
// XImageBox: an image stretched over its rectangle; it reports left and right presses and drags
// with a held button to its listener, and XEV_PAINT after drawing so that the owner can draw
// over it. The image is loaded when it is first needed (a tool window made at start-up names
// files of devices that come later).
#include "tools/xcontrol.h"

class XImage;

class XImageBox : public XControl {
 public:
  // The file name is the caption.
  XImageBox(const XRect& rect, const char* file);
  ~XImageBox() override;

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // The image, loaded on the first call.
  XImage* GetImage();

 private:
  XImage* mImage = nullptr;
  bool mLoadTried = false;
  int mHeld = 0;  // left 1, right 2, middle 4
};
