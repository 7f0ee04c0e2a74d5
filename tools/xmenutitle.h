#pragma once
// XMenuTitle: a menu's title on the menu bar. A press opens its menu; moving along the bar with
// a menu open switches to the menu under the cursor; Alt and the menu's letter open it.
#include "tools/xmenuitem.h"

class XMenuTitle : public XMenuItem {
 public:
  explicit XMenuTitle(const char* caption);

  // The bold caption's width + 20, the bold line height + 3; never a separator.
  void SetCaption(const char* text) override;
  void Measure() override;
  // Showing or hiding a title re-arranges nothing.
  void Show(bool shown) override { XControl::Show(shown); }
  bool HandleEvent(const XEvent& event) override;
};
