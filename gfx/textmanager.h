#pragma once
// TextManager: every screen text of the game in the game's bitmap fonts. Texts are laid out in
// lines within a width (word wrap), measured, rewrapped and drawn at any angle; each glyph is a
// frame of the screen mask of its font page. Drawing is deferred: the frames collected during a
// frame reach the engine at UpdateScreenMasks. Link texts ("§{name}") leave rectangles that
// FindLinkAt answers for.
#include <cstdint>
#include <vector>

#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vcolorref.h"

class Font;
struct FontStripSet;
struct FontGlyph;

struct TextLinkRegion {
  char16_t name[64] = {0};
  float x = 0, y = 0, width = 0, height = 0;
  int order = 0;
};

class TextManager : public Singleton<TextManager> {
 public:
  static constexpr int kPaletteSize = 100;
  static constexpr int kMaxQueue = 1024;
  static constexpr int kMaxLinks = 4;
  static constexpr int kFormatLimit = 1023;

  TextManager();
  ~TextManager() override;

  void Init() {}
  // Makes the font current, loading it first when the manager has none of that name (names
  // compare without regard to case); null only when memory runs out.
  Font* SetFont(const BLWString& name);
  Font* GetCurrentFont() const { return mCurrent; }
  // Makes a font of the manager current again without looking up its name: valid while the
  // font count of ClearFonts is the one seen when the font was had.
  void SetCurrentFont(Font* font) { mCurrent = font; }
  uint32_t GetFontClears() const { return mFontClears; }
  // "base:Fonts/default", loaded on first use.
  Font* GetDefaultFont();
  void ClearFonts();
  int GetFontCount() const { return mFonts.GetCount(); }

  void SetTextHeight(float pixels) {
    mFixedHeight = pixels;
    mScale = -1.0f;
  }
  void SetTextScale(float factor) {
    mScale = factor;
    mFixedHeight = -1.0f;
  }
  float GetTextHeight() const;
  float GetSpacingPixels() const;
  void SetCharSpacing(float percent) { mCharSpacing = percent; }
  void SetLineSpacing(float percent) { mLineSpacing = percent; }
  void SetColor(const VColorRef& colour) { mColour = colour; }
  const VColorRef& GetColor() const { return mColour; }
  void EnableRounding() { mRound = true; }
  void DisableRounding() { mRound = false; }
  void EnableLinkRegions() { mLinksDisabled = false; }
  void DisableLinkRegions() { mLinksDisabled = true; }
  void ResetPalette(const VColorRef& colour);
  void SetPaletteColour(int index, const VColorRef& colour);
  // The entry (0 .. kPaletteSize - 1); a transparent black outside.
  VColorRef GetPaletteColour(int index) const {
    return index >= 0 && index < kPaletteSize ? mPalette[index] : VColorRef(0, 0, 0, 0);
  }
  // The text colour for -1, else the palette entry (the text colour for other indices).
  VColorRef GetColourRef(int index) const;

  float GetTextWidth(const BLWString& text);
  float GetTextWidth(const char* text) { return GetTextWidth(BLWString(text)); }
  float GetTextWidthF(const char16_t* format, ...);
  float GetTextWidthF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void MeasureText(const BLWString& text, float width, float& height, int& lines);
  void WrapText(const BLWString& text, float width, BLWString& out, float& height, int& lines);
  // Clip sizes below -1e11 mean the screen's width or height.
  void DrawText(const BLWString& text, int order, float x, float y, float width, float clipX, float clipY,
                float clipWidth, float clipHeight, float angle);
  // Without wrapping; a line break still starts a new line below.
  void DrawLine(float x, float y, int order, float angle, float clipX, float clipY, float clipWidth, float clipHeight,
                const BLWString& text);
  // At angle 0 with the whole screen as clip.
  void DrawLineAt(float x, float y, int order, const BLWString& text);
  void DrawLineAt(float x, float y, int order, const char* text) { DrawLineAt(x, y, order, BLWString(text)); }
  void DrawLineAtF(float x, float y, int order, const char16_t* format, ...);
  void DrawLineAtF(float x, float y, int order, const char* format, ...) __attribute__((format(printf, 5, 6)));

  // Once per frame: the collected frames go to the engine.
  void UpdateScreenMasks();
  // Every font's strips recycled, frames-applied cleared (before a loop draws its own text).
  void RecycleStrips();
  // The link under the point (smallest draw order, the first on a tie) or null; every query
  // empties the link list.
  const TextLinkRegion* FindLinkAt(float x, float y);
  void AddLinkRegion(float x, float y, float width, float height, int order, const char16_t* name);
  int GetLinkRegionCount() const { return static_cast<int>(mLinks.size()); }

  // Console commands "PrecacheFont" and "UncacheFonts".
  static bool PrecacheFontCommand(const BLString& args);
  static bool UncacheFontsCommand(const BLString& args);

 private:
  struct Entry {
    char16_t code;
    bool expansion;
    int colour;
    int link;
  };
  struct Layout;
  // A layout in the current font, size and spacing that breaks lines at rightLimit; the caller
  // deletes it.
  Layout* NewLayout(float rightLimit);
  void Flow(Layout& l, const BLWString& text);
  void AddGlyph(Layout& l, const Entry& e);
  void Flush(Layout& l);
  void BreakLine(Layout& l);
  void Emit(Layout& l, const Entry& e);
  float Advance(const Entry& e, float height);
  void AddFrame(FontStripSet* set, const FontGlyph& g, float x, float y, float w, float h, float clipX, float clipY,
                float clipW, float clipH, const VColorRef& colour, float ox, float oy, float angle,
                const char16_t* link, int order);
  void RecycleIfApplied();
  Font* FindFont(const BLWString& name) const;

  list<Font*> mFonts;
  uint32_t mFontClears = 0;
  Font* mCurrent = nullptr;
  Font* mDefault = nullptr;
  float mFixedHeight = 16.0f;
  float mScale = -1.0f;
  float mCharSpacing = 0.0f;
  float mLineSpacing = 0.0f;
  VColorRef mColour{255, 255, 255, 255};
  bool mRound = true;
  bool mFramesApplied = true;
  VColorRef mPalette[kPaletteSize];
  std::vector<TextLinkRegion> mLinks;
  bool mLinksDisabled = false;
  TextLinkRegion mFound;
};
