// The loading screen's progress while a map loads into a running game: it
// starts at 0, only grows, passes the steps of the map block and ends at 1;
// without a game nothing is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/mapfile.h"
#include "world/scenelink.h"

namespace {

// Collects the fractions a map load reports. The fixture copies a small map into the test's base
// folder, empties this list and installs a callback that appends to it; the callback captures
// nothing, so the list is a global. Each test then sets the game mode, loads the map and looks at
// the list.
std::vector<float> gProgress;

class LoadingProgressTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A failed ASSERT in the base's SetUp leaves that function alone, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    for (const char* map : {"Maps/tiny.z4m", "Maps/tiny.zft"}) {
      std::filesystem::create_directories(std::filesystem::path(dir.File(std::string("base/") + map)).parent_path());
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    gProgress.clear();
    GetSceneLink().loadingProgress = [](float fraction) { gProgress.push_back(fraction); };
  }
  void TearDown() override {
    Conditions::GetInstance()->Clear();
    ObjectEngineFixture::TearDown();
  }
};

TEST_F(LoadingProgressTest, AMapLoadReportsItsStepsInOrder) {
  FakeGame::Mode() = 0;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  ASSERT_GE(gProgress.size(), 10u);
  EXPECT_EQ(gProgress.front(), 0.0f);
  EXPECT_EQ(gProgress.back(), 1.0f);
  // Equal neighbours are allowed: a step may report the same fraction twice.
  for (size_t i = 1; i < gProgress.size(); ++i) EXPECT_GE(gProgress[i], gProgress[i - 1]) << i;
  // Compared exactly, so these very values must be reported, not ones near them.
  for (float step : {0.1f, 0.15f, 0.9f, 0.91f, 0.99f})
    EXPECT_NE(std::find(gProgress.begin(), gProgress.end(), step), gProgress.end()) << step;
}

TEST_F(LoadingProgressTest, WithoutAGameNothingIsReported) {
  FakeGame::Mode() = -1;
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/tiny.z4m")));
  EXPECT_TRUE(gProgress.empty());
}

}  // namespace
