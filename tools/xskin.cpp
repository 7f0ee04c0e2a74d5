/*
 * Draws small tinted images and flat shapes in colours scaled by one shared alpha. The constructor
 * loads a fixed set of images, and the check, radio, arrow and tree methods all end in DrawImage,
 * which draws them at scale 1. Lines, frames, fills and gradients go to the painter that XGUI
 * returns at the time of the call, and are skipped when there is none.
 */
#include "tools/xskin.h"

#include <new>

#include "baselib/core/colour.h"
#include "tools/xdesktop.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/ximage.h"
#include "tools/xpainter.h"

namespace {

// Indexed by the Image enum, so both lists must keep the same order; a name missing at the end
// would hand Load a null pointer.
constexpr const char* kSkinFiles[XSkin::kImageCount] = {
    "base:UI/check_off.tga", "base:UI/check_on.tga",   "base:UI/check_on2.tga",    "base:UI/radio_off.tga",
    "base:UI/radio_on.tga",  "base:UI/arrow_le.tga",   "base:UI/arrow_ri.tga",     "base:UI/arrow_up.tga",
    "base:UI/arrow_dn.tga",  "base:/UI/tree_open.tga", "base:/UI/tree_closed.tga",
};

// The channel-wise mean of two ARGB colours, each channel truncated.
uint32_t SkinMean(uint32_t a, uint32_t b) {
  // For example 0xFFFFFFFF and 0xFF000000 give 0xFF7F7F7F: 255 + 0 is halved to 127. Each channel
  // is added on its own, so no carry reaches the next one.
  uint32_t m = 0;
  for (int shift = 0; shift < 32; shift += 8) m |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) >> 1) << shift;
  return m;
}

}  // namespace

XSkin::XSkin() {
  for (int i = 0; i < kImageCount; ++i) {
    mImages[i] = new (std::nothrow) XImage();
    // The image object is kept whatever Load reports; only a failed allocation leaves a null slot,
    // which DrawImage skips.
    if (mImages[i] != nullptr) mImages[i]->Load(kSkinFiles[i]);
  }
}

XSkin::~XSkin() {
  for (XImage*& image : mImages) {
    delete image;
    image = nullptr;
  }
}

uint32_t XSkin::ApplyAlpha(uint32_t colour) const {
  // Full alpha needs its own case because the division by 256 would lower it: 255 * 255 / 256 is
  // 254. At mAlpha 128 an alpha byte of 255 becomes 127.
  if (mAlpha == 255) return colour;
  const uint32_t alpha = ((colour >> 24) * static_cast<uint32_t>(mAlpha < 0 ? 0 : mAlpha)) / 256;
  return (colour & 0x00FFFFFFu) | ((alpha > 255 ? 255 : alpha) << 24);
}

void XSkin::DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) const {
  if (XPainter* p = XGUI::GetPainter()) p->DrawLine(x0, y0, x1, y1, ApplyAlpha(c0), ApplyAlpha(c1));
}

void XSkin::DrawFrame(const XRect& r, uint32_t colour) const {
  if (XPainter* p = XGUI::GetPainter()) p->DrawFrame(r.x, r.y, r.x + r.w, r.y + r.h, ApplyAlpha(colour));
}

void XSkin::FillRect(const XRect& r, uint32_t colour) const {
  if (XPainter* p = XGUI::GetPainter()) p->FillRect(r.x, r.y, r.x + r.w, r.y + r.h, ApplyAlpha(colour));
}

void XSkin::DrawBevel(const XRect& r, uint32_t a, uint32_t b, int type) const {
  uint32_t p = a, q, rc, s;
  switch (type) {
    case 0: q = b, rc = a, s = b; break;
    case 1: q = a, rc = b, s = b; break;
    case 2: {
      const uint32_t m = SkinMean(a, b);
      q = m, rc = m, s = b;
      break;
    }
    default: q = 0, rc = b, s = 0; break;
  }
  DrawLine(r.x, r.y, r.x + r.w + 1.0f, r.y, p, rc);
  DrawLine(r.x, r.y, r.x, r.y + r.h, p, rc);
  DrawLine(r.x + r.w, r.y, r.x + r.w, r.y + r.h, rc, s);
  DrawLine(r.x, r.y + r.h, r.x + r.w + 1.0f, r.y + r.h, q, s);
}

