// The mission's save block, its objectives and its timers: a round trip
// keeps everything, a damaged block leaves the mission as it was, and the
// objectives and timers behave as the script calls expect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/ecommentplayer.h"
#include "Game/emission.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"

namespace {

// SavingHooks::OnTimer adds one entry here for each firing, and SetUp empties the list, so a test
// sees its own firings alone. The list is global because the hooks belong to the mission that
// fires them.
std::vector<std::string> gTimers;

// The script's part of the save: a number written and read back.
class SavingHooks : public MissionHooks {
 public:
  bool OnTimer(const char* name, float timeout) override {
    // The timeout is logged in whole tenths of a second with the rest cut off: 1.5 s gives "single
    // 15", while 0.02 s and 0.05 s both end in 0.
    gTimers.push_back(std::string(name) + " " + std::to_string(static_cast<int>(timeout * 10)));
    // Creates a timer under the name that is firing right now, so the timer set has to cope with a
    // replacement while it is still inside that timer's callback. The start on the next line must
    // reach the replacement, not the timer being fired.
    if (restartInside) owner->GetTimers().CreateTimer(name, MissionTimer::kSingle, 0.1f, false);
    if (restartInside) owner->GetTimers().StartTimer(name);
    return true;
  }
  bool SerializeTo(Archive& archive, ScriptTextStore&, bool& result) override {
    result = archive.Write(value) > 0;
    // The return value and result are two separate answers: this hook returns true in either case
    // and reports success or failure through result.
    return true;
  }
  bool SerializeFrom(Archive& archive, ScriptTextStore&, bool& result) override {
    int read = 0;
    // When refuse is set the archive is not read at all. The value goes through a local first, so
    // a refused or failed read leaves the value held before.
    result = !refuse && archive.Read(read) > 0;
    if (result) value = read;
    return true;
  }
  int value = 0;
  bool refuse = false;
  bool restartInside = false;
  EMission* owner = nullptr;
};

class MissionSaveTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gTimers.clear();
    // The comment queue sits in an instance shared across tests. ObjectivesQueueTheirComments
    // counts entries from index 0, so leftovers from another test would break it.
    if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Clear();
  }
  void TearDown() override {
    if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->Clear();
    GameFixture::TearDown();
  }

  // A mission with script hooks; hooks points at them.
  std::unique_ptr<EMission> Make(SavingHooks** hooks) {
    auto owned = std::make_unique<SavingHooks>();
    *hooks = owned.get();
    // The mission takes over the hooks here. The raw pointer handed to the test stays valid only
    // while the returned mission lives, and owner can be filled in only now that the mission
    // exists.
    auto made = std::make_unique<EMission>(std::move(owned));
    (*hooks)->owner = made.get();
    return made;
  }

  // The mission's save block as a file's bytes.
  std::string Save(EMission& m, int version = 0) {
    {
      // The archive lives in its own block so that it is destroyed, and the file finished, before
      // Get reads the bytes back.
      Archive out;
      // The version decides which fields the block holds, so it is set before anything is written,
      // and Load must be given the same number.
      out.SetVersion(version);
      EXPECT_TRUE(out.OpenWrite("save:mission.sav", nullptr, 0, BLFM_WRITE));
      EXPECT_TRUE(m.SerializeTo(out));
    }
    return Get("save/mission.sav");
  }

  // False can mean that the archive did not open or that the mission refused the block. Tests that
  // need to know which also look at the console.
  bool Load(EMission& m, const std::string& bytes, int version = 0) {
    Put("save/load.sav", bytes);
    Archive in;
    in.SetVersion(version);
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:load.sav", &header, &size, BLFM_READ, false)) return false;
    // OpenRead hands back the file header as an array that the caller has to free; the tests have
    // no use for its content.
    delete[] header;
    return m.SerializeFrom(in);
  }

  // Flattens the mission into one string, so a single comparison covers the counters, money,
  // countdown, objectives and timers, and a mismatch can be read in the failure output. The
  // script's value and the start money are not in it and need checks of their own.
  static std::string Describe(EMission& m) {
    std::string text = std::to_string(m.GetCounter("Burnt Houses")) + " " + std::to_string(m.GetCounter("Mine")) +
                       " money " + std::to_string(m.GetMoney()) + " ticks " + std::to_string(m.GetCountDownTicks()) +
                       (m.IsCountDownRunning() ? " running" : "") + " index " + std::to_string(m.GetIndex()) +
                       " state " + std::to_string(m.GetStoredState());
    // A plus marks an accomplished objective and a minus an open one, followed by its comment:
    // OBJ_A in the round trip gives " objective OBJ_A-well".
    for (auto* n = m.GetObjectives().GetObjectives().First(); n != nullptr;
         n = m.GetObjectives().GetObjectives().Next(n))
      text += " objective " + std::string(n->key.Text()) + (n->value->IsAccomplished() ? "+" : "-") +
              n->value->GetAccomplishedComment().Text();
    // Periods are held in milliseconds, so the 2.5 s timer of the round trip shows as 2500. The
    // elapsed time is listed too, which catches a load that restarts a timer from zero.
    for (auto* n = m.GetTimers().GetTimers().First(); n != nullptr; n = m.GetTimers().GetTimers().Next(n))
      text += " timer " + std::string(n->key.Text()) + " " + std::to_string(n->value->GetPeriod()) +
              (n->value->IsStarted() ? " started" : "") + " " + std::to_string(n->value->GetElapsed());
    return text;
  }
};

