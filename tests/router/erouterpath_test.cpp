/*
 * Checks ERouterPath by building small paths, asking them for positions, headings and move kinds
 * at a distance, editing them and passing them through both stored forms. ThreeNodes gives a
 * polyline and Line gives straight curves, so the expected numbers can be worked out by hand.
 * Distances run along the path from node 0 and ignore height. The storage tests write into an
 * ArchiveFile and read into a second path. Where a read has to fail, that path already holds three
 * nodes, which shows that a refused read leaves it untouched. The fixture supplies the world flags
 * and the console text.
 */
#include "router/erouterpath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/router/archivefile.h"
#include "tests/router/routerfixture.h"

namespace {

class RouterPathTest : public RouterTest {};

// Node 1 lies 50 from node 0 (30 along x, 40 along y). Node 2 stands straight above node 1, so the
// last piece has height but no path length. Many expected values below depend on these numbers.
ERouterPath ThreeNodes() {
  ERouterPath path(ERouterPath::kPolyline);
  path.AddNode(VisVector_cl(0, 0, 0), 0.0f, 0);
  path.AddNode(VisVector_cl(30, 40, 0), 0.9f, 1);
  path.AddNode(VisVector_cl(30, 40, 100), 1.2f, 2);
  return path;
}

// With the control point at the midpoint, the quadratic reduces to a + (b - a) * t. The curve is
// therefore straight, its length is the distance from a to b, and its heading is the same
// everywhere.
Bezier Line(const VisVector_cl& a, const VisVector_cl& b) {
  Bezier curve;
  curve.InitQuadratic(a, (a + b) * 0.5f, b);
  return curve;
}

TEST_F(RouterPathTest, DistancesAndPositionsOfAPolyline) {
  const ERouterPath path = ThreeNodes();
  EXPECT_FLOAT_EQ(path.GetLength(), 50.0f);  // the vertical step adds nothing
  EXPECT_FLOAT_EQ(path.GetNode(2).distance, 50.0f);
  const VisVector_cl p = path.GetPosition(25.0f);
  EXPECT_NEAR(p.x, 15.0f, 1e-4f);
  EXPECT_NEAR(p.y, 20.0f, 1e-4f);
  const VisVector_cl back = path.GetPosition(-5.0f);  // the first piece continued backwards
  EXPECT_NEAR(back.x, -3.0f, 1e-4f);
  EXPECT_NEAR(back.y, -4.0f, 1e-4f);
  // A segment carries the index of the node at its end, so numbering starts at 1. Distances below
  // 0 fall into the first segment and those past the end into the last.
  EXPECT_EQ(path.FindSegment(-1.0f), 1);
  EXPECT_EQ(path.FindSegment(49.0f), 1);
  EXPECT_EQ(path.FindSegment(60.0f), 2);
  // A polyline answers with the heading stored in the node at the end of the piece. The geometric
  // angle of this piece would be atan2(40, 30), about 0.927, not 0.9.
  EXPECT_FLOAT_EQ(path.GetDirection(10.0f), 0.9f);
  EXPECT_FLOAT_EQ(path.GetNodeStartDistance(0), 0.0f);
  // An index past the last node gives the last node's distance.
  EXPECT_FLOAT_EQ(path.GetNodeStartDistance(9), 50.0f);
  // A path without nodes answers every query with a zero value, so callers need no check for
  // emptiness first.
  ERouterPath empty;
  EXPECT_EQ(empty.GetPosition(3.0f), VisVector_cl());
  EXPECT_FLOAT_EQ(empty.GetDirection(3.0f), 0.0f);
  EXPECT_EQ(empty.GetMoveKind(3.0f), 0);
  EXPECT_FLOAT_EQ(empty.LimitAdvance(3.0f, 2.0f), 0.0f);
}

TEST_F(RouterPathTest, MoveKindsAndAdvanceLimits) {
  ERouterPath path(ERouterPath::kPolyline);
  path.AddNode(VisVector_cl(0, 0, 0), 0.0f, 0);
  path.AddNode(VisVector_cl(100, 0, 0), 0.0f, 1);
  path.AddNode(VisVector_cl(200, 0, 0), 0.0f, 2);
  // The move kind comes from the node that ends the piece: 50 lies before node 1, 150 before node
  // 2. At 200 the path is used up and the kind is 0.
  EXPECT_EQ(path.GetMoveKind(50.0f), 1);
  EXPECT_EQ(path.GetMoveKind(150.0f), 2);
  EXPECT_EQ(path.GetMoveKind(200.0f), 0);
  // From the first piece into the second, where the unit drives backwards:
  // it stops just past the node where the direction changes.
  EXPECT_FLOAT_EQ(path.LimitAdvance(50.0f, 80.0f), 101.0f);
  // 50 + 20 stays inside the first piece, so the full step is granted.
  EXPECT_FLOAT_EQ(path.LimitAdvance(50.0f, 20.0f), 70.0f);
  EXPECT_FLOAT_EQ(path.LimitAdvance(0.0f, 20.0f), 20.0f);
  // A start beyond the end is pulled back to the path length of 200; the step is not added.
  EXPECT_FLOAT_EQ(path.LimitAdvance(250.0f, 20.0f), 200.0f);
  path.SetType(ERouterPath::kForwardPolyline);  // forwards throughout: never limited
  // Node 2 still stores 2, but this path type overrides the stored kind. With no change of
  // direction left at 100, the next call returns the full 50 + 80.
  EXPECT_EQ(path.GetMoveKind(150.0f), 1);
  EXPECT_FLOAT_EQ(path.LimitAdvance(50.0f, 80.0f), 130.0f);
}

TEST_F(RouterPathTest, CurvePathsStayOnTheirCurves) {
  ERouterPath path(ERouterPath::kCurves);
  path.AddNode(VisVector_cl(0, 0, 0), 0.0f, 0);
  path.AddCurve(VisVector_cl(100, 0, 0), Line(VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0)), 1);
  path.AddCurve(VisVector_cl(100, 100, 0), Line(VisVector_cl(100, 0, 0), VisVector_cl(100, 100, 0)), 2);
  // One AddNode and two AddCurve calls give three curve entries: the first node has an entry too,
  // which keeps curve and node indices in step.
  ASSERT_EQ(path.GetCurveCount(), 3);
  EXPECT_NEAR(path.GetLength(), 200.0f, 0.01f);
  // Unlike a polyline, which extends its first piece backwards, a curve path clamps at both ends.
  EXPECT_NEAR(path.GetPosition(-20.0f).x, 0.0f, 1e-3f);  // below 0: the start
  const VisVector_cl end = path.GetPosition(500.0f);     // beyond: the end of the last curve
  EXPECT_NEAR(end.x, 100.0f, 1e-3f);
  EXPECT_NEAR(end.y, 100.0f, 1e-3f);
  EXPECT_NEAR(path.GetPosition(150.0f).y, 50.0f, 0.5f);
  EXPECT_NEAR(path.GetDirection(50.0f), 0.0f, 1e-4f);
  // Backwards on the second curve: the heading turns by pi.
  EXPECT_NEAR(path.GetDirection(150.0f), 1.5707964f + 3.1415927f, 1e-4f);
  // AddCurve takes no heading, so the node's value is derived from the curve and the move kind.
  // The sum, about 4.712, is not wrapped into the range from -pi to pi.
  EXPECT_NEAR(path.GetNode(2).heading, 1.5707964f + 3.1415927f, 1e-4f);
}

