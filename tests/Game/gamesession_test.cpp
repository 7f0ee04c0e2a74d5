// The session's own commands and entries: the "mission" command's names and
// refusals, an unopenable map, the fire cursor when objects leave, the order
// target, the reset and the end of a game, free play, and the console's
// randomlist, playmusic and z4_perfsnapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/freeplayservices.h"
#include "Game/missionhooks.h"
#include "Game/screens.h"
#include "app/scriptservices.h"
#include "baselib/commands/commandmanager.h"
#include "gfx/particlemanager.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"

namespace {

using Game = VI3::Game;

// The service callbacks in these tests capture nothing, so they record into globals. SetUp empties
// the two lists; the free play test resets its own pointer.
std::vector<std::string> gScripts;
std::vector<int> gKilled;
EMission* gFreeplayMission = nullptr;

class GameSessionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gScripts.clear();
    gKilled.clear();
    ScriptServices scripts;
    // Stands in for the script runner: it notes the path and binds no mission, so a test sees
    // which script was asked for without running one.
    scripts.runScript = [](const char16_t* path, int, bool) {
      gScripts.push_back(BLString(path).c_str());
      return 0;
    };
    SetScriptServices(scripts);
    // Execute finds its handlers through the CommandManager, so the game's commands must be
    // registered before a test types a line.
    Game::InstallCommands();
  }
  void TearDown() override {
    // Both service sets are global. They are emptied before the base fixture takes the game down,
    // so that no callback of this test is left for the next one.
    SetScriptServices(ScriptServices());
    SetFreeplayServices(FreeplayServices());
    GameFixture::TearDown();
  }

  // Runs a console line; true when its handler succeeded.
  static bool Execute(const std::string& line) { return CommandManager::GetInstance()->Execute(line.c_str()); }
};

// ---- the "mission" command

TEST_F(GameSessionTest, MissionNamesBecomeScriptsInTheMissionFolder) {
  ASSERT_TRUE(Execute("mission m01"));
  ASSERT_TRUE(Execute("mission sub/m02"));
  ASSERT_TRUE(Execute("mission sub/deeper/m03"));
  EXPECT_EQ(gScripts, (std::vector<std::string>{"mod:/scripts/game/mission/m01.script",
                                                "mod:/scripts/game/mission/sub/m02.script",
                                                "mod:/scripts/game/mission/sub/deeper/m03.script"}));
  // A script that binds no mission plays as a plain mission the game owns.
  ASSERT_NE(gGame->GetMission(), nullptr);
  EXPECT_TRUE(gGame->GetMission()->IsOwnedByGame());
  // The mission is named by the full script path, not by the word typed, and the third command has
  // replaced the two before it.
  EXPECT_EQ(gGame->GetMissionName(), BLString("mod:/scripts/game/mission/sub/deeper/m03.script"));
  // No map of that name: none is loaded, and no error about one.
  EXPECT_FALSE(console.Mentions("Could not open map"));
}

// A mission script that sets its money in its Start.
class MoneyAtStartHooks : public MissionHooks {
 public:
  // The hooks are built before the mission that will own them, so they keep the address of the
  // caller's pointer and read it when Start runs. The null check in Start covers a call that comes
  // before that pointer is set.
  explicit MoneyAtStartHooks(EMission** owner) : mOwner(owner) {}
  bool Start() override {
    if (*mOwner != nullptr) (*mOwner)->SetMoney(2000);
    return true;
  }
  EMission** mOwner;
};

