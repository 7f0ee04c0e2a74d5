// The water jet: its path by the arc and the reach, the stream's growth on the
// game clock, what stops it, the full path, a higher launch angle over an
// obstacle, and the ribbon mesh with its light.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visparticlequads.h"
#include "engine/scene/vislightsource.h"
#include "physics/phbody.h"
#include "physics/phcontrol.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "tests/world/objectfixture.h"
#include "world/ewaterjet.h"

namespace {

TEST(WaterJetMaths, TheSquareRootWorksOnTheBits) {
  struct Case {
    float value, root;
  };
  const Case cases[] = {{1, 1}, {4, 2}, {16, 4}, {2, 1.5f}, {0.25f, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EWaterJet::FastSquareRoot(c.value), c.root) << c.value;
  EXPECT_EQ(std::bit_cast<uint32_t>(EWaterJet::FastSquareRoot(INFINITY)), 0x5F800000u) << "w = 0: a huge speed";
  // With the exact root the arc passes the target's height at the reach.
  const float angle = 20.0f * 0.017453292f, r = 1000.0f, w = std::tan(angle) * r;
  const float speed = (r / std::sin(angle)) * std::sqrt(9.81f / (2.0f * w));
  EXPECT_NEAR(EWaterJet::ArcHeight(r, std::tan(angle), std::sin(angle), speed, 0.0f), 0.0f, 1e-2f);
  EXPECT_FLOAT_EQ(EWaterJet::ArcHeight(100, 0.5f, 0.4f, 0.0f, 10.0f), 60.0f) << "no speed: a straight line";
}

class WaterJetTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    Clock() = 100.0f;
    GetSceneLink().gameTime = [] { return Clock(); };
    Step() = 0;
    GetSceneLink().stepCounter = [] { return Step(); };
    gScene->InitTerrain();
    // The physics world of a map: its bounds give it the grid the traces walk.
    const float bounds[6] = {-16384, -16384, -2000, 16384, 16384, 8000};
    PHControl::GetInstance()->GetWorld()->SetBounds(false, bounds);
  }
  static float& Clock() {
    static float clock = 0.0f;
    return clock;
  }
  static int& Step() {
    static int step = 0;
    return step;
  }
  // The jet aimed and switched on; the clock then runs until the stream has
  // its full length and the jet is updated.
  void Aim(EWaterJet& jet, const VisVector_cl& start, const VisVector_cl& target, float angle, bool grown = true) {
    jet.SetStart(start);
    jet.SetTarget(target);
    jet.SetOrientation(VisMath_cl::MatrixLookAt(start, target));
    jet.mLaunchAngle = angle;
    jet.mDirty = true;
    jet.SetActive(true);
    if (grown) Clock() += 1.0f;
    jet.Update();
  }
};

TEST_F(WaterJetTest, ThePathFollowsTheArcInStepsOf50) {
  struct Case {
    const char* what;
    VisVector_cl target;
    int points;
    VisVector_cl step;  // from one point to the next (x and y)
  };
  const Case cases[] = {
      {"less than 50 away: nothing", {30, 20, 0}, 0, {0, 0, 0}},
      {"along +x", {525, 0, 0}, 10, {50, 0, 0}},
      {"along -y: x within 0.01", {0.005f, -300, 0}, 6, {0, -50, 0}},
      {"diagonal back", {-300, -400, 0}, 10, {-30, -40, 0}},
  };
  for (const Case& c : cases) {
    EWaterJet jet(nullptr);
    jet.mHitTest = false;
    Aim(jet, VisVector_cl(0, 0, 50), c.target, 20.0f);
    ASSERT_EQ(jet.mPointCount, c.points) << c.what;
    if (c.points == 0) {
      EXPECT_TRUE(jet.GetMeshObject() == nullptr || jet.GetMeshObject()->GetVisibleBitmask() == 0) << c.what;
      continue;
    }
    EXPECT_NEAR(jet.mPoints[0].x, c.step.x, 1e-3f) << c.what;
    EXPECT_NEAR(jet.mPoints[0].y, c.step.y, 1e-3f) << c.what;
    EXPECT_NEAR(jet.mPoints[1].x - jet.mPoints[0].x, c.step.x, 1e-3f) << c.what;
    // At full length the points stop at the last multiple of 50: up to 50 short of the target.
    const VisVector_cl last = jet.mPoints[size_t(c.points - 1)];
    const float left = std::hypot(c.target.x - last.x, c.target.y - last.y);
    EXPECT_LT(left, 50.0f) << c.what;
    EXPECT_EQ(jet.mHitObject, nullptr) << c.what;
  }
}

