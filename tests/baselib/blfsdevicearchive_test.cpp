// The archive device: zip archives found below "base:", mounted where they
// lie, members of the same name in two archives, searches, seeks and damage.
#include "baselib/filesystem/blfsdevicearchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/filesystem/blfsdevicearchivedirectory.h"
#include "fsfixture.h"
#include "ziptestfile.h"

namespace {

// The i * 7 part alone repeats after 256 bytes; adding i / 251 shifts it, so bytes 0 and 256 are 0
// and 1. A read from a wrong offset therefore shows up as different content.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return s;
}

class ArchiveDeviceTest : public FSFixture {
 protected:
  // Creates the parent folders first, since the tests name archives in folders that do not exist
  // yet. Level 0 stores the members unpacked. The ASSERT ends this helper, not the test that
  // called it, though the test is marked as failed.
  void Zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members, int level = 6) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    ASSERT_TRUE(WriteZip(dir.File(name), members, level));
  }

  // The number of the archive with that file name and folder.
  int Number(const char* folder, const char* file) {
    // Folders are compared in the device's own form, with a closing slash ("Data/") and empty for
    // the base folder itself. The result is -1 if no archive matches, which the callers can tell
    // from a real number because those are not negative.
    for (auto* n = archive->GetDirectories().GetHead(); n != nullptr; n = n->next)
      if (n->value->GetFolder() == BLWString(folder) && n->value->GetFileName() == BLWString(file))
        return n->value->GetNumber();
    return -1;
  }

  // Scan looks for archives on the disk, so the tests write their zips before calling this.
  void Mount() {
    archive = std::make_unique<BLFSDeviceArchive>();
    archive->Scan();
  }

  void TearDown() override {
    // The device takes its mappings out of the base device when it is destroyed, so it has to go
    // before the fixture tears down the file system.
    archive.reset();
    FSFixture::TearDown();
  }

  std::unique_ptr<BLFSDeviceArchive> archive;
};

TEST_F(ArchiveDeviceTest, MembersAppearInTheArchivesFolder) {
  Zip("base/Data/a.spk", {{"x.xml", "x of a"}, {"only_a.txt", "a"}, {"sub/", ""}, {"sub/deep.txt", "deep a"}});
  Zip("base/Data/b.spk", {{"x.xml", "x of b"}, {"Textures/t1.tga", "1"}, {"Textures/T2.TGA", "2"},
                          {"Textures/more/t3.tga", "3"}, {"Textures/t4.dds", "4"}});
  // This archive lies one folder higher, but its Data/x.xml maps to the same base:Data/x.xml as
  // the members of a.spk and b.spk. The expected text comes from b.spk, so the archive in the
  // folder itself goes before the one above. The extension in capitals is found as well.
  Zip("base/top.SPK", {{"Data/x.xml", "x of top"}, {"top.txt", "top"}});
  Put("base/Data/plain.txt", "plain");
  // Ends in .bak, so the search for *.txt at the end must not list it although .txt occurs in its
  // name.
  Put("base/Data/only_a.txt.bak", "");
  Mount();
  ASSERT_EQ(archive->GetDirectories().GetCount(), 3);
  const int a = Number("Data/", "a.spk");
  const int b = Number("Data/", "b.spk");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);

  // A member held by two archives belongs to the greatest name.
  EXPECT_EQ(ReadAllOf(u"base:Data/x.xml"), "x of b");
  EXPECT_EQ(ReadAllOf(u"base:Data/only_a.txt"), "a");
  EXPECT_EQ(ReadAllOf(u"base:Data/sub/deep.txt"), "deep a");
  EXPECT_EQ(ReadAllOf(u"base:top.txt"), "top");
  EXPECT_EQ(ReadAllOf(u"base:data/X.XML"), "x of b");  // member names ignore case
  EXPECT_TRUE(fs()->Exists(u"base:Data/only_a.txt"));
  EXPECT_FALSE(fs()->Exists(u"base:Data/none.txt"));
  // A plain file comes first.
  Put("base/Data/x.xml", "plain x");
  // The plain file was written after the mount and still wins, so a lookup does not depend on what
  // the scan saw.
  EXPECT_EQ(ReadAllOf(u"base:Data/x.xml"), "plain x");

  // Numbers and file names address the same archive; folders are not part of the name.
  const BLWString byNumber = BLWString::Printf(u"archive:%d/only_a.txt", a);
  EXPECT_EQ(ReadAllOf(byNumber), "a");
  EXPECT_EQ(ReadAllOf(u"archive:a.spk/only_a.txt"), "a");
  EXPECT_EQ(ReadAllOf(u"archive:a.spk/ONLY_A.TXT"), "a");
  EXPECT_EQ(ReadAllOf(u"archive:Data/a.spk/only_a.txt"), "<null>");
  EXPECT_TRUE(fs()->Exists(u"archive:b.spk/x.xml"));
  EXPECT_FALSE(fs()->Exists(u"archive:a.spk/x.xml"));  // taken by b.spk

  // Searches list the members directly in the folder of the pattern.
  EXPECT_EQ(Find(BLWString::Printf(u"archive:%d/Textures/*.tga", b)), (std::vector<std::string>{"t1.tga", "T2.TGA"}));
  // The pattern matches without regard to case, but the names come back as they are stored. t3.tga
  // lies in Textures/more and is not listed.
  EXPECT_EQ(Find(u"archive:b.spk/textures/t?.*"), (std::vector<std::string>{"t1.tga", "T2.TGA", "t4.dds"}));
  // Plain files come before archive members, and deep.txt in sub stays out.
  EXPECT_EQ(Find(u"base:Data/*.txt"), (std::vector<std::string>{"plain.txt", "only_a.txt"}));
}

