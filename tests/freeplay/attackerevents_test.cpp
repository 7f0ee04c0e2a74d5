#include <gtest/gtest.h>

#include <cstring>

#include "Game/gamecommand.h"
#include "actions/eactionlist.h"
#include "freeplay/efpattackerevents.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/evirtualobject.h"
#include "world/scenelink.h"

namespace {

class AttackerEventsTest : public IncidentFixture {
 protected:
  void SetUp() override {
    IncidentFixture::SetUp();
    if (HasFatalFailure()) return;
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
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
  SceneLink mSavedLink;
};

}  // namespace

TEST_F(AttackerEventsTest, TheSecondCatalogueHoldsTheSaboteurAndTheSniper) {
  for (const char16_t* name : {u"EFPSaboteur", u"EFPSniper"}) {
    SCOPED_TRACE(BLWString(name).ToNarrow().Text());
    EFPEvent* event = freeplay->FindDirectEvent(name);
    ASSERT_NE(dynamic_cast<EFPIncidentEvent*>(event), nullptr);
    EXPECT_FALSE(event->MayBeFirst());
    EXPECT_EQ(freeplay->FindEventByClass(name), nullptr);
  }
  EFPSaboteur saboteur;
  EXPECT_FLOAT_EQ(saboteur.FuseTime(0.0f), 45.0f);
  EXPECT_FLOAT_EQ(saboteur.FuseTime(0.5f), 60.0f);
  EXPECT_LT(saboteur.FuseTime(0.99999f), 75.0f);
}

TEST_F(AttackerEventsTest, ASaboteurIsAManAndPutsSquadVehiclesOutOfActionUntilThreeAreGone) {
  auto* event = Direct<EFPSaboteur>(u"EFPSaboteur");
  PersonPrototype(u"Civil Woman 03 Blue", PrototypePerson::GENDER_FEMALE);
  PersonAt(u"Civil Woman 03 Blue", 0.0f, 0.0f);
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EPerson* man = PersonAt(u"Civil Man 01", 100.0f, 0.0f);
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
  EXPECT_FLOAT_EQ(observer->GetStepTimer(), event->mWaitTime);
  EVehicle* target = Vehicle(1, 3000.0f, 0.0f);
  while (observer->GetTarget() < 0) ASSERT_EQ(observer->Update(), 0);
  EXPECT_EQ(observer->GetTarget(), target->mID);
  EXPECT_TRUE(man->HasAction("EActionTag"));
  // Far from it, he goes there again.
  man->ClearActions();
  TagEnds(man, "findtarget");
  EXPECT_TRUE(man->HasAction("EActionTag"));
  // At the vehicle it is put out of action: it smokes and the run is reported.
  Place(man, VisVector_cl(3000.0f, 50.0f, 0.0f));
  TagEnds(man, "destroy");
  EXPECT_TRUE(target->mSmoking);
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
  for (int i = 0; i < 3; ++i) {
    EVehicle* wreck = Vehicle(1, 100.0f * static_cast<float>(i), 900.0f);
    wreck->mDestroyed = true;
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
  ASSERT_EQ(event->GetPositions().size(), 2u);
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);  // no gangster prototype
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EPerson* sniper = PersonAt(u"Gangster 02", 0.0f, 0.0f);
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_EQ(event->GetSniper(), sniper->mID);
  EXPECT_TRUE(sniper->HasAction("EActionBecomeGangster"));
  auto* observer = LastObserver<EFPObserverSniper>();
  ASSERT_NE(observer, nullptr);

  // Become a gangster, he is reported and armed with the event's ranges.
  FPMakeGangster(*sniper, BEHAVIOUR_GANGSTER_ATTACKPERSONS);
  freeplay->OnPostAction("EActionBecomeGangster", Action(sniper));
  EXPECT_TRUE(event->IsRunning());
  auto* gangster = dynamic_cast<PersonRoleGangster*>(sniper->GetRoleInfo());
  ASSERT_NE(gangster, nullptr);
  EXPECT_FLOAT_EQ(gangster->mShootRange, event->mShootRange);
  EXPECT_FLOAT_EQ(gangster->mCivilsFleeRange, event->mCivilsFleeRange);

  struct Hit {
    const char* who;
    bool shooter;
    float share;
  };
  const Hit hits[] = {{"a unit that shoots", true, 0.75f}, {"a passer-by", false, 0.25f}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.who);
    EPerson* victim = PersonAt(u"Civil Man 04", 50.0f, 0.0f);
    if (h.shooter) victim->AssignCommand(BLString("Shoot"), true);
    EXPECT_TRUE(freeplay->OnHit(sniper, victim, nullptr));
    EXPECT_NE(victim->GetState(), EPerson::PERSONSTATE_NORMAL);
    EXPECT_FLOAT_EQ(victim->mLife, h.share * victim->mMaxLife);
    EXPECT_TRUE(event->IsRunPerson(victim->mID));
  }
  ExpectObserverRoundTrip(*observer);
  const std::string bytes = BlockOf(*event);
  EFPSniper copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetPositions(), event->GetPositions());
  EXPECT_EQ(BlockOf(copy), bytes);

  // Arrested and taken away, the run succeeds only once no hurt person is left.
  sniper->mArrested = true;
  EXPECT_EQ(observer->Update(), 1);
  gScene->RemoveActor(sniper);
  event->Update();
  EXPECT_TRUE(event->IsRunning());
  for (int id : event->GetRunPersons().Ids())
    if (EPerson* p = gScene->GetPerson(id)) gScene->RemoveActor(p);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetSniper(), -1);
}
