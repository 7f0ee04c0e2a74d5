/*
 * Tests the four crimes: pickpocketing, bombing, hostage taking and bank robbery. Start picks an
 * offender and begins quietly, without a running event, and an observer then follows him. The
 * tests skip the walking: they place the persons, call OnPreAction, OnPostAction or OnPathFinished
 * as if an action had just begun or ended, and step the observer by hand. An observer's Update
 * returns 0 while it is needed and 1 when it can go, and PurgeFinishedObservers then drops it.
 * Event and observer end separately, and much of what is tested here is the time between the two.
 */
#include <gtest/gtest.h>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactionpickpocketing.h"
#include "actions/eactionplantbomb.h"
#include "actions/eactionshoot.h"
#include "freeplay/efpcrimeevents.h"
#include "freeplay/efpcrimeobservers.h"
#include "tests/freeplay/incidentfixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/evehicle.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/eopenhouse.h"
#include "world/object.h"

namespace {

using EObject = Object;

class CrimeEventsTest : public IncidentFixture {
 protected:
  // An open house of the name at the point with the persons inside.
  EOpenHouse* HouseAt(const char16_t* name, float x, float y) {
    auto* house = new EOpenHouse();
    EXPECT_NE(gScene->AddActor(house, false), nullptr);
    house->SetName(BLWString(name));
    Place(house, VisVector_cl(x, y, 0.0f));
    return house;
  }
  // Being at the position of the house is not enough: SetEnteredHouse is what makes the person
  // count as inside.
  EPerson* Inside(EOpenHouse* house, const char16_t* prototype) {
    EPerson* person = PersonAt(prototype, house->mPosition.x, house->mPosition.y);
    person->SetEnteredHouse(house);
    return person;
  }
  EObject* BombAt(float x, float y) {
    auto* bomb = new Object();
    EXPECT_NE(gScene->AddActor(bomb, false), nullptr);
    bomb->SetName(BLWString(u"bomb"));
    Place(bomb, VisVector_cl(x, y, 0.0f));
    return bomb;
  }
  // A hostage taking whose offender is inside with his hostages taken.
  EFPObserverHostageTaking* HostagesTaken(EOpenHouse*& house, EPerson*& offender, EPerson*& hostage) {
    house = HouseAt(u"hostages", 500.0f, 0.0f);
    hostage = Inside(house, u"Civil Woman 03 Red");
    // The second person is needed, since a building with one person inside is not chosen.
    Inside(house, u"Civil Man 04");
    offender = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    auto* event = Event<EFPHostageTaking>(u"EFPHostageTaking");
    event->Reset();
    event->mMaxDistance = 2500.0f;
    VisVector_cl position;
    EXPECT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    auto* observer = LastObserver<EFPObserverHostageTaking>();
    // The EXPECT above does not stop the helper, so a missing observer is returned as null and the
    // caller's ASSERT ends the test.
    if (observer == nullptr) return nullptr;
    // Replaces the walk to the house: his orders are dropped, he is put inside, and the end of the
    // tag action is reported. The order matters, because he has to be in the house when the
    // observer hears of it.
    offender->ClearActions();
    offender->SetEnteredHouse(house);
    freeplay->OnPostAction("EActionTag", Action(offender));
    return observer;
  }
};

}  // namespace

