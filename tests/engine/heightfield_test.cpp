// The terrain height field: line traces hit it at the height of its triangles, miss it outside,
// refuse bad grids, and the renderer asks the base-texture callback for the sectors in view; the
// ground goes on beyond the grid's edge to the far plane, its strips kept between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "engine/core/viscore.h"
#include "engine/internal/visbackend.h"
#include "engine/internal/vistraceprimitives.h"
#include "engine/render/visrendercontext.h"
#include "enginetestenv.h"

namespace {

constexpr int kN = 9;
constexpr float kSpacing = 100.0f, kOrigin = -400.0f;

class HeightFieldTest : public EngineTest {
 protected:
  // A flat field at 0 with one raised sample (4, 4) at 400, so each cell's split shows.
  void Peak() {
    std::vector<float> h(size_t(kN) * kN, 0.0f);
    h[4 * kN + 4] = 400.0f;
    ASSERT_TRUE(Vision::HeightField.Set(kN, kN, kOrigin, kOrigin, kSpacing, h.data()));
  }
  // The z where a vertical line through (x, y) meets the terrain; NaN on a miss.
  float DropAt(float x, float y, VisTraceLineInfo_t* hit = nullptr) {
    VisTraceLineInfo_t info;
    if (Vision::CollisionToolkit.TraceLine(VisVector_cl(x, y, 5000), VisVector_cl(x, y, -5000), 1, 0, nullptr,
                                           nullptr, &info) != 0)
      return std::numeric_limits<float>::quiet_NaN();
    if (hit) *hit = info;
    return info.touchPoint.z;
  }
};

TEST_F(HeightFieldTest, VerticalTracesLandOnTheSlopeOfTheirTriangle) {
  Peak();
  // Sample (4, 4) is at (0, 0). Cell (4, 4): first triangle (4,4) (5,4) (4,5); cell (3, 3): its
  // second triangle (4,3) (4,4) (3,4) holds the peak as corner (1, 1).
  VisTraceLineInfo_t hit;
  EXPECT_NEAR(DropAt(25, 25, &hit), 200.0f, 0.05f);
  EXPECT_EQ(hit.hitType, VIS_TRACETYPE_WORLD);
  EXPECT_EQ(hit.triangleIndex, 2 * (4 * (kN - 1) + 4));
  EXPECT_NEAR(hit.distance, 5000.0f - 200.0f, 0.1f);
  // The face normal of the first triangle of cell (4, 4): up and towards +x, +y.
  EXPECT_GT(hit.primitivePlane.z, 0.0f);
  EXPECT_GT(hit.primitivePlane.x, 0.0f);
  EXPECT_NEAR(hit.primitivePlane.GetLength(), 1.0f, 1e-4f);
  EXPECT_NEAR(DropAt(-25, -25, &hit), 200.0f, 0.05f);
  EXPECT_EQ(hit.triangleIndex, 2 * (3 * (kN - 1) + 3) + 1);
  // Across the diagonal of cell (4, 4) the second triangle does not touch the peak.
  EXPECT_NEAR(DropAt(75, 75), 0.0f, 0.05f);
  EXPECT_NEAR(DropAt(0, 0), 400.0f, 0.05f);
  float z = 0.0f;
  ASSERT_TRUE(Vision::HeightField.GetHeightAt(25, 25, z));
  EXPECT_NEAR(z, 200.0f, 0.01f);
}

TEST_F(HeightFieldTest, ASlantedTraceStopsAtTheFirstRise) {
  Peak();
  // Along y = 0 at z = 100, from -x: the slope of the peak rises to 100 at x = -75.
  VisTraceLineInfo_t info;
  ASSERT_EQ(Vision::CollisionToolkit.TraceLine(VisVector_cl(-350, 0, 100), VisVector_cl(350, 0, 100), 1, 0, nullptr,
                                               nullptr, &info),
            0);
  EXPECT_NEAR(info.touchPoint.x, -75.0f, 0.1f);
  EXPECT_LT(info.primitivePlane.x, 0.0f);  // faces the start
}

TEST_F(HeightFieldTest, TracesOutsideAboveOrWithoutTheCollisionBitMiss) {
  Peak();
  EXPECT_TRUE(std::isnan(DropAt(401, 0)));
  EXPECT_TRUE(std::isnan(DropAt(0, -450)));
  VisTraceLineInfo_t info;
  EXPECT_NE(Vision::CollisionToolkit.TraceLine(VisVector_cl(-350, 0, 450), VisVector_cl(350, 0, 450), 1, 0, nullptr,
                                               nullptr, &info),
            0);
  EXPECT_FALSE(info.detected);
  EXPECT_NE(Vision::CollisionToolkit.TraceLine(VisVector_cl(25, 25, 500), VisVector_cl(25, 25, -500), 2, 0, nullptr,
                                               nullptr, &info),
            0);
  // A segment that ends above the ground.
  EXPECT_NE(Vision::CollisionToolkit.TraceLine(VisVector_cl(25, 25, 500), VisVector_cl(25, 25, 250), 1, 0, nullptr,
                                               nullptr, &info),
            0);
  Vision::HeightField.Clear();
  EXPECT_TRUE(std::isnan(DropAt(25, 25)));
}

TEST_F(HeightFieldTest, TheGroundBeyondTheEdgeGoesOutLevelWithTheEdgeSamples) {
  // 17 x 17 samples: one cell a sector. The edge samples rise along x, so the strips show whose.
  constexpr int n = 17;
  std::vector<float> h(size_t(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) h[size_t(j) * n + size_t(i)] = float(10 * i + j);
  ASSERT_TRUE(Vision::HeightField.Set(n, n, 0.0f, 0.0f, 100.0f, h.data()));
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;
  VisBoundingBox_cl box;
  // Inner sectors have no edge.
  for (int inner : {17, 5 * 16 + 5, 14 * 16 + 14})
    EXPECT_FALSE(Vision::HeightField.AppendSkirt(inner, 1000.0f, positions, normals, uvs, indices, box)) << inner;
  EXPECT_TRUE(positions.empty());
  EXPECT_FALSE(Vision::HeightField.AppendSkirt(256, 1000.0f, positions, normals, uvs, indices, box));
  EXPECT_FALSE(Vision::HeightField.AppendSkirt(3, 0.0f, positions, normals, uvs, indices, box));
  // An edge sector: one strip of its two edge samples, each with its twin 1000 out.
  ASSERT_TRUE(Vision::HeightField.AppendSkirt(3, 1000.0f, positions, normals, uvs, indices, box));
  ASSERT_EQ(positions.size(), 4u * 3u);
  ASSERT_EQ(indices.size(), 6u);
  const float expected[4][3] = {{300, 0, 30}, {300, -1000, 30}, {400, 0, 40}, {400, -1000, 40}};
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(positions[size_t(v) * 3 + size_t(k)], expected[v][k]) << v;
    EXPECT_FLOAT_EQ(normals[size_t(v) * 3 + 2], 1.0f);
    EXPECT_FLOAT_EQ(uvs[size_t(v) * 2], expected[v][0] / 1600.0f) << "the edge sample's texture coordinates";
    EXPECT_FLOAT_EQ(uvs[size_t(v) * 2 + 1], 0.0f);
  }
  for (uint32_t i : indices) EXPECT_LT(i, 4u);
  EXPECT_FLOAT_EQ(box.m_vMin.y, -1000.0f);
  EXPECT_FLOAT_EQ(box.m_vMax.z, 40.0f);
  // A corner sector: its two strips and the corner between them, appended behind what is there.
  ASSERT_TRUE(Vision::HeightField.AppendSkirt(16 * 16 - 1, 1000.0f, positions, normals, uvs, indices, box));
  EXPECT_EQ(positions.size(), (4u + 3u * 4u) * 3u);
  EXPECT_EQ(indices.size(), 6u * 4u);
  for (size_t k = 6; k < indices.size(); ++k) EXPECT_GE(indices[k], 4u) << "into the appended vertices";
  EXPECT_FLOAT_EQ(box.m_vMax.x, 1600.0f + 1000.0f);
  EXPECT_FLOAT_EQ(box.m_vMax.y, 1600.0f + 1000.0f);
  // The far corner of the corner piece lies out along both axes at the corner sample's height.
  bool far = false;
  for (size_t v = 0; v < positions.size() / 3; ++v)
    far = far || (positions[v * 3] == 2600.0f && positions[v * 3 + 1] == 2600.0f && positions[v * 3 + 2] == 176.0f);
  EXPECT_TRUE(far);
}

// What AppendSkirt gives the sector alone, to hold a kept skirt against.
struct FreshSkirt {
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;
  VisBoundingBox_cl box;
  bool any = false;
  FreshSkirt(int sector, float reach) {
    any = Vision::HeightField.AppendSkirt(sector, reach, positions, normals, uvs, indices, box);
  }
  // The same bytes as the kept one.
  bool Matches(const VisHeightFieldSkirt_t& kept) const {
    return kept.positions == positions && kept.normals == normals && kept.uvs == uvs && kept.indices == indices &&
           std::memcmp(&kept.box, &box, sizeof box) == 0;
  }
};

bool EdgeSector(int s) {
  const int column = s % 16, row = s / 16;
  return column == 0 || column == 15 || row == 0 || row == 15;
}

TEST_F(HeightFieldTest, KeptSkirtsAreBuiltAgainOnlyWhenTheirSamplesOrTheReachChange) {
  // 33 x 33 samples: two cells a sector, so a sector's samples run from column 2 sx to 2 sx + 2.
  constexpr int n = 33;
  std::vector<float> h(size_t(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) h[size_t(j) * n + size_t(i)] = float(7 * i + 3 * j);
  ASSERT_TRUE(Vision::HeightField.Set(n, n, -1600.0f, -1600.0f, 100.0f, h.data()));
  EXPECT_EQ(Vision::HeightField.GetSkirt(5 * 16 + 5, 1000.0f), nullptr) << "an inner sector has none";
  EXPECT_EQ(Vision::HeightField.GetSkirt(256, 1000.0f), nullptr);
  EXPECT_EQ(Vision::HeightField.GetSkirt(-1, 1000.0f), nullptr);
  EXPECT_EQ(Vision::HeightField.GetSkirt(3, 0.0f), nullptr);
  EXPECT_EQ(Vision::HeightField.GetSkirt(3, std::numeric_limits<float>::quiet_NaN()), nullptr);

  float reach = 1000.0f;
  std::vector<unsigned int> versions(256, 0);
  // Every edge sector's kept skirt against a fresh one; the versions of those built again.
  auto check = [&](const char* step) {
    std::set<int> rebuilt;
    for (int s = 0; s < 256; ++s) {
      if (!EdgeSector(s)) continue;
      const VisHeightFieldSkirt_t* kept = Vision::HeightField.GetSkirt(s, reach);
      const FreshSkirt fresh(s, reach);
      if (!kept) {
        ADD_FAILURE() << step << ": sector " << s << " has no skirt";
        continue;
      }
      EXPECT_TRUE(fresh.any && fresh.Matches(*kept)) << step << ": sector " << s;
      EXPECT_EQ(Vision::HeightField.GetSkirt(s, reach), kept) << "asked again, the same one";
      EXPECT_EQ(Vision::HeightField.GetSkirt(s, reach)->version, kept->version);
      if (kept->version != versions[size_t(s)]) rebuilt.insert(s);
      versions[size_t(s)] = kept->version;
    }
    return rebuilt;
  };
  std::set<int> all;
  for (int s = 0; s < 256; ++s)
    if (EdgeSector(s)) all.insert(s);
  ASSERT_EQ(check("first"), all);
  EXPECT_TRUE(check("unchanged").empty());

  // One sample set at a time (the grid's own samples and one outside it).
  const struct {
    const char* step;
    int column, row;
    float height;
    std::set<int> rebuilt;
  } samples[] = {
      {"an edge sample the last of sector 2's and the first of sector 3's", 6, 0, 900.0f, {2, 3}},
      {"the same height again", 6, 0, 900.0f, {2, 3}},
      {"a corner sample", 32, 32, -50.0f, {255}},
      {"an inner sample", 16, 16, 500.0f, {}},
      {"a sample of the west edge's row 9", 0, 9, 3.0f, {4 * 16}},
      {"a sample outside the grid", 40, 0, 1.0f, {}},
  };
  for (const auto& c : samples) {
    Vision::HeightField.UpdateRegion(c.column, c.row, 1, 1, &c.height);
    EXPECT_EQ(check(c.step), c.rebuilt) << c.step;
  }
  reach = 5000.0f;
  EXPECT_EQ(check("a far plane further out"), all);
  EXPECT_TRUE(check("the same reach").empty());
  ASSERT_TRUE(Vision::HeightField.Set(n, n, -1600.0f, -1600.0f, 100.0f, h.data()));
  EXPECT_EQ(check("a new grid of the same size"), all);
  // The changed samples show in the new strips.
  const float one = 77.0f;
  Vision::HeightField.UpdateRegion(32, 20, 1, 1, &one);
  const VisHeightFieldSkirt_t* east = Vision::HeightField.GetSkirt(10 * 16 + 15, reach);
  ASSERT_NE(east, nullptr);
  int raised = 0;
  for (size_t v = 0; v < east->positions.size() / 3; ++v)
    raised += east->positions[v * 3 + 1] == 400.0f && east->positions[v * 3 + 2] == 77.0f ? 1 : 0;
  EXPECT_EQ(raised, 2) << "the edge sample and its twin out east";
  Vision::HeightField.Clear();
  EXPECT_EQ(Vision::HeightField.GetSkirt(3, reach), nullptr);
}

TEST_F(HeightFieldTest, BadGridsAreRefusedAndNonFiniteHeightsTakenAsZero) {
  std::vector<float> h(size_t(kN) * kN, 50.0f);
  EXPECT_FALSE(Vision::HeightField.Set(1, kN, 0, 0, kSpacing, h.data()));
  EXPECT_FALSE(Vision::HeightField.Set(kN, kN, 0, 0, 0.0f, h.data()));
  EXPECT_FALSE(Vision::HeightField.Set(kN, kN, 0, 0, kSpacing, nullptr));
  EXPECT_FALSE(Vision::HeightField.IsValid());
  EXPECT_EQ(msgs.warnings.size(), 3u);
  h[0] = std::numeric_limits<float>::quiet_NaN();
  h[1] = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(Vision::HeightField.Set(kN, kN, 0, 0, kSpacing, h.data()));
  EXPECT_EQ(msgs.warnings.size(), 4u);
  EXPECT_NEAR(DropAt(1, 1), 0.5f, 0.05f);  // corners 0, 0 and 50 one hundredth of the way
  EXPECT_NEAR(DropAt(750, 750), 50.0f, 0.01f);
  EXPECT_TRUE(std::isfinite(Vision::HeightField.GetBox().m_vMin.z));
}

TEST_F(HeightFieldTest, ARectangleUpdateMatchesAFieldSetWithTheSameHeights) {
  // A 33 x 33 field (two cells a sector): a raised block in the middle set both ways.
  constexpr int n = 33;
  std::vector<float> flat(size_t(n) * n, 0.0f), raised = flat;
  std::vector<float> block;
  for (int j = 10; j < 15; ++j)
    for (int i = 12; i < 20; ++i) {
      raised[size_t(j) * n + size_t(i)] = float(100 + 10 * i + j);
      block.push_back(float(100 + 10 * i + j));
    }
  ASSERT_TRUE(Vision::HeightField.Set(n, n, kOrigin, kOrigin, kSpacing, raised.data()));
  const std::vector<float> positions = Vision::HeightField.GetPositions();
  const std::vector<float> normals = Vision::HeightField.GetNormals();
  std::vector<VisBoundingBox_cl> sectors;
  for (int s = 0; s < 256; ++s) sectors.push_back(Vision::HeightField.GetSectorBox(s));
  const float peak = DropAt(kOrigin + 15.5f * kSpacing, kOrigin + 12.5f * kSpacing);
  // A drop a quarter into every cell, so the cells on the rectangle's rim count too.
  std::vector<float> drops;
  for (int row = 0; row < n - 1; ++row)
    for (int column = 0; column < n - 1; ++column)
      drops.push_back(DropAt(kOrigin + (float(column) + 0.25f) * kSpacing, kOrigin + (float(row) + 0.75f) * kSpacing));

  ASSERT_TRUE(Vision::HeightField.Set(n, n, kOrigin, kOrigin, kSpacing, flat.data()));
  EXPECT_EQ(Vision::HeightField.GetRegionUpdateCount(), 0);
  const unsigned version = Vision::HeightField.GetVersion();
  ASSERT_TRUE(Vision::HeightField.UpdateRegion(12, 10, 8, 5, block.data()));
  EXPECT_EQ(Vision::HeightField.GetRegionUpdateCount(), 1);
  EXPECT_NE(Vision::HeightField.GetVersion(), version) << "the renderer uploads again";
  EXPECT_EQ(Vision::HeightField.GetPositions(), positions);
  EXPECT_EQ(Vision::HeightField.GetNormals(), normals);
  for (int s = 0; s < 256; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(Vision::HeightField.GetSectorBox(s).m_vMin, sectors[size_t(s)].m_vMin);
    EXPECT_EQ(Vision::HeightField.GetSectorBox(s).m_vMax, sectors[size_t(s)].m_vMax);
  }
  // The cell tree follows: a trace finds the raised block, and the flat ground beside it.
  EXPECT_FLOAT_EQ(DropAt(kOrigin + 15.5f * kSpacing, kOrigin + 12.5f * kSpacing), peak);
  EXPECT_GT(peak, 200.0f);
  EXPECT_NEAR(DropAt(kOrigin + 3.5f * kSpacing, kOrigin + 25.5f * kSpacing), 0.0f, 1e-3f);
  for (int row = 0, k = 0; row < n - 1; ++row)
    for (int column = 0; column < n - 1; ++column, ++k)
      EXPECT_FLOAT_EQ(DropAt(kOrigin + (float(column) + 0.25f) * kSpacing, kOrigin + (float(row) + 0.75f) * kSpacing),
                      drops[size_t(k)])
          << "cell " << column << ", " << row;
  // Lowering it again: the trace goes down with it (the tree's boxes shrink back).
  std::vector<float> zeros(block.size(), 0.0f);
  ASSERT_TRUE(Vision::HeightField.UpdateRegion(12, 10, 8, 5, zeros.data()));
  EXPECT_NEAR(DropAt(kOrigin + 15.5f * kSpacing, kOrigin + 12.5f * kSpacing), 0.0f, 1e-3f);
  // A rectangle reaching past the grid writes its part inside; an empty one or none is refused.
  std::vector<float> wide(size_t(4) * 4, 7.0f);
  EXPECT_TRUE(Vision::HeightField.UpdateRegion(n - 2, n - 2, 4, 4, wide.data()));
  EXPECT_NEAR(DropAt(kOrigin + (n - 1.5f) * kSpacing, kOrigin + (n - 1.5f) * kSpacing), 7.0f, 1e-3f);
  EXPECT_FALSE(Vision::HeightField.UpdateRegion(n, 0, 4, 4, wide.data()));
  EXPECT_FALSE(Vision::HeightField.UpdateRegion(0, 0, 0, 4, wide.data()));
  Vision::HeightField.Clear();
  EXPECT_FALSE(Vision::HeightField.UpdateRegion(0, 0, 4, 4, wide.data()));
}

TEST_F(HeightFieldTest, SuccessiveUpdatesKeepTheBoxesOfAFieldSetAnew) {
  // Raising, raising higher, lowering below the ground, lowering a part and flattening again: after
  // each step the sectors' boxes, the normals and the traces are those of a field set with the
  // same heights (a sector box that loses its highest or lowest sample is measured again).
  constexpr int n = 33;
  struct Step {
    int i, j, w, h;
    float height;
  };
  const Step steps[] = {{12, 10, 8, 5, 300.0f}, {14, 11, 3, 3, 500.0f}, {14, 11, 3, 3, 200.0f},
                        {0, 0, 6, 6, -50.0f},   {2, 2, 2, 2, 0.0f},     {0, 0, n, n, 0.0f}};
  std::vector<float> heights(size_t(n) * n, 0.0f);
  ASSERT_TRUE(Vision::HeightField.Set(n, n, kOrigin, kOrigin, kSpacing, heights.data()));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.height);
    std::vector<float> block(size_t(step.w) * size_t(step.h), step.height);
    for (int j = step.j; j < step.j + step.h; ++j)
      for (int i = step.i; i < step.i + step.w; ++i) heights[size_t(j) * n + size_t(i)] = step.height;
    ASSERT_TRUE(Vision::HeightField.UpdateRegion(step.i, step.j, step.w, step.h, block.data()));
    const std::vector<float> normals = Vision::HeightField.GetNormals();
    std::vector<VisBoundingBox_cl> sectors;
    for (int s = 0; s < 256; ++s) sectors.push_back(Vision::HeightField.GetSectorBox(s));
    const VisBoundingBox_cl box = Vision::HeightField.GetBox();
    std::vector<float> drops;
    for (int row = 0; row < n - 1; ++row)
      for (int column = 0; column < n - 1; ++column)
        drops.push_back(DropAt(kOrigin + (float(column) + 0.25f) * kSpacing, kOrigin + (float(row) + 0.75f) * kSpacing));
    ASSERT_TRUE(Vision::HeightField.Set(n, n, kOrigin, kOrigin, kSpacing, heights.data()));
    EXPECT_EQ(normals, Vision::HeightField.GetNormals());
    for (int s = 0; s < 256; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(sectors[size_t(s)].m_vMin, Vision::HeightField.GetSectorBox(s).m_vMin);
      EXPECT_EQ(sectors[size_t(s)].m_vMax, Vision::HeightField.GetSectorBox(s).m_vMax);
    }
    // The grid's box only grows: it holds every height the field had.
    EXPECT_LE(box.m_vMin.z, Vision::HeightField.GetBox().m_vMin.z);
    EXPECT_GE(box.m_vMax.z, Vision::HeightField.GetBox().m_vMax.z);
    for (int row = 0, k = 0; row < n - 1; ++row)
      for (int column = 0; column < n - 1; ++column, ++k)
        EXPECT_FLOAT_EQ(drops[size_t(k)], DropAt(kOrigin + (float(column) + 0.25f) * kSpacing,
                                                 kOrigin + (float(row) + 0.75f) * kSpacing))
            << "cell " << column << ", " << row;
  }
}

