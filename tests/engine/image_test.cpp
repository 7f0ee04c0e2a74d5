/*
 * Decodes small TGA, DDS and PNG fixtures into RGBA pixels and checks chosen ones, then does the
 * same through the engine's texture manager. The image tests feed bytes straight to Decode, some
 * of them patched or cut in memory and some made by the project's own writers, and look at the
 * picture or the error text. The texture tests go through Vision::TextureManager: they load or
 * create a texture, write a rectangle into it and read the pixels back. Most fixtures differ from
 * pixel to pixel, so a flipped row or a swapped channel shows as a wrong number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/io/visddsreader.h"
#include "engine/io/visimage.h"
#include "engine/io/vispngwriter.h"
#include "engine/io/vistgareader.h"
#include "enginetestenv.h"
#include "tests/support/files.h"

namespace {

// Turns the file's chars into uint8_t, so that decoding and patching work on values from 0 to 255.
std::vector<uint8_t> Load(const std::string& rel) {
  const std::string bytes = ReadFile(SourcePath("tests/engine/" + rel));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Rows run top down without padding, four bytes a pixel: in a picture 4 wide, (3, 1) starts at
// byte (1 * 4 + 3) * 4 = 28. Nothing checks the range, so x and y must lie inside a decoded
// picture. The pointer lasts until m_Pixels changes.
const uint8_t* Pixel(const VisImage_cl& img, int x, int y) { return &img.m_Pixels[(size_t(y) * img.m_iWidth + x) * 4]; }

// With the default tolerance of 0 the match must be exact; block-compressed and 16-bit pictures
// need some slack. The checks don't stop the test, so one wrong pixel reports each of its bad
// channels.
void ExpectPixel(const VisImage_cl& img, int x, int y, int r, int g, int b, int a, int tol = 0) {
  const uint8_t* p = Pixel(img, x, y);
  EXPECT_NEAR(p[0], r, tol) << x << "," << y;
  EXPECT_NEAR(p[1], g, tol) << x << "," << y;
  EXPECT_NEAR(p[2], b, tol) << x << "," << y;
  EXPECT_NEAR(p[3], a, tol) << x << "," << y;
}

// The corpus pictures hold pixel (x, y) = (60x, 60y, 100) unless said otherwise.
TEST(VisImage, TgaRowsComeOutTopDownWhateverTheFileOrigin) {
  for (const char* name : {"fuzz/tga/rgb24_bottomup.tga", "fuzz/tga/rgba32_topleft.tga", "fuzz/tga/rle24.tga"}) {
    std::vector<uint8_t> data = Load(name);
    VisImage_cl img;
    std::string err;
    ASSERT_TRUE(img.Decode(data.data(), data.size(), name, err)) << name << ": " << err;
    ASSERT_EQ(img.m_iWidth, 4);
    ASSERT_EQ(img.m_iHeight, 4);
    // Red 0 against blue 100 tells the channel order: TGA stores blue first, and without the swap
    // these two would change places.
    ExpectPixel(img, 0, 0, 0, 0, 100, 255);
    ExpectPixel(img, 3, 1, 180, 60, 100, 255);
    // Row 3 tells the row order: upside down, it would show row 0 and green would be 0, not 180.
    ExpectPixel(img, 2, 3, 120, 180, 100, 255);
  }
}

TEST(VisImage, TgaGreyAndColourMapped) {
  std::vector<uint8_t> data = Load("fuzz/tga/gray8.tga");
  VisImage_cl img;
  std::string err;
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "gray8.tga", err)) << err;
  ExpectPixel(img, 2, 1, 121, 121, 121, 255);
  // The same image object is decoded into again, so the second picture must fully replace the
  // first.
  data = Load("fuzz/tga/mapped8.tga");
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "mapped8.tga", err)) << err;
  ExpectPixel(img, 0, 0, 255, 0, 0, 255);
  ExpectPixel(img, 1, 0, 0, 255, 0, 255);
  ExpectPixel(img, 1, 1, 0, 0, 255, 255);
}

TEST(VisImage, DdsFormats) {
  std::string err;
  VisImage_cl img;
  std::vector<uint8_t> data = Load("fuzz/dds/rgba32_4x4.dds");
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "x.dds", err)) << err;
  ExpectPixel(img, 3, 2, 180, 120, 100, 255);
  data = Load("fuzz/dds/rgb565_4x4.dds");
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "x.dds", err)) << err;
  // Five bits step by 255 / 31, about 8.2, so rounding to the nearest step moves a channel by
  // about 4 at most, within the tolerance of 5.
  ExpectPixel(img, 3, 2, 180, 120, 100, 255, 5);  // 5/6/5 bits
  data = Load("fuzz/dds/lum8_4x4.dds");
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "x.dds", err)) << err;
  ExpectPixel(img, 2, 3, 103, 103, 103, 255);
  data = Load("fuzz/dds/dxt1_8x8.dds");
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "x.dds", err)) << err;
  // The three pixels lie in different 4 x 4 blocks. With two blocks a row, (0, 0), (4, 0) and (4,
  // 4) fall in blocks 0, 1 and 3, which catches blocks laid out in the wrong order.
  ExpectPixel(img, 0, 0, 220, 40, 30, 255, 8);
  ExpectPixel(img, 4, 0, 240, 240, 240, 255, 8);
  ExpectPixel(img, 4, 4, 220, 40, 30, 255, 8);
  EXPECT_FALSE(img.HasAlpha());
  data = Load("fuzz/dds/dxt5_6x6.dds");  // not a multiple of the block size
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "x.dds", err)) << err;
  ASSERT_EQ(img.m_iWidth, 6);
  // Six pixels need two blocks each way. Pixel (5, 5) is texel (1, 1) of the last block, whose
  // columns and rows from 2 on lie outside the picture and must be dropped.
  ExpectPixel(img, 5, 5, 10, 200, 30, 128, 8);
  EXPECT_TRUE(img.HasAlpha());
}

TEST(VisImage, PngFixtureAndOurOwnEncoderAgree) {
  std::vector<uint8_t> data = Load("data/mask.png");
  VisImage_cl img;
  std::string err;
  ASSERT_TRUE(img.Decode(data.data(), data.size(), "mask.png", err)) << err;
  ASSERT_EQ(img.m_iWidth, 64);
  ASSERT_EQ(img.m_iHeight, 32);
  ExpectPixel(img, 10, 5, 70, 80, 190, 200);
  // PNG loses nothing, so the whole pixel buffer must come back equal, alpha included.
  std::vector<uint8_t> png = VisPNGWriter::Encode(img.m_Pixels.data(), 64, 32, 4);
  VisImage_cl again;
  ASSERT_TRUE(again.Decode(png.data(), png.size(), "again.png", err)) << err;
  EXPECT_EQ(again.m_Pixels, img.m_Pixels);
}

TEST(VisImage, TgaWriterRoundTrips) {
  const uint8_t rgb[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (bool bottomUp : {false, true}) {
    std::vector<uint8_t> tga = VisTGAReader::Write(rgb, 2, 2, 3, bottomUp);
    // The TGA header takes 18 bytes and the pixels 2 * 2 * 3 = 12. Byte 2 is the image type, 2 for
    // uncompressed true colour, and byte 16 the bits per pixel.
    ASSERT_EQ(tga.size(), 18u + 12u);
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(tga[16], 24);
    VisImage_cl img;
    std::string err;
    ASSERT_TRUE(img.Decode(tga.data(), tga.size(), "w.tga", err)) << err;
    // Bottom-up files keep their rows in file order, so the first given row ends at the bottom.
    const int firstRow = bottomUp ? 1 : 0;
    ExpectPixel(img, 0, firstRow, 1, 2, 3, 255);
    ExpectPixel(img, 1, 1 - firstRow, 10, 11, 12, 255);
  }
}

// Damaged pictures: a clear reason, an empty image, no crash.
TEST(VisImage, DamagedPicturesAreRefused) {
  std::vector<uint8_t> dds = Load("fuzz/dds/dxt1_8x8.dds");
  std::vector<uint8_t> tga = Load("fuzz/tga/rgb24_bottomup.tga");
  // Takes the picture by value, so each patch starts from the intact fixture. The bytes overwrite
  // what is there and never lengthen it: at plus their count must stay within the vector.
  auto with = [](std::vector<uint8_t> v, size_t at, std::vector<uint8_t> bytes) {
    std::memcpy(&v[at], bytes.data(), bytes.size());
    return v;
  };
  // Patch offsets count from the start of the file, so for DDS they include the 4-byte magic:
  // height at 12, width at 16. Numbers are little-endian: ff ff ff 7f is a height of 2147483647.
  // The reason is a piece of text that the error must contain.
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* name;
    const char* reason;
  } cases[] = {
      {"empty", {}, "x.tga", "empty"},
      {"dds header cut", std::vector<uint8_t>(dds.begin(), dds.begin() + 60), "x.dds", "truncated"},
      {"dds blocks cut", std::vector<uint8_t>(dds.begin(), dds.end() - 1), "x.dds", "truncated"},
      {"dds huge", with(dds, 12, {0xff, 0xff, 0xff, 0x7f}), "x.dds", "out of range"},
      {"dds zero width", with(dds, 16, {0, 0, 0, 0}), "x.dds", "out of range"},
      {"dds bad header size", with(dds, 4, {1, 0, 0, 0}), "x.dds", "damaged"},
      {"dds unknown compression", with(dds, 84, {'A', 'T', 'I', '2'}), "x.dds", "not supported"},
      {"dds cube map", with(dds, 112, {0, 2, 0, 0}), "x.dds", "not supported"},
      {"tga header cut", std::vector<uint8_t>(tga.begin(), tga.begin() + 10), "x.tga", "truncated"},
      {"tga pixels cut", std::vector<uint8_t>(tga.begin(), tga.end() - 5), "x.tga", "truncated"},
      {"tga type", with(tga, 2, {7}), "x.tga", "not supported"},
      {"tga bits", with(tga, 16, {12}), "x.tga", "not supported"},
      {"tga zero height", with(tga, 14, {0, 0}), "x.tga", "out of range"},
      {"png garbage", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3}, "x.png", "PNG"},
  };
  for (const Case& c : cases) {
    VisImage_cl img;
    img.m_iWidth = 5;  // must be cleared
    std::string err;
    // The empty case passes size 0 with a pointer that may be null.
    EXPECT_FALSE(img.Decode(c.data.data(), c.data.size(), c.name, err)) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_FALSE(img.IsValid()) << c.what;
    EXPECT_TRUE(img.m_Pixels.empty()) << c.what;
  }
}

class TextureTest : public EngineTest {};

TEST_F(TextureTest, ColourMapsCanBeReadAndUpdated) {
  VTextureObject* tex = Vision::TextureManager.Load2DTexture("ground.tga");
  ASSERT_NE(tex, nullptr);
  // The pointers are compared, not the pictures: names differing only in letter case must give one
  // object.
  EXPECT_EQ(Vision::TextureManager.Load2DTexture("GROUND.TGA"), tex);  // shared by name
  EXPECT_EQ(tex->GetTextureWidth(), 64);
  std::vector<uint8_t> px;
  ASSERT_TRUE(Vision::TextureManager.GetColorMapData(tex, px));
  ASSERT_EQ(px.size(), 64u * 64u * 4u);
  EXPECT_EQ(px[0], 70);  // green checker square at the top left
  const unsigned int before = tex->GetVersion();

  // One red and one blue texel, put at (62, 63) and (63, 63). The rectangle ends exactly at the
  // right and bottom edges, 62 + 2 = 64 and 63 + 1 = 64, the furthest that still fits.
  const uint8_t rgb[2 * 1 * 3] = {255, 0, 0, 0, 0, 255};
  VisColorMapUpdate_t u;
  u.m_pData = rgb;
  u.m_iFormat = VIS_COLORMAP_RGB8;
  u.m_iX = 62;
  u.m_iY = 63;
  u.m_iWidth = 2;
  u.m_iHeight = 1;
  ASSERT_TRUE(Vision::TextureManager.UpdateColorMap(tex, u));
  EXPECT_NE(tex->GetVersion(), before);  // the backend uploads it again
  ASSERT_TRUE(Vision::TextureManager.GetColorMapData(tex, px));
  // The last texel of the texture, bytes 16380 to 16383 of 16384. It must hold the second source
  // texel, the blue one.
  const uint8_t* p = &px[(63 * 64 + 63) * 4];
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[2], 255);
  // Rectangles that do not lie inside are refused and change nothing.
  for (auto [x, y, w, h] : {std::tuple{63, 63, 2, 1}, {-1, 0, 1, 1}, {0, 0, 0, 1}, {0, 64, 1, 1}}) {
    // In turn: 63 + 2 = 65 runs past the right edge, x is negative, the width is zero, and row 64
    // is the first one below the texture.
    u.m_iX = x, u.m_iY = y, u.m_iWidth = w, u.m_iHeight = h;
    EXPECT_FALSE(Vision::TextureManager.UpdateColorMap(tex, u)) << x << "," << y;
  }
}

// A grey region becomes grey, grey, grey and 255 texel by texel, on rows of whole sixteens and of
// the rest, and nothing beside it changes.
TEST_F(TextureTest, AGreyRegionWritesEachTexelOpaqueGreyAndNothingBeside) {
  VTextureObject* tex = Vision::TextureManager.CreateEmpty("grey", 64, 8);
  ASSERT_NE(tex, nullptr);
  // Widths 1 and 15 are all rest, 16 is one whole run, and 37 is two runs and a rest of 5.
  for (const int width : {1, 15, 16, 37}) {
    SCOPED_TRACE(width);
    // A copy, since the update changes the texture's pixels. Later widths start from what the
    // earlier ones left, so the surroundings are not always zero.
    const std::vector<uint8_t> before = tex->GetPixels();
    std::vector<uint8_t> grey(size_t(width) * 3);
    // Neighbours differ by 37 modulo 256, so a texel taken from the next place shows. Adding the
    // width changes the pattern from pass to pass, so old contents don't pass for new.
    for (size_t k = 0; k < grey.size(); ++k) grey[k] = uint8_t(k * 37 + size_t(width));
    VisColorMapUpdate_t u;
    u.m_pData = grey.data();
    u.m_iFormat = VIS_COLORMAP_L8;
    u.m_iX = 5;
    u.m_iY = 2;
    u.m_iWidth = width;
    u.m_iHeight = 3;
    ASSERT_TRUE(Vision::TextureManager.UpdateColorMap(tex, u));
    const std::vector<uint8_t>& px = tex->GetPixels();
    ASSERT_EQ(px.size(), before.size());
    // Mismatches are counted, so a failure gives one number instead of up to 64 * 8 * 4 = 2048
    // messages.
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 64; ++x) {
        const size_t at = (size_t(y) * 64 + size_t(x)) * 4;
        const bool inside = x >= 5 && x < 5 + width && y >= 2 && y < 5;
        // Source rows are packed, width bytes each. At width 16, texel (6, 3) reads grey[1 * 16 +
        // 1], which holds 17 * 37 + 16 = 645, stored as 133.
        const uint8_t g = inside ? grey[size_t(y - 2) * size_t(width) + size_t(x - 5)] : 0;
        for (int k = 0; k < 4; ++k) {
          const uint8_t expected = inside ? (k < 3 ? g : 255) : before[at + size_t(k)];
          wrong += px[at + size_t(k)] != expected ? 1 : 0;
        }
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(TextureTest, MissingOrDamagedTexturesGiveNullAndAMessage) {
  EXPECT_EQ(Vision::TextureManager.Load2DTexture("missing.dds"), nullptr);
  EXPECT_TRUE(msgs.AnyErrorContains("missing.dds"));
  EXPECT_EQ(Vision::TextureManager.Load2DTexture("box.v3o"), nullptr);  // not a picture
  // The messages pile up over both loads, so each check looks for its own file name.
  EXPECT_TRUE(msgs.AnyErrorContains("box.v3o"));
  // Failed loads are not kept: the name is tried again next time.
  EXPECT_EQ(Vision::TextureManager.FindResource("missing.dds"), nullptr);
}

// The stream texture of the water jets is named without an extension.
TEST_F(TextureTest, ANameWithoutExtensionIsTriedAsItIsThenAsDdsThenAsTga) {
  VTextureObject* box = Vision::TextureManager.Load2DTexture("box");  // box.dds
  ASSERT_NE(box, nullptr);
  // Widths are compared, so it doesn't matter whether the two names share one object.
  EXPECT_EQ(box->GetTextureWidth(), Vision::TextureManager.Load2DTexture("box.dds")->GetTextureWidth());
  VTextureObject* ground = Vision::TextureManager.Load2DTexture("ground");  // no ground.dds: ground.tga
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->GetTextureWidth(), 64);
  // Other extensions are not guessed, and a name with an extension is taken as written.
  EXPECT_EQ(Vision::TextureManager.Load2DTexture("mask"), nullptr);
  // ground.tga is already loaded here and still must not answer to this name.
  EXPECT_EQ(Vision::TextureManager.Load2DTexture("ground.dds"), nullptr);
}

TEST_F(TextureTest, CreatedTexturesAndFileBuffers) {
  VTextureObject* tex = Vision::TextureManager.CreateEmpty("heights", 8, 4);
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->IsCreated());
  EXPECT_EQ(Vision::TextureManager.CreateEmpty("heights", 8, 4), tex);
  // A zero width is refused even though a texture of this name exists.
  EXPECT_EQ(Vision::TextureManager.CreateEmpty("heights", 0, 4), nullptr);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(Vision::TextureManager.LoadTextureFileToBuffer("mask.png", rgba, w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(Vision::TextureManager.FindResource("mask.png"), nullptr);  // no texture kept
}

// A made texture reads as zeros of its full size, whether a region written into it or a read of
// its pixels touches it first.
TEST_F(TextureTest, CreatedTexturesReadAsZerosWhereNothingWasWritten) {
  VTextureObject* written = Vision::TextureManager.CreateEmpty("written", 8, 4);
  ASSERT_NE(written, nullptr);
  // Asked before anything is written: a made texture counts as having alpha from the start.
  EXPECT_TRUE(written->HasAlpha());
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  VisColorMapUpdate_t update;
  update.m_iX = 4;
  update.m_iY = 0;
  update.m_iWidth = 4;
  update.m_iHeight = 4;
  update.m_iFormat = VIS_COLORMAP_RGBA8;
  update.m_pData = white.data();
  ASSERT_TRUE(Vision::TextureManager.UpdateColorMap(written, update));
  const std::vector<uint8_t>& px = written->GetPixels();
  ASSERT_EQ(px.size(), 8u * 4u * 4u);
  // White went into the right half only, so alpha is 0 up to column 3 and 255 from column 4.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(px[(size_t(y) * 8 + x) * 4 + 3], x < 4 ? 0 : 255) << x << "," << y;

  // Here GetPixels is the first to touch the pixels, with no write before it. It must give all 3 *
  // 5 * 4 = 60 zero bytes.
  VTextureObject* read = Vision::TextureManager.CreateEmpty("read", 3, 5);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPixels(), std::vector<uint8_t>(3 * 5 * 4, 0));
  std::vector<uint8_t> copy;
  ASSERT_TRUE(Vision::TextureManager.GetColorMapData(read, copy));
  EXPECT_EQ(copy, std::vector<uint8_t>(3 * 5 * 4, 0));
}

}  // namespace
