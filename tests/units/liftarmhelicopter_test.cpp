// The lift-arm helicopter: the lift arm at its rest place, the strap with
// the persons hanging below it, the ropes at the sides, the engineer drop
// test, destruction, and the save and network blocks with the hanging
// persons (always read, only applied to a known person).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actions/eaction.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "units/vehiclerolebh.h"
#include "world/eprototypemanager.h"

namespace {

// The role looks at the name of the running action to decide whether the strap or the rope winds.
// The tests therefore put a StrapAction with a chosen name into the vehicle's action list and
// drive the role with Update. A strap test goes through LowerStrapTo, repeated updates, RaiseStrap
// and HideStrap in that order. The save and network tests write from one helicopter and read into
// a second one in the same scene, so both resolve person ids to the same objects.
class StrapAction : public EAction {
 public:
  explicit StrapAction(const char* name) : mName(name) {}
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return mName; }
  // It never finishes, so it stays the current action until the list is cleared.
  int Update() override { return kRunning; }

 private:
  // Only the pointer is kept, so the name must outlive the action; the tests pass string literals.
  const char* mName;
};

// Builds helicopters with or without a lift arm, and makes the strap's prototype available before
// any test asks for it.
class LiftArmHelicopter : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    // The strap: a box of the bundled data under the strap's name.
    Put("base/Prototypes/Objects/ObjectChildren/fgr_t_strap01.z4p",
        ReadFile(SourcePath("data/base/Prototypes/Objects/Misc/box.z4p")));
    // The strap's file has to be in place before this call, which loads the prototype from it.
    EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kObjects, BLWString(VehicleRoleBH::kStrapPrototype));
  }
  EVehicle* Heli(bool withArm = true, const VisVector_cl& at = VisVector_cl(300, 0, 600)) {
    std::vector<Child> children{{u"dust", kSmall, VisVector_cl(0, 0, 0)}};
    // The arm has its own turn of 90 degrees, so tests can tell its rest rotation from the
    // vehicle's.
    if (withArm) children.push_back({u"LiftArm", kBox, VisVector_cl(20, 60, 30), Rz(90.0f)});
    EVehicle* vehicle = Make(Design(VehicleRoleBH::kType, children), at);
    EXPECT_NE(dynamic_cast<VehicleRoleBH*>(vehicle->GetRole()), nullptr);
    vehicle->SetPosition(at);
    return vehicle;
  }
  static VehicleRoleBH& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBH*>(vehicle->GetRole()); }
  static void Running(EVehicle* vehicle, const char* action) {
    // Clearing first leaves the named action as the only one; a null name just empties the list.
    vehicle->GetActionList()->Clear();
    if (action != nullptr) vehicle->GetActionList()->Append(new StrapAction(action));
  }
  // Makes an archive holding only the first bits of another, and leaves the source usable for the
  // next cut. Sizes are in bits: 20 bits need (20 + 7) / 8 = 3 bytes, and one spare byte makes 4.
  // The version is set anew because the part is a fresh archive.
  static std::unique_ptr<MemoryArchive> Cut(MemoryArchive& whole, int bits) {
    std::vector<uint8_t> bytes(size_t(whole.GetSize() + 7) / 8 + 1);
    whole.GetData(bytes.data());
    auto part = std::make_unique<MemoryArchive>();
    part->SetVersion(EScene::kSaveStreamVersion);
    part->SetData(bytes.data(), bits);
    return part;
  }
};

TEST_F(LiftArmHelicopter, TheLiftArmRidesAtItsRestPlace) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  ASSERT_NE(bh.GetLiftArm(), nullptr);
  // An arm without an entity passes, since the vehicle is then compared with itself.
  EXPECT_EQ(bh.GetLiftArm()->mEntity != nullptr ? bh.GetLiftArm()->mEntity->GetUserData() : vehicle,
            static_cast<void*>(vehicle));
  EXPECT_TRUE(bh.GetRopeStrip().Exists());
  EXPECT_TRUE(bh.GetStrapStrip().Exists());
  vehicle->SetRotation(Rz(90.0f));
  bh.Update();
  Expect(bh.GetLiftArm()->mPosition, vehicle->mPosition + Rz(90.0f) * VisVector_cl(20, 60, 30));
  // The vehicle's 90 degrees and the arm's own 90 add up to 180.
  Expect(bh.GetLiftArm()->mRotation, Rz(180.0f));
  gScene->RemoveActor(vehicle);
  // Without the child there is no arm to place.
  EVehicle* bare = Heli(false);
  EXPECT_EQ(Role(bare).GetLiftArm(), nullptr);
  // With no arm this call must simply return.
  Role(bare).PlaceLiftArm();
  gScene->RemoveActor(bare);
}