TEST_F(CrimeEventsTest, TheArmedChanceDecidesWhetherTheThiefDrawsAWeapon) {
  for (float armed : {0.0f, 1.0f}) {
    SCOPED_TRACE(armed);
    // The old EFreeplay goes before the old scene and the new one comes after the new scene, so
    // that in between no EFreeplay exists without its scene.
    freeplay.reset();
    delete gScene;
    gScene = new EScene();
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    ResetEvents();
    PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    PersonAt(u"Civil Man 02 Blue", 100.0f, 0.0f);
    auto* event = Event<EFPPickpocketing>(u"EFPPickpocketing");
    event->mMaxDistance = 500.0f;
    event->mArmed = armed;
    // Chances of 0 and 1 leave no room for luck, so five runs in a row must give the same answer.
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE(run);
      VisVector_cl position;
      ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
      EPerson* thief = gScene->GetPerson(event->GetThief());
      ASSERT_NE(thief, nullptr);
      auto* action = dynamic_cast<EActionPickpocketing*>(thief->GetActionList()->GetHead());
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->mArm, armed > 0.5f);
      // Reported when he has stolen; at the end of his path the run fails.
      freeplay->OnPostAction("EActionPickpocketing", Action(thief));
      EXPECT_TRUE(event->IsRunning());
      freeplay->OnPathFinished(PathThrough(u"walk", {{0.0f, 0.0f}, {5.0f, 0.0f}}), thief);
      EXPECT_FALSE(event->IsRunning());
      thief->ClearActions();
      // The finished observer has to go before the next round, which starts the same event again.
      freeplay->PurgeFinishedObservers();
      EXPECT_EQ(freeplay->GetObserverCount(), 0);
    }
  }
}

// With equal limits the draw has no width and must give exactly 42.5; with 42.5 and 50 both ends
// are allowed.
TEST_F(CrimeEventsTest, AnEqualLeastAndLongestBombTimeIsExactlyThatValue) {
  auto* event = Event<EFPBomber>(u"EFPBomber");
  event->mMinBombTime = event->mMaxBombTime = 42.5f;
  for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(event->DrawBombTime(), 42.5f);
  event->mMaxBombTime = 50.0f;
  for (int i = 0; i < 20; ++i) {
    const float t = event->DrawBombTime();
    EXPECT_GE(t, 42.5f);
    EXPECT_LE(t, 50.0f);
  }
}

TEST_F(CrimeEventsTest, ABombIsDefusedByTenSecondsOfUseAndABurningBombEndsItsObserver) {
  EObject* bomb = BombAt(0.0f, 0.0f);
  EPerson* bomber = PersonAt(u"Civil Man 01", 200.0f, 0.0f);
  auto* event = Event<EFPBomber>(u"EFPBomber");
  event->mMaxDistance = 500.0f;
  // Reset collects the bombs already in the scene and hides them, so the bomb has to be placed
  // before it.
  event->Reset();
  ASSERT_EQ(event->GetBombs().size(), 1u);
  EXPECT_TRUE(bomb->mHidden);
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_EQ(event->GetBomber(), bomber->mID);
  // Start makes the bomb usable but leaves it hidden: it is not lying in the open before he has
  // planted it.
  EXPECT_TRUE(bomb->mHidden);
  EXPECT_TRUE(bomb->IsFlagSet(OF_USABLE));
  EXPECT_TRUE(bomber->IsCurrentAction("EActionPlantBomb"));
  // Planted: a bomb observer; the bomb's own action reports the event.
  freeplay->OnPostAction("EActionPlantBomb", Action(bomber, bomb->mID));
  auto* watch = LastObserver<EFPObserverBomb>();
  ASSERT_NE(watch, nullptr);
  bomb->Show();
  // Planting alone does not report the crime. The event counts as running only from here, when the
  // bomb's own action begins.
  freeplay->OnPreAction("EActionBomb", Action(bomb));
  EXPECT_TRUE(event->IsRunning());
  // The use of the bomb lasts 10 seconds; another object's use is left alone.
  EPerson* police = PersonAt(u"Police", 300.0f, 0.0f, ROLE_SQUAD);
  float duration = 0.0f;
  MissionActionInfo use = Action(police, bomb->mID);
  // The third parameter carries the address of the duration, so the observer can change the length
  // of the action before it begins.
  use.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
  freeplay->OnPreAction("EActionUse", use);
  EXPECT_FLOAT_EQ(duration, EFPObserverBomb::kDefuseSeconds);
  float other = 3.0f;
  // Aimed at the policeman himself and not at the bomb, so its 3 seconds must stay as they are.
  MissionActionInfo elsewhere = Action(police, police->mID);
  elsewhere.parameters[2] = reinterpret_cast<uintptr_t>(&other);
  freeplay->OnPreAction("EActionUse", elsewhere);
  EXPECT_FLOAT_EQ(other, 3.0f);
  // The end of the use defuses the bomb: it is hidden again and its observer reports that it is
  // done.
  freeplay->OnPostAction("EActionUse", use);
  EXPECT_TRUE(bomb->mHidden);
  EXPECT_EQ(watch->Update(), 1);
  // A second, burning bomb ends its observer.
  EObject* second = BombAt(900.0f, 0.0f);
  EFPObserverBomb burning(second->mID);
  EXPECT_EQ(burning.Update(), 0);
  // This observer is not registered with freeplay and was made from the id alone. Once the bomb
  // has left the scene the id leads nowhere, and the observer ends instead of waiting on.
  gScene->RemoveActor(second);
  EXPECT_EQ(burning.Update(), 1);
}

