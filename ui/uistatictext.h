#pragma once
// UIStaticText: a text in one font, a text id looked up in the string tables or a text set by
// code, drawn as one aligned line or wrapped into the element's width. While it is the element
// under the mouse it records the areas of its tooltip codes for the manager's tooltip.
#include "baselib/strings/blwstring.h"
#include "ui/uielement.h"

class UIStaticText : public UIElement {
 public:
  UIStaticText();

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool Validate(const XmlElement& element) override;
  const char* GetTypeName() const override { return "UIStaticText"; }
  bool Initialize() override;
  int Render(const UITransform& parent, int order) override;
  void Redraw() override;
  void AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const override;

  void SetTextID(const BLWString& id);
  void SetText(const BLWString& text);
  const BLWString& GetText() const { return mText; }
  const BLWString& GetTextID() const { return mTextId; }
  void SetSingleLine(bool single) {
    mSingleLine = single;
    Invalidate();
  }
  bool IsSingleLine() const { return mSingleLine; }
  void SetFont(const BLWString& font) {
    mFont = font;
    Invalidate();
  }
  const BLWString& GetFont() const { return mFont; }
  void SetHAlign(int align) {
    mHAlign = align;
    Invalidate();
  }
  void SetVAlign(int align) {
    mVAlign = align;
    Invalidate();
  }
  void SetColour(const Colour& colour) {
    if (colour == mColour) return;
    mColour = colour;
    Invalidate();
  }
  const Colour& GetColour() const { return mColour; }
  // The size: 1 is the font's height on a 768-line screen.
  float GetTextScale() const { return mTextHeight; }
  // Lays the text out within the element's width and shows it so (single line from then on);
  // the height (virtual units) and the line count.
  void WrapText(const BLWString& text, float& height, int& lines);
  // The text as one line, and laid out within the element's width (virtual units).
  float GetTextWidth() const;
  float GetTextHeight() const;
  float GetDrawnWidth() const { return mDrawnWidth; }
  float GetDrawnHeight() const { return mDrawnHeight; }

 private:
  // The font, scale and spacings at the text manager; false without one.
  bool PrepareText() const;

  BLWString mTextId, mText;
  bool mSingleLine = false;
  BLWString mFont;
  float mTextHeight = 1.0f, mCharSpacing = 0.0f, mLineSpacing = 0.0f;
  int mHAlign = 1, mVAlign = 1;
  Colour mColour = UIRgba(255, 255, 255);
  float mDrawnWidth = 0.0f, mDrawnHeight = 0.0f;
  bool mRoundCoordinates = true;
  UIPlacedText mPlacedText;
};