// The mission keeps the money its start left it, for the result screen's spending.
TEST_F(GameSessionTest, AMissionKeepsTheMoneyItsStartSet) {
  static EMission* bound = nullptr;
  // The variable is static so that the lambda can use it without a capture. Its initialiser runs
  // once per program, so a repeated test needs this assignment to drop the old pointer.
  bound = nullptr;
  ScriptServices scripts;
  scripts.runScript = [](const char16_t*, int, bool) {
    bound = new EMission(std::make_unique<MoneyAtStartHooks>(&bound));
    bound->SetOwnedByGame(true);
    return 0;
  };
  SetScriptServices(scripts);
  ASSERT_TRUE(Execute("mission m05"));
  ASSERT_NE(gGame->GetMission(), nullptr);
  ASSERT_EQ(gGame->GetMission(), bound);
  EXPECT_EQ(bound->GetMoney(), 2000);
  // The start money is taken after the Start hook has run; taken earlier it would miss the 2000.
  // Spending 700 must leave it alone, or the amount spent could no longer be told from the
  // difference.
  EXPECT_EQ(bound->GetStartMoney(), 2000);
  bound->SpendMoney(700);
  EXPECT_EQ(bound->GetStartMoney(), 2000);
}

TEST_F(GameSessionTest, MissionNamesThatLeaveTheFolderAreRefused) {
  // The list covers steps upwards, leading slashes of both kinds, folder prefixes, empty path
  // parts and characters such as quotes, stars and bars. Each name goes straight to the handler,
  // with no console parsing in between.
  for (const char* name : {"../x", "sub/../../x", "..", "/x", "\\x", "dev:x", "mod:/x", "a//b", "a/", "\"quoted\"",
                           "star*", "a|b", "a<b"}) {
    console.printed.clear();
    EXPECT_FALSE(Game::MissionCommand(BLString(name))) << name;
    EXPECT_TRUE(console.Printed(std::string("?The mission name ") + name + " is no plain name in the mission folder"))
        << console.All();
  }
  // The refusal comes before the script runner is called, so not one of the names above has
  // reached it.
  EXPECT_TRUE(gScripts.empty());
  // Dots inside a name do not go up.
  EXPECT_TRUE(Game::IsPlainMissionName(BLString("a..b/c.d")));
  // A backslash between two parts is accepted as a separator, although a leading one is refused
  // above.
  EXPECT_TRUE(Game::IsPlainMissionName(BLString("sub\\m01")));
}

TEST_F(GameSessionTest, MissionWithoutArgumentOrGame) {
  EXPECT_FALSE(Game::MissionCommand(BLString("")));
  EXPECT_TRUE(console.Printed("?Usage: mission <scriptname | mission index>"));
  delete gGame;
  gGame = nullptr;
  EXPECT_FALSE(Game::MissionCommand(BLString("m01")));
  EXPECT_TRUE(console.Printed("?Game is not running, use startgame"));
  EXPECT_TRUE(gScripts.empty());
}

TEST_F(GameSessionTest, AMissionWithAMapOfItsNameLoadsIt) {
  // The map file is there but holds no map: the load is tried and fails.
  std::filesystem::create_directories(dir.File("base/Maps"));
  // The text begins with "not ", which differs from the four bytes "VI3M" that the loader checks
  // first. The command still succeeds and runs its script: a bad map does not stop the mission.
  WriteFile(dir.File("base/Maps/m04.z4m"), "not a map");
  console.printed.clear();
  ASSERT_TRUE(Execute("mission m04"));
  EXPECT_EQ(gScripts, std::vector<std::string>{"mod:/scripts/game/mission/m04.script"});
  EXPECT_TRUE(console.Mentions("m04.z4m) is refused: its first four bytes are not \"VI3M\"")) << console.All();
}

TEST_F(GameSessionTest, AnUnopenableMapIsNamed) {
  // LoadMap itself reports a missing file. The mission command stays silent about one, as the test
  // of the mission names shows, so it has to find out whether the map is there before it loads.
  EXPECT_FALSE(gGame->LoadMap(BLWString(u"mod:/Maps/nowhere.z4m")));
  EXPECT_TRUE(console.Printed("?Could not open map mod:/Maps/nowhere.z4m")) << console.All();
}

// ---- the radar's world bounds

