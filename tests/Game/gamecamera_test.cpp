// The game's presentation: the fade, the help-text line, the camera's wheel zoom with its limits
// and easing, its height easing, edge scrolling, the camera area, the squad jumps and the height
// centring.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/cameracontrol.h"
#include "Game/game.h"
#include "app/pickingservices.h"
#include "app/registrations/renderregistrations.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "tests/Game/gamefixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"

namespace {

using Game = VI3::Game;

GameCamera* gTestCamera = nullptr;

class GameCameraControlTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    ResetCameraControl();
    mSavedServices = GetGfxServices();
    camera = new GameCamera();
    gTestCamera = camera;
    GetGfxServices().currentCamera = [] { return gTestCamera; };
    camera->SetOrientation(0.0f, 50.0f, 0.0f);
    camera->MoveToZoom(0.0f, 0.0f, 1000.0f, false);
  }
  void TearDown() override {
    GetGfxServices() = mSavedServices;
    gTestCamera = nullptr;
    delete camera;
    ResetCameraControl();
    GameFixture::TearDown();
  }

  // One fixed step of game time passes for every 50 ms until the clock passes the seconds.
  void RunClockPast(float seconds) {
    while (gGame->GetClock().GetGameTime() <= seconds) gGame->GetClock().Step(0.05f, 0.0f);
  }

  EVehicle* AddVehicle(int id, float x, float y) {
    EVehicle* vehicle = new EVehicle();
    vehicle->mID = id;
    vehicle->mCommandable = true;
    vehicle->SetPositionXYZ(x, y, 0.0f);
    EXPECT_NE(gScene->AddActor(vehicle, false), nullptr);
    return vehicle;
  }
  EPerson* AddPerson(int id, float x, float y) {
    EPerson* person = new EPerson();
    person->mID = id;
    person->mCommandable = true;
    person->SetPositionXYZ(x, y, 0.0f);
    EXPECT_NE(gScene->AddActor(person, false), nullptr);
    return person;
  }

  GameCamera* camera = nullptr;
  GfxServices mSavedServices;
};

TEST_F(GameCameraControlTest, AFadeInGoesFromBlackToClearInTwoSeconds) {
  gGame->StartFadeIn();
  EXPECT_EQ(gGame->GetFadeState(), -2);
  gGame->UpdateFade();
  EXPECT_FLOAT_EQ(gGame->GetFadeTransparency(), 1.0f);
  EXPECT_TRUE(gGame->IsFadeMaskShown());
  Advance(1000);
  gGame->UpdateFade();
  EXPECT_NEAR(gGame->GetFadeTransparency(), 0.5f, 1e-6f);
  Advance(999);
  gGame->UpdateFade();
  EXPECT_EQ(gGame->GetFadeState(), -1);
  Advance(1);
  gGame->UpdateFade();
  EXPECT_EQ(gGame->GetFadeState(), 0);
  EXPECT_FALSE(gGame->IsFadeMaskShown());
}

TEST_F(GameCameraControlTest, ARestoredFadeOutWaitsThenDarkens) {
  gGame->RestoreFade(1);
  EXPECT_EQ(gGame->GetFadeState(), 2);
  gGame->UpdateFade();
  const float held = gGame->GetFadeTransparency();
  Advance(1999);
  gGame->UpdateFade();
  EXPECT_FLOAT_EQ(gGame->GetFadeTransparency(), held);
  EXPECT_TRUE(gGame->IsFadeMaskShown());
  Advance(1001);
  gGame->UpdateFade();
  EXPECT_NEAR(gGame->GetFadeTransparency(), 0.5f, 1e-6f);
  Advance(1000);
  gGame->UpdateFade();
  EXPECT_EQ(gGame->GetFadeState(), 0);
  EXPECT_FALSE(gGame->IsFadeMaskShown());
}

TEST_F(GameCameraControlTest, TheHelpLineLastsItsSecondsOfRealTimeAtAnySpeed) {
  cvar::z4_gamespeed().SetFloat(2.0f);
  gGame->SetHelpText(BLWString(u"Quicksave!"), 6.0f);
  // Each real second the game's timer advances two seconds.
  for (int second = 0; second < 5; ++second) EXPECT_EQ(gGame->DrawHelpText(2.0f), 255) << second;
  EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 1.0f);
  EXPECT_EQ(gGame->DrawHelpText(1.0f), 255);
  EXPECT_EQ(gGame->DrawHelpText(0.5f), 127);
  EXPECT_EQ(gGame->DrawHelpText(1.0f), 63);
  EXPECT_FLOAT_EQ(gGame->GetHelpSeconds(), 0.0f);
  EXPECT_EQ(gGame->DrawHelpText(1.0f), 0);
}

