// The scene grid: filing and unfiling, the collecting and yes/no queries
// against a brute-force scan, the answers outside the grid, liquids, virtual
// objects and water, the view area and ambient masks, and the map and save
// blocks with their refusals.
#include "world/scenegrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "tests/world/worldfixture.h"
#include "world/efireobject.h"
#include "world/eactor.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/polygon.h"

namespace {

// An actor of the type with the box; the types that the grid looks into
// (objects, open houses, liquids, virtual objects) need their own classes.
std::unique_ptr<EActor> MakeActor(int type, float x0, float y0, float x1, float y1) {
  // The class stays a plain EActor whatever type is passed, so only the type bits differ. ResetBox
  // comes first because ExtendBox only grows a box, and the old extent would otherwise stay in it.
  auto actor = std::make_unique<EActor>(type);
  actor->ResetBox();
  actor->ExtendBox(x0, y0, 0.0f);
  actor->ExtendBox(x1, y1, 10.0f);
  return actor;
}

// Old points are removed first, so one polygon can be used again. The corners run round the square
// in order, starting at (x0, y0).
void Square(Polygon& polygon, float x0, float y0, float x1, float y1, float z = 0.0f) {
  polygon.RemoveAllPoints();
  polygon.AddVertex(x0, y0, z);
  polygon.AddVertex(x1, y0, z);
  polygon.AddVertex(x1, y1, z);
  polygon.AddVertex(x0, y1, z);
}

// The clamped cell range of a coordinate interval, false when it misses the grid.
bool CellRange(float lo, float hi, int& first, int& last) {
  // From -20000 to -16000 the indices are -1 and 3, clamped to 0 and 3. The test for a miss must
  // come before the clamping, or an interval wholly outside would be moved onto a border cell.
  first = SceneGrid::Index(lo);
  last = SceneGrid::Index(hi);
  if (first >= SceneGrid::kWidth || last < 0) return false;
  first = std::max(first, 0);
  last = std::min(last, SceneGrid::kWidth - 1);
  return true;
}

// What an area query must return: every actor of the mask whose filed cells
// meet the query's cells.
std::set<EActor*> BruteForce(const std::vector<std::unique_ptr<EActor>>& actors, float x, float y, float r, int mask,
                             EActor* skip = nullptr) {
  // The scan compares cells, not boxes, because the grid answers by cell: an actor that shares a
  // cell with the square counts even where its box does not touch it.
  std::set<EActor*> out;
  int qc0, qc1, qr0, qr1;
  if (!CellRange(x - r, x + r, qc0, qc1) || !CellRange(y - r, y + r, qr0, qr1)) return out;
  for (const auto& actor : actors) {
    // A negative first index marks an actor that is not filed, such as one whose box misses the
    // grid.
    if (actor.get() == skip || (actor->mType & mask) == 0 || actor->mGridCells[0] < 0) continue;
    // The rectangle is stored as first column, first row, last column, last row, with both ends
    // included.
    if (actor->mGridCells[0] <= qc1 && actor->mGridCells[2] >= qc0 && actor->mGridCells[1] <= qr1 &&
        actor->mGridCells[3] >= qr0)
      out.insert(actor.get());
  }
  return out;
}

// A multiset keeps an actor that was listed twice, so comparing sizes with a plain set shows
// duplicates.
std::multiset<EActor*> Results(const SceneGrid& grid) {
  std::multiset<EActor*> out;
  for (int i = 0; i < grid.GetResultCount(); ++i) out.insert(grid.GetResult(i));
  return out;
}

TEST(SceneGrid, IndexTruncatesTowardZeroAndMarksTheOutside) {
  const struct {
    float c;
    int index;
  } cases[] = {{-16384.0f, 0}, {-16400.0f, 0}, {-16512.0f, -1}, {0.0f, 128}, {127.9f, 128},
               {16383.0f, 255}, {16384.0f, 256}, {-1e20f, -1}, {1e20f, 256}};
  // -16400 lies 16 units below the edge, which is -0.125 cells and truncates to 0. So a strip of
  // just under one cell below the low edge still counts as index 0, while 16384 at the high edge
  // is outside at once.
  for (const auto& c : cases) EXPECT_EQ(SceneGrid::Index(c.c), c.index) << c.c;
}

TEST(SceneGrid, FilingStoresTheClampedCellsAndRemovalKnowsWhenNothingMoved) {
  SceneGrid grid;
  // In x the box gives indices -1 and 3, stored as 0 and 3. In y, 10 and 300 give 128 and 130,
  // since (300 + 16384) / 128 is 130.3.
  auto actor = MakeActor(ACTOR_TRIGGER, -20000.0f, 10.0f, -16000.0f, 300.0f);
  grid.AddActor(actor.get());
  EXPECT_EQ(actor->mGridCells[0], 0);
  EXPECT_EQ(actor->mGridCells[1], 128);
  EXPECT_EQ(actor->mGridCells[2], 3);
  EXPECT_EQ(actor->mGridCells[3], 130);
  EXPECT_EQ(actor->mQueryStamp, 0);
  EXPECT_EQ(grid.GetCell(2, 129).GetCount(), 1);
  // A move that keeps the four indices (unclamped they differ here: the box
  // reaches beyond the grid) ...
  auto inside = MakeActor(ACTOR_TRIGGER, 10.0f, 10.0f, 20.0f, 20.0f);
  grid.AddActor(inside.get());
  // 100 still lies in cell 128, which spans 0 to 128, so the box grows but its indices do not
  // change.
  inside->ExtendBox(100.0f, 100.0f, 0.0f);
  // False means that the actor stays filed where it is. A caller that only refiles on true
  // therefore never files it twice.
  EXPECT_FALSE(grid.RemoveActor(inside.get(), false));
  EXPECT_EQ(grid.GetCell(128, 128).GetCount(), 1);
  // With true the actor is taken out even though its indices are unchanged, and its rectangle is
  // set to -1.
  EXPECT_TRUE(grid.RemoveActor(inside.get(), true));
  EXPECT_EQ(grid.GetCell(128, 128).GetCount(), 0);
  EXPECT_EQ(inside->mGridCells[0], -1);
  // Never filed: true and nothing happens.
  EXPECT_TRUE(grid.RemoveActor(inside.get(), false));
  // The outside box reaches beyond the grid: its indices never equal the stored ones.
  EXPECT_TRUE(grid.RemoveActor(actor.get(), false));
  // A box that misses the grid is not filed and keeps its old rectangle.
  auto outside = MakeActor(ACTOR_TRIGGER, 17000.0f, 0.0f, 18000.0f, 10.0f);
  outside->mGridCells[0] = 7;
  grid.AddActor(outside.get());
  EXPECT_EQ(outside->mGridCells[0], 7);
}

TEST(SceneGrid, ADamagedCellRectangleIsUnfiledWithinTheGrid) {
  SceneGrid grid;
  auto actor = MakeActor(ACTOR_TRIGGER, 0.0f, 0.0f, 10.0f, 10.0f);
  // Such a rectangle could come from bad data. Removal has to cut it to the grid before it walks
  // the cells, or it would reach far outside the cell array. Afterwards the rectangle is marked as
  // not filed.
  actor->mGridCells[0] = -5;
  actor->mGridCells[1] = 3;
  actor->mGridCells[2] = 1 << 30;
  actor->mGridCells[3] = 2000000;
  EXPECT_TRUE(grid.RemoveActor(actor.get(), true));
  EXPECT_EQ(actor->mGridCells[2], -1);
}

class SceneGridQueries : public ::testing::Test {
 protected:
  // Fixed seeds give the same actors on every run. Places reach 16600, past the grid's edge at
  // 16384, so that some actors hang over the edge and some miss the grid altogether.
  void SetUp() override {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(-16600.0f, 16600.0f), size(0.0f, 900.0f);
    const int types[] = {ACTOR_TRIGGER, ACTOR_PERSON, ACTOR_VEHICLE, ACTOR_FIREOBJECT, ACTOR_HOUSE};
    for (int i = 0; i < 3000; ++i) {
      const float x = place(random), y = place(random);
      actors.push_back(MakeActor(types[i % 5], x, y, x + size(random), y + size(random)));
      grid.AddActor(actors.back().get());
    }
  }

