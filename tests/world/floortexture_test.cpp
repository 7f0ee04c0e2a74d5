// The floor texture tiles: the file header's limits, grey tiles, the loader
// with the per-frame policy on a simulated clock, a new file while requests
// wait, the import's sector table and both tile forms, and DXT1 blocks
// decoded by libsquish.
#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/world/worldfixture.h"
#include "world/dxt1encoder.h"
#include "world/floortextureimport.h"
#include "world/floortextureset.h"

namespace {

// The length is given because the value's bytes may be zero, which would otherwise end the string
// early.
std::string Int32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// A floor texture file: the table and the tiles as given.
std::string Zft(int version, int across, int down, const std::vector<int32_t>& table,
                const std::vector<std::string>& tiles) {
  // Four numbers of 4 bytes and 256 sector entries of 4 bytes put the first tile at 16 + 1024 =
  // 1040, the offset the tests below count from.
  std::string out = Int32(0) + Int32(version) + Int32(across) + Int32(down);
  // Sectors past the end of a short table get tile 0, so an empty table shows the first tile
  // everywhere.
  for (int s = 0; s < 256; ++s) out += Int32(s < static_cast<int>(table.size()) ? table[s] : 0);
  for (const std::string& tile : tiles) out += tile;
  return out;
}

// A DXT1 tile of one colour: every block the same 5:6:5 end points.
std::string SolidTile(uint16_t colour) {
  // Two equal end points and 32 zero index bits: all 16 texels take the first end point, so a tile
  // can be recognised by its first two bytes.
  std::string block = std::string(reinterpret_cast<const char*>(&colour), 2) +
                      std::string(reinterpret_cast<const char*>(&colour), 2) + std::string(4, '\0');
  std::string tile;
  // A tile of 512 x 512 texels has 128 x 128 blocks of 4 x 4, at 8 bytes each 131072 bytes.
  for (int i = 0; i < 128 * 128; ++i) tile += block;
  return tile;
}

// An uncompressed 24-bit TGA, rows stored bottom-up, each pixel from f(x, y)
// with y from the top.
template <class F>
std::string Tga(int width, int height, F f, int type = 2, int bits = 24) {
  // The 18 header bytes start as zero, and only the type, the size (low byte first) and the bits
  // are filled in. Type 2 is uncompressed true colour; a test passes 10, the run-length packed
  // form, to see it refused.
  std::string out(18, '\0');
  out[2] = static_cast<char>(type);
  out[12] = static_cast<char>(width & 255);
  out[13] = static_cast<char>(width >> 8);
  out[14] = static_cast<char>(height & 255);
  out[15] = static_cast<char>(height >> 8);
  out[16] = static_cast<char>(bits);
  // The last row goes out first, so f can count y from the top while the file is stored bottom-up.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      uint8_t rgb[3];
      f(x, y, rgb);
      // TGA keeps a pixel as blue, green, red, so the RGB from f is written backwards.
      out += static_cast<char>(rgb[2]);
      out += static_cast<char>(rgb[1]);
      out += static_cast<char>(rgb[0]);
    }
  return out;
}

// Fixture with a clock that moves only when a test advances it, so the order of last use does not
// depend on the machine's speed.
class FloorTextureTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    previous = platform::SetTimeSource(&clock);
  }
  void TearDown() override {
    // The set goes first, while the simulated clock is still the time source and the world below
    // it still stands.
    set.reset();
    platform::SetTimeSource(previous);
    WorldFixture::TearDown();
  }
  // Made at the first call and the same one after that, so a test that only needs the import or
  // the encoder never builds a set.
  FloorTextureSet& Set() {
    if (!set) {
      set = std::make_unique<FloorTextureSet>();
      set->Init();
    }
    return *set;
  }
  // One tile per sector row: sector (r, c) shows tile r % 4, each its colour.
  void FourTiles() {
    std::vector<int32_t> table(256);
    // s / 16 is the sector's row: row 2 shows tile 2, row 5 shows tile 1 again. The colours are
    // pure red, green, blue and white in 5:6:5.
    for (int s = 0; s < 256; ++s) table[s] = (s / 16) % 4;
    Put("base/Maps/four.zft", Zft(257, 2, 2, table, {SolidTile(0xf800), SolidTile(0x07e0), SolidTile(0x001f),
                                                       SolidTile(0xffff)}));
    ASSERT_TRUE(Set().Open(BLWString(u"base:Maps/four.zft")));
  }
  static uint16_t FirstEndPoint(const std::vector<uint8_t>& data) {
    // The low byte comes first. at() throws on an empty tile, so a tile that was never loaded
    // fails the test instead of reading past the end.
    return static_cast<uint16_t>(data.at(0) | data.at(1) << 8);
  }

  platform::ManualTimeSource clock{5000000000LL};
  platform::TimeSource* previous = nullptr;
  std::unique_ptr<FloorTextureSet> set;
};

