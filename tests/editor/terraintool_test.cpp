// The terrain tool: dabs of each mode at the map's edges and in the middle, clamping, the height
// blocks' clipping and wrapping, the script modes, the brush weights, the heightmap import, and a
// stroke undone and redone as one batch that the engine's terrain and the scene's vertices follow.
#include "editor/terraintool.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/terrainbrush.h"
#include "editor/terraindialog.h"
#include "editor/terraineditcommand.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visheightfield.h"
#include "tests/editor/editorfixture.h"

namespace {

using Strings = std::vector<std::string>;
constexpr const char* kWhite = "mod:/Textures/Brushes/white3.tga";
constexpr const char* kRadial = "mod:/Textures/Brushes/radial64.tga";

class TerrainToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    tool = gEditor->GetTerrainTool();
    ASSERT_NE(tool, nullptr);
    dialog = &tool->GetTerrainDialog();
    W = gScene->mColorMapWidth;
    H = gScene->mColorMapHeight;
    ASSERT_EQ(W, 513);
    ASSERT_EQ(H, 513);
    Fill(EScene::kFlatTexel);
  }
  void Fill(uint16_t value) { std::fill(gScene->mColorMap.begin(), gScene->mColorMap.end(), value); }
  uint16_t& At(int i, int j) { return gScene->mColorMap[size_t(j) * size_t(W) + size_t(i)]; }
  // The cells that differ from the value, as a bounding rectangle (left, top, right, bottom) and
  // their count.
  struct Changed {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  };
  Changed ChangedFrom(uint16_t value) {
    Changed c;
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i)
        if (At(i, j) != value) {
          c.left = std::min(c.left, i);
          c.top = std::min(c.top, j);
          c.right = std::max(c.right, i);
          c.bottom = std::max(c.bottom, j);
          ++c.count;
        }
    return c;
  }
  void Brush(int mode, const char* key, int strength, int size) {
    dialog->SetMode(mode);
    ASSERT_TRUE(dialog->SetBrush(BLString(key)));
    dialog->SetStrength(strength);
    dialog->SetSize(size);
  }
  Strings UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }

  TerrainTool* tool = nullptr;
  TerrainDialog* dialog = nullptr;
  int W = 0, H = 0;
};

