// The taxi, bus and delivery car at the stopping points they pass: finding a
// stop, the exchange of persons, the departure with its actions, the random
// counts and halts, their save blocks, and the bus wait and redirect actions
// they leave the stop with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/eactionbuswait.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactionwait.h"
#include "baselib/core/gamerandom.h"
#include "baselib/core/geometry.h"
#include "router/eroutertarget.h"
#include "tests/units/vehiclefixture.h"
#include "tests/world/simrouter.h"
#include "engine/math/vismath.h"
#include "units/civilcarstops.h"
#include "units/personrolecivilian.h"
#include "units/vehiclerolebus.h"
#include "units/vehicleroledrivercar.h"
#include "units/vehicleroletaxi.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/prototypevehicle.h"
#include "world/waitingpoint.h"

namespace {

// Vehicle roles are driven by hand here: a test calls a role's Update for one decision, then reads
// the role's fields and the class names of the actions queued on the car and the persons. Mostly
// those actions are not run; ClearActions stands in for their end, and AddPassenger or
// RemovePassenger for a person getting in or out, so the next Update sees the new situation.
// Stops, waiting points and paths are linked through ids or names in the shared gScene. Random
// choices come from the shared GameRand sequence, which tests seed again when they must predict a
// draw.
constexpr int32_t kTaxi = 25;
constexpr int32_t kBus = 26;
constexpr int32_t kDriverCar = 27;

class CivilCars : public VehicleFixture {
 protected:
  // A fatal assertion in the base SetUp leaves just that function, so the check is needed before
  // going on. The fixed seed makes the random draws repeat from run to run.
  void SetUp() override {
    VehicleFixture::SetUp();
    if (HasFatalFailure()) return;
    GameSRand(5);
    RunMission();
  }
  void TearDown() override {
    // The mode is reached through a static function and would carry over into the next test, so it
    // is reset before the base tears down.
    FakeGame::Mode() = -1;
    VehicleFixture::TearDown();
  }

  // A stop of the kind at the point, along x, with its waiting point beside
  // it; the road side (its trigger area) lies 250 below it.
  EStoppingPoint* Stop(int32_t kind, const VisVector_cl& at) {
    // Builds the stop from the outside in: the trigger area is rebuilt after kind, rotation and
    // position are set, and a waiting point is added for everything but a car halt. The stop
    // refers to that point by id, which GetWaitingPoint later resolves.
    EStoppingPoint* stop = gScene->CreateStoppingPoint();
    stop->mKind = kind;
    stop->mRotation.Identity();
    stop->mPointPosition = at;
    // Switched off so that a car halt is not passed by chance; the test of the random halt sets
    // the flag itself.
    stop->mRandomHalt = false;
    stop->RebuildTriggerArea();
    if (kind != EStoppingPoint::kCarHalt) {
      WaitingPoint* point = gScene->CreateWaitingPoint();
      // Whatever is neither a car halt nor a bus stop gets a taxi station here, so a further kind
      // of stop would need its own case.
      point->mKind = kind == EStoppingPoint::kBusStop ? WaitingPoint::kBusStop : WaitingPoint::kTaxiStation;
      // The persons' side is at +250 in y and the road side at -250: for a stop at the origin they
      // wait around (0, 250, 0) while cars halt at (0, -250, 0).
      point->SetPosition(at + VisVector_cl(0, 250, 0));
      point->SetRadius(125.0f);
      point->SetCatchmentRadius(125.0f);
      point->Rebuild();
      stop->mWaitingPointId = point->mID;
    }
    return stop;
  }
  static VisVector_cl RoadSide(const EStoppingPoint* stop) { return stop->mPointPosition + VisVector_cl(0, -250, 0); }

