// The physics world's bounds after the scene's load of the empty engine
// world: they hold the scene's whole floor, however small that world is.
#include <gtest/gtest.h>

#include "app/physicsservices.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "tests/world/enginefixture.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace {

class ScenePhysicsBounds : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // The engine world's extents reach the physics world as the game's physics services pass them.
    PhysicsServices services = GetPhysicsServices();
    services.setWorldBounds = [](const float extents[6]) { World()->SetBounds(true, extents); };
    SetPhysicsServices(services);
  }
  static PHWorld* World() { return PHControl::GetInstance()->GetWorld(); }
  static bool HoldsFloor() {
    const float half = SceneGrid::kHalfExtent;
    const float* low = World()->GetBoundsMinimum();
    const float* high = World()->GetBoundsMaximum();
    return low[0] <= -half && low[1] <= -half && high[0] >= half && high[1] >= half;
  }
};

TEST_F(ScenePhysicsBounds, TheWholeFloorIsHeldAfterTheEmptyWorldsLoad) {
  MakeScene();
  EXPECT_TRUE(HoldsFloor());
  // Wider bounds stay as they are.
  const float wide[6] = {-40000.0f, -30000.0f, -100.0f, 20000.0f, 50000.0f, 900.0f};
  World()->SetBounds(false, wide);
  gScene->CoverFloorWithPhysics();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(World()->GetBoundsMinimum()[i], wide[i]);
    EXPECT_EQ(World()->GetBoundsMaximum()[i], wide[3 + i]);
  }
  // A narrow world is widened in x and y only.
  const float narrow[6] = {-100.0f, -200.0f, -5.0f, 300.0f, 400.0f, 7.0f};
  World()->SetBounds(false, narrow);
  gScene->CoverFloorWithPhysics();
  EXPECT_TRUE(HoldsFloor());
  EXPECT_EQ(World()->GetBoundsMinimum()[2], -5.0f);
  EXPECT_EQ(World()->GetBoundsMaximum()[2], 7.0f);
}

}  // namespace
