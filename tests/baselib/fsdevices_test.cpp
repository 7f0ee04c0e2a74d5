// The base, language and save folder devices: the language overlay, the "any"
// folder, writes and appends, searches, names in another letter case, and the
// system's reason of a failed write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "baselib/filesystem/blfsdevicebase.h"
#include "fsfixture.h"
#include "platform/caseresolver.h"

namespace {

class FSDevicesTest : public FSFixture {};

TEST_F(FSDevicesTest, TheLanguageFolderOverlaysTheBaseFolder) {
  struct Case {
    const char* files[3];
    const char* expected;
  } cases[] = {
      {{"base/lang/de/UI/x.xml", "base/UI/x.xml", nullptr}, "base/lang/de/UI/x.xml"},
      {{"base/UI/x.xml", nullptr, nullptr}, "base/UI/x.xml"},
      {{"base/lang/any/UI/x.xml", nullptr, nullptr}, "base/lang/any/UI/x.xml"},
      {{"base/lang/any/UI/x.xml", "base/lang/de/UI/x.xml", "base/UI/x.xml"}, "base/lang/de/UI/x.xml"},
      {{"base/lang/any/UI/x.xml", "base/UI/x.xml", nullptr}, "base/lang/any/UI/x.xml"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.File("base"));
    for (const char* f : c.files)
      if (f != nullptr) Put(f, f);
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ReadAllOf(u"base:UI/x.xml"), c.expected);
    EXPECT_TRUE(fs()->Exists(u"base:UI/x.xml"));
  }
  // "lang:" never falls back to the base folder.
  std::filesystem::remove_all(dir.File("base"));
  Put("base/only.txt", "base");
  EXPECT_EQ(ReadAllOf(u"lang:only.txt"), "<null>");
  EXPECT_FALSE(fs()->Exists(u"lang:only.txt"));
  EXPECT_EQ(ReadAllOf(u"base:only.txt"), "base");
}

TEST_F(FSDevicesTest, TheLanguageFollowsTheSetting) {
  Put("base/lang/de/a.txt", "de");
  Put("base/lang/en/a.txt", "en");
  EXPECT_EQ(ReadAllOf(u"lang:a.txt"), "de");
  ConfigVar language("s_language", u"en");
  EXPECT_EQ(ReadAllOf(u"lang:a.txt"), "en");
  EXPECT_EQ(ReadAllOf(u"lang:/a.txt"), "en");  // one leading "/" is dropped
  EXPECT_EQ(ReadAllOf(u"base:a.txt"), "en");
}

TEST_F(FSDevicesTest, WritesGoToTheBaseFolderAndAppendsToTheLanguageCopy) {
  Put("base/lang/de/Specs/y.xml", "lang copy");
  // A write into a base folder that does not exist fails, and says so; it is
  // not redirected into the language folder.
  EXPECT_FALSE(WriteThrough(u"base:Specs/y.xml", "x"));
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"base:Specs/y.xml\",BLFM_WRITE): Could not open");
  EXPECT_EQ(Get("base/lang/de/Specs/y.xml"), "lang copy");

  std::filesystem::create_directories(dir.File("base/Specs"));
  ASSERT_TRUE(WriteThrough(u"base:Specs/y.xml", "written"));
  EXPECT_EQ(Get("base/Specs/y.xml"), "written");
  EXPECT_EQ(Get("base/lang/de/Specs/y.xml"), "lang copy");
  ASSERT_TRUE(WriteThrough(u"base:Specs/y.xml", "+more", BLFM_APPEND));
  EXPECT_EQ(Get("base/lang/de/Specs/y.xml"), "lang copy+more");
  EXPECT_EQ(Get("base/Specs/y.xml"), "written");
  // Reads see the language copy.
  EXPECT_EQ(ReadAllOf(u"base:Specs/y.xml"), "lang copy+more");
  // Delete removes the language copy first, then the base file.
  EXPECT_TRUE(fs()->Delete(u"base:Specs/y.xml"));
  EXPECT_FALSE(Has("base/lang/de/Specs/y.xml"));
  EXPECT_EQ(ReadAllOf(u"base:Specs/y.xml"), "written");
  EXPECT_TRUE(fs()->Delete(u"base:Specs/y.xml"));
  EXPECT_FALSE(fs()->Exists(u"base:Specs/y.xml"));
  EXPECT_FALSE(fs()->Delete(u"base:Specs/y.xml"));
}

