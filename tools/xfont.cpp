/*
 * Reads a bitmap font from a file into one texture and a table of 256 glyphs, then measures and
 * draws text with it. Load reads the bytes and Parse checks them before it replaces the current
 * glyphs and texture. Measure and Draw walk the text with the same decoder and both handle line
 * breaks, tabs and "&" according to the flags. Parse has to succeed before the widths and the
 * height mean anything.
 */
#include "tools/xfont.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

namespace {

constexpr size_t kXffHeaderSize = 19;
// Larger files are not read into memory: the largest texture and every glyph code twice over.
constexpr int32_t kXffMaxFileSize = 19 + 17 * 512 + 4 * XFont::kMaxTextureSize * XFont::kMaxTextureSize;

// Built byte by byte, because the rectangles follow the one-byte codes and may start at any
// address.
uint32_t XffU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int32_t XffI32(const uint8_t* p) { return static_cast<int32_t>(XffU32(p)); }

// The character at text[i] and the bytes it takes: a two-byte UTF-8 sequence of a code up to
// 255 is that code; a longer sequence a code without a glyph (256, drawn as glyph 0); any other
// byte its own code.
inline int XffNextCharacter(const unsigned char* text, int i, int length, int* code) {
  const unsigned char b = text[i];
  // No sequence starts below 0xC2: a plain byte (or a stray one) is its own code.
  if (b < 0xC2) {
    *code = b;
    return 1;
  }
  // The length bound keeps a sequence cut off by the end of the text from being read past it.
  auto continuation = [&](int k) { return i + k < length && (text[i + k] & 0xC0) == 0x80; };
  if (b >= 0xC2 && b <= 0xDF && continuation(1)) {
    // The bytes C3 A9 give (3 << 6) | 0x29 = 233; C4 80 gives 256, the first code without a glyph.
    const int c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
    *code = c <= 255 ? c : 256;
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF && continuation(1) && continuation(2)) {
    *code = 256;
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
    *code = 256;
    return 4;
  }
  *code = b;
  // A lead byte without its continuation bytes lands here, so a lone E9 in one-byte text is still
  // drawn as code 233.
  return 1;
}

int gXffTextureCounter = 0;

}  // namespace

XFont::XFont() = default;

XFont::~XFont() { FreeTexture(); }

void XFont::FreeTexture() {
  if (mTexture == nullptr) return;
  mTexture->Release();
  // The texture is the font's own (a name of its own): it goes with its last holder.
  if (mTexture->GetRefCount() == 0) delete mTexture;
  mTexture = nullptr;
}

bool XFont::Load(const char* file) {
  const BLWString name(file != nullptr ? file : "");
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* f = fs != nullptr ? fs->Open(name, BLFM_READ) : nullptr;
  if (f == nullptr) {
    LogPrintf("?Font load failed: %S", name.Text());
    return false;
  }
  const int32_t size = f->GetSize();
  std::vector<uint8_t> bytes;
  // The size is checked before the buffer is made, so a negative or huge one allocates nothing. An
  // empty file passes here, but Parse refuses it.
  bool read = size >= 0 && size <= kXffMaxFileSize;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    read = size == 0 || f->Read(bytes.data(), size) == size;
  }
  BLFileSystem::Close(f);
  if (!read || !Parse(bytes.data(), bytes.size())) {
    LogPrintf("?Font load failed: %S", name.Text());
    return false;
  }
  LogPrintf("Font loaded: %S", name.Text());
  return true;
}

