// The game's input actions and key bindings: the table, the defaults and the key file, the fixed
// keys, the camera keys with the rotate mode, the key sequences, the quick save and the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/cameracontrol.h"
#include "Game/controlscreens.h"
#include "Game/game.h"
#include "app/registrations/gameregistrations.h"
#include "app/savegame.h"
#include "baselib/console/configvarmanager.h"
#include "input/input.h"
#include "input/inputcontrol.h"
#include "input/inputmanager.h"
#include "tests/Game/fakescreens.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "units/eperson.h"
#include "actions/eaction.h"
#include "actions/eactionlist.h"

namespace {

using Game = VI3::Game;

// Drives the game's key handling on a headless game, mostly through the input manager and
// otherwise by direct calls on gGame, and reads back bindings, camera state, cheat steps, help
// text and save files. StartInput brings up the devices and replaces gGame, so a key file has to
// be in the folder before it and a mission or game mode is set after it. Press and Tap then feed
// named controls, and BoundControl looks a binding up backwards. Camera state, headless screens
// and cheat variables outlive a single game, so the fixture resets them around each test.
class GameInputTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal failure in the base returns only from the base, so it is asked for again before
    // anything here relies on the folder or the game.
    if (HasFatalFailure()) return;
    ResetCameraControl();
    controlscreens::ResetHeadless();
    // The key file tests write keys.xml into this folder; left empty, the game falls back to its
    // default bindings.
    std::filesystem::create_directories(dir.File("base/Specs"));
  }
  void TearDown() override {
    ResetCameraControl();
    // The key sequences switch console variables, which outlive gGame. Left on, master mode would
    // let the developer sequence start in a test that expects it to be refused.
    for (const char* name : {"cheat_mastermode", "cheat_developerkeys"})
      ConfigVarManager::GetInstance()->Find(name)->SetBool(false);
    // Tests that call gGame directly never start the input, so the manager is only destroyed where
    // one exists.
    if (InputManager::GetExisting() != nullptr) DestroyInput();
    GameFixture::TearDown();
  }

  // The input devices, then a new game that binds its actions.
  InputManager* StartInput() {
    EXPECT_TRUE(Input::Initialize(false));
    // The game made in SetUp came up before the devices. NewGame deletes it together with the
    // fixture's mission, so pointers to either taken before this call are dead.
    NewGame();
    // The game's actions answer in the "ui" context.
    InputManager::GetExisting()->SetCurrentContextName(BLString("ui"));
    return InputManager::GetExisting();
  }

  // The value is 1 for a press and -1 for a release. An unknown control name fails the test, but
  // the assertion returns only from this helper and the caller's next lines still run.
  static void Press(const char* control, float value) {
    InputManager* input = InputManager::GetExisting();
    InputControl* c = input->FindControl(control);
    ASSERT_NE(c, nullptr) << control;
    input->DispatchControl(c, value);
  }
  static void Tap(const char* control) {
    Press(control, 1.0f);
    Press(control, -1.0f);
  }
  // Takes the action with its context, as in "ui.SaveGame", and gives an empty string when no
  // control is bound to it. Tests compare with "" to show that a default is gone.
  static std::string BoundControl(const char* action) {
    InputControl* c = InputManager::GetExisting()->FindControlForAction(action);
    return c != nullptr ? std::string(c->GetSerialName().Text()) : std::string();
  }
};

// Needs no fixture, since the table is read through static functions. The sampled rows pin
// positions across the table, so an action inserted in the middle shifts a later row and fails
// here.
TEST(GameInputActions, TheTableHoldsTheFiftyEightActionsInOrder) {
  ASSERT_EQ(Game::GetInputActionCount(), 58);
  const struct {
    int index;
    const char* name;
  } rows[] = {{0, "LeftClick"},   {12, "CenterCamZ"}, {24, "SwitchMenu"}, {34, "SaveGame"},
              {35, "LoadGame"},   {38, "RobotKey0"},  {44, "Cheat0"},     {53, "SendHome"},
              {54, "OnVoice"},    {57, "Chat"}};
  for (const auto& r : rows) EXPECT_STREQ(Game::GetInputActionName(r.index), r.name) << r.index;
  // 58 and -1 are the nearest indices outside the table on either side; both give null.
  EXPECT_EQ(Game::GetInputActionName(58), nullptr);
  EXPECT_EQ(Game::GetInputActionName(-1), nullptr);
}

