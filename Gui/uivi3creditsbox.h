#pragma once
// UIVi3CreditsBox: a box that fills itself from a UTF-16 text file, one static text per line
// stacked at a fixed line height, each made from the layout's "texttemplate".
#include <vector>

#include "baselib/strings/blwstring.h"
#include "ui/uibox.h"

class XmlElement;

class UIVi3CreditsBox : public UIBox {
 public:
  static constexpr int kMaxLineChars = 255;
  // The largest credits file read.
  static constexpr int kMaxFileBytes = 1 << 20;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool ProcessSubElement(UILoadContext& context, const XmlElement& element) override;
  bool Initialize() override;
  void Clear() override;
  const char* GetTypeName() const override { return "UIVi3CreditsBox"; }

  float GetLineHeight() const { return mLineHeight; }
  // The height of the stacked lines, empty ones included.
  float GetContentHeight() const { return mContentHeight; }
  // The lines of UTF-16 little-endian bytes: ended by 10 or 0, without 13 and U+FEFF, at most
  // 255 characters each; a last line without an end counts when it holds a character.
  static std::vector<BLWString> SplitLines(const unsigned char* bytes, size_t size);

 private:
  BLWString mFile;
  float mLineHeight = -1.0f;
  float mContentHeight = 0.0f;
  const XmlElement* mTemplate = nullptr;  // while the layout loads
};
