// The line trace along its trees gives what testing every world triangle, terrain cell and entity
// gives: the same first hit (distance, point, normal, hit object, hit type, primitive, surface,
// triangle) and the same hit table, for awkward segments (grazing, through edges and vertices,
// in and beside face planes, starting inside, zero length, outside the world) and random ones,
// on the fixture world with a terrain and entities of every trace accuracy, also while the
// entities move, turn, change their trace box, appear and go. Equal distances are decided by the
// pass (world, terrain, entities), then the entity's place, then the number.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/internal/visentitybvh.h"
#include "engine/internal/vistraceexhaustive.h"
#include "enginetestenv.h"

namespace {

struct Answer {
  int result = 1;
  VisTraceLineInfo_t first;
  std::vector<VisTraceLineInfo_t> table;
};

Answer Ask(bool exhaustive, const VisVector_cl& a, const VisVector_cl& b, unsigned world, unsigned entities,
           VisBaseEntity_cl* ignore, int flags) {
  Answer answer;
  answer.result = exhaustive ? VisTraceLineExhaustive(a, b, world, entities, ignore, nullptr, &answer.first, flags)
                             : Vision::CollisionToolkit.TraceLine(a, b, world, entities, ignore, nullptr, &answer.first,
                                                                  flags);
  answer.table.resize(size_t(Vision::CollisionToolkit.GetTraceInfoTable()));
  Vision::CollisionToolkit.GetTraceInfoTable(answer.table.data(), int(answer.table.size()));
  return answer;
}

// Bit for bit.
void ExpectSameHit(const VisTraceLineInfo_t& x, const VisTraceLineInfo_t& y, const std::string& what) {
  EXPECT_EQ(x.detected, y.detected) << what;
  EXPECT_EQ(x.hitType, y.hitType) << what;
  EXPECT_EQ(x.distance, y.distance) << what;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(x.touchPoint[k], y.touchPoint[k]) << what << " point " << k;
    EXPECT_EQ(x.primitivePlane[k], y.primitivePlane[k]) << what << " normal " << k;
  }
  EXPECT_EQ(x.colliderEntity, y.colliderEntity) << what;
  EXPECT_EQ(x.primitiveId, y.primitiveId) << what;
  EXPECT_EQ(x.surfaceId, y.surfaceId) << what;
  EXPECT_EQ(x.triangleIndex, y.triangleIndex) << what;
}

class TraceExhaustiveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The ground (2000 x 2000 at z = 0 in 500-unit cells), the double-sided wall x = 300 (y -200
    // .. 200, z 0 .. 200) and the crate (-350 .. -250, -50 .. 50, 0 .. 100).
    ASSERT_TRUE(Vision::LoadWorld("ground"));
    crate = Vision::Game.GetEntity(0);
    ASSERT_NE(crate, nullptr);
    // A terrain over the same square, 125 apart: flat at z = 0 on the west half (it lies in the
    // ground's plane), a ridge in the east.
    std::vector<float> heights(17 * 17, 0.0f);
    for (int j = 0; j < 17; ++j)
      for (int i = 9; i < 17; ++i) heights[size_t(j) * 17 + size_t(i)] = float((i - 8) * 40 - (j % 4) * 15);
    ASSERT_TRUE(Vision::HeightField.Set(17, 17, -1000.0f, -1000.0f, 125.0f, heights.data()));
    // Boxes of 100 x 100 x 100 (their base at the position) of every accuracy, two on the same
    // spot, one flush with the wall's face, one with a custom trace box.
    aabox = Box(VisVector_cl(0, 400, 0), 30, VIS_TRACEACC_AABOX);
    obox = Box(VisVector_cl(0, -400, 0), 45, VIS_TRACEACC_OBOX);
    polygons = Box(VisVector_cl(-600, 400, 0), 10, VIS_TRACEACC_POLYGONS);
    twinA = Box(VisVector_cl(600, -600, 0), 0, VIS_TRACEACC_OBOX);
    twinB = Box(VisVector_cl(600, -600, 0), 0, VIS_TRACEACC_OBOX);
    flush = Box(VisVector_cl(350, 0, 0), 0, VIS_TRACEACC_POLYGONS);
    custom = Box(VisVector_cl(-600, -400, 0), 20, VIS_TRACEACC_POLYGONS);
    const VisBoundingBox_cl tall(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 250));
    custom->SetCustomTraceBBox(&tall);
  }
  VisBaseEntity_cl* Box(const VisVector_cl& at, float heading, int accuracy) {
    VisBaseEntity_cl* e = Vision::Game.CreateEntity("VisBaseEntity_cl", at, nullptr, "box.v3o");
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return nullptr;
    e->SetOrientation(heading, 0, 0);
    e->SetTraceAccuracy(accuracy);
    return e;
  }
  // Both traces with and without the hit table, under several masks and with the crate ignored.
  void ExpectSame(const VisVector_cl& a, const VisVector_cl& b, const std::string& name) {
    const struct {
      unsigned world, entities;
    } masks[] = {{~0u, ~0u}, {~0u, 0u}, {0u, ~0u}, {1u, ~0u}, {2u, 1u}};
    for (const auto& m : masks)
      for (VisBaseEntity_cl* ignore : {static_cast<VisBaseEntity_cl*>(nullptr), crate})
        for (int flags : {0, int(VIS_TRACE_ALLHITS)}) {
          const std::string what = name + " masks " + std::to_string(m.world) + "/" + std::to_string(m.entities) +
                                   (ignore ? " crate ignored" : "") + (flags ? " all hits" : "");
          const Answer tree = Ask(false, a, b, m.world, m.entities, ignore, flags);
          const Answer all = Ask(true, a, b, m.world, m.entities, ignore, flags);
          EXPECT_EQ(tree.result, all.result) << what;
          ExpectSameHit(tree.first, all.first, what);
          ASSERT_EQ(tree.table.size(), all.table.size()) << what;
          for (size_t i = 0; i < tree.table.size(); ++i)
            ExpectSameHit(tree.table[i], all.table[i], what + " table " + std::to_string(i));
          hits += tree.result == 0;
          tables += tree.table.size() > 1;
        }
  }
  VisBaseEntity_cl *crate = nullptr, *aabox = nullptr, *obox = nullptr, *polygons = nullptr, *twinA = nullptr,
                   *twinB = nullptr, *flush = nullptr, *custom = nullptr;
  int hits = 0, tables = 0;
};