  // A car of the type on the stop's road side.
  EVehicle* Car(int32_t type, const VisVector_cl& at) {
    // The vehicle is made from the common car prototype and becomes a taxi, bus or delivery car
    // through its role alone. Type 0 serves later tests as a car that is neither taxi nor bus. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    EVehicle* car = Vehicle(kCar, at);
    car->SetVehicleRole(type);
    EXPECT_EQ(car->GetVehicleType(), type);
    return car;
  }
  // The order of calls matters: the person added first is the one a taxi or bus calls first. Bus
  // stops use the same behaviour value as taxi stands.
  EPerson* Waiting(EStoppingPoint* stop, const VisVector_cl& at) {
    EPerson* person = Person(kCivilian, at);
    static_cast<PersonRoleCivilian*>(person->GetRoleInfo())->mBehaviour = BEHAVIOUR_CIVILIAN_TAXIUSER;
    stop->GetWaitingPoint()->AddPerson(person);
    return person;
  }
  // Seats the person directly, without an enter action, so the passenger starts with an idle
  // action list that tests can check for new orders.
  EPerson* Aboard(EVehicle* car) {
    EPerson* person = Person(kCivilian, car->mPosition);
    EXPECT_TRUE(car->AddPassenger(person));
    return person;
  }
  // A straight path from x -3000 to 3000 at y -250, the line on which RoadSide puts the car for a
  // stop at the origin. The name must match the car's mStandardPath for the departure to find it,
  // and the lanes are computed after the points are in.
  EPath* Road(const char16_t* name) {
    EPath* road = gScene->CreatePath();
    road->SetName(BLWString(name));
    road->mPoints.AddPoint(VisVector_cl(-3000, -250, 0));
    road->mPoints.AddPoint(VisVector_cl(3000, -250, 0));
    road->UpdateLanes();
    return road;
  }
  // Lists the queued actions from the head, the current one, to the last, so a comparison checks
  // their order as well as their kinds.
  static std::vector<std::string> Actions(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // The cast is unchecked, so the caller must name the role class that belongs to the type passed
  // to Car.
  template <class TRole>
  static TRole* RoleOf(EVehicle* car) {
    return static_cast<TRole*>(car->GetRole());
  }
};

TEST_F(CivilCars, TheFactoryInstallsTheControllersWithTheirSeats) {
  struct Case {
    int32_t type;
    int seats;
  };
  for (const Case c : {Case{kTaxi, 1}, Case{kBus, 8}, Case{kDriverCar, 1}}) {
    SCOPED_TRACE(c.type);
    EVehicle* car = Car(c.type, VisVector_cl(0, 0, 0));
    EXPECT_EQ(car->mMaxPassengers, c.seats);
    EXPECT_TRUE(car->IsCivil());
  }
  // Checked with dynamic_cast because the other tests reach these roles through RoleOf, whose
  // static cast would not notice a wrong class.
  EXPECT_NE(dynamic_cast<VehicleRoleTaxi*>(Car(kTaxi, VisVector_cl(0, 0, 0))->GetRole()), nullptr);
  EXPECT_NE(dynamic_cast<VehicleRoleBus*>(Car(kBus, VisVector_cl(0, 0, 0))->GetRole()), nullptr);
  EXPECT_NE(dynamic_cast<VehicleRoleDriverCar*>(Car(kDriverCar, VisVector_cl(0, 0, 0))->GetRole()), nullptr);
}

TEST_F(CivilCars, AnEmptyTaxiPassesAStandWithNobodyWaiting) {
  EStoppingPoint* stand = Stop(EStoppingPoint::kTaxiStand, VisVector_cl(0, 0, 0));
  EVehicle* taxi = Car(kTaxi, RoadSide(stand));
  auto* role = RoleOf<VehicleRoleTaxi>(taxi);
  EXPECT_TRUE(role->Update());
  EXPECT_EQ(role->mCurrentStopId, -1);
  // A stand with no exchange to make goes straight into mLastStopId, without being current first.
  // That entry keeps the taxi from looking at the same stand again while it is still near.
  EXPECT_EQ(role->mLastStopId, stand->mID) << "the stand is not served";
  EXPECT_TRUE(taxi->IsIdle());
  // Once the taxi is 500 away the stand is forgotten.
  taxi->SetPosition(VisVector_cl(2000, -250, 0));
  role->Update();
  EXPECT_EQ(role->mLastStopId, -1);
}

TEST_F(CivilCars, AStopWhoseTriggerAreaMissesTheCarIsNotServed) {
  EStoppingPoint* stand = Stop(EStoppingPoint::kTaxiStand, VisVector_cl(0, 0, 0));
  EVehicle* taxi = Car(kTaxi, VisVector_cl(0, 200, 0));  // within 500, on the wait side
  // The passenger gives the taxi a reason to stop, so the refusal below can come from the trigger
  // area alone.
  Aboard(taxi);
  auto* role = RoleOf<VehicleRoleTaxi>(taxi);
  role->Update();
  EXPECT_EQ(role->mCurrentStopId, -1);
  // Missing the area does not count as passing the stop: it is not noted as the last one, so the
  // car may still serve it on reaching the road side.
  EXPECT_EQ(role->mLastStopId, -1);
  (void)stand;
}

TEST_F(CivilCars, ATaxiWithAPassengerStopsAndLetsHimOutThenTakesTheFirstWaiting) {
  EStoppingPoint* stand = Stop(EStoppingPoint::kTaxiStand, VisVector_cl(0, 0, 0));
  EVehicle* taxi = Car(kTaxi, RoadSide(stand));
  EPerson* passenger = Aboard(taxi);
  auto* role = RoleOf<VehicleRoleTaxi>(taxi);
  role->Update();
  EXPECT_EQ(role->mCurrentStopId, stand->mID);
  EXPECT_EQ(taxi->GetCurrentStoppingPoint(), stand);
  EXPECT_EQ(Actions(taxi), (std::vector<std::string>{"EActionFindPath", "EActionTurnTo"})) << "it drives to the stand";
  // The taxi gives up its path while it serves the stand; on departure it gets one again from its
  // standard path.
  EXPECT_EQ(taxi->GetCurrentPath(), nullptr);
  // Nothing happens until it arrived.
  role->Update();
  EXPECT_TRUE(passenger->IsIdle());
  // An empty action list is how the role recognises the arrival, so clearing the list replaces the
  // drive.
  taxi->ClearActions();
  role->Update();
  EXPECT_EQ(Actions(passenger), std::vector<std::string>{"EActionLeaveCar"});
  role->Update();
  EXPECT_EQ(passenger->GetActionCount(), 1) << "not told twice";
  // He is out; the first person waiting is called.
  EPerson* first = Waiting(stand, VisVector_cl(0, 250, 0));
  EPerson* second = Waiting(stand, VisVector_cl(50, 250, 0));
  // His leave action is still queued, yet the taxi goes on: what counts is whether he is in the
  // car, not whether his list is empty.
  ASSERT_TRUE(taxi->RemovePassenger(passenger));
  role->Update();
  EXPECT_TRUE(role->mWaiting);
  EXPECT_EQ(role->mWaitingPersonId, first->mID);
  // Being called takes the person off the waiting point, so of the two one remains.
  EXPECT_EQ(stand->GetWaitingPoint()->GetPersonCount(), 1);
  const std::vector<std::string> walk = Actions(first);
  // How many actions bring him to the car is left open; the last two are fixed, entering and then
  // waiting inside. That final wait is what later tells the role that he has boarded.
  ASSERT_GE(walk.size(), 3u);
  EXPECT_EQ(walk[walk.size() - 2], "EActionEnterCar");
  EXPECT_EQ(walk.back(), "EActionWait");
  EXPECT_TRUE(second->IsIdle());
}

// Taxi and bus arrive at the stop facing along its negative direction,
// whichever way they came.
TEST_F(CivilCars, TheApproachEndsFacingAlongTheStopsNegativeDirection) {
  struct Case {
    int32_t type;
    int32_t kind;
    float heading;  // the car's heading before it is sent, in degrees
  };
  // The headings cover a taxi that must turn round (0), one that already faces the final way (180)
  // and a bus that comes crosswise (90).
  const Case cases[] = {{kTaxi, EStoppingPoint::kTaxiStand, 0.0f}, {kTaxi, EStoppingPoint::kTaxiStand, 180.0f},
                        {kBus, EStoppingPoint::kBusStop, 90.0f}};
  // The drive to the stop searches its path with the route finder.
  struct Router {
    // Installing in the constructor and removing in the destructor takes the route finder away
    // even when the ASSERT in the loop leaves the test early.
    Router() { InstallSimRouter(); }
    ~Router() { RemoveSimRouter(); }
  } router;
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.heading);
    x += 2000.0f;  // each case at a stop of its own
    EStoppingPoint* stop = Stop(c.kind, VisVector_cl(x, 0, 0));
    EVehicle* car = Car(c.type, RoadSide(stop) + VisVector_cl(-150, 0, 0));
    car->SetRotation(VisMath_cl::EulerToMatrix(c.heading, 0.0f, 0.0f));
    // With nobody waiting, a passenger is needed to make the car stop at all.
    Aboard(car);
    car->GetRole()->Update();
    ASSERT_EQ(car->GetCurrentStoppingPoint(), stop);
    // Here the actions really run. The route finder steps first so that the car's find-path action
    // can receive its result, and the limit of 400 steps turns a car that never arrives into a
    // failure instead of an endless loop.
    for (int step = 0; step < 400 && !car->IsIdle(); ++step) {
      ERouteFinder::GetInstance()->UpdateStep();
      car->GetActionList()->Update();
    }
    EXPECT_TRUE(car->IsIdle());
    // Column 0 of the rotation is the direction the car faces; the stop has the identity rotation,
    // so its negative direction is (-1, 0, 0).
    const VisVector_cl facing = car->mRotation.GetColumn(0);
    EXPECT_NEAR(facing.x, -1.0f, 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
  }
}

TEST_F(CivilCars, TheTaxiLeavesTwoSecondsAfterThePersonBoardedAndAtOnceWhenGivenUp) {
  struct Case {
    const char* name;
    bool injured;
    float wait;
  };
  for (const Case& c : {Case{"boarded", false, 2.0f}, Case{"injured on the way", true, 0.0f}}) {
    SCOPED_TRACE(c.name);
    EPath* road = Road(u"loop");
    EStoppingPoint* stand = Stop(EStoppingPoint::kTaxiStand, VisVector_cl(0, 0, 0));
    EVehicle* taxi = Car(kTaxi, RoadSide(stand));
    taxi->mStandardPath = BLWString(u"loop");
    EPerson* person = Waiting(stand, VisVector_cl(0, 250, 0));
    auto* role = RoleOf<VehicleRoleTaxi>(taxi);
    // Three updates with an arrival between them: the first sends the taxi to the stand, the
    // second calls the person, and the third finds him still walking and changes nothing.
    role->Update();
    taxi->ClearActions();
    role->Update();
    ASSERT_EQ(role->mWaitingPersonId, person->mID);
    role->Update();
    EXPECT_TRUE(role->mWaiting) << "still on the way";
    // The person is never seated in this test: the role has to read the boarding from the single
    // wait action pushed below. In the other case his injury ends the waiting.
    person->ClearActions();
    if (c.injured)
      person->mState = EPerson::PERSONSTATE_INJURED;
    else
      person->PushActionWait(ACTION_NEWLIST, 1.0f);  // aboard, waiting in the car
    role->Update();
    EXPECT_FALSE(role->mWaiting);
    EXPECT_EQ(role->mWaitingPersonId, -1);
    EXPECT_EQ(role->mCurrentStopId, -1);
    EXPECT_EQ(role->mLastStopId, stand->mID);
    EXPECT_EQ(taxi->GetCurrentPath(), road) << "back on its standard path";
    EXPECT_EQ(Actions(taxi), (std::vector<std::string>{"EActionWait", "EActionBusWait", "EActionRedirectCar"}));
    // The departure's first action is the wait, which makes the cast valid; its duration is 2
    // seconds after a boarding and 0 when the person was given up.
    EXPECT_FLOAT_EQ(static_cast<EActionWait*>(taxi->GetActionList()->GetHead())->mDuration, c.wait);
    // The next case builds its own stand at the same place and its own path named loop, so the old
    // ones must leave the scene first.
    gScene->RemoveActor(taxi);
    gScene->RemoveActor(stand);
    gScene->RemoveActor(road);
  }
}

TEST_F(CivilCars, ABusKeepsARandomShareOfItsPassengersLettingOneOutPerStep) {
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  EVehicle* bus = Car(kBus, RoadSide(stop));
  std::vector<EPerson*> riders;
  for (int i = 0; i < 3; ++i) riders.push_back(Aboard(bus));
  auto* role = RoleOf<VehicleRoleBus>(bus);
  // Foretells the role's draw: with three riders the number that stay is GameRand() % 4, from 0 to
  // 3. Seeding again gives the role the same number, which holds as long as this is its first draw
  // in Update.
  GameSRand(21);
  const int stay = GameRand() % 4;
  GameSRand(21);
  role->Update();
  // The bus steps are 1 for driving to the stop, 2 for letting riders out, 3 for boarding and 0
  // for not serving a stop.
  EXPECT_EQ(role->mBusState, 1);
  EXPECT_EQ(role->mPersonCount, stay);
  EXPECT_FALSE(stop->mFree) << "the stop is taken";
  bus->ClearActions();
  role->Update();
  EXPECT_EQ(role->mBusState, 2);
  // If one rider stays, for example, the loop runs twice. In each round one update picks a rider
  // and orders him out, and another shows that no second order is given while he is still leaving.
  for (int left = 0; left < 3 - stay; ++left) {
    role->Update();
    EPerson* leaving = civilcar::Person(role->mWaitingPersonId);
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(Actions(leaving), std::vector<std::string>{"EActionLeaveCar"});
    role->Update();
    EXPECT_EQ(leaving->GetActionCount(), 1) << "it waits while he gets out";
    leaving->ClearActions();
    ASSERT_TRUE(bus->RemovePassenger(leaving));
  }
  role->Update();
  EXPECT_EQ(role->mBusState, 3);
  EXPECT_EQ(bus->GetNumPassengers(), stay);
  // In the boarding step the count tells how far to fill the bus, so it no longer has to equal the
  // riders who stayed; its range is 0 to the 8 seats.
  EXPECT_GE(role->mPersonCount, 0);
  EXPECT_LE(role->mPersonCount, 8);
}

TEST_F(CivilCars, ABusTakesWaitingPersonsUpToItsCountThenLeaves) {
  Road(u"line");
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  EVehicle* bus = Car(kBus, RoadSide(stop));
  bus->mStandardPath = BLWString(u"line");
  EPerson* first = Waiting(stop, VisVector_cl(0, 250, 0));
  EPerson* second = Waiting(stop, VisVector_cl(40, 250, 0));
  auto* role = RoleOf<VehicleRoleBus>(bus);
  // Starts at the boarding step by setting the fields directly, which skips the approach and the
  // random draw and fixes the count at 1.
  role->mBusState = 3;
  role->mCurrentStopId = stop->mID;
  role->mPersonCount = 1;
  role->Update();
  EXPECT_EQ(role->mWaitingPersonId, first->mID);
  EXPECT_EQ(Actions(first).back(), "EActionWait");
  // He boards and waits in the bus: the count is reached, the bus leaves.
  first->ClearActions();
  // Both are needed to act out the boarding: the seat counts towards the bus's number, and the
  // wait action marks the person as settled.
  ASSERT_TRUE(bus->AddPassenger(first));
  first->PushActionWait(ACTION_NEWLIST, 5.0f);
  role->Update();
  EXPECT_EQ(role->mBusState, 0);
  EXPECT_EQ(role->mLastStopId, stop->mID);
  EXPECT_TRUE(second->IsIdle()) << "the second stays at the stop";
  EXPECT_EQ(Actions(bus), (std::vector<std::string>{"EActionWait", "EActionBusWait", "EActionRedirectCar"}));
}

TEST_F(CivilCars, AGivenUpBoarderLowersTheBussCount) {
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  EVehicle* bus = Car(kBus, RoadSide(stop));
  EPerson* person = Waiting(stop, VisVector_cl(0, 250, 0));
  auto* role = RoleOf<VehicleRoleBus>(bus);
  role->mBusState = 3;
  role->mCurrentStopId = stop->mID;
  role->mPersonCount = 2;
  role->Update();
  ASSERT_EQ(role->mWaitingPersonId, person->mID);
  // An arrest gives him up even though his walk to the bus is still queued. The count drops from 2
  // to 1 so that the bus does not wait for a person who will not come.
  person->mArrested = true;
  role->Update();
  EXPECT_EQ(role->mPersonCount, 1);
  EXPECT_EQ(role->mBusState, 0) << "nobody else waits";
}

TEST_F(CivilCars, ASecondBusPassesAStopUntilTheFirstIs500Away) {
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  Waiting(stop, VisVector_cl(0, 250, 0));
  EVehicle* first = Car(kBus, RoadSide(stop));
  // Placed 100 further along the road side, near enough to serve the stop, so that mFree being
  // false is what turns it away.
  EVehicle* second = Car(kBus, RoadSide(stop) + VisVector_cl(100, 0, 0));
  RoleOf<VehicleRoleBus>(first)->Update();
  ASSERT_EQ(RoleOf<VehicleRoleBus>(first)->mCurrentStopId, stop->mID);
  RoleOf<VehicleRoleBus>(second)->Update();
  EXPECT_EQ(RoleOf<VehicleRoleBus>(second)->mBusState, 0);
  EXPECT_EQ(RoleOf<VehicleRoleBus>(second)->mCurrentStopId, -1);
  // The first has served it and drives away.
  auto* role = RoleOf<VehicleRoleBus>(first);
  // Puts the first bus into the state it has after a departure without playing the exchange:
  // nothing current, and the stop noted as its last, through which it still holds it.
  role->mBusState = 0;
  role->mLastStopId = stop->mID;
  role->mCurrentStopId = -1;
  // The distances from the stop are about 320 here and about 934 at the second position, on either
  // side of the limit of 500.
  first->SetPosition(VisVector_cl(200, -250, 0));
  role->Update();
  EXPECT_FALSE(stop->mFree) << "within 500 it still holds the stop";
  first->SetPosition(VisVector_cl(900, -250, 0));
  role->Update();
  EXPECT_TRUE(stop->mFree);
  // The earlier refusal left no mark: the second bus had not noted the stop as its last, so it can
  // take it as soon as it is free.
  RoleOf<VehicleRoleBus>(second)->Update();
  EXPECT_EQ(RoleOf<VehicleRoleBus>(second)->mCurrentStopId, stop->mID);
}

TEST_F(CivilCars, ADestroyedBusFreesItsStop) {
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  Waiting(stop, VisVector_cl(0, 250, 0));
  EVehicle* bus = Car(kBus, RoadSide(stop));
  RoleOf<VehicleRoleBus>(bus)->Update();
  ASSERT_FALSE(stop->mFree);
  // Destroying the bus must release the stop, since a stop left taken would be passed by later
  // buses. The role stays attached to the destroyed vehicle, and its Update reports false.
  bus->Destroy();
  EXPECT_TRUE(stop->mFree);
  EXPECT_FALSE(RoleOf<VehicleRoleBus>(bus)->Update());
}

TEST_F(CivilCars, ACarHaltIsSkippedWithoutPathAndByChanceWithTheRandomFlag) {
  EPath* walk = Road(u"walk");
  struct Case {
    const char* name;
    bool path;
    bool randomFlag;
    unsigned seed;
  };
  const Case cases[] = {{"no path", false, false, 1},     {"path, no flag", true, false, 1},
                        {"flag, seed 1", true, true, 1},  {"flag, seed 2", true, true, 2},
                        {"flag, seed 3", true, true, 3},  {"flag, seed 4", true, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EStoppingPoint* halt = Stop(EStoppingPoint::kCarHalt, VisVector_cl(0, 0, 0));
    halt->mPathId = c.path ? walk->mID : -1;
    halt->mRandomHalt = c.randomFlag;
    EVehicle* car = Car(kDriverCar, RoadSide(halt));
    GameSRand(c.seed);
    // Repeats the role's draw from the same seed: a value above 16384 skips the halt. Without the
    // flag the short circuit draws nothing.
    const bool skipByChance = c.randomFlag && GameRand() > 16384;
    GameSRand(c.seed);
    auto* role = RoleOf<VehicleRoleDriverCar>(car);
    role->Update();
    const bool skipped = !c.path || skipByChance;
    EXPECT_EQ(role->mCarState, skipped ? 0 : 1);
    // A skipped halt is noted as the last one at once, whereas a served one is noted when the car
    // leaves, so it is still -1 here.
    EXPECT_EQ(role->mLastHaltId, skipped ? halt->mID : -1);
    gScene->RemoveActor(car);
    gScene->RemoveActor(halt);
  }
}

TEST_F(CivilCars, TheDeliveryDriverGetsOutWalksThePathAndTheCarLeavesWhenHeIsBack) {
  auto* prototype = static_cast<PrototypeVehicle*>(EPrototypeManager::GetInstance()->GetPrototype(BLWString(kCar)));
  ASSERT_NE(prototype, nullptr);
  // The prototype is shared through its manager, so its driver is kept here and put back at the
  // end. The new one must be set before Car is called, because the role creates the driver when it
  // is installed.
  const BLWString saved = prototype->mDriver;
  prototype->mDriver = BLWString(u"Persons/Civil/civilian.z4p");
  Road(u"street");
  EPath* walk = gScene->CreatePath();
  walk->mPoints.AddPoint(VisVector_cl(0, 300, 0));
  walk->mPoints.AddPoint(VisVector_cl(0, 900, 0));
  walk->UpdateLanes();
  EStoppingPoint* halt = Stop(EStoppingPoint::kCarHalt, VisVector_cl(0, 0, 0));
  halt->mPathId = walk->mID;
  EVehicle* car = Car(kDriverCar, RoadSide(halt));
  car->mStandardPath = BLWString(u"street");
  auto* role = RoleOf<VehicleRoleDriverCar>(car);
  EPerson* driver = role->GetDriver();
  ASSERT_NE(driver, nullptr);
  // The driver takes the first seat, and the link runs both ways: the role finds him through
  // GetDriver and his own role points back to the car.
  EXPECT_EQ(car->GetPassengerIndex(driver), 0);
  EXPECT_FALSE(driver->GetCommandableFlag());
  auto* civilian = static_cast<PersonRoleCivilian*>(driver->GetRoleInfo());
  EXPECT_EQ(civilian->mBehaviour, BEHAVIOUR_CIVILIAN_DRIVER);
  EXPECT_EQ(civilian->mDriverVehicle, car);
  // The halt takes four steps: 1 when it is chosen, 2 on the drive there, 3 while the driver gets
  // out and 4 until he is back, then 0 again.
  role->Update();
  EXPECT_EQ(role->mCarState, 1);
  role->Update();
  EXPECT_EQ(role->mCarState, 2);
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionFindPath", "EActionTurnTo"}));
  EXPECT_EQ(car->GetCurrentStoppingPoint(), halt);
  car->ClearActions();
  role->Update();
  EXPECT_EQ(role->mCarState, 3);
  EXPECT_EQ(Actions(driver).front(), "EActionLeaveCar") << "then he walks the path";
  EXPECT_EQ(driver->GetCurrentPath(), walk);
  EXPECT_FALSE(walk->mOnFinishDeleteObject);
  role->Update();
  EXPECT_EQ(role->mCarState, 3) << "still getting out";
  driver->ClearActions();
  // Step 4 begins once he is no longer aboard, and seating him again below ends it; the role
  // watches the seat in both directions.
  ASSERT_TRUE(car->RemovePassenger(driver));
  role->Update();
  EXPECT_EQ(role->mCarState, 4);
  role->Update();
  EXPECT_EQ(role->mCarState, 4) << "it waits for him";
  ASSERT_TRUE(car->AddPassenger(driver));
  role->Update();
  EXPECT_EQ(role->mCarState, 0);
  EXPECT_EQ(role->mLastHaltId, halt->mID);
  EXPECT_EQ(car->GetCurrentStoppingPoint(), nullptr);
  EXPECT_EQ(Actions(car).front(), "EActionWait") << "then it drives its path";
  EXPECT_NE(car->GetCurrentPath(), nullptr);
  // Destroyed while its driver is out, the car lets him go (one inside dies with it).
  const int driverId = driver->mID;
  ASSERT_TRUE(car->RemovePassenger(driver));
  car->Destroy();
  // Looked up by the id saved while he was alive: had he been deleted with the car, the two checks
  // below would read freed memory, so this one must be an ASSERT.
  ASSERT_EQ(gScene->GetPerson(driverId), driver);
  EXPECT_EQ(civilian->mDriverVehicle, nullptr);
  EXPECT_EQ(civilian->mBehaviour, BEHAVIOUR_CIVILIAN_NORMAL);
  prototype->mDriver = saved;
}

TEST_F(CivilCars, TheControllersSaveBlocksRoundTripAndFindTheirStopsAgain) {
  EStoppingPoint* stand = Stop(EStoppingPoint::kTaxiStand, VisVector_cl(0, 0, 0));
  EPerson* person = Waiting(stand, VisVector_cl(0, 250, 0));
  EVehicle* taxi = Car(kTaxi, RoadSide(stand));
  auto* taxiRole = RoleOf<VehicleRoleTaxi>(taxi);
  // The fields are set by hand, without any Update, so each block carries known values and the
  // scene's own logic cannot change them before the write.
  taxiRole->mWaiting = true;
  taxiRole->mCurrentStopId = stand->mID;
  taxiRole->mLastStopId = 9999;  // a stop the scene no longer holds
  taxiRole->mWaitingPersonId = person->mID;
  EVehicle* bus = Car(kBus, RoadSide(stand));
  auto* busRole = RoleOf<VehicleRoleBus>(bus);
  busRole->mBusState = 2;
  busRole->mPersonCount = 3;
  busRole->mCurrentStopId = stand->mID;
  EVehicle* car = Car(kDriverCar, RoadSide(stand));
  auto* carRole = RoleOf<VehicleRoleDriverCar>(car);
  carRole->mCarState = 4;
  carRole->mCurrentHaltId = stand->mID;
  carRole->mDriverId = person->mID;
  // The three blocks follow one another in a single archive, so they must be read back below in
  // the same order.
  WriteArchive("roles.sav", false, 279, [&](Archive& out) {
    EXPECT_TRUE(taxiRole->SerializeTo(out));
    EXPECT_TRUE(busRole->SerializeTo(out));
    EXPECT_TRUE(carRole->SerializeTo(out));
  });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "roles.sav", 279));
  // The copies are fresh roles on the same vehicles, so the values compared below come from the
  // archive and not from the roles that wrote it.
  VehicleRoleTaxi taxiCopy(*taxi, kTaxi);
  VehicleRoleBus busCopy(*bus, kBus);
  VehicleRoleDriverCar carCopy(*car, kDriverCar);
  ASSERT_TRUE(taxiCopy.SerializeFrom(in));
  ASSERT_TRUE(busCopy.SerializeFrom(in));
  ASSERT_TRUE(carCopy.SerializeFrom(in));
  EXPECT_TRUE(taxiCopy.mWaiting);
  EXPECT_EQ(taxiCopy.mCurrentStopId, stand->mID);
  // Ids are checked against the scene on reading: 9999 belongs to no stop and becomes -1, while
  // the stand's id is kept.
  EXPECT_EQ(taxiCopy.mLastStopId, -1) << "a stop that went is none";
  EXPECT_EQ(taxiCopy.mWaitingPersonId, person->mID);
  EXPECT_EQ(busCopy.mBusState, 2);
  EXPECT_EQ(busCopy.mPersonCount, 3);
  EXPECT_EQ(busCopy.mCurrentStopId, stand->mID);
  EXPECT_EQ(carCopy.mCarState, 4);
  EXPECT_EQ(carCopy.GetDriver(), person);
  // No Update ran for this taxi, so the link from the car to its stop was restored by reading the
  // block.
  EXPECT_EQ(taxi->GetCurrentStoppingPoint(), stand);
}

