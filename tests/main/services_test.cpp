// The services installed into the lower libraries' hooks reach the real
// services: physics for the world, the game entities and the cameras,
// graphics for the emitters, the world and the screen mode, input for the
// action contexts and the frame capture, the editor and the scene for the
// picking functions, the game screens for the game session.
#include "main/services.h"

#include <gtest/gtest.h>

#include "Game/controlscreens.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "app/actioncontext.h"
#include "app/cameramanager.h"
#include "app/emitter.h"
#include "app/framecapture.h"
#include "app/gameentity.h"
#include "app/physicsservices.h"
#include "app/picking.h"
#include "app/pickingservices.h"
#include "app/registrations/engineregistrations.h"
#include "app/vfreecamera.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "editor/editor.h"
#include "gfx/gamecamera.h"
#include "gfx/glhelper2d.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "input/inputmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "tests/app/enginelayerfixture.h"
#include "world/escene.h"

namespace {

class PlainContext : public ActionContext {
 public:
  PlainContext() : ActionContext("ServicesTest", "servicestest") {}
  void OnAction(int, float) override {}
};

class ServicesTest : public EngineLayerFixture {
 protected:
  void SetUp() override {
    EngineLayerFixture::SetUp();
    InstallServices();
  }
  void TearDown() override {
    EngineLayerFixture::TearDown();
    DestroyPhysics();
  }
  static PHWorld* PhysicsWorld() { return PHControl::GetInstance()->GetWorld(); }
};

TEST_F(ServicesTest, TheMapLoadSpansThePhysicsWorldOverTheWorld) {
  LoadTown();
  float box[6];
  Vision::World.GetWorldExtensions(box[0], box[1], box[2], box[3], box[4], box[5]);
  const PHWorld* physics = PhysicsWorld();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(physics->GetBoundsMinimum()[i], box[i]) << i;
    EXPECT_FLOAT_EQ(physics->GetBoundsMaximum()[i], box[3 + i]) << i;
  }
  EXPECT_FLOAT_EQ(physics->GetBoundsMinimum()[0], -1000.0f);
  EXPECT_TRUE(physics->HasGrid());
}

