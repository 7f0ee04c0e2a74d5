// XML and parameter document files through the file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// A null pointer becomes a visible text, so a missing attribute fails its comparison instead of
// crashing the test.
std::string N(const char16_t* s) { return s != nullptr ? std::string(BLString(s).c_str()) : std::string("<null>"); }

// Writes a node with all it contains into one string, so whole trees can be compared at once.
std::string Compact(const XmlNode& node) {
  XmlString out(u"");
  out << node;
  return N(out.c_str());
}

class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    local = std::make_unique<FSDeviceLocal>();
  }
  void TearDown() override { local.reset(); }

  // A file name of the file system for a file in the temporary folder.
  std::string Name(const std::string& file) const { return dir.File(file); }
  void Put(const std::string& file, const std::string& bytes) { WriteFile(dir.File(file), bytes); }
  // The fallback text tells a file that is not there from an empty one.
  std::string Get(const std::string& file) const { return ReadFile(dir.File(file), "<missing>"); }

  TempDir dir;
  RecordingConsole console;
  std::unique_ptr<FSDeviceLocal> local;
};

TEST_F(XmlFileTest, AllThreeEncodingsLoadToTheSameTreeAndSaveAsUtf16) {
  const std::u16string text =
      u"<?xml version=\"1.0\"?>\n<config version=\"1\">\n  <var name=\"s_lang\" value=\"Deutsch \u00e4\u20ac\" />\n"
      u"  <t>two  words</t>\n</config>\n";
  const std::string utf8 = BLString(text.c_str()).c_str();
  Put("a8.xml", utf8);
  // The second argument chooses big-endian order, the third puts the byte order mark in front.
  Put("le.xml", Utf16Bytes(text, false, true));
  Put("be.xml", Utf16Bytes(text, true, true));

  std::string first;
  for (const char* file : {"a8.xml", "le.xml", "be.xml"}) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(Name(file).c_str())) << file << ": " << N(doc.ErrorDesc());
    EXPECT_EQ(N(doc.Value()), Name(file));
    const std::string compact = Compact(doc);
    // The first file sets the tree that the other encodings, and each file saved and loaded again,
    // have to match.
    if (first.empty()) first = compact;
    EXPECT_EQ(compact, first) << file;
    EXPECT_EQ(N(doc.FirstChildElement("config")->FirstChildElement("var")->Attribute("value")),
              "Deutsch \xC3\xA4\xE2\x82\xAC");

    // Saved again, every encoding gives the same UTF-16 little-endian file.
    ASSERT_TRUE(doc.SaveFile((Name(file) + ".out").c_str()));
    EXPECT_EQ(N(doc.Value()), Name(file));  // the value stays
    XmlDocument again;
    ASSERT_TRUE(again.LoadFile((Name(file) + ".out").c_str()));
    EXPECT_EQ(Compact(again), first);
  }
  const std::string saved = Get("a8.xml.out");
  EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(saved, Get("le.xml.out"));
  EXPECT_EQ(saved, Get("be.xml.out"));
  // Saving lays the text out anew: four spaces of indent instead of two, a space before the end of
  // the declaration, and the two spaces between the words reduced to one, which already happened
  // on loading.
  EXPECT_EQ(saved, Utf16Bytes(u"<?xml version=\"1.0\" ?>\n<config version=\"1\">\n"
                         u"    <var name=\"s_lang\" value=\"Deutsch \u00e4\u20ac\" />\n"
                         u"    <t>two words</t>\n</config>\n",
                         false, true));
}

TEST_F(XmlFileTest, EightBitTextThatIsNotUtf8) {
  // Decoding is decided byte by byte and not once for the file: 0xDF before an e is no valid UTF-8
  // and becomes U+00DF, while the valid pair C3 A4 beside it becomes one letter. The literal is
  // split because e is a hex digit and would join the escape.
  Put("latin1.xml", "<a v=\"Stra\xDF" "e\" w=\"\xC3\xA4\"/>");
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(Name("latin1.xml").c_str()));
  EXPECT_EQ(std::u16string(doc.FirstChildElement()->Attribute("v")), u"Stra\u00DFe");
  EXPECT_EQ(std::u16string(doc.FirstChildElement()->Attribute("w")), u"\u00E4");
}

