// The Camera namespace of the script API called from scripts: the game
// camera's placement, restriction square, angles and limits, the camera
// control's switches, the scene's flights and locations, and the running
// mission's cutscene camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/cameracontrol.h"
#include "Game/ecutscene.h"
#include "Scripting/camera.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "tests/Scripting/scriptworld.h"
#include "world/cameraflight.h"
#include "world/escene.h"

namespace {

// Calls the script API's Camera functions from a one-process script and checks what they did to a
// real GameCamera, the camera control, the scene's flight list and the mission's cutscene. Eval
// and EvalReal run an expression inside the process pid, and the API finds the camera through the
// currentCamera entry of GetGfxServices(). That entry is a lambda that captures nothing, so it
// reads this global, which has to be set while a test runs. Camera control and graphics services
// are shared by the whole process, so the fixture puts both back after each test.
GameCamera* gScriptTestCamera = nullptr;

// The fixture owns the camera; gScriptTestCamera is a second, non-owning pointer to the same
// object for the installed entry.
class CameraScriptTest : public ScriptWorldFixture {
 protected:
  void SetUp() override {
    ScriptWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    ResetCameraControl();
    // The whole table is copied before the entry below is replaced, so TearDown can write it back
    // in one assignment.
    mSavedGfx = GetGfxServices();
    camera = new GameCamera();
    gScriptTestCamera = camera;
    GetGfxServices().currentCamera = [] { return gScriptTestCamera; };
    camera->SetFreeHeight(true);
    // The checks read the camera straight after each call, without letting any time pass, so
    // easing is switched off.
    camera->SetEasing(false);
    camera->SetOrientation(0.0f, 50.0f, 0.0f);
    // The start values are markers for "nothing was written": an API call that leaves its output
    // arguments alone keeps a, b and c at -1 and v at (7, 7, 7).
    pid = Start("camera.script", "float a = -1, b = -1, c = -1;\nVector v(7, 7, 7);\n");
    ASSERT_GT(pid, 0) << console.All();
  }
  void TearDown() override {
    // The services go back before the camera is deleted, so the entry can no longer hand out a
    // pointer to a dead object.
    GetGfxServices() = mSavedGfx;
    gScriptTestCamera = nullptr;
    delete camera;
    camera = nullptr;
    ResetCameraControl();
    ScriptWorldFixture::TearDown();
  }
  VisVector_cl Position() const {
    VisVector_cl p;
    camera->GetPosition(p);
    return p;
  }

  GameCamera* camera = nullptr;
  GfxServices mSavedGfx;
  int pid = 0;
};

TEST_F(CameraScriptTest, RestrictKeepsTheCameraAroundWhereSetPutIt) {
  Eval(pid, "Camera::Set(Vector(1000, 2000, 1500))");
  // The resulting position is read back and used as the reference, because the height is not
  // assumed to be the 1500 asked for.
  const VisVector_cl centre = Position();
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "Camera::Get().x")), centre.x);
  EXPECT_FLOAT_EQ(static_cast<float>(EvalReal(pid, "Camera::Get().z")), centre.z);
  // Inside the square: not moved.
  camera->MoveTo(1100.0f, 1950.0f, centre.z, false);
  Eval(pid, "Camera::Restrict(500)");
  EXPECT_FLOAT_EQ(Position().x, 1100.0f);
  EXPECT_FLOAT_EQ(Position().y, 1950.0f);
  // Outside: clamped to the square, the height back to the centre's.
  camera->MoveTo(3000.0f, 0.0f, centre.z + 300.0f, false);
  Eval(pid, "Camera::Restrict(500)");
  // Around the centre (1000, 2000) a value of 500 allows x from 500 to 1500 and y from 1500 to
  // 2500, so (3000, 0) ends at (1500, 1500).
  EXPECT_FLOAT_EQ(Position().x, 1500.0f);
  EXPECT_FLOAT_EQ(Position().y, 1500.0f);
  EXPECT_FLOAT_EQ(Position().z, centre.z);
  // 0: back at the centre.
  Eval(pid, "Camera::Restrict()");
  // Without an argument the square has no size, and the camera goes from (1500, 1500) back to
  // (1000, 2000).
  EXPECT_FLOAT_EQ(Position().x, centre.x);
  EXPECT_FLOAT_EQ(Position().y, centre.y);
  // A position that is not finite is refused.
  Eval(pid, "Camera::Set(Vector(__builtin_nanf(\"\"), 0, 0))");
  // A NaN that had been taken over would fail here, since NaN compares equal to nothing.
  EXPECT_FLOAT_EQ(Position().x, centre.x);
}