void XSkin::FillGradient(const XRect& r, uint32_t a, uint32_t b, int type) const {
  // The painter takes the corners in a ring: top left, bottom left, bottom right, top right. Type
  // 1 (a, b, b, a) therefore has a along the top and b along the bottom.
  uint32_t c0 = a, c1, c2, c3;
  switch (type) {
    case 0: c1 = a, c2 = b, c3 = b; break;
    case 1: c1 = b, c2 = b, c3 = a; break;
    case 2: {
      const uint32_t m = SkinMean(a, b);
      c1 = m, c2 = b, c3 = m;
      break;
    }
    default: c1 = b, c2 = 0, c3 = 0; break;
  }
  if (XPainter* p = XGUI::GetPainter())
    p->FillGradient(r.x, r.y, r.x + r.w, r.y + r.h, ApplyAlpha(c0), ApplyAlpha(c1), ApplyAlpha(c2), ApplyAlpha(c3));
}

void XSkin::DrawImage(Image image, float x, float y, uint32_t colour) const {
  XImage* img = mImages[image];
  if (img == nullptr) return;
  // The tint stays on the image after the call, so it is set before each draw.
  img->SetColor(ApplyAlpha(colour));
  img->Draw(x, y, 1.0f, 1.0f);
}

void XSkin::DrawCheck(float x, float y, bool checked, uint32_t colour) const {
  DrawImage(checked ? kCheckOn : kCheckOff, x, y, colour);
}

void XSkin::DrawRadio(float x, float y, bool on, uint32_t colour) const {
  DrawImage(on ? kRadioOn : kRadioOff, x, y, colour);
}

void XSkin::DrawArrowLeft(float x, float y, uint32_t colour) const { DrawImage(kArrowLeft, x, y, colour); }
void XSkin::DrawArrowRight(float x, float y, uint32_t colour) const { DrawImage(kArrowRight, x, y, colour); }
void XSkin::DrawArrowUp(float x, float y, uint32_t colour) const { DrawImage(kArrowUp, x, y, colour); }
void XSkin::DrawArrowDown(float x, float y, uint32_t colour) const { DrawImage(kArrowDown, x, y, colour); }
void XSkin::DrawTreeOpen(float x, float y, uint32_t colour) const { DrawImage(kTreeOpen, x, y, colour); }
void XSkin::DrawTreeClosed(float x, float y, uint32_t colour) const { DrawImage(kTreeClosed, x, y, colour); }

void XSkin::DrawStateGlyph(float x, float y, uint32_t colour, char character) const {
  if (character == '.') {
    DrawImage(kCheckOn2, x, y, colour);
    return;
  }
  if (character == '+') {
    DrawImage(kCheckOn, x, y, colour);
    return;
  }
  // The empty box comes first, so a blank or a missing font still shows a box.
  DrawImage(kCheckOff, x, y, colour);
  const bool letterOrDigit = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                             (character >= '0' && character <= '9');
  XDesktop* desktop = XGUI::GetDesktop();
  XFont* font = desktop != nullptr ? desktop->GetFixedFont() : nullptr;
  if (!letterOrDigit || font == nullptr) return;
  const char text[2] = {character, 0};
  // The font is the desktop's, so its colour is put back after the two draws. The lighter copy
  // lies one unit right and down and goes first, so that the darker one covers it.
  const uint32_t previous = font->GetColor();
  font->SetColor(LightenColor(colour, 8) & 0xFCFFFFFFu);
  font->Draw(x + 5.0f, y + 2.0f, text, 0);
  font->SetColor(DarkenColor(colour, 191));
  font->Draw(x + 4.0f, y + 1.0f, text, 0);
  font->SetColor(previous);
}

void XSkin::DrawFocusFrame(const XRect&, int) const {}

void XSkin::DrawTriangle(float, float, float, float, float, float, uint32_t, uint32_t, uint32_t) const {}
