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
  const BLString& GetName() const { return mName; }
  const BLString& GetFolder() const { return mFolder; }
  // Another file: the new folder and name are kept and loaded; false when the engine cannot load
  // it (the names stay, the old texture goes).
  bool SetTexture(const char* name, const char* folder);

 private:
  BLString mFolder;
  BLString mName;
  VTextureObjectPtr mTexture;
};
