// The cutscene controller on the simulated clock: start and end, its clock
// at every game speed, the black bars, the rotation, the path move and the
// shake.
#include "Game/ecutscene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Game/cutscenecamera.h"
#include "Game/ecommentplayer.h"
#include "Game/sessionevents.h"
#include "app/registrations/engineregistrations.h"
#include "engine/math/vismath.h"
#include "tests/Game/gamefixture.h"

namespace {

class FakeCamera : public CutSceneCamera {
 public:
  VisVector_cl GetPosition() override { return position; }
  void SetPosition(const VisVector_cl& p) override { position = p; }
  VisVector_cl GetAngles() override { return angles; }
  void SetAngles(const VisVector_cl& a) override { angles = a; }
  VisMatrix3x3_cl GetRotation() override { return VisMath_cl::EulerToMatrix(angles); }
  void SetRotation(const VisMatrix3x3_cl& r) override { angles = VisMath_cl::MatrixToEuler(r); }
  VisVector_cl position{100.0f, 200.0f, 1500.0f};
  VisVector_cl angles{10.0f, 45.0f, 0.0f};
};

class CutSceneTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CutSceneCamera::Install(&camera);
    cvar::r_yres().SetInt(768);
    cutscene = Mission()->GetCutScene();
    ASSERT_NE(cutscene, nullptr);
    ECommentPlayer::GetInstance()->Clear();
  }
  void TearDown() override {
    ECommentPlayer::GetInstance()->Clear();
    CutSceneCamera::Install(nullptr);
    cvar::r_yres().SetInt(768);
    GameFixture::TearDown();
  }
  // Game steps and real time together: each step one step length later.
  void Steps(int n, int millisecondsEach = 50) {
    for (int i = 0; i < n; ++i) {
      Advance(millisecondsEach);
      gGame->SetStepCounter(gGame->GetStepCounter() + 1);
      cutscene->Update();
    }
  }
  // Real time without steps (the bars run on real time).
  void Seconds(double seconds) {
    const int steps = static_cast<int>(seconds * 20.0 + 0.5);
    Steps(steps);
  }
  FakeCamera camera;
  ECutScene* cutscene = nullptr;
};

TEST_F(CutSceneTest, StartTakesTheCameraAndEndGivesItBack) {
  cvar::z4_gamespeed().SetFloat(2.0f);
  mission->GetTimers().CreateTimer("t", MissionTimer::kSingle, 10.0f, false);
  mission->GetTimers().StartTimer("t");
  cutscene->End(false, 0.0f);  // not running: nothing
  cutscene->Start(false);
  EXPECT_TRUE(cutscene->IsRunning());
  EXPECT_TRUE(gGame->IsInputLocked());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  EXPECT_FLOAT_EQ(camera.GetMinHeight(), 100.0f);
  EXPECT_TRUE(mission->GetTimers().Find("t")->IsPaused());
  EXPECT_TRUE(ECommentPlayer::GetInstance()->IsHeld());
  camera.position = VisVector_cl(0.0f, 0.0f, 900.0f);
  cutscene->Start(false);  // running already: the start pose stays
  cutscene->End(true, 0.0f);
  EXPECT_FALSE(cutscene->IsRunning());
  EXPECT_FALSE(gGame->IsInputLocked());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 2.0f);
  EXPECT_FLOAT_EQ(camera.position.z, 1500.0f) << "back to the start";
  EXPECT_FLOAT_EQ(camera.GetMinHeight(), 500.0f);
  EXPECT_FALSE(mission->GetTimers().Find("t")->IsPaused());
  EXPECT_FALSE(ECommentPlayer::GetInstance()->IsHeld());
}

TEST_F(CutSceneTest, ACommentQueuedDuringTheCutsceneWaitsForItsEnd) {
  cutscene->Start(true);
  ECommentPlayer* comments = ECommentPlayer::GetInstance();
  comments->PlayComment(BLWString(u"SUPERV_RES01A"));
  for (int i = 0; i < 5; ++i) comments->Update();
  EXPECT_EQ(comments->GetQueueCount(), 1);
  cutscene->End(false, 0.0f);
  comments->Update();
  EXPECT_EQ(comments->GetQueueCount(), 0);
  // After the mission's end the player stays held.
  cutscene->Start(true);
  mission->SetSucceeded();
  cutscene->End(false, 0.0f);
  EXPECT_TRUE(comments->IsHeld());
}

TEST_F(CutSceneTest, TheClockAdvancesAStepLengthPerStepAtEverySpeed) {
  cutscene->Start(true);
  Steps(20);
  EXPECT_NEAR(cutscene->GetTime(), 1.0f, 0.051f);
  // At game speed 2 the steps come twice as fast in real time: the clock still
  // counts their length.
  cvar::z4_gamespeed().SetFloat(2.0f);
  const float before = cutscene->GetTime();
  Steps(20, 25);
  EXPECT_NEAR(cutscene->GetTime() - before, 1.0f, 0.051f);
  // Without steps the clock waits: at most one step of smoothing.
  const float stopped = cutscene->GetTime();
  for (int i = 0; i < 40; ++i) {
    Advance(50);
    cutscene->Update();
  }
  EXPECT_LE(cutscene->GetTime() - stopped, 0.0501f);
}

