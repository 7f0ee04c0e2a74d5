// The transport's unloading: the surplus units and every helicopter put
// straight into their areas, the rest by the rear ramp one every 2 s,
// vehicles first, each sent to its area; the finished unloading answers
// done and takes its ramp object away; the block keeps phase and ramp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionunloadtransevac.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroletlf.h"
#include "units/vehicleroletransevac.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"
#include "world/scenelink.h"

namespace unloadtransevac_test {

// Loads a transporter with vehicles and persons, runs its unloading action in steps of 0.25 s and
// follows where each unit ends up and when. The fixture builds the named target areas the action
// looks for and counts aborts through a hook into a static counter. The role's unit counts show
// who is still aboard, and the hidden flag shows which vehicles have been set down. The last test
// covers refusal, the mapping from vehicle type to department, and the saved block.
struct UnloadAborts {
  static int& Count() {
    static int count = 0;
    return count;
  }
};

class UnloadTransEvac : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    // The counter is static, so it starts from 0 again for each test.
    UnloadAborts::Count() = 0;
    SceneLink& link = GetSceneLink();
    link.transEvacMenu = nullptr;
    link.stepLength = [] { return 0.25f; };
    link.onAbortAction = [](const char*, ActionCallback*) { ++UnloadAborts::Count(); };
    // Each area is a virtual object with one of the action's own area names, since a scene without
    // them would give the units nowhere to go. The ASSERT may return early from here because SetUp
    // returns void.
    for (int i = 0; i < EActionUnloadTransEvac::kAreas; ++i) {
      EVirtualObject* area = gScene->CreateVirtualObject();
      ASSERT_NE(area, nullptr);
      area->SetName(BLWString(EActionUnloadTransEvac::kAreaNames[i]));
      const VisVector_cl c = AreaPoint(i);
      Polygon square;
      for (const VisVector_cl& corner : {VisVector_cl(-100, -100, 0), VisVector_cl(100, -100, 0), VisVector_cl(100, 100, 0),
                                         VisVector_cl(-100, 100, 0)})
        square.AddVertex(c.x + corner.x, c.y + corner.y, c.z + corner.z);
      area->SetPolygon(square);
      // The bounding box is set by hand from the same polygon so that box and outline agree.
      area->mBox = square.GetBoundingBox();
    }
  }
  void TearDown() override {
    // The hook is removed before the base teardown, so that actions ended while the scene is
    // cleared are not counted.
    GetSceneLink().onAbortAction = nullptr;
    SuperstructureFixture::TearDown();
  }
  // The areas lie in a row 1500 apart: area 0 at x = -6000, area 1 at -4500, area 3 at -1500.
  static VisVector_cl AreaPoint(int i) { return VisVector_cl(-6000.0f + 1500.0f * i, 5000.0f, 0.0f); }
  // The design adds a turbine and a door part; the door sits at x = -300, at the rear, where the
  // ramp belongs.
  EVehicle* Transporter() {
    return Make(Design(VehicleRoleTransEvac::kType, {{u"turbine", kSmall, VisVector_cl(0, 0, 300)},
                                                    {u"DummyDoor", kBox, VisVector_cl(-300, 0, 0)}}),
                VisVector_cl(2000, 0, 0));
  }
  // The cast is unchecked and the role is dereferenced, so this may be called only with a vehicle
  // that came from Transporter and is not null.
  static VehicleRoleTransEvac& Role(EVehicle* vehicle) {
    return *static_cast<VehicleRoleTransEvac*>(vehicle->GetRole());
  }
  // The behaviour picks the kind of squad member: the tests use 2 for the police officer and 1 for
  // the firefighter.
  EPerson* Squad(int behaviour) {
    EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
    if (person == nullptr) return nullptr;
    person->SetRole(ROLE_SQUAD, false);
    person->SetBehaviour(behaviour);
    return person;
  }
  // Height is left out, so a unit's distance from its area does not depend on the ground level or
  // its own origin.
  static float GroundDistance(const EGenericObject* a, const VisVector_cl& b) {
    const float dx = a->mPosition.x - b.x, dy = a->mPosition.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
};