TEST_F(GameSessionTest, TheRadarCoversTheBoundaryOrTheWholeTerrainOfAMapWithout) {
  // The expected values are least x, least y, greatest x, greatest y. A boundary counts only if it
  // spans an area: no point, one point and a line with no height in y all give the terrain's
  // square of 32768 units around the origin.
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> points;
    float expected[4];
  } const cases[] = {
      {"a boundary",
       {{-3000.0f, -2000.0f}, {4000.0f, -2000.0f}, {4000.0f, 5000.0f}, {-3000.0f, 5000.0f}},
       {-3000.0f, -2000.0f, 4000.0f, 5000.0f}},
      {"no boundary", {}, {-16384.0f, -16384.0f, 16384.0f, 16384.0f}},
      {"one point", {{100.0f, 200.0f}}, {-16384.0f, -16384.0f, 16384.0f, 16384.0f}},
      {"a line", {{0.0f, 0.0f}, {500.0f, 0.0f}}, {-16384.0f, -16384.0f, 16384.0f, 16384.0f}},
  };
  for (const Case& c : cases) {
    // The cases share one scene, so the last case's points must go first or they would widen the
    // next boundary.
    gScene->mMapOuterBoundaries.RemoveAllPoints();
    for (const auto& [x, y] : c.points) gScene->mMapOuterBoundaries.AddPoint(x, y, 0.0f);
    gGame->UpdateMinimapBounds();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screens::Headless().minimapBounds[i], c.expected[i]) << c.name << " " << i;
  }
}

// ---- the fire cursor

class FireCursorTest : public GameSessionTest {
 protected:
  void SetUp() override {
    GameSessionTest::SetUp();
    // The fire at index i gets the key i + 1, and the cursor holds such a key: fires[1] is cursor
    // 2.
    for (int i = 0; i < 3; ++i) {
      fires[i] = std::make_unique<EFireObject>();
      gScene->mFireObjects.Insert(i + 1, fires[i].get());
    }
  }
  void TearDown() override {
    // The scene refers to the fires by plain pointers while the fixture owns them, so the table is
    // emptied before they are destroyed. Each fire is also cut from its owner first.
    gScene->mFireObjects.Clear();
    for (auto& fire : fires) {
      if (fire != nullptr) fire->mOwner = nullptr;
      fire.reset();
    }
    GameSessionTest::TearDown();
  }
  std::unique_ptr<EFireObject> fires[3];
  EGenericObject owner{ACTOR_OBJECT};
  EGenericObject other{ACTOR_OBJECT};
};

TEST_F(FireCursorTest, TheCursorLeavesTheFireOfALeavingObject) {
  fires[1]->mOwner = &owner;
  gGame->SetFireCursor(2);
  // The cursor has to move while the fire is still in the table, because the fire leaves with its
  // object; the next key after 2 is 3.
  gGame->OnObjectRemoved(&owner);
  EXPECT_EQ(gGame->GetFireCursor(), 3);
}

TEST_F(FireCursorTest, AtTheEndTheCursorWrapsToTheFirst) {
  fires[2]->mOwner = &owner;
  gGame->SetFireCursor(3);
  gGame->OnObjectRemoved(&owner);
  EXPECT_EQ(gGame->GetFireCursor(), 1);
}

TEST_F(FireCursorTest, TheFireChildrenOfAnObjectCountAsItsFires) {
  owner.mFireChildren.Add(fires[0].get());
  owner.mFireChildren.Add(fires[1].get());
  // These fires are tied to the object by its child list alone, without mOwner. From 1 the cursor
  // looks one fire ahead, finds 2, also the object's, and falls back to the first key. It does not
  // search on to fire 3.
  gGame->SetFireCursor(1);
  gGame->OnObjectRemoved(&owner);
  // The next fire is the object's too: the cursor goes back to the first.
  EXPECT_EQ(gGame->GetFireCursor(), 1);
  // TearDown destroys the fires while the owner still lives, so its list must let go of them here.
  owner.mFireChildren.Clear();
}

TEST_F(FireCursorTest, AnotherObjectsRemovalLeavesTheCursor) {
  fires[1]->mOwner = &owner;
  gGame->SetFireCursor(2);
  gGame->OnObjectRemoved(&other);
  EXPECT_EQ(gGame->GetFireCursor(), 2);
  // An unset cursor stays unset.
  gGame->ResetFireCursor();
  gGame->OnObjectRemoved(&owner);
  EXPECT_EQ(gGame->GetFireCursor(), -1);
}

