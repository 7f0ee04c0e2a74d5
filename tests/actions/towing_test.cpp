// Towing and the transporters: the tow truck's reach, its loaded model and
// the "loadup_" tag, the drop that collides (the object stays carried and
// keeps its container), the wheel loader's unloading that ends done, and
// the blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionemptyboat.h"
#include "actions/eactionlist.h"
#include "actions/eactionloadup.h"
#include "actions/eactionunload.h"
#include "baselib/streams/memoryarchive.h"
#include "router/eroutefinder.h"
#include "tests/units/superstructurefixture.h"
#include "tests/world/simrouter.h"
#include "units/vehiclerolefmb.h"
#include "units/vehicleroletrl.h"
#include "world/waitingpoint.h"
#include "world/eprototypemanager.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

namespace towing_test {

const char16_t* const kTowingBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// Collects what the scene link's hooks report during a test. The hooks are lambdas without
// captures, so they reach this record through Get.
struct TowingHeard {
  // The function-local static is one object for the whole run, so entries would leak from test to
  // test if SetUp did not assign a fresh record over it.
  static TowingHeard& Get() {
    static TowingHeard heard;
    return heard;
  }
  std::vector<std::string> tags;
  std::vector<EGenericObject*> loaded;
  int aborts = 0;
};

// Fixture for the towing tests. SetUp hooks the scene link so that tags, lifted objects and aborts
// land in TowingHeard; a test then pushes an action, steps the owner's list and compares the
// record with the state of truck and load.
class Towing : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the hooks would be installed on a half-built scene.
    if (HasFatalFailure()) return;
    TowingHeard::Get() = TowingHeard();
    SceneLink& link = GetSceneLink();
    // A quarter of a second a step: four updates make one second, and the step counts in the tests
    // rest on it.
    link.stepLength = [] { return 0.25f; };
    link.missionActionTag = [](const char* tag) { TowingHeard::Get().tags.push_back(tag); };
    link.missionLoadUp = [](EGenericObject* object) { TowingHeard::Get().loaded.push_back(object); };
    link.onAbortAction = [](const char*, ActionCallback*) { ++TowingHeard::Get().aborts; };
    InstallSimRouter();
  }
  void TearDown() override {
    RemoveSimRouter();
    SceneLink& link = GetSceneLink();
    // The scene link is reached globally and outlives the fixture, so the recording hooks are
    // taken off before the base tears the scene down.
    link.missionActionTag = nullptr;
    link.missionLoadUp = nullptr;
    link.onAbortAction = nullptr;
    SuperstructureFixture::TearDown();
  }
  EVehicle* TowTruck(const VisVector_cl& at = VisVector_cl(0, 0, 0)) { return Make(Design(4, {}), at); }
  // The crate placed at the gap from the truck along x.
  EGenericObject* LoadAtGap(EVehicle* truck, float gap, const char16_t* file = kTowingBox) {
    // The truck must stand at the origin, since 1000 and the final place are absolute. The
    // distance is measured between the bounding radii, so 1000 minus it gives both radii together:
    // measured 700 means radii of 300, and a gap of 250 puts the crate at x 550.
    EGenericObject* crate = Create(file, VisVector_cl(1000, 0, 0));
    if (crate == nullptr) return nullptr;
    const float radii = 1000.0f - truck->GetBoundingRadiusDistXYToObject(crate);
    crate->SetPosition(VisVector_cl(gap + radii, 0, 0));
    return crate;
  }
  // Steps the list until it is empty or the bound is reached, and returns the steps run. The bound
  // keeps an action that never ends from hanging the test, so callers check for idleness
  // themselves.
  static int RunList(EGenericObject* owner, int bound) {
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      owner->GetActionList()->Update();
      ++steps;
    }
    return steps;
  }
};

