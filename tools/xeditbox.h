#pragma once
// XEditBox: a one-line text field; its caption is the text, kept as it is typed. It takes the
// focus by a click or Tab, shows a caret blinking every 500 ms (300 ms visible), scrolls its text
// sideways and sends XEV_SELECT on every change. Without free input it accepts only the space,
// "/" to ":", capital letters, the backslash and "_" to "z".
#include <cstdint>

#include "tools/xcontrol.h"

class XEditBox : public XControl {
 public:
  XEditBox(const XRect& rect, const char* caption);

  void UpdateLayout() override;
  // The text as it is (no hotkey parsing); a text shorter than the cursor position puts the
  // cursor and the view at the start.
  void SetCaption(const char* text) override;
  void SetSize(float w, float h) override;
  void ResizeBy(float dw, float dh) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  bool CanFocus() const override { return true; }
  // A position beyond the text becomes its length.
  void SetCursor(int position);
  int GetCursor() const { return mCursor; }
  void SetFreeInput(bool free) { mFreeInput = free; }
  bool IsFreeInput() const { return mFreeInput; }
  int GetFirstVisible() const { return mFirstVisible; }
  // The shown part, brought up to date.
  const BLString& GetVisibleText();
  float GetCursorOffset();
  // Whether a typed character is taken without free input.
  static bool IsPlainCharacter(int character);

 private:
  void Measure();
  void UpdateView();
  float CharAdvance(int index) const;

  int mCursor = 0;
  int mFirstVisible = 0;
  bool mViewDirty = true;
  float mVisibleWidth = 0.0f;
  float mCursorOffset = 0.0f;
  int mVisibleCount = 0;
  uint32_t mBlinkBase = 0;
  BLString mVisibleText{256};
  bool mFreeInput = false;
};
