// Spawn points: the countdown and its jitter, the weighted choice with the
// repeat rule, the blocked test, the placement on the path and the hand-over
// to it, the map block by version (newer refused) and the save state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "tests/world/areafixture.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/prototype.h"
#include "world/spawncountdowns.h"

namespace {

const char16_t* const kBox = u"mod:Prototypes/Objects/Misc/box.z4p";
const char16_t* const kBarrelPrototype = u"mod:Prototypes/Objects/Misc/barrel.z4p";
const char16_t* const kCivilian = u"mod:Prototypes/Persons/Civil/civilian.z4p";

// Drives spawn points inside a live scene and seeds the game's random numbers, so jitter and
// weighted draws repeat from run to run. What a point makes carries the point's own name, and the
// helpers use that name to tell spawned objects from everything else in the scene.
class SpawnPointTest : public AreaFixture {
 protected:
  void SetUp() override {
    AreaFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so this check keeps the rest
    // from running on a half-built scene.
    if (HasFatalFailure()) return;
    GameSRand(7);
    // Mode 0 is one of the modes in which points spawn; under the -1 that TearDown puts back,
    // Update makes nothing.
    FakeGame::Mode() = 0;
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    AreaFixture::TearDown();
  }

  // Creates a point in the scene with weight 1 for each prototype. The scene holds the point, so
  // tests that reuse a name in a loop take it out with RemoveActor. An empty list is allowed and
  // gives a point whose countdown stands still.
  ESpawnPoint* MakePoint(const std::vector<const char16_t*>& prototypes, const char16_t* name = u"corner") {
    ESpawnPoint* point = gScene->CreateSpawnPoint();
    point->SetName(BLWString(name));
    for (const char16_t* file : prototypes) point->AddEntry(Get(file), 1.0f);
    return point;
  }
  // The objects of the scene named like the spawn point, in id order.
  std::vector<EGenericObject*> Spawned(const char16_t* name = u"corner") {
    // Collects the matches into a separate vector, so callers can remove or move the objects while
    // looping over the result without disturbing the scene's own list.
    std::vector<EGenericObject*> out;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value->GetWideName() == BLWString(name)) out.push_back(n->value);
    return out;
  }
  // A model-less prototype: its blocked test asks the scene grid.
  Prototype* Marker() {
    // When NewPrototype gives null, the prototype is looked up under the same file name, so the
    // helper can be called whether or not the marker has been made before.
    Prototype* made = manager()->NewPrototype(Prototype::kObjects, BLWString(u"Misc"),
                                              BLWString(u"mod:Prototypes/Objects/Misc/marker.z4p"));
    return made != nullptr ? made : Get(u"mod:Prototypes/Objects/Misc/marker.z4p");
  }
  EPath* Road(const char* name, const std::vector<VisVector_cl>& points) {
    EPath* path = gScene->CreatePath();
    path->SetName(BLString(name).ToWide());
    for (const VisVector_cl& p : points) path->mPoints.AddPoint(p);
    // The lanes are derived from the points, so they are built after the last one is in. A caller
    // that changes widths later has to run UpdateLanes again.
    path->UpdateLanes();
    return path;
  }

  // A map block of a version, as the versions hold it.
  static std::string Block(uint32_t version, const std::string& path, const std::vector<std::string>& entries,
                           float speed = 7.0f, int behaviour = 3) {
    // Strings change their encoding with the version: 16-bit characters from 259 on, 8-bit ones
    // before. Paths and prototype files both go through this helper, so one block doesn't mix the
    // two.
    auto text = [&](const std::string& s) { return version >= 259 ? Wide16(s) : Narrow8(s); };
    std::string b = AreaActorPart(ACTOR_SPAWNPOINT, 40, "corner") + U32(version) + I32(0) + F32(12.0f) + F32(2.0f);
    // The length 2 is given explicitly because the second byte is zero and would otherwise end the
    // string. After the two path names come the position (10, 20, 30) and the radius 150, which
    // the reading tests check.
    b += std::string("\1\0", 2) + text(path) + text("") + F32(10) + F32(20) + F32(30) + F32(150);
    // The count comes before the entries, each a file name and the weight 2.5. With no entries and
    // version 258 or later, the count sits exactly 12 bytes before the end, which the refusal test
    // relies on.
    b += I32(int32_t(entries.size()));
    for (const std::string& e : entries) b += text(e) + F32(2.5f);
    // Version 257 added the speed and 258 the behaviour, both at the tail. An older block simply
    // ends sooner, and the reader has to keep its defaults for what is absent.
    if (version >= 257) b += F32(speed);
    if (version >= 258) b += I32(behaviour);
    return b;
  }
};