TEST_F(MissionSaveTest, ARoundTripKeepsTheWholeMission) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> source = Make(&hooks);
  source->IncCounter("Burnt Houses", 2);
  // A negative value and a name of the test's own show that counters are not limited to known
  // names or to values from zero up.
  source->SetCounter("Mine", -5);
  source->SetMoney(1234);
  source->StartCountDown(30);
  source->SetIndex(3);
  source->SetFailed();
  source->GetObjectives().AddObjective("OBJ_A")->SetAccomplishedComment("well");
  source->GetObjectives().AddObjective("OBJ_B");
  source->GetObjectives().SetObjectiveAccomplished("OBJ_B", true);
  source->GetTimers().CreateTimer("T", MissionTimer::kInterval, 2.5f, false);
  source->GetTimers().StartTimer("T");
  // One step of 50 ms gives the timer some elapsed time without firing it, so the saved progress
  // differs from that of a fresh timer.
  source->GetTimers().Update(0.05f);
  hooks->value = 77;
  const std::string bytes = Save(*source);

  SavingHooks* loadedHooks = nullptr;
  std::unique_ptr<EMission> loaded = Make(&loadedHooks);
  ASSERT_TRUE(Load(*loaded, bytes));
  EXPECT_EQ(Describe(*loaded), Describe(*source));
  // Describe leaves the script's value out, so it is compared here; 77 also differs from the 0 a
  // new hooks object starts with.
  EXPECT_EQ(loadedHooks->value, 77);
  EXPECT_EQ(loaded->GetCounterNameCount(), 2);
}

