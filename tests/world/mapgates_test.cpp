// The scene block through its version gates: one table of versions (256,
// 263, 264, 279 to 292) with a block written here from the field table, each
// read back with the values of its rows and the defaults of the rows it
// lacks; a block with every row set reads and writes back byte for byte;
// damaged blocks are refused before the running world is touched, or leave
// it empty when found later.
#include <gtest/gtest.h>

#include <string>

#include "app/registrations/renderregistrations.h"
#include "router/eroutefinder.h"
#include "tests/world/objectfixture.h"
#include "world/cameraflight.h"
#include "world/escene.h"
#include "world/precipitation.h"

namespace {

const char* const kBox = "mod:Prototypes/Objects/Misc/box.z4p";
constexpr int kTerrain = 513;

// Building the string from a length and a character keeps a zero byte, which a C string would end
// at.
std::string U8(uint8_t v) { return std::string(1, char(v)); }
std::string Floats(std::initializer_list<float> values) {
  std::string out;
  for (float f : values) out += F32(f);
  return out;
}

std::string Polygon4(float z) {
  // After the vertex count come four corners of a square 100 units wide at height z. The last six
  // floats repeat its lowest and highest corner, so they must change together with the vertices.
  std::string out = U32(258) + U32(4);
  out += Floats({0, 0, z, 100, 0, z, 100, 100, z, 0, 100, z});
  return out + U8(1) + U8(255) + U8(255) + U8(255) + Floats({0, 0, z, 100, 100, z});
}

// A box object's block (kind as the version stores it), standing at x.
std::string BoxObject(uint32_t v, int id, float x) {
  // The kind stands twice: this outer number is 1 before 264 and ACTOR_OBJECT from then on, while
  // the copy behind 259 is ACTOR_OBJECT in each version.
  const int kind = v < 264 ? 1 : ACTOR_OBJECT;  // a bit index before 264
  std::string out = I32(kind);
  // The six floats are the lowest and highest corner of the box. For x = 300 they run from (250,
  // -50, 0) to (350, 50, 100), around the position (300, 0, 0) of the next row.
  out += U32(259) + I32(ACTOR_OBJECT) + I32(id) + Wide16("") + Floats({x - 50, -50, 0, x + 50, 50, 100});
  out += U32(280) + I32(0) + Wide16("Misc") + Wide16(kBox) + I32(0) + Floats({x, 0, 0});
  out += Floats({1, 0, 0, 0, 1, 0, 0, 0, 1}) + I32(3) + F32(0) + I32(0) + I32(0) + Narrow8("none") + I32(0);
  out += I32(-1) + I32(0) + I32(1) + I32(0) + U8(0) + I32(0) + I32(-1) + U8(1) + I32(0) + U8(0) + U8(0) + Wide16("");
  return out + U32(257);
}

// The scene block of version v with recognisable values in every row it has.
std::string SceneBlock(uint32_t v) {
  // 32512, the texel of height 0 in the scale (height + 782) * 16 + 20000.
  const uint16_t ground = 20000 + 782 * 16;
  // Rows stand in the order of the block, not of their versions: 270 comes before 267, 286 before
  // 282 and 287 before 284. A new row has to go where the reader expects it, because a row out of
  // place shifts everything behind it.
  std::string b = U32(v);
  // This byte moves the rows behind it by one, so in version 292 the terrain width starts at byte
  // 9 and the height at byte 13. The damaged blocks further down patch those offsets.
  if (v >= 292) b += U8(1);
  b += U32(40) + I32(kTerrain) + I32(kTerrain);
  // 513 * 513 texels of two bytes make 526338 bytes, by far the largest part of the block.
  for (int i = 0; i < kTerrain * kTerrain; ++i) b += std::string(reinterpret_cast<const char*>(&ground), 2);
  b += Narrow8("mod:/maps/tiny.zft");
  // The first polygon is the outer boundary and the second, at height 5, the inner one.
  if (v >= 263) b += Polygon4(0);
  if (v >= 285) b += Polygon4(5);
  // The object count. From 279 on, a list of prototype names stands between it and the objects,
  // narrow up to 289 and wide from 290.
  b += I32(1);
  if (v >= 279 && v <= 289) b += I32(1) + Narrow8(kBox);
  if (v >= 290) b += I32(1) + Wide16(kBox);
  b += BoxObject(v, 7, 300);
  b += I32(0);                      // liquids
  if (v >= 257) b += I32(0);        // virtual objects
  if (v >= 258) b += I32(0);        // paths
  if (v >= 259) b += I32(0) + I32(0) + I32(0);  // fire objects, force fields, force volumes
  if (v >= 260) b += I32(0);        // triggers
  if (v >= 262) b += I32(0) + I32(0);  // streets, spawn points
  if (v >= 261) b += I32(7) + I32(30) + I32(15);
  if (v >= 265) b += I32(0);  // entry/exit points
  if (v >= 266) {
    b += Floats({0.5f, 0.25f, 0.75f});
    // A row that ends again: the byte exists from 266 to 282. The reader has to consume it there
    // and must not look for it from 283 on.
    if (v <= 282) b += U8(9);
    b += F32(1.5f);  // snow, clamped to 1
  }
  if (v >= 269) b += F32(3.0f);
  if (v >= 270) b += U8(10) + U8(20) + U8(30);
  if (v >= 267) b += Narrow8("Textures/painted.dds");
  if (v >= 268) b += I32(0);
  if (v >= 271) b += I32(0);
  if (v >= 272) b += I32(0);
  if (v >= 273) b += Floats({1, 2, 3, 4, 5, 6});
  if (v >= 274) b += I32(1) + Narrow8("tower") + Floats({10, 20, 30, 1, 2, 3});
  if (v >= 275) b += I32(1) + Narrow8("radio") + I32(2) + Wide16("Help!") + Wide16("Fire!");
  if (v >= 276) b += Narrow8("radio");
  if (v >= 277) b += I32(0);
  if (v >= 278) b += I32(0);
  if (v >= 280) b += Floats({0, 5, 11, 12}) + I32(3) + I32(1) + Floats({1, 2}) + I32(0) + I32(0);
  if (v >= 281) b += Narrow8("m01");
  if (v >= 286) b += I32(0);
  // 23 scores of 10 to 230, so the last one, at index 22, shows that none was skipped.
  if (v >= 282)
    for (int i = 1; i <= 23; ++i) b += I32(i * 10);
  if (v >= 283) b += F32(-0.2f);
  if (v >= 287) b += U8(1) + Floats({2.5f, 0.5f, 8.0f, 1.0f}) + I32(3);
  // The region grid, 256 by 256 cells, all 7. Its 65536 bytes are what the case "cut off in the
  // grid" ends in.
  if (v >= 284) b += U32(256) + U32(256) + std::string(256 * 256, char(7));
  if (v >= 288) b += I32(1) + Narrow8("route") + U8(1) + Floats({1, 2, 3, 0}) + Floats({1, 0, 0, 0, 1, 0, 0, 0, 1}) + I32(1) + Floats({9, 8, 7, 0}) + I32(0);
  if (v >= 289) b += Floats({0, 1, 0, 0.5f, 2.0f});
  if (v >= 291) b += Floats({100, 200, 0, 600}) + I32(10) + I32(12) + I32(1) + Narrow8("alpha") + Floats({1, 1, 0}) + I32(4);
  return b;
}

class MapGatesTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the next line would run on a scene that may not exist.
    if (HasFatalFailure()) return;
    gScene->InitTerrain();
  }
  // The file is closed whether or not the block was accepted, so a refused block leaves no open
  // file to the next read.
  bool Read(const std::string& bytes) {
    BLFile* file = OpenBytes("scene.bin", bytes);
    const bool ok = gScene->ReadMap(file);
    BLFileSystem::Close(file);
    return ok;
  }
};

