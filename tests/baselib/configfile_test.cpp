/*
 * Checks the XML file that holds settings, first as plain entries and then through the variable
 * manager. ConfigFile prints its name and value pairs as UTF-16 and reads them back from several
 * encodings; it tolerates unknown content but refuses malformed text as a whole. The manager saves
 * the variables flagged for it in this form and applies a loaded file to the registered variables.
 * The file tests run in a temporary directory and also check that a failed write or a damaged file
 * costs neither old data nor current settings.
 */
#include "baselib/console/configfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "tests/support/files.h"
#include "tests/support/narrow.h"
#include "tests/support/recordingconsole.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries are held as wide text; narrowing them gives UTF-8, which can be compared with ordinary
// literals.
Entries EntriesOf(const ConfigFile& file) {
  Entries entries;
  for (int i = 0; i < file.GetCount(); ++i)
    entries.emplace_back(file.GetEntry(i).name.ToNarrow().c_str(), file.GetEntry(i).value.ToNarrow().c_str());
  return entries;
}

// Passes the size along, because UTF-16 input contains zero bytes that would end a C string early.
ConfigFile::Result Parse(ConfigFile& file, const std::string& bytes) { return file.Parse(bytes.data(), bytes.size()); }

TEST(ConfigFileWrite, PrintsUtf16WithDeclarationAndIndentedVars) {
  ConfigFile file;
  file.Add(BLWString(u"fs_basepath"), BLWString(u"base/"));
  // A value containing a double quote is printed between single quotes, and both kinds of quote
  // are escaped as well. The line break becomes a reference, while the non-ASCII letter is written
  // as it is.
  file.Add(BLWString(u"t_odd"), BLWString(u"a<b>&\"'\n\u00e4"));
  const std::u16string expected =
      u"<?xml version=\"1.0\" ?>\n"
      u"<config>\n"
      u"    <var name=\"fs_basepath\" value=\"base/\" />\n"
      u"    <var name=\"t_odd\" value='a&lt;b&gt;&amp;&quot;&apos;&#x0A;\u00e4' />\n"
      u"</config>\n";
  // The two flags select little-endian order and a leading byte-order mark.
  EXPECT_EQ(file.Print(), Utf16Bytes(expected, false, true));

  ConfigFile empty;
  EXPECT_EQ(empty.Print(), Utf16Bytes(u"<?xml version=\"1.0\" ?>\n<config />\n", false, true));
}

TEST(ConfigFileRead, PrintedFileReadsBackUnchanged) {
  ConfigFile file;
  // Covers markup characters, blanks, line ends and a character beyond 16 bits. The last value
  // only looks like a reference: its "&" must be escaped when printed, or it would come back as
  // "A".
  const Entries entries = {{"a", "1"},
                           {"b", ""},
                           {"c", "  spaces  kept  "},
                           {"d", "&amp; <x> \"q\" 'a' \t\r\n"},
                           {"e", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
                           {"f", "&#x41;"}};
  for (const auto& e : entries) file.Add(BLWString(e.first.c_str()), BLWString(e.second.c_str()));
  ConfigFile read;
  ASSERT_EQ(Parse(read, file.Print()), ConfigFile::kOk) << read.GetError().c_str();
  EXPECT_EQ(EntriesOf(read), entries);
}

TEST(ConfigFileRead, EightBitAndUtf16InEitherByteOrder) {
  const std::u16string doc = u"<?xml version=\"1.0\"?>\n<config><var name=\"lang\" value=\"\u00e4\"/></config>";
  const std::string utf8 = BLString(doc.c_str()).c_str();
  // 0xE4 would start a three-byte sequence in UTF-8, but a quote follows, so the text is not UTF-8
  // and the byte is taken as the character U+00E4.
  const std::string latin1 = "<config><var name=\"lang\" value=\"\xE4\"/></config>";
  const std::pair<const char*, std::string> inputs[] = {
      {"UTF-8", utf8},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"8-bit that is not UTF-8", latin1},
      {"UTF-16 little-endian", Utf16Bytes(doc, false, true)},
      {"UTF-16 big-endian", Utf16Bytes(doc, true, true)},
  };
  for (const auto& input : inputs) {
    ConfigFile file;
    ASSERT_EQ(Parse(file, input.second), ConfigFile::kOk) << input.first << ": " << file.GetError().c_str();
    EXPECT_EQ(EntriesOf(file), (Entries{{"lang", "\xC3\xA4"}})) << input.first;
  }
}