TEST_F(CivilCars, ABusStateOrCountOutOfRangeIsRefused) {
  EVehicle* bus = Car(kBus, VisVector_cl(0, 0, 0));
  struct Case {
    int32_t count;
    int32_t state;
  };
  // Each case breaks one limit and keeps the other value valid: states run from 0 to 3 and counts
  // from 0 to the 8 seats.
  for (const Case c : {Case{0, 4}, Case{0, -1}, Case{9, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.state);
    WriteArchive("bus.sav", false, 279, [&](Archive& out) {
      // Writes a bus block by hand in the order the role reads it: a flag, the count, the state
      // and three ids, here all -1. A change to the block's layout has to be repeated here.
      out.Write(false);
      out.Write(static_cast<int>(c.count));
      out.Write(static_cast<int>(c.state));
      for (int i = 0; i < 3; ++i) out.Write(-1);
    });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "bus.sav", 279));
    VehicleRoleBus copy(*bus, kBus);
    EXPECT_FALSE(copy.SerializeFrom(in));
    EXPECT_EQ(copy.mBusState, 0);
  }
}

TEST_F(CivilCars, ATaxiOrBusReadFromASaveKeepsItsPassengers) {
  float x = 0.0f;
  for (int32_t type : {kTaxi, kBus}) {
    SCOPED_TRACE(type);
    EVehicle* car = Car(type, VisVector_cl(x, 0, 0));
    x += 2000.0f;
    EPerson* passenger = Aboard(car);
    const int seats = car->mMaxPassengers;
    // Two situations bring a car in with its seats already filled: loading a save and copying the
    // scene's state. Init runs again under each flag and must leave the riders seated, hidden and
    // linked to the car.
    for (bool twin : {false, true}) {
      (twin ? gScene->mCreatingStateCopy[0] : gScene->mLoadingSave) = true;
      car->GetRole()->Init();
      (twin ? gScene->mCreatingStateCopy[0] : gScene->mLoadingSave) = false;
      EXPECT_EQ(car->GetPassengerIndex(passenger), 0) << twin;
      EXPECT_EQ(car->mMaxPassengers, seats);
      EXPECT_EQ(passenger->GetEnteredCarID(), car->mID);
      EXPECT_TRUE(passenger->mHidden);
    }
    // Both flags are off again, so Init now takes the car as new: it empties the seats and shows
    // the passenger again.
    car->GetRole()->Init();
    EXPECT_EQ(car->GetNumPassengers(), 0) << "outside a load the seats are emptied";
    EXPECT_FALSE(passenger->mHidden);
  }
}

