#pragma once
// One-frame screen texts.

#include "engine/math/vcolorref.h"
#include "engine/math/visvector.h"

class VisMessage_cl {
 public:
  // Draws a text for the next frame at the pixel (x, y) (top left of the text).
  void Print(int layer, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
  // A text centred at a world point.
  void DrawMessage3D(const char* text, const VisVector_cl& pos, int fontSize = 1);
  void SetTextColor(const VColorRef& c) { m_Color = c; }
  const VColorRef& GetTextColor() const { return m_Color; }

 private:
  VColorRef m_Color;
};