TEST_F(XmlFileTest, LoadFailures) {
  Put("empty.xml", "");
  Put("prefix.xml", "\xFF\xFE");
  Put("noprefix.xml", Utf16Bytes(u"<a/>", false, false));
  Put("bad.xml", "<a><b></c></a>");
  Put("badtop.xml", "<a></b>");

  XmlDocument missing;
  EXPECT_FALSE(missing.LoadFile(Name("none.xml").c_str()));
  EXPECT_EQ(missing.ErrorId(), XmlDocument::kErrorOpeningFile);
  EXPECT_EQ(N(missing.ErrorDesc()), "Failed to open file");

  XmlDocument empty;
  EXPECT_FALSE(empty.LoadFile(Name("empty.xml").c_str()));
  // An empty file fails to load but sets no error, so a caller has to look at the result of
  // LoadFile and not only at Error. A file with nothing but the byte order mark does set one.
  EXPECT_FALSE(empty.Error());

  XmlDocument prefix;
  EXPECT_FALSE(prefix.LoadFile(Name("prefix.xml").c_str()));
  EXPECT_EQ(prefix.ErrorId(), XmlDocument::kErrorDocumentEmpty);

  // UTF-16 without its prefix reads as 8-bit text, which ends at the first zero.
  XmlDocument noPrefix;
  // The first character is stored as 3C 00, so the 8-bit text ends after one byte and no element
  // comes of it.
  noPrefix.LoadFile(Name("noprefix.xml").c_str());
  EXPECT_EQ(noPrefix.FirstChildElement(), nullptr);

  XmlDocument bad;
  EXPECT_FALSE(bad.LoadFile(Name("bad.xml").c_str()));
  EXPECT_EQ(bad.ErrorId(), XmlDocument::kErrorReadingElementValue);
  // The two opening tags fill columns 1 to 6, so the wrong end tag starts at column 7. The leading
  // question mark is the console's marker for errors.
  EXPECT_TRUE(console.Printed("?XML file " + Name("bad.xml") + ": Error reading Element value. (line 1, column 7)"))
      << console.All();
  XmlDocument badTop;
  EXPECT_FALSE(badTop.LoadFile(Name("badtop.xml").c_str()));
  EXPECT_EQ(badTop.ErrorId(), XmlDocument::kErrorReadingEndTag);

  // An error already held makes a later load fail too.
  Put("good.xml", "<a/>");
  // The file itself is read, as the next check finds its element, but the error held from before
  // decides the result. A new document is needed to tell whether a load went well.
  EXPECT_FALSE(badTop.LoadFile(Name("good.xml").c_str()));
  EXPECT_NE(badTop.FirstChildElement("a"), nullptr);
  // The constructor only takes the name; the file is read by LoadFile without an argument.
  XmlDocument good(Name("good.xml").c_str());
  EXPECT_TRUE(good.LoadFile());
}

