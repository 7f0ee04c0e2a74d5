// The modification device: the active modification's folder over the base
// device, writes that make their folders, searches that list each name once.
#include "baselib/filesystem/modfsdevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "baselib/filesystem/blfsdevicearchive.h"
#include "fsfixture.h"
#include "ziptestfile.h"

namespace {

// Gives each test a base folder and a modification "Alpha" that share one file name, differ in
// others, and hold the same subfolder in different case.
class ModTest : public FSFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up before the device is created, and TearDown goes the other way
    // round: the device is destroyed first.
    FSFixture::SetUp();
    mod = std::make_unique<ModFSDevice>();
    Put("base/Specs/base_only.xml", "base only");
    Put("base/Specs/both.xml", "base both");
    Put("base/Specs/Folder/f.txt", "");
    Put("mods/Alpha/Specs/both.xml", "alpha both");
    Put("mods/Alpha/Specs/mod_only.xml", "alpha only");
    Put("mods/Alpha/Specs/folder/g.txt", "");
  }
  void TearDown() override {
    mod.reset();
    FSFixture::TearDown();
  }

  std::unique_ptr<ModFSDevice> mod;
};

TEST_F(ModTest, WithoutAModificationItIsTheBaseDevice) {
  // The device takes the name of the active modification from this variable. An empty text means
  // none.
  ConfigVar active("z4_mod", "");
  // The four names cover a file in the base only, one in both places, one in Alpha only and one in
  // neither.
  for (const char16_t* name : {u"Specs/base_only.xml", u"Specs/both.xml", u"Specs/mod_only.xml", u"Specs/none.xml"}) {
    SCOPED_TRACE(Narrow(BLWString(name)));
    EXPECT_EQ(ReadAllOf(u"mod:" + BLWString(name)), ReadAllOf(u"base:" + BLWString(name)));
    EXPECT_EQ(fs()->Exists(u"mod:" + BLWString(name)), fs()->Exists(u"base:" + BLWString(name)));
  }
  EXPECT_EQ(Find(u"mod:Specs/*.xml", false), Find(u"base:Specs/*.xml", false));
  ASSERT_TRUE(WriteThrough(u"mod:Specs/new.xml", "new"));
  EXPECT_EQ(Get("base/Specs/new.xml"), "new");
  EXPECT_FALSE(fs()->Delete(u"mod:Specs/new.xml"));  // base files are never deleted through "mod:"
  EXPECT_TRUE(Has("base/Specs/new.xml"));
}

TEST_F(ModTest, TheModificationComesFirst) {
  ConfigVar active("z4_mod", "Alpha");
  EXPECT_EQ(ReadAllOf(u"mod:Specs/both.xml"), "alpha both");
  // A leading slash, backslashes and a different case must all lead to the same files.
  EXPECT_EQ(ReadAllOf(u"mod:/Specs/mod_only.xml"), "alpha only");
  EXPECT_EQ(ReadAllOf(u"mod:specs\\BASE_ONLY.xml"), "base only");
  EXPECT_TRUE(fs()->Exists(u"mod:Specs/mod_only.xml"));
  EXPECT_FALSE(fs()->Exists(u"mod:Specs/none.xml"));
  // Switching takes effect with the next call.
  active.SetString("");
  EXPECT_EQ(ReadAllOf(u"mod:Specs/both.xml"), "base both");
}

TEST_F(ModTest, FilesInMountedArchivesAreReachedThroughModNames) {
  Put("mods/Alpha/Data/y.xml", "alpha y");
  std::filesystem::create_directories(dir.File("base/Data"));
  ASSERT_TRUE(WriteZip(dir.File("base/Data/pack.spk"), {{"x.xml", "x of the pack"}, {"y.xml", "y of the pack"}}));
  auto archive = std::make_unique<BLFSDeviceArchive>();
  // The scan has to come after the archive is written, or there would be nothing to find.
  archive->Scan();
  // Alpha has no x.xml, so the file must come from the archive whether or not the modification is
  // active.
  for (const char* active : {"", "Alpha"}) {
    SCOPED_TRACE(active);
    // This local variable hides the fixture's device of the same name inside the loop.
    ConfigVar mod("z4_mod", active);
    EXPECT_TRUE(fs()->Exists(u"mod:Data/x.xml"));
    EXPECT_EQ(ReadAllOf(u"mod:Data/x.xml"), "x of the pack");
    EXPECT_EQ(ReadAllOf(u"mod:/Data/X.XML"), "x of the pack");
    EXPECT_FALSE(fs()->Exists(u"mod:Data/none.xml"));
    // Seeks and reads of the open member go to the archive.
    BLFile* file = fs()->Open(u"mod:Data/x.xml", BLFM_READ);
    ASSERT_NE(file, nullptr);
    // "x of the pack" has 13 characters, and "the" starts at offset 5.
    EXPECT_EQ(file->GetSize(), 13);
    EXPECT_EQ(file->Seek(5, 0), 5);
    // Zeroed beforehand, so the three bytes read form a terminated string.
    char buffer[8] = {};
    EXPECT_EQ(file->Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer), "the");
    EXPECT_FALSE(file->HasError());
    fs()->Close(file);
  }
  // The modification's own file still comes first.
  ConfigVar mod("z4_mod", "Alpha");
  EXPECT_EQ(ReadAllOf(u"mod:Data/y.xml"), "alpha y");
  // Destroying the archive device takes its files away again, so the name that was found before is
  // now missing.
  archive.reset();
  EXPECT_FALSE(fs()->Exists(u"mod:Data/x.xml"));
}