TEST_F(LiftArmHelicopter, TheStrapStopsWithinTwentyOfAHundredAboveItsPointAndCarriesTwoPersons) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  EPerson* first = Person(kCivilian, VisVector_cl(310, 5, 0));
  EPerson* second = Person(kCivilian, VisVector_cl(290, -5, 40));
  bh.LowerStrapTo(300, 0, 0, first);
  // The strap aims 100 above the given point, so a point at height 0 gives a target at 100.
  Expect(bh.mStrapTarget, VisVector_cl(300, 0, 100));
  Running(vehicle, "EActionEvacuatePerson");
  bool arrived = false;
  for (int step = 0; step < 200; ++step) {
    bh.Update();
    // Arrival is remembered once seen, whatever later updates report.
    arrived = arrived || bh.IsStrapAtTarget();
  }
  EXPECT_TRUE(arrived);
  // Anywhere from 80 to 120 counts as arrived.
  EXPECT_LE(std::fabs(bh.mStrapEnd.z - 100.0f), 20.0f);
  const float held = bh.mStrapLength;
  // Once within the band, a further update must not wind at all, hence the exact comparison.
  bh.Update();
  EXPECT_EQ(bh.mStrapLength, held);
  // The strap hangs from its side of the helicopter.
  Expect(bh.mStrapTop, vehicle->mPosition + VisVector_cl(-10, 80, 75));
  ASSERT_NE(bh.GetStrap(), nullptr);
  EXPECT_FALSE(bh.GetStrap()->IsFlagSet(OF_HIDDEN));
  Expect(bh.GetStrap()->mPosition, bh.mStrapEnd, 0.5f);
  EXPECT_TRUE(bh.GetStrapStrip().IsShown());
  // Whatever their own heights, the persons hang 115 below the strap.
  bh.RaiseStrap(first, second);
  // The persons started at heights 0 and 40, and one update brings both to the same level: a strap
  // end at 300 would put them at 185.
  bh.Update();
  for (EPerson* person : {first, second}) EXPECT_NEAR(person->mPosition.z, bh.mStrapEnd.z - 115.0f, 0.01f);
  // Only the height follows the strap; x and y stay as they were when the person was hung.
  EXPECT_NEAR(first->mPosition.x, 310.0f, 0.01f);
  EXPECT_NEAR(second->mPosition.y, -5.0f, 0.01f);
  bh.HideStrap();
  EXPECT_FALSE(bh.mStrapOut);
  EXPECT_TRUE(bh.GetStrap()->IsFlagSet(OF_HIDDEN));
  EXPECT_FALSE(bh.GetStrapStrip().IsShown());
  Running(vehicle, nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, OnlyTheLiftActionWindsTheRescueRopeHangingAtTheSide) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  bh.ShowRopeTo(VisVector_cl(300, 0, 0));
  Running(vehicle, "EActionLetDownOnRope");
  bh.Update();
  // The rope is shown but this action does not wind it, so its length stays zero.
  EXPECT_EQ(bh.mRopeLength, 0.0f);
  Running(vehicle, "EActionLiftWithRope");
  bh.Update();
  // One update under the lift action adds 10.
  EXPECT_NEAR(bh.mRopeLength, 10.0f, 1e-3f);
  // The rope hangs on the negative y side, opposite the strap's top at y 80.
  Expect(bh.mRopeTop, vehicle->mPosition + VisVector_cl(33, -55, 75));
  // The stretcher is checked only where it has an entity.
  if (bh.GetStretcherEntity() != nullptr) Expect(bh.GetStretcherEntity()->GetPosition(), bh.mRopeEnd);
  Running(vehicle, nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, WithoutAnEngineerOnBoardNoDropPlaceIsValid) {
  EVehicle* vehicle = Heli();
  vehicle->SetMaxPassengers(4, false);
  // There are seats but nobody aboard, so the refusal comes from the missing engineer.
  EXPECT_FALSE(Role(vehicle).IsValidEngineerDropPosition(nullptr, VisVector_cl(0, 0, 0)));
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, DestructionKillsTheStretcherPersonAndLetsTheHangingOnesGo) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  EPerson* lying = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* hanging = Person(kCivilian, VisVector_cl(0, 0, 0));
  bh.SetStretcherPerson(lying);
  // The person takes slot 0, which must be empty again after the destruction.
  bh.RaiseStrap(hanging, nullptr);
  bh.OnDestroyed();
  // A life below zero marks the person as dead.
  EXPECT_LT(lying->mLife, 0.0f);
  EXPECT_GT(hanging->mLife, 0.0f);
  EXPECT_EQ(bh.GetHanging(0), nullptr);
  EXPECT_EQ(bh.GetLiftArm(), nullptr);
  EXPECT_EQ(bh.GetStrap(), nullptr);
  // The arm and the strap are gone from the list too, not just from their getters.
  EXPECT_EQ(bh.mAuxObjects.GetCount(), 0);
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, TheSaveBlockFollowsTheHelicoptersAndEveryCutFails) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  // Only the second slot is filled, so a reader that swapped or packed the slots would be caught.
  bh.RaiseStrap(nullptr, person);
  bh.mStrapLength = 77.0f;
  bh.mRopeLength = 12.0f;
  // The lengths were set by hand, so the rope ends must be worked out again before they are saved
  // and compared.
  bh.UpdateRopes();
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(bh.SerializeTo(stream));
  const int bits = stream.GetSize();
  // The reader has no arm of its own, so the rest place checked below can only come from the
  // stream.
  EVehicle* other = Heli(false);
  VehicleRoleBH& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_TRUE(read.mStrapOut);
  EXPECT_EQ(read.mStrapLength, 77.0f);
  EXPECT_EQ(read.mRopeLength, 12.0f);
  EXPECT_EQ(read.mHanging[0], -1);
  EXPECT_EQ(read.mHanging[1], person->mID);
  Expect(read.mStrapEnd, bh.mStrapEnd);
  Expect(read.mLiftArmRestPosition, VisVector_cl(20, 60, 30));
  Expect(read.mLiftArmRestRotation, Rz(90.0f));
  // The first stream has been read to its end, so the block is written again for cutting.
  MemoryArchive whole;
  whole.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(bh.SerializeTo(whole));
  // The cut lengths are in bits and start at zero, so an empty block must fail as well.
  for (int cut = 0; cut < bits; cut += 11) EXPECT_FALSE(read.SerializeFrom(*Cut(whole, cut))) << cut;
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, HangingPersonsGoOnlyInFullUpdatesWithTheirPlace) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  Twin(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(40, 50, 60));
  bh.RaiseStrap(person, nullptr);
  EXPECT_EQ(bh.WriteNetUpdate(nullptr, 0), 2);
  // A light update announces nothing of the person: it stays pending.
  MemoryArchive light;
  bh.WriteNetUpdate(&light, 2);
  EXPECT_EQ(bh.WriteNetUpdate(nullptr, 0), 2);
  EVehicle* client = Heli();
  ASSERT_TRUE(Role(client).ReadNetUpdate(&light));
  // The strap's state does travel in the light update; only the persons are held back.
  EXPECT_TRUE(Role(client).mStrapOut);
  EXPECT_EQ(Role(client).mHanging[0], -1);
  // A full one carries the id, the position and the rotation.
  MemoryArchive full;
  EXPECT_EQ(bh.WriteNetUpdate(&full, 1), 1);
  EXPECT_EQ(bh.WriteNetUpdate(nullptr, 0), 0);
  // Moving the person away first proves that the place found afterwards came from the update.
  person->SetPosition(VisVector_cl(0, 0, 0));
  ASSERT_TRUE(Role(client).ReadNetUpdate(&full));
  EXPECT_EQ(Role(client).mHanging[0], person->mID);
  Expect(person->mPosition, VisVector_cl(40, 50, 60));
  gScene->RemoveActor(client);
  gScene->RemoveActor(vehicle);
}

