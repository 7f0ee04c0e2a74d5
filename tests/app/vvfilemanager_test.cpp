/*
 * Drives the file manager that lets the engine read and write through the program's file system.
 * Names that carry a device go there directly, while relative names are tried below the numbered
 * data directories in order. The streams it opens are checked for their positions, their end and
 * their answers without a file. Files are written to a test folder by the base fixture, and the
 * manager is held by reference count, as the engine would hold it.
 */
#include "app/vvfilemanager.h"

#include <gtest/gtest.h>

#include <string>

#include "app/registrations/appregistrations.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "tests/app/appfixture.h"

namespace {

class FileManagerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Put("base/Models/a.model", "model bytes");
    Put("base/Specs/Note.txt", "0123456789");
    Put("mods/m1/only.txt", "from the mod");
    manager = new VVFileManager(Vision::File.GetManager());
    // Takes the test's own reference, which Release in TearDown gives back.
    manager->AddRef();
  }
  void TearDown() override {
    manager->Release();
    // The mod setting outlives the test, so it is cleared here for those that switch to a mod.
    cvar::z4_mod().SetString("");
    AppFixture::TearDown();
  }

  // The buffer is small on purpose, so the stream has to carry its position across several reads:
  // "model bytes" arrives as 4, 4 and 3 bytes. Both 0 at the end and -1 on an error stop the loop.
  static std::string ReadAll(IVFileInStream* in) {
    std::string text;
    char buffer[4];
    long n;
    while ((n = in->Read(buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
  }

  VVFileManager* manager = nullptr;
};

TEST_F(FileManagerTest, NamesWithADeviceGoStraightToTheFileSystem) {
  EXPECT_STREQ(manager->GetName(), "VVFileManager");
  EXPECT_TRUE(manager->Exists("base:specs/NOTE.TXT"));
  EXPECT_TRUE(manager->Exists("base:Specs\\Note.txt"));
  EXPECT_FALSE(manager->Exists("base:Specs/missing.txt"));
  // The engine's prefix "@<digit>:" is dropped.
  IVFileInStream* in = manager->Open("@3:base:Models/a.model");
  ASSERT_NE(in, nullptr);
  EXPECT_STREQ(in->GetFileName(), "base:Models/a.model");
  EXPECT_EQ(ReadAll(in), "model bytes");
  in->Close();
  EXPECT_EQ(manager->Open("base:nothing.bin"), nullptr);
  // Without a colon there is no prefix to drop. Otherwise the text is cut after the first colon,
  // so later ones survive.
  EXPECT_STREQ(VVFileManager::StripPrefix("@x").c_str(), "@x");
  EXPECT_STREQ(VVFileManager::StripPrefix("@:a:b").c_str(), "a:b");
}

TEST_F(FileManagerTest, RelativeNamesAreTriedBelowEachDataDirectory) {
  cvar::z4_mod().SetString("m1");
  EXPECT_EQ(manager->GetNumDataDirectories(), 0);
  // The mod is active, but with no data directory set a relative name has nowhere to be looked up.
  EXPECT_FALSE(manager->Exists("only.txt"));
  ASSERT_TRUE(manager->SetDataDirectory(0, "base:"));
  // Slots may be filled with gaps. The count below is 2, the directories that are set, and not the
  // highest slot plus one.
  ASSERT_TRUE(manager->SetDataDirectory(3, "mod:"));
  // Slot 8 is out of range and refused. Reading an unset or negative slot gives an empty text.
  EXPECT_FALSE(manager->SetDataDirectory(8, "x:"));
  EXPECT_EQ(manager->GetNumDataDirectories(), 2);
  EXPECT_STREQ(manager->GetDataDirectory(3), "mod:");
  EXPECT_STREQ(manager->GetDataDirectory(1), "");
  EXPECT_STREQ(manager->GetDataDirectory(-1), "");
  EXPECT_TRUE(manager->Exists("only.txt"));
  IVFileInStream* in = manager->Open("ONLY.txt");
  ASSERT_NE(in, nullptr);
  // The file exists in the mod alone, so the search has to go on from slot 0 past the empty slots
  // to slot 3.
  EXPECT_EQ(ReadAll(in), "from the mod");
  in->Close();
  in = manager->Open("Models/a.model");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadAll(in), "model bytes");
  in->Close();
  EXPECT_EQ(manager->Open("nowhere.txt"), nullptr);
}

TEST_F(FileManagerTest, StreamsReadSeekAndReportTheEnd) {
  IVFileInStream* in = manager->Open("base:Specs/Note.txt");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->GetSize(), 10);
  char buffer[16];
  EXPECT_EQ(in->Read(buffer, 6), 6);
  EXPECT_FALSE(in->IsEOF());
  EXPECT_EQ(in->GetPos(), 6);
  EXPECT_EQ(in->Read(buffer, 4), 4);
  EXPECT_TRUE(in->IsEOF());  // on the read that reaches the size
  EXPECT_EQ(in->SetPos(0, VFS_SEEK_END), 10);
  EXPECT_EQ(in->SetPos(2, VFS_SEEK_SET), 2);
  // Seeking back clears the end mark, so reading can go on.
  EXPECT_FALSE(in->IsEOF());
  // Relative to the current position: 2 + 3 = 5.
  EXPECT_EQ(in->SetPos(3, VFS_SEEK_CUR), 5);
  // 16 bytes are asked for, but from position 5 just 5 of the 10 are left, and that number is
  // returned.
  EXPECT_EQ(in->Read(buffer, 16), 5);
  EXPECT_EQ(std::string(buffer, 5), "56789");
  in->Close();

  // A stream without a file answers -1.
  auto* empty = new VVFileInStream(nullptr, "none");
  EXPECT_EQ(empty->Read(buffer, 1), -1);
  EXPECT_EQ(empty->SetPos(0, VFS_SEEK_SET), -1);
  EXPECT_EQ(empty->GetPos(), -1);
  EXPECT_EQ(empty->GetSize(), -1);
  empty->Close();
}