TEST_F(UnloadTransEvac, TheSurplusGoesStraightToItsAreasAndTheRestLeavesByTheRampOneEveryTwoSeconds) {
  EVehicle* transporter = Transporter();
  ASSERT_NE(transporter, nullptr);
  VehicleRoleTransEvac& role = Role(transporter);
  // Slot order: two ambulances, a police car, the police helicopter, a fire engine.
  std::vector<EVehicle*> vehicles;
  for (int type : {20, 21, 14, 16, 5}) {
    // The vector's size before the push spaces the vehicles: y is -3000 for the first, -3600 for
    // the second, down to -5400 for the fifth.
    vehicles.push_back(Make(Design(type, {}), VisVector_cl(0, -3000.0f - 600.0f * vehicles.size(), 0)));
    ASSERT_NE(vehicles.back(), nullptr);
    ASSERT_TRUE(role.AddVehicle(vehicles.back()));
  }
  ASSERT_TRUE(vehicles[3]->IsHelicopter());
  EPerson* officer = Squad(2);
  EPerson* firefighter = Squad(1);
  ASSERT_NE(officer, nullptr);
  ASSERT_NE(firefighter, nullptr);
  ASSERT_TRUE(role.AddPerson(officer));
  ASSERT_TRUE(role.AddPerson(firefighter));
  transporter->ClearActions();
  ASSERT_NE(transporter->PushActionUnloadTransEvac(ACTION_NEWLIST), nullptr);

  // A single step must already place the surplus: 5 vehicles and 2 persons go in, and 1 vehicle
  // and 2 persons remain for the ramp.
  transporter->GetActionList()->Update();
  // Four vehicles (the helicopter the last of them) stand in their areas.
  EXPECT_EQ(role.GetNumVehicles(), 1);
  EXPECT_EQ(role.GetNumPersons(), 2);
  // Index into the areas for each of the first four vehicles: both ambulances go to area 0, the
  // police car and the helicopter to area 1.
  const int areaOf[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(vehicles[i]->mHidden);
    // The limit of 500 is less than half the 1500 between areas, so a unit in a neighbouring area
    // cannot pass.
    EXPECT_LT(GroundDistance(vehicles[i], AreaPoint(areaOf[i])), 500.0f);
  }
  EXPECT_TRUE(vehicles[4]->mHidden);
  // The ramp: the fire engine after 2.5 s, then a person every 2 s.
  std::vector<int> leftAt;
  // One Update has already run, so the call made at loop value step is number step + 1, and that
  // number is what gets recorded.
  int step = 1;
  int result = UPDATE_RUNNING;
  auto* unload = static_cast<EActionUnloadTransEvac*>(transporter->GetActionList()->GetHead());
  // The ramp by its id: the object is deleted with the action.
  int32_t rampId = -1;
  for (; step < 100 && transporter->HasAnyAction(); ++step) {
    const int before = role.GetNumVehicles() + role.GetNumPersons();
    result = transporter->GetActionList()->Update();
    // HasAnyAction has to come first: once the last Update has ended the action, unload points to
    // a deleted object.
    if (transporter->HasAnyAction() && unload->mDoorObject != nullptr) rampId = unload->mDoorObject->mID;
    if (role.GetNumVehicles() + role.GetNumPersons() < before) leftAt.push_back(step + 1);
  }
  // The gaps are 9 and 8 steps, which is 2.25 s and 2 s at 0.25 s a step.
  EXPECT_EQ(leftAt, (std::vector<int>{13, 22, 30}));
  EXPECT_EQ(result, UPDATE_DONE) << "a finished unloading is done, not aborted";
  EXPECT_EQ(UnloadAborts::Count(), 0);
  EXPECT_FALSE(vehicles[4]->mHidden);
  EXPECT_TRUE(vehicles[4]->HasAnyAction()) << "sent on to its area";
  EXPECT_TRUE(officer->HasAnyAction());
  EXPECT_TRUE(firefighter->HasAnyAction());
  // Without this check, a ramp that was never made would also pass the lookup below.
  ASSERT_NE(rampId, -1);
  EXPECT_EQ(gScene->GetObject(rampId), nullptr) << "the ramp object leaves with the action";
}

