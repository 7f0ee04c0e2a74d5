// The terrain as the physics world's ground: rigid bodies land and rest on
// it, traces hit it, and a body's touch of it counts as a contact.
#include <gtest/gtest.h>

#include <vector>

#include "physics/phcollisionmesh.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"

namespace {

class TerrainCollision : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    gScene->InitTerrain();
    // The physics settles first, as a game's does after its start: from then on bodies that
    // start frozen are no longer put to rest again, and the contact forces are collected.
    for (int step = 0; step <= PHControl::kSettleSteps + 1; ++step) PHControl::GetInstance()->StepOnce();
  }
  static PHWorld* World() { return PHControl::GetInstance()->GetWorld(); }
  // Every texel at the height (flat ground there).
  static void FlatGroundAt(float height) {
    const uint16_t texel = uint16_t((height + 782.0f) * 16.0f + 20000.0f);
    std::vector<uint16_t> texels(size_t(513) * 513, texel);
    ASSERT_TRUE(gScene->SetHeightMap(513, 513, texels.data()));
    gScene->UpdateTerrainVertices(0, 0, 512, 512);
  }
  // A crate dropped from the height above the point, stepped until it lies still.
  EGenericObject* Drop(float x, float y, float height) {
    EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(x, y, height));
    if (crate == nullptr || crate->GetRigidBody() == nullptr) return nullptr;
    for (int step = 0; step < 400; ++step) PHControl::GetInstance()->StepOnce();
    return crate;
  }
};

TEST_F(TerrainCollision, TheTerrainIsTheWorldsCollisionMesh) {
  PHCollisionMesh* mesh = World()->GetWorldCollisionMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->IsCallbackMesh());
  EXPECT_TRUE(mesh->IsExternal()) << "the scene owns it";
  EXPECT_EQ(mesh->GetNumTriangles(), 2 * 256 * 256);
  // A new map's bounds keep it.
  const float bounds[6] = {-16384.0f, -16384.0f, -8192.0f, 16384.0f, 16384.0f, 8192.0f};
  World()->SetBounds(true, bounds);
  EXPECT_EQ(World()->GetWorldCollisionMesh(), mesh);
}

TEST_F(TerrainCollision, ADroppedBodyRestsOnTheGround) {
  struct Case {
    float ground;
    VisVector_cl at;
  };
  const Case cases[] = {{-782.0f, VisVector_cl(300, 200, 0)}, {0.0f, VisVector_cl(-1000, 4000, 0)},
                        {250.0f, VisVector_cl(5000, -3000, 0)}};
  for (const Case& c : cases) {
    FlatGroundAt(c.ground);
    EGenericObject* crate = Drop(c.at.x, c.at.y, c.ground + 400.0f);
    ASSERT_NE(crate, nullptr);
    const float z = crate->GetRigidBody()->GetPosition().z;
    EXPECT_GT(z, c.ground) << "ground " << c.ground << ": it does not fall through";
    EXPECT_LT(z, c.ground + 100.0f) << "ground " << c.ground << ": it lies on it";
    gScene->RemoveActor(crate);
  }
}

TEST_F(TerrainCollision, ATraceDownHitsTheGround) {
  FlatGroundAt(120.0f);
  PHTraceResult hit;
  ASSERT_TRUE(World()->TraceLine(VisVector_cl(700, -900, 1000), VisVector_cl(700, -900, -1000), false, hit));
  EXPECT_NEAR(hit.hitPoint.z, 120.0f, 0.5f);
  EXPECT_FALSE(World()->TraceLine(VisVector_cl(700, -900, 1000), VisVector_cl(700, -900, 200), false, hit))
      << "a segment that stays above the ground";
}

// The object's contact-force callback: the ground's touch counts as a contact in a game.
TEST_F(TerrainCollision, TouchingTheGroundIsAContact) {
  FlatGroundAt(0.0f);
  ASSERT_TRUE(PHControl::GetInstance()->IsSettled());
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(0, 0, 300));
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(crate->GetRigidBody(), nullptr);
  EXPECT_FALSE(crate->mHadContact);
  int steps = 0;
  while (!crate->mHadContact && steps < 400) {
    PHControl::GetInstance()->StepOnce();
    ++steps;
  }
  EXPECT_TRUE(crate->mHadContact) << "after " << steps << " steps";
  EXPECT_GT(steps, 3) << "not before it falls onto the ground";
}

// After a reset (a load) the physics settles again for a while; a body not flagged to rest, such as a
// thrown bottle, still reports its touch of the ground then, while a crate flagged to rest does not.
TEST_F(TerrainCollision, AfterAResetABodyNotFlaggedToRestStillReportsItsContacts) {
  FlatGroundAt(0.0f);
  struct Case {
    const char16_t* file;
    bool reports;
  };
  const Case cases[] = {{u"mod:Prototypes/Objects/Equipment/bottle.z4p", true},
                        {u"mod:Prototypes/Objects/Misc/physicscrate.z4p", false}};
  for (const Case& c : cases) {
    PHControl::GetInstance()->Reset();
    ASSERT_FALSE(PHControl::GetInstance()->IsSettled());
    EGenericObject* body = Prop(c.file, VisVector_cl(0, 0, 30));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetRigidBody(), nullptr);
    body->GetRigidBody()->WakeUp();
    int steps = 0;
    while (!body->mHadContact && PHControl::GetInstance()->GetStepCounter() < uint32_t(PHControl::kSettleSteps)) {
      PHControl::GetInstance()->StepOnce();
      ++steps;
    }
    EXPECT_FALSE(PHControl::GetInstance()->IsSettled());
    EXPECT_EQ(body->mHadContact, c.reports) << "after " << steps << " steps";
    // Both were on the ground in that time: the bottle fell onto it, the crate, 80 high, started in it and
    // was pushed up onto it.
    EXPECT_LT(body->GetRigidBody()->GetPosition().z, 41.0f);
    gScene->RemoveActor(body);
  }
}

}  // namespace
