// The running mission: every hook's default without a script and the
// script's answers through the hooks, the state, counters, countdown, money,
// samples and video textures, the trigger filter and the scoring.
#include "Game/emission.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/etrigger.h"

namespace {

// Results are compared as narrow text, so wide strings from the mission go through this before
// they meet a literal.
std::string Text(const BLWString& text) { return Narrow(text); }
// std::to_string writes a float with six decimals, so 1.0f becomes "1.000000"; expected values go
// through the same function, so both sides are formatted alike.
std::string Number(float value) { return std::to_string(value); }

// Every hook of the mission with what it answers; the 67 hooks with a
// script method (the 63 slots with a call and the four keys).
struct HookCase {
  // Shown beside a failed comparison, since the loop over the table otherwise does not tell which
  // hook went wrong.
  const char* name;
  // Runs the hook and turns its result into text, so that void, bool, int, float and string hooks
  // fit into one table.
  std::function<std::string(EMission&)> call;
  std::string absent;
};

// Builds one row per hook. The path passed in must be a forward or backward one with its delete
// flag set, because the OnPathFinished row expects 1, which is PATH_DELETE; any other path would
// give PATH_DEFAULT. The pointer is kept in the row, so the path must outlive the table.
std::vector<HookCase> AllHooks(EPath* deletingPath) {
  // The hooks are called with null actors, so their defaults have to cope with null. The typed
  // variables also give each lambda a pointer of the type its hook takes.
  EGenericObject* o = nullptr;
  EPerson* p = nullptr;
  EVehicle* v = nullptr;
  MissionActionInfo info;
  const VisVector_cl point(1.0f, 2.0f, 3.0f);
  // Wraps a void hook: having run without a crash, it yields the empty string, which is what its
  // row lists as the default. The wrapper holds f by value because it is called long after this
  // function has returned.
  auto none = [](std::function<void(EMission&)> f) {
    return [f](EMission& m) {
      f(m);
      return std::string();
    };
  };
  // Wraps a bool hook and spells the answer out as "true" or "false", which keeps it apart from
  // the numbers of the int hooks.
  auto yes = [](std::function<bool(EMission&)> f) {
    return [f](EMission& m) { return std::string(f(m) ? "true" : "false"); };
  };
  // Wraps an int hook; enum-like answers such as the mission state appear as plain decimal
  // numbers, "0" for instance.
  auto integer = [](std::function<int(EMission&)> f) { return [f](EMission& m) { return std::to_string(f(m)); }; };
  // The rows capture o, p, v, point and info by value, since they are called after these locals
  // are gone. OnCheckSendToTarget therefore receives the address of the copy inside its own
  // closure. The four key rows pass the codes 7, 8, 9 and 10, where 10 belongs to the row OnKey0.
  return {
      {"Update", none([](EMission& m) { m.Update(); }), ""},
      {"GetMissionState", integer([](EMission& m) { return m.GetMissionState(); }), "0"},
      {"GetFailReason", [](EMission& m) { return Text(m.GetFailReason()); }, "Unknown"},
      {"GetFailComment", [](EMission& m) { return Text(m.GetFailComment()); }, "UNKNOWN"},
      {"GetSuccessComment", [](EMission& m) { return Text(m.GetSuccessComment(MissionScoring())); }, "UNKNOWN"},
      {"GetRating", [](EMission& m) { return Number(m.GetRating()); }, Number(1.0f)},
      {"OnTrigger", none([](EMission& m) { m.OnTrigger("t", nullptr); }), ""},
      {"OnCollision", none([o](EMission& m) { m.OnCollision(o, o); }), ""},
      {"OnContact", none([o, point](EMission& m) { m.OnContact(o, o, point, 1.0f); }), ""},
      {"OnPhysicsEvent", none([o](EMission& m) { m.OnPhysicsEvent(o); }), ""},
      {"OnCheckMoveCollision", integer([o](EMission& m) { return m.OnCheckMoveCollision(o, nullptr); }), "0"},
      {"OnPathFinished", integer([o, deletingPath](EMission& m) { return m.OnPathFinished(deletingPath, o); }), "1"},
      {"OnCameraTransitionFinished", none([](EMission& m) { m.OnCameraTransitionFinished(); }), ""},
      {"OnPreAction", integer([info](EMission& m) { return m.OnPreAction("EActionWait", info); }), "0"},
      {"OnPostAction", integer([info](EMission& m) { return m.OnPostAction("EActionWait", info); }), "0"},
      {"OnAbortAction", integer([info](EMission& m) { return m.OnAbortAction("EActionWait", info); }), "0"},
      {"OnActionTag", integer([](EMission& m) { return m.OnActionTag("tag"); }), "0"},
      {"UpdateCutScene", none([](EMission& m) { m.UpdateCutScene(); }), ""},
      {"OnCountDownEnded", none([](EMission& m) { m.OnCountDownEnded(); }), ""},
      {"OnPreCommand", none([o](EMission& m) { m.OnPreCommand("MoveTo", o, nullptr); }), ""},
      {"OnPostCommand", none([o](EMission& m) { m.OnPostCommand("MoveTo", o, nullptr); }), ""},
      {"OnCheckCommand", yes([o](EMission& m) { return m.OnCheckCommand("MoveTo", o, nullptr); }), "true"},
      {"OnCheckSendToTarget", yes([point](EMission& m) { return m.OnCheckSendToTarget(&point); }), "true"},
      {"OnTimer", none([](EMission& m) { m.OnTimer("t", 1.0f); }), ""},
      {"OnMissionLeft", none([o](EMission& m) { m.OnMissionLeft(o); }), ""},
      {"OnSquadVehicleArrived", none([v](EMission& m) { m.OnSquadVehicleArrived(v); }), ""},
      {"OnSquadArrived", none([p](EMission& m) { m.OnSquadArrived(p); }), ""},
      {"OnPersonArrived", none([p](EMission& m) { m.OnPersonArrived(p, "wp"); }), ""},
      {"OnVehicleArrived", none([v](EMission& m) { m.OnVehicleArrived(v, "wp"); }), ""},
      {"OnRedirectVehicle", yes([p, v](EMission& m) { return m.OnRedirectVehicle(p, v); }), "true"},
      {"OnHalt", yes([p, o](EMission& m) { return m.OnHalt(p, o); }), "true"},
      {"OnGangsterWarning", yes([p](EMission& m) { return m.OnGangsterWarning(p); }), "true"},
      {"OnCommandPopup", yes([](EMission& m) { return m.OnCommandPopup(true, nullptr); }), "true"},
      {"OnLFExtinguish", yes([point](EMission& m) { return m.OnLFExtinguish(point, 1.0f); }), "true"},
      {"OnExplode", yes([o](EMission& m) { return m.OnExplode(o); }), "true"},
      {"OnStartBurning", yes([o](EMission& m) { return m.OnStartBurning(o); }), "true"},
      {"OnStopBurning", yes([o](EMission& m) { return m.OnStopBurning(o); }), "true"},
      {"OnJumpToEntryPoint", none([](EMission& m) { m.OnJumpToEntryPoint(); }), ""},
      {"OnUnitSelected", yes([o](EMission& m) { return m.OnUnitSelected(o); }), "true"},
      {"OnVehicleBrowserOpened", none([](EMission& m) { m.OnVehicleBrowserOpened(2); }), ""},
      {"OnVehicleBrowserClicked", none([](EMission& m) { m.OnVehicleBrowserClicked(8); }), ""},
      {"OnHit", yes([o](EMission& m) { return m.OnHit(o, o, nullptr); }), "true"},
      {"OnDummyRifleShoot", yes([o](EMission& m) { return m.OnDummyRifleShoot(o, o); }), "true"},
      {"OnClickedElement", none([](EMission& m) { m.OnClickedElement("d", "e"); }), ""},
      {"OnTextEditFinished", none([](EMission& m) { m.OnTextEditFinished("d", "e"); }), ""},
      {"OnTreeChopped", none([o](EMission& m) { m.OnTreeChopped(o); }), ""},
      {"OnTreeLogCreated", none([o](EMission& m) { m.OnTreeLogCreated(o); }), ""},
      {"OnPersonKilled", none([p](EMission& m) { m.OnPersonKilled(p); }), ""},
      {"OnPersonInjured", none([p](EMission& m) { m.OnPersonInjured(p); }), ""},
      {"OnStretcherCreated", none([o](EMission& m) { m.OnStretcherCreated(o); }), ""},
      {"OnVehicleDestroyed", none([v](EMission& m) { m.OnVehicleDestroyed(v); }), ""},
      {"OnVehicleStolen", none([v](EMission& m) { m.OnVehicleStolen(v); }), ""},
      {"OnObjectFullburned", none([o](EMission& m) { m.OnObjectFullburned(o); }), ""},
      {"OnLoadUp", none([o](EMission& m) { m.OnLoadUp(o); }), ""},
      {"OnStartPhysicsMovement", none([o](EMission& m) { m.OnStartPhysicsMovement(o); }), ""},
      {"OnStartPull", none([o](EMission& m) { m.OnStartPull(o); }), ""},
      {"OnStartLiftWithCrane", none([o](EMission& m) { m.OnStartLiftWithCrane(o); }), ""},
      {"OnHeliHasReachedFollowTarget", none([o](EMission& m) { m.OnHeliHasReachedFollowTarget(o, o); }), ""},
      {"OnGangsterLeaveGetwayCar", none([p, v](EMission& m) { m.OnGangsterLeaveGetwayCar(p, v); }), ""},
      {"IsTutorial", yes([](EMission& m) { return m.IsTutorial(); }), "false"},
      {"Start", none([](EMission& m) { m.Start(); }), ""},
      {"SerializeTo", yes([](EMission& m) {
         MemoryArchive archive;
         return m.SerializeTo(archive);
       }),
       "true"},
      {"SerializeFrom", yes([](EMission& m) {
         // Loading needs something to read, so the mission is first saved into the same archive;
         // the result of that save is left to the row before.
         MemoryArchive archive;
         m.SerializeTo(archive);
         return m.SerializeFrom(archive);
       }),
       "true"},
      {"OnKey7", none([](EMission& m) { m.OnKey(7, true, false); }), ""},
      {"OnKey8", none([](EMission& m) { m.OnKey(8, true, false); }), ""},
      {"OnKey9", none([](EMission& m) { m.OnKey(9, true, false); }), ""},
      {"OnKey0", none([](EMission& m) { m.OnKey(10, true, false); }), ""},
  };
}

// Hooks of a script that answers every call: the results differ from the defaults.
class AnsweringHooks : public MissionHooks {
 public:
  // Returning true tells the mission that the script has answered, and the answer itself travels
  // through the reference. The 2 is what the mission reports as MISSION_FAILED, a state that is no
  // longer running.
  bool GetMissionState(int& state) override {
    // Counts this hook alone, so a test can tell a state asked from the script from one the
    // mission remembered.
    ++calls;
    state = 2;
    return true;
  }
  bool GetFailReason(const char*& text) override {
    // A string literal lives as long as the program, so the pointer stays valid after the hook has
    // returned.
    text = "ID_FAIL";
    return true;
  }
  bool GetRating(float& rating) override {
    rating = 0.5f;
    return true;
  }
  bool OnCheckCommand(const char*, EGenericObject*, EActor*, bool& result) override {
    // The opposite of the default true, so a passing test proves that the answer came from here.
    result = false;
    return true;
  }
  bool OnPreAction(const char*, const MissionActionInfo&, int& result) override {
    // The mission's default here is 0; 2 is compared with ACTION_CLEAR in the test.
    result = 2;
    return true;
  }
  bool OnPathFinished(const char* path, EGenericObject*, int& result) override {
    // Copied into a std::string, because nothing promises that the characters behind the pointer
    // outlast the call.
    lastPath = path;
    // Reaches the caller as PATH_STOP, which differs from both PATH_DEFAULT and PATH_DELETE.
    result = 3;
    return true;
  }
  // Keeps the ids in the order of the calls, so a test can check who arrived and in which order.
  // The person is dereferenced unchecked and must not be null.
  bool OnSquadArrived(EPerson* person) override {
    arrived.push_back(person->mID);
    return true;
  }
  // Takes four floats where EMission::OnContact takes a vector and a float; the values are ignored
  // and the calls counted.
  bool OnContact(EGenericObject*, EGenericObject*, float, float, float, float) override {
    ++contacts;
    return true;
  }
  bool OnCountDownEnded() override {
    ++countdownEnds;
    return true;
  }
  int calls = 0;
  int contacts = 0;
  int countdownEnds = 0;
  std::string lastPath;
  std::vector<int> arrived;
};

class MissionTest : public GameFixture {
 protected:
  // Prepares the fixture's own path so that its default answer is PATH_DELETE. The path is a
  // member, so the returned pointer holds for the whole test.
  EPath* DeletingPath() {
    path.mPathType = PATH_FORWARD;
    path.mOnFinishDeleteObject = true;
    return &path;
  }
  EPath path;
};

TEST_F(MissionTest, WithoutAScriptEveryHookAnswersItsDefault) {
  EMission plain;
  auto silent = std::make_unique<MissionHooks>();  // a script that ended answers nothing
  EMission ended(std::move(silent));
  const std::vector<HookCase> hooks = AllHooks(DeletingPath());
  // Pins the number of rows, so that a hook dropped from the table does not go unnoticed.
  EXPECT_EQ(hooks.size(), 67u);
  // Both missions are kept for the whole loop and not renewed per row, so the rows run in table
  // order on whatever state the earlier hooks have left.
  for (const HookCase& hook : hooks) {
    EXPECT_EQ(hook.call(plain), hook.absent) << hook.name;
    EXPECT_EQ(hook.call(ended), hook.absent) << hook.name;
  }
}

// Checks that the delete flag and the path type must both agree. A forward path with the flag
// gives PATH_DELETE, a looping one with the same flag gives PATH_DEFAULT, and so does a forward
// path without it.
TEST_F(MissionTest, APathFinishedWithoutAHookDeletesOnlyOnForwardAndBackwardPaths) {
  EMission plain;
  struct Case {
    int type;
    bool deleteFlag;
    int expected;
  } cases[] = {{PATH_FORWARD, true, PATH_DELETE},
               {PATH_BACKWARD, true, PATH_DELETE},
               {PATH_LOOP, true, PATH_DEFAULT},
               {PATH_PINGPONG, true, PATH_DEFAULT},
               {PATH_FORWARD, false, PATH_DEFAULT}};
  for (const Case& c : cases) {
    path.mPathType = c.type;
    path.mOnFinishDeleteObject = c.deleteFlag;
    EXPECT_EQ(plain.OnPathFinished(&path, nullptr), c.expected) << c.type << " " << c.deleteFlag;
  }
  // A null path has no flag to read and falls back to PATH_DEFAULT.
  EXPECT_EQ(plain.OnPathFinished(nullptr, nullptr), PATH_DEFAULT);
}

TEST_F(MissionTest, TheScriptsAnswersComeThrough) {
  auto hooks = std::make_unique<AnsweringHooks>();
  // The raw pointer is taken before the unique_ptr is moved into the mission, which owns the hooks
  // from then on; it may be used as long as the mission lives.
  AnsweringHooks* answers = hooks.get();
  EMission mission(std::move(hooks));
  EXPECT_EQ(Text(mission.GetFailReason()), "ID_FAIL");
  EXPECT_FLOAT_EQ(mission.GetRating(), 0.5f);
  EXPECT_FALSE(mission.OnCheckCommand("MoveTo", nullptr, nullptr));
  EXPECT_EQ(mission.OnPreAction("EActionWait", MissionActionInfo()), ACTION_CLEAR);
  // The name is set as wide text, and the hook gets it as narrow text.
  path.SetName(BLWString(u"Route 1"));
  EXPECT_EQ(mission.OnPathFinished(&path, nullptr), PATH_STOP);
  EXPECT_EQ(answers->lastPath, "Route 1");
  // The state is asked until it is not running; then it stays.
  EXPECT_EQ(mission.GetMissionState(), MISSION_FAILED);
  EXPECT_EQ(mission.GetMissionState(), MISSION_FAILED);
  // Two questions, one call: the second MISSION_FAILED came from the state the mission had kept.
  EXPECT_EQ(answers->calls, 1);
}

TEST_F(MissionTest, EverySeatOfAnArrivedVehicleArrives) {
  auto hooks = std::make_unique<AnsweringHooks>();
  AnsweringHooks* answers = hooks.get();
  EMission mission(std::move(hooks));
  // Seats hold actor ids and not pointers, so both persons join the scene before their mID values
  // are put into the vehicle.
  EPerson* a = new EPerson();
  EPerson* b = new EPerson();
  ASSERT_NE(gScene->AddActor(a, false), nullptr);
  ASSERT_NE(gScene->AddActor(b, false), nullptr);
  EVehicle vehicle;
  // An emptied first seat must not hide the others.
  vehicle.mPassengers = {0, a->mID, 0, b->mID};
  mission.OnSquadVehicleArrived(&vehicle);
  // The seats 0, a, 0, b must give two arrivals in seat order: an id of 0 marks an empty seat that
  // is skipped and does not end the walk.
  EXPECT_EQ(answers->arrived, (std::vector<int>{a->mID, b->mID}));
  // A null vehicle reports nobody, so the count stays at 2.
  mission.OnSquadVehicleArrived(nullptr);
  EXPECT_EQ(answers->arrived.size(), 2u);
}

// A contact is held back when both objects bear the exact name "Unnamed". One such object is not
// enough: with "unnamed" or null on the other side, the hook is called.
TEST_F(MissionTest, UnnamedObjectsNeverReportTheirContact) {
  auto hooks = std::make_unique<AnsweringHooks>();
  AnsweringHooks* answers = hooks.get();
  EMission mission(std::move(hooks));
  EGenericObject a(ACTOR_OBJECT), b(ACTOR_OBJECT);
  a.SetName(BLWString(u"Unnamed"));
  b.SetName(BLWString(u"Unnamed"));
  mission.OnContact(&a, &b, VisVector_cl(), 1.0f);
  EXPECT_EQ(answers->contacts, 0);
  b.SetName(BLWString(u"unnamed"));  // the comparison is exact
  mission.OnContact(&a, &b, VisVector_cl(), 1.0f);
  mission.OnContact(&a, nullptr, VisVector_cl(), 1.0f);
  // The two calls after the renaming were counted, and the first one was not.
  EXPECT_EQ(answers->contacts, 2);
}

TEST_F(MissionTest, CountersAreKeptByTheHashOfTheirNames) {
  EMission& m = *Mission();
  // An unknown counter reads as 0, with no need to create it first.
  EXPECT_EQ(m.GetCounter("X"), 0);
  // Changing a counter returns its new value: from nothing, plus 3 gives 3, then minus 1 gives 2.
  EXPECT_EQ(m.IncCounter("X", 3), 3);
  EXPECT_EQ(m.DecCounter("X", 1), 2);
  EXPECT_EQ(m.GetCounter("X"), 2);
  EXPECT_EQ(m.GetCounter("x"), 0) << "the hash tells names apart by case";
  EXPECT_EQ(m.SetCounter("Y", 7), 7);
  EXPECT_EQ(m.IncCounter("Y", 1), 8);
  // The command is static and finds the running mission by itself. It prints the names too, so
  // these must be kept beside their hashes.
  EXPECT_TRUE(EMission::PrintCountersCommand(BLString("")));
  EXPECT_TRUE(console.Printed("X: 2"));
  EXPECT_TRUE(console.Printed("Y: 8"));
  m.ResetCounters();
  EXPECT_EQ(m.GetCounter("X"), 0);
  delete mission;
  // The fixture's pointer is cleared as well, so that nothing uses the deleted mission later.
  mission = nullptr;
  // Drops the earlier lines, so the next check sees what the command prints without a mission.
  console.printed.clear();
  EXPECT_FALSE(EMission::PrintCountersCommand(BLString("")));
  EXPECT_TRUE(console.Printed("?No mission loaded"));
}

TEST_F(MissionTest, ACountdownOfOneSecondEndsOnTheTwentiethStepOnce) {
  auto hooks = std::make_unique<AnsweringHooks>();
  AnsweringHooks* answers = hooks.get();
  EMission m(std::move(hooks));
  m.StartCountDown(1);
  // A second has 20 ticks, and each Update takes one away.
  EXPECT_EQ(m.GetCountDownTicks(), 20);
  for (int step = 1; step <= 19; ++step) m.Update();
  EXPECT_EQ(answers->countdownEnds, 0);
  // After 19 steps one tick is left, 1/20 of a second, and both the text and the seconds round
  // down to zero while the countdown still runs.
  EXPECT_EQ(screens::Headless().scoreText, "00:00:00");
  EXPECT_EQ(m.GetCountDownSeconds(), 0);
  m.Update();
  EXPECT_EQ(answers->countdownEnds, 1);
  EXPECT_FALSE(m.IsCountDownRunning());
  // Two more seconds of updates must not call the hook again.
  for (int step = 0; step < 40; ++step) m.Update();
  EXPECT_EQ(answers->countdownEnds, 1);
  // 3723 seconds are 1 hour, 2 minutes and 3 seconds. One update leaves 74459 ticks, or 3722.95
  // seconds, which rounds down to 01:02:02.
  m.StartCountDown(3723);
  m.Update();
  EXPECT_EQ(screens::Headless().scoreText, "01:02:02");
  m.PauseCountDown();
  m.Update();
  // The update during the pause took no tick, so just the one from before it is missing.
  EXPECT_EQ(m.GetCountDownTicks(), 3723 * 20 - 1);
  m.StopCountDown();
  EXPECT_EQ(m.GetCountDownTicks(), 0);
}

TEST_F(MissionTest, EndlessMoneySpendsNothingAndFillsTheMissionUp) {
  EMission& m = *Mission();
  EXPECT_EQ(m.GetMoney(), 999999);
  m.SetMoney(1000);
  m.SpendMoney(300);
  EXPECT_EQ(m.GetMoney(), 700);
  // The commands are installed before the cvar changes, because the refill is expected at the very
  // moment of the switch, with no call on the mission in between.
  VI3::Game::InstallCommands();
  cvar::cheat_endlessmoney().SetBool(true);
  EXPECT_EQ(m.GetMoney(), 999999) << "switching the cheat on refills the running mission";
  // While the cheat is on, spending leaves the money untouched.
  m.SpendMoney(300);
  EXPECT_EQ(m.GetMoney(), 999999);
  // The switch is not part of this mission, so it is put back to keep it from reaching later
  // tests.
  cvar::cheat_endlessmoney().SetBool(false);
}

TEST_F(MissionTest, SpendingKeepsTheMoneyInsideItsRange) {
  EMission& m = *Mission();
  m.SetMoney(2147483000);
  // Spending a negative sum adds money. 2147483000 + 1000 would pass the largest int, so the
  // result stops at 2147483647 and does not wrap round.
  m.SpendMoney(-1000);
  EXPECT_EQ(m.GetMoney(), 2147483647);
  m.SetMoney(-2147483000);
  m.SpendMoney(1000);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  EXPECT_EQ(m.GetMoney(), -2147483647 - 1);
}

TEST_F(MissionTest, VideoTexturesKeepToTheirLimit) {
  EMission& m = *Mission();
  EXPECT_FALSE(m.AddVideoTexture(BLWString(u"tv"), BLWString(u"mod:Video/none.mpg"), 0, 0));
  EXPECT_EQ(m.GetVideoTextureCount(), 0) << "a video that cannot be opened is not kept";
  // With a limit of 0 the count of 0 is already full, so the refusal now comes with the message
  // about the limit.
  cvar::z4_maxvideotextures().SetInt(0);
  EXPECT_FALSE(m.AddVideoTexture(BLWString(u"tv"), BLWString(u"mod:Video/none.mpg"), 0, 0));
  EXPECT_TRUE(console.Printed("?EMission: Can't add new VideoTexture. Allowed maximum (0) reached!"));
  cvar::z4_maxvideotextures().SetInt(4);
  // The three methods share one signature, so one loop over member pointers covers them; each
  // returns false for a name that is not kept.
  for (auto call : {&EMission::PlayVideoTexture, &EMission::StopVideoTexture, &EMission::RemoveVideoTexture})
    EXPECT_FALSE((m.*call)(BLWString(u"tv")));
  EXPECT_FALSE(m.IsVideoTexturePlaying(BLWString(u"tv")));
}

TEST_F(MissionTest, SamplesWithoutSoundDrainTheQueue) {
  EMission& m = *Mission();
  m.QueueSample(BLWString(u"mod:Audio/a.wav"));
  m.QueueSample(BLWString(u"mod:Audio/b.wav"));
  // No Update runs between queueing and counting, so the samples must leave the queue within
  // QueueSample or the count itself.
  EXPECT_EQ(m.GetQueuedSampleCount(), 0);
}

// The rules the mission's trigger check admits actors by: the kind (squad
// vehicles are not civil, squad persons have the squad role) and, with the
// by-name flag, the name (ignoring case); the by-name flag alone admits
// objects, vehicles and persons of the trigger's name.
TEST(TriggerFilter, WhoPassesATrigger) {
  EGenericObject object(ACTOR_OBJECT);
  EVehicle civil;
  // The rows below rely on role 0 counting as civil and role 8 as squad.
  civil.SetVehicleRole(0);
  EVehicle squadVehicle;
  squadVehicle.SetVehicleRole(8);
  EPerson civilian, squad;
  civilian.SetRole(ROLE_CIVILIAN, false);
  squad.SetRole(ROLE_SQUAD, false);
  // An actor of a kind that the flags in its row do not cover, so it must be refused.
  EActor other(ACTOR_PATH);
  squad.SetName(BLWString(u"Team One"));
  object.SetName(BLWString(u"Team One"));
  ETrigger trigger;
  trigger.SetName(BLWString(u"team one"));
  // Lower case on purpose: the actors are called "Team One" and must still match.
  trigger.mNameFilter = BLWString(u"team one");
  // Kind flags widen the choice, while the by-name flag narrows it. The object has the right name,
  // yet kByName with kPersons refuses it because it is no person; the civilian has no matching
  // name and fails kByName alone.
  struct Case {
    int flags;
    EActor* actor;
    bool passes;
  } cases[] = {
      {ETrigger::kObjects, &object, true},
      {ETrigger::kObjects, &civilian, false},
      {ETrigger::kVehicles, &civil, true},
      {ETrigger::kSquadVehicles, &civil, false},
      {ETrigger::kSquadVehicles, &squadVehicle, true},
      {ETrigger::kPersons, &civilian, true},
      {ETrigger::kSquadPersons, &civilian, false},
      {ETrigger::kSquadPersons, &squad, true},
      {ETrigger::kPersons | ETrigger::kObjects, &other, false},
      {ETrigger::kByName, &squad, true},
      {ETrigger::kByName, &civilian, false},
      {ETrigger::kByName | ETrigger::kPersons, &object, false},
      {ETrigger::kByName | ETrigger::kObjects, &object, true},
      {ETrigger::kByName | ETrigger::kSquadPersons, &squad, true},
  };
  for (const Case& c : cases) {
    trigger.mFlags = c.flags;
    EXPECT_EQ(trigger.AdmitsForMission(c.actor), c.passes) << c.flags << " " << c.actor->mType;
  }
  // The mask knows actor types and not roles, so the squad flag gives the plain person type;
  // telling squad from civilian is left to AdmitsForMission.
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kSquadPersons), ACTOR_PERSON);
  // By name alone no kind is chosen, so the mask must cover the three types that can pass.
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kByName), ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kObjects | ETrigger::kSquadVehicles), ACTOR_OBJECT | ACTOR_VEHICLE);
}

