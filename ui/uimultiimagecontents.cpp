/*
 * Reads the four insets of the contents box from its own tag; a side left out keeps zero, so the
 * box reaches the frame's edge there.
 */
#include "ui/uimultiimagecontents.h"

#include "ui/uiloadcontext.h"

bool UIMultiImageContents::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0) {
    if (UIIsName(name, "topOffset")) return ReadFloat(name, value, mTop);
    if (UIIsName(name, "leftOffset")) return ReadFloat(name, value, mLeft);
    if (UIIsName(name, "bottomOffset")) return ReadFloat(name, value, mBottom);
    if (UIIsName(name, "rightOffset")) return ReadFloat(name, value, mRight);
  }
  return UIBox::ProcessAttribute(context, name, value);
}