// After rectangle updates every cell's box in the tree spans its four corners' heights widened by
// the tree's margin of that box, on a field near the origin (the margin's fixed least) and on one
// far out whose coordinates make the margin grow, with rows of cells ending on every remainder of
// four.
TEST_F(HeightFieldTest, RectangleUpdatesGiveEachCellItsCornersRangeWidenedByTheTreesMargin) {
  constexpr int n = 40;
  struct Case {
    const char* name;
    float origin, spacing, base;
  };
  const Case cases[] = {{"near the origin", -2000.0f, 100.0f, 0.0f},
                        {"far out, high up", 150000.0f, 1000.0f, 300000.0f},
                        {"far out, deep down", -260000.0f, 3000.0f, -250000.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> heights(size_t(n) * n, c.base);
    ASSERT_TRUE(Vision::HeightField.Set(n, n, c.origin, c.origin, c.spacing, heights.data()));
    const VisBVH& tree = Vision::HeightField.GetCellTree();
    for (const auto& [i, j, w, h] : {std::tuple{3, 4, 9, 7}, {10, 12, 6, 5}, {0, 0, 8, 3}, {31, 33, 9, 7}}) {
      std::vector<float> block;
      for (int y = j; y < j + h; ++y)
        for (int x = i; x < i + w; ++x) {
          const float value = c.base + float((x * 37 + y * 11) % 23) * 13.5f - 100.0f;
          block.push_back(value);
          if (x < n && y < n) heights[size_t(y) * n + size_t(x)] = value;
        }
      ASSERT_TRUE(Vision::HeightField.UpdateRegion(i, j, w, h, block.data()));
    }
    int wrong = 0;
    for (int row = 0; row < n - 1; ++row)
      for (int column = 0; column < n - 1; ++column) {
        const float* h0 = heights.data() + size_t(row) * n + size_t(column);
        const float* h1 = h0 + n;
        const float low = std::min({h0[0], h0[1], h1[0], h1[1]}), high = std::max({h0[0], h0[1], h1[0], h1[1]});
        const float x = c.origin + float(column) * c.spacing, y = c.origin + float(row) * c.spacing;
        const VisBoundingBox_cl expected = VisTraceTreeBox(
            VisBoundingBox_cl(VisVector_cl(x, y, low), VisVector_cl(x + c.spacing, y + c.spacing, high)), 1e5f);
        const VisBoundingBox_cl box = tree.GetItemBox(uint32_t(row * (n - 1) + column));
        wrong += box.m_vMin.z != expected.m_vMin.z || box.m_vMax.z != expected.m_vMax.z ? 1 : 0;
      }
    EXPECT_EQ(wrong, 0);
  }
}

struct SectorLog {
  std::vector<int> sectors;
  VTextureObject* texture = nullptr;
  static VTextureObject* Callback(void* user, int sector) {
    auto* log = static_cast<SectorLog*>(user);
    log->sectors.push_back(sector);
    return log->texture;
  }
};

// A line along z meets the field as the walk along the cell tree does, bit for bit (distance,
// normal, triangle), and as testing every cell does: at the samples, where four cells tie on a
// level field and the lowest triangle number counts, on cell edges, inside cells, on and just
// beyond the grid's edge, going up or down, cut short, near the origin and far out.
TEST_F(HeightFieldTest, LinesAlongZMeetTheFieldAsTheWalkAlongTheTreeDoes) {
  constexpr int n = 12;
  struct Case {
    const char* name;
    float origin, spacing, base;
    bool level;
  };
  const Case cases[] = {{"level near the origin", -600.0f, 100.0f, 0.0f, true},
                        {"rough near the origin", -600.0f, 100.0f, 0.0f, false},
                        {"level far out", 150000.0f, 1000.0f, 300000.0f, true},
                        {"rough far out, deep down", -260000.0f, 3000.0f, -250000.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> heights(size_t(n) * n, c.base);
    if (!c.level)
      for (int k = 0; k < n * n; ++k) heights[size_t(k)] += float((k * 37) % 23) * 13.5f - 100.0f;
    ASSERT_TRUE(Vision::HeightField.Set(n, n, c.origin, c.origin, c.spacing, heights.data()));
    const float fractions[] = {-0.5f, -0.001f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f};
    int compared = 0, hits = 0;
    for (int j = -1; j <= n; ++j)
      for (int i = -1; i <= n; ++i)
        for (float fx : fractions)
          for (float fy : {0.0f, 0.5f, 1.0f}) {
            const float x = c.origin + (float(i) + fx) * c.spacing, y = c.origin + (float(j) + fy) * c.spacing;
            const float top = c.base + 1000.0f, bottom = c.base - 1000.0f;
            for (const auto& [from, to, tmax] :
                 {std::tuple{top, bottom, 1.0f}, {bottom, top, 1.0f}, {top, bottom, 0.45f}}) {
              const VisVector_cl o(x, y, from), d(0.0f, 0.0f, to - from);
              float t1 = -1, t2 = -1, t3 = -1;
              VisVector_cl n1, n2, n3;
              int tri1 = -1, tri2 = -1, tri3 = -1;
              const bool down = Vision::HeightField.TraceLineDown(o, d, tmax, t1, n1, tri1);
              const bool tree = Vision::HeightField.TraceLineAlongTree(o, d, tmax, t2, n2, tri2);
              const bool all = Vision::HeightField.TraceLineAllCells(o, d, tmax, t3, n3, tri3);
              ASSERT_EQ(down, tree) << x << ", " << y;
              ASSERT_EQ(down, all) << x << ", " << y;
              ++compared;
              if (!down) continue;
              ++hits;
              ASSERT_EQ(std::memcmp(&t1, &t2, sizeof t1), 0) << x << ", " << y;
              ASSERT_EQ(std::memcmp(&n1, &n2, sizeof n1), 0) << x << ", " << y;
              ASSERT_EQ(tri1, tri2) << x << ", " << y;
              ASSERT_EQ(tri1, tri3) << x << ", " << y;
              ASSERT_EQ(t1, t3) << x << ", " << y;
            }
          }
    EXPECT_GT(hits, compared / 3);
    // TraceLine takes the cells around the foot for such a line.
    float t = -1;
    VisVector_cl normal;
    int triangle = -1;
    ASSERT_TRUE(Vision::HeightField.TraceLine(VisVector_cl(c.origin, c.origin, c.base + 1000.0f),
                                              VisVector_cl(0.0f, 0.0f, -2000.0f), 1.0f, t, normal, triangle));
    EXPECT_EQ(triangle, 0);
  }
}

// Slanted lines along the cell tree meet a rough field where testing every cell does.
TEST_F(HeightFieldTest, SlantedLinesAlongTheTreeMeetTheFieldAsTestingEveryCellDoes) {
  constexpr int n = 40;
  std::vector<float> heights(size_t(n) * n);
  for (int k = 0; k < n * n; ++k) heights[size_t(k)] = float((k * 37) % 23) * 13.5f - 100.0f;
  ASSERT_TRUE(Vision::HeightField.Set(n, n, kOrigin, kOrigin, kSpacing, heights.data()));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> xy(kOrigin - 200.0f, kOrigin + n * kSpacing + 200.0f), z(-300.0f, 400.0f);
  int hits = 0;
  for (int k = 0; k < 2000; ++k) {
    const VisVector_cl from(xy(random), xy(random), z(random)), to(xy(random), xy(random), z(random));
    float t1 = -1, t2 = -1;
    VisVector_cl n1, n2;
    int tri1 = -1, tri2 = -1;
    const bool tree = Vision::HeightField.TraceLine(from, to - from, 1.0f, t1, n1, tri1);
    const bool all = Vision::HeightField.TraceLineAllCells(from, to - from, 1.0f, t2, n2, tri2);
    ASSERT_EQ(tree, all) << k;
    if (!tree) continue;
    ++hits;
    EXPECT_EQ(t1, t2) << k;
    EXPECT_EQ(tri1, tri2) << k;
  }
  EXPECT_GT(hits, 200);
}

// Forwards to the engine's backend and keeps a copy of every mesh drawn beside the grid's own.
class SkirtRecorder : public VisBackend {
 public:
  struct Drawn {
    const void* key;
    unsigned int version;
    std::vector<float> positions;
    std::vector<uint32_t> indices;
  };
  explicit SkirtRecorder(std::unique_ptr<VisBackend> inner) : m_Inner(std::move(inner)) {}
  std::unique_ptr<VisBackend> Release() { return std::move(m_Inner); }
  std::vector<Drawn> drawn;

  void DrawMesh(const VisDrawMesh_t& m) override {
    if (m.positions != Vision::HeightField.GetPositions().data())
      drawn.push_back({m.cacheKey, m.cacheVersion, std::vector<float>(m.positions, m.positions + m.vertexCount * 3),
                       std::vector<uint32_t>(m.indices32, m.indices32 + m.indexCount)});
    m_Inner->DrawMesh(m);
  }
  const char* GetName() const override { return m_Inner->GetName(); }
  int InitVideo(const char* title) override { return m_Inner->InitVideo(title); }
  void DeInitVideo() override { m_Inner->DeInitVideo(); }
  int SetMode(int w, int h, int c, int d, bool f) override { return m_Inner->SetMode(w, h, c, d, f); }
  int ChangeResolution(int w, int h, bool f) override { return m_Inner->ChangeResolution(w, h, f); }
  void GetScreenInfo(VisScreenInfo_t& info) override { m_Inner->GetScreenInfo(info); }
  void BeginView(const VisViewSetup_t& view) override { m_Inner->BeginView(view); }
  void DrawLines3D(const VisLineVertex_t* v, int n, float w) override { m_Inner->DrawLines3D(v, n, w); }
  void Begin2D(int w, int h) override { m_Inner->Begin2D(w, h); }
  void DrawQuads2D(const VisQuad2D_t* q, int n) override { m_Inner->DrawQuads2D(q, n); }
  void DrawLines2D(const VisLineVertex_t* v, int n, float w) override { m_Inner->DrawLines2D(v, n, w); }
  void Present() override { m_Inner->Present(); }
  bool ReadScreen(int x, int y, int w, int h, uint8_t* rgb) override { return m_Inner->ReadScreen(x, y, w, h, rgb); }
  void BeginRenderTarget(VTextureObject* t) override { m_Inner->BeginRenderTarget(t); }
  void EndRenderTarget(VTextureObject* t) override { m_Inner->EndRenderTarget(t); }
  bool CopyToTexture(VTextureObject* t, int x, int y, int w, int h) override {
    return m_Inner->CopyToTexture(t, x, y, w, h);
  }
  void SetPolygonOffset(float f, float u) override { m_Inner->SetPolygonOffset(f, u); }
  void Begin2DState(int x, int y, int w, int h) override { m_Inner->Begin2DState(x, y, w, h); }
  void End2DState() override { m_Inner->End2DState(); }
  void SetScissor2D(int x, int y, int w, int h) override { m_Inner->SetScissor2D(x, y, w, h); }
  void Draw2DPrimitive(const Vis2DPrimitive_t& p) override { m_Inner->Draw2DPrimitive(p); }
  void ReleaseTexture(VTextureObject* t) override { m_Inner->ReleaseTexture(t); }
  void ReleaseCache(const void* key) override { m_Inner->ReleaseCache(key); }

 private:
  std::unique_ptr<VisBackend> m_Inner;
};

class HeightFieldRenderTest : public HeightFieldTest {
 protected:
  void Frame() {
    struct App : IVisApp_cl {};
    if (!app) {
      app = new App();
      app->AddRef();
      app->SetScene(new VisionScene_cl());
    }
    app->Run();
  }
  void TearDown() override {
    if (app) app->Release();
    HeightFieldTest::TearDown();
  }
  // The map's field: 257 x 257 samples, 128 apart, around the origin.
  void MapField() {
    std::vector<float> h(257 * 257);
    for (int j = 0; j < 257; ++j)
      for (int i = 0; i < 257; ++i) h[size_t(j) * 257 + size_t(i)] = 10.0f * std::sin(float(i + j) * 0.1f);
    ASSERT_TRUE(Vision::HeightField.Set(257, 257, -16384.0f, -16384.0f, 128.0f, h.data()));
  }
  void Look(const VisVector_cl& eye, const VisVector_cl& at) {
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, at));
  }
  IVisApp_cl* app = nullptr;
};