// The temporary folder holds no keys.xml here. Registration is asked with the bare action name,
// while the binding lookup needs the "ui." prefix.
TEST_F(GameInputTest, WithoutAKeyFileTheDefaultsAreBound) {
  InputManager* input = StartInput();
  ASSERT_NE(input, nullptr);
  for (int i = 0; i < Game::GetInputActionCount(); ++i)
    EXPECT_TRUE(input->IsActionRegistered(Game::GetInputActionName(i))) << Game::GetInputActionName(i);
  const struct {
    const char* action;
    const char* control;
  } rows[] = {{"ui.SaveGame", "Keyboard0.F5"},   {"ui.LoadGame", "Keyboard0.F9"}, {"ui.Entry", "Keyboard0.Home"},
              {"ui.LeftClick", "Mouse0.Button0"}, {"ui.SwitchMenu", "Keyboard0.Escape"},
              {"ui.SwitchBaseTHW", "Keyboard0.F4"}};
  for (const auto& r : rows) EXPECT_EQ(BoundControl(r.action), r.control) << r.action;
  // Fixed keys are held as a hard handler on the control itself, so they are checked by action id
  // from the control's side and not with BoundControl.
  EXPECT_EQ(input->FindControl("Keyboard0.D")->GetHardHandler(), input->GetActionId("RobotKey0"));
  EXPECT_EQ(input->FindControl("Keyboard0.F8")->GetHardHandler(), input->GetActionId("InstantLose"));
}

// One good binding stands among an unknown key, an unknown action and an entry with no key, under
// a root element of an arbitrary name. The good one must survive its neighbours.
TEST_F(GameInputTest, TheKeyFileReplacesTheDefaultsButNotTheFixedKeys) {
  ASSERT_TRUE(WriteFile(dir.File("base/Specs/keys.xml"),
                        "<?xml version=\"1.0\" ?>\n<anything>\n"
                        "  <binding key=\"Keyboard0.F6\" action=\"SaveGame\" />\n"
                        "  <binding key=\"Keyboard0.NoSuchKey\" action=\"LoadGame\" />\n"
                        "  <binding key=\"Keyboard0.F3\" action=\"NoSuchAction\" />\n"
                        "  <binding action=\"Up\" />\n"
                        "</anything>\n"));
  InputManager* input = StartInput();
  EXPECT_EQ(BoundControl("ui.SaveGame"), "Keyboard0.F6");
  // The file replaces the whole default set and is not merged into it: LoadGame named a key that
  // does not exist and Entry is not mentioned, so neither keeps its default of F9 or Home.
  EXPECT_EQ(BoundControl("ui.LoadGame"), "");
  EXPECT_EQ(BoundControl("ui.Entry"), "");
  EXPECT_EQ(BoundControl("ui.SwitchMenu"), "Keyboard0.Escape");
  EXPECT_EQ(input->FindControl("Keyboard0.M")->GetHardHandler(), input->GetActionId("Cheat0"));
  // Bad entries do not make the load fail; the result is still true.
  EXPECT_TRUE(gGame->LoadKeyBindings());
  // Unknown names are reported and skipped.
  EXPECT_NE(console.All().find("NoSuchKey"), std::string::npos) << console.All();
  EXPECT_NE(console.All().find("NoSuchAction"), std::string::npos) << console.All();
}

