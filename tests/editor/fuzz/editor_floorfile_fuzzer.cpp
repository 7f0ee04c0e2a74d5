// The terrain's file readers on the input: its first byte picks the path, the rest is the file.
// 0: a floor file (".z3tm") through the editor's heightmap load; 1: an image through the
// heightmap import; 2: an image through the brush reader. A refused file leaves the heightmap
// byte-equal (with a "?" line or the import's message box); an accepted floor file is exactly
// the heightmap; an accepted import changes only the image's rectangle in the middle.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/terrainbrush.h"
#include "editor/terraintool.h"
#include "tests/editor/editorsession.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_floorfile_fuzzer");
  if (size < 1 || gEditor == nullptr || gEditor->GetTerrainTool() == nullptr || gScene == nullptr) return 0;
  const int path = data[0] % 3;
  const uint8_t* bytes = data + 1;
  const size_t count = size - 1;
  const std::vector<uint16_t> before = gScene->mColorMap;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  bool accepted = false;
  if (path == 0) {
    if (!EditorSession::Write(s.ModFile("fuzz.z3tm"), bytes, count)) return 0;
    accepted = gEditor->LoadHeightmapRaw(BLWString(u"mod:/fuzz.z3tm"));
    if (accepted && (count != before.size() * 2 || std::memcmp(gScene->mColorMap.data(), bytes, count) != 0))
      __builtin_trap();
  } else if (path == 1) {
    if (!EditorSession::Write(s.ModFile("fuzz.img"), bytes, count)) return 0;
    accepted = gEditor->GetTerrainTool()->ImportHeightmap(BLWString(u"mod:/fuzz.img"));
  } else {
    if (!EditorSession::Write(s.ModFile("fuzz.tga"), bytes, count)) return 0;
    TerrainBrush brush;
    brush.key = BLString("mod:/fuzz.tga");
    if (brush.Load() != brush.IsUsable()) __builtin_trap();
    if (brush.IsUsable())
      for (float w : brush.weights)
        if (!(w >= 0.0f && w <= 1.0f)) __builtin_trap();
  }
  if (XMessageBox* box = XGUI::GetMessageBox())
    if (box->IsOpen()) box->Close(true);
  if (gScene->mColorMap.size() != before.size() || gScene->mColorMapWidth != W || gScene->mColorMapHeight != H)
    __builtin_trap();
  if (!accepted && gScene->mColorMap != before) __builtin_trap();
  if (accepted && path == 1) {
    // Only the middle rectangle of an image no larger than the map changed.
    int left = W, top = H, right = -1, bottom = -1;
    for (int j = 0; j < H; ++j)
      for (int i = 0; i < W; ++i)
        if (gScene->mColorMap[size_t(j) * size_t(W) + size_t(i)] != before[size_t(j) * size_t(W) + size_t(i)]) {
          left = std::min(left, i);
          top = std::min(top, j);
          right = std::max(right, i);
          bottom = std::max(bottom, j);
        }
    if (right >= 0 && (2 * left > W || 2 * top > H || 2 * right < W - 2 || 2 * bottom < H - 2)) __builtin_trap();
  }
  gScene->mColorMap = before;
  return 0;
}
