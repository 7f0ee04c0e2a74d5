/*
 * Shows a picture and turns mouse input over it into listener events, with the held buttons kept
 * as bits in mHeld. Drawing fetches the picture through GetImage, which loads it on first use.
 */
#include "tools/ximagebox.h"

#include <new>

#include "tools/ximage.h"

XImageBox::XImageBox(const XRect& rect, const char* file) : XControl(rect, file) {
  mTextColour = 0xff000000u;
  mImage = new (std::nothrow) XImage();
}

XImageBox::~XImageBox() { delete mImage; }

XImage* XImageBox::GetImage() {
  if (!mLoadTried && mImage != nullptr) {
    // Set before the load, so a file that fails is tried once and not again on each draw.
    mLoadTried = true;
    mImage->Load(mCaption.Text());
  }
  return mImage;
}

void XImageBox::Draw() {
  if (XImage* image = GetImage()) image->DrawInRect(mRect);
  if (mListener != nullptr) NotifyInts(XEV_PAINT, 0, 0);
}

bool XImageBox::HandleEvent(const XEvent& event) {
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XIN_LEFT_DOWN:
      mHeld |= 1;
      NotifyFloats(XEV_CLICK, x, y);
      return true;
    case XIN_RIGHT_DOWN:
      mHeld |= 2;
      NotifyFloats(XEV_RIGHT_CLICK, x, y);
      return true;
    case XIN_MIDDLE_DOWN: mHeld |= 4; return false;
    case XIN_LEFT_UP: mHeld &= ~1; return false;
    case XIN_RIGHT_UP: mHeld &= ~2; return false;
    case XIN_MIDDLE_UP: mHeld &= ~4; return false;
    case XIN_MOUSE_MOVE:
      // The left button wins: with left and right held (mHeld 3) a move reports a left drag, while
      // the middle button alone (4) leaves it unhandled.
      if ((mHeld & 1) != 0) {
        NotifyFloats(XEV_DRAG_LEFT, x, y);
      } else if ((mHeld & 2) != 0) {
        NotifyFloats(XEV_DRAG_RIGHT, x, y);
      } else {
        return false;
      }
      return true;
    default: return false;
  }
}
