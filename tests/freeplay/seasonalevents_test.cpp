/*
 * Runs the bird flu, zombie and fireworks events of free play from their templates to the end of a
 * run. A test first puts named persons or objects in the scene, then calls Reset so that the event
 * collects them, then Start, and then Update until the run is over. The events are locals of the
 * tests, separate from those freeplay holds. Zombie and fireworks also depend on the local date,
 * which the fixture replaces with gToday, so SetToday has to come before Start.
 */
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "freeplay/efpseasonalevents.h"
#include "platform/localdate.h"
#include "tests/freeplay/incidentfixture.h"
#include "world/evirtualobject.h"

namespace {

// The date source is a plain function without a fixture pointer, so the date it returns has to
// live outside the fixture. It keeps its value from one test to the next.
platform::LocalDate gToday;

platform::LocalDate Today() { return gToday; }

class SeasonalEventsTest : public IncidentFixture {
 protected:
  void SetUp() override {
    IncidentFixture::SetUp();
    // SetLocalDateSource hands back the source it replaces, and TearDown needs that one to undo
    // the change.
    mSavedSource = platform::SetLocalDateSource(&Today);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp. Without it, later tests in the same process would
    // still read gToday.
    platform::SetLocalDateSource(mSavedSource);
    IncidentFixture::TearDown();
  }
  // Starts from an empty date so that nothing of an earlier call stays behind. The year is the
  // same in each call, so only the month, day and time can decide a result.
  static void SetToday(int month, int day, int hour, int minute, int second = 0) {
    gToday = platform::LocalDate{};
    gToday.year = 2026;
    gToday.month = month;
    gToday.day = day;
    gToday.hour = hour;
    gToday.minute = minute;
    gToday.second = second;
  }
  EPerson* Named(const char16_t* name, float x, float y) {
    EPerson* person = PersonAt(u"Civil Man 01", x, y);
    person->SetName(BLWString(name));
    return person;
  }
  platform::LocalDateSource mSavedSource = nullptr;
};

}  // namespace

TEST_F(SeasonalEventsTest, AFluNameGoesToTheFlockOfItsLeadingDigits) {
  struct Case {
    const char* name;
    int flock;
  };
  // The prefix is matched in either case and the digits after it give the flock. No digits read as
  // 0, a number beyond the flocks gives -1, and so does a name that is too short or has another
  // prefix.
  const Case cases[] = {{"flu07", 7}, {"FLU19_b", 19}, {"flu25", -1}, {"flubird", 0},
                        {"flu3x", 3}, {"fl", -1},      {"bird", -1}};
  for (const Case& c : cases) EXPECT_EQ(EFPBirdFlu::FlockOfName(c.name), c.flock) << c.name;
  EPerson* seven = Named(u"flu07", 100.0f, 0.0f);
  EPerson* outside = Named(u"flu25", 200.0f, 0.0f);
  EFPBirdFlu event;
  event.Reset();
  // Reset hides the templates it takes, while a person whose name gives no flock stays visible.
  EXPECT_EQ(event.GetFlock(7), std::vector<int>{seven->mID});
  EXPECT_TRUE(seven->mHidden);
  EXPECT_FALSE(outside->mHidden);
  ASSERT_NE(dynamic_cast<EFPBirdFlu*>(freeplay->FindDirectEvent(u"EFPBirdFlu")), nullptr);
  EXPECT_EQ(freeplay->FindDirectEvent(u"EFPZombie"), nullptr);
  EXPECT_EQ(freeplay->FindDirectEvent(u"EFPSylvester"), nullptr);
}

