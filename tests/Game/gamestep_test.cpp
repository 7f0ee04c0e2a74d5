// The per-frame update and the fixed step on the simulated clock: how real
// time becomes steps at every game speed, the client's slowdown and hold,
// the order of the step's parts, the fire shares, the lights' fades and the autosave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Game/missionhooks.h"
#include "Game/orderscreens.h"
#include "Game/screenservices.h"
#include "gfx/lightobject.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/objectlight.h"
#include "world/scenelink.h"

namespace {

using Game = VI3::Game;

std::vector<std::string> gOrder;

// A world object that notes its step; a burning object is due every step.
class NotingObject : public EGenericObject {
 public:
  NotingObject() : EGenericObject(ACTOR_OBJECT) { mBurning = true; }
  bool Update() override {
    gOrder.push_back("object");
    return false;
  }
};

// Mission hooks that note the update and answer a state.
class NotingHooks : public MissionHooks {
 public:
  bool Update() override {
    gOrder.push_back("mission");
    return true;
  }
  bool GetMissionState(int& state) override {
    gOrder.push_back("state");
    state = answer;
    return true;
  }
  int answer = 0;
};

class GameStepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gOrder.clear();
    ScreenServices screens;
    screens.advanceMissionTime = [](float) { gOrder.push_back("time"); };
    SetScreenServices(screens);
  }
  void TearDown() override {
    SetScreenServices(ScreenServices());
    GameFixture::TearDown();
  }

  // n frames of the milliseconds each, the steps run on every frame.
  int Frames(int n, int milliseconds) {
    const int before = gGame->GetStepCounter();
    for (int i = 0; i < n; ++i) {
      Advance(milliseconds);
      gGame->Update(true);
    }
    return gGame->GetStepCounter() - before;
  }
};

TEST_F(GameStepTest, NoMissionNoSteps) {
  EXPECT_EQ(Frames(10, 50), 0);
  EXPECT_EQ(gGame->GetStepCounter(), 0);
}

TEST_F(GameStepTest, ALongFrameAddsAtMostOneStep) {
  Mission();
  gGame->Update(true);  // the clock's first reading; the first step was due at the start
  const int first = gGame->GetStepCounter();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(Frames(1, 250), 1) << "a quarter second adds one step period";
  EXPECT_EQ(Frames(4, 50), 4);
  EXPECT_EQ(Frames(8, 25), 4);
}

TEST_F(GameStepTest, GameSpeedChangesTheRealLengthOfAStep) {
  Mission();
  gGame->Update(true);
  struct Case {
    float speed;
    int frames, milliseconds, steps;
  } cases[] = {
      {2.0f, 10, 50, 20},    // two steps a frame of 50 ms
      {0.5f, 10, 50, 5},     // a step every other frame
      {0.01f, 99, 50, 0},    // a step every 5 s of real time
      {0.01f, 2, 50, 1},     //   ... at the hundredth frame
      {1000.0f, 3, 50, 30},  // ten steps of the 5 ms floor per frame
  };
  for (const Case& c : cases) {
    cvar::z4_gamespeed().SetFloat(c.speed);
    EXPECT_EQ(Frames(c.frames, c.milliseconds), c.steps) << c.speed;
  }
  EXPECT_LE(gGame->GetStepAccumulator(), 10 * 0.005f + 0.0001f);
}

TEST_F(GameStepTest, AStallCatchesUpNoMoreThanTenSteps) {
  Mission();
  cvar::z4_gamespeed().SetFloat(0.5f);
  gGame->Update(false);
  for (int i = 0; i < 100; ++i) {
    Advance(50);
    gGame->Update(false);  // frames without steps
  }
  EXPECT_FLOAT_EQ(gGame->GetStepAccumulator(), 10 * 0.1f);
  gGame->UpdateSession();
  EXPECT_EQ(gGame->GetStepCounter(), 10);
}

