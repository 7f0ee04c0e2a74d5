/*
 * Drives the shoplifting, car theft and amok drive events, and the helicopter stop, against a
 * small scene built by hand. Most tests place actors and paths, call Start and read its result:
 * refused, started, or started quietly, which leaves the event not running until the drive is
 * reported. Update is what notices that a thief is gone, caught or unable to go on, so tests call
 * it after changing him. Several refusal tests spoil one condition at a time, so each refusal has
 * a single cause.
 */
#include <gtest/gtest.h>

#include "Game/freeplayservices.h"
#include "actions/eactionlist.h"
#include "freeplay/efptheftevents.h"
#include "freeplay/freeplayinstall.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/eopenhouse.h"

namespace {

class TheftEventsTest : public IncidentFixture {
 protected:
  // EXPECT is used here and in ParkedCar because gtest's ASSERT macros return without a value and
  // so don't compile in a function that returns a pointer.
  EOpenHouse* Shop(float x, float y, const char16_t* name = u"Shop") {
    auto* shop = new EOpenHouse();
    EXPECT_NE(gScene->AddActor(shop, false), nullptr);
    shop->SetName(BLWString(name));
    Place(shop, VisVector_cl(x, y, 0.0f));
    return shop;
  }
  // Takes its coordinates from the shop, so the shop must be placed first. Standing there is not
  // the same as being inside; the entered house is set separately.
  EPerson* Inside(EOpenHouse* shop, const char16_t* prototype) {
    EPerson* person = PersonAt(prototype, shop->mPosition.x, shop->mPosition.y);
    person->SetEnteredHouse(shop);
    return person;
  }
  // Yields a car that a theft accepts: parked, not commandable and not named StolenCar. The
  // refusal cases each undo or add to this state.
  EVehicle* ParkedCar(float x, float y, const char16_t* name = u"car") {
    auto* car = new EVehicle();
    EXPECT_NE(gScene->AddActor(car, false), nullptr);
    car->SetName(BLWString(name));
    car->mCommandable = false;
    car->SetParking(true);
    Place(car, VisVector_cl(x, y, 0.0f));
    return car;
  }
};

}  // namespace

TEST_F(TheftEventsTest, TheCatalogueSchedulesTheShopliftingAndTheCarTheftOnly) {
  struct Case {
    const char16_t* name;
    bool listed;
    bool mayBeFirst;
  };
  const Case cases[] = {
      {u"EFPEventShopLifting", true, true}, {u"EFPEventCarTheft", true, false}, {u"EFPAmokDrive", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.name).ToNarrow().Text());
    // The factory hands over ownership, while the event looked up in freeplay below is only
    // borrowed. The factory knows all three classes, even the one the catalogue leaves out.
    std::unique_ptr<EFPEvent> made(CreateTheftEvent(c.name));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->MayBeFirst(), c.mayBeFirst);
    EXPECT_FALSE(made->MayRunOverRatingLimit());
    EXPECT_EQ(dynamic_cast<EFPIncidentEvent*>(freeplay->FindEventByClass(c.name)) != nullptr, c.listed);
  }
}

TEST_F(TheftEventsTest, TheArmedChanceIsInPercent) {
  EFPEventShopLifting event;
  struct Case {
    float chance;
    float r;
    bool armed;
  };
  // The draw r is a fraction and the chance a percentage: 0.004 is 0.4 percent, under 0.5, so
  // armed; 0.006 is 0.6 percent, so not. The last row needs a strict comparison, or a chance of
  // zero would still arm a draw of exactly zero.
  const Case cases[] = {{0.5f, 0.004f, true}, {0.5f, 0.006f, false}, {100.0f, 0.999f, true}, {0.0f, 0.0f, false}};
  for (const Case& c : cases) {
    event.mArmedChance = c.chance;
    EXPECT_EQ(event.IsArmedDraw(c.r), c.armed) << c.chance << " " << c.r;
  }
}