// One person inside is too few and two are enough. The same event can be started again after the
// refusal, so a failed Start leaves nothing behind that blocks it.
TEST_F(CrimeEventsTest, AHostageBuildingWithOnlyOnePersonInsideIsNeverChosen) {
  EOpenHouse* house = HouseAt(u"hostages", 500.0f, 0.0f);
  Inside(house, u"Civil Woman 03 Red");
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  auto* event = Event<EFPHostageTaking>(u"EFPHostageTaking");
  event->Reset();
  event->mMaxDistance = 2500.0f;
  ASSERT_EQ(event->GetBuildings().size(), 1u);
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  Inside(house, u"Civil Man 04");
  EXPECT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  // A building that vanished is skipped, never used.
  EFPHostageTaking fresh;
  // Reset runs while the house still stands, so this event's list of buildings is older than the
  // removal below.
  fresh.Reset();
  fresh.mMaxDistance = 2500.0f;
  gScene->RemoveActor(house);
  EPerson* another = PersonAt(u"Civil Man 03 Red", 0.0f, 0.0f);
  EXPECT_EQ(fresh.FindBuilding(*another), nullptr);
}

// Follows a negotiated hostage taking to its end. The negotiation sets the timer for the car, the
// car's arrival stops it and sends the offender off, and his escape over the map's edge fails the
// run.
TEST_F(CrimeEventsTest, ANegotiatedHostageTakingBringsTheGetawayCarAndItsFlightFailsTheRun) {
  EOpenHouse* house = nullptr;
  EPerson* offender = nullptr;
  EPerson* hostage = nullptr;
  EFPObserverHostageTaking* observer = HostagesTaken(house, offender, hostage);
  ASSERT_NE(observer, nullptr);
  auto* event = Event<EFPHostageTaking>(u"EFPHostageTaking");
  EXPECT_TRUE(event->IsRunning());
  EXPECT_EQ(observer->GetHouseId(), house->mID);
  ASSERT_TRUE(offender->IsGangster());
  EXPECT_EQ(offender->GetBehaviour(), BEHAVIOUR_GANGSTER_GUARDHOSTAGE);
  EXPECT_EQ(offender->mEquipment, EQUIP_PISTOL);
  EXPECT_EQ(hostage->GetBehaviour(), BEHAVIOUR_CIVILIAN_HOSTAGE);
  EXPECT_TRUE(house->IsFlagSet(OF_USABLE_WITH_MEGAPHONE));

  // The negotiation at the house starts the flight timer.
  EPerson* psychologist = PersonAt(u"Psychologist", 600.0f, 0.0f, ROLE_SQUAD);
  // Set before the negotiation ends, because that is when the observer takes the value over into
  // its timer.
  event->mTimeFlightCar = 50.0f;
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, house->mID));
  EXPECT_FLOAT_EQ(observer->GetFlightTimer(), 50.0f);
  // A parked getaway car and a car of another type are ignored; a driving getaway car is taken.
  auto* parked = new EVehicle();
  ASSERT_NE(gScene->AddActor(parked, false), nullptr);
  parked->SetVehicleRole(19);
  parked->SetParking(true);
  Place(parked, VisVector_cl(100.0f, 0.0f, 0.0f));
  auto* taxi = new EVehicle();
  ASSERT_NE(gScene->AddActor(taxi, false), nullptr);
  taxi->SetVehicleRole(18);
  Place(taxi, VisVector_cl(100.0f, 100.0f, 0.0f));
  observer->Update();
  // 0 means that no car has been taken; neither the parked one nor the one with role 18 will do.
  EXPECT_EQ(observer->GetGetawayCar(), 0);
  auto* car = new EVehicle();
  ASSERT_NE(gScene->AddActor(car, false), nullptr);
  car->SetVehicleRole(19);
  Place(car, VisVector_cl(200.0f, 0.0f, 0.0f));
  offender->ClearActions();
  observer->Update();
  EXPECT_EQ(observer->GetGetawayCar(), car->mID);
  // The car now belongs to the offender: it gets another vehicle type and no longer takes
  // commands.
  EXPECT_EQ(car->GetVehicleType(), 28);
  EXPECT_FALSE(car->IsCommandable());
  // The timer stops at 0 once the car is there. This matters at the end of the test, where the
  // hostages are not released because no time is left.
  EXPECT_FLOAT_EQ(observer->GetFlightTimer(), 0.0f);
  EXPECT_EQ(offender->GetBehaviour(), BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  EXPECT_TRUE(offender->HasAction("EActionEnterCar"));
  EXPECT_TRUE(event->IsRunning());

  // The car leaves the map's boundary: the run fails, the hostages stay (the timer ran down).
  car->SetPosition(VisVector_cl(1.0e7f, 0.0f, 0.0f));
  Polygon& boundary = gScene->mMapOuterBoundaries;
  // The boundary is a square of 5000 to each side of the origin. The house at 500, 0 lies inside
  // and the car, moved to 1.0e7, far outside.
  boundary.AddVertex(-5000.0f, -5000.0f, 0.0f);
  boundary.AddVertex(5000.0f, -5000.0f, 0.0f);
  boundary.AddVertex(5000.0f, 5000.0f, 0.0f);
  boundary.AddVertex(-5000.0f, 5000.0f, 0.0f);
  // The step that fails the run still returns 0 and just marks the observer as finished; the next
  // one clears the house's megaphone flag and returns 1.
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_FALSE(event->IsRunning());
  EXPECT_TRUE(observer->IsFinished());
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_FALSE(house->IsFlagSet(OF_USABLE_WITH_MEGAPHONE));
  EXPECT_EQ(hostage->GetBehaviour(), BEHAVIOUR_CIVILIAN_HOSTAGE);
}

