// The world step with ODE: falling, resting, sleeping, limits, deferred
// changes and removal.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/visbaseentity.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "physics/phobjectlistener.h"
#include "tests/physics/physicsfixture.h"

namespace {

// Counts both sleep callbacks, so a test can tell one call per change of state from one call per
// step.
struct CountingListener : PHObjectListener {
  void OnPhysicsFrozen() override { ++frozen; }
  void OnPhysicsUnfrozen() override { ++unfrozen; }
  int frozen = 0;
  int unfrozen = 0;
};

using WorldStep = PhysicsTest;

TEST_F(WorldStep, ACrateFallsOntoTheFloorAndSleepsOnce) {
  Floor();
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 200));
  CountingListener listener;
  crate->SetSleepListener(&listener);
  world->AddPhysicsObject(crate);
  Steps(300);
  EXPECT_NEAR(crate->GetPosition().z, 5.0f, 0.1f);
  EXPECT_GT(crate->GetRestSteps(), 0u);
  EXPECT_EQ(listener.frozen, 1);
  EXPECT_EQ(listener.unfrozen, 0);
  // A sleeping crate gains one rest step per world step, so five more steps add exactly 5, and
  // falling asleep is not announced again.
  const uint32_t rest = crate->GetRestSteps();
  Steps(5);
  EXPECT_EQ(crate->GetRestSteps(), rest + 5) << "a sleeping object counts its rest steps";
  EXPECT_EQ(listener.frozen, 1);
}

TEST_F(WorldStep, GravityReachesOdeFiftyTimes) {
  // The world multiplies gravity by 50 before ODE sees it: 10 becomes 500, and 500 x 0.03 s gives
  // the speed of 15 expected below.
  ASSERT_TRUE(world->SetGravity(VisVector_cl(0, 0, -10)));
  // Up is the unit vector against gravity. Zero gravity has no direction, and up is then the zero
  // vector.
  EXPECT_EQ(world->GetUp(), VisVector_cl(0, 0, 1));
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 500));
  world->AddPhysicsObject(crate);
  Steps(1);
  // Two half steps of 0.015 s under 500 units per second squared.
  EXPECT_NEAR(crate->GetBody(0)->GetLinearVelocity().z, -15.0f, 0.01f);
  ASSERT_TRUE(world->SetGravity(VisVector_cl(0, 0, 0)));
  EXPECT_EQ(world->GetUp(), VisVector_cl(0, 0, 0));
  // A component that is not a number is refused, and the gravity set before, here zero, stays in
  // force.
  EXPECT_FALSE(world->SetGravity(VisVector_cl(0, 0, NAN)));
  EXPECT_EQ(world->GetGravity(), VisVector_cl(0, 0, 0));
  world->SetGravity(VisVector_cl(0, 0, -9.81f));
}

// The cases run in order on one world, so a refused size must still show the values of the last
// accepted one. Both results are cut, not rounded: 0.03f lies just below 0.03, so 29.999999 ms
// becomes 29, while 0.05f lies just above 0.05, so 19.9999997 steps per second become 19.
TEST_F(WorldStep, StepSizeKeepsWholeMillisecondsAndStepsPerSecond) {
  struct Case {
    float size;
    bool accepted;
    int ms, perSecond;
  } cases[] = {{0.03f, true, 29, 33}, {0.05f, true, 50, 19}, {0.0f, false, 50, 19}, {-1.0f, false, 50, 19},
               {NAN, false, 50, 19}, {0.0005f, true, 0, 1999}, {2.0f, false, 0, 1999}};
  for (const Case& c : cases) {
    EXPECT_EQ(world->SetStepSize(c.size), c.accepted) << c.size;
    EXPECT_EQ(world->GetStepMilliseconds(), c.ms) << c.size;
    EXPECT_EQ(world->GetStepsPerSecond(), c.perSecond) << c.size;
  }
  world->SetStepSize(0.03f);
}

TEST_F(WorldStep, SpeedsAreCappedAfterTheStep) {
  // Without gravity nothing speeds the crate up, so the 900 and 10 measured after the step are the
  // limits that cut 1000 and 20.
  world->SetGravity(VisVector_cl(0, 0, 0));
  PHPhysicsObject* fast = Box(VisVector_cl(0, 0, 500));
  fast->GetBody(0)->SetLinearVelocity(VisVector_cl(1000, 0, 0));
  fast->GetBody(0)->SetAngularVelocity(VisVector_cl(0, 0, 20));
  world->AddPhysicsObject(fast);
  Steps(1);
  EXPECT_NEAR(fast->GetBody(0)->GetLinearVelocity().GetLength(), 900.0f, 0.01f);
  EXPECT_NEAR(fast->GetBody(0)->GetAngularVelocity().GetLength(), 10.0f, 0.001f);
  world->SetGravity(VisVector_cl(0, 0, -9.81f));
}

