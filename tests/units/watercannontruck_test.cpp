// The water-cannon truck: whom it may spray, the range's edge, its turn and
// fixed stream elevations (45 degrees giving 50), switching the water off,
// and its save block and delta.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolewaw.h"
#include "world/ewaterjet.h"

namespace {

// Every test here builds its truck with Truck(), reaches the cannon's role through Role() and,
// where it needs somebody to spray, mostly places persons with At(). At() measures from the cannon
// part's current position, so the tests call PlaceCannon() before it. Update() then drives target
// choice, turning and the jet, while some tests call FindTarget(), TurnTowards() or
// StreamElevation() directly to check one stage alone.
class WaterCannonTruck : public SuperstructureFixture {
 protected:
  EVehicle* Truck() {
    EVehicle* vehicle = Make(Design(VehicleRoleWAW::kType, {{u"Cannon", kCrateModel, VisVector_cl(50, 0, 250)}}));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleWAW::kType);
    return vehicle;
  }
  // The cast is unchecked. It relies on the vehicle type that Truck() has compared with
  // VehicleRoleWAW::kType.
  static VehicleRoleWAW& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleWAW*>(vehicle->GetRole()); }
  // A person of the prototype at the distance from the cannon, along the heading.
  EPerson* At(VehicleRoleWAW& truck, const char16_t* file, float distance, float heading = 0.0f) {
    // Degrees to radians: a heading of 90 gives about 1.5708, which puts the person along +y from
    // the cannon.
    const float a = heading * 0.017453292f;
    const VisVector_cl from = truck.GetPart()->mPosition;
    EPerson* person = Person(file, from);
    person->mPosition = VisVector_cl(from.x + distance * std::cos(a), from.y + distance * std::sin(a), from.z);
    return person;
  }
};

TEST_F(WaterCannonTruck, ItSpraysTheNearestPersonItMaySpray) {
  EVehicle* vehicle = Truck();
  VehicleRoleWAW& truck = Role(vehicle);
  truck.PlaceCannon();
  const struct {
    const char* name;
    void (*make)(EPerson&);
  } skipped[] = {
      {"injured", [](EPerson& p) { p.mState = EPerson::PERSONSTATE_INJURED; }},
      {"arrested", [](EPerson& p) { p.mArrested = true; }},
      {"carried", [](EPerson& p) { p.mCarrierID = 12345; }},
  };
  // The injured, arrested and carried persons stand at 100, 120 and 140, all nearer than the
  // civilian at 400. A missing exclusion would therefore change the chosen target.
  float distance = 100.0f;
  for (const auto& s : skipped) {
    EPerson* person = At(truck, kCivilian, distance);
    s.make(*person);
    distance += 20.0f;
  }
  // The loop has left distance at 160, so the firefighter stands there and the dog at 170, still
  // in front of the first permitted civilian.
  At(truck, kFirefighter, distance);  // a squad member
  At(truck, u"mod:Prototypes/Persons/Animals/rescuedog.z4p", distance + 10.0f);  // the squad's dog
  EPerson* civilian = At(truck, kCivilian, 400.0f);
  At(truck, kCivilian, 500.0f);
  truck.SetWaterOn(true);
  vehicle->GetRole()->Update();
  EXPECT_EQ(truck.GetTarget(), civilian);
  // Not while busy or without water: none (-1).
  vehicle->PushActionWait(ACTION_APPEND, 5.0f);
  // The queued wait makes the truck busy, and one Update() drops the target it held.
  truck.Update();
  EXPECT_EQ(truck.mTargetId, -1);
  // The wait has to go first, or the next check could pass because the truck is busy and not
  // because its water is off.
  vehicle->ClearActions();
  truck.SetWaterOn(false);
  truck.Update();
  EXPECT_EQ(truck.mTargetId, -1);
  gScene->RemoveActor(vehicle);
}

// The range test is strict: at 750 the person is out, at 749 in. FindTarget() is called directly,
// so neither the water switch nor the cannon's turn plays a part.
TEST_F(WaterCannonTruck, APersonExactlyAtTheRangeIsNoTarget) {
  EVehicle* vehicle = Truck();
  VehicleRoleWAW& truck = Role(vehicle);
  truck.PlaceCannon();
  EPerson* person = At(truck, kCivilian, 750.0f);
  truck.FindTarget();
  EXPECT_EQ(truck.GetTarget(), nullptr);
  person->mPosition.x -= 1.0f;
  truck.FindTarget();
  EXPECT_EQ(truck.GetTarget(), person);
  gScene->RemoveActor(vehicle);
}

// The bands include their lower bound: below 25 gives 25, from 25 to just under 50 gives 50, and
// from 50 upwards gives 75. The cases sit on both sides of each bound. Exact float comparison
// works because the results are fixed values, not computed ones.
TEST_F(WaterCannonTruck, TheStreamTakesOneOfThreeElevations) {
  const struct {
    float e, elevation;
  } cases[] = {{0, 25}, {24.9f, 25}, {25, 50}, {35.26f, 50}, {49.9f, 50}, {50, 75}, {80, 75}};
  for (const auto& c : cases) EXPECT_EQ(VehicleRoleWAW::StreamElevation(c.e), c.elevation) << c.e;
}