TEST_F(CrimeEventsTest, WithoutAGetawayCarInTimeTheHostageTakerShootsEveryHostage) {
  EOpenHouse* house = nullptr;
  EPerson* offender = nullptr;
  EPerson* hostage = nullptr;
  EFPObserverHostageTaking* observer = HostagesTaken(house, offender, hostage);
  ASSERT_NE(observer, nullptr);
  auto* event = Event<EFPHostageTaking>(u"EFPHostageTaking");
  EPerson* psychologist = PersonAt(u"Psychologist", 600.0f, 0.0f, ROLE_SQUAD);
  // So short that the single Update below uses it up before a car can come.
  event->mTimeFlightCar = 0.01f;
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, house->mID));
  offender->ClearActions();
  observer->Update();
  EXPECT_FALSE(event->IsRunning());
  ASSERT_TRUE(offender->IsGangster());
  // The cast relies on the check above: only a person who has become a gangster has this role
  // object.
  EXPECT_TRUE(static_cast<PersonRoleGangster*>(offender->GetRoleInfo())->mShootAtPsychologist);
  int shots = 0;
  bool atTheHostage = false;
  // Goes through his queued actions and counts the shots, skipping anything else. The target is
  // not a public field of the action, so GetInfo is asked for it, and the first parameter is the
  // person's id.
  for (auto* n = offender->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next) {
    auto* shot = dynamic_cast<EActionShoot*>(n->value);
    if (shot == nullptr) continue;
    ++shots;
    EXPECT_FLOAT_EQ(shot->mPower, 5000.0f);
    ActionCallback info;
    shot->GetInfo(&info);
    if (info.Parameters[0].iValue == hostage->mID) atTheHostage = true;
  }
  EXPECT_EQ(shots, 2) << "both persons of the house";
  EXPECT_TRUE(atTheHostage);
}

