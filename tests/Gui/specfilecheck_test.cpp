/*
 * Runs CheckSpecificationFiles() on a temporary copy of the bundled Specs folder and damages that
 * copy in a different way in each test. The fixture points the file system's console variables at
 * the copy, so the bundled files stay untouched. Results are read from the return value, from
 * z4_xmlcheckpassed and from the recorded console lines. The last test needs no files and feeds
 * SpecFileDigest directly.
 */
#include "Gui/specfilecheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "tests/app/appdevices.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"

namespace {

// A copy of the bundled Specs files in a folder of its own ("check/specs/").
class SpecFileCheckTest : public TempFolderTest {
 protected:
  void SetUp() override {
    RegisterAll();
    TempFolderTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so this stops before a folder
    // that may not exist is used.
    if (HasFatalFailure()) return;
    devices = std::make_unique<AppDevices>(false);
    std::filesystem::create_directories(dir.File("check/specs"));
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/base/Specs")))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), dir.File("check/specs/" + entry.path().filename().string()));
    cvar::fs_execdir().SetWString(BLWString((dir.Path() + "/").c_str()).c_str());
    cvar::fs_basepath().SetWString(u"check/");
    cvar::s_language().SetWString(u"de");
    // Starts false, so a true seen later was set by the check itself.
    cvar::z4_xmlcheckpassed().SetBool(false);
  }
  void TearDown() override {
    // Console variables outlive the fixture, so the base path is put back for later tests.
    cvar::fs_basepath().SetWString(u"base/");
    devices.reset();
    TempFolderTest::TearDown();
  }
  // Toggles one bit of the byte at the offset, so a second call with the same arguments restores
  // the file: 0x6D becomes 0x4D and then 0x6D again. The seekp is needed because a file stream
  // must be repositioned between reading and writing.
  void Flip(const std::string& name, size_t at) {
    const std::string path = dir.File("check/specs/" + name);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(static_cast<std::streamoff>(at));
    char c = 0;
    file.get(c);
    file.seekp(static_cast<std::streamoff>(at));
    file.put(static_cast<char>(c ^ 0x20));
  }
  RecordingConsole console;
  std::unique_ptr<AppDevices> devices;
};

TEST_F(SpecFileCheckTest, TheBundledFilesMatchTheirKey) {
  EXPECT_TRUE(CheckSpecificationFiles()) << console.All();
  EXPECT_TRUE(cvar::z4_xmlcheckpassed().GetBool());
}

TEST_F(SpecFileCheckTest, OneChangedByteOfAListedFileFails) {
  for (const char* name : {"animationinfo.xml", "metastrings.xml", "vehicles.xml"}) {
    Flip(name, 3);
    EXPECT_FALSE(CheckSpecificationFiles()) << name;
    EXPECT_FALSE(cvar::z4_xmlcheckpassed().GetBool());
    Flip(name, 3);
    EXPECT_TRUE(CheckSpecificationFiles()) << name;
  }
  // A file outside the list does not count.
  Put("check/specs/protoprecache.xml", "changed");
  EXPECT_TRUE(CheckSpecificationFiles());
}

TEST_F(SpecFileCheckTest, OnlyTheKeysFirstFourBytesCount) {
  std::ofstream(dir.File("check/specs/xml.key"), std::ios::app | std::ios::binary) << "trailing";
  EXPECT_TRUE(CheckSpecificationFiles());
}

TEST_F(SpecFileCheckTest, AMissingKeyOrFileFailsAndSaysSo) {
  std::filesystem::remove(dir.File("check/specs/campaign.xml"));
  // Set to true beforehand to show that a missing listed file fails without touching the flag,
  // whereas a missing key clears it.
  cvar::z4_xmlcheckpassed().SetBool(true);
  EXPECT_FALSE(CheckSpecificationFiles());
  EXPECT_TRUE(cvar::z4_xmlcheckpassed().GetBool());  // unchanged
  EXPECT_TRUE(console.Mentions("campaign.xml"));
  // Without its key publishing closes.
  std::filesystem::remove(dir.File("check/specs/xml.key"));
  EXPECT_FALSE(CheckSpecificationFiles());
  EXPECT_FALSE(cvar::z4_xmlcheckpassed().GetBool());
  EXPECT_TRUE(console.Mentions("xml.key"));
  // A short key too.
  Put("check/specs/xml.key", "ab");
  EXPECT_FALSE(CheckSpecificationFiles());
}

TEST_F(SpecFileCheckTest, ALanguageWithoutACheckPassesUnread) {
  // With the whole folder gone, a pass can't come from reading files.
  std::filesystem::remove_all(dir.File("check"));
  for (const char16_t* language : {u"it", u"pl"}) {
    cvar::s_language().SetWString(language);
    cvar::z4_xmlcheckpassed().SetBool(false);
    EXPECT_TRUE(CheckSpecificationFiles());
    EXPECT_TRUE(cvar::z4_xmlcheckpassed().GetBool());
  }
  cvar::s_language().SetWString(u"de");
}

TEST(SpecFileDigestTest, EveryByteAndItsPlaceCount) {
  const uint8_t a[] = {1, 2, 3}, b[] = {1, 3, 2};
  SpecFileDigest one, two, three;
  one.AddFile(a, 3);
  two.AddFile(b, 3);
  three.AddFile(a, 2);
  // The bytes in sequence are 1, 2, 3 as in the first digest, so only the file boundary can make
  // the results differ.
  three.AddFile(a + 2, 1);  // the same bytes split over two files
  EXPECT_NE(one.Final(), two.Final());
  EXPECT_NE(one.Final(), three.Final());
  SpecFileDigest again;
  again.AddFile(a, 3);
  // Final() has already been called twice on the first digest, so this also expects repeated calls
  // to leave its value alone.
  EXPECT_EQ(one.Final(), again.Final());
}

}  // namespace
