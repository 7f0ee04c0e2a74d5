// The voice grid overlay: the strip's indices, the mesh over the terrain from the scene's
// settings, the cells' centres, widths and label textures, and rebuilds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/vismeshbuffer.h"
#include "tests/world/areafixture.h"
#include "world/escene.h"
#include "world/voicegridoverlay.h"

namespace {

// Checks the voice grid overlay by its index and label functions, which need no scene, and by
// building it from gScene's settings and reading the mesh back. The settings are written first,
// then Build takes them, then cells and buffer are read. Vertex stands for one vertex as it lies
// in the buffer, 12 + 4 + 8 = 24 bytes, so its fields must keep the buffer's order and sizes.
struct Vertex {
  float x, y, z;
  uint8_t colour[4];
  float u, v;
};

class VoiceGridTest : public AreaFixture {
 protected:
  VoiceGridOverlay& Grid() { return *gScene->GetVoiceGrid(); }
  // Copies the vertices while the buffer is locked and unlocks it before returning, so the
  // caller's vector is independent of later rebuilds.
  std::vector<Vertex> Vertices() {
    VisMeshBuffer_cl* buffer = Grid().GetMeshBuffer();
    std::vector<Vertex> out(static_cast<size_t>(buffer->GetVertexCount()));
    std::memcpy(out.data(), buffer->LockVertices(), out.size() * sizeof(Vertex));
    buffer->UnLockVertices();
    return out;
  }
};

TEST(VoiceGridStrip, TheStripJoinsItsRowsByRepeatedIndices) {
  // A row of c cells takes 2 * (c + 1) indices and each join between rows adds 2, in sum 2 * rows
  // * (c + 2) - 2; here 52 * 28 - 2 = 1454.
  EXPECT_EQ(VoiceGridOverlay::StripIndices(26, 26).size(), 1454u);
  struct Case {
    int columns, rows;
    std::vector<uint16_t> indices;
  };
  // In the 1 x 2 case the join repeats the 3 that ends one row and the 2 that starts the next.
  // Triangles across it have two equal corners, so they cover no area.
  const Case cases[] = {
      {1, 1, {0, 2, 1, 3}},
      {2, 1, {0, 3, 1, 4, 2, 5}},
      {1, 2, {0, 2, 1, 3, 3, 2, 2, 4, 3, 5}},
      {0, 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceGridOverlay::StripIndices(c.columns, c.rows), c.indices) << c.columns << " x " << c.rows;
    if (c.columns > 0) {
      EXPECT_EQ(VoiceGridOverlay::StripIndices(c.columns, c.rows).size(), size_t(2 * c.rows * (c.columns + 2) - 2));
    }
  }
}

TEST(VoiceGridStrip, TheLabelsNameTheLetterAndTheRowsDigits) {
  EXPECT_EQ(VoiceGridCell::LetterTexture(0), BLWString(u"mod:Textures/letter1.dds"));
  EXPECT_EQ(VoiceGridCell::LetterTexture(25), BLWString(u"mod:Textures/letter26.dds"));
  struct Case {
    int row;
    int digits;
    const char16_t* first;
    const char16_t* second;
  };
  // A label shows row + 1, its digits counted from the left: row 18 reads 19, so digit 0 is 1 and
  // digit 1 is 9.
  const Case cases[] = {{0, 1, u"mod:Textures/number1.dds", nullptr},
                        {8, 1, u"mod:Textures/number9.dds", nullptr},
                        {9, 2, u"mod:Textures/number1.dds", u"mod:Textures/number0.dds"},
                        {18, 2, u"mod:Textures/number1.dds", u"mod:Textures/number9.dds"},
                        {19, 2, u"mod:Textures/number2.dds", u"mod:Textures/number0.dds"},
                        {25, 2, u"mod:Textures/number2.dds", u"mod:Textures/number6.dds"}};
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceGridCell::DigitCount(c.row), c.digits) << c.row;
    EXPECT_EQ(VoiceGridCell::DigitTexture(c.row, 0), BLWString(c.first)) << c.row;
    if (c.second != nullptr) {
      EXPECT_EQ(VoiceGridCell::DigitTexture(c.row, 1), BLWString(c.second)) << c.row;
    }
  }
  EXPECT_EQ(VoiceGridOverlay::LetterWidth(0), 40);
  EXPECT_EQ(VoiceGridOverlay::LetterWidth(13), 64);
  EXPECT_EQ(VoiceGridOverlay::LetterWidth(25), 33);
}

