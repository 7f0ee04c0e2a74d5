/*
 * Reads the share of a flesh piece; the kind must be set first, as other kinds leave the attribute
 * to the base.
 */
#include "ui/uimultiimagebitmap.h"

#include "ui/uiloadcontext.h"

bool UIMultiImageBitmap::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0 && mKind == kFlesh && UIIsName(name, "amount")) {
    if (!ReadFloat(name, value, mAmount)) return false;
    // A negative amount becomes zero, which LayoutList gives no share.
    if (mAmount < 0.0f) mAmount = 0.0f;
    return true;
  }
  return UIStaticBitmap::ProcessAttribute(context, name, value);
}