TEST_F(SpawnPointTest, FirstAttemptAfterFiveSecondsThenEveryTenGiveOrTakeFive) {
  ESpawnPoint* point = MakePoint({kBox});
  point->mPosition = VisVector_cl(0, 0, 0);
  std::vector<int> spawnSteps;
  size_t seen = 0;
  // One Update is 0.05 s, so 2000 steps are 100 s. After the first spawn at about 5 s, gaps of at
  // most 15 s leave room for at least six more, well above the five asked for below.
  for (int step = 1; step <= 2000; ++step) {
    point->Update();
    // Each new one moves aside so that the next finds the place free.
    const std::vector<EGenericObject*> now = Spawned();
    if (now.size() > seen) {
      spawnSteps.push_back(step);
      // Moves all objects made so far, not just the newest; they may share one spot, since what
      // matters is that the spawn place is empty again.
      for (EGenericObject* o : now) o->SetPosition(VisVector_cl(5000, 5000, 0));
      seen = now.size();
    }
  }
  ASSERT_GE(spawnSteps.size(), 5u);
  // A countdown of 5 s at 0.05 s a step is due after 100 steps; one more is allowed because
  // repeated subtraction of 0.05 isn't exact in floating point.
  EXPECT_GE(spawnSteps[0], 100);
  EXPECT_LE(spawnSteps[0], 101);
  for (size_t i = 1; i < spawnSteps.size(); ++i) {
    const int gap = spawnSteps[i] - spawnSteps[i - 1];
    // The interval of 10 s give or take 5 s is 100 to 300 steps, with one step of slack at both
    // ends for rounding.
    EXPECT_GE(gap, 99) << i;
    EXPECT_LE(gap, 301) << i;
  }
  for (EGenericObject* o : Spawned()) EXPECT_EQ(o->mPrototype, Get(kBox));
}

// The game's walk steps each point by the step length it asked once.
TEST_F(SpawnPointTest, StepCountsDownByTheLengthGivenAndAttemptsWhenDue) {
  ESpawnPoint* point = MakePoint({kBox});
  point->mPosition = VisVector_cl(0, 0, 0);
  point->SetCountdown(1.0f);
  // Three steps of 0.25 s take the countdown from 1 to 0.25 without an attempt. The fourth brings
  // it to exactly 0, which already counts as due.
  point->Step(0.25f);
  point->Step(0.25f);
  point->Step(0.25f);
  EXPECT_FLOAT_EQ(point->Countdown(), 0.25f);
  EXPECT_TRUE(Spawned().empty());
  point->Step(0.25f);
  EXPECT_EQ(Spawned().size(), 1u);
  // The next attempt lies 10 +- 5 s on.
  EXPECT_GE(point->Countdown(), 5.0f - 0.001f);
  EXPECT_LE(point->Countdown(), 15.0f + 0.001f);
  // A point switched off or without entries does not count down.
  point->SetEnabled(false);
  const float left = point->Countdown();
  // The mode still allows spawning here, so it's the switch alone that holds the countdown.
  point->Step(0.25f);
  EXPECT_FLOAT_EQ(point->Countdown(), left);
}

// The rate factor multiplies how fast the countdown runs, in the point's own
// step and in the scene's walk alike: 10 s of steps at an interval of 1 s.
TEST_F(SpawnPointTest, TheRateFactorScalesTheSpawnsOfTheSameSteps) {
  struct Case {
    // The factor multiplies the step length, not the interval: at 2, a step of 0.0625 s takes
    // 0.125 s off the countdown.
    float rate;
    bool scenesWalk;
    size_t spawns;
  };
  // 160 steps of 0.0625 s make 10 s. At rate 1 an interval of 1 s is due every 16 steps, giving 10
  // spawns; at rate 2 every 8 steps, giving 20; at 0.5 every 32 steps, giving 5. All these step
  // lengths are exact in binary, so the counts can be compared without tolerance.
  const Case cases[] = {{1.0f, false, 10}, {1.0f, true, 10}, {2.0f, false, 20}, {2.0f, true, 20},
                        {0.5f, false, 5},  {0.5f, true, 5},  {0.0f, false, 0},  {0.0f, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << (c.scenesWalk ? ", the scene's walk" : ", own step"));
    ESpawnPoint* point = MakePoint({kBox}, u"rated");
    point->mInterval = 1.0f;
    point->mIntervalVariation = 0.0f;
    point->SetCountdown(1.0f);
    EXPECT_TRUE(point->SetRateFactor(c.rate));
    EXPECT_EQ(point->RateFactor(), c.rate);
    for (int step = 0; step < 160; ++step) {
      if (c.scenesWalk)
        gScene->StepSpawnPoints(0.0625f);
      else
        point->Step(0.0625f);
      // Clears the place after every step; an object left there would block the next attempt and
      // lower the count.
      for (EGenericObject* o : Spawned(u"rated")) o->SetPosition(VisVector_cl(9000.0f, 9000.0f + float(step), 0.0f));
    }
    EXPECT_EQ(Spawned(u"rated").size(), c.spawns);
    // At rate 0 the countdown stands where it was.
    if (c.rate == 0.0f) {
      EXPECT_EQ(point->Countdown(), 1.0f);
    }
    // All cases use the same name, so leftovers would be counted in the next one. The point goes
    // too, or the scene's walk would keep stepping it.
    for (EGenericObject* o : Spawned(u"rated")) gScene->RemoveActor(o);
    gScene->RemoveActor(point);
  }
}

