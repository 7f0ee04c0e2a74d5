#pragma once
// XPaintDevice: what the tool windows draw through, in screen pixels with y down and ARGB
// colours: lines, outlines, filled and gradient quads, textured quads, and the stack of clip
// rectangles.
#include <cstdint>

#include "tools/xrect.h"

class VTextureObject;

class XPaintDevice {
 public:
  virtual ~XPaintDevice() = default;

  // A line whose colour runs from c0 to c1.
  virtual void DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) = 0;
  virtual void DrawLine1(float x0, float y0, float x1, float y1, uint32_t colour) = 0;
  // Four lines: (x0, y0)-(x0, y1), (x0, y1)-(x1, y1), (x1, y1)-(x1, y0), (x1 + 1, y0)-(x0, y0).
  virtual void DrawFrame(float x0, float y0, float x1, float y1, uint32_t colour) = 0;
  virtual void FillRect(float x0, float y0, float x1, float y1, uint32_t colour) = 0;
  // c0 at (x0, y0), c1 at (x0, y1), c2 at (x1, y1), c3 at (x1, y0).
  virtual void FillGradient(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2,
                            uint32_t c3) = 0;
  virtual int GetScreenWidth() const = 0;
  virtual int GetScreenHeight() const = 0;
  virtual void PushClip(const XRect& rect) = 0;
  virtual void PopClip() = 0;
  // Leaves texturing off (every textured draw ends with it).
  virtual void UnbindTexture() = 0;
  // The texture of the following textured quads.
  virtual void BindTexture(VTextureObject* texture) = 0;
  virtual void DrawTexturedQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                                uint32_t colour) = 0;
};