TEST(GameCameraLimits, TheZoomLimitsFollowThePitch) {
  const struct {
    float pitch;
  } rows[] = {{40.0f}, {50.0f}, {70.0f}};
  for (const auto& r : rows) {
    float upper = 0.0f, lower = 0.0f;
    Game::ZoomLimits(4000.0f, 2000.0f, 70.0f, 40.0f, r.pitch, upper, lower);
    const float s = std::fabs(std::sin(r.pitch * 0.017453292f));
    EXPECT_NEAR(upper, 4000.0f / std::sin(70.0f * 0.017453292f) * s - 2000.0f, 0.01f) << r.pitch;
    EXPECT_NEAR(lower, 2000.0f / std::sin(40.0f * 0.017453292f) * s - 2000.0f, 0.01f) << r.pitch;
  }
  // At the highest pitch the upper limit is the height range.
  float upper = 0.0f, lower = 0.0f;
  Game::ZoomLimits(4000.0f, 2000.0f, 70.0f, 40.0f, 70.0f, upper, lower);
  EXPECT_NEAR(upper, 2000.0f, 0.01f);
}

TEST_F(GameCameraControlTest, AWheelStepBeyondTheLowerLimitIsDropped) {
  float upper = 0.0f, lower = 0.0f;
  Game::ZoomLimits(camera->GetMaxHeight(), camera->GetMinHeight(), camera->GetMaxPitch(), camera->GetMinPitch(), 50.0f,
                   upper, lower);
  const float z = camera->GetPositionRef().z;
  Game::CameraInput in;
  in.cursorX = in.cursorY = 300.0f;
  in.wheel = z - lower + 10.0f;  // would go below the lower limit
  gGame->UpdateCamera(0.0f, in);
  EXPECT_FLOAT_EQ(gGame->GetPendingZoom(), 0.0f);
  // A step out that asks for more than the upper limit allows is cut to it.
  gGame->SetPendingZoom(-100000.0f);
  in.wheel = 0.0f;
  gGame->UpdateCamera(0.0f, in);
  EXPECT_NEAR(gGame->GetPendingZoom(), z - upper, 0.01f);
  // The wheel does nothing over the interface.
  gGame->SetPendingZoom(0.0f);
  in.wheel = 50.0f;
  in.overInterface = true;
  gGame->UpdateCamera(0.0f, in);
  EXPECT_FLOAT_EQ(gGame->GetPendingZoom(), 0.0f);
}

TEST_F(GameCameraControlTest, APendingZoomEasesToZeroAndMovesTwiceWhatItConsumes) {
  Game::CameraInput in;
  in.cursorX = in.cursorY = 300.0f;
  gGame->SetPendingZoom(300.0f);
  const float expected[] = {200.0f, 100.0f, 0.0f};
  float previousZoom = camera->GetPositionRef().z;
  for (float pending : expected) {
    gGame->UpdateCamera(0.1f, in);
    EXPECT_NEAR(gGame->GetPendingZoom(), pending, 0.01f);
    const float zoom = camera->GetPositionRef().z;
    // The camera moves along its view: never more than the pending zoom left, and down.
    EXPECT_LE(zoom, previousZoom);
    EXPECT_LE(previousZoom - zoom, 2.0f * 100.0f + 0.5f);
    previousZoom = zoom;
  }
}

TEST_F(GameCameraControlTest, TheLeftEdgeWithUpHeldScrollsWithoutEdgeBits) {
  RunClockPast(1.0f);
  GetCameraControl().heldDirections = 0x04;  // Up held in move mode
  Game::CameraInput in;
  in.cursorX = 1.0f;
  in.cursorY = 300.0f;
  const VisVector_cl before = camera->GetPositionRef();
  gGame->UpdateCamera(0.1f, in);
  EXPECT_EQ(gGame->GetScrollEdgeBits(), 0);
  EXPECT_GT(gGame->GetScrollVelocity().x, 0.0f);  // forward
  EXPECT_GT(gGame->GetScrollVelocity().y, 0.0f);  // left
  EXPECT_NE(camera->GetPositionRef().x, before.x);
  // The mouse alone at the edge sets its bit.
  GetCameraControl().heldDirections = 0;
  gGame->UpdateCamera(0.1f, in);
  EXPECT_EQ(gGame->GetScrollEdgeBits(), 2);
}