// The file exists but holds only the XML declaration. The load reports false and F5 stays on
// SaveGame, so the defaults may only be dropped once a root element was found.
TEST_F(GameInputTest, AKeyFileWithoutARootElementLeavesTheDefaults) {
  ASSERT_TRUE(WriteFile(dir.File("base/Specs/keys.xml"), "<?xml version=\"1.0\" ?>\n"));
  StartInput();
  EXPECT_FALSE(gGame->LoadKeyBindings());
  EXPECT_EQ(BoundControl("ui.SaveGame"), "Keyboard0.F5");
}

// The counterpart of the test before: an empty root element counts as a valid file, so the
// defaults go and only the fixed keys remain.
TEST_F(GameInputTest, AKeyFileWithoutBindingsLeavesOnlyTheFixedOnes) {
  ASSERT_TRUE(WriteFile(dir.File("base/Specs/keys.xml"), "<keys version=\"1\"></keys>\n"));
  InputManager* input = StartInput();
  EXPECT_EQ(BoundControl("ui.SaveGame"), "");
  EXPECT_EQ(BoundControl("ui.Right"), "");
  EXPECT_EQ(BoundControl("ui.SwitchMenu"), "Keyboard0.Escape");
  EXPECT_EQ(input->FindControl("Keyboard0.F7")->GetHardHandler(), input->GetActionId("InstantWin"));
}

// The bundled key file binds exactly the defaults.
TEST_F(GameInputTest, TheBundledKeyFileBindsTheDefaults) {
  // The copy has to be in place before StartInput, because the new game already reads the key file
  // while it is built.
  std::filesystem::copy_file(SourcePath("data/base/Specs/keys.xml"), dir.File("base/Specs/keys.xml"));
  StartInput();
  EXPECT_TRUE(gGame->LoadKeyBindings());
  for (const char* action : {"ui.LeftClick", "ui.SaveGame", "ui.Chat", "ui.ScrollDown", "ui.CenterCamZ"})
    EXPECT_NE(BoundControl(action), "") << action;
}

TEST_F(GameInputTest, HeldArrowKeysMoveBetweenMoveAndRotateMode) {
  StartInput();
  CameraControl& c = GetCameraControl();
  Press("Keyboard0.Right", 1.0f);
  Press("Keyboard0.Up", 1.0f);
  // The low four bits hold the move directions and the high four the same directions in rotate
  // mode. Right is 0x01 and Up is 0x04, together 0x05.
  EXPECT_EQ(c.heldDirections, 0x05);
  EXPECT_FLOAT_EQ(c.sideSpeed, -3000.0f);
  EXPECT_FLOAT_EQ(c.forwardSpeed, 3000.0f);
  Press("Keyboard0.LCtrl", 1.0f);
  EXPECT_TRUE(c.rotateMode);
  // Ctrl carries the held keys over to the other half, 0x05 to 0x50, stops the movement and starts
  // yaw and pitch without a new key press.
  EXPECT_EQ(c.heldDirections, 0x50);
  EXPECT_FLOAT_EQ(c.sideSpeed, 0.0f);
  EXPECT_FLOAT_EQ(c.forwardSpeed, 0.0f);
  EXPECT_FLOAT_EQ(c.yawSpeed, 1400.0f);
  EXPECT_FLOAT_EQ(c.pitchSpeed, -700.0f);
  // Released in rotate mode: the rotation stops.
  Press("Keyboard0.Right", -1.0f);
  // The release clears Right's rotate bit, 0x50 to 0x40. A bit left behind here would come back as
  // a sideways movement once Ctrl is let go.
  EXPECT_EQ(c.heldDirections, 0x40);
  EXPECT_FLOAT_EQ(c.yawSpeed, 0.0f);
  Press("Keyboard0.LCtrl", -1.0f);
  EXPECT_FALSE(c.rotateMode);
  // Up is still down, so 0x40 returns to 0x04 and the forward speed is back at 3000.
  EXPECT_EQ(c.heldDirections, 0x04);
  EXPECT_FLOAT_EQ(c.pitchSpeed, 0.0f);
  EXPECT_FLOAT_EQ(c.forwardSpeed, 3000.0f);
  Press("Keyboard0.Up", -1.0f);
  EXPECT_EQ(c.heldDirections, 0);
  EXPECT_FLOAT_EQ(c.forwardSpeed, 0.0f);
}

