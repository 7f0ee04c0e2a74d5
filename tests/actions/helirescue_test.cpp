// The helicopters' rescue actions: the rescue helicopter's rope lift and
// set-down (their reach, the house switch a mission sets, the person taken
// off the rope), the lift-arm helicopter's set-down of the person on the
// ground (the ground test) and its engineer lowered and given back when the
// lowering is aborted, and the blocks (the engineer's id from the layout
// that holds it twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionletdownengineer.h"
#include "actions/eactionletdownonrope.h"
#include "actions/eactionliftwithrope.h"
#include "actions/eactionlist.h"
#include "actions/eactionunfastenperson.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/eperson.h"
#include "units/vehiclerolebh.h"
#include "units/vehicleroleheli.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace helirescue_test {

// Plays the rope lift, the rope set-down, the lift-arm set-down and the lowering of the engineer
// on helicopters built for each test, and reads their save blocks back. A test pushes an action,
// then steps the helicopter's list and, for the rope and the engineer, its role after it, until
// the list is empty or a bound is hit. The person on the rope, the shown rope and the commandable
// flag are the shared state that shows how far an action got or what an abort gave back. The
// fixture needs the strap prototype loaded and the router installed before the first helicopter
// moves.
const char16_t* const kEngineer = u"mod:Prototypes/Persons/THW/engineer.z4p";

class HeliRescue : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // With this step four updates make a second, so the bounds further down stand for simulated
    // time: 400 steps are 100 seconds.
    GetSceneLink().stepLength = [] { return 0.25f; };
    // The strap: a box of the bundled data under the strap's name.
    Put("base/Prototypes/Objects/ObjectChildren/fgr_t_strap01.z4p",
        ReadFile(SourcePath("data/base/Prototypes/Objects/Misc/box.z4p")));
    // This comes after the file is put in place, since the prototype is loaded from it by name.
    EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kObjects, BLWString(VehicleRoleBH::kStrapPrototype));
    InstallSimRouter();
  }
  void TearDown() override {
    RemoveSimRouter();
    FakeGame::Mode() = -1;
    SuperstructureFixture::TearDown();
  }
  EVehicle* Rescue(const VisVector_cl& at = VisVector_cl(300, 0, 500)) {
    EVehicle* vehicle = Make(Design(VehicleRoleHeli::kRescue, {{u"dust", kSmall, VisVector_cl(0, 0, 0)}}), at);
    vehicle->SetPosition(at);
    return vehicle;
  }
  EVehicle* LiftArm(const VisVector_cl& at = VisVector_cl(300, 0, 600)) {
    std::vector<Child> children{{u"dust", kSmall, VisVector_cl(0, 0, 0)},
                                {u"LiftArm", kBox, VisVector_cl(20, 60, 30), Rz(90.0f)}};
    EVehicle* vehicle = Make(Design(VehicleRoleBH::kType, children), at);
    vehicle->SetPosition(at);
    return vehicle;
  }
  // The casts here and in Arm are unchecked. Rope may only be given a vehicle from Rescue, and Arm
  // only one from LiftArm.
  static VehicleRoleHeli& Rope(EVehicle* vehicle) { return *static_cast<VehicleRoleHeli*>(vehicle->GetRole()); }
  static VehicleRoleBH& Arm(EVehicle* vehicle) { return *static_cast<VehicleRoleBH*>(vehicle->GetRole()); }
  // The probe starts one unit above the point, so a point lying on the floor is not already
  // beneath it.
  static float Floor(const VisVector_cl& p) { return GetFloorHeight(VisVector_cl(p.x, p.y, p.z + 1.0f)); }
  // One step of the helicopter's list and of its role after it.
  static int Step(EVehicle* heli) {
    const int result = StepList(heli);
    heli->GetRole()->Update();
    return result;
  }
  // Returns the number of steps taken. A result equal to the bound counts as not finished, which
  // is why callers test for less than the bound.
  static int Run(EVehicle* heli, int bound) {
    int steps = 0;
    while (heli->HasAnyAction() && steps < bound) {
      Step(heli);
      ++steps;
    }
    return steps;
  }
  // The passenger list holds ids, not pointers, so the person is looked up by id.
  static bool Passenger(EVehicle* heli, EPerson* person) {
    return std::find(heli->mPassengers.begin(), heli->mPassengers.end(), person->mID) != heli->mPassengers.end();
  }
};

