// The light mast: the part on the vehicle, the mast animations with the
// event for the clients, the lights, no mast at all, and its save block.
#include <gtest/gtest.h>

#include <string>

#include "tests/units/superstructurefixture.h"
#include "units/mpplayrwlightanimationevent.h"
#include "units/vehiclerolerw.h"

namespace {

// The tests build a vehicle with or without a mast child and drive its role directly or through
// the network event. FakeGame::Mode is shared state that decides the part played: 3 queues events
// as a host and 6 obeys them as a client. A test that changes it sets it back to 0 before removing
// the vehicle.
class LightMast : public SuperstructureFixture {
 protected:
  EVehicle* Mast(bool withMast = true) {
    std::vector<Child> children;
    if (withMast) children.push_back({u"SpotLight", kSmall, VisVector_cl(-150, 0, 220)});
    EVehicle* vehicle = Make(Design(VehicleRoleRW::kType, children), VisVector_cl(500, 0, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleRW::kType);
    return vehicle;
  }
  static VehicleRoleRW& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleRW*>(vehicle->GetRole()); }
};

TEST_F(LightMast, TheMastRidesOnTheVehicleAndRisesWithItsAnimation) {
  EVehicle* vehicle = Mast();
  VehicleRoleRW& rw = Role(vehicle);
  ASSERT_NE(rw.GetMast(), nullptr);
  EXPECT_EQ(rw.mAuxObjects.GetCount(), 1);
  vehicle->SetRotation(Rz(90.0f));
  rw.Update();
  Expect(rw.GetMast()->mPosition, vehicle->mPosition + Rz(90.0f) * VisVector_cl(-150, 0, 220));
  Expect(rw.GetMast()->mRotation, Rz(90.0f));
  // A host in a running session tells its clients.
  rw.GetMast()->mAnimationRestart = false;
  FakeGame::Mode() = 3;
  // The restart flag was cleared just before, so finding it set proves that this call started the
  // animation.
  rw.PlayMastAnimation(0);
  EXPECT_TRUE(rw.GetMast()->mAnimationRestart);  // started at once
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  auto* event = static_cast<MPPlayRwLightAnimationEvent*>(FakeGame::Queued()[0].get());
  EXPECT_EQ(event->mVehicleId, vehicle->mID);
  EXPECT_EQ(event->mValue, 0);
  rw.PlayMastAnimation(7);  // no such value
  EXPECT_EQ(FakeGame::Queued().size(), 1u);
  FakeGame::Mode() = 0;
  rw.SetLightOn(true);
  EXPECT_TRUE(rw.mLightOn);
  gScene->RemoveActor(vehicle);
}

TEST_F(LightMast, TheClientFollowsTheHostsEventOnly) {
  EVehicle* vehicle = Mast();
  MPPlayRwLightAnimationEvent event(vehicle->mID, 0);
  // The sender is right, but in mode 0 the event must change nothing.
  event.Execute(MPEvent::kHost);  // not a client
  EXPECT_FALSE(Role(vehicle).mLightOn);
  FakeGame::Mode() = 6;
  // Now a client, but the sender is not the host, so the event is still ignored.
  event.Execute(2);
  EXPECT_FALSE(Role(vehicle).mLightOn);
  event.Execute(MPEvent::kHost);
  // Value 0 raises the mast and turns the light on; value 1 below turns it off again.
  EXPECT_TRUE(Role(vehicle).mLightOn);
  MPPlayRwLightAnimationEvent lower(vehicle->mID, 1);
  lower.Execute(MPEvent::kHost);
  EXPECT_FALSE(Role(vehicle).mLightOn);
  MPPlayRwLightAnimationEvent nobody(99999, 0);
  // No vehicle has this id, so the event must end without effect.
  nobody.Execute(MPEvent::kHost);
  FakeGame::Mode() = 0;
  // The event's record.
  MemoryArchive stream;
  ASSERT_TRUE(lower.Write(stream));
  MPPlayRwLightAnimationEvent read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mVehicleId, vehicle->mID);
  EXPECT_EQ(read.mValue, 1);
  MemoryArchive empty;
  // A record with nothing in it must be refused.
  EXPECT_FALSE(read.Read(empty));
  gScene->RemoveActor(vehicle);
}

TEST_F(LightMast, WithoutAMastNothingMovesAndTheLightStateStillFollows) {
  EVehicle* vehicle = Mast(false);
  VehicleRoleRW& rw = Role(vehicle);
  EXPECT_EQ(rw.GetMast(), nullptr);
  FakeGame::Mode() = 3;
  rw.PlayMastAnimation(0);
  // In the same mode a vehicle with a mast queues an event; without one there is nothing to
  // announce.
  EXPECT_TRUE(FakeGame::Queued().empty());
  FakeGame::Mode() = 0;
  rw.Update();
  rw.SetLightOn(true);
  EXPECT_TRUE(rw.mLightOn);
  gScene->RemoveActor(vehicle);
}

TEST_F(LightMast, TheSaveBlockRoundTripsAndACutOneFails) {
  EVehicle* vehicle = Mast();
  Role(vehicle).SetLightOn(true);
  WriteArchive("rw.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(Role(vehicle).SerializeTo(out)); });
  // The light is off on a new vehicle, so finding it on after the read shows that the state was
  // restored.
  EVehicle* other = Mast();
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "rw.sav", 280));
  ASSERT_TRUE(Role(other).SerializeFrom(in));
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_TRUE(Role(other).mLightOn);
  const std::string whole = ReadFile("rw.sav");
  // Each length from one byte short down to 9 is tried.
  for (size_t cut = whole.size() - 1; cut > 8; --cut) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(Role(other).SerializeFrom(part)) << cut;
  }
  EXPECT_TRUE(console.Mentions("VehicleRoleRW of vehicle"));
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

}  // namespace