TEST_F(TraceExhaustiveTest, AwkwardSegmentsAnswerAsTestingEverything) {
  const struct {
    const char* name;
    VisVector_cl a, b;
  } cases[] = {
      {"down through a ground vertex", {0, 0, 500}, {0, 0, -500}},
      {"down through a terrain vertex", {-875, 250, 500}, {-875, 250, -500}},
      {"down on a ground edge", {250, 500, 500}, {250, 500, -500}},
      {"down on a terrain cell's diagonal", {-937.5f, -937.5f, 500}, {-937.5f, -937.5f, -500}},
      {"down on the ridge's diagonal", {562.5f, 187.5f, 900}, {562.5f, 187.5f, -900}},
      {"down the whole height from far above", {123.4f, -56.7f, 32000}, {123.4f, -56.7f, -32000}},
      {"down onto the twins' top", {600, -600, 400}, {600, -600, -400}},
      {"along the ground in its plane", {-900, 10, 0}, {900, 10, 0}},
      {"along the ground a hair above", {-900, 10, 0.001f}, {900, 10, 0.001f}},
      {"along the ground's edge line", {-900, 500, 0}, {900, 500, 0}},
      {"in the wall's plane", {300, -300, 100}, {300, 300, 100}},
      {"beside the wall's plane", {299.99f, -300, 100}, {299.99f, 300, 100}},
      {"through the wall's diagonal", {0, 0, 100}, {600, 0, 100}},
      {"through the wall's corner", {0, 200, 200}, {600, 200, 200}},
      {"through the wall's edge", {0, -200, 100}, {600, -200, 100}},
      {"onto the wall and the flush box", {0, 10, 50}, {800, 10, 50}},
      {"through both twins", {0, -600, 50}, {1000, -600, 50}},
      {"along a twin's face", {550, -900, 50}, {550, -300, 50}},
      {"across a turned box's edge", {-200, -400 - 70.7106781f, 50}, {200, -400 - 70.7106781f, 50}},
      {"across a turned box's corner", {-200, -400, 100}, {200, -400, 100}},
      {"over the polygons' top", {-800, 400, 100}, {-400, 400, 100}},
      {"through the custom box above the model", {-800, -400, 200}, {-400, -400, 200}},
      {"starting inside the crate", {-300, 0, 50}, {-300, 0, 500}},
      {"starting inside the flush box and the wall", {300, 0, 50}, {700, 0, 50}},
      {"starting on the ground", {100, 100, 0}, {100, 100, -100}},
      {"ending on the ground", {100, 100, 100}, {100, 100, 0}},
      {"ending on the wall", {0, 50, 50}, {300, 50, 50}},
      {"zero length", {1, 1, 1}, {1, 1, 1}},
      {"zero length on the ground", {100, 100, 0}, {100, 100, 0}},
      {"outside the world", {5000, 5000, 100}, {6000, 6000, -100}},
      {"outside below the world", {0, 0, -10}, {100, 100, -500}},
      {"from far away across everything", {-90000, 37, 60}, {90000, 41, 40}},
  };
  for (const auto& c : cases) ExpectSame(c.a, c.b, c.name);
  EXPECT_GT(hits, 200);
  EXPECT_GT(tables, 40);
}