  SceneGrid grid;
  std::vector<std::unique_ptr<EActor>> actors;
};

TEST_F(SceneGridQueries, AreaQueriesMatchABruteForceScanAndListEachActorOnce) {
  std::mt19937 random(99);
  std::uniform_real_distribution<float> place(-17000.0f, 17000.0f), radius(0.0f, 2000.0f);
  // The mask -1 takes every type. No fixture actor is a liquid, so the last mask covers queries
  // that must come back empty.
  const int masks[] = {ACTOR_TRIGGER, ACTOR_PERSON | ACTOR_VEHICLE, -1, ACTOR_LIQUID};
  for (int q = 0; q < 200; ++q) {
    const float x = place(random), y = place(random), r = radius(random);
    const int mask = masks[q % 4];
    const bool any = grid.GetActorsInArea(x, y, 0.0f, r, mask);
    // The grid keeps a single result list that the next collecting query overwrites, so the answer
    // is copied out at once.
    const std::multiset<EActor*> got = Results(grid);
    const std::set<EActor*> expected = BruteForce(actors, x, y, r, mask);
    EXPECT_EQ(any, !expected.empty());
    EXPECT_EQ(got.size(), expected.size()) << q;
    // Both sets are ordered by pointer, so they can be compared element by element. The sizes were
    // compared just before, on the multiset, which is where a duplicate would show.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::set<EActor*>(got.begin(), got.end()).begin()));
    EXPECT_EQ(grid.AnyActorInArea(x, y, r, mask), !expected.empty());
    // Every actor whose box overlaps the square is among them.
    for (const auto& actor : actors) {
      // This check does without the stored cells: overlapping boxes always share a cell. The
      // reverse does not hold, so the grid may list more than these.
      if ((actor->mType & mask) != 0 && actor->mBox.m_vMin.x <= x + r && actor->mBox.m_vMax.x >= x - r &&
          actor->mBox.m_vMin.y <= y + r && actor->mBox.m_vMax.y >= y - r && actor->mGridCells[0] >= 0) {
        EXPECT_EQ(got.count(actor.get()), 1u);
      }
    }
  }
}

TEST_F(SceneGridQueries, NearActorQueriesNeverListTheActorAskedAbout) {
  for (int i = 0; i < 60; ++i) {
    // Steps of 37 through the 3000 actors reach all five types, as the types repeat every five.
    // The last index is 59 * 37 = 2183.
    EActor* actor = actors[size_t(i * 37)].get();
    const float r = float(i * 20);
    grid.GetActorsNearActor(actor, r, -1);
    const std::multiset<EActor*> got = Results(grid);
    EXPECT_EQ(got.count(actor), 0u);
    std::set<EActor*> expected;
    int c0, c1, r0, r1;
    // The reach is the actor's box grown by r on every side and then widened to whole cells, not a
    // square around its centre.
    if (CellRange(actor->mBox.m_vMin.x - r, actor->mBox.m_vMax.x + r, c0, c1) &&
        CellRange(actor->mBox.m_vMin.y - r, actor->mBox.m_vMax.y + r, r0, r1))
      for (const auto& other : actors)
        if (other.get() != actor && other->mGridCells[0] >= 0 && other->mGridCells[0] <= c1 &&
            other->mGridCells[2] >= c0 && other->mGridCells[1] <= r1 && other->mGridCells[3] >= r0)
          expected.insert(other.get());
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(grid.AnyActorNearActor(actor, r, -1), !expected.empty());
  }
}

// The order of a collecting query: row by row, column by column, each
// cell's entries in the order of their ids; an actor is listed in the first cell of
// its rectangle that the query reaches, a liquid or virtual object where it
// is met first.
std::vector<EActor*> InCellOrder(const SceneGrid& grid, int c0, int r0, int c1, int r1, int mask, EActor* skip) {
  // A plain model of the order that the grid promises. The tests compare whole lists with it, so a
  // change of the walking order in the grid fails even if the same actors are found.
  std::vector<EActor*> out;
  std::set<EActor*> met;
  for (int row = r0; row <= r1; ++row)
    for (int column = c0; column <= c1; ++column) {
      const SceneGrid::Cell& cell = grid.GetCell(column, row);
      for (int i = 0; i < cell.GetCount(); ++i) {
        const SceneGrid::CellEntry& entry = cell[i];
        // The type is read from the cell entry, not from the actor, so the copy kept in the entry
        // is tested too.
        if ((entry.type & mask) == 0 || entry.actor == skip) continue;
        // An entry whose rectangle starts at column 5 is listed at column 7 when the query starts
        // there, and in no later cell. A sparse entry may be absent from the first cell of its
        // rectangle, so only a set of those already met can keep it single.
        if (entry.IsSparse() ? met.insert(entry.actor).second
                             : std::max<int>(entry.firstColumn, c0) == column && std::max<int>(entry.firstRow, r0) == row)
          out.push_back(entry.actor);
      }
    }
  return out;
}

// Unlike Results, this keeps the order in which the grid listed the actors.
std::vector<EActor*> ResultList(const SceneGrid& grid) {
  std::vector<EActor*> out;
  for (int i = 0; i < grid.GetResultCount(); ++i) out.push_back(grid.GetResult(i));
  return out;
}

TEST_F(SceneGridQueries, QueriesKeepTheCellOrderThroughMovesRemovalsLiquidsAndMarkers) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-16600.0f, 16600.0f), size(0.0f, 900.0f), radius(0.0f, 2500.0f);
  // Ponds and areas among the others, filed only where their corners lie inside.
  std::vector<std::unique_ptr<Liquid>> ponds;
  for (int i = 0; i < 40; ++i) {
    const float x = place(random), y = place(random);
    Polygon outline;
    // Sides of at least 200 units are longer than a cell's 128, so a pond that lies inside the
    // grid always contains a cell corner and is filed somewhere.
    Square(outline, x, y, x + 200.0f + size(random), y + 200.0f + size(random));
    ponds.push_back(std::make_unique<Liquid>());
    ponds.back()->SetOutline(outline);
    grid.AddActor(ponds.back().get());
  }
  // A crowd in a few cells: several rectangles start in each.
  std::uniform_real_distribution<float> crowd(2000.0f, 3000.0f), small(0.0f, 200.0f);
  for (int i = 0; i < 400; ++i) {
    const float x = crowd(random), y = crowd(random);
    // Boxes of up to 200 units span one to three cells each way, so the crowd has many actors that
    // appear in several cells.
    actors.push_back(MakeActor(i % 2 == 0 ? ACTOR_PERSON : ACTOR_VEHICLE, x, y, x + small(random), y + small(random)));
    grid.AddActor(actors.back().get());
  }
  // Moves, removals and refilings in between: the cells' lists shift.
  for (size_t i = 0; i < actors.size(); i += 3) {
    EActor* actor = actors[i].get();
    grid.RemoveActor(actor, true);
    // Of every third actor taken out, those with an even index stay out and the others come back
    // somewhere else.
    if (i % 2 == 0) continue;
    const float x = place(random), y = place(random);
    actor->ResetBox();
    actor->ExtendBox(x, y, 0.0f);
    actor->ExtendBox(x + size(random), y + size(random), 10.0f);
    grid.AddActor(actor);
  }
  // Every fourth pond goes too, so the sparse entries also leave gaps in the cells' lists.
  for (size_t i = 0; i < ponds.size(); i += 4) grid.RemoveActor(ponds[i].get(), true);
  // Waiting and stopping points among the crowd and elsewhere.
  for (int i = 0; i < 300; ++i) {
    const float x = i % 2 == 0 ? crowd(random) : place(random), y = i % 2 == 0 ? crowd(random) : place(random);
    actors.push_back(MakeActor(i % 3 == 0 ? ACTOR_STOPPINGPOINT : ACTOR_WAITINGPOINT, x, y, x + small(random),
                               y + small(random)));
    grid.AddActor(actors.back().get());
    // The one removed is the actor filed just before this one, so markers also vanish from the
    // middle of the lists while others are being added.
    if (i % 5 == 0) grid.RemoveActor(actors[actors.size() - 2].get(), true);
  }
  const int masks[] = {-1, ACTOR_PERSON | ACTOR_VEHICLE, ACTOR_LIQUID | ACTOR_TRIGGER, ACTOR_HOUSE,
                       ACTOR_WAITINGPOINT, ACTOR_WAITINGPOINT | ACTOR_STOPPINGPOINT, ACTOR_WAITINGPOINT | ACTOR_PERSON};
  for (int q = 0; q < 210; ++q) {
    // A third of the queries go into the crowd. As 3 and 7 have no common factor, the 210 rounds
    // pair crowd and open ground with each mask, ten times for every pairing.
    const bool inCrowd = q % 3 == 0;
    const float x = inCrowd ? crowd(random) : place(random), y = inCrowd ? crowd(random) : place(random);
    const float r = inCrowd ? small(random) * 3.0f : radius(random);
    const int mask = masks[q % 7];
    int c0, c1, r0, r1;
    const bool inside = CellRange(x - r, x + r, c0, c1) && CellRange(y - r, y + r, r0, r1);
    grid.GetActorsInArea(x, y, 0.0f, r, mask);
    // A query that misses the grid must leave an empty list, not the one from the query before.
    EXPECT_EQ(ResultList(grid), inside ? InCellOrder(grid, c0, r0, c1, r1, mask, nullptr) : std::vector<EActor*>())
        << "area query " << q;
    // In the crowd the asker is counted back from the end of the list. At most 207 places back
    // among the last 300 actors, it is always a waiting or stopping point.
    EActor* asker = actors[inCrowd ? actors.size() - 1 - size_t(q) : size_t(q * 17 + 1) % actors.size()].get();
    // An asker that was taken out above, or that missed the grid, is passed over.
    if (asker->mGridCells[0] < 0) continue;
    grid.GetActorsNearActor(asker, r, mask);
    const bool near = CellRange(asker->mBox.m_vMin.x - r, asker->mBox.m_vMax.x + r, c0, c1) &&
                      CellRange(asker->mBox.m_vMin.y - r, asker->mBox.m_vMax.y + r, r0, r1);
    EXPECT_EQ(ResultList(grid), near ? InCellOrder(grid, c0, r0, c1, r1, mask, asker) : std::vector<EActor*>())
        << "near query " << q;
  }
  // The ponds belong to this test and are destroyed before the fixture's grid, so they are unfiled
  // first and leave no dangling pointers in its cells.
  for (auto& pond : ponds) grid.RemoveActor(pond.get(), true);
}

