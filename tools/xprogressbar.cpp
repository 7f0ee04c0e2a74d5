/*
 * Draws a fraction as a bevelled bar with its percentage centred over the fill. SetValue keeps the
 * stored fraction within 0 to 1, and Draw relies on that: it scales the fill by it without a check
 * of its own, then rebuilds the text on each call.
 */
#include "tools/xprogressbar.h"

#include <cmath>

#include "baselib/core/colour.h"
#include "tools/xcontainer.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xskin.h"

XProgressBar::XProgressBar(const XRect& rect, const char* caption) : XControl(rect, caption) {}

void XProgressBar::SetValue(float value) {
  if (!(value >= 0.0f)) value = 0.0f;  // below 0 or not a number
  if (value > 1.0f) value = 1.0f;
  mValue = value;
}

BLString XProgressBar::GetPercentText() const {
  // Adding a half before the cut rounds to the nearest percent: 0.426 gives 43.1, shown as 43%.
  return BLString::Printf("%d%%", static_cast<int>(mValue * 100.0f + 0.5f));
}

void XProgressBar::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  const uint32_t b = mColour;
  const XRect& r = mRect;
  skin->DrawBevel(r, LightenColor(b, 32), DarkenColor(b, 32), 2);
  skin->DrawBevel(XRect(r.x + 1.0f, r.y + 1.0f, r.w - 2.0f, r.h - 2.0f), DarkenColor(b, 32), LightenColor(b, 32), 2);
  skin->FillRect(XRect(r.x + 2.0f, r.y + 2.0f, mValue * (r.w - 4.0f), r.h - 4.0f), 0xff4060a0u);
  mText = GetPercentText();
  if (XFont* bold = GetBoldFont()) {
    bold->SetColor(0xff000000u);
    bold->Draw(r.x + r.w / 2.0f - bold->TextWidth(mText.Text()) / 2.0f, r.y + r.h / 2.0f - bold->GetHeight() / 2.0f,
               mText.Text());
  }
}

bool XProgressBar::HandleEvent(const XEvent& event) {
  if (event.type == XIN_HOTKEY || mParent == nullptr) return false;
  return mParent->HandleEvent(event);
}