// The budget term of a mission outside the campaign counts the money spent since its start.
TEST_F(MissionTest, TheBudgetTermOfAMissionOutsideTheCampaignCountsFromItsStartMoney) {
  // A negative index marks a mission outside the campaign; without it the start money tested here
  // would not be the right base.
  EMission& m = *Mission();
  ASSERT_LT(m.GetIndex(), 0);
  // Budget spent 0..1000 at full weight.
  int32_t limits[21] = {};
  // The limits come in threes: lower bound, upper bound and weight in percent. These are the last
  // three, and the zeros before them leave the other terms without weight.
  limits[18] = 0;
  limits[19] = 1000;
  limits[20] = 100;
  for (int i = 0; i < 21; ++i) gScene->mScoring[i] = limits[i];
  m.SetMoney(2000);
  // The start money must be kept after it is set to 2000 and before it falls to 1250, so that 750
  // count as spent.
  m.KeepStartMoney();
  m.SetMoney(1250);
  MissionScoring scoring;
  m.ComputeScoring(scoring);
  // 750 of 1000 is three quarters of the way to the upper limit, which leaves 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(scoring.BudgetResult, 0.25f);
  // The line holds the amount, the weight as a fraction and the result.
  EXPECT_TRUE(console.Printed("Budget 750 1.000000 0.250000")) << console.All();
}

