// The map's mission conditions: the operation table for counters and
// triggers (a trigger condition holds by the table), operation 0 and no game
// never hold, the positives' and negatives' results, the map block's record
// versions and polarity, and the save stream's order.
#include <gtest/gtest.h>

#include "baselib/filesystem/blfilesystem.h"
#include "tests/world/objectfixture.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/etrigger.h"

namespace {

// Runs the conditions inside a fake game whose counters come from FakeMission.
class ConditionsTest : public ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    if (HasFatalFailure()) return;
    // Mode 0 stands for a running game; with -1 even a counter condition does not hold.
    FakeGame::Mode() = 0;
    GetSceneLink().missionCounterValue = [](const char* name, int* value) {
      *value = FakeMission::Get().counters[name];
      return true;
    };
  }
  void TearDown() override {
    // Conditions is a single shared instance, so entries left in it would reach the next test. It
    // is emptied while the engine fixture is still up.
    Conditions::GetInstance()->Clear();
    ObjectFixture::TearDown();
  }
  // Fills the fields that Evaluate works from; the rest keep their defaults.
  static MapCondition Condition(int operation, int source, const char16_t* target, int value) {
    MapCondition c;
    c.mOperation = operation;
    c.mSourceType = source;
    c.mTarget = target;
    c.mCompareValue = value;
    return c;
  }
};

