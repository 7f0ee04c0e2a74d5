#include "tools/xdroplistpopup.h"

#include <new>

#include "baselib/core/colour.h"
#include "tools/xdroplist.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xscrollbar.h"
#include "tools/xskin.h"

XDropListPopup::XDropListPopup(const XRect& rect, XDropList* owner)
    : XControl(rect, ""), mOwner(owner), mHighlight(GetStyleEntry(kStyleDropHighlight)) {
  mColour = GetStyleEntry(kStyleDropList);
  mTextColour = 0xff000000u;
  mScrollBar = new (std::nothrow) XScrollBar(XRect(0.0f, 0.0f, 14.0f, 14.0f), 1);
  mVisible = false;
  UpdateLayout();
}

XDropListPopup::~XDropListPopup() {
  if (mOwner != nullptr) mOwner->ForgetPopup();
  delete mScrollBar;
}

float XDropListPopup::LinePitch() const { return LineHeight(GetFont()) + 1.0f; }

void XDropListPopup::UpdateLayout() {
  mClientRect = XRect(mRect.x + 4.0f, mRect.y + 4.0f, mRect.w - 8.0f - 14.0f, mRect.h - 8.0f);
  if (mScrollBar != nullptr)
    mScrollBar->SetRect(XRect(mClientRect.x + mClientRect.w + 2.0f, mClientRect.y + 1.0f, 14.0f, mClientRect.h));
}

void XDropListPopup::Draw() {
  XSkin* skin = XGUI::GetSkin();
  XPainter* painter = XGUI::GetPainter();
  if (skin == nullptr || painter == nullptr || mOwner == nullptr) return;
  skin->FillGradient(mRect, LightenColor(mColour, 32), DarkenColor(mColour, 32), 2);
  skin->DrawBevel(mRect, DarkenColor(mColour, 64), LightenColor(mColour, 64), 2);
  const float pitch = LinePitch();
  const int count = mOwner->GetCount();
  const float content = pitch * static_cast<float>(count);
  if (mScrollBar != nullptr) {
    const int maximum = content > mClientRect.h ? static_cast<int>(content - mClientRect.h) : 0;
    mScrollBar->SetMaximum(maximum);
    if (mScrollBar->GetValue() > maximum) mScrollBar->SetValue(maximum);
  }
  const int scroll = mScrollBar != nullptr ? mScrollBar->GetValue() : 0;
  XFont* font = GetFont();
  XFont* bold = GetBoldFont();
  painter->PushClip(mClientRect);
  for (int i = 0; i < count; ++i) {
    const float y = pitch * static_cast<float>(i) - static_cast<float>(scroll);
    if (!(y > -pitch && y < mClientRect.h)) continue;
    const char* text = mOwner->GetItemTextByIndex(i);
    const bool lit = mHoverLine >= 0 ? mHoverLine == i : mOwner->GetIdByIndex(i) == mOwner->GetSelected();
    XFont* f = lit ? bold : font;
    if (lit)
      skin->FillGradient(XRect(mClientRect.x, mClientRect.y + y, mClientRect.w, pitch), LightenColor(mHighlight, 32),
                         DarkenColor(mHighlight, 32), 2);
    if (f != nullptr && text != nullptr) {
      f->SetColor(lit ? GetStyleEntry(kStyleSelectedText) : 0xff000000u);
      f->Draw(mClientRect.x, mClientRect.y + y, text);
    }
  }
  painter->PopClip();
  if (mScrollBar != nullptr) mScrollBar->Draw();
}

bool XDropListPopup::HandleEvent(const XEvent& event) {
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (mScrollBar != nullptr &&
      (event.type == XIN_WHEEL || (event.type != XIN_KEY_DOWN && event.type != XIN_KEY_UP && event.type != XIN_CHAR &&
                                   event.type != XIN_HOTKEY && mScrollBar->GetRect().Contains(x, y))))
    return mScrollBar->HandleEvent(event);
  if (event.type == XIN_LEFT_DOWN && !mRect.Contains(x, y)) {
    if (mOwner != nullptr) mOwner->ClosePopup();
    return true;
  }
  if (mOwner == nullptr || !mClientRect.Contains(x, y)) return false;
  const int scroll = mScrollBar != nullptr ? mScrollBar->GetValue() : 0;
  const int line = static_cast<int>((y - mClientRect.y + static_cast<float>(scroll)) / LinePitch());
  if (event.type == XIN_LEFT_DOWN) {
    if (line >= 0 && line < mOwner->GetCount()) NotifyInts(XEV_CLICK, mOwner->GetIdByIndex(line), 0);
    return true;
  }
  if (event.type == XIN_MOUSE_MOVE) {
    mHoverLine = line >= 0 && line < mOwner->GetCount() ? line : -1;
    return true;
  }
  return false;
}
