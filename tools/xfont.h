#pragma once
// XFont: a bitmap font of the tool windows, read from an .xff file: one texture holding the
// glyph images and 256 glyphs by character code. Texts are measured and drawn glyph by glyph; a
// single "&" underlines the character after it (the accelerator letter).
//
// .xff (little-endian, no alignment): 7 header bytes (not read), u32 texture width W, u32 height
// H, u32 glyph count N, N character codes (one byte each), N glyph rectangles (i32 x, y, w, h in
// texture pixels), W x H pixels of 4 bytes (b0, b1, b2, b3), read as red = b3, green = b0,
// blue = b1, alpha = b2.
#include <cstddef>
#include <cstdint>

class VTextureObject;

class XFont {
 public:
  // Text flags.
  enum Flags {
    kNoTabs = 1,            // a tab measures by its own advance and is not drawn
    kMultiLine = 2,         // a newline starts a new line
    kLiteralAmpersand = 4,  // "&" is an ordinary glyph
  };
  static constexpr int kMaxTextureSize = 4096;

  struct Glyph {
    float s0 = 0.0f, t0 = 0.0f, s1 = 0.0f, t1 = 0.0f;
    float advance = 0.0f;
  };

  // Empty glyphs, height 13, white.
  XFont();
  virtual ~XFont();
  XFont(const XFont&) = delete;
  XFont& operator=(const XFont&) = delete;

  // "Font loaded: %S", or "?Font load failed: %S" (the font stays as it was).
  bool Load(const char* file);
  // The bytes of an .xff file; false for a damaged one, whose texture and glyphs are not taken.
  bool Parse(const uint8_t* bytes, size_t size);

  void SetColor(uint32_t colour) { mColour = colour; }
  uint32_t GetColor() const { return mColour; }
  float GetHeight() const { return mHeight; }
  float CharWidth(int character) const { return mGlyphs[character & 0xFF].advance; }
  float TextWidth(const char* text, int flags = 0) const;
  // The width of the first n bytes of the text.
  float PrefixWidth(const char* text, int n, int flags = 0) const;
  // The line height, times the line count with kMultiLine.
  float TextHeight(const char* text, int flags = 0) const;
  // Draws from (x, y), snapped to whole pixels; the number of glyphs drawn.
  int Draw(float x, float y, const char* text, int flags = 0) const;
  // The tab stops lie this far apart: the advance of "W" times 8, plus 1.
  float TabStop() const { return CharWidth('W') * 8.0f + 1.0f; }

  const Glyph& GetGlyph(int character) const { return mGlyphs[character & 0xFF]; }
  VTextureObject* GetTexture() const { return mTexture; }

 private:
  float Measure(const char* text, int length, int flags) const;
  void FreeTexture();

  VTextureObject* mTexture = nullptr;  // one reference held
  Glyph mGlyphs[256];
  float mHeight = 13.0f;
  uint32_t mColour = 0xffffffffu;
};