// ---------------------------------------------------------------- the actions of the departure

TEST_F(CivilCars, TheBusWaitLastsWhileAnotherStandsInTheStopsArea) {
  EStoppingPoint* stop = Stop(EStoppingPoint::kBusStop, VisVector_cl(0, 0, 0));
  EVehicle* bus = Car(kBus, RoadSide(stop) + VisVector_cl(400, 0, 0));
  EActionBusWait* wait = bus->PushActionBusWait(ACTION_APPEND, stop);
  ASSERT_NE(wait, nullptr);
  // The action is updated directly and not through the bus's list, so it stays queued after it
  // finishes and can be asked again as the other car moves.
  EXPECT_EQ(wait->Update(), EAction::kFinished) << "nothing else near";
  EVehicle* other = Car(0, RoadSide(stop));
  EXPECT_EQ(wait->Update(), EAction::kRunning);
  other->SetPosition(VisVector_cl(0, 200, 0));  // near, outside the area
  EXPECT_EQ(wait->Update(), EAction::kFinished);
  EXPECT_EQ(bus->PushActionBusWait(ACTION_APPEND, nullptr), nullptr);
  // A car that is neither bus nor taxi aborts it; so does a stop that went.
  EActionBusWait* foreign = other->PushActionBusWait(ACTION_APPEND, stop);
  ASSERT_NE(foreign, nullptr);
  // The result 2 is the abort, distinct from the finished and running results above.
  EXPECT_EQ(foreign->Update(), 2);
  gScene->RemoveActor(stop);
  EXPECT_EQ(wait->Update(), 2);
}

