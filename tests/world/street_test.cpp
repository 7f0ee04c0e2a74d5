// The street: its two lanes (straight, mitred at corners, empty for one
// point), the widths the refresh fills after an edit, the street type, and
// the map block by version with newer ones and unreadable centre lines
// refused, and the save state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/areafixture.h"
#include "world/estreet.h"

namespace streettest {

// Builds streets from centre points and widths and checks what follows from them: the two lanes,
// the filled-in widths, the type, the map block and the save state. Points turns a polygon into a
// list of positions in vertex order, which ExpectPoints compares with the expected ones. The tests
// read the lanes straight after SetWidth, but call Refresh after an edit of the centre line before
// they look at widths and lanes again. Streets made through gScene serve as sources, while those
// read from bytes are local objects.
std::vector<VisVector_cl> Points(const Polygon& polygon) {
  std::vector<VisVector_cl> out;
  for (auto* n = polygon.GetVertices().GetHead(); n != nullptr; n = n->next) out.push_back(n->value->Position());
  return out;
}

// The tolerance applies to each coordinate by itself. A wrong point count ends only this helper,
// before the loop could index past the end of the expected list; the calling test goes on.
void ExpectPoints(const Polygon& polygon, const std::vector<VisVector_cl>& expected, float tolerance) {
  const std::vector<VisVector_cl> points = Points(polygon);
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, tolerance) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, tolerance) << i;
    EXPECT_NEAR(points[i].z, expected[i].z, tolerance) << i;
  }
}

class StreetTest : public AreaFixture {
 protected:
  // A street of the points, each segment of the width.
  EStreet* Make(const std::vector<VisVector_cl>& points, float width) {
    EStreet* street = gScene->CreateStreet();
    FillPolygon(street->GetCentreLine(), points);
    // A width belongs to the segment that starts at a point, so the loop stops before the last
    // vertex: three points get two widths.
    for (auto* n = street->GetCentreLine().GetVertices().GetHead(); n != nullptr && n->next != nullptr; n = n->next)
      street->SetWidth(n->value, width, false);
    return street;
  }
  static PolygonVertex* Point(EStreet* street, int index) { return street->GetCentreLine().GetPoint(index); }
};