// A point at rate 0 does not attempt even when its countdown is due (a point
// just switched on), and takes up again once its rate is back; a rate that is
// no factor of 0 or more is refused and changes nothing.
TEST_F(SpawnPointTest, RateZeroHoldsADuePointAndBadRatesAreRefused) {
  ESpawnPoint* point = MakePoint({kBox});
  point->mIntervalVariation = 0.0f;
  ASSERT_TRUE(point->SetRateFactor(0.0f));
  // Switching off and on again sets the countdown to 0, which makes the point due at once. The
  // rate stays at 0 through this, so neither the point's own step nor the scene's walk may
  // attempt.
  point->SetEnabled(false);
  point->SetEnabled(true);
  EXPECT_EQ(point->Countdown(), 0.0f);
  point->Step(0.25f);
  gScene->StepSpawnPoints(0.25f);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(point->Countdown(), 0.0f);
  // NaN fails every ordered comparison, so a plain test for below 0 would let it through; infinity
  // is not below 0 either. After each refusal the previous rate, here 0, must still stand.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(point->SetRateFactor(bad)) << bad;
    EXPECT_EQ(point->RateFactor(), 0.0f) << bad;
  }
  ASSERT_TRUE(point->SetRateFactor(1.5f));
  // The step takes 0.25 * 1.5 = 0.375 s off a countdown of 0. The interval is added to the -0.375
  // left over instead of replacing it, so the overshoot isn't lost and the rhythm doesn't drift.
  gScene->StepSpawnPoints(0.25f);
  EXPECT_EQ(Spawned().size(), 1u);
  // The next attempt: 10 s on, less the 0.375 s the step took it below 0.
  EXPECT_EQ(point->Countdown(), 10.0f - 0.375f);
}

