#pragma once
// XSkin: the glyph images of the tool windows (check boxes, radio buttons, arrows, tree boxes)
// and the global alpha that fades the tool layer in. Every colour it draws with goes through
// ApplyAlpha; frames, bevels and gradients go to the painter.
#include <cstdint>

#include "tools/xrect.h"

class XImage;

class XSkin {
 public:
  // Loads the eleven images; one that does not load stays empty and draws nothing.
  XSkin();
  virtual ~XSkin();
  XSkin(const XSkin&) = delete;
  XSkin& operator=(const XSkin&) = delete;

  // The alpha byte scaled by the global alpha / 256 (unchanged at 255).
  uint32_t ApplyAlpha(uint32_t colour) const;
  void SetAlpha(int alpha) { mAlpha = alpha; }
  int GetAlpha() const { return mAlpha; }

  void DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) const;
  void DrawFrame(const XRect& rect, uint32_t colour) const;
  void FillRect(const XRect& rect, uint32_t colour) const;
  // Four two-colour lines; type 0 (a, b, a, b), 1 (a, a, b, b), 2 (a, avg, avg, b), else (a, 0, b, 0)
  // as the colours of the top left, bottom left, top right and bottom right corners.
  void DrawBevel(const XRect& rect, uint32_t a, uint32_t b, int type) const;
  // Type 0 left to right, 1 top to bottom, 2 diagonal from the top left, else (a, b, 0, 0).
  void FillGradient(const XRect& rect, uint32_t a, uint32_t b, int type) const;
  void DrawCheck(float x, float y, bool checked, uint32_t colour) const;
  void DrawRadio(float x, float y, bool on, uint32_t colour) const;
  void DrawArrowLeft(float x, float y, uint32_t colour) const;
  void DrawArrowRight(float x, float y, uint32_t colour) const;
  void DrawArrowUp(float x, float y, uint32_t colour) const;
  void DrawArrowDown(float x, float y, uint32_t colour) const;
  void DrawTreeOpen(float x, float y, uint32_t colour) const;
  void DrawTreeClosed(float x, float y, uint32_t colour) const;
  // "." the second check image, "+" the check image, else the empty box with a letter or digit
  // drawn twice in the fixed font.
  void DrawStateGlyph(float x, float y, uint32_t colour, char character) const;
  // Draw nothing.
  void DrawFocusFrame(const XRect& rect, int width) const;
  void DrawTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t c0, uint32_t c1,
                    uint32_t c2) const;

  enum Image {
    kCheckOff,
    kCheckOn,
    kCheckOn2,
    kRadioOff,
    kRadioOn,
    kArrowLeft,
    kArrowRight,
    kArrowUp,
    kArrowDown,
    kTreeOpen,
    kTreeClosed,
    kImageCount
  };
  XImage* GetImage(Image image) const { return mImages[image]; }

 private:
  void DrawImage(Image image, float x, float y, uint32_t colour) const;

  XImage* mImages[kImageCount] = {};
  int mAlpha = 255;
};
