// The file system's name rules, device table, mappings with fallback, and
// searches that go on through the mappings.
#include "baselib/filesystem/blfilesystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fsfixture.h"

namespace {

// A device that fails every open and records the paths it was given.
class RecordingDevice : public BLFSDevice {
 public:
  // Registers itself on construction, so declaring one in a test is enough to make its name usable
  // in paths.
  explicit RecordingDevice(const char16_t* name) : BLFSDevice(name) { Register(); }
  bool Exists(const BLWString& path) override {
    paths.push_back(Narrow(path));
    return false;
  }
  bool Open(BLFile*, const BLWString& path, int, uint32_t*) override {
    paths.push_back(Narrow(path));
    return false;
  }
  bool Delete(const BLWString&) override { return false; }
  void Close(BLFile*) override {}
  int32_t Read(BLFile*, void*, int32_t) override { return 0; }
  int32_t Write(BLFile*, const void*, int32_t) override { return 0; }
  int32_t Seek(BLFile*, int32_t, int) override { return 0; }
  bool TransformFilename(const BLWString& path, BLWString& out) override {
    paths.push_back(Narrow(path));
    // The made-up prefix shows in the result that the device did the translation and which path it
    // was given.
    out = u"/real/" + path;
    return true;
  }
  uint32_t GetKind(const BLWString&, int, uint32_t k) override { return k; }
  BLFSFindHandle* FindFirst(const BLWString& pattern) override {
    paths.push_back(Narrow(pattern));
    return nullptr;
  }
  // Returns a pointer into mPath because the argument may be a temporary. The pointer holds until
  // the next call or the end of the device.
  const char16_t* GetSystemPath(const BLWString& path) override {
    mPath = path;
    return mPath.c_str();
  }
  bool MakeDirectory(const BLWString& path) override {
    paths.push_back(Narrow(path));
    return true;
  }
  std::vector<std::string> paths;

 private:
  BLWString mPath;
};

// A folder of the temporary tree as a device, over the local device.
class FolderDevice : public BLFSDevice {
 public:
  // The root is put in front of the path as it stands, so it has to end with "/": "one/" and
  // "a.txt" give "one/a.txt".
  FolderDevice(const char16_t* name, const std::string& root) : BLFSDevice(name), mRoot(root.c_str()) { Register(); }
  // Asks the file system on every call and keeps no pointer to the default device.
  BLFSDevice* L() { return BLFileSystem::GetInstance()->GetDefaultDevice(); }
  BLWString P(const BLWString& path) { return mRoot + path; }
  bool Exists(const BLWString& path) override { return L()->Exists(P(path)); }
  bool Open(BLFile* f, const BLWString& path, int mode, uint32_t* kind) override {
    ++opens;
    // The local device does the real opening on the same file object, which is why Close, Read,
    // Write and Seek are passed on to it as well.
    return L()->Open(f, P(path), mode, kind);
  }
  bool Delete(const BLWString& path) override { return L()->Delete(P(path)); }
  void Close(BLFile* f) override { L()->Close(f); }
  int32_t Read(BLFile* f, void* b, int32_t n) override { return L()->Read(f, b, n); }
  int32_t Write(BLFile* f, const void* b, int32_t n) override { return L()->Write(f, b, n); }
  int32_t Seek(BLFile* f, int32_t o, int origin) override { return L()->Seek(f, o, origin); }
  bool TransformFilename(const BLWString& path, BLWString& out) override {
    return L()->TransformFilename(P(path), out);
  }
  uint32_t GetKind(const BLWString& path, int mode, uint32_t k) override { return L()->GetKind(P(path), mode, k); }
  BLFSFindHandle* FindFirst(const BLWString& pattern) override {
    // Counted so that a test can tell whether a search went back to the device.
    ++finds;
    return L()->FindFirst(P(pattern));
  }
  const char16_t* GetSystemPath(const BLWString& path) override { return L()->GetSystemPath(P(path)); }
  int opens = 0;
  int finds = 0;

