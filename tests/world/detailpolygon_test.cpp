// The detail polygon: the grid triangulation with its flat runs, the notch
// that makes it give up and the ear-clipping fallback, the soft band and the
// strip's three quads, the detail level, the texture's repeat adjustment,
// the map block by version with newer ones, long triangle counts and fields
// that are not numbers refused, and the save state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/world/areafixture.h"
#include "world/detailpolygon.h"

namespace detailpolygontest {

// The summed ground-plane area of triangles given three points each.
template <class Point, class Get>
double TriangleArea(const std::vector<Point>& points, Get get) {
  double area = 0;
  // The bound is i + 2 < size because size() - 2 would wrap round on an empty vector. Points left
  // over at the end are not counted.
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    const VisVector_cl a = get(points[i]), b = get(points[i + 1]), c = get(points[i + 2]);
    // fabs makes the winding irrelevant, so overlapping triangles add up instead of cancelling and
    // show as too large a sum, just as gaps show as too small a one. Heights do not count.
    area += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2.0;
  }
  return area;
}
VisVector_cl PositionOf(const DetailVertex& v) { return VisVector_cl(v.position[0], v.position[1], v.position[2]); }
VisVector_cl Same(const VisVector_cl& v) { return v; }

// An uncompressed 24-bit image of the size.
std::string Tga(int width, int height) {
  // The 18 bytes of a TGA header. Type 2 is uncompressed true colour, and the sizes are stored low
  // byte first, so a width of 512 becomes 0 and 2. The fields left at 0 mean no colour map and no
  // id text.
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = char(width & 0xff);
  s[13] = char(width >> 8);
  s[14] = char(height & 0xff);
  s[15] = char(height >> 8);
  s[16] = 24;
  return s + std::string(size_t(width) * height * 3, '\x80');
}

// A square with a narrow notch from its lower edge up to (192, 200), which
// cuts the diagonals of the cell (128, 128) - (256, 256).
const std::vector<VisVector_cl> kNotched = {{3, 5, 0},   {180, 5, 0},   {192, 200, 0}, {204, 5, 0},
                                            {509, 5, 0}, {509, 507, 0}, {3, 507, 0}};
// The surrounding rectangle, 506 by 502, less the notch, a triangle with its base from 180 to 204
// and its height from 5 to 200: 254012 - 2340 = 251672.
constexpr double kNotchedArea = 506.0 * 502.0 - 24.0 * 195.0 / 2.0;

class DetailPolygonTest : public AreaFixture {
 protected:
  // The detail level is a global setting. gtest runs this even after a failed ASSERT, so a level
  // of 1 set by one test cannot leave later ones without a mesh.
  void TearDown() override {
    cvar::z4_detaillevel().SetInt(detailLevel);
    AreaFixture::TearDown();
  }
  // The outline is filled before the border width is set, because the tests read the triangles
  // straight after this call without a Rebuild.
  DetailPolygon* Area(const std::vector<VisVector_cl>& points, float border) {
    DetailPolygon* detail = gScene->CreateDetailPolygon();
    FillPolygon(detail->GetOutline(), points);
    detail->SetBorderWidth(border);
    return detail;
  }
  const int detailLevel = cvar::z4_detaillevel().GetInt();
};

// The square from 1 to 511 cuts the outermost cells of the 128 grid, so only the cells between 128
// and 384 are full, two in each of two rows.
TEST_F(DetailPolygonTest, FlatFullCellsOfARowMergeIntoARun) {
  DetailPolygon detail;
  Polygon square;
  FillPolygon(square, SquarePoints(1, 1, 511, 511));
  growarray<VisVector_cl> points;
  ASSERT_TRUE(detail.TriangulateOnGrid(square, points));
  std::vector<VisVector_cl> all;
  for (int i = 0; i < points.GetCount(); ++i) all.push_back(points[i]);
  EXPECT_NEAR(TriangleArea(all, Same), 510.0 * 510.0, 1.0);
  // The rows 128 and 256 each hold one run over the cells 128 and 256: a
  // triangle from x 128 to x 384 without a vertex at 256 between.
  int runs = 0;
  for (size_t i = 0; i + 2 < all.size(); i += 3)
    if (all[i].x == 128 && all[i + 2].x == 384) ++runs;
  // Each run is a quad of two triangles. Left unmerged, a triangle would span only the 128 of its
  // own cell and none would be counted.
  EXPECT_EQ(runs, 2 * 2);
}