// Reach is decided in the first Update, so the action is driven directly, without a list. At 250
// it goes on running, at 250.1 it aborts.
TEST_F(Towing, ATowTruckLiftsFrom250ButNotFrom250Point1) {
  struct Case {
    float gap;
    int first;
  } cases[] = {{250.0f, UPDATE_RUNNING}, {250.1f, UPDATE_ABORT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    EVehicle* truck = TowTruck();
    ASSERT_NE(truck, nullptr);
    EGenericObject* crate = LoadAtGap(truck, c.gap);
    ASSERT_NE(crate, nullptr);
    // The placing must be exact to well under the 0.1 that separates the two cases, or both could
    // fall on the same side of the limit.
    ASSERT_NEAR(truck->GetBoundingRadiusDistXYToObject(crate), c.gap, 0.01f);
    EActionLoadUp load;
    ASSERT_TRUE(load.Init(truck, crate));
    EXPECT_EQ(load.Update(), c.first);
    // Both cases build at the same spot, so the first truck and crate must be gone before the
    // second pair is made.
    gScene->RemoveActor(truck);
    gScene->RemoveActor(crate);
  }
}

// Follows one lifting step by step: door, two seconds of waiting, the crate taken up, the tag, the
// end. The order matters because the tag is pushed in front of the lifting, which stays in the
// list behind it.
TEST_F(Towing, TheLoadIsTakenUpAfterTheDoorOpenedAndTheTagComesBeforeTheEnd) {
  EVehicle* truck = TowTruck();
  ASSERT_NE(truck, nullptr);
  EGenericObject* crate = LoadAtGap(truck, 100.0f);
  ASSERT_NE(crate, nullptr);
  // The tag is built from the object's name, so wreck7 has to be reported as loadup_wreck7.
  crate->SetName(BLWString(u"wreck7"));
  ASSERT_NE(truck->PushActionLoadUp(ACTION_NEWLIST, crate), nullptr);
  EXPECT_EQ(truck->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr) << "the lifting is not displaced";
  // One step opens the door; 2 s later the crate is up.
  for (int i = 0; i < 8; ++i) truck->GetActionList()->Update();
  // Eight updates are the door step and seven waiting steps, 1.75 s, so the crate is still on the
  // ground. The ninth completes the 2 s.
  EXPECT_EQ(crate->GetContainerObject(), nullptr);
  truck->GetActionList()->Update();
  EXPECT_EQ(crate->GetContainerObject(), truck);
  EXPECT_TRUE(crate->mHidden);
  EXPECT_EQ(TowingHeard::Get().loaded, (std::vector<EGenericObject*>{crate}));
  ASSERT_TRUE(truck->IsCurrentAction("EActionTag"));
  truck->GetActionList()->Update();
  EXPECT_EQ(TowingHeard::Get().tags, (std::vector<std::string>{"loadup_wreck7"}));
  EXPECT_TRUE(truck->IsCurrentAction("EActionLoadUp")) << "the tag runs before the lifting ends";
  RunList(truck, 20);
  EXPECT_TRUE(truck->IsIdle());
  EXPECT_EQ(TowingHeard::Get().aborts, 0);
  // The loaded model's name drops the extension and appends 2, so asf.v3o becomes asf2.
  EXPECT_EQ(EActionLoadUp::LoadedModelName(BLWString(u"mod:Models/Vehicles/THW/asf.v3o")),
            BLWString(u"mod:Models/Vehicles/THW/asf2"));
  EXPECT_EQ(truck->PushActionLoadUp(ACTION_NEWLIST, crate), nullptr) << "a truck carrying an object lifts no other";
}

// The container link is checked from both ends after a refused drop: the crate must still name the
// truck, and the truck must still list the crate.
TEST_F(Towing, ADropThatWouldCollideKeepsTheObjectCarriedWithItsContainer) {
  EVehicle* truck = TowTruck();
  ASSERT_NE(truck, nullptr);
  EGenericObject* crate = LoadAtGap(truck, 100.0f);
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(truck->PushActionLoadUp(ACTION_NEWLIST, crate), nullptr);
  RunList(truck, 40);
  ASSERT_EQ(crate->GetContainerObject(), truck);
  // A box stands where the crate would come down: the drop collides.
  const VisVector_cl drop = truck->GetTargetPoint(crate, TARGET_UNLOAD, nullptr);
  EGenericObject* obstacle = Create(kTowingBox, drop);
  ASSERT_NE(obstacle, nullptr);
  // The collision question below goes to the route finder, so the box is made known to it first.
  ERouteFinder::GetInstance()->UpdateObject(obstacle);
  VisMatrix3x3_cl half;
  RotationMatrixZDegrees(180.0f, half);
  // Confirms the set-up before the action runs: the crate, turned half round against the truck's
  // heading, really collides at the drop point.
  ASSERT_TRUE(ERouteFinder::GetInstance()->HasCollision(crate, drop, half * truck->mRotation, 0, 0.0f));
  ASSERT_NE(truck->PushActionUnload(ACTION_NEWLIST), nullptr);
  RunList(truck, 40);
  EXPECT_TRUE(truck->IsIdle());
  EXPECT_EQ(TowingHeard::Get().aborts, 0) << "the unloading still finishes";
  EXPECT_EQ(crate->GetContainerObject(), truck);
  EXPECT_TRUE(crate->mHidden);
  ASSERT_NE(truck->mCarriedObjects.GetHead(), nullptr);
  // The carried list holds object ids, not pointers, hence the comparison with mID.
  EXPECT_EQ(truck->mCarriedObjects.GetHead()->value, crate->mID);
}

// The fields get values that differ from a fresh action's, so a field skipped in writing or
// reading shows up in the copy.
TEST_F(Towing, TheBlocksReadBackWithTheBaseFirst) {
  EVehicle* truck = TowTruck();
  ASSERT_NE(truck, nullptr);
  EGenericObject* crate = LoadAtGap(truck, 100.0f);
  ASSERT_NE(crate, nullptr);
  EActionLoadUp load;
  ASSERT_TRUE(load.Init(truck, crate));
  load.mState = 1;
  load.mElapsed = 1.5f;
  load.mUploadStarted = true;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(load.SerializeTo(out));
  EActionLoadUp copy;
  MemoryArchive in(*out.GetStream());
  // Reader and writer need the same version, because it selects the block's layout.
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.GetOwner(), truck);
  EXPECT_EQ(copy.mTargetId, crate->mID);
  EXPECT_EQ(copy.mState, 1);
  EXPECT_FLOAT_EQ(copy.mElapsed, 1.5f);
  EXPECT_TRUE(copy.mUploadStarted);
  EXPECT_FALSE(copy.IsInterruptible());
  ActionCallback record;
  copy.GetInfo(&record);
  EXPECT_EQ(record.Owner, truck);
  EXPECT_EQ(record.Parameters[0].iValue, crate->mID);
}