TEST_F(ArchiveDeviceTest, TheFirstArchiveWinsOnlyForTheSameMappedPath) {
  Zip("base/Data/a.spk", {{"x.xml", "x of a"}});
  Zip("base/Data/b.spk", {{"x.xml", "x of b"}});
  Zip("base/Other/c.spk", {{"x.xml", "x of c"}, {"Data/y.xml", "y of c"}});
  // Both members clash across folders: Data/x.xml with those of a.spk and b.spk, and
  // Other/Data/y.xml with Data/y.xml of c.spk, which lies in Other.
  Zip("base/z.spk", {{"Data/x.xml", "x of z"}, {"Other/Data/y.xml", "y of z"}});
  Mount();
  ASSERT_EQ(archive->GetDirectories().GetCount(), 4);
  EXPECT_EQ(ReadAllOf(u"base:Data/x.xml"), "x of b");
  EXPECT_EQ(ReadAllOf(u"base:Other/x.xml"), "x of c");
  EXPECT_EQ(ReadAllOf(u"base:Other/Data/y.xml"), "y of c");
  // The same member names in other folders stay in their archives.
  EXPECT_EQ(ReadAllOf(BLWString::Printf(u"archive:%d/Data/x.xml", Number("", "z.spk"))), "<null>");
  // a.spk lost x.xml to b.spk, and a lost member cannot be opened by its archive number either.
  // c.spk keeps its x.xml because that maps to Other/x.xml.
  EXPECT_EQ(ReadAllOf(BLWString::Printf(u"archive:%d/x.xml", Number("Data/", "a.spk"))), "<null>");
  EXPECT_EQ(ReadAllOf(BLWString::Printf(u"archive:%d/x.xml", Number("Other/", "c.spk"))), "x of c");
  // A search lists each mapped name once.
  int found = 0;
  BLFSFindHandle* handle = fs()->FindFirst(u"base:Data/*.xml");
  // FindFirst already stands on the first match, so the count goes up before FindNext is asked; a
  // null handle gives 0.
  for (bool more = handle != nullptr; more; more = fs()->FindNext(handle)) ++found;
  fs()->FindClose(handle);
  EXPECT_EQ(found, 1);
}

