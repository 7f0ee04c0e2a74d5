/*
 * Drives the hazard events and their observers over a small hand-built scene: hail, electric box,
 * radioactive cloud, traffic jam and damaged hydrant. A test places objects, starts an event, then
 * steps the event and its observer by hand, since the event decides when the run ends while the
 * observer does the timed harm or waits for a unit's action. Use actions go in through
 * OnPreAction, which may change their duration, and then OnPostAction, which takes effect. State
 * is also written and read back to show that it survives a save. The scene link and the weather
 * manager are shared by the whole process, so the tests put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "Game/gamecommand.h"
#include "freeplay/efphazardevents.h"
#include "freeplay/efphazardobservers.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/weathermanager.h"

namespace {

class HazardEventsTest : public IncidentFixture {
 protected:
  void SetUp() override {
    IncidentFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // before the scene is used.
    if (HasFatalFailure()) return;
    // The copy must be taken before the entries below are replaced, because link refers to the
    // live table that TearDown restores.
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) -> GameCommand* {
      // The command is static so that each lookup of "Use" gives the same pointer, valid after the
      // call; other names and null find nothing.
      static GameCommand use(BLString("Use"), nullptr, false);
      return name != nullptr && std::strcmp(name, "Use") == 0 ? &use : nullptr;
    };
    link.commandName = [](const GameCommand*) { return "Use"; };
  }
  void TearDown() override {
    GetSceneLink() = mSavedLink;
    IncidentFixture::TearDown();
  }
  // Finds the event that freeplay itself owns and casts it to the wanted type. A wrong name or
  // type is reported with the name and gives null.
  template <class TEvent>
  TEvent* Direct(const char16_t* name) {
    TEvent* event = dynamic_cast<TEvent*>(freeplay->FindDirectEvent(name));
    EXPECT_NE(event, nullptr) << BLWString(name).ToNarrow().Text();
    return event;
  }
  Object* Named(const char16_t* name, float x = 0.0f, float y = 0.0f) {
    auto* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->SetName(BLWString(name));
    Place(object, VisVector_cl(x, y, 0.0f));
    return object;
  }
  EVehicle* Car(float x, float y) {
    auto* car = new EVehicle();
    EXPECT_NE(gScene->AddActor(car, false), nullptr);
    // Parked cars are not counted as traffic, so the cars start out unparked and a test parks one
    // when it needs to.
    car->SetParking(false);
    Place(car, VisVector_cl(x, y, 0.0f));
    return car;
  }
  // A step of the observer until it ends; the steps taken.
  static int RunOut(EFPObserver& observer) {
    // The update that ends the observer is not counted: one that ends on its third update gives 2.
    // The cap stops the loop for an observer that does not end.
    int steps = 0;
    while (observer.Update() == 0 && steps < 100000) ++steps;
    return steps;
  }
  SceneLink mSavedLink;
};

}  // namespace

TEST_F(HazardEventsTest, TheControllerKeepsTheHailTheBoxAndTheCloudApart) {
  struct Case {
    // The second flag says whether freeplay holds the event for direct lookup, the third whether
    // it may come first. The jam and the hydrant can be created by name but are found by neither
    // lookup.
    const char16_t* name;
    bool second;
    bool mayBeFirst;
  };
  const Case cases[] = {{u"EFPHail", true, true},
                        {u"EFPElectricShock", true, true},
                        {u"EFPRadioactiveCloud", true, false},
                        {u"EFPTrafficJam", false, false},
                        {u"EFPHydrantDamaged", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.name).ToNarrow().Text());
    std::unique_ptr<EFPEvent> made(CreateHazardEvent(c.name));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->MayBeFirst(), c.mayBeFirst);
    EXPECT_FALSE(made->MayRunOverRatingLimit());
    EXPECT_EQ(freeplay->FindEventByClass(c.name), nullptr);
    EXPECT_EQ(freeplay->FindDirectEvent(c.name) != nullptr, c.second);
  }
  EXPECT_EQ(freeplay->GetSecondEventCount(), 7);
}

TEST_F(HazardEventsTest, AHailHurtsFromItsMinimumUpToOneBelowItsMaximum) {
  std::set<int> seen;
  // The upper bound is exclusive, so 2 to 5 gives 2, 3 or 4; 200 consecutive draws are enough to
  // meet all three.
  for (int r = 0; r < 200; ++r) seen.insert(EFPHail::DrawCount(2, 5, r));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // An empty range is the minimum instead of a division by zero.
  EXPECT_EQ(EFPHail::DrawCount(1, 1, 12345), 1);
  // A reversed range is treated like an empty one and gives its minimum.
  EXPECT_EQ(EFPHail::DrawCount(3, 1, 7), 3);
}

TEST_F(HazardEventsTest, TheHailIsOnlyDrawnWhileItRainsAtLeastHalf) {
  auto* hail = Direct<EFPHail>(u"EFPHail");
  // The qualified call goes past the hail's own GetFrequency to the base value, which does not
  // depend on the rain.
  const float average = hail->EFPEvent::GetFrequency();
  ASSERT_GT(average, 0.0f);
  WeatherManager* weather = WeatherManager::GetInstance();
  // 0.49 and 0.5 stand on either side of the limit, which itself counts as enough rain.
  for (float rain : {0.0f, 0.49f, 0.5f, 0.9f}) {
    SCOPED_TRACE(rain);
    WeatherSaveBlock block = weather->GetSaveBlock();
    block.mCurrent.mRain = rain;
    block.mTargetName = BLWString(u"");
    weather->TakeSaveBlock(block);
    EXPECT_FLOAT_EQ(hail->GetFrequency(), rain >= 0.5f ? average : 0.0f);
  }
  // The manager is a shared instance, so without this the rain set here would still be there for
  // the next test.
  WeatherManager::Destroy();
}

TEST_F(HazardEventsTest, TheHailStartsQuietlyAndIsReportedWithItsFirstVehicleOrAtItsEnd) {
  auto* hail = Direct<EFPHail>(u"EFPHail");
  hail->Reset();
  // With an exclusive maximum, 2 to 3 can only draw two victims and 0 to 1 no vehicle, which makes
  // the counts below certain.
  hail->mMinVictims = 2;
  hail->mMaxVictims = 3;
  hail->mMinDamagedVehicles = 0;
  hail->mMaxDamagedVehicles = 1;
  EPerson* walker = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* other = PersonAt(u"Civil Man 02", 100.0f, 0.0f);
  auto* house = new EOpenHouse();
  ASSERT_NE(gScene->AddActor(house, false), nullptr);
  EPerson* indoors = PersonAt(u"Civil Man 03", 200.0f, 0.0f);
  // A person inside a house must be left out, so two victims can only be the walker and the other.
  indoors->SetEnteredHouse(house);
  VisVector_cl position;
  ASSERT_EQ(hail->Start(position, false), EFPEvent::kStartedQuietly);
  // A hail that is already running refuses a second start.
  EXPECT_EQ(hail->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FLOAT_EQ(WeatherManager::GetInstance()->GetRainOverride(), EFPHail::kRainDuringHail);
  auto* observer = LastObserver<EFPObserverHail>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetVictimsLeft(), 2);
  EXPECT_EQ(observer->GetVehiclesLeft(), 0);
  // Two victims over ten seconds; no vehicle, so the report waits for the end.
  while (observer->GetVictimsLeft() > 1) {
    ASSERT_EQ(observer->Update(), 0);
    ASSERT_LT(observer->GetClock(), 11.0f);
  }
  EXPECT_TRUE(observer->IsReportPending());
  // Comparing the two answers for inequality means that exactly one of them is hurt, whichever was
  // drawn first.
  EXPECT_NE(walker->GetState() == EPerson::PERSONSTATE_NORMAL, other->GetState() == EPerson::PERSONSTATE_NORMAL);
  // Written and read back in mid-run, with one victim left and the report still pending.
  ExpectObserverRoundTrip(*observer);
  const int steps = RunOut(*observer);
  EXPECT_LT(steps, 300);
  EXPECT_NE(walker->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_NE(other->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_EQ(indoors->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_FALSE(observer->IsReportPending());
  // The end of the observer releases the rain, back to -1, but does not end the event.
  EXPECT_TRUE(hail->IsRunning());
  EXPECT_FLOAT_EQ(WeatherManager::GetInstance()->GetRainOverride(), -1.0f);
  WeatherManager::Destroy();
}

TEST_F(HazardEventsTest, AHailedCarBringsTheReportAndJoinsTheRun) {
  auto* hail = Direct<EFPHail>(u"EFPHail");
  hail->Reset();
  EVehicle* car = Car(0.0f, 0.0f);
  // Gives the event a run id without Start, because the observer is built by hand here and the
  // smoking cars are counted under that id.
  hail->TakeRunIdIfNone();
  EFPObserverHail observer(0, 2, VisVector_cl(0.0f, 0.0f, 0.0f));
  // This car joins after the observer was made and is still hit, so the vehicles are looked for
  // while it runs and not collected at its creation.
  Car(500.0f, 0.0f);
  while (observer.GetVehiclesLeft() > 1) ASSERT_EQ(observer.Update(), 0);
  EXPECT_FALSE(observer.IsReportPending());
  RunOut(observer);
  EXPECT_TRUE(car->mSmoking);
  EXPECT_EQ(freeplay->CountRunSmokingVehicles(hail->GetRunId()), 2);
  WeatherManager::Destroy();
}

TEST_F(HazardEventsTest, AnElectricBoxShocksWhoComesNearUntilAUnitSwitchesItOff) {
  Object* burning = Named(u"ebox_burning", 5000.0f, 0.0f);
  EFireObject* fire = gScene->CreateFireObject(false);
  // The fire is linked both ways by hand, from the fire to its owner and from the object to its
  // fires.
  fire->mOwner = burning;
  fire->mBurning = true;
  burning->mFireChildren.Add(fire);
  Object* box = Named(u"EBox_01", 0.0f, 0.0f);
  // Of the three objects only two are taken as boxes: "ebox_burning" and "EBox_01" match whatever
  // their case, "box_02" does not.
  Named(u"box_02", 0.0f, 0.0f);
  auto* event = Direct<EFPElectricShock>(u"EFPElectricShock");
  event->Reset();
  ASSERT_EQ(event->GetBoxes().size(), 2u);
  // The burning box is never chosen.
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(event->GetBox(), box->mID);
  // The user data is 1 and the box usable only while it is live; switching it off takes both back.
  EXPECT_EQ(box->mUserData, 1);
  EXPECT_TRUE(box->IsFlagSet(OF_USABLE));
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  auto* observer = LastObserver<EFPObserverElectricShock>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), box->mID);
  EXPECT_FLOAT_EQ(observer->GetRadius(), event->mAreaRadius);
  EXPECT_GE(observer->GetSparkTimer(), 10.0f);
  EXPECT_LE(observer->GetSparkTimer(), 15.0f);

  EPerson* walker = PersonAt(u"Civil Man 01", 50.0f, 0.0f);
  // The engineer stands about as near as the walker, 60 against 50, and is spared, while the
  // walker loses half of the full life.
  EPerson* engineer = PersonAt(u"Engineer", 60.0f, 0.0f, ROLE_SQUAD);
  engineer->AssignCommand(BLString("Use"), true);
  ASSERT_TRUE(engineer->HasCommand("Use"));
  EPerson* far = PersonAt(u"Civil Man 02", 3000.0f, 0.0f);
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_NE(walker->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_FLOAT_EQ(walker->mLife, 0.5f * walker->mMaxLife);
  EXPECT_EQ(engineer->GetState(), EPerson::PERSONSTATE_NORMAL);
  EXPECT_EQ(far->GetState(), EPerson::PERSONSTATE_NORMAL);
  ExpectObserverRoundTrip(*observer);

  struct Use {
    const char* what;
    int target;
    bool box;
  };
  // The wrong target goes first, because using the box finishes the observer.
  const Use uses[] = {{"another object", walker->mID, false}, {"the box", box->mID, true}};
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    float duration = 1.0f;
    MissionActionInfo info = Action(engineer, use.target);
    // The third parameter carries the address of the duration, and OnPreAction writes the new
    // length through it, so the variable has to outlive the call.
    info.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
    freeplay->OnPreAction("EActionUse", info);
    EXPECT_FLOAT_EQ(duration, use.box ? EFPObserverElectricShock::kSwitchOffSeconds : 1.0f);
    freeplay->OnPostAction("EActionUse", info);
    EXPECT_EQ(observer->IsFinished(), use.box);
  }
  EXPECT_EQ(box->mUserData, 0);
  EXPECT_FALSE(box->IsFlagSet(OF_USABLE));
  // The shocked walker keeps the run open; taken away, the run succeeds.
  event->Update();
  EXPECT_TRUE(event->IsRunning());
  gScene->RemoveActor(walker);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetBox(), -1);
}

TEST_F(HazardEventsTest, ACloudWithoutItsPrototypeDoesNotStart) {
  PathThrough(u"Radioactive_01", {{0.0f, 0.0f}, {1000.0f, 0.0f}});
  PathThrough(u"street", {{0.0f, 0.0f}, {1000.0f, 0.0f}});
  auto* cloud = Direct<EFPRadioactiveCloud>(u"EFPRadioactiveCloud");
  cloud->Reset();
  // Of the two paths only "Radioactive_01" is taken as a route, so the start below fails for want
  // of the cloud's prototype and not of a route.
  EXPECT_EQ(cloud->GetRoutes().size(), 1u);
  VisVector_cl position;
  EXPECT_EQ(cloud->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(cloud->GetRoute(), -1);
  EXPECT_EQ(cloud->GetCloud(), -1);
  EXPECT_FALSE(freeplay->HasObserverFor(OBSERVER_RADIOACTIVE_CLOUD));
  // The routes found by Reset are part of the block, even for an event that has not started.
  const std::string bytes = BlockOf(*cloud);
  EFPRadioactiveCloud copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetRoutes(), cloud->GetRoutes());
  EFPObserverRadioactiveCloud observer(17);
  EXPECT_EQ(observer.Update(), 0);
  ExpectObserverRoundTrip(observer);
}

TEST_F(HazardEventsTest, ATrafficJamStartsAtItsCarsAndEndsWhenFewEnoughAreLeftOrTimeIsUp) {
  EPath* road = PathThrough(u"Traffic_Car_01", {{0.0f, 0.0f}, {5000.0f, 0.0f}});
  std::vector<EVehicle*> cars;
  for (int i = 0; i < 4; ++i) {
    EVehicle* car = Car(100.0f * static_cast<float>(i + 1), 0.0f);
    car->mObjectPath = road;
    cars.push_back(car);
  }
  // With this one five cars are on the road, but one of them is parked, so the count is 4 and a
  // limit of 5 is not reached.
  Car(0.0f, 0.0f)->mObjectPath = road;
  cars.back()->SetParking(true);  // parked cars do not count
  EFPTrafficJam jam;
  jam.mCarsToStart = 5;
  jam.mCarsToFinish = 2;
  VisVector_cl first;
  EXPECT_EQ(EFPTrafficJam::CountTrafficCars(*road, &first), 4);
  VisVector_cl position;
  EXPECT_EQ(jam.Start(position, false), EFPEvent::kNotStarted);
  // Exactly the cars to start qualify.
  jam.mCarsToStart = 4;
  ASSERT_EQ(jam.Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(jam.GetRoad(), road->mID);
  EXPECT_FLOAT_EQ(position.x, first.x);
  jam.Update();
  EXPECT_TRUE(jam.IsRunning());
  // Off the road these two no longer count, which leaves 2 cars, exactly the number that ends the
  // jam.
  cars[0]->mObjectPath = nullptr;
  cars[1]->mObjectPath = nullptr;
  jam.Update();
  EXPECT_FALSE(jam.IsRunning());
  EXPECT_EQ(jam.GetRoad(), -1);
  EXPECT_EQ(jam.GetSound(), -1);

  // The countdown passed first: failure.
  cars[0]->mObjectPath = road;
  cars[1]->mObjectPath = road;
  ASSERT_EQ(jam.Start(position, false), EFPEvent::kStarted);
  jam.mCountdownTime = -1.0f;
  jam.Update();
  EXPECT_FALSE(jam.IsRunning());
  EXPECT_EQ(jam.GetRoad(), -1);
  const std::string bytes = BlockOf(jam);
  EFPTrafficJam copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(BlockOf(copy), bytes);
}

TEST_F(HazardEventsTest, ADamagedHydrantFloodsItsPuddleUntilRepairedAndDrained) {
  Object* hydrant = Named(u"Hydrant01", 0.0f, 0.0f);
  hydrant->mHydrant = true;
  Object* busy = Named(u"hydrant02", 500.0f, 0.0f);
  busy->mHydrant = true;
  busy->mHydrantInUse = true;
  Object* lonely = Named(u"hydrant03", 900.0f, 0.0f);  // no puddle, area or effect
  lonely->mHydrant = true;
  Object* effect = Named(u"hydrant01effect", 0.0f, 0.0f);
  Prototype particles(Prototype::kObjects, BLWString(u"mod:Prototypes/"), BLWString(u"fountain"), BLWString(u"f.z4p"));
  particles.mIsParticle = true;
  effect->mPrototype = &particles;
  Liquid* puddle = gScene->CreateLiquid();
  // Puddle and area share one name apart from its case; each is still found as its own kind of
  // object.
  puddle->SetName(BLWString(u"HYDRANT01WATER"));
  EVirtualObject* area = gScene->CreateVirtualObject();
  area->SetName(BLWString(u"hydrant01water"));
  EFPHydrantDamaged event;
  event.Reset();
  // Reset lists all three hydrants, also the one in use and the one without puddle, and switches
  // the puddle off. Whether a hydrant can be used is settled in Start.
  EXPECT_EQ(event.GetHydrants().size(), 3u);
  EXPECT_FALSE(puddle->IsActive());

  VisVector_cl position;
  // A start may pick one of the two unfit hydrants and fail, so it is tried up to 20 times until
  // one is taken; only the first hydrant can be.
  for (int i = 0; i < 20 && event.GetHydrant() < 0; ++i) event.Start(position, false);
  ASSERT_EQ(event.GetHydrant(), hydrant->mID);
  EXPECT_EQ(event.GetPuddle(), puddle->mID);
  EXPECT_EQ(event.GetPuddleArea(), area->mID);
  EXPECT_EQ(event.GetEffect(), effect->mID);
  EXPECT_TRUE(puddle->IsActive());
  EXPECT_FLOAT_EQ(puddle->GetOpacity(), 0.0f);
  EXPECT_FLOAT_EQ(puddle->mFadeSpeed, EFPHydrantDamaged::kFillRate);
  // The flag is cleared while the hydrant is broken and set again by the repair.
  EXPECT_FALSE(hydrant->mHydrant);
  EXPECT_TRUE(hydrant->IsFlagSet(OF_USABLE));
  EXPECT_TRUE(event.IsRunning());
  auto* observer = LastObserver<EFPObserverHydrant>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), hydrant->mID);
  ExpectObserverRoundTrip(*observer);

  // Broken, nothing changes; repaired by a use of 10 seconds.
  puddle->SetOpacity(0.4f);
  event.Update();
  EXPECT_TRUE(event.IsRunning());
  EPerson* unit = PersonAt(u"Engineer", 10.0f, 0.0f, ROLE_SQUAD);
  float duration = 1.0f;
  MissionActionInfo info = Action(unit, hydrant->mID);
  info.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
  freeplay->OnPreAction("EActionUse", info);
  EXPECT_FLOAT_EQ(duration, EFPObserverHydrant::kRepairSeconds);
  freeplay->OnPostAction("EActionUse", info);
  EXPECT_TRUE(hydrant->mHydrant);
  // The observer ends with the repair, but the event runs on until the puddle is gone.
  EXPECT_EQ(observer->Update(), 1);
  // The puddle fills up to 1 before it drains.
  event.Update();
  EXPECT_TRUE(event.IsRunning());
  // The opacity is set by hand to pass the stages: at 0.4 it still fills although repaired, at 1
  // it turns to draining, and at 0 the event ends.
  EXPECT_FLOAT_EQ(puddle->mFadeSpeed, EFPHydrantDamaged::kFillRate);
  puddle->SetOpacity(1.0f);
  event.Update();
  EXPECT_FLOAT_EQ(puddle->mFadeSpeed, EFPHydrantDamaged::kDrainRate);
  EXPECT_TRUE(event.IsRunning());
  puddle->SetOpacity(0.0f);
  event.Update();
  EXPECT_FALSE(event.IsRunning());
  EXPECT_FALSE(hydrant->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(puddle->IsActive());
  EXPECT_EQ(event.GetHydrant(), -1);
  const std::string bytes = BlockOf(event);
  EFPHydrantDamaged copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(BlockOf(copy), bytes);
  // The prototype is a local of this test while the object stays in the scene until TearDown, so
  // the pointer must be cleared before the local goes.
  effect->mPrototype = nullptr;
}
