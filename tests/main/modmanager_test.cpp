// Modifications: the scan of the mods folder, descriptions and their
// defaults, switching by folder or display name, switching back, and the
// console command.
#include "main/modmanager.h"

#include <set>

#include "Game/game.h"
#include "main/moddatafilelist.h"
#include "app/stringsmetalist.h"
#include "baselib/commands/commandmanager.h"
#include "tests/app/appfixture.h"

namespace {

// The mods folder holds one case of each kind: version control folders to be skipped, a full
// description, a folder without one, a description lacking its mod element, and a plain file that
// is no folder.
class ModManagerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    std::filesystem::create_directories(dir.File("mods/CVS"));
    std::filesystem::create_directories(dir.File("mods/.svn"));
    Put("mods/MyMod/z4mod.info",
        "<z4mod><mod name=\"My Mod\" major=\"2\" comment=\"Night shift\"/></z4mod>");
    Put("mods/MyMod/Specs/extra.xml", "<x/>");
    std::filesystem::create_directories(dir.File("mods/Bare"));
    Put("mods/Empty/z4mod.info", "<z4mod><other/></z4mod>");
    Put("mods/notafolder.txt", "x");
    Put("base/Specs/base.xml", "<x/>");
    // Both singletons are dropped so that the scan and the file list start from this test's
    // folders and not from an earlier test's.
    ModManager::Destroy();
    ModDataFileList::Destroy();
    CommandManager::GetInstance()->SetHandler("switchmod", ModManager::SwitchModCommand);
  }
  void TearDown() override {
    ModManager::Destroy();
    ModDataFileList::Destroy();
    AppFixture::TearDown();
  }
  static ModManager& Mods() { return *ModManager::GetInstance(); }
  static const ModInfo* Find(const char16_t* directory) {
    return Mods().FindByDirectory(BLWString(directory));
  }
  // Whether a file still waits to be hashed. It is meaningful between a Rebuild and the steps that
  // follow, since finished files leave the list.
  static bool Pending(const char16_t* name) {
    for (auto* n = ModDataFileList::GetInstance()->GetHash().GetPending().GetHead(); n != nullptr; n = n->next)
      if (n->value == name) return true;
    return false;
  }
};