TEST_F(HeliRescue, TheRescueHelicopterSetsItsRopePersonDownWithin100AndNotBeyond) {
  EVehicle* heli = Rescue();
  VehicleRoleHeli& rope = Rope(heli);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  // The person is hung on the rope directly, so the set-down is tested without a lift before it.
  rope.SetStretcherPerson(person);
  // Set first, so that the later loss and return of the flag can be put down to the action.
  heli->SetCommandable(true);
  const float ground = Floor(heli->mPosition);
  // 100.1 away: nothing happens.
  ASSERT_NE(heli->PushActionLetDownOnRope(ACTION_NEWLIST, heli->mPosition.x + 100.1f, 0, ground), nullptr);
  // The push accepts a point out of reach; it is the first step that measures and aborts. The
  // helicopter is at x = 300, so 400.1 is refused and 400 is still taken.
  EXPECT_EQ(Step(heli), UPDATE_ABORT);
  EXPECT_EQ(rope.GetStretcherPerson(), person);
  EXPECT_FALSE(rope.mRopeShown);
  // Exactly 100 away the rope goes down.
  const VisVector_cl point(heli->mPosition.x + 100.0f, 0, ground);
  auto* letDown = heli->PushActionLetDownOnRope(ACTION_NEWLIST, point.x, point.y, point.z);
  ASSERT_NE(letDown, nullptr);
  EXPECT_EQ(Step(heli), UPDATE_RUNNING);
  EXPECT_TRUE(rope.mRopeShown);
  EXPECT_FALSE(heli->IsCommandable());
  const int steps = Run(heli, 400);
  ASSERT_LT(steps, 400);
  EXPECT_EQ(rope.GetStretcherPerson(), nullptr);
  EXPECT_FALSE(rope.mRopeShown);
  EXPECT_TRUE(heli->IsCommandable());
  EXPECT_EQ(person->GetEnteredCar(), nullptr) << "off the helicopter";
  // The offsets in x and y are added up, a loose bound that lets him stand beside the point rather
  // than on it.
  EXPECT_LT(std::fabs(person->mPosition.x - point.x) + std::fabs(person->mPosition.y - point.y), 200.0f);
  // Another helicopter has no rope to let down.
  EVehicle* other =
      Make(Design(VehicleRoleHeli::kPolice, {{u"dust", kSmall, VisVector_cl(0, 0, 0)}}), VisVector_cl(3000, 0, 500));
  other->SetPosition(VisVector_cl(3000, 0, 500));
  ASSERT_NE(other->PushActionLetDownOnRope(ACTION_NEWLIST, 3000, 0, ground), nullptr);
  // The point is straight below this helicopter, so the distance cannot be the cause of the abort.
  EXPECT_EQ(Step(other), UPDATE_ABORT);
}

// The lack of a person does not stop the push. What matters is that the action ends by itself and
// does not wait for somebody forever.
TEST_F(HeliRescue, WithoutAPersonOnTheRopeTheSetDownAbortsAtThePerson) {
  EVehicle* heli = Rescue();
  ASSERT_NE(heli->PushActionLetDownOnRope(ACTION_NEWLIST, heli->mPosition.x, 0, Floor(heli->mPosition)), nullptr);
  EXPECT_LT(Run(heli, 400), 400) << "the rope goes down and the missing person ends it";
  EXPECT_EQ(Rope(heli).GetStretcherPerson(), nullptr);
}