TEST_F(StreetTest, LanesOnBothSidesInTheTwoDirections) {
  struct Case {
    const char* name;
    std::vector<VisVector_cl> centre;
    float width;
    std::vector<VisVector_cl> laneA, laneB;
  };
  // The width is the distance from the centre line to each lane, not the total: 200 puts the lanes
  // at y -200 and 200. Lane B runs backwards, from the last point to the first. At the right angle
  // the shifted sides meet, at (1100, -100) outside and (900, 100) inside. At the gentle bend the
  // middle point is simply moved across the following segment: its direction is about (0.995,
  // 0.0995), so 100 to the side gives (1009.95, -99.5).
  const Case cases[] = {
      {"straight", {{0, 0, 0}, {1000, 0, 0}}, 200, {{0, -200, 0}, {1000, -200, 0}}, {{1000, 200, 0}, {0, 200, 0}}},
      {"right angle",
       {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}},
       100,
       {{0, -100, 0}, {1100, -100, 0}, {1100, 1000, 0}},
       {{900, 1000, 0}, {900, 100, 0}, {0, 100, 0}}},
      {"raised and gently bent",
       {{0, 0, 50}, {1000, 0, 50}, {2000, 100, 50}},
       100,
       {{0, -100, 50}, {1009.95f, -99.5f, 50}, {2009.95f, 0.5f, 50}},
       {{1990.05f, 199.5f, 50}, {990.05f, 99.5f, 50}, {0, 100, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EStreet* street = Make(c.centre, c.width);
    ExpectPoints(street->GetLaneA(), c.laneA, 0.05f);
    ExpectPoints(street->GetLaneB(), c.laneB, 0.05f);
    EXPECT_FALSE(street->GetLaneA().mUndoable);
    EXPECT_FALSE(street->GetLaneB().mUndoable);
  }
  // One point makes no segment, so Make sets no width and both lanes stay empty.
  EStreet* single = Make({{0, 0, 0}}, 100);
  EXPECT_EQ(single->GetLaneA().GetVertexCount(), 0);
  EXPECT_EQ(single->GetLaneB().GetVertexCount(), 0);
}

TEST_F(StreetTest, TheLastPointUsesTheWidthBeforeIt) {
  EStreet* street = Make({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, 0);
  street->SetWidth(Point(street, 0), 150, false);
  street->SetWidth(Point(street, 1), 80, false);
  EXPECT_EQ(street->GetWidth(Point(street, 0)), 150.0f);
  EXPECT_EQ(street->GetWidth(Point(street, 1)), 80.0f);
  // Point 2 starts no segment and was given no width, so it answers with the 80 of point 1.
  EXPECT_EQ(street->GetWidth(Point(street, 2)), 80.0f);
  EXPECT_EQ(street->GetWidth(nullptr), 0.0f);
  // Each lane point uses the width of its own point, so the lane narrows from 150 to 80 along the
  // first segment instead of stepping at the corner.
  ExpectPoints(street->GetLaneA(), {{0, -150, 0}, {1000, -80, 0}, {2000, -80, 0}}, 1e-3f);
}

TEST_F(StreetTest, RefreshFillsMissingWidthsAfterAnEdit) {
  EStreet* street = Make({{0, 0, 0}, {1000, 0, 0}}, 120);
  const int widths = street->GetWidths().GetCount();
  street->Refresh();  // nothing changed: nothing happens
  EXPECT_EQ(street->GetWidths().GetCount(), widths);
  // The former last point now starts a segment and so needs a width of its own, which it did not
  // have before.
  street->GetCentreLine().AddPoint(2000, 0, 0);
  street->Refresh();
  EXPECT_EQ(street->GetWidth(Point(street, 1)), 120.0f);  // the predecessor's
  EXPECT_EQ(street->GetLaneA().GetVertexCount(), 3);
  // Inserted at the front: the next point's width.
  street->GetCentreLine().AddPoint(-1000, 0, 0, true);
  // The new first point has no predecessor to take a width from, so the value has to come from the
  // point after it.
  street->Refresh();
  EXPECT_EQ(street->GetWidth(Point(street, 0)), 120.0f);
  // No widths at all: 200 everywhere.
  EStreet* bare = gScene->CreateStreet();
  FillPolygon(bare->GetCentreLine(), {{0, 0, 0}, {500, 0, 0}, {900, 300, 0}});
  // A move by zero keeps the coordinates; it serves as the edit after which Refresh fills the
  // widths.
  bare->GetCentreLine().Move(0, 0, 0);
  bare->Refresh();
  EXPECT_EQ(bare->GetWidth(Point(bare, 0)), 200.0f);
  EXPECT_EQ(bare->GetWidth(Point(bare, 1)), 200.0f);
  // Three points make two segments, so no width is stored for the last point.
  EXPECT_EQ(bare->GetWidths().GetCount(), 2);
}

TEST_F(StreetTest, TheStreetType) {
  EStreet* street = Make({{0, 0, 0}, {1000, 0, 0}}, 100);
  EXPECT_EQ(street->GetStreetType(), EStreet::kCarStreet);
  street->SetStreetType(EStreet::kWaterStreet);
  EXPECT_EQ(street->GetStreetType(), EStreet::kWaterStreet);
  street->SetStreetType(EStreet::kWaterStreet);
  EXPECT_EQ(street->GetStreetType(), EStreet::kWaterStreet);
}

TEST_F(StreetTest, MapBlockByVersion) {
  const std::string head = AreaActorPart(ACTOR_STREET, 10, "main road");
  // In the block the version is followed by the centre line, then one width for each segment, and
  // from version 257 on the street type.
  const std::string line = AreaPolygonBlock({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
  EStreet old;
  ASSERT_TRUE(ReadBytes(head + U32(256) + line + F32(100) + F32(60), [&](BLFile* f) { return old.ReadFromMap(f); }));
  // Version 256 carries no type, so the street keeps the default one.
  EXPECT_EQ(old.GetStreetType(), EStreet::kCarStreet);
  EXPECT_FALSE(old.GetCentreLine().mClosed);
  // The widths are stored in point order: 100 belongs to point 0 and 60 to point 1.
  EXPECT_EQ(old.GetWidth(old.GetCentreLine().GetPoint(1)), 60.0f);
  EXPECT_EQ(old.GetLaneA().GetVertexCount(), 3);
  EStreet water;
  ASSERT_TRUE(
      ReadBytes(head + U32(257) + line + F32(100) + F32(60) + I32(1), [&](BLFile* f) { return water.ReadFromMap(f); }));
  EXPECT_EQ(water.GetStreetType(), EStreet::kWaterStreet);
  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The newer block is otherwise complete, so only its version number can cause the refusal. A
  // null message means that just the failed read is checked, not what the console says.
  const Refused refused[] = {
      {"newer", head + U32(258) + line + F32(100) + F32(60) + I32(1),
       "?Street 10: block version 258 is newer than 257"},
      {"an unreadable centre line", head + U32(257) + line.substr(0, 12), "the centre line could not be read"},
      {"cut in the widths", head + U32(257) + line + F32(100), nullptr},
      {"cut before the type", head + U32(257) + line + F32(100) + F32(60), nullptr},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    EStreet street;
    EXPECT_FALSE(ReadBytes(r.bytes, [&](BLFile* f) { return street.ReadFromMap(f); }));
    if (r.message != nullptr) {
      EXPECT_TRUE(console.Mentions(r.message)) << console.All();
    }
    // This also holds for the cuts after a readable centre line: a failed read must not leave the
    // part read so far in the street.
    EXPECT_EQ(street.GetCentreLine().GetVertexCount(), 0);
    EXPECT_EQ(street.GetWidths().GetCount(), 0);
  }
}

TEST_F(StreetTest, MapBlockAndSaveStateRoundTrip) {
  EStreet* street = Make({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1500, 0}}, 90);
  // One width differs from the others, so widths assigned to the wrong points would change the
  // block and the lanes.
  street->SetWidth(Point(street, 1), 40, false);
  street->SetStreetType(EStreet::kWaterStreet);
  const std::string block = MapBlockOf(street);
  EStreet read;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
  EXPECT_TRUE(MapBlockOf(&read) == block);
  // The map block holds no lane points, so matching lanes show that they were built again from the
  // centre line and widths.
  ExpectPoints(read.GetLaneB(), Points(street->GetLaneB()), 1e-4f);

  EStreet copy;
  ASSERT_TRUE(CopyState(street, &copy));
  EXPECT_TRUE(StateOf(&copy) == StateOf(street));
  EXPECT_EQ(copy.GetStreetType(), EStreet::kWaterStreet);
  ExpectPoints(copy.GetLaneA(), Points(street->GetLaneA()), 1e-4f);
  EStreet kept;
  // The state ends 8 bits early, so reading fails; the target then still has no points and the
  // default type, although the source is a water street.
  EXPECT_FALSE(ReadCutState(street, &kept, StateBits(street) - 8));
  EXPECT_EQ(kept.GetCentreLine().GetVertexCount(), 0);
  EXPECT_EQ(kept.GetStreetType(), EStreet::kCarStreet);
}

}  // namespace streettest
