// The liquid: the river's and the pool's mesh counts, outlines too short to
// show, fades that stop at 0 and 1, the river's reach, the distortion object
// following the detail level, the map block by version with newer ones
// refused, and the save state with a cut one leaving the liquid alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/world/areafixture.h"
#include "world/liquid.h"

namespace liquidtest {

// Rivers and pools are made in the scene by River and Pool, which set form and bank first and the
// outline last, so each test starts from a liquid whose mesh is built. The tests then change one
// setting at a time and look at what follows from it: vertex counts, visibility, the entry in the
// scene grid, the fade, the distortion object. The map block and save state tests read into
// liquids of their own that belong to no scene and compare them with the defaults or with the
// source. The detail level is shared by all tests, so the fixture notes it at the start and puts
// it back at the end.
class LiquidTest : public AreaFixture {
 protected:
  void TearDown() override {
    // Runs even when a test stops at a failed ASSERT, so a changed level does not reach the next
    // test.
    cvar::z4_detaillevel().SetInt(detailLevel);
    AreaFixture::TearDown();
  }
  Liquid* River(const std::vector<VisVector_cl>& points, float bank = 50.0f) {
    Liquid* liquid = gScene->CreateLiquid();
    liquid->SetForm(Liquid::kRiver);
    liquid->SetBankWidth(bank);
    Polygon line;
    FillPolygon(line, points);
    liquid->SetOutline(line);
    return liquid;
  }
  Liquid* Pool(const std::vector<VisVector_cl>& points, float bank = 50.0f) {
    Liquid* liquid = gScene->CreateLiquid();
    liquid->SetBankWidth(bank);
    Polygon outline;
    FillPolygon(outline, points);
    liquid->SetOutline(outline);
    return liquid;
  }
  // True when the grid's search round the point finds this very liquid; another liquid at the same
  // place does not count.
  static bool Filed(Liquid* liquid, float x, float y) {
    SceneGrid& grid = gScene->GetSceneGrid();
    if (!grid.GetActorsInArea(x, y, 0.0f, 10.0f, ACTOR_LIQUID)) return false;
    for (int i = 0; i < grid.GetResults().GetCount(); ++i)
      if (grid.GetResults()[i] == liquid) return true;
    return false;
  }
  // Read when the fixture is constructed, which is before the test body can change the level.
  const int detailLevel = cvar::z4_detaillevel().GetInt();
};

TEST_F(LiquidTest, RiverMeshCountsPerSegment) {
  struct Case {
    int points;
    float bank;
    int vertices;
  };
  // A segment takes 24 vertices with a bank and 12 without: 5 points make 4 segments, so 4 * 24 =
  // 96, and 4 points without a bank give 3 * 12 = 36. The bank's size does not matter, as 1 and 50
  // count alike.
  const Case cases[] = {{2, 50.0f, 24}, {3, 50.0f, 48}, {5, 1.0f, 96}, {2, 0.0f, 12}, {4, 0.0f, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, bank " << c.bank);
    std::vector<VisVector_cl> line;
    // y swings between 0 and 300, so lines of three or more points bend at each joint.
    for (int i = 0; i < c.points; ++i) line.emplace_back(1000.0f * i, 300.0f * (i % 2), 0.0f);
    Liquid* river = River(line, c.bank);
    EXPECT_EQ(river->GetMeshBuffer()->GetVertexCount(), c.vertices);
    EXPECT_EQ(river->GetMeshBuffer()->GetPrimitiveCount(), c.vertices / 3);
    EXPECT_TRUE(river->IsVisible());
    EXPECT_EQ(std::string(river->GetEffectName().Text()), "River0");
    gScene->RemoveActor(river);
  }
}

TEST_F(LiquidTest, PoolMeshAddsTwoFringeTrianglesPerPoint) {
  // Four points give two water triangles, 6 vertices, and 4 * 2 fringe triangles, 24 more: 30
  // vertices in 10 triangles.
  Liquid* pool = Pool(SquarePoints(0, 0, 1000, 1000));
  EXPECT_EQ(pool->GetTriangles().size(), 6u);  // two triangles
  EXPECT_EQ(pool->GetMeshBuffer()->GetVertexCount(), 6 + 6 * 4);
  EXPECT_EQ(pool->GetMeshBuffer()->GetPrimitiveCount(), 2 + 2 * 4);
  EXPECT_EQ(std::string(pool->GetEffectName().Text()), "Liquid0");
  // The box: the outline's widened by the bank in x and y.
  EXPECT_EQ(pool->mBox.m_vMin.x, -50.0f);
  EXPECT_EQ(pool->mBox.m_vMax.y, 1050.0f);
  // Without a bank the fringe goes and the water's 6 vertices stay; the setter rebuilds the mesh
  // by itself.
  pool->SetBankWidth(0.0f);
  EXPECT_EQ(pool->GetMeshBuffer()->GetVertexCount(), 6);
  // Water vertices 10 above the outline, white, their alpha the opacity.
  pool->SetOpacity(0.5f);
  const LiquidVertex& v = pool->GetTriangles()[0];
  EXPECT_EQ(v.position[2], 10.0f);
  EXPECT_EQ(v.colour[0], 255);
  // 0.5 * 255 is 127.5, which is cut down and not rounded up.
  EXPECT_EQ(v.colour[3], 127);
  EXPECT_TRUE(Filed(pool, 500, 500));
}

TEST_F(LiquidTest, OutlinesTooShortOrUnknownFormsShowNothing) {
  // Two points enclose no area and one point makes no segment. Both liquids still have a mesh
  // buffer, but an empty one.
  Liquid* pool = Pool({{0, 0, 0}, {100, 0, 0}});
  Liquid* river = River({{3000, 0, 0}});
  for (Liquid* liquid : {pool, river}) {
    EXPECT_FALSE(liquid->IsVisible());
    EXPECT_EQ(liquid->GetMeshBuffer()->GetVertexCount(), 0);
  }
  EXPECT_FALSE(Filed(pool, 50, 0));
  EXPECT_FALSE(Filed(river, 3000, 0));
  Liquid* odd = Pool(SquarePoints(6000, 0, 7000, 1000));
  ASSERT_TRUE(odd->IsVisible());
  const int vertices = odd->GetMeshBuffer()->GetVertexCount();
  // With a form that is neither pool nor river, the width's change must leave the earlier mesh as
  // it is, not empty it.
  odd->SetForm(5);
  odd->SetWidth(300.0f);
  EXPECT_EQ(odd->GetMeshBuffer()->GetVertexCount(), vertices);  // nothing built
}

TEST_F(LiquidTest, FadesStopAtZeroAndOne) {
  struct Case {
    float start, speed;
    int steps;  // steps until the fade stops
    float end;
  };
  // 1 / 0.006 is 166.7, so the fade needs 167 steps and the last one is shortened to end at 1. In
  // the third case 0.5 + 0.7 would be 1.2 and stops at 1 after a single step. The quarters and
  // eighths are exact in a float, so those fades land on 0 without a rest.
  const Case cases[] = {
      {0.0f, 0.006f, 167, 1.0f}, {1.0f, -0.25f, 4, 0.0f}, {0.5f, 0.7f, 1, 1.0f}, {0.5f, -0.125f, 4, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.speed);
    Liquid* pool = Pool(SquarePoints(0, 0, 100, 100));
    pool->SetOpacity(c.start);
    pool->mFadeSpeed = c.speed;
    int steps = 0;
    // A speed of 0 marks the end of a fade. The limit of 1000 keeps a fade that misses its end
    // from hanging the test.
    while (pool->mFadeSpeed != 0.0f && steps < 1000) {
      EXPECT_TRUE(pool->UpdateFade());
      ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(pool->GetOpacity(), c.end);
    // The fade has to reach the vertices' alpha too, not just the opacity.
    EXPECT_EQ(pool->GetTriangles()[0].colour[3], c.end == 1.0f ? 255 : 0);
    EXPECT_TRUE(pool->UpdateFade());  // a stopped fade changes nothing
    EXPECT_EQ(pool->GetOpacity(), c.end);
    gScene->RemoveActor(pool);
  }
}

TEST_F(LiquidTest, ARiverReachesItsWidthAnd64) {
  Liquid* river = River({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
  ASSERT_EQ(river->GetWidth(), 150.0f);
  struct Case {
    float x, y;
    bool inside;
  };
  // The reach is the width of 150 plus 64, so 214, and the limit itself is outside: 213.9 is in,
  // 214 is out. It holds on both sides of a segment and past the line's ends, as at x = -213.9
  // before the first point.
  const Case cases[] = {
      {500, 213.9f, true},  {500, 214.0f, false},  {500, -213.9f, true},  {-213.9f, 0, true},     {-214.0f, 0, false},
      {1213.9f, 500, true}, {1214.0f, 500, false}, {1000, 1213.9f, true}, {1000, 1214.0f, false}, {2000, 2000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(river->ContainsPoint(c.x, c.y), c.inside) << c.x << ", " << c.y;
  Liquid* pool = Pool(SquarePoints(5000, 0, 6000, 1000));
  EXPECT_TRUE(pool->ContainsPoint(5500, 500));
  EXPECT_FALSE(pool->ContainsPoint(6010, 500));  // the bank is not water
  // Without an outline there is no water anywhere, not even at the origin.
  EXPECT_FALSE(Liquid().ContainsPoint(0, 0));
}

TEST_F(LiquidTest, SwitchingOffUnfilesAndHides) {
  Liquid* pool = Pool(SquarePoints(0, 0, 1000, 1000));
  ASSERT_TRUE(Filed(pool, 500, 500));
  pool->SetActive(false);
  EXPECT_FALSE(pool->IsVisible());
  EXPECT_FALSE(Filed(pool, 500, 500));
  pool->SetWidth(10.0f);  // inactive: nothing built
  EXPECT_FALSE(pool->IsVisible());
  pool->SetActive(true);
  EXPECT_TRUE(pool->IsVisible());
  EXPECT_TRUE(Filed(pool, 500, 500));
  // Hiding alone takes the liquid out of the grid as well, while it stays active.
  pool->SetVisible(false);
  EXPECT_FALSE(Filed(pool, 500, 500));
  pool->SetVisible(true);
  EXPECT_TRUE(Filed(pool, 500, 500));
}

TEST_F(LiquidTest, TheDistortionObjectFollowsTheDetailLevel) {
  cvar::z4_detaillevel().SetInt(1);
  Liquid* pool = Pool(SquarePoints(0, 0, 100, 100));
  EXPECT_EQ(pool->GetDistortionObject(), nullptr);
  pool->SetDistortion(1);
  cvar::z4_detaillevel().SetInt(2);
  // The distortion was set while the level was 1; this build at level 2 makes the object.
  pool->Rebuild();
  ASSERT_NE(pool->GetDistortionObject(), nullptr);
  EXPECT_NE(pool->GetDistortionObject()->GetVisibleBitmask(), 0u);
  // The user data is a bare pointer, so it must hold the address of the DistortionSource part,
  // which can differ from the liquid's own address. Whoever casts it back has to cast to that
  // type.
  EXPECT_EQ(pool->GetDistortionObject()->GetUserData(), static_cast<void*>(static_cast<DistortionSource*>(pool)));
  EXPECT_EQ(pool->GetDistortionStrength(), 1.0f);
  EXPECT_TRUE(pool->IsStill());
  cvar::z4_detaillevel().SetInt(1);
  pool->Rebuild();
  // The object stays once it is made and is masked out instead. A lower level does this, and so
  // does a distortion of 0 at the higher level.
  EXPECT_EQ(pool->GetDistortionObject()->GetVisibleBitmask(), 0u);
  cvar::z4_detaillevel().SetInt(2);
  pool->SetDistortion(0);
  EXPECT_EQ(pool->GetDistortionObject()->GetVisibleBitmask(), 0u);
}

TEST_F(LiquidTest, MapBlockByVersion) {
  const std::string outline = AreaPolygonBlock(SquarePoints(0, 0, 500, 500));
  const std::string head = AreaActorPart(ACTOR_LIQUID, 12, "pool");
  struct Case {
    uint32_t version;
    std::string fields;
    float width;
    int form;
    const char* effect;  // after the mesh build
    bool active;
    bool surface;
  };
  const std::string v257 = F32(80) + F32(20) + I32(1);
  // Each version appends to the one before: the effect name in 258, the active byte in 259, the
  // distortion in 260 and the water surface in 261. What a block lacks keeps its default, such as
  // the width of 150. An empty effect name is filled by the mesh build, so the inactive liquid of
  // 259 keeps it empty.
  const Case cases[] = {
      {256, "", 150.0f, 0, "Liquid0", true, true},
      {257, v257, 80.0f, 1, "River0", true, true},
      {258, v257 + Narrow8("Water7"), 80.0f, 1, "Water7", true, true},
      {259, v257 + Narrow8("") + std::string(1, '\0'), 80.0f, 1, "", false, true},
      {260, v257 + Narrow8("") + std::string(1, '\1') + I32(3), 80.0f, 1, "River0", true, true},
      {261, v257 + Narrow8("") + std::string(1, '\1') + I32(3) + std::string(1, '\0'), 80.0f, 1, "River0", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Liquid liquid;
    ASSERT_TRUE(
        ReadBytes(head + U32(c.version) + outline + c.fields, [&](BLFile* f) { return liquid.ReadFromMap(f); }));
    EXPECT_EQ(liquid.GetWidth(), c.width);
    EXPECT_EQ(liquid.GetForm(), c.form);
    // The outline's bytes are the same in every case, so it is the form that closes a pool and
    // opens a river.
    EXPECT_EQ(liquid.GetOutline().mClosed, c.form == 0);
    EXPECT_EQ(std::string(liquid.GetEffectName().Text()), c.effect);
    EXPECT_EQ(liquid.IsActive(), c.active);
    EXPECT_EQ(liquid.HasWaterSurface(), c.surface);
    EXPECT_EQ(liquid.GetOutline().GetVertexCount(), 4);
    if (c.version >= 260) {
      EXPECT_EQ(liquid.GetDistortion(), 3);
    }
  }
  // Newer: refused, the liquid as it was.
  Liquid newer;
  EXPECT_FALSE(ReadBytes(head + U32(262) + outline + v257, [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Liquid 12: block version 262 is newer than 261")) << console.All();
  EXPECT_EQ(newer.GetOutline().GetVertexCount(), 0);
  // Cut in the fields: refused, the liquid as it was.
  Liquid cut;
  // Outline and width are whole here and the block ends after the effect name. Nothing may be
  // taken over before the last field has been read.
  EXPECT_FALSE(
      ReadBytes(head + U32(261) + outline + v257 + Narrow8("x"), [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.GetOutline().GetVertexCount(), 0);
  EXPECT_EQ(cut.GetWidth(), 150.0f);
}

TEST_F(LiquidTest, MapBlockAndSaveStateRoundTrip) {
  Liquid* river = River({{0, 0, 5}, {800, 0, 5}, {800, 800, 5}}, 30.0f);
  river->SetWidth(120.0f);
  river->SetWaterSurface(false);
  river->SetOpacity(0.25f);
  river->mFadeSpeed = 0.01f;
  const std::string block = MapBlockOf(river);
  Liquid read;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
  // Writing the read liquid again must give the same bytes, which covers every field of the block
  // at once.
  EXPECT_TRUE(MapBlockOf(&read) == block);
  EXPECT_EQ(read.GetBankWidth(), 30.0f);
  EXPECT_FALSE(read.HasWaterSurface());

  Liquid copy;
  ASSERT_TRUE(CopyState(river, &copy)) << console.All();
  EXPECT_TRUE(StateOf(&copy) == StateOf(river));
  EXPECT_EQ(copy.GetOpacity(), 0.25f);
  EXPECT_EQ(copy.mFadeSpeed, 0.01f);
  // Two segments of 24 vertices: the loaded liquid has its mesh without a further call.
  EXPECT_EQ(copy.GetMeshBuffer()->GetVertexCount(), 48);
  // A cut state: refused, the liquid as it was.
  Liquid kept;
  // The size counts bits, so just the last byte is missing and nearly everything could be read.
  // The defaults must stand all the same.
  EXPECT_FALSE(ReadCutState(river, &kept, StateBits(river) - 8));
  EXPECT_EQ(kept.GetOutline().GetVertexCount(), 0);
  EXPECT_EQ(kept.GetWidth(), 150.0f);
  EXPECT_EQ(kept.GetForm(), Liquid::kPool);
  EXPECT_EQ(kept.GetOpacity(), 1.0f);
}

}  // namespace liquidtest
