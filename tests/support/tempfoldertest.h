#pragma once
// A test whose temporary folder is the current folder while it runs, with
// helpers for the files in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "tests/support/bundledbase.h"
#include "tests/support/files.h"

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mPreviousFolder = cwd;
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }

  void TearDown() override {
    if (!mPreviousFolder.empty()) {
      EXPECT_EQ(chdir(mPreviousFolder.c_str()), 0);
    }
  }

  // Writes a file below the temporary folder, making its folders.
  void Put(const std::string& name, const std::string& bytes) { WriteFile(dir.File(name), bytes); }
  // A file below the temporary folder, or "<missing>".
  std::string Get(const std::string& name) { return ReadFile(dir.File(name), "<missing>"); }
  bool Has(const std::string& name) { return std::filesystem::exists(dir.File(name)); }
  // The game's folders in the temporary folder: base (reading the source's data/base, keeping
  // what the test writes), save and mods.
  void MakeGameFolders() {
    ASSERT_TRUE(LinkBundledBase(dir.File("base")));
    std::error_code ignored;
    std::filesystem::create_directories(dir.File("save"), ignored);
    std::filesystem::create_directories(dir.File("mods"), ignored);
  }

  TempDir dir;

 private:
  std::string mPreviousFolder;
};
