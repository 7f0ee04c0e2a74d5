// The decontamination vehicle: the cycle of 10 s restarted by each entry,
// held back on a path, the persons clean and leaving, the bar's lengths,
// and its blocks.
#include <gtest/gtest.h>

#include <string>

#include "actions/eactionleavecar.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehicleroledekonp.h"
#include "world/epath.h"

namespace {

// These tests put contaminated persons into a vehicle and step its role directly, 0.05 s at a
// time, to check when the cycle ends and what it leaves behind. Enter() boards a person and starts
// the cycle, and Run() advances it until the role cleans the persons and sends them out. The bar
// is checked as plain arithmetic, and the blocks by writing one role's state and reading it into
// another.
class Decontamination : public SuperstructureFixture {
 protected:
  EVehicle* Dekon() {
    EVehicle* vehicle = Make(Design(VehicleRoleDekonP::kType, {}), VisVector_cl(500, 0, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleDekonP::kType);
    vehicle->SetMaxTransports(4, false);
    return vehicle;
  }
  static VehicleRoleDekonP& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleDekonP*>(vehicle->GetRole()); }
  // A contaminated civilian put into the vehicle, as the boarding action does.
  EPerson* Enter(EVehicle* vehicle) {
    EPerson* person = Person(kCivilian, vehicle->mPosition + VisVector_cl(0, 200, 0));
    person->Contaminate(0);
    person->Contaminate(2);
    EXPECT_TRUE(vehicle->AddTransport(person));
    Role(vehicle).StartDecontamination();
    return person;
  }
  // Steps of 0.05 s.
  static void Run(EVehicle* vehicle, int steps) {
    for (int i = 0; i < steps; ++i) Role(vehicle).Update();
  }
};

TEST_F(Decontamination, TwoPersonsEntering6sApartLeaveClean10sAfterTheSecond) {
  EVehicle* vehicle = Dekon();
  EPerson* first = Enter(vehicle);
  Run(vehicle, 120);  // 6 s
  EXPECT_TRUE(Role(vehicle).mDecontaminating);
  EPerson* second = Enter(vehicle);
  // 199 steps are 9.95 s. The first person has been inside for almost 16 s by then and is still
  // contaminated, because the second entry set the time back for both.
  Run(vehicle, 199);  // just short of 10 s after the second
  EXPECT_TRUE(Role(vehicle).mDecontaminating);
  EXPECT_TRUE(first->IsContaminated());
  // Two steps and not one, since 0.05 has no exact float value and the sum after 200 steps may
  // fall just short of 10.
  Run(vehicle, 2);
  EXPECT_FALSE(Role(vehicle).mDecontaminating);
  for (EPerson* person : {first, second}) {
    EXPECT_FALSE(person->IsContaminated());
    EXPECT_TRUE(person->IsCurrentAction(EActionLeaveCar::kClassName));
  }
  EXPECT_EQ(Role(vehicle).mSound, 0);
  EXPECT_EQ(Role(vehicle).GetBar(), nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(Decontamination, OnAPathThePersonsStayInsideUntilThePathEnds) {
  EVehicle* vehicle = Dekon();
  EPerson* person = Enter(vehicle);
  EPath path;
  vehicle->mObjectPath = &path;
  // 15 s, well past the cycle. The time is not lost while the path holds the persons back: one
  // step after the path ends is enough to finish.
  Run(vehicle, 300);
  EXPECT_TRUE(Role(vehicle).mDecontaminating);
  EXPECT_TRUE(person->IsContaminated());
  // The path is a local of this test, so the vehicle must not keep pointing at it.
  vehicle->mObjectPath = nullptr;
  Run(vehicle, 1);
  EXPECT_FALSE(Role(vehicle).mDecontaminating);
  EXPECT_FALSE(person->IsContaminated());
  gScene->RemoveActor(vehicle);
}

TEST_F(Decontamination, TheBarGrowsTo40PixelsOver10Seconds) {
  const struct {
    float time, length;
  } cases[] = {{0, 0}, {5, 20}, {10, 40}, {12, 40}};
  for (const auto& c : cases) {
    const VehicleRoleDekonP::Bar bar = VehicleRoleDekonP::BarAt(300, 200, c.time);
    EXPECT_FLOAT_EQ(bar.fill[2] - bar.fill[0], c.length) << c.time;
    EXPECT_FLOAT_EQ(bar.fill[0], 280.0f);
    EXPECT_FLOAT_EQ(bar.fill[1], 196.0f);
    EXPECT_FLOAT_EQ(bar.fill[3], 204.0f);
    EXPECT_FLOAT_EQ(bar.frame[0], 279.0f);
    EXPECT_FLOAT_EQ(bar.frame[2], 321.0f);
    EXPECT_FLOAT_EQ(bar.frame[1], 195.0f);
    EXPECT_FLOAT_EQ(bar.frame[3], 205.0f);
  }
}

TEST_F(Decontamination, ItsBlocksRoundTripAndACutOneFails) {
  EVehicle* vehicle = Dekon();
  Enter(vehicle);
  Run(vehicle, 30);
  WriteArchive("dekon.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(Role(vehicle).SerializeTo(out)); });
  EVehicle* other = Dekon();
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "dekon.sav", 280));
  ASSERT_TRUE(Role(other).SerializeFrom(in));
  EXPECT_TRUE(Role(other).mDecontaminating);
  // 30 steps of 0.05 s.
  EXPECT_NEAR(Role(other).mCycleTime, 1.5f, 0.001f);
  const std::string whole = ReadFile("dekon.sav");
  // The cuts stop at 9 bytes, because the archive itself still has to open for the role's own
  // reading to be what fails.
  for (size_t cut = whole.size() - 1; cut > 8; --cut) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(Role(other).SerializeFrom(part)) << cut;
  }
  // The delta: the state must go, the time by half seconds.
  EVehicle* host = Dekon();
  EVehicle* client = Dekon();
  Twin(host);
  Twin(client);
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 0);
  Role(host).StartDecontamination();
  // Starting the cycle gives 2, must be sent, while time passing gives 0 or 1.
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(Role(host).WriteNetUpdate(&stream, 2), 1);
  ASSERT_TRUE(Role(client).ReadNetUpdate(&stream));
  EXPECT_TRUE(Role(client).mDecontaminating);
  // The time last sent was 0. At 0.4 s less than half a second has passed and nothing is due; at
  // 0.6 s it is worth sending.
  Role(host).mCycleTime = 0.4f;
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 0);
  Role(host).mCycleTime = 0.6f;
  EXPECT_EQ(Role(host).WriteNetUpdate(nullptr, 0), 1);
  MemoryArchive empty;
  EXPECT_FALSE(Role(client).ReadNetUpdate(&empty));
  for (EVehicle* v : {vehicle, other, host, client}) gScene->RemoveActor(v);
}

}  // namespace
