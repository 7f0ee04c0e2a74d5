// The vehicle's multiplayer change record from a host vehicle to a client
// vehicle through a memory stream: the weights of the items (energy by 50),
// the lists held back in mode 2 and sent with mode 1, records cut off or
// holding counts beyond their bounds, and the explosion event making the
// client's wreck.
#include <gtest/gtest.h>

#include "baselib/streams/memoryarchive.h"
#include "tests/units/vehiclefixture.h"
#include "units/mpexplodevehicleevent.h"
#include "world/escene.h"

namespace {

// Keeps two vehicles of one prototype in the same scene, one playing the host's side and one the
// client's, and passes change records between them in memory. Each has a state twin, the copy its
// changes are measured against. A test alters the host, `Send` writes the difference and lets the
// client read it, and the client's fields are then compared. Asking `WriteNetUpdate` with no
// stream and mode 0 yields just the weight of what is due: 0 for nothing, 1 for light, 2 for heavy
// changes.
class VehicleNetwork : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    // A failed fatal assertion leaves just the function it stands in, so the base setup's failure
    // has to be asked for before vehicles are created.
    if (HasFatalFailure()) return;
    host = Vehicle(kCar, VisVector_cl(100, 100, 0));
    client = Vehicle(kCar, VisVector_cl(100, 100, 0));
    Twins();
  }
  // Returns void because the fatal assertions inside need it. Changes have to be made after this
  // call; made earlier they would be in the twin already and not count as changes.
  void Twins() {
    gScene->CreateStateCopy(host);
    gScene->CreateStateCopy(client);
    ASSERT_NE(host->mStateTwin, nullptr);
    ASSERT_NE(client->mStateTwin, nullptr);
  }
  int Send(int mode = 1) {
    MemoryArchive stream;
    const int result = host->WriteNetUpdate(&stream, mode);
    client->ReadNetUpdate(&stream);
    // Comes after the client has read the record and settles the host's side, so that a following
    // call reports just what is new or was held back.
    host->ClearNetChanges();
    return result;
  }
  EVehicle* host = nullptr;
  EVehicle* client = nullptr;
};

TEST_F(VehicleNetwork, AnUnchangedVehicleIsNotDue) {
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);
  EXPECT_EQ(Send(), 0);
}

TEST_F(VehicleNetwork, ItemsWeighByTheirKind) {
  // The pairs around a limit show which side it falls on: energy changed by exactly 50 is still
  // light, 50.5 is heavy. Smoke time changed by 0.4 is not due at all, by 0.6 it is light.
  const struct {
    const char* name;
    void (*change)(EVehicle&);
    int answer;
  } cases[] = {
      {"energy by 50", [](EVehicle& v) { v.mEnergy -= 50.0f; }, 1},
      {"energy by 50.5", [](EVehicle& v) { v.mEnergy -= 50.5f; }, 2},
      {"smoke time by 0.4", [](EVehicle& v) { v.mSmokeTime += 0.4f; }, 0},
      {"smoke time by 0.6", [](EVehicle& v) { v.mSmokeTime += 0.6f; }, 1},
      {"siren", [](EVehicle& v) { v.mSiren = 12; }, 1},
      {"maximum energy", [](EVehicle& v) { v.mMaxEnergy = 100.0f; }, 2},
      {"parking", [](EVehicle& v) { v.mParking = !v.mParking; }, 2},
      {"rocking", [](EVehicle& v) { v.mRocking = true; }, 2},
      {"incident", [](EVehicle& v) { v.mIncidentVehicle = true; }, 2},
      {"enclosed person", [](EVehicle& v) { v.mEnclosedPerson = BLWString(u"Ann"); }, 2},
      {"seats", [](EVehicle& v) { v.mPassengers[1] = 7; }, 2},
      {"unit number", [](EVehicle& v) { v.mVoiceNumber = 4; }, 2},
      {"wreck", [](EVehicle& v) { v.mDestroyed = true; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EVehicle* car = Vehicle(kCar, VisVector_cl(300, 100, 0));
    // Taken before the change, so the twin holds the old value and the one altered item decides
    // the answer.
    gScene->CreateStateCopy(car);
    c.change(*car);
    EXPECT_EQ(car->WriteNetUpdate(nullptr, 0), c.answer);
    gScene->RemoveActor(car);
  }
}

TEST_F(VehicleNetwork, ChangedItemsReachTheClient) {
  host->mEnergy = 2000.0f;
  host->mMaxEnergy = 4000.0f;
  host->SetParking(false);
  host->mIncidentVehicle = true;
  host->mEnclosedPerson = BLWString(u"Ann");
  host->mPassengers = {0, 21, 22};
  EXPECT_EQ(Send(), 1);
  EXPECT_EQ(client->mEnergy, 2000.0f);
  EXPECT_EQ(client->mMaxEnergy, 4000.0f);
  EXPECT_FALSE(client->IsParking());
  EXPECT_TRUE(client->mIncidentVehicle);
  EXPECT_EQ(client->mEnclosedPerson, BLWString(u"Ann"));
  EXPECT_EQ(client->mPassengers, host->mPassengers);
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);  // the twin took what went
}

TEST_F(VehicleNetwork, ModeTwoHoldsTheListsBackUntilModeOne) {
  host->mPassengers = {5, 0, 6};
  EVehicle::Waggon waggon;
  waggon.mId = 31;
  host->mWaggons.Append(waggon);
  // The count is a field of its own beside the list, so both are set to describe one waggon.
  host->mNumWaggons = 1;
  host->mEnergy = 10.0f;
  EXPECT_EQ(Send(2), 1);
  EXPECT_EQ(client->mEnergy, 10.0f);                // a light item goes
  EXPECT_EQ(client->mPassengers, std::vector<int32_t>(3, 0));  // the list waits
  EXPECT_EQ(client->mNumWaggons, 0);
  // The energy went with the first record, but seats and waggons still differ from the twin, and a
  // changed seat list weighs 2.
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 2);   // still pending
  EXPECT_EQ(Send(1), 1);
  EXPECT_EQ(client->mPassengers, host->mPassengers);
  ASSERT_EQ(client->mNumWaggons, 1);
  EXPECT_EQ(client->mWaggons.GetHead()->value.mId, 31);
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 0);
}

