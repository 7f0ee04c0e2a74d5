// The cutscene controller on the simulated clock: start and end, its clock
// at every game speed, the black bars, the rotation, the path move, the
// shake and the shake's part of the game block.
#include "Game/ecutscene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Game/cutscenecamera.h"
#include "Game/ecommentplayer.h"
#include "Game/sessionevents.h"
#include "app/registrations/engineregistrations.h"
#include "engine/math/vismath.h"
#include "tests/Game/gamefixture.h"
#include "world/drawrandom.h"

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
  // The camera's poses after each of n steps.
  std::vector<VisVector_cl> Poses(int n, int millisecondsEach = 50) {
    std::vector<VisVector_cl> poses;
    for (int i = 0; i < n; ++i) {
      Steps(1, millisecondsEach);
      poses.push_back(camera.position);
    }
    return poses;
  }
  // A new game (as in a fresh process) that reads the game block; the
  // cutscene is then the loaded mission's.
  bool LoadInNewGame(const std::string& block, int version = static_cast<int>(EScene::kSaveStreamVersion)) {
    NewGame();
    const bool read = ReadBlock(*gGame, block, version);
    cutscene = gGame->GetMission() != nullptr ? gGame->GetMission()->GetCutScene() : nullptr;
    return read && cutscene != nullptr;
  }
  FakeCamera camera;
  ECutScene* cutscene = nullptr;
};

bool SamePoses(const std::vector<VisVector_cl>& a, const std::vector<VisVector_cl>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(VisVector_cl)) != 0) return false;
  return true;
}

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

TEST_F(CutSceneTest, AShakeThatIsNotFiniteIsRefusedWithALine) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float duration, strength;
  } rows[] = {{nan, 10.0f}, {inf, 10.0f}, {2.0f, nan}, {2.0f, -inf}};
  for (const auto& r : rows) {
    console.printed.clear();
    cutscene->StartCamShake(r.duration, r.strength, true);
    EXPECT_FALSE(cutscene->IsShaking()) << r.duration << " " << r.strength;
    EXPECT_TRUE(console.Mentions("?ECutScene::StartCamShake")) << console.All();
  }
  const VisVector_cl before = camera.position;
  Steps(5);
  EXPECT_EQ(std::memcmp(&before, &camera.position, sizeof before), 0);
}

// The shake's path is one move per game step: frames without a step move nothing, and one frame
// after two steps puts the camera where two frames of a step each put it.
TEST_F(CutSceneTest, TheShakeMovesOncePerGameStepWhateverTheFrames) {
  const VisVector_cl start = camera.position;
  const ECutScene::ShakeState fresh = cutscene->GetShakeState();
  cutscene->StartCamShake(2.0f, 20.0f, true);
  const std::vector<VisVector_cl> oneFramePerStep = Poses(6);
  EXPECT_NE(std::memcmp(&start, &oneFramePerStep[0], sizeof start), 0) << "the start's step moves it";
  camera.position = start;
  cutscene->SetShakeState(fresh);
  cutscene->StartCamShake(2.0f, 20.0f, true);
  std::vector<VisVector_cl> fewerFrames;
  for (int i = 0; i < 3; ++i) {
    gGame->SetStepCounter(gGame->GetStepCounter() + 2);
    for (int frame = 0; frame < 3; ++frame) {
      Advance(17);
      cutscene->Update();
    }
    fewerFrames.push_back(camera.position);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(&fewerFrames[i], &oneFramePerStep[2 * i + 1], sizeof(VisVector_cl)), 0) << i;
  // The shake ends after its duration in steps (2 s: 40 steps), whatever the real time.
  Poses(33, 500);
  EXPECT_TRUE(cutscene->IsShaking());
  Poses(1, 500);
  EXPECT_FALSE(cutscene->IsShaking());
}

// A save in the middle of a shake and its load in a new game (another drawing generator, another
// real time): the loaded camera goes through the very poses of the game that went on unsaved.
TEST_F(CutSceneTest, ALoadedShakeMovesTheCameraAsTheUnsavedOne) {
  gGame->SetMission(Mission());
  gGame->SetStepCounter(100);
  cutscene->StartCamShake(3.0f, 20.0f, true);
  Steps(15);
  const VisVector_cl savedPosition = camera.position, savedAngles = camera.angles;
  const std::string block = BlockOf(*gGame);
  const std::vector<VisVector_cl> unsaved = Poses(70);
  ASSERT_FALSE(cutscene->IsShaking()) << "the shake ended within the poses";
  EXPECT_NE(std::memcmp(&unsaved[0], &unsaved[1], sizeof(VisVector_cl)), 0);

  DrawSRand(12345);
  for (int i = 0; i < 7; ++i) DrawRand();
  Advance(3333);
  ASSERT_TRUE(LoadInNewGame(block)) << console.All();
  EXPECT_EQ(gGame->GetStepCounter(), 115);
  EXPECT_TRUE(cutscene->IsShaking());
  camera.position = savedPosition;
  camera.angles = savedAngles;
  EXPECT_TRUE(SamePoses(Poses(70, 20), unsaved));
  // The loaded block writes the same bytes once more.
  ASSERT_TRUE(LoadInNewGame(block)) << console.All();
  EXPECT_EQ(BlockOf(*gGame), block);
}

// Before the shake's version the block ends with the fire phase: such a stream reads as before
// and its game starts without a shake; values no shake can have are refused with a line.
TEST_F(CutSceneTest, TheShakesPartOfTheGameBlockAndItsOlderVersions) {
  gGame->SetMission(Mission());
  cutscene->StartCamShake(3.0f, 20.0f, true);
  Steps(4);
  const int version = VI3::Game::kCameraShakeVersion;
  const std::string block = BlockOf(*gGame, version);
  const std::string earlier = BlockOf(*gGame, version - 1);
  // Two switches, duration, strength, start and last step, the generator.
  constexpr size_t kShakeBytes = 2 + 5 * 4;
  ASSERT_EQ(block.size(), earlier.size() + kShakeBytes);
  ASSERT_TRUE(LoadInNewGame(earlier, version - 1)) << console.All();
  EXPECT_FALSE(cutscene->IsShaking());
  const VisVector_cl still = camera.position;
  Steps(3);
  EXPECT_EQ(std::memcmp(&still, &camera.position, sizeof still), 0);
  ASSERT_TRUE(LoadInNewGame(block, version)) << console.All();
  EXPECT_TRUE(cutscene->IsShaking());

  auto patched = [&](size_t offset, const void* value) {
    std::string bytes = block;
    std::memcpy(&bytes[block.size() - kShakeBytes + offset], value, 4);
    return bytes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const int32_t farStart = 1 << 20;
  const struct {
    const char* what;
    std::string bytes;
    const char* line;
  } rows[] = {
      {"a duration of NaN", patched(2, &nan), "the camera shake"},
      {"an infinite strength", patched(6, &inf), "the camera shake"},
      {"a start after the last move", patched(10, &farStart), "whose last move"},
      {"a cut-off block", block.substr(0, block.size() - 3), "the shake generator"},
  };
  for (const auto& r : rows) {
    console.printed.clear();
    EXPECT_FALSE(LoadInNewGame(r.bytes, version)) << r.what;
    EXPECT_TRUE(console.Mentions(r.line)) << r.what << "\n" << console.All();
  }
}

}  // namespace