TEST_F(TheftEventsTest, AShopliftingNeedsTwoFreePersonsInAShopAndAnEscapePath) {
  auto* event = Event<EFPEventShopLifting>(u"EFPEventShopLifting");
  EOpenHouse* shop = Shop(0.0f, 0.0f);
  EPerson* thief = Inside(shop, u"Civil Man 01");
  VisVector_cl position;
  // One person inside is not enough.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // Another house of a different name never hosts it.
  EOpenHouse* bakery = Shop(2000.0f, 0.0f, u"bakery");
  // These two would meet the head count, so a theft that ignored the house name could pick one of
  // them. The thief's ID is checked further down.
  Inside(bakery, u"Civil Man 02 Blue");
  Inside(bakery, u"Civil Man 03 Red");
  // The dog counts as the second person but can't be the thief, which makes the choice of thief
  // predictable.
  EPerson* customer = Inside(shop, u"Dog 01");
  // The thief is the one civilian candidate; without an escape path nothing starts.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_NE(console.All().find("?EFPEventShopLifting: No nearest path found."), std::string::npos);
  // A refused start must leave the candidate's role alone, since the next attempt picks the same
  // man.
  EXPECT_EQ(thief->GetRole(), ROLE_CIVILIAN);

  // The path is the only thing that changes between the refusal above and the success below.
  EPath* escape = PathThrough(u"EscapePath_01", {{100.0f, 0.0f}, {900.0f, 0.0f}});
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(event->GetThief(), thief->mID);
  EXPECT_EQ(thief->GetRole(), ROLE_GANGSTER);
  EXPECT_EQ(thief->mEscapePath, escape->GetWideName());
  EXPECT_TRUE(event->IsRunPerson(thief->mID));
  EXPECT_TRUE(event->IsRunning());
  EXPECT_FLOAT_EQ(position.x, customer->GetPosition().x);
  EXPECT_TRUE(customer->IsCurrentAction("EActionWait"));
  // Saved while running, so the block carries a real thief ID instead of -1. Comparing the bytes
  // written again by the copy also covers saved fields that have no getter.
  const std::string bytes = BlockOf(*event);
  EFPEventShopLifting copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetThief(), thief->mID);
  EXPECT_EQ(BlockOf(copy), bytes);
  // The thief gone: success.
  gScene->RemoveActor(thief);
  // Removing the thief doesn't end the event by itself; this call finds him missing and clears his
  // ID.
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetThief(), -1);
}

TEST_F(TheftEventsTest, OnlyAParkedFreeCarIsStolenAndTheCaughtFlagDecidesTheRun) {
  auto* event = Event<EFPEventCarTheft>(u"EFPEventCarTheft");
  // The cars stand 60 from the thief, well within 200, so distance can't be what causes the
  // refusals.
  event->mSearchRadius = 200.0f;
  PathThrough(u"carthief_01", {{0.0f, 500.0f}, {3000.0f, 500.0f}});
  EPerson* thief = PersonAt(u"Gangster 02", 0.0f, 0.0f);
  PersonAt(u"Civil Man 01", 5.0f, 0.0f);  // no gangster prototype
  struct Case {
    const char* what;
    void (*spoil)(EVehicle&);
  };
  const Case cases[] = {
      {"moving", [](EVehicle& car) { car.SetParking(false); }},
      {"stolen before", [](EVehicle& car) { car.SetName(BLWString(u"StolenCar")); }},
      {"commandable", [](EVehicle& car) { car.mCommandable = true; }},
      {"hidden", [](EVehicle& car) { car.mHidden = true; }},
  };
  VisVector_cl position;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EVehicle* car = ParkedCar(60.0f, 0.0f);
    c.spoil(*car);
    EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
    // Removed so that the next attempt meets only its own car.
    gScene->RemoveActor(car);
  }
  {
    SCOPED_TRACE("a passenger");
    EVehicle* car = ParkedCar(60.0f, 0.0f);
    // Two seats leave one free beside the passenger, so the refusal comes from the car being
    // occupied, not full.
    car->SetMaxPassengers(2, false);
    ASSERT_TRUE(car->AddPassenger(PersonAt(u"Civil Man 04", 60.0f, 0.0f)));
    EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
    gScene->RemoveActor(car);
  }
  EVehicle* car = ParkedCar(60.0f, 0.0f);
  // Quiet means the thief is chosen and his actions are queued, but nothing has happened yet that
  // counts as running.
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetThief(), thief->mID);
  EXPECT_EQ(car->mMaxPassengers, 1);
  EXPECT_TRUE(thief->HasAction("EActionEnterCar"));
  EXPECT_TRUE(thief->HasAction("EActionStartFlightWithCar"));
  // A second theft waits for the first thief.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);

  // Driving off reports the run; seen arrested, then gone: success.
  freeplay->ReportEventStarted(event, car->GetPosition());
  ASSERT_TRUE(event->IsRunning());
  thief->mArrested = true;
  // Must run while the arrested thief is still in the scene: the flag is remembered here and
  // decides the outcome once he is gone.
  event->Update();
  EXPECT_TRUE(event->IsCaught());
  const std::string bytes = BlockOf(*event);
  EFPEventCarTheft copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_TRUE(copy.IsCaught());
  gScene->RemoveActor(thief);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetThief(), -1);
  EXPECT_FALSE(event->IsCaught());
}

