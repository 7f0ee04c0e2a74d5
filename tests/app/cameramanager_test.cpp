/*
 * Exercises cameras and their manager on the null-backend engine with fake physics. A camera is
 * filed under a name, gets its engine entity through ReInit, ReInitAll, activation or a map load,
 * and is attached to the engine camera while it is active. Tests that need an entity load the map
 * "town" first, because a camera made without a world has none. Renderer, timer, console variables
 * and the smoothed velocity of free cameras are shared state, so tests that change them put them
 * back or reset them.
 */
#include "app/cameramanager.h"

#include <gtest/gtest.h>

#include "app/registrations/engineregistrations.h"
#include "app/vcamentity.h"
#include "app/vcamera.h"
#include "app/vfreecamera.h"
#include "engine/core/vmodule.h"
#include "tests/app/enginelayerfixture.h"

// A trigger that counts the messages it gets.
constinit VModule gCameraTestModule("CameraTests");
class Trigger_cl : public VisBaseEntity_cl {
  V_DECLARE_CLASS(Trigger_cl)
 public:
  void MessageFunction(int id, intptr_t a, intptr_t b) override {
    // Only a message with id 0 and two zero parameters counts, so other messages sent to the
    // entity do not disturb the number.
    if (id == 0 && a == 0 && b == 0) ++fired;
  }
  int fired = 0;
};
// The class belongs to this test's own module. It can be created by name once that module is
// registered, which the trigger test does itself.
V_REGISTER_CLASS(Trigger_cl, VisBaseEntity_cl, &gCameraTestModule)

namespace {

class CameraTest : public EngineLayerFixture {
 protected:
  void SetUp() override {
    EngineLayerFixture::SetUp();
    // Fetched again for each test, because the singleton can be destroyed, as the last test does,
    // and a kept pointer would then dangle.
    manager = CameraManager::GetInstance();
  }
  // A camera filed under the name.
  template <class T>
  T* Add(const char* name) {
    // After a successful AddCamera the manager owns the camera, so tests must not delete what Add
    // returns.
    auto* camera = new T();
    // EXPECT and not ASSERT, because a gtest ASSERT leaves with a plain return and does not
    // compile in a function that returns a value.
    EXPECT_TRUE(manager->AddCamera(name, camera));
    return camera;
  }
  CameraManager* manager = nullptr;
};

TEST_F(CameraTest, CamerasAreNumberedInCreationOrder) {
  VCamera first;
  VCamera second;
  // The number may already have moved on through cameras made by earlier tests, so it is read from
  // the first name and not expected to be fixed. The 6 skips "Camera": if the first is "Camera7",
  // n is 7 and the second must be "Camera8".
  const int n = std::atoi(first.GetName().c_str() + 6);
  EXPECT_EQ(std::string(first.GetName().c_str()).substr(0, 6), "Camera");
  EXPECT_EQ(second.GetName(), BLString::Printf("Camera%i", n + 1));
}

TEST_F(CameraTest, NamesAreTakenOnce) {
  VCamera* free = Add<VFreeCamera>("Free");
  auto* other = new VFreeCamera();
  // Names ignore case, so "free" collides with "Free" and the lookup of "FREE" below finds the
  // same camera.
  EXPECT_FALSE(manager->AddCamera("free", other));
  // A refused camera stays with the caller, who has to delete it.
  delete other;
  EXPECT_EQ(manager->FindCamera("FREE"), free);
  EXPECT_EQ(manager->GetCameraCount(), 1);
}

TEST_F(CameraTest, FreeCamerasAreMadeOncePerName) {
  VCamera* free = manager->AddFreeCamera("Free");
  ASSERT_NE(free, nullptr);
  EXPECT_NE(dynamic_cast<VFreeCamera*>(free), nullptr);
  EXPECT_EQ(free->GetEntity(), nullptr);  // no world yet
  // Unlike AddCamera, which refuses a taken name, AddFreeCamera hands back the camera already
  // filed under it, again without regard to case.
  EXPECT_EQ(manager->AddFreeCamera("free"), free);
  EXPECT_EQ(manager->GetCameraCount(), 1);
  LoadTown();
  VCamera* fly = manager->AddFreeCamera("Fly");
  ASSERT_NE(fly, nullptr);
  // With a world loaded, the new free camera has its entity at once, without a call to ReInit.
  EXPECT_NE(fly->GetEntity(), nullptr);
}

TEST_F(CameraTest, SwitchingKeepsOneActiveCameraOnTheEngineCamera) {
  LoadTown();
  VCamera* a = Add<VCamera>("a");
  VCamera* b = Add<VCamera>("b");
  manager->SetActiveCamera(a);
  EXPECT_TRUE(a->IsActive());
  ASSERT_NE(a->GetEntity(), nullptr);
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), a->GetEntity());
  // Activating an active camera changes nothing.
  VisBaseEntity_cl* entity = a->GetEntity();
  // The entity pointer is compared before and after, because a second activation that made a new
  // entity would leave the engine camera attached to the old one.
  a->SetActive(true);
  EXPECT_EQ(a->GetEntity(), entity);
  EXPECT_EQ(manager->GetActiveCamera(), a);

  // The camera that comes takes the engine camera from the one that goes.
  b->SetActive(true);
  EXPECT_FALSE(a->IsActive());
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(manager->GetActiveCamera(), b);
  ASSERT_NE(b->GetEntity(), nullptr);
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), b->GetEntity());

  manager->SetActiveCamera(a);
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), a->GetEntity());

  // Switching off the active camera leaves no successor: the manager's pointer is cleared and the
  // engine camera is detached.
  a->SetActive(false);
  EXPECT_EQ(manager->GetActiveCamera(), nullptr);
  EXPECT_EQ(Vision::Camera.GetAttachedEntity(), nullptr);
  // Null is a valid argument, also when no camera is active.
  manager->SetActiveCamera(nullptr);
  EXPECT_EQ(manager->GetActiveCamera(), nullptr);
}

