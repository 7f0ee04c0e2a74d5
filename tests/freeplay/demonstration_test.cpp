/*
 * Plays a demonstration from its start to its end with targets and people placed by hand. The
 * event pairs a target with the area of the same suffix, takes a civilian as leader and leaves an
 * observer; the reported end of his path search opens recruiting, and each Update then advances
 * the crowd one step. Negotiations and aborted walks arrive as action reports through freeplay,
 * while arrests and vanished people are noticed in the next Update. Targets must be in the scene
 * before the event is reset, and a used one is blocked until it is released.
 */
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "freeplay/efpdemonstration.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/evirtualobject.h"

namespace {

class DemonstrationTest : public IncidentFixture {
 protected:
  // A target object and, when wanted, its area of the suffix.
  EVehicle* Target(const char16_t* suffix, float x, float y, bool withArea) {
    auto* target = new EVehicle();
    EXPECT_NE(gScene->AddActor(target, false), nullptr);
    target->SetName(BLWString(u"demotarget_") + BLWString(suffix));
    Place(target, VisVector_cl(x, y, 0.0f));
    if (withArea) {
      EVirtualObject* area = gScene->CreateVirtualObject();
      area->SetName(BLWString(u"demoarea_") + BLWString(suffix));
      area->mBox = VisBoundingBox_cl(VisVector_cl(x - 200.0f, y - 200.0f, 0.0f), VisVector_cl(x + 200.0f, y, 0.0f));
    }
    return target;
  }
  EFPDemonstration* Demo() {
    auto* event = Event<EFPDemonstration>(u"EFPDemonstration");
    if (event != nullptr) {
      // Reset gathers the pairs that exist now, so tests create their targets first. The limits
      // are set after it, so that the tests run with known values.
      event->Reset();
      event->mMaxDistance = 5000.0f;
      event->mMaxAttractRadius = 500.0f;
      event->mMaxDemonstrants = 20;
      event->mCalmDownTime = 60.0f;
    }
    return event;
  }
  // The leader started and arrived at the area.
  EFPObserverDemonstration* Arrived(EFPDemonstration& event, EPerson*& leader) {
    VisVector_cl position;
    EXPECT_EQ(event.Start(position, false), EFPEvent::kStartedQuietly);
    auto* observer = LastObserver<EFPObserverDemonstration>();
    // The leader is filled in only when an observer was found, so callers assert the result before
    // they touch him. He is not moved: he stays at the origin, where the tests put him, and
    // recruits are therefore placed around that point, not around the target at x 1000.
    if (observer == nullptr) return nullptr;
    leader = gScene->GetPerson(observer->GetObservedId());
    leader->ClearActions();
    freeplay->OnPostAction("EActionFindPath", Action(leader));
    return observer;
  }
};

}  // namespace

TEST_F(DemonstrationTest, OnlyATargetWithItsAreaIsOfferedAndAUsedOneNotAgainUntilReleased) {
  Target(u"a", 1000.0f, 0.0f, true);
  Target(u"b", 2000.0f, 0.0f, false);
  auto* event = Demo();
  ASSERT_NE(event, nullptr);
  ASSERT_EQ(event->GetEntries().size(), 1u);
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);  // nobody to lead
  EXPECT_TRUE(console.Mentions("EFPDemonstration triggered"));
  PersonAt(u"Civil Man 01", 99000.0f, 0.0f);  // too far from the target
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EPerson* leader = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetLeader(), leader->mID);
  EXPECT_EQ(leader->GetWideName().ToNarrow().Text(), std::string("person_demonstrant"));
  EXPECT_TRUE(event->GetEntries()[0].used);
  EXPECT_FLOAT_EQ(position.x, 1000.0f);
  // Two separate locks are shown one after the other: first the existing observer refuses a second
  // start, then, with that observer removed, the used mark does. Removing the observer does not
  // clear the mark; ReleaseTarget does.
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);  // its observer exists
  freeplay->RemoveObserverFor(OBSERVER_DEMONSTRATION);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);  // the target is in use
  event->ReleaseTarget();
  EXPECT_FALSE(event->GetEntries()[0].used);
}