TEST_F(FireCursorTest, TheOnlyFireLeavingUnsetsTheCursor) {
  // One fire under the key 5 shows that the cursor holds a key and not a position. Wrapping would
  // lead back to the leaving fire, so the cursor becomes -1.
  gScene->mFireObjects.Clear();
  gScene->mFireObjects.Insert(5, fires[0].get());
  fires[0]->mOwner = &owner;
  gGame->SetFireCursor(5);
  gGame->OnObjectRemoved(&owner);
  EXPECT_EQ(gGame->GetFireCursor(), -1);
}

// ---- the order target

class RefusingHooks : public MissionHooks {
 public:
  // The hook returns true for a refusal as well as for an acceptance; the verdict travels in
  // result. The x value is kept so that a test can tell which point was asked about.
  bool OnCheckSendToTarget(const VisVector_cl* point, bool& result) override {
    asked = point != nullptr ? point->x : -1.0f;
    result = accept;
    return true;
  }
  bool accept = false;
  float asked = 0.0f;
};

TEST_F(GameSessionTest, TheMissionMayRefuseAnOrderTarget) {
  // An accepted order starts a particle effect, so its emitter and texture are copied into the
  // test's base folder first.
  for (const char* file : {"Emitters/unitmove_b.xml", "Textures/Particles/ring.dds"}) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(std::string("base/") + file)).parent_path());
    std::filesystem::copy_file(SourcePath(std::string("data/base/") + file), dir.File(std::string("base/") + file));
  }
  auto owned = std::make_unique<RefusingHooks>();
  // The mission takes over the hooks, so this plain pointer is kept to change the answer later; it
  // is valid as long as the mission lives.
  RefusingHooks* hooks = owned.get();
  mission = new EMission(std::move(owned));
  EXPECT_FALSE(gGame->SetOrderTarget(VisVector_cl(12.0f, 3.0f, 0.0f)));
  EXPECT_EQ(hooks->asked, 12.0f);
  EXPECT_EQ(gGame->GetEffectCount(), 0);
  hooks->accept = true;
  EXPECT_TRUE(gGame->SetOrderTarget(VisVector_cl(7.0f, 3.0f, 0.0f)));
  EXPECT_EQ(hooks->asked, 7.0f);
  // The target's effect is kept by the game until the game ends.
  ASSERT_EQ(gGame->GetEffectCount(), 1);
  gGame->EndGame(true);
  EXPECT_EQ(gGame->GetEffectCount(), 0);
  ParticleManager::GetInstance()->Clear();
}

// ---- reset and end

class ScriptMissionHooks : public MissionHooks {
 public:
  // Any address other than null marks the mission as one with a script behind it, and the object's
  // own will do.
  const void* GetScriptInstance() const override { return this; }
};

TEST_F(GameSessionTest, AResetStartsTheSessionAfresh) {
  gGame->Pause(true);
  cvar::z4_gamespeed().SetFloat(3.0f);
  gGame->SetNavigatorCounter("Fires");
  (new EMission())->SetOwnedByGame(true);
  // Constructing the mission was enough to make it the game's current one; no call handed it over.
  ASSERT_NE(gGame->GetMission(), nullptr);
  gGame->ResetSession();
  EXPECT_EQ(gGame->GetMission(), nullptr) << "the game's own mission is deleted";
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  EXPECT_EQ(gGame->GetActivePlayerIndex(), -1);
  EXPECT_EQ(gGame->GetNavigatorCounter(), BLString("Injured Persons"));
}