TEST_F(CameraTest, AnInactiveCameraKeepsItsPlaceUntilActivated) {
  LoadTown();
  VCamera* camera = Add<VCamera>("c");
  // ReInit gives the camera an entity without activating it, which is the state this test needs.
  camera->ReInit();
  ASSERT_NE(camera->GetEntity(), nullptr);
  camera->SetPosition(VisVector_cl(10, 20, 30));
  camera->SetOrientation(90, 0, 0);
  // While the camera is inactive the new place is held in the camera only. The entity stays at the
  // origin and the direction stays zero until SetActive(true) passes both on.
  EXPECT_EQ(camera->GetEntity()->GetPosition(), VisVector_cl());
  EXPECT_EQ(camera->GetDirection(), VisVector_cl());
  camera->SetActive(true);
  EXPECT_EQ(camera->GetEntity()->GetPosition(), VisVector_cl(10, 20, 30));
  // A first angle of 90 degrees turns the view to the positive y axis. The tolerance is needed
  // because sine and cosine of 90 degrees are not exact in float.
  EXPECT_TRUE(camera->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-5f));
  EXPECT_TRUE(Vision::Camera.GetPosition().IsEqual(VisVector_cl(10, 20, 30), 1e-4f));
  // Turning goes through the position-setting form of the class.
  camera->AddOrientation(90, 0, 0);
  // 90 + 90 = 180 degrees, so the view now points along negative x.
  EXPECT_TRUE(camera->GetDirection().IsEqual(VisVector_cl(-1, 0, 0), 1e-5f));
}

// Callers get a zero matrix here, not an identity, so multiplying by it collapses every vector to
// zero.
TEST_F(CameraTest, WithoutAnEntityTheRotationIsZero) {
  VCamera camera;
  VisMatrix3x3_cl zero;
  zero.SetZero();
  EXPECT_EQ(camera.GetRotationMatrix(), zero);
}

TEST_F(CameraTest, AMapLoadGivesEveryCameraANewEntity) {
  LoadTown();
  VFreeCamera* free = Add<VFreeCamera>("Free");
  VCamera* plain = Add<VCamera>("plain");
  manager->ReInitAll();
  ASSERT_NE(free->GetEntity(), nullptr);
  ASSERT_NE(plain->GetEntity(), nullptr);
  // Camera entities report the base game entity's type.
  EXPECT_STREQ(free->GetEntity()->GetClassTypeName(), "BaseGameEntity_cl");
  // The class name is the same for both kinds of camera, so only the cast tells them apart: the
  // free camera gets a VCamEntity, the plain one does not.
  EXPECT_NE(dynamic_cast<VCamEntity*>(free->GetEntity()), nullptr);
  EXPECT_EQ(dynamic_cast<VCamEntity*>(plain->GetEntity()), nullptr);
  PHObject* sphere = free->GetPhysicsObject();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(FakePhysics::Of(sphere)->radius, VCamEntity::kSphereRadius);
  EXPECT_EQ(FakePhysics::Of(sphere)->collisionMode, 16);  // cam_collisions is on
  EXPECT_EQ(free->GetEntity()->GetTraceAccuracy(), 0);

  // The engine drops the entities with the old world; the cameras forget them and get new ones.
  LoadTown();
  ASSERT_NE(free->GetEntity(), nullptr);
  ASSERT_NE(plain->GetEntity(), nullptr);
  EXPECT_NE(free->GetPhysicsObject(), nullptr);
  // The entity is removed behind the camera's back. The camera must notice and return null, or its
  // pointer would lead to a deleted entity.
  Vision::Game.RemoveEntity(plain->GetEntity());
  EXPECT_EQ(plain->GetEntity(), nullptr);
}

