/*
 * Stages small scenes for the free play's violent events and checks how each one starts, gets
 * reported, is solved or fails, and is saved. Persons and paths are placed before Start, because
 * Start draws offender and victim from what stands in the scene. The tests do not play the queued
 * actions: they call the free play's hooks for actions, paths and hits by hand, then Update on the
 * event or its observer. A quiet start has observer and run already, but IsRunning turns true only
 * once the event is reported.
 */
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "baselib/xml/xmldocument.h"
#include "freeplay/efpoffenderobservers.h"
#include "freeplay/efpviolentevents.h"
#include "tests/freeplay/incidentfixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/personrolegangster.h"
#include "world/efireobject.h"
#include "world/house.h"

namespace {

// Adds the one set-up that several rowdy tests share; the scene, the free play and the console
// come with the test from its base.
class ViolentEventsTest : public IncidentFixture {
 protected:
  // A running rowdy fight: the rowdy goes for the one victim near him.
  EFPRowdy* StartRowdy(EPerson*& rowdy, EPerson*& victim) {
    // The two stand 100 units apart, well inside the 500 set below, so each is a possible victim
    // for the other.
    rowdy = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    victim = PersonAt(u"Civil Woman 03 Red", 100.0f, 0.0f);
    EFPRowdy* event = Event<EFPRowdy>(u"EFPRowdy");
    event->mMaxDistance = 500.0f;
    VisVector_cl position;
    // Either may be drawn as the rowdy: the other is his victim.
    EXPECT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    // Both parameters are references, so the swap reaches the caller's pointers: if the woman was
    // drawn, the caller's rowdy is the woman afterwards. Comparing with the first placed person
    // instead would make the tests depend on the draw.
    if (event->GetRowdy() == victim->mID) std::swap(rowdy, victim);
    return event;
  }
};

}  // namespace

