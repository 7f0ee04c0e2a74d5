// The fire boat and the wheel loader: landing stages by kind, activity and
// radius; a boat without effects; the installed flags saved; the bucket
// flags; commandable again when idle; bulldozing a flagged obstacle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actions/eaction.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolerl.h"
#include "world/waitingpoint.h"

namespace {

// Update reports kRunning on each call, so this action never ends by itself: it occupies the
// loader's action list until the list is cleared.
class LoaderBusy : public EAction {
 public:
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return "EActionTestLoaderBusy"; }
  int Update() override { return kRunning; }
};

class FireBoatAndLoader : public SuperstructureFixture {
 protected:
  EVehicle* Boat(const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    return Make(Design(VehicleRoleFMB::kType, {}), at);
  }
  EVehicle* Loader(const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    return Make(Design(VehicleRoleRL::kType, {}), at);
  }
  // The point gets its kind and activity before the scene takes it, so it is never in the scene
  // half set up. The caller takes it out again with RemoveActor.
  WaitingPoint* Stage(const VisVector_cl& at, float radius, int kind, bool active) {
    auto* point = new WaitingPoint(at, radius);
    point->mKind = kind;
    point->SetActive(active);
    gScene->AddActor(point, false);
    return point;
  }
  // The cast is unchecked: T has to be the role class whose kType the vehicle was made with, as
  // Boat and Loader do.
  template <class T>
  static T& Role(EVehicle* vehicle) {
    return *static_cast<T*>(vehicle->GetRole());
  }
  // Does the writing half only; the caller reads the returned stream into another role. The
  // version is set before the role writes, so the block is in the current save layout.
  static std::unique_ptr<MemoryArchive> Roundtrip(VehicleRole& role) {
    auto stream = std::make_unique<MemoryArchive>();
    stream->SetVersion(EScene::kSaveStreamVersion);
    EXPECT_TRUE(role.SerializeTo(*stream));
    return stream;
  }
};

TEST_F(FireBoatAndLoader, TheFireBoatsLandingStagesByKindActivityAndRadius) {
  struct Case {
    int kind;
    bool active;
    float radius;
    bool stage;
  };
  // Boat and stage lie 100 apart along x (1000 and 1100), so the radii 100 and 99 fall on either
  // side of an inclusive limit. The first two rows differ in kind alone: an inactive
  // kTfmbLandingStage is accepted, an inactive kFmbLandingStage is not.
  const Case cases[] = {
      {WaitingPoint::kTfmbLandingStage, false, 300.0f, true},
      {WaitingPoint::kFmbLandingStage, false, 300.0f, false},
      {WaitingPoint::kFmbLandingStage, true, 300.0f, true},
      {WaitingPoint::kFmbLandingStage, true, 100.0f, true},   // radius equal to the distance
      {WaitingPoint::kFmbLandingStage, true, 99.0f, false},
      {WaitingPoint::kBusStop, true, 300.0f, false},
  };
  for (const Case& c : cases) {
    EVehicle* boat = Boat(VisVector_cl(1000, 1000, 0));
    WaitingPoint* point = Stage(VisVector_cl(1100, 1000, 0), c.radius, c.kind, c.active);
    WaitingPoint* found = Role<VehicleRoleFMB>(boat).GetLandingStage();
    EXPECT_EQ(found == point, c.stage) << c.kind << " " << c.active << " " << c.radius;
    // Both go before the next case, otherwise a stage left from an earlier row could be found in
    // its place.
    gScene->RemoveActor(point);
    gScene->RemoveActor(boat);
  }
}

TEST_F(FireBoatAndLoader, AFireBoatFromAMapHasNoEffectsAndKeepsItsInstalledFlag) {
  EVehicle* boat = Boat();
  VehicleRoleFMB& fmb = Role<VehicleRoleFMB>(boat);
  EXPECT_TRUE(fmb.GetEffects().empty());
  EXPECT_FALSE(fmb.Update());
  EXPECT_FALSE(fmb.mInstalled);
  // A new boat starts with the flag off, so the true read into the second boat below can only have
  // come from the stream.
  fmb.mInstalled = true;
  auto stream = Roundtrip(fmb);
  EVehicle* other = Boat();
  ASSERT_TRUE(other->GetRole()->SerializeFrom(*stream));
  EXPECT_TRUE(Role<VehicleRoleFMB>(other).mInstalled);
  MemoryArchive empty;
  // A stream with nothing in it has to be reported as a failure, not read as a block of defaults.
  EXPECT_FALSE(other->GetRole()->SerializeFrom(empty));
  gScene->RemoveActor(other);
  gScene->RemoveActor(boat);
}