TEST_F(HeliRescue, TheRopeLiftReaches30AndIntoAHouseOnlyWhenTheMissionAllowsIt) {
  EVehicle* heli = Rescue();
  VehicleRoleHeli& rope = Rope(heli);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  // Places the person so that the gap between the two bounding circles is the given one. It
  // measures the gap with the centres 3000 apart, then moves him closer by the surplus: with a
  // measured gap of 2800 and 31 wanted he moves 2769, which leaves the centres 231 apart.
  auto place = [&](float gap) {
    person->SetPosition(heli->mPosition + VisVector_cl(3000, 0, 0));
    const float far = heli->GetBoundingRadiusDistXYToObject(person);
    person->SetPosition(VisVector_cl(heli->mPosition.x + 3000 - (far - gap), 0, Floor(heli->mPosition)));
  };
  // 31 and 29 lie on either side of the reach of 30.
  place(31.0f);
  ASSERT_NE(heli->PushActionLiftWithRope(ACTION_NEWLIST, person), nullptr);
  EXPECT_EQ(Step(heli), UPDATE_ABORT);
  place(29.0f);
  // In a house without the mission's leave: no lift.
  person->mEnteredHouseID = 77;
  // The gap is still 29, so it is the house id alone that stops this lift.
  auto* lift = heli->PushActionLiftWithRope(ACTION_NEWLIST, person);
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(Step(heli), UPDATE_ABORT);
  lift = heli->PushActionLiftWithRope(ACTION_NEWLIST, person);
  ASSERT_NE(lift, nullptr);
  ActionCallback info;
  // The second parameter is a pointer to the house switch. Writing 1 through it before the first
  // step is how a mission gives its leave, and the step that was aborted before now runs.
  lift->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, person->mID);
  ASSERT_NE(info.Parameters[1].pValue, nullptr);
  *static_cast<int32_t*>(info.Parameters[1].pValue) = 1;
  EXPECT_EQ(Step(heli), UPDATE_RUNNING);
  // The person is taken out of the house after the first step, so the rest of the lift runs as it
  // would outdoors.
  person->mEnteredHouseID = -1;
  EXPECT_TRUE(rope.mRopeShown);
  EXPECT_FALSE(heli->IsCommandable());
  ASSERT_LT(Run(heli, 600), 600);
  EXPECT_EQ(rope.GetStretcherPerson(), person) << "hooked and up";
  EXPECT_TRUE(person->mHidden);
  // A person lifted by rope ends up both as the one on the rope and as somebody inside the
  // helicopter, which is why he is hidden.
  EXPECT_EQ(person->GetEnteredCar(), heli);
  EXPECT_TRUE(heli->IsCommandable());
}

TEST_F(HeliRescue, AnAbortedRopeLiftKeepsAHookedPersonOnTheRope) {
  EVehicle* heli = Rescue();
  VehicleRoleHeli& rope = Rope(heli);
  EPerson* person = Person(kCivilian, VisVector_cl(heli->mPosition.x, 0, Floor(heli->mPosition)));
  EActionLiftWithRope bare;
  // The actions here are never put on a list. Init and End are called directly, and the rope's
  // state in between is set by hand to stand for the moment of the abort.
  ASSERT_TRUE(bare.Init(heli, person));
  rope.ShowRopeTo(person->mPosition);
  heli->SetCommandable(false);
  bare.End(true);
  EXPECT_FALSE(rope.mRopeShown) << "nobody on it: the rope goes";
  EXPECT_TRUE(heli->IsCommandable());
  EActionLiftWithRope hooked;
  ASSERT_TRUE(hooked.Init(heli, person));
  rope.ShowRopeTo(person->mPosition);
  // The only difference from the first abort: the person is hooked. Hiding the rope now would
  // leave him hanging on nothing.
  rope.SetStretcherPerson(person);
  hooked.End(true);
  EXPECT_TRUE(rope.mRopeShown) << "a hanging person keeps the rope out";
  EXPECT_EQ(rope.GetStretcherPerson(), person);
}

