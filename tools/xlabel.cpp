/*
 * Breaks a caption into lines that fit the client width and draws it. Wrap stores the broken text,
 * its size and the caption it came from; Draw uses that copy only for a caption that is too wide.
 * SetCaption wraps at once, whereas ResizeBy only marks the copy stale for the next Draw that
 * needs it.
 */
#include "tools/xlabel.h"

#include "tools/xcontainer.h"
#include "tools/xfont.h"

XLabel::XLabel(const XRect& rect, const char* caption, int alignment) : XControl(rect, caption), mAlignment(alignment) {
  mColour = 0xff000000u;
  mTextColour = GetStyleEntry(kStyleLabelText);
  mClientRect = mRect;
  Wrap();
}

void XLabel::SetCaption(const char* text) {
  XControl::SetCaption(text);
  mWrapNeeded = true;
  Wrap();
}

void XLabel::ResizeBy(float dw, float dh) {
  XControl::ResizeBy(dw, dh);
  mWrapNeeded = true;
}

void XLabel::Wrap() {
  XFont* font = GetFont();
  // Nothing can be measured yet; mWrapNeeded stays as it was, so a later Draw can try again.
  if (font == nullptr || mClientRect.w < 1.0f) return;
  const BLString& caption = GetShownCaption();
  mWrappedFrom = caption;
  const char* text = caption.Text();
  const int n = caption.Length();
  mWrapped = "";
  int lineStart = 0, lastBreak = -1;
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\n') {
      mWrapped += caption.Mid(lineStart, i - lineStart + 1);
      lineStart = i + 1;
      lastBreak = -1;
      continue;
    }
    if (c == ' ' || c == '\t') lastBreak = i;
    // The width of the current line up to and including this character.
    const float width = font->PrefixWidth(text + lineStart, i - lineStart + 1, XFont::kMultiLine);
    // Without a space or tab inside the line there is no place to break, and the word runs on. The
    // newline replaces the break character: if "ab cd" reaches the width at "c", the result is
    // "ab" and "cd" on two lines.
    if (lastBreak > lineStart && width >= mClientRect.w) {
      mWrapped += caption.Mid(lineStart, lastBreak - lineStart);
      mWrapped += "\n";
      lineStart = lastBreak + 1;
      lastBreak = -1;
    }
  }
  mWrapped += caption.Mid(lineStart, n - lineStart);
  mTextWidth = font->TextWidth(mWrapped.Text(), XFont::kMultiLine);
  mTextHeight = font->TextHeight(mWrapped.Text(), XFont::kMultiLine);
  mWrapNeeded = false;
}

void XLabel::Draw() {
  XFont* font = GetFont();
  if (font == nullptr) return;
  const BLString& caption = GetShownCaption();
  // Catches a shown caption that changed without SetCaption.
  if (!(caption == mWrappedFrom)) mWrapNeeded = true;
  const char* text = caption.Text();
  float width = font->TextWidth(text, XFont::kMultiLine);
  float height = font->TextHeight(text, XFont::kMultiLine);
  if ((mAlignment & kSingleLine) == 0 && width > mClientRect.w) {
    if (mWrapNeeded) Wrap();
    text = mWrapped.Text();
    width = mTextWidth;
    height = mTextHeight;
  }
  float x = mClientRect.x, y = mClientRect.y;
  if ((mAlignment & kCentreHorizontally) != 0) {
    const float centred = mClientRect.x + (mClientRect.w - width) / 2.0f;
    // Text larger than the rectangle keeps its start in view: a width of 120 in 100 would begin at
    // -10, so x stays at the left edge.
    if (centred > x) x = centred;
  }
  if ((mAlignment & kCentreVertically) != 0) {
    const float centred = mClientRect.y + (mClientRect.h - height) / 2.0f;
    if (centred > y) y = centred;
  }
  font->SetColor(mActive ? mTextColour : WithAlpha(mTextColour, 0x50));
  font->Draw(x, y, text, XFont::kMultiLine);
}

bool XLabel::HandleEvent(const XEvent& event) {
  // Containers such as XGroup hand hotkeys down to their children; passing one back up would send
  // it round between parent and label without end.
  if (event.type == XIN_HOTKEY || mParent == nullptr) return false;
  return mParent->HandleEvent(event);
}
