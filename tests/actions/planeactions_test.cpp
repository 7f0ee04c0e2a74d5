// The firefighting plane's actions: the water drop over an area and the water cloud's switch,
// pushed, run and saved.
#include <gtest/gtest.h>

#include "actions/actioncallback.h"

#include "actions/eactionairextinguish.h"
#include "actions/eactionenableeffect.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "units/vehiclerolelf.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

// Checks two actions on a vehicle inside a running mission: a water drop that changes energy and
// health around a point, and a switch that sets a flag on the vehicle's role. The tests create the
// actors, push an action as a new list, run one update through RunHead and compare the actors with
// values noted before. Both actions finish in that single update, so the list must be empty
// afterwards. The saving checks write an action to one archive and read it back from a second one
// built on the same stream.
const char16_t* const kCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";
const char16_t* const kBox = u"mod:Prototypes/Objects/Misc/box.z4p";

class PlaneActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
  }
  // The mode is shared state that outlives the fixture, so it is put back to -1 for the next test.
  // The test framework calls TearDown even after SetUp has failed.
  void TearDown() override {
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  EVehicle* Car(const VisVector_cl& at) {
    EGenericObject* object = Create(kCar, at);
    // ASSERT macros need a function that returns void, so this helper records a failure with
    // EXPECT and leaves it to the caller to stop the test.
    EXPECT_TRUE(object != nullptr && object->mType == ACTOR_VEHICLE);
    return static_cast<EVehicle*>(object);
  }
  // Runs the owner's head action once.
  static void RunHead(EGenericObject* owner) { owner->GetActionList()->Update(); }
};

TEST_F(PlaneActions, TheWaterDropHitsEverythingWithin1000OfThePointInOneStep) {
  // The plane stands 3000 away from the drop point at the origin, so the hits below are measured
  // from the point and not from the plane.
  EVehicle* plane = Car(VisVector_cl(-3000, 0, 0));
  EVehicle* nearCar = Car(VisVector_cl(999, 0, 0));
  EVehicle* farCar = Car(VisVector_cl(1800, 0, 0));  // its box lies wholly outside
  EPerson* person = Person(kCivilian, VisVector_cl(0, 999, 0));
  EPerson* farPerson = Person(kCivilian, VisVector_cl(0, -1300, 0));
  EGenericObject* box = Create(kBox, VisVector_cl(-500, 0, 0));
  ASSERT_TRUE(plane && nearCar && farCar && person && farPerson && box);
  ASSERT_GT(box->mFireChildren.GetCount(), 0);
  EFireObject* fire = box->mFireChildren[0];
  // Both cars come from the same prototype and are unharmed, so this one value serves for the near
  // and the far car.
  const float carEnergy = nearCar->mEnergy;
  const float health = person->mHealth;
  const float received = fire->mReceivedEnergy;

  ASSERT_NE(plane->PushActionAirExtinguish(ACTION_NEWLIST, 0.0f, 0.0f, 0.0f), nullptr);
  RunHead(plane);
  EXPECT_EQ(plane->GetActionCount(), 0);  // done in its first step
  EXPECT_FLOAT_EQ(nearCar->mEnergy, carEnergy - 50.0f);
  EXPECT_FLOAT_EQ(farCar->mEnergy, carEnergy);
  EXPECT_FLOAT_EQ(person->mHealth, health - 50.0f);
  EXPECT_FLOAT_EQ(farPerson->mHealth, farPerson->mMaxHealth);
  EXPECT_FLOAT_EQ(fire->mReceivedEnergy, received - 1000.0f);
}

