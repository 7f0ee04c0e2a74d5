#pragma once
// The fixture of placement, movement and paths: the engine on the null
// backend with the bundled prototypes, a scene whose terrain is a height
// map (flat at 100, above the empty map's ground at 0, unless a test shapes
// it).
#include <vector>

#include "tests/world/objectfixture.h"
#include "world/escene.h"

class MoveFixture : public ObjectEngineFixture {
 protected:
  static constexpr int kTexels = 513;
  static constexpr float kFlat = 100.0f;

  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    ShapeTerrain([](int, int) { return Texel(kFlat); });
  }

  // The height map from a texel function (u, v), then the vertices again.
  template <class Texel>
  void ShapeTerrain(Texel texel) {
    std::vector<uint16_t> values(size_t(kTexels) * kTexels);
    for (int v = 0; v < kTexels; ++v)
      for (int u = 0; u < kTexels; ++u) values[size_t(v) * kTexels + size_t(u)] = texel(u, v);
    ASSERT_TRUE(gScene->SetHeightMap(kTexels, kTexels, values.data()));
    gScene->UpdateTerrainVertices(0, 0, 512, 512);
  }

  // A texel value of a height.
  static uint16_t Texel(float height) { return uint16_t((height + 782.0f) * 16.0f + 20000.0f); }

  EGenericObject* Box(const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
    return Create(u"mod:Prototypes/Objects/Misc/box.z4p", position);
  }
};