// A press adds its amount and the release takes it off again, so zoom goes 0, 2000, 0 and pitch 0,
// 700, 0. The sums only hold because SetUp starts the camera control from its reset state.
TEST_F(GameInputTest, ZoomAndTiltKeysAddWhileHeld) {
  StartInput();
  CameraControl& c = GetCameraControl();
  Press("Keyboard0.NP+", 1.0f);
  Press("Keyboard0.PgUp", 1.0f);
  EXPECT_FLOAT_EQ(c.zoomSpeed, 2000.0f);
  EXPECT_FLOAT_EQ(c.pitchSpeed, 700.0f);
  Press("Keyboard0.NP+", -1.0f);
  Press("Keyboard0.PgUp", -1.0f);
  EXPECT_FLOAT_EQ(c.zoomSpeed, 0.0f);
  EXPECT_FLOAT_EQ(c.pitchSpeed, 0.0f);
}

// M, A, G, I, C with the gaps of each row.
TEST_F(GameInputTest, TheMasterSequenceNeedsLessThanASecondBetweenKeys) {
  // The limit is exclusive: a gap of 999 ms still continues the sequence, 1000 ms does not, and
  // keys in the same millisecond count.
  const struct {
    int gap;
    bool on;
  } rows[] = {{0, true}, {999, true}, {1000, false}};
  for (const auto& r : rows) {
    // Each row needs the variable off and a fresh game, otherwise the success of one row would
    // show up in the next.
    ConfigVarManager::GetInstance()->Find("cheat_mastermode")->SetBool(false);
    NewGame();
    for (int key = 0; key < 5; ++key) {
      if (key > 0) Advance(r.gap);
      gGame->MasterSequenceKey(key);
    }
    EXPECT_EQ(cvar::cheat_mastermode().GetBool(), r.on) << r.gap;
    // The step counts the accepted keys, so a full sequence ends at 5. With gaps of 1000 ms only
    // the first key is taken and each late one leaves the step at 1.
    EXPECT_EQ(gGame->GetMasterStep(), r.on ? 5 : 1) << r.gap;
    if (r.on) {
      EXPECT_EQ(BLString(gGame->GetHelpText().ToNarrow()), BLString("Cheat activated"));
      EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 2.0f);
    }
  }
}

// In a client's match even the first key is ignored, so the step never leaves 0.
TEST_F(GameInputTest, AClientCannotStartTheMasterSequence) {
  gGame->SetGameMode(Game::kClientMatch);
  gGame->MasterSequenceKey(0);
  EXPECT_EQ(gGame->GetMasterStep(), 0);
}

// The step is a set of bits, one for each key taken: 1, then 1 + 2 = 3, then 3 + 4 = 7. The fourth
// key completes the sequence and puts it back to 0. Without master mode the first key is refused.
TEST_F(GameInputTest, TheDeveloperSequenceNeedsMasterModeAndEndsInADisaster) {
  gGame->DeveloperSequenceKey(0);
  EXPECT_EQ(gGame->GetDeveloperStep(), 0);
  cvar::cheat_mastermode().SetBool(true);
  gGame->DeveloperSequenceKey(0);
  EXPECT_EQ(gGame->GetDeveloperStep(), 1);
  Advance(1000);
  gGame->DeveloperSequenceKey(1);
  // Too late: the time is stamped, the step stays.
  EXPECT_EQ(gGame->GetDeveloperStep(), 1);
  // The late key at 1000 ms renewed the time, so this one at 1999 ms is measured from there. The
  // gap is 999 ms and it counts, although the first key is almost two seconds old.
  Advance(999);
  gGame->DeveloperSequenceKey(1);
  EXPECT_EQ(gGame->GetDeveloperStep(), 3);
  gGame->DeveloperSequenceKey(2);
  EXPECT_EQ(gGame->GetDeveloperStep(), 7);
  gGame->DeveloperSequenceKey(3);
  EXPECT_EQ(gGame->GetDeveloperStep(), 0);
  // Which disaster was started is not fixed, only that its number lies between 0 and 2.
  EXPECT_GE(gGame->GetLastDisaster(), 0);
  EXPECT_LE(gGame->GetLastDisaster(), 2);
}

