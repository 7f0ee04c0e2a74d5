// The smut patch of a fire child: the scan's extent and the projected grid on a flat plate
// (cell counts, clamps, lifts, texture coordinates, normals, misses, the zero axis), and the
// scene tracer against the engine's own polygon trace.
#include "editor/smutprojection.h"

#include <cmath>
#include <vector>

#include "editor/previewentity.h"
#include "editor/previewscene.h"
#include "editor/smutscenetracer.h"
#include "editor/smuttracer.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "tests/editor/editorfixture.h"
#include "world/prototypefirechild.h"

namespace {

// Checks the projection of a smut patch against an artificial flat plate whose hits can be worked
// out by hand, and then checks the real scene tracer against the engine. A projection test builds
// a fire child, lets Scan measure how many cells the ray radius covers, and hands that extent with
// the same tracer to Project, which fills the grid. Rays are traced in world space around this
// origin, while the grid's positions are relative to it, so a result that is off by 50000 means
// the origin was not added or taken away. The origin has height 0, so the plate lies at z = 0 in
// both spaces.
const VisVector_cl kOrigin(50000.0f, 50000.0f, 0.0f);

// The plane z = 0 of prototype space, |x| and |y| up to the half size (0 for no bound); hits
// at x above childFrom belong to another entity.
class PlateTracer : public SmutTracer {
 public:
  // A half size of 0 gives an endless plate, for tests in which no ray may miss.
  explicit PlateTracer(float half) : mHalf(half) {}
  bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool withWorld, VisVector_cl& point,
             const VisBaseEntity_cl*& entity) override {
    ++traces;
    if (withWorld) ++worldTraces;
    // A line with both ends on the same side of the plate misses it. Past this check the two
    // heights differ, so the division below cannot be by zero. From z = 100 to z = -100, t is 0.5
    // and the hit lies halfway.
    if ((start.z > 0.0f) == (end.z > 0.0f)) return false;
    const float t = start.z / (start.z - end.z);
    point = start + (end - start) * t;
    const float x = point.x - kOrigin.x, y = point.y - kOrigin.y;
    // The edge itself still counts as a hit. On a miss here point has already been written but
    // entity has not, so callers must go by the return value.
    if (mHalf > 0.0f && (std::fabs(x) > mHalf || std::fabs(y) > mHalf)) return false;
    entity = x > childFrom ? child : main;
    return true;
  }
  // The two pointers are addresses of the tracer's own members, used as two distinct identities to
  // compare. No entity lies behind them, so they must not be dereferenced.
  const VisBaseEntity_cl* main = reinterpret_cast<const VisBaseEntity_cl*>(&mHalf);
  const VisBaseEntity_cl* child = reinterpret_cast<const VisBaseEntity_cl*>(&traces);
  // By default the limit is beyond any hit, so the whole plate belongs to main.
  float childFrom = 1e30f;
  int traces = 0, worldTraces = 0;

 private:
  float mHalf;
};

// The default axis runs straight down from 100 above the plate to the origin, so the rays meet the
// plate at right angles and a test can vary the radius alone.
PrototypeFireChild FireChild(float radius, const VisVector_cl& centre = VisVector_cl(0.0f, 0.0f, 100.0f),
                             const VisVector_cl& target = VisVector_cl(0.0f, 0.0f, 0.0f)) {
  PrototypeFireChild fire(BLWString(u"fire"), VisVector_cl(0.0f, 0.0f, 0.0f), 20.0f, 60.0f, BLString("Wood"));
  fire.mSootCentre = centre;
  fire.mSootTarget = target;
  fire.mSootRayRadius = radius;
  return fire;
}

// Scan has to run first because Project takes its cell count from the extent. Unless anyEntity is
// set, hits count only when they are on the tracer's main entity.
SmutProjection::Grid Patch(const PrototypeFireChild& fire, PlateTracer& tracer, bool anyEntity = false) {
  const SmutProjection::Extent extent = SmutProjection::Scan(fire, kOrigin, tracer);
  return SmutProjection::Project(fire, extent, kOrigin, tracer, tracer.main, anyEntity);
}