TEST_F(GameStepTest, AClientSlowsDownAheadOfTheHostAndWaitsAtTwenty) {
  Mission();
  gGame->SetGameMode(Game::kClientMatch);
  gGame->SetStepCounter(112);
  gGame->SetHostStep(100);
  EXPECT_NEAR(gGame->ClientSlowdownFactor(), 0.65, 1e-9);
  EXPECT_NEAR(gGame->GetStepPeriod(), 0.05 / 0.65, 1e-9);
  gGame->SetStepCounter(105);
  EXPECT_DOUBLE_EQ(gGame->ClientSlowdownFactor(), 1.0);
  gGame->SetStepCounter(140);
  EXPECT_DOUBLE_EQ(gGame->ClientSlowdownFactor(), 0.25);
  // 20 steps ahead nothing runs, whatever time has passed.
  gGame->SetStepCounter(120);
  Advance(1000);
  gGame->Update(true);
  gGame->UpdateSession();
  EXPECT_EQ(gGame->GetStepCounter(), 120);
  // A host step far ahead pulls the client up to five behind it.
  gGame->SetHostStep(200);
  EXPECT_EQ(gGame->GetStepCounter(), 195);
  gGame->SetHostStep(197);
  EXPECT_EQ(gGame->GetStepCounter(), 195);
  gGame->SetGameMode(Game::kSinglePlayer);
}

TEST_F(GameStepTest, TheStartingModesNeverStep) {
  Mission();
  // A client that is still loading keeps the host's match from starting.
  gGame->GetPlayer(1).SetOccupied(true);
  for (Game::Mode mode : {Game::kHostStarting, Game::kClientStarting, Game::kHostLobby, Game::kClientLobby}) {
    gGame->SetGameMode(mode);
    EXPECT_EQ(Frames(5, 50), 0) << mode;
  }
  gGame->SetGameMode(Game::kSinglePlayer);
}

TEST_F(GameStepTest, TheStepRunsItsPartsInOrder) {
  NotingObject* object = new NotingObject();
  object->mFlags = OF_USABLE;  // not inert decoration: in the table of objects that step
  ASSERT_NE(gScene->AddActor(object, false), nullptr);
  auto hooks = std::make_unique<NotingHooks>();
  NotingHooks* noted = hooks.get();
  mission = new EMission(std::move(hooks));
  gGame->Update(false);  // the clock's first reading
  gGame->UpdateSession();
  EXPECT_EQ(gOrder, (std::vector<std::string>{"time", "object", "mission", "state"}));
  EXPECT_EQ(gGame->GetClock().GetStepCount(), 1u);
  // The mission reports its end: the won screen, the pause, and no more mission updates.
  noted->answer = 1;
  gOrder.clear();
  Advance(50);
  gGame->Update(true);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"time", "object", "mission", "state"}));
  EXPECT_TRUE(console.Mentions("screens: MissionSucceeded.Show"));
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_EQ(gGame->GetMissionFinished(), 1);
  gGame->Resume();
  gOrder.clear();
  Advance(50);
  gGame->Update(true);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"time", "object"}));
}

TEST_F(GameStepTest, EachStepMovesTheInGameMapsVehiclesOnByItsLength) {
  orderscreens::ResetHeadless();
  Mission();
  gGame->Update(true);
  const int steps = gGame->GetStepCounter() + Frames(4, 50);
  ASSERT_GT(steps, 0);
  EXPECT_NEAR(orderscreens::Headless().mapElapsed, steps * gGame->GetStepLength(), 1e-5);
  // A paused game moves nothing on the map.
  gGame->Pause(true);
  const float before = orderscreens::Headless().mapElapsed;
  Frames(4, 50);
  EXPECT_FLOAT_EQ(orderscreens::Headless().mapElapsed, before);
  gGame->Resume();
  orderscreens::ResetHeadless();
}

TEST_F(GameStepTest, FireObjectsRunInShares) {
  // Seven fire objects in five shares: 0 and 5, 1 and 6, then 2, 3 and 4 alone.
  const std::vector<std::vector<int>> expected = {{1, 6}, {2}, {3}, {4}, {0, 5}, {1, 6}};
  for (const std::vector<int>& share : expected) {
    gGame->UpdateFireRoundRobin();
    EXPECT_EQ(Game::FireShare(gGame->GetFirePhase(), 7, 5), share);
  }
  EXPECT_TRUE(Game::FireShare(0, 0, 5).empty());
  EXPECT_EQ(Game::FireShare(2, 20000, 5).back(), 16382) << "the table has 16384 slots";
}