TEST_F(GameCameraControlTest, NoScrollingInTheFirstSecondOfGameTime) {
  Game::CameraInput in;
  in.cursorX = 1.0f;
  in.cursorY = 300.0f;
  const VisVector_cl before = camera->GetPositionRef();
  gGame->UpdateCamera(0.1f, in);
  EXPECT_EQ(gGame->GetScrollEdgeBits(), 2);
  EXPECT_FLOAT_EQ(camera->GetPositionRef().x, before.x);
  EXPECT_FLOAT_EQ(camera->GetPositionRef().y, before.y);
}

TEST_F(GameCameraControlTest, PausedWithDifficultyTheMouseDoesNotScroll) {
  RunClockPast(1.0f);
  cvar::z4_difficulty().SetInt(1);
  gGame->Pause(true);
  Game::CameraInput in;
  in.cursorX = 1.0f;
  in.cursorY = 300.0f;
  gGame->UpdateCamera(0.1f, in);
  EXPECT_EQ(gGame->GetScrollEdgeBits(), 0);
  gGame->Resume();
}

TEST_F(GameCameraControlTest, SquadJumpsVisitVehiclesThenPersonsThenStartAgain) {
  for (int id : {4, 9, 12}) AddVehicle(id, 100.0f * id, 50.0f);
  for (int id : {20, 31}) AddPerson(id, 100.0f * id, -50.0f);
  // A hidden unit is skipped.
  EVehicle* hidden = AddVehicle(40, 5000.0f, 0.0f);
  hidden->mHidden = true;
  for (int id : {4, 9, 12, 20, 31}) {
    ASSERT_TRUE(gGame->JumpToNextVehicle(-1)) << id;
    EXPECT_EQ(gGame->GetJumpTarget(), id);
  }
  EXPECT_FALSE(gGame->JumpToNextVehicle(-1));
  EXPECT_EQ(gGame->GetJumpTarget(), -1);
  EXPECT_TRUE(gGame->JumpToNextVehicle(-1));
  EXPECT_EQ(gGame->GetJumpTarget(), 4);
}

TEST_F(GameCameraControlTest, AGroundJumpKeepsTheCameraOffsetToTheViewPoint) {
  AddVehicle(7, 1500.0f, 800.0f);
  ASSERT_TRUE(gGame->JumpToNextVehicle(-1));
  // Without a floor under the screen centre the camera's own x and y stand for the view point.
  EXPECT_NEAR(camera->GetPositionRef().x, 1500.0f, 0.01f);
  EXPECT_NEAR(camera->GetPositionRef().y, 800.0f, 0.01f);
  EXPECT_NEAR(camera->GetPositionRef().z, 1000.0f, 0.01f);
}

TEST_F(GameCameraControlTest, TheIdleJumpSkipsBusyUnits) {
  AddVehicle(3, 0.0f, 0.0f)->PushActionWait(0, 5.0f);
  AddVehicle(5, 300.0f, 0.0f);
  ASSERT_TRUE(gGame->JumpToNextIdleVehicle(-1));
  EXPECT_EQ(gGame->GetJumpTarget(), 5);
}

TEST_F(GameCameraControlTest, HoldingTheJumpKeyFollowsTheUnit) {
  EVehicle* vehicle = AddVehicle(6, 100.0f, 100.0f);
  GetCameraControl().followingVehicle = true;
  ASSERT_TRUE(gGame->JumpToNextVehicle(-1));
  vehicle->SetPositionXYZ(900.0f, 100.0f, 0.0f);
  gGame->UpdateCamera(0.05f, Game::CameraInput());
  EXPECT_NEAR(camera->GetPositionRef().x, 900.0f, 0.01f);
}

TEST_F(GameCameraControlTest, TheHeightEasesFrameByFrameWhileTheGameRuns) {
  // The engine's think pass runs only in the editor: the game's own camera pass eases the height.
  Game::CameraInput in;
  in.cursorX = 400.0f;
  in.cursorY = 300.0f;
  camera->MoveToZoom(0.0f, 0.0f, 0.0f, true);
  EXPECT_FLOAT_EQ(camera->GetCurrentHeight(), 3000.0f);
  EXPECT_FLOAT_EQ(camera->GetTargetHeight(), 2000.0f);
  Vision::Timer.SetForcedFrameRate(20);
  float previous = camera->GetCurrentHeight();
  // Half the way in about 0.31 s: within 0.01 after 6 s.
  for (int frame = 0; frame < 120; ++frame) {
    Vision::Timer.Update();
    gGame->UpdateCamera(0.05f, in);
    EXPECT_LE(camera->GetCurrentHeight(), previous) << frame;
    previous = camera->GetCurrentHeight();
  }
  Vision::Timer.SetForcedFrameRate(0);
  EXPECT_NEAR(camera->GetCurrentHeight(), 2000.0f, 0.01f);
  VisVector_cl entity;
  camera->GetSmoothedPosition(entity);
  EXPECT_NEAR(entity.z, 2000.0f, 0.01f);
}

