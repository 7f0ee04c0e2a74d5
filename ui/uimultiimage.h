#pragma once
// UIMultiImage: a resizable frame made of pieces: a top and a bottom row and a left and a right
// column of bones and flesh, a background inset by offsets and a box for the contents. Layout
// places the pieces for a size, never below what the bones need.
#include <vector>

#include "ui/uicontainer.h"

class UIMultiImageBitmap;
class UIMultiImageCenterBitmap;
class UIMultiImageContents;

class UIMultiImage : public UIContainer {
 public:
  enum List { kTopRow, kBottomRow, kLeftColumn, kRightColumn, kListCount };

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  bool ProcessSubElement(UILoadContext& context, const XmlElement& element) override;
  const char* GetTypeName() const override { return "UIMultiImage"; }
  bool Initialize() override;
  void Clear() override;

  void Layout(float width, float height);
  // The layout for contents of the size (the contents' offsets added).
  void SetContentsSize(float width, float height);
  float GetLayoutWidth() const { return mLayoutWidth; }
  float GetLayoutHeight() const { return mLayoutHeight; }
  float GetContentsWidth() const;
  float GetContentsHeight() const;
  const std::vector<UIMultiImageBitmap*>& GetList(int list) const { return mLists[list]; }
  UIMultiImageCenterBitmap* GetBackground() const { return mBackground; }
  UIMultiImageContents* GetContents() const { return mContents; }

 protected:
  // The registered classes of the pieces, the background and the contents; a game frame built on
  // this one names its own.
  virtual const char* PieceClass() const { return "UIMultiImageBitmap"; }
  virtual const char* BackgroundClass() const { return "UIMultiImageCenterBitmap"; }
  virtual const char* ContentsClass() const { return "UIMultiImageContents"; }

 private:
  static int ListFromName(const char16_t* name);
  // Lays a list out along x (or y) from start over the length, at the other coordinate.
  void LayoutList(int list, bool alongX, float start, float length);

  std::vector<UIMultiImageBitmap*> mLists[kListCount];  // children, in layout order
  UIMultiImageCenterBitmap* mBackground = nullptr;      // a child
  UIMultiImageContents* mContents = nullptr;            // a child
  float mLayoutWidth = -1.0f, mLayoutHeight = -1.0f;
};