TEST_F(ConditionsTest, CountersAndTriggersFollowTheOperationTable) {
  ETrigger* trigger = gScene->CreateTrigger();
  trigger->SetName(u"Gate");
  struct Case {
    int operation;
    int v;
    bool holds;
  };
  // Against the compare value 5 the rows show 1 as equal, 2 as not equal, 3 as less and 4 as
  // greater. Operation 5 does not hold even for equal values.
  const Case cases[] = {{1, 5, true},  {1, 4, false}, {2, 4, true}, {2, 5, false}, {3, 4, true},
                        {3, 5, false}, {4, 6, true},  {4, 5, false}, {5, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    FakeMission::Get().counters["hits"] = c.v;
    MapCondition counter = Condition(c.operation, MapCondition::kCounter, u"hits", 5);
    EXPECT_EQ(counter.Evaluate(), c.holds) << c.v;
    EXPECT_EQ(counter.mUnfulfilled, !c.holds);
    // A trigger's value is 1 while its third flag is set.
    trigger->mReserved = c.v == 5;
    MapCondition gate = Condition(c.operation, MapCondition::kTrigger, u"GATE", c.v == 5 ? 1 : 0);
    const int v = trigger->mReserved ? 1 : 0;
    EXPECT_EQ(gate.Evaluate(), MapCondition::Holds(c.operation, v, gate.mCompareValue));
  }
}

TEST_F(ConditionsTest, OperationZeroEmptyTargetAndNoGameNeverHold) {
  MapCondition always = Condition(MapCondition::kAlways, MapCondition::kCounter, u"hits", 0);
  // Set beforehand to show that Evaluate resets it. With operation 0 or an empty target the answer
  // is false and yet mUnfulfilled is false too, so the flag is not simply the opposite of the
  // result.
  always.mUnfulfilled = true;
  EXPECT_FALSE(always.Evaluate());
  EXPECT_FALSE(always.mUnfulfilled);
  MapCondition empty = Condition(MapCondition::kEqual, MapCondition::kCounter, u"", 0);
  empty.mUnfulfilled = true;
  EXPECT_FALSE(empty.Evaluate());
  EXPECT_FALSE(empty.mUnfulfilled);
  // The compare value is 0, so a missing trigger read as value 0 would wrongly hold.
  MapCondition noTrigger = Condition(MapCondition::kEqual, MapCondition::kTrigger, u"nowhere", 0);
  EXPECT_FALSE(noTrigger.Evaluate());
  FakeGame::Mode() = -1;
  MapCondition counter = Condition(MapCondition::kEqual, MapCondition::kCounter, u"hits", 0);
  EXPECT_FALSE(counter.Evaluate());
}

TEST_F(ConditionsTest, PositivesAllHoldNegativesAnyHolds) {
  Conditions& conditions = *Conditions::GetInstance();
  // With empty lists the positives count as fulfilled and no negative holds, so a map without
  // conditions is not blocked by them.
  EXPECT_TRUE(conditions.AllPositivesHold());
  EXPECT_FALSE(conditions.AnyNegativeHolds());
  FakeMission::Get().counters["a"] = 1;
  // AddPositive returns a record that is already in the list, to be filled in place. Operation and
  // source stay at their defaults, which here compare the counter for equality.
  for (MapCondition* c : {conditions.AddPositive(), conditions.AddPositive()}) {
    c->mTarget = u"a";
    c->mCompareValue = 1;
  }
  MapCondition* negative = conditions.AddNegative();
  negative->mTarget = u"a";
  negative->mOperation = MapCondition::kGreater;
  negative->mCompareValue = 3;
  EXPECT_TRUE(conditions.AllPositivesHold());
  EXPECT_FALSE(conditions.AnyNegativeHolds());
  // With 4 the positives fail (4 is not 1) and the negative holds (4 > 3). Each query also stores
  // its answer in the matching result field.
  FakeMission::Get().counters["a"] = 4;
  EXPECT_FALSE(conditions.AllPositivesHold());
  EXPECT_FALSE(conditions.mPositiveResult);
  EXPECT_TRUE(conditions.AnyNegativeHolds());
  EXPECT_TRUE(conditions.mNegativeResult);
  conditions.Remove(negative);
  EXPECT_EQ(conditions.GetNegatives().GetCount(), 0);
}

TEST_F(ConditionsTest, MapBlockSortsByPolarityAndRefusesNewerRecords) {
  // Record of version 256 (no name, no polarity: a positive), one of 260
  // that is negative.
  const std::string old = U32(256) + I32(3) + Narrow8("hits") + I32(0) + I32(5);
  const std::string neg = U32(260) + Narrow8("lost") + I32(4) + Wide16("dead") + I32(0) + I32(2) + I32(0) +
                          Narrow8("OBJ_1") + std::string(1, '\1');
  // The block is its version, the record count and then the records, each with a version of its
  // own, so old and new ones can be mixed. The negative stands first here, yet each record ends up
  // in its own list.
  BLFile* file = OpenBytes("conditions.bin", U32(256) + U32(2) + neg + old);
  Conditions& conditions = *Conditions::GetInstance();
  ASSERT_TRUE(conditions.ReadMap(file));
  BLFileSystem::Close(file);
  ASSERT_EQ(conditions.GetPositives().GetCount(), 1);
  ASSERT_EQ(conditions.GetNegatives().GetCount(), 1);
  EXPECT_EQ(conditions.GetPositives().GetHead()->value->mTarget, BLWString(u"hits"));
  const MapCondition* lost = conditions.GetNegatives().GetHead()->value;
  EXPECT_EQ(lost->mConditionName, BLString("lost"));
  EXPECT_TRUE(lost->mIsObjective);
  EXPECT_EQ(lost->mObjectiveID, BLString("OBJ_1"));

  // Written back: negatives first, every record at version 260; read again
  // the lists hold the same.
  BLFile* out = BLFileSystem::GetInstance()->Open(u"written.bin", BLFM_WRITE);
  ASSERT_TRUE(conditions.WriteMap(out));
  BLFileSystem::Close(out);
  const std::string written = ReadFile("written.bin");
  // Block version and count take 8 bytes, so the first record's version is at 8 and its name at
  // 12. Finding "lost" there shows that the negative was written first.
  EXPECT_EQ(written.substr(8, 4), U32(260));
  EXPECT_EQ(written.substr(12, 8), Narrow8("lost").substr(0, 8));

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first entry has no records and the second a valid header, so each is refused for its
  // version alone. The third announces 1000 records with no bytes behind them, and the last ends
  // after the record's name.
  const Case refused[] = {
      {"newer block", U32(257) + U32(0)},
      {"newer record", U32(256) + U32(1) + U32(261) + Narrow8("x")},
      {"count beyond the bytes", U32(256) + U32(1000)},
      {"cut off record", U32(256) + U32(1) + U32(260) + Narrow8("x")},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    BLFile* bad = OpenBytes("bad.bin", c.bytes);
    EXPECT_FALSE(conditions.ReadMap(bad));
    BLFileSystem::Close(bad);
  }
}

TEST_F(ConditionsTest, SaveStreamKeepsBothListsAndResults) {
  Conditions& conditions = *Conditions::GetInstance();
  conditions.AddNegative()->mTarget = u"n";
  MapCondition* positive = conditions.AddPositive();
  positive->mTarget = u"p";
  positive->mUnfulfilled = true;
  conditions.mPositiveResult = true;
  // The version given here, 280, has to match the one the archive is opened with below.
  WriteArchive("conditions.sav", false, 280, [&](Archive& a) { EXPECT_TRUE(conditions.SerializeTo(a)); });
  // Lists and result are wiped so that what is checked afterwards can only come from the stream.
  conditions.Clear();
  conditions.mPositiveResult = false;
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "conditions.sav", 280));
  ASSERT_TRUE(conditions.SerializeFrom(in));
  ASSERT_EQ(conditions.GetNegatives().GetCount(), 1);
  ASSERT_EQ(conditions.GetPositives().GetCount(), 1);
  EXPECT_EQ(conditions.GetPositives().GetHead()->value->mTarget, BLWString(u"p"));
  EXPECT_TRUE(conditions.GetPositives().GetHead()->value->mUnfulfilled);
  EXPECT_TRUE(conditions.mPositiveResult);
}

}  // namespace
