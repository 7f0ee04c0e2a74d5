#pragma once
// Colour: an RGBA colour of four bytes, with the float conversion, the packed
// RGBA layout and the text form "rrggbb" or "rrggbb:aa".
#include <cstdint>

class Colour {
 public:
  Colour() = default;  // all channels 0
  Colour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
  Colour(float red, float green, float blue, float alpha) { SetF(red, green, blue, alpha); }
  explicit Colour(const char* text) { Parse(text); }
  explicit Colour(const char16_t* text) { Parse(text); }

  uint8_t GetRed() const { return mRed; }
  uint8_t GetGreen() const { return mGreen; }
  uint8_t GetBlue() const { return mBlue; }
  uint8_t GetAlpha() const { return mAlpha; }
  void SetRed(uint8_t v) { mRed = v; }
  void SetGreen(uint8_t v) { mGreen = v; }
  void SetBlue(uint8_t v) { mBlue = v; }
  void SetAlpha(uint8_t v) { mAlpha = v; }
  void SetAlphaF(float alpha) { mAlpha = FromFloat(alpha); }
  void SetF(float red, float green, float blue, float alpha);

  // Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
  uint32_t GetRGBA32() const;

  // "rrggbb[:aa]" in hexadecimal; an unreadable colour part gives FFFFFF and
  // an unreadable alpha FF, so an empty text is opaque white.
  void Parse(const char* text);
  void Parse(const char16_t* text);

  void SetWhite() { mRed = mGreen = mBlue = mAlpha = 255; }
  void Clear() { mRed = mGreen = mBlue = mAlpha = 0; }
  bool IsZero() const { return (mRed | mGreen | mBlue | mAlpha) == 0; }

  bool operator==(const Colour& o) const {
    return mRed == o.mRed && mGreen == o.mGreen && mBlue == o.mBlue && mAlpha == o.mAlpha;
  }
  bool operator!=(const Colour& o) const { return !(*this == o); }

  // Each channel times the other's / 255, truncated.
  void Modulate(const Colour& other);
  // Each channel moves by floor((other - channel) * t + 0.5).
  void Lerp(const Colour& other, float t);

  // The low 8 bits of floor(value * 255.999); not clamped.
  static uint8_t FromFloat(float value);

 private:
  void SetFromNumbers(uint32_t rgb, uint32_t alpha);

  uint8_t mRed = 0;
  uint8_t mGreen = 0;
  uint8_t mBlue = 0;
  uint8_t mAlpha = 0;
};

// ARGB words (alpha in bits 24-31), as the tool windows and the prototype editors keep them.
// Red, green and blue move by n together; when one would leave 0..255 all three shift back by
// the same amount, which keeps the hue. Alpha stays.
uint32_t DarkenColor(uint32_t argb, int n);
uint32_t LightenColor(uint32_t argb, int n);