TEST_F(FloorTextureTest, TheHeaderRefusesVersionsAndTileCountsOutOfRange) {
  // Versions 256 and 257 and 1 to 64 tiles each way are accepted. The last case would overflow a
  // 32-bit product of the two counts, so the limits have to hold for each count by itself.
  struct Case {
    int version, across, down;
    bool ok;
  } cases[] = {{256, 1, 1, true}, {257, 64, 64, true}, {258, 1, 1, false}, {257, 0, 1, false},
               {257, 1, 65, false}, {256, -3, 2, false}, {256, 2147483647, 2, false}};
  for (const Case& c : cases) {
    // No tile bytes follow the table: the header is judged on its own, whether or not the tiles
    // are there.
    const std::string bytes = Zft(c.version, c.across, c.down, {}, {});
    FloorTextureHeader header;
    BLString error;
    EXPECT_EQ(header.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error), c.ok)
        << c.version << " " << c.across << " " << c.down;
    // An error text is set exactly when the header is refused.
    EXPECT_EQ(error.Length() == 0, c.ok);
  }
  FloorTextureHeader header;
  BLString error;
  EXPECT_FALSE(header.Parse(reinterpret_cast<const uint8_t*>("abc"), 3, error));
  // Offsets are 64-bit: the last tile of 64 x 64 raw tiles lies beyond 3 GB.
  header.mVersion = 256;
  header.mAcross = header.mDown = 64;
  // A raw tile is 512 * 512 * 3 = 786432 bytes, so the last one starts at 3220440080, past the
  // largest signed 32-bit number.
  EXPECT_EQ(header.TileOffset(4095), 1040 + 4095LL * 786432);
}

TEST_F(FloorTextureTest, AMissingOrDamagedFileLeavesEveryTileGrey) {
  Put("base/Maps/bad.zft", Zft(300, 1, 1, {}, {}));
  EXPECT_FALSE(Set().Open(BLWString(u"base:Maps/bad.zft")));
  EXPECT_FALSE(Set().IsOpen());
  EXPECT_TRUE(console.Printed("?Failed to open floor texture \"base:Maps/bad.zft\"."));
  // GetBaseTexture counts sectors from 1, while TileData, GetState and IsQueued count from 0.
  EXPECT_EQ(Set().GetBaseTexture(1), nullptr);  // no engine textures in this test
  const std::vector<uint8_t> grey = Set().TileData(0);
  ASSERT_EQ(grey.size(), static_cast<size_t>(FloorTextureSet::kRawTileBytes));
  EXPECT_EQ(grey.front(), 127);
  EXPECT_EQ(grey.back(), 127);
}

