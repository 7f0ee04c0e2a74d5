// The scene camera's flights on a simulated clock: the shorter way round,
// the eased start and end with a linear middle, queued flights with the
// mission's hook after each, the named locations, and the lens.
#include <gtest/gtest.h>

#include <cmath>

#include "app/vcamera.h"
#include "platform/clock.h"
#include "tests/world/worldfixture.h"
#include "world/escene.h"
#include "world/scenelens.h"

namespace {

// Lives outside the fixture so that the hook's lambda can count without a capture; SetUp sets it
// back to zero for each test.
int gFinished = 0;

class SceneFlightTest : public WorldFixture {
 protected:
  // The scene must exist before its camera is set. The former time source is kept because the
  // simulated clock lives only as long as the fixture.
  void SetUp() override {
    WorldFixture::SetUp();
    MakeScene();
    previous = platform::SetTimeSource(&clock);
    gScene->mSceneCamera = &camera;
    gFinished = 0;
    GetSceneLink().missionCameraFlightDone = [] { ++gFinished; };
  }
  // Camera and clock are members of the fixture, so the scene and the platform must let go of them
  // before they are destroyed. The null check covers a scene that is not there.
  void TearDown() override {
    if (gScene != nullptr) gScene->mSceneCamera = nullptr;
    platform::SetTimeSource(previous);
    WorldFixture::TearDown();
  }
  // Starts the flight (two calls: it is taken, then the clock is read).
  void Begin() {
    gScene->UpdateCameraFlight();
    gScene->UpdateCameraFlight();
  }
  // The clock moves first and a single update follows, so the flight sees the whole interval as
  // one step.
  void Advance(double seconds) {
    clock.AdvanceSeconds(seconds);
    gScene->UpdateCameraFlight();
  }
  // Height 1000 and the second angle 40 equal those of most targets below, so only x and the first
  // angle change in flight.
  void Place(float x, float yaw) {
    camera.SetPosition(VisVector_cl(x, 0, 1000));
    camera.SetOrientation(VisVector_cl(yaw, 40, 0));
  }

  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previous = nullptr;
  VCamera camera;
};

TEST_F(SceneFlightTest, AFlightTurnsTheShorterWayRound) {
  struct Case {
    // From 350 to 10 the short way is 20 degrees up, so halfway is 360, not wrapped to 0. From 10
    // to 350 it is 20 degrees down, halfway 0. From 100 to 200 nothing wraps, halfway 150.
    float from, to, halfway;
  } cases[] = {{350, 10, 360}, {10, 350, 0}, {100, 200, 150}};
  for (const Case& c : cases) {
    Place(0, c.from);
    gScene->StartCameraTransition(VisVector_cl(0, 0, 1000), VisVector_cl(c.to, 40, 0), 1.0f, false, false);
    Begin();
    Advance(0.5);
    EXPECT_NEAR(camera.GetOrientation().x, c.halfway, 0.01f) << c.from << " -> " << c.to;
    // 0.5 + 0.6 seconds exceed the duration of 1.0, so the flight is over and the next case starts
    // with no flight running.
    Advance(0.6);
    EXPECT_FALSE(gScene->IsCameraTransitioning());
  }
}

TEST_F(SceneFlightTest, ASmoothFlightEasesInAndOutAroundALinearMiddleAndEndsOnTheTarget) {
  Place(0, 0);
  gScene->StartCameraTransition(VisVector_cl(1000, 0, 1000), VisVector_cl(0, 40, 0), 2.0f, true, true);
  Begin();
  float x[21];
  x[0] = 0.0f;
  // Twenty steps of 0.1 s over 2 s are 5 % each, so x[9], x[10] and x[11] stand at 45, 50 and 55 %
  // of the time.
  for (int i = 1; i <= 20; ++i) {
    Advance(0.1);
    x[i] = camera.GetPosition().x;
  }
  // Slow at the start and at the end, even steps between 40 % and 60 %.
  EXPECT_LT(x[1] - x[0], x[9] - x[8]);
  EXPECT_LT(x[20] - x[19], x[11] - x[10]);
  EXPECT_NEAR(x[10] - x[9], x[11] - x[10], 0.05f);
  EXPECT_NEAR(x[10], 500.0f, 0.5f);
  // Compared exactly: the last step must put the camera on the target itself, not on an eased
  // value close to it.
  EXPECT_EQ(x[20], 1000.0f);
  EXPECT_EQ(gFinished, 1);
}

TEST_F(SceneFlightTest, QueuedFlightsRunInOrderWithTheHookAfterEach) {
  Place(0, 0);
  gScene->StartCameraTransition(VisVector_cl(100, 0, 1000), VisVector_cl(0, 40, 0), 1.0f, false, false);
  gScene->StartCameraTransition(VisVector_cl(300, 0, 1000), VisVector_cl(0, 40, 0), 1.0f, false, false);
  Begin();
  Advance(1.0);
  EXPECT_EQ(camera.GetPosition().x, 100.0f);
  EXPECT_EQ(gFinished, 1);
  // Each queued flight needs its own two updates before its time counts. It starts where the last
  // one ended, so halfway from 100 to 300 is 200.
  Begin();
  Advance(0.5);
  EXPECT_NEAR(camera.GetPosition().x, 200.0f, 0.01f);
  Advance(0.5);
  EXPECT_EQ(camera.GetPosition().x, 300.0f);
  EXPECT_EQ(gFinished, 2);
  EXPECT_EQ(gScene->mFlights.GetCount(), 0);
}

TEST_F(SceneFlightTest, ALocationIsReusedAndSurvivesItsFlights) {
  CameraFlight* home = gScene->AddCameraLocation(BLString("Home"));
  home->mTargetPosition.Set(500, 500, 900);
  home->mTargetOrientation.Set(90, 45, 0);
  // Names are matched without regard to case, and the lookup returns the very location that was
  // added.
  EXPECT_EQ(gScene->FindCameraLocation(BLString("HOME")), home);
  Place(0, 0);
  ASSERT_TRUE(gScene->StartTransitionToLocation(BLString("home"), 1.0f, true, false));
  ASSERT_TRUE(gScene->FlyToLocation(BLString("home")));  // queued behind it
  // Both calls work on the one stored location: FlyToLocation has replaced the duration 1.0 given
  // before it by 3 seconds, with a third of them for easing in.
  EXPECT_EQ(home->mDuration, 3.0f);
  EXPECT_NEAR(home->mEaseIn, 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(gScene->mFlights.GetCount(), 2);
  Begin();
  Advance(3.0);
  Begin();
  Advance(3.0);
  EXPECT_EQ(gFinished, 2);
  EXPECT_EQ(camera.GetPosition(), VisVector_cl(500, 500, 900));
  // The queue must not delete a flight that belongs to a named location when it ends.
  EXPECT_EQ(gScene->FindCameraLocation(BLString("Home")), home);
}

TEST_F(SceneFlightTest, UnknownLocationsAreReportedAndChangeNothing) {
  Place(7, 0);
  EXPECT_FALSE(gScene->StartTransitionToLocation(BLString("Nowhere"), 1.0f, false, false));
  EXPECT_FALSE(gScene->SetCameraToLocation(BLString("Nowhere")));
  EXPECT_FALSE(gScene->FlyToLocation(BLString("Nowhere")));
  EXPECT_TRUE(console.Printed("Nowhere not found!"));
  EXPECT_EQ(gScene->mFlights.GetCount(), 0);
  EXPECT_EQ(camera.GetPosition().x, 7.0f);
}

TEST_F(SceneFlightTest, ClearingTheQueueStopsTheFlightAndKeepsTheLocations) {
  CameraFlight* home = gScene->AddCameraLocation(BLString("Home"));
  // The queue holds a flight of its own and one that is a named location. Clearing must drop both
  // from the queue but keep the location.
  gScene->StartCameraTransition(VisVector_cl(100, 0, 1000), VisVector_cl(0, 40, 0), 1.0f, false, false);
  gScene->StartTransitionToLocation(BLString("Home"), 1.0f, false, false);
  Begin();
  EXPECT_TRUE(gScene->IsCameraTransitioning());
  gScene->ClearCameraFlights();
  EXPECT_FALSE(gScene->IsCameraTransitioning());
  EXPECT_EQ(gScene->mFlights.GetCount(), 0);
  EXPECT_EQ(gScene->FindCameraLocation(BLString("Home")), home);
  // Unlike ClearCameraFlights, clearing the whole scene removes the named locations too.
  gScene->Clear();
  EXPECT_EQ(gScene->FindCameraLocation(BLString("Home")), nullptr);
}

TEST_F(SceneFlightTest, TheLensDrawsOnlyWhileActive) {
  SceneLens* lens = gScene->GetLens();
  ASSERT_NE(lens, nullptr);
  EXPECT_FALSE(lens->IsActive());
  EXPECT_FALSE(lens->Draw(400, 300, 800, 600));
  EXPECT_TRUE(lens->GetFan().empty());
  lens->Toggle();
  ASSERT_TRUE(lens->Draw(400, 300, 800, 600));
  // The fan has one centre point and 30 rim points, at indices 1 to 30.
  EXPECT_EQ(lens->GetFan().size(), 31u);
  EXPECT_EQ(lens->GetRing().size(), 60u);
  EXPECT_EQ(lens->GetCrosshair().size(), 4u);
  // The rim closes: the last rim point is the first.
  EXPECT_NEAR(lens->GetFan()[1].x, lens->GetFan()[30].x, 1e-5f);
  EXPECT_NEAR(lens->GetFan()[1].y, lens->GetFan()[30].y, 1e-5f);
  EXPECT_EQ(lens->GetFan()[0].x, 0.0f);
  int x = 0, y = 0;
  ASSERT_TRUE(lens->Grab(400, 100, 600, x, y));
  // Grab centres its square on the point and counts y from the bottom edge: 600 - 100, less half
  // the lens width.
  EXPECT_EQ(x, 400 - lens->GetWidth() / 2);
  EXPECT_EQ(y, 600 - lens->GetWidth() / 2 - 100);
  lens->Toggle();
  EXPECT_FALSE(lens->IsActive());
}

// The scene's lens switch, which scripts set and saves keep, is what the
// drawn frame follows: a switch read back from a save shows the lens again.
TEST_F(SceneFlightTest, TheScenesSwitchRulesTheDrawnLens) {
  SceneLens* lens = gScene->GetLens();
  ASSERT_NE(lens, nullptr);
  // Setting the scene's switch does not reach the lens by itself; DrawLens carries it over.
  gScene->mLensFlareActive = true;
  gScene->DrawLens();
  EXPECT_TRUE(lens->IsActive());
  gScene->mLensFlareActive = false;
  gScene->DrawLens();
  EXPECT_FALSE(lens->IsActive());
}

}  // namespace
