/*
 * Paints a prototype's cached preview over a gradient and holds one reference to the cache entry
 * behind it. Draw lays down the background first, so the control still shows its frame while the
 * entry has no picture. Entries are acquired, exchanged and requested in DrawPicture; the static
 * helpers take the holder's entry pointer by reference and update it in place.
 */
#include "editor/prototypethumbnail.h"

#include "editor/editor.h"
#include "editor/previewcache.h"
#include "editor/previewcolours.h"
#include "engine/render/vistextureobject.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

PrototypeThumbnail::PrototypeThumbnail(const XRect& rect, const char* caption) : XControl(rect, caption) {
  mColour = PreviewColours::kBase;
}

PrototypeThumbnail::~PrototypeThumbnail() { ReleaseEntry(mEntry); }

// Clears the holder's pointer even when the editor or its cache is already gone, so a second call
// does nothing.
void PrototypeThumbnail::ReleaseEntry(PreviewCacheEntry*& entry) {
  if (entry == nullptr) return;
  if (gEditor != nullptr && gEditor->GetPreviewCache() != nullptr) gEditor->GetPreviewCache()->Release(entry);
  entry = nullptr;
}

void PrototypeThumbnail::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  if (prototype == nullptr) ReleaseEntry(mEntry);
}

void PrototypeThumbnail::DrawBackground(const XRect& rect, uint32_t topLeft, uint32_t bottomRight) {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  skin->FillGradient(rect, topLeft, bottomRight, 2);
  skin->DrawFrame(rect, 0xff000000u);
}

void PrototypeThumbnail::DrawPicture(const XRect& rect, Prototype* prototype, PreviewCacheEntry*& entry) {
  PreviewCache* cache = gEditor != nullptr ? gEditor->GetPreviewCache() : nullptr;
  if (prototype == nullptr || cache == nullptr) return;
  // After SetPrototype changed to another prototype, the old entry is given back here; acquiring
  // over it would lose its reference.
  if (entry != nullptr && entry->prototype != prototype) ReleaseEntry(entry);
  if (entry == nullptr) entry = cache->Acquire(prototype);
  cache->Request(entry);
  VTextureObject* picture = entry->slot != nullptr ? entry->slot->GetTarget() : nullptr;
  XPainter* painter = XGUI::GetPainter();
  if (picture == nullptr || painter == nullptr) return;
  painter->UnbindTexture();
  painter->BindTexture(picture);
  // The target's rows run bottom-up.
  painter->DrawTexturedQuad(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 0.0f, 1.0f, 1.0f, 0.0f, 0xffffffffu);
  painter->UnbindTexture();
}

void PrototypeThumbnail::Draw() {
  DrawBackground(mRect, PreviewColours::Lighten(mColour, 32), PreviewColours::Darken(mColour, 32));
  DrawPicture(mRect, mPrototype, mEntry);
}
