// The bundled towns' roads, railway and street furniture: the street loop the civil cars drive (and the
// sample mission's yard road) lies on the road decals all along, the train's path on its track's, the
// drowning path ends at the canal's quay, no two road decals overlap (they would fight for the depth), and on
// the free-play town every tree, bush and piece of street furniture keeps off the carriageway, every path and
// every other actor's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/world/objectfixture.h"
#include "world/decal.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/mapfile.h"
#include "world/prototype.h"
#include "world/waitingpoint.h"

namespace {

// Half the bundled towns' carriageway.
constexpr float kRoadHalf = 350.0f;
// Half the bundled towns' road corridor: carriageway, kerbs and pavements.
constexpr float kCorridorHalf = 600.0f;

class TownRoadsTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
    std::filesystem::create_directories(dir.File("base/Maps"));
    for (const char* map : kTowns)
      std::filesystem::copy_file(SourcePath(std::string("data/base/") + map), dir.File(std::string("base/") + map));
    std::filesystem::copy_file(SourcePath("data/base/Maps/m_sample.z4m"), dir.File("base/Maps/m_sample.z4m"));
  }
  static constexpr const char* kTowns[] = {"Maps/freeplay.z4m", "Maps/campaign.z4m", "Maps/multiplayer.z4m"};
};

bool Contains(const BLWString& text, const char* part) {
  return std::string(text.ToNarrow().Text()).find(part) != std::string::npos;
}

std::string Text(const BLWString& text) { return text.ToNarrow().Text(); }

bool IsRoadDecal(const Decal& decal) { return Contains(decal.GetTextureName(), "Textures/Decals/Roads/"); }
bool IsRailDecal(const Decal& decal) { return Contains(decal.GetTextureName(), "Textures/Decals/Rail/"); }
bool IsWaterEdgeDecal(const Decal& decal) { return Contains(decal.GetTextureName(), "Textures/Decals/Water/"); }

std::vector<const Decal*> DecalsWhere(bool (*which)(const Decal&)) {
  std::vector<const Decal*> out;
  for (auto* n = gScene->mDecals.First(); n != nullptr; n = gScene->mDecals.Next(n))
    if (which(*n->value)) out.push_back(n->value);
  return out;
}

std::vector<const Decal*> RoadDecals() { return DecalsWhere(IsRoadDecal); }

bool Covers(const Decal& d, float x, float y) {
  return x >= d.mBox.m_vMin.x && x <= d.mBox.m_vMax.x && y >= d.mBox.m_vMin.y && y <= d.mBox.m_vMax.y;
}

EPath* PathNamed(const char16_t* name) {
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
    if (n->value->GetWideName() == BLWString(name)) return n->value;
  return nullptr;
}

// The centre line's points, the first again at the end of a loop.
std::vector<VisVector_cl> CentreLine(EPath& path) {
  std::vector<VisVector_cl> points;
  for (int i = 1; i <= path.mPoints.GetVertexCount(); ++i) points.push_back(path.GetPoint(i));
  if (path.mPathType == PATH_LOOP && !points.empty()) points.push_back(points.front());
  return points;
}

bool Overlap(const VisBoundingBox_cl& a, const VisBoundingBox_cl& b) {
  return a.m_vMin.x < b.m_vMax.x && b.m_vMin.x < a.m_vMax.x && a.m_vMin.y < b.m_vMax.y && b.m_vMin.y < a.m_vMax.y;
}