TEST_F(HeightFieldRenderTest, EverySectorInViewAsksTheCallbackOnce) {
  MapField();
  SectorLog log;
  Vision::HeightField.SetSectorTextureCallback(&SectorLog::Callback, &log);
  Look(VisVector_cl(0, -100, 60000), VisVector_cl(0, 0, 0));
  Frame();
  ASSERT_EQ(log.sectors.size(), 256u);
  EXPECT_EQ(std::set<int>(log.sectors.begin(), log.sectors.end()).size(), 256u);
  EXPECT_EQ(*std::min_element(log.sectors.begin(), log.sectors.end()), 1);
  EXPECT_EQ(*std::max_element(log.sectors.begin(), log.sectors.end()), 256);
  EXPECT_EQ(VisGetLastRenderStats().terrainSectors, 256);

  // Close above the corner at the lowest x and y only the sectors there are drawn.
  log.sectors.clear();
  Look(VisVector_cl(-16000, -16000, 300), VisVector_cl(-16000, -16000 + 1, 0));
  Frame();
  ASSERT_FALSE(log.sectors.empty());
  EXPECT_LT(log.sectors.size(), 10u);
  for (int s : log.sectors) {
    EXPECT_LE((s - 1) % 16, 1) << s;
    EXPECT_LE((s - 1) / 16, 1) << s;
  }

  // Looking up into the sky draws none.
  log.sectors.clear();
  Look(VisVector_cl(0, 0, 100), VisVector_cl(0, 1, 100000));
  Frame();
  EXPECT_TRUE(log.sectors.empty());
  EXPECT_EQ(VisGetLastRenderStats().terrainSectors, 0);

  // Without the callback nothing is asked; the sectors still draw.
  Vision::HeightField.SetSectorTextureCallback(nullptr, &log);
  Look(VisVector_cl(0, -100, 60000), VisVector_cl(0, 0, 0));
  Frame();
  EXPECT_TRUE(log.sectors.empty());
  EXPECT_EQ(VisGetLastRenderStats().terrainSectors, 256);
}