TEST_F(TerrainToolTest, DabsCoverTheirCellsAndNeverTheLastRowOrColumn) {
  struct Case {
    const char* name;
    int x, y, size;
    int left, top, right, bottom;  // the changed cells, inclusive; right -1 for none
  };
  const Case cases[] = {
      {"size 1: one cell", 100, 200, 1, 100, 200, 100, 200},
      {"size 2: 2 x 2 from one up and left", 100, 200, 2, 99, 199, 100, 200},
      {"size 11 in the middle", 100, 200, 11, 95, 195, 105, 205},
      {"size 11 on column 0", 0, 200, 11, 0, 195, 5, 205},
      {"size 11 on row 0", 300, 0, 11, 295, 0, 305, 5},
      {"size 11 at the south-east corner", 512, 512, 11, 507, 507, 511, 511},
      {"size 1 on the last column", 512, 100, 1, 0, 0, -1, 0},
      {"size 1 on the last row", 100, 512, 1, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(EScene::kFlatTexel);
    Brush(TerrainDialog::kRaise, kWhite, 1000, c.size);
    tool->PaintDab(c.x, c.y);
    const Changed changed = ChangedFrom(EScene::kFlatTexel);
    if (c.right < 0) {
      EXPECT_EQ(changed.count, 0);
      continue;
    }
    EXPECT_EQ(changed.left, c.left);
    EXPECT_EQ(changed.top, c.top);
    EXPECT_EQ(changed.right, c.right);
    EXPECT_EQ(changed.bottom, c.bottom);
    EXPECT_EQ(changed.count, (c.right - c.left + 1) * (c.bottom - c.top + 1)) << "a white brush fills its cells";
    EXPECT_EQ(At(c.left, c.top), EScene::kFlatTexel + 1000);
  }
  // Every dab recorded one command; the empty one is 0 x 0.
  const Strings names = UndoNames();
  ASSERT_EQ(names.size(), std::size(cases));
  EXPECT_EQ(names[0], "Edit terrain: 100 200 1 1");
  EXPECT_EQ(names[6], "Edit terrain: 512 100 0 1");
}

TEST_F(TerrainToolTest, TheBrushIsShiftedAtTheEdgeNotCut) {
  Brush(TerrainDialog::kRaise, kRadial, 10000, 11);
  tool->PaintDab(0, 200);
  // Column 0 takes the brush's rim, column 5 its middle.
  const int rim = At(0, 200) - EScene::kFlatTexel, middle = At(5, 200) - EScene::kFlatTexel;
  EXPECT_GT(middle, 5000);
  EXPECT_LT(rim, middle / 2);
}

TEST_F(TerrainToolTest, ModesClampAndSetAndSoftenKeepTheBorder) {
  struct Case {
    const char* name;
    int mode;
    uint16_t before;
    int strength;
    uint16_t after;
  };
  const Case cases[] = {
      {"raise clamps at 65535", TerrainDialog::kRaise, 65000, 1000, 65535},
      {"lower clamps at 0", TerrainDialog::kLower, 100, 300, 0},
      {"set with white sets the strength", TerrainDialog::kSet, 123, 20000, 20000},
      {"lower by its strength", TerrainDialog::kLower, 20000, 300, 19700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.before);
    Brush(c.mode, kWhite, c.strength, 5);
    tool->PaintDab(50, 60);
    EXPECT_EQ(At(50, 60), c.after);
    EXPECT_EQ(At(48, 58), c.after);
    EXPECT_EQ(At(47, 60), c.before) << "outside the dab";
  }
  // Soften on a 5 x 5 dab in the corner: a spike spreads, row 0 and column 0 stay.
  Fill(EScene::kFlatTexel);
  At(1, 1) = 40000;
  At(0, 0) = 30000;
  Brush(TerrainDialog::kSoften, kWhite, 65535, 5);
  tool->PaintDab(0, 0);
  EXPECT_EQ(At(0, 0), 30000);
  EXPECT_EQ(At(0, 2), EScene::kFlatTexel);
  EXPECT_EQ(At(2, 0), EScene::kFlatTexel);
  EXPECT_LT(At(1, 1), 40000);
  EXPECT_GT(At(1, 1), EScene::kFlatTexel);
  EXPECT_GT(At(2, 2), EScene::kFlatTexel) << "the softened (1, 1) spreads on";
  // The soften dab of a corner starts at (1, 1).
  EXPECT_EQ(UndoNames().back(), "Edit terrain: 1 1 2 2");
  // Soften on the last column changes nothing there.
  Fill(EScene::kFlatTexel);
  At(511, 100) = 50000;
  tool->PaintDab(512, 100);
  EXPECT_EQ(At(512, 100), EScene::kFlatTexel);
  EXPECT_EQ(At(512, 99), EScene::kFlatTexel);
}

// Every sample of a raise, lower or set dab on uneven ground is what the brush's bilinear weight
// times the strength makes of it, worked out here sample by sample: dab sizes whose rows end on
// every remainder of four columns, at the corners and in the middle, a dab stretching its brush's
// last column over several of its own, weights that clamp at both ends.
TEST_F(TerrainToolTest, DabSamplesAreTheBrushsBilinearWeightsTimesTheStrength) {
  struct Case {
    const char* name;
    int mode;
    const char* brush;
    int strength, size, x, y;
  };
  const Case cases[] = {
      {"raise 16 in the middle", TerrainDialog::kRaise, kRadial, 777, 16, 256, 256},
      {"raise 17 at the north-west corner", TerrainDialog::kRaise, kRadial, 65535, 17, 3, 2},
      {"lower 18 at the south-east corner", TerrainDialog::kLower, kRadial, 40000, 18, 510, 511},
      {"lower 19 on a 32-bit brush", TerrainDialog::kLower, "mod:/Textures/Brushes/radial16_32bit.tga", 1234, 19, 100,
       400},
      {"set 130, larger than the brush", TerrainDialog::kSet, kRadial, 50000, 130, 200, 300},
      {"set 5 of a 5 x 5 brush", TerrainDialog::kSet, "mod:/Textures/Brushes/radial5.tga", 65535, 5, 40, 41},
      {"raise 40 of a 5 x 5 brush, its last column under the last eight", TerrainDialog::kRaise,
       "mod:/Textures/Brushes/radial5.tga", 9000, 40, 300, 100},
      {"raise 1", TerrainDialog::kRaise, kRadial, 30000, 1, 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Uneven ground reaching both ends of the range.
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i) At(i, j) = uint16_t((i * 7919 + j * 104729) % 65536);
    Brush(c.mode, c.brush, c.strength, c.size);
    const TerrainBrush& brush = *dialog->GetBrush();
    std::vector<uint16_t> expected = gScene->mColorMap;
    const int n = c.size;
    const int left = std::max(c.x - n / 2, 0), top = std::max(c.y - n / 2, 0);
    const int right = std::min(c.x + n / 2 + n % 2, W - 1), bottom = std::min(c.y + n / 2 + n % 2, H - 1);
    const float xs = float(brush.width) / float(n + 1), ys = float(brush.height) / float(n + 1);
    for (int j = top; j < bottom; ++j)
      for (int i = left; i < right; ++i) {
        const float u = float(i - left) * xs, v = float(j - top) * ys;
        const int i0 = std::min(int(u), brush.width - 1), j0 = std::min(int(v), brush.height - 1);
        const int i1 = std::min(i0 + 1, brush.width - 1), j1 = std::min(j0 + 1, brush.height - 1);
        const float fu = u - float(i0), fv = v - float(j0);
        const float w = (1.0f - fv) * (brush.Weight(i1, j0) * fu + brush.Weight(i0, j0) * (1.0f - fu)) +
                        fv * (brush.Weight(i1, j1) * fu + brush.Weight(i0, j1) * (1.0f - fu));
        const int amount = int(w * float(c.strength));
        uint16_t& sample = expected[size_t(j) * size_t(W) + size_t(i)];
        const int value = c.mode == TerrainDialog::kRaise   ? sample + amount
                          : c.mode == TerrainDialog::kLower ? sample - amount
                                                            : amount;
        sample = uint16_t(std::clamp(value, 0, 65535));
      }
    tool->PaintDab(c.x, c.y);
    int differing = 0;
    for (size_t k = 0; k < expected.size(); ++k) differing += expected[k] != gScene->mColorMap[k] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(TerrainToolTest, HeightBlocksAreClippedAtEveryEdgeAndAddWraps) {
  std::vector<int16_t> values(15);
  for (int k = 0; k < 15; ++k) values[size_t(k)] = int16_t(1000 + k);
  // y = -2, h = 5, w = 3: source rows 2..4 land in rows 0..2.
  tool->ApplyHeightBlock(10, -2, 3, 5, values.data(), values.size(), TerrainTool::kCopy);
  EXPECT_EQ(At(10, 0), 1006);
  EXPECT_EQ(At(12, 2), 1014);
  EXPECT_EQ(At(10, 3), EScene::kFlatTexel);
  // x = -1: the first column of each row is skipped.
  Fill(EScene::kFlatTexel);
  tool->ApplyHeightBlock(-1, 100, 3, 5, values.data(), values.size(), TerrainTool::kCopy);
  EXPECT_EQ(At(0, 100), 1001);
  EXPECT_EQ(At(1, 104), 1014);
  EXPECT_EQ(At(2, 100), EScene::kFlatTexel);
  // Beyond the east edge a copy stops at the row's end; the next row is untouched.
  Fill(EScene::kFlatTexel);
  tool->ApplyHeightBlock(W - 2, 200, 5, 3, values.data(), values.size(), TerrainTool::kCopy);
  EXPECT_EQ(At(W - 2, 200), 1000);
  EXPECT_EQ(At(W - 1, 200), 1001);
  EXPECT_EQ(At(0, 201), EScene::kFlatTexel);
  EXPECT_EQ(At(1, 201), EScene::kFlatTexel);
  // The last row is never written.
  Fill(EScene::kFlatTexel);
  tool->ApplyHeightBlock(5, H - 2, 3, 5, values.data(), values.size(), TerrainTool::kCopy);
  EXPECT_EQ(At(5, H - 2), 1000);
  EXPECT_EQ(At(5, H - 1), EScene::kFlatTexel);
  // Add and subtract wrap as 16-bit numbers.
  Fill(65535);
  const int16_t one[1] = {1};
  tool->ApplyHeightBlock(7, 7, 1, 1, one, 1, TerrainTool::kAdd);
  EXPECT_EQ(At(7, 7), 0);
  tool->ApplyHeightBlock(7, 7, 1, 1, one, 1, TerrainTool::kSubtract);
  EXPECT_EQ(At(7, 7), 65535);
  // Wholly outside, empty, or too few values: nothing.
  Fill(EScene::kFlatTexel);
  console.printed.clear();
  tool->ApplyHeightBlock(-3, 10, 3, 3, values.data(), values.size(), TerrainTool::kCopy);
  tool->ApplyHeightBlock(10, -5, 3, 5, values.data(), values.size(), TerrainTool::kCopy);
  tool->ApplyHeightBlock(W, 10, 3, 3, values.data(), values.size(), TerrainTool::kCopy);
  tool->ApplyHeightBlock(10, 10, 0, 3, values.data(), values.size(), TerrainTool::kCopy);
  tool->ApplyHeightBlock(10, 10, 4, 4, values.data(), values.size(), TerrainTool::kCopy);
  EXPECT_EQ(ChangedFrom(EScene::kFlatTexel).count, 0);
  EXPECT_EQ(Lines("?Terrain: a height block of 4 x 4 needs 16 values, 15 given"), 1) << console.All();
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0) << "blocks record no undo";
}

TEST_F(TerrainToolTest, ScriptModesAndBrushWeights) {
  const int table[][2] = {{0, TerrainDialog::kRaise}, {1, TerrainDialog::kLower}, {2, TerrainDialog::kSoften},
                          {3, TerrainDialog::kSet},   {4, -1},                    {-1, -1}};
  for (const auto& row : table) EXPECT_EQ(TerrainDialog::ModeOfScriptMode(row[0]), row[1]) << row[0];
  EXPECT_EQ(TerrainBrush::PixelWeight(255, 255, 255), 1.0f);
  EXPECT_EQ(TerrainBrush::PixelWeight(0, 0, 0), 0.0f);
  for (int g : {1, 64, 128, 200})
    EXPECT_NEAR(TerrainBrush::PixelWeight(uint8_t(g), uint8_t(g), uint8_t(g)), float(g) / 255.0f, 1e-6f) << g;
  // A 32-bit brush reads its first three bytes of each pixel.
  const TerrainBrush* deep = dialog->FindBrush(BLString("mod:/Textures/Brushes/radial16_32bit.tga"));
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->width, 16);
  EXPECT_GT(deep->Weight(8, 8), 0.8f);
  EXPECT_LT(deep->Weight(0, 0), 0.1f);
  // Pixels shorter than the image make no brush.
  TerrainBrush brush;
  const uint8_t pixels[8] = {255, 255, 255, 255, 0, 0, 0, 255};
  EXPECT_FALSE(brush.SetPixels(pixels, sizeof pixels, 2, 2));
  EXPECT_FALSE(brush.IsUsable());
  EXPECT_TRUE(brush.SetPixels(pixels, sizeof pixels, 2, 1));
  EXPECT_EQ(brush.Weight(0, 0), 1.0f);
  EXPECT_EQ(brush.Weight(1, 0), 0.0f);
}

TEST_F(TerrainToolTest, AnImportLandsInTheMiddleAndATooLargeOneIsRefused) {
  const int n = 257;
  std::vector<uint8_t> pixels(size_t(n) * n * 4, 0);
  for (size_t k = 0; k < pixels.size(); k += 4) pixels[k] = pixels[k + 1] = pixels[k + 2] = 255;
  pixels[0] = 0;  // pixel (0, 0): bytes 0, 0, 1
  pixels[1] = 0;
  pixels[2] = 1;
  ASSERT_TRUE(tool->ImportHeightmapPixels(pixels.data(), pixels.size(), n, n));
  const Changed changed = ChangedFrom(EScene::kFlatTexel);
  EXPECT_EQ(changed.left, 128);
  EXPECT_EQ(changed.top, 128);
  EXPECT_EQ(changed.right, 384);
  EXPECT_EQ(changed.bottom, 384);
  EXPECT_EQ(At(128, 128), 0) << "1 / 3 is 0";
  EXPECT_EQ(At(300, 300), 65535);
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
  // Too large in one direction, or fewer bytes than the image: refused, nothing changes.
  const std::vector<uint16_t> before = gScene->mColorMap;
  std::vector<uint8_t> wide(size_t(600) * 400 * 4, 255);
  EXPECT_FALSE(tool->ImportHeightmapPixels(wide.data(), wide.size(), 600, 400));
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Heightmap too large.\nMaximum size is 513x513");
  box->Close(true);
  EXPECT_FALSE(tool->ImportHeightmapPixels(pixels.data(), 100, n, n));
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxText(), "Could not load the texture");
  box->Close(true);
  EXPECT_FALSE(tool->ImportHeightmap(BLWString(u"mod:/Textures/none.png")));
  EXPECT_TRUE(box->IsOpen());
  box->Close(true);
  EXPECT_EQ(gScene->mColorMap, before);
}