// The counterpart to the escape: time is still left on the timer when he is arrested, so the
// hostages go back to normal. It takes two steps, the first returning 0 and the second 1.
TEST_F(CrimeEventsTest, ACaughtHostageTakerReleasesHisHostagesWhileTheFlightTimerRuns) {
  EOpenHouse* house = nullptr;
  EPerson* offender = nullptr;
  EPerson* hostage = nullptr;
  EFPObserverHostageTaking* observer = HostagesTaken(house, offender, hostage);
  ASSERT_NE(observer, nullptr);
  ASSERT_GT(observer->GetFlightTimer(), 0.0f);
  offender->mArrested = true;
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_EQ(hostage->GetBehaviour(), BEHAVIOUR_CIVILIAN_NORMAL);
}

TEST_F(CrimeEventsTest, ABankRobberyWaitsForTheLastRobberysObserverAndTheRobberLeavesAfterHisTime) {
  EOpenHouse* bank = HouseAt(u"bank", 500.0f, 0.0f);
  EPerson* clerk = Inside(bank, u"Civil Woman 06 Red");
  EPerson* robber = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  // The path's ending is the name of the building, and it is the path that the robber takes at the
  // end.
  PathThrough(u"escapepath_bank", {{0.0f, 800.0f}, {0.0f, 2000.0f}});
  auto* event = Event<EFPBankRobbery>(u"EFPBankRobbery");
  event->Reset();
  event->mMaxDistance = 2500.0f;
  event->mTimeInBank = 2.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverBankRobbery>();
  ASSERT_NE(observer, nullptr);
  // While its observer runs no second robbery starts, booked or not.
  event->Finish(true);
  // A second man in reach, so that the refusal comes from the observer still at work and not from
  // a lack of offenders.
  PersonAt(u"Civil Man 02 Blue", 10.0f, 0.0f);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // Inside: the clerk is held; after the time he leaves and flees.
  robber->ClearActions();
  robber->SetEnteredHouse(bank);
  freeplay->OnPostAction("EActionTag", Action(robber));
  EXPECT_EQ(clerk->GetBehaviour(), BEHAVIOUR_CIVILIAN_HOSTAGE);
  EXPECT_FLOAT_EQ(observer->GetBankTimer(), 2.0f);
  // Steps until the 2 seconds in the bank have run out. The limit of 60 keeps the test from
  // looping for ever if he never leaves.
  for (int i = 0; i < 60 && !observer->IsLeaving(); ++i) EXPECT_EQ(observer->Update(), 0);
  EXPECT_TRUE(observer->IsLeaving());
  // One more step after he begins to leave: it frees the clerk, sends the robber along his path
  // and ends the observer.
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_EQ(clerk->GetBehaviour(), BEHAVIOUR_CIVILIAN_NORMAL);
  EXPECT_TRUE(robber->IsFleeing());
  EXPECT_TRUE(robber->mEscapePath == u"escapepath_bank");
}

TEST_F(CrimeEventsTest, EveryCrimeObserverAndEventBlockReadsBackToTheSameBytes) {
  EOpenHouse* house = nullptr;
  EPerson* offender = nullptr;
  EPerson* hostage = nullptr;
  EFPObserverHostageTaking* hostages = HostagesTaken(house, offender, hostage);
  ASSERT_NE(hostages, nullptr);
  // One step first, so that the observer is saved in the middle of its work and not as it was
  // created.
  hostages->Update();
  ExpectObserverRoundTrip(*hostages);
  EFPObserverBankRobbery bank(offender->mID);
  ExpectObserverRoundTrip(bank);
  EFPObserverPickpocket thief(offender->mID);
  ExpectObserverRoundTrip(thief);
  EFPObserverBomber bomber(offender->mID);
  ExpectObserverRoundTrip(bomber);
  // The id of a person serves here, since only the bytes written and read back are compared.
  EFPObserverBomb bomb(hostage->mID);
  ExpectObserverRoundTrip(bomb);
  for (const char16_t* name : {u"EFPPickpocketing", u"EFPBomber", u"EFPHostageTaking", u"EFPBankRobbery"}) {
    SCOPED_TRACE(BLWString(name).ToNarrow().Text());
    EFPEvent* event = freeplay->FindEventByClass(name);
    ASSERT_NE(event, nullptr);
    const std::string bytes = BlockOf(*event);
    // The factory makes an empty event of the same class, so what the second block holds must come
    // from the first.
    std::unique_ptr<EFPEvent> copy(CreateCrimeEvent(name));
    ASSERT_TRUE(ReadBlock(*copy, bytes)) << console.All();
    EXPECT_EQ(BlockOf(*copy), bytes);
  }
}