TEST_F(ServicesTest, TheMapLoadGivesThePhysicsWorldTheMapsGeometryAndItsStaticModels) {
  LoadTown();
  PHWorld* physics = PhysicsWorld();
  ASSERT_NE(physics->GetWorldCollisionMesh(), nullptr);
  EXPECT_GT(physics->GetWorldCollisionMesh()->GetNumTriangles(), 0);
  struct Case {
    const char* what;
    VisVector_cl start, end;
    bool ordinary;  // the ordinary trace filter, else none
    bool hits;
    VisVector_cl hit;
    bool object;  // a collision object was hit, not the world mesh
  } cases[] = {
      // The grass surface has collision mode 4, which ordinary traces pass through.
      {"the grass ground", {100, 100, 500}, {100, 100, -500}, true, false, {}, false},
      {"the grass ground, unfiltered", {100, 100, 500}, {100, 100, -500}, false, true, {100, 100, 0}, false},
      {"the stone platform", {300, 300, 500}, {300, 300, -500}, true, true, {300, 300, 100}, false},
      {"the double-sided wall's front", {-700, 0, 50}, {-500, 0, 50}, true, true, {-600, 0, 50}, false},
      {"the double-sided wall's back", {-500, 0, 50}, {-700, 0, 50}, true, true, {-600, 0, 50}, false},
      {"the static crate's model", {-500, 0, 50}, {-200, 0, 50}, true, true, {-350, 0, 50}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PHTraceResult result;
    ASSERT_EQ(physics->TraceLine(c.start, c.end, false, result, nullptr, nullptr, 3, false, c.ordinary, false), c.hits);
    if (!c.hits) continue;
    EXPECT_TRUE(result.hitPoint.IsEqual(c.hit, 1e-2f));
    EXPECT_EQ(result.hitObject != nullptr, c.object);
  }
}

TEST_F(ServicesTest, FreeCamerasGetAPhysicsSphereInThePhysicsWorldAndFly) {
  LoadTown();
  const int before = PhysicsWorld()->GetNumCollisionObjects();
  auto* camera = new VFreeCamera();
  ASSERT_TRUE(CameraManager::GetInstance()->AddCamera("Free", camera));
  CameraManager::GetInstance()->ReInitAll();
  PHObject* sphere = camera->GetPhysicsObject();
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(PhysicsWorld()->GetNumCollisionObjects(), before + 1);
  EXPECT_EQ(sphere->GetCollisionMode(), 16);  // cam_collisions is on
  cvar::cam_collisions().SetBool(false);
  EXPECT_EQ(sphere->GetCollisionMode(), 23);
  cvar::cam_collisions().SetBool(true);
  EXPECT_EQ(sphere->GetCollisionMode(), 16);
  camera->SetPosition(VisVector_cl(10, 20, 30));
  EXPECT_EQ(sphere->GetPosition(), VisVector_cl(10, 20, 30));
  // A velocity moves the sphere with the physics steps, without gravity.
  VisVector_cl position;
  GetPhysicsServices().setVelocity(sphere, VisVector_cl(100, 0, 0), position);
  EXPECT_EQ(position, VisVector_cl(10, 20, 30));
  PHControl::GetInstance()->StepOnce();
  PHControl::GetInstance()->StepOnce();
  EXPECT_NEAR(sphere->GetPosition().x, 16.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sphere->GetPosition().z, 30.0f);
}

TEST_F(ServicesTest, AGameEntityGetsACollisionObjectOfItsModel) {
  LoadTown();
  auto* modelled = dynamic_cast<GameEntity_cl*>(
      VWorld::GetInstance()->CreateEntity("GameEntity_cl", VisVector_cl(50, 60, 0), nullptr, "box.v3o", nullptr));
  ASSERT_NE(modelled, nullptr);
  auto* object = static_cast<PHCollisionObject*>(modelled->GetPhysicsObject());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetWorld(), PHControl::GetInstance()->GetWorld());
  EXPECT_STREQ(object->GetTypeName().c_str(), "GameEntity_cl");
  // The box model spans -50 to 50 in x and y and 0 to 100 in z: its centre is the object's position.
  EXPECT_TRUE(object->GetPosition().IsEqual(VisVector_cl(50, 60, 50), 1e-3f));
  EXPECT_FLOAT_EQ(object->GetBoxLength(), 100.0f);
  // It is active from the start: traces meet it.
  PHTraceResult result;
  ASSERT_TRUE(PhysicsWorld()->TraceLine(VisVector_cl(50, -100, 50), VisVector_cl(50, 200, 50), false, result));
  EXPECT_EQ(result.hitObject, object);
  EXPECT_TRUE(result.hitPoint.IsEqual(VisVector_cl(50, 10, 50), 1e-2f));
  Vision::Game.RemoveEntity(modelled);
}

TEST_F(ServicesTest, AScreenModeChangeSizesThe2DDrawing) {
  cvar::r_xres().SetInt(1024);
  cvar::r_yres().SetInt(768);
  EXPECT_TRUE(wrapper->ChangeScreenMode());
  EXPECT_FLOAT_EQ(GLHelper2D::GetInstance()->GetScreenWidth(), 1024.0f);
  EXPECT_FLOAT_EQ(GLHelper2D::GetInstance()->GetScreenHeight(), 768.0f);
}

TEST_F(ServicesTest, EmittersAskTheParticleManager) {
  // A missing emitter file still gives a live effect, one without layers, at the emitter.
  auto* emitter = dynamic_cast<Emitter_cl*>(
      VWorld::GetInstance()->CreateEntity("Emitter_cl", VisVector_cl(1, 2, 3), nullptr, nullptr, "EmitterFile=smoke"));
  ASSERT_NE(emitter, nullptr);
  ASSERT_NE(emitter->GetEffect(), nullptr);
  EXPECT_TRUE(ParticleManager::GetInstance()->IsLive(emitter->GetEffect()));
  EXPECT_EQ(emitter->GetEffect()->GetLayerCount(), 0);
  EXPECT_EQ(emitter->GetEffect()->GetPosition(), VisVector_cl(1, 2, 3));
  Vision::Game.RemoveEntity(emitter);
}

TEST_F(ServicesTest, ContextsAndTheFrameCaptureUseTheInputManager) {
  PlainContext context;
  context.Activate();
  EXPECT_EQ(InputManager::GetInstance()->GetCurrentContextName(), "servicestest");
  cvar::z4_moviefps().SetFloat(20.0f);
  cvar::z4_moviepath().SetString("save:movie");
  FrameCapture capture;
  InputManager::GetInstance()->SetKeyDown('D', true);
  capture.Capture();
  EXPECT_EQ(capture.GetFrameCounter(), 1);
  EXPECT_EQ(Vision::Timer.GetForcedFrameRate(), 20);
  InputManager::GetInstance()->SetKeyDown('D', false);
  capture.Capture();
  EXPECT_EQ(capture.GetFrameCounter(), 1);
  EXPECT_EQ(Vision::Timer.GetForcedFrameRate(), 0);
}