TEST_F(WaterJetTest, TheStreamGrowsToFullLengthInASixthOfASecond) {
  EWaterJet jet(nullptr);
  jet.mHitTest = false;
  Aim(jet, VisVector_cl(0, 0, 50), VisVector_cl(1000, 0, 0), 20.0f, false);
  ASSERT_EQ(jet.mPointCount, 1) << "switched on at this moment: the reach 0";
  EXPECT_EQ(jet.mPoints[0].x, 0.0f) << "at the nozzle, at the height of the step's full distance";
  EXPECT_NEAR(jet.mPoints[0].z, 50.0f + 50.0f * std::tan(20.0f * 0.017453292f), 1e-3f);
  Clock() += 1.0f / 12.0f;  // half the way
  jet.Update();
  ASSERT_GT(jet.mPointCount, 0);
  EXPECT_NEAR(jet.mPoints[size_t(jet.mPointCount - 1)].x, 500.0f, 0.1f) << "pulled back to the reach";
  EXPECT_TRUE(jet.mDirty) << "recomputed every frame while it grows";
  Clock() += 1.0f;
  jet.Update();
  EXPECT_EQ(jet.mPointCount, 20);
  EXPECT_FALSE(jet.mDirty);
  // Nothing changed: nothing is recomputed.
  jet.mPoints[0].z = 12345.0f;
  jet.Update();
  EXPECT_FLOAT_EQ(jet.mPoints[0].z, 12345.0f);
  // Off and on again: the growth starts anew.
  jet.SetActive(false);
  EXPECT_EQ(jet.GetMeshObject()->GetVisibleBitmask(), 0u);
  jet.SetActive(true);
  jet.Update();
  EXPECT_EQ(jet.mPointCount, 1);
}

TEST_F(WaterJetTest, ARigidBodyStopsTheStreamAndIsPushed) {
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(300, 0, 0));
  ASSERT_NE(crate->GetRigidBody(), nullptr);
  EWaterJet jet(nullptr);
  Aim(jet, VisVector_cl(0, 0, 40), VisVector_cl(600, 0, 40), 0.1f);
  EXPECT_EQ(jet.mHitObject, crate);
  ASSERT_GT(jet.mPointCount, 0);
  const VisVector_cl end = jet.mPoints[size_t(jet.mPointCount - 1)];
  EXPECT_NEAR(end.x, 260.0f, 1.0f) << "the crate's face";
  PHControl::GetInstance()->StepOnce();
  EXPECT_GT(crate->GetRigidBody()->GetBody(0)->GetLinearVelocity().x, 0.0f) << "pushed along the stream";
  // Raised, the arc passes over the crate.
  jet.mLaunchAngle = 45.0f;
  jet.mDirty = true;
  jet.Update();
  EXPECT_EQ(jet.mHitObject, nullptr);
  EXPECT_GT(jet.mPointCount, 10);
}

TEST_F(WaterJetTest, AtFullLengthTheStreamMeetsAnObstacleDroppedIntoItInTheNextStep) {
  EWaterJet jet(nullptr);
  Aim(jet, VisVector_cl(0, 0, 40), VisVector_cl(600, 0, 40), 0.1f);
  ASSERT_FALSE(jet.mDirty) << "at full length";
  EXPECT_EQ(jet.mHitObject, nullptr);
  const int free = jet.mPointCount;
  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(300, 0, 0));
  jet.Update();
  EXPECT_EQ(jet.mHitObject, nullptr) << "traced once per step: not again in the same step";
  ++Step();
  jet.Update();
  EXPECT_EQ(jet.mHitObject, crate);
  ASSERT_GT(jet.mPointCount, 0);
  EXPECT_LT(jet.mPointCount, free);
  EXPECT_NEAR(jet.mPoints[size_t(jet.mPointCount - 1)].x, 260.0f, 1.0f) << "the stream ends on the crate's face";
  // Moved out of the stream, the crate no longer stops it.
  crate->SetPosition(VisVector_cl(300, 2000, 0));
  ++Step();
  jet.Update();
  EXPECT_EQ(jet.mHitObject, nullptr);
  EXPECT_EQ(jet.mPointCount, free);
}

