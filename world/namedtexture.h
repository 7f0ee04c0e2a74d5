#pragma once
// A texture the scene keeps by folder and file name (the day-light colour
// gradient, the highlight texture), loaded through the engine.
#include "baselib/strings/blstring.h"
#include "engine/render/vistextureobject.h"

class NamedTexture {
 public:
  NamedTexture(const char* folder, const char* name);
  ~NamedTexture();
  NamedTexture(const NamedTexture&) = delete;
  NamedTexture& operator=(const NamedTexture&) = delete;

  // Loads folder + name; false when the engine cannot.
  bool Load();
  // Null while not loaded.
  VTextureObject* GetTexture() const { return mTexture; }
  BLString GetPath() const { return mFolder + mName; }

 private:
  BLString mFolder;
  BLString mName;
  VTextureObjectPtr mTexture;
};