// A loaded scene files its actors anew, in the order of their ids; a running one files them as they
// come and go. Queries over either list the same actors in the same order.
TEST(SceneGrid, QueriesListACellsActorsAlikeHoweverTheyCameThere) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> crowd(2000.0f, 2600.0f), small(0.0f, 150.0f), elsewhere(-9000.0f, -8000.0f);
  std::vector<std::unique_ptr<EActor>> actors;
  for (int i = 0; i < 120; ++i) {
    const float x = crowd(random), y = crowd(random);
    actors.push_back(MakeActor(i % 3 == 0 ? ACTOR_VEHICLE : ACTOR_PERSON, x, y, x + small(random), y + small(random)));
    // The id is set before the actor is filed, because the entries of a cell are ordered by it.
    actors.back()->mID = 1000 + i;
  }
  // The running scene: filed in a shuffled order, some sent away and back, some refiled in place.
  SceneGrid running;
  std::vector<EActor*> order;
  for (auto& actor : actors) order.push_back(actor.get());
  std::shuffle(order.begin(), order.end(), random);
  for (EActor* actor : order) running.AddActor(actor);
  for (size_t i = 0; i < order.size(); i += 4) {
    EActor* actor = order[i];
    // The box is kept so that the actor can return to exactly the same place. Only its history in
    // the grid then differs from that of an actor that never left.
    const VisBoundingBox_cl home = actor->mBox;
    running.RemoveActor(actor, true);
    actor->ResetBox();
    const float x = elsewhere(random), y = elsewhere(random);
    actor->ExtendBox(x, y, 0.0f);
    actor->ExtendBox(x + 10.0f, y + 10.0f, 10.0f);
    running.AddActor(actor);
    running.RemoveActor(actor, true);
    // The box is put back between removal and filing, so the actor lands in its old cells again,
    // whose lists have closed up meanwhile.
    actor->mBox = home;
    running.AddActor(actor);
  }
  for (size_t i = 1; i < order.size(); i += 5) {
    // These are taken out and put back without a move, which alone could shift them to the end of
    // a list that did not keep the order of ids.
    running.RemoveActor(order[i], true);
    running.AddActor(order[i]);
  }
  // The loaded scene: the same actors at the same places, filed by id.
  SceneGrid loaded;
  // Both grids hold the same actors. The rectangle stored in an actor fits either grid, since
  // every box is back home by now.
  for (auto& actor : actors) loaded.AddActor(actor.get());
  const int masks[] = {-1, ACTOR_PERSON, ACTOR_PERSON | ACTOR_VEHICLE};
  for (int q = 0; q < 60; ++q) {
    const float x = crowd(random), y = crowd(random), r = small(random) * 2.0f;
    const int mask = masks[q % 3];
    running.GetActorsInArea(x, y, 0.0f, r, mask);
    loaded.GetActorsInArea(x, y, 0.0f, r, mask);
    // Makes sure that the comparison is not merely between two empty lists.
    EXPECT_FALSE(ResultList(running).empty()) << "area query " << q;
    EXPECT_EQ(ResultList(running), ResultList(loaded)) << "area query " << q;
    EActor* asker = actors[size_t(q * 7) % actors.size()].get();
    running.GetActorsNearActor(asker, r, mask);
    loaded.GetActorsNearActor(asker, r, mask);
    EXPECT_EQ(ResultList(running), ResultList(loaded)) << "near query " << q;
  }
  for (auto& actor : actors) {
    running.RemoveActor(actor.get(), true);
    loaded.RemoveActor(actor.get(), true);
  }
}