bool XFont::Parse(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < kXffHeaderSize) return false;
  const uint32_t w = XffU32(bytes + 7), h = XffU32(bytes + 11), n = XffU32(bytes + 15);
  // At least one glyph is required, because glyph 0 stands in for every code the file lacks.
  if (w == 0 || h == 0 || w > kMaxTextureSize || h > kMaxTextureSize || n == 0) return false;
  const uint64_t pixels = uint64_t(w) * h * 4;
  // Each glyph takes 17 bytes, one for its code and 16 for its rectangle. Dividing the remaining
  // size bounds the count before any pointer is built from it.
  if (uint64_t(n) > (size - kXffHeaderSize) / 17) return false;
  // A 1 by 1 texture with one glyph needs 19 + 17 + 4 = 40 bytes; extra bytes at the end are
  // ignored.
  const uint64_t needed = kXffHeaderSize + uint64_t(n) * 17 + pixels;
  if (needed > size) return false;

  const uint8_t* codes = bytes + kXffHeaderSize;
  const uint8_t* rects = codes + n;
  const uint8_t* texels = rects + size_t(n) * 16;
  // Width and height become the advance and the line height, so they are bounded here, before
  // anything of the old font is touched.
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t gw = XffI32(rects + i * 16 + 8), gh = XffI32(rects + i * 16 + 12);
    if (gw < 0 || gh < 0 || gw > kMaxTextureSize || gh > kMaxTextureSize) return false;
  }

  std::vector<uint8_t> rgba(static_cast<size_t>(pixels));
  for (size_t i = 0; i < static_cast<size_t>(pixels); i += 4) {
    // The little-endian word rotated left by 8 bits: red b3, green b0, blue b1, alpha b2.
    rgba[i] = texels[i + 3];
    rgba[i + 1] = texels[i];
    rgba[i + 2] = texels[i + 1];
    rgba[i + 3] = texels[i + 2];
  }
  // The counter gives each parsed font a texture name of its own, also when the same file is
  // loaded twice.
  const BLString textureName = BLString::Printf("<xff font %d>", ++gXffTextureCounter);
  VTextureObject* texture =
      Vision::TextureManager.CreateEmpty(textureName.Text(), static_cast<int>(w), static_cast<int>(h));
  if (texture != nullptr) {
    texture->SetPixels(static_cast<int>(w), static_cast<int>(h), std::move(rgba));
    texture->SetNearestFiltering(true);
    texture->AddRef();
  }
  // The old texture goes only now, so a file refused above leaves the previous font usable.
  FreeTexture();
  mTexture = texture;

  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float height = 0.0f;
  for (int c = 0; c < 256; ++c) {
    uint32_t index = 0;
    // The first entry with the code wins; without one, index stays 0 and the code takes the file's
    // first glyph.
    for (uint32_t i = 0; i < n; ++i)
      if (codes[i] == c) {
        index = i;
        break;
      }
    const uint8_t* r = rects + index * 16;
    const float x = static_cast<float>(XffI32(r)), y = static_cast<float>(XffI32(r + 4));
    const float gw = static_cast<float>(XffI32(r + 8)), gh = static_cast<float>(XffI32(r + 12));
    Glyph& g = mGlyphs[c];
    g.s0 = x / fw;
    g.t1 = (y + gh) / fh;
    // The space keeps its advance, but its texture area is empty and its height does not count for
    // the line height.
    if (c == 32) {
      g.s1 = g.s0;
      g.t0 = g.t1;
    } else {
      g.s1 = (x + gw) / fw;
      g.t0 = y / fh;
      if (gh > height) height = gh;
    }
    g.advance = gw;
  }
  mHeight = height;
  return true;
}