TEST_F(TraceExhaustiveTest, RandomSegmentsOnTheGridsLinesAnswerAsTestingEverything) {
  // End points on the grids' lines and the boxes' faces as often as between them.
  std::mt19937 random(5);
  const float lines[] = {-1000, -500, -400, -350, -300, -250, 0, 125, 250, 300, 350, 400, 500, 550, 600, 650, 1000};
  std::uniform_int_distribution<int> pick(0, int(std::size(lines)) - 1), coin(0, 1);
  std::uniform_real_distribution<float> anywhere(-1200, 1200), height(-50, 300);
  auto coordinate = [&]() { return coin(random) ? lines[pick(random)] : anywhere(random); };
  for (int i = 0; i < 300; ++i) {
    const VisVector_cl a(coordinate(), coordinate(), coin(random) ? 0.0f : height(random));
    const VisVector_cl b(coin(random) ? a.x : coordinate(), coordinate(), coin(random) ? a.z : height(random));
    ExpectSame(a, b, "random " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

TEST_F(TraceExhaustiveTest, ATerrainChangedByRectangleUpdatesAnswersAsTestingEverything) {
  // A pit, then a tower eight times as high as the terrain is wide, then the ground flat again.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> place(-1000, 1000), height(-3000, 9000);
  const float raised[3] = {-2500.0f, 8000.0f, 0.0f};
  for (float level : raised) {
    std::vector<float> patch(5 * 4, level);
    patch[7] = level * 0.5f;
    ASSERT_TRUE(Vision::HeightField.UpdateRegion(3, 6, 5, 4, patch.data()));
    for (int k = 0; k < 60; ++k) {
      const VisVector_cl a(place(random), place(random), height(random));
      const VisVector_cl b(k % 3 ? place(random) : a.x, k % 3 ? place(random) : a.y, height(random));
      ExpectSame(a, b, "level " + std::to_string(level) + " segment " + std::to_string(k));
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_EQ(Vision::HeightField.GetRegionUpdateCount(), 3);
  EXPECT_GT(hits, 300);
}

TEST_F(TraceExhaustiveTest, EqualDistancesGoToTheWorldThenTheTerrainThenTheLowerSlot) {
  // The ground and the flat terrain meet a vertical line at the same point: the world's.
  VisTraceLineInfo_t hit;
  ASSERT_EQ(Vision::CollisionToolkit.TraceLine(VisVector_cl(-700, 100, 500), VisVector_cl(-700, 100, -500), ~0u, 0,
                                               nullptr, nullptr, &hit),
            0);
  EXPECT_EQ(hit.hitType, VIS_TRACETYPE_WORLD);
  EXPECT_EQ(hit.primitiveId, 0);
  // Without the world the terrain is left: on a cell's diagonal its lower triangle number.
  Vision::World.Clear();
  ASSERT_EQ(Vision::CollisionToolkit.TraceLine(VisVector_cl(-937.5f, -937.5f, 500),
                                               VisVector_cl(-937.5f, -937.5f, -500), 1, 0, nullptr, nullptr, &hit),
            0);
  EXPECT_EQ(hit.primitiveId, -1);
  EXPECT_EQ(hit.triangleIndex, 0);
  // Two boxes on the same spot: the lower slot, in the table too.
  ASSERT_LT(twinA->m_iSlot, twinB->m_iSlot);
  ASSERT_EQ(Vision::CollisionToolkit.TraceLine(VisVector_cl(0, -600, 50), VisVector_cl(1000, -600, 50), 0, ~0u, nullptr,
                                               nullptr, &hit, VIS_TRACE_ALLHITS),
            0);
  EXPECT_EQ(hit.colliderEntity, twinA);
  VisTraceLineInfo_t table[4];
  ASSERT_EQ(Vision::CollisionToolkit.GetTraceInfoTable(table, 4), 2);
  EXPECT_EQ(table[0].colliderEntity, twinA);
  EXPECT_EQ(table[1].colliderEntity, twinB);
  EXPECT_EQ(table[0].distance, table[1].distance);
}

// A segment starting inside two boxes meets both at its start: the box whose position is nearer
// the start comes first, whichever slot it was given (a load gives other slots).
TEST_F(TraceExhaustiveTest, ASegmentStartingInsideTwoBoxesMeetsTheNearerOneWhateverItsSlot) {
  for (bool nearerFirst : {false, true}) {
    SCOPED_TRACE(nearerFirst);
    VisBaseEntity_cl* nearer = nullptr;
    VisBaseEntity_cl* farther = nullptr;
    if (nearerFirst) nearer = Box(VisVector_cl(-760, 800, 0), 0, VIS_TRACEACC_OBOX);
    farther = Box(VisVector_cl(-800, 800, 0), 0, VIS_TRACEACC_OBOX);
    if (!nearerFirst) nearer = Box(VisVector_cl(-760, 800, 0), 0, VIS_TRACEACC_OBOX);
    ASSERT_NE(nearer, nullptr);
    ASSERT_NE(farther, nullptr);
    ASSERT_EQ(nearer->m_iSlot < farther->m_iSlot, nearerFirst);
    const VisVector_cl start(-770, 800, 50), end(-1500, 800, 50);
    for (bool exhaustive : {false, true}) {
      const Answer first = Ask(exhaustive, start, end, 0, ~0u, nullptr, 0);
      ASSERT_EQ(first.result, 0);
      EXPECT_EQ(first.first.colliderEntity, nearer) << exhaustive;
      EXPECT_EQ(first.first.distance, 0.0f) << exhaustive;
      const Answer all = Ask(exhaustive, start, end, 0, ~0u, nullptr, VIS_TRACE_ALLHITS);
      ASSERT_GE(all.table.size(), 2u);
      EXPECT_EQ(all.table[0].colliderEntity, nearer) << exhaustive;
      EXPECT_EQ(all.table[1].colliderEntity, farther) << exhaustive;
    }
    Vision::Game.RemoveEntity(nearer);
    Vision::Game.RemoveEntity(farther);
  }
}

// A segment lying in the plane of a box's face meets the box, in its top face's plane as in its
// bottom face's.
TEST_F(TraceExhaustiveTest, ASegmentInABoxsFacePlaneMeetsItAtTheTopAsAtTheBottom) {
  for (float z : {0.0f, 100.0f}) {
    SCOPED_TRACE(z);
    VisTraceLineInfo_t hit;
    ASSERT_EQ(Vision::CollisionToolkit.TraceLine(VisVector_cl(-100, 0, z), VisVector_cl(-600, 0, z), 0, ~0u, nullptr,
                                                 nullptr, &hit),
              0);
    EXPECT_EQ(hit.colliderEntity, crate);
    EXPECT_EQ(hit.distance, 150.0f);
  }
  EXPECT_NE(Vision::CollisionToolkit.TraceLine(VisVector_cl(-100, 0, 100.01f), VisVector_cl(-600, 0, 100.01f), 0, ~0u,
                                               nullptr, nullptr, nullptr),
            0);
}

TEST_F(TraceExhaustiveTest, MovingAppearingAndGoingEntitiesAnswerAsTestingEverything) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> place(-900, 900), step(-40, 40), turn(0, 360), height(0, 150);
  std::vector<VisBaseEntity_cl*> boxes;
  for (int i = 0; i < 120; ++i)
    boxes.push_back(Box(VisVector_cl(place(random), place(random), 0), turn(random), 1 + i % 3));
  const VisBoundingBox_cl wide(VisVector_cl(-80, -80, 0), VisVector_cl(80, 80, 120));
  for (int round = 0; round < 40; ++round) {
    // Every box steps and some turn; some change accuracy or trace box; a few go and come back
    // in the freed slots.
    for (size_t i = 0; i < boxes.size(); ++i) {
      VisBaseEntity_cl*& e = boxes[i];
      e->IncPosition(VisVector_cl(step(random), step(random), 0));
      if ((i + size_t(round)) % 7 == 0) e->SetOrientation(turn(random), 0, 0);
      if ((i + size_t(round)) % 11 == 0) e->SetTraceAccuracy(int(i + size_t(round)) % 4);
      if ((i + size_t(round)) % 13 == 0) e->SetCustomTraceBBox(round % 2 ? &wide : nullptr);
      if ((i * 7 + size_t(round)) % 29 == 0) {
        Vision::Game.RemoveEntity(e);
        e = Box(VisVector_cl(place(random), place(random), 0), turn(random), 1 + int(i) % 3);
      }
    }
    for (int k = 0; k < 12; ++k) {
      const VisVector_cl a(place(random), place(random), height(random));
      const VisVector_cl b(place(random), place(random), height(random));
      ExpectSame(a, b, "round " + std::to_string(round) + " segment " + std::to_string(k));
      if (HasFatalFailure()) return;
    }
  }
  // The tree kept up by refitting, built anew only once refits made it twice as loose (here every
  // few rounds, as every box steps up to 40 a round).
  const VisEntityBVH* tree = VisCore::Get().m_pEntityBVH.get();
  ASSERT_NE(tree, nullptr);
  EXPECT_LT(tree->GetBuildCount(), 20);
  EXPECT_GT(tree->GetFullRefitCount() + tree->GetPathRefitCount(), 30);
  EXPECT_GT(hits, 500);
}

}  // namespace