// Drawn with an effect, the field hands each drawn sector's number to the
// per-primitive callback of every pass, which draws it as often as it asks.
int gSectorCalls[257];
int gSectorDraws = 0;
int DrawSectorOnce(int sector, int, Shader_t*) {
  static bool drawn = false;
  if (drawn) {
    drawn = false;
    return VIS_PRIMITIVE_DONE;
  }
  drawn = true;
  if (sector >= 1 && sector <= 256) ++gSectorCalls[sector];
  ++gSectorDraws;
  return VIS_PRIMITIVE_DRAW_AGAIN;
}

TEST_F(HeightFieldRenderTest, TheGroundGoesOnBeyondTheEdgeInTheEdgeSectorsTextures) {
  MapField();
  SectorLog log;
  Vision::HeightField.SetSectorTextureCallback(&SectorLog::Callback, &log);
  // From over the middle looking down, the edge is far out of view.
  Look(VisVector_cl(0, -100, 3000), VisVector_cl(0, 0, 0));
  Frame();
  EXPECT_EQ(VisGetLastRenderStats().terrainSkirts, 0);
  // Near the east edge looking out over it: the ground beyond is drawn, in the textures of the
  // sectors of the last column (those of the grid out of view are asked for them too).
  log.sectors.clear();
  Look(VisVector_cl(15500, 0, 2000), VisVector_cl(18000, 0, 0));
  Frame();
  EXPECT_GT(VisGetLastRenderStats().terrainSkirts, 0);
  EXPECT_LE(VisGetLastRenderStats().terrainSkirts, 16);
  bool east = false;
  for (int s : log.sectors) east = east || (s - 1) % 16 == 15;
  EXPECT_TRUE(east);
  // Looking up into the sky draws none.
  Look(VisVector_cl(15500, 0, 100), VisVector_cl(15500, 1, 100000));
  Frame();
  EXPECT_EQ(VisGetLastRenderStats().terrainSkirts, 0);
}