TEST_F(MapGatesTest, EachVersionReadsItsRowsAndDefaultsTheOthers) {
  // The versions are read one after another into the same scene. The object count of 1 in each
  // pass therefore also shows that a read replaces the world and does not add to it.
  for (uint32_t v : {256u, 263u, 264u, 279u, 280u, 281u, 282u, 283u, 284u, 285u, 286u, 287u, 288u, 289u, 290u, 291u,
                     292u}) {
    SCOPED_TRACE(v);
    // Set to true before each read, so that the false expected below 287 must come from the read
    // and not from a value that was off already.
    cvar::z4_bloom().SetBool(true);
    ASSERT_TRUE(Read(SceneBlock(v)));
    EXPECT_EQ(gScene->mObjects.GetCount(), 1);
    EXPECT_NE(gScene->GetObject(7), nullptr);
    EXPECT_EQ(gScene->mMapFlag, v >= 292 ? 1 : 0);
    EXPECT_EQ(gScene->mMapInnerBoundaries.GetVertexCount(), v >= 285 ? 4 : 0);
    EXPECT_EQ(gScene->mMapOuterBoundaries.GetVertexCount(), v >= 263 ? 4 : 0);
    EXPECT_EQ(gScene->mTime[0], v >= 261 ? 7 : 12);
    EXPECT_FLOAT_EQ(gScene->GetWeatherIntensity(EScene::kFlash), 0.0f);
    // The two bases tell a stored value from a default: 280 and later give 0 and 5, older blocks
    // 219 and 70.
    EXPECT_EQ(gScene->mWaypointBase[0], v >= 280 ? 0.0f : 219.0f);  // 0, 5 is no unset base
    EXPECT_EQ(gScene->mWaypointBase[1], v >= 280 ? 5.0f : 70.0f);
    EXPECT_EQ(cvar::z4_bloom().GetBool(), v >= 287);
    EXPECT_EQ(cvar::fx_bloomPasses().GetInt(), v >= 287 ? 3 : 1);
    EXPECT_EQ(gScene->GetSceneGrid().GetRegion(3, 3), v >= 284 ? 7 : 0);
    EXPECT_EQ(ERouteFinder::GetInstance()->GetPathTestCount(), v >= 288 ? 1 : 0);
    EXPECT_EQ(gScene->mCurrentAlongFactor, v >= 289 ? 2.0f : 1.0f);
    EXPECT_EQ(gScene->mVoiceGridColumns, v >= 291 ? 10 : 26);
    EXPECT_EQ(gScene->GetVoiceLocationByNumber(4) != nullptr, v >= 291);
    EXPECT_EQ(gScene->mScoring[22], v >= 282 ? 230 : 0);
    EXPECT_EQ(gScene->mWaypointMission, BLString(v >= 281 ? "m01" : ""));
    // Both values go back to those expected of a version without the row, so that no pass is
    // measured against what the pass before it left.
    cvar::fx_bloomPasses().SetInt(1);
    gScene->mVoiceGridColumns = 26;
  }
}

