#pragma once
// XStateBox: a box that cycles through up to 26 states (blank, ".", "+", then the letters a to
// w); a press advances it and sends XEV_CLICK.
#include "tools/xcheckbox.h"

class XStateBox : public XCheckBox {
 public:
  static constexpr int kMaxStates = 26;

  XStateBox(const XRect& rect, const char* caption);

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  int GetState() const { return mState; }
  // A value of 0 or more becomes the state, then it is limited to the last state.
  void SetState(int state);
  // The next state, 0 after the last; the new state.
  int NextState();
  int GetStateCount() const { return mStateCount; }
  // A value above 2 becomes the count, at most 26; the new count.
  int SetStateCount(int count);
  // The glyph character of a state.
  static char GlyphOf(int state);

 private:
  int mState = 0;
  int mStateCount = 3;
};
