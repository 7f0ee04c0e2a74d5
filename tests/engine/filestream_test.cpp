/*
 * Checks file access at two levels: the folder manager on its own, and the engine reading through
 * whichever manager is installed. The first group builds a small tree in a temporary folder and
 * looks at search order, name handling, stream positions and file creation. The second installs a
 * manager that serves files from memory and counts opens, which shows that models, textures and
 * worlds all pass through it. Managers are reference counted, while a stream belongs to its caller
 * until Close.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <string>

#include "enginetestenv.h"
#include "tests/support/files.h"

namespace {

// The buffer is deliberately small, so a ten-byte file takes two reads with data, 7 and then 3
// bytes, before the one that ends the loop. The stream stays open; the caller closes it.
std::string ReadAll(IVFileInStream* in) {
  std::string s;
  char buf[7];
  long n;
  while ((n = in->Read(buf, sizeof buf)) > 0) s.append(buf, size_t(n));
  return s;
}

class FolderManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    root = dir.File("root");
    // The same name exists in both folders with different text, so the content read tells which
    // folder was searched first.
    WriteFile(root + "/base/shared.txt", "from base");
    WriteFile(root + "/mod/shared.txt", "from mod");
    WriteFile(root + "/mod/Models/Only.txt", "0123456789");
    WriteFile(root + "/plain.txt", "plain");
    mgr = new VFolderStreamManager(root.c_str());
    mgr->AddRef();
  }
  // Gives back the reference taken in SetUp.
  void TearDown() override { mgr->Release(); }
  TempDir dir;
  std::string root;  // a folder in dir, which also holds a file beside it
  VFolderStreamManager* mgr = nullptr;
};

TEST_F(FolderManagerTest, DataDirectoriesAreTriedInOrder) {
  EXPECT_EQ(mgr->GetNumDataDirectories(), 0);
  ASSERT_TRUE(mgr->SetDataDirectory(0, "base"));
  // The trailing backslash is stored as a forward slash, as the check of GetDataDirectory shows.
  ASSERT_TRUE(mgr->SetDataDirectory(1, "mod\\"));
  // An index of 8 is refused, and the directory count stays at 2.
  EXPECT_FALSE(mgr->SetDataDirectory(8, "x"));
  EXPECT_EQ(mgr->GetNumDataDirectories(), 2);
  EXPECT_STREQ(mgr->GetDataDirectory(1), "mod/");

  IVFileInStream* in = mgr->Open("shared.txt");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadAll(in), "from base");
  in->Close();
  // Present only through the second directory, written with other case and separators.
  in = mgr->Open("MODELS\\only.TXT");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadAll(in), "0123456789");
  in->Close();
  // The root itself comes last.
  EXPECT_TRUE(mgr->Exists("plain.txt"));
  EXPECT_FALSE(mgr->Exists("missing.txt"));
}

TEST_F(FolderManagerTest, NamesNeverLeaveTheRoot) {
  const char* names[] = {"../outside.txt", "base/../../outside.txt", "/etc/passwd", "", "."};
  // The file really exists just above the root, so a refusal cannot be put down to a missing file.
  WriteFile(root + "/../outside.txt", "secret");
  for (const char* n : names) {
    EXPECT_FALSE(mgr->Exists(n)) << n;
    EXPECT_EQ(mgr->Open(n), nullptr) << n;
    EXPECT_EQ(mgr->Create(n), nullptr) << n;
  }
  // Going down and up again inside the root is fine.
  EXPECT_TRUE(mgr->Exists("base/../plain.txt"));
}

TEST_F(FolderManagerTest, StreamsReportEndSizeAndPosition) {
  IVFileInStream* in = mgr->Open("mod/Models/Only.txt");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->GetSize(), 10);
  char buf[16];
  EXPECT_EQ(in->Read(buf, 6), 6);
  EXPECT_FALSE(in->IsEOF());
  EXPECT_EQ(in->Read(buf, 4), 4);  // the read that reaches the size
  EXPECT_TRUE(in->IsEOF());
  // Seeking to the end returns the new position, which equals the size.
  EXPECT_EQ(in->SetPos(0, VFS_SEEK_END), 10);
  EXPECT_EQ(in->SetPos(3, VFS_SEEK_SET), 3);
  EXPECT_FALSE(in->IsEOF());
  // Relative to position 3, so 3 + 2 = 5.
  EXPECT_EQ(in->SetPos(2, VFS_SEEK_CUR), 5);
  EXPECT_EQ(in->GetPos(), 5);
  // Sixteen bytes are asked for but only 10 - 5 = 5 remain; a short read returns what there is.
  EXPECT_EQ(in->Read(buf, 16), 5);
  EXPECT_EQ(std::string(buf, 5), "56789");
  EXPECT_STREQ(in->GetFileName(), "mod/Models/Only.txt");
  in->Close();

  VFileTime t;
  EXPECT_TRUE(mgr->GetTimeStamp("plain.txt", t));
  // The year is the full calendar year and not a count from 1900.
  EXPECT_GT(t.m_iYear, 2000);
  EXPECT_FALSE(mgr->GetTimeStamp("missing.txt", t));
}

TEST_F(FolderManagerTest, CreateMakesFoldersBelowTheFirstDataDirectory) {
  mgr->SetDataDirectory(0, "mod");
  IVFileOutStream* out = mgr->Create("Saves/new/one.bin");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->Write("abc", 3), 3);
  out->Close();
  IVFileInStream* in = mgr->Open("Saves/new/one.bin");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadAll(in), "abc");
  in->Close();
  struct stat st;
  // Looks at the disk directly, because reading back through the manager would not show which
  // folder the file went to.
  EXPECT_EQ(stat((root + "/mod/Saves/new/one.bin").c_str(), &st), 0);
}

// A manager that serves files from memory and counts the opens.
class MemoryManager : public IVFileStreamManager {
 public:
  std::map<std::string, std::string> files;
  // Counts attempts by name, including those for files that do not exist.
  std::map<std::string, int> opens;

  // Holds its own copy of the data, so it does not depend on the map afterwards. Close deletes the
  // object, and the pointer must not be used after that.
  class In : public IVFileInStream {
   public:
    In(std::string d, std::string n) : data(std::move(d)), name(std::move(n)) {}
    void Close() override { delete this; }
    long Read(void* b, long c) override {
      // Limits the read to what is left, so the copy stays inside the data.
      long n = std::min<long>(c, long(data.size()) - pos);
      std::memcpy(b, data.data() + pos, size_t(n));
      pos += n;
      // Set by the read that takes the last byte, without a further empty read.
      m_bEOF = pos >= long(data.size());
      return n;
    }
    long SetPos(long o, int origin) override {
      pos = origin == VFS_SEEK_END ? long(data.size()) + o : origin == VFS_SEEK_CUR ? pos + o : o;
      return pos;
    }
    long GetPos() override { return pos; }
    long GetSize() override { return long(data.size()); }
    const char* GetFileName() override { return name.c_str(); }
    std::string data, name;
    long pos = 0;
  };

  const char* GetName() override { return "MemoryManager"; }
  IVFileInStream* Open(const char* name) override {
    // Counted before the lookup, which is how the test can see that "box.v3o" was asked for and
    // not found.
    ++opens[name];
    auto it = files.find(name);
    return it == files.end() ? nullptr : new In(it->second, name);
  }
  IVFileOutStream* Create(const char*) override { return nullptr; }
  bool Exists(const char* name) override { return files.count(name) != 0; }
  bool GetTimeStamp(const char*, VFileTime& t) override {
    t.SetTime(2001, 2, 3, 4, 5, 6);
    return true;
  }
  int GetNumDataDirectories() override { return 0; }
  bool SetDataDirectory(int, const char*) override { return true; }
  const char* GetDataDirectory(int) override { return ""; }
};

class ReplaceableManagerTest : public EngineTest {};

TEST_F(ReplaceableManagerTest, EveryEngineFileGoesThroughTheInstalledManager) {
  auto* mem = new MemoryManager();
  mem->files["mem:/box.v3o"] = ReadFile(EngineDataDir() + "/box.v3o");
  mem->files["mem:/box.dds"] = ReadFile(EngineDataDir() + "/box.dds");
  mem->files["mem:/world.v3d"] = ReadFile(EngineDataDir() + "/ground.v3d");
  mem->files["mem:/ground.tga"] = ReadFile(EngineDataDir() + "/ground.tga");
  // The test's own reference. SetManager adds a second, and without this one the counts could not
  // be read after the manager is replaced.
  mem->AddRef();
  IVFileStreamManager* before = Vision::File.GetManager();
  Vision::File.SetManager(mem);
  EXPECT_EQ(Vision::File.GetManager(), mem);
  EXPECT_EQ(mem->GetRefCount(), 2);

  VisModelInterface_cl* model = VisModelInterface_cl::Load("mem:/box.v3o");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(mem->opens["mem:/box.v3o"], 1);
  // The model's texture is looked up beside it, through the same manager.
  EXPECT_EQ(mem->opens["mem:/box.dds"], 1);
  ASSERT_NE(model->GetSurface(0)->GetBaseTexture(), nullptr);

  // The world file's entity names "box.v3o", which this manager does not have: the world still
  // loads, with a message for the entity.
  EXPECT_TRUE(Vision::LoadWorld("mem:/world"));
  // LoadWorld was given the name without an extension and added ".v3d" itself.
  EXPECT_EQ(mem->opens["mem:/world.v3d"], 1);
  EXPECT_EQ(mem->opens["mem:/ground.tga"], 1);
  EXPECT_EQ(mem->opens["box.v3o"], 1);
  EXPECT_TRUE(msgs.AnyErrorContains("box.v3o"));

  // Null brings back the manager that was in place before and drops the engine's reference to mem.
  Vision::File.SetManager(nullptr);
  EXPECT_EQ(Vision::File.GetManager(), before);
  EXPECT_EQ(mem->GetRefCount(), 1);
  mem->Release();
}

TEST_F(ReplaceableManagerTest, ReadWholeFileRefusesOversizedFiles) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(Vision::File.ReadWholeFile("box.v3o", bytes));
  EXPECT_FALSE(bytes.empty());
  // The limit of 10 bytes is below the file's size. The refusal also empties the vector, so the
  // bytes of the earlier read do not remain.
  EXPECT_FALSE(Vision::File.ReadWholeFile("box.v3o", bytes, 10));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(Vision::File.ReadWholeFile("missing.v3o", bytes));
}

}  // namespace
