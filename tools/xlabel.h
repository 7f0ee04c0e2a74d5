#pragma once
// XLabel: static text, wrapped at spaces and tabs to its width (a word longer than the width is
// never broken), optionally centred. It passes every input but hotkeys to its parent, so a label
// never blocks a click.
#include "tools/xcontrol.h"

class XLabel : public XControl {
 public:
  // Alignment flags.
  enum Alignment { kSingleLine = 1, kCentreHorizontally = 2, kCentreVertically = 4 };

  XLabel(const XRect& rect, const char* caption, int alignment);

  void SetCaption(const char* text) override;
  void ResizeBy(float dw, float dh) override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;
  // The caption with line breaks where it reaches the client width.
  virtual void Wrap();
  float GetTextWidth() const { return mTextWidth; }
  float GetTextHeight() const { return mTextHeight; }
  const BLString& GetWrappedText() const { return mWrapped; }
  void SetAlignment(int flags) { mAlignment = flags; }
  int GetAlignment() const { return mAlignment; }

 private:
  bool mWrapNeeded = true;
  float mTextWidth = 0.0f, mTextHeight = 0.0f;
  int mAlignment = 0;
  BLString mWrapped;
  BLString mWrappedFrom;  // the shown caption that mWrapped wraps
};
