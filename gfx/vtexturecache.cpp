/*
 * Hands out textures by name and counts references: the map holds one for a cached texture, and
 * GetTexture adds one for its caller. Release gives the caller's back and ends the cache's hold
 * too.
 */
#include "gfx/vtexturecache.h"

#include "gfx/vtexture.h"

VTextureCache::VTextureCache() { sExisting = this; }

VTextureCache::~VTextureCache() {
  if (sExisting == this) sExisting = nullptr;
  for (auto* n = mTextures.First(); n != nullptr; n = mTextures.Next(n)) n->value->Release();
  mTextures.Clear();
}

VTexture* VTextureCache::GetTexture(const BLString& name) {
  if (auto* n = mTextures.Find(name)) {
    n->value->AddRef();
    return n->value;
  }
  auto* texture = new (std::nothrow) VTexture(name);
  if (texture == nullptr) return nullptr;
  if (texture->GetTextureObject() == nullptr) {
    delete texture;
    return nullptr;
  }
  texture->AddRef();  // the cache's
  if (mTextures.Insert(name, texture) == nullptr) {
    delete texture;
    return nullptr;
  }
  texture->AddRef();  // the caller's
  return texture;
}

VTexture* VTextureCache::FindTexture(const BLString& name) const {
  auto* n = mTextures.Find(name);
  return n != nullptr ? n->value : nullptr;
}

void VTextureCache::Release(VTexture*& texture) {
  if (texture == nullptr) return;
  VTexture* t = texture;
  texture = nullptr;
  // With two callers three references are out: the first Release removes the entry and drops two,
  // the second drops the last. The pointer is compared because the name may by then map to a newer
  // texture.
  if (auto* n = mTextures.Find(t->GetName()); n != nullptr && n->value == t) {
    mTextures.RemoveAt(n);
    t->Release();  // the cache's
  }
  t->Release();  // the caller's
}

void VTextureCache::ReInitAll() {
  mTextures.Lock(true);
  for (auto* n = mTextures.First(); n != nullptr; n = mTextures.Next(n)) n->value->ReInit();
  mTextures.Lock(false);
}
