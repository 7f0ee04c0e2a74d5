/*
 * Colours are kept as four bytes and converted here from floats, packed numbers and text. Both
 * Parse overloads share one template that yields an RGB number and an alpha, which SetFromNumbers
 * then splits. Modulate and Lerp work on each channel alone, while DarkenColor and LightenColor
 * move the three colour channels of a packed ARGB value together.
 */
#include "baselib/core/colour.h"

#include <algorithm>
#include <cmath>

namespace {

template <class Ch>
bool IsSpace(Ch c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class Ch>
int HexDigit(Ch c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a hexadecimal number as scanf's %x does: leading white space, an
// optional sign and "0x". False when no digit is there.
template <class Ch>
bool ReadHex(const Ch*& p, uint32_t& out) {
  // Reading goes through a local pointer, so a failure leaves both p and out as they were.
  const Ch* s = p;
  while (IsSpace(*s)) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // The prefix is skipped only when a digit follows; "0x" alone reads as 0 and stops at the x.
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && HexDigit(s[2]) >= 0) s += 2;
  if (HexDigit(*s) < 0) return false;
  uint64_t value = 0;
  for (; HexDigit(*s) >= 0; ++s) {
    value = value * 16 + static_cast<uint64_t>(HexDigit(*s));
    // Pinning the value just above 32 bits keeps long input from overflowing the 64-bit sum.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull + 1;  // saturates below
  }
  uint32_t v = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
  // A minus wraps modulo 2^32: "-1" gives 0xFFFFFFFF.
  out = negative ? 0u - v : v;
  p = s;
  return true;
}

template <class Ch>
void ParseText(const Ch* text, uint32_t& rgb, uint32_t& alpha) {
  // Opaque white is the result for null or unreadable text. "FF8000:80" gives red 255, green 128,
  // blue 0 and alpha 128; "FF8000" or "FF8000:" keeps alpha 255.
  rgb = 0xFFFFFF;
  alpha = 0xFF;
  if (text == nullptr) return;
  const Ch* p = text;
  if (!ReadHex(p, rgb)) return;
  if (*p != ':') return;
  ++p;
  ReadHex(p, alpha);
}

}  // namespace

uint8_t Colour::FromFloat(float value) {
  // 1.0 gives 255 and 0.5 gives 127. Values outside 0 to 1 wrap instead of clamping: 1.5 scales to
  // 383, whose low byte is 127.
  const float scaled = std::floor(value * 255.999f);
  // The negated test also catches NaN, which fails every comparison; casting such values to an
  // integer would be undefined.
  if (!(scaled > -9.2e18f && scaled < 9.2e18f)) return 0;  // not finite or far out of range
  return static_cast<uint8_t>(static_cast<int64_t>(scaled) & 0xFF);
}

void Colour::SetF(float red, float green, float blue, float alpha) {
  mRed = FromFloat(red);
  mGreen = FromFloat(green);
  mBlue = FromFloat(blue);
  mAlpha = FromFloat(alpha);
}

uint32_t Colour::GetRGBA32() const {
  // Red is the lowest byte here, the reverse of SetFromNumbers: channels 1, 2, 3, 4 pack to
  // 0x04030201.
  return static_cast<uint32_t>(mRed) | (static_cast<uint32_t>(mGreen) << 8) | (static_cast<uint32_t>(mBlue) << 16) |
         (static_cast<uint32_t>(mAlpha) << 24);
}

void Colour::SetFromNumbers(uint32_t rgb, uint32_t alpha) {
  // Red comes from bits 16 to 23; anything above them in rgb is dropped.
  mRed = static_cast<uint8_t>(rgb >> 16);
  mGreen = static_cast<uint8_t>(rgb >> 8);
  mBlue = static_cast<uint8_t>(rgb);
  mAlpha = static_cast<uint8_t>(alpha);
}

void Colour::Parse(const char* text) {
  uint32_t rgb, alpha;
  ParseText(text, rgb, alpha);
  SetFromNumbers(rgb, alpha);
}

void Colour::Parse(const char16_t* text) {
  uint32_t rgb, alpha;
  ParseText(text, rgb, alpha);
  SetFromNumbers(rgb, alpha);
}

void Colour::Modulate(const Colour& o) {
  // 255 leaves the other factor unchanged and the division rounds down: 128 by 128 gives 64.
  mRed = static_cast<uint8_t>(mRed * o.mRed / 255);
  mGreen = static_cast<uint8_t>(mGreen * o.mGreen / 255);
  mBlue = static_cast<uint8_t>(mBlue * o.mBlue / 255);
  mAlpha = static_cast<uint8_t>(mAlpha * o.mAlpha / 255);
}

namespace {

uint8_t LerpChannel(uint8_t from, uint8_t to, float t) {
  const int difference = static_cast<int>(to) - static_cast<int>(from);
  // Rounds to the nearest step, halves upwards: from 10 to 20 at 0.25 the step is 3, giving 13;
  // from 20 to 10 it is -2, giving 18.
  const float step = std::floor(static_cast<float>(difference) * t + 0.5f);
  if (!(step > -1e9f && step < 1e9f)) return from;  // t not finite or absurdly large
  // A t outside 0 to 1 can wrap: from 200 to 250 at 2 reaches 300, stored as 44.
  return static_cast<uint8_t>(from + static_cast<int>(step));
}

}  // namespace

void Colour::Lerp(const Colour& o, float t) {
  mRed = LerpChannel(mRed, o.mRed, t);
  mGreen = LerpChannel(mGreen, o.mGreen, t);
  mBlue = LerpChannel(mBlue, o.mBlue, t);
  mAlpha = LerpChannel(mAlpha, o.mAlpha, t);
}

namespace {

// The three colour channels moved by delta and shifted back into range by the excess of the
// channel that left it furthest.
uint32_t ShiftArgbChannels(uint32_t argb, int delta) {
  int c[3] = {static_cast<int>((argb >> 16) & 0xFF) + delta, static_cast<int>((argb >> 8) & 0xFF) + delta,
              static_cast<int>(argb & 0xFF) + delta};
  const int low = std::min({c[0], c[1], c[2]});
  const int high = std::max({c[0], c[1], c[2]});
  int shift = 0;
  if (low < 0) shift = -low;
  // Channels 240, 128, 16 moved by 32 become 272, 160, 48; the shift of -17 gives 255, 143, 31, so
  // their differences survive.
  if (high > 255) shift = 255 - high;
  // Alpha passes through untouched.
  uint32_t result = argb & 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    const int v = std::clamp(c[i] + shift, 0, 255);
    result |= static_cast<uint32_t>(v) << (16 - 8 * i);
  }
  return result;
}

}  // namespace

// A negative n lightens instead.
uint32_t DarkenColor(uint32_t argb, int n) { return ShiftArgbChannels(argb, -n); }

uint32_t LightenColor(uint32_t argb, int n) { return ShiftArgbChannels(argb, n); }