// A map without any person of a gangster prototype can never host a car theft: it is told once,
// and again only after one has been there.
TEST_F(TheftEventsTest, ACarTheftInAMapWithoutGangstersSaysSoOnce) {
  auto* event = Event<EFPEventCarTheft>(u"EFPEventCarTheft");
  PathThrough(u"carthief_01", {{0.0f, 500.0f}, {3000.0f, 500.0f}});
  ParkedCar(60.0f, 0.0f);
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  const std::string told = "!EFPCarTheft: No person of a gangster prototype in the map; no car can be stolen.";
  // Searches the whole console text afresh on each call, stepping one character past each hit, so
  // the counts are totals since the start of the test.
  auto times = [&] {
    int n = 0;
    for (size_t at = console.All().find(told); at != std::string::npos; at = console.All().find(told, at + 1)) ++n;
    return n;
  };
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(times(), 1);
  // A gangster far from any car: no theft, and nothing is told.
  EPerson* gangster = PersonAt(u"Gangster 03", 5000.0f, 5000.0f);
  // Though refused, this attempt sees the gangster and so arms the message again; without it the
  // count would stay at 1 after he is removed.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(times(), 1);
  gScene->RemoveActor(gangster);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(times(), 2);
  EXPECT_EQ(console.All().find("?EFPCarTheft"), std::string::npos);
}

TEST_F(TheftEventsTest, AnAmokDriveWithoutItsDriverPrototypeDoesNotStart) {
  EFPAmokDrive amok;
  amok.Reset();
  auto* car = new EVehicle();
  ASSERT_NE(gScene->AddActor(car, false), nullptr);
  // The car has a route and both kinds of path exist, which leaves the missing driver prototype as
  // the reason for the refusal.
  car->mObjectPath = PathThrough(u"street", {{0.0f, 0.0f}, {1000.0f, 0.0f}});
  PathThrough(u"AmokDrivePath_1", {{0.0f, 10.0f}, {1000.0f, 10.0f}});
  PathThrough(u"escapepath_1", {{0.0f, 10.0f}, {1000.0f, 10.0f}});
  VisVector_cl position;
  EXPECT_EQ(amok.Start(position, false), EFPEvent::kNotStarted);
  // A refusal must leave no half-made drive behind: no driver is recorded and the car keeps its
  // type.
  EXPECT_EQ(amok.GetDriver(), -1);
  EXPECT_EQ(car->GetVehicleType(), 0);
  amok.mPathDistanceLimit = 321.0f;
  const std::string bytes = BlockOf(amok);
  EFPAmokDrive copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_FLOAT_EQ(copy.mPathDistanceLimit, 321.0f);
  EXPECT_EQ(BlockOf(copy), bytes);
}

TEST_F(TheftEventsTest, AThiefDrivingOffReportsHisRunThroughTheSession) {
  // The services are global, so a copy is kept and put back at the end for the tests that follow.
  const FreeplayServices saved = GetFreeplayServices();
  InstallFreeplay();
  const FreeplayServices& services = GetFreeplayServices();
  ASSERT_NE(services.announceIncident, nullptr);
  auto* event = Event<EFPEventCarTheft>(u"EFPEventCarTheft");
  // Gives the event a run ID without a Start, so the reports below are matched by that number
  // alone. One that is 100 off must change nothing.
  const int run = event->TakeRunIdIfNone();
  services.announceIncident(freeplay.get(), run + 100, VisVector_cl(1.0f, 2.0f, 0.0f));
  EXPECT_FALSE(event->IsRunning());
  services.announceIncident(freeplay.get(), run, VisVector_cl(1.0f, 2.0f, 0.0f));
  EXPECT_TRUE(event->IsRunning());
  SetFreeplayServices(saved);
}

