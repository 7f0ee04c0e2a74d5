// Game and editor exclude each other: refusals, the tool layer switched off by
// every game start, the map file of a map name, and quitting without a game.
#include "main/gamestart.h"

#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "audio/ahelper.h"
#include "baselib/commands/commandmanager.h"
#include "editor/editor.h"
#include "editor/editorhooks.h"
#include "editor/editortoollists.h"
#include "main/appcommands.h"
#include "main/modmanager.h"
#include "main/worldlink.h"
#include "tests/app/appfixture.h"
#include "tools/xguimenu.h"
#include "world/efireobject.h"
#include "world/scenelink.h"

namespace {

// Types start and quit commands into the command manager and reads the outcome from gGame, gEditor
// and the console text. SetUp installs the application's commands on top of AppFixture, so each
// test can call Run at once. The game and the editor are globals that outlive a test body, and
// some tests end with the editor still running. TearDown therefore quits both before AppFixture
// goes down, which also works when neither was started.
class GameStartTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    InstallAppCommands();
  }
  void TearDown() override {
    QuitEditor();
    QuitGame();
    AppFixture::TearDown();
  }
  // True does not mean that the command did its work: a refused start returns true as well, so the
  // tests also check the globals and the printed line.
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
};

TEST_F(GameStartTest, GameAndEditorExcludeEachOther) {
  // Switched on first, so that finding it off after the refused startgame proves that the command
  // did it.
  XGUIMenu::GetInstance()->SetActive(true);
  EXPECT_TRUE(Run("starteditor"));
  ASSERT_NE(gEditor, nullptr);
  EXPECT_TRUE(Run("starteditor"));
  EXPECT_TRUE(console.Printed("?Editor already started"));
  EXPECT_TRUE(Run("startgame"));
  EXPECT_TRUE(console.Printed("?Can't start game while editor is running"));
  EXPECT_EQ(gGame, nullptr);
  EXPECT_FALSE(XGUIMenu::GetInstance()->IsActive());  // switched off even when refused

  EXPECT_TRUE(Run("quiteditor"));
  EXPECT_EQ(gEditor, nullptr);
  EXPECT_TRUE(Run("startgame"));
  ASSERT_NE(gGame, nullptr);
  EXPECT_TRUE(Run("startgame"));
  EXPECT_TRUE(console.Printed("?Game already started"));
  EXPECT_TRUE(Run("starteditor"));
  EXPECT_TRUE(console.Printed("?Can't start editor while game is running"));
  EXPECT_EQ(gEditor, nullptr);

  // Quitting the game lifts the refusal: the same starteditor that failed above now creates the
  // editor.
  EXPECT_TRUE(Run("quitgame"));
  EXPECT_EQ(gGame, nullptr);
  EXPECT_TRUE(Run("starteditor"));
  EXPECT_NE(gEditor, nullptr);
}

// The running editor answers the fires' questions: whether the fire-object
// dialog is shown, and a map's fire objects join its tool's list.
TEST_F(GameStartTest, TheEditorKeepsTheFireDialogsFlagAndItsFireList) {
  InstallWorldLink();
  const SceneLink& link = GetSceneLink();
  ASSERT_NE(link.editorFireDialogShown, nullptr);
  ASSERT_NE(link.editorAddFireObject, nullptr);
  // The installed callback can be called before an editor exists and then answers false.
  EXPECT_FALSE(link.editorFireDialogShown()) << "no editor";
  EXPECT_TRUE(Run("starteditor"));
  ASSERT_NE(gEditor, nullptr);
  EXPECT_FALSE(link.editorFireDialogShown());
  gEditor->SetFireDialogShown(true);
  EXPECT_TRUE(link.editorFireDialogShown());
  EFireObject fire;
  link.editorAddFireObject(&fire);
  EditorToolList* list = gEditor->GetToolLists().ListOf(ACTOR_FIREOBJECT);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetRows().size(), 1u);
  EXPECT_EQ(list->GetRows()[0].element, &fire);
  // The list holds the address of a local object, so the row has to go before the fire leaves
  // scope at the end of the test.
  gEditor->GetToolLists().Remove(&fire);
  EXPECT_TRUE(list->GetRows().empty());
  // The scene link is shared state; emptying it keeps these callbacks from reaching later tests.
  GetSceneLink() = SceneLink();
}

// The editor reaches the modification manager through the hooks the start installs.
TEST_F(GameStartTest, TheEditorsModificationHooksAreInstalledByTheStart) {
  EXPECT_TRUE(Run("starteditor"));
  ASSERT_NE(gEditor, nullptr);
  const EditorHooks& hooks = GetEditorHooks();
  ASSERT_NE(hooks.listMods, nullptr);
  EXPECT_NE(hooks.switchMod, nullptr);
  EXPECT_NE(hooks.rescanMods, nullptr);
  EXPECT_EQ(hooks.listMods().size(), size_t(ModManager::GetInstance()->GetMods().GetCount()));
}

TEST_F(GameStartTest, QuitWithoutAGameSilencesTheSound) {
  // A volume above zero first, so that the 2D zero below can only come from quitgame.
  AHelper::GetInstance()->Set2DVolume(0.8f, true);
  EXPECT_TRUE(Run("quitgame"));
  EXPECT_EQ(gGame, nullptr);
  EXPECT_FLOAT_EQ(AHelper::GetInstance()->Get2DVolume(), 0.0f);
  EXPECT_FLOAT_EQ(AHelper::GetInstance()->Get3DVolume(), 0.0f);
  EXPECT_FLOAT_EQ(AHelper::GetInstance()->GetMusicVolume(), 0.0f);
  EXPECT_TRUE(Run("quiteditor"));  // nothing to quit: no message
}

TEST_F(GameStartTest, MapFilesOfMapNames) {
  EXPECT_EQ(Narrow(MapFileOfName(BLWString(u"harbour"))), "mod:/maps/harbour.z4m");
  EXPECT_EQ(Narrow(MapFileOfName(BLWString(u"harbour.z4m"))), "mod:/maps/harbour.z4m");
  EXPECT_EQ(Narrow(MapFileOfName(BLWString(u"city/harbour"))), "mod:/maps/city/harbour.z4m");
  // Only the last separator becomes a slash; the backslash between city and old stays as typed.
  EXPECT_EQ(Narrow(MapFileOfName(BLWString(u"city\\old\\harbour"))), "mod:/maps/city\\old/harbour.z4m");
}

}  // namespace