TEST_F(SeasonalEventsTest, AFlockWithOneTemplateOutOfTheAreaCreatesNoBirdAndAWholeOneLiesDeadAndContaminated) {
  // In each flock two templates lie inside the first area and the third at x = 5000 lies outside
  // it, so the result does not depend on which flock Start picks.
  for (int flock = 0; flock < EFPBirdFlu::kFlocks; ++flock) {
    const BLWString number = BLWString::Printf(u"%02d", flock);
    Named((BLWString(u"flu") + number + BLWString(u"a")).Text(), 100.0f, 100.0f);
    Named((BLWString(u"flu") + number + BLWString(u"b")).Text(), 200.0f, 100.0f);
    Named((BLWString(u"flu") + number + BLWString(u"c")).Text(), 5000.0f, 100.0f);
  }
  EFPBirdFlu event;
  event.Reset();
  event.SetAreaBox(VisVector_cl(0.0f, 0.0f, -100.0f), VisVector_cl(1000.0f, 1000.0f, 100.0f));
  const int persons = gScene->mPersons.GetCount();
  VisVector_cl position;
  // The person count after the thirty tries shows that a refused start leaves no bird of a partly
  // usable flock behind.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(event.Start(position, false), EFPEvent::kNotStarted);
  EXPECT_EQ(gScene->mPersons.GetCount(), persons);

  event.SetAreaBox(VisVector_cl(0.0f, 0.0f, -100.0f), VisVector_cl(9000.0f, 1000.0f, 100.0f));
  ASSERT_EQ(event.Start(position, false), EFPEvent::kStarted);
  EXPECT_TRUE(event.IsRunning());
  // The birds are created beside their templates, which stay in the scene: three templates give
  // three more persons.
  EXPECT_EQ(gScene->mPersons.GetCount(), persons + 3);
  EXPECT_FLOAT_EQ(position.x, 100.0f);
  ASSERT_EQ(event.GetRunPersons().Ids().size(), 3u);
  for (int id : event.GetRunPersons().Ids()) {
    EPerson* bird = gScene->GetPerson(id);
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(bird->IsContaminatedWith(CONTAMINATION_CHEMICAL));
    EXPECT_TRUE(bird->IsFlagSet(OF_PULLABLE));
    EXPECT_NE(bird->GetState(), EPerson::PERSONSTATE_NORMAL);
  }
  const std::string bytes = BlockOf(event);
  EFPBirdFlu copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_EQ(BlockOf(copy), bytes);

  // A dead bird that is not an animal: the grace time runs out and the run fails.
  gScene->GetPerson(event.GetRunPersons().Ids()[0])->mState = EPerson::PERSONSTATE_DEAD;
  event.Update();
  EXPECT_TRUE(event.IsRunning());
  // The first Update after the death only arms the timer, with nine tenths of waitMin. The run
  // fails on a later Update that finds the timer run out, which setting it to zero brings about at
  // once.
  EXPECT_FLOAT_EQ(event.GetTimer(), 0.9f * freeplay->GetParameters().cleanup.waitMin);
  event.SetTimer(0.0f);
  event.Update();
  EXPECT_FALSE(event.IsRunning());
}

TEST_F(SeasonalEventsTest, BirdsTakenAwayEndTheRunWithSuccess) {
  Named(u"flu00", 100.0f, 100.0f);
  EFPBirdFlu event;
  event.Reset();
  VisVector_cl position;
  int started = EFPEvent::kNotStarted;
  // Only flock 0 has a template here and a start may come to nothing, so it is tried up to 400
  // times.
  for (int i = 0; i < 400 && started != EFPEvent::kStarted; ++i) started = event.Start(position, false);
  ASSERT_EQ(started, EFPEvent::kStarted);
  event.Update();
  EXPECT_TRUE(event.IsRunning());
  for (int id : event.GetRunPersons().Ids())
    if (EPerson* bird = gScene->GetPerson(id)) gScene->RemoveActor(bird);
  event.Update();
  EXPECT_FALSE(event.IsRunning());
}