TEST_F(CivilCars, TheRedirectTakesAVehicleOnItsPathAlongAndSendsAnOffPathOneBack) {
  EPath* road = Road(u"road");
  EVehicle* car = Car(0, VisVector_cl(0, -250, 0));
  EXPECT_EQ(car->PushActionRedirectCar(ACTION_APPEND, true), nullptr) << "no object path";
  // On its path, facing along it: it drives on from the nearest waypoint.
  car->SetObjectPath(road, true, 0.0f, false);
  // Drops whatever setting the path queued, so the list compared below holds the redirect and what
  // it adds.
  car->ClearActions();
  EActionRedirectCar* redirect = car->PushActionRedirectCar(ACTION_APPEND, true);
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->Update(), EAction::kFinished);
  EXPECT_GE(redirect->mRejoinWaypoint, 0);
  EXPECT_TRUE(car->mPathForward) << "its direction is kept";
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionRedirectCar", "EActionMove"}));
  // 1000 off its path it is sent back first; the next attempt waits before.
  car->ClearActions();
  car->SetPosition(VisVector_cl(0, 1000, 0));
  redirect = car->PushActionRedirectCar(ACTION_APPEND, true);
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->Update(), EAction::kRunning);
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionFindPath", "EActionRedirectCar"}));
  EXPECT_FALSE(redirect->mFirstStep);
  // Taking the find-path action off the head stands in for its end, but the car has not moved. The
  // redirect finds it off the path a second time and, no longer on its first step, puts a wait
  // before the new route.
  car->GetActionList()->Remove(car->GetActionList()->GetHead());
  EXPECT_EQ(redirect->Update(), EAction::kRunning);
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionWait", "EActionFindPath", "EActionRedirectCar"}));
}

