// The game session object: its modes and their predicates, the pause, the
// event queues, the players' names and the gender names.
#include "Game/game.h"

#include <gtest/gtest.h>

#include "Game/mpremoveparticleeffectevent.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/streams/streamstringdictionary.h"
#include "input/input.h"
#include "input/inputcontrol.h"
#include "input/inputmanager.h"
#include "net/mpevent.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"
#include "world/epath.h"

namespace {

using Game = VI3::Game;

// One row per mode, 13 standing for every mode above 12.
TEST(GameModes, EveryPredicateAnswersItsTable) {
  // The flags are filled by position, so a new predicate needs its column at the same place in
  // this struct, in every row and in the heading line above the rows.
  struct Row {
    int mode;
    bool multiplayer, server, client, serverSession, clientSession, match, clientMatch, liveClientMatch, starting,
        lobby, simulation, local, toHost, visualOnly;
  };
  // Two pairs of columns are easy to take for opposites and are not. Local and visual differ in
  // most rows, but mode 1 has both and mode 7 has neither. Modes 6 and 11 differ just in these two
  // columns: 6 sends its commands to the host and is visual only, while 11 sends them and also
  // executes them locally.
  const Row rows[] = {
      // mode mp    server client sSess  cSess  match  cMatch live   start  lobby  sim    local  host   visual
      {0, false, false, false, false, false, false, false, false, false, false, true, true, false, false},
      {1, true, true, false, false, false, false, false, false, true, false, false, true, false, true},
      {2, true, true, false, false, false, false, false, false, false, false, false, false, false, true},
      {3, true, true, false, true, false, true, false, false, false, false, true, true, false, false},
      {4, true, false, true, false, false, false, false, false, true, false, false, false, false, true},
      {5, true, false, true, false, false, false, false, false, false, false, false, false, false, true},
      {6, true, false, true, false, true, true, true, true, false, false, true, false, true, true},
      {7, true, true, false, true, false, false, false, false, false, true, false, false, false, false},
      {8, true, false, true, false, true, false, false, false, false, true, false, false, false, true},
      {9, true, true, false, true, false, true, false, false, false, false, true, true, false, false},
      {10, true, false, true, false, true, true, true, false, false, false, true, false, false, true},
      {11, true, false, true, false, true, true, true, true, false, false, true, true, true, false},
      {12, true, true, false, true, false, true, false, false, false, false, true, true, false, false},
      {13, false, false, false, false, false, false, false, false, false, false, false, false, false, true},
  };
  for (const Row& r : rows) {
    // The row for 13 is tried with 13 and with 100, to cover the modes far above the last one. The
    // other rows list their mode twice, which repeats the check and changes nothing.
    for (int mode : {r.mode, r.mode == 13 ? 100 : r.mode}) {
      EXPECT_EQ(Game::IsMultiplayerMode(mode), r.multiplayer) << mode;
      EXPECT_EQ(Game::IsServerMode(mode), r.server) << mode;
      EXPECT_EQ(Game::IsClientMode(mode), r.client) << mode;
      EXPECT_EQ(Game::IsServerSessionMode(mode), r.serverSession) << mode;
      EXPECT_EQ(Game::IsClientSessionMode(mode), r.clientSession) << mode;
      EXPECT_EQ(Game::IsMatchMode(mode), r.match) << mode;
      EXPECT_EQ(Game::IsClientMatchMode(mode), r.clientMatch) << mode;
      EXPECT_EQ(Game::IsLiveClientMatchMode(mode), r.liveClientMatch) << mode;
      EXPECT_EQ(Game::IsStartingMode(mode), r.starting) << mode;
      EXPECT_EQ(Game::IsLobbyMode(mode), r.lobby) << mode;
      EXPECT_EQ(Game::IsSimulationMode(mode), r.simulation) << mode;
      EXPECT_EQ(Game::ExecutesCommandsLocally(mode), r.local) << mode;
      EXPECT_EQ(Game::SendsCommandsToHost(mode), r.toHost) << mode;
      EXPECT_EQ(Game::IsVisualOnlyMode(mode), r.visualOnly) << mode;
      // This predicate has no column of its own: it must agree with IsVisualOnlyMode in every
      // mode, so a change to one of them has to be made in both.
      EXPECT_EQ(Game::IsReplicaMode(mode), r.visualOnly) << mode;
    }
  }
}

TEST(GameModes, GenderNamesByIndex) {
  const char* names[] = {"Man", "Woman", "Kid", "Animal", "noGender"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(Game::GetGenderName(i), names[i]);
  // The first index past the table and a negative one both fall back to the last name instead of
  // reading outside it.
  EXPECT_STREQ(Game::GetGenderName(5), "noGender");
  EXPECT_STREQ(Game::GetGenderName(-1), "noGender");
}

class GameTest : public GameFixture {};

TEST_F(GameTest, TheFurtherMatchModesPrepareTheActorsFirst) {
  EPath* trigger = new EPath();
  ASSERT_NE(gScene->AddActor(trigger, false), nullptr);
  // Without this check a copy made when the actor was added would pass for one made by the mode
  // change.
  ASSERT_EQ(trigger->mStateTwin, nullptr);
  gGame->SetGameMode(Game::kHostMatch9);
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostMatch9);
  EXPECT_NE(trigger->mStateTwin, nullptr) << "the host made the state copy";
  // The client half needs an actor without a state copy, and the first one already has its own.
  // The old pointer is not used after this.
  gScene->Clear();
  EPath* other = new EPath();
  ASSERT_NE(gScene->AddActor(other, false), nullptr);
  gGame->SetGameMode(Game::kClientMatch10);
  EXPECT_EQ(gGame->GetGameMode(), Game::kClientMatch10);
  EXPECT_NE(other->mStateTwin, nullptr) << "the client made the state copy";
  gGame->SetGameMode(Game::kSinglePlayer);
}

TEST_F(GameTest, PauseRemembersTheSpeedOfItsFirstCall) {
  cvar::z4_gamespeed().SetFloat(3.0f);
  gGame->Pause(false);
  // The pause slows the game to a very small speed, not to zero.
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 0.001f);
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_TRUE(gGame->IsInputLocked());
  gGame->Pause(false);  // the speed now is the pause's own: not remembered
  gGame->Resume();
  // One Resume undoes both calls, so pauses are not counted. Had the second Pause stored the speed
  // it found, 0.001, the result here would not be 3.
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 3.0f);
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_FALSE(gGame->IsInputLocked());
  // A speed below 1 comes back as 1.
  cvar::z4_gamespeed().SetFloat(0.25f);
  gGame->Pause(false);
  gGame->Resume();
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  EXPECT_TRUE(console.Mentions("screens: Ingame.Pause"));
}

