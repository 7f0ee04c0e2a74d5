#pragma once
// XPainter: the paint device of the tool windows over GLHelper2D (immediate mode on the window
// backend, recorded on the null backend). It keeps the clip stack: each pushed rectangle, grown
// by one pixel, is cut to the one below it and becomes the scissor box.
#include <vector>

#include "tools/xpaintdevice.h"

class VTexture;

class XPainter : public XPaintDevice {
 public:
  // The whole screen as the bottom clip (without setting the scissor box); the blank texture.
  XPainter();
  ~XPainter() override;
  XPainter(const XPainter&) = delete;
  XPainter& operator=(const XPainter&) = delete;

  void DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) override;
  void DrawLine1(float x0, float y0, float x1, float y1, uint32_t colour) override;
  void DrawFrame(float x0, float y0, float x1, float y1, uint32_t colour) override;
  void FillRect(float x0, float y0, float x1, float y1, uint32_t colour) override;
  void FillGradient(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2,
                    uint32_t c3) override;
  int GetScreenWidth() const override;
  int GetScreenHeight() const override;
  void PushClip(const XRect& rect) override;
  void PopClip() override;
  void UnbindTexture() override;
  void BindTexture(VTextureObject* texture) override;
  void DrawTexturedQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                        uint32_t colour) override;

  // The clip on top of the stack.
  XRect GetClip() const { return mClips.back(); }
  int GetClipDepth() const { return static_cast<int>(mClips.size()); }
  VTexture* GetBlankTexture() const { return mBlank; }

 protected:
  // The scissor box, inclusive pixel edges; an empty clip gives right < left.
  virtual void SetScissorBox(int left, int top, int right, int bottom);

 private:
  void ApplyClip(const XRect& clip);

  std::vector<XRect> mClips;
  VTexture* mBlank = nullptr;
};