TEST_F(FileManagerTest, WritesGoThroughTheFileSystem) {
  IVFileOutStream* out = manager->Create("base:Specs/new.txt");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->Write("abc", 3), 3);
  out->Flush();
  EXPECT_STREQ(out->GetFileName(), "base:Specs/new.txt");
  out->Close();
  EXPECT_EQ(Get("base/Specs/new.txt"), "abc");
  // A relative name is created below this directory, so "written.bin" lands in Specs.
  manager->SetDataDirectory(0, "base:Specs/");
  out = manager->Create("written.bin");
  ASSERT_NE(out, nullptr);
  out->Write("xy", 2);
  // Destroyed without Close: the file is closed first.
  delete out;
  EXPECT_EQ(Get("base/Specs/written.bin"), "xy");
  auto* empty = new VVFileOutStream(nullptr, "none");
  // As with reading, a stream without a file answers -1 instead of failing harder.
  EXPECT_EQ(empty->Write("a", 1), -1);
  empty->Close();
}

// The stamp belongs to the manager and not to the file, so even a name that doesn't exist gets
// one, equal to all others until it is refreshed.
TEST_F(FileManagerTest, EveryFileHasTheManagersTimeStamp) {
  VFileTime a, b;
  EXPECT_TRUE(manager->GetTimeStamp("base:Specs/Note.txt", a));
  EXPECT_TRUE(manager->GetTimeStamp("no such file", b));
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == manager->GetTimeStamp());
  EXPECT_GE(a.m_iYear, 2024);
  manager->RefreshTimeStamp();
  VFileTime c;
  manager->GetTimeStamp("base:Specs/Note.txt", c);
  // After a refresh, files must report the new stamp and not one kept from before.
  EXPECT_TRUE(c == manager->GetTimeStamp());
}

TEST_F(FileManagerTest, TheManagerHoldsThePreviousManager) {
  IVFileStreamManager* previous = Vision::File.GetManager();
  // Others may hold this manager too, so the test compares with the count found here.
  const int before = previous->GetRefCount();
  auto* other = new VVFileManager(previous);
  other->AddRef();
  // The new manager adds one reference to the previous one, which keeps it alive for as long as
  // the new one exists.
  EXPECT_EQ(previous->GetRefCount(), before + 1);
  EXPECT_EQ(other->GetPreviousManager(), previous);
  other->Release();
  // The last Release destroys the new manager, and its reference to the previous one goes with it.
  EXPECT_EQ(previous->GetRefCount(), before);
}

}  // namespace