// The distance of the box's outline from the line segment a-b in the ground plane (0 when they meet).
float BoxSegmentDistance(const VisBoundingBox_cl& box, const VisVector_cl& a, const VisVector_cl& b) {
  float best = 1e30f;
  constexpr int kSteps = 64;
  for (int k = 0; k <= kSteps; ++k) {
    const float t = float(k) / kSteps;
    const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
    const float dx = std::max({box.m_vMin.x - x, 0.0f, x - box.m_vMax.x});
    const float dy = std::max({box.m_vMin.y - y, 0.0f, y - box.m_vMax.y});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

bool IsPlacedGreeneryOrFurniture(const EGenericObject& object) {
  if (object.mPrototype == nullptr) return false;
  const BLWString& file = object.mPrototype->GetFileName();
  return Contains(file, "Objects/Street/") || Contains(file, "Objects/Trees/") || Contains(file, "Objects/Bushes/");
}

// Counts the points every 50 along the line, at the offsets across it given, that no road decal covers (each
// one a failure, at most six).
int UncoveredAlong(const std::vector<VisVector_cl>& line, const std::vector<const Decal*>& roads,
                   std::initializer_list<float> offsets, int& samples) {
  int off = 0;
  for (size_t k = 0; k + 1 < line.size(); ++k) {
    const VisVector_cl a = line[k], b = line[k + 1];
    const int steps = std::max(1, int((b - a).GetLength() / 50.0f));
    for (int s = 0; s <= steps; ++s) {
      const VisVector_cl p = a + (b - a) * (float(s) / steps);
      const VisVector_cl along = (b - a).GetNormalized(), side(-along.y, along.x, 0.0f);
      for (float offset : offsets) {
        const VisVector_cl q = p + side * offset;
        ++samples;
        const bool covered =
            std::any_of(roads.begin(), roads.end(), [&](const Decal* d) { return Covers(*d, q.x, q.y); });
        if (!covered) {
          ++off;
          ADD_FAILURE() << "no road under (" << q.x << ", " << q.y << ")";
        }
        if (off > 5) return off;
      }
    }
  }
  return off;
}

TEST_F(TownRoadsTest, TheStreetLoopLiesOnTheRoadDecalsAllAlong) {
  for (const char* map : kTowns) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:") + BLString(map).ToWide()));
    const std::vector<const Decal*> roads = RoadDecals();
    ASSERT_FALSE(roads.empty());
    EPath* street = PathNamed(u"street");
    ASSERT_NE(street, nullptr);
    const std::vector<VisVector_cl> line = CentreLine(*street);
    ASSERT_GE(line.size(), 2u);
    // The carriageway on both sides of the line: the point and the lanes' edges.
    int samples = 0;
    EXPECT_EQ(UncoveredAlong(line, roads, {-kRoadHalf, 0.0f, kRoadHalf}, samples), 0);
    EXPECT_GT(samples, 100);
  }
}

// The sample mission's yard road: its street's lanes (the street's width beside its line) lie on the road
// decals from end to end; the decals are narrower than the town's road, overlap nowhere and lie on the ground.
TEST_F(TownRoadsTest, TheSampleYardRoadLiesOnItsDecalsAllAlong) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/m_sample.z4m")));
  const std::vector<const Decal*> roads = RoadDecals();
  ASSERT_FALSE(roads.empty());
  ASSERT_EQ(gScene->mStreets.GetCount(), 1);
  EStreet* street = gScene->mStreets.First()->value;
  std::vector<VisVector_cl> line;
  float lane = 0.0f;
  for (auto* node = street->GetCentreLine().GetVertices().GetHead(); node != nullptr; node = node->next) {
    line.push_back(node->value->Position());
    lane = std::max(lane, street->GetWidth(node->value));
  }
  ASSERT_GE(line.size(), 2u);
  ASSERT_GT(lane, 0.0f);
  int samples = 0;
  EXPECT_EQ(UncoveredAlong(line, roads, {-lane, 0.0f, lane}, samples), 0);
  EXPECT_GT(samples, 300);
  for (size_t i = 0; i < roads.size(); ++i) {
    const VisBoundingBox_cl& box = roads[i]->mBox;
    EXPECT_LT(std::min(box.m_vMax.x - box.m_vMin.x, box.m_vMax.y - box.m_vMin.y), 2.0f * kCorridorHalf);
    EXPECT_GT(box.m_vMin.z, 0.0f) << roads[i]->mID;
    EXPECT_LT(box.m_vMax.z, 20.0f) << roads[i]->mID;
    for (size_t j = i + 1; j < roads.size(); ++j)
      EXPECT_FALSE(Overlap(box, roads[j]->mBox)) << "decals " << roads[i]->mID << " and " << roads[j]->mID;
  }
}

TEST_F(TownRoadsTest, NoTwoRoadDecalsOverlap) {
  for (const char* map : kTowns) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(MapFile::Load(BLWString(u"base:") + BLString(map).ToWide()));
    const std::vector<const Decal*> roads = RoadDecals();
    ASSERT_GE(roads.size(), 4u);
    for (size_t i = 0; i < roads.size(); ++i)
      for (size_t j = i + 1; j < roads.size(); ++j)
        EXPECT_FALSE(Overlap(roads[i]->mBox, roads[j]->mBox)) << "decals " << roads[i]->mID << " and " << roads[j]->mID;
    // Drawn above the ground, none below it or floating.
    for (const Decal* d : roads) {
      EXPECT_GT(d->mBox.m_vMin.z, 0.0f) << d->mID;
      EXPECT_LT(d->mBox.m_vMax.z, 20.0f) << d->mID;
    }
  }
}