// Actors moved about (small steps, across cell borders, growing, shrinking, far
// away, partly off the grid and back), some sharing an id, one with its id
// changed while filed, a waiting point, an object and a fire among them: refiled in the
// cells they leave and enter only, each cell lists the same entries in the same
// order as a grid that takes a twin of each out and files it anew, and the
// queries answer alike.
TEST(SceneGrid, RefilingAMovedActorListsItsCellsAsFilingItAnew) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> crowd(-600.0f, 600.0f), size(10.0f, 420.0f), unit(0.0f, 1.0f);
  std::vector<std::unique_ptr<EActor>> actors, twins;
  const int types[] = {ACTOR_PERSON,       ACTOR_VEHICLE, ACTOR_PERSON,    ACTOR_VEHICLE,
                       ACTOR_WAITINGPOINT, ACTOR_OBJECT,  ACTOR_FIREOBJECT};
  const int kinds = int(std::size(types));
  for (int i = 0; i < 60; ++i) {
    const float x = crowd(random), y = crowd(random);
    const float x1 = x + size(random), y1 = y + size(random);
    actors.push_back(MakeActor(types[i % kinds], x, y, x1, y1));
    twins.push_back(MakeActor(types[i % kinds], x, y, x1, y1));
    // The indices 3, 13 and so on up to 53 share the id 7, six actors in all. The id does not
    // settle their order, so both grids must also break ties in the same way.
    actors.back()->mID = twins.back()->mID = i % 10 == 3 ? 7 : 100 + i;  // a few share id 7
  }
  // The two grids hold different objects, so pointers cannot be compared directly. The index is
  // what links an actor with its twin.
  auto twinOf = [&](const EActor* actor) -> EActor* {
    for (size_t i = 0; i < actors.size(); ++i)
      if (actors[i].get() == actor) return twins[i].get();
    return nullptr;
  };
  // Translates the answer of the refiled grid into twins, so that it can be compared with the
  // other grid's list.
  auto twinList = [&](const SceneGrid& grid) {
    std::vector<EActor*> list = ResultList(grid);
    for (EActor*& actor : list) actor = twinOf(actor);
    return list;
  };
  SceneGrid refiled, anew;
  for (size_t i = 0; i < actors.size(); ++i) {
    refiled.AddActor(actors[i].get());
    anew.AddActor(twins[i].get());
  }
  struct Move {
    const char* name;
    // The largest random shift in either direction, drawn for x and y separately.
    float step;
    // The largest change of the box's size in either direction, applied to its upper corner only.
    float grow;
    float far;  // an offset far away, then back
  };
  const Move moves[] = {{"small steps", 8.0f, 0.0f, 0.0f},
                        {"across borders", 140.0f, 0.0f, 0.0f},
                        {"growing and shrinking", 30.0f, 200.0f, 0.0f},
                        {"far away", 0.0f, 0.0f, 9000.0f},
                        {"off the grid's edge", 0.0f, 0.0f, -16300.0f},
                        {"back", 0.0f, 0.0f, 0.0f}};
  // A failed ASSERT here leaves only this lambda, so the test itself goes on with its next step.
  auto sameCells = [&](const char* name) {
    for (int row = 0; row < SceneGrid::kWidth; ++row)
      for (int column = 0; column < SceneGrid::kWidth; ++column) {
        const SceneGrid::Cell& a = refiled.GetCell(column, row);
        const SceneGrid::Cell& b = anew.GetCell(column, row);
        // The counts are compared first, which also keeps the index into the second cell within
        // its list.
        ASSERT_EQ(a.GetCount(), b.GetCount()) << name << ": cell " << column << ", " << row;
        for (int i = 0; i < a.GetCount(); ++i) {
          ASSERT_EQ(twinOf(a[i].actor), b[i].actor) << name << ": cell " << column << ", " << row;
          // Entries carry copies of id, type and first cell. They are compared one by one because
          // a stale copy would not show in the pointers.
          ASSERT_EQ(a[i].id, b[i].id);
          ASSERT_EQ(a[i].type, b[i].type);
          ASSERT_EQ(a[i].firstColumn, b[i].firstColumn);
          ASSERT_EQ(a[i].firstRow, b[i].firstRow);
        }
      }
  };
  std::vector<VisBoundingBox_cl> start;
  // The boxes at the start serve the far moves as their base and the last move as its goal.
  for (auto& actor : actors) start.push_back(actor->mBox);
  int refiles = 0;
  for (const Move& move : moves) {
    for (int round = 0; round < 6; ++round) {
      for (size_t i = 0; i < actors.size(); ++i) {
        EActor* actor = actors[i].get();
        if (move.step == 0.0f && move.grow == 0.0f && move.far == 0.0f) {
          actor->mBox = start[i];
        } else {
          // unit runs from 0 to 1, so unit * 2 - 1 runs from -1 to 1. In y the far offset is
          // halved: 9000 in x goes with 4500 in y.
          const float dx = (unit(random) * 2.0f - 1.0f) * move.step + move.far;
          const float dy = (unit(random) * 2.0f - 1.0f) * move.step + move.far * 0.5f;
          const float grow = (unit(random) * 2.0f - 1.0f) * move.grow;
          // Far moves are measured from the starting box, or six rounds of 9000 would carry the
          // actors off the map. The small moves build on the current box and wander.
          VisBoundingBox_cl box = move.far != 0.0f ? start[i] : actor->mBox;
          box.m_vMin.x += dx;
          box.m_vMin.y += dy;
          // The box stays at least one unit wide, so shrinking by up to 200 cannot turn its
          // corners round.
          box.m_vMax.x = std::max(box.m_vMin.x + 1.0f, box.m_vMax.x + dx + grow);
          box.m_vMax.y = std::max(box.m_vMin.y + 1.0f, box.m_vMax.y + dy + grow);
          actor->mBox = box;
        }
        // One actor's id changes while it is filed.
        if (i == 5 && round == 2) actor->mID = 5000 + refiles;
        EActor* twin = twins[i].get();
        // The twin takes over box and id before either grid is touched, so both grids face the
        // same change.
        twin->mBox = actor->mBox;
        twin->mID = actor->mID;
        // RefileActor must match removal followed by filing. Where the indices are unchanged,
        // RemoveActor returns false and the twin's entry stays as it is, with the id it was filed
        // under. So a refile within the same cells must not renew the id either.
        refiled.RefileActor(actor);
        if (anew.RemoveActor(twin, false)) anew.AddActor(twin);
        ++refiles;
        // The rectangle stored in the actor has to match as well, since a later removal goes by
        // it.
        ASSERT_EQ(std::vector<int>(actor->mGridCells, actor->mGridCells + 4),
                  std::vector<int>(twin->mGridCells, twin->mGridCells + 4))
            << move.name;
      }
      // Comparing all 256 x 256 cells also shows entries left behind in cells that an actor has
      // moved out of.
      sameCells(move.name);
      for (int q = 0; q < 20; ++q) {
        const float x = crowd(random), y = crowd(random), r = size(random);
        refiled.GetActorsInArea(x, y, 0.0f, r, -1);
        anew.GetActorsInArea(x, y, 0.0f, r, -1);
        ASSERT_EQ(twinList(refiled), ResultList(anew)) << move.name << ": query " << q;
        const size_t asker = size_t(q * 7) % actors.size();
        const int mask = ACTOR_PERSON | ACTOR_VEHICLE | ACTOR_WAITINGPOINT | ACTOR_FIREOBJECT;
        refiled.GetActorsNearActor(actors[asker].get(), r, mask);
        anew.GetActorsNearActor(twins[asker].get(), r, mask);
        ASSERT_EQ(twinList(refiled), ResultList(anew)) << move.name << ": near query " << q;
      }
    }
  }
  // Six moves, six rounds and 60 actors make 2160 refilings, which shows that no round was
  // skipped.
  EXPECT_EQ(refiles, 6 * 6 * 60);
  for (size_t i = 0; i < actors.size(); ++i) {
    refiled.RemoveActor(actors[i].get(), true);
    anew.RemoveActor(twins[i].get(), true);
  }
}

// Marker queries near the 64-cell words of the marker bits: a lone waiting
// point is found exactly when the asker's rectangle reaches its cell, and
// every query counts, found or not.
TEST(SceneGrid, MarkerQueriesFindAPointJustWhereTheRectangleReachesItsCell) {
  struct Case {
    // firstColumn and lastColumn are the ends of the asker's rectangle, both included: a point in
    // column 63 is found from 60 .. 63 but not from 60 .. 62.
    int pointColumn, firstColumn, lastColumn;
    bool found;
  };
  // Columns 63 and 64, and 127 and 128, lie on either side of a word's border; 0 and 255 are the
  // ends of the row. From 100 to 200 the whole word 128 .. 191 lies between two partly covered
  // ones, and the point is in its last bit.
  const Case cases[] = {{63, 60, 62, false}, {63, 60, 63, true},  {64, 60, 63, false}, {64, 63, 64, true},
                        {64, 65, 70, false}, {127, 64, 127, true}, {128, 64, 127, false}, {128, 127, 129, true},
                        {255, 250, 255, true}, {0, 0, 0, true},    {0, 1, 3, false},    {191, 100, 200, true}};
  // The world coordinate of a column's low edge: column 64 gives 64 * 128 - 16384 = -8192. It
  // serves rows as well.
  auto left = [](int column) { return column * SceneGrid::kCellSize - SceneGrid::kHalfExtent; };
  for (const Case& c : cases) {
    SceneGrid grid;
    // The point's box, 10 to 20 units from the low edges, stays inside a single cell, so exactly
    // one marker bit decides the answer.
    auto point = MakeActor(ACTOR_WAITINGPOINT, left(c.pointColumn) + 10.0f, left(40) + 10.0f,
                           left(c.pointColumn) + 20.0f, left(40) + 20.0f);
    grid.AddActor(point.get());
    // The asker spans the columns asked for, in rows 39 .. 41.
    auto asker = MakeActor(ACTOR_PERSON, left(c.firstColumn) + 1.0f, left(39) + 1.0f, left(c.lastColumn) + 100.0f,
                           left(41) + 100.0f);
    grid.AddActor(asker.get());
    const int32_t before = grid.GetQueryCounter();
    const int masks[] = {ACTOR_WAITINGPOINT, ACTOR_WAITINGPOINT | ACTOR_STOPPINGPOINT, ACTOR_WAITINGPOINT | ACTOR_PERSON};
    for (int mask : masks) {
      EXPECT_EQ(grid.GetActorsNearActor(asker.get(), 0.0f, mask), c.found) << c.pointColumn << " " << c.firstColumn;
      // The asker is a person and matches the last mask, yet the list holds the point alone,
      // because a query near an actor leaves that actor out.
      EXPECT_EQ(ResultList(grid), c.found ? std::vector<EActor*>{point.get()} : std::vector<EActor*>());
    }
    // No stopping point is filed, so a waiting point in the same cell must not answer for one.
    EXPECT_FALSE(grid.GetActorsNearActor(asker.get(), 0.0f, ACTOR_STOPPINGPOINT));
    // Three masks and this last query make four. Queries that end early must advance the counter
    // too.
    EXPECT_EQ(grid.GetQueryCounter(), before + 4);
  }
}