TEST(SmutProjectionTest, TheRayRadiusGivesTheCellCountAndThePatchSize) {
  // The count is the radius divided by 64, rounded down; below 3 there is no patch, and above 31
  // it is cut to 31. So 191 gives 2 and thus none, 192 gives 3, 300 gives 4 and 2560 gives 40, cut
  // to 31. The patch has one vertex more than cells, also at most 31: 4 cells give 5 vertices a
  // side, but 31 cells give 31. The two rows with radius 300 show that a larger plate does not
  // widen the patch.
  struct Case {
    float radius, plate;
    int cells, size;
  } const cases[] = {
      {100.0f, 128.0f, 0, 0},   {191.0f, 128.0f, 0, 0},     {192.0f, 128.0f, 3, 4},
      {300.0f, 128.0f, 4, 5},   {300.0f, 1000.0f, 4, 5},    {1984.0f, 0.0f, 31, 31},
      {10000.0f, 0.0f, 31, 31}, {2560.0f, 0.0f, 31, 31},    {-5.0f, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    PlateTracer tracer(c.plate);
    const PrototypeFireChild fire = FireChild(c.radius);
    const SmutProjection::Extent extent = SmutProjection::Scan(fire, kOrigin, tracer);
    EXPECT_EQ(extent.cells, c.cells) << c.radius;
    const SmutProjection::Grid grid = SmutProjection::Project(fire, extent, kOrigin, tracer, tracer.main, false);
    EXPECT_EQ(grid.size, c.size) << c.radius;
    // Each vertex takes 40 elements of the flat array, so a patch of 5 by 5 holds 1000.
    EXPECT_EQ(grid.cells.size(), size_t(c.size) * size_t(c.size) * 40u) << c.radius;
    // At most 31 rays each way; only the lower scan asks for the world.
    EXPECT_LE(extent.cells == 0 ? 0 : tracer.worldTraces, 31);
  }
}

TEST(SmutProjectionTest, CornersAndEdgesAreLiftedSixInnerVerticesEighteen) {
  // The half size is exactly where the outermost rays of this patch land, 2 cells of 64 from the
  // axis, so the corners are hits on the plate's very edge.
  PlateTracer tracer(128.0f);
  const SmutProjection::Grid grid = Patch(FireChild(300.0f), tracer);
  ASSERT_EQ(grid.size, 5);
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < 5; ++k) {
      // The plate is at height 0, so the z read back is the lift alone. A vertex is inner when
      // neither its row nor its column is the first or last.
      const bool inner = j > 0 && j < 4 && k > 0 && k < 4;
      EXPECT_FLOAT_EQ(SmutProjection::Position(grid, j, k).z, inner ? 18.0f : 6.0f) << j << " " << k;
    }
  // The corner rays: 2 cells either way of the axis, rows along -y, columns along x.
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 0, 0).x, -128.0f);
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 0, 0).y, 128.0f);
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 4, 4).x, 128.0f);
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 4, 4).y, -128.0f);
}

TEST(SmutProjectionTest, TextureCoordinatesRunFromZeroToOne) {
  PlateTracer tracer(0.0f);
  // These radii give patches of 4, 5 and 16 vertices a side.
  for (float radius : {192.0f, 300.0f, 1000.0f}) {
    const SmutProjection::Grid grid = Patch(FireChild(radius), tracer);
    const int n = grid.size;
    ASSERT_GE(n, 3);
    for (int i = 0; i < n; ++i) {
      // U follows the column and V the row. The border values are compared exactly, since they are
      // meant to be 0 and 1 and not merely close.
      EXPECT_EQ(SmutProjection::U(grid, i, 0), 0.0f);
      EXPECT_EQ(SmutProjection::U(grid, i, n - 1), 1.0f);
      EXPECT_EQ(SmutProjection::V(grid, 0, i), 0.0f);
      EXPECT_EQ(SmutProjection::V(grid, n - 1, i), 1.0f);
    }
    for (int j = 1; j + 1 < n; ++j)
      for (int k = 1; k + 1 < n; ++k) {
        // An inner vertex may lie up to three quarters of a cell past its even position, but not
        // before it. With 5 vertices a side, column 1 must fall between 0.25 and 0.4375.
        const float u = SmutProjection::U(grid, j, k);
        EXPECT_GE(u, float(k) / float(n - 1));
        EXPECT_LE(u, (float(k) + 0.75f) / float(n - 1));
      }
  }
}

