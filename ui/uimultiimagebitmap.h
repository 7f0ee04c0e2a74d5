#pragma once
// UIMultiImageBitmap: one piece of a nine-part frame. A bone keeps its size; a flesh piece
// stretches to its share ("amount") of what the bones of its row or column leave.
#include "ui/uistaticbitmap.h"

class UIMultiImageBitmap : public UIStaticBitmap {
 public:
  enum Kind { kUnset = -1, kFlesh = 0, kBone = 1 };

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIMultiImageBitmap"; }

  void SetKind(int kind) { mKind = kind; }
  int GetKind() const { return mKind; }
  bool IsBone() const { return mKind == kBone; }
  float GetAmount() const { return mAmount; }

 private:
  int mKind = kUnset;
  float mAmount = 100.0f;
};