TEST_F(GameSessionTest, AResetEndsTheMissionScriptsProcessAndLeavesOtherMissionsToTheirOwners) {
  ScriptServices scripts;
  // A mission with a script instance is given process 42, one without gets 0, which stands for no
  // process to end.
  scripts.instanceProcess = [](const void* instance) { return instance != nullptr ? 42 : 0; };
  scripts.killProcess = [](int pid) {
    gKilled.push_back(pid);
    return true;
  };
  SetScriptServices(scripts);
  auto* scripted = new EMission(std::make_unique<ScriptMissionHooks>());
  gGame->ResetSession();
  EXPECT_EQ(gKilled, std::vector<int>{42});
  EXPECT_EQ(gGame->GetMission(), nullptr);
  delete scripted;  // the script's object would delete it when its process is reaped

  // A mission the game did not make survives the reset.
  EMission* foreign = Mission();
  gGame->ResetSession();
  // The game lets go of the foreign mission without deleting it, so it can still be read below. No
  // second kill is recorded: the list still holds the one entry from the first reset.
  EXPECT_EQ(gGame->GetMission(), nullptr);
  EXPECT_EQ(gKilled.size(), 1u);
  EXPECT_FALSE(foreign->IsOwnedByGame());
}

TEST_F(GameSessionTest, EndingAGameShowsTheMainMenuUnlessItStays) {
  // The menu is hidden and the log emptied first, so that a menu line found later must come from
  // EndGame. The log is not cleared between the two calls, but the first is checked to have left
  // no such line.
  screens::HideMainMenu();
  console.printed.clear();
  gGame->EndGame(true);
  EXPECT_FALSE(console.Mentions("screens: MainMenu.Show"));
  EXPECT_TRUE(console.Mentions("screens: Ingame.Hide"));
  gGame->EndGame(false);
  EXPECT_TRUE(console.Mentions("screens: MainMenu.Show"));
  EXPECT_TRUE(screens::IsMainMenuShown());
}

// ---- free play

TEST_F(GameSessionTest, FreePlayMapFilesAndScripts) {
  EXPECT_EQ(Game::FreeplayMapFile(0, BLString("")), BLWString(u"mod:Maps/freeplay.z4m"));
  EXPECT_EQ(Game::FreeplayMapFile(2, BLString("")), BLWString(u"mod:Maps/campaign.z4m"));
  EXPECT_EQ(Game::FreeplayMapFile(3, BLString("")), BLWString(u"mod:Maps/multiplayer.z4m"));
  EXPECT_EQ(Game::FreeplayMapFile(4, BLString("")), BLWString(u"mod:Maps/multiplayer.z4m"));
  // Kind 1 is the one here that uses the given name. The ending .z4m is added when the name has no
  // dot, so harbour.v2 stays as it is.
  EXPECT_EQ(Game::FreeplayMapFile(1, BLString("harbour")), BLWString(u"mod:Maps/harbour.z4m"));
  EXPECT_EQ(Game::FreeplayMapFile(1, BLString("harbour.v2")), BLWString(u"mod:Maps/harbour.v2"));
  EXPECT_STREQ(Game::FreeplayScript(0), "mod:Scripts/Game/Mission/fp_freeplay.script");
  EXPECT_STREQ(Game::FreeplayScript(4), "mod:Scripts/Game/Mission/mp_challenge.script");
  // A kind without a script gives null, and so does 5, so a caller must check before using the
  // result.
  EXPECT_EQ(Game::FreeplayScript(2), nullptr);
  EXPECT_EQ(Game::FreeplayScript(5), nullptr);
}

