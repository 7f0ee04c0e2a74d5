#pragma once
// UIMultiImageContents: the box for a nine-part frame's contents, inset by four offsets.
#include "ui/uibox.h"

class UIMultiImageContents : public UIBox {
 public:
  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIMultiImageContents"; }

  float mTop = 0.0f, mLeft = 0.0f, mBottom = 0.0f, mRight = 0.0f;
};