TEST_F(VoiceGridTest, TheDefaultGridIs27By27VerticesOverTheTerrain) {
  gScene->mVoiceGridOrigin[0] = -1000.0f;
  gScene->mVoiceGridOrigin[1] = 500.0f;
  ASSERT_TRUE(Grid().Build(*gScene));
  VisMeshBuffer_cl* buffer = Grid().GetMeshBuffer();
  EXPECT_EQ(buffer->GetIndexCount(), 1454);
  EXPECT_EQ(buffer->GetPrimitiveType(), VIS_MB_INDEXEDTRIANGLESTRIP);
  const std::vector<Vertex> vertices = Vertices();
  ASSERT_EQ(vertices.size(), 729u);
  // Line 2, column 3: the texture alternates along the line and from line to line.
  const Vertex& v = vertices[2 * 27 + 3];
  EXPECT_FLOAT_EQ(v.x, 3 * 1200.0f - 1000.0f);
  EXPECT_FLOAT_EQ(v.y, 2 * 1200.0f + 500.0f);
  EXPECT_FLOAT_EQ(v.z, gScene->GetSceneGrid().GetTerrainHeight(v.x, v.y));
  EXPECT_EQ(v.u, 1.0f);
  EXPECT_EQ(v.v, 0.0f);
  EXPECT_EQ(vertices[0].u, 0.0f);
  EXPECT_EQ(vertices[27].v, 1.0f);
  for (uint8_t c : v.colour) EXPECT_EQ(c, 255);
  const VoiceGridCell& cell = Grid().GetCell(4, 2);
  // GetCell takes the row first, and rows run along y. Row 4, column 2 starts at (1400, 5300), so
  // its centre is (2000, 5900).
  EXPECT_FLOAT_EQ(cell.centre.x, 2 * 1200.0f - 1000.0f + 600.0f);
  EXPECT_FLOAT_EQ(cell.centre.y, 4 * 1200.0f + 500.0f + 600.0f);
  EXPECT_EQ(cell.width, 52);
  EXPECT_TRUE(Grid().AreLabelsBuilt());
}

TEST_F(VoiceGridTest, ARebuildKeepsTheLabelsAndTakesTheNewSettings) {
  ASSERT_TRUE(Grid().Build(*gScene));
  // Row 9 is labelled 10, so it has a second digit, and it lies outside the 3 rows of the second
  // build.
  const VoiceGridCell& cell = Grid().GetCell(9, 0);
  ScreenIconQuad* letter = cell.letter;
  ScreenIconQuad* secondDigit = cell.digits[1];
  ASSERT_NE(letter, nullptr);
  ASSERT_NE(secondDigit, nullptr);
  EXPECT_EQ(Grid().GetCell(0, 0).digits[1], nullptr);  // one digit in rows 1 to 9
  gScene->mVoiceGridCell = 500.0f;
  gScene->mVoiceGridColumns = 4;
  gScene->mVoiceGridRows = 3;
  ASSERT_TRUE(Grid().Build(*gScene));
  EXPECT_EQ(Grid().GetMeshBuffer()->GetVertexCount(), 20);
  EXPECT_EQ(Grid().GetMeshBuffer()->GetIndexCount(), 2 * 3 * 6 - 2);
  EXPECT_EQ(cell.letter, letter);
  EXPECT_EQ(cell.digits[1], secondDigit);
  EXPECT_FLOAT_EQ(cell.centre.y, 9 * 500.0f + 250.0f);  // all 26 x 26 cells, whatever the settings
}

TEST_F(VoiceGridTest, SettingsNoMeshCanBeMadeOfEmptyTheMesh) {
  // This build succeeds so that the first refused one has a mesh to empty.
  ASSERT_TRUE(Grid().Build(*gScene));
  struct Case {
    int columns, rows;
    float cell;
  };
  // NaN has its own case because every ordered comparison with it is false: a plain test for cell
  // <= 0 would let it through.
  for (const Case& c : {Case{0, 26, 1200.0f}, Case{26, -1, 1200.0f}, Case{1000, 26, 1200.0f}, Case{26, 26, 0.0f},
                        Case{26, 26, std::nanf("")}}) {
    gScene->mVoiceGridColumns = c.columns;
    gScene->mVoiceGridRows = c.rows;
    gScene->mVoiceGridCell = c.cell;
    console.printed.clear();
    EXPECT_FALSE(Grid().Build(*gScene)) << c.columns << " " << c.rows << " " << c.cell;
    EXPECT_TRUE(console.Mentions("?The voice grid")) << c.columns;
    EXPECT_EQ(Grid().GetMeshBuffer()->GetVertexCount(), 0);
    EXPECT_EQ(Grid().GetMeshBuffer()->GetIndexCount(), 0);
  }
}

}  // namespace
