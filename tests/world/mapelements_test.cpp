// The map elements objects use: the polygon's blocks, the path with its
// lanes and queries, the bridge install point, the ambient polygon and the
// entry/exit point record, with their version gates and damaged blocks.
#include <gtest/gtest.h>

#include <cmath>

#include "baselib/streams/memoryarchive.h"
#include "tests/world/worldfixture.h"
#include "world/ambientpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/entryexitpoint.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/polygon.h"

namespace {

// Checks the map elements on two sides: the geometry they work out, such as lanes, bridge ends and
// barricades, and the bytes they read and write. Written and ReadBytes pass map blocks through
// small files, while save states go through a memory archive. The byte builders below put blocks
// together by hand, so that a test can ask for an old, a too new or a cut one. A damaged block has
// to make the reader return false, and several tests also check that the element keeps what it
// held. Elements that need the scene, such as bridges with barricades, are created in it; plain
// readers live on the stack.
class MapElements : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A fatal failure in the base returns from the base alone; without this check the scene would
    // be made on a fixture that is not ready.
    if (HasFatalFailure()) return;
    MakeScene();
  }
  // The bytes the writer puts into a file.
  template <class Write>
  std::string Written(Write write) {
    BLFile* file = fs()->Open(u"out.bin", BLFM_WRITE);
    EXPECT_TRUE(write(file));
    // Closed before the bytes are fetched, so that nothing is still waiting to be written.
    BLFileSystem::Close(file);
    return Get("out.bin");
  }
  // Gives the bytes to the reader as a file and returns the reader's answer. The position is taken
  // before the file is closed and shows how far the reader went, which tells a refusal at the
  // version from one further on.
  template <class Read>
  bool ReadBytes(const std::string& bytes, Read read, int32_t* consumed = nullptr) {
    BLFile* file = OpenBytes("in.bin", bytes);
    EXPECT_NE(file, nullptr);
    const bool ok = read(file);
    if (consumed != nullptr) *consumed = file->GetPosition();
    BLFileSystem::Close(file);
    return ok;
  }
};

// The part that stands before a path's or an ambient polygon's own version. A bridge's block has
// its version in front of this part instead.
std::string ActorPart(int type, int id, const std::string& name) {
  return U32(259) + I32(type) + I32(id) + Wide16(name) + std::string(24, '\0');
}

// The versions do not simply append: 257 puts the box at the end, but 258 puts the closed flag
// between the points and the colour. A reader has to test the version at both places.
std::string PolygonBlock(uint32_t version, const std::vector<VisVector_cl>& points, bool closed = true) {
  std::string s = U32(version) + U32(uint32_t(points.size()));
  for (const VisVector_cl& p : points) s += F32(p.x) + F32(p.y) + F32(p.z);
  if (version >= 258) s += std::string(1, closed ? '\1' : '\0');
  s += std::string("\x10\x20\x30", 3);
  // The box is 0 to 1 whatever the points are, so a test can tell a box that was read from one
  // that was worked out.
  if (version >= 257) s += F32(0) + F32(0) + F32(0) + F32(1) + F32(1) + F32(1);
  return s;
}

void ExpectNear(const VisVector_cl& a, const VisVector_cl& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

std::vector<VisVector_cl> Points(const Polygon& polygon) {
  std::vector<VisVector_cl> out;
  for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next) out.push_back(PointOf(n->value));
  return out;
}

// The widths are set after all points are in, and the tests read the lanes straight after that,
// with no refresh in between.
EPath* MakePath(const std::vector<VisVector_cl>& points, int type = PATH_FORWARD, float width = 10.0f) {
  EPath* path = gScene->CreatePath();
  path->mPathType = type;
  for (const VisVector_cl& p : points) path->mPoints.AddPoint(p);
  for (auto* n = path->mPoints.GetVertices().GetHead(); n != nullptr; n = n->next) path->SetPointWidth(n->value, width);
  return path;
}

// ---------------------------------------------------------------- polygon

