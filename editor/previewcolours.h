#pragma once
// The colours of the prototype editors' own controls: lighter and darker shades that keep the
// differences between the channels (the brightest or darkest channel stops at its limit).
#include <algorithm>
#include <cstdint>

namespace PreviewColours {

constexpr uint32_t kBase = 0xffd8e0e8u;  // alpha 255, red 216, green 224, blue 232

inline uint32_t Shift(uint32_t colour, int amount) {
  int c[3] = {int((colour >> 16) & 0xff) + amount, int((colour >> 8) & 0xff) + amount, int(colour & 0xff) + amount};
  const int high = std::max({c[0], c[1], c[2]}), low = std::min({c[0], c[1], c[2]});
  const int fix = high > 255 ? 255 - high : (low < 0 ? -low : 0);
  for (int& v : c) v = std::clamp(v + fix, 0, 255);
  return (colour & 0xff000000u) | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | uint32_t(c[2]);
}
inline uint32_t Lighten(uint32_t colour, int amount) { return Shift(colour, amount); }
inline uint32_t Darken(uint32_t colour, int amount) { return Shift(colour, -amount); }

}  // namespace PreviewColours