TEST_F(RouterPathTest, ReplaceRangeRefusesPathsTenPercentLonger) {
  // Each refused or accepted replacement is judged against nodes at 0, 50, 100 and 150, so the
  // range from node 0 to node 2 is 100 long.
  auto build = [] {
    ERouterPath path(ERouterPath::kCurves);
    path.AddNode(VisVector_cl(0, 0, 0), 0.0f, 0);
    path.AddCurve(VisVector_cl(50, 0, 0), Line(VisVector_cl(0, 0, 0), VisVector_cl(50, 0, 0)), 1);
    path.AddCurve(VisVector_cl(100, 0, 0), Line(VisVector_cl(50, 0, 0), VisVector_cl(100, 0, 0)), 1);
    path.AddCurve(VisVector_cl(150, 0, 0), Line(VisVector_cl(100, 0, 0), VisVector_cl(150, 0, 0)), 1);
    return path;
  };
  // A curve of length 111 from node 0 to node 2 (which lies at 100).
  Bezier longer;
  // The control point at height 41 lifts the middle of the curve to 20.5. The assertion below
  // holds the length between 110 and 112, which is just past the ten percent allowed on 100.
  longer.InitQuadratic(VisVector_cl(0, 0, 0), VisVector_cl(50, 41.0f, 0), VisVector_cl(100, 0, 0));
  ASSERT_NEAR(longer.mLength, 111.0f, 1.0f);
  ERouterPath path = build();
  // The last argument turns the length limit on. The refusal must leave all four nodes in place,
  // since the next call replaces the same range with the limit off.
  EXPECT_FALSE(path.ReplaceRange(0, 2, longer, 1, true));
  EXPECT_EQ(path.GetNodeCount(), 4);
  EXPECT_TRUE(path.ReplaceRange(0, 2, longer, 1, false));
  // Node 1 lay inside the replaced range and disappears. The old node 2 becomes node 1, and the
  // old node 3 becomes node 2, still 50 behind it.
  ASSERT_EQ(path.GetNodeCount(), 3);
  ASSERT_EQ(path.GetCurveCount(), 3);
  EXPECT_NEAR(path.GetNode(1).distance, longer.mLength, 1e-3f);
  EXPECT_NEAR(path.GetNode(2).distance, longer.mLength + 50.0f, 0.01f);  // moved down, raised by e - d
  EXPECT_EQ(path.GetNode(2).position, VisVector_cl(150, 0, 0));
  EXPECT_FALSE(path.ReplaceRange(1, 9, longer, 1, false));  // out of range
  ERouterPath polyline = ThreeNodes();
  EXPECT_FALSE(polyline.ReplaceRange(0, 2, longer, 1, false));  // no curves to replace
}

