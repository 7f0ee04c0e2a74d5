#pragma once
// UIStaticBitmap: one bitmap over the element's rectangle in a colour. Without "fullsize" it
// shows image width x image height texels of the texture (by default its own size, unscaled);
// with it the whole texture is stretched over the element.
#include "baselib/strings/blwstring.h"
#include "ui/uielement.h"

class VBitmap;

class UIStaticBitmap : public UIElement {
 public:
  UIStaticBitmap() = default;
  ~UIStaticBitmap() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIStaticBitmap"; }
  bool Initialize() override;
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;

  // True without change when the bitmap shown has the name already; false (logged) when the
  // file cannot be loaded, the old bitmap staying.
  bool SetBitmap(const BLWString& file, bool applySize);
  bool ChangeBitmap(const BLWString& file, bool applySize);
  // Shows a bitmap from elsewhere (one reference taken); the old one is hidden and given back.
  void SetBitmapObject(VBitmap* bitmap, bool applySize);
  VBitmap* GetBitmap() const { return mBitmap; }
  void SetImageWidth(float width);
  void SetImageHeight(float height);
  float GetImageWidth() const { return mImageWidth; }
  float GetImageHeight() const { return mImageHeight; }
  void SetColour(const Colour& colour);
  void SetFullSize(bool full);
  void SetRoundScreenCoordinates(bool round);

 private:
  bool LoadBitmap(const BLWString& file, bool applySize, const char* operation);

  VBitmap* mBitmap = nullptr;  // one reference held
  Colour mColour = UIRgba(255, 255, 255);
  bool mFullSize = false;
  float mImageWidth = -1.0f, mImageHeight = -1.0f;
  bool mRoundScreen = false;
  bool mUseClipping = true;
};