TEST_F(DemonstrationTest, TheArrivedLeaderRecruitsEveryCivilianInReachAndEveryFourthThrows) {
  Target(u"a", 1000.0f, 0.0f, true);
  auto* event = Demo();
  event->mMaxDemonstrants = 5;
  PersonPrototype(u"Civil Ski 01", PrototypePerson::GENDER_CHILD);
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* leader = nullptr;
  EFPObserverDemonstration* observer = Arrived(*event, leader);
  ASSERT_NE(observer, nullptr);
  EXPECT_TRUE(observer->IsRecruiting());
  EXPECT_TRUE(leader->HasAction("EActionSwitchAnim"));  // he curses (the sign needs its model)
  std::vector<EPerson*> joined;
  for (int i = 0; i < 7; ++i) joined.push_back(PersonAt(u"Civil Man 01", 10.0f * static_cast<float>(i + 1), 50.0f));
  // Each of these three fails on one condition: the child by its prototype, the squad member by
  // his role, and the far man by standing 3000 away with a radius of 500.
  EPerson* child = PersonAt(u"Civil Ski 01", 0.0f, 60.0f);
  EPerson* squad = PersonAt(u"Civil Man 01", 0.0f, 70.0f, ROLE_SQUAD);
  EPerson* far = PersonAt(u"Civil Man 01", 0.0f, 3000.0f);
  EXPECT_EQ(observer->Update(), 0);
  // All seven join in the step in which the crowd passes five.
  EXPECT_EQ(observer->GetRecords().size(), 7u);
  EXPECT_TRUE(observer->IsFull());
  EXPECT_FALSE(observer->IsRecruiting());
  EXPECT_TRUE(observer->IsReported());
  EXPECT_TRUE(event->IsRunning());
  EXPECT_FALSE(observer->Lists(child->mID));
  EXPECT_FALSE(observer->Lists(squad->mID));
  EXPECT_FALSE(observer->Lists(far->mID));
  EXPECT_TRUE(leader->IsGangster());
  int throwers = 0;
  for (const auto& [id, record] : observer->GetRecords()) {
    EXPECT_TRUE(gScene->GetPerson(id)->IsGangster());
    if (record.throwCountdown != EFPObserverDemonstration::kNoThrow) ++throwers;
  }
  EXPECT_EQ(throwers, 1);  // the fourth of seven
  ExpectObserverRoundTrip(*observer);

  // A path search finishing now changes nothing: recruiting stays over.
  leader->ClearActions();
  freeplay->OnPostAction("EActionFindPath", Action(leader));
  EXPECT_FALSE(observer->IsRecruiting());
  EXPECT_FALSE(leader->HasAction("EActionSwitchAnim"));
}

TEST_F(DemonstrationTest, ANegotiatedDemonstratorCalmsAndTheCrowdDissolvesWithoutItsLeader) {
  EPath* path = PathThrough(u"walk_home", {{0.0f, 100.0f}, {500.0f, 100.0f}});
  Target(u"a", 1000.0f, 0.0f, true);
  auto* event = Demo();
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* leader = nullptr;
  EFPObserverDemonstration* observer = Arrived(*event, leader);
  ASSERT_NE(observer, nullptr);
  EPerson* walker = PersonAt(u"Civil Man 01", 40.0f, 40.0f);
  // Joining must empty the standard path name, and the end of the crowd must give back both the
  // name and the path he was walking, so he starts with both.
  walker->mStandardPath = BLWString(u"walk_home");
  walker->SetObjectPath(path, true, 0.0f, false);
  EXPECT_EQ(observer->Update(), 0);
  ASSERT_TRUE(observer->Lists(walker->mID));
  EXPECT_EQ(walker->mStandardPath.Length(), 0);

  freeplay->OnPostAction("EActionNegotiate", Action(PersonAt(u"Civil Man 01", 0.0f, 900.0f, ROLE_SQUAD), walker->mID));
  const auto& record = observer->GetRecords().at(walker->mID);
  // Countdowns are kept in whole steps: 60 seconds divided by StepSeconds, with the fraction cut
  // off. Negotiating also cancels any throw of his. The reference into the records is good only
  // while his record exists, so it is not used after the crowd dissolves.
  EXPECT_EQ(record.calmCountdown, static_cast<int>(60.0f / EFreeplay::StepSeconds()));
  EXPECT_EQ(record.throwCountdown, EFPObserverDemonstration::kNoThrow);
  EXPECT_EQ(walker->GetBehaviour(), BEHAVIOUR_GANGSTER_CIVILUNARMED);
  // Negotiating with the leader calms the crowd.
  freeplay->OnPostAction("EActionNegotiate", Action(PersonAt(u"Civil Man 01", 0.0f, 950.0f, ROLE_SQUAD), leader->mID));
  // The crowd has a countdown apart from those in the records, and the next Update takes one step
  // off it.
  EXPECT_EQ(observer->GetCrowdCalmCountdown(), static_cast<int>(60.0f / EFreeplay::StepSeconds()));
  observer->Update();
  EXPECT_EQ(observer->GetCrowdCalmCountdown(), static_cast<int>(60.0f / EFreeplay::StepSeconds()) - 1);

  // The leader gone: everybody goes home, the target is free and the event succeeds.
  gScene->RemoveActor(leader);
  // The observer itself sends people home and releases the target during this step; the event goes
  // on running until its own Update, which also resets the leader to -1.
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_TRUE(observer->GetRecords().empty());
  EXPECT_EQ(walker->GetRole(), ROLE_CIVILIAN);
  EXPECT_EQ(walker->mStandardPath.ToNarrow().Text(), std::string("walk_home"));
  EXPECT_EQ(walker->GetCurrentPath(), path);
  EXPECT_FALSE(event->GetEntries()[0].used);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(event->GetLeader(), -1);
}