TEST_F(ArchiveDeviceTest, RefusedAndUnknownNames) {
  Zip("base/a.spk", {{"x.xml", "x"}});
  Mount();
  ConfigVar debug("s_debug", true);
  // Drops what the mount printed, so the messages checked below come from the calls under test.
  console.printed.clear();
  EXPECT_EQ(ReadAllOf(u"archive:abc/x.xml"), "<null>");
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchive::ExtractDirectory('abc/x.xml'): no archive specified"));
  // Digits are taken as an archive number that may be unknown, while "abc" above names no archive
  // at all; the two get different messages.
  EXPECT_EQ(ReadAllOf(u"archive:999999/x.xml"), "<null>");
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchive::ExtractDirectory('999999/x.xml'): archive not found"));
  EXPECT_EQ(fs()->Open(u"archive:a.spk/x.xml", BLFM_WRITE, false), nullptr);
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchive::Open('a.spk/x.xml'): write access denied"));
  EXPECT_FALSE(fs()->Delete(u"archive:a.spk/x.xml", false));
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchive::Delete('a.spk/x.xml'): not supported"));
  BLWString out;
  EXPECT_TRUE(fs()->TransformFilename(out, u"archive:a.spk/x.xml").IsEmpty());
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchive::TransformFilename('a.spk/x.xml'): not supported"));
  // A write of a base name never lands in an archive.
  EXPECT_TRUE(WriteThrough(u"base:x.xml", "plain"));
  // a.spk holds an x.xml too, yet the write made a plain file beside the archive.
  EXPECT_EQ(Get("base/x.xml"), "plain");
}

TEST_F(ArchiveDeviceTest, MembersSeekAndReadLikeFiles) {
  const std::string content = Pattern(10000);
  Zip("base/s.spk", {{"packed.bin", content}});
  // Level 0 keeps the bytes as they are while s.spk is packed, so the loop runs the same seeks
  // over both kinds of member.
  Zip("base/t.spk", {{"stored.bin", content}}, 0);
  Mount();
  for (const char16_t* name : {u"base:packed.bin", u"base:stored.bin"}) {
    BLFile* file = fs()->Open(name, BLFM_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 10000);
    std::string part(100, '\0');
    EXPECT_EQ(file->Seek(5000, 0), 5000);
    EXPECT_EQ(file->Read(part.data(), 100), 100);
    EXPECT_EQ(part, content.substr(5000, 100));
    EXPECT_EQ(file->Seek(10, 0), 10);  // backwards: the member starts again
    EXPECT_EQ(file->Read(part.data(), 100), 100);
    EXPECT_EQ(part, content.substr(10, 100));
    // Mode 1 counts from the end: 10000 - 10 = 9990. The position before was 110, so counting from
    // there would give 100.
    EXPECT_EQ(file->Seek(-10, 1), 9990);
    // Asks for 100 bytes with 10 left; the short count is no error, as the HasError check at the
    // end of the loop shows.
    EXPECT_EQ(file->Read(part.data(), 100), 10);
    EXPECT_EQ(part.substr(0, 10), content.substr(9990));
    EXPECT_EQ(file->Seek(20000, 0), 10000);  // not beyond the end
    // The position is set back to 0 first, because the Read below expects the whole content from
    // the start after ReadAll.
    ASSERT_TRUE(file->Seek(0, 0) == 0 && file->ReadAll());
    std::string all(10000, '\0');
    EXPECT_EQ(file->Read(all.data(), 10000), 10000);
    EXPECT_EQ(all, content);
    EXPECT_FALSE(file->HasError());
    fs()->Close(file);
  }
}