TEST_F(RouterPathTest, AppendTruncateAndDifferences) {
  ERouterPath a = ThreeNodes();
  ERouterPath b;
  // Copying starts at node 1 of the source, so two nodes arrive. An empty path takes over the type
  // of what is appended. The first copied node had distance 50 in the source and starts at 0 here.
  b.Append(a, 1, false);
  EXPECT_EQ(b.GetType(), ERouterPath::kPolyline);
  ASSERT_EQ(b.GetNodeCount(), 2);
  EXPECT_FLOAT_EQ(b.GetNode(0).distance, 0.0f);  // distances recomputed
  ERouterPath curves(ERouterPath::kCurves);
  curves.AddNode(VisVector_cl(), 0.0f, 0);
  curves.Append(a, false);  // polylines and curve paths never mix
  EXPECT_EQ(curves.GetNodeCount(), 1);
  ERouterPath more(ERouterPath::kCurves);
  more.AddNode(VisVector_cl(100, 0, 0), 0.0f, 0);
  curves.Append(more, true);  // joined by a curve through the midpoint
  // The refused polyline left one node, and the joined path adds one more. The connecting curve
  // spans the 100 units between them, and without it the path would have no length.
  ASSERT_EQ(curves.GetNodeCount(), 2);
  EXPECT_NEAR(curves.GetLength(), 100.0f, 0.01f);

  ERouterPath c = ThreeNodes();
  EXPECT_EQ(c.FindFirstDifference(a), -1);
  c.Truncate(2);
  EXPECT_EQ(c.GetNodeCount(), 2);
  // The result is the index of the first node that differs. When one path is simply shorter, that
  // is the first index it lacks: c holds nodes 0 and 1, hence 2.
  EXPECT_EQ(a.FindFirstDifference(c), 2);
  c.Truncate(0);
  EXPECT_EQ(c.GetType(), ERouterPath::kEmpty);
  ERouterPath e = ThreeNodes();
  ERouterPath f = ThreeNodes();
  // The new node 1 is off by a single unit in x. This path is also one node short, but the
  // differing node comes first and decides the result.
  f.Truncate(1);
  f.AddNode(VisVector_cl(31, 40, 0), 0.9f, 1);
  EXPECT_EQ(e.FindFirstDifference(f), 1);
}

