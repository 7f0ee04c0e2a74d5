// The save folders made at start-up: missing ones are made, ones there in another letter case are
// kept, and one that cannot be made is said in the log.
#include "app/savefolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "appfixture.h"

namespace {

class SaveFoldersTest : public AppFixture {};

TEST_F(SaveFoldersTest, AFreshFolderGetsTheBaseSaveFolderAndTheSaveDevicesFolder) {
  std::filesystem::create_directories(dir.File("base"));
  std::filesystem::remove_all(dir.File("save"));
  ASSERT_FALSE(std::filesystem::exists(dir.File("base/Save")));
  EXPECT_TRUE(MakeSaveFolders()) << console.All();
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("base/Save")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("save")));
  // The game's saves go there now.
  Put("base/Save/keep.txt", "kept");
  EXPECT_TRUE(MakeSaveFolders());
  EXPECT_EQ(Get("base/Save/keep.txt"), "kept");
}

TEST_F(SaveFoldersTest, AFolderInAnotherLetterCaseIsTheSaveFolder) {
  std::filesystem::create_directories(dir.File("base/save"));
  EXPECT_TRUE(MakeSaveFolders()) << console.All();
  EXPECT_FALSE(std::filesystem::exists(dir.File("base/Save")));
}

TEST_F(SaveFoldersTest, AFolderThatCannotBeMadeIsSaid) {
  Put("base/Save", "a file in the folder's place");
  EXPECT_FALSE(MakeSaveFolders());
  EXPECT_TRUE(console.Mentions("base/Save is missing and cannot be made")) << console.All();
  EXPECT_EQ(Get("base/Save"), "a file in the folder's place");
}

}  // namespace