// A car standing on the waypoint where its path bends, facing along the
// segment that leaves it, is on its path; one off the path is sent back to
// the next waypoints, each to be reached in the path's direction.
TEST_F(CivilCars, TheRedirectRejoinsAtABendAndReturnsInThePathsDirection) {
  EPath* road = gScene->CreatePath();
  road->SetName(BLWString(u"bend"));
  road->mPoints.AddPoint(VisVector_cl(-3000, -250, 0));
  road->mPoints.AddPoint(VisVector_cl(0, -250, 0));
  road->mPoints.AddPoint(VisVector_cl(0, 3000, 0));
  road->mPoints.AddPoint(VisVector_cl(3000, 3000, 0));
  road->UpdateLanes();
  EVehicle* car = Car(0, VisVector_cl(0, -250, 0));
  car->SetObjectPath(road, true, 0.0f, false);
  // The corner is read from the driving lane and not from the path's points, because the redirect
  // works with lane waypoints and their ids. The bend is the second vertex.
  Polygon* lane = road->GetLane(true);
  ASSERT_NE(lane, nullptr);
  EPathNode* bend = lane->GetVertices().GetHead()->next;
  const VisVector_cl corner(bend->value->x, bend->value->y, 0);
  const VisVector_cl next(bend->next->value->x, bend->next->value->y, 0);
  car->SetPosition(corner);
  // The car faces along the segment that leaves the bend, roughly +y. Judged by the segment that
  // arrives, along +x, it would seem to stand crosswise.
  car->SetRotation(HeadingRotation(VectorToAngle(next - corner)));
  car->ClearActions();
  EActionRedirectCar* redirect = car->PushActionRedirectCar(ACTION_APPEND, true);
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->Update(), EAction::kFinished) << "on the path at the bend";
  EXPECT_EQ(redirect->mRejoinWaypoint, bend->value->id);
  EXPECT_EQ(Actions(car), (std::vector<std::string>{"EActionRedirectCar", "EActionMove"}));
  // Off the path beside the first segment: a route to the next waypoints.
  car->ClearActions();
  // This lies 1250 to the side of the first segment, too far to count as being on the path.
  car->SetPosition(VisVector_cl(-2000, -1500, 0));
  car->SetRotation(HeadingRotation(0.0f));
  redirect = car->PushActionRedirectCar(ACTION_APPEND, true);
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->Update(), EAction::kRunning);
  ASSERT_EQ(Actions(car), (std::vector<std::string>{"EActionFindPath", "EActionRedirectCar"}));
  const auto* find = static_cast<EActionFindPath*>(car->GetActionList()->GetHead());
  const ERouterTarget* target = find->GetTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->GetNumPoints(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Every target point needs a direction; without one the car could arrive facing against the
    // path and would have to turn on it.
    EXPECT_TRUE(target->HasDirection(i));
  }
  EXPECT_NEAR(target->GetDirection(1), VectorToAngle(next - corner), 1e-4f) << "the bend faces along its segment";
  EXPECT_NEAR((target->GetPoint(1) - corner).GetLength(), 0.0f, 1.0f);
}