TEST_F(SceneGridQueries, PointQueriesWithoutASkippedActorIgnoreTheMask) {
  // A cell with actors of other types still counts without an actor to skip.
  EActor* first = actors[0].get();
  const float x = first->mBox.m_vMin.x + 1.0f, y = first->mBox.m_vMin.y + 1.0f;
  // The fixture has no liquid, yet the answer is true: with no actor to skip, an occupied cell is
  // enough.
  EXPECT_TRUE(grid.AnyActorNearPoint(x, y, 0.0f, 0.0f, nullptr, ACTOR_LIQUID));
  const std::set<EActor*> others = BruteForce(actors, x, y, 0.0f, ACTOR_LIQUID, first);
  // With an actor to skip, the mask counts again and the answer follows the scan.
  EXPECT_EQ(grid.AnyActorNearPoint(x, y, 0.0f, 0.0f, first, ACTOR_LIQUID), !others.empty());
  // A square that misses the grid finds nothing and leaves the list empty.
  EXPECT_FALSE(grid.GetActorsInArea(20000.0f, 20000.0f, 0.0f, 100.0f, -1));
  EXPECT_EQ(grid.GetResultCount(), 0);
}

// A search for counted actors alone: the query's own answer wherever a
// counted actor is filed in its reach, whatever they did since (moves,
// removal, the flag switched, a cleared grid); empty otherwise, with the
// query counter advanced as the query would.
TEST_F(SceneGridQueries, CountedSearchesAnswerAsTheQueryWhereverACountedActorIsWithinReach) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-16600.0f, 16600.0f);
  std::uniform_int_distribution<int> pick(0, int(actors.size()) - 1);
  for (size_t i = 0; i < actors.size(); i += 7) {
    actors[i]->mGridCounted = true;
    // Setting the flag alone does not tell the grid anything. The actor is already filed, so
    // UpdateCounted has to bring the counts of its cells in line.
    grid.UpdateCounted(actors[i].get());
  }
  for (int round = 0; round < 300; ++round) {
    EActor* changed = actors[size_t(pick(random))].get();
    switch (round % 4) {
      case 0: {  // moved and filed again
        const float x = place(random), y = place(random);
        changed->ResetBox();
        changed->ExtendBox(x, y, 0.0f);
        changed->ExtendBox(x + 300.0f, y + 200.0f, 10.0f);
        // False means the cells are the same and the actor is still filed, so adding it again
        // would file it twice. For an actor that an earlier round took out, RemoveActor returns
        // true and this files it again.
        if (grid.RemoveActor(changed, false)) grid.AddActor(changed);
        break;
      }
      case 1:  // switched
        changed->mGridCounted = !changed->mGridCounted;
        // The actor may be out of the grid at this point. The flag then has to take effect when it
        // is filed the next time.
        grid.UpdateCounted(changed);
        break;
      case 2:  // taken out, or back in
        if (changed->mGridCells[0] >= 0)
          grid.RemoveActor(changed, true);
        else
          grid.AddActor(changed);
        break;
      default: break;
    }
    EActor* asker = actors[size_t(pick(random))].get();
    const float r = float(round % 10) * 250.0f;
    grid.GetActorsNearActor(asker, r, ACTOR_PERSON | ACTOR_VEHICLE);
    // The full answer is copied because the counted search below writes to the same result list.
    const std::vector<EActor*> full = ResultList(grid);
    bool counted = false;
    // Only actors of the asked types are looked at here. A counted actor of another type within
    // reach does not set this flag.
    for (EActor* actor : full) counted = counted || actor->mGridCounted;
    const int32_t before = grid.GetQueryCounter();
    const bool any = grid.GetCountedActorsNearActor(asker, r, ACTOR_PERSON | ACTOR_VEHICLE);
    EXPECT_EQ(grid.GetQueryCounter(), before + 1);
    // A counted actor in the list demands the complete answer, uncounted neighbours included.
    // Without one the search may come back empty or give the full list, but never a part of it.
    if (counted) {
      EXPECT_TRUE(any) << round;
      EXPECT_EQ(ResultList(grid), full) << round;
    } else if (!any) {
      EXPECT_EQ(grid.GetResultCount(), 0);
    } else {
      EXPECT_EQ(ResultList(grid), full) << round;
    }
  }
  // Only the counted actors are filed again after the clearing. Removing all of them afterwards,
  // including those not filed again, must bring the counts to exactly zero.
  grid.Clear();
  for (const auto& actor : actors)
    if (actor->mGridCounted) grid.AddActor(actor.get());
  for (const auto& actor : actors) grid.RemoveActor(actor.get(), true);
  EXPECT_EQ(grid.CountedInCells(0, 0, SceneGrid::kWidth - 1, SceneGrid::kWidth - 1), 0);
  for (const auto& actor : actors)
    if (actor->mGridCounted) grid.AddActor(actor.get());
  int counted = 0;
  for (const auto& actor : actors) counted += actor->mGridCounted && actor->mGridCells[0] >= 0 ? 1 : 0;
  // At least, not equal: the sum runs over cells, and an actor can lie in several of them.
  EXPECT_GE(grid.CountedInCells(0, 0, SceneGrid::kWidth - 1, SceneGrid::kWidth - 1), counted);
  // Guards against the comparison above holding only because no counted actor was left.
  EXPECT_GT(counted, 0);
}