TEST_F(MapGatesTest, OldRowsReadWithTheirDefaults) {
  ASSERT_TRUE(Read(SceneBlock(279)));
  EXPECT_EQ(gScene->mTime[0], 7);
  EXPECT_EQ(gScene->mTime[1], 30);
  EXPECT_EQ(gScene->mTime[2], 15);
  EXPECT_FLOAT_EQ(gScene->GetWeatherIntensity(EScene::kRain), 0.5f);
  EXPECT_FLOAT_EQ(gScene->GetWeatherIntensity(EScene::kSnow), 1.0f);
  EXPECT_FLOAT_EQ(gScene->mStorm->GetSpeed(), 3.0f);
  EXPECT_EQ(gScene->mFog->GetColorChannel(1), 20);
  EXPECT_EQ(gScene->mShaderTexture.GetFileName(), BLWString(u"Textures/painted.dds"));
  // The block stores "tower"; finding it as "TOWER" shows that the lookup ignores case.
  CameraFlight* tower = gScene->FindCameraLocation(BLString("TOWER"));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->mTargetOrientation.x, 3.0f);  // the yaw, stored last
  ASSERT_NE(gScene->mMessageGroups.Find(BLString("radio")), nullptr);
  EXPECT_EQ(gScene->mMessageGroups.Find(BLString("radio"))->value->mTexts.GetCount(), 2);
  EXPECT_EQ(gScene->mDefaultMessageGroup, BLString("radio"));
  EXPECT_EQ(gScene->mCameraStartPosition.z, 3.0f);
}

