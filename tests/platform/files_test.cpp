/*
 * Runs the append, exists, rename and remove calls on real files in a temporary folder that the
 * fixture supplies for each test. Paths are built from that folder, and contents are read back
 * with ReadFile, so a call's result is checked against what is on disk. The calls report failure
 * through their bool result, also for null and empty paths.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/files.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before pop_back, which is undefined on an empty string; a fatal failure here also
    // keeps the test body from running.
    ASSERT_FALSE(mTemp.Path().empty());
    mDir = mTemp.Path();
    mDir.pop_back();  // no "/" at the end
  }
  std::string Path(const char* name) const { return mDir + "/" + name; }
  TempDir mTemp;
  std::string mDir;
};

TEST_F(FilesTest, AppendCreatesTheFileAndAddsToItsEnd) {
  std::string log = Path("log \xc3\xa4.txt");  // UTF-8 name
  EXPECT_FALSE(platform::FileExists(log.c_str()));
  ASSERT_TRUE(platform::AppendToFile(log.c_str(), "first\n", 6));
  ASSERT_TRUE(platform::AppendToFile(log.c_str(), "second\n", 7));
  // Appending zero bytes counts as success and leaves the contents as they were.
  ASSERT_TRUE(platform::AppendToFile(log.c_str(), "", 0));
  EXPECT_TRUE(platform::FileExists(log.c_str()));
  EXPECT_EQ(ReadFile(log), "first\nsecond\n");
}

TEST_F(FilesTest, RenameReplacesTheOldFile) {
  std::string target = Path("config.cfg");
  std::string temp = Path("config.cfg.tmp");
  ASSERT_TRUE(platform::AppendToFile(target.c_str(), "old", 3));
  ASSERT_TRUE(platform::AppendToFile(temp.c_str(), "new", 3));
  ASSERT_TRUE(platform::RenameFile(temp.c_str(), target.c_str()));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_FALSE(platform::FileExists(temp.c_str()));
  // A missing source fails and keeps the target.
  EXPECT_FALSE(platform::RenameFile(temp.c_str(), target.c_str()));
  EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(FilesTest, RemoveAndFailures) {
  std::string file = Path("gone");
  ASSERT_TRUE(platform::AppendToFile(file.c_str(), "x", 1));
  EXPECT_TRUE(platform::RemoveFile(file.c_str()));
  EXPECT_FALSE(platform::FileExists(file.c_str()));
  EXPECT_FALSE(platform::RemoveFile(file.c_str()));

  // Missing parent folders are not created.
  EXPECT_FALSE(platform::AppendToFile(Path("no/such/folder/file").c_str(), "x", 1));
  EXPECT_FALSE(platform::AppendToFile(mDir.c_str(), "x", 1));  // a folder
  // The cast gives both list elements one type; a bare nullptr beside "" would not let the loop
  // deduce it.
  for (const char* bad : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_FALSE(platform::AppendToFile(bad, "x", 1));
    EXPECT_FALSE(platform::FileExists(bad));
    EXPECT_FALSE(platform::RemoveFile(bad));
    EXPECT_FALSE(platform::RenameFile(bad, file.c_str()));
    EXPECT_FALSE(platform::RenameFile(file.c_str(), bad));
  }
  // A folder counts as existing, too.
  EXPECT_TRUE(platform::FileExists(mDir.c_str()));
}

}  // namespace
