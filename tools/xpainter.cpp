/*
 * Passes the drawing calls on to the 2D helper and keeps the stack of clip rectangles. The helper
 * is looked up at each call, so drawing without one does nothing. PushClip narrows the current
 * clip and PopClip goes back to the one before; both hand the result to the helper through
 * ApplyClip.
 */
#include "tools/xpainter.h"

#include "baselib/console/console.h"
#include "gfx/glhelper2d.h"
#include "gfx/vtexture.h"
#include "gfx/vtexturecache.h"
#include "tools/xgui.h"

namespace {

constexpr const char* kBlankTextureFile = "base:/UI/empty.tga";

GLHelper2D* PainterHelper() { return GLHelper2D::GetExisting(); }

}  // namespace

XPainter::XPainter() {
  // The bottom entry covers the screen and is never popped, so PushClip can read the top of the
  // stack without a test.
  mClips.push_back(XRect(0.0f, 0.0f, static_cast<float>(XGUI::GetScreenWidth() - 1),
                         static_cast<float>(XGUI::GetScreenHeight() - 1)));
  if (VTextureCache* cache = VTextureCache::GetExisting()) mBlank = cache->GetTexture(kBlankTextureFile);
}

XPainter::~XPainter() {
  mClips.clear();
  if (mBlank != nullptr)
    if (VTextureCache* cache = VTextureCache::GetExisting()) cache->Release(mBlank);
}

void XPainter::DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) {
  if (GLHelper2D* h = PainterHelper()) h->DrawLine(x0, y0, x1, y1, c0, c1);
}

void XPainter::DrawLine1(float x0, float y0, float x1, float y1, uint32_t colour) {
  if (GLHelper2D* h = PainterHelper()) h->DrawLineSingleColour(x0, y0, x1, y1, colour);
}

void XPainter::DrawFrame(float x0, float y0, float x1, float y1, uint32_t colour) {
  if (GLHelper2D* h = PainterHelper()) h->DrawRect(x0, y0, x1, y1, colour);
}

void XPainter::FillRect(float x0, float y0, float x1, float y1, uint32_t colour) {
  if (GLHelper2D* h = PainterHelper()) h->FillRect(x0, y0, x1, y1, colour);
}

void XPainter::FillGradient(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2,
                            uint32_t c3) {
  if (GLHelper2D* h = PainterHelper()) h->FillRectGradient(x0, y0, x1, y1, c0, c1, c2, c3);
}

int XPainter::GetScreenWidth() const { return XGUI::GetScreenWidth(); }

int XPainter::GetScreenHeight() const { return XGUI::GetScreenHeight(); }

void XPainter::PushClip(const XRect& rect) {
  // One pixel is added to the right and bottom. Pushing the same rectangle twice does not grow it
  // again, since the second is cut to the first: 50 wide becomes 51 both times.
  XRect grown(rect.x, rect.y, rect.w + 1.0f, rect.h + 1.0f);
  const XRect& top = mClips.back();
  XRect clip = XRect::Intersect(grown, top);
  if (clip.x < 0.0f) {
    // The part left of the screen is cut off, not shifted in: x -10 with width 50 becomes x 0 with
    // width 40.
    clip.w += clip.x;
    clip.x = 0.0f;
  }
  if (clip.y < 0.0f) {
    clip.h += clip.y;
    clip.y = 0.0f;
  }
  if (clip.w < 0.0f) clip.w = 0.0f;
  if (clip.h < 0.0f) clip.h = 0.0f;
  mClips.push_back(clip);
  ApplyClip(clip);
}

void XPainter::PopClip() {
  // A pop without a matching push is logged and leaves the clip as it was.
  if (mClips.size() <= 1) {
    LogPrintf("?Pop off empty stack");
    return;
  }
  mClips.pop_back();
  ApplyClip(mClips.back());
}

void XPainter::ApplyClip(const XRect& clip) {
  if (clip.w <= 0.0f || clip.h <= 0.0f) {
    SetScissorBox(0, 0, -1, -1);
    return;
  }
  const int left = static_cast<int>(clip.x), top = static_cast<int>(clip.y);
  // The helper takes edges, not a size. The sum is made before the fraction is dropped: 10.5 +
  // 20.5 gives 31, where dropping first would give 30.
  SetScissorBox(left, top, static_cast<int>(clip.x + clip.w), static_cast<int>(clip.y + clip.h));
}

void XPainter::SetScissorBox(int left, int top, int right, int bottom) {
  if (GLHelper2D* h = PainterHelper()) h->SetScissor(left, top, right, bottom);
}

void XPainter::UnbindTexture() {
  if (GLHelper2D* h = PainterHelper()) h->BindTexture(nullptr);
}

void XPainter::BindTexture(VTextureObject* texture) {
  if (GLHelper2D* h = PainterHelper()) h->BindTexture(texture);
}

void XPainter::DrawTexturedQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                                uint32_t colour) {
  if (GLHelper2D* h = PainterHelper()) h->DrawTexturedQuad(x0, y0, x1, y1, s0, t0, s1, t1, colour);
}