TEST_F(FloorTextureTest, ATileNumberOutOfRangeShowsGreyAndACutFileToo) {
  std::vector<int32_t> table(256, 0);
  // The file has two tiles, so 300 is too high and -1 too low. These are sector numbers 6 and 7 in
  // the loop below.
  table[5] = 300;
  table[6] = -1;
  table[7] = 1;  // the file holds tile 1 in its table but not in its bytes
  Put("base/Maps/holes.zft", Zft(257, 2, 1, table, {SolidTile(0x1234)}));
  // Bad table entries and missing tile bytes do not stop the file from opening; they show only
  // when a sector is drawn.
  ASSERT_TRUE(Set().Open(BLWString(u"base:Maps/holes.zft")));
  for (int sector : {6, 7, 8}) {
    Set().GetBaseTexture(sector);
    EXPECT_EQ(Set().TileData(sector - 1).size(), static_cast<size_t>(FloorTextureSet::kRawTileBytes)) << sector;
    EXPECT_EQ(Set().TileData(sector - 1)[1000], 127) << sector;
  }
  // The good tile of the same file still loads, so one bad sector does not spoil the others.
  Set().GetBaseTexture(1);
  EXPECT_EQ(FirstEndPoint(Set().TileData(0)), 0x1234);
  EXPECT_TRUE(console.Printed("?Floor texture \"base:Maps/holes.zft\": tile 1 is cut short; it stays grey"));
}

TEST_F(FloorTextureTest, DrawingASectorLoadsItsTileAndPreparesTheNeighbours) {
  FourTiles();
  EXPECT_EQ(Set().CountState(FloorTextureSet::kUnloaded), 256);
  Set().GetBaseTexture(16 * 2 + 5 + 1);  // row 2, column 5
  const int drawn = 16 * 2 + 5;
  EXPECT_EQ(Set().GetState(drawn), FloorTextureSet::kResident);
  EXPECT_TRUE(Set().IsUploaded(drawn));
  EXPECT_EQ(FirstEndPoint(Set().TileData(drawn)), 0x001f);
  // From unloaded: the eight neighbours are kept (loaded, not uploaded).
  for (int n : {16 * 1 + 4, 16 * 1 + 5, 16 * 1 + 6, 16 * 2 + 4, 16 * 2 + 6, 16 * 3 + 4, 16 * 3 + 5, 16 * 3 + 6})
    EXPECT_EQ(Set().GetState(n), FloorTextureSet::kKeptState) << n;
  EXPECT_EQ(Set().CountState(FloorTextureSet::kKeptState), 8);
  // Works off what is waiting, so that the neighbours' bytes can be read. Row 3 shows tile 3, the
  // white one.
  Set().Drain();
  EXPECT_EQ(FirstEndPoint(Set().TileData(16 * 3 + 5)), 0xffff);
  // Drawn again from kept: resident, and its neighbours get prepared.
  Set().Update();
  EXPECT_EQ(Set().GetState(drawn), FloorTextureSet::kResident);  // drawn in this frame
  Set().Update();
  EXPECT_EQ(Set().GetState(drawn), FloorTextureSet::kKeptState);  // not drawn in the next
  // This sector was only kept. Its neighbour in row 4 was still unloaded and now becomes prepared,
  // whereas drawing an unloaded sector made its neighbours kept.
  Set().GetBaseTexture(16 * 3 + 5 + 1);
  EXPECT_EQ(Set().GetState(16 * 3 + 5), FloorTextureSet::kResident);
  EXPECT_EQ(Set().GetState(16 * 4 + 5), FloorTextureSet::kPreparedState);
}

TEST_F(FloorTextureTest, ThePolicyDropsTheLeastRecentlyUsedTilesOnTheClock) {
  FourTiles();
  // Draw 20 sectors far apart, one per simulated second.
  std::vector<int> drawn;
  for (int i = 0; i < 20; ++i) {
    // Rows 0, 3, 6, 9, 12 and columns 0, 4, 8, 12: i = 7 gives row 6, column 4, index 100. The
    // gaps keep any drawn sector from being another one's neighbour, which would change its state.
    const int index = (i % 5) * 3 * 16 + (i / 5) * 4;
    drawn.push_back(index);
    // A second between draws gives each sector its own time of last use, so the oldest is never a
    // tie.
    clock.AdvanceSeconds(1.0);
    Set().GetBaseTexture(index + 1);
    Set().Update();
  }
  Set().Drain();
  // Each frame only the sector drawn in it stays resident.
  EXPECT_EQ(Set().CountState(FloorTextureSet::kResident), 1);
  EXPECT_EQ(Set().GetState(drawn.back()), FloorTextureSet::kResident);
  // Kept tiles beyond 16 go one a frame, the oldest first.
  const int kept = Set().CountState(FloorTextureSet::kKeptState);
  // At one tile a frame, 300 frames are enough even for all 256 sectors; the limit only ends the
  // loop if tiles stop being dropped.
  for (int frame = 0; frame < 300 && Set().CountState(FloorTextureSet::kKeptState) > FloorTextureSet::kKept;
       ++frame) {
    clock.AdvanceSeconds(1.0);
    Set().Update();
  }
  // Counted before the loop: without more than the allowed number there would have been nothing to
  // drop.
  EXPECT_GT(kept, FloorTextureSet::kKept);
  EXPECT_EQ(Set().CountState(FloorTextureSet::kKeptState), FloorTextureSet::kKept);
  EXPECT_EQ(Set().GetState(drawn.front()), FloorTextureSet::kUnloaded);
  EXPECT_NE(Set().GetState(drawn.back()), FloorTextureSet::kUnloaded);
  // Unloading gives the bytes back too, not only the state.
  EXPECT_TRUE(Set().TileData(drawn.front()).empty());
}

