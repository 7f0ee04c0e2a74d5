/*
 * Runs the riot and brawl incidents against a small hand-built scene, one step at a time. A run
 * needs a named place, a Reset of the event so that it finds the place, and a free civilian; Start
 * then answers with a quiet start and leaves an observer that holds the crowd. From there the
 * tests move people themselves, report finished actions to the shared freeplay object and call
 * Update on the observer, which answers 0 to go on and 1 when it has ended. The event counts as
 * running once its observer has reported the incident.
 */
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "freeplay/efpcrowdevents.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/evirtualobject.h"

namespace {

class CrowdEventsTest : public IncidentFixture {
 protected:
  // Builds a flat square around the point, so x 500 gives a box from 400 to 600. This overload
  // would hide the fixture's own Place for persons and vehicles, so the using declaration below
  // brings those back.
  EVirtualObject* Place(const char16_t* name, float x, float y) {
    EVirtualObject* place = gScene->CreateVirtualObject();
    place->SetName(BLWString(name));
    place->mBox =
        VisBoundingBox_cl(VisVector_cl(x - 100.0f, y - 100.0f, 0.0f), VisVector_cl(x + 100.0f, y + 100.0f, 0.0f));
    return place;
  }
  using IncidentFixture::Place;
  template <class TEvent>
  TEvent* Crowd(const char16_t* name) {
    // A missing event is passed on as null for the caller to assert. Reset collects the places
    // that exist at that moment; one created later stays unknown until Reset is called again.
    auto* event = Event<TEvent>(name);
    if (event != nullptr) event->Reset();
    return event;
  }
  // The first member reaches the place: his path search has ended there.
  template <class TObserver>
  void Arrive(TObserver& observer, EPerson& leader, const VisVector_cl& at) {
    // Moves him by hand instead of simulating the walk. The observer takes note inside
    // OnPostAction, so HasArrived is true without an Update.
    Place(&leader, at);
    leader.ClearActions();
    freeplay->OnPostAction("EActionFindPath", Action(&leader));
    EXPECT_TRUE(observer.HasArrived());
  }
};

}  // namespace