TEST_F(CameraScriptTest, AnglesAndLimits) {
  // The two calls order the outer angles differently: (30, 45, 5) comes back as a = 5, b = 45, c =
  // 30.
  Eval(pid, "Camera::SetRotation(30, 45, 5)");
  Eval(pid, "Camera::GetRotation(a, b, c)");
  // roll_ takes the third angle, yaw_ the first.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "a"), 5.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "b"), 45.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "c"), 30.0);
  // The four values differ, so a getter that answers with another limit's value is caught.
  const struct {
    const char* set;
    const char* get;
    double value;
  } limits[] = {{"SetMinCamZ", "GetMinCamZ", 321}, {"SetMaxCamZ", "GetMaxCamZ", 4321},
                {"SetMinCamPitch", "GetMinCamPitch", 12}, {"SetMaxCamPitch", "GetMaxCamPitch", 77}};
  for (const auto& l : limits) {
    Eval(pid, std::string("Camera::") + l.set + "(" + std::to_string(l.value) + ")");
    EXPECT_DOUBLE_EQ(EvalReal(pid, std::string("Camera::") + l.get + "()"), l.value) << l.get;
  }
  // Asking the camera itself shows that the limits reached it and are not merely remembered on the
  // script's side.
  EXPECT_FLOAT_EQ(camera->GetMinPitch(), 12.0f);
  EXPECT_FLOAT_EQ(camera->GetMaxHeight(), 4321.0f);
}

TEST_F(CameraScriptTest, ControlSwitchesAndTheEmptyLocks) {
  CameraControl& control = GetCameraControl();
  // Speeds other than zero make a switch that stops the motion distinguishable from one that
  // leaves it alone.
  control.forwardSpeed = 3.0f;
  control.yawSpeed = 2.0f;
  Eval(pid, "Camera::LockCameraMovement(), Camera::LockCameraRotation(), Camera::LockCameraZoom()");
  Eval(pid, "Camera::UnlockCameraMovement(), Camera::UnlockCameraRotation(), Camera::UnlockCameraZoom()");
  EXPECT_TRUE(control.xyMovement && control.zMovement && control.rotation && control.entryPoint);
  EXPECT_EQ(control.forwardSpeed, 3.0f) << "the locks change nothing";
  // Switching off the xy movement also clears entryPoint and stops the forward motion.
  // EnableEntryPoint then brings back entryPoint alone.
  Eval(pid, "Camera::DisableCameraXYMovement()");
  EXPECT_FALSE(control.xyMovement);
  EXPECT_FALSE(control.entryPoint);
  EXPECT_EQ(control.forwardSpeed, 0.0f);
  Eval(pid, "Camera::EnableEntryPoint()");
  EXPECT_TRUE(control.entryPoint);
  EXPECT_FALSE(control.xyMovement);
  Eval(pid, "Camera::DisableCameraRotation()");
  EXPECT_FALSE(control.rotation);
  EXPECT_EQ(control.yawSpeed, 0.0f);
  Eval(pid, "Camera::DisableCameraZMovement()");
  EXPECT_FALSE(control.zMovement);
  Eval(pid, "Camera::EnableCameraXYMovement(), Camera::EnableCameraZMovement(), Camera::EnableCameraRotation()");
  // entryPoint has been on again since EnableEntryPoint, so for that flag this only shows that the
  // enabling calls leave it on.
  EXPECT_TRUE(control.xyMovement && control.zMovement && control.rotation && control.entryPoint);
}

