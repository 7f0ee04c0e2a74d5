/*
 * Holds one bitmap and places it over the element's rectangle. Every way of setting the bitmap
 * ends in SetBitmapObject, which swaps the references. Initialize settles the element's size and
 * the image's size from each other and from the texture. Render skips the work while an earlier
 * placing still holds, so the setters call Invalidate when they change something drawn.
 */
#include "ui/uistaticbitmap.h"

#include "baselib/console/console.h"
#include "gfx/vbitmap.h"
#include "ui/uibitmaps.h"
#include "ui/uiloadcontext.h"

UIStaticBitmap::~UIStaticBitmap() { UIReleaseBitmap(mBitmap); }

bool UIStaticBitmap::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() != 0) return UIElement::ProcessAttribute(context, name, value);
  const char16_t* text = value != nullptr ? value : u"";
  if (UIIsName(name, "image")) {
    // The image is loaded at once, perhaps before its size attributes are read; Initialize applies
    // the size again. A file that fails to load is logged and does not stop the element from
    // loading.
    ChangeBitmap(BLWString(text), true);
  } else if (UIIsName(name, "imagecolor")) {
    mColour = Colour(text);
  } else if (UIIsName(name, "fullsize")) {
    mFullSize = ParseBool(value);
  } else if (UIIsName(name, "imagewidth")) {
    return ReadFloat(name, value, mImageWidth);
  } else if (UIIsName(name, "imageheight")) {
    return ReadFloat(name, value, mImageHeight);
  } else if (UIIsName(name, "roundScreenCoordinates")) {
    mRoundScreen = ParseBool(value);
  } else if (UIIsName(name, "useClipping")) {
    mUseClipping = ParseBool(value);
  } else {
    return UIElement::ProcessAttribute(context, name, value);
  }
  return true;
}

// The names are compared in normalised form, and on a match applySize has no effect. The operation
// only names the caller in the log.
bool UIStaticBitmap::LoadBitmap(const BLWString& file, bool applySize, const char* operation) {
  if (mBitmap != nullptr && mBitmap->GetName() == NormaliseBitmapName(file)) return true;
  VBitmap* bitmap = UIGetBitmap(file);
  if (bitmap == nullptr) {
    LogPrintf("!UIStaticBitmap::%s: failed to load '%S'", operation, file.Text());
    return false;
  }
  SetBitmapObject(bitmap, applySize);
  UIReleaseBitmap(bitmap);  // SetBitmapObject holds its own reference
  return true;
}

bool UIStaticBitmap::SetBitmap(const BLWString& file, bool applySize) {
  return LoadBitmap(file, applySize, "SetBitmap");
}

bool UIStaticBitmap::ChangeBitmap(const BLWString& file, bool applySize) {
  return LoadBitmap(file, applySize, "ChangeBitmap");
}

void UIStaticBitmap::SetBitmapObject(VBitmap* bitmap, bool applySize) {
  if (bitmap == mBitmap) return;
  Invalidate();
  // The new bitmap is held before the old one is let go. Null may be passed to leave the element
  // empty, and Render then uses no order number.
  UIHoldBitmap(bitmap);
  UIReleaseBitmap(mBitmap);
  mBitmap = bitmap;
  if (mBitmap != nullptr) {
    mBitmap->SetWrapping(false, false);
    if (applySize) mBitmap->SetImageSize(mImageWidth, mImageHeight);
  }
}

void UIStaticBitmap::SetColour(const Colour& colour) {
  if (colour == mColour) return;
  mColour = colour;
  Invalidate();
}

void UIStaticBitmap::SetFullSize(bool full) {
  mFullSize = full;
  Invalidate();
}

void UIStaticBitmap::SetRoundScreenCoordinates(bool round) {
  mRoundScreen = round;
  Invalidate();
}

void UIStaticBitmap::SetImageWidth(float width) {
  Invalidate();
  mImageWidth = width;
  if (mBitmap != nullptr) mBitmap->SetImageSize(mImageWidth, mImageHeight);
}

void UIStaticBitmap::SetImageHeight(float height) {
  Invalidate();
  mImageHeight = height;
  if (mBitmap != nullptr) mBitmap->SetImageSize(mImageWidth, mImageHeight);
}

bool UIStaticBitmap::Initialize() {
  if (mBitmap != nullptr) {
    float w = 0.0f, h = 0.0f;
    // For each side of the element a given size wins, then the image size, then the texture's. A
    // 256 x 64 texture with imagewidth 100 and nothing else given makes the element 100 x 64.
    mBitmap->GetTextureSize(w, h);
    if (mImageWidth > 0.0f) w = mImageWidth;
    if (mImageHeight > 0.0f) h = mImageHeight;
    if (GetWidth() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), w, GetHeight());
    if (GetHeight() < 0.0f) mTransform.SetClip(mTransform.GetClipX(), mTransform.GetClipY(), GetWidth(), h);
  }
  // This has to follow the sizing above, since an image size not given is taken from the finished
  // element: in that example the image height becomes 64.
  if (mImageWidth < 0.0f) mImageWidth = GetWidth();
  if (mImageHeight < 0.0f) mImageHeight = GetHeight();
  if (mBitmap != nullptr && !mFullSize) mBitmap->SetImageSize(mImageWidth, mImageHeight);
  return UIElement::Initialize();
}

int UIStaticBitmap::Render(const UITransform& parent, int order) {
  if (mSleeping || mBitmap == nullptr) return order;
  // A bitmap held elsewhere too may have been placed there since.
  const bool own = mBitmap->GetRefCount() == 1;
  // The result is the same as after a full placing, so the elements that follow keep their order
  // numbers.
  if (own && IsPlaced(parent, order)) return order + 1;
  BeginPlacing();
  UITransform t = mTransform;
  t.Combine(parent);
  // Only the local copy loses its clip, the parent's part included; mTransform keeps its own.
  if (!mUseClipping) t.SetUnlimitedClip();
  t.DrawBitmap(mBitmap, 0.0f, 0.0f, GetWidth(), GetHeight(), mColour, mRoundScreen);
  mBitmap->SetOrder(order);
  // A shared bitmap is left dirty, so the next frame places it again.
  if (own)
    Placed(parent, order, order + 1);
  else
    mDirty = true;
  return order + 1;
}

void UIStaticBitmap::HideVisuals() {
  if (mBitmap != nullptr) mBitmap->SetVisible(false);
  // Without this the next Render could take the bitmap as still placed and leave it hidden.
  Invalidate();
}