// The free-play town's railway: the train's path lies on the track's decals (its line and both rails) from end to
// end, every vehicle of the train stands on them, and at each crossing (its trigger) the road areas its gates
// close lie on the crossing's road, its plate across the track between them; no rail decal overlaps another or
// a road decal, and all lie on the ground.
TEST_F(TownRoadsTest, TheFreePlayRailwayLiesOnItsTrackWithItsLevelCrossings) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  const std::vector<const Decal*> rail = DecalsWhere(IsRailDecal), roads = RoadDecals();
  ASSERT_FALSE(rail.empty());
  EPath* track = PathNamed(u"train_1");
  ASSERT_NE(track, nullptr);
  int samples = 0;
  EXPECT_EQ(UncoveredAlong(CentreLine(*track), rail, {-72.0f, 0.0f, 72.0f}, samples), 0);
  EXPECT_GT(samples, 500);
  int trainParts = 0;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    if (n->value->GetWideName() != BLWString(u"train_1")) continue;
    ++trainParts;
    const VisVector_cl& p = n->value->mPosition;
    EXPECT_TRUE(std::any_of(rail.begin(), rail.end(), [&](const Decal* d) { return Covers(*d, p.x, p.y); }))
        << "the train's part " << n->value->mID << " off the track";
  }
  EXPECT_EQ(trainParts, 3);
  int crossings = 0;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
    const std::string name = Text(n->value->GetWideName());
    if (name.rfind("railtrigger_", 0) != 0) continue;
    ++crossings;
    SCOPED_TRACE(name);
    const std::string number = name.substr(std::string("railtrigger_").size(), 1);
    int areas = 0;
    for (auto* v = gScene->mVirtualObjects.First(); v != nullptr; v = gScene->mVirtualObjects.Next(v)) {
      const std::string area = Text(v->value->GetWideName());
      if (area != "railgatearea_a" + number + "_1" && area != "railgatearea_b" + number + "_1") continue;
      ++areas;
      const VisBoundingBox_cl& box = v->value->mBox;
      for (float x : {box.m_vMin.x + 1.0f, box.m_vMax.x - 1.0f})
        for (float y : {box.m_vMin.y + 1.0f, box.m_vMax.y - 1.0f})
          EXPECT_TRUE(std::any_of(rail.begin(), rail.end(), [&](const Decal* d) {
            return Covers(*d, x, y) && Contains(d->GetTextureName(), "crossing_road");
          })) << area << ": no crossing road under (" << x << ", " << y << ")";
    }
    EXPECT_EQ(areas, 2);
    // The plate across the track at the trigger's centre.
    const VisBoundingBox_cl& t = n->value->mBox;
    const float cx = (t.m_vMin.x + t.m_vMax.x) / 2.0f, cy = (t.m_vMin.y + t.m_vMax.y) / 2.0f;
    EXPECT_TRUE(std::any_of(rail.begin(), rail.end(), [&](const Decal* d) {
      return Covers(*d, cx, cy) && Contains(d->GetTextureName(), "track_crossing");
    }));
  }
  EXPECT_EQ(crossings, 2);
  for (size_t i = 0; i < rail.size(); ++i) {
    EXPECT_GT(rail[i]->mBox.m_vMin.z, 0.0f) << rail[i]->mID;
    EXPECT_LT(rail[i]->mBox.m_vMax.z, 20.0f) << rail[i]->mID;
    for (size_t j = i + 1; j < rail.size(); ++j)
      EXPECT_FALSE(Overlap(rail[i]->mBox, rail[j]->mBox)) << "decals " << rail[i]->mID << " and " << rail[j]->mID;
    for (const Decal* road : roads)
      EXPECT_FALSE(Overlap(rail[i]->mBox, road->mBox)) << "decals " << rail[i]->mID << " and " << road->mID;
  }
}

bool InWater(float x, float y) {
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value->IsWaterArea() && n->value->GetPolygon().IsInside(x, y)) return true;
  return false;
}