TEST(SmutProjectionTest, NormalsAreUnitAndFaceTheCentre) {
  PlateTracer tracer(0.0f);
  const SmutProjection::Grid grid = Patch(FireChild(600.0f), tracer);
  const int n = grid.size;
  ASSERT_GE(n, 5);
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) {
      const VisVector_cl normal = SmutProjection::Normal(grid, j, k);
      EXPECT_NEAR(normal.GetLength(), 1.0f, 1e-5f) << j << " " << k;
      // The centre is above the plate, so facing it means a positive z, also at the border where
      // the step from lift 6 to lift 18 tilts the normal.
      EXPECT_GT(normal.z, 0.0f) << j << " " << k;
      // Inner vertices whose right and lower neighbours are inner lie in one plane.
      if (j > 0 && k > 0 && j + 2 < n && k + 2 < n) {
        // Here the vertex and the neighbours used all have lift 18, so the normal points straight
        // up.
        EXPECT_FLOAT_EQ(normal.z, 1.0f);
      }
    }
  // The records' padding words stay zero.
  for (size_t r = 0; r < grid.cells.size(); r += 40) {
    // Joined with a bitwise or, the four elements give 0 only if each of them is 0.
    EXPECT_EQ(grid.cells[r + 12] | grid.cells[r + 13] | grid.cells[r + 14] | grid.cells[r + 15], 0);
    EXPECT_EQ(grid.cells[r + 28] | grid.cells[r + 29] | grid.cells[r + 30] | grid.cells[r + 31], 0);
  }
}

TEST(SmutProjectionTest, ATiltedAxisStillGivesAFinitePatch) {
  struct Case {
    VisVector_cl centre, target;
  } const cases[] = {
      {VisVector_cl(100.0f, 0.0f, 100.0f), VisVector_cl(0.0f, 0.0f, 0.0f)},
      {VisVector_cl(0.0f, 50.0f, 80.0f), VisVector_cl(0.0f, 0.0f, -10.0f)},
      // Along x: the rows step along y.
      {VisVector_cl(100.0f, 0.0f, 0.5f), VisVector_cl(-100.0f, 0.0f, 0.5f)},
  };
  for (const Case& c : cases) {
    // The axis must have a direction, and its two side vectors must have unit length and stand at
    // right angles, whichever way it leans. The third case is a level axis, which has no downward
    // part to build the sides from.
    const SmutProjection::Axis axis = SmutProjection::MakeAxis(c.centre, c.target, kOrigin);
    ASSERT_TRUE(axis.valid);
    EXPECT_NEAR(axis.side1.GetLength(), 1.0f, 1e-5f);
    EXPECT_NEAR(axis.side2.GetLength(), 1.0f, 1e-5f);
    EXPECT_NEAR(axis.side1.Dot(axis.dir), 0.0f, 1e-5f);
    EXPECT_NEAR(axis.side2.Dot(axis.side1), 0.0f, 1e-5f);
  }
  PlateTracer tracer(0.0f);
  // Only the first axis, leaning by 45 degrees, is also projected. Every vertex must have finite
  // coordinates.
  const SmutProjection::Grid grid = Patch(FireChild(400.0f, cases[0].centre, cases[0].target), tracer);
  ASSERT_GE(grid.size, 3);
  for (int j = 0; j < grid.size; ++j)
    for (int k = 0; k < grid.size; ++k) {
      const VisVector_cl p = SmutProjection::Position(grid, j, k);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST(SmutProjectionTest, NoHitAndAZeroAxisGiveNoPatch) {
  PlateTracer tracer(128.0f);
  // Off the plate: neither scan meets it.
  const PrototypeFireChild away = FireChild(300.0f, VisVector_cl(5000.0f, 0.0f, 100.0f), VisVector_cl(5000.0f, 0.0f, 0.0f));
  // The axis stands at x = 5000 while the plate ends at 128, so the extent stays empty and Project
  // must answer an empty extent with a grid of size 0.
  const SmutProjection::Extent extent = SmutProjection::Scan(away, kOrigin, tracer);
  EXPECT_EQ(extent.begin, 0);
  EXPECT_EQ(extent.end, 0);
  EXPECT_FALSE(extent.lowerHit);
  EXPECT_EQ(SmutProjection::Project(away, extent, kOrigin, tracer, tracer.main, false).size, 0);

  const VisVector_cl same(10.0f, 10.0f, 10.0f);
  const PrototypeFireChild zero = FireChild(300.0f, same, same);
  EXPECT_FALSE(SmutProjection::MakeAxis(same, same, kOrigin).valid);
  // The scan above has already counted rays, so the counter is cleared to show that an axis
  // without length is turned down before a single ray is traced.
  tracer.traces = 0;
  const SmutProjection::Extent none = SmutProjection::Scan(zero, kOrigin, tracer);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(tracer.traces, 0);
  EXPECT_EQ(SmutProjection::Project(zero, none, kOrigin, tracer, tracer.main, false).size, 0);
}

TEST(SmutProjectionTest, SamplesOnOtherEntitiesCountOnlyForOpenHouses) {
  PlateTracer tracer(0.0f);
  // The comparison in the tracer is strict, so column 2 at x = 0 still belongs to main, while
  // columns 3 and 4 at 64 and 128 belong to the child.
  tracer.childFrom = 0.0f;  // the half x > 0 is a child's
  const PrototypeFireChild fire = FireChild(300.0f);
  const SmutProjection::Grid own = Patch(fire, tracer, false);
  ASSERT_EQ(own.size, 5);
  // Columns 3 and 4 lie on the child: they repeat the vertex before them.
  EXPECT_FLOAT_EQ(SmutProjection::Position(own, 1, 3).x, SmutProjection::Position(own, 1, 2).x);
  EXPECT_FLOAT_EQ(SmutProjection::Position(own, 1, 4).x, SmutProjection::Position(own, 1, 2).x);
  EXPECT_FLOAT_EQ(SmutProjection::U(own, 1, 4), SmutProjection::U(own, 1, 2));
  // With any entity accepted, the same rays give the full patch again: column 4 is back at 128 and
  // its U at 1.
  const SmutProjection::Grid house = Patch(fire, tracer, true);
  EXPECT_FLOAT_EQ(SmutProjection::Position(house, 1, 4).x, 128.0f);
  EXPECT_EQ(SmutProjection::U(house, 1, 4), 1.0f);
}

TEST(SmutProjectionTest, WideRadiiMeasureTheVertexOffsetsFromTheClampedCount) {
  // The radius covers 40 cells, cut to 31. Measured from 40, the first vertex would lie at -1280;
  // from 31 it lies at -992. The 31 vertices span only 30 steps of 64, so the last one is at 928
  // and the patch is not symmetrical about the axis.
  PlateTracer tracer(0.0f);
  const SmutProjection::Grid grid = Patch(FireChild(2560.0f), tracer);
  ASSERT_EQ(grid.size, 31);
  // Half of 31 cells either way of the axis, as the scan measured.
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 0, 0).x, -15.5f * 64.0f);
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 0, 0).y, 15.5f * 64.0f);
  EXPECT_FLOAT_EQ(SmutProjection::Position(grid, 30, 30).x, 14.5f * 64.0f);
}