TEST_F(GameInputTest, ShiftOneSetsTheSpeedOnlyInSinglePlayer) {
  StartInput();
  gGame->SetMission(Mission());
  // The modifier is set as key state and not dispatched like the tapped key. It stays down over
  // both taps and is let go before the test ends.
  InputManager::GetExisting()->SetKeyDown(0x10, true);
  cvar::z4_gamespeed().SetFloat(3.0f);
  Tap("Keyboard0.1");
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  // Back to 3, so that an ignored key can be told from one that sets the speed to 1.
  cvar::z4_gamespeed().SetFloat(3.0f);
  gGame->SetGameMode(Game::kHostMatch);
  Tap("Keyboard0.1");
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 3.0f);
  InputManager::GetExisting()->SetKeyDown(0x10, false);
  // The fixture deletes the mission before gGame, so the game lets go of it first.
  gGame->SetMission(nullptr);
}

// The main menu opens only when no other menu is left to close. From two open menus, the first
// press leaves one, the next leaves none and the third opens the main menu.
TEST_F(GameInputTest, TheMenuKeyClosesOneMenuAtATime) {
  StartInput();
  gGame->SetMission(Mission());
  controlscreens::Headless().openMenus = 2;
  Press("Keyboard0.Escape", 1.0f);
  EXPECT_EQ(controlscreens::Headless().openMenus, 1);
  EXPECT_EQ(controlscreens::Headless().ingameMainMenuOpened, 0);
  // Only the press acts; were the release to count too, one tap would close both menus.
  Press("Keyboard0.Escape", -1.0f);
  EXPECT_EQ(controlscreens::Headless().openMenus, 1);
  Press("Keyboard0.Escape", 1.0f);
  Press("Keyboard0.Escape", 1.0f);
  EXPECT_EQ(controlscreens::Headless().openMenus, 0);
  EXPECT_EQ(controlscreens::Headless().ingameMainMenuOpened, 1);
  // A visible notice holds the key.
  controlscreens::Headless().noticeShown = true;
  Press("Keyboard0.Escape", 1.0f);
  EXPECT_EQ(controlscreens::Headless().ingameMainMenuOpened, 1);
  gGame->SetMission(nullptr);
}

TEST_F(GameInputTest, QuickSaveWritesTheOneQuickSaveFileAndSaysSoOnlyWhenItWasWritten) {
  FakeScreens screens;
  StartInput();
  gGame->SetMission(Mission());
  // The "mod:" path ends up in the base folder of the temporary directory, which is where the file
  // checks below look.
  EXPECT_TRUE(std::u16string_view(Game::kQuickSaveFile) == u"mod:Save/quicksave.z4s");
  // No save folder: the player reads why, and no "Quicksave!".
  Tap("Keyboard0.F5");
  EXPECT_EQ(gGame->GetHelpText().Length(), 0);
  EXPECT_FALSE(Has("base/Save/quicksave.z4s"));
  ASSERT_FALSE(screens.calls.empty());
  // The failure goes to the player as a message with its reason, while the help text stays empty.
  EXPECT_EQ(screens.calls.back(), "message ID_LOADSAVE_NOTSAVED ID_LOADSAVE_NOFOLDER");
  // With the folder the file is written, and then the text shows.
  std::filesystem::create_directories(dir.File("base/Save"));
  // Drops the calls of the failed attempt, so the exact list below covers the second tap alone.
  screens.calls.clear();
  Tap("Keyboard0.F5");
  SaveGameHeader header;
  // Reading the header back shows that a usable save was written and not just that a file exists.
  EXPECT_TRUE(ReadSaveGameHeader("mod:Save/quicksave.z4s", header));
  EXPECT_EQ(BLString(gGame->GetHelpText().ToNarrow()), BLString("Quicksave!"));
  EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 6.0f);
  // The order is part of the check: the screenshot comes before the notice is put up, and the
  // notice is closed again at the end.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"screenshot", "notice ID_GAME_IS_SAVED", "close notice"}));
  gGame->SetMission(nullptr);
}

