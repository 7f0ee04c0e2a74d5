#pragma once
// UIBox: the plain grouping container of the layouts ("Box" tag).
#include "ui/uicontainer.h"

class UIBox : public UIContainer {
 public:
  const char* GetTypeName() const override { return "UIBox"; }
};