// The 129 x 129 picture read from its file lands in the middle of the 513 x 513 map, each grey g
// becoming g x 257.
TEST_F(TerrainToolTest, AHeightmapFileIsImportedIntoTheMiddle) {
  std::filesystem::copy_file(SourcePath("tests/editor/data/hill129.png"), ModFile("hill129.png"));
  ASSERT_TRUE(tool->ImportHeightmap(BLWString(u"mod:/hill129.png")));
  const Changed changed = ChangedFrom(EScene::kFlatTexel);
  EXPECT_EQ(changed.left, 192);
  EXPECT_EQ(changed.top, 192);
  EXPECT_EQ(changed.right, 320);
  EXPECT_EQ(changed.bottom, 320);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{10, 20}, std::pair{128, 0}, std::pair{100, 100}})
    EXPECT_EQ(At(192 + x, 192 + y), std::min(255, x + y) * 257) << x << " " << y;
}

TEST_F(TerrainToolTest, AStrokeIsOneGroupAndItsUndoOneEngineUpdate) {
  gScene->ApplyHeightMap();
  gEditor->SetMode(Editor::kModeTerrain);
  Brush(TerrainDialog::kRaise, kWhite, 1600, 11);
  const std::vector<uint16_t> flat = gScene->mColorMap;
  tool->BeginStroke();
  for (int k = 0; k < 5; ++k) tool->PaintDab(250 + 2 * k, 256);
  tool->EndStroke();
  ASSERT_EQ(UndoNames(), (Strings{"Raise Terrain"}));
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCommand(0)->GetSize(), 5 * (11 * 11 * 2 + 44));
  const std::vector<uint16_t> raised = gScene->mColorMap;
  // The middle vertex (128, 128) reads texel (256, 256); the engine's terrain and the scene's
  // vertices both stand at its new height.
  const float height = EScene::TexelHeight(At(256, 256));
  EXPECT_EQ(At(256, 256), EScene::kFlatTexel + 4 * 1600) << "four of the five dabs cover it";
  EXPECT_EQ(gScene->GetTerrainVertexHeight(128, 128), height);
  float z = 0.0f;
  ASSERT_TRUE(Vision::HeightField.GetHeightAt(0.0f, 0.0f, z));
  EXPECT_FLOAT_EQ(z, height);
  // The undo runs five commands and updates the engine once.
  const int updates = Vision::HeightField.GetRegionUpdateCount();
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(gScene->mColorMap, flat);
  EXPECT_EQ(Vision::HeightField.GetRegionUpdateCount(), updates + 1);
  ASSERT_TRUE(Vision::HeightField.GetHeightAt(0.0f, 0.0f, z));
  EXPECT_FLOAT_EQ(z, EScene::TexelHeight(EScene::kFlatTexel));
  EXPECT_TRUE(tool->IsRefreshPending());
  tool->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0));
  EXPECT_FALSE(tool->IsRefreshPending());
  gEditor->GetUndoDialog()->RedoLast();
  EXPECT_EQ(gScene->mColorMap, raised);
  EXPECT_EQ(Vision::HeightField.GetRegionUpdateCount(), updates + 2);
  EXPECT_FALSE(tool->IsDeferred());
}

TEST_F(TerrainToolTest, DeferredUpdatesUniteTheirRectangles) {
  tool->SetDeferredUpdate(true);
  tool->UpdateRegion(10, 20, 5, 5);
  tool->UpdateRegion(30, 5, 2, 2);
  const TerrainTool::Rect rect = tool->GetDeferredRect();
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right, 32);
  EXPECT_EQ(rect.bottom, 25);
  tool->SetDeferredUpdate(true);
  EXPECT_EQ(tool->GetDeferredRect().left, 10) << "setting the same value does nothing";
  tool->SetDeferredUpdate(false);
  EXPECT_EQ(tool->GetDeferredRect().left, -1);
  // The stroke rectangle grew by both.
  EXPECT_EQ(tool->GetStrokeRect().left, 10);
  EXPECT_EQ(tool->GetStrokeRect().bottom, 25);
}

}  // namespace