TEST_F(DetailPolygonTest, ANotchAcrossACellDiagonalFallsBackToEarClipping) {
  DetailPolygon scratch;
  Polygon notched;
  FillPolygon(notched, kNotched);
  growarray<VisVector_cl> points;
  EXPECT_FALSE(scratch.TriangulateOnGrid(notched, points));
  // The fallback: the ear-clipped triangles, each cut on the grid.
  growarray<VisVector_cl> ears, expected;
  ASSERT_TRUE(TriangulatePolygon(notched, ears));
  // An outline of n points without holes gives n - 2 ears, here 7 - 2 = 5 of three points each.
  ASSERT_EQ(ears.GetCount(), 3 * 5);
  for (int i = 0; i + 2 < ears.GetCount(); i += 3) {
    Polygon ear;
    FillPolygon(ear, {ears[i], ears[i + 1], ears[i + 2]});
    ear.UpdateBoundingBox();
    // The calls add to the same array, so expected grows ear by ear, in the order the mesh is
    // compared in below.
    scratch.TriangulateOnGrid(ear, expected);
  }
  DetailPolygon* detail = Area(kNotched, 0.0f);
  ASSERT_EQ(int(detail->GetTriangles().size()), expected.GetCount());
  for (int i = 0; i < expected.GetCount(); ++i) {
    // The height is left out of this comparison, because the mesh vertices carry the height
    // offset, which is checked further down.
    EXPECT_EQ(detail->GetTriangles()[size_t(i)].position[0], expected[i].x) << i;
    EXPECT_EQ(detail->GetTriangles()[size_t(i)].position[1], expected[i].y) << i;
  }
  EXPECT_GT(TriangleArea(detail->GetTriangles(), PositionOf), kNotchedArea / 2);
  EXPECT_LT(TriangleArea(detail->GetTriangles(), PositionOf), kNotchedArea + 1.0);
  for (const DetailVertex& v : detail->GetTriangles()) {
    EXPECT_EQ(v.colour[3], 255);
    EXPECT_EQ(v.position[2], 1.0f);  // the height offset over empty ground
  }
  EXPECT_NE(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
  EXPECT_EQ(detail->GetMeshBuffer()->GetPrimitiveCount(), int(detail->GetTriangles().size() / 3));
}

TEST_F(DetailPolygonTest, TheBandFadesOutHalfwayAcross) {
  DetailPolygon* plain = Area(SquarePoints(1, 1, 511, 511), 0.0f);
  DetailPolygon* banded = Area(SquarePoints(1001, 1, 1511, 511), 100.0f);
  // The vertex count of an equal square without a band. The banded mesh stores the area's own
  // triangles first, so at least this many at its start must be opaque.
  const size_t inside = plain->GetTriangles().size();
  ASSERT_GT(banded->GetTriangles().size(), inside);
  int faded = 0, gone = 0;
  for (size_t i = 0; i < banded->GetTriangles().size(); ++i) {
    const DetailVertex& v = banded->GetTriangles()[i];
    if (i < inside) {
      EXPECT_EQ(v.colour[3], 255) << i;
      continue;
    }
    // Outside the area, by the distance d to the outline.
    const float x = v.position[0], y = v.position[1];
    // How far the point lies outside the square along each axis, 0 within its range; hypot joins
    // the two at the corners. At x 1536 and y 200 this gives dx 25, dy 0 and d 25, so the alpha is
    // int(0.5 x 255) = 127.
    const float dx = std::max({1001.0f - x, x - 1511.0f, 0.0f}), dy = std::max({1.0f - y, y - 511.0f, 0.0f});
    const float d = std::hypot(dx, dy);
    const int alpha = std::max(0, int((1.0f - d / 50.0f) * 255.0f));
    EXPECT_NEAR(v.colour[3], alpha, 1) << x << ", " << y;
    faded += v.colour[3] < 255 ? 1 : 0;
    gone += v.colour[3] == 0 ? 1 : 0;
  }
  EXPECT_GT(faded, 0);
  EXPECT_GT(gone, 0);
  // The band: one quad per edge, its corners moved 100 along the corner's
  // diagonal, so 100 / sqrt 2 out from each edge.
  const double h = 100.0 / std::sqrt(2.0);
  // Each quad is a trapezoid with sides 510 and 510 + 2h and height h, so its area is h x (510 +
  // h). With h about 70.7 the four add about 164250 to the square's 260100.
  EXPECT_NEAR(TriangleArea(banded->GetTriangles(), PositionOf), 510.0 * 510.0 + 4 * h * (510.0 + h), 5.0);
}

TEST_F(DetailPolygonTest, AStripOfTwoPointsIsOneSegmentOfThreeQuads) {
  DetailPolygon* strip = gScene->CreateDetailPolygon();
  FillPolygon(strip->GetOutline(), {{0, 0, 0}, {1000, 0, 0}});
  strip->SetWidth(100.0f);
  strip->SetBorderWidth(40.0f);
  // Set last, since the triangles are read straight after it. A strip's outline is an open line:
  // the second point is not joined back to the first.
  strip->SetType(DetailPolygon::kStrip);
  EXPECT_FALSE(strip->GetOutline().mClosed);
  ASSERT_FALSE(strip->GetTriangles().empty());
  // The centre quad and the two side quads: 1000 x (2 x 100 + 2 x 40).
  EXPECT_NEAR(TriangleArea(strip->GetTriangles(), PositionOf), 1000.0 * 280.0, 2.0);
  for (const DetailVertex& v : strip->GetTriangles()) {
    const float d = std::fabs(v.position[1]);
    // The width counts from the centre line to each side. The side quads fade over their full 40,
    // not over half of it as the band of an area does: at d = 120 the alpha is 127.
    const int alpha = d <= 100.0f ? 255 : std::max(0, int((1.0f - (d - 100.0f) / 40.0f) * 255.0f));
    EXPECT_NEAR(v.colour[3], alpha, 1) << d;
    EXPECT_EQ(v.position[2], 0.0f);                                   // no height offset
    EXPECT_NEAR(v.uv[0], (140.0f - v.position[1]) / 2048.0f, 1e-4f);  // from the outer edge
  }
  // A single point builds nothing and hides the mesh.
  DetailPolygon* point = gScene->CreateDetailPolygon();
  FillPolygon(point->GetOutline(), {{0, 0, 0}});
  point->SetType(DetailPolygon::kStrip);
  EXPECT_TRUE(point->GetTriangles().empty());
  EXPECT_EQ(point->GetMeshObject()->GetVisibleBitmask(), 0u);
}

// A shape wider than the world (plus a cell on each side) is not cut into cells: it would take
// more cells than the world has, and far out steps of a cell no longer move a float on.
TEST_F(DetailPolygonTest, AShapeWiderThanTheWorldGetsNoMeshWithALine) {
  struct Case {
    const char* name;
    std::vector<VisVector_cl> points;
    bool strip;
    float width;
    bool built;
  };
  // A reach of 20000 to each side is refused and one of 15000 is built, so the limit lies between
  // 30000 and 40000 units. At 1e12 neighbouring floats are 65536 apart, so adding a cell of 128
  // would not change the value.
  const Case cases[] = {
      {"an area far beyond the world", SquarePoints(-1e7f, -1e7f, 1e7f, 1e7f), false, 0, false},
      {"a band wider than the world", SquarePoints(-20000, 0, 20000, 100), false, 0, false},
      {"a band across most of the world", SquarePoints(-15000, 0, 15000, 100), false, 0, true},
      {"a strip of a width beyond the world", {{0, 0, 0}, {1000, 0, 0}}, true, 1e9f, false},
      {"a strip far out", {{-1e12f, 0, 0}, {1e12f, 0, 0}}, true, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, because a built case must print no such line and would otherwise find
    // the one from a refused case before it.
    console.printed.clear();
    DetailPolygon* detail = gScene->CreateDetailPolygon();
    FillPolygon(detail->GetOutline(), c.points);
    detail->GetOutline().UpdateBoundingBox();
    if (c.strip) {
      detail->SetWidth(c.width);
      detail->SetType(DetailPolygon::kStrip);
    } else {
      detail->SetBorderWidth(0.0f);
    }
    EXPECT_EQ(detail->GetTriangles().empty(), !c.built);
    EXPECT_EQ(console.Mentions("is wider than the world"), !c.built) << console.All();
    if (!c.built) {
      EXPECT_EQ(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
    }
    gScene->RemoveActor(detail);
  }
}

TEST_F(DetailPolygonTest, BelowDetailLevelTwoNothingIsBuilt) {
  cvar::z4_detaillevel().SetInt(1);
  DetailPolygon* detail = Area(SquarePoints(1, 1, 511, 511), 10.0f);
  detail->Rebuild();
  EXPECT_TRUE(detail->GetTriangles().empty());
  EXPECT_EQ(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
  // A request to be visible does not override the detail level: without triangles the mask stays
  // 0.
  detail->SetVisible(true);
  EXPECT_EQ(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
  cvar::z4_detaillevel().SetInt(2);
  // The outline was kept while the polygon had no mesh, so the refresh can build from it at the
  // new level.
  gScene->RefreshDetailObjects();
  EXPECT_FALSE(detail->GetTriangles().empty());
  EXPECT_NE(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
  detail->SetVisible(false);
  EXPECT_EQ(detail->GetMeshObject()->GetVisibleBitmask(), 0u);
}

TEST_F(DetailPolygonTest, TheRepeatFollowsTheTextureWidth) {
  struct Case {
    const char* name;
    int width;
    float repeat;
  };
  const Case cases[] = {{"w512.tga", 512, 2.4f}, {"w256.tga", 256, 3.6f}, {"w1024.tga", 1024, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(std::string("base/Textures/Detailpoly/") + c.name, Tga(c.width, 2));
    DetailPolygon detail;
    // With true the load also sets the repeat by the image width; with false, as below, it leaves
    // the repeat alone. The 1 set in between makes a second adjustment visible: the 512 image
    // would bring back 2.4.
    ASSERT_NE(detail.LoadTexture(c.name, true), nullptr);
    EXPECT_EQ(detail.GetRepeat(), c.repeat);
    EXPECT_EQ(std::string(detail.GetTextureName().Text()), c.name);
    detail.SetRepeat(1.0f);
    EXPECT_NE(detail.LoadTexture(c.name, false), nullptr);
    EXPECT_EQ(detail.GetRepeat(), 1.0f);
  }
  // The texture goes to the second channel for the blend mode 0, else the first.
  DetailPolygon detail;
  detail.SetBlendMode(DetailPolygon::kBlend);
  EXPECT_EQ(detail.GetMeshBuffer()->GetChannelTexture(0), nullptr);
  EXPECT_NE(detail.GetMeshBuffer()->GetChannelTexture(1), nullptr);
  detail.SetBlendMode(DetailPolygon::kModulate);
  EXPECT_NE(detail.GetMeshBuffer()->GetChannelTexture(0), nullptr);
  EXPECT_EQ(detail.GetMeshBuffer()->GetChannelTexture(1), nullptr);
}

TEST_F(DetailPolygonTest, MapBlockByVersion) {
  const std::string head = AreaActorPart(ACTOR_DETAILPOLYGON, 22, "detail");
  // The fields that all versions share, beginning with width, border width, type and blend mode at
  // four bytes each. The refused cases rely on this order: substr(4) drops the width, substr(8)
  // the border width too, and substr(0, 10) ends inside the type.
  auto fields = [](int type) {
    return F32(120) + F32(0) + I32(type) + I32(DetailPolygon::kModulate) + F32(2) + Narrow8("gravel.tga");
  };
  const std::string outline = AreaPolygonBlock(SquarePoints(1, 1, 511, 511));
  struct Case {
    uint32_t version;
    int type;
    std::string tail;
    float offset;
    bool fit;
    bool rebuilt;  // triangles built from the outline
  };
  const std::string vertex(36, '\0');
  // Version 256 ends after the shared fields, so the height offset and the fit flag keep their
  // defaults 1 and false. 257 adds both. 258 adds a triangle count and the vertices, 36 bytes
  // each, which are taken as stored instead of being built from the outline.
  const Case cases[] = {
      {256, 0, "", 1.0f, false, true},
      {256, 1, "", 1.0f, false, true},
      {257, 0, F32(3) + std::string(1, '\1'), 3.0f, true, true},
      {258, 0, F32(3) + std::string(1, '\0') + I32(1) + vertex + vertex + vertex, 3.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " type " << c.type);
    DetailPolygon detail;
    ASSERT_TRUE(ReadBytes(head + U32(c.version) + outline + fields(c.type) + c.tail,
                          [&](BLFile* f) { return detail.ReadFromMap(f); }));
    EXPECT_EQ(detail.GetOutline().mClosed, c.type == 0);
    EXPECT_EQ(detail.GetType(), c.type);
    EXPECT_EQ(detail.GetBlendMode(), DetailPolygon::kModulate);
    EXPECT_EQ(detail.GetWidth(), 120.0f);
    EXPECT_EQ(detail.mHeightOffset, c.offset);
    EXPECT_EQ(detail.mFitTexture, c.fit);
    EXPECT_EQ(std::string(detail.GetTextureName().Text()), "gravel.tga");
    if (c.rebuilt) {
      EXPECT_GT(detail.GetTriangles().size(), 3u);
    } else {
      EXPECT_EQ(detail.GetTriangles().size(), 3u);
    }
  }
  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // In the second block the count 2 calls for 6 x 36 = 216 bytes of vertices while only 36 follow.
  // A null message means that just the refusal is checked.
  const Refused refused[] = {
      {"newer", head + U32(259) + outline + fields(0) + F32(1) + std::string(1, '\0') + I32(0),
       "?Detail polygon 22: block version 259 is newer than 258"},
      {"triangles beyond the bytes",
       head + U32(258) + outline + fields(0) + F32(1) + std::string(1, '\0') + I32(2) + vertex, nullptr},
      {"negative triangles", head + U32(258) + outline + fields(0) + F32(1) + std::string(1, '\0') + I32(-1), nullptr},
      {"cut in the fields", head + U32(258) + outline + fields(0).substr(0, 10), nullptr},
      {"a width that is not a number",
       head + U32(258) + outline + F32(NAN) + fields(0).substr(4) + F32(1) + std::string(1, '\0') + I32(0),
       "a width, the repeat or the height offset is not a number"},
      {"an endless border", head + U32(258) + outline + F32(120) + F32(INFINITY) + fields(0).substr(8) + F32(1) +
                                std::string(1, '\0') + I32(0),
       "a width, the repeat or the height offset is not a number"},
      {"an outline point that is not a number",
       head + U32(258) + AreaPolygonBlock({{1, 1, 0}, {511, 1, 0}, {511, NAN, 0}}) + fields(0) + F32(1) +
           std::string(1, '\0') + I32(0),
       "an outline point is not a number"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    DetailPolygon detail;
    EXPECT_FALSE(ReadBytes(r.bytes, [&](BLFile* f) { return detail.ReadFromMap(f); }));
    if (r.message != nullptr) {
      EXPECT_TRUE(console.Mentions(r.message)) << console.All();
    }
    // A refused block leaves the polygon as constructed, with the default width 150 and not the
    // 120 from the fields, so nothing may be stored before the whole block has been read and
    // checked.
    EXPECT_EQ(detail.GetOutline().GetVertexCount(), 0);
    EXPECT_TRUE(detail.GetTriangles().empty());
    EXPECT_EQ(detail.GetWidth(), 150.0f);
  }
}

TEST_F(DetailPolygonTest, MapBlockAndSaveStateRoundTrip) {
  DetailPolygon* detail = Area(kNotched, 20.0f);
  detail->SetRepeat(2.0f);
  detail->mFitTexture = true;
  // The fit flag is a plain field and writing it builds nothing, so Rebuild brings the triangles
  // in line before the block is written.
  detail->Rebuild();
  const std::string block = MapBlockOf(detail);
  DetailPolygon read;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
  EXPECT_TRUE(MapBlockOf(&read) == block);
  EXPECT_EQ(read.GetTriangles().size(), detail->GetTriangles().size());

  DetailPolygon copy;
  ASSERT_TRUE(CopyState(detail, &copy));
  EXPECT_TRUE(StateOf(&copy) == StateOf(detail));
  // Loading has to fill the vertex buffer as well, not just the list of triangles.
  EXPECT_EQ(copy.GetMeshBuffer()->GetVertexCount(), int(detail->GetTriangles().size()));
  DetailPolygon kept;
  // The state ends 100 bits short of its full length. The load must fail and keep nothing of what
  // it could still read.
  EXPECT_FALSE(ReadCutState(detail, &kept, StateBits(detail) - 100));
  EXPECT_TRUE(kept.GetTriangles().empty());
  EXPECT_EQ(kept.GetOutline().GetVertexCount(), 0);
}

}  // namespace detailpolygontest
