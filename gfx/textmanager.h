#pragma once
// The text manager: fonts, and the text drawn through their screen masks.
#include "baselib/strings/blstring.h"
#include "baselib/core/singleton.h"
#include "engine/math/vcolorref.h"

class TextManager : public Singleton<TextManager> {
 public:
  TextManager();
  ~TextManager() override;

  // Selects the font for the next prints; false when it cannot be had.
  bool SetFont(const char* fontName);
  void SetCharSpacing(int spacing) { mCharSpacing = spacing; }
  void SetTextScale(float scale) { mTextScale = scale; }
  void SetColor(const VColorRef& color) { mColor = color; }
  // Queues a formatted text at (x, y) of the font layer with the draw order.
  void Print(int layer, float x, float y, int order, const char* format, ...);
  // Recycles last frame's text strips and hands the queued glyphs to the
  // fonts' screen masks.
  void UpdateScreenMasks();

  const BLString& GetFontName() const { return mFontName; }
  int GetCharSpacing() const { return mCharSpacing; }
  float GetTextScale() const { return mTextScale; }
  const VColorRef& GetColor() const { return mColor; }

 private:
  BLString mFontName;
  int mCharSpacing = 0;
  float mTextScale = 1.0f;
  VColorRef mColor;
};