TEST_F(SpawnPointTest, OnlyTheModesThatDecideTheWorldSpawn) {
  struct Case {
    int mode;
    bool spawns;
  };
  const Case cases[] = {{-1, false}, {0, true}, {1, false}, {3, true},  {4, false},
                        {7, true},   {9, true}, {10, false}, {12, true}, {13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    FakeGame::Mode() = c.mode;
    // This point lives on the stack and isn't in the scene's list, yet what it makes goes into the
    // scene, so the objects are removed by name at the end of the case.
    ESpawnPoint point;
    point.SetName(BLWString(u"mode"));
    point.AddEntry(Get(kBox), 1.0f);
    // 0.01 s is less than one step, so a single Update is enough to make the point due where the
    // mode allows it.
    point.SetCountdown(0.01f);
    EXPECT_EQ(ESpawnPoint::StepsInThisMode(), c.spawns);
    point.Update();
    EXPECT_EQ(Spawned(u"mode").size(), c.spawns ? 1u : 0u);
    for (EGenericObject* o : Spawned(u"mode")) gScene->RemoveActor(o);
  }
}

TEST_F(SpawnPointTest, SwitchingOnMakesTheNextStepAttemptAndDisabledOnesKeepTheirCountdown) {
  ESpawnPoint* point = MakePoint({kBox});
  point->SetEnabled(false);
  // 200 calls are 10 s, twice the starting countdown of 5 s, so a point that still counted while
  // off would have come due.
  for (int i = 0; i < 200; ++i) point->Spawn();
  EXPECT_EQ(point->Countdown(), 5.0f);
  EXPECT_TRUE(Spawned().empty());
  point->SetEnabled(true);
  EXPECT_EQ(point->Countdown(), 0.0f);
  point->Spawn();
  EXPECT_EQ(Spawned().size(), 1u);
  const float countdown = point->Countdown();
  // Switching on a point that is already on must leave its countdown alone; otherwise repeating
  // the call would bring on an extra spawn each time.
  point->SetEnabled(true);
  EXPECT_EQ(point->Countdown(), countdown);
  point->SetEnabled(false);
  EXPECT_EQ(point->Countdown(), countdown);
  // Without entries the countdown stands still.
  ESpawnPoint* empty = MakePoint({}, u"empty");
  for (int i = 0; i < 200; ++i) empty->Spawn();
  EXPECT_EQ(empty->Countdown(), 5.0f);
}

// The scene's walk counts the lanes of a step in which nobody is due in one
// pass; every countdown, draw and spawn must be what each point's own step
// in the scene's order gives, also while points switch off and on, lose or
// gain entries and change their rates.
TEST_F(SpawnPointTest, TheScenesWalkMatchesEachPointsOwnStep) {
  // What one run leaves behind: the countdown of each point after each step, how many objects each
  // point made, and one number drawn at the end.
  struct Trace {
    std::vector<float> countdowns;
    std::vector<size_t> made;
    int draw = 0;
  };
  auto run = [&](bool scenesWalk) {
    // Both runs start from the same seed, so their jitter and weighted draws agree as long as they
    // draw equally often and in the same order.
    GameSRand(11);
    std::vector<ESpawnPoint*> points;
    // The starts cover the edge cases: -1 and 0 are due in the first step, and 1e9 is so large
    // that neighbouring floats lie 64 apart, so taking 0.05 off leaves it unchanged. Point 5,
    // starting at 4, has no entries at first.
    const float starts[] = {0.3f, 2.0f, 7.5f, -1.0f, 1.0e9f, 4.0f, 0.0f, 12.0f};
    for (int i = 0; i < 8; ++i) {
      const std::u16string name = u"walk" + std::u16string(1, char16_t(u'a' + i));
      ESpawnPoint* point = MakePoint(i == 5 ? std::vector<const char16_t*>{} : std::vector<const char16_t*>{kBox, kBarrelPrototype},
                                     name.c_str());
      // Places 400 apart keep what one point makes out of the way of its neighbours within the
      // same step.
      point->mPosition = VisVector_cl(float(i) * 400.0f, 0.0f, 0.0f);
      point->mInterval = 1.0f + float(i) * 0.3f;
      point->mIntervalVariation = 0.5f;
      point->SetCountdown(starts[i]);
      points.push_back(point);
    }
    points[2]->SetEnabled(false);
    Trace trace;
    for (int step = 0; step < 400; ++step) {
      // The countdown goes to 0 at this moment, so point 2 is due in this very step and not after
      // what was left of its 7.5 s.
      if (step == 50) points[2]->SetEnabled(true);
      if (step == 90) points[1]->SetEnabled(false);
      if (step == 120) points[0]->ClearEntries();
      // Point 5 has stood at 4 s until now; with an entry it starts counting and comes due about
      // 80 steps later.
      if (step == 150) points[5]->AddEntry(Get(kBox), 1.0f);
      if (step == 200) points[1]->SetEnabled(true);
      // 0.02 s is less than one step, so a countdown written from outside between two steps has to
      // be noticed by the very next walk.
      if (step == 260) points[3]->SetCountdown(0.02f);
      // Rates change as free play's time zones change them.
      if (step == 30) points[6]->SetRateFactor(0.3f);
      if (step == 70) points[7]->SetRateFactor(2.5f);
      if (step == 110) points[6]->SetRateFactor(0.0f);
      if (step == 180) points[6]->SetRateFactor(1.7f);
      if (step == 300) points[7]->SetRateFactor(1.0f);
      if (scenesWalk)
        gScene->StepSpawnPoints(0.05f);
      else
        for (ESpawnPoint* point : points) point->Step(0.05f);
      for (ESpawnPoint* point : points) trace.countdowns.push_back(point->Countdown());
      // What each made moves aside, so that every attempt finds room.
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
        n->value->SetPosition(VisVector_cl(9000.0f, 9000.0f + float(step), 0.0f));
    }
    for (int i = 0; i < 8; ++i) {
      const std::u16string name = u"walk" + std::u16string(1, char16_t(u'a' + i));
      trace.made.push_back(Spawned(name.c_str()).size());
      for (EGenericObject* o : Spawned(name.c_str())) gScene->RemoveActor(o);
    }
    for (ESpawnPoint* point : points) gScene->RemoveActor(point);
    // One more draw after the last step: it agrees between the runs if they have taken the same
    // number of random values, even where a surplus draw changed no countdown.
    trace.draw = GameRand();
    return trace;
  };
  const Trace own = run(false);
  const Trace walked = run(true);
  ASSERT_EQ(own.countdowns.size(), walked.countdowns.size());
  // The countdowns lie step by step with 8 points to a step, so index 19 is step 2, point 3; the
  // failure message undoes the index this way.
  for (size_t i = 0; i < own.countdowns.size(); ++i) {
    // Bit for bit, the huge one included.
    ASSERT_EQ(std::memcmp(&own.countdowns[i], &walked.countdowns[i], sizeof(float)), 0)
        << "step " << i / 8 << " point " << i % 8 << ": " << own.countdowns[i] << " against " << walked.countdowns[i];
  }
  EXPECT_EQ(own.made, walked.made);
  EXPECT_EQ(own.draw, walked.draw);
  // The off-and-on points spawned, the empty one only once it had an entry,
  // the huge countdown never.
  EXPECT_GT(walked.made[1], 0u);
  EXPECT_GT(walked.made[2], 0u);
  EXPECT_GT(walked.made[5], 0u);
  EXPECT_EQ(walked.made[4], 0u);
  EXPECT_GT(walked.made[6], 0u);
  EXPECT_GT(walked.made[7], 0u);
}

// A point keeps its countdown as it leaves its lane and comes back (as the
// scene unfiles and files it), and one still holding a lane when the table
// goes keeps it too.
TEST_F(SpawnPointTest, TheCountdownFollowsThePointInAndOutOfItsLane) {
  ESpawnPoint* point = MakePoint({kBox}, u"travel");
  point->SetCountdown(3.5f);
  // Here the countdown lives in the scene's table, and the point reads it from there. Each value
  // in this test is a multiple of 0.25, so the comparisons can be exact.
  gScene->StepSpawnPoints(0.5f);
  EXPECT_EQ(point->Countdown(), 3.0f);
  // Passing null gives the lane up; the value must move back into the point first, or the 3.0
  // would be lost with the lane.
  point->UseCountdownLane(nullptr);
  EXPECT_EQ(point->Countdown(), 3.0f);
  // Without its lane the table no longer counts it.
  gScene->mSpawnCountdowns.CountDown(0.5f);
  EXPECT_EQ(point->Countdown(), 3.0f);
  point->Step(0.5f);
  EXPECT_EQ(point->Countdown(), 2.5f);
  point->UseCountdownLane(&gScene->mSpawnCountdowns);
  EXPECT_EQ(point->Countdown(), 2.5f);
  gScene->StepSpawnPoints(0.5f);
  EXPECT_EQ(point->Countdown(), 2.0f);
  // Switched off, its lane stands still.
  point->SetEnabled(false);
  gScene->StepSpawnPoints(0.5f);
  EXPECT_EQ(point->Countdown(), 2.0f);
  // Lanes outlive no table: a table going first hands the countdowns back.
  ESpawnPoint apart;
  apart.AddEntry(Get(kBox), 1.0f);
  {
    SpawnCountdowns lanes;
    apart.UseCountdownLane(&lanes);
    apart.SetCountdown(1.25f);
    // CountDown called directly just lowers the lanes, from 1.25 to 1.0 here; attempts are left to
    // the callers that step the points.
    lanes.CountDown(0.25f);
    EXPECT_EQ(apart.Countdown(), 1.0f);
  }
  EXPECT_EQ(apart.Countdown(), 1.0f);
  apart.Step(0.25f);
  EXPECT_EQ(apart.Countdown(), 0.75f);
}

TEST_F(SpawnPointTest, WeightsAndTheRepeatRule) {
  Prototype* box = Get(kBox);
  Prototype* barrel = Get(kBarrelPrototype);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(barrel, nullptr);
  struct Case {
    const char* name;
    std::vector<std::pair<Prototype*, float>> entries;
    // The prototype treated as spawned last, or null for none; it decides whether the repeat rule
    // applies to the drawn entry.
    Prototype* last;
    // A raw random number from 0 to 32767, scaled to the sum of the weights.
    int draw;
    int expected;
  };
  // With weights 1 and 3, a draw of 16384 is about half the range, so about 2 of the total 4: the
  // first weight is used up and the second entry is taken. If the result has the prototype spawned
  // last, the following entry is taken, wrapping to the head. That rule moves on just once and
  // doesn't look at the next entry's prototype or weight, so two equal entries, or one of weight
  // 0, can come out.
  const Case cases[] = {
      {"one entry repeats", {{box, 1}}, box, 32767, 0},
      {"weight 0 is never drawn", {{box, 1}, {barrel, 0}}, nullptr, 32767, 0},
      {"the repeat rule takes the next", {{box, 1}, {barrel, 0}}, box, 32767, 1},
      {"the repeat rule wraps to the head", {{box, 1}, {barrel, 3}}, barrel, 32767, 0},
      {"a low draw takes the first", {{box, 1}, {barrel, 3}}, nullptr, 0, 0},
      {"the walk subtracts the weights", {{box, 1}, {barrel, 3}}, nullptr, 16384, 1},
      {"a draw on the border stays", {{box, 2}, {barrel, 2}}, nullptr, 16383, 0},
      {"same prototype twice can repeat", {{box, 1}, {box, 1}}, box, 0, 1},
      {"all weights 0 take the first", {{box, 0}, {barrel, 0}}, nullptr, 20000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ESpawnPoint point;
    for (const auto& [prototype, weight] : c.entries) point.AddEntry(prototype, weight);
    point.mLastSpawned = c.last;
    EXPECT_EQ(point.ChooseEntry(c.draw), c.expected);
  }
  ESpawnPoint none;
  // An empty list gives -1, so a caller has to check the index before using it to reach an entry.
  EXPECT_EQ(none.ChooseEntry(100), -1);
}

TEST_F(SpawnPointTest, WeightsOneAndZeroAlternateThroughTheRepeatRule) {
  ESpawnPoint* point = MakePoint({});
  point->AddEntry(Get(kBox), 1.0f);
  point->AddEntry(Get(kBarrelPrototype), 0.0f);
  std::vector<Prototype*> order;
  for (int i = 0; i < 6; ++i) {
    // The box holds all the weight, so any draw lands on it. After a box the repeat rule moves on
    // to the barrel; after a barrel the drawn box stands. The alternation therefore doesn't depend
    // on the random numbers.
    EGenericObject* made = point->SpawnEntryAt(point->ChooseEntry(GameRand()));
    ASSERT_NE(made, nullptr);
    made->SetPosition(VisVector_cl(4000.0f + 300.0f * float(i), 4000, 0));
    order.push_back(made->mPrototype);
  }
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], Get(i % 2 == 0 ? kBox : kBarrelPrototype)) << i;
}