TEST_F(HeliRescue, TheLiftArmHelicopterSetsItsPersonDownOnlyWithin15OfTheFloor) {
  EVehicle* heli = LiftArm();
  VehicleRoleBH& arm = Arm(heli);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  const float floor = Floor(heli->mPosition);
  // No person: nothing to set down.
  heli->SetPosition(VisVector_cl(300, 0, floor + 15.0f));
  ASSERT_NE(heli->PushActionUnfastenPerson(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(heli), UPDATE_ABORT);
  arm.SetStretcherPerson(person);
  // One unit too high. The abort has to leave the person on the arm so that the set-down can be
  // tried again lower down.
  heli->SetPosition(VisVector_cl(300, 0, floor + 16.0f));
  ASSERT_NE(heli->PushActionUnfastenPerson(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(StepList(heli), UPDATE_ABORT) << "still in the air";
  EXPECT_EQ(arm.GetStretcherPerson(), person);
  heli->SetPosition(VisVector_cl(300, 0, floor + 15.0f));
  ASSERT_NE(heli->PushActionUnfastenPerson(ACTION_NEWLIST), nullptr);
  // No lowering takes place: the person is let go in the first step, and the rope is hidden with
  // it.
  EXPECT_EQ(StepList(heli), UPDATE_DONE) << "in one step";
  EXPECT_EQ(arm.GetStretcherPerson(), nullptr);
  EXPECT_FALSE(arm.mRopeShown);
  EXPECT_EQ(person->GetEnteredCar(), nullptr);
}

TEST_F(HeliRescue, TheEngineerIsLoweredOnTheArmAndAnAbortTakesHimBackIntoTheCabin) {
  EVehicle* heli = LiftArm();
  EPerson* engineer = Person(kEngineer, heli->mPosition);
  ASSERT_NE(engineer, nullptr);
  // Checks the prototype first, so that one without this command fails here and not somewhere in
  // the lowering.
  ASSERT_TRUE(engineer->HasCommand(BLString("Repair")));
  // The seats have to be there before the engineer is added.
  heli->SetMaxPassengers(2, false);
  ASSERT_TRUE(heli->AddPassenger(engineer));
  heli->SetCommandable(true);
  auto* letDown = heli->PushActionLetDownEngineer(ACTION_NEWLIST);
  ASSERT_NE(letDown, nullptr);
  // Two seconds of opening doors are eight steps, so 100 is ample and only keeps a stuck action
  // from looping forever.
  for (int i = 0; i < 100 && letDown->mState < 3; ++i) Step(heli);
  ASSERT_EQ(letDown->mState, 3) << "the doors open for two seconds, then he is out";
  EXPECT_EQ(letDown->mEngineerId, engineer->mID);
  // From here until the end of the action he is in nobody's passenger list, and neither he nor the
  // helicopter takes commands. An abort has to undo all of this.
  EXPECT_FALSE(Passenger(heli, engineer));
  EXPECT_FALSE(heli->IsCommandable());
  EXPECT_FALSE(engineer->IsCommandable());
  letDown->End(true);
  EXPECT_TRUE(Passenger(heli, engineer)) << "back in the cabin";
  EXPECT_TRUE(heli->IsCommandable());
  // Without an abort he is set down and left on the ground, commandable.
  heli->GetActionList()->Clear();
  // The first action was ended by hand, so the list is emptied before the next one is pushed, and
  // letDown is not used again.
  auto* again = heli->PushActionLetDownEngineer(ACTION_NEWLIST);
  ASSERT_NE(again, nullptr);
  ASSERT_LT(Run(heli, 800), 800);
  EXPECT_FALSE(Passenger(heli, engineer));
  EXPECT_TRUE(engineer->IsCommandable());
  EXPECT_TRUE(heli->IsCommandable());
  EXPECT_LT(engineer->mPosition.z, heli->mPosition.z - 100.0f) << "down on the ground";
}

TEST_F(HeliRescue, TheBlocksRoundTripAndTheEngineersIdComesFromTheSecondFieldWhenPresent) {
  EVehicle* heli = LiftArm();
  EPerson* engineer = Person(kEngineer, heli->mPosition);
  ASSERT_NE(engineer, nullptr);
  EActionLetDownOnRope rope;
  ASSERT_TRUE(rope.Init(heli, 1, 2, 3));
  rope.mState = 4;
  rope.mElapsed = 1.5f;
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(rope.SerializeTo(out));
  // A marker behind the block. It is read back correctly only if the reader took exactly as many
  // bytes as were written.
  out.Write(static_cast<int>(0x5a5a5a5a));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLetDownOnRope ropeBack;
  ASSERT_TRUE(ropeBack.SetOwner(heli));
  ASSERT_TRUE(ropeBack.SerializeFrom(in));
  EXPECT_EQ(ropeBack.mState, 4);
  EXPECT_FLOAT_EQ(ropeBack.mElapsed, 1.5f);
  int after = 0;
  in.Read(after);
  EXPECT_EQ(after, 0x5a5a5a5a);

  // The lift's block: before the second field the first one names the engineer.
  struct Case {
    int version;
    int first;
    int second;  // written from the version on
    // The id expected after reading; 0 means that no engineer was found.
    int want;
  };
  // The older layout has just the first field. In the newer one a second field other than 0
  // decides, and a 0 there falls back to the first: -1 and the engineer's id give his id, and so
  // do his id and 0. The id 987654 stands for nobody and is read as 0 in both layouts.
  const Case cases[] = {
      {EActionLiftWithRope::kEngineerIdVersion - 1, engineer->mID, 0, engineer->mID},
      {EActionLiftWithRope::kEngineerIdVersion - 1, 987654, 0, 0},
      {EActionLiftWithRope::kEngineerIdVersion, -1, engineer->mID, engineer->mID},
      {EActionLiftWithRope::kEngineerIdVersion, engineer->mID, 0, engineer->mID},
      {EActionLiftWithRope::kEngineerIdVersion, -1, 987654, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SCOPED_TRACE(c.second);
    EActionLiftWithRope written;
    ASSERT_TRUE(written.SetOwner(heli));
    MemoryArchive block;
    block.SetVersion(c.version);
    // Just the base class's part; the fields below follow by hand in the order in which the reader
    // takes them.
    ASSERT_TRUE(written.EAction::SerializeTo(block));
    block.Write(static_cast<int>(5));  // the person
    block.Write(static_cast<int>(6));  // the state
    block.Write(0.5f);                 // the time
    block.Write(static_cast<int>(1));  // the house switch
    block.Write(static_cast<int>(c.first));
    block.Write(static_cast<int>(0));  // the winch
    // Left out for the older version, where the marker follows the winch at once. A reader that
    // asked for this field regardless would swallow the marker.
    if (c.version >= EActionLiftWithRope::kEngineerIdVersion) block.Write(static_cast<int>(c.second));
    block.Write(static_cast<int>(0x5a5a5a5a));
    MemoryArchive blockIn(*block.GetStream());
    blockIn.SetVersion(c.version);
    EActionLiftWithRope read;
    ASSERT_TRUE(read.SetOwner(heli));
    ASSERT_TRUE(read.SerializeFrom(blockIn));
    EXPECT_EQ(read.mTargetId, 5);
    EXPECT_EQ(read.mState, 6);
    EXPECT_EQ(read.mAllowInHouse, 1);
    EXPECT_EQ(read.mEngineerId, c.want);
    int next = 0;
    blockIn.Read(next);
    EXPECT_EQ(next, 0x5a5a5a5a);
  }

  // Refused: a state out of range, a time that is no number.
  RecordingConsole console;
  // The lift above accepts state 6, but for the set-down it is out of range. Writing does not
  // check this; the block is refused on reading.
  rope.mState = 6;
  MemoryArchive bad;
  bad.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(rope.SerializeTo(bad));
  MemoryArchive badIn(*bad.GetStream());
  badIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLetDownOnRope refused;
  EXPECT_FALSE(refused.SerializeFrom(badIn));
  // The refused state must not stay behind in the action.
  EXPECT_EQ(refused.mState, 0);
  EActionLetDownEngineer engineerAction;
  ASSERT_TRUE(engineerAction.SetOwner(heli));
  engineerAction.mState = 3;
  // State 3 is one the lowering really reaches, so the time is the only thing wrong with this
  // block.
  engineerAction.mElapsed = std::numeric_limits<float>::quiet_NaN();
  MemoryArchive nan;
  nan.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(engineerAction.SerializeTo(nan));
  MemoryArchive nanIn(*nan.GetStream());
  nanIn.SetVersion(int(EScene::kSaveStreamVersion));
  EActionLetDownEngineer nanRefused;
  EXPECT_FALSE(nanRefused.SerializeFrom(nanIn));
  // A refusal is also reported on the console, which is recorded from before the first bad block
  // is read.
  EXPECT_TRUE(console.Mentions("?")) << console.All();
}

}  // namespace helirescue_test
