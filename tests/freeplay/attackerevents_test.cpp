/*
 * Runs the saboteur, sniper, homicide and missing-person incidents over small scenes built actor
 * by actor. A test takes an event from the freeplay object or makes one on the stack, starts it
 * against the persons, vehicles and areas placed so far, and then plays the engine's part by hand:
 * it sends the action hooks, moves or removes actors and calls Update. Starting an event also adds
 * an observer for the chosen person, and the two are checked together because the observer's steps
 * decide when the event runs or ends. Scene objects an event collects must exist before its Reset.
 * Several tests also write an event or observer to a block and read it back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Game/gamecommand.h"
#include "actions/eactionlist.h"
#include "baselib/xml/xmldocument.h"
#include "freeplay/efpattackerevents.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/evirtualobject.h"
#include "world/scenelink.h"

namespace {

// Replaces the command hooks of the global scene link with ones that know a single command,
// "Shoot", so that persons can be given it without a real command table.
class AttackerEventsTest : public IncidentFixture {
 protected:
  void SetUp() override {
    IncidentFixture::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
    // here before the scene link is touched.
    if (HasFatalFailure()) return;
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    // The command is a function-local static, so each lookup of "Shoot" gives the same address and
    // the pointer outlives the test. A null or different name gives null.
    link.findCommand = [](const char* name) -> GameCommand* {
      static GameCommand shoot(BLString("Shoot"), nullptr, false);
      return name != nullptr && std::strcmp(name, "Shoot") == 0 ? &shoot : nullptr;
    };
    link.commandName = [](const GameCommand*) { return "Shoot"; };
  }
  void TearDown() override {
    GetSceneLink() = mSavedLink;
    IncidentFixture::TearDown();
  }
  // A missing event and one of another class both end as null through the cast, with a non-fatal
  // failure, so a caller that goes on must expect null. Reset runs here, which fixes the order in
  // the tests: the sniper test creates its two places first and then finds two positions in the
  // event.
  template <class TEvent>
  TEvent* Direct(const char16_t* name) {
    TEvent* event = dynamic_cast<TEvent*>(freeplay->FindDirectEvent(name));
    EXPECT_NE(event, nullptr) << BLWString(name).ToNarrow().Text();
    if (event != nullptr) event->Reset();
    return event;
  }
  EVehicle* Vehicle(int type, float x, float y) {
    auto* vehicle = new EVehicle();
    EXPECT_NE(gScene->AddActor(vehicle, false), nullptr);
    vehicle->SetVehicleRole(type);
    Place(vehicle, VisVector_cl(x, y, 0.0f));
    return vehicle;
  }
  // The tag's end as the action list reports it: the tag first, then the post hook.
  void TagEnds(EPerson* owner, const char* tag) {
    freeplay->OnActionTag(tag);
    freeplay->OnPostAction("EActionTag", Action(owner));
  }
  // The box is flat and 100 units wide with the point at its centre: for 300, 300 it spans 250 to
  // 350 on both axes.
  EVirtualObject* Area(const char16_t* name, float x, float y) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    area->SetName(BLWString(name));
    area->mBox = VisBoundingBox_cl(VisVector_cl(x - 50.0f, y - 50.0f, 0.0f), VisVector_cl(x + 50.0f, y + 50.0f, 0.0f));
    return area;
  }
  // A "missing" template at the point, hidden by the event's Reset.
  EPerson* Template(const char16_t* name, float x, float y) {
    EPerson* person = PersonAt(u"Civil Man 01", x, y);
    // This name is what the event looks for. Case does not matter: "missing01" and "Missing02" are
    // both collected further down.
    person->SetName(BLWString(name));
    return person;
  }
  // A copy by value, taken before the two hooks are replaced and written back whole in TearDown.
  SceneLink mSavedLink;
};

}  // namespace

TEST_F(AttackerEventsTest, TheSecondCatalogueHoldsTheSaboteurAndTheSniper) {
  for (const char16_t* name : {u"EFPSaboteur", u"EFPSniper"}) {
    SCOPED_TRACE(BLWString(name).ToNarrow().Text());
    EFPEvent* event = freeplay->FindDirectEvent(name);
    ASSERT_NE(dynamic_cast<EFPIncidentEvent*>(event), nullptr);
    EXPECT_FALSE(event->MayBeFirst());
    // The direct lookup finds these events and the lookup by class does not, so a caller has to
    // know which of the two to ask.
    EXPECT_EQ(freeplay->FindEventByClass(name), nullptr);
  }
  EFPSaboteur saboteur;
  // The checked values fit 45 + 30 * draw: 0 gives 45, 0.5 gives 60, and a draw just under 1 stays
  // just under 75.
  EXPECT_FLOAT_EQ(saboteur.FuseTime(0.0f), 45.0f);
  EXPECT_FLOAT_EQ(saboteur.FuseTime(0.5f), 60.0f);
  EXPECT_LT(saboteur.FuseTime(0.99999f), 75.0f);
}

TEST_F(AttackerEventsTest, ASaboteurIsAManAndPutsSquadVehiclesOutOfActionUntilThreeAreGone) {
  auto* event = Direct<EFPSaboteur>(u"EFPSaboteur");
  PersonPrototype(u"Civil Woman 03 Blue", PrototypePerson::GENDER_FEMALE);
  // With a woman as the only civilian Start finds no candidate and changes nothing, so the same
  // call succeeds once a man is placed.
  PersonAt(u"Civil Woman 03 Blue", 0.0f, 0.0f);
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EPerson* man = PersonAt(u"Civil Man 01", 100.0f, 0.0f);
  // A quiet start picks the man and adds the observer but leaves IsRunning false until he has done
  // damage. A second Start is refused all the same, so IsRunning alone does not tell whether the
  // event is taken.
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetSaboteur(), man->mID);
  EXPECT_TRUE(man->GetRoleInfo()->IsFleeing());
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  auto* observer = LastObserver<EFPObserverSaboteur>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), man->mID);

  // Without a squad vehicle of the allowed types he waits the wait time and tries again.
  Vehicle(9, 500.0f, 0.0f);
  Vehicle(16, 600.0f, 0.0f);
  Vehicle(25, 700.0f, 0.0f);  // civil
  while (observer->GetStepTimer() > 0.0f && observer->GetStepTimer() < 1.0f) ASSERT_EQ(observer->Update(), 0);
  EXPECT_EQ(observer->GetTarget(), -1);
  // The loop above stops once the timer leaves the range between 0 and 1, here because the failed
  // search has loaded it with the full wait time.
  EXPECT_FLOAT_EQ(observer->GetStepTimer(), event->mWaitTime);
  // This vehicle is much farther away than the three passed over (3000 against 500 to 700), so its
  // type decides the choice and not its distance.
  EVehicle* target = Vehicle(1, 3000.0f, 0.0f);
  while (observer->GetTarget() < 0) ASSERT_EQ(observer->Update(), 0);
  EXPECT_EQ(observer->GetTarget(), target->mID);
  EXPECT_TRUE(man->HasAction("EActionTag"));
  // Far from it, he goes there again.
  man->ClearActions();
  TagEnds(man, "findtarget");
  // His actions were cleared just before, so the action found here was queued by the tag's end. He
  // still stands about 2900 units from the vehicle.
  EXPECT_TRUE(man->HasAction("EActionTag"));
  // At the vehicle it is put out of action: it smokes and the run is reported.
  Place(man, VisVector_cl(3000.0f, 50.0f, 0.0f));
  TagEnds(man, "destroy");
  EXPECT_TRUE(target->mSmoking);
  // The draw for the fuse is not fixed here, so only its range is checked: a tenth of the fuse
  // time, from 4.5 up to about 7.5.
  EXPECT_GE(target->mSmokeLevelDuration, 0.1f * event->FuseTime(0.0f));
  EXPECT_LE(target->mSmokeLevelDuration, 0.1f * event->FuseTime(1.0f));
  EXPECT_FALSE(observer->IsReportPending());
  EXPECT_TRUE(event->IsRunning());
  EXPECT_EQ(man->GetRole(), ROLE_GANGSTER);
  EXPECT_EQ(observer->GetTarget(), -1);
  EXPECT_EQ(freeplay->CountRunSmokingVehicles(event->GetRunId()), 1);
  ExpectObserverRoundTrip(*observer);

  // Three destroyed vehicles of the run: failure, and he flees along the nearest escape path.
  EPath* escape = PathThrough(u"escapepath_a", {{3000.0f, 100.0f}, {9000.0f, 100.0f}});
  // The smoking target is not destroyed and does not count. The run goes on with one and two
  // wrecks and ends at i == 2, with the third.
  for (int i = 0; i < 3; ++i) {
    EVehicle* wreck = Vehicle(1, 100.0f * static_cast<float>(i), 900.0f);
    wreck->mDestroyed = true;
    // Registering the vehicle with the event makes it one of the run, which is what the failure
    // count looks at.
    event->AddOwnVehicle(wreck->mID);
    event->Update();
    EXPECT_EQ(event->IsRunning(), i < 2) << i;
  }
  EXPECT_FALSE(freeplay->HasObserverFor(OBSERVER_SABOTEUR));
  EXPECT_EQ(man->GetCurrentPath(), escape);
  EXPECT_EQ(event->GetSaboteur(), -1);
}

TEST_F(AttackerEventsTest, ASniperIsReportedAndArmedWhenHeTurnsAndHisHitsWoundByTheVictimsCommands) {
  EVirtualObject* nearPlace = gScene->CreateVirtualObject();
  nearPlace->SetName(BLWString(u"Sniper_01"));
  nearPlace->mBox = VisBoundingBox_cl(VisVector_cl(150.0f, -50.0f, 0.0f), VisVector_cl(250.0f, 50.0f, 0.0f));
  EVirtualObject* farPlace = gScene->CreateVirtualObject();
  farPlace->SetName(BLWString(u"sniper_02"));
  farPlace->mBox = VisBoundingBox_cl(VisVector_cl(4950.0f, -50.0f, 0.0f), VisVector_cl(5050.0f, 50.0f, 0.0f));
  auto* event = Direct<EFPSniper>(u"EFPSniper");
  // "Sniper_01" and "sniper_02" are both collected, so the prefix is matched without regard to
  // case.
  ASSERT_EQ(event->GetPositions().size(), 2u);
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);  // no gangster prototype
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EPerson* sniper = PersonAt(u"Gangster 02", 0.0f, 0.0f);
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_EQ(event->GetSniper(), sniper->mID);
  // Start only queues the change of role. The event is not reported as running until the hook for
  // this action arrives.
  EXPECT_TRUE(sniper->HasAction("EActionBecomeGangster"));
  auto* observer = LastObserver<EFPObserverSniper>();
  ASSERT_NE(observer, nullptr);

  // Become a gangster, he is reported and armed with the event's ranges.
  FPMakeGangster(*sniper, BEHAVIOUR_GANGSTER_ATTACKPERSONS);
  // The role is changed before the hook is sent, since the ranges are written into the gangster
  // role, which he has only from then on.
  freeplay->OnPostAction("EActionBecomeGangster", Action(sniper));
  EXPECT_TRUE(event->IsRunning());
  auto* gangster = dynamic_cast<PersonRoleGangster*>(sniper->GetRoleInfo());
  ASSERT_NE(gangster, nullptr);
  EXPECT_FLOAT_EQ(gangster->mShootRange, event->mShootRange);
  EXPECT_FLOAT_EQ(gangster->mCivilsFleeRange, event->mCivilsFleeRange);

  struct Hit {
    const char* who;
    bool shooter;
    // The part of the full life left after the hit: with a full life of 100, 0.75 leaves 75 and
    // 0.25 leaves 25.
    float share;
  };
  const Hit hits[] = {{"a unit that shoots", true, 0.75f}, {"a passer-by", false, 0.25f}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.who);
    EPerson* victim = PersonAt(u"Civil Man 04", 50.0f, 0.0f);
    // The name is resolved by the lookup the fixture installed. Holding this command is the only
    // difference between the two victims.
    if (h.shooter) victim->AssignCommand(BLString("Shoot"), true);
    EXPECT_TRUE(freeplay->OnHit(sniper, victim, nullptr));
    EXPECT_NE(victim->GetState(), EPerson::PERSONSTATE_NORMAL);
    EXPECT_FLOAT_EQ(victim->mLife, h.share * victim->mMaxLife);
    // Being of the run matters at the end of the test: the two wounded keep the event running
    // after the sniper has gone.
    EXPECT_TRUE(event->IsRunPerson(victim->mID));
  }
  ExpectObserverRoundTrip(*observer);
  const std::string bytes = BlockOf(*event);
  EFPSniper copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetPositions(), event->GetPositions());
  // Writing the copy again and comparing the bytes also covers stored fields that have no getter
  // to compare.
  EXPECT_EQ(BlockOf(copy), bytes);

  // Arrested and taken away, the run succeeds only once no hurt person is left.
  sniper->mArrested = true;
  // An observer's Update returns 1 when it is done and 0 while it has to go on.
  EXPECT_EQ(observer->Update(), 1);
  gScene->RemoveActor(sniper);
  event->Update();
  EXPECT_TRUE(event->IsRunning());
  // The list holds ids, not pointers, and an id may belong to someone already removed, so each is
  // looked up first.
  for (int id : event->GetRunPersons().Ids())
    if (EPerson* p = gScene->GetPerson(id)) gScene->RemoveActor(p);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetSniper(), -1);
}

TEST_F(AttackerEventsTest, TheHomicideIsOfTheSecondCatalogueAndNeverEnabledByItsParameters) {
  // The missing person is not in the direct list either, so the tests below make that event on the
  // stack.
  EXPECT_EQ(freeplay->FindDirectEvent(u"EFPMissingPerson"), nullptr);
  auto* homicide = Direct<EFPHomicide>(u"EFPHomicide");
  ASSERT_NE(homicide, nullptr);
  EXPECT_EQ(freeplay->FindEventByClass(u"EFPHomicide"), nullptr);
  for (const char16_t* text : {uR"(<EFPHomicide><Enabled value="1"/><AverageFrequency value="2"/><Worth value="3"/>
    <AttractorRadius value="700"/></EFPHomicide>)",
                               uR"(<EFPHomicide><Enabled value="0"/><AverageFrequency value="2"/><Worth value="3"/>
    <AttractorRadius value="800"/></EFPHomicide>)"}) {
    XmlDocument doc;
    doc.Parse(text);
    ASSERT_NE(doc.FirstChildElement(), nullptr);
    // The flag is set before each load, so finding it false afterwards shows that the load itself
    // cleared it, whether the text says 1 or 0.
    homicide->SetEnabled(true);
    EXPECT_TRUE(homicide->LoadParameters(*doc.FirstChildElement(), true));
    EXPECT_FALSE(homicide->IsEnabled());
  }
  // The other parameters are read as usual: the radius is the 800 of the second text, which
  // replaced the 700 of the first.
  EXPECT_FLOAT_EQ(homicide->mAttractorRadius, 800.0f);
  // Without a victim it does not start.
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  Area(u"homicide_a", 500.0f, 0.0f);
  // The area was added after the Reset in Direct, so a second one is needed to take it in. With a
  // passer-by and a place at hand, the refusal below comes from the missing victim.
  homicide->Reset();
  VisVector_cl position;
  EXPECT_EQ(homicide->Start(position, false), EFPEvent::kNotStarted);
}

TEST_F(AttackerEventsTest, AMissingPersonStartFailsWhenAnyOneTemplateIsOutsideTheArea) {
  EFPMissingPerson event;
  VisVector_cl position;
  event.Reset();
  EXPECT_EQ(event.Start(position, false), EFPEvent::kNotStarted);  // no template
  EPerson* inside = Template(u"missing01", 100.0f, 100.0f);
  EPerson* outside = Template(u"Missing02", 5000.0f, 100.0f);
  Area(u"missing01", 300.0f, 300.0f);
  event.Reset();
  EXPECT_EQ(event.GetTemplates(), (std::vector<int>{inside->mID, outside->mID}));
  EXPECT_TRUE(inside->mHidden);
  EXPECT_TRUE(outside->mHidden);
  // The box ends at x = 1000, so the template at 100 is inside and the one at 5000 is not. One
  // inside is not enough, and no victim is left behind by the refused start.
  event.SetAreaBox(VisVector_cl(0.0f, 0.0f, -100.0f), VisVector_cl(1000.0f, 1000.0f, 100.0f));
  EXPECT_EQ(event.Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(event.GetVictim(), -1);
  EXPECT_FALSE(event.IsRunning());
  // With both inside the area one of them is taken.
  event.SetAreaBox(VisVector_cl(0.0f, 0.0f, -100.0f), VisVector_cl(9000.0f, 1000.0f, 100.0f));
  ASSERT_EQ(event.Start(position, false), EFPEvent::kStarted);
  EXPECT_TRUE(event.IsRunning());
  EPerson* victim = gScene->GetPerson(event.GetVictim());
  ASSERT_NE(victim, nullptr);
  EXPECT_TRUE(victim->IsFlagSet(OF_HIDDEN));
  EXPECT_EQ(event.Start(position, false), EFPEvent::kNotStarted);  // one victim at a time
  auto* observer = LastObserver<EFPObserverMissingPerson>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), victim->mID);
  // Which template is drawn is not fixed, so the test tells them apart by where the victim stands:
  // at 100 the first, at 5000 the second.
  const bool first = victim->mPosition.x < 1000.0f;
  EXPECT_FLOAT_EQ(victim->mPosition.x, first ? 100.0f : 5000.0f);
  // The two characters after "missing" follow the (here empty) supervisor start text.
  EXPECT_EQ(event.GetSupervisorStartText().ToNarrow().Text(), std::string(first ? "01" : "02"));
  if (first) {
    // The reported position is the centre of the area that bears the template's name, not the
    // place of the victim at 100.
    EXPECT_FLOAT_EQ(position.x, 300.0f);
  } else {
    EXPECT_FLOAT_EQ(position.x, 0.0f);  // no search area of that name
  }
}

TEST_F(AttackerEventsTest, AMissingPersonIsDeadThreeTimesInTenAndHurtToHisShareOtherwise) {
  Template(u"missing01", 100.0f, 100.0f);
  EFPMissingPerson event;
  event.Reset();
  event.mInjureFactor = 0.3f;
  int dead = 0;
  int hurt = 0;
  for (int i = 0; i < 60; ++i) {
    VisVector_cl position;
    ASSERT_EQ(event.Start(position, false), EFPEvent::kStarted) << i;
    // The victim is an actor made from the template, so removing him below leaves the template for
    // the next of the 60 starts.
    EPerson* victim = gScene->GetPerson(event.GetVictim());
    ASSERT_NE(victim, nullptr);
    EXPECT_NE(victim->GetState(), EPerson::PERSONSTATE_NORMAL);
    if (victim->mLife <= -30.0f) {  // killed: he dies when his injury runs its course
      ++dead;
    } else {
      ++hurt;
      EXPECT_FLOAT_EQ(victim->mLife, 0.3f * victim->mMaxLife);
    }
    // Taken away, the run succeeds and the next may start.
    gScene->RemoveActor(victim);
    // Update has to notice that the victim is gone and clear his id, since Start is refused while
    // there is one.
    event.Update();
    EXPECT_FALSE(event.IsRunning());
    EXPECT_EQ(event.GetVictim(), -1);
    EXPECT_FALSE(freeplay->HasObserverFor(OBSERVER_MISSING_PERSON));
  }
  // Three in ten of 60 is about 18 dead and 42 hurt. The draws vary, so only loose bounds are
  // checked.
  EXPECT_GT(dead, 0);
  EXPECT_GT(hurt, dead);
}

namespace {

// A missing person started until the created one is killed, then dead.
EPerson* StartDeadMissingPerson(EFPMissingPerson& event) {
  // At three dead in ten, 200 misses in a row have a chance of about 1 in 10^31, so the limit only
  // keeps a broken draw from looping for ever. The event must have been Reset with a template in
  // the scene, or the first Start fails and null is returned.
  for (int i = 0; i < 200; ++i) {
    VisVector_cl position;
    if (event.Start(position, false) != EFPEvent::kStarted) return nullptr;
    EPerson* victim = gScene->GetPerson(event.GetVictim());
    if (victim == nullptr) return nullptr;
    if (victim->mLife <= -30.0f) {
      // No time passes here for the injury to run its course, so the final state is set by hand.
      victim->mState = EPerson::PERSONSTATE_DEAD;
      return victim;
    }
    // A victim who is only hurt is taken away and the run closed by Update, or the next Start
    // would be refused.
    gScene->RemoveActor(victim);
    event.Update();
  }
  return nullptr;
}

}  // namespace

TEST_F(AttackerEventsTest, AClassifiedBodyEndsTheSearchAndStartsTheHomicideWithTheBodyNamedVictim) {
  Template(u"missing01", 100.0f, 100.0f);
  EPerson* murderer = PersonAt(u"Civil Man 01", 2000.0f, 0.0f);
  EPerson* hiddenOne = PersonAt(u"Civil Man 01", 2100.0f, 0.0f);
  // He is the candidate to be passed over, both when the murderer is chosen and when accomplices
  // are recruited.
  hiddenOne->Hide();
  Area(u"homicide_far", 9000.0f, 0.0f);
  EVirtualObject* nearPlace = Area(u"Homicide_near", 2500.0f, 0.0f);
  freeplay->Parameters().scores[FreeplayScoreKeyIndex("ScoreMissingPerson")] = 40;
  EFPMissingPerson event;
  event.Reset();
  EPerson* body = StartDeadMissingPerson(event);
  ASSERT_NE(body, nullptr);
  // This is the instance held by the freeplay object, the one the search starts when it ends. It
  // is fetched beforehand to show that it is idle until then.
  auto* homicide = dynamic_cast<EFPHomicide*>(freeplay->FindDirectEvent(u"EFPHomicide"));
  ASSERT_NE(homicide, nullptr);
  EXPECT_FALSE(homicide->IsRunning());
  event.Update();  // the grace timer is set
  EXPECT_TRUE(event.IsRunning());
  EXPECT_GT(event.GetTimer(), 0.0f);
  body->mClassified = true;
  const int scoreBefore = freeplay->GetScore();
  // Two steps are needed: the first finds him dead and sets the timer, the second finds him
  // classified with time left.
  event.Update();
  EXPECT_FALSE(event.IsRunning());
  EXPECT_EQ(event.GetVictim(), -1);
  EXPECT_EQ(body->GetWideName().ToNarrow().Text(), std::string("victim"));
  EXPECT_FALSE(freeplay->HasObserverFor(OBSERVER_MISSING_PERSON));
  // Only the difference is compared, so the score held before does not matter: half of the 40 set
  // above is 20.
  EXPECT_EQ(freeplay->GetScore() - scoreBefore, 20);  // halved: found within the grace time

  // The homicide: the visible passer-by heads for the nearest place, a hidden gangster.
  ASSERT_TRUE(homicide->IsRunning());
  EXPECT_EQ(homicide->GetVictim(), body->mID);
  ASSERT_EQ(homicide->GetMurderer(), murderer->mID);
  EXPECT_TRUE(murderer->IsGangster());
  EXPECT_TRUE(murderer->mDisableGangsterSymbol);
  EXPECT_TRUE(murderer->HasAction("EActionTag"));
  EXPECT_TRUE(homicide->IsRunPerson(murderer->mID));
  (void)nearPlace;
  auto* observer = LastObserver<EFPObserverHomicide>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), murderer->mID);
  VisVector_cl again;
  EXPECT_EQ(homicide->Start(again, false), EFPEvent::kNotStarted);

  // Recruits: passers-by near him, never a hidden one; none for a count of 0.
  EXPECT_EQ(observer->Recruit(0), 0);
  EPerson* passer = PersonAt(u"Civil Man 01", 2050.0f, 50.0f);
  // The result is the number recruited, not the number asked for: three are wanted, one visible
  // passer-by is near, so it is 1.
  EXPECT_EQ(observer->Recruit(3), 1);
  EXPECT_EQ(homicide->GetAccomplices(), std::vector<int>{passer->mID});
  EXPECT_TRUE(passer->IsGangster());
  EXPECT_FALSE(hiddenOne->IsGangster());
  EXPECT_TRUE(passer->mDisableGangsterSymbol);
  // Examining the body exposes them all.
  freeplay->OnPostAction("EActionCheckVictim", Action(PersonAt(u"Civil Man 01", 0.0f, 900.0f), body->mID));
  EXPECT_FALSE(murderer->mDisableGangsterSymbol);
  EXPECT_FALSE(passer->mDisableGangsterSymbol);
  ExpectObserverRoundTrip(*observer);
  const std::string bytes = BlockOf(*homicide);
  EFPHomicide copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetAccomplices(), homicide->GetAccomplices());
  EXPECT_EQ(copy.GetMurderer(), murderer->mID);
  EXPECT_EQ(BlockOf(copy), bytes);

  // The murderer gone and no one of the run left (the accomplices are not of it): success.
  homicide->Update();
  // The murderer is still in the scene, so exposing him does not end the run.
  EXPECT_TRUE(homicide->IsRunning());
  gScene->RemoveActor(murderer);
  homicide->Update();
  EXPECT_FALSE(homicide->IsRunning());
  EXPECT_EQ(homicide->GetMurderer(), -1);
}

TEST_F(AttackerEventsTest, ABodyLeftPastTheGraceTimeFailsTheSearchOnlyEvenIfClassifiedInThatStep) {
  Template(u"missing01", 100.0f, 100.0f);
  PersonAt(u"Civil Man 01", 2000.0f, 0.0f);
  Area(u"homicide_a", 2500.0f, 0.0f);
  freeplay->Parameters().scores[FreeplayScoreKeyIndex("ScoreMissingPerson")] = 40;
  EFPMissingPerson event;
  event.Reset();
  EPerson* body = StartDeadMissingPerson(event);
  ASSERT_NE(body, nullptr);
  event.Update();
  // The zero has to come after the first Update, which sets the timer itself. The next step then
  // finds the time up and the body classified at once, and the time wins.
  event.SetTimer(0.0f);
  body->mClassified = true;
  const int scoreBefore = freeplay->GetScore();
  event.Update();
  EXPECT_FALSE(event.IsRunning());
  EXPECT_EQ(freeplay->GetScore(), scoreBefore);
  // Without the name "victim" on the body the homicide has no one to start with, as the checks
  // below show.
  EXPECT_NE(body->GetWideName().ToNarrow().Text(), std::string("victim"));
  EXPECT_TRUE(body->HasAction("EActionDeleteOwner"));
  auto* homicide = dynamic_cast<EFPHomicide*>(freeplay->FindDirectEvent(u"EFPHomicide"));
  ASSERT_NE(homicide, nullptr);
  EXPECT_FALSE(homicide->IsRunning());
  EXPECT_EQ(homicide->GetMurderer(), -1);
}

TEST_F(AttackerEventsTest, TheMissingPersonShowsWhenARescueDogTurnsToHimAndHisBlocksReadBack) {
  Template(u"missing01", 100.0f, 100.0f);
  Area(u"missing01", 300.0f, 300.0f);
  EFPMissingPerson event;
  event.Reset();
  VisVector_cl position;
  ASSERT_EQ(event.Start(position, false), EFPEvent::kStarted);
  EPerson* victim = gScene->GetPerson(event.GetVictim());
  ASSERT_NE(victim, nullptr);
  auto* observer = LastObserver<EFPObserverMissingPerson>();
  ASSERT_NE(observer, nullptr);
  ExpectObserverRoundTrip(*observer);
  const std::string bytes = BlockOf(event);
  EFPMissingPerson copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetVictim(), victim->mID);
  EXPECT_EQ(copy.GetTemplates(), event.GetTemplates());
  EXPECT_EQ(std::string(copy.GetSupervisorStartText().ToNarrow().Text()),
            std::string(event.GetSupervisorStartText().ToNarrow().Text()));
  EXPECT_EQ(BlockOf(copy), bytes);

  struct Turn {
    const char* who;
    bool dog;
    bool toHim;
    // Stands for two results at once: the victim is no longer hidden and the observer is finished.
    bool found;
  };
  const Turn turns[] = {
      {"a man turning to him", false, true, false},
      {"a dog turning elsewhere", true, false, false},
      {"a dog turning to him", true, true, true},
  };
  // The finding turn has to be the last, because it shows the victim and finishes the one observer
  // that all three turns share.
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.who);
    EPerson* turner = PersonAt(t.dog ? u"Dog 01" : u"Civil Man 01", 0.0f, 0.0f);
    turner->GetRoleInfo()->mIsRescueDog = t.dog;
    MissionActionInfo info = Action(turner);
    // Parameter 3 carries the id of the person turned to. Going through uint32_t keeps a negative
    // id from being sign-extended in a 64-bit value: -1 becomes 0xFFFFFFFF.
    info.parameters[3] = static_cast<uintptr_t>(static_cast<uint32_t>(t.toHim ? victim->mID : turner->mID));
    // The hook is called on the observer itself, not through the freeplay object. It returns 0
    // even for the finding turn, so the outcome has to be read from IsFinished or the next Update.
    EXPECT_EQ(observer->OnPostAction("EActionTurnTo", info), 0);
    EXPECT_EQ(victim->IsFlagSet(OF_HIDDEN), !t.found);
    EXPECT_EQ(observer->IsFinished(), t.found);
  }
  EXPECT_EQ(observer->Update(), 1);
  // As stated, the dog's turn is not handed on by the relay: only the person's own actions are.
  victim->SetFlag(OF_HIDDEN);
  // The first observer is already finished, so a new one is made for the same victim, who was
  // hidden again just before.
  EFPObserverMissingPerson* relayed = new EFPObserverMissingPerson(victim->mID);
  freeplay->AddObserver(relayed);
  EPerson* dog = PersonAt(u"Dog 01", 0.0f, 0.0f);
  dog->GetRoleInfo()->mIsRescueDog = true;
  MissionActionInfo info = Action(dog);
  info.parameters[3] = static_cast<uintptr_t>(static_cast<uint32_t>(victim->mID));
  freeplay->OnPostAction("EActionTurnTo", info);
  EXPECT_TRUE(victim->IsFlagSet(OF_HIDDEN));
  EXPECT_EQ(relayed->Update(), 0);
  // Shown by another part of the system, the observer ends.
  victim->ClearFlag(OF_HIDDEN);
  EXPECT_EQ(relayed->Update(), 1);
}
