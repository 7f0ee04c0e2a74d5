// The string tables: meta list, first file wins, missing ids, files that are
// not XML, reloading edited files.
#include "app/stringsmetalist.h"

#include "appfixture.h"
#include "baselib/commands/commandmanager.h"

namespace {

// Each test starts and ends without a table: the singleton is destroyed on both sides, so texts
// and remembered files of one test can't reach the next.
class StringsMetaListTest : public AppFixture {
 protected:
  // The base set-up runs first and its tear-down last, so the fixture's files and console are
  // there whenever the tables are destroyed.
  void SetUp() override {
    AppFixture::SetUp();
    StringsMetaList::Destroy();
  }
  void TearDown() override {
    StringsMetaList::Destroy();
    AppFixture::TearDown();
  }
  static StringsMetaList& Tables() { return *StringsMetaList::GetInstance(); }
  // Looks the id up at the moment of the call, so the same id can be read again after a reload to
  // see its new text.
  static std::string Text(const char* id) { return Narrow(Tables().GetString(id)); }
};

TEST_F(StringsMetaListTest, MetaListLoadsFilesInOrderAndTheFirstTextWins) {
  Put("base/Specs/metastrings.xml",
      "<meta><file name=\"base:Specs/a.xml\"/><file name=\"base:Specs/b.xml\"/><other name=\"x.xml\"/></meta>");
  Put("base/Specs/a.xml",
      "<strings><string name=\"ID_ONE\">first</string><string name=\"ID_EMPTY\"/>"
      "<string name=\"ID_NESTED\"><b>bold</b></string></strings>");
  Put("base/Specs/b.xml",
      "<strings><string name=\"id_one\">second</string><string name=\"ID_TWO\">two &amp; more</string></strings>");
  // The list is asked for through "mod:" although it was written below base, so the lookup has to
  // reach the base files as well.
  Tables().LoadMetaList("mod:Specs/metastrings.xml");
  // Both files define this id, b.xml in lower case. As ids ignore case the two collide, and a.xml,
  // listed earlier, keeps its text.
  EXPECT_EQ(Text("ID_ONE"), "first");
  EXPECT_EQ(Text("Id_One"), "first");  // ids ignore case
  EXPECT_EQ(Text("ID_TWO"), "two & more");
  // An empty element does define its id: the answer is the empty text, unlike an unknown id, which
  // comes back as itself.
  EXPECT_EQ(Text("ID_EMPTY"), "");
  EXPECT_EQ(Text("ID_NESTED"), "ID_NESTED");  // an element child defines nothing
  // The "other" element in the list is passed over, so x.xml is neither loaded nor counted.
  EXPECT_EQ(Tables().GetFileCount(), 2);
  EXPECT_TRUE(console.Printed("Loading strings meta list..."));
  EXPECT_TRUE(console.Printed("Loaded base:Specs/a.xml"));
  EXPECT_TRUE(console.Printed("Loaded base:Specs/b.xml"));
}

TEST_F(StringsMetaListTest, MissingIdsAndMissingListsGiveTheIdItself) {
  Tables().LoadMetaList("mod:Specs/none.xml");
  EXPECT_TRUE(console.Printed("Loading strings meta list..."));
  // A missing list is silent about files: after the opening message no line may speak of a loaded
  // or a failed file.
  for (const auto& line : console.printed) {
    EXPECT_EQ(line.find("Loaded"), std::string::npos) << line;
    EXPECT_EQ(line.find("Failed to load"), std::string::npos) << line;
  }
  EXPECT_EQ(Text("ID_MULTIPLAYER_PING"), "ID_MULTIPLAYER_PING");
  EXPECT_EQ(Narrow(TranslateString("ID_X")), "ID_X");
}

TEST_F(StringsMetaListTest, FailedAndNonXmlFilesAreRememberedForReloading) {
  Put("base/Specs/metastrings.xml",
      "<meta><file name=\"base:Specs/gone.xml\"/><file name=\"base:Specs/plain.txt\"/>"
      "<file name=\"base:Specs/a.xml\"/></meta>");
  Put("base/Specs/plain.txt", "<strings><string name=\"ID_TXT\">never</string></strings>");
  Put("base/Specs/a.xml", "<strings><string name=\"ID_A\">old</string></strings>");
  Tables().LoadMetaList("base:Specs/metastrings.xml");
  EXPECT_TRUE(console.Printed("Failed to load base:Specs/gone.xml"));
  EXPECT_TRUE(console.Printed("Loaded base:Specs/plain.txt"));
  // The file was reported as loaded, yet its text defines nothing, although it holds a well-formed
  // string table.
  EXPECT_EQ(Text("ID_TXT"), "ID_TXT");
  // The count covers all three names of the list, including the one that failed and the one that
  // isn't XML.
  EXPECT_EQ(Tables().GetFileCount(), 3);

  Put("base/Specs/a.xml", "<strings><string name=\"ID_A\">new</string></strings>");
  // One failing file makes the whole result false, but the files after it are still read again, as
  // the new text of ID_A shows.
  EXPECT_FALSE(Tables().Reload());  // gone.xml still fails
  EXPECT_EQ(Text("ID_A"), "new");
  EXPECT_EQ(Tables().GetFileCount(), 3);

  Put("base/Specs/gone.xml", "<strings><string name=\"ID_A\">from gone</string></strings>");
  ASSERT_TRUE(CommandManager::GetInstance()->SetHandler("reloadstrings", StringsMetaList::ReloadCommand));
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("reloadstrings"));
  // A reload keeps the order of the list. Now that gone.xml exists it defines ID_A before a.xml
  // does, so "new" loses to "from gone".
  EXPECT_EQ(Text("ID_A"), "from gone");  // gone.xml comes first in the list
}

TEST_F(StringsMetaListTest, DamagedStringFileIsRefusedAndKeepsTheOthers) {
  Put("base/Specs/a.xml", "<strings><string name=\"ID_A\">a</string></strings>");
  Put("base/Specs/bad.xml", "<strings><string name=\"ID_B\">b</str");
  EXPECT_TRUE(Tables().AddStringFile("base:Specs/a.xml"));
  // The text breaks off inside a closing tag. The file is refused, while the strings added before
  // it stay available.
  EXPECT_FALSE(Tables().AddStringFile("base:Specs/bad.xml"));
  EXPECT_EQ(Text("ID_A"), "a");
}

}  // namespace
