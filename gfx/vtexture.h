#pragma once
// VTexture: a named engine texture handed out by VTextureCache, reference counted. The cache
// holds one reference; every holder that got it from GetTexture holds one and gives it back
// with VTextureCache::Release. The last reference deletes it.
#include "baselib/core/refcounted.h"
#include "baselib/strings/blstring.h"
#include "engine/render/vistextureobject.h"

class VTexture : public RefCounted {
 public:
  // Asks the engine for the texture; without it prints (while s_debug is set)
  // "?VTexture::VTexture(\"%s\"): texture not found".
  explicit VTexture(const BLString& name);
  ~VTexture() override;

  // Asks the engine again (after a map load or unload).
  void ReInit();
  const BLString& GetName() const { return mName; }
  VTextureObject* GetTextureObject() const { return mTexture; }

  void OnFinalRelease() override { delete this; }

 private:
  BLString mName;
  VTextureObjectPtr mTexture;
};
