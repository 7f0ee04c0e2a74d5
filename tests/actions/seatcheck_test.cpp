// The civilians' seat check: 50 from the seat is done, farther aborts; the
// block after the base part and the earlier one without it.
#include <gtest/gtest.h>

#include "actions/actioncallback.h"
#include "actions/eactioncheckseat.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

namespace {

class SeatCheck : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
  }
  // The mode is shared between tests, so it goes back to -1 and the running mission does not carry
  // over into the next one.
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
};

TEST_F(SeatCheck, TheSeatIsReachedWithin50) {
  WaitingPoint* seat = gScene->CreateWaitingPoint();
  ASSERT_NE(seat, nullptr);
  seat->SetPosition(VisVector_cl(0, 0, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  // The values 49.9 and 50.1 enclose the limit of 50 closely, while 0 and 300 cover the plain
  // cases on either side.
  const struct {
    float distance;
    int result;
  } cases[] = {{0.0f, UPDATE_DONE}, {49.9f, UPDATE_DONE}, {50.1f, UPDATE_ABORT}, {300.0f, UPDATE_ABORT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    person->SetPosition(VisVector_cl(c.distance, 0, 0));
    // The position is also written directly, so that the measured distance is exactly the table's
    // value.
    person->mPosition = VisVector_cl(c.distance, 0, 0);
    EActionCheckSeat* check = person->PushActionCheckSeat(ACTION_NEWLIST, seat);
    ASSERT_NE(check, nullptr);
    ActionCallback info;
    // The record carries the person as owner and the seat's id as first parameter. It is taken
    // before the update.
    check->GetInfo(&info);
    EXPECT_EQ(info.Owner, person);
    EXPECT_EQ(info.Parameters[0].iValue, seat->mID);
    EXPECT_EQ(check->Update(), c.result);
    // The check was updated by hand and still stands in the list, so it is cleared before the next
    // case.
    person->ClearActions();
  }
  EXPECT_EQ(person->PushActionCheckSeat(ACTION_NEWLIST, nullptr), nullptr);
  EActionCheckSeat* gone = person->PushActionCheckSeat(ACTION_NEWLIST, seat);
  ASSERT_NE(gone, nullptr);
  // An id that names no object plays the seat that vanished after the push: the update aborts
  // instead of failing on it.
  gone->mTargetId = seat->mID + 1000;
  EXPECT_EQ(gone->Update(), UPDATE_ABORT);
}

TEST_F(SeatCheck, TheBlockLeadsWithTheBasePartFromTheRescueVersionOn) {
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  WaitingPoint* seat = gScene->CreateWaitingPoint();
  EActionCheckSeat* check = person->PushActionCheckSeat(ACTION_NEWLIST, seat);
  ASSERT_NE(check, nullptr);
  // This is the first version whose block opens with the base part, so one less gives the earlier
  // layout tested below.
  const int version = static_cast<int>(EScene::kRescueActionBlockVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(check->SerializeTo(out));
  EActionCheckSeat copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(version);
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), person);
  EXPECT_EQ(copy.mTargetId, seat->mID);

  MemoryArchive old;
  old.SetVersion(version - 1);
  old.Write(17);
  EXPECT_EQ(old.GetSize(), 32);  // bits: the id alone
  EActionCheckSeat earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(version - 1);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mTargetId, 17);
  // The owner travels in the base part. The earlier block holds none, so the action comes back
  // without one.
  EXPECT_EQ(earlier.GetOwner(), nullptr);

  // Cut blocks fail with their line.
  const std::vector<uint8_t> bytes = out.GetBytes();
  // The cuts are in bits: nothing, one byte, and all but the last bit. A fresh action is read each
  // time, so a target still at -1 shows that nothing was taken from a cut block.
  for (int cut : {0, 8, out.GetSize() - 1}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(version);
    part.SetData(bytes.data(), cut);
    EActionCheckSeat fresh;
    EXPECT_FALSE(fresh.SerializeFrom(part));
    EXPECT_EQ(fresh.mTargetId, -1);
  }
  EXPECT_TRUE(console.Mentions("?"));
}

}  // namespace