TEST_F(XmlFileTest, ALoadErrorNamesTheLineAndColumnOfItsPlace) {
  // The place is where reading could not go on. In the first case two spaces and the six
  // characters of the opening tag come before the wrong end tag at column 9. In the second, y
  // stands at column 8 where an equals sign was due after x. For UTF-16 the column counts
  // characters, and the mark is not one of them.
  struct Case {
    const char* what;
    std::string bytes;
    int row, column;
  } const cases[] = {
      {"a wrong end tag", "<layout>\n  <button id=\"a\"/>\n  <text></button>\n</layout>\n", 3, 9},
      {"a malformed attribute", "<layout>\n  <button id=\"a\"\n    x  y=\"2\"/>\n</layout>\n", 3, 8},
      {"a bad empty tag", "<a>\n<b /x></b></a>", 2, 4},
      {"UTF-16 with its mark", Utf16Bytes(u"<a>\n <b></c>\n</a>", false, true), 2, 5},
  };
  for (const Case& c : cases) {
    Put("place.xml", c.bytes);
    // The console lives for the whole test, so a message from an earlier case could otherwise
    // satisfy the check below.
    console.printed.clear();
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(Name("place.xml").c_str())) << c.what;
    EXPECT_EQ(doc.ErrorRow(), c.row) << c.what;
    EXPECT_EQ(doc.ErrorColumn(), c.column) << c.what;
    const std::string place = " (line " + std::to_string(c.row) + ", column " + std::to_string(c.column) + ")";
    EXPECT_TRUE(console.Mentions(place)) << c.what << "\n" << console.All();
  }
}

TEST_F(XmlFileTest, UTF16OfAnOddLengthIsRefusedAsCut) {
  std::string bytes =
      Utf16Bytes(u"<progress><missions><mission index=\"1\" score=\"5\"/></missions></progress>", false, true);
  // The full text has an even length, two bytes for the mark and two for each character, so all
  // three cuts are odd. The shortest keeps the mark and half a character.
  for (size_t cut : {size_t{3}, size_t{21}, bytes.size() - 1}) {
    Put("cut.xml", bytes.substr(0, cut));
    console.printed.clear();
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(Name("cut.xml").c_str())) << cut;
    EXPECT_TRUE(doc.Error()) << cut;
    EXPECT_EQ(doc.ErrorId(), XmlDocument::kErrorOddUtf16) << cut;
    EXPECT_TRUE(console.Mentions("?XML file " + Name("cut.xml") + ": Error: UTF-16 text of an odd number of bytes"))
        << console.All();
  }
  // Cut at an even length it reads as far as it goes, with an error where the text ends.
  Put("cut.xml", bytes.substr(0, 40));
  XmlDocument even;
  // The 40 bytes are the mark and 19 characters, so the text ends inside the missions tag.
  EXPECT_FALSE(even.LoadFile(Name("cut.xml").c_str()));
}

TEST_F(XmlFileTest, SaveReplacesOrFails) {
  XmlDocument doc;
  doc.LinkEndChild(new XmlElement("a"));
  // Saving does not create missing folders.
  EXPECT_FALSE(doc.SaveFile(Name("no/such/folder/x.xml").c_str()));
  EXPECT_FALSE(doc.SaveFile());  // no name
  Put("keep.xml", "old");
  EXPECT_TRUE(doc.SaveFile(Name("keep.xml").c_str()));
  EXPECT_EQ(Get("keep.xml"), Utf16Bytes(u"<a />\n", false, true));
  // No temporary file may stay beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(Name("keep.xml.tmp")));
}