TEST_F(FSDevicesTest, NamesInAnotherLetterCaseFindTheFiles) {
  Put("Base/Lang/DE/Ui/Menu.XML", "lang menu");
  Put("Base/Maps/Town/Map.z4m", "map");
  ConfigVar basePath("fs_basepath", u"base/");
  EXPECT_EQ(ReadAllOf(u"base:maps/town/map.Z4M"), "map");
  EXPECT_EQ(ReadAllOf(u"base:ui\\menu.xml"), "lang menu");
  EXPECT_TRUE(fs()->Exists(u"base:MAPS/TOWN/MAP.z4m"));
  BLWString real;
  fs()->TransformFilename(real, u"base:maps/town/map.z4m");
  EXPECT_EQ(Narrow(real), dir.File("Base/Maps/Town/Map.z4m"));
  // A write into a folder of another case goes into it, and replaces the file
  // of the same name in another case.
  ASSERT_TRUE(WriteThrough(u"base:MAPS/town/MAP.Z4M", "new map"));
  EXPECT_EQ(Get("Base/Maps/Town/Map.z4m"), "new map");
  ASSERT_TRUE(WriteThrough(u"base:maps/TOWN/info.xml", "info"));
  EXPECT_EQ(Get("Base/Maps/Town/info.xml"), "info");
  // A new file made by someone else is found too.
  Put("Base/Maps/Town/Late.txt", "late");
  EXPECT_EQ(ReadAllOf(u"base:maps/town/late.TXT"), "late");
  // Once the folders are as old as an installation's, repeated opens (each
  // looks for a language copy that is not there) read no folder again.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
    if (e.is_directory()) std::filesystem::last_write_time(e.path(), old);
  std::filesystem::last_write_time(dir.Path(), old);
  EXPECT_EQ(ReadAllOf(u"base:maps/town/map.z4m"), "new map");
  const long listings = platform::CaseResolver::ListingsRead();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ReadAllOf(u"base:maps/town/map.z4m"), "new map");
  EXPECT_EQ(ReadAllOf(u"base:maps/town/missing.txt"), "<null>");
  EXPECT_EQ(platform::CaseResolver::ListingsRead(), listings);
}

TEST_F(FSDevicesTest, SearchesOfBaseAndLanguageFolders) {
  Put("base/Audio/b.wav", "");
  Put("base/Audio/a.WAV", "");
  Put("base/Audio/readme.txt", "");
  Put("base/lang/de/Audio/de.wav", "");
  Put("base/lang/any/Audio/any.wav", "");
  Put("base/lang/any/Other/any.wav", "");
  // The base folder, then the language folder through the mapping.
  EXPECT_EQ(Find(u"base:Audio/*.wav"), (std::vector<std::string>{"a.WAV", "b.wav", "de.wav"}));
  EXPECT_EQ(Find(u"base:Audio/*.wav", false), (std::vector<std::string>{"a.WAV", "b.wav"}));
  // The "any" folder only when the language folder has no match.
  EXPECT_EQ(Find(u"lang:Audio/*.wav"), (std::vector<std::string>{"de.wav"}));
  EXPECT_EQ(Find(u"lang:Other/*.WAV"), (std::vector<std::string>{"any.wav"}));
  // Folders are listed as such; "*.*" lists names without a dot as well.
  Put("base/Audio/Sub/x", "");
  Put("base/Audio/noext", "");
  EXPECT_EQ(Find(u"base:audio/*.*", false),
            (std::vector<std::string>{"a.WAV", "b.wav", "noext", "readme.txt", "Sub/"}));
  EXPECT_EQ(Find(u"base:Audio/?.wav", false), (std::vector<std::string>{"a.WAV", "b.wav"}));
}