TEST_F(CameraTest, CollisionSettingSwitchesEveryFreeCamera) {
  LoadTown();
  VFreeCamera* one = Add<VFreeCamera>("one");
  VFreeCamera* two = Add<VFreeCamera>("two");
  manager->ReInitAll();
  // The change of the variable reaches the spheres of existing cameras directly, with no ReInit in
  // between: mode 23 with collisions off, 16 with them on.
  cvar::cam_collisions().SetBool(false);
  EXPECT_EQ(FakePhysics::Of(one->GetPhysicsObject())->collisionMode, 23);
  EXPECT_EQ(FakePhysics::Of(two->GetPhysicsObject())->collisionMode, 23);
  // A new entity keeps the setting.
  one->ReInit();
  EXPECT_EQ(FakePhysics::Of(one->GetPhysicsObject())->collisionMode, 23);
  cvar::cam_collisions().SetBool(true);
  EXPECT_EQ(FakePhysics::Of(one->GetPhysicsObject())->collisionMode, 16);
  EXPECT_TRUE(two->GetCollisions());
}

TEST_F(CameraTest, TheFreeCameraMovesThroughItsPhysicsSphere) {
  LoadTown();
  VFreeCamera* camera = Add<VFreeCamera>("fly");
  camera->ReInit();
  // The smoothed velocity is static and shared by the free cameras, so a remainder from an earlier
  // test could otherwise carry over into the Think below.
  VFreeCamera::ResetSmoothedVelocity();
  ASSERT_NE(camera->GetPhysicsObject(), nullptr);
  FakePhysicsObject* sphere = FakePhysics::Of(camera->GetPhysicsObject());
  camera->SetPosition(VisVector_cl(10, 20, 30));
  // Position and angles go straight through to the physics object, before any Think.
  EXPECT_EQ(sphere->position, VisVector_cl(10, 20, 30));
  camera->SetOrientation(VisVector_cl(5, 6, 7));
  EXPECT_EQ(sphere->angles, VisVector_cl(5, 6, 7));
  // A step moves the sphere; the camera takes the position physics answers.
  sphere->position = VisVector_cl(100, 0, 0);
  camera->Think();
  EXPECT_EQ(camera->GetPosition(), VisVector_cl(100, 0, 0));
}

TEST_F(CameraTest, RotationScalesWithThePerspectiveAndHoldsThePitch) {
  VFreeCamera loose;
  loose.Rotate(0, 100, 0);
  // The second angle is held between -80 and 80. From 0, +100 stops at 80; from there, -200 would
  // give -120 and stops at -80. Without an entity the angles are not scaled.
  EXPECT_FLOAT_EQ(loose.GetOrientation().y, 80.0f);
  loose.Rotate(0, -200, 0);
  EXPECT_FLOAT_EQ(loose.GetOrientation().y, -80.0f);
  loose.Rotate(30, 0, 5);
  EXPECT_FLOAT_EQ(loose.GetOrientation().x, 30.0f);

  LoadTown();
  VFreeCamera* placed = Add<VFreeCamera>("placed");
  placed->ReInit();
  ASSERT_NE(placed->GetEntity(), nullptr);
  placed->Rotate(0, 100, 0);
  // Once the camera has its entity, only half of the angle counts here: 100 becomes 50, which is
  // still below the limit of 80.
  EXPECT_FLOAT_EQ(placed->GetOrientation().y, 50.0f);
  // A zoomed view (twice the perspective value) turns half as fast.
  Vision::Renderer.SetPerspective(placed->GetPerspective() * 2);
  placed->Rotate(40, 0, 0);
  // The doubled perspective value halves the factor from 0.5 to 0.25, so 40 becomes 10.
  EXPECT_FLOAT_EQ(placed->GetOrientation().x, 10.0f);
  // The renderer is shared by the tests, so the zoomed value must not stay in it.
  Vision::Renderer.SetPerspective(160);
}