// The binary form of parameter documents.
TEST_F(XmlFileTest, ParameterDocumentSavesAndLoads) {
  BinaryXMLDocument nameless;
  EXPECT_FALSE(nameless.SaveFile());
  EXPECT_FALSE(nameless.LoadFile());

  BinaryXMLDocument empty(BLWString(Name("testdoc.z4p").c_str()));
  ASSERT_TRUE(empty.SaveFile());
  BinaryXMLDocument emptyLoaded;
  ASSERT_TRUE(emptyLoaded.LoadFile(BLWString(Name("testdoc.z4p").c_str())));
  EXPECT_EQ(emptyLoaded.GetChildCount(), 0);
  const std::string name = Name("testdoc.z4p");
  std::string expected;
  // The file starts with the document's name: its length in characters as four bytes, low byte
  // first, then two bytes for each character. The high byte can be a plain zero because the name
  // is ASCII. In a document without content four zero bytes follow and end the file.
  for (int i = 0; i < 4; ++i) expected += static_cast<char>((name.size() >> (8 * i)) & 0xFF);
  for (char c : name) expected += std::string{c, '\0'};
  expected += std::string(4, '\0');
  EXPECT_EQ(Get("testdoc.z4p"), expected);

  BinaryXMLDocument doc;
  BinaryXMLNode element1("element1");
  element1.SetAttribute("a1", "text");
  element1.SetFloat("a7", 10.1f);
  element1.SetInt("a13", 13);
  element1.LinkEndChild(BinaryXMLNode("element3"));
  doc.LinkEndChild(element1);
  doc.LinkEndChild(BinaryXMLNode("element8"));
  ASSERT_TRUE(doc.SaveFile(BLWString(Name("testdoc2.z4p").c_str())));

  BinaryXMLDocument loaded;
  ASSERT_TRUE(loaded.LoadFile(BLWString(Name("testdoc2.z4p").c_str())));
  BinaryXMLNode* loaded1 = loaded.FindChild("element1");
  ASSERT_NE(loaded1, nullptr);
  EXPECT_NE(loaded1->FindChild("element3"), nullptr);
  // Attributes keep the order in which they were set, through saving and loading too.
  EXPECT_EQ(N(loaded1->FirstAttribute()->Name().c_str()), "a1");
  EXPECT_EQ(N(loaded1->LastAttribute()->Name().c_str()), "a13");
  // Removing from the end makes the last attribute step back to a7, and removing the only one left
  // has to clear the first as well.
  loaded1->RemoveAttribute("a13");
  EXPECT_EQ(N(loaded1->LastAttribute()->Name().c_str()), "a7");
  loaded1->RemoveAttribute("a7");
  loaded1->RemoveAttribute("a1");
  EXPECT_EQ(loaded1->FirstAttribute(), nullptr);
  // Without an argument both calls use the name given to LoadFile above. The trip shows that a
  // node keeps its place when all its attributes are gone.
  EXPECT_TRUE(loaded.SaveFile());
  EXPECT_TRUE(loaded.LoadFile());
  EXPECT_EQ(loaded.FindChild("element1")->GetAttributeCount(), 0);

  // Converted to XML and saved as text.
  XmlDocument xml;
  // Converts the document built above and not the loaded one, which has lost its attributes by
  // now.
  ASSERT_TRUE(doc.ToXml(xml));
  ASSERT_TRUE(xml.SaveFile(Name("tinydoc.xml").c_str()));
  XmlDocument text;
  ASSERT_TRUE(text.LoadFile(Name("tinydoc.xml").c_str()));
  const XmlElement* e1 = text.FirstChildElement("element1");
  ASSERT_NE(e1, nullptr);
  EXPECT_EQ(N(e1->Attribute("a1")), "text");
  // The float is written with six decimals, so 10.1 becomes 10.100000.
  EXPECT_EQ(N(e1->Attribute("a7")), "10.100000");
  EXPECT_EQ(N(e1->Attribute("a13")), "13");
  EXPECT_NE(e1->FirstChildElement("element3"), nullptr);
}

