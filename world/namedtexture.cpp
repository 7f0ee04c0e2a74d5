/*
 * Loads a texture from the joined folder and name and holds the result, which stays null until a
 * load succeeds.
 */
#include "world/namedtexture.h"

#include "engine/core/vision.h"

NamedTexture::NamedTexture(const char* folder, const char* name) : mFolder(folder), mName(name) {}

NamedTexture::~NamedTexture() = default;

bool NamedTexture::Load() {
  if (!Vision::IsInitialized()) return false;
  // The engine reports a texture it cannot load.
  mTexture = Vision::TextureManager.Load2DTexture(GetPath().Text());
  return mTexture != nullptr;
}

bool NamedTexture::SetTexture(const char* name, const char* folder) {
  mName = name != nullptr ? name : "";
  mFolder = folder != nullptr ? folder : "";
  // Cleared before loading, because Load returns early without touching it while the engine is not
  // initialized.
  mTexture = static_cast<VTextureObject*>(nullptr);
  return Load();
}