TEST_F(MapElements, PolygonMapBlockByVersion) {
  struct Case {
    uint32_t version;
    bool read;
    bool closed;
    float boxMaxX;
  };
  // All blocks ask for an open polygon, but 256 and 257 cannot store that and stay closed. Version
  // 256 has no box either, so it comes from the points and reaches x = 20, while the later ones
  // take the stored 1.
  const Case cases[] = {{256, true, true, 20.0f}, {257, true, true, 1.0f}, {258, true, false, 1.0f}, {259, false, true, 0}};
  for (const Case& c : cases) {
    Polygon polygon;
    int32_t consumed = 0;
    const std::string bytes = PolygonBlock(c.version, {{0, 0, 0}, {20, 0, 0}, {20, 5, 0}}, false);
    ASSERT_EQ(ReadBytes(bytes, [&](BLFile* f) { return polygon.ReadMap(f); }, &consumed), c.read) << c.version;
    if (!c.read) {
      EXPECT_EQ(consumed, 4) << "nothing read behind a newer version";
      // An error line with the version, which the refusal of the map then names.
      EXPECT_TRUE(console.Printed("?Invalid polygon version 259 (newer than 258)"));
      EXPECT_EQ(polygon.GetVertexCount(), 0);
      continue;
    }
    EXPECT_EQ(polygon.GetVertexCount(), 3) << c.version;
    EXPECT_EQ(polygon.mClosed, c.closed) << c.version;
    EXPECT_EQ(polygon.mBoxMax.x, c.boxMaxX) << c.version;
    EXPECT_EQ(polygon.mColor[2], 0x30) << c.version;
    // The points read get the ids 0 to 2, so the next one added must be 3 to stay unique.
    EXPECT_EQ(polygon.mNextPointId, 3) << c.version;
    EXPECT_EQ(polygon.GetVertices().GetTail()->value->id, 2) << c.version;
  }
}

TEST_F(MapElements, PolygonCountsBeyondTheBytesLeftAreRefused) {
  Polygon polygon;
  polygon.AddVertex(7, 7, 7);
  // At 12 bytes a point this count asks for some 25 GB, while 12 bytes follow. The count has to be
  // held against the bytes left before any room is made for it.
  const std::string huge = U32(258) + U32(0x7fffffff) + F32(1) + F32(2) + F32(3);
  EXPECT_FALSE(ReadBytes(huge, [&](BLFile* f) { return polygon.ReadMap(f); }));
  EXPECT_TRUE(console.Mentions("?Polygon block holds"));
  EXPECT_EQ(polygon.GetVertexCount(), 1) << "what the polygon held stays";
  // Two points need 24 bytes and 16 are there.
  const std::string cut = U32(258) + U32(2) + F32(1) + F32(2) + F32(3) + F32(4);
  EXPECT_FALSE(ReadBytes(cut, [&](BLFile* f) { return Polygon().ReadMap(f); }));
}

TEST_F(MapElements, PolygonBlocksRoundTrip) {
  Polygon polygon;
  polygon.AddVertex(1, 2, 3);
  polygon.AddVertex(-4, 5, 6);
  polygon.mClosed = false;
  polygon.mColor[0] = 9;
  const std::string bytes = Written([&](BLFile* f) { return polygon.WriteMap(f); });
  // Version and count take 4 each, two points 24, the closed flag 1, the colour 3 and the box 24:
  // 60 in all.
  EXPECT_EQ(bytes.size(), 4u + 4u + 24u + 1u + 3u + 24u);
  Polygon read;
  ASSERT_TRUE(ReadBytes(bytes, [&](BLFile* f) { return read.ReadMap(f); }));
  EXPECT_EQ(Points(read), Points(polygon));
  EXPECT_FALSE(read.mClosed);
  EXPECT_EQ(read.mColor[0], 9);
  // The smallest value of each axis by itself: x from the second point, y and z from the first.
  EXPECT_EQ(read.mBoxMin, VisVector_cl(-4, 2, 3));

  MemoryArchive stream;
  ASSERT_TRUE(polygon.SerializeTo(stream));
  Polygon saved;
  ASSERT_TRUE(saved.SerializeFrom(stream));
  EXPECT_EQ(Points(saved), Points(polygon));
  EXPECT_FALSE(saved.mClosed);
  // A load counts as one change, not as one for each point.
  EXPECT_EQ(saved.mChangeCount, 1);
  MemoryArchive cut;
  // The archive ends after this number, with nothing behind it to read.
  cut.Write(int(1000000));
  EXPECT_FALSE(Polygon().SerializeFrom(cut));
}

