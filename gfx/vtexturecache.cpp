#include "gfx/vtexturecache.h"

// The cache holds no textures yet.
void VTextureCache::ReInitAll() {}
int VTextureCache::GetCount() { return 0; }
