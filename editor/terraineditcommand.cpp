/*
 * Saves a rectangle of 16-bit heightmap samples and later exchanges it with the map, which makes
 * undo and redo the same operation. The command has to be constructed before the map is painted,
 * since it copies what is there at that moment. A rectangle that does not fit the map leaves the
 * command empty, and Undo then succeeds without changing a sample.
 */
#include "editor/terraineditcommand.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>
#include <utility>

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/terraintool.h"
#include "world/escene.h"

namespace {

// "Edit terrain: x y w h", the numbers written without the format parser (a stroke names one
// command a dab).
BLString CommandName(int x, int y, int w, int h) {
  // The prefix takes 13 characters and each number at most 12 with its space, so 61 characters and
  // the end mark fit in 80.
  char text[80] = "Edit terrain:";
  char* end = text + std::strlen(text);
  for (int value : {x, y, w, h}) {
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text - 1, value).ptr;
  }
  *end = '\0';
  return BLString(text);
}

}  // namespace

TerrainEditCommand::TerrainEditCommand(int x, int y, int w, int h)
    : UndoCommand(CommandName(x, y, w, h)), mX(x), mY(y), mW(std::max(w, 0)), mH(std::max(h, 0)) {
  if (gScene == nullptr) {
    mW = mH = 0;
    return;
  }
  mMapWidth = gScene->mColorMapWidth;
  mMapHeight = gScene->mColorMapHeight;
  // One edge off the map drops the whole copy instead of clipping it.
  if (mX < 0 || mY < 0 || mX + mW > mMapWidth || mY + mH > mMapHeight ||
      gScene->mColorMap.size() < size_t(mMapWidth) * size_t(mMapHeight)) {
    mW = mH = 0;
    return;
  }
  // Copied row by row.
  mSamples.resize(size_t(mW) * size_t(mH));
  const uint16_t* row = gScene->mColorMap.data() + size_t(mY) * size_t(mMapWidth) + size_t(mX);
  const size_t width = size_t(mW), bytes = width * sizeof(uint16_t);
  for (uint16_t* out = mSamples.data(), *end = out + mSamples.size(); out != end; out += width, row += mMapWidth)
    std::memcpy(out, row, bytes);
}

bool TerrainEditCommand::Undo() {
  if (gScene == nullptr || mSamples.empty()) return true;
  if (gScene->mColorMapWidth != mMapWidth || gScene->mColorMapHeight != mMapHeight ||
      gScene->mColorMap.size() < size_t(mMapWidth) * size_t(mMapHeight)) {
    LogPrintf("?Terrain: the heightmap changed its size; %s is not applied", mName.Text());
    return false;
  }
  // Row by row, each swapped through a copy of the map's row.
  uint16_t* saved = mSamples.data();
  uint16_t* map = gScene->mColorMap.data() + size_t(mY) * size_t(mMapWidth) + size_t(mX);
  const size_t width = size_t(mW), stride = size_t(mMapWidth), bytes = width * sizeof(uint16_t);
  std::vector<uint16_t> row(width);
  // Afterwards mSamples holds what the map had, ready for the opposite step: 500 in the map and
  // 300 saved become 300 and 500.
  for (int r = 0; r < mH; ++r, saved += width, map += stride) {
    std::memcpy(row.data(), map, bytes);
    std::memcpy(map, saved, bytes);
    std::memcpy(saved, row.data(), bytes);
  }
  if (TerrainTool* tool = gEditor != nullptr ? gEditor->GetTerrainTool() : nullptr) {
    tool->UpdateRegion(mX, mY, mW, mH);
    tool->SetRefreshPending();
  }
  return true;
}