// The free-play town's canal: a liquid over the route finder's water, with its quay and banks around it (none
// overlapping another, a road or the track); the drowning path ends on the quay at the water's edge, so that the
// jump the incident makes from its end (200 on along its last leg) lands in the water; no other path runs
// through the water.
TEST_F(TownRoadsTest, TheFreePlayCanalHasItsQuayAndTheDrowningPathEndsAtItsEdge) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  ASSERT_GE(gScene->mLiquids.GetCount(), 1);
  const VisBoundingBox_cl& liquid = gScene->mLiquids.First()->value->mBox;
  const float cx = (liquid.m_vMin.x + liquid.m_vMax.x) / 2.0f, cy = (liquid.m_vMin.y + liquid.m_vMax.y) / 2.0f;
  EXPECT_TRUE(InWater(cx, cy)) << "the route finder's water under the liquid";
  const std::vector<const Decal*> edges = DecalsWhere(IsWaterEdgeDecal), roads = RoadDecals(),
                                  rail = DecalsWhere(IsRailDecal);
  ASSERT_EQ(edges.size(), 4u) << "the quay and three banks";
  for (size_t i = 0; i < edges.size(); ++i) {
    EXPECT_GT(edges[i]->mBox.m_vMin.z, 0.0f) << edges[i]->mID;
    EXPECT_LT(edges[i]->mBox.m_vMax.z, 20.0f) << edges[i]->mID;
    for (size_t j = i + 1; j < edges.size(); ++j) EXPECT_FALSE(Overlap(edges[i]->mBox, edges[j]->mBox));
    for (const Decal* other : roads) EXPECT_FALSE(Overlap(edges[i]->mBox, other->mBox)) << other->mID;
    for (const Decal* other : rail) EXPECT_FALSE(Overlap(edges[i]->mBox, other->mBox)) << other->mID;
    // Beside the water, not over it.
    const VisBoundingBox_cl& b = edges[i]->mBox;
    EXPECT_FALSE(InWater((b.m_vMin.x + b.m_vMax.x) / 2.0f, (b.m_vMin.y + b.m_vMax.y) / 2.0f)) << edges[i]->mID;
  }
  EPath* drowning = PathNamed(u"drowning1");
  ASSERT_NE(drowning, nullptr);
  const std::vector<VisVector_cl> line = CentreLine(*drowning);
  ASSERT_GE(line.size(), 2u);
  const VisVector_cl end = line.back(), last = (end - line[line.size() - 2]).GetNormalized();
  EXPECT_FALSE(InWater(end.x, end.y)) << "the path ends on land";
  const VisVector_cl jump = end + last * 200.0f;
  EXPECT_TRUE(InWater(jump.x, jump.y)) << "the jump lands in the water";
  EXPECT_TRUE(std::any_of(edges.begin(), edges.end(), [&](const Decal* d) {
    return Covers(*d, end.x, end.y) && Contains(d->GetTextureName(), "quay");
  })) << "the path ends on the quay";
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    const std::vector<VisVector_cl> points = CentreLine(*n->value);
    for (size_t k = 0; k + 1 < points.size(); ++k)
      for (int s = 0; s <= 20; ++s) {
        const VisVector_cl p = points[k] + (points[k + 1] - points[k]) * (s / 20.0f);
        EXPECT_FALSE(InWater(p.x, p.y)) << Text(n->value->GetWideName()) << " in the water at " << p.x << ", "
                                        << p.y;
      }
  }
}

TEST_F(TownRoadsTest, TheFreePlayTownsFurnitureKeepsOffTheRoadThePathsAndEveryPlace) {
  ASSERT_TRUE(MapFile::Load(BLWString(u"base:Maps/freeplay.z4m")));
  std::vector<const EGenericObject*> placed, others;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    (IsPlacedGreeneryOrFurniture(*n->value) ? placed : others).push_back(n->value);
  // Lamps, benches, bins, hydrants and trees at least.
  ASSERT_GE(placed.size(), 20u);
  int lamps = 0, hydrants = 0, trees = 0;
  for (const EGenericObject* o : placed) {
    const BLWString& file = o->mPrototype->GetFileName();
    lamps += Contains(file, "streetlamp") ? 1 : 0;
    hydrants += Contains(file, "hydrant") ? 1 : 0;
    trees += Contains(file, "Objects/Trees/") ? 1 : 0;
  }
  EXPECT_GT(lamps, 0);
  EXPECT_GT(hydrants, 0);
  EXPECT_GT(trees, 0);
  for (const EGenericObject* o : placed) {
    SCOPED_TRACE(Text(o->mPrototype->GetFileName()) + " at " +
                 std::to_string(int(o->mPosition.x)) + ", " + std::to_string(int(o->mPosition.y)));
    ASSERT_FALSE(o->mBoxEmpty);
    for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
      EPath* path = n->value;
      const bool road = path->GetWideName() == BLWString(u"street");
      const std::vector<VisVector_cl> line = CentreLine(*path);
      for (size_t k = 0; k + 1 < line.size(); ++k) {
        // A walker or a car keeps to a lane one path width beside the line.
        const float reach = road ? kRoadHalf : 1.5f * path->GetPointWidth(path->mPoints.GetPoint(int(k)));
        EXPECT_GT(BoxSegmentDistance(o->mBox, line[k], line[k + 1]), reach)
            << "on the path " << Text(path->GetWideName());
      }
    }
    for (const EGenericObject* other : others) {
      if (other->mBoxEmpty) continue;
      EXPECT_FALSE(Overlap(o->mBox, other->mBox)) << "on the object " << other->mID;
    }
    for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
      EXPECT_FALSE(Overlap(o->mBox, n->value->mBox)) << "in the area " << n->value->mID;
    for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
      EXPECT_FALSE(Overlap(o->mBox, n->value->mBox)) << "in the trigger " << n->value->mID;
    for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n))
      EXPECT_FALSE(Overlap(o->mBox, n->value->mBox)) << "on the waiting point " << n->value->mID;
  }
}

}  // namespace
