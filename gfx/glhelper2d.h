#pragma once
// GLHelper2D: flat shapes and textured quads in screen pixels (origin top left, y down) over the
// finished picture, drawn through the engine's 2-D batch. Begin2D and End2D bracket the drawing;
// every begin needs its end. Colours are ARGB words (alpha in bits 24-31).
#include <cstdint>

#include "baselib/core/singleton.h"

class VTextureObject;

class GLHelper2D : public Singleton<GLHelper2D> {
 public:
  // The instance while one exists; never creates it.
  static GLHelper2D* GetExisting() { return sExisting; }

  // Takes the screen size from r_xres and r_yres.
  GLHelper2D();
  ~GLHelper2D() override;

  // Saves the drawing state and sets the 2-D state with the whole screen as scissor box; with
  // the flag set and no map loaded, fills the screen with opaque black first.
  void Begin2D(bool blackIfNoWorld = false);
  // The same with the stored scissor rectangle and no black fill.
  void Begin2DKeepScissor();
  void End2D();

  void DrawLine(float x1, float y1, float x2, float y2, uint32_t colourStart, uint32_t colourEnd);
  void DrawLineSingleColour(float x1, float y1, float x2, float y2, uint32_t colour);
  // Four lines; the last starts one pixel right of x2 so that the corner pixel is drawn.
  void DrawRect(float x1, float y1, float x2, float y2, uint32_t colour);
  void FillRect(float x1, float y1, float x2, float y2, uint32_t colour);
  void FillRectGradient(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4);
  // Modulated by the colour, with the texture given to BindTexture.
  void DrawTexturedQuad(float x1, float y1, float x2, float y2, float tu1, float tv1, float tu2, float tv2,
                        uint32_t colour);
  // The texture of the following textured quads (the caller's part of texturing); null: none.
  void BindTexture(VTextureObject* texture);

  // Inclusive pixel rectangle; the GL box is x = left, y = height - bottom - 1, right - left + 1
  // wide and bottom - top + 1 high.
  void SetScissor(int left, int top, int right, int bottom);
  void ResetScissor();
  void SetScreenSize(float width, float height);

  float GetScaleX() const { return mScaleX; }
  float GetScaleY() const { return mScaleY; }
  float GetScreenWidth() const { return mWidth; }
  float GetScreenHeight() const { return mHeight; }
  void GetScissor(int& left, int& top, int& right, int& bottom) const;
  int GetDepth() const { return mDepth; }

 private:
  void BeginState(int x, int y, int w, int h);
  float ClipX(float x) const { return x * mScaleX - 1.0f; }
  float ClipY(float y) const { return 1.0f - y * mScaleY; }

  float mScaleX = 1.0f, mScaleY = 1.0f;
  float mWidth = 800.0f, mHeight = 600.0f;
  int mScissor[4] = {0, 0, 0, 0};
  int mDepth = 0;
  VTextureObject* mTexture = nullptr;
  static inline GLHelper2D* sExisting = nullptr;
};
