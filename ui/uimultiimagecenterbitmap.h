#pragma once
// UIMultiImageCenterBitmap: the background of a nine-part frame, inset from its edges by four
// offsets; an offset not given (below -1e11) comes from the corner pieces.
#include "ui/uistaticbitmap.h"

class UIMultiImageCenterBitmap : public UIStaticBitmap {
 public:
  static constexpr float kNotGiven = -1e12f;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIMultiImageCenterBitmap"; }

  static bool IsGiven(float offset) { return offset >= -1e11f; }
  float mTop = kNotGiven, mLeft = kNotGiven, mBottom = kNotGiven, mRight = kNotGiven;
};
