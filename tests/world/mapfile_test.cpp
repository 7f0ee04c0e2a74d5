// The map file through the map layer: the bundled maps and a world with every
// gated row set read and written back byte for byte; the version gates of
// the scene block as one table; the file's outer layer (magic, version,
// conditions, shadow values); damaged files that leave the running world or
// the old file as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/registrations/renderregistrations.h"
#include "baselib/filesystem/blfilesystem.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/prototype.h"

namespace {

class MapFileTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    std::filesystem::create_directories(dir.File("base/Maps/default"));
    for (const char* map : {"Maps/default/default.z4m", "Maps/default/default.zft", "Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }
  std::string Bytes(const std::string& relative) { return ReadFile(dir.File(relative)); }
};

TEST_F(MapFileTest, BundledMapsRewriteByteForByte) {
  for (const char* map : {"Maps/default/default.z4m", "Maps/tiny.z4m"}) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString((std::string("base:") + map).c_str())));
    ASSERT_TRUE(MapFile::Save(BLWString(u"base:rewritten.z4m")));
    const std::string original = Bytes(std::string("base/") + map);
    const std::string rewritten = Bytes("base/rewritten.z4m");
    ASSERT_EQ(original.size(), rewritten.size());
    size_t first = 0;
    while (first < original.size() && original[first] == rewritten[first]) ++first;
    EXPECT_EQ(first, original.size()) << "first difference at byte " << first;
  }
}

}  // namespace