 private:
  BLWString mRoot;
};

class BLFileSystemTest : public FSFixture {};

// The part before the colon picks the device, ignoring case. A single letter is a drive and
// belongs to the local device; a longer unknown name goes there too, but with a message.
TEST_F(BLFileSystemTest, NamesFindTheirDevices) {
  RecordingDevice rec(u"rec");
  EXPECT_EQ(fs()->DeviceFromFilename(u"C:/data/x.txt"), local.get());
  EXPECT_EQ(fs()->DeviceFromFilename(u"x.txt"), local.get());
  EXPECT_EQ(fs()->DeviceFromFilename(u"REC:x"), &rec);
  EXPECT_EQ(fs()->DeviceFromFilename(u"ab:/x"), local.get());
  EXPECT_EQ(console.Last(), "?BLFileSystem::DeviceFromFilename(\"ab:/x\"): unknown device name in URL");
  EXPECT_EQ(fs()->GetDevice(u"Base"), base.get());
  EXPECT_EQ(fs()->GetDevice(u"nothing"), nullptr);

  // The device gets the path after the colon, with "\" turned into "/".
  fs()->Exists(u"rec:Textures\\a.tga", false);
  // The last recorded path is the one from the Exists call just made; the device name and the
  // colon are already gone.
  EXPECT_EQ(rec.paths.back(), "Textures/a.tga");
  // An unregistered device part goes whole to the default device.
  Put("ab:/x", "odd but local");
  // The file was stored under the full name "ab:/x", so finding it shows that nothing was cut off
  // before the default device got it.
  EXPECT_EQ(ReadAllOf(u"ab:/x"), "odd but local");
}

// Names are unique without regard to case, and the device that came first keeps the name.
TEST_F(BLFileSystemTest, TheDeviceTableRefusesNullAndTwins) {
  EXPECT_FALSE(fs()->RegisterDevice(nullptr));
  EXPECT_EQ(console.Last(), "?BLFileSystem::RegisterDevice(): attempt to register NULL device");
  {
    // The block ends the life of both devices before the lookups below. No call takes them out of
    // the table explicitly; their destruction has to do it.
    RecordingDevice rec(u"rec");
    EXPECT_EQ(console.Last(), "Registered FS device \"rec\"");
    RecordingDevice twin(u"REC");
    EXPECT_EQ(console.Last(), "?BLFileSystem::RegisterDevice(\"REC\"): device already registered");
    // The refused twin must not have replaced the first entry.
    EXPECT_EQ(fs()->GetDevice(u"rec"), &rec);
  }
  // Both gone: the table has no entry left, and a new one may take the name.
  EXPECT_EQ(fs()->GetDevice(u"rec"), nullptr);
  RecordingDevice again(u"rec");
  EXPECT_EQ(fs()->GetDevice(u"rec"), &again);
}

TEST_F(BLFileSystemTest, FailedOpensSayWhyUnlessTheNameIsQuiet) {
  RecordingDevice rec(u"rec");
  console.printed.clear();
  // A missing file with this ending is not reported when reading; the same name opened for writing
  // is reported, as the next call shows.
  EXPECT_EQ(fs()->Open(u"rec:foo.v3s", BLFM_READ), nullptr);
  EXPECT_TRUE(console.printed.empty());
  EXPECT_EQ(fs()->Open(u"rec:foo.v3s", BLFM_WRITE), nullptr);
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"rec:foo.v3s\",BLFM_WRITE): Could not open");
  EXPECT_EQ(fs()->Open(u"rec:foo.txt", BLFM_READ), nullptr);
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"rec:foo.txt\",BLFM_READ): Could not open");
  // 7 is no known mode, and the message shows "?" in its place.
  EXPECT_EQ(fs()->Open(u"rec:foo.txt", 7), nullptr);
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"rec:foo.txt\",?): Could not open");
  // Without fallback nothing is said.
  console.printed.clear();
  EXPECT_EQ(fs()->Open(u"rec:foo.txt", BLFM_READ, false), nullptr);
  EXPECT_TRUE(console.printed.empty());
  // The quiet words are a list, matched as parts of the name.
  ConfigVar quiet("fs_nomissingmsg", u".v3s, \".tga\" .dds");
  // ".dds" stands in the middle of this name and still silences it. The setting mixes a comma,
  // blanks and quotes, and all of them only separate the words.
  EXPECT_EQ(fs()->Open(u"rec:a.dds.bak", BLFM_READ), nullptr);
  EXPECT_EQ(fs()->Open(u"rec:a.TGA", BLFM_READ), nullptr);  // the words are case-sensitive
  EXPECT_EQ(console.Last(), "?BLFileSystem::Open(\"rec:a.TGA\",BLFM_READ): Could not open");
  // The one message is that for "a.TGA"; neither the open without fallback nor the ".dds" name
  // added any.
  EXPECT_EQ(console.printed.size(), 1u);
}