TEST_F(MissionTest, ScoringWeighsEachTermBetweenItsLimits) {
  EMission& m = *Mission();
  // Injuries 0..10 at 50 %, deaths 0..4 at 50 %, the rest without weight.
  int32_t limits[21] = {0, 10, 50, 0, 4, 50};
  // The whole table is copied, so that no limit already in the scene counts towards the result.
  for (int i = 0; i < 21; ++i) gScene->mScoring[i] = limits[i];
  // The scoring reads these counters by name, and names differ by case, so the spelling must match
  // exactly.
  m.IncCounter("Person injuries", 5);
  m.IncCounter("Person deaths", 8);
  MissionScoring scoring;
  m.ComputeScoring(scoring);
  // 5 injuries of 10 give 0.5. 8 deaths lie beyond the limit of 4 and stop at 0 instead of going
  // negative, so the result is 0.25.
  EXPECT_FLOAT_EQ(scoring.PersonResult, (0.5f + 0.0f) * 0.5f);
  // Groups whose terms have no weight keep the full 1.0 and do not pull the score down.
  EXPECT_FLOAT_EQ(scoring.ThingsResult, 1.0f);
  EXPECT_FLOAT_EQ(scoring.BudgetResult, 1.0f);
  EXPECT_FLOAT_EQ(scoring.TimeResult, 1.0f);
  // Each term counts with its own weight: 0.5 * 0.5 + 0 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(scoring.Efficiency, 0.5f * 0.5f + 0.0f * 0.5f);
  EXPECT_TRUE(console.Printed("nInj 5 0.500000 0.500000"));
  EXPECT_TRUE(console.Printed("nDead 8 0.500000 0.000000"));
  // The limits are printed too, even for a term without weight such as the time.
  EXPECT_TRUE(console.Printed("InjuriesMax 10"));
  EXPECT_TRUE(console.Printed("TimeMin 0"));
}

}  // namespace
