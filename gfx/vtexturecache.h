#pragma once
// VTextureCache: one VTexture per texture name (names compare without regard to case). After a
// map load or unload the engine's textures are fetched again by name.
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class VTexture;

class VTextureCache : public Singleton<VTextureCache> {
 public:
  // The instance while one exists; never creates it.
  static VTextureCache* GetExisting() { return sExisting; }

  VTextureCache();
  // Drops the cache's reference of every texture.
  ~VTextureCache() override;

  // The cached texture of the name, or a new one; null (nothing cached) when the engine has no
  // such texture, so a missing texture is looked up again at every request. The caller holds a
  // reference and gives it back with Release.
  VTexture* GetTexture(const BLString& name);
  // The cached texture or null, without loading and without a reference for the caller.
  VTexture* FindTexture(const BLString& name) const;
  // Gives the caller's reference back and clears the pointer. The cache forgets the name (when
  // it still maps to this texture); other holders keep a usable texture until they release.
  void Release(VTexture*& texture);
  // VTexture::ReInit of every cached texture.
  void ReInitAll();
  int GetCount() const { return mTextures.GetCount(); }

 private:
  maptree<BLString, VTexture*> mTextures;
  static inline VTextureCache* sExisting = nullptr;
};