TEST_F(WorldStep, AnObjectFallingOutOfTheWorldIsDisabledAndReleased) {
  VisBaseEntity_cl entity;
  // Low enough that a single step finds the crate outside the world.
  PHPhysicsObject* lost = Box(VisVector_cl(0, 0, -10101));
  lost->SetEntity(&entity);
  world->AddPhysicsObject(lost);
  Steps(1);
  EXPECT_FALSE(lost->IsSimulated());
  EXPECT_EQ(lost->GetEntity(), nullptr);
  EXPECT_TRUE(lost->GetBody(0)->IsResting()) << "it does not fall on in ODE";
  const float z = lost->GetPosition().z;
  // The height is compared exactly: a body still moving in ODE would change it within these steps.
  Steps(3);
  EXPECT_EQ(lost->GetPosition().z, z);
}

// The table tests both sides of each threshold: 30, 50, 100 and 150 contacts. The work of ODE's
// quick step grows with contacts times iterations, so more contacts get fewer iterations.
TEST_F(WorldStep, IterationsFollowTheContactsOfAHalfStep) {
  struct Case {
    int contacts, iterations;
  } cases[] = {{0, 20}, {29, 20}, {30, 15}, {49, 15}, {50, 10}, {99, 10}, {100, 5}, {149, 5}, {150, 2}, {400, 2}};
  for (const Case& c : cases) EXPECT_EQ(PHWorld::IterationsForContacts(c.contacts), c.iterations) << c.contacts;
  // Seven crates on the floor make 28 contacts, eight make 32.
  Floor();
  // Standing 60 apart, the crates touch only the floor, each with four corners: 7 x 4 = 28, still
  // below 30. At 4.99 they already overlap the floor slightly, so the contacts exist in the very
  // first step. The count is that of one half step, not the sum of both.
  for (int i = 0; i < 7; ++i) world->AddPhysicsObject(Box(VisVector_cl(-300.0f + 60.0f * i, 0, 4.99f)));
  Steps(1);
  EXPECT_EQ(world->GetStepContacts(), 28);
  EXPECT_EQ(world->GetQuickStepIterations(), 20);
  EXPECT_FALSE(world->IsHeavyLoad());
  // The eighth crate brings 32 contacts, which passes 30: the iterations drop to 15 and the world
  // reports a heavy load.
  world->AddPhysicsObject(Box(VisVector_cl(200, 0, 4.99f)));
  Steps(1);
  EXPECT_EQ(world->GetStepContacts(), 32);
  EXPECT_EQ(world->GetQuickStepIterations(), 15);
  EXPECT_TRUE(world->IsHeavyLoad());
}

TEST_F(WorldStep, AnObjectFreezesWhenMoreThanHalfOfItsBodiesAreReady) {
  Floor();
  // Builds one object from separate 10 unit cubes, 40 apart so that they do not touch each other.
  // The first ones start on the floor and can settle at once, the others start at 900 and keep
  // moving meanwhile. The object is set awake before it enters the world.
  auto build = [](int resting, int falling) {
    PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
    object->SetFreezed(false);
    for (int i = 0; i < resting + falling; ++i) {
      PHBody* body = PHWorld::CreateBody();
      PHBoxGeom* geom = PHWorld::CreateBoxGeom();
      geom->SetSize(10, 10, 10);
      geom->SetMass(10);
      body->AddGeom(geom);
      body->SetPosition(VisVector_cl(-400.0f + 40.0f * i, 0, i < resting ? 4.99f : 900.0f));
      object->AddBody(body);
    }
    return object;
  };
  PHPhysicsObject* two = build(2, 1);
  PHPhysicsObject* one = build(1, 2);
  world->AddPhysicsObject(two);
  world->AddPhysicsObject(one);
  // Stops at the first sleep of the object with two settled bodies. With more time the falling
  // bodies would land too, and the other object could then sleep as well.
  for (int i = 0; i < 130 && two->GetRestSteps() == 0; ++i) control->StepOnce();
  EXPECT_GT(two->GetRestSteps(), 0u) << "2 of 3 bodies ready: 3 / 2 < 2";
  // The integer division gives 3 / 2 = 1, and 1 < 1 does not hold.
  EXPECT_EQ(one->GetRestSteps(), 0u) << "1 of 3 is not enough";
  EXPECT_TRUE(two->GetBody(2)->IsResting()) << "the whole object rests";
}