// A quiet crime whose observer ends before anyone saw it (the offender caught on his way) is
// given up at the event's next step: it lets go of the offender, its worth leaves the rating,
// and the next run of the kind can start.
TEST_F(CrimeEventsTest, AQuietCrimeWhoseObserverEndsUnreportedIsGivenUp) {
  struct Case {
    const char16_t* event;
    const char16_t* house;  // null: no building
  };
  const Case cases[] = {{u"EFPPickpocketing", nullptr},
                        {u"EFPBomber", nullptr},
                        {u"EFPHostageTaking", u"hostages"},
                        {u"EFPBankRobbery", u"bank"}};
  float y = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.event).ToNarrow().Text());
    // Each case gets its own strip, 5000 apart. This is more than the largest distance of 2500, so
    // persons and buildings left from an earlier case are out of reach.
    y += 5000.0f;
    if (c.house != nullptr) {
      EOpenHouse* house = HouseAt(c.house, 500.0f, y);
      Inside(house, u"Civil Woman 03 Red");
      Inside(house, u"Civil Man 04");
    }
    if (BLWString(c.event) == u"EFPBomber") BombAt(0.0f, y);
    PersonAt(u"Civil Man 01", 0.0f, y);
    PersonAt(u"Civil Man 02 Blue", 100.0f, y);
    // Three men, because one is removed as the caught offender below and a pickpocketing still
    // needs a thief and a victim after that.
    PersonAt(u"Civil Man 03 Red", 50.0f, y);
    EFPEvent* event = freeplay->FindEventByClass(c.event);
    ASSERT_NE(event, nullptr);
    event->Reset();
    if (auto* thief = dynamic_cast<EFPPickpocketing*>(event)) thief->mMaxDistance = 500.0f;
    if (auto* bomber = dynamic_cast<EFPBomber*>(event)) bomber->mMaxDistance = 500.0f;
    if (auto* crime = dynamic_cast<EFPHouseCrimeEvent*>(event)) crime->mMaxDistance = 2500.0f;
    // The classes name their offender differently. The last line serves both house crimes, and
    // each getter gives -1 once the event has let go of him.
    auto offenderOf = [event] {
      if (auto* thief = dynamic_cast<EFPPickpocketing*>(event)) return thief->GetThief();
      if (auto* bomber = dynamic_cast<EFPBomber*>(event)) return bomber->GetBomber();
      return dynamic_cast<EFPHouseCrimeEvent*>(event)->GetOffender();
    };
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    // Set by hand, so that giving up the run has a mark to clear.
    event->SetCountsToRating(true);
    EPerson* offender = gScene->GetPerson(offenderOf());
    ASSERT_NE(offender, nullptr);
    // While the observer watches him the run stays.
    event->Update();
    EXPECT_EQ(offenderOf(), offender->mID);
    offender->mArrested = true;
    // Some observers need more than one step to end, as the hostage observer does, so up to three
    // purges are allowed.
    for (int i = 0; i < 3 && freeplay->GetObserverCount() > 0; ++i) freeplay->PurgeFinishedObservers();
    ASSERT_EQ(freeplay->GetObserverCount(), 0);
    event->Update();
    EXPECT_EQ(offenderOf(), -1);
    EXPECT_FALSE(event->IsRunning());
    EXPECT_FALSE(event->CountsToRating());
    // The rating is worked out again after the release; a level of 0 shows that the crime no
    // longer weighs on it.
    freeplay->UpdateRating();
    EXPECT_FLOAT_EQ(freeplay->GetCurrentLevelState(), 0.0f);
    // Another passer-by can be the next offender.
    gScene->RemoveActor(offender);
    EXPECT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    // The restarted run has a new observer whose offender is not caught. If it stayed, the
    // observer count in the next case would never reach 0.
    freeplay->RemoveObserverFor(freeplay->GetObserver(0)->GetKind());
    event->Finish(false);
  }
}