TEST_F(WaterJetTest, AFullPathKeepsItsHundredPointsAndEndsOnTheHit) {
  EWaterJet through(nullptr);
  through.mHitTest = false;
  Aim(through, VisVector_cl(0, 0, 50), VisVector_cl(8000, 0, 0), 0.1f);
  EXPECT_EQ(through.mPointCount, EWaterJet::kMaxPoints);
  EXPECT_FLOAT_EQ(through.mPoints[99].x, 5000.0f) << "stored points stop at 100";

  EGenericObject* crate = Prop(u"mod:Prototypes/Objects/Misc/physicscrate.z4p", VisVector_cl(5100, 0, 0));
  EWaterJet jet(nullptr);
  Aim(jet, VisVector_cl(0, 0, 40), VisVector_cl(5500, 0, 40), 0.1f);
  EXPECT_EQ(jet.mHitObject, crate);
  EXPECT_EQ(jet.mPointCount, EWaterJet::kMaxPoints) << "never written past its end";
  EXPECT_NEAR(jet.mPoints[99].x, 5060.0f, 1.0f) << "the final hit takes the last slot";
}

TEST_F(WaterJetTest, TheRibbonHasEightTrianglesPerSegment) {
  EWaterJet jet(nullptr);
  jet.mHitTest = false;
  Aim(jet, VisVector_cl(0, 0, 50), VisVector_cl(525, 0, 0), 20.0f);
  ASSERT_EQ(jet.mPointCount, 10);
  VisMeshBuffer_cl* mesh = jet.GetMeshBuffer();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetVertexCount(), 10 * 24);
  EXPECT_EQ(mesh->GetPrimitiveCount(), 10 * 8);
  EXPECT_EQ(jet.GetMeshObject()->GetOrder(), 0x8000);
  EXPECT_EQ(jet.GetMeshObject()->GetSubOrder(), 100000);
  // The first vertex is the nozzle, opaque on the centre line.
  const uint8_t* data = mesh->GetVertexData().data();
  float first[3];
  std::memcpy(first, data, 12);
  EXPECT_EQ(VisVector_cl(first[0], first[1], first[2]), VisVector_cl(0, 0, 50));
  EXPECT_EQ(data[15], 255);
  EXPECT_EQ(data[36 + 15], 0) << "the edge is transparent";
}

// The ribbon is lit by the scene as the spray is, and takes a change of the light while the
// stream flows unchanged (neither aimed anew nor traced again).
TEST_F(WaterJetTest, TheRibbonTakesTheScenesLightAsItChanges) {
  EWaterJet jet(nullptr);
  jet.mHitTest = false;
  Aim(jet, VisVector_cl(0, 0, 50), VisVector_cl(525, 0, 0), 20.0f);
  ASSERT_NE(jet.GetMeshBuffer(), nullptr);
  const auto red = [&] { return int(jet.GetMeshBuffer()->GetVertexData()[12]); };
  const auto expected = [] {
    float light[3];
    VisParticleQuads_cl::SceneLight(light);
    return int(light[0] * 255.0f + 0.5f);
  };
  const int before = red();
  EXPECT_EQ(before, expected());
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_DIRECTED, 0.0f);
  ASSERT_NE(sun, nullptr);
  sun->SetColor(VColorRef(128, 128, 128));
  ASSERT_GT(expected(), before + 20) << "the sun brightens the scene";
  jet.Update();
  EXPECT_EQ(red(), expected()) << "the stream is brighter in the sun";
  Vision::Game.RemoveLight(sun);
  jet.Update();
  EXPECT_EQ(red(), before) << "and dim again without it";
}

}  // namespace