TEST_F(WorldStep, FreezeAndWakeUpTellTheListener) {
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 500));
  CountingListener listener;
  crate->SetSleepListener(&listener);
  world->AddPhysicsObject(crate);
  Steps(1);
  // Freeze does not call the listener itself; the next step does. WakeUp below differs: it reports
  // at once and sets the rest steps back to 0.
  crate->Freeze();
  EXPECT_EQ(listener.frozen, 0);
  Steps(1);
  EXPECT_EQ(listener.frozen, 1);
  // 1 when the step found it asleep, and one rest step counted at its end.
  EXPECT_EQ(crate->GetRestSteps(), 2u);
  crate->WakeUp();
  EXPECT_EQ(listener.unfrozen, 1);
  EXPECT_EQ(crate->GetRestSteps(), 0u);
  Steps(1);
  EXPECT_FALSE(crate->GetBody(0)->IsResting());
  EXPECT_EQ(listener.frozen, 1);
  // Detached before the local listener goes out of scope, because the crate stays in the world.
  crate->SetSleepListener(nullptr);
}

TEST_F(WorldStep, DisablingRestsTheBodiesAtTheNextStep) {
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 500));
  world->AddPhysicsObject(crate);
  Steps(2);
  // The two steps before gave the crate a falling speed. Disabling clears it at once, but the body
  // is only put to rest by the next step.
  crate->Disable(true);
  EXPECT_EQ(crate->GetBody(0)->GetLinearVelocity(), VisVector_cl());
  Steps(1);
  EXPECT_TRUE(crate->GetBody(0)->IsResting());
  const float z = crate->GetPosition().z;
  Steps(2);
  EXPECT_EQ(crate->GetPosition().z, z);
  EXPECT_TRUE(crate->Enable());
  crate->WakeUp();
  Steps(2);
  EXPECT_LT(crate->GetPosition().z, z);
}

TEST_F(WorldStep, RemovalWaitsForTheEndOfTheNextStep) {
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 500));
  PHPhysicsObject* other = Box(VisVector_cl(100, 0, 500));
  PHCollisionMesh* mesh = PHWorld::CreateCollisionMesh("shared", 4, false, nullptr);
  world->AttachCollisionMesh(crate, mesh);
  world->AttachCollisionMesh(other, mesh);
  world->AddPhysicsObject(crate);
  world->AddPhysicsObject(other);
  int owner = 0;
  crate->SetOwner(&owner);
  // One reference belongs to the creator of the mesh and one to each of the two objects.
  ASSERT_EQ(mesh->GetRefCount(), 3);
  // The request takes effect in two parts: the owner is cleared and simulation stops at once,
  // while the object keeps its place in the list until the next step ends. A second request before
  // that step changes nothing.
  world->RemoveObject(crate);
  world->RemoveObject(crate);  // twice is once
  EXPECT_EQ(world->GetNumPhysicsObjects(), 2);
  EXPECT_EQ(crate->GetOwner(), nullptr);
  EXPECT_FALSE(crate->IsSimulated());
  Steps(1);
  EXPECT_EQ(world->GetNumPhysicsObjects(), 1);
  EXPECT_EQ(world->GetPhysicsObject(0), other);
  // The removed crate gave its mesh reference back, 3 - 1 = 2. The crate pointer is not used after
  // the step.
  EXPECT_EQ(mesh->GetRefCount(), 2);
  mesh->Release();  // the mesh's own reference; the other object's goes with the world
}