class SmutSceneTracerTest : public EditorTest {};

TEST_F(SmutSceneTracerTest, HitsAreTheEnginesPolygonTraceHits) {
  PreviewScene scene;
  scene.Build(BoxPrototype(), true);
  ASSERT_NE(scene.GetMainEntity(), nullptr);
  VisBaseEntity_cl* main = scene.GetMainEntity()->GetEngineEntity();
  ASSERT_NE(main, nullptr);
  main->SetTraceAccuracy(7);
  scene.Place(kOrigin);
  SmutSceneTracer tracer(scene);
  ASSERT_GE(tracer.GetEntityCount(), 1);
  const PreviewBox box = scene.GetBoundingBox();
  // The box is given relative to where the scene is placed, so the origin is added to aim the
  // lines at the placed model.
  const VisVector_cl centre = (box.min + box.max) * 0.5f + kOrigin;
  int hits = 0;
  for (int i = -6; i <= 6; ++i)
    for (int k = -6; k <= 6; ++k) {
      // The 169 lines start on a grid 9 units apart above the box and slant differently as they
      // fall, so they meet it at varied places and angles and some miss it.
      const VisVector_cl start = centre + VisVector_cl(float(i) * 9.0f, float(k) * 9.0f + 0.5f, 500.0f);
      const VisVector_cl end = start + VisVector_cl(float(k) * 3.0f, float(i) * 2.0f, -1000.0f);
      VisTraceLineInfo_t info;
      const bool engineHit = Vision::CollisionToolkit.TraceLine(start, end, 0u, ~0u, nullptr, nullptr, &info) == 0;
      VisVector_cl point;
      const VisBaseEntity_cl* entity = nullptr;
      const bool hit = tracer.Trace(start, end, false, point, entity);
      // Hits and misses must both agree. This stops the test at the first difference, since the
      // values compared below mean nothing without a hit on both sides.
      ASSERT_EQ(hit, engineHit) << i << " " << k;
      if (!hit) continue;
      ++hits;
      EXPECT_EQ(entity, info.colliderEntity);
      // The coordinates are compared exactly, without a tolerance, so the tracer has to give the
      // engine's own result and not just a near one.
      EXPECT_EQ(point.x, info.touchPoint.x);
      EXPECT_EQ(point.y, info.touchPoint.y);
      EXPECT_EQ(point.z, info.touchPoint.z);
    }
  // Without this, a tracer and an engine that both missed every line would pass the loop.
  EXPECT_GT(hits, 20);
  scene.Hide();
  // Hidden entities are not traced.
  EXPECT_EQ(SmutSceneTracer(scene).GetEntityCount(), 0);
}

}  // namespace
