#pragma once
// UISensitiveArea: the plain sensitive area, drawing nothing. One permanent instance is the
// modal blocker, the hover result under an open modal dialog outside its own areas.
#include "ui/uisensitiveareabase.h"

class UISensitiveArea : public UISensitiveAreaBase {
 public:
  int Render(const UITransform&, int order) override { return order; }

  // Made on first use, lives until the process ends.
  static UISensitiveArea& GetModalBlocker();
};