// Adds what unloading with a wheel loader needs: a prototype for the loader and an answer for the
// unit RL.
class WheelLoaderUnload : public Towing {
 protected:
  void SetUp() override {
    Towing::SetUp();
    if (HasFatalFailure()) return;
    const std::string car = ReadFile(SourcePath("data/base/Prototypes/Vehicles/Civil/car.z4p"));
    // The car's prototype text serves as the dozer's file and is put in place before the role's
    // model is loaded.
    Put("base/Prototypes/Vehicles/TEC/fgr_rb_dozer.z4p", car);
    EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kVehicles, BLWString(VehicleRoleTRL::kModel));
    GetSceneLink().unitPrototypes = [](const BLWString& unit, BLWString& prototype, BLWString& second) {
      // Other units are answered with false and leave both output strings untouched.
      if (unit != BLWString(u"RL")) return false;
      prototype = BLWString(kCar);
      second = BLWString(u"");
      return true;
    };
  }
};

TEST_F(WheelLoaderUnload, AFinishedUnloadingIsDoneAndAnEmptyTransporterRefusesAnother) {
  std::vector<Child> mounts = {{u"RL", kBox, VisVector_cl(0, 0, 100)},
                               {u"RL1", kBox, VisVector_cl(-300, 0, 100)},
                               {u"RL2", kBox, VisVector_cl(-500, 0, 0)}};
  EVehicle* transporter = Make(Design(VehicleRoleTRL::kType, mounts), VisVector_cl(2000, 2000, 0));
  ASSERT_NE(transporter, nullptr);
  auto& role = *static_cast<VehicleRoleTransporter*>(transporter->GetRole());
  ASSERT_TRUE(role.IsLoaded());
  ASSERT_NE(transporter->PushActionUnload(ACTION_NEWLIST), nullptr);
  int steps = 0, last = UPDATE_RUNNING;
  while (transporter->HasAnyAction() && steps < 3000) {
    // The list and the role are stepped together, since the unloading needs both to advance. The
    // last result is kept because the list is empty once the loop ends.
    last = transporter->GetActionList()->Update();
    transporter->GetRole()->Update();
    ++steps;
  }
  EXPECT_FALSE(role.IsLoaded());
  EXPECT_EQ(last, UPDATE_DONE) << "the unloaded transporter is done, not aborted";
  EXPECT_EQ(TowingHeard::Get().aborts, 0);
  // Empty, a new unloading fails at once.
  ASSERT_NE(transporter->PushActionUnload(ACTION_NEWLIST), nullptr);
  // Unlike the laden tow truck, whose push is refused, the empty transporter accepts the push and
  // aborts in its first update.
  EXPECT_EQ(transporter->GetActionList()->Update(), UPDATE_ABORT);
}

