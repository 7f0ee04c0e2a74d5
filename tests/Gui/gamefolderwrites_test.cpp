// The interface fixtures' game folder reads the bundled data where it lies and keeps what the game
// writes: the campaign progress, the score file, the running world's backup and a bundled file
// written over land in the test's base folder, and the source's data/base stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "Game/ecampaign.h"
#include "baselib/xml/xmldocument.h"
#include "tests/Gui/ingamefixture.h"
#include "tests/support/files.h"
#include "world/scenebackup.h"

namespace {

namespace fs = std::filesystem;

// Every entry below the folder with its size and time (a link by its own).
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const uintmax_t size = it->is_regular_file(ignored) && !it->is_symlink(ignored) ? it->file_size(ignored) : 0;
    entries[it->path().string()] = {size, fs::symlink_status(it->path(), ignored).type() == fs::file_type::symlink
                                              ? fs::file_time_type()
                                              : it->last_write_time(ignored)};
  }
  return entries;
}

class GameFolderWritesTest : public IngameTest {
 protected:
  void SetUp() override {
    before = Snapshot(SourcePath("data/base"));
    ASSERT_FALSE(before.empty());
    IngameTest::SetUp();
  }
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> before;
};

TEST_F(GameFolderWritesTest, WhatTheGameWritesStaysInTheTestsFolder) {
  ECampaign* campaign = ECampaign::GetInstance();
  ASSERT_NE(campaign, nullptr);
  ASSERT_TRUE(campaign->SaveProgress());
  ASSERT_TRUE(campaign->SaveScore());
  {
    SceneBackup backup(*gScene);
    ASSERT_TRUE(backup.IsKept());
    EXPECT_TRUE(Has("base/~running_world.z4s"));
  }
  // A bundled file written over through the file system: the test's copy replaces its link.
  XmlDocument strings(u"mod:Specs/metastrings.xml");
  ASSERT_TRUE(strings.LoadFile());
  ASSERT_TRUE(strings.SaveFile());
  EXPECT_EQ(fs::symlink_status(dir.File("base/Specs/metastrings.xml")).type(), fs::file_type::regular);

  EXPECT_TRUE(Has("base/Save/campaignprogress.xml"));
  EXPECT_TRUE(Has("base/Save/score.sav"));
  EXPECT_FALSE(fs::exists(SourcePath("data/base/Save/campaignprogress.xml")));
  EXPECT_FALSE(fs::exists(SourcePath("data/base/~running_world.z4s")));
  EXPECT_TRUE(Snapshot(SourcePath("data/base")) == before) << "the source's data/base changed";
}

}  // namespace