// The start money (what the result screen counts the spending from) is in the block from its
// version on; an older block loads with the money it holds as the start money.
TEST_F(MissionSaveTest, TheStartMoneyTravelsFromItsVersionOn) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> source = Make(&hooks);
  source->SetMoney(2000);
  source->KeepStartMoney();
  // The money now differs from the kept start money, 1300 against 2000, so the two cases below can
  // tell a stored start money from one taken from the current money.
  source->SetMoney(1300);
  hooks->value = 5;
  const struct {
    int version;
    int startMoney;
  } cases[] = {{EMission::kStartMoneyVersion, 2000}, {EMission::kStartMoneyVersion - 1, 1300}};
  for (const auto& c : cases) {
    SavingHooks* loadedHooks = nullptr;
    std::unique_ptr<EMission> loaded = Make(&loadedHooks);
    ASSERT_TRUE(Load(*loaded, Save(*source, c.version), c.version)) << c.version;
    EXPECT_EQ(loaded->GetMoney(), 1300) << c.version;
    EXPECT_EQ(loaded->GetStartMoney(), c.startMoney) << c.version;
    // The script's value is written behind the start money. A reader that takes four bytes too
    // many or too few for the version would get something other than 5.
    EXPECT_EQ(loadedHooks->value, 5) << "the script's state after it, version " << c.version;
  }
  // A block of the new version cut before its start money fails and leaves the mission alone.
  std::string bytes = Save(*source, EMission::kStartMoneyVersion);
  // The block ends with the four-byte start money and the script's four-byte value. Erasing from
  // eight bytes before the end drops both.
  bytes.erase(bytes.size() - 4 - 4);
  SavingHooks* targetHooks = nullptr;
  std::unique_ptr<EMission> target = Make(&targetHooks);
  target->SetMoney(10);
  // Both figures of the target are 10, unlike the 1300 and 2000 in the block, so a partly applied
  // load would show in either check.
  target->KeepStartMoney();
  EXPECT_FALSE(Load(*target, bytes, EMission::kStartMoneyVersion));
  EXPECT_EQ(target->GetMoney(), 10);
  EXPECT_EQ(target->GetStartMoney(), 10);
}

TEST_F(MissionSaveTest, ADamagedBlockLeavesTheMissionAsItWas) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> source = Make(&hooks);
  source->IncCounter("Mine", 9);
  source->GetObjectives().AddObjective("OBJ_A");
  source->GetTimers().CreateTimer("T", MissionTimer::kSingle, 1.0f, false);
  const std::string bytes = Save(*source);

  SavingHooks* targetHooks = nullptr;
  std::unique_ptr<EMission> target = Make(&targetHooks);
  target->SetCounter("Burnt Houses", 4);
  target->SetMoney(10);
  const std::string before = Describe(*target);
  // Every cut of the block fails and changes nothing.
  for (size_t length = 1; length + 1 < bytes.size(); length += 3) {
    // The cuts are 1, 4, 7 bytes long and so on, landing inside counts, names and numbers alike.
    // To pass, SerializeFrom must read everything before it changes the mission.
    EXPECT_FALSE(Load(*target, bytes.substr(0, length))) << length;
    // An ASSERT, because after a first change each later comparison would fail as well and bury
    // the length that caused it.
    ASSERT_EQ(Describe(*target), before) << length;
  }
  // A script that cannot read its state fails the load too, and the block is not taken.
  targetHooks->refuse = true;
  // The block is whole this time and the script's value is its last part. The mission must
  // therefore hold back its own fields until the hooks have answered.
  EXPECT_FALSE(Load(*target, bytes));
  EXPECT_EQ(Describe(*target), before);
  EXPECT_TRUE(console.Mentions("mission script's state could not be read"));
}

TEST_F(MissionSaveTest, AStateOutsideTheThreeIsRefused) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> source = Make(&hooks);
  std::string bytes = Save(*source);
  // The state stands before the money, the ticks, the countdown's flag and
  // the script's value.
  const size_t state = bytes.size() - 4 - 1 - 4 - 4 - 4;
  // Changes the lowest byte of the stored number. The upper three are zero for a state of 0 to 2,
  // so the reader sees exactly 9.
  bytes[state] = 9;
  SavingHooks* targetHooks = nullptr;
  std::unique_ptr<EMission> target = Make(&targetHooks);
  EXPECT_FALSE(Load(*target, bytes));
  EXPECT_TRUE(console.Mentions("the mission state 9 is none of 0 to 2"));
}

