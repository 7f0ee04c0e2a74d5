#include "tools/xeditbox.h"

#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

namespace {

constexpr int kEditFontFlags = XFont::kLiteralAmpersand | XFont::kNoTabs;
constexpr int kKeyBackspace = 8, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyRight = 39, kKeyDelete = 46;

}  // namespace

XEditBox::XEditBox(const XRect& rect, const char* caption) : XControl(rect, "") {
  mColour = GetStyleEntry(kStyleEditBox);
  mTextColour = GetStyleEntry(kStyleEditBoxText);
  mCaption = caption != nullptr ? caption : "";
  UpdateLayout();
}

void XEditBox::UpdateLayout() {
  mClientRect = XRect(mRect.x + 1.0f, mRect.y + 1.0f, mRect.w - 2.0f, mRect.h - 2.0f);
  mViewDirty = true;
}

void XEditBox::SetCaption(const char* text) {
  mCaption = text != nullptr ? text : "";
  mViewDirty = true;
  if (mCaption.Length() < mCursor) mCursor = mFirstVisible = 0;
}

void XEditBox::SetSize(float w, float h) {
  XControl::SetSize(w, h);
  mViewDirty = true;
}

void XEditBox::ResizeBy(float dw, float dh) {
  XControl::ResizeBy(dw, dh);
  mViewDirty = true;
}

void XEditBox::SetCursor(int position) {
  const int length = mCaption.Length();
  mCursor = position < 0 ? 0 : (position > length ? length : position);
  mViewDirty = true;
}

bool XEditBox::IsPlainCharacter(int c) {
  return c == ' ' || (c >= '/' && c <= ':') || (c >= 'A' && c <= 'Z') || c == '\\' || (c >= '_' && c <= 'z');
}

float XEditBox::CharAdvance(int index) const {
  XFont* font = GetFont();
  return font != nullptr ? font->CharWidth(static_cast<unsigned char>(mCaption[index])) : 0.0f;
}

void XEditBox::Measure() {
  const int length = mCaption.Length();
  float total = 0.0f;
  int count = 0;
  for (int i = mFirstVisible; i < length; ++i) {
    const float next = total + CharAdvance(i);
    if (!(next < mClientRect.w - 1.0f)) break;
    total = next;
    ++count;
  }
  mVisibleCount = count;
  mVisibleWidth = total;
  float offset = 0.0f;
  for (int i = mFirstVisible; i < mCursor && i < length; ++i) offset += CharAdvance(i);
  mCursorOffset = offset;
}

void XEditBox::UpdateView() {
  if (!mViewDirty) return;
  const int length = mCaption.Length();
  if (mCursor > length) mCursor = length;
  if (mFirstVisible > length) mFirstVisible = length;
  // Each round moves the view towards the cursor; the bound keeps a view too narrow for any
  // character from going back and forth.
  for (int round = 0; round <= length + 2; ++round) {
    Measure();
    if (mCursor == 0) {
      mFirstVisible = 0;
      Measure();
      break;
    }
    const int step = mVisibleCount < 2 ? 5 : mVisibleCount / 2;
    if (mCursor > mFirstVisible) {
      // The caret after the last character is in view when the rest of the text fits.
      const bool restFits = mFirstVisible + mVisibleCount == length && mCursor - mFirstVisible == mVisibleCount;
      if (mCursor - mFirstVisible < mVisibleCount || restFits || mVisibleCount == 0) break;
      mFirstVisible += step;
      if (mFirstVisible > length) mFirstVisible = length;
    } else {
      mFirstVisible -= step;
      if (mFirstVisible < 0) mFirstVisible = 0;
    }
  }
  mVisibleText = mCaption.Mid(mFirstVisible, mVisibleCount);
  mViewDirty = false;
}

const BLString& XEditBox::GetVisibleText() {
  UpdateView();
  return mVisibleText;
}

float XEditBox::GetCursorOffset() {
  UpdateView();
  return mCursorOffset;
}

void XEditBox::Draw() {
  UpdateView();
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  skin->FillGradient(mRect, DarkenColor(mColour, 16), LightenColor(mColour, 16), 2);
  const uint32_t c = LightenColor(LightenColor(mColour, 16), 64);
  skin->DrawBevel(mRect, c, DarkenColor(c, 128), 2);
  XFont* font = GetFont();
  const float bottom = mClientRect.y + mClientRect.h;
  if (font != nullptr) {
    font->SetColor(mActive ? mTextColour : WithAlpha(mTextColour, 0x40));
    font->Draw(mClientRect.x, bottom - font->GetHeight() - 1.0f, mVisibleText.Text(), kEditFontFlags);
  }
  if (mFocused && mActive) {
    const uint32_t phase = (mBlinkBase - XGUI::GetTickCount()) % 500u;
    if (phase < 300u) {
      const float x = mClientRect.x + mCursorOffset;
      skin->DrawLine(x, mClientRect.y + 1.0f, x, bottom - 1.0f, mTextColour, mTextColour);
    }
  }
}

bool XEditBox::HandleEvent(const XEvent& event) {
  const int length = mCaption.Length();
  switch (event.type) {
    case XIN_LEFT_DOWN: {
      UpdateView();
      const float distance = event.GetFloat() - mClientRect.x;
      int position = mFirstVisible;
      float width = 0.0f;
      while (position < length && width < distance && width < mClientRect.w - 1.0f) {
        width += CharAdvance(position);
        ++position;
      }
      mCursor = position;
      mViewDirty = true;
      return true;
    }
    case XIN_KEY_DOWN: {
      const int key = event.GetInt();
      if (mListener != nullptr && NotifyInts(XEV_KEY_DOWN, key, 0)) return true;
      switch (key) {
        case kKeyBackspace:
          if (mCursor > 0) {
            mCaption.Erase(mCursor - 1, 1);
            --mCursor;
            mViewDirty = true;
            NotifyInts(XEV_SELECT, 0, 0);
          }
          return true;
        case kKeyDelete:
          if (mCursor < length) mCaption.Erase(mCursor, 1);
          mViewDirty = true;
          NotifyInts(XEV_SELECT, 0, 0);
          return true;
        case kKeyEnd:
        case kKeyHome:
        case kKeyLeft:
        case kKeyRight:
          if (key == kKeyEnd) mCursor = length;
          if (key == kKeyHome) mCursor = 0;
          if (key == kKeyLeft && mCursor > 0) --mCursor;
          if (key == kKeyRight && mCursor < length) ++mCursor;
          mBlinkBase = XGUI::GetTickCount();
          mViewDirty = true;
          return true;
        default: return false;
      }
    }
    case XIN_KEY_UP: NotifyInts(XEV_KEY_UP, event.GetInt(), 0); return true;
    case XIN_CHAR: {
      const int c = event.GetInt();
      if (c < 32 || c > 255 || (!mFreeInput && !IsPlainCharacter(c))) return false;
      const char text[2] = {static_cast<char>(c), 0};
      mCaption.Insert(text, mCursor);
      ++mCursor;
      mViewDirty = true;
      NotifyInts(XEV_SELECT, 0, 0);
      return true;
    }
    case XIN_HOTKEY:
      if (MatchesHotkey(event) && IsShown()) {
        if (XDesktop* desktop = XGUI::GetDesktop())
          desktop->SimulateClick(static_cast<int>(mClientRect.x + 2.0f), static_cast<int>(mClientRect.y + 2.0f));
        return true;
      }
      return false;
    default: return false;
  }
}