TEST_F(RouterPathTest, SavedFormKeepsWholeUnitsAndHundredths) {
  ERouterPath path(ERouterPath::kCurves);
  // The fractions show the direction of rounding: coordinates are cut towards zero, so -3.9 comes
  // back as -3, not -4. The heading keeps two decimals, and 1.234 returns as 1.23.
  path.AddNode(VisVector_cl(12.7f, -3.9f, 0.5f), 1.234f, 0);
  path.AddCurve(VisVector_cl(112, -3, 0), Line(VisVector_cl(12, -3, 0), VisVector_cl(112, -3, 0)), 1);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(path.SerializeTo(a)); }));
  ERouterPath read;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.SerializeFrom(a)); }));
  ASSERT_EQ(read.GetNodeCount(), 2);
  EXPECT_EQ(read.GetType(), ERouterPath::kCurves);
  EXPECT_EQ(read.GetNode(0).position, VisVector_cl(12, -3, 0));
  EXPECT_NEAR(read.GetNode(0).heading, 1.23f, 1e-6f);
  EXPECT_FLOAT_EQ(read.GetNode(1).distance, path.GetNode(1).distance);
  ASSERT_EQ(read.GetCurveCount(), 2);
  // The curve was built from whole coordinates, so it can be compared for equality.
  EXPECT_EQ(read.GetCurve(1), path.GetCurve(1));
}

TEST_F(RouterPathTest, MultiplayerSavesKeepTheReadersDistances) {
  ERouterPath path = ThreeNodes();
  // Both flags stay set for the write and the read, so the two sides agree on a layout without
  // distances.
  world.hasGame = true;
  world.multiplayer = true;
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { path.SerializeTo(a); }));
  ERouterPath read;
  read.AddNode(VisVector_cl(), 0.0f, 0);
  // Index 1 exists in the reader beforehand with distance 7. After the read it has the stored
  // position but keeps the 7, where the written path had 50.
  read.AddNode(VisVector_cl(7, 0, 0), 0.0f, 0);  // distance 7
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.SerializeFrom(a)); }));
  ASSERT_EQ(read.GetNodeCount(), 3);
  EXPECT_FLOAT_EQ(read.GetNode(1).distance, 7.0f);  // not stored, kept
  EXPECT_EQ(read.GetNode(1).position, VisVector_cl(30, 40, 0));
}

TEST_F(RouterPathTest, OverlongPathsAreNotSaved) {
  ERouterPath path(ERouterPath::kForwardPolyline);
  // The saved node count is a short, so 32767 is the largest value it can hold. One node more is
  // refused, and truncating to exactly the limit is accepted.
  for (int i = 0; i < ERouterPath::kMaxSavedNodes + 1; ++i) path.AddNode(VisVector_cl(i * 0.1f, 0, 0), 0.0f, 1);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_FALSE(path.SerializeTo(a)); }));
  EXPECT_TRUE(console.Mentions("32768 nodes, at most 32767 can be saved")) << console.All();
  path.Truncate(ERouterPath::kMaxSavedNodes);
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(path.SerializeTo(a)); }));
}

