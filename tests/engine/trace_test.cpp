/*
 * Checks line traces against world triangles and entities whose hit points can be worked out by
 * hand, and then against a brute-force loop over random triangles. The fixture loads the "ground"
 * world and keeps its crate; its Trace helper stores the latest result in a shared member, which
 * the expectations then read. Later tests cover masks, trace accuracies, the table of all hits and
 * entities that move or go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "enginetestenv.h"
#include "tests/support/files.h"
#include "enginetestworld.h"

namespace {

class TraceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Vision::LoadWorld("ground"));
    crate = Vision::Game.GetEntity(0);
    ASSERT_NE(crate, nullptr);
  }
  // Returns TraceLine's result, where 0 means a hit and anything else a miss. Each call passes the
  // same hit record, so check its fields before tracing again.
  int Trace(const VisVector_cl& a, const VisVector_cl& b, unsigned int world, unsigned int ent,
            VisBaseEntity_cl* ignore = nullptr, int flags = 0) {
    return Vision::CollisionToolkit.TraceLine(a, b, world, ent, ignore, nullptr, &hit, flags);
  }
  VisBaseEntity_cl* crate = nullptr;  // box (-50..50, -50..50, 0..100) at (-300, 0, 0)
  VisTraceLineInfo_t hit;
};

TEST_F(TraceTest, GroundHitAndMiss) {
  EXPECT_EQ(Trace(VisVector_cl(100, 120, 500), VisVector_cl(100, 120, -500), ~0u, 0), 0);
  EXPECT_TRUE(hit.detected);
  EXPECT_EQ(hit.hitType, VIS_TRACETYPE_WORLD);
  EXPECT_TRUE(hit.touchPoint.IsEqual(VisVector_cl(100, 120, 0), 1e-3f));
  EXPECT_NEAR(hit.distance, 500.0f, 1e-3f);
  EXPECT_TRUE(hit.primitivePlane.IsEqual(VisVector_cl(0, 0, 1), 1e-5f));
  EXPECT_EQ(hit.primitiveId, 0);
  EXPECT_EQ(hit.surfaceId, Vision::World.GetSurfaceHandle("Grass")->GetID());
  EXPECT_EQ(hit.colliderEntity, nullptr);

  // The ground reaches only to 1000 in x and y, so this line passes beside it.
  EXPECT_NE(Trace(VisVector_cl(2000, 2000, 500), VisVector_cl(2000, 2000, -500), ~0u, ~0u), 0);
  EXPECT_FALSE(hit.detected);
  // A segment that ends before the ground misses it.
  EXPECT_NE(Trace(VisVector_cl(100, 120, 500), VisVector_cl(100, 120, 1), ~0u, 0), 0);
  // World mask 0 traces no geometry; a zero-length segment hits nothing.
  EXPECT_NE(Trace(VisVector_cl(100, 120, 500), VisVector_cl(100, 120, -500), 0, 0), 0);
  EXPECT_NE(Trace(VisVector_cl(1, 1, 1), VisVector_cl(1, 1, 1), ~0u, ~0u), 0);
}

TEST_F(TraceTest, NearestHitAndFacingNormal) {
  // The double-sided wall at x = 300 is hit from both sides, its normal facing the start.
  ASSERT_EQ(Trace(VisVector_cl(0, 0, 50), VisVector_cl(600, 0, 50), ~0u, 0), 0);
  EXPECT_NEAR(hit.touchPoint.x, 300.0f, 1e-3f);
  EXPECT_EQ(hit.primitiveId, 1);
  // The start is on the wall's -x side, so the normal must point to -x; from the other side it is
  // +x.
  EXPECT_TRUE(hit.primitivePlane.IsEqual(VisVector_cl(-1, 0, 0), 1e-5f));
  ASSERT_EQ(Trace(VisVector_cl(500, 0, 50), VisVector_cl(0, 0, 50), ~0u, 0), 0);
  EXPECT_NEAR(hit.distance, 200.0f, 1e-3f);
  EXPECT_TRUE(hit.primitivePlane.IsEqual(VisVector_cl(1, 0, 0), 1e-5f));
  // Slanting down: the wall is nearer than the ground behind it ...
  ASSERT_EQ(Trace(VisVector_cl(0, 0, 190), VisVector_cl(400, 0, -10), ~0u, 0), 0);
  EXPECT_EQ(hit.primitiveId, 1);
  // The line falls 200 over 400 units of x, so at the wall, x = 300, it is at 190 - 150 = 40.
  EXPECT_NEAR(hit.touchPoint.z, 40.0f, 1e-3f);
  // ... and the ground in front of the wall is nearer than the wall.
  ASSERT_EQ(Trace(VisVector_cl(0, 0, 100), VisVector_cl(400, 0, -100), ~0u, 0), 0);
  EXPECT_EQ(hit.primitiveId, 0);
  // Falling from 100 at the same slope, the line reaches z = 0 at x = 200, before the wall at 300.
  EXPECT_NEAR(hit.touchPoint.x, 200.0f, 1e-3f);
}

TEST_F(TraceTest, EntitiesByMaskIgnoreListAndAccuracy) {
  const VisVector_cl a(-600, 0, 50), b(0, 0, 50);
  ASSERT_EQ(Trace(a, b, 0, ~0u), 0);
  EXPECT_EQ(hit.hitType, VIS_TRACETYPE_ENTITY);
  EXPECT_EQ(hit.colliderEntity, crate);
  // The crate's near face is at -300 - 50 = -350.
  EXPECT_NEAR(hit.touchPoint.x, -350.0f, 1e-3f);
  EXPECT_TRUE(hit.primitivePlane.IsEqual(VisVector_cl(-1, 0, 0), 1e-5f));
  EXPECT_NE(Trace(a, b, 0, ~0u, crate), 0);  // ignored
  EXPECT_NE(Trace(a, b, ~0u, 0), 0);         // entity mask 0: entities are not traced
  // The entity's bits are tested against the trace's mask: 2 & 1 is 0 and misses, 2 & 2 hits.
  crate->SetTraceBitmask(2);
  EXPECT_NE(Trace(a, b, 0, 1), 0);
  EXPECT_EQ(Trace(a, b, 0, 2), 0);
  // This accuracy takes the entity out of traces even when the mask has all bits set.
  crate->SetTraceAccuracy(VIS_TRACEACC_NOCOLLISION);
  EXPECT_NE(Trace(a, b, 0, ~0u), 0);
}

TEST_F(TraceTest, BoxesOrientedOrAxisAlignedOrPolygons) {
  // A box turned by 45 degrees: a diamond |x| + |y + 500| <= 70.7 seen from above.
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, -500, 0), nullptr, "box.v3o");
  e->SetOrientation(45, 0, 0);
  const VisVector_cl a(-200, -440, 50), b(200, -440, 50);
  // Half the diagonal of a 100-unit square is 70.71. The line at y = -440 passes 60 from the
  // centre at -500, so it enters the diamond at x = -10.71.
  const float diamond = -(70.7106781f - 60.0f);
  e->SetTraceAccuracy(VIS_TRACEACC_OBOX);
  ASSERT_EQ(Trace(a, b, 0, ~0u), 0);
  EXPECT_NEAR(hit.touchPoint.x, diamond, 1e-2f);
  e->SetTraceAccuracy(VIS_TRACEACC_AABOX);
  ASSERT_EQ(Trace(a, b, 0, ~0u), 0);
  // The axis-aligned box around the turned model is a square reaching 70.71 each way, so the line
  // enters it at -70.71 whatever its y.
  EXPECT_NEAR(hit.touchPoint.x, -70.7106781f, 1e-2f);
  e->SetTraceAccuracy(VIS_TRACEACC_POLYGONS);
  ASSERT_EQ(Trace(a, b, 0, ~0u), 0);
  EXPECT_NEAR(hit.touchPoint.x, diamond, 1e-2f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.primitivePlane.GetLength(), 1.0f, 1e-4f);
  // Over the box's top the polygons miss; a larger custom trace box catches the line again.
  EXPECT_NE(Trace(VisVector_cl(-200, -500, 150), VisVector_cl(200, -500, 150), 0, ~0u), 0);
  // The box is given relative to the entity. The line at z = 150 passes 50 above the model but
  // below this box's top at 200, so it hits although the accuracy is still set to polygons.
  VisBoundingBox_cl tall(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 200));
  e->SetCustomTraceBBox(&tall);
  EXPECT_EQ(Trace(VisVector_cl(-200, -500, 150), VisVector_cl(200, -500, 150), 0, ~0u), 0);
  // A null pointer removes the custom box, and the polygons decide again.
  e->SetCustomTraceBBox(nullptr);
  EXPECT_NE(Trace(VisVector_cl(-200, -500, 150), VisVector_cl(200, -500, 150), 0, ~0u), 0);
}

TEST_F(TraceTest, NearestOfWorldAndEntitiesAndAllHits) {
  // Its near face is at 200 - 50 = 150, in front of the wall at 300, so leaving out the entities
  // must move the hit back to the wall.
  VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(200, 0, 0), nullptr, "box.v3o");
  const VisVector_cl a(0, 0, 50), b(600, 0, 50);
  ASSERT_EQ(Trace(a, b, ~0u, ~0u), 0);
  EXPECT_EQ(hit.colliderEntity, e);
  EXPECT_NEAR(hit.touchPoint.x, 150.0f, 1e-3f);
  ASSERT_EQ(Trace(a, b, ~0u, 0), 0);
  EXPECT_EQ(hit.colliderEntity, nullptr);
  EXPECT_NEAR(hit.touchPoint.x, 300.0f, 1e-3f);
  // Every hit, nearest first.
  ASSERT_EQ(Trace(VisVector_cl(-600, 0, 50), b, ~0u, ~0u, nullptr, VIS_TRACE_ALLHITS), 0);
  // Called without a buffer, it returns the number of hits: the crate, the new box and the wall,
  // one entry for each.
  ASSERT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(), 3);
  VisTraceLineInfo_t all[3];
  ASSERT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(all, 3), 3);
  EXPECT_EQ(all[0].colliderEntity, crate);
  EXPECT_EQ(all[1].colliderEntity, e);
  EXPECT_EQ(all[2].hitType, VIS_TRACETYPE_WORLD);
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_LT(all[1].distance, all[2].distance);
  // With all hits requested, the single record still receives the nearest one.
  EXPECT_EQ(hit.colliderEntity, crate);
  // With room for one entry the return value is 1, not the 3 hits on record.
  EXPECT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(all, 1), 1);
  // Without the flag the table holds just the nearest hit, and a miss empties it, so no entries
  // remain from the trace before.
  ASSERT_EQ(Trace(VisVector_cl(-600, 0, 50), b, ~0u, ~0u), 0);
  EXPECT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(), 1);
  EXPECT_NE(Trace(VisVector_cl(0, 900, 50), VisVector_cl(10, 900, 50), ~0u, ~0u), 0);
  EXPECT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(), 0);
}

TEST_F(TraceTest, MovedAndRemovedEntitiesAreSeenAtOnce) {
  const VisVector_cl a(-600, 0, 50), b(0, 0, 50);
  ASSERT_EQ(Trace(a, b, 0, ~0u), 0);
  // The crate now covers y from 250 to 350. No frame runs between the move and the trace, so the
  // trace itself must take account of the change.
  crate->SetPosition(-300, 300, 0);
  EXPECT_NE(Trace(a, b, 0, ~0u), 0);
  ASSERT_EQ(Trace(VisVector_cl(-600, 300, 50), VisVector_cl(0, 300, 50), 0, ~0u), 0);
  EXPECT_EQ(hit.colliderEntity, crate);
  Vision::Game.RemoveEntity(crate);
  EXPECT_NE(Trace(VisVector_cl(-600, 300, 50), VisVector_cl(0, 300, 50), 0, ~0u), 0);
}

// The hierarchy finds exactly what testing every triangle finds.
TEST_F(TraceTest, HierarchyAgreesWithBruteForce) {
  TriangleSoup soup = MakeTriangleSoup(3000, 1000, 200, 40, 7);
  TempDir dir;
  ASSERT_TRUE(WriteSoupWorld(dir.File("kv4_trace_soup.v3d"), soup));
  Vision::File.SetManager(new VFolderStreamManager(dir.Path().c_str()));
  ASSERT_TRUE(Vision::LoadWorld("kv4_trace_soup"));
  Vision::File.SetManager(nullptr);
  ASSERT_EQ(Vision::World.GetTriangleCount(), 3000);

  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1100, 1100), uz(-50, 250);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const VisVector_cl a(u(rng), u(rng), uz(rng)), b(u(rng), u(rng), uz(rng));
    const VisVector_cl d = b - a;
    // Accepted fractions lie between 0 and 1, so 2 stands for no hit.
    float best = 2.0f;
    // Nine floats make a triangle: three corners of x, y and z.
    for (size_t t = 0; t < soup.positions.size(); t += 9) {
      const VisVector_cl p0(soup.positions[t], soup.positions[t + 1], soup.positions[t + 2]);
      const VisVector_cl e1 = VisVector_cl(soup.positions[t + 3], soup.positions[t + 4], soup.positions[t + 5]) - p0;
      const VisVector_cl e2 = VisVector_cl(soup.positions[t + 6], soup.positions[t + 7], soup.positions[t + 8]) - p0;
      const VisVector_cl p = d.Cross(e2);
      const float det = e1.Dot(p);
      // A determinant near zero means that the segment is parallel to the triangle or the triangle
      // has no area; skipping it avoids the division. Its sign is not tested, so both sides of a
      // triangle count.
      if (std::fabs(det) < 1e-12f) continue;
      const VisVector_cl s = a - p0;
      const float uu = s.Dot(p) / det;
      if (uu < 0 || uu > 1) continue;
      const VisVector_cl q = s.Cross(e1);
      const float vv = d.Dot(q) / det;
      // Both weights must be at least 0 and their sum at most 1: 0.7 and 0.5 give 1.2, a point
      // beyond the third edge.
      if (vv < 0 || uu + vv > 1) continue;
      const float tt = e2.Dot(q) / det;
      if (tt >= 0 && tt <= 1 && tt < best) best = tt;
    }
    const int r = Trace(a, b, ~0u, 0);
    if (best <= 1.0f) {
      ++hits;
      ASSERT_EQ(r, 0) << i;
      // The loop finds a fraction of the segment and the trace a distance: 0.25 of a segment 800
      // long is 200.
      EXPECT_NEAR(hit.distance, best * d.GetLength(), 1e-2f) << i;
    } else {
      EXPECT_NE(r, 0) << i;
    }
  }
  // Makes sure that enough segments really hit, since misses alone would not compare any distance.
  EXPECT_GT(hits, 30);
}

}  // namespace