TEST_F(ModManagerTest, ScanListsTheBaseGameAndEveryModFolder) {
  Mods().Scan();
  std::set<std::string> folders;
  // A set ignores order and would hide duplicates; the count of 4 after the Rescan below covers
  // those.
  for (auto* n = Mods().GetMods().GetHead(); n != nullptr; n = n->next) folders.insert(Narrow(n->value->directory));
  EXPECT_EQ(folders, (std::set<std::string>{"", "MyMod", "Bare", "Empty"}));
  // The base game heads the list and is known by its empty folder name.
  const ModInfo* base = Mods().GetMods().GetHead()->value;
  EXPECT_TRUE(base->directory.IsEmpty());
  EXPECT_EQ(Narrow(base->name), "ID_KV4MOD_NAME");
  EXPECT_EQ(Narrow(base->icon), "mod:UI/Game/MainMenu/mm_icon_modoriginal.dds");
  EXPECT_EQ(base->major, 1);
  EXPECT_EQ(base->minor, 3);
  EXPECT_TRUE(console.Printed("mod found: MyMod"));
  EXPECT_FALSE(console.Printed("mod found: CVS"));

  // The lookup ignores letter case: "mymod" finds the folder MyMod.
  const ModInfo* mine = Find(u"mymod");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Narrow(mine->name), "My Mod");
  // The description gives name, major and comment. What it leaves out is filled in: the author
  // becomes "unknown" and the minor version 3, the same as the base game's.
  EXPECT_EQ(Narrow(mine->author), "unknown");
  EXPECT_EQ(Narrow(mine->comment), "Night shift");
  EXPECT_EQ(mine->major, 2);
  EXPECT_EQ(mine->minor, 3);
  EXPECT_EQ(Narrow(mine->icon), "base:../mods/MyMod/z4mod.dds");

  // Without a description file the folder name serves as the display name.
  const ModInfo* bare = Find(u"Bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(Narrow(bare->name), "Bare");
  EXPECT_EQ(Narrow(bare->author), "unknown");
  // A description without a mod element is different: the name stays empty and does not fall back
  // to the folder, while the version still gets its default.
  const ModInfo* empty = Find(u"Empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Narrow(empty->name), "");
  EXPECT_EQ(empty->major, 1);

  // A rescan replaces the list; adding to it would give 8 entries.
  Mods().Rescan();
  EXPECT_EQ(Mods().GetMods().GetCount(), 4);
}

TEST_F(ModManagerTest, SwitchToByFolderOrDisplayNameReloadsTheModData) {
  Mods().Scan();
  // "my mod" matches the display name "My Mod" in another letter case, yet the variable receives
  // the folder name, because paths are built from that.
  Mods().SwitchTo(BLWString(u"my mod"));
  EXPECT_STREQ(cvar::z4_mod().GetString(), "MyMod");
  EXPECT_TRUE(ModDataFileList::GetInstance()->GetHash().IsActive());
  // Under "mod:" the active modification's files are listed together with those of the base game,
  // so both count in the checksum.
  EXPECT_TRUE(Pending(u"mod:Specs/extra.xml"));
  EXPECT_TRUE(Pending(u"mod:Specs/base.xml"));

  // An unknown name while a mod is active switches back and reloads.
  ModDataFileList::GetInstance()->GetHash().RunToEnd();
  // The hash was run to its end just before, so finding it active afterwards proves that the
  // switch started a new rebuild.
  Mods().SwitchTo(BLWString(u"nothing"));
  EXPECT_STREQ(cvar::z4_mod().GetString(), "");
  EXPECT_TRUE(ModDataFileList::GetInstance()->GetHash().IsActive());
  EXPECT_FALSE(Pending(u"mod:Specs/extra.xml"));

  // ... and once nothing is active it does nothing at all.
  ModDataFileList::GetInstance()->GetHash().RunToEnd();
  Mods().SwitchTo(BLWString(u"nothing"));
  // Still finished from the RunToEnd above: no rebuild was started.
  EXPECT_FALSE(ModDataFileList::GetInstance()->GetHash().IsActive());

  // The folder name selects in the folder's own letter case.
  Mods().SwitchTo(BLWString(u"MYMOD"));
  EXPECT_STREQ(cvar::z4_mod().GetString(), "MyMod");
}

// The string file is named by its "mod:" path, so the same meta list leads to the base text before
// the switch and to the modification's text after it.
TEST_F(ModManagerTest, RunningGameReloadsItsStringTablesFromTheMod) {
  Put("base/Specs/metastrings.xml", "<m><file name=\"mod:Specs/s.xml\"/></m>");
  Put("base/Specs/s.xml", "<strings><string name=\"ID_A\">base</string></strings>");
  Put("mods/MyMod/Specs/s.xml", "<strings><string name=\"ID_A\">mod</string></strings>");
  StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  EXPECT_EQ(Narrow(TranslateString("ID_A")), "base");
  // The game has to exist before the switch, as the tables are reloaded for a running game.
  gGame = new VI3::Game();
  Mods().Scan();
  Mods().SwitchTo(BLWString(u"MyMod"));
  EXPECT_EQ(Narrow(TranslateString("ID_A")), "mod");
  delete gGame;
  gGame = nullptr;
  // The loaded tables are a singleton too and would otherwise still hold ID_A for later tests.
  StringsMetaList::Destroy();
}

// The command is stricter than SwitchTo: it takes folder names, in any letter case, and refuses
// others with a false result.
TEST_F(ModManagerTest, SwitchModCommand) {
  Mods().Scan();
  CommandManager& commands = *CommandManager::GetInstance();
  EXPECT_TRUE(commands.Execute("switchmod mymod"));
  EXPECT_STREQ(cvar::z4_mod().GetString(), "MyMod");
  // The message repeats the argument as it was typed, while the variable holds the folder's own
  // spelling.
  EXPECT_TRUE(console.Printed("Mod switched to mymod"));
  EXPECT_FALSE(commands.Execute("switchmod"));
  EXPECT_TRUE(console.Printed("?usage: switchmod <modification name>"));
  EXPECT_FALSE(commands.Execute("switchmod \"My Mod\""));  // display names are not folder names
  EXPECT_FALSE(commands.Execute("switchmod ../base"));
  EXPECT_TRUE(console.Printed("?switchmod: unknown modification '../base'"));
  // A refused command leaves the active modification alone, where SwitchTo with an unknown name
  // would go back to the base game.
  EXPECT_STREQ(cvar::z4_mod().GetString(), "MyMod");
}

}  // namespace