TEST_F(RouterPathTest, DamagedSavesAreRefusedAndThePathKept) {
  struct Case {
    const char* name;
    unsigned char type;
    short count;
    const char* message;
  };
  // Each file holds just a type byte and a short count. In the last case the type is valid and the
  // count is positive, but no node data follows, so the count has to be checked against what the
  // file can still supply.
  const Case cases[] = {
      {"unknown type", 9, 1, "path type 9 unknown"},
      {"negative count", 1, -5, "node count -5"},
      {"count beyond the file", 1, 3000, "node count 3000"},
  };
  for (const Case& c : cases) {
    ArchiveFile file;
    ASSERT_TRUE(file.Write([&](Archive& a) {
      a.Write(c.type);
      a.Write(c.count);
    }));
    ERouterPath path = ThreeNodes();
    RecordingConsole record;
    ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(path.SerializeFrom(a)) << c.name; }));
    EXPECT_TRUE(record.Mentions(c.message)) << c.name << ": " << record.All();
    EXPECT_EQ(path.GetNodeCount(), 3) << c.name;
  }
  // A curve that cannot be read names its index.
  ArchiveFile file;
  // The fields follow the saved layout: type, node count, then position, heading, distance and
  // move kind of the single node, then the curve count and the first curve's degree. The casts
  // matter because they set the width of each field. Everything up to the degree is valid, so the
  // failure has to come from curve 0.
  ASSERT_TRUE(file.Write([&](Archive& a) {
    a.Write(static_cast<unsigned char>(ERouterPath::kCurves));
    a.Write(static_cast<short>(1));
    a.WriteCompactPosition(VisVector_cl());
    a.Write(static_cast<short>(0));
    a.Write(0.0f);
    a.Write(static_cast<unsigned char>(0));
    a.Write(static_cast<short>(1));
    a.Write(static_cast<unsigned char>(9));  // no such degree
  }));
  ERouterPath path = ThreeNodes();
  RecordingConsole record;
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_FALSE(path.SerializeFrom(a)); }));
  EXPECT_TRUE(record.Printed("ERouterPath::SerializeFrom failed at curve 0")) << record.All();
  EXPECT_EQ(path.GetNodeCount(), 3);
}