TEST_F(LiftArmHelicopter, AHangingPersonUnknownHereIsReadPastAndNotApplied) {
  EVehicle* vehicle = Heli();
  VehicleRoleBH& bh = Role(vehicle);
  Twin(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(40, 50, 60));
  bh.RaiseStrap(nullptr, person);
  bh.mStrapLength = 200.0f;
  MemoryArchive full;
  ASSERT_EQ(bh.WriteNetUpdate(&full, 1), 1);
  // The client does not know the person: it still reads the whole record.
  const int32_t id = person->mID;
  // Host and client share one scene, so the person is removed after writing to make the id unknown
  // to the reader.
  gScene->RemoveActor(person);
  ASSERT_EQ(gScene->GetPerson(id), nullptr);
  EVehicle* client = Heli();
  ASSERT_TRUE(Role(client).ReadNetUpdate(&full));
  EXPECT_EQ(Role(client).mHanging[1], -1);
  // The strap length still arrives, so an unknown person does not spoil the rest of the update.
  EXPECT_EQ(Role(client).mStrapLength, 200.0f);
  EXPECT_EQ(full.GetBytesLeft(), 0);
  // The strap's state changes after the first send, giving the next update something new to carry.
  bh.mStrapOut = !bh.mStrapOut;
  MemoryArchive again;
  ASSERT_EQ(bh.WriteNetUpdate(&again, 1), 1);
  // Here every single bit length is tried, so a cut inside any field must be noticed.
  for (int cut = 0; cut < again.GetSize(); ++cut)
    EXPECT_FALSE(Role(client).ReadNetUpdate(Cut(again, cut).get())) << cut;
  gScene->RemoveActor(client);
  gScene->RemoveActor(vehicle);
}

}  // namespace