TEST_F(Towing, AFireBoatAtItsStageLetsItsPassengersOutAndTheCarriedPersonInFront) {
  EVehicle* boat = Make(Design(VehicleRoleFMB::kType, {}), VisVector_cl(1000, 1000, 0));
  ASSERT_NE(boat, nullptr);
  ASSERT_NE(boat->PushActionEmptyBoat(ACTION_NEWLIST), nullptr);
  // A missing stage counts as done, not as an abort.
  EXPECT_EQ(boat->GetActionList()->Update(), UPDATE_DONE) << "without a stage nothing happens";
  auto* stage = new WaitingPoint(VisVector_cl(1100, 1000, 0), 300.0f);
  stage->mKind = WaitingPoint::kFmbLandingStage;
  stage->SetActive(true);
  gScene->AddActor(stage, false);
  ASSERT_EQ(static_cast<VehicleRoleFMB*>(boat->GetRole())->GetLandingStage(), stage);
  EPerson* diver = Person(kCivilian, VisVector_cl(1000, 1000, 0));
  EPerson* other = Person(kCivilian, VisVector_cl(1000, 1000, 0));
  EPerson* rescued = Person(kCivilian, VisVector_cl(1000, 1000, 0));
  ASSERT_NE(diver, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(rescued, nullptr);
  // Room for both kinds is made before anybody boards.
  boat->SetMaxPassengers(4, false);
  boat->SetMaxTransports(4, false);
  ASSERT_TRUE(boat->AddPassenger(diver));
  ASSERT_TRUE(boat->AddPassenger(other));
  ASSERT_TRUE(boat->AddTransport(rescued));
  // Links the diver to a person who is aboard as a transport; this link decides where the rescued
  // person comes out.
  diver->mCarriedPersonID = rescued->mID;
  ASSERT_NE(boat->PushActionEmptyBoat(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(boat->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_EQ(boat->GetNumPassengers(), 0);
  EXPECT_EQ(boat->GetNumTransported(), 0);
  EXPECT_FALSE(diver->mHidden);
  EXPECT_FALSE(other->mHidden);
  // 58 units along the diver's own x axis, turned into world space, so the check holds for
  // whatever heading he leaves with.
  const VisVector_cl ahead = diver->mPosition + diver->mRotation * VisVector_cl(58.0f, 0.0f, 0.0f);
  EXPECT_NEAR(rescued->mPosition.x, ahead.x, 0.5f);
  EXPECT_NEAR(rescued->mPosition.y, ahead.y, 0.5f);
  gScene->RemoveActor(stage);
}

}  // namespace towing_test
