/*
 * Holds a colour as four 8-bit channels, converts it to and from one 32-bit value, and defines
 * named constants. A default colour is opaque white, and alpha is opaque unless given.
 */
#pragma once
// An 8-bit RGBA colour.

#include <cstdint>

class VColorRef {
 public:
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr VColorRef() = default;
  constexpr VColorRef(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  void SetRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) { r = red; g = green; b = blue; a = alpha; }
  // Packed as red in the low byte, then green, blue, alpha.
  constexpr uint32_t GetPacked() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
  // Inverse of GetPacked; each cast keeps only the low byte of the shifted value. 0xFF0000FF gives
  // red 255, green 0, blue 0, alpha 255, which equals V_RGBA_RED.
  static VColorRef FromPacked(uint32_t v) {
    return VColorRef(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24));
  }
  // Alpha takes part, so two colours that differ only in opacity are unequal.
  bool operator==(const VColorRef& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const VColorRef& o) const { return !(*this == o); }
};

// The standard colours.
inline constexpr VColorRef V_RGBA_WHITE(255, 255, 255, 255);
inline constexpr VColorRef V_RGBA_GREY(128, 128, 128, 255);
inline constexpr VColorRef V_RGBA_BLACK(0, 0, 0, 255);
inline constexpr VColorRef V_RGBA_RED(255, 0, 0, 255);
inline constexpr VColorRef V_RGBA_YELLOW(255, 255, 0, 255);
inline constexpr VColorRef V_RGBA_GREEN(0, 255, 0, 255);
inline constexpr VColorRef V_RGBA_CYAN(0, 255, 255, 255);
inline constexpr VColorRef V_RGBA_BLUE(0, 0, 255, 255);
inline constexpr VColorRef V_RGBA_PURPLE(255, 0, 255, 255);