TEST_F(CameraScriptTest, FlightsAndLocations) {
  EXPECT_EQ(EvalInt(pid, "Camera::IsCameraTransitioning()"), 0);
  // An unknown location leaves the script's variables.
  Eval(pid, "Camera::GetTransition(\"nowhere\", v, a, b, c)");
  // 7 + (-1) = 6: neither v nor a was written.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "v.x + a"), 6.0);
  CameraFlight* location = gScene->AddCameraLocation(BLString("Yard"));
  location->mTargetPosition = VisVector_cl(10.0f, 20.0f, 30.0f);
  location->mTargetOrientation = VisVector_cl(90.0f, 40.0f, 2.0f);
  // The location was added as "Yard" and is found as "yard", so the case of the name does not
  // matter.
  Eval(pid, "Camera::GetTransition(\"yard\", v, a, b, c)");
  EXPECT_DOUBLE_EQ(EvalReal(pid, "v.x + v.y + v.z"), 60.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "a"), 90.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "b"), 40.0);
  EXPECT_DOUBLE_EQ(EvalReal(pid, "c"), 2.0);

  // A level line of sight meets no height: no flight.
  const int before = gScene->mFlights.GetCount();
  Eval(pid, "Camera::StartTransition(Vector(0, 0, 1000), 200.0f, 0.0f, 0.0f, 0.0f, 2.0f)");
  EXPECT_EQ(gScene->mFlights.GetCount(), before);
  // Looking down at 45 degrees along x from a height of 1000: 800 lower lies 800 further.
  Eval(pid, "Camera::StartTransition(Vector(0, 0, 1000), 200.0f, 0.0f, 45.0f, 0.0f, 2.0f)");
  ASSERT_EQ(gScene->mFlights.GetCount(), before + 1);
  // New flights are appended, so the tail is the one just started. The pointer has to be fetched
  // again after the next start.
  const CameraFlight* flight = gScene->mFlights.GetTail()->value;
  // The line drops from 1000 to 200, which is 800, and at 45 degrees it covers 800 / tan(45) = 800
  // along x. The tolerance leaves room for rounding in the trigonometry.
  EXPECT_NEAR(flight->mTargetPosition.x, 800.0f, 0.01f);
  EXPECT_NEAR(flight->mTargetPosition.y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(flight->mTargetPosition.z, 200.0f);
  EXPECT_FLOAT_EQ(flight->mTargetOrientation.y, 45.0f);
  EXPECT_FLOAT_EQ(flight->mDuration, 2.0f);
  // This form has no target height: the vector itself is the destination, followed by the three
  // angles and the duration of 4.
  Eval(pid, "Camera::StartTransition(Vector(5, 6, 7), 10.0f, 20.0f, 30.0f, 4.0f)");
  ASSERT_EQ(gScene->mFlights.GetCount(), before + 2);
  flight = gScene->mFlights.GetTail()->value;
  EXPECT_FLOAT_EQ(flight->mTargetPosition.x, 5.0f);
  EXPECT_FLOAT_EQ(flight->mTargetOrientation.x, 10.0f);
  EXPECT_FLOAT_EQ(flight->mTargetOrientation.z, 30.0f);
  // The default flags: smooth at the end, not at the start.
  EXPECT_GT(flight->mEaseOut, 0.0f);
  EXPECT_EQ(flight->mEaseIn, 0.0f);
}

TEST_F(CameraScriptTest, CutsceneMembersNeedAMission) {
  // No mission: nothing happens, the queries are false.
  Eval(pid, "Camera::StartCamShake(2.0f, 5.0f)");
  Eval(pid, "Camera::GetDirection(a, b, c)");
  // Still -1 - 1 - 1 = -3, so GetDirection wrote nothing.
  EXPECT_DOUBLE_EQ(EvalReal(pid, "a + b + c"), -3.0);
  EXPECT_EQ(EvalInt(pid, "Camera::IsMoving() || Camera::IsRotating()"), 0);
  // The calls above have to come before this one, since from here on there is a mission whose
  // cutscene they would act on.
  ECutScene* cut = Mission()->GetCutScene();
  ASSERT_NE(cut, nullptr);
  Eval(pid, "Camera::SetShakingEnabled(true)");
  Eval(pid, "Camera::StartCamShake(2.0f, 5.0f)");
  EXPECT_FLOAT_EQ(cut->GetShakeDuration(), 2.0f);
  EXPECT_FLOAT_EQ(cut->GetShakeStrength(), 5.0f);
  Eval(pid, "Camera::Rotate(10)");
  // The expected value comes from the cutscene itself, so the check is that script and cutscene
  // agree, whichever answer that is.
  EXPECT_EQ(EvalInt(pid, "Camera::IsRotating()"), cut->IsRotating() ? 1 : 0);
  // A null object ends looking at one; a null path name moves nothing.
  Eval(pid, "Camera::LookAtTarget(nullptr)");
  Eval(pid, "Camera::FollowTarget(nullptr, Vector(0, 0, 0))");
  // The cast gives the null the type of a path name, so the form of Move that takes a name is the
  // one called.
  Eval(pid, "Camera::Move((const char*)nullptr)");
  EXPECT_FALSE(cut->IsPathMoving());
}

}  // namespace