TEST(ConfigFileRead, VarsOfTheFirstConfigOrOfTheDocument) {
  // Only vars directly inside the chosen element count. One without a name is skipped, one without
  // a value gets empty text, and the last of a repeated attribute wins. In the reference case
  // "&#x20AC;" is read as 0x20, a space; the "A" is swallowed in the place of the semicolon, which
  // leaves "C;".
  struct Case {
    const char* what;
    const char* text;
    Entries entries;
  } cases[] = {
      {"vars directly in the document", "<var name='a' value='1'/><var name='b' value='2'/>", {{"a", "1"}, {"b", "2"}}},
      {"names ignore case, other things are skipped",
       "<!-- c --><CONFIG><VAR NAME='a' Value='1' extra='x'/><other name='z' value='9'/>text"
       "<var value='no name'/><var name='b'/><?pi x?></CONFIG>",
       {{"a", "1"}, {"b", ""}}},
      {"only the first config counts", "<config><var name='a' value='1'/></config><config><var name='b'/></config>",
       {{"a", "1"}}},
      {"nested vars are not read", "<config><group><var name='a' value='1'/></group></config>", {}},
      {"unquoted values and a repeated attribute", "<config><var name=a value=1 value=2 /></config>", {{"a", "2"}}},
      {"text after the document is ignored", "<config><var name='a' value='1'/></config> trailing", {{"a", "1"}}},
      // Two hexadecimal digits only, a decimal reference stays as written.
      {"character references", "<config><var name='a' value='&#65;&#x42;&#x20AC;&bogus;'/></config>",
       {{"a", "&#65;B C;&bogus;"}}},
  };
  for (const auto& c : cases) {
    ConfigFile file;
    ASSERT_EQ(Parse(file, c.text), ConfigFile::kOk) << c.what << ": " << file.GetError().c_str();
    EXPECT_EQ(EntriesOf(file), c.entries) << c.what;
  }
}

TEST(ConfigFileRead, MalformedTextIsRefusedWithAReason) {
  // A hundred elements opened and none closed: deep nesting has to end in an ordinary error
  // result.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<a>";
  // Empty and blank texts count as malformed too, since there is no element in them. The last case
  // needs an explicit length because of its zero byte: a mark, one whole unit and a single
  // left-over byte, five bytes in all.
  const std::string cases[] = {
      "",
      "   \n ",
      "just text",
      "<config>",
      "<config><var name='a' value='1'/>",
      "<config></conf>",
      "<config><var name='a' value='1></config>",
      "<config><var name></config>",
      "<config><var name='a' / ></config>",
      "<config><var ='1'/></config>",
      "<config><var name='a' value='1'",
      "<!-- unterminated",
      "<?xml version='1.0'",
      "<config><!DOCTYPE",
      deep,
      Utf16Bytes(u"<config/>", false, false),  // UTF-16 without its mark is read as 8-bit text
      std::string("\xFF\xFE<\0", 4) + "c",     // UTF-16 of an odd size: cut
  };
  for (const auto& text : cases) {
    ConfigFile file;
    EXPECT_EQ(Parse(file, text), ConfigFile::kMalformed) << text;
    EXPECT_FALSE(file.GetError().IsEmpty()) << text;
    // No entries remain, even where a complete var came before the fault.
    EXPECT_EQ(file.GetCount(), 0) << text;
  }
  ConfigFile file;
  Parse(file, "<config>\n  <var name='a' value='1'>\n</config>");
  EXPECT_STREQ(file.GetError().c_str(), "Error reading Element value. (line 3, column 1)");
}

TEST(ConfigFileFiles, MissingUnreadableAndWritten) {
  TempDir dir;
  ConfigFile file;
  // A missing file has a result of its own, so that loading can treat it as normal and stay
  // silent.
  EXPECT_EQ(file.Read(dir.File("none.cfg").c_str()), ConfigFile::kMissing);
  // A directory of that name exists but cannot be read as a file.
  std::filesystem::create_directory(dir.File("folder.cfg"));
  EXPECT_EQ(file.Read(dir.File("folder.cfg").c_str()), ConfigFile::kUnreadable);

  file.Add(BLWString(u"a"), BLWString(u"1"));
  ASSERT_TRUE(file.Write(dir.File("x.cfg").c_str()));
  EXPECT_EQ(ReadFile(dir.File("x.cfg")), file.Print());
  // Writing goes through a temporary file next to the target, and success must not leave it
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.cfg.tmp")));

  // A write that fails keeps the old file.
  std::filesystem::create_directory(dir.File("x.cfg.tmp"));
  // The directory occupies the name of the temporary file, which makes the write fail before x.cfg
  // is replaced.
  ConfigFile other;
  other.Add(BLWString(u"b"), BLWString(u"2"));
  EXPECT_FALSE(other.Write(dir.File("x.cfg").c_str()));
  EXPECT_EQ(ReadFile(dir.File("x.cfg")), file.Print());
  EXPECT_FALSE(other.Write(dir.File("no/such/folder.cfg").c_str()));
}