TEST_F(FloorTextureTest, OpeningAnotherFileCancelsWaitingRequestsAndUnloadsEverything) {
  FourTiles();
  // Steps of 17 run down the diagonal, one sector in each of the 16 rows, and leave neighbours
  // waiting all over the map when the next file is opened.
  for (int sector = 1; sector <= 256; sector += 17) Set().GetBaseTexture(sector);
  Put("base/Maps/one.zft", Zft(256, 1, 1, {}, {std::string(FloorTextureSet::kRawTileBytes, 'A')}));
  // The answer tells whether the tiles are compressed, not whether opening worked; IsOpen tells
  // that.
  EXPECT_FALSE(Set().Open(BLWString(u"base:Maps/one.zft")));  // raw tiles: not compressed
  EXPECT_TRUE(Set().IsOpen());
  EXPECT_EQ(Set().CountState(FloorTextureSet::kUnloaded), 256);
  for (int i = 0; i < 256; ++i) EXPECT_FALSE(Set().IsQueued(i));
  // Sector 100 is index 99. The table is all zeros, so every sector shows the file's single tile.
  Set().GetBaseTexture(100);
  EXPECT_EQ(Set().TileData(99).at(12345), 'A');
}

// ---------------------------------------------------------------- the import

TEST_F(FloorTextureTest, TheImportCentresTheImageOnTheSectorsAndRepeatsIt) {
  // 4096 x 4096: 8 x 8 tiles once in the middle, repeated around.
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      // Eight tiles centred on sixteen sectors leave four on each side, so tile 0 lies at row 4,
      // column 4: (4 + 4) % 8 = 0.
      EXPECT_EQ(FloorTextureImport::SectorTile(r, c, 8, 8, 4096, 4096), ((4 + r) % 8) * 8 + (4 + c) % 8);
      EXPECT_EQ(FloorTextureImport::SectorTile(r, c, 16, 16, 8192, 8192), r * 16 + c);
      // An image larger than the map loses its border: 32 tiles leave 8 over on each side, and
      // sector (0, 0) shows tile 8 * 32 + 8 = 264.
      EXPECT_EQ(FloorTextureImport::SectorTile(r, c, 32, 32, 16384, 16384), (8 + r) * 32 + 8 + c);
      const int small = FloorTextureImport::SectorTile(r, c, 2, 2, 1024, 1024);
      EXPECT_GE(small, 0);
      EXPECT_LE(small, 3);
    }
  // Not square: 1024 x 512 has two columns and one row.
  EXPECT_EQ(FloorTextureImport::SectorTile(0, 0, 2, 1, 1024, 512), 1);
  // Two columns centred on sixteen start at column 7, so odd columns show tile 0 and even ones
  // tile 1; with a single row, the sector's row makes no difference.
  EXPECT_EQ(FloorTextureImport::SectorTile(5, 1, 2, 1, 1024, 512), 0);
}