// The exact form gives back what the saved form rounds: fractions of units,
// headings, distances and curves; a damaged one leaves the path as it was.
TEST_F(RouterPathTest, TheExactFormKeepsEveryNodeAndCurveAsItWas) {
  ERouterPath path(ERouterPath::kCurves);
  path.AddNode(VisVector_cl(12.7f, -3.9f, 0.5f), 0.29f, 0);
  path.AddCurve(VisVector_cl(112.3f, -3.1f, 0), Line(VisVector_cl(12.7f, -3.9f, 0), VisVector_cl(112.3f, -3.1f, 0)), 1);
  path.AddCurve(VisVector_cl(150.6f, 40.2f, 0), Line(VisVector_cl(112.3f, -3.1f, 0), VisVector_cl(150.6f, 40.2f, 0)),
                2);
  ArchiveFile file;
  ASSERT_TRUE(file.Write([&](Archive& a) { EXPECT_TRUE(path.WriteExact(a)); }));
  // The reader starts with other nodes and another type, so a successful read must replace
  // everything it held.
  ERouterPath read = ThreeNodes();
  ASSERT_TRUE(file.Read([&](Archive& a) { EXPECT_TRUE(read.ReadExact(a)); }));
  EXPECT_EQ(read.GetType(), path.GetType());
  ASSERT_EQ(read.GetNodeCount(), path.GetNodeCount());
  for (int i = 0; i < path.GetNodeCount(); ++i) {
    EXPECT_EQ(read.GetNode(i).position, path.GetNode(i).position) << i;
    EXPECT_EQ(read.GetNode(i).heading, path.GetNode(i).heading) << i;
    EXPECT_EQ(read.GetNode(i).distance, path.GetNode(i).distance) << i;
    EXPECT_EQ(read.GetNode(i).moveDirection, path.GetNode(i).moveDirection) << i;
  }
  ASSERT_EQ(read.GetCurveCount(), path.GetCurveCount());
  for (int i = 0; i < path.GetCurveCount(); ++i) {
    EXPECT_EQ(read.GetCurve(i), path.GetCurve(i)) << i;
    EXPECT_EQ(read.GetCurve(i).mLength, path.GetCurve(i).mLength) << i;
  }
  VisVector_cl a, b;
  float ha = 0.0f, hb = 0.0f;
  // Beyond the stored fields, a distance inside the path must give identical results, without
  // tolerance.
  path.GetPositionAndDirection(77.7f, a, ha);
  read.GetPositionAndDirection(77.7f, b, hb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ha, hb);

  // Cut anywhere behind the file's header, the read fails and the path stays.
  ArchiveFile empty;
  ASSERT_TRUE(empty.Write([](Archive&) {}));
  // An archive with nothing written has the size of the header alone, which gives the first cut.
  // Steps of 7 bytes then land at varying places within the fields. The full size is left out
  // because that read would succeed.
  const std::string whole = file.Bytes();
  for (size_t cut = empty.Bytes().size(); cut < whole.size(); cut += 7) {
    ArchiveFile part;
    part.SetBytes(whole.substr(0, cut));
    ERouterPath kept = ThreeNodes();
    ASSERT_TRUE(part.Read([&](Archive& in) { EXPECT_FALSE(kept.ReadExact(in)) << cut; }));
    EXPECT_EQ(kept.GetNodeCount(), 3) << cut;
  }
  // Out of range: the type, the node count and a curve's degree.
  struct Case {
    const char* name;
    unsigned char type;
    int count;
    const char* message;
  };
  // Counts are int in the exact form, not short as in the saved form, so this Case has its own
  // field type.
  for (const Case& c : {Case{"unknown type", 9, 0, "path type 9"}, Case{"negative count", 1, -1, "node count -1"},
                        Case{"count beyond the file", 1, 1000, "node count 1000"}}) {
    ArchiveFile bad;
    ASSERT_TRUE(bad.Write([&](Archive& out) {
      out.Write(c.type);
      out.Write(c.count);
    }));
    ERouterPath kept = ThreeNodes();
    RecordingConsole record;
    ASSERT_TRUE(bad.Read([&](Archive& in) { EXPECT_FALSE(kept.ReadExact(in)) << c.name; }));
    EXPECT_TRUE(record.Mentions(c.message)) << c.name << ": " << record.All();
    EXPECT_EQ(kept.GetNodeCount(), 3) << c.name;
  }
  ArchiveFile degree;
  ASSERT_TRUE(degree.Write([&](Archive& out) {
    out.Write(static_cast<unsigned char>(ERouterPath::kCurves));
    // Zero nodes followed by one curve: the reader gets straight to the degree byte. The plain
    // literals are written as int, matching the count fields.
    out.Write(0);
    out.Write(1);
    out.Write(static_cast<unsigned char>(7));
    out.Write(0.0f);
  }));
  ERouterPath kept = ThreeNodes();
  RecordingConsole record;
  ASSERT_TRUE(degree.Read([&](Archive& in) { EXPECT_FALSE(kept.ReadExact(in)); }));
  EXPECT_TRUE(record.Mentions("curve degree 7")) << record.All();
  EXPECT_EQ(kept.GetNodeCount(), 3);
}

TEST_F(RouterPathTest, PrintNamesEveryNode) {
  const ERouterPath path = ThreeNodes();
  path.Print();
  // The header line is compared as a whole; the node line shows that numbers are printed with one
  // decimal.
  EXPECT_TRUE(console.Printed("pathtype: 1 numNodes: 3 numcurves: 0")) << console.All();
  EXPECT_TRUE(console.Mentions("node 1: pos:30.0 40.0 0.0 dir: 0.9 dist: 50.0 mov: 1"));
}

}  // namespace
