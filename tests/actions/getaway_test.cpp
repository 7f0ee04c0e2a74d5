// The getaway start: only the thief at the wheel of the car starts it, the
// mission hears of the theft, free play announces the incident by its id,
// the car becomes a getaway car on the path; the block before and after the
// incident's id was stored.
#include <gtest/gtest.h>

#include <vector>

#include "actions/eactionlist.h"
#include "actions/eactionstartflightwithcar.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"

namespace getaway_test {

// Runs the getaway action once from the passenger's action list and once from the driver's, then
// reads hand-written save blocks of three versions. The fixture puts hooks into the scene link
// that note the ids of stolen cars and announced incidents, so a test checks what was heard as
// well as the car's own state. The hooks go in after the base set-up has started cleanly and come
// out before the base tears down.
const char16_t* const kGetawayCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

// The lists are function statics because the hooks capture nothing and have to reach them by a
// static call. They outlive a test, so SetUp empties them.
struct GetawayHeard {
  static std::vector<int>& Stolen() {
    static std::vector<int> ids;
    return ids;
  }
  static std::vector<int>& Announced() {
    static std::vector<int> ids;
    return ids;
  }
};

class Getaway : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    // A fatal failure inside the base SetUp only returns from that function. Without this check
    // the mission would start on a fixture that is half built.
    if (HasFatalFailure()) return;
    RunMission();
    GetawayHeard::Stolen().clear();
    GetawayHeard::Announced().clear();
    SceneLink& link = GetSceneLink();
    link.missionVehicleStolen = [](EVehicle* car) { GetawayHeard::Stolen().push_back(car->mID); };
    link.freeplayAnnounceIncident = [](int id, const VisVector_cl&) { GetawayHeard::Announced().push_back(id); };
    link.isFreeplay = [] { return true; };
  }
  void TearDown() override {
    SceneLink& link = GetSceneLink();
    link.missionVehicleStolen = nullptr;
    link.freeplayAnnounceIncident = nullptr;
    link.isFreeplay = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
};

TEST_F(Getaway, OnlyTheDriverStartsTheGetaway) {
  auto* car = static_cast<EVehicle*>(Create(kGetawayCar, VisVector_cl(0, 0, 0)));
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->mType, ACTOR_VEHICLE);
  EPath* path = gScene->CreatePath();
  ASSERT_NE(path, nullptr);
  path->mPoints.AddVertex(0, 0, 0);
  path->mPoints.AddVertex(1000, 0, 0);
  EPerson* driver = Person(kCivilian, VisVector_cl(0, 0, 0));
  EPerson* passenger = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(passenger, nullptr);
  // The order matters: the driver gets in first and so has the wheel, the passenger second.
  if (!car->AddPassenger(driver) || !car->AddPassenger(passenger)) GTEST_SKIP() << "the car takes no passengers";
  // The passenger who is not at the wheel: nothing, but the action ends.
  ASSERT_NE(passenger->PushAction<EActionStartFlightWithCar>(ACTION_NEWLIST, static_cast<EGenericObject*>(car),
                                                             static_cast<EActor*>(path), 12),
            nullptr);
  // The passenger's action also ends as done, not aborted, so only the empty list and the
  // unchanged vehicle type tell that nothing was started.
  EXPECT_EQ(passenger->GetActionList()->Update(), UPDATE_DONE);
  EXPECT_TRUE(GetawayHeard::Stolen().empty());
  EXPECT_NE(car->GetVehicleType(), EActionStartFlightWithCar::kGetawayType);
  // The driver.
  ASSERT_NE(driver->PushAction<EActionStartFlightWithCar>(ACTION_NEWLIST, static_cast<EGenericObject*>(car),
                                                          static_cast<EActor*>(path), 12),
            nullptr);
  EXPECT_EQ(driver->GetActionList()->Update(), UPDATE_DONE);
  // Exactly one entry in each list: the passenger's try added none and the driver's single update
  // added one. The 12 is the incident id given to the push.
  EXPECT_EQ(GetawayHeard::Stolen(), std::vector<int>{car->mID});
  EXPECT_EQ(GetawayHeard::Announced(), std::vector<int>{12});
  EXPECT_EQ(car->GetVehicleType(), EActionStartFlightWithCar::kGetawayType);
  EXPECT_EQ(car->GetCurrentPath(), path);
}

TEST_F(Getaway, TheBlockHoldsTheIncidentFromVersion279On) {
  EActionStartFlightWithCar start;
  start.mVehicleId = 5;
  start.mPathId = 6;
  start.mIncidentId = 7;
  for (int version : {278, 279, static_cast<int>(EScene::kSaveStreamVersion)}) {
    SCOPED_TRACE(version);
    MemoryArchive out;
    out.SetVersion(version);
    // The qualified call writes the base class's part alone, so the fields after it can be laid
    // down by hand as each version had them.
    ASSERT_TRUE(start.EAction::SerializeTo(out));
    out.Write(static_cast<int>(5));
    out.Write(static_cast<int>(6));
    if (version > EActionStartFlightWithCar::kIncidentVersion) out.Write(static_cast<int>(7));
    MemoryArchive in(*out.GetStream());
    in.SetVersion(version);
    EActionStartFlightWithCar read;
    ASSERT_TRUE(read.SerializeFrom(in));
    EXPECT_EQ(read.mVehicleId, 5);
    EXPECT_EQ(read.mPathId, 6);
    EXPECT_EQ(read.mIncidentId, version > 278 ? 7 : -1) << "an earlier save has no incident to announce";
    // An incident id left unread at 279 would leave four bytes here.
    EXPECT_EQ(in.GetBytesLeft(), 0);
  }
}

}  // namespace getaway_test