// Each row gets its own scene and free play, so nobody placed for one row can serve as a candidate
// in the next. The rows for one event differ in a single condition from the row that starts, which
// pins the refusal on that condition.
TEST_F(ViolentEventsTest, EachStartNeedsItsPeopleAndPlaces) {
  struct Case {
    const char* name;
    bool civilian;      // a civilian passer-by of a candidate prototype
    bool secondPerson;  // a second civilian nearby
    // Lays a path named escapepath_1 into the scene; without it the row has no path at all.
    bool escapePath;
    int kind;           // the free play's kind
    // What Start must return; it also decides how many observers are expected.
    int result;
  } cases[] = {
      {"EFPRunningAmok", true, false, true, FREEPLAY_ENDLESS, EFPEvent::kStarted},
      {"EFPRunningAmok", true, false, false, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
      // A multiplayer game runs amok only along "amokpath" paths.
      {"EFPRunningAmok", true, false, true, FREEPLAY_ENDLESS_MP, EFPEvent::kNotStarted},
      {"EFPRunningAmok", false, false, true, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
      {"EFPBecomingMurderer", true, true, true, FREEPLAY_ENDLESS, EFPEvent::kStartedQuietly},
      {"EFPBecomingMurderer", true, false, true, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
      {"EFPBecomingMurderer", true, true, false, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
      {"EFPRowdy", true, true, true, FREEPLAY_ENDLESS, EFPEvent::kStartedQuietly},
      {"EFPRowdy", true, false, true, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
      {"EFPArsonist", true, false, false, FREEPLAY_ENDLESS, EFPEvent::kStartedQuietly},
      {"EFPArsonist", false, false, false, FREEPLAY_ENDLESS, EFPEvent::kNotStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(c.escapePath ? " with path" : " without path") + " kind " +
                 std::to_string(c.kind));
    // The old free play goes while its scene still lives, and the new one is made once gScene
    // points to the new scene. In another order a free play would exist beside a deleted scene.
    freeplay.reset();
    delete gScene;
    gScene = new EScene();
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, c.kind);
    PersonAt(c.civilian ? u"Civil Man 01" : u"Gangster 02", 0.0f, 0.0f);
    if (c.secondPerson) PersonAt(u"Civil Woman 03 Blue", 200.0f, 0.0f);
    if (c.escapePath) PathThrough(u"escapepath_1", {{0.0f, 500.0f}, {0.0f, 1500.0f}});
    // The names are narrow so that the trace can print them; the lookup wants wide text.
    EFPEvent* event = freeplay->FindEventByClass(BLString(c.name).ToWide().Text());
    ASSERT_NE(event, nullptr);
    event->Reset();
    // The cast gives null for the other events, so only the rowdy gets a distance. 500 covers the
    // second person, who stands 200 away.
    if (auto* rowdy = dynamic_cast<EFPRowdy*>(event)) rowdy->mMaxDistance = 500.0f;
    VisVector_cl position;
    EXPECT_EQ(event->Start(position, false), c.result);
    // A refused start must leave no observer behind. The count can be absolute because the free
    // play is new in each row.
    EXPECT_EQ(freeplay->GetObserverCount(), c.result == EFPEvent::kNotStarted ? 0 : 1);
  }
  // The loop does not clear the console, so the message from the row without a path can still be
  // found here.
  EXPECT_TRUE(console.Mentions("?EFPRunningAmok: No nearest path found."));
}

// Follows an amok run from start to failure; here the event is running as soon as Start returns.
TEST_F(ViolentEventsTest, TheAmokRunnerIsArmedAndFailsTheRunAtHisPathsEnd) {
  EPerson* runner = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPath* path = PathThrough(u"escapepath_north", {{0.0f, 100.0f}, {0.0f, 2000.0f}});
  auto* amok = Event<EFPRunningAmok>(u"EFPRunningAmok");
  // A thousand times this is 1234.5, and 1235 is expected below, so a conversion that cuts off the
  // fraction would give 1234 and fail.
  amok->mShotDuration = 1.2345f;
  VisVector_cl position;
  ASSERT_EQ(amok->Start(position, false), EFPEvent::kStarted);
  EXPECT_TRUE(amok->IsRunning());
  // Must hold before the cast below: the role info is a PersonRoleGangster only for a person who
  // has become a gangster.
  ASSERT_TRUE(runner->IsGangster());
  auto* role = static_cast<PersonRoleGangster*>(runner->GetRoleInfo());
  EXPECT_EQ(role->mBehaviour, BEHAVIOUR_GANGSTER_ATTACKTARGET);
  EXPECT_EQ(role->mShootFrequency, 1235);
  EXPECT_FLOAT_EQ(runner->mResistance[INJUREREASON_SHOT], 0.5f);
  EXPECT_TRUE(runner->mEscapePath == u"escapepath_north");
  EXPECT_TRUE(runner->IsFleeing());
  // The runner himself is counted as a person of the run.
  EXPECT_EQ(freeplay->CountRunPersons(amok->GetRunId()), 1);
  auto* observer = LastObserver<EFPObserverRunningAmok>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(observer->GetObservedId(), runner->mID);
  // A looping path is no end.
  EPath* loop = PathThrough(u"loop", {{0.0f, 0.0f}, {10.0f, 0.0f}}, PATH_LOOP);
  // The answer 0 and the running event show that the path's kind is looked at, not merely who
  // finished it.
  EXPECT_EQ(freeplay->OnPathFinished(loop, runner), 0);
  EXPECT_TRUE(amok->IsRunning());
  freeplay->OnPathFinished(path, runner);
  EXPECT_FALSE(amok->IsRunning());
  EXPECT_TRUE(observer->IsFinished());
  // An observer's Update answers 1 when it is done and 0 while it must go on; the other tests rely
  // on the same meaning.
  EXPECT_EQ(observer->Update(), 1);
}

TEST_F(ViolentEventsTest, AnAmokRunnerWhoHoldsARifleGetsNoPistol) {
  EPerson* runner = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  // Set before Start, since Start is where the equip action would be queued.
  runner->mEquipment = EQUIP_RIFLE;
  PathThrough(u"escapepath_north", {{0.0f, 100.0f}, {0.0f, 2000.0f}});
  VisVector_cl position;
  ASSERT_EQ(Event<EFPRunningAmok>(u"EFPRunningAmok")->Start(position, false), EFPEvent::kStarted);
  EXPECT_FALSE(runner->HasAction("EActionEquipWeapon"));
}

TEST_F(ViolentEventsTest, TheAmokRunnerLeavingTheWorldSolvesTheRun) {
  EPerson* runner = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  PathThrough(u"escapepath_north", {{0.0f, 100.0f}, {0.0f, 2000.0f}});
  auto* amok = Event<EFPRunningAmok>(u"EFPRunningAmok");
  VisVector_cl position;
  ASSERT_EQ(amok->Start(position, false), EFPEvent::kStarted);
  // Taken after Start, so that the gain below can come only from solving the run.
  const int scoreBefore = freeplay->GetScore();
  gScene->RemoveActor(runner);
  // The event's own Update notices that the runner is gone; the observer is not needed for it. The
  // runner pointer is not used again after the removal.
  amok->Update();
  EXPECT_FALSE(amok->IsRunning());
  EXPECT_GT(freeplay->GetScore(), scoreBefore);
  // -1 stands for nobody, so no id of a removed person is kept.
  EXPECT_EQ(amok->GetPerson(), -1);
}

TEST_F(ViolentEventsTest, TheMurderersShotOutsideTheAreaIsSkippedAndDisarmsHim) {
  EPerson* murderer = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* victim = PersonAt(u"Civil Woman 03 Blue", 200.0f, 0.0f);
  PathThrough(u"escapepath_1", {{0.0f, 500.0f}, {0.0f, 1500.0f}});
  auto* event = Event<EFPBecomingMurderer>(u"EFPBecomingMurderer");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  if (event->GetMurderer() == victim->mID) std::swap(murderer, victim);
  EXPECT_GE(event->GetRunId(), 0);
  // The run has an id already, yet a quiet start does not count as running until it is reported.
  EXPECT_FALSE(event->IsRunning());
  EXPECT_TRUE(murderer->HasAction("EActionShoot"));
  EXPECT_TRUE(murderer->HasAction("EActionBecomeGangster"));
  auto* observer = LastObserver<EFPObserverMurderer>();
  ASSERT_NE(observer, nullptr);

  // Inside the area: the shot goes, and the victim counts to the run.
  EXPECT_EQ(freeplay->OnPreAction("EActionShoot", Action(murderer, victim->mID)), 0);
  // He is counted when the shot is about to go, not when it hits: no shot is played here.
  EXPECT_TRUE(event->IsRunPerson(victim->mID));
  // Becoming a gangster reports the event.
  freeplay->OnPreAction("EActionBecomeGangster", Action(murderer));
  EXPECT_TRUE(event->IsRunning());
  // Outside the area: skipped, the weapon dropped, the observer done.
  murderer->mEquipment = EQUIP_PISTOL;
  const VisVector_cl at = murderer->GetPosition();
  // The box reaches 50 units to each side of the murderer, so the victim, 200 away, lies beyond
  // it. It is built from his present position because either person may have been drawn.
  event->SetAreaBox(VisVector_cl(at.x - 50.0f, at.y - 50.0f, 0.0f), VisVector_cl(at.x + 50.0f, at.y + 50.0f, 0.0f));
  // 1 makes the caller skip the action, where 0 above let it go.
  EXPECT_EQ(freeplay->OnPreAction("EActionShoot", Action(murderer, victim->mID)), 1);
  // The pistol was put into his hand just above, as the queued actions are not played; only the
  // skipped shot can have taken it away.
  EXPECT_EQ(murderer->mEquipment, EQUIP_NONE);
  EXPECT_TRUE(observer->IsFinished());
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_TRUE(console.Mentions("EFPObserverMurderer finished."));
}

TEST_F(ViolentEventsTest, AnArrestedRowdyWhoIsTakenAwaySolvesTheRun) {
  EPerson* rowdy = nullptr;
  EPerson* victim = nullptr;
  EFPRowdy* event = StartRowdy(rowdy, victim);
  ASSERT_EQ(event->GetVictim(), victim->mID);
  EXPECT_TRUE(rowdy->HasAction("EActionFightPerson"));
  EXPECT_FLOAT_EQ(rowdy->mResistance[INJUREREASON_ENERGY], 3.0f);
  auto* observer = LastObserver<EFPObserverRowdy>();
  ASSERT_NE(observer, nullptr);
  // Within reach the fight reports the event once.
  Place(rowdy, VisVector_cl(95.0f, 0.0f, 0.0f));
  freeplay->OnPreAction("EActionFightPerson", Action(rowdy, victim->mID));
  EXPECT_TRUE(event->IsRunning());
  // The pending flag is what limits the report to one: it is cleared when the report goes out.
  EXPECT_FALSE(observer->IsReportPending());
  const int scoreBefore = freeplay->GetScore();
  // Arrested: the observer ends; taken away: the run is solved.
  rowdy->mArrested = true;
  // The two Updates have separate duties: the observer's ends on the arrest, the event's solves
  // the run once he is gone from the scene.
  EXPECT_EQ(observer->Update(), 1);
  gScene->RemoveActor(rowdy);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_GT(freeplay->GetScore(), scoreBefore);
}

TEST_F(ViolentEventsTest, ARowdyWhoFindsNoVictimHeadsForAnEscapePathAndTriesAgainIn20Steps) {
  EPerson* rowdy = nullptr;
  EPerson* victim = nullptr;
  EFPRowdy* event = StartRowdy(rowdy, victim);
  // Laid only after the start, which shows that a rowdy needs no escape path to begin.
  PathThrough(u"escapepath_1", {{0.0f, 500.0f}, {0.0f, 1500.0f}});
  auto* observer = LastObserver<EFPObserverRowdy>();
  ASSERT_NE(observer, nullptr);
  // The fight ends with the victim beaten: he counts to the run, a next victim is wanted.
  victim->mState = EPerson::PERSONSTATE_INJURED;
  freeplay->OnPostAction("EActionFightPerson", Action(rowdy, victim->mID));
  EXPECT_TRUE(event->IsRunPerson(victim->mID));
  EXPECT_TRUE(observer->IsNextVictimWanted());
  // The fight that Start queued was not played and would still occupy him; with an empty list the
  // observer sees him free for a new target.
  rowdy->ClearActions();
  // The only other person is injured and no longer a victim, so the observer goes on with no
  // victim, a full countdown and the rowdy on the escape path.
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_EQ(event->GetVictim(), -1);
  EXPECT_EQ(observer->GetRetryCountdown(), EFPObserverRowdy::kRetrySteps);
  ASSERT_NE(rowdy->GetCurrentPath(), nullptr);
  EXPECT_TRUE(rowdy->GetCurrentPath()->GetWideName() == u"escapepath_1");
  // A new passer-by: found when the countdown runs out, not before.
  EPerson* next = PersonAt(u"Civil Man 02 Blue", 50.0f, 50.0f);
  // One step short of the countdown: with 20 steps, 19 updates must find nobody and the 20th finds
  // the newcomer. He stands about 71 units from either starting place, so distance cannot be what
  // delays it.
  for (int i = 0; i < EFPObserverRowdy::kRetrySteps - 1; ++i) observer->Update();
  EXPECT_EQ(event->GetVictim(), -1);
  observer->Update();
  EXPECT_EQ(event->GetVictim(), next->mID);
  // At the end of a path the event fails.
  freeplay->OnPathFinished(PathThrough(u"walk", {{0.0f, 0.0f}, {5.0f, 0.0f}}), rowdy);
  EXPECT_FALSE(event->IsRunning());
}

TEST_F(ViolentEventsTest, ARowdyNeverPicksAChild) {
  PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* child = PersonAt(u"Civil Man 01 Blue", 100.0f, 0.0f);
  // Only the prototype makes this person a child; the name he was placed under is a man's.
  child->mPrototype = PersonPrototype(u"Civil Child", PrototypePerson::GENDER_CHILD);
  auto* event = Event<EFPRowdy>(u"EFPRowdy");
  event->mMaxDistance = 500.0f;
  VisVector_cl position;
  // The draw is random, so one refusal could be luck. Ten in a row show that the child is taken
  // neither as victim nor as rowdy, since the man could be the victim of a rowdy child.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
}

TEST_F(ViolentEventsTest, ADeadRowdyWithHurtPersonsFailsAfterTheGracePeriod) {
  EPerson* rowdy = nullptr;
  EPerson* victim = nullptr;
  EFPRowdy* event = StartRowdy(rowdy, victim);
  // Reports the event directly, so no fight within reach is needed to get it running.
  freeplay->ReportEventStarted(event, VisVector_cl());
  victim->mState = EPerson::PERSONSTATE_INJURED;
  freeplay->OnPostAction("EActionFightPerson", Action(rowdy, victim->mID));
  rowdy->mState = EPerson::PERSONSTATE_DEAD;
  event->Update();
  EXPECT_TRUE(event->IsRunning());
  // The first Update after his death only sets the timer: a waitMin of 100 would give 90. The
  // event goes on meanwhile because a hurt person belongs to the run.
  EXPECT_FLOAT_EQ(event->GetTimer(), 0.9f * freeplay->GetParameters().cleanup.waitMin);
  // Ends the grace period at once instead of waiting for it.
  event->SetTimer(0.0f);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  // Failing also clears up: the hurt victim and the dead rowdy are both told to delete themselves.
  EXPECT_TRUE(victim->HasAction("EActionDeleteOwner"));
  EXPECT_TRUE(rowdy->HasAction("EActionDeleteOwner"));
}

TEST_F(ViolentEventsTest, ARabidDogTurnsOnWhoeverShootsAtIt) {
  EPerson* dog = PersonAt(u"Dog 01", 0.0f, 0.0f, ROLE_ANIMAL);
  EPerson* victim = PersonAt(u"Civil Man 01", 100.0f, 0.0f);
  EPerson* shooter = PersonAt(u"Police", 300.0f, 0.0f, ROLE_SQUAD);
  auto* event = Event<EFPRabidDog>(u"EFPRabidDog");
  event->mMaxDistance = 500.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  EXPECT_EQ(event->GetDog(), dog->mID);
  // The civilian is expected although the policeman, at 300, is within the 500 as well.
  EXPECT_EQ(event->GetVictim(), victim->mID);
  EXPECT_TRUE(dog->HasAction("EActionWolfAttack"));
  auto* observer = LastObserver<EFPObserverRabidDog>();
  ASSERT_NE(observer, nullptr);
  freeplay->OnPreAction("EActionWolfAttack", Action(dog, victim->mID));
  EXPECT_TRUE(observer->IsAttacking());
  // The bite shows: reported once.
  victim->mLife = 0.5f * victim->mMaxLife;
  // No bite is played; the halved life is what the observer takes as its sign.
  observer->Update();
  EXPECT_TRUE(event->IsRunning());
  EXPECT_FALSE(observer->IsReportPending());
  // Shot at: it goes for the shooter.
  EXPECT_TRUE(freeplay->OnHit(shooter, dog, nullptr));
  EXPECT_EQ(event->GetVictim(), shooter->mID);
  // The attack on the new victim has not begun, so the flag must fall back until the next attack
  // action.
  EXPECT_FALSE(observer->IsAttacking());
  // Hit elsewhere: nothing.
  EXPECT_TRUE(freeplay->OnHit(dog, shooter, nullptr));
  // The first argument is the one who hits, the second the one hit. Here the dog is not the one
  // hit, so its victim stays.
  EXPECT_EQ(event->GetVictim(), shooter->mID);
  // A hurt dog is killed; its victim goes back to his own path; the dead dog ends the observer.
  EPath* home = PathThrough(u"home_walk", {{300.0f, 0.0f}, {300.0f, 900.0f}});
  shooter->mStandardPath = home->GetWideName();
  dog->mState = EPerson::PERSONSTATE_INJURED;
  // One Update drives the dog's life below zero and frees the victim, but the observer goes on
  // until the dog's state is dead, which the test sets by hand.
  EXPECT_EQ(observer->Update(), 0);
  EXPECT_LT(dog->mLife, 0.0f);
  EXPECT_EQ(shooter->GetCurrentPath(), home);
  dog->mState = EPerson::PERSONSTATE_DEAD;
  EXPECT_EQ(observer->Update(), 1);
}

TEST_F(ViolentEventsTest, TheArsonistsTagLightsAFireReportedOnceAndTheNextComesAfterTheInterval) {
  EPerson* arsonist = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  auto* event = Event<EFPArsonist>(u"EFPArsonist");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  // He belongs to the run from the quiet start on, before anything burns.
  EXPECT_TRUE(event->IsRunPerson(arsonist->mID));
  auto* observer = LastObserver<EFPObserverArsonist>();
  ASSERT_NE(observer, nullptr);
  // No building about: the search waits the interval.
  for (int i = 0; i < 40 && observer->GetArsonTimer() <= 1.0f; ++i) observer->Update();
  // The loop stops as soon as the timer has jumped above 1, so the full interval is still on it;
  // the cap of 40 keeps a timer that stays low from hanging the test.
  EXPECT_FLOAT_EQ(observer->GetArsonTimer(), event->mTimeToNextArson);
  // A tag without a fire object changes nothing but the timer.
  freeplay->OnPostAction("EActionTag", Action(arsonist));
  EXPECT_FALSE(event->IsRunning());
  EXPECT_FALSE(arsonist->IsGangster());
  // Still pending, so a later fire can be reported.
  EXPECT_TRUE(observer->IsReportPending());
}

TEST_F(ViolentEventsTest, MetreParametersAreConvertedOnlyWhenFoundAndAMissingOneFailsTheLoad) {
  XmlDocument doc;
  doc.Parse(uR"(<EFPRowdy><Enabled value="1"/><AverageFrequency value="2"/><Worth value="3"/>
    <MaxDistance value="12"/><Resistance value="7"/></EFPRowdy>)");
  ASSERT_NE(doc.FirstChildElement(), nullptr);
  auto* rowdy = Event<EFPRowdy>(u"EFPRowdy");
  EXPECT_TRUE(rowdy->LoadParameters(*doc.FirstChildElement(), true));
  // Metres become units at 50 to one: 12 gives 600. The resistance is no length and stays 7.
  EXPECT_FLOAT_EQ(rowdy->mMaxDistance, 600.0f);
  EXPECT_FLOAT_EQ(rowdy->mResistance, 7.0f);
  XmlDocument partial;
  partial.Parse(uR"(<EFPRowdy><Enabled value="1"/><AverageFrequency value="2"/><Worth value="3"/>
    <Resistance value="9"/></EFPRowdy>)");
  ASSERT_NE(partial.FirstChildElement(), nullptr);
  // The load fails but still takes what it finds, so the resistance becomes 9. The old distance
  // must not be converted again, or 600 would turn into 30000.
  EXPECT_FALSE(rowdy->LoadParameters(*partial.FirstChildElement(), false));
  EXPECT_FLOAT_EQ(rowdy->mMaxDistance, 600.0f);
  EXPECT_FLOAT_EQ(rowdy->mResistance, 9.0f);
}

TEST_F(ViolentEventsTest, EveryOffenderObserverAndEventBlockReadsBackToTheSameBytes) {
  EPerson* rowdy = nullptr;
  EPerson* victim = nullptr;
  EFPRowdy* event = StartRowdy(rowdy, victim);
  victim->mState = EPerson::PERSONSTATE_INJURED;
  freeplay->OnPostAction("EActionFightPerson", Action(rowdy, victim->mID));
  EXPECT_TRUE(event->IsRunPerson(victim->mID));
  // These observers stand alone and are not handed to the free play; any person's id will do for a
  // block, even a man's for the dog.
  EFPObserverRowdy rowdyObserver(rowdy->mID);
  EFPObserverArsonist arsonist(rowdy->mID);
  EFPObserverRabidDog dog(victim->mID);
  EFPObserverMurderer murderer(rowdy->mID);
  EFPObserverRunningAmok amok(rowdy->mID);
  // The list type is spelled out because pointers to five different classes give the loop no
  // common type to deduce.
  for (EFPObserver* observer : std::initializer_list<EFPObserver*>{&rowdyObserver, &arsonist, &dog, &murderer, &amok}) {
    observer->Update();
    ExpectObserverRoundTrip(*observer);
  }
  // The event block keeps the run's persons from this version on; earlier ones held none.
  const std::string bytes = BlockOf(*event);
  EFPRowdy copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(copy.GetRowdy(), event->GetRowdy());
  EXPECT_TRUE(copy.IsRunPerson(victim->mID));
  // Writing the copy again also catches fields that have no getter to compare.
  EXPECT_EQ(BlockOf(copy), bytes);
  const int older = static_cast<int>(EScene::kFreeplayIncidentBlockVersion) - 1;
  EFPRowdy old;
  // Written and read as the same older version: the block is accepted, but the rowdy is left at
  // -1.
  ASSERT_TRUE(ReadBlock(old, BlockOf(*event, older), older)) << console.All();
  EXPECT_EQ(old.GetRowdy(), -1);
  // A cut block is refused.
  EFPRowdy cut;
  // Six bytes short, the block must fail rather than pass as half read.
  EXPECT_FALSE(ReadBlock(cut, bytes.substr(0, bytes.size() - 6)));
}