TEST_F(PlaneActions, TheDropPointMustBeFiniteAndIsSavedAfterTheReservedWord) {
  EVehicle* plane = Car(VisVector_cl(0, 0, 0));
  ASSERT_NE(plane, nullptr);
  // The coordinates are checked at the push. A NaN gives no action and leaves the list empty, even
  // with ACTION_NEWLIST.
  EXPECT_EQ(plane->PushActionAirExtinguish(ACTION_NEWLIST, std::nanf(""), 0.0f, 0.0f), nullptr);
  EXPECT_EQ(plane->GetActionCount(), 0);

  EActionAirExtinguish* drop = plane->PushActionAirExtinguish(ACTION_NEWLIST, 10.0f, 20.0f, 30.0f);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->GetPlanInfo().hasTarget);
  ActionCallback info;
  drop->GetInfo(&info);
  EXPECT_EQ(info.Owner, plane);
  EXPECT_FLOAT_EQ(info.Parameters[2].fValue, 30.0f);
  // The block: the base part, the word, then three floats; the earlier one
  // without the base part still reads.
  const int version = static_cast<int>(EScene::kSaveStreamVersion);
  MemoryArchive out;
  out.SetVersion(version);
  ASSERT_TRUE(drop->SerializeTo(out));
  EActionAirExtinguish copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(version);
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), plane);
  EXPECT_FLOAT_EQ(copy.mTarget.y, 20.0f);
  EXPECT_EQ(copy.mReserved, 0);
  // One below the version that brought in the base part, so the reader must take the older layout.
  // The version has to be set on the reading archive too, since it selects the layout.
  const int earlierVersion = static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1;
  MemoryArchive earlier;
  earlier.SetVersion(earlierVersion);
  earlier.Write(0);
  earlier.Write(VisVector_cl(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(earlier.GetSize(), 128);  // bits: the word, then three floats
  EActionAirExtinguish old;
  MemoryArchive earlierIn(*earlier.GetStream());
  earlierIn.SetVersion(earlierVersion);
  ASSERT_TRUE(old.SerializeFrom(earlierIn));
  EXPECT_FLOAT_EQ(old.mTarget.z, 3.0f);
  // A cut block fails.
  MemoryArchive cut;
  cut.SetVersion(earlierVersion);
  // Only the 32-bit word is written; the 96 bits of the target are missing, so the read must
  // report failure.
  cut.Write(0);
  MemoryArchive shortIn(*cut.GetStream());
  shortIn.SetVersion(earlierVersion);
  EXPECT_FALSE(EActionAirExtinguish().SerializeFrom(shortIn));
}

TEST_F(PlaneActions, TheCloudSwitchesOnThePlaneOnly) {
  EVehicle* plane = Car(VisVector_cl(0, 0, 0));
  ASSERT_NE(plane, nullptr);
  plane->SetVehicleRole(9);
  auto* role = dynamic_cast<VehicleRoleLF*>(plane->GetRole());
  ASSERT_NE(role, nullptr);
  // The repeated true shows that switching on twice keeps the cloud on; the rest covers switching
  // off and on again.
  for (bool enable : {true, true, false, true}) {
    EActionEnableEffect* action = plane->PushActionEnableEffect(ACTION_NEWLIST, enable);
    ASSERT_NE(action, nullptr);
    // The action is read before RunHead, because the list has dropped it once the update is over.
    EXPECT_EQ(action->mEnable, enable);
    RunHead(plane);
    EXPECT_EQ(plane->GetActionCount(), 0);
    EXPECT_EQ(role->mCloudOn, enable);
  }
  // Other owners end at once without effect.
  EVehicle* ladder = Car(VisVector_cl(500, 0, 0));
  ladder->SetVehicleRole(6);
  ASSERT_NE(ladder->PushActionEnableEffect(ACTION_NEWLIST, true), nullptr);
  RunHead(ladder);
  EXPECT_EQ(ladder->GetActionCount(), 0);
  EPerson* person = Person();
  ASSERT_NE(person->PushActionEnableEffect(ACTION_NEWLIST, true), nullptr);
  RunHead(person);
  EXPECT_EQ(person->GetActionCount(), 0);

  EActionEnableEffect saved;
  saved.mEnable = true;
  MemoryArchive out;
  ASSERT_TRUE(saved.SerializeTo(out));
  EActionEnableEffect copy;
  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_TRUE(copy.mEnable);
}

}  // namespace
