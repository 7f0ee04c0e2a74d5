// Folder listing and creation, native files written through a temporary file,
// and the case-insensitive resolution of paths with its cache.
#include "platform/directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/caseresolver.h"
#include "platform/nativefile.h"
#include "tests/support/files.h"

namespace {

class DirectoryTest : public ::testing::Test {
 protected:
  // Stops the test without a temporary folder, since the names would otherwise be taken relative
  // to the current folder.
  void SetUp() override { ASSERT_FALSE(mDir.empty()); }
  // Joins without a separator, so the folder path has to end in a slash.
  std::string P(const std::string& name) const { return mDir + name; }
  void Put(const std::string& name, const std::string& bytes) { WriteFile(P(name), bytes); }
  std::string Get(const std::string& name) { return ReadFile(P(name)); }
  // Must stay declared before mDir, which is initialised from it; members are initialised in the
  // order of declaration.
  TempDir mTemp;
  const std::string mDir = mTemp.Path();
};

TEST_F(DirectoryTest, ListingsAreSortedWithLettersFolded) {
  Put("b.txt", "");
  Put("A.txt", "");
  Put("a.txt", "");
  // Also creates the folder C. The listing shows only C and not its content, hence four entries.
  Put("C/x", "");
  std::vector<platform::DirEntry> entries;
  ASSERT_TRUE(platform::ListDirectory(mDir.c_str(), entries));
  ASSERT_EQ(entries.size(), 4u);
  // Both names are equal once folded, and the capital then comes first. By plain byte order C
  // would stand before a.txt; folded it follows b.txt.
  EXPECT_EQ(entries[0].name, "A.txt");
  EXPECT_EQ(entries[1].name, "a.txt");
  EXPECT_EQ(entries[2].name, "b.txt");
  EXPECT_EQ(entries[3].name, "C");
  EXPECT_TRUE(entries[3].isDirectory);
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_FALSE(platform::ListDirectory(P("none").c_str(), entries));
}

TEST_F(DirectoryTest, FoldersAreMadeAndRemoved) {
  EXPECT_TRUE(platform::MakeDirectories(P("a/b/c/").c_str()));
  EXPECT_TRUE(platform::MakeDirectories(P("a/b/c").c_str()));  // existing: still true
  // Making a single folder fails when it exists, unlike making a whole path.
  EXPECT_FALSE(platform::MakeDirectory(P("a/b").c_str()));
  Put("file", "x");
  // A plain file stands where a folder would be needed.
  EXPECT_FALSE(platform::MakeDirectories(P("file/sub").c_str()));
  platform::PathStatus st;
  ASSERT_TRUE(platform::StatPath(P("a/b/c").c_str(), st));
  EXPECT_TRUE(st.isDirectory);
  EXPECT_FALSE(platform::RemoveDirectory(P("a/b").c_str()));  // not empty
  EXPECT_TRUE(platform::RemoveDirectory(P("a/b/c").c_str()));
  EXPECT_FALSE(platform::StatPath(P("a/b/c").c_str(), st));
}

TEST_F(DirectoryTest, WrittenFilesReplaceTheOldOneOnlyWhenCommitted) {
  Put("cfg", "old");
  {
    // The inner scope ends the file's life without a Commit.
    platform::NativeFile file;
    ASSERT_TRUE(file.OpenWrite(P("cfg").c_str()));
    EXPECT_EQ(file.Write("new!", 4), 4);
    // The new bytes are in the temporary file until Commit, so readers still get the old content.
    EXPECT_EQ(Get("cfg"), "old");
    // Closed without Commit: thrown away.
  }
  EXPECT_EQ(Get("cfg"), "old");
  platform::NativeFile file;
  ASSERT_TRUE(file.OpenWrite(P("cfg").c_str()));
  file.Write("new!", 4);
  // Going back and writing one byte replaces only the first letter: new! becomes New!.
  EXPECT_EQ(file.Seek(0, platform::NativeFile::kBegin), 0);
  file.Write("N", 1);
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(Get("cfg"), "New!");
  std::vector<platform::DirEntry> entries;
  platform::ListDirectory(mDir.c_str(), entries);
  EXPECT_EQ(entries.size(), 1u);  // no temporary file left
  // A copy goes the same way.
  EXPECT_TRUE(platform::CopyFile(P("cfg").c_str(), P("copy").c_str()));
  EXPECT_EQ(Get("copy"), "New!");
  EXPECT_FALSE(platform::CopyFile(P("none").c_str(), P("copy").c_str()));
  // A copy whose source is missing leaves the existing target as it was.
  EXPECT_EQ(Get("copy"), "New!");
  // No folder, no file.
  EXPECT_FALSE(file.OpenWrite(P("nofolder/x").c_str()));
  EXPECT_FALSE(file.OpenRead(mDir.c_str()));  // a folder is no file
}

TEST_F(DirectoryTest, ReadsAppendsAndSeeks) {
  platform::NativeFile file;
  ASSERT_TRUE(file.OpenAppend(P("log").c_str()));
  file.Write("ab", 2);
  file.Close();
  ASSERT_TRUE(file.OpenAppend(P("log").c_str()));
  file.Write("cd", 2);
  // Opening for append kept the two bytes already there: 2 + 2 = 4.
  EXPECT_EQ(file.Length(), 4);
  file.Close();
  ASSERT_TRUE(file.OpenRead(P("log").c_str()));
  char buffer[8] = {};
  // Two before the end of four bytes is position 2, so the read asks for 8 bytes and gets the 2
  // that are left.
  EXPECT_EQ(file.Seek(-2, platform::NativeFile::kEnd), 2);
  EXPECT_EQ(file.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "cd");
  // From position 4 this would land before the start. The seek fails and the position stays at 4,
  // as the next line checks.
  EXPECT_EQ(file.Seek(-10, platform::NativeFile::kCurrent), -1);
  EXPECT_EQ(file.Seek(0, platform::NativeFile::kCurrent), 4);
  EXPECT_EQ(file.Write("x", 1), -1);  // read only
}

TEST_F(DirectoryTest, PathsResolveWithoutRegardToCase) {
  Put("Data/Maps/Town.XML", "town");
  Put("Data/Maps/other.xml", "");
  // A neighbour whose name merely begins like the wanted folder must not be taken for it.
  Put("Data/maps2/x", "");
  std::string real;
  EXPECT_TRUE(platform::CaseResolver::Resolve(P("data/MAPS/town.xml"), real));
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(real, P("Data/Maps/Town.XML"));
  EXPECT_TRUE(platform::CaseResolver::Resolve(P("Data/Maps/Town.XML"), real));
  EXPECT_EQ(real, P("Data/Maps/Town.XML"));
  EXPECT_FALSE(platform::CaseResolver::Resolve(P("data/maps/none.xml"), real));
  EXPECT_FALSE(platform::CaseResolver::Resolve(P("data/nomaps/town.xml"), real));
  // An exact name wins over one that differs in case.
  Put("Data/Maps/town.xml", "exact");
  EXPECT_TRUE(platform::CaseResolver::Resolve(P("Data/MAPS/town.xml"), real));
  EXPECT_EQ(real, P("Data/Maps/town.xml"));
  // Relative paths resolve from the current folder.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(mDir.c_str()), 0);
  EXPECT_TRUE(platform::CaseResolver::Resolve("./DATA/maps/other.XML", real));
  // A relative path stays relative: the leading dot is kept and only the names are corrected.
  EXPECT_EQ(real, "./Data/Maps/other.xml");
  // For a new file only the folder has to exist; its spelling is corrected, and the last name is
  // kept as given.
  EXPECT_TRUE(platform::CaseResolver::ResolveForCreate("data/MAPS/new.xml", real));
  EXPECT_EQ(real, "Data/Maps/new.xml");
  EXPECT_FALSE(platform::CaseResolver::ResolveForCreate("nodata/new.xml", real));
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(DirectoryTest, TheCacheFollowsChangedFolders) {
  Put("Old/Sub/File.txt", "");
  // Folders last changed long ago: their listings are trusted.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Has to come after the file is written, since creating an entry sets the folder's time to now.
  std::filesystem::last_write_time(P("Old/Sub"), old);
  std::filesystem::last_write_time(P("Old"), old);
  std::filesystem::last_write_time(mDir, old);
  std::string real;
  ASSERT_TRUE(platform::CaseResolver::Resolve(P("old/sub/file.txt"), real));
  // Read after the first lookup has filled the cache, so any later listing shows as a difference.
  const long listings = platform::CaseResolver::ListingsRead();
  // Names that do not exist are answered from the cache too: 20 lookups, half of them misses, read
  // no folder again.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(platform::CaseResolver::Resolve(P("old/sub/file.txt"), real));
    EXPECT_FALSE(platform::CaseResolver::Resolve(P("old/sub/none.txt"), real));
  }
  EXPECT_EQ(platform::CaseResolver::ListingsRead(), listings);
  // A change of the folder is seen at once.
  Put("Old/Sub/New.txt", "");
  // Adding the file moved the folder's time from an hour ago to now, so the cached listing no
  // longer counts.
  EXPECT_TRUE(platform::CaseResolver::Resolve(P("old/sub/new.TXT"), real));
  EXPECT_EQ(real, P("Old/Sub/New.txt"));
  std::filesystem::remove(P("Old/Sub/New.txt"));
  // The removal follows the last change so closely that the folder's time may not differ. A
  // listing of a folder changed this recently must therefore not be trusted.
  EXPECT_FALSE(platform::CaseResolver::Resolve(P("old/sub/new.TXT"), real));
}

}  // namespace