// A building whose hostage observer still holds it (its run booked, the release not yet done)
// is not stormed again until the observer has let it go.
TEST_F(CrimeEventsTest, ABuildingStillHeldByAnEarlierHostageTakingIsNotChosen) {
  EOpenHouse* house = nullptr;
  EPerson* offender = nullptr;
  EPerson* hostage = nullptr;
  EFPObserverHostageTaking* observer = HostagesTaken(house, offender, hostage);
  ASSERT_NE(observer, nullptr);
  auto* event = Event<EFPHostageTaking>(u"EFPHostageTaking");
  ASSERT_TRUE(event->IsRunning());
  ASSERT_EQ(observer->GetHouseId(), house->mID);
  // The offender is gone: the run is booked, the observer holds the house until its release.
  gScene->RemoveActor(offender);
  // The event books its run as soon as the offender is missing, while the observer, which has not
  // been stepped yet, still holds the house.
  event->Update();
  ASSERT_FALSE(event->IsRunning());
  ASSERT_EQ(event->GetOffender(), -1);
  // A new offender in reach, so that the held building is the only thing in the way.
  PersonAt(u"Civil Man 02 Blue", 0.0f, 0.0f);
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  // The first step returns 0 and the house stays held. The second returns 1, but the start
  // succeeds only after the purge has removed the observer.
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(observer->Update(), 1);
  freeplay->PurgeFinishedObservers();
  EXPECT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
}

// A bomber who planted his bomb and was then caught leaves the run to the bomb: it stays while
// the bomb is watched and is given up once the bomb is defused without going off.
TEST_F(CrimeEventsTest, AQuietBombRunLastsWhileItsBombIsWatched) {
  EObject* bomb = BombAt(0.0f, 0.0f);
  EPerson* bomber = PersonAt(u"Civil Man 01", 200.0f, 0.0f);
  auto* event = Event<EFPBomber>(u"EFPBomber");
  event->mMaxDistance = 500.0f;
  event->Reset();
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  event->SetCountsToRating(true);
  // Planting adds a second observer, for the bomb, next to the one that follows the bomber.
  freeplay->OnPostAction("EActionPlantBomb", Action(bomber, bomb->mID));
  ASSERT_TRUE(freeplay->HasObserverFor(OBSERVER_BOMB));
  bomber->mArrested = true;
  // The arrest ends the bomber's observer, but the bomb's remains. The event must look at both
  // before it gives up, so it keeps the bomber's id and its place in the rating.
  freeplay->PurgeFinishedObservers();
  ASSERT_FALSE(freeplay->HasObserverFor(OBSERVER_BOMBER));
  event->Update();
  EXPECT_EQ(event->GetBomber(), bomber->mID);
  EXPECT_TRUE(event->CountsToRating());
  // Defused: the bomb's observer ends, and with it the run.
  bomb->Show();
  EPerson* police = PersonAt(u"Police", 300.0f, 0.0f, ROLE_SQUAD);
  // The end of the use on the bomb counts as defusing, and the purge then removes the last
  // observer.
  freeplay->OnPostAction("EActionUse", Action(police, bomb->mID));
  freeplay->PurgeFinishedObservers();
  ASSERT_EQ(freeplay->GetObserverCount(), 0);
  // With no observer left the event gives the run up: the bomber's id is back at -1 and the rating
  // mark is gone. The crime was never reported, so it never counted as running.
  event->Update();
  EXPECT_EQ(event->GetBomber(), -1);
  EXPECT_FALSE(event->IsRunning());
  EXPECT_FALSE(event->CountsToRating());
}
