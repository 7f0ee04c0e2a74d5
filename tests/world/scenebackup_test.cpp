// A load with no room for the running world's file keeps the world in memory: a refused
// save then gives the running game back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "baselib/streams/archive.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/scenebackup.h"

namespace {

// Cuts a good save short, loads it, and checks that the refused load leaves the running world as
// it was. The fixture first loads a small map into the global scene; Save and Load then pass that
// one scene through an Archive, so a test can compare whole saved streams byte for byte.
class SceneBackupTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would run on a failed setup.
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

TEST_F(SceneBackupTest, WithoutRoomForItsFileARefusedLoadGivesTheRunningWorldBack) {
  ASSERT_TRUE(Save("good.bin"));
  const std::string good = ReadFile("good.bin");
  const int objects = gScene->mObjects.GetCount();
  // With no objects, the later count checks would also pass for a world that was lost.
  ASSERT_GT(objects, 0);
  // A folder of the file's name: the file cannot be written.
  std::filesystem::create_directories(dir.File("base/~running_world.z4s"));
  // For a stream of 1000 bytes the cuts are 500 and 995: one load breaks off midway, the other
  // with nearly everything read.
  for (const size_t cut : {good.size() / 2, good.size() - 5}) {
    SCOPED_TRACE(cut);
    WriteFile("bad.bin", good.substr(0, cut));
    // Messages from the first cut must not satisfy the checks of the second.
    console.printed.clear();
    EXPECT_FALSE(Load("bad.bin"));
    EXPECT_TRUE(console.Mentions("the running world is kept in memory while a load replaces it")) << console.All();
    EXPECT_NE(console.Last().find("; the running game goes on"), std::string::npos) << console.All();
    EXPECT_EQ(gScene->mObjects.GetCount(), objects);
    ASSERT_TRUE(Save("after.bin"));
    EXPECT_TRUE(ReadFile("after.bin") == good) << "the world saves another stream";
  }
  // A good save loads as ever.
  EXPECT_TRUE(Load("good.bin")) << console.All();
  EXPECT_EQ(gScene->mObjects.GetCount(), objects);
}

}  // namespace