TEST_F(MissionSaveTest, ObjectivesQueueTheirComments) {
  EMission& m = *Mission();
  MissionObjectiveList& objectives = m.GetObjectives();
  // An empty list counts as fully accomplished, and a name without an objective counts as
  // accomplished too.
  EXPECT_TRUE(objectives.AllObjectivesAccomplished());
  EXPECT_TRUE(objectives.IsObjectiveAccomplished("NONE"));
  MissionObjective* a = objectives.AddObjective("OBJ_A");
  a->SetOpenComment("again");
  a->SetAccomplishedComment("done");
  EXPECT_FALSE(objectives.AllObjectivesAccomplished());
  // Adding a name present leaves the objective as it is.
  objectives.SetObjectiveAccomplished("OBJ_A", true);
  EXPECT_EQ(objectives.AddObjective("OBJ_A"), a);
  EXPECT_TRUE(a->IsAccomplished());
  // Accomplishing an objective that is already accomplished queues its comment a second time.
  objectives.SetObjectiveAccomplished("OBJ_A", true);
  objectives.SetObjectiveAccomplished("OBJ_A", false);
  MissionObjective* b = objectives.AddObjective("OBJ_B");
  b->SetOpenComment(nullptr);
  objectives.SetObjectiveAccomplished("OBJ_B", false);  // no open comment: nothing queued
  ECommentPlayer* comments = ECommentPlayer::GetInstance();
  // The queue in order: "done" from the first accomplishment, "done" from the repeat, "again" from
  // reopening OBJ_A. OBJ_B adds nothing.
  ASSERT_EQ(comments->GetQueueCount(), 3);
  EXPECT_EQ(Narrow(comments->GetEntry(0)->name), "done");
  EXPECT_EQ(Narrow(comments->GetEntry(1)->name), "done");
  EXPECT_EQ(Narrow(comments->GetEntry(2)->name), "again");
  // With false the call counts open objectives: OBJ_A was reopened and OBJ_B was never
  // accomplished.
  EXPECT_EQ(objectives.CountAccomplished(false), 2);
  objectives.RemoveObjective("OBJ_A");
  EXPECT_FALSE(objectives.HasObjective("OBJ_A"));
  // The pointer to OBJ_B stays usable after OBJ_A has been removed from the list.
  EXPECT_EQ(Narrow(b->GetText()), "OBJ_B") << "the localised text of the name";
}

TEST_F(MissionSaveTest, TimersFireOnTheirStepAndKeepTheirKind) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> m = Make(&hooks);
  MissionTimerSet& timers = m->GetTimers();
  // 1.5 s at 50 ms steps: the thirtieth step, then it stops.
  timers.CreateTimer("single", MissionTimer::kSingle, 1.5f, false);
  timers.StartTimer("single");
  // 29 steps of 50 ms make 1450 ms, one step short of the 1500 ms period.
  for (int step = 1; step <= 29; ++step) timers.Update(0.05f);
  EXPECT_TRUE(gTimers.empty());
  timers.Update(0.05f);
  EXPECT_EQ(gTimers, std::vector<std::string>{"single 15"});
  EXPECT_FALSE(timers.TimerIsStarted("single"));
  // A period shorter than the step fires several times in one step; period 0 once.
  gTimers.clear();
  timers.CreateTimer("fast", MissionTimer::kInterval, 0.02f, false);
  timers.StartTimer("fast");
  timers.CreateTimer("zero", MissionTimer::kInterval, 0.0f, false);
  timers.StartTimer("zero");
  // The step of 50 ms holds two periods of 20 ms and leaves 10 ms over. Period 0 fits any number
  // of times, so it has to be capped at one firing per step.
  timers.Update(0.05f);
  EXPECT_EQ(gTimers, (std::vector<std::string>{"fast 0", "fast 0", "zero 0"}));
  gTimers.clear();
  // The 10 ms left over and the new 50 ms make 60 ms, which is three periods of 20 ms.
  timers.Update(0.05f);
  EXPECT_EQ(gTimers, (std::vector<std::string>{"fast 0", "fast 0", "fast 0", "zero 0"})) << "the rest carries over";
  // A kind other than single and interval never fires.
  timers.CreateTimer("odd", 7, 0.01f, false);
  timers.StartTimer("odd");
  // The other interval timers go first, since their entries would hide whether "odd" stayed
  // silent; "single" has already stopped.
  timers.RemoveTimer("fast");
  timers.RemoveTimer("zero");
  gTimers.clear();
  timers.Update(0.05f);
  EXPECT_TRUE(gTimers.empty());
}