// Virtual objects filed where their outlines lie, moved, taken out and put
// back among the fixture's actors: the virtual query near any actor answers
// as the general query with the virtual type, a query counted either way.
TEST_F(SceneGridQueries, VirtualQueriesAnswerAsTheGeneralQueryThroughMovesAndRemovals) {
  std::mt19937 random(31);
  std::uniform_real_distribution<float> place(-16000.0f, 16000.0f), size(50.0f, 1500.0f);
  std::uniform_int_distribution<int> pick(0, int(actors.size()) - 1);
  std::vector<std::unique_ptr<EVirtualObject>> areas;
  // Gives the area a new random square. Refresh follows SetPolygon and comes before filing, so the
  // grid sees the area in its new state.
  auto shape = [&](EVirtualObject& area) {
    const float x = place(random), y = place(random);
    Polygon outline;
    Square(outline, x, y, x + size(random), y + size(random));
    area.SetPolygon(outline);
    area.Refresh();
  };
  for (int i = 0; i < 60; ++i) {
    areas.push_back(std::make_unique<EVirtualObject>());
    shape(*areas.back());
    grid.AddActor(areas.back().get());
  }
  int found = 0;
  for (int round = 0; round < 600; ++round) {
    // There are 60 areas, and 60 is a multiple of 3, so each area always meets the same case: a
    // third are moved, a third go out and in, a third rest.
    EVirtualObject& changed = *areas[size_t(round) % areas.size()];
    switch (round % 3) {
      case 0:
        // The area is taken out while it still has the outline under which it was filed, because
        // the removal also undoes what the area wrote to the vertices inside it.
        grid.RemoveActor(&changed, true);
        shape(changed);
        grid.AddActor(&changed);
        break;
      case 1:
        if (changed.mGridCells[0] >= 0)
          grid.RemoveActor(&changed, true);
        else
          grid.AddActor(&changed);
        break;
      default: break;
    }
    EActor* asker = actors[size_t(pick(random))].get();
    const float r = float(round % 4) * 300.0f;
    const bool any = grid.GetActorsNearActor(asker, r, ACTOR_VIRTUAL);
    const std::vector<EActor*> full = ResultList(grid);
    const int32_t before = grid.GetQueryCounter();
    // The general query made just before is the yardstick; the virtual one must give the same
    // answer, the same order and one count.
    EXPECT_EQ(grid.GetVirtualActorsNearActor(asker, r), any) << round;
    EXPECT_EQ(ResultList(grid), full) << round;
    EXPECT_EQ(grid.GetQueryCounter(), before + 1);
    found += any ? 1 : 0;
  }
  // Of the 600 rounds, more than 20 must find something and more than 20 nothing, so that both
  // answers are truly tested.
  EXPECT_GT(found, 20);
  EXPECT_LT(found, 580);
  grid.Clear();
  // Even a reach of 20000 units finds nothing once the grid is cleared, so no virtual object is
  // remembered outside the cells.
  EXPECT_FALSE(grid.GetVirtualActorsNearActor(actors[0].get(), 20000.0f));
}

