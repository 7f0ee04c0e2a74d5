// The scene grid's heights on every bundled map: the line down through each grid vertex meets the
// terrain where the walk along the terrain's cell tree meets it, bit for bit, so the heights the
// grid derives on a map or save load stay as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/vision.h"
#include "engine/scene/visheightfield.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/scenegrid.h"

namespace {

class TerrainHeightsTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    std::filesystem::create_directories(dir.File("base/Maps/default"));
    for (const char* map : kMaps) {
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
      const std::string floor = std::string(map).substr(0, std::strlen(map) - 3) + "zft";
      if (std::filesystem::exists(SourcePath("data/base/" + floor)))
        std::filesystem::copy_file(SourcePath("data/base/" + floor), dir.File("base/" + floor));
    }
  }
  static constexpr const char* kMaps[] = {"Maps/default/default.z4m", "Maps/tiny.z4m",     "Maps/town.z4m",
                                          "Maps/editorall.z4m",       "Maps/freeplay.z4m", "Maps/campaign.z4m",
                                          "Maps/multiplayer.z4m",     "Maps/m_sample.z4m"};
};

TEST_F(TerrainHeightsTest, EveryGridVertexOfEveryBundledMapMeetsTheTerrainAsTheTreeWalkDoes) {
  for (const char* map : kMaps) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:") + BLString(map).ToWide()));
    const VisHeightField_cl& field = Vision::HeightField;
    ASSERT_TRUE(field.IsValid());
    int different = 0, hits = 0;
    for (int row = 0; row < SceneGrid::kVertices; ++row)
      for (int column = 0; column < SceneGrid::kVertices; ++column) {
        // As the grid traces a vertex.
        const float x = column * SceneGrid::kCellSize - SceneGrid::kHalfExtent;
        const float y = row * SceneGrid::kCellSize - SceneGrid::kHalfExtent;
        const VisVector_cl o(x, y, 32000.0f), d(0.0f, 0.0f, -64000.0f);
        float t1 = -1, t2 = -1;
        VisVector_cl n1, n2;
        int tri1 = -1, tri2 = -1;
        const bool down = field.TraceLine(o, d, 1.0f, t1, n1, tri1);
        const bool tree = field.TraceLineAlongTree(o, d, 1.0f, t2, n2, tri2);
        hits += down ? 1 : 0;
        if (down != tree ||
            (down && (std::memcmp(&t1, &t2, sizeof t1) != 0 || std::memcmp(&n1, &n2, sizeof n1) != 0 || tri1 != tri2)))
          ++different;
      }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(hits, SceneGrid::kVertices * SceneGrid::kVertices);
  }
}

}  // namespace
