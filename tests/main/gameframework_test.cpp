// The game framework's bracket, and the engine application's per-frame step:
// the game's update with the first-frame flag, the script hooks, the world.
#include "main/gameframework.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "app/actiondispatcher.h"
#include "app/framepacer.h"
#include "app/scriptservices.h"
#include "app/stringsmetalist.h"
#include "baselib/threads/timermanager.h"
#include "main/gamevisapp.h"
#include "net/gamep2ppeer.h"
#include "tests/app/appfixture.h"

namespace {

class GameFrameworkTest : public AppFixture {};

TEST_F(GameFrameworkTest, StartAndShutdownBracketTheStringTablesAndPeers) {
  GameFrameworkShutdown();  // never started: nothing
  EXPECT_FALSE(console.Printed("Destroy GameFramework..."));
  ASSERT_TRUE(GameFrameworkInit());
  EXPECT_TRUE(console.Printed("Init GameFramework..."));
  EXPECT_TRUE(IsGameFrameworkStarted());
  ASSERT_NE(GetHostPeer(), nullptr);
  ASSERT_NE(GetClientPeer(), nullptr);
  EXPECT_TRUE(GetHostPeer()->IsStarted());
  EXPECT_NE(GetFrameworkTimer(), nullptr);
  EXPECT_FALSE(StringsMetaList::IsDestroyed());
  EXPECT_FALSE(ActionDispatcher::IsDestroyed());

  GameFrameworkShutdown();
  EXPECT_TRUE(console.Printed("Destroy GameFramework..."));
  EXPECT_FALSE(IsGameFrameworkStarted());
  EXPECT_EQ(GetHostPeer(), nullptr);
  EXPECT_EQ(GetClientPeer(), nullptr);
  EXPECT_TRUE(StringsMetaList::IsDestroyed());
  // The dispatcher and the timer stay for the rest of the run.
  EXPECT_FALSE(ActionDispatcher::IsDestroyed());
  EXPECT_EQ(Narrow(TranslateString("ID_GAME_IS_SAVED")), "ID_GAME_IS_SAVED");
}

int gThinks = 0;
void CountThink() { ++gThinks; }

TEST_F(GameFrameworkTest, EngineStepRunsTheGameOnlyOnTheFirstFrameOfAStep) {
  ScriptServices services;
  services.runOnThink = CountThink;
  SetScriptServices(services);
  VI3::Game game;
  gGame = &game;
  EMission mission;  // the steps run while a mission runs
  GameVisApp app(nullptr);
  gFirstFrame = true;
  EXPECT_FALSE(app.Run());
  gFirstFrame = false;
  app.Run();
  app.Run();
  EXPECT_EQ(game.GetStepCounter(), 1);
  EXPECT_EQ(gThinks, 3);
  game.SetMission(nullptr);  // the mission leaves before the game
  gGame = nullptr;
  SetScriptServices(ScriptServices());
}

}  // namespace