TEST_F(BLFileSystemTest, MappingsRetryThroughOtherDevices) {
  Put("one/a.txt", "one a");
  Put("two/deep/b.txt", "two b");
  Put("two/c.txt", "two c");
  FolderDevice one(u"one", dir.File("one/"));
  FolderDevice two(u"two", dir.File("two/"));
  // The matching prefix is replaced by the target, so "one:sub/b.txt" is retried as
  // "two:deep/b.txt". The "\" at the end counts as "/".
  EXPECT_TRUE(fs()->AddMapping(u"one:sub\\", u"two:deep/"));
  EXPECT_TRUE(fs()->AddMapping(u"one:", u"two:"));
  // An unknown device part names the default device, as everywhere.
  EXPECT_TRUE(fs()->AddMapping(u"none:", u"two:"));
  EXPECT_EQ(console.Last(), "?BLFileSystem::DeviceFromFilename(\"none:\"): unknown device name in URL");

  // The file exists on its own device, so no mapping is needed and the content is that of "one".
  EXPECT_EQ(ReadAllOf(u"one:a.txt"), "one a");
  EXPECT_EQ(ReadAllOf(u"one:SUB/b.txt"), "two b");  // the prefix ignores case
  EXPECT_EQ(ReadAllOf(u"one:c.txt"), "two c");
  // With fallback off the mappings are not tried, even though "two" has the file.
  EXPECT_EQ(ReadAllOf(u"one:c.txt", false), "<null>");
  EXPECT_TRUE(fs()->Exists(u"one:sub/b.txt"));
  EXPECT_FALSE(fs()->Exists(u"one:sub/b.txt", false));

  // Delete follows the first mapping whose alternative exists.
  EXPECT_TRUE(fs()->Delete(u"one:c.txt"));
  EXPECT_FALSE(Has("two/c.txt"));
  // The single copy is gone now, so neither the device nor a mapping has anything to delete.
  EXPECT_FALSE(fs()->Delete(u"one:c.txt"));

  // Both sides are compared without case and with "/" for "\", so this finds the entry that was
  // added as "one:sub\". It is removed once; the same call then finds nothing.
  EXPECT_TRUE(fs()->RemoveMapping(u"one:SUB/", u"TWO:deep/"));
  EXPECT_FALSE(fs()->RemoveMapping(u"one:sub/", u"two:deep/"));
  // The general mapping still applies, but it leads to "two:sub/b.txt", which does not exist.
  EXPECT_EQ(ReadAllOf(u"one:sub/b.txt"), "<null>");
}

TEST_F(BLFileSystemTest, SearchesGoOnThroughTheMappings) {
  Put("one/a.txt", "");
  Put("one/b.log", "");
  Put("two/a.txt", "");
  Put("two/sub/x.txt", "");
  Put("three/c.TXT", "");
  // Three devices with their own counters; the mappings below set the order in which they are
  // searched after "one".
  FolderDevice one(u"one", dir.File("one/"));
  FolderDevice two(u"two", dir.File("two/"));
  FolderDevice three(u"three", dir.File("three/"));
  fs()->AddMapping(u"one:", u"two:");
  fs()->AddMapping(u"one:x/", u"two:");  // does not match the pattern
  fs()->AddMapping(u"one:", u"three:");

  // Results come device by device in the order of the mappings. The same name on two devices is
  // listed twice, and "*.txt" also finds "c.TXT".
  EXPECT_EQ(Find(u"one:*.txt"), (std::vector<std::string>{"a.txt", "a.txt", "c.TXT"}));
  EXPECT_EQ(Find(u"one:*.txt", false), (std::vector<std::string>{"a.txt"}));
  // A folder is listed with a "/" at its end.
  EXPECT_EQ(Find(u"one:*"), (std::vector<std::string>{"a.txt", "b.log", "a.txt", "sub/", "c.TXT"}));
  EXPECT_EQ(Find(u"one:*.none"), (std::vector<std::string>{}));
  // Nothing on the first device: the mapped device's handle leads, then the rest.
  EXPECT_EQ(Find(u"one:c*"), (std::vector<std::string>{"c.TXT"}));
  EXPECT_EQ(Find(u"one:sub/*"), (std::vector<std::string>{"x.txt"}));

  // A finished search touches no device again.
  BLFSFindHandle* handle = fs()->FindFirst(u"one:b*", true);
  ASSERT_NE(handle, nullptr);
  while (fs()->FindNext(handle)) {
  }
  // Taken after the loop has used up the whole search. One more FindNext must return false and
  // leave this sum unchanged.
  const int finds = one.finds + two.finds + three.finds;
  EXPECT_FALSE(fs()->FindNext(handle));
  EXPECT_EQ(one.finds + two.finds + three.finds, finds);
  fs()->FindClose(handle);
  // A null handle is accepted by both calls, so the result of a search that found nothing can be
  // passed on.
  fs()->FindClose(nullptr);
  EXPECT_FALSE(fs()->FindNext(nullptr));
}