TEST_F(HeightFieldRenderTest, TheGroundBeyondTheEdgeIsKeptUntilItsHeightsOrTheFarPlaneChange) {
  MapField();
  VisCore& core = VisCore::Get();
  auto* recorder = new SkirtRecorder(std::move(core.m_pBackend));
  core.m_pBackend.reset(recorder);
  struct Restore {
    VisCore& core;
    SkirtRecorder* recorder;
    ~Restore() { core.m_pBackend = recorder->Release(); }
  } restore{core, recorder};
  // Near the east edge looking out over it, at the samples of rows 112 .. 144.
  Look(VisVector_cl(15500, 0, 2000), VisVector_cl(18000, 0, 0));
  auto frame = [&] {
    recorder->drawn.clear();
    Frame();
    return recorder->drawn;
  };
  const std::vector<SkirtRecorder::Drawn> first = frame();
  ASSERT_GT(first.size(), 1u);
  ASSERT_EQ(int(first.size()), VisGetLastRenderStats().terrainSkirts);
  for (const SkirtRecorder::Drawn& d : first) EXPECT_NE(d.key, nullptr) << "the backend may keep it in buffers";
  // Unchanged: the same strips with the same keys and versions, so a backend keeps its buffers.
  const std::vector<SkirtRecorder::Drawn> again = frame();
  ASSERT_EQ(again.size(), first.size());
  for (size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(again[k].key, first[k].key) << k;
    EXPECT_EQ(again[k].version, first[k].version) << k;
    EXPECT_EQ(again[k].positions, first[k].positions) << k;
    EXPECT_EQ(again[k].indices, first[k].indices) << k;
  }
  // The east edge's sample at y = 0 raised (within the grid's height range, so the reach stays):
  // the two strips holding it are new and carry it, the others stay as they were.
  const float raised = 5.0f;
  ASSERT_TRUE(Vision::HeightField.UpdateRegion(256, 128, 1, 1, &raised));
  const std::vector<SkirtRecorder::Drawn> lifted = frame();
  ASSERT_EQ(lifted.size(), first.size());
  int renewed = 0;
  for (size_t k = 0; k < first.size(); ++k) {
    bool holds = false;
    for (size_t v = 0; v < lifted[k].positions.size() / 3; ++v)
      holds = holds || (lifted[k].positions[v * 3] == 16384.0f && lifted[k].positions[v * 3 + 1] == 0.0f &&
                        lifted[k].positions[v * 3 + 2] == raised);
    EXPECT_EQ(lifted[k].key, first[k].key) << k;
    if (holds) {
      ++renewed;
      EXPECT_NE(lifted[k].version, first[k].version) << k;
    } else {
      EXPECT_EQ(lifted[k].version, first[k].version) << k;
      EXPECT_EQ(lifted[k].positions, first[k].positions) << k;
    }
  }
  EXPECT_EQ(renewed, 2);
  // A far plane further out draws every strip out further.
  float nearPlane = 0.0f, farPlane = 0.0f;
  VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
  main->GetClipPlanes(nearPlane, farPlane);
  main->SetClipPlanes(nearPlane, farPlane * 2.0f);
  const std::vector<SkirtRecorder::Drawn> further = frame();
  ASSERT_FALSE(further.empty());
  auto farthest = [](const std::vector<SkirtRecorder::Drawn>& strips) {
    float x = -1e30f;
    for (const SkirtRecorder::Drawn& d : strips)
      for (size_t v = 0; v < d.positions.size() / 3; ++v) x = std::max(x, d.positions[v * 3]);
    return x;
  };
  EXPECT_GT(farthest(further), farthest(lifted) + farPlane * 0.5f);
  for (const SkirtRecorder::Drawn& d : further)
    for (const SkirtRecorder::Drawn& before : lifted)
      if (d.key == before.key) {
        EXPECT_NE(d.version, before.version);
      }
}

