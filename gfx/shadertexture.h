#pragma once
// ShaderTexture: the scene's painted ground-shader texture, a picture file of
// its own that the map names: loaded from its folder, name and extension, and
// written back to the same file when it was painted since. The name comes from
// a map, so it names a device of the file system (which keeps it inside) or a
// relative place in the data folders without "..".
#include "baselib/strings/blwstring.h"
#include "engine/render/vistextureobject.h"

class ShaderTexture {
 public:
  // Loads folder + name + extension (the folder with its device, "mod:/Textures/"); the name
  // is kept even when the file cannot be loaded (false, logged), so that a map written back
  // still names it.
  bool Load(const BLWString& folder, const BLWString& name, const BLWString& extension);
  // No file, no texture.
  void Clear();
  // Folder, name and extension joined again; empty when none is set.
  BLWString GetFileName() const { return mFolder + mName + mExtension; }
  VTextureObject* GetTexture() const { return mTexture; }
  // Painting marks it; a load or a save clears the mark.
  void MarkChanged() { mChanged = true; }
  bool IsChanged() const { return mChanged; }
  // Writes the pixels when painted since the load (a ".tga" file, 32 bits, rows from the top);
  // true when nothing had to be written. Another extension, a missing texture or a failed write
  // answer false (logged).
  bool Save();

 private:
  BLWString mFolder, mName, mExtension;
  VTextureObjectPtr mTexture;
  bool mChanged = false;
};
