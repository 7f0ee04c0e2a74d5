/*
 * Turns the scene's terrain areas into weighted texture layers for the engine's height field.
 * Collect groups the polygons by terrain type, has Weights rasterise each group onto the sample
 * grid, then ranks and cuts the list. Apply clears the old layers, loads each texture and fills
 * the engine's layer slots in that ranking.
 */
#include "world/groundlayers.h"

#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "engine/scene/visheightfield.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/terrainmanager.h"
#include "world/terraintype.h"

std::vector<uint8_t> GroundLayers::Weights(const std::vector<const Polygon*>& areas, int columns, int rows,
                                           float originX, float originY, float spacing) {
  // The negated comparison also turns away a NaN spacing, before anything divides by it.
  if (columns <= 0 || rows <= 0 || !(spacing > 0.0f)) return {};
  std::vector<uint8_t> inside(size_t(columns) * size_t(rows), 0);
  // A third of the spacing puts the nine points at the centres of a 3 x 3 split of the sample's
  // square.
  const float step = spacing / 3.0f;
  for (const Polygon* area : areas) {
    if (area == nullptr || area->GetVertexCount() < 3) continue;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto* n = area->GetVertices().GetHead(); n != nullptr; n = n->next) {
      x0 = std::min(x0, n->value->x), x1 = std::max(x1, n->value->x);
      y0 = std::min(y0, n->value->y), y1 = std::max(y1, n->value->y);
    }
    // An infinite bound must not reach the int conversions below, whose result would be undefined.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) continue;
    // The samples whose points may lie in the area's box.
    const int i0 = std::max(0, int(std::floor((x0 - originX) / spacing)) - 1);
    // The extra sample on each side covers points that lie a step away from their sample. With
    // origin -16384 and spacing 128, a box from x 0 to 256 scans columns 127 to 131. A box wholly
    // beside the grid leaves an empty range.
    const int i1 = std::min(columns - 1, int(std::ceil((x1 - originX) / spacing)) + 1);
    const int j0 = std::max(0, int(std::floor((y0 - originY) / spacing)) - 1);
    const int j1 = std::min(rows - 1, int(std::ceil((y1 - originY) / spacing)) + 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        uint8_t& count = inside[size_t(j) * size_t(columns) + size_t(i)];
        uint8_t here = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (area->IsInside(originX + float(i) * spacing + float(dx) * step,
                               originY + float(j) * spacing + float(dy) * step))
              ++here;
        // Areas of one type that overlap count once.
        count = std::max(count, here);
      }
  }
  // Adding 4 rounds to the nearest weight: 1 point gives 28, 5 give 142 and 9 give 255.
  for (uint8_t& w : inside) w = uint8_t((int(w) * 255 + 4) / 9);
  return inside;
}

std::vector<GroundLayers::Layer> GroundLayers::Collect(const EScene& scene) {
  std::vector<Layer> layers;
  if (TerrainManager::IsDestroyed()) return layers;
  const TerrainManager* types = TerrainManager::GetInstance();
  std::vector<std::vector<const Polygon*>> areas;
  for (auto* n = scene.mVirtualObjects.First(); n != nullptr; n = scene.mVirtualObjects.Next(n)) {
    const EVirtualObject* object = n->value;
    const TerrainType* type = types->Find(object->GetTerrain().mName);
    if (type == nullptr || type->mGroundTexture.IsEmpty()) continue;
    size_t k = 0;
    while (k < layers.size() && !(layers[k].type == type->mName)) ++k;
    if (k == layers.size()) {
      Layer layer;
      layer.type = type->mName;
      layer.texture = type->mGroundTexture;
      layer.tile = type->mGroundTile;
      layers.push_back(layer);
      areas.emplace_back();
    }
    // areas[k] belongs to layers[k], so both grow together. The pointers lead into the scene's
    // objects and are used only within this call.
    areas[k].push_back(&object->mPolygon);
  }
  for (size_t k = 0; k < layers.size(); ++k) {
    layers[k].weights = Weights(areas[k], kSamples, kSamples, kOrigin, kOrigin, kSpacing);
    layers[k].covered =
        int(std::count_if(layers[k].weights.begin(), layers[k].weights.end(), [](uint8_t w) { return w > 0; }));
  }
  // Sorting must wait until the weights are in, because areas is not reordered with the layers.
  // Types with equal cover keep the order in which the scene named them.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.covered > b.covered; });
  if (layers.size() > size_t(kMaxLayers)) {
    for (size_t k = kMaxLayers; k < layers.size(); ++k)
      LogPrintf("?Ground layers: the ground of terrain type %s is left out (more than %d types)", layers[k].type.Text(),
                kMaxLayers);
    layers.resize(kMaxLayers);
  }
  return layers;
}

void GroundLayers::Apply(const EScene& scene) {
  if (!Vision::IsInitialized()) return;
  Vision::HeightField.ClearLayers();
  if (!Vision::HeightField.IsValid()) return;
  int next = 0;
  for (const Layer& layer : Collect(scene)) {
    BLString file = BLString("mod:/") + layer.texture;
    VTextureObject* texture = Vision::TextureManager.Load2DTexture(file.Text());
    if (texture == nullptr || texture->GetTextureWidth() <= 0) {
      LogPrintf("?Ground layers: the ground texture %s of terrain type %s cannot be loaded", file.Text(),
                layer.type.Text());
      continue;
    }
    // The slot number advances only on success, so a layer that fails leaves no gap. A type
    // already cut by Collect does not move up in its place.
    if (Vision::HeightField.SetLayer(next, texture, layer.tile, layer.weights.data(), layer.weights.size())) ++next;
  }
}