TEST_F(ArchiveDeviceTest, DamagedArchivesAreSkippedAndDamagedMembersFail) {
  const std::string content = Pattern(4000);
  Zip("base/good.spk", {{"good.txt", "good"}});
  Zip("base/stored.spk", {{"m.bin", content}}, 0);
  Zip("base/cd.spk", {{"cd.txt", "cd"}});
  Put("base/notazip.spk", "this is no zip archive at all, only text");
  // A bad central directory: its first entry's signature is gone.
  std::string cd = Get("base/cd.spk");
  // These four bytes open an entry of the central directory, which follows the member data in a
  // zip. Changing the third one makes the entry unrecognisable while the size and all offsets stay
  // as they were.
  const size_t central = cd.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  cd[central + 2] = 'X';
  Put("base/cd.spk", cd);
  // A stored member whose bytes no longer match its checksum.
  std::string stored = Get("base/stored.spk");
  // A member stored at level 0 appears in the zip byte for byte, so its first 64 bytes locate it.
  const size_t at = stored.find(content.substr(0, 64));
  ASSERT_NE(at, std::string::npos);
  // An exclusive or with a non-zero value is sure to change the byte. The sizes still agree, so
  // the checksum alone can reveal it.
  stored[at + 1000] = static_cast<char>(stored[at + 1000] ^ 0x55);
  Put("base/stored.spk", stored);

  console.printed.clear();
  Mount();
  // good.spk and stored.spk remain: the damaged member does not keep its archive from being
  // mounted.
  EXPECT_EQ(archive->GetDirectories().GetCount(), 2);
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchiveDirectory::SetArchiveFile('base:','','notazip.spk'): Couldn't open '" +
                              dir.File("base/notazip.spk") + "'."));
  bool damaged = false;
  for (const std::string& line : console.printed) damaged |= line.find("'cd.spk'") != std::string::npos;
  EXPECT_TRUE(damaged);
  EXPECT_EQ(ReadAllOf(u"base:good.txt"), "good");
  EXPECT_EQ(ReadAllOf(u"base:cd.txt"), "<null>");

  BLFile* file = fs()->Open(u"base:m.bin", BLFM_READ);
  // Opening succeeds and the damage comes out in ReadAll. After that HasError keeps reporting it
  // and the console has a message.
  ASSERT_NE(file, nullptr);
  console.printed.clear();
  EXPECT_FALSE(file->ReadAll());
  EXPECT_TRUE(file->HasError());
  EXPECT_FALSE(console.printed.empty());
  fs()->Close(file);
}

TEST_F(ArchiveDeviceTest, MemberSizesOutOfRangeAreRefused) {
  Zip("base/sizes.spk", {{"big.bin", std::string(1000, 'a')}, {"ok.bin", "ok"}});
  // The central entry of big.bin claims 2 GB unpacked from its few bytes.
  std::string zip = Get("base/sizes.spk");
  const size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // Bytes 24 to 27 of a central entry hold the unpacked size, lowest byte first, so these four
  // mean 0x7f000000. The length 4 is given because the text has zero bytes and would otherwise end
  // at once. big.bin was added first, so the first entry found is its own.
  zip.replace(central + 24, 4, std::string("\x00\x00\x00\x7f", 4));
  Put("base/sizes.spk", zip);
  Mount();
  console.printed.clear();
  // Refused when opened, before any reading, and the other member of the same archive stays
  // usable.
  EXPECT_EQ(fs()->Open(u"base:big.bin", BLFM_READ), nullptr);
  EXPECT_TRUE(console.Printed("?BLFSDeviceArchiveDirectory::Open('big.bin'): sizes of the member in '" +
                              dir.File("base/sizes.spk") + "' are damaged."));
  EXPECT_EQ(ReadAllOf(u"base:ok.bin"), "ok");
}

TEST_F(ArchiveDeviceTest, ArchivesOfTheLanguageFolderBelongToTheirOwnFolder) {
  Zip("base/lang/de/Data/voices.spk", {{"v.wav", "german voice"}});
  Zip("base/lang/fr/Data/voix.spk", {{"v.wav", "french voice"}});
  Mount();
  // Of the two archives just the German one is mounted, and its folder counts without the lang/de/
  // part, so the member appears in base:Data/.
  EXPECT_EQ(archive->GetDirectories().GetCount(), 1);
  EXPECT_EQ(ReadAllOf(u"base:Data/v.wav"), "german voice");
}

TEST_F(ArchiveDeviceTest, TheDeviceUnmountsWhenItGoes) {
  Zip("base/a.spk", {{"x.xml", "x"}});
  Zip("base/Sub/b.spk", {{"y.xml", "y"}});
  // The fixture has mappings of its own, so the test compares with this count; each archive adds
  // one mapping.
  const int before = base->GetMappings().GetCount();
  Mount();
  EXPECT_EQ(base->GetMappings().GetCount(), before + 2);
  EXPECT_EQ(ReadAllOf(u"base:Sub/y.xml"), "y");
  archive.reset();
  EXPECT_EQ(base->GetMappings().GetCount(), before);
  EXPECT_EQ(ReadAllOf(u"base:x.xml"), "<null>");
}

}  // namespace
