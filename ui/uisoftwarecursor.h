#pragma once
// UISoftwareCursor: an image that the interface draws itself at orders -39998 (the image) and
// -39999 (the overlay over it), moved by the mouse's raw motion and kept on the screen. The
// system pointer is hidden and the mouse in relative mode meanwhile. Images load lazily, once
// the engine has a scene.
#include "baselib/strings/blwstring.h"
#include "ui/uimousecursor.h"

class VBitmap;

class UISoftwareCursor : public UIMouseCursor {
 public:
  static constexpr int kImageOrder = -39998;
  static constexpr int kOverlayOrder = -39999;

  UISoftwareCursor();
  ~UISoftwareCursor() override;

  bool DoShow() override;
  bool DoHide() override;
  bool IsSoftware() const override { return true; }
  bool Init() override;
  void Release() override;
  void SetOverlayOff(bool off) override;
  void GetPosition(int& x, int& y) const override {
    x = mX;
    y = mY;
  }
  void Update() override;
  // False, changing nothing, when the file is the one shown already.
  bool SetImage(const char16_t* file, int hotspotX, int hotspotY) override;
  void Freeze() override { mFrozen = true; }
  void Unfreeze() override { mFrozen = false; }
  virtual void SetPosition(int x, int y);

  VBitmap* GetImage() const { return mImage; }
  VBitmap* GetOverlay() const { return mOverlay; }
  bool IsFrozen() const { return mFrozen; }
  bool IsOverlayOff() const { return mOverlayOff; }
  int GetHotspotX() const { return mHotspotX; }
  int GetHotspotY() const { return mHotspotY; }
  const BLWString& GetImageFile() const { return mImageFile; }

 private:
  VBitmap* LoadImage();
  VBitmap* LoadOverlay();
  void PlaceMasks();
  void ApplyVisibility();

  int mX = 0, mY = 0;
  BLWString mImageFile;
  VBitmap* mImage = nullptr;
  VBitmap* mOverlay = nullptr;
  bool mImageTried = false, mOverlayTried = false;
  int mHotspotX = 0, mHotspotY = 0;
  bool mOverlayOff = true;
  bool mFrozen = false;
  BLWString mOverlayFile;
};