TEST_F(SeasonalEventsTest, AZombieAppearsOnlyOnTheThirtyFirstOfOctoberAndLeavesOnlyByGoing) {
  Named(u"Zombie_1", 300.0f, 0.0f);
  EFPZombie event;
  event.Reset();
  ASSERT_EQ(event.GetTemplates().size(), 1u);
  struct Day {
    int month;
    int day;
    int hour;
    bool ignoreDate;
    bool starts;
  };
  // The whole day counts, from hour 0 to hour 23, and the hours right before and after it do not.
  // The last row shows that mIgnoreDate lifts the date check.
  const Day days[] = {{10, 30, 23, false, false},
                      {11, 1, 0, false, false},
                      {10, 31, 0, false, true},
                      {10, 31, 23, false, true},
                      {6, 15, 12, true, true}};
  for (const Day& d : days) {
    SCOPED_TRACE(testing::Message() << d.month << "/" << d.day << " " << d.hour << "h");
    SetToday(d.month, d.day, d.hour, 30);
    event.mIgnoreDate = d.ignoreDate;
    VisVector_cl position;
    ASSERT_EQ(event.Start(position, false), d.starts ? EFPEvent::kStarted : EFPEvent::kNotStarted);
    if (!d.starts) continue;
    ASSERT_EQ(event.GetRunPersons().Ids().size(), 1u);
    EPerson* zombie = gScene->GetPerson(event.GetRunPersons().Ids()[0]);
    ASSERT_NE(zombie, nullptr);
    EXPECT_FLOAT_EQ(zombie->mPosition.x, 300.0f);
    EXPECT_TRUE(zombie->IsZombie());
    event.Update();
    EXPECT_TRUE(event.IsRunning());
    // Taking the zombie away also ends the run, which frees the same event for the next row.
    gScene->RemoveActor(zombie);
    event.Update();
    EXPECT_FALSE(event.IsRunning());
  }
  EFPZombie none;
  none.mIgnoreDate = true;
  // With its only template gone, Reset finds nothing, and ignoring the date does not help.
  gScene->RemoveActor(gScene->GetPerson(event.GetTemplates()[0]));
  none.Reset();
  VisVector_cl position;
  EXPECT_EQ(none.Start(position, false), EFPEvent::kNotStarted);
}

TEST_F(SeasonalEventsTest, TheFireworksStartInTheFirstFourMinutesOfTheYearAndRunTheirDurationAfterALoad) {
  EVirtualObject* spot = gScene->CreateVirtualObject();
  spot->SetName(BLWString(u"Firework_sound"));
  spot->mBox = VisBoundingBox_cl(VisVector_cl(400.0f, 400.0f, 0.0f), VisVector_cl(600.0f, 600.0f, 0.0f));
  EFPSylvester event;
  event.Reset();
  // The sound comes from the middle of the object's box: (400 + 600) / 2 = 500.
  EXPECT_FLOAT_EQ(event.GetSoundPosition().x, 500.0f);
  struct Moment {
    int month, day, hour, minute, second;
    bool starts;
  };
  // The window runs from 0:00:00 to 0:03:59 on the first of January; 0:04:00 is already too late.
  const Moment moments[] = {{12, 31, 23, 59, 59, false},
                            {1, 1, 0, 4, 0, false},
                            {1, 2, 0, 1, 0, false},
                            {1, 1, 0, 0, 0, true},
                            {1, 1, 0, 3, 59, true}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(testing::Message() << m.month << "/" << m.day << " " << m.hour << ":" << m.minute);
    SetToday(m.month, m.day, m.hour, m.minute, m.second);
    VisVector_cl position;
    ASSERT_EQ(event.Start(position, false), m.starts ? EFPEvent::kStarted : EFPEvent::kNotStarted);
    if (!m.starts) continue;
    EXPECT_FLOAT_EQ(position.x, 500.0f);
    EXPECT_TRUE(event.IsRunning());
    // Ends the run so that the next row can start the same event again.
    event.Finish(true);
  }

  event.mDuration = 3.0f;
  SetToday(1, 1, 0, 0);
  VisVector_cl position;
  ASSERT_EQ(event.Start(position, false), EFPEvent::kStarted);
  event.Update();
  EXPECT_GT(event.GetElapsed(), 0.0f);
  // The elapsed time is not saved: a loaded display runs its full length from the load.
  const std::string bytes = BlockOf(event);
  EFPSylvester copy;
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  EXPECT_FLOAT_EQ(copy.GetElapsed(), 0.0f);
  copy.SetRunning();
  int steps = 0;
  // The limit keeps a display that does not end from hanging the test.
  while (copy.IsRunning() && steps < 1000) {
    copy.Update();
    ++steps;
  }
  // Elapsed adds the step length in single precision.
  EXPECT_NEAR(steps, 3.0f / EFreeplay::StepSeconds(), 1.0f);
  // Once the run is over the event holds no sound any more, which -1 stands for.
  EXPECT_EQ(copy.GetSound(), -1);
}
