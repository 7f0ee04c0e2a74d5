#pragma once
// XRect: a rectangle of the tool windows in screen pixels (y down): corner x, y, width, height.

struct XRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

  XRect() = default;
  XRect(float left, float top, float width, float height) : x(left), y(top), w(width), h(height) {}

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  // px >= x, py >= y, px < x + w and py < y + h.
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  // The overlap of the two; all zero when they do not overlap.
  static XRect Intersect(const XRect& a, const XRect& b);
  bool operator==(const XRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

inline XRect XRect::Intersect(const XRect& a, const XRect& b) {
  const float left = a.x > b.x ? a.x : b.x;
  const float top = a.y > b.y ? a.y : b.y;
  const float right = a.Right() < b.Right() ? a.Right() : b.Right();
  const float bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
  if (!(right > left) || !(bottom > top)) return XRect();
  return XRect(left, top, right - left, bottom - top);
}
