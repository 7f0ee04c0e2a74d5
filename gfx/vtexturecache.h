#pragma once
// The cache of the game's textures.
class VTextureCache {
 public:
  // Reloads every cached texture's shader texture; logs each one not found.
  static void ReInitAll();
  static int GetCount();
};