TEST_F(CameraTest, InertiaLimitsHowFastTheVelocityFollows) {
  LoadTown();
  VFreeCamera* camera = Add<VFreeCamera>("fly");
  camera->ReInit();
  camera->SetActive(true);
  VFreeCamera::ResetSmoothedVelocity();
  // A fixed rate of 10 frames a second makes each step 0.1 seconds long, so the expected values do
  // not depend on the machine.
  Vision::Timer.SetForcedFrameRate(10);
  Vision::Timer.Update();
  camera->SetVelocity(0, 1, 0);
  cvar::cam_inertia().SetBool(true);
  // The velocity may change by about 0.30303 in a frame of 0.1 seconds. Three frames bring it to
  // 0.90909; the fourth would pass the target of 1 and stops there, and the fifth holds it.
  const float expected[] = {0.30303f, 0.60606f, 0.90909f, 1.0f, 1.0f};
  for (float e : expected) {
    Vision::Timer.Update();
    camera->Think();
    EXPECT_NEAR(VFreeCamera::GetSmoothedVelocity().y, e, 1e-4f);
  }
  cvar::cam_inertia().SetBool(false);
  camera->SetVelocity(-2, 0, 0);
  Vision::Timer.Update();
  camera->Think();
  // Without inertia a single Think takes the velocity from 1 on y to -2 on x, with no steps in
  // between.
  EXPECT_EQ(VFreeCamera::GetSmoothedVelocity(), VisVector_cl(-2, 0, 0));
  // Inertia, frame rate and smoothed velocity outlive the test, so they are put back for the ones
  // that follow.
  cvar::cam_inertia().SetBool(true);
  Vision::Timer.SetForcedFrameRate(0);
  VFreeCamera::ResetSmoothedVelocity();
}

TEST_F(CameraTest, TheFlyingCameraSetsOffTriggersItTouches) {
  // This must come before CreateEntity, which looks the class up by name.
  ASSERT_TRUE(Vision::GetTypeManager()->RegisterModule(&gCameraTestModule));
  LoadTown();
  VFreeCamera* camera = Add<VFreeCamera>("fly");
  camera->ReInit();
  auto* trigger = static_cast<Trigger_cl*>(Vision::Game.CreateEntity("Trigger_cl", VisVector_cl()));
  ASSERT_NE(trigger, nullptr);
  VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
  CameraContact contact;
  contact.kind = 1;
  // The message carries the address of the contact record in its first parameter and the touched
  // entity in its second. The record is shared by all the messages below, and only its kind
  // changes.
  const auto record = reinterpret_cast<intptr_t>(&contact);
  VisBase_cl::SendMsg(camera->GetEntity(), VCamEntity::kContactMessage, record, reinterpret_cast<intptr_t>(trigger));
  EXPECT_EQ(trigger->fired, 1);
  contact.kind = 2;  // an ended contact sets nothing off
  VisBase_cl::SendMsg(camera->GetEntity(), VCamEntity::kContactMessage, record, reinterpret_cast<intptr_t>(trigger));
  contact.kind = 1;
  // An entity that is no trigger, a null entity and a null record must all be tolerated. The
  // trigger's count stays at 1 after them.
  VisBase_cl::SendMsg(camera->GetEntity(), VCamEntity::kContactMessage, record, reinterpret_cast<intptr_t>(plain));
  VisBase_cl::SendMsg(camera->GetEntity(), VCamEntity::kContactMessage, record, 0);
  VisBase_cl::SendMsg(camera->GetEntity(), VCamEntity::kContactMessage, 0, reinterpret_cast<intptr_t>(trigger));
  EXPECT_EQ(trigger->fired, 1);
  Vision::GetTypeManager()->UnregisterModule(&gCameraTestModule);
}

TEST_F(CameraTest, TheManagerTakesItsCamerasWithIt) {
  LoadTown();
  VCamera* camera = Add<VCamera>("gone");
  camera->SetActive(true);
  // Counted after activation, so that the camera's own entity is included and its loss shows as
  // exactly one less.
  const int entities = Vision::Game.CountEntities();
  CameraManager::Destroy();
  EXPECT_EQ(Vision::Game.CountEntities(), entities - 1);
  // GetExisting is used because it can report that there is no manager, where GetInstance is the
  // call that supplies one.
  EXPECT_EQ(CameraManager::GetExisting(), nullptr);
}

}  // namespace