TEST_F(FloorTextureTest, ImportRefusesWhatItCannotReadAndKeepsTheOldFile) {
  // A width of 0 is refused although it divides by 512. The image cut at 5000 bytes has a sound
  // header, so only its length gives it away, and an empty file fails as a wrong format.
  struct Case {
    std::string image;
    const char* message;
  } cases[] = {
      {Tga(0, 512, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 0; }),
       "Floor texture width and height must be a multiple of 512"},
      {Tga(512, 500, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 0; }),
       "Floor texture width and height must be a multiple of 512"},
      {Tga(512, 512, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 0; }, 10),
       "Floor texture is packed or not in 24 bit format"},
      {Tga(512, 512, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 0; }).substr(0, 5000),
       "Floor texture file is cut short"},
      {"", "Floor texture is packed or not in 24 bit format"},
  };
  Put("old.zft", "the old floor");
  for (const Case& c : cases) {
    Put("in.tga", c.image);
    FloorTextureImport import;
    EXPECT_FALSE(import.Begin(BLWString(u"in.tga"), BLWString(u"old.zft"), true));
    EXPECT_STREQ(import.GetError().Text(), c.message);
    // A refused import must not have touched the target, so the bad image has to be found before
    // the old file is opened for writing.
    EXPECT_EQ(Get("old.zft"), "the old floor");
  }
  FloorTextureImport import;
  EXPECT_FALSE(import.Begin(BLWString(u"missing.tga"), BLWString(u"old.zft"), true));
  EXPECT_STREQ(import.GetError().Text(), "Failed to open floor texture file");
  EXPECT_TRUE(console.Printed("?Import error: Failed to open floor texture file"));
}

TEST_F(FloorTextureTest, ARawImportWritesTilesRowByRowFromTheTopInRgb) {
  auto colour = [](int x, int y, uint8_t* p) {
    // The column wraps at 256, so red alone cannot tell the halves apart; blue does, with 10 on
    // the left and 20 on the right.
    p[0] = static_cast<uint8_t>(x);
    p[1] = static_cast<uint8_t>(y);
    p[2] = static_cast<uint8_t>(x < 512 ? 10 : 20);
  };
  Put("in.tga", Tga(1024, 512, colour));
  FloorTextureImport import;
  ASSERT_TRUE(import.Begin(BLWString(u"in.tga"), BLWString(u"out.zft"), false));
  // Step returns the share done. A strip is one row of tiles, so an image 512 high is finished in
  // a single step.
  EXPECT_FLOAT_EQ(import.Step(), 1.0f);  // one strip
  const std::string out = Get("out.zft");
  ASSERT_EQ(out.size(), 1040u + 2u * 786432u);
  int32_t version, across, down, sector0;
  std::memcpy(&version, out.data() + 4, 4);
  std::memcpy(&across, out.data() + 8, 4);
  std::memcpy(&down, out.data() + 12, 4);
  std::memcpy(&sector0, out.data() + 16, 4);
  EXPECT_EQ(version, 256);
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 1);
  // The image is two tiles wide and centred from column 7, so column 0 falls on the second tile.
  EXPECT_EQ(sector0, 1);
  // Skips the 1040 bytes of header and table, then whole tiles, then rows of 512 texels of 3
  // bytes.
  auto texel = [&](int tile, int x, int y) { return out.data() + 1040 + tile * 786432 + (y * 512 + x) * 3; };
  EXPECT_EQ(static_cast<uint8_t>(texel(0, 7, 3)[0]), 7);   // red stays red
  EXPECT_EQ(static_cast<uint8_t>(texel(0, 7, 3)[1]), 3);   // row 3 from the top
  EXPECT_EQ(static_cast<uint8_t>(texel(0, 7, 3)[2]), 10);
  EXPECT_EQ(static_cast<uint8_t>(texel(1, 0, 0)[2]), 20);  // the second tile is the right half
}

