/*
 * Checks when free play clears dead bodies and leftover objects from the scene by way of its ring
 * of destruction markers. A test reports a body or an object, free play files a marker for it, and
 * the test steps free play to see when the marker is due, waits, postpones or removes its object.
 * Some markers are built outside the ring and asked directly, to look at a single decision. Game
 * time moves only with free play's updates, 0.05 s a step, so each test controls the clock by its
 * number of updates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpdestructionmarker.h"
#include "tests/Game/gamefixture.h"
#include "Game/gameplayer.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "world/object.h"

namespace {

class DestructionMarkerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    freeplay->Parameters().cleanup.waitMin = 2.0f;  // 40 steps
    // The tests' steps never come near a wait of this length, so no first event starts among them
    // and disturbs the counts.
    freeplay->Parameters().initialEventWaitDuration = 1.0e9f;
  }
  void TearDown() override {
    freeplay.reset();
    GameFixture::TearDown();
  }
  EPerson* Body(int role) {
    EPerson* person = new EPerson();
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    person->SetRole(role, false);
    // The state is written directly and nothing reports the death, so a test calls OnPersonKilled
    // itself when it wants a marker.
    person->mState = EPerson::PERSONSTATE_DEAD;
    return person;
  }
  // Steps of the free play until the marker ring is empty; -1 when it stays.
  int StepsUntilCleared(int limit) {
    // The result counts the updates made, so a ring that is already empty gives 1, not 0.
    for (int i = 1; i <= limit; ++i) {
      freeplay->Update();
      if (freeplay->GetMarkerCount() == 0) return i;
    }
    return -1;
  }
  std::unique_ptr<EFreeplay> freeplay;
};

}  // namespace

TEST_F(DestructionMarkerTest, ABodyWaitsThreePostponementsAndAnAnimalNone) {
  EPerson* civilian = Body(ROLE_CIVILIAN);
  // The id is copied first because the body is gone once its marker is done; the scene is then
  // asked by id, not through the old pointer.
  const int civilianId = civilian->mID;
  freeplay->OnPersonKilled(civilian);
  ASSERT_EQ(freeplay->GetMarkerCount(), 1);
  // Due after 2 s; each postponement ages it anew: four passes of 40 steps.
  const int steps = StepsUntilCleared(400);
  EXPECT_GE(steps, 4 * 40);
  EXPECT_EQ(gScene->GetPerson(civilianId), nullptr);
  EPerson* dog = Body(ROLE_ANIMAL);
  const int dogId = dog->mID;
  freeplay->OnPersonKilled(dog);
  const int dogSteps = StepsUntilCleared(400);
  EXPECT_GE(dogSteps, 40);
  // The dog has to go in its first pass: 40 steps make it due, and 80 would mean that it was
  // postponed once.
  EXPECT_LT(dogSteps, 2 * 40);
  EXPECT_EQ(gScene->GetPerson(dogId), nullptr);
}

TEST_F(DestructionMarkerTest, ASelectedBodyIsNeverRemoved) {
  EPerson* civilian = Body(ROLE_CIVILIAN);
  civilian->mSelectionBits = 1;  // the local player's selection
  freeplay->OnPersonKilled(civilian);
  // 1200 steps are a minute of game time, thirty times the 2 s wait.
  EXPECT_EQ(StepsUntilCleared(1200), -1);
  EXPECT_NE(gScene->GetPerson(civilian->mID), nullptr);
  civilian->mSelectionBits = 0;
  // The body is not reported again, so it is the same marker that finishes once the selection is
  // gone.
  EXPECT_GT(StepsUntilCleared(1200), 0);
}

TEST_F(DestructionMarkerTest, TheMarkerClockIsGameTimeAndAttemptsAreTenSecondsApart) {
  Object* log = new Object();
  ASSERT_NE(gScene->AddActor(log, false), nullptr);
  freeplay->OnTreeLogCreated(log);
  EFPDestructionMarker* marker = freeplay->GetMarker(0);
  // No steps: no game time passes, however long the test takes.
  EXPECT_FALSE(marker->IsDue());
  // Adding 0.5 rounds to the nearest step: 2 / 0.05 gives 40, and a quotient just below 40 is not
  // cut to 39. The loop then stops one step short of the limit.
  const int due = static_cast<int>(2.0f / EFreeplay::StepSeconds() + 0.5f);
  for (int i = 0; i < due - 1; ++i) freeplay->Update();
  EXPECT_FALSE(marker->IsDue());
  EXPECT_EQ(freeplay->GetMarkerCount(), 1);
  freeplay->Update();
  // The marker is due but has made no attempt yet, so it is still in the ring and the pointer can
  // be read.
  EXPECT_TRUE(marker->IsDue());
  // Due, and its first attempt once ten seconds of game time have passed.
  for (int i = 0; i * EFreeplay::StepSeconds() < 11.0f; ++i) freeplay->Update();
  EXPECT_EQ(freeplay->GetMarkerCount(), 0);
  // A marker that must wait tries again only ten seconds later.
  EFPKilledPersonMarker waiting(nullptr);
  // This marker is not in the ring. The updates below only move the clock for it, and each attempt
  // is made by hand.
  EXPECT_EQ(waiting.Update(), EFPDestructionMarker::kGoOn);  // no person: restore now
  EXPECT_EQ(waiting.Update(), EFPDestructionMarker::kWait);
  // Ten seconds are 200 steps. After 198 the marker must still wait, after 201 it may try again;
  // the margins keep float rounding out of the result.
  const int tenSeconds = static_cast<int>(10.0f / EFreeplay::StepSeconds() + 0.5f);
  for (int i = 0; i < tenSeconds - 2; ++i) freeplay->Update();
  EXPECT_EQ(waiting.Update(), EFPDestructionMarker::kWait);
  for (int i = 0; i < 3; ++i) freeplay->Update();
  EXPECT_EQ(waiting.Update(), EFPDestructionMarker::kGoOn);
}

TEST_F(DestructionMarkerTest, MarkersSurviveTheSaveBlock) {
  EPerson* civilian = Body(ROLE_CIVILIAN);
  freeplay->OnPersonKilled(civilian);
  Object* log = new Object();
  ASSERT_NE(gScene->AddActor(log, false), nullptr);
  freeplay->OnStretcherCreated(log);
  // Half a second is short of the 2 s wait, so both markers are still in the ring when they are
  // written.
  for (int i = 0; i < 10; ++i) freeplay->Update();
  std::filesystem::create_directories(dir.File("save"));
  {
    // The inner block ends the writing archive before the same file is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:markers.sav", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(freeplay->SerializeTo(out));
  }
  EFreeplay loaded;
  SetupSeeded(loaded, 0);
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:markers.sav", &header, &size, BLFM_READ, false));
  delete[] header;
  ASSERT_TRUE(loaded.SerializeFrom(in)) << console.All();
  ASSERT_EQ(loaded.GetMarkerCount(), 2);
  EXPECT_EQ(loaded.GetMarker(0)->GetKind(), MARKER_KILLED_PERSON);
  EXPECT_EQ(loaded.GetMarker(0)->GetObjectId(), civilian->mID);
  // Neither marker was due before the save, so the body's has used none of its three
  // postponements.
  EXPECT_EQ(static_cast<EFPKilledPersonMarker*>(loaded.GetMarker(0))->GetPostponementsLeft(), 3);
  EXPECT_EQ(loaded.GetMarker(1)->GetKind(), MARKER_DELETE_OBJECT);
  EXPECT_FLOAT_EQ(loaded.GetMarker(1)->GetCreated(), freeplay->GetMarker(1)->GetCreated());
}

TEST_F(DestructionMarkerTest, InAMultiplayerGameAPlaceNearAPlayersViewIsInView) {
  gGame->SetGameMode(VI3::Game::Mode(3));
  GamePlayer& player = gGame->GetPlayer(0);
  player.SetOccupied(true);
  player.SetViewPosition(0.0f, 0.0f, 0.0f, 0.0);
  // The two distances enclose the limit of the player's view, which is at the origin: 3900 counts
  // as in view, 4100 does not.
  struct Case {
    float x;
    int result;
  } cases[] = {{3900.0f, EFPDestructionMarker::kWait}, {4100.0f, EFPDestructionMarker::kPostpone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EPerson* body = Body(ROLE_CIVILIAN);
    body->SetPosition(VisVector_cl(c.x, 0.0f, 0.0f));
    EFPKilledPersonMarker marker(body);
    // In view and not yet kept there for "wait" "max": it waits; out of view it postpones.
    EXPECT_EQ(marker.CheckBlocked(), c.result);
  }
  gGame->SetGameMode(VI3::Game::Mode(0));
}
