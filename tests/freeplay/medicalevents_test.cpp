/*
 * Checks how medical events choose a victim, follow it and book the result, and how free play
 * counts and penalises around them. A test puts persons into the scene, calls the event's Start
 * and then writes the victim's state directly, so that the next Update has to react to it. The
 * event knows its victim by id and looks the person up in the scene, which is why removing the
 * person is also an outcome. The last part runs whole free plays from a seed and compares their
 * traces line by line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/game.h"
#include "freeplay/efpmedicalevents.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "world/prototypeperson.h"

namespace {

class MedicalEventsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    // Persons are given the address of their prototype, so both prototypes stay alive until the
    // fixture itself is destroyed, after the base fixture's teardown.
    adult = std::make_unique<PrototypePerson>(BLWString(u"mod:Prototypes/"), BLWString(u"adult"), BLWString(u"a.z4p"));
    child = std::make_unique<PrototypePerson>(BLWString(u"mod:Prototypes/"), BLWString(u"child"), BLWString(u"c.z4p"));
    child->mGender = PrototypePerson::GENDER_CHILD;
  }
  void TearDown() override {
    freeplay.reset();
    GameFixture::TearDown();
  }
  EPerson* Civilian(PrototypePerson* prototype, float x = 0.0f) {
    EPerson* person = new EPerson();
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    person->SetRole(ROLE_CIVILIAN, false);
    person->mPrototype = prototype;
    // Only the centre is set, without filing the person in the scene grid. That is enough here:
    // the events' area check and the position they report follow it.
    person->mCentre = VisVector_cl(x, 0.0f, 0.0f);
    return person;
  }
  EFPMedicalEvent* Event(const char16_t* name) {
    // The cast is unchecked, so the name has to be that of a class derived from EFPMedicalEvent.
    EFPMedicalEvent* event = static_cast<EFPMedicalEvent*>(freeplay->FindEventByClass(name));
    EXPECT_NE(event, nullptr);
    return event;
  }
  std::unique_ptr<EFreeplay> freeplay;
  std::unique_ptr<PrototypePerson> adult;
  std::unique_ptr<PrototypePerson> child;
};

}  // namespace

TEST_F(MedicalEventsTest, OnlySomeClassesStrikeChildren) {
  EPerson* kid = Civilian(child.get());
  struct Case {
    const char16_t* name;
    bool strikesChildren;
  } cases[] = {{u"EFPEventHeartAttack", false},   {u"EFPEventCirculatoryCollapse", false},
               {u"EFPEventStroke", false},        {u"EFPEventFall", true},
               {u"EFPEventShock", true},          {u"EFPEventFoodPoisoning", true}};
  for (const Case& c : cases) {
    // An earlier case may have injured the child, and an injured person is no candidate, so each
    // case starts with a healthy one.
    kid->mState = EPerson::PERSONSTATE_NORMAL;
    EFPMedicalEvent* event = Event(c.name);
    ASSERT_NE(event, nullptr);
    VisVector_cl position;
    EXPECT_EQ(event->Start(position, false), c.strikesChildren ? EFPEvent::kStarted : EFPEvent::kNotStarted)
        << BLWString(c.name).ToNarrow().Text();
    // A start that finds nobody leaves the victim at -1.
    EXPECT_EQ(event->GetVictim(), c.strikesChildren ? kid->mID : -1);
  }
}

TEST_F(MedicalEventsTest, AnUnsuitablePersonIsNeverChosen) {
  EPerson* carried = Civilian(adult.get());
  // Each of these persons is unsuitable for one reason only, so a start would show which check
  // failed. No carrier is made; the id alone has to rule this one out.
  carried->mCarrierID = 77;
  EPerson* squad = Civilian(adult.get());
  squad->SetRole(ROLE_SQUAD, false);
  EPerson* injured = Civilian(adult.get());
  injured->mState = EPerson::PERSONSTATE_INJURED;
  EPerson* far = Civilian(adult.get(), 5000.0f);
  // A template the map keeps out of play: hidden at the origin.
  EPerson* hidden = Civilian(adult.get());
  hidden->mHidden = true;
  EFPMedicalEvent* event = Event(u"EFPEventFall");
  // The box reaches 100 to each side of the origin, so the person at 5000 is outside while the
  // others fail for reasons of their own.
  event->SetAreaBox(VisVector_cl(-100.0f, -100.0f, 0.0f), VisVector_cl(100.0f, 100.0f, 0.0f));
  VisVector_cl position;
  // The start is repeated because the victim is drawn by chance, and a single miss would prove
  // little.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  (void)far;
  EPerson* walker = Civilian(adult.get(), 100.0f);  // on the area's edge
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(event->GetVictim(), walker->mID);
  EXPECT_TRUE(event->IsRunning());
  EXPECT_EQ(walker->GetState(), EPerson::PERSONSTATE_INJURED);
  // The fall takes a quarter of the life: a maximum of 100 would leave 75.
  EXPECT_FLOAT_EQ(walker->mLife, walker->mMaxLife * 0.75f);
  EXPECT_FLOAT_EQ(position.x, 100.0f);
}

TEST_F(MedicalEventsTest, ADeadVictimFailsAfterTheGracePeriodOnceItsBodyLiesFree) {
  EPerson* victim = Civilian(adult.get());
  EFPMedicalEvent* event = Event(u"EFPEventHeartAttack");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  freeplay->ReportEventStarted(event, position);
  victim->mState = EPerson::PERSONSTATE_DEAD;
  victim->mHealing = true;
  // The first update that finds the victim dead does not fail the event but starts the grace
  // period.
  event->Update();
  EXPECT_FLOAT_EQ(event->GetTimer(), 270.0f);  // 0.9 x the default wait of 300 s
  // Setting the timer to zero stands in for waiting out the 270 s.
  event->SetTimer(0.0f);
  event->Update();
  EXPECT_TRUE(event->IsRunning());  // healed: not failed yet
  victim->mHealing = false;
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  // The failure adds no points: 100 is also the base from which the success in the next test
  // reaches 120.
  EXPECT_EQ(freeplay->GetScore(), 100);
}

TEST_F(MedicalEventsTest, AVictimThatLeavesTheSceneSucceedsWithHalfThePointsInTheGracePeriod) {
  // Half of these 40 points are 20, which makes the expected score of 120.
  freeplay->Parameters().scores[FreeplayScoreKeyIndex("ScoreStroke")] = 40;
  EPerson* victim = Civilian(adult.get());
  EFPMedicalEvent* event = Event(u"EFPEventStroke");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  victim->mState = EPerson::PERSONSTATE_DEAD;
  event->Update();
  // The timer has to be running before the victim leaves, since the halved points belong to a
  // success within the grace period.
  EXPECT_GT(event->GetTimer(), 0.0f);
  // The victim pointer must not be used after this; the event finds out by looking up its id.
  gScene->RemoveActor(victim);  // the scene deletes it
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  EXPECT_EQ(freeplay->GetScore(), 120);
}

TEST_F(MedicalEventsTest, OnlyASquadShotAtAnInnocentCostsAPermanentPenalty) {
  EPerson* civilian = Civilian(adult.get());
  EPerson* gangster = Civilian(adult.get());
  gangster->SetRole(ROLE_GANGSTER, false);
  EPerson* officer = Civilian(adult.get());
  officer->SetRole(ROLE_SQUAD, false);
  EPerson* bystander = Civilian(adult.get());
  // The first case is the one that costs; each of the others changes one thing in it: the cause,
  // the victim's role or the shooter's.
  struct Case {
    EPerson* victim;
    EPerson* shooter;
    int cause;
    float factor;
  } cases[] = {{civilian, officer, 2, 0.25f}, {civilian, officer, 1, 1.0f}, {gangster, officer, 2, 1.0f},
               {civilian, bystander, 2, 1.0f}};
  for (const Case& c : cases) {
    // The penalty is permanent within a free play, so a new setup brings the factor back to 1
    // before each call. Otherwise the factors of earlier cases would carry over.
    SetupSeeded(*freeplay, 0);
    freeplay->PenalizeInnocentKilled(c.victim, c.shooter, c.cause);
    EXPECT_FLOAT_EQ(freeplay->GetPermanentPenaltyFactor(), c.factor) << c.cause;
    SetupSeeded(*freeplay, 0);
    freeplay->PenalizeInnocentWounded(c.victim, c.shooter, c.cause);
    // The table holds the factor for a killing. Where that is 0.25, a wounding costs 0.5; where it
    // is 1, a wounding is free as well.
    EXPECT_FLOAT_EQ(freeplay->GetPermanentPenaltyFactor(), c.factor == 1.0f ? 1.0f : 0.5f) << c.cause;
  }
}

namespace {

// The starts of a free play of the seed over 30 walking civilians: every victim is taken away
// at once, so that the run succeeds and the next one may start. One line per start and booking.
std::vector<std::string> FreeplayTraceOfSeed(int seed, int steps, const std::vector<EPerson*>& persons) {
  EFreeplay freeplay;
  // The seed is set before Setup so that the setup already runs with it.
  freeplay.Parameters().seed = seed;
  freeplay.Setup(0);
  FreeplayParameters& p = freeplay.Parameters();
  p.minDurationBetweenEvents = 5.0f;
  for (int i = 0; i < freeplay.GetEventCount(); ++i) {
    EFPEvent* event = freeplay.GetEvent(i);
    // Other kinds of event are switched off, as their starts would not appear in the trace but
    // could still affect which event comes next.
    event->SetEnabled(dynamic_cast<EFPMedicalEvent*>(event) != nullptr);
  }
  // The runs share the same persons, so each begins with all of them healthy; a state left by an
  // earlier run would change the choice of victims.
  for (EPerson* person : persons) person->mState = EPerson::PERSONSTATE_NORMAL;
  std::vector<std::string> trace;
  for (int step = 0; step < steps; ++step) {
    freeplay.Update();
    for (int i = 0; i < freeplay.GetEventCount(); ++i) {
      auto* event = dynamic_cast<EFPMedicalEvent*>(freeplay.GetEvent(i));
      if (event == nullptr || !event->IsRunning() || event->GetVictim() < 0) continue;
      EPerson* victim = gScene->GetPerson(event->GetVictim());
      // Only a freshly struck victim is handled, which gives one pair of lines per run.
      if (victim == nullptr || victim->GetState() != EPerson::PERSONSTATE_INJURED) continue;
      trace.push_back(std::to_string(step) + " run " + std::to_string(event->GetRunId()) + " " +
                      event->GetClassName().ToNarrow().Text() + " victim " + std::to_string(event->GetVictim()));
      victim->mState = EPerson::PERSONSTATE_COMATOSE;  // taken care of: the next step books it
      event->Finish(true);
      trace.push_back(std::to_string(step) + " score " + std::to_string(freeplay.GetScore()));
      // Healthy again, the person can be chosen anew, so the candidates do not run out.
      victim->mState = EPerson::PERSONSTATE_NORMAL;
    }
  }
  return trace;
}

}  // namespace

TEST_F(MedicalEventsTest, AFixedSeedRepeatsTheRunStepForStep) {
  // The fixture's free play is released first, so that the one inside each trace is the only one
  // alive.
  freeplay.reset();
  std::vector<EPerson*> persons;
  // Every third person is a child, ten of the thirty, so the classes that spare children have
  // fewer to choose from.
  for (int i = 0; i < 30; ++i) persons.push_back(Civilian(i % 3 == 0 ? child.get() : adult.get(), 100.0f * i));
  const int twoMinutes = static_cast<int>(120.0f / EFreeplay::StepSeconds());
  const std::vector<std::string> seven = FreeplayTraceOfSeed(7, twoMinutes, persons);
  // Each run writes two lines, so six lines mean at least three runs. Without this check two empty
  // traces would pass as equal.
  EXPECT_GE(seven.size(), 6u);
  EXPECT_EQ(FreeplayTraceOfSeed(7, twoMinutes, persons), seven);
  EXPECT_NE(FreeplayTraceOfSeed(8, twoMinutes, persons), seven);
}

TEST_F(MedicalEventsTest, TheRunCountsFollowTheVictimsState) {
  EPerson* victim = Civilian(adult.get());
  EFPMedicalEvent* event = Event(u"EFPEventFall");
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  freeplay->ReportEventStarted(event, position);
  const int run = event->GetRunId();
  ASSERT_GE(run, 0);
  struct Case {
    int state;
    int hurt;
    int dead;
  } cases[] = {{EPerson::PERSONSTATE_NORMAL, 0, 0},
               {EPerson::PERSONSTATE_INJURED, 1, 0},
               {EPerson::PERSONSTATE_DEAD, 1, 1}};
  // The counts are read from the victim's present state, with no update in between. He belongs to
  // the run even when healthy, and a dead victim counts as hurt too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    victim->mState = c.state;
    EXPECT_EQ(freeplay->CountRunPersons(run), 1);
    EXPECT_EQ(freeplay->CountHurtPersons(run), c.hurt);
    EXPECT_EQ(freeplay->CountDeadPersons(run), c.dead);
    EXPECT_EQ(freeplay->CountRunContaminatedPersons(run), 0);
    EXPECT_EQ(freeplay->CountRunDestroyedVehicles(run), 0);
    // Another run holds none of them.
    EXPECT_EQ(freeplay->CountRunPersons(run + 1), 0);
    // -1 stands for no run and must not match anybody.
    EXPECT_EQ(freeplay->CountHurtPersons(-1), 0);
  }
}
