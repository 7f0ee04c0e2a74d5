/*
 * Turns pixel coordinates and ARGB colours into clip-space vertices and hands them to
 * Vision::Draw2D. A begin computes the scales that ClipX and ClipY use, so shapes have to be drawn
 * between a begin and its End2D. The scissor rectangle is kept as measured from the top left and
 * is flipped to a bottom-left box when it goes to the engine.
 */
#include "gfx/glhelper2d.h"

#include "app/registrations/engineregistrations.h"
#include "engine/core/vision.h"

namespace {

VColorRef FromArgb(uint32_t c) {
  // Takes the bytes out as red, green, blue and alpha: 0xff204060 gives 0x20, 0x40, 0x60 and 0xff.
  return VColorRef(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24));
}

}  // namespace

GLHelper2D::GLHelper2D()
    : mWidth(static_cast<float>(cvar::r_xres().GetInt())), mHeight(static_cast<float>(cvar::r_yres().GetInt())) {
  sExisting = this;
}

GLHelper2D::~GLHelper2D() {
  // Clears the pointer only when it still names this object, so an instance made later stays
  // reachable.
  if (sExisting == this) sExisting = nullptr;
}

void GLHelper2D::SetScreenSize(float width, float height) {
  mWidth = width;
  mHeight = height;
}

void GLHelper2D::BeginState(int x, int y, int w, int h) {
  // Maps 0..width to -1..1: at width 800 the scale is 1/400, so x = 200 becomes -0.5. A size given
  // to SetScreenSize reaches this conversion only at the next begin.
  mScaleX = 1.0f / (mWidth * 0.5f);
  mScaleY = 1.0f / (mHeight * 0.5f);
  ++mDepth;
  mTexture = nullptr;
  Vision::Draw2D.BeginState(x, y, w, h);
}

void GLHelper2D::Begin2D(bool blackIfNoWorld) {
  BeginState(0, 0, static_cast<int>(mWidth), static_cast<int>(mHeight));
  if (blackIfNoWorld && Vision::Game.GetContainerEntity() == nullptr)
    FillRect(0.0f, 0.0f, static_cast<float>(cvar::r_xres().GetInt()), static_cast<float>(cvar::r_yres().GetInt()),
             0xff000000u);
}

void GLHelper2D::Begin2DKeepScissor() {
  const int screenH = static_cast<int>(mHeight);
  // With a height of 600, a rectangle from row 100 to row 199 gives y = 400 and 100 rows. A
  // rectangle has to be stored before this call, since the members start as zeros.
  BeginState(mScissor[0], screenH - mScissor[3] - 1, mScissor[2] - mScissor[0] + 1, mScissor[3] - mScissor[1] + 1);
}

void GLHelper2D::End2D() {
  // An End2D without an open begin is ignored, so the engine's state is not ended more often than
  // it was begun.
  if (mDepth <= 0) return;
  --mDepth;
  mTexture = nullptr;
  Vision::Draw2D.EndState();
}

void GLHelper2D::DrawLine(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
  const Vis2DVertex_t v[2] = {{ClipX(x1), ClipY(y1), 0, 0, FromArgb(c1)}, {ClipX(x2), ClipY(y2), 0, 0, FromArgb(c2)}};
  Vision::Draw2D.SetTexture(nullptr);
  Vision::Draw2D.DrawLines(v, 2);
}

void GLHelper2D::DrawLineSingleColour(float x1, float y1, float x2, float y2, uint32_t colour) {
  DrawLine(x1, y1, x2, y2, colour, colour);
}

void GLHelper2D::DrawRect(float x1, float y1, float x2, float y2, uint32_t colour) {
  const VColorRef c = FromArgb(colour);
  const Vis2DVertex_t v[8] = {
      {ClipX(x1), ClipY(y1), 0, 0, c},        {ClipX(x1), ClipY(y2), 0, 0, c},
      {ClipX(x1), ClipY(y2), 0, 0, c},        {ClipX(x2), ClipY(y2), 0, 0, c},
      {ClipX(x2), ClipY(y2), 0, 0, c},        {ClipX(x2), ClipY(y1), 0, 0, c},
      {ClipX(x2 + 1.0f), ClipY(y1), 0, 0, c}, {ClipX(x1), ClipY(y1), 0, 0, c},
  };
  Vision::Draw2D.SetTexture(nullptr);
  Vision::Draw2D.DrawLines(v, 8);
}

void GLHelper2D::FillRect(float x1, float y1, float x2, float y2, uint32_t colour) {
  FillRectGradient(x1, y1, x2, y2, colour, colour, colour, colour);
}

void GLHelper2D::FillRectGradient(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                                  uint32_t c4) {
  // The colours go round from the top left corner: bottom left, bottom right, top right.
  const Vis2DVertex_t v[4] = {{ClipX(x1), ClipY(y1), 0, 0, FromArgb(c1)},
                              {ClipX(x1), ClipY(y2), 0, 0, FromArgb(c2)},
                              {ClipX(x2), ClipY(y2), 0, 0, FromArgb(c3)},
                              {ClipX(x2), ClipY(y1), 0, 0, FromArgb(c4)}};
  Vision::Draw2D.SetTexture(nullptr);
  Vision::Draw2D.DrawQuads(v, 4);
}

void GLHelper2D::BindTexture(VTextureObject* texture) { mTexture = texture; }

void GLHelper2D::DrawTexturedQuad(float x1, float y1, float x2, float y2, float tu1, float tv1, float tu2, float tv2,
                                  uint32_t colour) {
  const VColorRef c = FromArgb(colour);
  const Vis2DVertex_t v[4] = {{ClipX(x1), ClipY(y1), tu1, tv1, c},
                              {ClipX(x1), ClipY(y2), tu1, tv2, c},
                              {ClipX(x2), ClipY(y2), tu2, tv2, c},
                              {ClipX(x2), ClipY(y1), tu2, tv1, c}};
  Vision::Draw2D.SetTexture(mTexture);
  Vision::Draw2D.DrawQuads(v, 4);
  // Unbinds the texture in the batch only; mTexture stays, so following quads use it until the
  // next BindTexture, begin or End2D.
  Vision::Draw2D.SetTexture(nullptr);
}

void GLHelper2D::SetScissor(int left, int top, int right, int bottom) {
  mScissor[0] = left, mScissor[1] = top, mScissor[2] = right, mScissor[3] = bottom;
  Vision::Draw2D.SetScissor(left, static_cast<int>(mHeight) - bottom - 1, right - left + 1, bottom - top + 1);
}

void GLHelper2D::ResetScissor() {
  const int w = static_cast<int>(mWidth), h = static_cast<int>(mHeight);
  mScissor[0] = 0, mScissor[1] = 0, mScissor[2] = w, mScissor[3] = h;
  Vision::Draw2D.SetScissor(0, 0, w, h);
}

void GLHelper2D::GetScissor(int& left, int& top, int& right, int& bottom) const {
  left = mScissor[0], top = mScissor[1], right = mScissor[2], bottom = mScissor[3];
}