TEST_F(MapElements, OpenPolygonIsNeverInsideAndCopyKeepsIds) {
  Polygon square;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) square.AddVertex(float(x), float(y), 0);
  // The left edge belongs to the square and the right one does not, so a point on the edge between
  // two squares side by side is inside just one of them.
  EXPECT_TRUE(square.IsInside(0, 5));
  EXPECT_FALSE(square.IsInside(10, 5));
  square.mClosed = false;
  EXPECT_FALSE(square.IsInside(5, 5));
  Polygon copy;
  copy.Copy(square);
  // Four points are copied, yet the count rises to 2 and not by one for each.
  EXPECT_EQ(copy.mChangeCount, 2);
  EXPECT_EQ(copy.GetVertices().GetTail()->value->id, 3);
}

// ---------------------------------------------------------------- path

TEST_F(MapElements, StraightPathLanes) {
  EPath* path = gScene->CreatePath();
  path->mPoints.AddPoint(VisVector_cl(0, 0, 0));
  path->mPoints.AddPoint(VisVector_cl(100, 0, 0));
  // The width is the distance from the middle line to each lane, so the lanes lie 20 apart. The
  // last point has no width set and takes the one before it, which keeps the lanes parallel to the
  // end.
  path->SetPointWidth(path->mPoints.GetVertices().GetHead()->value, 10.0f);
  EXPECT_EQ(Points(path->mLaneA), (std::vector<VisVector_cl>{{0, -10, 0}, {100, -10, 0}}));
  EXPECT_EQ(Points(path->mLaneB), (std::vector<VisVector_cl>{{0, 10, 0}, {100, 10, 0}}));
  EXPECT_EQ(path->GetLane(true), &path->mLaneA);
  path->mPathType = PATH_BACKWARD;
  EXPECT_EQ(path->GetLane(true), &path->mLaneB);
  // The type picks the lane but does not turn its points round: the start is still at x = 0.
  ExpectNear(path->GetStartPoint(), VisVector_cl(0, 10, 0), "backward starts on lane B");
  path->mPathType = 7;
  EXPECT_EQ(path->GetLane(true), nullptr);
}

