#include "Game/game.h"

#include <gtest/gtest.h>

#include "baselib/console/configvar.h"
#include "baselib/streams/streamstringdictionary.h"
#include "router/eroutefinder.h"
#include "router/eroutersearch.h"
#include "router/routerconstants.h"

namespace {

TEST(Game, TimeScaleSlowsAClientThatRunsAheadOfTheHost) {
  using Mode = VI3::Game::Mode;
  struct Case {
    Mode mode;
    int hostStep;
    int steps;
    double expected;
  } cases[] = {
      {Mode::kSinglePlayer, 100, 130, 1.0},     // single player: never
      {Mode::kHostMatch, 100, 130, 1.0},        // host: never
      {Mode::kClientMatch, -1, 130, 1.0},       // client before the host released a step
      {Mode::kClientMatch, 100, 100, 1.0},      // level with the host
      {Mode::kClientMatch, 100, 90, 1.0},       // behind the host
      {Mode::kClientMatch, 100, 105, 1.0},      // 5 ahead: x = 0
      {Mode::kClientMatch, 100, 110, 0.75},     // 10 ahead: x = 1/3
      {Mode::kClientStarting, 100, 120, 0.25},  // 20 ahead: x = 1
      {Mode::kClientMatch11, 100, 400, 0.25},   // far ahead: clamped
      {Mode::kClientLobby, 0, 14, 1.0 - 0.75 * (9.0 / 15.0)},
  };
  for (const Case& c : cases) {
    VI3::Game game;
    game.SetGameMode(c.mode);
    game.SetHostStep(c.hostStep);
    game.SetStepCounter(c.steps);
    EXPECT_DOUBLE_EQ(game.GetTimeScale(), c.expected)
        << "mode " << c.mode << " host " << c.hostStep << " steps " << c.steps;
  }
}

TEST(Game, StepLengthFollowsTicksSpeedAndTimeScale) {
  ConfigVar ticks("z4_tickspersecond", 20);
  ConfigVar speed("z4_gamespeed", 2.0f);
  VI3::Game game;
  EXPECT_DOUBLE_EQ(game.GetStepLength(), 1.0 / 20.0 / 2.0);
  game.SetGameMode(VI3::Game::kClientMatch);
  game.SetHostStep(100);
  game.SetStepCounter(120);  // time scale 0.25: four times as long
  EXPECT_DOUBLE_EQ(game.GetStepLength(), 1.0 / 20.0 / 2.0 / 0.25);
}

TEST(Game, ModePredicates) {
  VI3::Game game;
  for (int mode = 0; mode <= 12; ++mode) {
    game.SetGameMode(static_cast<VI3::Game::Mode>(mode));
    const bool server = mode == 1 || mode == 2 || mode == 3 || mode == 7 || mode == 9 || mode == 12;
    const bool client = mode == 4 || mode == 5 || mode == 6 || mode == 8 || mode == 10 || mode == 11;
    const bool simulation = mode == 0 || mode == 3 || mode == 6 || (mode >= 9 && mode <= 12);
    EXPECT_EQ(game.IsServerMode(), server) << mode;
    EXPECT_EQ(game.IsClientMode(), client) << mode;
    EXPECT_EQ(game.IsMultiplayerMode(), mode != 0) << mode;
    EXPECT_EQ(game.IsSimulationRunning(), simulation) << mode;
  }
}

// One row per mode, 13 and 20 standing for every mode above 12: multiplayer,
// server, server session, client, client match, replica, simulation.
TEST(Game, ModePredicatesOnModeNumbers) {
  struct Row {
    int mode;
    bool multiplayer, server, session, client, match, replica, simulation;
  };
  const Row rows[] = {
      {0, false, false, false, false, false, false, true},  {1, true, true, false, false, false, true, false},
      {2, true, true, false, false, false, true, false},    {3, true, true, true, false, false, false, true},
      {4, true, false, false, true, false, true, false},    {5, true, false, false, true, false, true, false},
      {6, true, false, false, true, true, true, true},      {7, true, true, true, false, false, false, false},
      {8, true, false, false, true, false, true, false},    {9, true, true, true, false, false, false, true},
      {10, true, false, false, true, true, true, true},     {11, true, false, false, true, true, false, true},
      {12, true, true, true, false, false, false, true},    {13, false, false, false, false, false, true, false},
      {20, false, false, false, false, false, true, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(VI3::Game::IsMultiplayerMode(r.mode), r.multiplayer) << r.mode;
    EXPECT_EQ(VI3::Game::IsServerMode(r.mode), r.server) << r.mode;
    EXPECT_EQ(VI3::Game::IsServerSessionMode(r.mode), r.session) << r.mode;
    EXPECT_EQ(VI3::Game::IsClientMode(r.mode), r.client) << r.mode;
    EXPECT_EQ(VI3::Game::IsClientMatchMode(r.mode), r.match) << r.mode;
    EXPECT_EQ(VI3::Game::IsReplicaMode(r.mode), r.replica) << r.mode;
    EXPECT_EQ(VI3::Game::IsSimulationMode(r.mode), r.simulation) << r.mode;
  }
}

TEST(Game, OnlyTheFirstFrameOfAStepRunsTheFixedStep) {
  VI3::Game game;
  game.Update(false);
  EXPECT_EQ(game.GetStepCounter(), 0);
  game.Update(true);
  game.UpdateSession();
  EXPECT_EQ(game.GetStepCounter(), 2);
  EXPECT_EQ(game.GetMissionIndex(), -1);
}

// A search that counts its computations and never ends.
class CountingSearch : public ERouterSearch {
 public:
  explicit CountingSearch(const RouterSearchStart* start) : ERouterSearch(SEARCH_TYPE_LOCAL, start) {}
  void Compute(double) override { ++sComputes; }
  int GetResult(ERouterPath&) override { return mState; }
  static ERouterSearch* Make(const RouterSearchStart* start) { return new CountingSearch(start); }
  static inline int sComputes = 0;
};

TEST(Game, TheRouteFinderGetsItsSliceWhileTheSimulationRuns) {
  ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, &CountingSearch::Make);
  int owner = 0;  // any address serves as the owner without a world
  ERouteFinder::GetInstance()->StartLocalSearch(reinterpret_cast<EGenericObject*>(&owner), VisVector_cl(),
                                                VisMatrix3x3_cl(), nullptr, 0);
  VI3::Game game;
  game.SetGameMode(VI3::Game::kHostLobby);  // no simulation
  game.Update(true);
  EXPECT_EQ(CountingSearch::sComputes, 0);
  game.SetGameMode(VI3::Game::kSinglePlayer);
  game.Update(false);
  EXPECT_EQ(CountingSearch::sComputes, 1);
  ERouteFinder::Destroy();
  ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, nullptr);
}

TEST(Game, ANewGameBeginsWithAnEmptyStringDictionary) {
  StreamStringDictionary::GetInstance()->Add("Engine 1");
  ASSERT_EQ(StreamStringDictionary::GetInstance()->GetCount(), 1);
  VI3::Game game;
  EXPECT_EQ(StreamStringDictionary::GetInstance()->GetCount(), 0);
}

TEST(Game, EACSwitchesEveryCheatOn) {
  ConfigVar a("cheat_alwaysclassified", false), b("cheat_developerkeys", false), c("cheat_mastermode", false),
      d("cheat_endlessmoney", false), e("cheat_zoraze", false), f("cheat_sharpshooterphysic", false),
      other("cheat_run_test_unrelated", false);
  VI3::Game::EACHandler(1.0f);
  for (ConfigVar* var : {&a, &b, &c, &d, &e, &f}) EXPECT_TRUE(var->GetBool()) << var->GetName();
  EXPECT_FALSE(other.GetBool());
}

}  // namespace