// The variables combine the saved and read-only flags in different ways and include a boolean.
// They register with the shared manager as members, so each test starts from their defaults.
class ConfigFileLoadTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingConsole console;
  ConfigVar saved{"t_saved", 1, CVF_SAVED};
  ConfigVar unsaved{"t_unsaved", "default"};
  ConfigVar readOnlySaved{"t_rosaved", u"mods/", CVF_READONLY | CVF_SAVED};
  ConfigVar flag{"t_flag", false, CVF_SAVED};
  std::string Path() const { return dir.File("test.cfg"); }
};

TEST_F(ConfigFileLoadTest, SavesOnlySavedVariablesInNameOrder) {
  ConfigVarManager* manager = ConfigVarManager::GetInstance();
  saved.SetInt(7);
  unsaved.SetString("changed");
  ASSERT_TRUE(manager->SaveFile(Path().c_str()));
  ConfigFile file;
  ASSERT_EQ(file.Read(Path().c_str()), ConfigFile::kOk);
  Entries ours;
  // The shared manager can hold saved variables from elsewhere, so only this fixture's prefix is
  // compared.
  for (const auto& e : EntriesOf(file))
    if (e.first.rfind("t_", 0) == 0) ours.push_back(e);
  // The order comes from the names, not from the declarations. The boolean is saved as "0", and
  // t_unsaved is absent although its value was changed.
  EXPECT_EQ(ours, (Entries{{"t_flag", "0"}, {"t_rosaved", "mods/"}, {"t_saved", "7"}}));
}

TEST_F(ConfigFileLoadTest, LoadSetsNamedVariablesAndSkipsUnknownNames) {
  WriteFile(Path(),
            "<config><var name='T_SAVED' value='42'/><var name='t_unsaved' value='from file'/>"
            "<var name='t_rosaved' value='other/'/><var name='t_flag' value='on'/>"
            "<var name='t_unknown' value='x'/></config>");
  ConfigVarManager::GetInstance()->LoadFile(Path().c_str());
  EXPECT_EQ(saved.GetInt(), 42);
  EXPECT_STREQ(unsaved.GetString(), "from file");   // not saved, still set
  EXPECT_STREQ(readOnlySaved.GetString(), "other/");  // read-only stops only "set"
  EXPECT_TRUE(flag.GetBool());
  // On a boolean the two text forms differ after loading: the wide one is normalised to "1", the
  // narrow one keeps the word from the file.
  EXPECT_EQ(Narrow(flag.GetWString()), "1");
  EXPECT_STREQ(flag.GetString(), "on");
  // The unknown name is passed over without a message.
  EXPECT_TRUE(console.printed.empty());
}

TEST_F(ConfigFileLoadTest, DamagedFileIsReportedKeptAsideAndChangesNothing) {
  // The closing tag is missing, although the var itself is complete.
  WriteFile(Path(), "<config><var name='t_saved' value='42'/>");
  testing::internal::CaptureStderr();
  ConfigVarManager::GetInstance()->LoadFile(Path().c_str());
  const std::string terminal = testing::internal::GetCapturedStderr();
  // The complete var was not applied either: nothing is set unless the whole file parses.
  EXPECT_EQ(saved.GetInt(), 1);
  // Column 9 is where the element's content begins, after the eight characters of "<config>", not
  // the place where the end tag is missing.
  const std::string line = "Configuration file " + Path() +
                           " not used: Error reading Element value. (line 1, column 9); it was kept as " + Path() +
                           ".bad, the settings keep their defaults";
  EXPECT_EQ(console.Last(), "?" + line);
  // The console setting went with the file: the terminal shows the line too.
  EXPECT_EQ(terminal, line + "\n");
  EXPECT_FALSE(std::filesystem::exists(Path()));
  // Moved with its content intact, so a later save to the old path cannot overwrite it.
  EXPECT_EQ(ReadFile(Path() + ".bad"), "<config><var name='t_saved' value='42'/>");

  // A missing file says nothing.
  console.printed.clear();
  // The first load moved the file away, so this one finds none.
  ConfigVarManager::GetInstance()->LoadFile(Path().c_str());
  EXPECT_TRUE(console.printed.empty());
}

}  // namespace