TEST_F(ServicesTest, PickingAsksTheGameTheEditorAndTheScene) {
  const PickingServices& picking = GetPickingServices();
  ASSERT_NE(picking.pickCamera, nullptr);
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  EXPECT_FALSE(picking.pickCamera(position, rotation));  // no game
  EXPECT_EQ(picking.drawLine, &DrawLine3DXYZ);
  ASSERT_NE(picking.floorHeight, nullptr);
  EXPECT_FLOAT_EQ(picking.floorHeight(VisVector_cl(1, 2, 3)), 0.0f);  // no scene
}

// A strategy camera keeps its zoom over the floor, not its height, in its own position: the pick
// ray starts where the view is drawn from, the camera's entity.
TEST_F(ServicesTest, ThePickRayStartsWhereTheGameCameraDrawsFrom) {
  LoadTown();
  auto* camera = new GameCamera();
  ASSERT_TRUE(CameraManager::GetInstance()->AddCamera(BLString("SceneCamera"), camera));
  camera->ReInit();
  camera->SetActive(true);
  gScene = new EScene();
  gGame = new VI3::Game();
  ASSERT_EQ(gScene->GetCamera(), camera);
  camera->SetOrientation(0.0f, 40.0f, 0.0f);
  camera->MoveToZoom(100.0f, 200.0f, 1800.0f, false);
  ASSERT_NE(camera->GetEntity(), nullptr);
  const VisVector_cl drawn = camera->GetEntity()->GetPosition();
  ASSERT_GT(drawn.z, 1800.0f);  // the camera's lowest height lies above the floor
  VisVector_cl position, start, end;
  VisMatrix3x3_cl rotation;
  ASSERT_TRUE(GetPickingServices().pickCamera(position, rotation));
  EXPECT_FLOAT_EQ(position.x, 100.0f);
  EXPECT_FLOAT_EQ(position.y, 200.0f);
  EXPECT_FLOAT_EQ(position.z, drawn.z);
  GetPickRay(400.0f, 300.0f, start, end);
  EXPECT_FLOAT_EQ(start.z, drawn.z);
  delete gGame;
  gGame = nullptr;
  delete gScene;
  gScene = nullptr;
}

TEST(ScreenServicesWiringTest, TheSessionReachesTheMainMenuAndTheLoadingScreen) {
  InstallServices();
  const ScreenServices& screens = GetScreenServices();
  unsigned char buffer[CVi3MainMenu::kThumbnailBytes];
  int width = 0, height = 0, bytes = 0;
  EXPECT_EQ(screens.saveScreenshotToBuffer(buffer, width, height, bytes), -1);  // no main menu
  screens.showLoadingScreen(1, 2);  // nor a loading screen: nothing happens
  screens.closeLoadingScreen();
  ASSERT_TRUE(CreateMainMenu());
  ASSERT_NE(gLoadingScreen, nullptr);
  EXPECT_EQ(screens.saveScreenshotToBuffer(buffer, width, height, bytes), -1);  // no screen picture yet
  // Without a running interface the page loads but opens nowhere.
  screens.showLoadingScreen(1, 2);
  EXPECT_EQ(gLoadingScreen->GetBackgroundFile(), BLWString(u"mod:ui/game/loading/bg_m01.dds"));
  screens.setLoadingScreenTitle(BLWString(u"title"), BLWString(u"date"));
  screens.closeLoadingScreen();
  EXPECT_FALSE(gLoadingScreen->IsShown());
  screens.showNotice("ID_GAME_IS_SAVED");
  screens.closeNotice();
  screens.showChatMessage(u"\u0001", u"text");
  ShutdownUserInterface();
}

TEST(ScreenServicesWiringTest, TheMultiplayerScreensAreWired) {
  InstallServices();
  const ScreenServices& screens = GetScreenServices();
  ASSERT_NE(screens.addServer, nullptr);
  ASSERT_NE(GetControlScreenServices().openChatInput, nullptr);
  // No screen open, no interface: the answer and the chat key change nothing.
  ServerListEntry entry;
  entry.address = "10.0.0.1";
  screens.addServer(entry);
  GetControlScreenServices().openChatInput();
  screens.resetSessionWindows();
}

}  // namespace
