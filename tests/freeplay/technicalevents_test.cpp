/*
 * Checks the earthquake, gas explosion, short circuit, car defect and traffic light events, and
 * also the contamination observers and what a load does to triggers. The fixture changes the scene
 * link so that fires may start, and its helpers place buildings with fires, named objects and
 * driving cars. Most tests take an event from freeplay, start it by hand and then step it or its
 * observer. An observer changes fires, persons and triggers over time and reports back to the
 * event, so both sides are checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "Game/freeplayservices.h"
#include "Game/gamecommand.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efphazardobservers.h"
#include "freeplay/efptechnicalevents.h"
#include "freeplay/freeplayinstall.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/etrigger.h"
#include "world/house.h"
#include "world/material.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

// Incidents over a mission that lets every fire start.
class TechnicalEventsTest : public IncidentFixture {
 protected:
  void SetUp() override {
    IncidentFixture::SetUp();
    // Stops here if the base could not set itself up, because the link is to be changed only for a
    // working fixture.
    if (HasFatalFailure()) return;
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    link.hasMission = [] { return true; };
    // "Dive" is the only command there is. It is static because the returned pointer has to stay
    // valid after the call, and the name is tested for null before strcmp reads it.
    link.findCommand = [](const char* name) -> GameCommand* {
      static GameCommand dive(BLString("Dive"), nullptr, false);
      return name != nullptr && std::strcmp(name, "Dive") == 0 ? &dive : nullptr;
    };
    link.commandName = [](const GameCommand*) { return "Dive"; };
    link.missionStartBurning = [](EGenericObject*) { return true; };
    link.missionStopBurning = [](EGenericObject*) { return true; };
  }
  void TearDown() override {
    // The link is shared by the whole process, so the functions set here would otherwise stay in
    // force for later tests.
    GetSceneLink() = mSavedLink;
    IncidentFixture::TearDown();
  }

  // One fire child of the material on the object, at its place.
  static EFireObject* FireOn(EGenericObject* object, const char* material = "Wood", bool inside = false) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetMaterial(BLString(material));
    fire->SetPosition(object->GetPosition(), VisMatrix3x3_cl());
    // Owner and child list are both set by hand, since a fire is found from its object and the
    // object from its fire.
    fire->mOwner = object;
    fire->mInside = inside;
    object->mFireChildren.Add(fire);
    const VisVector_cl at = object->GetPosition();
    // The fire leaves the grid before its box changes and goes back afterwards, so that the grid
    // takes it up under the new box. Changing the box in between would leave it filed under the
    // old one.
    gScene->GetSceneGrid().RemoveActor(fire, true);
    // The box reaches 10 units each way from the object's position: an object at x = 1000 gets a
    // fire from 990 to 1010.
    fire->mBox = VisBoundingBox_cl(VisVector_cl(at.x - 10.0f, at.y - 10.0f, at.z - 10.0f),
                                   VisVector_cl(at.x + 10.0f, at.y + 10.0f, at.z + 10.0f));
    // The box was set directly, so the mark for an empty one has to be cleared as well.
    fire->mBoxEmpty = false;
    gScene->GetSceneGrid().AddActor(fire);
    return fire;
  }
  // Works for House and EOpenHouse alike. The building is placed before its fire is made, because
  // FireOn copies the position the building has at that moment.
  template <class TBuilding>
  TBuilding* BuildingAt(float x, float y, bool withFire = true) {
    auto* building = new TBuilding();
    EXPECT_NE(gScene->AddActor(building, false), nullptr);
    Place(building, VisVector_cl(x, y, 0.0f));
    if (withFire) FireOn(building);
    return building;
  }
  Object* ObjectNamed(const char16_t* name, float x = 0.0f, float y = 0.0f) {
    auto* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->SetName(BLWString(name));
    Place(object, VisVector_cl(x, y, 0.0f));
    return object;
  }
  // A civil car driving along a path.
  EVehicle* CarAt(float x, float y) {
    auto* car = new EVehicle();
    EXPECT_NE(gScene->AddActor(car, false), nullptr);
    // This and the next lines make the car fit to break down: civil role, not commandable, not
    // parked and on a path. The car test spoils one such condition at a time.
    car->SetVehicleRole(25);
    car->mCommandable = false;
    car->SetParking(false);
    Place(car, VisVector_cl(x, y, 0.0f));
    car->mObjectPath = PathThrough(u"street", {{x, y}, {x + 1000.0f, y}});
    return car;
  }
  // The fires of the scene that burn.
  static int BurningFires() {
    // Counts over the whole scene, whatever the fire's owner, so a test has to put out or leave
    // out fires it does not mean.
    int burning = 0;
    for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n))
      if (n->value != nullptr && n->value->mBurning) ++burning;
    return burning;
  }

  SceneLink mSavedLink;
};

}  // namespace

TEST_F(TechnicalEventsTest, TheCatalogueMakesTheSixClasses) {
  struct Case {
    const char16_t* name;
    bool mayBeFirst;
  };
  const Case cases[] = {{u"EFPEarthquake", false},
                        {u"EFPGasExplosion", false},
                        {u"EFPEventShortCircuit", true},
                        {u"EFPEventCivilcarDefect", true},
                        {u"EFPEventTrafficLightFailure", true},
                        {u"EFPEventRailwayCrossingFailure", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.name).ToNarrow().Text());
    // The catalogue makes a new event that belongs to the caller. The one found in freeplay below
    // is another object of the same class.
    std::unique_ptr<EFPEvent> made(CreateTechnicalEvent(c.name));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->MayBeFirst(), c.mayBeFirst);
    EXPECT_NE(freeplay->FindEventByClass(c.name), nullptr);
  }
  // The whole name has to match: the beginning of a known class name gives null.
  EXPECT_EQ(CreateTechnicalEvent(u"EFPEventRailway"), nullptr);
}

TEST_F(TechnicalEventsTest, AQuakeAsksForTheAverageTimesThreeToFiveQuartersTruncated) {
  struct Case {
    float average;
    float r;
    int count;
  };
  // The count is average * (0.75 + 0.5 * r) with the fraction cut off. For 1 and 0.49 that is
  // 0.995, so 0, while r = 0.5 gives exactly 1. For 8 and 0.9999 it is just below 10, so 9.
  const Case cases[] = {{1.0f, 0.0f, 0}, {1.0f, 0.49f, 0},   {1.0f, 0.5f, 1},    {1.0f, 0.9999f, 1},
                        {3.0f, 0.0f, 2}, {3.0f, 0.9999f, 3}, {8.0f, 0.9999f, 9}, {0.0f, 0.7f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.average << " " << c.r);
    EXPECT_EQ(EFPEarthquake::DrawCount(c.average, c.r), c.count);
  }
}

TEST_F(TechnicalEventsTest, AQuakeStartsQuietlyWithItsObserverAndIsReportedWithItsFirstFire) {
  // Eight buildings with a fire each are more than the quake can ask for, so it does not run short
  // of places.
  for (int i = 0; i < 4; ++i) {
    BuildingAt<House>(1000.0f * static_cast<float>(i), 0.0f);
    BuildingAt<EOpenHouse>(1000.0f * static_cast<float>(i), 1000.0f);
  }
  auto* event = Event<EFPEarthquake>(u"EFPEarthquake");
  // An average of 2 gives a value from 1.5 to 2.5, so one or two fires once the fraction is cut
  // off.
  event->mAverageBurningHouses = 2.0f;
  event->mAverageInjuredPersons = 0.0f;
  event->mCameraShakeDuration = 3.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  // A quiet start takes a run id but does not count as running. That comes with the report, when
  // the first fire breaks out.
  EXPECT_FALSE(event->IsRunning());
  EXPECT_GE(event->GetRunId(), 0);
  auto* observer = LastObserver<EFPObserverEarthquake>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), 0);
  const int fires = observer->GetFiresLeft();
  EXPECT_GE(fires, 1);
  EXPECT_LE(fires, 2);
  EXPECT_EQ(observer->GetInjuriesLeft(), 0);
  int steps = 0;
  bool done = false;
  while (!observer->IsReported()) {
    // An observer that is done without having reported fails here, and the step limit below stops
    // one that goes on forever.
    ASSERT_FALSE(done);
    ASSERT_LT(++steps, 10000);
    done = observer->Update() != 0;
  }
  EXPECT_TRUE(event->IsRunning());
  EXPECT_EQ(BurningFires(), 1);
  while (!done) {
    ASSERT_LT(++steps, 10000);
    done = observer->Update() != 0;
  }
  EXPECT_EQ(BurningFires(), fires);
  ASSERT_NE(event->GetOwnFires(), nullptr);
  // The event lists the fires its observer has lit, one entry for each.
  EXPECT_EQ(static_cast<int>(event->GetOwnFires()->size()), fires);
  // The run goes on while its fires burn.
  freeplay->RecountStatistics();
  event->Update();
  EXPECT_TRUE(event->IsRunning());
}

TEST_F(TechnicalEventsTest, AQuakeSpreadsItsFiresEvenlyOverItsDuration) {
  for (int i = 0; i < 4; ++i) {
    BuildingAt<House>(1000.0f * static_cast<float>(i), 0.0f);
    BuildingAt<EOpenHouse>(1000.0f * static_cast<float>(i), 1000.0f);
  }
  Event<EFPEarthquake>(u"EFPEarthquake");
  // Made by hand with a duration of 30, three fires and no injuries, so that no random count comes
  // into the timing.
  auto* observer = new EFPObserverEarthquake(30.0f, 3, 0, VisVector_cl(0.0f, 0.0f, 0.0f));
  freeplay->AddObserver(observer);
  const float dt = EFreeplay::StepSeconds();
  std::vector<float> times;
  int burning = 0;
  int steps = 0;
  for (bool done = false; !done;) {
    ASSERT_LT(++steps, 100000);
    done = observer->Update() != 0;
    // A time is noted when the number of burning fires changes. Two fires in one step would leave
    // only one entry and fail the size check.
    if (BurningFires() != burning) {
      burning = BurningFires();
      times.push_back(observer->GetClock());
    }
  }
  ASSERT_EQ(times.size(), 3u);
  // Three fires in 30 seconds come 10 seconds apart. Each is lit on the first step at or after its
  // time, and these delays can add up, so the tolerance grows by a step for each fire.
  EXPECT_NEAR(times[0], 10.0f, 2.0f * dt);
  EXPECT_NEAR(times[1], 20.0f, 3.0f * dt);
  EXPECT_NEAR(times[2], 30.0f, 4.0f * dt);
}

TEST_F(TechnicalEventsTest, AQuakeFireWithoutABuildingIsRetriedCloserToTheEndAndTheRestIsTriedAtTheEnd) {
  Event<EFPEarthquake>(u"EFPEarthquake");
  auto* observer = new EFPObserverEarthquake(30.0f, 3, 0, VisVector_cl(5.0f, 6.0f, 0.0f));
  freeplay->AddObserver(observer);
  // There is no building yet, so the first try fails. The planned time changes only with that try,
  // and the loop waits for it.
  const float first = observer->GetNextFire();
  while (observer->GetNextFire() == first) ASSERT_EQ(observer->Update(), 0);
  // A failed try does not use up the fire.
  EXPECT_EQ(observer->GetFiresLeft(), 3);
  // The first fire is planned 10 seconds after the start (30 / 3), so first - 10 is the start and
  // 30 more is the end.
  const float end = first - 10.0f + 30.0f;
  // The next try comes after a third of the time left. About 10 seconds in, 20 are left, so it
  // follows after some 6.7 seconds, less than the first wait of 10.
  EXPECT_NEAR(observer->GetNextFire(), observer->GetClock() + (end - observer->GetClock()) / 3.0f, 1e-3f);
  EXPECT_LT(observer->GetNextFire() - observer->GetClock(), 10.0f);
  EXPECT_FALSE(observer->IsReported());
  // A house that turns up later burns; at the end the rest is tried once per count.
  for (int i = 0; i < 3; ++i) {
    // Six buildings for three fires, so each fire still to come finds a place of its own.
    BuildingAt<House>(1000.0f * static_cast<float>(i), 0.0f);
    BuildingAt<EOpenHouse>(1000.0f * static_cast<float>(i), 500.0f);
  }
  int steps = 0;
  while (observer->Update() == 0) ASSERT_LT(++steps, 100000);
  EXPECT_EQ(BurningFires(), 3);
  EXPECT_TRUE(observer->IsReported());
}

TEST_F(TechnicalEventsTest, AQuakeInjuresOnlyFreePersonsOnFoot) {
  auto* event = Event<EFPEarthquake>(u"EFPEarthquake");
  // The quake itself is not started here, so the event gets its run id by hand. The injured person
  // can then be entered in a run.
  event->TakeRunIdIfNone();
  EPerson* free = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* hidden = PersonAt(u"Civil Man 02", 100.0f, 0.0f);
  hidden->mHidden = true;
  EPerson* animal = PersonAt(u"Dog", 200.0f, 0.0f, ROLE_ANIMAL);
  EPerson* diver = PersonAt(u"Diver", 300.0f, 0.0f);
  // The role can dive only through this command, which the fixture's findCommand supplies. The
  // ASSERT below makes sure of it, as otherwise he would not be a case of his own.
  diver->AssignCommand(BLString("Dive"), true);
  diver->SetRole(ROLE_SQUAD, false);
  ASSERT_TRUE(diver->GetRoleInfo()->CanDive());
  EPerson* carried = PersonAt(u"Civil Man 03", 400.0f, 0.0f);
  // Only the carrier's id marks him as carried, and that is enough to spare him.
  carried->mCarrierID = diver->mID;
  // Five injuries for one person who can be hurt: the others are spared because they are passed
  // over and not because the count has run out.
  auto* observer = new EFPObserverEarthquake(1.0f, 0, 5, VisVector_cl(0.0f, 0.0f, 0.0f));
  freeplay->AddObserver(observer);
  int steps = 0;
  while (observer->Update() == 0) ASSERT_LT(++steps, 10000);
  EXPECT_NE(free->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_TRUE(event->IsRunPerson(free->mID));
  for (EPerson* spared : {hidden, animal, diver, carried}) {
    EXPECT_EQ(spared->GetState(), EPerson::PERSONSTATE_NORMAL) << spared->mID;
    EXPECT_FALSE(event->IsRunPerson(spared->mID));
  }
  // Nothing to burn: reported at the centre at the end.
  EXPECT_TRUE(observer->IsReported());
}

TEST_F(TechnicalEventsTest, TheQuakeAndItsObserverSurviveASaveOfTheirBlocks) {
  auto* event = Event<EFPEarthquake>(u"EFPEarthquake");
  event->mAverageBurningHouses = 4.5f;
  event->mCameraShakeStrength = 7.0f;
  const std::string bytes = BlockOf(*event);
  EFPEarthquake copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_FLOAT_EQ(copy.mAverageBurningHouses, 4.5f);
  EXPECT_FLOAT_EQ(copy.mCameraShakeStrength, 7.0f);
  EXPECT_EQ(BlockOf(copy), bytes);

  EFPObserverEarthquake observer(12.0f, 2, 3, VisVector_cl(1.0f, 2.0f, 3.0f));
  // One step moves the clock on, so that the block holds a state from within the quake.
  observer.Update();
  ExpectObserverRoundTrip(observer);
  // Damaged counts are refused.
  std::string cut = BlockOf(observer);
  EFPObserverEarthquake bad;
  // The block without its last byte: the data ends too early and the read has to fail.
  const std::string damaged = cut.substr(0, cut.size() - 1);
  EXPECT_FALSE(ReadBlock(bad, damaged));
}

TEST_F(TechnicalEventsTest, AGasInstallationExplodesOnlyWithFreeFuelAround) {
  // The material has to be known to the scene before a fire can be given it by name.
  gScene->AddMaterial(BLString("gasexplosion"));
  Object* tank = ObjectNamed(u"gastank");
  EFireObject* blast = FireOn(tank, "gasexplosion");
  Object* shed = ObjectNamed(u"shed", 10.0f, 0.0f);
  EFireObject* fuel = FireOn(shed);
  // Below zero, so that the warming by the blast can be seen. The shed is 10 units away and well
  // within the radius of 200.
  fuel->mTemperature = -5.0f;
  blast->mOuterRadius = 200.0f;
  auto* event = Event<EFPGasExplosion>(u"EFPGasExplosion");
  event->Reset();
  // The material of the fire makes a candidate. The shed burns as wood and is passed over.
  ASSERT_EQ(event->GetCandidates().size(), 1u);
  EXPECT_EQ(event->GetCandidates()[0], tank->mID);

  // All the surroundings burn: no blast.
  fuel->mBurning = true;
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // The refused start has not lit the installation's own fire either.
  EXPECT_FALSE(blast->mBurning);
  fuel->mBurning = false;
  // A burnt-out neighbour is no fuel either.
  fuel->mEnergy = 0.0f;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // Gives the shed its energy back. It is now neither burning nor burnt out, which makes it the
  // free fuel the next start needs.
  fuel->mEnergy = 1.0f;

  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  // The blast lifts the shed's fire from -5 to 0.
  EXPECT_FLOAT_EQ(fuel->mTemperature, 0.0f);
  EXPECT_TRUE(blast->mBurning);
  EXPECT_EQ(position.x, tank->GetPosition().x);
  EXPECT_TRUE(event->IsRunning());
  // Only the blast's own fire is listed as lit by the event; the neighbour was warmed and is not
  // in the list.
  ASSERT_EQ(event->GetIgnitedFires().size(), 1u);
  EXPECT_EQ(event->GetIgnitedFires()[0], blast->mID);
}

TEST_F(TechnicalEventsTest, TheFireClassesOfTheFamilyKeepTheirFieldsFromTheIncidentsVersion) {
  auto* gas = Event<EFPGasExplosion>(u"EFPGasExplosion");
  gScene->AddMaterial(BLString("gasexplosion"));
  FireOn(ObjectNamed(u"gastank"), "gasexplosion");
  // Reset comes after the tank is in the scene, so that the event has a candidate to write into
  // its block.
  gas->Reset();
  auto* shortCircuit = Event<EFPEventShortCircuit>(u"EFPEventShortCircuit");
  shortCircuit->mBurnHouse = 12.0f;
  // The version from which these classes write their own fields. Block and reader have to be given
  // the same one, since a block does not tell how long it is meant to be.
  const int current = static_cast<int>(EScene::kFreeplayIncidentBlockVersion);
  for (EFPEvent* event : {static_cast<EFPEvent*>(gas), static_cast<EFPEvent*>(shortCircuit)}) {
    SCOPED_TRACE(event->GetClassName().ToNarrow().Text());
    std::unique_ptr<EFPEvent> copy(CreateTechnicalEvent(event->GetClassName().Text()));
    const std::string bytes = BlockOf(*event, current);
    ASSERT_TRUE(ReadBlock(*copy, bytes, current)) << console.All();
    EXPECT_EQ(BlockOf(*copy, current), bytes);
    // An earlier stream holds the base block alone.
    const std::string earlier = BlockOf(*event, current - 1);
    // A shorter block shows that the class's own fields were left out, and the read below shows
    // that the class can do without them.
    EXPECT_LT(earlier.size(), bytes.size());
    std::unique_ptr<EFPEvent> old(CreateTechnicalEvent(event->GetClassName().Text()));
    EXPECT_TRUE(ReadBlock(*old, earlier, current - 1)) << console.All();
  }
  auto* copy = dynamic_cast<EFPEventShortCircuit*>(CreateTechnicalEvent(u"EFPEventShortCircuit"));
  ASSERT_TRUE(ReadBlock(*copy, BlockOf(*shortCircuit)));
  // Equal bytes do not show which field a value went to, so one field is also compared by itself.
  EXPECT_FLOAT_EQ(copy->mBurnHouse, 12.0f);
  delete copy;
}

TEST_F(TechnicalEventsTest, AShortCircuitInAPlainHouseNeverInjuresAndNeedsItsFireChance) {
  House* house = BuildingAt<House>(0.0f, 0.0f);
  // This person stands at the house but has not entered it. A plain House has no occupants to
  // injure, so the full chance of injury leads to nothing.
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  auto* event = Event<EFPEventShortCircuit>(u"EFPEventShortCircuit");
  event->mInjureInhousePersons = 100.0f;
  event->mBurnHouse = 0.0f;
  VisVector_cl position;
  // With a fire chance of zero there is no outcome left, so none of the thirty tries may start.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FALSE(house->IsBurning());

  event->mBurnHouse = 100.0f;
  // Even with a full chance a single start may come to nothing, so it is repeated until one
  // succeeds, within a limit.
  int tries = 0;
  while (event->Start(position, false) != EFPEvent::kStarted) ASSERT_LT(++tries, 200);
  EXPECT_TRUE(house->IsBurning());
  EXPECT_EQ(event->GetOutcome(), EFPEventShortCircuit::OUTCOME_HOUSE);
  // No person is part of this outcome, and the texts below follow the outcome as well.
  EXPECT_EQ(event->GetPerson(), -1);
  EXPECT_EQ(event->GetTextId(), BLWString(u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE"));
  EXPECT_EQ(event->GetSupervisorStartText(), BLWString(u"ID_SUPERV_EVENT03"));
  ASSERT_EQ(event->GetIgnitedFires().size(), 1u);
  // The fire goes out untouched: the run ends and the outcome is cleared.
  gScene->GetFireObject(event->GetIgnitedFires()[0])->mBurning = false;
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetOutcome(), EFPEventShortCircuit::OUTCOME_NONE);
}

TEST_F(TechnicalEventsTest, AShortCircuitInAnOpenHouseInjuresAnOccupantAndImplodesItsTelevision) {
  // The house has no fire child and the fire chance is zero, so an injured occupant is the only
  // outcome left.
  auto* house = BuildingAt<EOpenHouse>(0.0f, 0.0f, false);
  EPerson* occupant = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  occupant->SetEnteredHouse(house);
  Object* tv = ObjectNamed(u"tv", 0.0f, 0.0f);
  // The parent house id puts the set into this house; its position alone would not.
  tv->mParentHouseID = house->mID;
  Prototype tvPrototype(Prototype::kObjects, BLWString(u"mod:Prototypes/"), BLWString(u"TV Flat"),
                        BLWString(u"tv.z4p"));
  tv->mPrototype = &tvPrototype;
  auto* event = Event<EFPEventShortCircuit>(u"EFPEventShortCircuit");
  event->mInjureInhousePersons = 100.0f;
  event->mBurnHouse = 0.0f;
  VisVector_cl position;
  int tries = 0;
  while (event->Start(position, false) != EFPEvent::kStarted) ASSERT_LT(++tries, 200);
  EXPECT_EQ(event->GetOutcome(), EFPEventShortCircuit::OUTCOME_PERSON);
  EXPECT_EQ(event->GetPerson(), occupant->mID);
  EXPECT_NE(occupant->GetState(), EPerson::PERSONSTATE_NORMAL);
  // With a set in the house the text speaks of the set and no longer of the short circuit.
  EXPECT_EQ(event->GetTextId(), BLWString(u"ID_FREEPLAY_EVENT_IMPLODINGTV_PERSON"));
  EXPECT_EQ(event->GetSupervisorStartText(), BLWString(u"ID_SUPERV_EVENT07"));
  // The occupant taken away ends the run well.
  gScene->RemoveActor(occupant);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetPerson(), -1);
  // The prototype is a local and goes at the end of this function, while the object stays in the
  // scene until TearDown. The pointer is cleared so that it does not outlive what it points to.
  tv->mPrototype = nullptr;
}

TEST_F(TechnicalEventsTest, OnlyAFreeDrivingCivilCarBreaksDown) {
  auto* event = Event<EFPEventCivilcarDefect>(u"EFPEventCivilcarDefect");
  // Each entry changes a car that is otherwise fit in a single respect, so a refusal can only come
  // from that one.
  struct Case {
    const char* what;
    void (*spoil)(EVehicle&);
  };
  const Case cases[] = {
      {"boat", [](EVehicle& car) { car.mTerrain = 5; }},
      {"ship", [](EVehicle& car) { car.mTerrain = 6; }},
      {"parked", [](EVehicle& car) { car.SetParking(true); }},
      {"smoking", [](EVehicle& car) { car.SetSmoking(true); }},
      {"train", [](EVehicle& car) { car.SetName(BLWString(u"Train_02")); }},
      {"hidden", [](EVehicle& car) { car.mHidden = true; }},
      {"standing", [](EVehicle& car) { car.mObjectPath = nullptr; }},
      {"not civil", [](EVehicle& car) { car.SetVehicleRole(1); }},
      {"commandable", [](EVehicle& car) { car.mCommandable = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EVehicle* car = CarAt(0.0f, 0.0f);
    c.spoil(*car);
    VisVector_cl position;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
    // Removed so that each row has only its own car to choose from.
    gScene->RemoveActor(car);
  }
  {
    SCOPED_TRACE("passengers");
    EVehicle* car = CarAt(0.0f, 0.0f);
    // The car needs a free seat before AddPassenger can succeed. An occupied car does not break
    // down.
    car->SetMaxPassengers(2, false);
    ASSERT_TRUE(car->AddPassenger(PersonAt(u"Civil Man 01", 0.0f, 0.0f)));
    VisVector_cl position;
    EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
    gScene->RemoveActor(car);
  }
  EVehicle* car = CarAt(300.0f, 0.0f);
  event->mAverageTimeTillExplode = 100.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(event->GetCar(), car->mID);
  EXPECT_TRUE(car->mSmoking);
  // A smoke level lasts a tenth of the average time, varied by a quarter either way: for 100 that
  // is 7.5 to 12.5.
  EXPECT_GE(car->mSmokeLevelDuration, 7.5f);
  EXPECT_LE(car->mSmokeLevelDuration, 12.5f);
  EXPECT_FLOAT_EQ(position.x, 300.0f);
  // One car at a time.
  CarAt(600.0f, 0.0f);
  // The second car is fit, so the refusal comes from the first one still being held.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // Burnt out: failure.
  car->mBurnStatus = OBS_FULLBURNED;
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  // The id is cleared with the run, so the event is free for another car.
  EXPECT_EQ(event->GetCar(), -1);
}

TEST_F(TechnicalEventsTest, ACarWithoutTimeTillItBurnsStillSmokesAHundredthOfASecond) {
  auto* event = Event<EFPEventCivilcarDefect>(u"EFPEventCivilcarDefect");
  event->mAverageTimeTillExplode = 0.0f;
  // An average of zero would make every level last no time at all, so 0.01 is the lower limit
  // whatever r is.
  for (float r : {0.0f, 0.5f, 0.999f}) EXPECT_FLOAT_EQ(event->SmokeDuration(r), 0.01f);
  event->mAverageTimeTillExplode = 60.0f;
  // The result is average / 10 * (0.75 + 0.5 * r): 6 * 0.75 = 4.5 for r = 0, and 6 * 1 = 6 for r =
  // 0.5.
  EXPECT_FLOAT_EQ(event->SmokeDuration(0.0f), 4.5f);
  EXPECT_FLOAT_EQ(event->SmokeDuration(0.5f), 6.0f);
}

TEST_F(TechnicalEventsTest, TheLightsGroupIsTheTextAfterTrafficUpToAnUnderscoreWithinThree) {
  struct Case {
    const char16_t* name;
    const char* group;
  };
  // The group has one or two characters and needs an underscore after it. "123" is too long,
  // "traffic_7" has no second underscore, and "traffic__1" has nothing between the two. The prefix
  // is matched in either case.
  const Case cases[] = {{u"traffic_1_1_10", "1"}, {u"Traffic_12_2_5", "12"}, {u"traffic_123_1", ""},
                        {u"traffic_1234_1", ""},  {u"trafficlight", ""},     {u"traffic_7", ""},
                        {u"traffic__1", ""},      {u"street_1_1", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.name).ToNarrow().Text());
    EXPECT_STREQ(FPTrafficLightGroup(BLWString(c.name)).Text(), c.group);
  }
}

// A new game's set-up switches the traffic triggers off; the set-up of a load leaves every
// trigger as the save had it.
TEST_F(TechnicalEventsTest, ALoadedFreePlayLeavesTheTriggersAsTheSaveHadThem) {
  // InstallFreeplay replaces the services of the whole process, so they are kept here and put back
  // at the end.
  const FreeplayServices saved = GetFreeplayServices();
  InstallFreeplay();
  const FreeplayServices& services = GetFreeplayServices();
  ASSERT_NE(services.serializeFrom, nullptr);
  ETrigger* junction = gScene->CreateTrigger();
  junction->SetName(BLWString(u"traffic1"));
  ETrigger* quiet = gScene->CreateTrigger();
  quiet->SetName(BLWString(u"traffic2"));
  ETrigger* gate = gScene->CreateTrigger();
  gate->SetName(BLWString(u"gate_trigger"));
  // Both traffic triggers are on before the start, so that it can be seen to switch them off.
  junction->SetActive(true);
  quiet->SetActive(true);
  services.start(freeplay.get(), 0);
  EXPECT_FALSE(junction->IsActive());
  EXPECT_FALSE(quiet->IsActive());
  // The triggers now differ from what a new game's set-up leaves: one traffic trigger is on and
  // the gate is off. A load that ran the same clearing would switch the junction off again.
  junction->SetActive(true);
  gate->SetActive(false);
  std::filesystem::create_directories(dir.File("save"));
  {
    // The inner block ends the writer's life before the same file is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:triggers.sav", nullptr, 0, BLFM_WRITE));
    // The writer and the reader below are given the same version, or the fields would not line up.
    out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(services.serializeTo(freeplay.get(), out));
  }
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:triggers.sav", &header, &size, BLFM_READ, false));
  // OpenRead hands out the header as an array that the caller has to free.
  delete[] header;
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(services.serializeFrom(freeplay.get(), in, 0)) << console.All();
  // Only freeplay is written and read here, not the scene, so these checks show whether the load
  // touched the triggers.
  EXPECT_TRUE(junction->IsActive());
  EXPECT_FALSE(quiet->IsActive());
  EXPECT_FALSE(gate->IsActive());
  SetFreeplayServices(saved);
}

TEST_F(TechnicalEventsTest, AFailedTrafficLightLetsItsJunctionCrashUntilAUnitUsesItsControlForTenSeconds) {
  Object* light = ObjectNamed(u"traffic_1_1_10", 0.0f, 0.0f);
  // Takes the group from the object's name, so it has to come after the naming.
  light->InitTrafficLight();
  Object* second = ObjectNamed(u"traffic_1_2_10", 50.0f, 0.0f);
  second->InitTrafficLight();
  ASSERT_EQ(light->mTrafficGroup, 1);
  // The number at the end ties this object to group 1. The bench has no such name and is left
  // alone.
  Object* control = ObjectNamed(u"TrafficObj_1", 100.0f, 0.0f);
  Object* other = ObjectNamed(u"bench", 200.0f, 0.0f);
  ETrigger* trigger = gScene->CreateTrigger();
  ASSERT_NE(trigger, nullptr);
  trigger->SetName(BLWString(u"traffic1"));
  // A light can fail only while the trigger of its junction is off.
  trigger->SetActive(false);
  auto* event = Event<EFPEventTrafficLightFailure>(u"EFPEventTrafficLightFailure");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  EXPECT_TRUE(event->IsRunning());
  EXPECT_TRUE(trigger->IsActive());
  EXPECT_TRUE(control->IsFlagSet(OF_USABLE));
  EXPECT_TRUE(light->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(other->IsFlagSet(OF_USABLE));
  auto* observer = LastObserver<EFPObserverTrafficLight>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetTrigger(), trigger->mID);
  // Both lights belong to the group and either may be the one picked.
  const int lightId = observer->GetObservedId();
  EXPECT_TRUE(lightId == light->mID || lightId == second->mID);
  // The group already broken is not broken again.
  EXPECT_FALSE(event->BreakTrafficLight(*light));
  EXPECT_EQ(freeplay->GetObserverCount(), 1);

  // Vehicles in the trigger ignore each other; others and persons do not.
  auto* inside = new EVehicle();
  ASSERT_NE(gScene->AddActor(inside, false), nullptr);
  auto* outside = new EVehicle();
  ASSERT_NE(gScene->AddActor(outside, false), nullptr);
  // Entered by hand, as no step is run in which the trigger would collect the vehicle itself.
  trigger->mCollected.Add(inside);
  EPerson* walker = PersonAt(u"Civil Man 01", 5000.0f, 0.0f);
  // The first vehicle decides: with the one from the trigger first the collision is ignored, and
  // with the two swapped it counts.
  EXPECT_EQ(observer->OnCheckMoveCollision(inside, outside), 1);
  EXPECT_EQ(observer->OnCheckMoveCollision(outside, inside), 0);
  EXPECT_EQ(observer->OnCheckMoveCollision(inside, walker), 0);
  EXPECT_EQ(observer->Update(), 0);

  struct Use {
    const char* what;
    int target;
    bool repairs;
  };
  const Use uses[] = {{"another object", other->mID, false},
                      {"nothing", -1, false},
                      {"a light of the group", second->mID, true},
                      {"the control object", control->mID, true}};
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    float duration = 3.0f;
    MissionActionInfo info = Action(walker, use.target);
    // The action carries the address of its duration, so the observer can write the repair time
    // into it before the action begins. The variable has to live as long as the info is used.
    info.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
    freeplay->OnPreAction("EActionUse", info);
    EXPECT_FLOAT_EQ(duration, use.repairs ? EFPObserverTrafficLight::kRepairSeconds : 3.0f);
    // The repairing rows stop after the start of the action. Its end would finish the observer and
    // leave the next row nothing to test.
    if (!use.repairs) {
      freeplay->OnPostAction("EActionUse", info);
      EXPECT_FALSE(observer->IsFinished());
      EXPECT_TRUE(trigger->IsActive());
    }
  }
  float duration = 0.0f;
  MissionActionInfo info = Action(walker, control->mID);
  info.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
  // The end of the use repairs the junction: the trigger goes off, the objects are no longer
  // usable, and both the observer and the run end.
  freeplay->OnPostAction("EActionUse", info);
  EXPECT_TRUE(observer->IsFinished());
  EXPECT_FALSE(trigger->IsActive());
  EXPECT_FALSE(control->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(light->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(observer->Update(), 1);
  // Repaired, the junction can fail again.
  EXPECT_TRUE(event->BreakTrafficLight(*light));
}

TEST_F(TechnicalEventsTest, ALightWithoutItsFreeTriggerDoesNotFailAndTheObserverEndsWithoutIt) {
  Object* light = ObjectNamed(u"traffic_2_1_10", 0.0f, 0.0f);
  light->InitTrafficLight();
  auto* event = Event<EFPEventTrafficLightFailure>(u"EFPEventTrafficLightFailure");
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(freeplay->GetObserverCount(), 0);
  // The refused failure has not made the light usable, so no half-failed light is left.
  EXPECT_FALSE(light->IsFlagSet(OF_USABLE));

  // No trigger has this id, so the first Update already ends the observer.
  EFPObserverTrafficLight orphan(light->mID, 9999);
  EXPECT_EQ(orphan.Update(), 1);
  // The round trip needs only the numbers; the trigger behind the id need not exist.
  EFPObserverTrafficLight saved(light->mID, 42);
  ExpectObserverRoundTrip(saved);
}

// A failed light whose light or trigger goes (a script, a stale save) can no longer be repaired: the
// run ends, as one whose subject has gone, instead of holding the scheduler's only place for good.
TEST_F(TechnicalEventsTest, AFailedLightWhoseLightOrTriggerIsGoneEndsItsRun) {
  // The two rounds use groups 3 and 4, so that the trigger left from the first is not taken for
  // that of the second.
  for (const bool lightGoes : {true, false}) {
    SCOPED_TRACE(lightGoes ? "the light goes" : "the trigger goes");
    Object* light = ObjectNamed(lightGoes ? u"traffic_3_1_10" : u"traffic_4_1_10", 0.0f, 0.0f);
    light->InitTrafficLight();
    ETrigger* trigger = gScene->CreateTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->SetName(BLWString(lightGoes ? u"traffic3" : u"traffic4"));
    trigger->SetActive(false);
    auto* event = Event<EFPEventTrafficLightFailure>(u"EFPEventTrafficLightFailure");
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
    auto* observer = LastObserver<EFPObserverTrafficLight>();
    ASSERT_NE(observer, nullptr);
    // One quiet step with both in place, so that the end below can only come from the removal.
    EXPECT_EQ(observer->Update(), 0);
    EXPECT_TRUE(event->IsRunning());
    if (lightGoes)
      gScene->RemoveActor(light);
    else
      gScene->RemoveActor(trigger);
    EXPECT_EQ(observer->Update(), 1);
    EXPECT_TRUE(observer->IsFinished());
    EXPECT_FALSE(event->IsRunning());
    if (lightGoes) {
      // The junction must not stay dangerous after the run, so the trigger that is still there is
      // switched off.
      EXPECT_FALSE(trigger->IsActive());
    }
    EXPECT_TRUE(console.Mentions("is gone; the failure ends"));
    // Clears away what the round leaves, so that the second light is the only one to pick.
    freeplay->RemoveObserver(observer);
    if (!lightGoes) gScene->RemoveActor(light);
  }
}

// A map's junction triggers are active as the map leaves them; free play's set-up clears every "traffic"
// one, so that a light of the map can fail.
TEST_F(TechnicalEventsTest, TheMapsJunctionTriggersStartClearedSoThatTheirLightsCanFail) {
  Object* light = ObjectNamed(u"traffic_1_1_10", 0.0f, 0.0f);
  light->InitTrafficLight();
  ETrigger* junction = gScene->CreateTrigger();
  ETrigger* gate = gScene->CreateTrigger();
  ASSERT_TRUE(junction != nullptr && gate != nullptr);
  // The capital letter shows that the name is matched in either case.
  junction->SetName(BLWString(u"Traffic1"));
  gate->SetName(BLWString(u"gate1trigger"));
  // A new trigger is active from the start, which is what makes the first start below fail.
  ASSERT_TRUE(junction->IsActive() && gate->IsActive());
  auto* event = Event<EFPEventTrafficLightFailure>(u"EFPEventTrafficLightFailure");
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // The result is the number of triggers switched off. The gate does not count and stays on.
  EXPECT_EQ(freeplay->ClearTrafficTriggers(), 1);
  EXPECT_FALSE(junction->IsActive());
  EXPECT_TRUE(gate->IsActive());
  EXPECT_EQ(event->Start(position, false), EFPEvent::kStarted);
  // The failure itself switches the trigger on again.
  EXPECT_TRUE(junction->IsActive());
}

TEST_F(TechnicalEventsTest, AnIndustrialHouseContaminatesThePersonsInItsTriggerOnlyWhileItBurns) {
  // Made without a fire, because the steps below set the house's burning mark directly.
  House* house = BuildingAt<House>(0.0f, 0.0f, false);
  house->SetName(BLWString(u"industry_contam_1"));
  Object* emitter = ObjectNamed(u"Industry_Contam_1", 0.0f, 0.0f);
  ETrigger* trigger = gScene->CreateTrigger();
  trigger->SetName(BLWString(u"industry_contam_1"));
  // A square of 400 by 400 around the house: the person at (50, 50) is inside it and the one at x
  // = 900 is not.
  Polygon outline;
  outline.AddVertex(-200.0f, -200.0f, 0.0f);
  outline.AddVertex(200.0f, -200.0f, 0.0f);
  outline.AddVertex(200.0f, 200.0f, 0.0f);
  outline.AddVertex(-200.0f, 200.0f, 0.0f);
  trigger->SetPolygon(outline);
  House* lacking = BuildingAt<House>(3000.0f, 0.0f, false);
  lacking->SetName(BLWString(u"industry_contam_2"));  // no emitter, no trigger
  // The number of observers made. The second house lacks its parts, so it is logged and passed
  // over without stopping the first.
  EXPECT_EQ(freeplay->CreateContaminationObservers(), 1);
  EXPECT_TRUE(console.Mentions("\"industry_contam_2\" lacks its emitter or trigger"));
  auto* observer = LastObserver<EFPObserverContamination>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), house->mID);
  EXPECT_FALSE(trigger->IsActive());
  (void)emitter;

  EPerson* inside = PersonAt(u"Civil Man 01", 50.0f, 50.0f);
  EPerson* outside = PersonAt(u"Civil Man 01", 900.0f, 0.0f);
  struct Step {
    const char* what;
    bool burning;
    bool active;
    bool contaminated;
  };
  // Each row is one Update. The step that finds the fire only switches the trigger on, and persons
  // inside are exposed from the next step. Putting the fire out switches it off, but whoever is
  // contaminated stays so.
  const Step steps[] = {
      {"cold: nothing", false, false, false},
      {"set on fire: switched on", true, true, false},
      {"burning and on: the person inside is exposed", true, true, true},
      {"put out: switched off", false, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    house->mBurning = s.burning;
    EXPECT_EQ(observer->Update(), 0);
    EXPECT_EQ(observer->IsActive(), s.active);
    EXPECT_EQ(trigger->IsActive(), s.active);
    EXPECT_EQ(inside->IsContaminated(), s.contaminated);
    EXPECT_FALSE(outside->IsContaminated());
  }
  ExpectObserverRoundTrip(*observer);
  gScene->RemoveActor(house);
  // Without its house the observer has nothing left to watch, and Update returns 1 to say so.
  EXPECT_EQ(observer->Update(), 1);
}