TEST_F(CrowdEventsTest, ACrowdNeedsItsPlaceAndARecruitAndOnlyOneRunsAtATime) {
  auto* riot = Crowd<EFPRiotMob>(u"EFPRiotMob");
  auto* brawl = Crowd<EFPPunchFest>(u"EFPPunchFest");
  ASSERT_NE(riot, nullptr);
  ASSERT_NE(brawl, nullptr);
  VisVector_cl position;
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EXPECT_EQ(riot->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FALSE(console.Mentions("no target (PUNCHFEST)"));
  EXPECT_EQ(brawl->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_TRUE(console.Mentions("?MP: EFPPunchFest - no target (PUNCHFEST) is defined"));

  // Names match as a whole but without regard to case: "mob" and "MOB" make the two places counted
  // below. The recruit stands at x 0, so the place at 500 is taken rather than the one at 9000,
  // and Start hands back its position.
  Place(u"mob", 9000.0f, 0.0f);
  EVirtualObject* nearPlace = Place(u"MOB", 500.0f, 0.0f);
  Place(u"mob_2", 600.0f, 0.0f);  // not exactly "MOB"
  riot->Reset();
  EXPECT_EQ(riot->GetPlaces().size(), 2u);
  ASSERT_EQ(riot->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_FALSE(riot->IsRunning());
  auto* observer = LastObserver<EFPObserverRiotMob>();
  ASSERT_NE(observer, nullptr);
  EXPECT_FLOAT_EQ(position.x, nearPlace->GetPosition().x);
  // One riot at a time, and the leader is followed: no second crowd takes him.
  PersonAt(u"Civil Man 01", 50.0f, 0.0f);
  EXPECT_EQ(riot->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_TRUE(FPIsPersonObserved(observer->GetObservedId()));
  EXPECT_EQ(freeplay->GetObserverCount(), 1);
}

TEST_F(CrowdEventsTest, TheRecruitTestTakesFreeCiviliansOfEitherGenderAndTheBystanderTestAnyoneFree) {
  auto* riot = Crowd<EFPRiotMob>(u"EFPRiotMob");
  PersonPrototype(u"Civil Woman 03 Blue", PrototypePerson::GENDER_FEMALE);
  PersonPrototype(u"Civil Ski 01", PrototypePerson::GENDER_CHILD);
  struct Case {
    const char* who;
    const char16_t* prototype;
    int role;
    int state;
    bool arrested;
    bool recruit;
    bool bystander;
  };
  // The rows after the first vary the plain civil man, so a failing row points at the condition
  // behind it. Role and prototype matter to a recruit but not to a bystander; being a child, hurt
  // or arrested rules out both.
  const Case cases[] = {
      {"a civil man", u"Civil Man 01", ROLE_CIVILIAN, EPerson::PERSONSTATE_NORMAL, false, true, true},
      {"a civil woman", u"Civil Woman 03 Blue", ROLE_CIVILIAN, EPerson::PERSONSTATE_NORMAL, false, true, true},
      {"a child", u"Civil Ski 01", ROLE_CIVILIAN, EPerson::PERSONSTATE_NORMAL, false, false, false},
      {"a squad member", u"Civil Man 01", ROLE_SQUAD, EPerson::PERSONSTATE_NORMAL, false, false, true},
      {"a man not of the list", u"Gangster 02", ROLE_CIVILIAN, EPerson::PERSONSTATE_NORMAL, false, false, true},
      {"a hurt man", u"Civil Man 01", ROLE_CIVILIAN, EPerson::PERSONSTATE_INJURED, false, false, false},
      {"an arrested man", u"Civil Man 01", ROLE_CIVILIAN, EPerson::PERSONSTATE_NORMAL, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    EPerson* person = PersonAt(c.prototype, 0.0f, 0.0f, c.role);
    person->mState = c.state;
    person->mArrested = c.arrested;
    EXPECT_EQ(riot->IsRecruit(*person), c.recruit);
    EXPECT_EQ(riot->IsBystander(*person), c.bystander);
  }
}

TEST_F(CrowdEventsTest, ARiotGrowsPastItsMaximumInOneStepTurnsViolentOnThePlaceAndThrowsAfterThePause) {
  auto* riot = Crowd<EFPRiotMob>(u"EFPRiotMob");
  EVirtualObject* place = Place(u"MOB", 2000.0f, 0.0f);
  riot->Reset();
  riot->mMaxSize = 3;
  riot->mMinSize = 3;
  riot->mMolotovPause = 2;
  riot->mMolotovChance = 100.0f;
  EPerson* leader = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  VisVector_cl position;
  ASSERT_EQ(riot->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverRiotMob>();
  ASSERT_NE(observer, nullptr);
  EXPECT_TRUE(leader->mBehaviourDisabled);
  EXPECT_TRUE(leader->HasAnyAction());
  // Four passers-by within the reach all join although the maximum is three.
  for (int i = 0; i < 4; ++i) PersonAt(u"Civil Man 01", 20.0f * static_cast<float>(i + 1), 30.0f);
  PersonAt(u"Civil Man 01", 900.0f, 0.0f);  // beyond the reach
  EXPECT_EQ(observer->Update(), 0);
  // The leader plus the four at x 20, 40, 60 and 80. The maximum does not cut the step short, so
  // code that reads the members must cope with more than mMaxSize.
  EXPECT_EQ(observer->GetMembers().size(), 5u);
  EXPECT_FALSE(riot->IsRunning());

  // On the place: idle members become fist fighters and the first reports the riot.
  Arrive(*observer, *leader, VisVector_cl(2000.0f, 0.0f, 0.0f));
  // Arrive moved only the leader. Now every member is put inside the place's box, which spans 1900
  // to 2100 by -100 to 100, and made idle.
  for (int id : observer->GetMembers()) {
    EPerson* member = gScene->GetPerson(id);
    Place(member, VisVector_cl(2000.0f, 50.0f, 0.0f));
    member->ClearActions();
  }
  EVehicle* squadCar = nullptr;
  {
    auto* civil = new EVehicle();
    ASSERT_NE(gScene->AddActor(civil, false), nullptr);
    civil->SetVehicleRole(25);
    Place(civil, VisVector_cl(2100.0f, 0.0f, 0.0f));
    squadCar = new EVehicle();
    ASSERT_NE(gScene->AddActor(squadCar, false), nullptr);
    squadCar->SetVehicleRole(3);
    Place(squadCar, VisVector_cl(2600.0f, 0.0f, 0.0f));
  }
  // The civil vehicle is 100 from the leader and the squad car 600, yet the squad car is chosen:
  // the vehicle role decides, not the distance.
  EXPECT_EQ(observer->FindMolotovTarget(*leader), squadCar);
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_TRUE(riot->IsRunning());
  EXPECT_TRUE(observer->IsReported());
  EXPECT_TRUE(leader->IsGangster());
  EXPECT_EQ(leader->GetBehaviour(), BEHAVIOUR_GANGSTER_FISTFIGHT);
  auto* gangster = dynamic_cast<PersonRoleGangster*>(leader->GetRoleInfo());
  ASSERT_NE(gangster, nullptr);
  EXPECT_FALSE(gangster->mCivilsFleeing);
  // This first violent step starts the timer from mMolotovPause, giving a value above 0 and at
  // most 2. While it runs nobody throws, even with the chance at 100.
  EXPECT_GT(observer->GetMolotovTimer(), 0.0f);
  EXPECT_LE(observer->GetMolotovTimer(), 2.0f);
  for (int id : observer->GetMembers()) EXPECT_FALSE(gScene->GetPerson(id)->HasAction("EActionThrowMolotov"));
  // After the pause someone throws at the squad car.
  bool thrown = false;
  for (int step = 0; step < 400 && !thrown; ++step) {
    // Emptying the actions first means that a throw found after Update was ordered in this very
    // step. The cap of 400 steps keeps a failing run finite.
    for (int id : observer->GetMembers()) gScene->GetPerson(id)->ClearActions();
    observer->Update();
    for (int id : observer->GetMembers()) thrown = thrown || gScene->GetPerson(id)->HasAction("EActionThrowMolotov");
  }
  EXPECT_TRUE(thrown);
  // The loop stops in the step of the throw, so a timer above 1 shows that the pause began anew
  // with it.
  EXPECT_GT(observer->GetMolotovTimer(), 1.0f);
  ExpectObserverRoundTrip(*observer);

  // A member lost hurt counts for the run: the riot does not end while he is hurt.
  EPerson* hurt = gScene->GetPerson(observer->GetMembers().back());
  hurt->mState = EPerson::PERSONSTATE_INJURED;
  observer->Update();
  EXPECT_FALSE(observer->Lists(hurt->mID));
  EXPECT_TRUE(riot->IsRunPerson(hurt->mID));
  for (int id : std::vector<int>(observer->GetMembers())) gScene->GetPerson(id)->mArrested = true;
  EXPECT_EQ(observer->Update(), 1);
  // With the observer taken away, the hurt man alone keeps the riot running; once he leaves the
  // scene, the next riot->Update ends it.
  freeplay->RemoveObserverFor(OBSERVER_RIOT_MOB);
  riot->Update();
  EXPECT_TRUE(riot->IsRunning());
  gScene->RemoveActor(hurt);
  riot->Update();
  EXPECT_FALSE(riot->IsRunning());
  (void)place;
}

TEST_F(CrowdEventsTest, ACrowdWithoutItsPlaceEndsWithItsLogLine) {
  struct Case {
    const char16_t* event;
    const char16_t* place;
    const char* line;
  };
  const Case cases[] = {{u"EFPRiotMob", u"MOB", "?MP: EFPObserverRiotMob no target or no mobevent"},
                        {u"EFPPunchFest", u"PUNCHFEST", "?MP: EFPObserverPunchFest no target or event"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.event).ToNarrow().Text());
    EVirtualObject* place = Place(c.place, 500.0f, 0.0f);
    auto* event = Crowd<EFPCrowdEvent>(c.event);
    PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    EFPObserver* observer = LastObserver<EFPObserver>();
    // Taking the place away after a successful Start leaves the observer without a target, so its
    // next Update logs the line and answers 1.
    gScene->RemoveActor(place);
    EXPECT_EQ(observer->Update(), 1);
    EXPECT_TRUE(console.Mentions(c.line));
    freeplay->RemoveObserverFor(observer->GetKind());
  }
}

TEST_F(CrowdEventsTest, ABrawlerPrefersAnUnpairedSquadMemberAndFightsOnlyWithinTwenty) {
  auto* brawl = Crowd<EFPPunchFest>(u"EFPPunchFest");
  Place(u"PUNCHFEST", 0.0f, 0.0f);
  brawl->Reset();
  // A size of one makes the leader alone a complete crowd, so fighting can begin once he has
  // arrived.
  brawl->mMaxSize = 1;
  brawl->mMinSize = 1;
  EPerson* leader = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  VisVector_cl position;
  ASSERT_EQ(brawl->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverPunchFest>();
  ASSERT_NE(observer, nullptr);

  // Scores: an unpaired squad member 4, unpaired bystander 2.
  EPerson* bystander = PersonAt(u"Gangster 02", 300.0f, 0.0f);
  EXPECT_EQ(observer->FindOpponent(*leader), bystander);
  EPerson* squad = PersonAt(u"Civil Man 01", 600.0f, 0.0f, ROLE_SQUAD);
  // The squad member is twice as far away, 600 against 300, but his score of 4 beats the
  // bystander's 2. Asking does not pair anyone: he is nobody's opponent until Update stores him in
  // a brawler's record.
  EXPECT_EQ(observer->FindOpponent(*leader), squad);
  EXPECT_FALSE(observer->IsOpponentOfAnyone(squad->mID));

  Arrive(*observer, *leader, VisVector_cl(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(observer->Update(), 0);
  ASSERT_EQ(observer->GetBrawlers().size(), 1u);
  EXPECT_EQ(observer->GetBrawlers()[0].opponent, squad->mID);
  EXPECT_TRUE(observer->IsOpponentOfAnyone(squad->mID));
  // Idle with an opponent he runs to him; far from him he does not fight yet.
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_TRUE(leader->HasAction("EActionFindPath"));
  EXPECT_FALSE(observer->IsReported());
  Place(leader, VisVector_cl(300.0f, 0.0f, 0.0f));
  // The distance takes bounding radii into account, so the test first asserts on which side of
  // kFightDistance the pair stands. From x 300 to 600 is too far; at 560 the centres are 40 apart
  // and the measured gap falls below the limit.
  ASSERT_GE(leader->GetBoundingRadiusDistXYToObject(squad), EFPObserverPunchFest::kFightDistance);
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_FALSE(leader->HasAction("EActionFightPerson"));
  Place(leader, VisVector_cl(560.0f, 0.0f, 0.0f));
  ASSERT_LT(leader->GetBoundingRadiusDistXYToObject(squad), EFPObserverPunchFest::kFightDistance);
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_TRUE(observer->IsReported());
  EXPECT_TRUE(brawl->IsRunning());
  EXPECT_EQ(leader->GetBehaviour(), BEHAVIOUR_GANGSTER_CIVILUNARMED);
  EXPECT_TRUE(leader->HasAction("EActionFightPerson"));
  ExpectObserverRoundTrip(*observer);

  // A fought person hurt counts for the run.
  squad->mState = EPerson::PERSONSTATE_INJURED;
  freeplay->OnPostAction("EActionFightPerson", Action(leader, squad->mID));
  EXPECT_TRUE(brawl->IsRunPerson(squad->mID));
  // Negotiated, he rests a minute without opponent.
  freeplay->OnPostAction("EActionNegotiate", Action(PersonAt(u"Civil Man 01", 0.0f, 900.0f, ROLE_SQUAD), leader->mID));
  EXPECT_FLOAT_EQ(observer->GetBrawlers()[0].pause, EFPObserverPunchFest::kNegotiatedPause);
  EXPECT_EQ(observer->GetBrawlers()[0].opponent, -1);
  EXPECT_FALSE(leader->HasAnyAction());
  // Other free persons are still about, so the empty opponent after this step comes from the
  // pause, which has begun to count down.
  observer->Update();
  EXPECT_LT(observer->GetBrawlers()[0].pause, EFPObserverPunchFest::kNegotiatedPause);
  EXPECT_EQ(observer->GetBrawlers()[0].opponent, -1);
}

TEST_F(CrowdEventsTest, ABrawlWaitsForItsSizeAnHourAtMostAndDropsARecordWhosePersonIsGone) {
  auto* brawl = Crowd<EFPPunchFest>(u"EFPPunchFest");
  Place(u"PUNCHFEST", 0.0f, 0.0f);
  brawl->Reset();
  brawl->mMinSize = 3;
  EPerson* leader = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  VisVector_cl position;
  ASSERT_EQ(brawl->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverPunchFest>();
  ASSERT_NE(observer, nullptr);
  Arrive(*observer, *leader, VisVector_cl(0.0f, 0.0f, 0.0f));
  int steps = 0;
  int answer = 0;
  while (answer == 0 && steps < 200000) {
    answer = observer->Update();
    ++steps;
  }
  // An answer of 0 here would mean that the cap of 200000 steps stopped the loop, not the
  // observer.
  EXPECT_EQ(answer, 1);
  // The waiting time is counted down step by step in single precision.
  EXPECT_NEAR(static_cast<float>(steps) * EFreeplay::StepSeconds(), 6000.0f, 10.0f);
  EXPECT_TRUE(console.Mentions("was canceled (after an hour) because not enough persons arrived"));

  // A vanished brawler is dropped; the last one gone ends the observer.
  auto* again = new EFPObserverPunchFest(leader->mID, -1);
  freeplay->AddObserver(again);
  gScene->RemoveActor(leader);
  EXPECT_EQ(again->Update(), 1);
  EXPECT_TRUE(again->GetBrawlers().empty());
}
