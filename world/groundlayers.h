#pragma once
// GroundLayers: the map's areas of a terrain type that has a ground texture
// (its virtual objects) handed to the engine's terrain as its ground layers,
// each type one layer weighted by how much of the ground around a terrain
// sample its areas cover.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"

class EScene;
class Polygon;

class GroundLayers {
 public:
  // One layer as handed over: the type, its texture, the units the texture
  // repeats over and the weight of every sample.
  struct Layer {
    BLString type;
    BLString texture;
    float tile = 512.0f;
    std::vector<uint8_t> weights;
    int covered = 0;  // samples of weight above 0
  };

  // The weight of each sample (columns x rows from (originX, originY),
  // spacing apart, row by row): 255 x the share of nine points spread
  // over the sample's square that lie inside one of the closed areas.
  static std::vector<uint8_t> Weights(const std::vector<const Polygon*>& areas, int columns, int rows, float originX,
                                      float originY, float spacing);
  // The layers of the scene's virtual objects whose terrain types (looked up
  // by name in the terrain types) name a ground texture, the ones that cover
  // the most samples first, at most kMaxLayers.
  static std::vector<Layer> Collect(const EScene& scene);
  // Hands the layers to the engine's terrain (none clears them); a texture
  // that cannot be loaded leaves its layer out (logged).
  static void Apply(const EScene& scene);

  static constexpr int kMaxLayers = 4;
  // The engine terrain's samples.
  static constexpr int kSamples = 257;
  static constexpr float kOrigin = -16384.0f;
  static constexpr float kSpacing = 128.0f;
};