TEST_F(WorldStep, CallbacksInsideTheStepChangeTheWorldAtItsEnd) {
  Floor();
  // At 4.9 the crate already overlaps the floor, so the contact begins within the first step.
  PHPhysicsObject* crate = Box(VisVector_cl(0, 0, 4.9f));
  world->AddPhysicsObject(crate);
  // The callback is a lambda without captures, so everything it reads or records travels through
  // the user pointer.
  struct Context {
    PHWorld* world;
    PHPhysicsObject* crate;
    int calls = 0;
    int objectsDuringCall = -1;
    PHPhysicsObject* added = nullptr;
  } context{world, crate};
  control->SetContactCallback(
      [](void* user, const PHContactEvent& event) {
        auto* c = static_cast<Context*>(user);
        // Calls counts only contacts that begin, as the type is tested first. The world is changed
        // on the first of them alone, so a later one cannot add or remove again.
        if (event.type != PHContactEvent::kBegan || c->calls++ > 0) return;
        // Taken before the two changes below: the floor and the crate.
        c->objectsDuringCall = c->world->GetNumPhysicsObjects();
        c->added = PHWorld::CreatePhysicsObject();
        c->world->AddPhysicsObject(c->added);
        c->world->RemovePhysicsObject(c->crate);
      },
      &context);
  Steps(1);
  ASSERT_GE(context.calls, 1);
  EXPECT_EQ(context.objectsDuringCall, 2);
  EXPECT_EQ(world->GetNumPhysicsObjects(), 2) << "the floor and the added object";
  // Two objects plus one added less one removed leave two, and the added one ends up at index 1,
  // where the crate was.
  EXPECT_EQ(world->GetPhysicsObjectIndex(context.added), 1);
  EXPECT_EQ(world->GetPhysicsObjectIndex(crate), -1);
  EXPECT_EQ(crate->GetWorld(), nullptr);
  control->SetContactCallback(nullptr, nullptr);
  delete crate;  // immediately removed objects stay with the caller
}

// The world keeps its names for the whole process (Clear too): names of this test alone, numbered
// from where the names of the tests before it end.
TEST_F(WorldStep, NamesAreNumberedInOrderOfFirstUse) {
  // Numbers start at 1. A name seen before, in whatever case, returns its old number and uses up
  // no new one.
  const int a = world->GetNameId("numbered a");
  EXPECT_GE(a, 1);
  EXPECT_EQ(world->GetNameId("numbered b"), a + 1);
  EXPECT_EQ(world->GetNameId("NUMBERED A"), a);
  EXPECT_EQ(world->GetNameId(""), 0);
  world->Clear();
  EXPECT_EQ(world->GetNameId("numbered b"), a + 1) << "Clear keeps the names";
  PHPhysicsObject* crate = Box(VisVector_cl());
  world->AddPhysicsObject(crate);
  // An object's type name is looked up in the same table, so it gets the number given out before
  // Clear.
  crate->SetTypeName("numbered b");
  EXPECT_EQ(crate->GetTypeId(), a + 1);
}

TEST_F(WorldStep, ClearKeepsAnExternalWorldMeshOnly) {
  const float bounds[6] = {0, 0, 0, 1000, 500, 100};
  // With no mesh set, giving bounds makes the world build one of its own, which Clear then drops.
  world->SetBounds(true, bounds);
  ASSERT_NE(world->GetWorldCollisionMesh(), nullptr);
  EXPECT_EQ(world->GetWorldCollisionMesh()->GetName(), PHWorld::kWorldMeshName);
  EXPECT_TRUE(world->OwnsWorldMesh());
  world->Clear();
  EXPECT_EQ(world->GetWorldCollisionMesh(), nullptr);
  PHCollisionMesh* terrain = PHWorld::CreateWorldCollisionMesh();
  // False leaves the ownership with the test: neither Clear nor new bounds may replace the mesh,
  // and the test deletes it.
  world->SetWorldCollisionMesh(terrain, false);
  world->Clear();
  EXPECT_EQ(world->GetWorldCollisionMesh(), terrain);
  world->SetBounds(true, bounds);
  EXPECT_EQ(world->GetWorldCollisionMesh(), terrain) << "an external mesh is not rebuilt";
  // Taken out of the world first, so that no pointer to the deleted mesh stays behind.
  world->SetWorldCollisionMesh(nullptr, false);
  delete terrain;
}

TEST_F(WorldStep, MeshesAreFoundOnCollisionObjectsFirst) {
  PHCollisionObject* c = PHWorld::CreateCollisionObject();
  PHPhysicsObject* p = Box(VisVector_cl(200, 0, 0));
  PHCollisionMesh* first = PHWorld::CreateCollisionMesh("model", 1, false, nullptr);
  PHCollisionMesh* second = PHWorld::CreateCollisionMesh("model", 1, false, nullptr);
  p->SetCollisionMesh(second);
  c->SetCollisionMesh(first);
  // The physics object goes in first, so finding the other mesh shows that the kind of object
  // decides and not the order of adding.
  world->AddPhysicsObject(p);
  world->AddObject(c);
  EXPECT_EQ(world->FindCollisionMesh("MODEL"), first);
  EXPECT_EQ(world->FindCollisionMesh("other"), nullptr);
}

}  // namespace