TEST_F(MissionSaveTest, ATimerRestartedInsideItsOwnHookTakesOverAfterTheStep) {
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> m = Make(&hooks);
  hooks->restartInside = true;
  MissionTimerSet& timers = m->GetTimers();
  timers.CreateTimer("loop", MissionTimer::kSingle, 0.05f, false);
  timers.StartTimer("loop");
  // The step reaches the 50 ms period, and the hook replaces the timer while the set is still
  // working through its timers.
  timers.Update(0.05f);
  // One entry only: the replacement does not take part in the step that created it.
  EXPECT_EQ(gTimers, std::vector<std::string>{"loop 0"});
  EXPECT_EQ(timers.GetPendingCount(), 0);
  ASSERT_NE(timers.Find("loop"), nullptr);
  EXPECT_EQ(timers.Find("loop")->GetPeriod(), 100) << "the new timer of 0.1 s replaced the old one";
  EXPECT_TRUE(timers.TimerIsStarted("loop"));
  // Two more steps make the 100 ms of the new timer, which gives the second entry. The hook
  // replaces the timer again at that point.
  timers.Update(0.05f);
  timers.Update(0.05f);
  EXPECT_EQ(gTimers.size(), 2u);
}

TEST_F(MissionSaveTest, TimerCallsOnNamesThatNoTimerHas) {
  MissionTimerSet& timers = Mission()->GetTimers();
  EXPECT_FALSE(timers.PauseTimer("none"));
  EXPECT_FALSE(timers.ResumeTimer("none"));
  EXPECT_FALSE(timers.TimerIsStarted("none"));
  // -1 reports a name without a timer. It cannot be mistaken for a period, because a period is
  // held at 0 or above, as the next call shows.
  EXPECT_FLOAT_EQ(timers.ModifyTimeOut("none", 1.0f), -1.0f);
  timers.CreateTimer("t", MissionTimer::kSingle, 2.0f, false);
  EXPECT_FLOAT_EQ(timers.ModifyTimeOut("t", -5.0f), 0.0f);
  EXPECT_EQ(timers.Find("t")->GetPeriod(), 0);
  // Pausing works on a timer that was created but not started.
  EXPECT_TRUE(timers.PauseTimer("t"));
  EXPECT_TRUE(timers.Find("t")->IsPaused());
}

TEST_F(MissionSaveTest, APhysicsBoundTimerMeasuresThePhysicsClock) {
  // Static, so that the lambda below can read it without a capture and still convert to a plain
  // function pointer.
  static int32_t clock = 0;
  MissionTimerSet::SetPhysicsClock([] { return clock; });
  SavingHooks* hooks = nullptr;
  std::unique_ptr<EMission> m = Make(&hooks);
  // The clock stands at 4000 before the start, so a timer that measured from 0 instead of from its
  // start would already be past its 2000 ms.
  clock = 4000;
  m->GetTimers().CreateTimer("p", MissionTimer::kSingle, 2.0f, true);
  m->GetTimers().StartTimer("p");
  // 100 steps of 50 ms are 5 s of game time, more than twice the timer's 2 s, while the physics
  // clock stands still.
  for (int i = 0; i < 100; ++i) m->GetTimers().Update(0.05f);  // the game's steps do not count
  EXPECT_TRUE(gTimers.empty());
  // 6000 - 4000 = 2000 ms, exactly the period, so the next update fires.
  clock = 6000;
  m->GetTimers().Update(0.05f);
  EXPECT_EQ(gTimers, std::vector<std::string>{"p 20"});
  // The clock function is shared by all timer sets, so it is taken out again before the next test.
  MissionTimerSet::SetPhysicsClock(nullptr);
}

}  // namespace