TEST_F(CutSceneTest, RotationEndsAtItsTarget) {
  cutscene->Start(true);
  Steps(1);
  cutscene->Rotate(VisVector_cl(90.0f, 0.0f, 0.0f), 45.0f);
  Steps(20);
  EXPECT_TRUE(cutscene->IsRotating());
  EXPECT_NEAR(camera.angles.x, 10.0f + 45.0f, 2.5f);
  Steps(21);
  EXPECT_FALSE(cutscene->IsRotating());
  EXPECT_FLOAT_EQ(camera.angles.x, 100.0f);
}

TEST_F(CutSceneTest, BarsOpenOverTheConfiguredTimeToTheirHeight) {
  cvar::r_yres().SetInt(768);
  cutscene->ShowBlackBars(0.0f);
  Seconds(1.5);
  EXPECT_NEAR(cutscene->GetBarHeight(), 64.0f, 2.0f);
  Seconds(2.0);
  EXPECT_FALSE(cutscene->IsOpening());
  EXPECT_FLOAT_EQ(cutscene->GetBarHeight(), 128.0f);
  EXPECT_TRUE(console.Mentions("screens: Ingame.Hide"));
  cvar::r_yres().SetInt(600);
  cutscene->Stop();
  cutscene->ShowBlackBars(1.0f);
  Seconds(1.5);
  EXPECT_NEAR(cutscene->GetBarHeight(), 100.0f, 0.01f);
}

TEST_F(CutSceneTest, ClosingToBlackHoldsTheBlackThenFadesIn) {
  cutscene->Start(true);
  cutscene->CloseBlackBars(1.0f, true, 3.0f);
  cutscene->End(false, 0.0f);
  EXPECT_TRUE(cutscene->IsEndPending()) << "the end waits for the bars";
  EXPECT_TRUE(cutscene->IsRunning());
  Seconds(1.0);
  EXPECT_NEAR(cutscene->GetBarHeight(), 384.0f, 0.5f) << "the bars meet in the middle";
  Seconds(2.9);
  EXPECT_FALSE(cutscene->IsBlackShown()) << "still the bars' black";
  Seconds(0.8);
  EXPECT_TRUE(cutscene->IsBlackShown());
  EXPECT_FALSE(cutscene->AreBarsShown());
  EXPECT_LT(cutscene->GetBlackTransparency(), 1.0f);
  Seconds(1.0);
  EXPECT_FALSE(cutscene->IsBlackShown());
  EXPECT_FALSE(cutscene->IsClosing());
  EXPECT_FALSE(cutscene->IsRunning()) << "the pending end ran";
}

TEST_F(CutSceneTest, ALineMoveGoesAtItsSpeedPerStep) {
  cutscene->Start(true);
  cutscene->MoveLine(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(100.0f, 0.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(camera.position.x, 0.0f);
  EXPECT_TRUE(cutscene->IsPathMoving());
  Steps(1);  // the move starts counting
  Steps(5);
  EXPECT_FLOAT_EQ(camera.position.x, 50.0f);
  Steps(10);
  EXPECT_FALSE(cutscene->IsPathMoving());
  EXPECT_NEAR(camera.position.x, 100.0f, 10.0f);
}

TEST_F(CutSceneTest, ShakesTakeTheLongerAndTheStronger) {
  static int sent;
  sent = 0;
  SessionEvents events;
  events.startCamShake = [](float, float) { ++sent; };
  SetSessionEvents(events);
  cutscene->StartCamShake(3.0f, 10.0f, false);
  EXPECT_EQ(sent, 0) << "single player sends nothing";
  Seconds(0.5);
  cutscene->StartCamShake(2.0f, 4.0f, false);
  EXPECT_FLOAT_EQ(cutscene->GetShakeDuration(), 2.0f);
  EXPECT_FLOAT_EQ(cutscene->GetShakeStrength(), 10.0f);
  Seconds(1.9);
  EXPECT_TRUE(cutscene->IsShaking());
  Seconds(0.2);
  EXPECT_FALSE(cutscene->IsShaking());
  gGame->SetGameMode(VI3::Game::kHostMatch);
  cutscene->StartCamShake(1.0f, 1.0f, false);
  cutscene->StartCamShake(1.0f, 1.0f, true);
  EXPECT_EQ(sent, 1);
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
  cutscene->EnableShaking(false);
  Seconds(1.5);
  cutscene->StartCamShake(1.0f, 1.0f, true);
  EXPECT_FALSE(cutscene->IsShaking());
  SetSessionEvents(SessionEvents());
}

}  // namespace