TEST_F(BLFileSystemTest, SystemPathsAndFolders) {
  RecordingDevice rec(u"rec");
  BLWString out;
  EXPECT_TRUE(fs()->TransformFilename(out, u"rec:a\\b.txt") == u"/real/a/b.txt");
  // An unknown device part gives an empty result here, while Open and Exists pass such a name to
  // the default device.
  EXPECT_TRUE(fs()->TransformFilename(out, u"nodev:x").IsEmpty());
  EXPECT_EQ(console.Last(), "?BLFileSystem::TransformFilename(\"nodev:x\"): unknown device name in URL");
  EXPECT_EQ(std::u16string(fs()->GetSystemPath(u"rec:a/b")), u"a/b");
  EXPECT_TRUE(fs()->MakeDirectory(u"rec:new\\folder"));
  EXPECT_EQ(rec.paths.back(), "new/folder");
  // Creating a folder is just as strict: an unknown device part fails and does not fall back to
  // the local device.
  EXPECT_FALSE(fs()->MakeDirectory(u"nodev:x"));
  EXPECT_TRUE(fs()->MakeDirectory(u"made"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("made")));
  EXPECT_FALSE(fs()->MakeDirectory(u"made"));  // exists already
}

// Names that would lead out of a device's folder are refused for reading, for checking and for
// writing, each time with a message.
TEST_F(BLFileSystemTest, NamesFromOutsideStayInTheirFolder) {
  Put("secret.txt", "secret");
  Put("base/ok.txt", "ok");
  // One "/" after the colon is accepted and still means the device's own folder.
  EXPECT_EQ(ReadAllOf(u"base:/ok.txt"), "ok");
  // The ways out are a plain "..", one hidden behind a folder so that the path climbs further than
  // it went down, one written with "\", a second "/" that leaves an absolute path, and a drive.
  // "lang:" has to hold to the same rule.
  const char16_t* refused[] = {u"base:../secret.txt", u"base:a/../../secret.txt", u"base:..\\secret.txt",
                               u"base://etc/passwd", u"lang:../../secret.txt", u"base:C:/x"};
  for (const char16_t* name : refused) {
    SCOPED_TRACE(Narrow(BLWString(name)));
    console.printed.clear();
    EXPECT_EQ(ReadAllOf(name), "<null>");
    EXPECT_FALSE(fs()->Exists(name));
    EXPECT_FALSE(WriteThrough(name, "x"));
    bool logged = false;
    // The message may stand anywhere among those of the three calls, since a failed Open adds its
    // own.
    for (const std::string& line : console.printed) logged |= line.find("leaves the device's folder") != std::string::npos;
    EXPECT_TRUE(logged);
  }
  // The attempted writes of "x" must not have reached the file outside the folder.
  EXPECT_EQ(Get("secret.txt"), "secret");
  // A language that is no folder name is refused as well.
  ConfigVar language("s_language", u"../..");
  console.printed.clear();
  EXPECT_FALSE(fs()->Exists(u"lang:secret.txt"));
  // Here the path itself is harmless and the setting would lead outside, so the language is
  // checked before it becomes part of a path.
  EXPECT_EQ(console.Last(), "?FSDeviceLanguage: s_language \"../..\" is no folder name, refused");
}

}  // namespace