TEST_F(TheftEventsTest, APoliceHelicopterOverAGetawayCarStopsItAndTheGangstersGetOut) {
  struct Case {
    const char* what;
    int heliType;
    int carType;
    bool stops;
  };
  // The second and third rows each change one role, 22 for 16 and 25 for 28, so both vehicles have
  // to match.
  const Case cases[] = {{"police helicopter over a getaway car", 16, 28, true},
                        {"another helicopter", 22, 28, false},
                        {"over another car", 16, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* heli = new EVehicle();
    ASSERT_NE(gScene->AddActor(heli, false), nullptr);
    heli->SetVehicleRole(c.heliType);
    auto* car = new EVehicle();
    ASSERT_NE(gScene->AddActor(car, false), nullptr);
    car->SetVehicleRole(c.carType);
    car->SetParking(false);
    car->SetMaxPassengers(2, false);
    EPerson* gangster = PersonAt(u"Gangster 02", 0.0f, 0.0f, ROLE_GANGSTER);
    ASSERT_TRUE(car->AddPassenger(gangster));
    // The waits keep both vehicles busy; without them they could be idle from the outset and the
    // checks would prove nothing.
    heli->PushActionWait(ACTION_APPEND, 30.0f);
    car->PushActionWait(ACTION_APPEND, 30.0f);
    freeplay->OnHeliHasReachedFollowTarget(heli, car);
    EXPECT_EQ(heli->IsIdle(), c.stops);
    EXPECT_EQ(car->IsIdle(), c.stops);
    EXPECT_EQ(gangster->HasAction("EActionLeaveCar"), c.stops);
  }
  // Null vehicles must be tolerated; the check is simply that the call returns.
  freeplay->OnHeliHasReachedFollowTarget(nullptr, nullptr);
}

// A thief who can no longer drive off (gone, caught, dead, or his plan taken from him) gives the
// quiet theft up: the event lets go of him, his worth leaves the rating, and a new theft can start.
TEST_F(TheftEventsTest, AQuietCarTheftWhoseThiefNeverDrivesOffIsGivenUp) {
  auto* event = Event<EFPEventCarTheft>(u"EFPEventCarTheft");
  event->mSearchRadius = 200.0f;
  PathThrough(u"carthief_01", {{0.0f, 500.0f}, {3000.0f, 500.0f}});
  struct Case {
    const char* what;
    void (*spoil)(EPerson&);
  };
  const Case cases[] = {
      {"gone", [](EPerson& thief) { gScene->RemoveActor(&thief); }},
      {"plan cleared", [](EPerson& thief) { thief.ClearActions(); }},
      {"arrested", [](EPerson& thief) { thief.mArrested = true; }},
      {"carried", [](EPerson& thief) { thief.mCarrierID = 4711; }},
      {"dead", [](EPerson& thief) { thief.mState = EPerson::PERSONSTATE_DEAD; }},
  };
  const float worth = event->GetWorth();
  // With a worth of zero, the rating would look the same before and after the theft is given up.
  ASSERT_GT(worth, 0.0f);
  float y = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cars from earlier rounds stay in the scene. A step of 1000 against a search radius of 200
    // keeps each thief to his own car.
    y += 1000.0f;
    EPerson* thief = PersonAt(u"Gangster 02", 0.0f, y);
    // Copied now because in the first case the thief is removed, after which his pointer must not
    // be used.
    const int thiefId = thief->mID;
    ParkedCar(60.0f, y);
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    ASSERT_EQ(event->GetThief(), thief->mID);
    // As the scheduler marks a quiet start.
    event->SetCountsToRating(true);
    freeplay->UpdateRating();
    EXPECT_FLOAT_EQ(freeplay->GetCurrentLevelState(), worth);
    // On his way to the car the run stays.
    event->Update();
    // This first Update is the control: it shows that the spoiled thief, not Update as such, ends
    // the theft.
    EXPECT_EQ(event->GetThief(), thief->mID);
    EXPECT_TRUE(event->CountsToRating());
    c.spoil(*thief);
    event->Update();
    EXPECT_EQ(event->GetThief(), -1);
    EXPECT_FALSE(event->IsRunning());
    EXPECT_FALSE(event->CountsToRating());
    freeplay->UpdateRating();
    EXPECT_FLOAT_EQ(freeplay->GetCurrentLevelState(), 0.0f);
    // Looked up by ID, which finds nobody in the case where he is already gone. The others are
    // removed so that no later round can choose them.
    if (EPerson* left = gScene->GetPerson(thiefId)) gScene->RemoveActor(left);
  }
}