TEST_F(DemonstrationTest, AnAbortedWayThereEndsItAndAVanishedDemonstratorIsDropped) {
  Target(u"a", 1000.0f, 0.0f, true);
  auto* event = Demo();
  EPerson* leader = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverDemonstration>();
  ASSERT_NE(observer, nullptr);
  freeplay->OnAbortAction("EActionFindPath", Action(leader));
  EXPECT_TRUE(observer->IsEnded());
  EXPECT_EQ(observer->Update(), 1);
  freeplay->RemoveObserverFor(OBSERVER_DEMONSTRATION);

  // Both locks must go before a new start: the observer above and the used mark here. Nobody has
  // been added to the scene, so the same man has to be free to lead again.
  event->ReleaseTarget();
  EFPObserverDemonstration* again = nullptr;
  EPerson* second = nullptr;
  again = Arrived(*event, second);
  ASSERT_NE(again, nullptr);
  EPerson* gone = PersonAt(u"Civil Man 01", 30.0f, 30.0f);
  EXPECT_EQ(again->Update(), 0);
  const int goneId = gone->mID;
  ASSERT_TRUE(again->Lists(goneId));
  gScene->RemoveActor(gone);
  EXPECT_EQ(again->Update(), 0);
  EXPECT_FALSE(again->Lists(goneId));
}

TEST_F(DemonstrationTest, AnArrestWithoutACalmCountdownTurnsTheCrowdToFistFightsButNotTheCalmedOnes) {
  Target(u"a", 1000.0f, 0.0f, true);
  auto* event = Demo();
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* leader = nullptr;
  EFPObserverDemonstration* observer = Arrived(*event, leader);
  ASSERT_NE(observer, nullptr);
  EPerson* arrested = PersonAt(u"Civil Man 01", 20.0f, 20.0f);
  EPerson* calmed = PersonAt(u"Civil Man 01", 40.0f, 20.0f);
  EPerson* angry = PersonAt(u"Civil Man 01", 60.0f, 20.0f);
  EXPECT_EQ(observer->Update(), 0);
  ASSERT_EQ(observer->GetRecords().size(), 3u);
  // Negotiating before the arrest gives this man his own countdown, which keeps him out of the
  // fist fights that the arrest sets off. The leader turns too, although he has no record.
  freeplay->OnPostAction("EActionNegotiate", Action(PersonAt(u"Civil Man 01", 0.0f, 900.0f, ROLE_SQUAD), calmed->mID));
  arrested->mArrested = true;
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_EQ(leader->GetBehaviour(), BEHAVIOUR_GANGSTER_FISTFIGHT);
  EXPECT_EQ(angry->GetBehaviour(), BEHAVIOUR_GANGSTER_FISTFIGHT);
  EXPECT_TRUE(observer->GetRecords().at(angry->mID).fistfight);
  EXPECT_EQ(calmed->GetBehaviour(), BEHAVIOUR_GANGSTER_CIVILUNARMED);
  EXPECT_FALSE(observer->GetRecords().at(calmed->mID).fistfight);
  // Arrested while calmed, he is let go as a civilian.
  calmed->mArrested = true;
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_FALSE(observer->Lists(calmed->mID));
  EXPECT_EQ(calmed->GetRole(), ROLE_CIVILIAN);
}