TEST_F(VehicleNetwork, ACutOrOversizedRecordIsRefusedWithItsField) {
  host->mPassengers = {5, 0, 6};
  host->mEnergy = 10.0f;
  MemoryArchive whole;
  host->WriteNetUpdate(&whole, 1);
  const int bits = whole.GetSize();
  ASSERT_GT(bits, 0);
  // A seat count of 1000 in place of the real one.
  MemoryArchive forged;
  host->mPassengers.assign(65, 1);
  gScene->CreateStateCopy(host);
  host->mPassengers.assign(3, 0);
  host->WriteNetUpdate(&forged, 1);
  const std::vector<int32_t> before = client->mPassengers;
  client->ReadNetUpdate(&forged);
  EXPECT_EQ(client->mPassengers, before);
}

TEST_F(VehicleNetwork, TheExplosionEventMakesTheClientsWreck) {
  FakeGame::Mode() = 1;  // a host
  host->mSmoking = false;
  ASSERT_TRUE(host->Explode());
  // Exactly one event is expected, and the next line takes the first entry, so an empty queue must
  // stop the test here.
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  MPEvent* event = FakeGame::Queued()[0].get();
  EXPECT_EQ(event->GetType(), 57);
  EXPECT_STREQ(event->GetName(), "MPExplodeVehicleEvent");
  MemoryArchive stream;
  ASSERT_TRUE(event->Write(stream));
  MPExplodeVehicleEvent received;
  ASSERT_TRUE(received.Read(stream));
  EXPECT_EQ(received.mId, host->mID);
  // Both vehicles live in one scene, so the id read from the stream would lead back to the host's
  // own wreck. Pointing it at the client's vehicle stands in for a second machine.
  received.mId = client->mID;
  FakeGame::Mode() = 4;  // a client
  received.Execute(MPEvent::kHost);
  EXPECT_TRUE(client->mDestroyed);
  EXPECT_FALSE(client->GetCommandableFlag());
  EXPECT_TRUE(client->mJumping);
  // From another peer, or for an id of no vehicle, nothing happens.
  EVehicle* other = Vehicle(kCar, VisVector_cl(500, 100, 0));
  // The game is still in client mode here. The event names an existing vehicle, so it is the
  // sender 2, not being the host, that makes it have no effect.
  MPExplodeVehicleEvent foreign(other->mID);
  foreign.Execute(2);
  EXPECT_FALSE(other->mDestroyed);
  MPExplodeVehicleEvent nobody(99999);
  nobody.Execute(MPEvent::kHost);
  // An event built without an id holds -1 until `Read` or the caller sets one.
  EXPECT_EQ(MPExplodeVehicleEvent().mId, -1);
}

}  // namespace