TEST_F(UnloadTransEvac, AFireEngineSetDownInItsAreaTurnsItsRoofCannonWithIt) {
  EVehicle* transporter = Transporter();
  ASSERT_NE(transporter, nullptr);
  // The transporter is turned by 30 degrees so that its heading shows up in the expected cannon
  // rotation.
  transporter->SetRotation(Rz(30.0f));
  VehicleRoleTransEvac& role = Role(transporter);
  // The cannon engine first, three more behind it: the engine is set down at once.
  std::vector<EVehicle*> vehicles;
  for (int type : {VehicleRoleTLF::kType, 20, 21, 14}) {
    std::vector<Child> children;
    if (type == VehicleRoleTLF::kType) children.push_back({u"cannon", kBox, VisVector_cl(0, 0, 200)});
    vehicles.push_back(Make(Design(type, children), VisVector_cl(0, -3000.0f - 600.0f * vehicles.size(), 0)));
    ASSERT_NE(vehicles.back(), nullptr);
    ASSERT_TRUE(role.AddVehicle(vehicles.back()));
  }
  auto* cannon = dynamic_cast<VehicleRoleCannon*>(vehicles[0]->GetRole());
  ASSERT_NE(cannon, nullptr);
  ASSERT_NE(cannon->GetPart(), nullptr);
  // The cannon starts at -70 degrees, an angle unlike the expected one, so a cannon left alone
  // would fail the check.
  cannon->GetPart()->SetRotation(Rz(-70.0f));
  transporter->ClearActions();
  ASSERT_NE(transporter->PushActionUnloadTransEvac(ACTION_NEWLIST), nullptr);
  transporter->GetActionList()->Update();
  ASSERT_FALSE(vehicles[0]->mHidden) << "set down in the first step";
  EXPECT_LT(GroundDistance(vehicles[0], AreaPoint(3)), 500.0f);
  // The cannon must take the transporter's heading turned half round, 30 + 180 = 210 degrees; its
  // earlier -70 does not enter.
  const VisMatrix3x3_cl turned = Rz(30.0f) * Rz(180.0f);
  Expect(cannon->GetPart()->mRotation, turned, 0.001f);
  // Another vehicle set down the same way keeps no cannon to turn.
  EXPECT_EQ(dynamic_cast<VehicleRoleCannon*>(vehicles[1]->GetRole()), nullptr);
}

TEST_F(UnloadTransEvac, AnotherVehicleIsRefusedAndTheBlockKeepsThePhaseAndTheRamp) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(0, 3000, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->PushActionUnloadTransEvac(ACTION_NEWLIST), nullptr);
  // The push itself succeeds for a vehicle of another role; the refusal comes with the first
  // Update.
  EXPECT_EQ(car->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_EQ(EActionUnloadTransEvac::VehicleDepartment(101), 2);
  EXPECT_EQ(EActionUnloadTransEvac::VehicleDepartment(200), 3);
  EXPECT_EQ(EActionUnloadTransEvac::VehicleDepartment(300), 1);
  // 24 and 25 mark an edge: 24 still belongs to department 0, while 25 has none and gives -1.
  EXPECT_EQ(EActionUnloadTransEvac::VehicleDepartment(24), 0);
  EXPECT_EQ(EActionUnloadTransEvac::VehicleDepartment(25), -1);

  EVehicle* transporter = Transporter();
  ASSERT_NE(transporter, nullptr);
  EActionUnloadTransEvac unload;
  ASSERT_TRUE(unload.SetOwner(transporter));
  unload.mState = 3;
  unload.mElapsed = 1.25f;
  // The car serves as the ramp object here. It has to be in the scene still when the block is
  // read, as the copy must come back with the same pointer.
  unload.mDoorObject = car;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(unload.SerializeTo(out));
  // A ramp object leaves with its action, so the pointer is cleared here, and in the copy at the
  // end, to keep the car from being removed along with either of them.
  unload.mDoorObject = nullptr;
  EActionUnloadTransEvac copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(copy.SerializeFrom(in));
  EXPECT_EQ(copy.mState, 3);
  EXPECT_FLOAT_EQ(copy.mElapsed, 1.25f);
  EXPECT_EQ(copy.mDoorObject, car);
  copy.mDoorObject = nullptr;
}

}  // namespace unloadtransevac_test