TEST_F(MapElements, CornerLanesMeetAtTheShiftedSegments) {
  // The first segment's lane A runs along y = -10 and the second's along x = 110, so they meet at
  // (110, -10). On the other side y = 10 and x = 90 meet at (90, 10).
  EPath* corner = MakePath({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  const std::vector<VisVector_cl> a = Points(corner->mLaneA);
  ASSERT_EQ(a.size(), 3u);
  ExpectNear(a[1], VisVector_cl(110, -10, 0), "outer corner");
  ExpectNear(Points(corner->mLaneB)[1], VisVector_cl(90, 10, 0), "inner corner");
  // A flat bend takes the plain offset of the outgoing segment.
  EPath* flat = MakePath({{0, 0, 0}, {100, 0, 0}, {200, 10, 0}});
  // The outgoing direction is about (0.995, 0.0995). Turned to the side and taken times 10 it
  // gives (0.995, -9.95), so the point lies near (101, -9.95).
  VisVector_cl v(100, 10, 0);
  v.Normalize();
  ExpectNear(Points(flat->mLaneA)[1], VisVector_cl(100 + v.y * 10, -v.x * 10, 0), "plain offset");
}

TEST_F(MapElements, UTurnsAndRepeatedPointsGiveFiniteLanes) {
  // Shifted segments that are parallel never cross, and a segment of length zero has no direction.
  // Worked out without a check, either would divide by zero and put infinities or NaN into the
  // lanes.
  const std::vector<std::vector<VisVector_cl>> cases = {
      {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}},                 // U-turn
      {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {200, 0, 0}},  // zero-length segment
      {{5, 5, 5}, {5, 5, 5}},                              // nothing but a point twice
  };
  for (const auto& points : cases) {
    EPath* path = MakePath(points);
    for (Polygon* lane : {&path->mLaneA, &path->mLaneB}) {
      ASSERT_EQ(lane->GetVertexCount(), int(points.size()));
      for (const VisVector_cl& p : Points(*lane))
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << points.size();
    }
  }
  // The U-turn's tip keeps the plain offset beside its point.
  EPath* uturn = MakePath({{0, 0, 0}, {100, 0, 0}, {0, 0, 0}});
  // The way back has the direction (-1, 0), whose lane A offset is (0, 10): at the tip the lane is
  // already on the return side.
  ExpectNear(Points(uturn->mLaneA)[1], VisVector_cl(100, 10, 0), "U-turn tip");
}

TEST_F(MapElements, PathQueries) {
  EPath* path = MakePath({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  path->SetName(BLWString(u"Street1"));
  ExpectNear(path->GetPoint(0), VisVector_cl(0, 0, 0), "point 0");
  // Number 2 is the second point, not the third, and 0 gives the first. This differs from the
  // point ids and from GetNearestPointIndex, which start at 0.
  ExpectNear(path->GetPoint(2), VisVector_cl(100, 0, 0), "point 2");
  ExpectNear(path->GetPoint(99), VisVector_cl(100, 100, 0), "beyond the count");
  VisVector_cl segment;
  EPathNode* next = nullptr;
  // The point is 30 above the first segment, which has the index 0. The segment comes back as a
  // vector from its start to its end, and the node is the one at its end.
  EXPECT_FLOAT_EQ(path->GetDistance(VisVector_cl(50, 30, 0), 0, &segment, &next), 30.0f);
  EXPECT_EQ(segment, VisVector_cl(100, 0, 0));
  EXPECT_EQ(next->value->id, 1);
  // Three points do not reach to a segment 3; the answer is the marker value, not a distance to
  // some other segment.
  EXPECT_EQ(path->GetDistance(VisVector_cl(), 3), EPath::kNoDistance);
  ExpectNear(path->GetNearestPoint(VisVector_cl(150, 50, 0)), VisVector_cl(100, 50, 0), "nearest point");
  // (100, 100) is about 22 away and (100, 0) about 81, so the third point wins.
  EXPECT_EQ(path->GetNearestPointIndex(VisVector_cl(90, 80, 0)), 2);

  EPath* empty = gScene->CreatePath();
  empty->SetName(BLWString(u"none"));
  // An empty path answers with the marker value and a console line, and the index query with -1,
  // so callers must check before they use either.
  EXPECT_EQ(empty->GetDistance(VisVector_cl(), 0), EPath::kNoDistance);
  EXPECT_TRUE(console.Printed("path \"none\" has no points."));
  EXPECT_EQ(empty->GetNearestPointIndex(VisVector_cl()), -1);
}

TEST_F(MapElements, NearestPathByNameAndPrefix) {
  EPath* near = MakePath({{0, 0, 0}, {100, 0, 0}});
  near->SetName(BLWString(u"Patrol_A"));
  EPath* far = MakePath({{0, 1000, 0}, {100, 1000, 0}});
  far->SetName(BLWString(u"patrol_b"));
  // Names match whatever their case, and a whole name wins over a nearer path with another name.
  EXPECT_EQ(FindNearestPath("PATROL_B", VisVector_cl(0, 0, 0), false), far);
  EXPECT_EQ(FindNearestPath("patrol", VisVector_cl(0, 0, 0), true), near);
  // As a prefix the word fits both paths, so the distance decides: from y = 900 the far path is
  // 100 away and the near one 900.
  EXPECT_EQ(FindNearestPath("patrol", VisVector_cl(0, 900, 0), true), far);
  // The same word as a whole name fits neither path. The caller gets null and the console a line.
  EXPECT_EQ(FindNearestPath("patrol", VisVector_cl(0, 0, 0), false), nullptr);
  EXPECT_TRUE(console.Printed("?FindNearestPath: No nearest path found."));
}

TEST_F(MapElements, RefreshAfterEditGivesMissingWidths) {
  EPath* path = gScene->CreatePath();
  for (int i = 0; i < 4; ++i) path->mPoints.AddPoint(VisVector_cl(float(100 * i), 0, 0));
  path->RefreshAfterEdit();
  auto* n = path->mPoints.GetVertices().GetHead();
  // The loop leaves n on the fourth point, which the check after it still uses.
  for (int i = 0; i < 3; ++i, n = n->next) EXPECT_EQ(path->GetPointWidth(n->value), 200.0f) << i;
  EXPECT_EQ(path->mPointWidths.Find(3), nullptr) << "the last point gets none of its own";
  EXPECT_EQ(path->GetPointWidth(n->value), 200.0f) << "it answers the width before it";
  // A point added after a point with a width takes that width.
  path->SetPointWidth(path->mPoints.GetVertices().GetTail()->prev->value, 50.0f);
  path->mPoints.AddPoint(VisVector_cl(400, 0, 0));
  path->RefreshAfterEdit();
  // The new point makes the fourth an inner one, which now needs a width of its own. It takes 50
  // from the third point and not the 200 that a path without widths gets.
  EXPECT_EQ(path->mPointWidths.Find(3)->value, 50.0f);
}

TEST_F(MapElements, PathMapBlockVersionsAndRoundTrip) {
  EPath* path = MakePath({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, PATH_LOOP, 30.0f);
  // Differs from the 5 a path has when its block gives no speed, so a lost field would show.
  path->mPathSpeed = 7.5f;
  path->mOnFinishDeleteObject = false;
  const std::string bytes = Written([&](BLFile* f) { return path->WriteToMap(f); });
  EPath read;
  ASSERT_TRUE(ReadBytes(bytes, [&](BLFile* f) { return read.ReadFromMap(f); }));
  EXPECT_EQ(read.mPathType, PATH_LOOP);
  EXPECT_EQ(read.mPathSpeed, 7.5f);
  EXPECT_FALSE(read.mOnFinishDeleteObject);
  // The lanes must fit the points and widths as soon as the block is read.
  EXPECT_EQ(Points(read.mLaneA), Points(path->mLaneA));
  EXPECT_EQ(read.GetPointWidth(read.mPoints.GetVertices().GetTail()->value), 30.0f);

  // Version 256: no type, widths, speed or flag; 262 is refused.
  const std::string points = PolygonBlock(258, {{0, 0, 0}, {100, 0, 0}});
  EPath old;
  ASSERT_TRUE(ReadBytes(ActorPart(ACTOR_PATH, 4, "old") + U32(256) + points, [&](BLFile* f) { return old.ReadFromMap(f); }));
  // An old block leaves the speed at its default and the points without a width, so the answer is
  // 0 and not the 200 of a refresh.
  EXPECT_EQ(old.mPathSpeed, 5.0f);
  EXPECT_EQ(old.GetPointWidth(old.mPoints.GetVertices().GetHead()->value), 0.0f);
  EPath newer;
  EXPECT_FALSE(ReadBytes(ActorPart(ACTOR_PATH, 5, "new") + U32(262) + points + I32(PATH_FORWARD) + F32(12) + F32(3) +
                             std::string(1, '\0'),
                         [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Path 5: block version 262 is newer than 261"));
  EXPECT_EQ(newer.mPoints.GetVertexCount(), 0);

  // Cut in the widths: the block fails with a log line and the path keeps its points.
  EPath cut;
  cut.mPoints.AddPoint(VisVector_cl(1, 1, 1));
  EXPECT_FALSE(ReadBytes(ActorPart(ACTOR_PATH, 6, "cut") + U32(261) + points + I32(0),
                         [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Path 6"));
  EXPECT_EQ(cut.mPoints.GetVertexCount(), 1);
}

TEST_F(MapElements, PathSaveStateRoundTrip) {
  EPath* path = MakePath({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, PATH_PINGPONG, 25.0f);
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(path->SerializeTo(stream));
  EPath read;
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_EQ(read.mPathType, PATH_PINGPONG);
  EXPECT_EQ(Points(read.mLaneB), Points(path->mLaneB));
  MemoryArchive whole;
  whole.SetVersion(280);
  ASSERT_TRUE(path->SerializeTo(whole));
  std::vector<uint8_t> bytes(size_t(whole.GetSize() + 7) / 8);
  whole.GetData(bytes.data());
  MemoryArchive shorter;
  shorter.SetVersion(280);
  // Sizes here count bits, hence the rounding up to bytes above. Taking 40 off drops the last five
  // bytes, so the reader fails near the end and not at the first field.
  shorter.SetData(bytes.data(), whole.GetSize() - 40);
  EPath damaged;
  EXPECT_FALSE(damaged.SerializeFrom(shorter));
}

// ---------------------------------------------------------------- bridge install point

OrientedBox Area(float ex) {
  OrientedBox box;
  box.SetExtents(VisVector_cl(ex, 100, 50));
  box.SetCentreAndRotation(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
  return box;
}

TEST_F(MapElements, BridgeEndsLengthAndTargets) {
  EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
  bridge->SetArea(Area(300));
  // In x the ends lie 50 beyond the half length: 300 + 50 = 350.
  EXPECT_EQ(bridge->mEndA, VisVector_cl(350, 400, 0));
  EXPECT_EQ(bridge->mEndB, VisVector_cl(-350, 400, 0));
  struct Initiator : EActor {
    Initiator() : EActor(ACTOR_FORCEFIELD) {}
    // The target point is moved outwards by this radius: 350 + 100 = 450.
    float GetBoundingRadiusXY() override { return 100.0f; }
  } initiator;
  VisVector_cl direction;
  EXPECT_EQ(bridge->GetTargetPoint(&initiator, 20, &direction), VisVector_cl(450, 400, 0));
  EXPECT_EQ(direction, VisVector_cl(1, 0, 0));
  // 29 and 27 aim at y = 0, on the side of end A and of end B, where 20 aimed at end A itself.
  EXPECT_EQ(bridge->GetTargetPoint(&initiator, 29, nullptr), VisVector_cl(450, 0, 0));
  EXPECT_EQ(bridge->GetTargetPoint(&initiator, 27, nullptr), VisVector_cl(-450, 0, 0));
  EXPECT_EQ(bridge->GetTargetPoint(nullptr, 27, nullptr), VisVector_cl(-350, 0, 0)) << "no initiator, no editor";
  // In the editor a missing initiator counts as 200 wide, so -350 becomes -550; outside it adds
  // nothing.
  FakeGame::Editor() = true;
  EXPECT_EQ(bridge->GetTargetPoint(nullptr, 27, nullptr), VisVector_cl(-550, 0, 0));
  // The flag belongs to the fake game and not to the bridge, so it is put back by hand.
  FakeGame::Editor() = false;
  bridge->ChangeLength(-1000);
  // The length is held at 1, as a negative extent would turn the box inside out.
  EXPECT_EQ(bridge->mArea.mExtents.x, 1.0f);
  bridge->Rotate(90);
  // With a half length of 1 the end is at (51, 400), and a quarter turn takes it to (-400, 51).
  EXPECT_NEAR(bridge->mEndA.x, -400.0f, 1e-3f);
  EXPECT_NEAR(bridge->mEndA.y, 51.0f, 1e-3f);
}

TEST_F(MapElements, BarricadesOnlyInAGame) {
  EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
  bridge->SetArea(Area(300));
  const int before = gScene->mVirtualObjects.GetCount();
  bridge->SetTaken(true);
  EXPECT_EQ(gScene->mVirtualObjects.GetCount(), before) << "the editor lays none";
  EXPECT_EQ(bridge->mBarricadeA, nullptr);
  FakeGame::Mode() = 0;
  // The same value as in the call before, yet it has to act: with a game running the barricades
  // are now laid.
  bridge->SetTaken(true);
  ASSERT_NE(bridge->mBarricadeA, nullptr);
  ASSERT_NE(bridge->mBarricadeB, nullptr);
  EXPECT_EQ(gScene->mVirtualObjects.GetCount(), before + 2);
  // One barricade covers the middle of the area and the other the place between the two ends, at y
  // = 400.
  EXPECT_TRUE(bridge->mBarricadeA->GetPolygon().IsInside(0, 0));
  EXPECT_TRUE(bridge->mBarricadeB->GetPolygon().IsInside(0, 400));
  EXPECT_EQ(bridge->mBarricadeA->GetPolygon().GetVertices().GetHead()->value->z, -306.0f);
  // Noted now because the bridge drops its pointer when it is freed; the id then shows that the
  // scene has let go of the object too.
  const int barricadeB = bridge->mBarricadeB->mID;
  bridge->SetTaken(false);
  EXPECT_EQ(bridge->mBarricadeB, nullptr);
  EXPECT_EQ(gScene->GetVirtualObject(barricadeB), nullptr);
  bridge->SetBridgeInstalled();
  EXPECT_EQ(bridge->mBarricadeA, nullptr);
  // Being installed outlasts later calls: taking the bridge again must not block it with new
  // barricades.
  bridge->SetTaken(true);
  EXPECT_EQ(bridge->mBarricadeB, nullptr) << "an installed bridge gets none";
}

TEST_F(MapElements, BridgeBlocksAndMarker) {
  EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
  bridge->SetArea(Area(300));
  bridge->mRegionA = 3;
  bridge->mRegionB = 4;
  bridge->mMarkerRadius = 150.0f;
  const std::string bytes = Written([&](BLFile* f) { return bridge->WriteToMap(f); });
  EXPECT_EQ(bytes.substr(0, 4), U32(258)) << "the version comes before the actor part";
  EBridgeInstallPoint read;
  ASSERT_TRUE(ReadBytes(bytes, [&](BLFile* f) { return read.ReadFromMap(f); }));
  EXPECT_EQ(read.mRegionB, 4);
  EXPECT_EQ(read.mMarkerRadius, 150.0f);
  EXPECT_EQ(read.mEndA, VisVector_cl(350, 400, 0));
  EBridgeInstallPoint newer;
  // Replaces the first four bytes, the version, and leaves the rest as the writer made it, so the
  // version alone is the cause of the refusal.
  EXPECT_FALSE(ReadBytes(U32(259) + bytes.substr(4), [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Printed("?Invalid EBridgeInstallPoint version"));

  // The save names barricades that no longer exist: both come back null.
  FakeGame::Mode() = 0;
  bridge->SetTaken(true);
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(bridge->SerializeTo(stream));
  // Removed after the save, so the state refers to objects the scene cannot find any more. The
  // load must end with null pointers and still succeed, with the bridge marked as taken.
  gScene->RemoveActor(bridge->mBarricadeA);
  gScene->RemoveActor(bridge->mBarricadeB);
  EBridgeInstallPoint saved;
  ASSERT_TRUE(saved.SerializeFrom(stream));
  EXPECT_TRUE(saved.mTaken);
  EXPECT_EQ(saved.mBarricadeA, nullptr);
  EXPECT_EQ(saved.mBarricadeB, nullptr);
  EXPECT_EQ(saved.mRegionA, 3);

  saved.UpdateMarker(true, true);
  saved.UpdateMarker(true, true);
  EXPECT_EQ(saved.GetMarkerBuilds(), 1) << "the same arguments build the marker once";
  // Steps 0, 10, 20 and so on up to 360 make 37 points.
  EXPECT_EQ(saved.GetMarkerPoints().size(), 37u) << "every tenth of 361 circle points";
  ASSERT_NE(saved.mMarker, nullptr);
  saved.UpdateMarker(false, true);
  EXPECT_EQ(saved.mMarker, nullptr);
}

// ---------------------------------------------------------------- ambient polygon and entry/exit point

TEST_F(MapElements, AmbientPolygonSoundNamesByVersion) {
  const std::string polygon = PolygonBlock(258, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  AmbientPolygon old;
  // Version 256 holds the sound name in narrow characters and 257 in wide ones. Reading one as the
  // other would take a wrong number of bytes.
  ASSERT_TRUE(ReadBytes(ActorPart(ACTOR_AMBIENTPOLYGON, 2, "a") + U32(256) + polygon + Narrow8("birds.wav"),
                        [&](BLFile* f) { return old.ReadFromMap(f); }));
  EXPECT_EQ(old.mSoundName, BLWString(u"birds.wav"));
  EXPECT_EQ(old.mPolygon->GetVertexCount(), 3);
  AmbientPolygon refused;
  EXPECT_FALSE(ReadBytes(ActorPart(ACTOR_AMBIENTPOLYGON, 2, "a") + U32(300) + polygon + Wide16("sea.wav"),
                         [&](BLFile* f) { return refused.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?AmbientPolygon 2: block version 300 is newer than 257"));
  AmbientPolygon newer;
  ASSERT_TRUE(ReadBytes(ActorPart(ACTOR_AMBIENTPOLYGON, 2, "a") + U32(257) + polygon + Wide16("sea.wav"),
                        [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_EQ(newer.mSoundName, BLWString(u"sea.wav"));
  const std::string bytes = Written([&](BLFile* f) { return newer.WriteToMap(f); });
  AmbientPolygon again;
  ASSERT_TRUE(ReadBytes(bytes, [&](BLFile* f) { return again.ReadFromMap(f); }));
  EXPECT_EQ(again.mSoundName, BLWString(u"sea.wav"));
  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(again.SerializeTo(stream));
  AmbientPolygon saved;
  ASSERT_TRUE(saved.SerializeFrom(stream));
  EXPECT_EQ(saved.mPolygon->GetVertexCount(), 3);
  EXPECT_EQ(saved.mSoundName, BLWString(u"sea.wav"));
  AmbientPolygon cut;
  // Where the name belongs there is a lone 50 with no characters behind it, and the reader must
  // not go past the end for them.
  EXPECT_FALSE(ReadBytes(ActorPart(ACTOR_AMBIENTPOLYGON, 2, "a") + U32(257) + polygon + I32(50),
                         [&](BLFile* f) { return cut.ReadFromMap(f); }));
}

TEST_F(MapElements, EntryExitRecordByVersion) {
  const std::string body = I32(1) + I32(7) + F32(1) + F32(2) + F32(3) + F32(0) + F32(1) + F32(0);
  struct Case {
    uint32_t version;
    std::string tail;
    bool read;
    int32_t length;
    float value;
  };
  // The value is read from 257 on and the length from 258 on: the block of 257 holds 800 too, but
  // the length stays at its default of 500. Version 255 passes with nothing behind the version,
  // and 259 is refused although its bytes equal those of 258.
  const Case cases[] = {{255, "", true, 500, 0.0f},
                        {256, body, true, 500, 0.0f},
                        {257, body + F32(9) + I32(800), true, 500, 9.0f},
                        {258, body + F32(9) + I32(800), true, 800, 9.0f},
                        {259, body + F32(9) + I32(800), false, 500, 0.0f}};
  for (const Case& c : cases) {
    EntryExitPoint point;
    ASSERT_EQ(ReadBytes(U32(c.version) + c.tail, [&](BLFile* f) { return point.ReadFromMap(f); }), c.read) << c.version;
    EXPECT_EQ(point.mLength, c.length) << c.version;
    EXPECT_EQ(point.mValue, c.value) << c.version;
  }
  EntryExitPoint point;
  point.mKind = 1;
  point.mLength = 750;
  point.mValue = 2.5f;
  const std::string bytes = Written([&](BLFile* f) { return point.WriteToMap(f); });
  // The version takes 4 bytes, two integers 8, seven floats 28 and the length 4, so 44.
  EXPECT_EQ(bytes.size(), 4u + 8u + 28u + 4u);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), F32(2.5f) + I32(750)) << "the length comes after the value";
  EXPECT_FALSE(ReadBytes(U32(258) + I32(1), [&](BLFile* f) { return EntryExitPoint().ReadFromMap(f); }));
  MemoryArchive stream;
  ASSERT_TRUE(point.SerializeTo(stream));
  EntryExitPoint saved;
  ASSERT_TRUE(saved.SerializeFrom(stream));
  EXPECT_EQ(saved.mLength, 750);
  EXPECT_EQ(saved.mKind, 1);
}

// The fuzzer's seeds read as the blocks they stand for.
TEST_F(MapElements, FuzzSeedsRead) {
  const char* seeds[] = {"polygon.bin", "polygon256.bin", "polygon.sav", "path.bin",     "path256.bin",
                         "path.sav",    "bridge.bin",     "bridge.sav",  "ambient.bin",  "ambient256.bin",
                         "ambient.sav", "entry.bin",      "entry257.bin", "entry.sav"};
  for (const char* seed : seeds) {
    const std::string bytes = ReadFile(SourcePath(std::string("tests/world/fuzz/mapelements/") + seed));
    // Has to stop the test, because the first byte is read next.
    ASSERT_FALSE(bytes.empty()) << seed;
    // The first byte is not part of the block: its low three bits choose the element and the 8
    // tells a save state from a map block. A 9, for example, is a path's save state.
    const bool save = (bytes[0] & 8) != 0;
    Put("seed.bin", bytes.substr(1));
    // Works for every element type, so each case below needs to do no more than declare its
    // element.
    auto read = [&](auto& element) {
      if (save) {
        Archive archive;
        if (!archive.OpenRead(u"seed.bin", nullptr, nullptr, BLFM_READ, false)) return false;
        archive.SetVersion(280);
        return element.SerializeFrom(archive);
      }
      BLFile* file = fs()->Open(u"seed.bin", BLFM_READ);
      if (file == nullptr) return false;
      bool ok;
      // Polygon calls its map reader by another name than the rest. With a plain if both calls
      // would have to compile for every type, and neither would.
      if constexpr (std::is_same_v<std::decay_t<decltype(element)>, Polygon>)
        ok = element.ReadMap(file);
      else
        ok = element.ReadFromMap(file);
      BLFileSystem::Close(file);
      return ok;
    };
    bool ok = false;
    switch (bytes[0] & 7) {
      case 0: { Polygon e; ok = read(e); break; }
      case 1: { EPath e; ok = read(e); break; }
      case 2: { EBridgeInstallPoint e; ok = read(e); break; }
      case 3: { AmbientPolygon e; ok = read(e); break; }
      case 4: { EntryExitPoint e; ok = read(e); break; }
      // 5 to 7 stand for no element; ok stays false and the seed is reported by its name.
      default: break;
    }
    EXPECT_TRUE(ok) << seed;
  }
}

}  // namespace
