/*
 * Draws the mouse cursor as a bitmap and moves it by the mouse's motion. Init centres the position
 * and takes the mouse exclusively, Update adds the motion and places the bitmap, and Release gives
 * the mouse back. The image and the overlay share one position and hotspot, and mOverlayOff
 * decides which of the two may be seen. Each loader remembers that it has tried, so a missing file
 * is not looked for again on every frame.
 */
#include "ui/uisoftwarecursor.h"

#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/vbitmap.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"
#include "ui/uibitmaps.h"
#include "ui/uivirtualscreen.h"

namespace {

DeviceMouse* SoftwareCursorMouse() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr ? input->GetSystemMouse() : nullptr;
}

bool EngineHasScene() { return Vision::IsInitialized() && Vision::Game.GetContainerEntity() != nullptr; }

}  // namespace

UISoftwareCursor::UISoftwareCursor()
    : mImageFile(u"base:UI/Game/Icons/cursor/cursor_default01.dds"),
      mOverlayFile(u"base:UI/Game/Icons/cursor/missing.dds") {}

UISoftwareCursor::~UISoftwareCursor() {
  UIReleaseBitmap(mImage);
  UIReleaseBitmap(mOverlay);
}

VBitmap* UISoftwareCursor::LoadImage() {
  if (mImageTried) return mImage;
  // The try is not marked yet, so calls made before there is a scene are simply repeated later.
  if (!EngineHasScene()) return nullptr;
  mImageTried = true;
  mImage = UIGetBitmap(mImageFile);
  if (mImage == nullptr) {
    LogPrintf("?Could not find software mouse cursor image '%S'", mImageFile.Text());
    return nullptr;
  }
  mImage->SetTransparency(2, 1.0f);
  mImage->SetOrder(kImageOrder);
  mImage->SetPos(static_cast<float>(mX - mHotspotX), static_cast<float>(mY - mHotspotY));
  mImage->SetVisible(mShown && mOverlayOff);
  return mImage;
}

VBitmap* UISoftwareCursor::LoadOverlay() {
  if (mOverlayTried) return mOverlay;
  if (!EngineHasScene()) return nullptr;
  mOverlayTried = true;
  if (LoadImage() == nullptr) return nullptr;
  mOverlay = UIGetBitmap(mOverlayFile);
  if (mOverlay == nullptr) {
    LogPrintf("?Could not find software mouse cursor image '%S'", mOverlayFile.Text());
    return nullptr;
  }
  mOverlay->SetTransparency(2, 1.0f);
  mOverlay->SetOrder(kOverlayOrder);
  mOverlay->SetPos(static_cast<float>(mX - mHotspotX), static_cast<float>(mY - mHotspotY));
  // The overlay starts hidden; ApplyVisibility shows it when its turn comes.
  mOverlay->SetVisible(false);
  return mOverlay;
}

void UISoftwareCursor::ApplyVisibility() {
  if (mImage != nullptr) mImage->SetVisible(mShown && mOverlayOff);
  if (mOverlay != nullptr) mOverlay->SetVisible(mShown && !mOverlayOff);
}

bool UISoftwareCursor::Init() {
  mX = static_cast<int>(UIScreenWidth() * 0.5f);
  mY = static_cast<int>(UIScreenHeight() * 0.5f);
  // The system pointer is hidden and the motion raw while the interface draws its own.
  if (DeviceMouse* mouse = SoftwareCursorMouse()) mouse->SetExclusive(true);
  LoadImage();
  if (mOverlay != nullptr) mOverlay->SetVisible(false);
  // DoShow fails while the image cannot be loaded, for instance before there is a scene. Update
  // does not move the cursor while mShown is false.
  mShown = DoShow();
  return true;
}

// Only the image is required; a missing overlay does not make this fail.
bool UISoftwareCursor::DoShow() {
  LoadImage();
  LoadOverlay();
  if (mImage == nullptr) return false;
  mShown = true;
  ApplyVisibility();
  return true;
}

bool UISoftwareCursor::DoHide() {
  if (LoadImage() == nullptr) return true;
  mImage->SetVisible(false);
  if (mOverlay != nullptr) mOverlay->SetVisible(false);
  return true;
}

void UISoftwareCursor::Release() {
  UIReleaseBitmap(mImage);
  // Clearing the mark lets the next LoadImage fetch the image again. The overlay is kept, only
  // hidden.
  mImageTried = false;
  if (mOverlay != nullptr) mOverlay->SetVisible(false);
  if (DeviceMouse* mouse = SoftwareCursorMouse()) mouse->SetExclusive(false);
}

void UISoftwareCursor::SetOverlayOff(bool off) {
  mOverlayOff = off;
  // PlaceMasks does not move the overlay while it is off, so it has to catch up with the position
  // before it is shown.
  if (!off && mOverlay != nullptr)
    mOverlay->SetPos(static_cast<float>(mX - mHotspotX), static_cast<float>(mY - mHotspotY));
  ApplyVisibility();
}

// Only the numbers change here. The bitmaps follow at the next placing, and Update does the
// clamping.
void UISoftwareCursor::SetPosition(int x, int y) {
  mX = x;
  mY = y;
}

bool UISoftwareCursor::SetImage(const char16_t* file, int hotspotX, int hotspotY) {
  const BLWString name(file != nullptr ? file : u"");
  if (mImage != nullptr) {
    // For the same file a new hotspot is ignored too. If no image is loaded, the same name is
    // tried again.
    if (mImageFile == name) return false;
    UIReleaseBitmap(mImage);
  }
  mImageFile = name;
  // The hotspot has to be set before LoadImage, which places the new image by it.
  mHotspotX = hotspotX;
  mHotspotY = hotspotY;
  mImageTried = false;
  LoadImage();
  return true;
}

// The position is that of the hotspot, not of the image's corner: position (100, 50) with hotspot
// (4, 2) puts the corner at (96, 48).
void UISoftwareCursor::PlaceMasks() {
  const float x = static_cast<float>(mX - mHotspotX), y = static_cast<float>(mY - mHotspotY);
  if (mImage != nullptr) mImage->SetPos(x, y);
  if (!mOverlayOff && mOverlay != nullptr) mOverlay->SetPos(x, y);
}

void UISoftwareCursor::Update() {
  DeviceMouse* mouse = SoftwareCursorMouse();
  // LoadImage is also what brings the image in once a scene exists. Motion read while frozen is
  // not added to the position.
  if (mFrozen || mouse == nullptr || LoadImage() == nullptr || !mShown) return;
  // The hand's motion, whatever the frame's length (a slow frame scaled it twice over before), the
  // sum then kept on the screen (in float, so no motion overflows the position).
  const float x = static_cast<float>(mX) + static_cast<float>(mouse->GetMotionX());
  const float y = static_cast<float>(mY) + static_cast<float>(mouse->GetMotionY());
  // On a screen 1920 wide x stays within 0 to 1919. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp requires.
  mX = static_cast<int>(std::clamp(x, 0.0f, std::max(0.0f, UIScreenWidth() - 1.0f)));
  mY = static_cast<int>(std::clamp(y, 0.0f, std::max(0.0f, UIScreenHeight() - 1.0f)));
  PlaceMasks();
}