TEST_F(SpawnPointTest, AnOccupiedPlaceIsBlockedLoggedAndWaitsAWholeInterval) {
  Prototype* marker = Marker();
  ASSERT_NE(marker, nullptr);
  struct Case {
    const char* name;
    bool withPath;
    const char* line;
  };
  const Case cases[] = {{"no path", false, "?SpawnPoint \"corner\" is blocked."},
                        {"with path", true, "?SpawnPoint \"corner\": Assigned path \"lane\" is blocked."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.printed.clear();
    ESpawnPoint* point = MakePoint({});
    point->AddEntry(marker, 1.0f);
    point->mPosition = VisVector_cl(100, 100, 0);
    // The point's own position is used in both cases, so the path changes just the logged line and
    // not the place that is tested.
    point->mSpawnOnPath = false;
    if (c.withPath) point->mStandardPathId = Road("lane", {{0, 0, 0}, {1000, 0, 0}})->mID;
    EGenericObject* obstacle = Create(kBox, VisVector_cl(110, 100, 0));
    ASSERT_NE(obstacle, nullptr);
    // A name of its own keeps the obstacle out of what Spawned finds, so it isn't mistaken for a
    // spawned object.
    obstacle->SetName(BLWString(u"obstacle"));
    point->SetCountdown(0.01f);
    point->mIntervalVariation = 0.0f;
    point->Spawn();
    EXPECT_TRUE(Spawned().empty());
    EXPECT_TRUE(console.Printed(c.line)) << console.All();
    // A blocked attempt isn't remembered as a spawn, so the repeat rule doesn't skip this entry
    // next time.
    EXPECT_EQ(point->mLastSpawned, nullptr);
    // The step takes 0.05 s from 0.01 s and leaves -0.04 s, and the interval of 10 s is added to
    // that. A blocked point waits the full interval and doesn't retry in the next step.
    EXPECT_NEAR(point->Countdown(), 10.0f - 0.04f, 1e-4f);
    // The place freed, the next due attempt spawns.
    gScene->RemoveActor(obstacle);
    point->SetCountdown(0.01f);
    point->Spawn();
    EXPECT_EQ(Spawned().size(), 1u);
    for (EGenericObject* o : Spawned()) gScene->RemoveActor(o);
    gScene->RemoveActor(point);
  }
}

TEST_F(SpawnPointTest, PlacementOnThePathAndTheHeading) {
  EPath* road = Road("main", {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
  for (auto* n = road->mPoints.GetVertices().GetHead(); n != nullptr; n = n->next) road->SetPointWidth(n->value, 100.0f);
  // Road built the lanes before the widths were set, so they are built again to lie where the
  // expected positions below assume.
  road->UpdateLanes();
  struct Case {
    const char* name;
    bool onPath;
    VisVector_cl position;
    VisVector_cl expected;
    VisVector_cl facing;
  };
  // The forward lane lies 100 to the right of the centre line.
  const Case cases[] = {
      {"on the path, facing the next lane point", true, VisVector_cl(50, -300, 0), VisVector_cl(0, -100, 0),
       VisVector_cl(1, 0, 0)},
      {"off the path, facing the nearest lane point", false, VisVector_cl(0, -600, 0), VisVector_cl(0, -600, 0),
       VisVector_cl(0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ESpawnPoint* point = MakePoint({kBox}, u"placer");
    point->mStandardPathId = road->mID;
    point->mSpawnOnPath = c.onPath;
    point->mPosition = c.position;
    EGenericObject* made = point->SpawnEntryAt(0);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->mPosition.x, c.expected.x, 1.0f);
    EXPECT_NEAR(made->mPosition.y, c.expected.y, 1.0f);
    // Column 0 of the rotation is the direction the object faces, so it can be compared with the
    // expected unit vector directly.
    const VisVector_cl facing = made->mRotation.GetColumn(0);
    EXPECT_NEAR(facing.x, c.facing.x, 1e-3f);
    EXPECT_NEAR(facing.y, c.facing.y, 1e-3f);
    // The object is handed the path in both cases, also when it wasn't placed on it.
    EXPECT_EQ(made->mObjectPath, road);
    gScene->RemoveActor(made);
    gScene->RemoveActor(point);
  }
}

TEST_F(SpawnPointTest, APathWithoutNodesLogsAtEveryDueAttemptAndNeverSpawns) {
  EPath* bare = Road("bare", {});
  ESpawnPoint* point = MakePoint({kBox});
  point->mStandardPathId = bare->mID;
  int due = 0;
  // 700 steps are 35 s: the first attempt comes at 5 s and later ones at most 15 s apart.
  for (int step = 0; step < 700; ++step) {
    const float before = point->Countdown();
    point->Spawn();
    // A countdown falls or stands still except when an attempt adds the interval, so a rise marks
    // a due attempt. Counting these gives the number of log lines to expect without knowing the
    // jitter.
    if (point->Countdown() > before) ++due;
  }
  EXPECT_GE(due, 3);
  int lines = 0;
  for (const std::string& line : console.printed)
    if (line == "?SpawnPoint \"corner\": Assigned path \"bare\" has no nodes.") ++lines;
  EXPECT_EQ(lines, due);
  EXPECT_TRUE(Spawned().empty());
}

TEST_F(SpawnPointTest, SpawnedPersonsTakeThePathsAndTheCivilianBehaviour) {
  EPath* road = Road("walk", {{0, 0, 0}, {2000, 0, 0}});
  EPath* escape = Road("away", {{0, 3000, 0}, {2000, 3000, 0}});
  std::vector<std::string> arrived;
  // The hook's lambda captures nothing, so it reaches the list of this test through a static
  // pointer.
  static std::vector<std::string>* heard = nullptr;
  heard = &arrived;
  GetSceneLink().missionPersonArrived = [](EGenericObject*, const char* path) { heard->push_back(path); };
  struct Case {
    const char* name;
    bool withEscape;
    const char16_t* expectedEscape;
  };
  const Case cases[] = {{"with an escape path", true, u"away"}, {"without one the name stays empty", false, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ESpawnPoint* point = MakePoint({kCivilian}, u"walkers");
    point->mStandardPathId = road->mID;
    // An id of -1 stands for no path.
    point->mEscapePathId = c.withEscape ? escape->mID : -1;
    point->mCivilianBehaviour = BEHAVIOUR_CIVILIAN_PANIC;
    point->mPosition = VisVector_cl(500, -200, 0);
    EGenericObject* made = point->SpawnEntryAt(0);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->mType, ACTOR_PERSON);
    EPerson* person = static_cast<EPerson*>(made);
    EXPECT_EQ(person->GetWideName(), BLWString(u"walkers"));
    EXPECT_EQ(person->mStandardPath, BLWString(u"walk"));
    EXPECT_EQ(person->mEscapePath, BLWString(c.expectedEscape));
    EXPECT_EQ(person->GetRole(), ROLE_CIVILIAN);
    EXPECT_EQ(person->GetRoleInfo()->GetBehaviour(), BEHAVIOUR_CIVILIAN_PANIC);
    EXPECT_EQ(person->mObjectPath, road);
    gScene->RemoveActor(made);
    gScene->RemoveActor(point);
  }
  // One arrival per person, reported with the name of the standard path and not the escape path.
  EXPECT_EQ(arrived, (std::vector<std::string>{"walk", "walk"}));
  // The hook writes into a list local to this test, so it is taken away before that list goes out
  // of scope.
  GetSceneLink().missionPersonArrived = nullptr;
}

TEST_F(SpawnPointTest, MapBlockByVersion) {
  EPath* road = Road("Main Road", {{0, 0, 0}, {100, 0, 0}});
  struct Case {
    uint32_t version;
    std::string path;
    float speed;
    int behaviour;
  };
  // The blocks carry speed 7 and behaviour 3 where their version has those fields. Version 256 has
  // neither and must give the defaults 5 and 0; 257 has just the speed. The differing spellings of
  // the path show that names are matched without regard to case.
  const Case cases[] = {{256, "main road", 5.0f, 0}, {257, "MAIN ROAD", 7.0f, 0}, {258, "Main Road", 7.0f, 3},
                        {259, "main road", 7.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ESpawnPoint point;
    ASSERT_TRUE(ReadBytes(Block(c.version, c.path, {"mod:Prototypes/Objects/Misc/box.z4p"}),
                          [&](BLFile* f) { return point.ReadFromMap(f); }));
    EXPECT_EQ(point.GetStandardPath(), road);
    EXPECT_EQ(point.mSpeed, c.speed);
    EXPECT_EQ(point.mCivilianBehaviour, c.behaviour);
    EXPECT_EQ(point.mInterval, 12.0f);
    EXPECT_EQ(point.mIntervalVariation, 2.0f);
    EXPECT_EQ(point.mPosition, VisVector_cl(10, 20, 30));
    EXPECT_EQ(point.mRadius, 150.0f);
    // The block holds no countdown, so a point read from a map starts with the usual 5 s.
    EXPECT_EQ(point.Countdown(), 5.0f);
    ASSERT_EQ(point.Entries().GetCount(), 1);
    EXPECT_EQ(point.Entries()[0].prototype, Get(kBox));
    EXPECT_EQ(point.Entries()[0].weight, 2.5f);
  }
}

TEST_F(SpawnPointTest, MapBlockRefusalsAndDroppedEntries) {
  ESpawnPoint newer;
  EXPECT_FALSE(ReadBytes(Block(260, "", {}), [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Invalid spawn point version 260 of spawn point \"corner\"")) << console.All();
  EXPECT_TRUE(console.Mentions("at most 259")) << console.All();
  // The radius is still the default 100 and not the block's 150: a refused block must not leave
  // the point partly filled.
  EXPECT_EQ(newer.mRadius, 100.0f);

  ESpawnPoint cut;
  const std::string bytes = Block(259, "", {"mod:Prototypes/Objects/Misc/box.z4p"});
  // The last 8 bytes are speed and behaviour, so dropping 6 cuts into the speed, after the entries
  // are already complete. Even then none of what was read may reach the point.
  EXPECT_FALSE(ReadBytes(bytes.substr(0, bytes.size() - 6), [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.Entries().GetCount(), 0);
  EXPECT_EQ(cut.mRadius, 100.0f);

  // A count beyond the bytes left fails before anything is allocated.
  std::string huge = Block(259, "", {});
  // With no entries the block ends in count, speed and behaviour, 4 bytes each, so the count
  // starts 12 bytes from the end.
  const size_t countAt = huge.size() - 12;
  huge.replace(countAt, 4, I32(1000000));
  ESpawnPoint counted;
  EXPECT_FALSE(ReadBytes(huge, [&](BLFile* f) { return counted.ReadFromMap(f); }));

  console.printed.clear();
  ESpawnPoint dropped;
  // An unknown path or prototype is logged but doesn't fail the read. The middle entry is dropped
  // and the others keep their order, and the behaviour 99 falls back to 0.
  ASSERT_TRUE(ReadBytes(Block(259, "nowhere", {"mod:Prototypes/Objects/Misc/box.z4p", "mod:nothing.z4p",
                                               "mod:Prototypes/Objects/Misc/barrel.z4p"},
                              5.0f, 99),
                        [&](BLFile* f) { return dropped.ReadFromMap(f); }));
  EXPECT_TRUE(console.Printed("!Illegal path \"nowhere\" defined for Spawnpoint \"corner\".")) << console.All();
  EXPECT_TRUE(console.Printed("!Prototype \"mod:nothing.z4p\" used at spawnpoint \"corner\" not defined."))
      << console.All();
  EXPECT_EQ(dropped.GetStandardPath(), nullptr);
  ASSERT_EQ(dropped.Entries().GetCount(), 2);
  EXPECT_EQ(dropped.Entries()[0].prototype, Get(kBox));
  EXPECT_EQ(dropped.Entries()[1].prototype, Get(kBarrelPrototype));
  EXPECT_EQ(dropped.mCivilianBehaviour, 0);
}

TEST_F(SpawnPointTest, MapBlockRoundTrip) {
  Road("Main Road", {{0, 0, 0}, {100, 0, 0}});
  Road("Exit", {{0, 500, 0}, {100, 500, 0}});
  ESpawnPoint first;
  ASSERT_TRUE(ReadBytes(Block(259, "Main Road", {"mod:Prototypes/Objects/Misc/box.z4p",
                                                 "mod:Prototypes/Objects/Misc/barrel.z4p"}),
                        [&](BLFile* f) { return first.ReadFromMap(f); }));
  // Block leaves the escape path's name empty, so it is set here to take that field through
  // writing and reading too.
  first.mEscapePathId = gScene->GetPathByName(BLWString(u"Exit"))->mID;
  const std::string block = MapBlockOf(&first);
  ESpawnPoint again;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return again.ReadFromMap(f); }));
  // Comparing the bytes written a second time covers every field of the block, also those not
  // checked one by one.
  EXPECT_TRUE(MapBlockOf(&again) == block);
  EXPECT_EQ(again.GetEscapePath(), first.GetEscapePath());
  EXPECT_EQ(again.Entries().GetCount(), 2);
}

TEST_F(SpawnPointTest, SaveStateRoundTripAndTheLastSpawnedIndex) {
  EPath* road = Road("walk", {{0, 0, 0}, {2000, 0, 0}});
  struct Case {
    const char* name;
    int entries;
    int lastEntry;  // -1: none spawned yet
    // The index the save state holds for the last spawned entry. With entries but no spawn yet it
    // is 0, the same as for the first entry; -1 is left for the empty list.
    int storedIndex;
  };
  const Case cases[] = {{"empty list", 0, -1, -1},
                        {"nothing spawned yet", 2, -1, 0},
                        {"the second spawned last", 2, 1, 1},
                        {"the first spawned last", 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ESpawnPoint point;
    point.SetName(BLWString(u"saved"));
    const char16_t* files[] = {kBox, kBarrelPrototype};
    for (int i = 0; i < c.entries; ++i) point.AddEntry(Get(files[i]), float(i + 1));
    if (c.lastEntry >= 0) point.mLastSpawned = point.Entries()[c.lastEntry].prototype;
    point.mStandardPathId = road->mID;
    point.SetCountdown(3.25f);
    point.mCivilianBehaviour = 4;
    point.mBoundHouseId = 77;
    EXPECT_EQ(point.GetLastSpawnedIndex(), c.storedIndex);
    ESpawnPoint copy;
    ASSERT_TRUE(CopyState(&point, &copy));
    // Saving the copy must give the same state again. That holds even for a point that hasn't
    // spawned, since none and the first entry are both stored as 0.
    EXPECT_EQ(StateOf(&copy), StateOf(&point));
    EXPECT_EQ(copy.Countdown(), 3.25f);
    EXPECT_EQ(copy.mCivilianBehaviour, 4);
    EXPECT_EQ(copy.mBoundHouseId, 77);
    EXPECT_EQ(copy.GetStandardPath(), road);
    // A point saved before its first spawn comes back with its first entry as the last spawned,
    // because index 0 can't tell the two apart. The repeat rule then applies to that entry.
    EXPECT_EQ(copy.mLastSpawned, c.entries > 0 && c.lastEntry >= 0 ? point.mLastSpawned
                                 : c.entries > 0                   ? point.Entries()[0].prototype
                                                                   : nullptr);
  }
}

TEST_F(SpawnPointTest, ACutSaveStateChangesNothingAndAMissingPathIsLogged) {
  ESpawnPoint point;
  point.SetName(BLWString(u"saved"));
  point.AddEntry(Get(kBox), 1.0f);
  point.SetCountdown(2.0f);
  const int bits = StateBits(&point);
  // Half the state and all but its last 8 bits: a state that breaks off near its end must be
  // refused as fully as one cut in the middle, leaving no entries and the starting countdown of 5
  // s.
  for (int kept : {bits / 2, bits - 8}) {
    ESpawnPoint target;
    EXPECT_FALSE(ReadCutState(&point, &target, kept)) << kept;
    EXPECT_EQ(target.Entries().GetCount(), 0);
    EXPECT_EQ(target.Countdown(), 5.0f);
  }
  console.printed.clear();
  ESpawnPoint copy;
  ASSERT_TRUE(CopyState(&point, &copy));
  // The point had no standard path, so its id is saved as -1. Reading it logs the line but still
  // succeeds.
  EXPECT_TRUE(console.Printed("!Illegal path id \"-1\" defined for Spawnpoint \"saved\".")) << console.All();
}

TEST_F(SpawnPointTest, TheFuzzSeedsReadAsTheirNamesSay) {
  // Reading a map block drops entries whose prototype isn't defined, so this one and the path
  // below are made before any seed is read.
  ASSERT_NE(manager()->NewPrototype(Prototype::kObjects, BLWString(u"Fuzz"), BLWString(u"fuzz.z4p")), nullptr);
  Road("road", {{0, 0, 0}, {1000, 0, 0}});
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/world/fuzz/spawnpoint")))
    seeds.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order; sorting makes the seeds run in the same order
  // everywhere.
  std::sort(seeds.begin(), seeds.end());
  ASSERT_GE(seeds.size(), 9u);
  for (const std::string& seed : seeds) {
    SCOPED_TRACE(seed);
    const std::string bytes = ReadFile(SourcePath("tests/world/fuzz/spawnpoint/" + seed));
    ASSERT_GT(bytes.size(), 1u);
    ESpawnPoint point;
    bool read = false;
    // The lowest bit of the first byte picks the reader: 1 for a save state, 0 for a map block.
    // The remaining bytes are the input itself.
    if ((bytes[0] & 1) != 0) {
      Put("seed.sav", bytes.substr(1));
      Archive archive;
      ASSERT_TRUE(archive.OpenRead(dir.File("seed.sav").c_str(), nullptr, nullptr, BLFM_READ, false));
      // The seed is opened as a bare stream, so the version the reader goes by is set by hand.
      archive.SetVersion(int(EScene::kSaveStreamVersion));
      read = point.SerializeFrom(archive);
    } else {
      read = ReadBytes(bytes.substr(1), [&](BLFile* f) { return point.ReadFromMap(f); });
    }
    // Of all seeds, just newer.bin is to be refused. A new seed that should fail has to be named
    // here as well, and one that reads without entries belongs in the condition below.
    EXPECT_EQ(read, seed != "newer.bin") << console.All();
    if (read && seed != "saveempty.sav" && seed != "nopath.bin") {
      EXPECT_GE(point.Entries().GetCount(), 1);
    }
  }
}

}  // namespace