TEST_F(GameTest, OrdersWhilePausedOnlyByTheUserAtTheEasiestDifficulty) {
  // The first case alone meets both conditions. The second fails on the difficulty, the third on
  // the caller and the fourth on both.
  struct Case {
    bool byUser;
    int difficulty;
    bool allowed;
  } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 2, false}};
  for (const Case& c : cases) {
    cvar::z4_difficulty().SetInt(c.difficulty);
    gGame->Pause(c.byUser);
    EXPECT_EQ(gGame->AreOrdersAllowedWhilePaused(), c.allowed) << c.byUser << " " << c.difficulty;
    // Resuming withdraws the permission, and it lets the next case start from a running game,
    // where Pause takes effect as a first call.
    gGame->Resume();
    EXPECT_FALSE(gGame->AreOrdersAllowedWhilePaused());
  }
  // The difficulty is a console variable and not part of the game object, so the last case's 2
  // would otherwise stay set.
  cvar::z4_difficulty().SetInt(1);
}

TEST_F(GameTest, PlayerNamesLoseTheTextColourCodesAndControlCharacters) {
  // Codes 27 and 28 are each replaced by a question mark, so the text keeps its length: five units
  // go in and five come out. The other control characters tested below are dropped, and 1, S, y,
  // 10, s shrinks to three.
  const char16_t raw[] = {u'A', 27, u'b', 28, u'c', 0};
  gGame->SetPlayerName(2, BLWString(raw));
  EXPECT_EQ(Narrow(gGame->GetPlayer(2).GetName()), "A?b?c");
  // A player's name loses other control characters and keeps its first 32 units.
  const char16_t system[] = {1, u'S', u'y', 10, u's', 0};
  gGame->SetPlayerName(3, BLWString(system));
  EXPECT_EQ(Narrow(gGame->GetPlayer(3).GetName()), "Sys");
  // Forty digits go in. The 32 that stay are three full runs of ten and then 01.
  gGame->SetPlayerName(3, BLWString(u"0123456789012345678901234567890123456789"));
  EXPECT_EQ(Narrow(gGame->GetPlayer(3).GetName()), "01234567890123456789012345678901");
  gGame->SetLocalPlayerName(BLWString(raw));
  EXPECT_EQ(Narrow(gGame->GetLocalPlayerName()), "A?b?c");
  // The local name keeps its first 32 characters.
  gGame->SetLocalPlayerName(BLWString(u"0123456789012345678901234567890123456789"));
  EXPECT_EQ(Narrow(gGame->GetLocalPlayerName()), "01234567890123456789012345678901");
  // The configured name is cleaned when the game is made.
  cvar::z4_playername().SetString("x\x1by\x1c");
  // The variable must be set before this call, since the cleaning happens while the game is made.
  // Hex 1b and 1c are the same codes 27 and 28 as above.
  NewGame();
  // The cleaned name is written back to the variable itself, not just kept in the game.
  EXPECT_STREQ(cvar::z4_playername().GetString(), "x?y?");
}

