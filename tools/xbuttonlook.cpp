/*
 * Paints the face and the caption of a button from one base colour and its up or down state. Both
 * functions derive their rectangles from the same two helpers, so face and caption move together
 * when the button goes down.
 */
#include "tools/xbuttonlook.h"

#include "baselib/core/colour.h"
#include "tools/xcontrol.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xskin.h"

namespace xbuttonlook {

namespace {

// Down moves the left and top edges by one pixel and keeps right and bottom: (10, 10, 80, 20)
// becomes (11, 11, 79, 19).
XRect OuterRect(const XRect& rect, bool down) {
  if (!down) return rect;
  return XRect(rect.x + 1.0f, rect.y + 1.0f, rect.w - 1.0f, rect.h - 1.0f);
}

// Leaves one pixel on each side for the black frame.
XRect InnerRect(const XRect& outer) { return XRect(outer.x + 1.0f, outer.y + 1.0f, outer.w - 2.0f, outer.h - 2.0f); }

}  // namespace

void DrawFace(const XRect& rect, uint32_t b, bool down, bool toggle) {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  const XRect outer = OuterRect(rect, down);
  const XRect inner = InnerRect(outer);
  if (toggle && down)
    skin->FillGradient(inner, LightenColor(LightenColor(b, 64), 32), LightenColor(DarkenColor(b, 64), 64), 1);
  else
    skin->FillGradient(inner, LightenColor(b, 64), DarkenColor(b, 64), 1);
  if (!down) skin->DrawBevel(inner, LightenColor(b, 64), DarkenColor(b, 128), 2);
  skin->DrawFrame(outer, 0xff000000u);
}

void DrawCaption(const XRect& rect, const char* caption, XFont* font, uint32_t colour, bool down) {
  if (font == nullptr) return;
  const XRect inner = InnerRect(OuterRect(rect, down));
  float x = inner.x + inner.w / 2.0f - font->TextWidth(caption) / 2.0f;
  float y = inner.y + inner.h / 2.0f - font->GetHeight() / 2.0f;
  // The smaller rectangle already moves the centre by half a pixel, so the text shifts by 1.5 in
  // all.
  if (down) {
    x += 1.0f;
    y += 1.0f;
  }
  font->SetColor(colour);
  font->Draw(x, y, caption);
}

}  // namespace xbuttonlook