TEST_F(FloorTextureTest, ADxt1ImportDecodesCloseToTheImage) {
  // Each channel changes slowly, so the few colours of a 4 x 4 block can follow it and a large
  // error would point to swapped channels or misplaced blocks.
  auto colour = [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x / 2);
    p[1] = static_cast<uint8_t>((x + y) / 4);
    p[2] = static_cast<uint8_t>(255 - y / 2);
  };
  Put("in.tga", Tga(512, 512, colour));
  FloorTextureImport import;
  ASSERT_TRUE(import.Begin(BLWString(u"in.tga"), BLWString(u"out.zft"), true));
  EXPECT_FLOAT_EQ(import.Step(), 1.0f);
  const std::string out = Get("out.zft");
  // One DXT1 tile: 128 * 128 blocks of 8 bytes.
  ASSERT_EQ(out.size(), 1040u + 131072u);
  std::vector<uint8_t> rgba(512 * 512 * 4);
  squish::DecompressImage(rgba.data(), 512, 512, out.data() + 1040, squish::kDxt1);
  double error = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      uint8_t want[3];
      colour(x, y, want);
      for (int ch = 0; ch < 3; ++ch) {
        const double d = rgba[(y * 512 + x) * 4 + ch] - want[ch];
        error += d * d;
      }
    }
  // The root mean square error over all channels, in steps of 0 to 255. The decoded alpha is left
  // out.
  EXPECT_LT(std::sqrt(error / (512.0 * 512.0 * 3.0)), 3.0);
}

TEST_F(FloorTextureTest, Dxt1BlocksDecodeWithLibsquish) {
  struct Case {
    const char* name;
    uint8_t texels[16][3];
  } cases[3];
  auto set = [](uint8_t* p, int r, int g, int b) {
    p[0] = static_cast<uint8_t>(r);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(b);
  };
  for (int t = 0; t < 16; ++t) {
    set(cases[0].texels[t], 200, 40, 90);
    // The left two columns are black and the right two white, both of which 5:6:5 holds exactly.
    const int v = (t % 4) < 2 ? 0 : 255;
    set(cases[1].texels[t], v, v, v);
    set(cases[2].texels[t], t * 17, t * 17, t * 17);
  }
  cases[0].name = "one colour";
  cases[1].name = "two colours";
  cases[2].name = "a ramp";
  // One colour within the 5:6:5 rounding, two exactly, a ramp no worse than
  // libsquish's best search.
  const double limit[3] = {4.0, 0.0, 255.0};
  for (int k = 0; k < 3; ++k) {
    uint8_t block[8], rgba[64];
    Dxt1Encoder::EncodeBlock(&cases[k].texels[0][0], block);
    squish::Decompress(rgba, block, squish::kDxt1);
    double worst = 0;
    for (int t = 0; t < 16; ++t)
      for (int ch = 0; ch < 3; ++ch) worst = std::max(worst, std::fabs(rgba[t * 4 + ch] - cases[k].texels[t][ch] * 1.0));
    EXPECT_LE(worst, limit[k]) << cases[k].name;
    uint8_t source[64], theirs[8], decoded[64];
    for (int t = 0; t < 16; ++t) {
      std::memcpy(source + t * 4, cases[k].texels[t], 3);
      // libsquish reads four bytes a texel; full alpha keeps it from treating the texels as
      // transparent.
      source[t * 4 + 3] = 255;
    }
    squish::Compress(source, theirs, squish::kDxt1 | squish::kColourClusterFit);
    squish::Decompress(decoded, theirs, squish::kDxt1);
    double ours = 0, best = 0;
    for (int t = 0; t < 16; ++t)
      for (int ch = 0; ch < 3; ++ch) {
        ours += std::pow(rgba[t * 4 + ch] - source[t * 4 + ch], 2.0);
        best += std::pow(decoded[t * 4 + ch] - source[t * 4 + ch], 2.0);
      }
    // The sum of squares may be a tenth above libsquish's. The added 16 leaves room for rounding
    // where its own error is near 0 and a share of it would allow nothing.
    EXPECT_LE(ours, best * 1.1 + 16.0) << cases[k].name;
    // In DXT1, index 3 means transparent when the first end point is not greater than the second,
    // so the encoder must order its end points or avoid that index.
    for (int t = 0; t < 16; ++t) EXPECT_EQ(rgba[t * 4 + 3], 255) << cases[k].name;  // index 3 never transparent
  }
}

}  // namespace