TEST_F(GameTest, SlotsOutsideTheFourAreRefused) {
  // The values are the nearest ones outside 0 to 3 on either side, and one far away.
  for (int index : {-1, 4, 1000}) {
    // Emptied for each index, so that a line printed for an earlier one cannot satisfy the check.
    console.printed.clear();
    EXPECT_EQ(gGame->FindPlayer(index), nullptr) << index;
    gGame->SetPlayerName(index, BLWString(u"x"));
    gGame->SetPlayerReady(index);
    EXPECT_TRUE(console.Mentions("There is no player slot")) << index;
  }
  // A refused name must not land in a valid slot either, as it would if the index were clamped or
  // wrapped.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(gGame->GetPlayer(i).GetName().IsEmpty());
}

TEST_F(GameTest, QueuesTakeEventsAndIgnoreNull) {
  // A null that was queued would show in the counts below: the clients' would be 1 here, and the
  // server's 3 instead of 2.
  gGame->QueueEventForClients(nullptr);
  gGame->QueueEventForServer(nullptr);
  EXPECT_EQ(gGame->GetClientEventCount(), 0);
  gGame->QueueEventForClients(new MPRemoveParticleEffectEvent(1));
  gGame->QueueEventForServer(new MPRemoveParticleEffectEvent(2));
  // The same event is queued twice on purpose: the count of 2 shows that equal events are not
  // merged.
  gGame->QueueEventForServer(new MPRemoveParticleEffectEvent(2));
  EXPECT_EQ(gGame->GetClientEventCount(), 1);
  EXPECT_EQ(gGame->GetServerEventCount(), 2);
  // With no link to send them they go at the next send (and the game deletes them).
  gGame->NetSend();
  EXPECT_EQ(gGame->GetClientEventCount(), 0);
  EXPECT_EQ(gGame->GetServerEventCount(), 0);
}

TEST_F(GameTest, ANewGameBeginsWithAnEmptyStringDictionary) {
  StreamStringDictionary::GetInstance()->Add("Engine 1");
  // The dictionary is shared through GetInstance and is not a member of the game, so this makes
  // sure there is something for the new game to clear.
  ASSERT_EQ(StreamStringDictionary::GetInstance()->GetCount(), 1);
  NewGame();
  EXPECT_EQ(StreamStringDictionary::GetInstance()->GetCount(), 0);
}

// Does nothing when called. Its address is the marker by which the test recognises its own
// bindings.
void GameTestHardHandler(float) {}

// The tool layer's key does nothing in a game; the other fixed keys stay.
TEST_F(GameTest, ANewGameTakesTheToolLayerKeyAwayOnly) {
  ASSERT_TRUE(Input::Initialize(false));
  InputManager* input = InputManager::GetExisting();
  ASSERT_NE(input, nullptr);
  // The key is read from its variable, so the test follows whatever key is configured.
  const BLString key(cvar::s_guikey().GetWString());
  // Both keys are bound before the new game is made, because making it is what must remove the one
  // and leave the other.
  ASSERT_TRUE(input->HardBind(key.Text(), GameTestHardHandler));
  ASSERT_TRUE(input->HardBind("Keyboard0.F9", GameTestHardHandler));
  NewGame();
  // This asks just that the test's handler is gone from the key, not that the key has no handler
  // at all.
  EXPECT_NE(input->FindControl(key.Text())->GetHardHandler(), &GameTestHardHandler) << key.Text();
  EXPECT_EQ(input->FindControl("Keyboard0.F9")->GetHardHandler(), &GameTestHardHandler);
  DestroyInput();
}

TEST_F(GameTest, EACSwitchesEveryCheatOn) {
  Game::EACHandler(1.0f);
  for (const char* name : {"cheat_alwaysclassified", "cheat_developerkeys", "cheat_mastermode", "cheat_endlessmoney",
                           "cheat_zoraze", "cheat_sharpshooterphysic"}) {
    ConfigVar* var = ConfigVarManager::GetInstance()->Find(name);
    // A name that is not registered ends the test here, before the pointer is used.
    ASSERT_NE(var, nullptr) << name;
    EXPECT_TRUE(var->GetBool()) << name;
    // The variables outlive this test's game, so each cheat is switched off again once it has been
    // checked.
    var->SetBool(false);
  }
}

}  // namespace