TEST_F(GameSessionTest, FreePlayNeedsItsServicesAndAPlainMapName) {
  gGame->StartFreeplay(0, BLString(""));
  EXPECT_TRUE(console.Printed("?Free play is not available"));
  EXPECT_FALSE(gGame->IsFreeplay());
  EXPECT_FALSE(Game::CampaignCommand(BLString("")));

  FreeplayServices freeplay;
  freeplay.create = [] {
    gFreeplayMission = new EMission();
    return gFreeplayMission;
  };
  SetFreeplayServices(freeplay);
  gFreeplayMission = nullptr;
  gGame->StartFreeplay(1, BLString("../harbour"));
  EXPECT_TRUE(console.Printed("?The map name ../harbour leaves the map folder"));
  // The map name is checked before the controller is created, so a refused start leaves no mission
  // behind.
  EXPECT_EQ(gFreeplayMission, nullptr);

  console.printed.clear();
  gGame->StartFreeplay(3, BLString(""));
  ASSERT_NE(gFreeplayMission, nullptr);
  EXPECT_EQ(gGame->GetMission(), gFreeplayMission);
  EXPECT_TRUE(gFreeplayMission->IsOwnedByGame());
  EXPECT_TRUE(gGame->IsFreeplay());
  EXPECT_EQ(gGame->GetFreeplayKind(), 3);
  // A map that cannot be opened is reported but does not undo the start: the mission, the free
  // play flag and the kind are already in place.
  EXPECT_TRUE(console.Printed("?Could not open map mod:Maps/multiplayer.z4m")) << console.All();
  // The next start resets the session: the first controller goes.
  ASSERT_TRUE(Game::CampaignCommand(BLString("")));
  EXPECT_EQ(gGame->GetFreeplayKind(), 2);
  // The variable now points to the second controller, since create overwrites it on every start.
  // The first has been deleted by the reset and must not be touched.
  EXPECT_EQ(gGame->GetMission(), gFreeplayMission);
  gGame->ResetSession();
  EXPECT_EQ(gGame->GetMission(), nullptr);
}

// ---- console

std::vector<int> Printed(const RecordingConsole& console) {
  // Keeps the lines that begin with a digit, so error lines, which begin with a question mark, are
  // not counted as numbers.
  std::vector<int> numbers;
  for (const std::string& line : console.printed)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) numbers.push_back(std::stoi(line));
  return numbers;
}

TEST_F(GameSessionTest, RandomListPrintsEveryNumberOnce) {
  for (int n : {0, 3, 40000}) {
    console.printed.clear();
    ASSERT_TRUE(Execute("randomlist " + std::to_string(n)));
    std::vector<int> numbers = Printed(console);
    ASSERT_EQ(numbers.size(), static_cast<size_t>(n) + 1);
    if (n == 40000) {
      // Numbers above the generator's 15 bits come early too.
      EXPECT_GT(*std::max_element(numbers.begin(), numbers.begin() + 100), 32767);
    }
    std::sort(numbers.begin(), numbers.end());
    // With n + 1 numbers counted above, finding i at place i after sorting rules out both gaps and
    // duplicates. For 3 the sorted list must be 0, 1, 2, 3.
    for (int i = 0; i <= n; ++i) ASSERT_EQ(numbers[static_cast<size_t>(i)], i);
  }
  console.printed.clear();
  // A negative limit is an empty list and succeeds, while a limit that is too large fails before a
  // single number is printed.
  EXPECT_TRUE(Execute("randomlist -1"));
  EXPECT_TRUE(Printed(console).empty());
  EXPECT_FALSE(Execute("randomlist 1000000"));
  EXPECT_TRUE(Printed(console).empty());
  EXPECT_TRUE(console.Mentions("too many"));
}

TEST_F(GameSessionTest, PlayMusicWantsAGame) {
  EXPECT_TRUE(Execute("playmusic calm"));
  delete gGame;
  gGame = nullptr;
  EXPECT_FALSE(Execute("playmusic calm"));
  EXPECT_TRUE(console.Printed("?Start the game first"));
}

TEST_F(GameSessionTest, ThePerformanceSnapshotGoesToTheSaveFolder) {
  EXPECT_TRUE(Execute("z4_perfsnapshot perf.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("save/perf.txt"))) << console.All();
  EXPECT_TRUE(Execute("z4_perfsnapshot ../perf.txt"));
  EXPECT_TRUE(console.Printed("?z4_perfsnapshot: save:../perf.txt leaves its folder"));
  // The refused path would have landed beside the save folder, so that is where the file must be
  // absent. The command itself still returns true; the printed line is the sign of the refusal.
  EXPECT_FALSE(std::filesystem::exists(dir.File("perf.txt")));
}

}  // namespace