TEST(SceneGrid, TheOutsideAnswers) {
  SceneGrid grid;
  // 16384 is the first coordinate past the high edge, index 256. On the low side -16600 is needed,
  // as values just below -16384 still truncate to index 0.
  EXPECT_EQ(grid.GetTerrainHeight(16384.0f, 0.0f), SceneGrid::kOutsideHeight);
  EXPECT_EQ(grid.GetTerrainHeight(0.0f, 16384.0f), SceneGrid::kOutsideHeight);
  EXPECT_EQ(grid.GetVirtualFloorHeight(-16600.0f, 0.0f), SceneGrid::kOutsideHeight);
  EXPECT_EQ(grid.GetTerrainNormal(20000.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(grid.GetVertexFlags(16384.0f, 0.0f), 0);
  // 255 is the answer for a region outside the grid, where a freshly cleared cell answers 0.
  EXPECT_EQ(grid.GetRegionAt(VisVector_cl(16384.0f, 0.0f, 0.0f)), 255);
  EXPECT_EQ(grid.GetRegion(-1, 0), 255);
  EXPECT_FALSE(grid.InvalidateHeights(17000.0f, 17000.0f, 0.0f, 10.0f));
  EXPECT_FALSE(grid.TraceHeights(256, 0, 300, 10));
  // A fresh vertex is untraced with the outside height.
  EXPECT_EQ(grid.GetVertexFlags(0.0f, 0.0f), SceneGrid::kNotTraced);
}

// A rectangle is level at +0 only where every corner of its cells is traced
// at +0 with one normal; its points then look up +0 and that normal.
TEST(SceneGrid, LevelGroundAtZeroNeedsEveryCornerOfItsCells) {
  const VisVector_cl up(0.0f, 0.0f, 1.0f);
  // The rectangle -300 .. 300 lies in cells 125 .. 130: corners 125 .. 131.
  auto level = [&](SceneGrid& grid) {
    // The level patch is larger than the corners 125 .. 131 that the rectangle uses, so that a
    // vertex just beyond them can be spoiled without touching the answer.
    for (int row = 120; row <= 136; ++row)
      for (int column = 120; column <= 136; ++column) {
        grid.GetVertex(column, row).terrainHeight = 0.0f;
        grid.GetVertex(column, row).normal = up;
        grid.GetVertex(column, row).flags = 0;
      }
  };
  const struct {
    const char* what;
    int column, row;
    // Changes a single vertex of the level patch; null leaves the patch as it is.
    void (*spoil)(SceneGrid::Vertex&);
    bool level;
  } cases[] = {
      {"all level", 0, 0, nullptr, true},
      {"the far corner untraced", 131, 131, [](SceneGrid::Vertex& v) { v.flags = SceneGrid::kNotTraced; }, false},
      {"a corner at -0", 125, 131, [](SceneGrid::Vertex& v) { v.terrainHeight = -0.0f; }, false},
      {"a corner raised", 128, 127, [](SceneGrid::Vertex& v) { v.terrainHeight = 0.5f; }, false},
      {"a corner tilted", 131, 125, [](SceneGrid::Vertex& v) { v.normal = VisVector_cl(0.0f, 0.6f, 0.8f); }, false},
      {"a corner beyond the cells raised", 132, 128, [](SceneGrid::Vertex& v) { v.terrainHeight = 9.0f; }, true},
  };
  for (const auto& c : cases) {
    SceneGrid grid;
    level(grid);
    if (c.spoil != nullptr) c.spoil(grid.GetVertex(c.column, c.row));
    // Starts with a value that no vertex has, so a level answer that forgot to write the normal
    // would show.
    VisVector_cl normal(5.0f, 5.0f, 5.0f);
    EXPECT_EQ(grid.IsLevelAtZero(-300.0f, -300.0f, 300.0f, 300.0f, normal), c.level) << c.what;
    // Only level answers are counted, not the questions asked.
    EXPECT_EQ(grid.GetLevelAnswerCount(), c.level ? 1 : 0) << c.what;
    if (!c.level) continue;
    EXPECT_EQ(normal, up) << c.what;
    // What the points themselves look up, bit for bit.
    for (float x : {-300.0f, -1.0f, 0.0f, 127.9f, 300.0f})
      for (float y : {-300.0f, 64.0f, 300.0f}) {
        VisVector_cl at;
        const float height = grid.GetTerrainHeightAndNormal(x, y, at);
        // -0 compares equal to 0, so the comparison below cannot tell them apart and the sign has
        // to be checked by itself.
        EXPECT_FALSE(std::signbit(height)) << x << ", " << y;
        EXPECT_EQ(height, 0.0f) << x << ", " << y;
        EXPECT_EQ(at, up);
      }
  }
  // Outside the grid, reversed or not a number: never level.
  SceneGrid grid;
  level(grid);
  VisVector_cl normal;
  const float nan = std::nanf("");
  // The reversed rectangle and those with a NaN lie around the level patch, so it must be the
  // rectangle itself that is refused. Every ordered comparison with NaN is false, so a check
  // written as "outside if less or greater" would let it pass.
  const float rects[][4] = {{-16400.0f, 0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 16384.0f, 10.0f},
                            {10.0f, 0.0f, 0.0f, 10.0f},     {nan, 0.0f, 10.0f, 10.0f},
                            {0.0f, 0.0f, 10.0f, nan}};
  for (const auto& r : rects) EXPECT_FALSE(grid.IsLevelAtZero(r[0], r[1], r[2], r[3], normal)) << r[0] << ", " << r[2];
  EXPECT_EQ(grid.GetLevelAnswerCount(), 0);
}

TEST(SceneGrid, LiquidsAndVirtualObjectsAreFiledWhereTheirCornersLieInside) {
  SceneGrid grid;
  Liquid pond;
  Polygon outline;
  // The corners of cells 129 and 130, at 128 and 256, lie between 10 and 300; the corner of cell
  // 128, at 0, does not.
  Square(outline, 10.0f, 10.0f, 300.0f, 300.0f, 40.0f);
  pond.SetOutline(outline);
  ASSERT_TRUE(pond.HasWaterSurface());
  grid.AddActor(&pond);
  // Cell (128, 128) has its corner at (0, 0): outside the pond.
  EXPECT_EQ(grid.GetCell(128, 128).GetCount(), 0);
  EXPECT_EQ(grid.GetCell(129, 129).GetCount(), 1);
  // Filing the pond also writes its surface to the vertices inside it, here ten units above the
  // outline's height of 40.
  EXPECT_FLOAT_EQ(grid.GetVertex(129, 129).terrainHeight, 50.0f);
  EXPECT_FLOAT_EQ(grid.GetVertex(128, 128).terrainHeight, SceneGrid::kOutsideHeight);

  EVirtualObject area;
  Polygon square;
  Square(square, -300.0f, -300.0f, 300.0f, 300.0f);
  area.SetPolygon(square);
  area.mFootprints = true;
  area.mDustEffects = true;
  area.mTerrainType.mValues[TERRAIN_VIRTUALFLOOR] = 1.0f;
  area.mHeight = 200.0f;
  // The settings are made before Refresh and the filing. AddActor then writes the flags and the
  // floor height to the vertices inside, so later changes to the fields would not be there yet.
  area.Refresh();
  grid.AddActor(&area);
  const SceneGrid::Vertex& v = grid.GetVertex(128, 128);
  EXPECT_EQ(v.flags & (SceneGrid::kFootprints | SceneGrid::kDust), SceneGrid::kFootprints | SceneGrid::kDust);
  // 300 from the edge, within the smoothing distance 1000: 300 / 1000 x 200.
  EXPECT_NEAR(v.virtualFloorHeight, 60.0f, 1e-3f);
  // Filing and unfiling must mirror each other at the vertices: flags and virtual floor go with
  // the area.
  EXPECT_TRUE(grid.RemoveActor(&area, true));
  EXPECT_EQ(grid.GetVertex(128, 128).flags & (SceneGrid::kFootprints | SceneGrid::kDust), 0);
  EXPECT_EQ(grid.GetVertex(128, 128).virtualFloorHeight, SceneGrid::kNoVirtualFloor);
  // Removing the liquid clears the flags but the trace flag and traces again.
  grid.GetVertex(129, 129).flags |= SceneGrid::kWater | SceneGrid::kInView;
  EXPECT_TRUE(grid.RemoveActor(&pond, true));
  EXPECT_EQ(grid.GetVertex(129, 129).flags, 0);
}

TEST(SceneGrid, WaterAreasAnswerCoverageAndIsWater) {
  SceneGrid grid;
  EVirtualObject lake;
  Polygon square;
  Square(square, -200.0f, -200.0f, 200.0f, 200.0f, 0.0f);
  // The height gives the lake a box from 0 to 50, which is why 25 is in the water below and 80 is
  // above it.
  lake.mHeight = 50.0f;
  lake.SetPolygon(square);
  lake.mTerrainType.mValues[TERRAIN_BOAT] = 1.0f;
  lake.Refresh();
  grid.AddActor(&lake);
  // A separate step after the filing: it marks the vertices that lie in water areas.
  grid.FlagWaterVertices();
  EXPECT_NE(grid.GetVertexFlags(0.0f, 0.0f) & SceneGrid::kWater, 0);
  // 1 stands for all water, 2 for partly water and 0 for dry. A radius of 300 around 10 reaches
  // 310, beyond the lake's edge at 200, hence 2.
  EXPECT_EQ(grid.GetWaterCoverage(10.0f, 10.0f, 0.0f), 1);
  EXPECT_EQ(grid.GetWaterCoverage(10.0f, 10.0f, 300.0f), 2);
  EXPECT_EQ(grid.GetWaterCoverage(5000.0f, 5000.0f, 100.0f), 0);
  EXPECT_TRUE(grid.IsWater(10.0f, 10.0f, 25.0f, false));
  EXPECT_FALSE(grid.IsWater(10.0f, 10.0f, 80.0f, false));  // above its box
  // With the last argument true the height is not held against the box.
  EXPECT_TRUE(grid.IsWater(10.0f, 10.0f, 80.0f, true));
  // A dry area with two actors in one cell counts as partly water.
  auto a = MakeActor(ACTOR_TRIGGER, 5000.0f, 5000.0f, 5010.0f, 5010.0f);
  auto b = MakeActor(ACTOR_TRIGGER, 5000.0f, 5000.0f, 5010.0f, 5010.0f);
  grid.AddActor(a.get());
  grid.AddActor(b.get());
  EXPECT_EQ(grid.GetWaterCoverage(5005.0f, 5005.0f, 0.0f), 2);
}

TEST(SceneGrid, TheViewAreaFillsTheQuadrilateralAndMovesOnlyBeyondACell) {
  SceneGrid grid;
  const VisVector_cl p1(-1000, -1000, 0), p2(1000, -1000, 0), p3(1000, 1000, 0), p4(-1000, 1000, 0);
  grid.UpdateViewArea(p1, p2, p3, p4);
  // The rectangle is returned with rows before columns, the reverse of the (column, row) order
  // that GetVertex and GetCell take.
  int firstRow, firstColumn, lastRow, lastColumn;
  grid.GetViewRectangle(firstRow, firstColumn, lastRow, lastColumn);
  // -1000 lies in column 120 and 1000 in column 135, so the rectangle is one cell wider on each
  // side.
  EXPECT_EQ(firstColumn, 119);
  EXPECT_EQ(lastColumn, 136);
  EXPECT_NE(grid.GetVertexFlags(0.0f, 0.0f) & SceneGrid::kInView, 0);
  EXPECT_EQ(grid.GetVertexFlags(3000.0f, 0.0f) & SceneGrid::kInView, 0);
  auto seen = MakeActor(ACTOR_PERSON, 10, 10, 20, 20);
  auto far = MakeActor(ACTOR_PERSON, 5000, 5000, 5010, 5010);
  grid.AddActor(seen.get());
  grid.AddActor(far.get());
  ASSERT_TRUE(grid.GetActorsInView(ACTOR_PERSON));
  EXPECT_EQ(grid.GetResultCount(), 1);
  EXPECT_EQ(grid.GetResult(0), seen.get());
  // Less than 128 in every corner: nothing changes.
  grid.UpdateViewArea(p1 + VisVector_cl(100, 0, 0), p2, p3, p4);
  // Only one corner has moved, by 100 units, so the area and its flags stay as they were.
  EXPECT_NE(grid.GetVertexFlags(0.0f, 0.0f) & SceneGrid::kInView, 0);
  // Far away: the old area is cleared.
  const VisVector_cl d(8000, 8000, 0);
  grid.UpdateViewArea(p1 + d, p2 + d, p3 + d, p4 + d);
  EXPECT_EQ(grid.GetVertexFlags(0.0f, 0.0f) & SceneGrid::kInView, 0);
  EXPECT_NE(grid.GetVertexFlags(8000.0f, 8000.0f) & SceneGrid::kInView, 0);
  // The moved area starts at 7000, which is column 182, so a view flag found below column 150 can
  // only be left over from the old area.
  for (int row = 0; row < SceneGrid::kVertices; ++row)
    for (int column = 0; column < 150; ++column)
      ASSERT_EQ(grid.GetVertex(column, row).flags & SceneGrid::kInView, 0) << column << " " << row;
}

TEST(SceneGrid, CountViewCellsCountsFiresAndAmbientBits) {
  SceneGrid grid;
  grid.UpdateViewArea(VisVector_cl(-1000, -1000, 0), VisVector_cl(1000, -1000, 0), VisVector_cl(1000, 1000, 0),
                      VisVector_cl(-1000, 1000, 0));
  Polygon area;
  Square(area, -300.0f, -300.0f, 300.0f, 300.0f);
  // An ambient area is a bit in the mask, and CountViewCells counts bit n in counts[n]: bit 2
  // gives the mask 4 and is counted in counts[2].
  grid.AddAmbientArea(area, 1u << 2);
  EXPECT_EQ(grid.GetAmbientMask(128, 128), 4u);
  EFireObject fire;
  fire.SetPosition(VisVector_cl(10, 10, 0), VisMatrix3x3_cl());
  fire.mBurning = true;
  grid.AddActor(&fire);
  // The nines show that the counts are set anew and not added to what the caller's array held.
  int counts[4] = {9, 9, 9, 9};
  int inView = 0, withFire = 0;
  EXPECT_TRUE(grid.CountViewCells(counts, 4, inView, withFire));
  EXPECT_GT(inView, 0);
  EXPECT_EQ(withFire, 4);  // its box covers four cells
  EXPECT_EQ(counts[0], 0);
  // The corners inside are at -256, -128, 0, 128 and 256 on each axis.
  EXPECT_EQ(counts[2], 25);  // the 5 x 5 corners inside the square
  grid.RemoveAmbientArea(area, 1u << 2);
  EXPECT_EQ(grid.GetAmbientMask(128, 128), 0u);
  // The fire is declared after the grid and so destroyed before it; it is taken out first so that
  // the grid keeps no pointer to it.
  grid.RemoveActor(&fire, true);
}

class SceneGridBlocks : public WorldFixture {};

TEST_F(SceneGridBlocks, TheMapBlockReadsVersionsUpTo256AndRefusesTheRest) {
  SceneGrid grid;
  grid.SetRegion(3, 4, 17);
  BLFile* out = fs()->Open(u"grid.bin", BLFM_WRITE);
  ASSERT_TRUE(grid.WriteMap(out));
  BLFileSystem::Close(out);
  const std::string written = Get("grid.bin");
  // Eight bytes of header, the version and the width with four each, then one region byte for
  // every cell.
  ASSERT_EQ(written.size(), 8u + 256u * 256u);
  const std::string regions = written.substr(8);
  const struct {
    // The blocks are put together from the written region bytes with a header of their own, so
    // each refused one has a single thing wrong with it.
    std::string bytes;
    bool read;
    const char* log;
  } cases[] = {
      {written, true, nullptr},
      {U32(0) + U32(256) + regions, true, nullptr},
      {U32(257) + U32(256) + regions, false, "?Invalid grid version."},
      {U32(256) + U32(128) + regions, false, "?Invalid grid size."},
      {U32(256) + U32(256) + regions.substr(0, 1000), false, "region map is cut off"},
      {U32(256), false, "before its width"},
  };
  for (const auto& c : cases) {
    SceneGrid read;
    // 99 is neither the 17 in the file nor the default 0, so it shows whether a refused block has
    // written anything.
    read.SetRegion(3, 4, 99);
    BLFile* file = OpenBytes("in.bin", c.bytes);
    EXPECT_EQ(read.ReadMap(file), c.read);
    BLFileSystem::Close(file);
    EXPECT_EQ(read.GetRegion(3, 4), c.read ? 17 : 99);  // a refused block changes nothing
    if (c.log != nullptr) {
      EXPECT_TRUE(console.Mentions(c.log)) << c.log;
    }
  }
}

TEST_F(SceneGridBlocks, TheSaveBlockRoundTripsTaggedAndUntaggedAndRefusesOtherSizes) {
  for (bool tagged : {false, true}) {
    SceneGrid grid;
    grid.SetRegion(255, 255, 42);
    // Two queries bring the counter to 2, which the save block has to carry along with the
    // regions.
    grid.GetActorsInArea(0, 0, 0, 10, -1);
    grid.GetActorsInArea(0, 0, 0, 10, -1);
    WriteArchive("save.bin", tagged, 280, [&](Archive& out) { EXPECT_TRUE(grid.SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "save.bin", 280));
    EXPECT_EQ(in.IsTagged(), tagged);
    SceneGrid read;
    ASSERT_TRUE(read.SerializeFrom(in)) << tagged;
    // The region in the last cell, 255, 255, shows that the whole map came through and not just
    // its beginning.
    EXPECT_EQ(read.GetRegion(255, 255), 42);
    EXPECT_EQ(read.GetQueryCounter(), 2);
  }
  // Another width, and a block that is not W x W bytes.
  const struct {
    int width;
    int bytes;
    const char* log;
  } refused[] = {{128, 256 * 256, "?Invalid grid size: 128"}, {256, 1000, "does not hold 65536 bytes"}};
  for (const auto& c : refused) {
    WriteArchive("bad.bin", false, 280, [&](Archive& out) {
      // The block is written by hand in the order in which it is read: width, region bytes, query
      // counter. The first case has a wrong width only, the second a region block that is too
      // short.
      out.Write(c.width);
      const std::vector<uint8_t> bytes(size_t(c.bytes), 7);
      out.Write(static_cast<const void*>(bytes.data()), c.bytes);
      out.Write(3);
    });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "bad.bin", 280));
    SceneGrid read;
    // The bytes in the block are all 7, so a 5 that survives proves that the regions were not
    // touched before the refusal.
    read.SetRegion(0, 0, 5);
    EXPECT_FALSE(read.SerializeFrom(in));
    EXPECT_EQ(read.GetRegion(0, 0), 5);
    EXPECT_TRUE(console.Mentions(c.log)) << c.log;
  }
}

TEST(SceneGrid, ClearResetsCellsMasksRegionsAndVertices) {
  SceneGrid grid;
  auto actor = MakeActor(ACTOR_TRIGGER, 0, 0, 10, 10);
  grid.AddActor(actor.get());
  grid.SetRegion(1, 1, 9);
  // Every kind of state is changed before Clear, the query counter included, since a default value
  // would prove nothing.
  grid.GetVertex(5, 5).terrainHeight = 3.0f;
  grid.GetVertex(5, 5).flags = 0;
  grid.GetActorsInArea(0, 0, 0, 1, -1);
  grid.Clear();
  EXPECT_EQ(grid.GetCell(128, 128).GetCount(), 0);
  EXPECT_EQ(grid.GetRegion(1, 1), 0);
  EXPECT_EQ(grid.GetVertex(5, 5).terrainHeight, SceneGrid::kOutsideHeight);
  EXPECT_EQ(grid.GetVertex(5, 5).flags, SceneGrid::kNotTraced);
  EXPECT_EQ(grid.GetQueryCounter(), 0);
}

TEST(SceneGrid, SolidActorTypesAreTheModelCarryingKinds) {
  const std::pair<int, bool> table[] = {
      {ACTOR_OBJECT, true},   {ACTOR_HOUSE, true},       {ACTOR_VEHICLE, true},   {ACTOR_PERSON, true},
      {ACTOR_OPEN_HOUSE, true}, {ACTOR_VIRTUAL, false},  {ACTOR_FIREOBJECT, false}, {ACTOR_TRIGGER, false},
      {ACTOR_LIQUID, false},  {ACTOR_WAITINGPOINT, false}};
  for (const auto& [type, solid] : table) {
    // All of these are plain EActor objects that differ only in type, so the answer has to come
    // from the type and not from the class.
    auto actor = MakeActor(type, 0, 0, 10, 10);
    EXPECT_EQ(IsSolidActorType(actor.get()), solid) << type;
  }
  // Null is allowed and counts as not solid, so callers need no check of their own.
  EXPECT_FALSE(IsSolidActorType(nullptr));
}

class SceneAreaPolygon : public WorldFixture {};

TEST_F(SceneAreaPolygon, TheInnerBoundaryCountsFromThreePoints) {
  MakeScene();
  EXPECT_EQ(gScene->GetAreaPolygon().GetVertexCount(), 0);
  Square(gScene->mMapOuterBoundaries, 0, 0, 100, 100);
  // Two points enclose no area, so the outer boundary is still the one returned; the third point
  // makes the inner one take over.
  gScene->mMapInnerBoundaries.AddVertex(10, 10, 0);
  gScene->mMapInnerBoundaries.AddVertex(20, 10, 0);
  // The addresses are compared because the scene hands out its own polygon by reference, not a
  // copy.
  EXPECT_EQ(&gScene->GetAreaPolygon(), &gScene->mMapOuterBoundaries);
  gScene->mMapInnerBoundaries.AddVertex(20, 20, 0);
  EXPECT_EQ(&gScene->GetAreaPolygon(), &gScene->mMapInnerBoundaries);
}

}  // namespace