TEST_F(WaterCannonTruck, ATarget45DegreesAboveTheNozzleGetsElevation50AndTheWaterOffStopsTheJet) {
  EVehicle* vehicle = Truck();
  VehicleRoleWAW& truck = Role(vehicle);
  truck.PlaceCannon();
  EPerson* person = At(truck, kCivilian, 300.0f);
  // With no resistance left, a hit by the water can show in the energy count or the health checked
  // below.
  for (float& resistance : person->mResistance) resistance = 0.0f;
  const float health = person->mHealth;
  truck.SetWaterOn(true);
  // Aimed straight ahead already; the person 45 degrees above the nozzle.
  for (int i = 0; i < 3; ++i) {
    truck.Update();
    // The person is moved after each Update(), so the second and third passes see the new place.
    // Equal offsets of 300 ahead and 300 up give 45 degrees, which falls in the band from 25 to 50
    // and so launches at 50. An active jet's own start is preferred as the reference point.
    const VisVector_cl nozzle = truck.GetWaterJet()->mActive ? truck.GetWaterJet()->mStart : truck.mNozzle;
    person->mPosition = VisVector_cl(nozzle.x + 300.0f, nozzle.y, nozzle.z + 300.0f);
  }
  ASSERT_TRUE(truck.GetWaterJet()->mActive);
  EXPECT_EQ(truck.GetWaterJet()->mLaunchAngle, 50.0f);
  EXPECT_TRUE(person->GetReceivedEnergyCount() > 0 || person->mHealth < health);
  // Switching off only takes effect here through the following Update(), which ends the jet and
  // leaves no sound handle.
  truck.SetWaterOn(false);
  truck.Update();
  EXPECT_FALSE(truck.GetWaterJet()->mActive);
  EXPECT_EQ(truck.mSound, 0);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannonTruck, TheCannonSwivelsFiveDegreesAStepWithoutPitching) {
  EVehicle* vehicle = Truck();
  VehicleRoleWAW& truck = Role(vehicle);
  truck.PlaceCannon();
  // Straight to the side for a 90 degree turn, and 200 higher, so that a cannon which also tilted
  // would show a pitch.
  const VisVector_cl at = truck.GetPart()->mPosition + VisVector_cl(0, 500, 200);
  // Counts the calls that return false, that is, those still turning. The limit of 40 ends the
  // loop if the cannon never reports itself aimed.
  int steps = 0;
  while (!truck.TurnTowards(at) && steps < 40) ++steps;
  EXPECT_EQ(steps, 18);  // 90 degrees: 18 steps of 5, then aimed
  const VisVector_cl hpr = VisMath_cl::MatrixToEuler(truck.GetPart()->mRotation);
  EXPECT_NEAR(hpr.x, 90.0f, 0.01f);
  EXPECT_NEAR(hpr.y, 0.0f, 0.01f);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannonTruck, TheSaveBlockRoundTripsAndEveryCutFails) {
  EVehicle* vehicle = Truck();
  VehicleRoleWAW& truck = Role(vehicle);
  truck.PlaceCannon();
  EPerson* person = At(truck, kCivilian, 300.0f);
  truck.SetWaterOn(true);
  truck.Update();
  ASSERT_EQ(truck.GetTarget(), person);
  // The range and the rotation are changed from what the truck started with, so finding them in
  // the second truck shows that they came from the archive.
  truck.mRange = 700.0f;
  truck.GetPart()->SetRotation(Rz(12.0f));
  WriteArchive("waw.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(truck.SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "waw.sav", 280));
  EVehicle* other = Truck();
  VehicleRoleWAW& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(in)) << console.All();
  // Reading must use up exactly what was written. A leftover would put whatever follows the block
  // in a longer save out of step.
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_TRUE(read.mWaterOn);
  EXPECT_EQ(read.GetTarget(), person);
  EXPECT_EQ(read.mRange, 700.0f);
  Expect(read.mCannonOffset, VisVector_cl(50, 0, 250));
  EXPECT_NEAR(VisMath_cl::MatrixToEuler(read.GetPart()->mRotation).x, 12.0f, 0.01f);
  const std::string whole = ReadFile("waw.sav");
  // Starts one byte short of the whole and drops 7 bytes a time. The smallest cut tried is at
  // least 9, so the unsigned counter ends at 2 or more and cannot wrap. Each shortened file must
  // still open, so the failure has to come from SerializeFrom().
  for (size_t cut = whole.size() - 1; cut > 8; cut -= 7) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(read.SerializeFrom(part)) << cut;
  }
  EXPECT_TRUE(console.Mentions("VehicleRoleWAW of vehicle"));
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannonTruck, TheDeltaSendsTheTargetAndTheWater) {
  EVehicle* host = Truck();
  EVehicle* client = Truck();
  Twin(host);
  Twin(client);
  VehicleRoleWAW& sender = Role(host);
  // With a null stream the call just reports whether there is something to send: 0 for nothing,
  // and 2 once the target and water have changed. That value is passed back with the real stream.
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 0);
  EPerson* person = Person(kCivilian, VisVector_cl(300, 0, 0));
  sender.mTargetId = person->mID;
  sender.SetWaterOn(true);
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(sender.WriteNetUpdate(&stream, 2), 1);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&stream));
  EXPECT_EQ(Role(client).GetTarget(), person);
  EXPECT_TRUE(Role(client).mWaterOn);
  // Writing to the stream has settled the change, whereas the earlier query with a null stream had
  // left it pending.
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 0);
  MemoryArchive empty;
  EXPECT_FALSE(Role(client).ReadNetUpdate(&empty));
}

}  // namespace
