/*
 * Pairs each bitmap an element holds with one reference: UIGetBitmap and UIHoldBitmap add it,
 * UIReleaseBitmap gives it back.
 */
#include "ui/uibitmaps.h"

#include "gfx/bitmapmanager.h"
#include "gfx/vbitmap.h"

VBitmap* UIGetBitmap(const BLWString& file) {
  BitmapManager* manager = BitmapManager::GetInstance();
  if (manager == nullptr || file.IsEmpty()) return nullptr;
  VBitmap* bitmap = manager->GetBitmap(file, 1, 2);
  if (bitmap == nullptr) return nullptr;
  bitmap->SetWrapping(false, false);
  bitmap->AddRef();
  return bitmap;
}

void UIHoldBitmap(VBitmap* bitmap) {
  if (bitmap != nullptr) bitmap->AddRef();
}

void UIReleaseBitmap(VBitmap*& bitmap) {
  if (bitmap == nullptr) return;
  // Hidden first, because the bitmap may no longer be ours to touch after Release.
  bitmap->SetVisible(false);
  // The last reference gives the bitmap back to the manager.
  bitmap->Release();
  bitmap = nullptr;
}