TEST_F(CivilCars, TheRedirectsSaveBlockReadsTheSkipFlagFrom277On) {
  EPath* road = Road(u"road");
  EVehicle* car = Car(0, VisVector_cl(0, -250, 0));
  car->SetObjectPath(road, true, 0.0f, false);
  EActionRedirectCar* redirect = car->PushActionRedirectCar(ACTION_APPEND, true, true);
  ASSERT_NE(redirect, nullptr);
  redirect->mRejoinWaypoint = 3;
  // 276 is the last version without the skip flag, 277 the first with it, and 279 the one the
  // other save tests use.
  for (int version : {276, 277, 279}) {
    SCOPED_TRACE(version);
    WriteArchive("redirect.sav", false, version, [&](Archive& out) {
      if (version >= EActionRedirectCar::kSkipFlagVersion) {
        EXPECT_TRUE(redirect->SerializeTo(out));
      } else {
        // Writes the older block by hand: the qualified call writes the base action's part alone,
        // followed by the two flags and the waypoint, with no skip flag at the end.
        EXPECT_TRUE(redirect->EAction::SerializeTo(out));
        out.Write(true);
        out.Write(true);
        out.Write(3);
      }
    });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "redirect.sav", version));
    EActionRedirectCar copy;
    ASSERT_TRUE(copy.SerializeFrom(in));
    EXPECT_TRUE(copy.mDoNotChangePathDirection);
    EXPECT_TRUE(copy.mFirstStep);
    EXPECT_EQ(copy.mRejoinWaypoint, 3);
    // The redirect was pushed with the skip flag set, so reading from 277 on gives true; from 276
    // there is nothing to read and the flag stays false.
    EXPECT_EQ(copy.mSkipCheckOnFirst, version >= 277);
  }
}

}  // namespace