TEST_F(HeightFieldRenderTest, AnEffectsPerPrimitiveCallbackHearsEveryDrawnSector) {
  MapField();
  std::fill(std::begin(gSectorCalls), std::end(gSectorCalls), 0);
  gSectorDraws = 0;
  ASSERT_TRUE(Vision::Shaders.RegisterShaderCallbackPerPrimitive("DrawSectorOnce", &DrawSectorOnce));
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFromText(
                "ground.fxlib", "kv4fxlib 1\neffect Ground\n pass\n  perprimitive DrawSectorOnce\n pass\nend\n"),
            nullptr);
  VisCompiledEffect_cl* ground = Vision::Shaders.CreateEffect("Ground", nullptr);
  ASSERT_NE(ground, nullptr);
  Vision::HeightField.SetEffect(ground);
  Look(VisVector_cl(0, -100, 60000), VisVector_cl(0, 0, 0));
  Frame();
  // The 60 sectors along the edge once more for the ground beyond it.
  for (int sector = 1; sector <= 256; ++sector) {
    const int column = (sector - 1) % 16, row = (sector - 1) / 16;
    const bool edge = column == 0 || column == 15 || row == 0 || row == 15;
    EXPECT_EQ(gSectorCalls[sector], edge ? 2 : 1) << sector;
  }
  EXPECT_EQ(gSectorDraws, 256 + 60);
  EXPECT_EQ(VisGetLastRenderStats().terrainSectors, 256);
  EXPECT_EQ(VisGetLastRenderStats().terrainSkirts, 60);
  Vision::HeightField.SetEffect(nullptr);
  Frame();
  EXPECT_EQ(gSectorDraws, 256 + 60);  // plainly again
}

}  // namespace
