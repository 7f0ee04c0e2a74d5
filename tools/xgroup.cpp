/*
 * Paints a translucent panel with a frame behind the child controls, and offers a hotkey to them
 * in list order until one takes it.
 */
#include "tools/xgroup.h"

#include "tools/xgui.h"
#include "tools/xskin.h"

XGroup::XGroup() { mClientRect = mRect; }

XGroup::XGroup(const XRect& rect, const char* caption) : XContainer(rect, caption) { mClientRect = mRect; }

void XGroup::Draw() {
  if (XSkin* skin = XGUI::GetSkin()) {
    skin->FillRect(mRect, 0x20ffffffu);
    skin->DrawFrame(mRect, 0x20000000u);
  }
  DrawChildren();
}

bool XGroup::HandleEvent(const XEvent& event) {
  // Other input is reported as unhandled without asking the children.
  if (event.type != XIN_HOTKEY) return false;
  for (size_t i = 0; i < mChildren.size(); ++i) {
    XControl* child = mChildren[i];
    if (child != nullptr && child->HandleEvent(event)) return true;
  }
  return false;
}