TEST_F(FireBoatAndLoader, BothRemoveTheRescueDogsTheyCarryWhenDestroyed) {
  for (int type : {VehicleRoleFMB::kType, VehicleRoleRL::kType}) {
    EVehicle* vehicle = type == VehicleRoleFMB::kType ? Boat() : Loader();
    // Room for two, so that the dog and the patient are both aboard when the role is told of the
    // destruction.
    vehicle->SetMaxTransports(2, false);
    EPerson* dog = Person(u"mod:Prototypes/Persons/Animals/rescuedog.z4p", vehicle->mPosition);
    EPerson* patient = Person(kCivilian, vehicle->mPosition);
    ASSERT_TRUE(dog->IsRescueDog()) << type;
    ASSERT_TRUE(vehicle->AddTransport(dog));
    ASSERT_TRUE(vehicle->AddTransport(patient));
    // The ids are copied first because OnDestroyed takes the dog out of the scene; from then on
    // its pointer must not be used, and the lookups go by id.
    const int32_t dogId = dog->mID, patientId = patient->mID;
    vehicle->GetRole()->OnDestroyed();
    EXPECT_EQ(gScene->GetPerson(dogId), nullptr) << type;
    EXPECT_NE(gScene->GetPerson(patientId), nullptr) << type;
    EXPECT_EQ(vehicle->GetRole()->mAuxObjects.GetCount(), 0);
    // Only the patient is left to remove here, the dog having gone with OnDestroyed.
    gScene->RemoveActor(patient);
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(FireBoatAndLoader, TheLoaderKeepsItsBucketAndBecomesCommandableWhenIdle) {
  EVehicle* vehicle = Loader();
  VehicleRoleRL& rl = Role<VehicleRoleRL>(vehicle);
  EXPECT_TRUE(rl.IsBucketUp());
  EXPECT_FALSE(rl.IsBucketMoving());
  rl.SetBucketMoving(true);
  rl.SetBucketUp(false);
  EXPECT_TRUE(rl.IsBucketMoving());
  EXPECT_FALSE(rl.IsBucketUp());
  vehicle->SetCommandable(false);
  // With an action in the list Update leaves the flag off; once Clear has emptied the list, the
  // next Update turns it on.
  vehicle->GetActionList()->Append(new LoaderBusy());
  rl.Update();
  EXPECT_FALSE(vehicle->GetCommandableFlag());
  vehicle->GetActionList()->Clear();
  rl.Update();
  EXPECT_TRUE(vehicle->GetCommandableFlag());
  // A wreck is left as it is.
  vehicle->SetCommandable(false);
  // The list is still empty here, so the destroyed flag alone keeps Update from making the vehicle
  // commandable.
  vehicle->mDestroyed = true;
  rl.Update();
  EXPECT_FALSE(vehicle->GetCommandableFlag());
  gScene->RemoveActor(vehicle);
}

TEST_F(FireBoatAndLoader, AFlaggedObstacleIsPushedAsideByALoaderWithItsBucketDown) {
  EVehicle* vehicle = Loader(VisVector_cl(0, 0, 0));
  VehicleRoleRL& rl = Role<VehicleRoleRL>(vehicle);
  // The crate lies 10 to the +y side of the loader's x axis, and that small offset decides to
  // which side it is pushed.
  EGenericObject* rubble = Crate(VisVector_cl(300, 10, 0), false);
  ASSERT_NE(rubble, nullptr);
  // Bucket up, or no flag: it blocks and stays.
  EXPECT_FALSE(rl.Bulldoze(rubble, 3));
  // The conditions are met one at a time: first neither holds, then the bucket is down without the
  // flag, and only with both does Bulldoze return true.
  rl.SetBucketUp(false);
  EXPECT_FALSE(rl.Bulldoze(rubble, 3));
  Expect(rubble->mPosition, VisVector_cl(300, 10, 0));
  rubble->SetFlag(OF_BULLDOZABLE);
  EXPECT_TRUE(rl.Bulldoze(rubble, 3));
  // Clear of the loader's path on the side it lay on.
  const float clear = vehicle->GetBoundingRadiusXY() + rubble->GetBoundingRadiusXY();
  // The loader stands at y = 0, so the crate's new y is the sum of both bounding radii: radii of
  // 200 and 50, say, would put it at 250. Its x stays at 300, as the push is purely sideways.
  EXPECT_NEAR(rubble->mPosition.y, clear, 0.01f);
  EXPECT_NEAR(rubble->mPosition.x, 300.0f, 0.01f);
  // With no obstacle there is nothing in the way, which counts as success.
  EXPECT_TRUE(rl.Bulldoze(nullptr, 0));
  gScene->RemoveActor(rubble);
  gScene->RemoveActor(vehicle);
}

TEST_F(FireBoatAndLoader, TheLoadersBlockRoundTripsAndACutOneFails) {
  EVehicle* vehicle = Loader();
  VehicleRoleRL& rl = Role<VehicleRoleRL>(vehicle);
  auto stream = Roundtrip(rl);
  // The size is in bits, and SetData below takes its length in bits too, so the block can be cut
  // inside a byte.
  const int bits = stream->GetSize();
  EVehicle* other = Loader();
  ASSERT_TRUE(other->GetRole()->SerializeFrom(*stream)) << console.All();
  EXPECT_FALSE(Role<VehicleRoleRL>(other).mInstalled);
  // Written afresh, because the first stream has already been read through by the other loader.
  auto whole = Roundtrip(rl);
  // Rounded up to whole bytes with one to spare: 13 bits give 20 / 8 = 2, plus 1 makes 3.
  std::vector<uint8_t> bytes(size_t(bits + 7) / 8 + 1);
  whole->GetData(bytes.data());
  // Runs from an empty block to one lacking just its last bit; each has to fail. The version
  // matches the written one, so only the missing bits can be the cause.
  for (int cut = 0; cut < bits; ++cut) {
    MemoryArchive part;
    part.SetVersion(EScene::kSaveStreamVersion);
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(other->GetRole()->SerializeFrom(part)) << cut;
  }
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

}  // namespace
