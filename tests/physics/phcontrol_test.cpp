/*
 * Checks that the physics controller is created on demand and deleted once, that a world drops its
 * objects when its extents are set, and that an object without model data refuses its collision
 * mesh. The controller is shared through static calls, so the first test deletes it before ending;
 * the others use local objects.
 */
#include "physics/phcontrol.h"

#include <gtest/gtest.h>

#include <string>

#include "baselib/core/blerror.h"
#include "physics/phobject.h"
#include "physics/phworld.h"

namespace {

TEST(PHControl, FirstUseCreatesTheWorldAndShutdownDeletesItOnce) {
  // A physics setting read at start-up reaches the controller before InitPhysics.
  PHControl* early = PHControl::GetInstance();
  ASSERT_NE(early, nullptr);
  ASSERT_NE(early->GetWorld(), nullptr);
  InitPhysics();
  // The early pointer must survive InitPhysics, or settings stored through it would be lost.
  EXPECT_EQ(PHControl::GetInstance(), early);
  EXPECT_FALSE(PHControl::IsDestroyed());
  DestroyPhysics();
  EXPECT_TRUE(PHControl::IsDestroyed());
  DestroyPhysics();  // nothing left to delete
  EXPECT_TRUE(PHControl::IsDestroyed());
}

TEST(PHWorld, ExtentsEmptyTheWorldFirst) {
  PHWorld world;
  world.AddObject(PHObject::Create());
  world.AddObject(PHObject::Create());
  // Null is ignored: three calls, two objects counted.
  world.AddObject(nullptr);
  EXPECT_EQ(world.GetObjectCount(), 2);
  const float extents[6] = {-100, -200, -5, 100, 200, 50};
  world.SetExtents(1, extents);
  EXPECT_EQ(world.GetObjectCount(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(world.GetExtents()[i], extents[i]);
}

std::string gLastError;
void RememberError(const BLError& error) { gLastError = error.GetMessage(); }

TEST(PHObject, CollisionMeshWithoutModelDataIsRefusedNotThrown) {
  PHObject* made = nullptr;
  EXPECT_FALSE(PHObject::CreateFromEntity(nullptr, &made));
  EXPECT_EQ(made, nullptr);

  PHObject object;
  object.SetPosition(VisVector_cl(1.0f, 2.0f, 3.0f));
  VisVector_cl position;
  object.GetPosition(position);
  EXPECT_EQ(position, VisVector_cl(1.0f, 2.0f, 3.0f));
  BLError::ReportHook previous = BLError::SetReportHook(RememberError);
  // Starts true so that a call that throws, leaving it unassigned, also fails the check below.
  bool result = true;
  // Catching any exception here lets the next line restore the previous hook.
  EXPECT_NO_THROW(result = object.UseCollisionMesh(true));
  BLError::SetReportHook(previous);
  EXPECT_FALSE(result);
  EXPECT_FALSE(object.UsesCollisionMesh());
  EXPECT_EQ(gLastError, "You must populate the collision mesh with model data first.");
  // Switching off needs no model data.
  EXPECT_TRUE(object.UseCollisionMesh(false));
}

}  // namespace
