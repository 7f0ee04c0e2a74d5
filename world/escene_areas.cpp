// EScene: the map areas' share of the scene: rebuilding the liquids and
// detail polygons for the detail level, the terrain's colour map for the
// detail polygons' shader.
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "world/detailpolygon.h"
#include "world/escene.h"
#include "world/liquid.h"

void EScene::RefreshDetailObjects() {
  for (auto* n = mLiquids.First(); n != nullptr; n = mLiquids.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
  for (auto* n = mDetailPolygons.First(); n != nullptr; n = mDetailPolygons.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
}

bool EScene::GetTerrainColourMap(VTextureObject*& texture, float mapping[4]) {
  texture = nullptr;
  if (mShaderTextureFile.Length() == 0 || !Vision::IsInitialized()) return false;
  texture = Vision::TextureManager.Load2DTexture(mShaderTextureFile.Text());
  if (texture == nullptr) return false;
  // The colour map spans the grid's square of 32768 units around the origin.
  mapping[0] = mapping[1] = 1.0f / 32768.0f;
  mapping[2] = 1.0f;
  mapping[3] = 0.5f;
  return true;
}