TEST_F(GameInputTest, TheQuickSaveCommentIsTheMissionsTitle) {
  FakeScreens screens;
  StartInput();
  gGame->SetMission(Mission());
  std::filesystem::create_directories(dir.File("base/Save"));
  // Freeplay with 0 gives the mission a known title, which arrives in the comment as its text id
  // behind the word "Quicksave".
  gGame->SetFreeplay(true, 0);
  Tap("Keyboard0.F5");
  SaveGameHeader header;
  ASSERT_TRUE(ReadSaveGameHeader("mod:Save/quicksave.z4s", header));
  EXPECT_EQ(BLString(header.comment), "Quicksave ID_FREEPLAY_NEVERENDING") << "the title, not the script";
  gGame->SetFreeplay(false, 0);
  gGame->SetMission(nullptr);
}

TEST_F(GameInputTest, QuickSaveDuringAChallengeDoesNothing) {
  StartInput();
  gGame->SetMission(Mission());
  // A second argument other than 0 makes the freeplay a challenge; with 0, as in the test above,
  // the same key saves.
  gGame->SetFreeplay(true, 1);
  Tap("Keyboard0.F5");
  EXPECT_EQ(gGame->GetHelpText().Length(), 0);
  gGame->SetFreeplay(false, 0);
  gGame->SetMission(nullptr);
}

TEST_F(GameInputTest, TheCursorFollowsTheEdgeBits) {
  // UpdateMouseCursor reads the bits the camera left; a paused game shows the default pointer.
  gGame->UpdateMouseCursor();
  EXPECT_EQ(gGame->GetCursorHold(), 0);
}

}  // namespace

namespace {
// Kept outside the person, because a freed object can no longer be asked. Each test sets it to 0
// first.
int gDeveloperRemovedPersons = 0;
// Counts its destructions: the developer's removal must free it once.
class CountedPerson : public EPerson {
 public:
  ~CountedPerson() override { ++gDeveloperRemovedPersons; }
};
}  // namespace

TEST_F(GameInputTest, ShiftKillRemovesAPersonAndFreesItOnce) {
  gDeveloperRemovedPersons = 0;
  auto* person = new CountedPerson();
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  // The id is copied while the person is alive; after the kill the pointer must not be read.
  const int id = person->mID;
  gGame->DeveloperKill(person, true, false, false);
  EXPECT_EQ(gScene->GetActor(id), nullptr);
  EXPECT_EQ(gDeveloperRemovedPersons, 1);
  // A second removal of nothing is left alone.
  gGame->RemoveByDeveloper(nullptr);
  EXPECT_EQ(gDeveloperRemovedPersons, 1);
}

TEST_F(GameInputTest, ShiftKillLeavesAPersonWhoseHeadCannotBeInterrupted) {
  gDeveloperRemovedPersons = 0;
  auto* person = new CountedPerson();
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  // Gives the person a head action, so there is something to mark as not interruptible.
  ASSERT_NE(person->PushActionWait(ACTION_NEWLIST, 5.0f), nullptr);
  person->GetActionList()->GetHead()->SetInterruptible(false);
  gGame->DeveloperKill(person, true, false, false);
  // Here the person was not freed, so its id can still be read through the pointer.
  EXPECT_EQ(gScene->GetActor(person->mID), person);
  EXPECT_EQ(gDeveloperRemovedPersons, 0);
}