float XFont::Measure(const char* text, int length, int flags) const {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const int total = static_cast<int>(std::strlen(text));
  float width = 0.0f, widest = 0.0f;
  const float stop = TabStop();
  for (int i = 0; i < length;) {
    int c = 0;
    // Decoded against the whole text, not the prefix, so a prefix that ends inside a sequence
    // still counts the whole character.
    const int step = XffNextCharacter(s, i, total, &c);
    width += CharWidth(c > 255 ? 0 : c);
    if (c == '\n' && (flags & kMultiLine) != 0) {
      // The width was added above for every character; line breaks, tabs and a single "&" take
      // theirs back.
      width -= CharWidth('\n');
      if (width > widest) widest = width;
      width = 0.0f;
    } else if (c == '\t' && (flags & kNoTabs) == 0) {
      width -= CharWidth('\t');
      // Moves to the next stop: with stops every 40, a width of 50 gives 50 + 40 - 10 = 80, and a
      // width of 80 gives 120.
      if (stop > 0.0f) width = width + stop - std::fmod(width, stop);
    } else if (c == '&' && (flags & kLiteralAmpersand) == 0) {
      // In "&&" the first "&" keeps its width and the second loses it, so the pair counts as one
      // character.
      if (i + 1 >= total || s[i + 1] != '&') width -= CharWidth('&');
    }
    i += step;
  }
  // The last line has no line break to record it, so it is compared with the widest here.
  if ((flags & kMultiLine) != 0 && widest > width) return widest;
  return width;
}

float XFont::TextWidth(const char* text, int flags) const {
  if (text == nullptr) return 0.0f;
  return Measure(text, static_cast<int>(std::strlen(text)), flags);
}

float XFont::PrefixWidth(const char* text, int n, int flags) const {
  if (text == nullptr || n <= 0) return 0.0f;
  const int length = static_cast<int>(std::strlen(text));
  return Measure(text, n < length ? n : length, flags);
}

float XFont::TextHeight(const char* text, int flags) const {
  if ((flags & kMultiLine) == 0 || text == nullptr) return mHeight;
  // Each line break adds a line, also one at the very end: "a\n" is two lines high.
  int lines = 1;
  for (const char* p = text; *p != 0; ++p)
    if (*p == '\n') ++lines;
  return mHeight * static_cast<float>(lines);
}

int XFont::Draw(float x, float y, const char* text, int flags) const {
  if (text == nullptr || *text == 0) return 0;
  XPainter* painter = XGUI::GetPainter();
  if (painter == nullptr) return 0;
  // Whole pixels keep the nearest-filtered glyphs sharp; 10.5 becomes 11.
  x = std::floor(x + 0.5f);
  y = std::floor(y + 0.5f);
  const float start = x;
  XSkin* skin = XGUI::GetSkin();
  const uint32_t colour = skin != nullptr ? skin->ApplyAlpha(mColour) : mColour;
  painter->BindTexture(mTexture);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const int total = static_cast<int>(std::strlen(text));
  const float stop = TabStop();
  int count = 0;
  // y is captured by reference, so the quads follow when a line break moves it down.
  auto quad = [&](int c, float at) {
    const Glyph& g = mGlyphs[c];
    painter->DrawTexturedQuad(at, y, at + g.advance, y + mHeight, g.s0, g.t0, g.s1, g.t1, colour);
  };
  for (int i = 0; i < total;) {
    int c = 0;
    const int step = XffNextCharacter(s, i, total, &c);
    i += step;
    if (c > 255) c = 0;
    if (c == '\n') {
      if ((flags & kMultiLine) != 0) {
        x = start;
        y += mHeight;
      }
      continue;
    }
    if (c == '\t') {
      if ((flags & kNoTabs) == 0 && stop > 0.0f) {
        // Measured from the line's start, so the stops do not depend on where the text is drawn.
        const float dx = x - start;
        x = start + dx + stop - std::fmod(dx, stop);
      }
      continue;
    }
    if (c == '&' && (flags & kLiteralAmpersand) == 0) {
      if (i >= total || s[i] != '&') {
        // x does not advance, so the next character is drawn over the underscore; the underscore
        // is not counted either.
        quad('_', x);  // underlines the next character
        continue;
      }
      // Skips the second "&"; the first is then drawn as an ordinary character.
      ++i;  // "&&": one "&"
    }
    if (c < 32) continue;
    quad(c, x);
    x += mGlyphs[c].advance;
    ++count;
  }
  painter->UnbindTexture();
  return count;
}