TEST_F(FSDevicesTest, TheSaveDevice) {
  BLFSDeviceBase save;
  ConfigVar debug("s_debug", true);
  EXPECT_FALSE(WriteThrough(u"save:game1.z4s", "no folder yet"));
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"save:game1.z4s\",BLFM_WRITE): Could not open");
  std::filesystem::create_directories(dir.File("save"));
  ASSERT_TRUE(WriteThrough(u"save:game1.z4s", "state", BLFM_WRITE, BLFF_PACKED));
  EXPECT_TRUE(fs()->Exists(u"save:game1.z4s"));
  EXPECT_EQ(ReadAllOf(u"save:GAME1.z4s"), "state");
  EXPECT_EQ(save.GetKind(u"game1.z4s", BLFM_READ, 0), BLFF_PACKED);
  EXPECT_EQ(Find(u"save:*.z4s"), (std::vector<std::string>{"game1.z4s"}));
  console.printed.clear();
  EXPECT_EQ(ReadAllOf(u"save:none.z4s"), "<null>");
  EXPECT_TRUE(console.Printed("?BLFSDeviceBase::Open(\"none.z4s\"): file not found"));
  EXPECT_TRUE(fs()->Delete(u"save:game1.z4s"));
  EXPECT_FALSE(Has("save/game1.z4s"));
  // Folders are made inside the save folder only.
  EXPECT_TRUE(fs()->MakeDirectory(u"save:Slot 2"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("save/Slot 2")));
  EXPECT_FALSE(fs()->MakeDirectory(u"save:../outside"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("outside")));
  // Without s_debug a missing save says nothing of its own.
  debug.SetBool(false);
  console.printed.clear();
  EXPECT_EQ(ReadAllOf(u"save:none.z4s"), "<null>");
  EXPECT_FALSE(console.Printed("?BLFSDeviceBase::Open(\"none.z4s\"): file not found"));
}

TEST_F(FSDevicesTest, SystemPathsOfTheFolderDevices) {
  Put("base/lang/de/l.txt", "");
  EXPECT_EQ(std::u16string(fs()->GetSystemPath(u"base:x/y.txt")), BLWString(dir.File("base/x/y.txt").c_str()).c_str());
  EXPECT_EQ(std::u16string(fs()->GetSystemPath(u"base:l.txt")), u"base/lang/de/l.txt");
  EXPECT_EQ(std::u16string(fs()->GetSystemPath(u"lang:q.txt")), u"base/lang/de/q.txt");
  EXPECT_TRUE(fs()->MakeDirectory(u"base:NewFolder"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("base/NewFolder")));
}

TEST_F(FSDevicesTest, AFailedWriteKeepsTheSystemsReasonForTheThread) {
  std::filesystem::create_directories(dir.File("base/Save/folder"));
  FSDeviceLocal::ClearLastWriteError();
  ASSERT_TRUE(WriteThrough(u"base:Save/a.txt", "one"));
  EXPECT_EQ(FSDeviceLocal::GetLastWriteError(), 0);
  struct Case {
    const char16_t* name;
    int error;
  } const cases[] = {
      {u"base:Missing/a.txt", ENOENT},  // no folder: the file is never tried
      {u"base:Save/folder", EISDIR},    // a folder of the name
  };
  for (const Case& c : cases) {
    FSDeviceLocal::ClearLastWriteError();
    EXPECT_FALSE(WriteThrough(c.name, "two")) << Narrow(BLWString(c.name));
    EXPECT_EQ(FSDeviceLocal::GetLastWriteError(), c.error) << Narrow(BLWString(c.name));
  }
  // A folder the program may not write (the super-user may write any).
  if (geteuid() != 0) {
    std::filesystem::permissions(dir.File("base/Save"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    FSDeviceLocal::ClearLastWriteError();
    EXPECT_FALSE(WriteThrough(u"base:Save/a.txt", "two"));
    EXPECT_EQ(FSDeviceLocal::GetLastWriteError(), EACCES);
    std::filesystem::permissions(dir.File("base/Save"), std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(Get("base/Save/a.txt"), "one");
  // Another thread's failures are its own.
  FSDeviceLocal::ClearLastWriteError();
  std::thread other([this] { EXPECT_FALSE(WriteThrough(u"base:Missing/b.txt", "x")); });
  other.join();
  EXPECT_EQ(FSDeviceLocal::GetLastWriteError(), 0);
}

}  // namespace