TEST_F(GameCameraControlTest, AMapWithoutACameraAreaKeepsTheViewOverTheTerrain) {
  // The pick rays come from the camera itself (no engine here): beyond the terrain's edge every
  // corner of the view lies outside the world, and the camera is pushed back towards it.
  cvar::s_debug().SetBool(false);
  const PickingServices saved = GetPickingServices();
  PickingServices picks = saved;
  picks.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    gTestCamera->GetPosition(position);
    rotation = VisMath_cl::EulerToMatrix(gTestCamera->GetOrientation());
    return true;
  };
  SetPickingServices(picks);
  ASSERT_LT(gScene->GetAreaPolygon().GetVertexCount(), 3);
  Game::CameraInput in;
  in.screenWidth = 800.0f;
  in.screenHeight = 600.0f;
  in.cursorX = 400.0f;
  in.cursorY = 300.0f;
  camera->MoveToZoom(40000.0f, 30000.0f, 1000.0f, false);
  for (int frame = 0; frame < 200; ++frame) gGame->UpdateCamera(0.05f, in);
  SetPickingServices(saved);
  const VisVector_cl& p = camera->GetPositionRef();
  EXPECT_LT(p.x, 16384.0f);
  EXPECT_LT(p.y, 16384.0f);
  EXPECT_GT(p.x, -16384.0f);
  EXPECT_GT(p.y, -16384.0f);
  // Switched off, the area holds nothing back.
  gScene->mMapBoundsBlockCamera = false;
  camera->MoveToZoom(40000.0f, 30000.0f, 1000.0f, false);
  gGame->UpdateCamera(0.05f, in);
  EXPECT_FLOAT_EQ(camera->GetPositionRef().x, 40000.0f);
}

TEST_F(GameCameraControlTest, AFlatViewWhoseTopCornersSeeTheSkyStaysWhereItIs) {
  // Pitched 25 to 33 degrees (as a cut scene may leave it), the view's top corners look above the
  // horizon: their pick rays never come down to the floor, so they tell nothing about the area.
  // The camera stands in the middle of the map and no corner it sees lies outside.
  cvar::s_debug().SetBool(false);
  const PickingServices saved = GetPickingServices();
  PickingServices picks = saved;
  picks.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    gTestCamera->GetPosition(position);
    rotation = VisMath_cl::EulerToMatrix(gTestCamera->GetOrientation());
    return true;
  };
  SetPickingServices(picks);
  Game::CameraInput in;
  in.screenWidth = 800.0f;
  in.screenHeight = 600.0f;
  in.cursorX = 400.0f;
  in.cursorY = 300.0f;
  struct Case {
    float heading, pitch;
  };
  for (const Case c : {Case{47.0f, 28.0f}, Case{0.0f, 30.0f}, Case{135.0f, 25.0f}, Case{270.0f, 33.0f}}) {
    camera->SetOrientation(c.heading, c.pitch, 0.0f);
    camera->MoveToZoom(-1800.0f, -1400.0f, 1000.0f, false);
    for (int frame = 0; frame < 20; ++frame) gGame->UpdateCamera(0.05f, in);
    EXPECT_NEAR(camera->GetPositionRef().x, -1800.0f, 0.01f) << c.heading << " " << c.pitch;
    EXPECT_NEAR(camera->GetPositionRef().y, -1400.0f, 0.01f) << c.heading << " " << c.pitch;
  }
  SetPickingServices(saved);
}

TEST_F(GameCameraControlTest, CentringPutsTheCameraAtTheMiddleOfItsZoomRange) {
  float upper = 0.0f, lower = 0.0f;
  Game::ZoomLimits(camera->GetMaxHeight(), camera->GetMinHeight(), camera->GetMaxPitch(), camera->GetMinPitch(), 50.0f,
                   upper, lower);
  gGame->CenterCameraHeight();
  EXPECT_NEAR(camera->GetPositionRef().z, (upper + lower) * 0.5f, 0.5f);
}

}  // namespace