TEST_F(MapGatesTest, FullBlockWritesBackByteForByte) {
  // The stored flash of -0.2 reads as 0 and the snow of 1.5 as 1: the first
  // write holds the values as read, and every later one the same bytes.
  const std::string block = SceneBlock(292);
  ASSERT_TRUE(Read(block));
  BLFile* out = BLFileSystem::GetInstance()->Open(u"rewritten.bin", BLFM_WRITE);
  ASSERT_TRUE(gScene->WriteMap(out));
  BLFileSystem::Close(out);
  BLFile* again = BLFileSystem::GetInstance()->Open(u"rewritten.bin", BLFM_READ);
  ASSERT_TRUE(gScene->ReadMap(again));
  BLFileSystem::Close(again);
  BLFile* second = BLFileSystem::GetInstance()->Open(u"second.bin", BLFM_WRITE);
  ASSERT_TRUE(gScene->WriteMap(second));
  BLFileSystem::Close(second);
  // The two written files are compared with each other and not with the block, whose flash and
  // snow were changed by reading.
  EXPECT_TRUE(ReadFile("rewritten.bin") == ReadFile("second.bin"));
  // The changed values are floats of the same width, so the length still has to match.
  EXPECT_EQ(ReadFile("rewritten.bin").size(), block.size());
}

// Refusals found before the world is cleared keep it; later ones empty it.
TEST_F(MapGatesTest, DamagedBlocksKeepOrEmptyTheWorld) {
  ASSERT_TRUE(Read(SceneBlock(292)));
  ASSERT_EQ(gScene->mObjects.GetCount(), 1);
  const std::string good = SceneBlock(292);
  struct Case {
    const char* name;
    std::string bytes;
    bool keepsWorld;
  };
  std::string wide = good, high = good, negative = good, newer = good;
  const int32_t w514 = 514, minus = -1;
  const uint32_t v293 = 293;
  // Bytes 9 to 12 hold the width and 13 to 16 the height. 514 is one more than the 513 texels of a
  // side, the nearest size that must be refused.
  wide.replace(9, 4, std::string(reinterpret_cast<const char*>(&w514), 4));
  high.replace(13, 4, std::string(reinterpret_cast<const char*>(&w514), 4));
  negative.replace(13, 4, std::string(reinterpret_cast<const char*>(&minus), 4));
  newer.replace(0, 4, std::string(reinterpret_cast<const char*>(&v293), 4));
  // The cuts aim at different rows. 1000 bytes end inside the texels, which start at byte 17. Half
  // the size plus 263000 lands near byte 559000, inside the region grid. Three bytes less leave
  // one byte of the last number.
  const Case cases[] = {
      {"newer version", newer, true},
      {"width 514", wide, true},
      {"height 514", high, true},
      {"negative height", negative, true},
      {"terrain cut off", good.substr(0, 1000), true},
      {"cut off in the grid", good.substr(0, good.size() / 2 + 263000), false},
      {"cut off at the end", good.substr(0, good.size() - 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good block is read again before each case, so one object is there to be kept or lost
    // whatever the previous case did.
    ASSERT_TRUE(Read(good));
    EXPECT_FALSE(Read(c.bytes));
    EXPECT_EQ(gScene->mObjects.GetCount(), c.keepsWorld ? 1 : 0);
  }
}

}  // namespace