TEST_F(GameStepTest, AClientsFireShowsTheHostsFlamesAndFadesWhenItIsPutOut) {
  WriteFile(dir.File("base/Specs/materials.xml"),
            "<Materials><material name=\"Wood\" combustion=\"800\" maxtemp=\"500\" burntime=\"120\""
            " chargetime=\"40\" cooling=\"2\"/></Materials>");
  gScene->ReadMaterials();
  SceneLink& link = GetSceneLink();
  const SceneLink saved = link;
  static int mode = 0;
  link.gameMode = [] { return mode; };
  link.isReplicaMode = &Game::IsReplicaMode;
  mode = Game::kClientMatch;
  gGame->SetGameMode(Game::kClientMatch);
  ASSERT_TRUE(link.IsReplica());
  EFireObject* fire = gScene->CreateFireObject(false);
  fire->SetMaterial(BLString("Wood"));
  ASSERT_NE(fire->GetMaterial(), nullptr);
  // The host's state as its updates leave it: burning, below the large flames.
  fire->AddEnergy(0.0f, 1.0f, nullptr);
  fire->mBurning = true;
  fire->mTemperature = 200.0f;
  const int shares = std::max(1, cvar::z4_firesteps().GetInt());
  for (int i = 0; i < shares; ++i) gGame->UpdateFireRoundRobin();
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kRunning);
  EXPECT_FLOAT_EQ(fire->mTemperature, 200.0f) << "a replica does not simulate";
  // Hotter, the large flames start; put out on the host, they fade.
  fire->mTemperature = 480.0f;
  for (int i = 0; i < shares; ++i) gGame->UpdateFireRoundRobin();
  EXPECT_EQ(fire->GetLargeState(), EFireObject::kRunning);
  fire->mBurning = false;
  for (int i = 0; i < shares; ++i) gGame->UpdateFireRoundRobin();
  EXPECT_NE(fire->GetLargeState(), EFireObject::kRunning);
  EXPECT_NE(fire->GetSmallState(), EFireObject::kRunning);
  link = saved;
}

TEST_F(GameStepTest, EachStepAdvancesTheFadeOfTheScenesLights) {
  PrototypeLight definition;
  auto lamp = std::make_unique<LightObject>(&definition);
  auto sign = std::make_unique<LightObject>(&definition);
  lamp->SetFade(1.0f, -0.25f);
  sign->SetFade(0.0f, 0.5f);
  EGenericObject* object = new EGenericObject(ACTOR_OBJECT);
  ASSERT_NE(gScene->AddActor(object, false), nullptr);
  for (LightObject* light : {lamp.get(), sign.get()}) {
    ObjectLight entry;
    entry.mLight = &definition;
    entry.mObject = light;
    object->mLights.Add(entry);
  }
  ObjectLight undrawn;  // a light whose object is not made
  object->mLights.Add(undrawn);
  Mission();
  gGame->Update(false);  // the clock's first reading
  gGame->UpdateSession();
  ASSERT_EQ(gGame->GetClock().GetStepCount(), 1u);
  EXPECT_FLOAT_EQ(lamp->GetFade(), 0.75f);
  EXPECT_FLOAT_EQ(sign->GetFade(), 0.5f);
  const int steps = Frames(6, 50);
  ASSERT_GE(steps, 3);
  EXPECT_EQ(lamp->GetFade(), 0.0f) << "faded out and stopped";
  EXPECT_EQ(lamp->GetFadeSpeed(), 0.0f);
  EXPECT_EQ(sign->GetFade(), 1.0f) << "faded in and stopped";
  object->mLights.Clear();  // the lights are the test's
  gScene->RemoveActor(object);
}

TEST_F(GameStepTest, TheAutosaveWaitsWhilePausedAndForTheInputLock) {
  Mission();
  cvar::z4_autosave().SetBool(true);
  cvar::z4_autosave_time().SetFloat(0.5f);
  NewGame();
  Mission();
  const float start = gGame->GetAutosaveCountdown();
  ASSERT_FLOAT_EQ(start, 0.5f);
  gGame->Update(false);
  gGame->Pause(true);
  Frames(20, 50);
  EXPECT_FLOAT_EQ(gGame->GetAutosaveCountdown(), start) << "no step, no countdown";
  gGame->Resume();
  gGame->SetInputLock(true);
  // The time of the pause comes back as ten catch-up steps.
  EXPECT_EQ(Frames(12, 50), 21);
  EXPECT_LT(gGame->GetAutosaveCountdown(), 0.0f);
  EXPECT_FALSE(console.Mentions("Serialize->Init SaveGameHeader"));
  gGame->SetInputLock(false);
  Frames(1, 50);
  EXPECT_TRUE(console.Mentions("Serialize->Init SaveGameHeader")) << console.All();
  EXPECT_FLOAT_EQ(gGame->GetAutosaveCountdown(), 0.5f) << "saved and started again";
  cvar::z4_autosave().SetBool(false);
  cvar::z4_autosave_time().SetFloat(60.0f);
}

}  // namespace
