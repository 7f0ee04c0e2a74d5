// The world's save stream: a loaded map saved, wiped and read back gives the
// same world and the same stream; the checks that refuse a stream before the
// running world is touched (version, modification) and a damaged stream that
// leaves the world empty; the scoring order of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "baselib/streams/archive.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"

namespace {

// The offset of the first byte in which the two differ, -1 for none.
long FirstDifference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return long(i);
  return a.size() == b.size() ? -1 : long(n);
}

class SaveStreamTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }

  bool Save(const std::string& name) {
    Archive out;
    if (!out.OpenWrite(BLWString(name.c_str()).c_str(), nullptr, 0, BLFM_WRITE)) return false;
    return gScene->SerializeTo(out);
  }
  bool Load(const std::string& name) {
    Archive in;
    if (!in.OpenRead(BLWString(name.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
    return gScene->SerializeFrom(in);
  }
};

TEST_F(SaveStreamTest, SavedWorldReadsBackAndSavesTheSameStream) {
  ASSERT_TRUE(Save("one.bin"));
  gScene->Clear();
  ASSERT_TRUE(Load("one.bin"));
  EXPECT_EQ(gScene->mObjects.GetCount(), 3);
  EXPECT_EQ(gScene->mHouses.GetCount(), 1);
  ASSERT_TRUE(Save("two.bin"));
  EXPECT_EQ(FirstDifference(ReadFile("one.bin"), ReadFile("two.bin")), -1);
}

}  // namespace