TEST_F(ModTest, WritesGoIntoTheModificationAndMakeItsFolders) {
  ConfigVar active("z4_mod", "Alpha");
  // The file exists only in the base folder. Writing it creates a copy in the modification and
  // leaves the original unchanged.
  ASSERT_TRUE(WriteThrough(u"mod:Specs/base_only.xml", "alpha copy"));
  EXPECT_EQ(Get("mods/Alpha/Specs/base_only.xml"), "alpha copy");
  EXPECT_EQ(Get("base/Specs/base_only.xml"), "base only");
  ASSERT_TRUE(WriteThrough(u"mod:Save/Deep/er/progress.xml", "progress"));
  EXPECT_EQ(Get("mods/Alpha/Save/Deep/er/progress.xml"), "progress");
  // The case differs from the folders on disk. They must be matched, or a second set would appear
  // beside them on a case-sensitive file system.
  ASSERT_TRUE(WriteThrough(u"mod:save/deep/ER/other.xml", "other"));  // into the folders made before
  EXPECT_EQ(Get("mods/Alpha/Save/Deep/er/other.xml"), "other");
  // Delete touches only the modification's copy.
  EXPECT_TRUE(fs()->Delete(u"mod:Specs/base_only.xml"));
  EXPECT_FALSE(Has("mods/Alpha/Specs/base_only.xml"));
  // The base file is still visible under this name, but with no copy left in the modification
  // there is nothing to delete.
  EXPECT_FALSE(fs()->Delete(u"mod:Specs/base_only.xml"));
  EXPECT_TRUE(Has("base/Specs/base_only.xml"));
}

TEST_F(ModTest, SearchesListEachNameOnce) {
  ConfigVar active("z4_mod", "Alpha");
  // The modification's names come first, followed by those base names not listed yet. So both.xml
  // appears once, in the first group.
  EXPECT_EQ(Find(u"mod:Specs/*.xml", false), (std::vector<std::string>{"both.xml", "mod_only.xml", "base_only.xml"}));
  // Folders end in a slash. "Folder" and "folder" count as one name, listed as the modification
  // spells it.
  EXPECT_EQ(Find(u"mod:Specs/*", false),
            (std::vector<std::string>{"both.xml", "folder/", "mod_only.xml", "base_only.xml"}));
  // Only in the base folder, or only in the modification's.
  EXPECT_EQ(Find(u"mod:Specs/base*", false), (std::vector<std::string>{"base_only.xml"}));
  EXPECT_EQ(Find(u"mod:Specs/mod*", false), (std::vector<std::string>{"mod_only.xml"}));
  EXPECT_EQ(Find(u"mod:Specs/none*", false), (std::vector<std::string>{}));
}

TEST_F(ModTest, KindsAndSystemPaths) {
  ConfigVar active("z4_mod", "Alpha");
  ASSERT_TRUE(WriteThrough(u"mod:Specs/t.bin", "transformed", BLFM_WRITE, BLFF_TRANSFORMED));
  // The device is asked directly here, so the path has no "mod:" prefix. The kind is found from
  // the file, since 0 is passed for it.
  EXPECT_EQ(mod->GetKind(u"Specs/t.bin", BLFM_READ, 0), BLFF_TRANSFORMED);
  EXPECT_EQ(ReadAllOf(u"mod:Specs/t.bin"), "transformed");
  // The system path follows the same search as reading: Alpha's file where there is one, otherwise
  // the base file.
  EXPECT_EQ(Narrow(BLWString(fs()->GetSystemPath(u"mod:Specs/both.xml"))), dir.File("mods/Alpha/Specs/both.xml"));
  EXPECT_EQ(Narrow(BLWString(fs()->GetSystemPath(u"mod:Specs/base_only.xml"))), dir.File("base/Specs/base_only.xml"));
  EXPECT_TRUE(fs()->MakeDirectory(u"mod:NewFolder"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("mods/Alpha/NewFolder")));
}

TEST_F(ModTest, AModificationNameMustBeAFolderName) {
  // Joined to the folder of modifications, this name would lead back out of it and into the base
  // folder.
  ConfigVar active("z4_mod", "../base");
  // Emptied first, so that the message checked below comes from this read.
  console.printed.clear();
  EXPECT_EQ(ReadAllOf(u"mod:Specs/both.xml"), "base both");  // as with none active
  EXPECT_TRUE(console.Printed("?ModFSDevice: modification \"../base\" is no folder name, refused"));
  // The same rule applies to the path itself: ".." must not lead to a file outside the device's
  // folders.
  EXPECT_FALSE(WriteThrough(u"mod:../escape.txt", "x"));
  EXPECT_FALSE(Has("escape.txt"));
}

}  // namespace
