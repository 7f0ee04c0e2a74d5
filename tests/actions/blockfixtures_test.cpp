// The action blocks whose form turned with the stream version, read from the
// generator's byte fixtures at their versions: each list reads back whole,
// with the values the version gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actions/eaction.h"
#include "actions/eactionjumppadblowup.h"
#include "actions/eactionlist.h"
#include "actions/eactionpickup.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactiontreatperson.h"
#include "baselib/streams/archive.h"
#include "tests/support/files.h"
#include "tests/units/personfixture.h"
#include "tests/world/worldfixture.h"
#include "world/escene.h"

namespace blockfixtures_test {

class BlockFixtures : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
  }
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
};

TEST_F(BlockFixtures, EachVersionsBlockReadsWholeWithItsValues) {
  // The generator's patient and picked-up object.
  EGenericObject* object = gScene->CreateObject(Get(u"mod:Prototypes/Objects/Misc/box.z4p"), 7);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->mID, 7);
  struct Case {
    const char* file;
    int version;
    std::function<void(EAction*)> check;
  };
  auto treated = [](float left, bool flags) {
    return [left, flags](EAction* action) {
      auto* treat = static_cast<EActionTreatPerson*>(action);
      EXPECT_EQ(treat->mTargetId, 7);
      EXPECT_EQ(treat->mState, 2);
      EXPECT_EQ(treat->mCaseId, 11);
      EXPECT_FLOAT_EQ(treat->mReanimateTimeLeft, left);
      EXPECT_EQ(treat->mJustStabilize, flags);
      EXPECT_EQ(treat->mHealNext, flags);
    };
  };
  auto picked = [](float animation) {
    return [animation](EAction* action) {
      auto* pick = static_cast<EActionPickUp*>(action);
      EXPECT_EQ(pick->mTargetId, 7);
      EXPECT_FLOAT_EQ(pick->mSavedAnimTime, animation);
    };
  };
  auto blown = [](float time) {
    return [time](EAction* action) {
      auto* pad = static_cast<EActionJumppadBlowup*>(action);
      EXPECT_EQ(pad->mJumppadId, 12);
      EXPECT_EQ(pad->mHouseId, 5);
      EXPECT_FLOAT_EQ(pad->mRestoreAnimationTime, time);
    };
  };
  auto redirected = [](bool skip) {
    return [skip](EAction* action) {
      auto* car = static_cast<EActionRedirectCar*>(action);
      EXPECT_TRUE(car->mDoNotChangePathDirection);
      EXPECT_FALSE(car->mFirstStep);
      EXPECT_EQ(car->mRejoinWaypoint, 3);
      EXPECT_EQ(car->mSkipCheckOnFirst, skip);
    };
  };
  const Case cases[] = {
      {"treatperson257", 257, treated(EActionTreatPerson::kReanimateTime, false)},
      {"treatperson258", 258, treated(12.5f, false)},
      {"treatperson263", 263, treated(6.0f, false)},
      {"treatperson264", 264, treated(6.0f, true)},
      // Up to 277 the time never follows, from 278 when the object exists.
      {"pickup277", 277, picked(-1.0f)},
      {"pickup278", 278, picked(1.25f)},
      {"jumppadblowup277", 277, blown(-1.0f)},
      {"jumppadblowup278", 278, blown(0.75f)},
      {"redirectcar276", 276, redirected(false)},
      {"redirectcar277", 277, redirected(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile("fixture.sav", ReadFile(SourcePath(std::string("tests/actions/blocks/") + c.file + ".sav")));
    Archive archive;
    ASSERT_TRUE(OpenArchive(archive, "fixture.sav", c.version));
    EActionList list;
    ASSERT_TRUE(list.SerializeFrom(archive));
    EXPECT_EQ(archive.GetBytesLeft(), 0);
    ASSERT_EQ(list.GetCount(), 1);
    c.check(list.GetHead());
  }
}

}  // namespace blockfixtures_test
