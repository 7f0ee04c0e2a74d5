#pragma once
// XCheckBox: a box with a check mark and its caption beside it, sized to the caption. A press
// flips it and sends XEV_CLICK.
#include "tools/xcontrol.h"

class XCheckBox : public XControl {
 public:
  XCheckBox();
  XCheckBox(const XRect& rect, const char* caption);

  // Also sizes the box to the caption: its width + 20, the line height + 2.
  void SetCaption(const char* text) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  int GetState() const { return mChecked; }
  void SetState(int state) { mChecked = state; }
  bool IsChecked() const { return mChecked == 1; }
  // Sends nothing.
  void SetChecked(bool checked) { mChecked = checked ? 1 : 0; }

 protected:
  // Sizes the rectangle to the caption, keeping its position.
  void FitToCaption();
  // The caption 18 pixels right of the box and 1 up.
  void DrawCaption();
  // A click at the client's corner, for a matching hotkey on a shown control.
  bool ClickForHotkey(const XEvent& event);
  uint32_t GlyphColour() const { return mActive ? 0xffffffffu : 0x80ffffffu; }

  int mChecked = 0;
};