TEST_F(XmlFileTest, ParameterDocumentOfWrongLengthOrOtherName) {
  BinaryXMLDocument doc(BLWString(Name("first.z4p").c_str()));
  doc.LinkEndChild(BinaryXMLNode("e"));
  ASSERT_TRUE(doc.SaveFile());
  const std::string bytes = Get("first.z4p");

  // The content has to use up the file exactly: one byte too many is refused like one too few.
  Put("longer.z4p", bytes + '\0');
  Put("shorter.z4p", bytes.substr(0, bytes.size() - 1));
  for (const char* file : {"longer.z4p", "shorter.z4p"}) {
    BinaryXMLDocument damaged;
    EXPECT_FALSE(damaged.LoadFile(BLWString(Name(file).c_str()))) << file;
    EXPECT_TRUE(console.Printed("?Parameter file " + Name(file) + " is damaged")) << file;
  }

  // Loaded under another name, the document takes the stored name, but saves
  // to the file it was loaded from: the stored name can be any path.
  Put("copy.z4p", bytes);
  BinaryXMLDocument copy;
  ASSERT_TRUE(copy.LoadFile(BLWString(Name("copy.z4p").c_str())));
  EXPECT_EQ(N(copy.Name().c_str()), Name("first.z4p"));
  copy.LinkEndChild(BinaryXMLNode("added"));
  ASSERT_TRUE(copy.SaveFile());
  // The save went to copy.z4p although the document was called first.z4p at that time, so the
  // first file is unchanged.
  EXPECT_EQ(Get("first.z4p"), bytes);
  BinaryXMLDocument reloaded;
  ASSERT_TRUE(reloaded.LoadFile(BLWString(Name("copy.z4p").c_str())));
  EXPECT_NE(reloaded.FindChild("added"), nullptr);
  // The save also wrote the name of its target into the file, so the stored name and the file
  // agree from now on.
  EXPECT_EQ(N(reloaded.Name().c_str()), Name("copy.z4p"));
}

TEST_F(XmlFileTest, AParameterDocumentNeverSavesToANameFromItsBytes) {
  // A document read from bytes has only the stored name: one that names a
  // device, an absolute path or a parent folder is refused.
  for (const char* stored : {"/tmp/elsewhere.z4p", "local:x.z4p", "sub/../../up.z4p", "C:\\x.z4p"}) {
    BinaryXMLDocument source{BLWString(stored)};
    // GetSize gives the exact size that Write needs, and Write returns the number of bytes
    // written, so both are checked against each other.
    std::vector<uint8_t> bytes(static_cast<size_t>(source.GetSize()));
    ASSERT_EQ(source.Write(bytes.data(), static_cast<int64_t>(bytes.size())), static_cast<int64_t>(bytes.size()));
    BinaryXMLDocument doc;
    // Reading accepts these names. The refusal comes only when SaveFile would use one as a path,
    // so the content stays readable.
    ASSERT_TRUE(doc.ReadBytes(bytes.data(), static_cast<int64_t>(bytes.size())));
    console.printed.clear();
    EXPECT_FALSE(doc.SaveFile()) << stored;
    EXPECT_TRUE(console.Mentions("is no plain file name, not saved")) << console.All();
    // Nor does a copy of it.
    std::unique_ptr<BinaryXMLBase> copy(doc.Clone());
    ASSERT_NE(copy, nullptr);
    // The copy must also know that its name came from bytes; if Clone lost that, copying would be
    // a way round the refusal.
    EXPECT_FALSE(static_cast<BinaryXMLDocument*>(copy.get())->SaveFile()) << stored;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/elsewhere.z4p"));
  // A plain relative name is saved as before (relative to the current folder).
  struct InFolder {
    // The current folder belongs to the whole process, so the destructor restores it even when an
    // ASSERT leaves the test early. That also happens before the fixture gives up its temporary
    // folder.
    explicit InFolder(const std::string& folder) : previous(std::filesystem::current_path()) {
      std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    std::filesystem::path previous;
  } inFolder(dir.Path());
  BinaryXMLDocument source(BLWString(u"plain.z4p"));
  std::vector<uint8_t> bytes(static_cast<size_t>(source.GetSize()));
  source.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  BinaryXMLDocument doc;
  ASSERT_TRUE(doc.ReadBytes(bytes.data(), static_cast<int64_t>(bytes.size())));
  // This name comes from bytes too, but it has no device, no root and no parent folder in it, so
  // the save goes ahead in the current folder.
  EXPECT_TRUE(doc.SaveFile());
  EXPECT_TRUE(std::filesystem::exists(dir.File("plain.z4p")));
}

}  // namespace
