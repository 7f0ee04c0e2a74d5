/*
 * Keeps one terrain-following grid mesh and the 26 x 26 cells' labels for the voice map, from the
 * scene's origin, cell size and counts. The constructor makes the buffer and its object hidden,
 * Build fills the buffer with vertices and a single index strip and then calls BuildLabels, and
 * SetVisible only switches the object's bitmask. Vertex numbering in Build and in StripIndices has
 * to agree: row by row, columns + 1 to a row. A rebuild does not change visibility.
 */
#include "world/voicegridoverlay.h"

#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/screenoverlays.h"
#include "gfx/shaderselection.h"
#include "world/escene.h"

namespace {

constexpr int kLetterWidths[VoiceGridOverlay::kCells] = {40, 40, 52, 38, 34, 61, 33, 39, 35, 44, 30, 31, 32,
                                                          64, 41, 32, 48, 43, 44, 42, 55, 45, 47, 34, 49, 33};

// The field order has to match the offsets given in the constructor: position at 0, colour at 12,
// texture coordinates at 16. The assertion below checks the total size only, so swapped fields
// would still compile.
struct GridVertex {
  float x, y, z;
  uint8_t colour[4];
  float u, v;
};
static_assert(sizeof(GridVertex) == 24, "the overlay's vertex layout");

}  // namespace

VoiceGridOverlay::VoiceGridOverlay() {
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = 24;
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  layout.m_iTexCoordOfs = 16;
  mBuffer = new VisMeshBuffer_cl(layout, 0, VIS_MB_TRIANGLELIST);
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->SetOrder(8, 1998);
  mObject->SetVisibleBitmask(0);
  if (Vision::IsInitialized())
    if (ShaderSelection* shaders = ShaderSelection::GetInstance())
      SetMeshBufferEffect(mBuffer, shaders->GetEffect(69, 0));
}

VoiceGridOverlay::~VoiceGridOverlay() = default;

VisMeshBufferObject_cl* VoiceGridOverlay::SetVisible(int flag) {
  if (mObject == nullptr) return nullptr;
  mObject->SetVisibleBitmask(flag == 1 ? 0xffffffffu : 0u);
  return mObject;
}

bool VoiceGridOverlay::IsVisible() const { return mObject != nullptr && mObject->GetVisibleBitmask() != 0; }

int VoiceGridOverlay::LetterWidth(int column) {
  return column >= 0 && column < kCells ? kLetterWidths[column] : 64;
}

// Row i pairs each of its vertices with the one below it, columns + 1 further on. Between rows the
// last index and the next row's first are doubled, giving triangles without area. For 2 x 2 cells:
// 0 3 1 4 2 5, 5 3, 3 6 4 7 5 8, which is 14 = 2 x 2 x 4 - 2. Two joining indices keep the count
// per row even, so the winding stays the same in all rows.
std::vector<uint16_t> VoiceGridOverlay::StripIndices(int columns, int rows) {
  std::vector<uint16_t> indices;
  if (columns < 1 || rows < 1) return indices;
  indices.reserve(static_cast<size_t>(2 * rows * (columns + 2) - 2));
  for (int i = 0; i < rows; ++i) {
    const int k = i * (columns + 1);
    if (i > 0) indices.push_back(static_cast<uint16_t>(k));
    for (int j = 0; j <= columns; ++j) {
      indices.push_back(static_cast<uint16_t>(k + j));
      indices.push_back(static_cast<uint16_t>(k + j + columns + 1));
    }
    if (i != rows - 1) indices.push_back(static_cast<uint16_t>(k + 2 * columns + 1));
  }
  return indices;
}

bool VoiceGridOverlay::Build(EScene& scene) {
  const int columns = scene.mVoiceGridColumns;
  const int rows = scene.mVoiceGridRows;
  const float size = scene.mVoiceGridCell;
  const float x0 = scene.mVoiceGridOrigin[0];
  const float y0 = scene.mVoiceGridOrigin[1];
  if (mBuffer == nullptr) return false;
  // With 180 lines each way there are 181 x 181 = 32761 vertices, so the indices fit 16 bits. The
  // isfinite tests come first for size because a NaN would pass a plain "<= 0" test.
  if (columns < 1 || rows < 1 || columns > kMaxLines || rows > kMaxLines || !std::isfinite(size) || size <= 0.0f ||
      !std::isfinite(x0) || !std::isfinite(y0)) {
    LogPrintf("?The voice grid of %d x %d cells of %g is not drawn", columns, rows, static_cast<double>(size));
    // Emptying both lists keeps the grid of earlier settings from being drawn. The labels are left
    // as they were.
    mBuffer->AllocateVertices(0, 0);
    mBuffer->AllocateIndexList(0);
    return false;
  }
  const std::vector<uint16_t> indices = StripIndices(columns, rows);
  mBuffer->SetPrimitiveType(VIS_MB_INDEXEDTRIANGLESTRIP);
  mBuffer->AllocateIndexList(static_cast<int>(indices.size()));
  std::memcpy(mBuffer->LockIndices(), indices.data(), indices.size() * sizeof(uint16_t));
  mBuffer->UnLockIndices();
  mBuffer->AllocateVertices((columns + 1) * (rows + 1), 0);
  auto* vertex = static_cast<GridVertex*>(mBuffer->LockVertices());
  SceneGrid& grid = scene.GetSceneGrid();
  for (int i = 0; i <= rows; ++i) {
    // Vertex (i, j) lands at i x (columns + 1) + j, the number StripIndices uses.
    for (int j = 0; j <= columns; ++j, ++vertex) {
      vertex->x = static_cast<float>(j) * size + x0;
      vertex->y = static_cast<float>(i) * size + y0;
      vertex->z = grid.GetTerrainHeight(vertex->x, vertex->y);
      std::memset(vertex->colour, 0xff, sizeof vertex->colour);
      // The texture repeats once a cell, mirrored from cell to cell.
      vertex->u = static_cast<float>(j & 1);
      vertex->v = static_cast<float>(i & 1);
    }
  }
  mBuffer->UnLockVertices();
  BuildLabels(scene);
  return true;
}

void VoiceGridOverlay::BuildLabels(EScene& scene) {
  const float size = scene.mVoiceGridCell;
  const float x0 = scene.mVoiceGridOrigin[0];
  const float y0 = scene.mVoiceGridOrigin[1];
  SceneGrid& grid = scene.GetSceneGrid();
  // Covers all 26 x 26 cells whatever the scene's columns and rows are. Centres lie half a cell in
  // from the corner: with origin 0 and size 100, column 2 has x = 250.
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      VoiceGridCell& cell = mCells[i * kCells + j];
      const float x = static_cast<float>(j) * size + x0 + size / 2.0f;
      const float y = static_cast<float>(i) * size + y0 + size / 2.0f;
      cell.centre = VisVector_cl(x, y, grid.GetTerrainHeight(x, y));
      cell.width = static_cast<uint16_t>(kLetterWidths[j]);
      // The letter stands for the whole set: a cell that has one keeps its labels, and only centre
      // and width are renewed. Without this a second Build would overwrite the owning pointers and
      // leak the quads.
      if (cell.letter != nullptr) continue;
      cell.letter = new ScreenIconQuad(VoiceGridCell::LetterTexture(j), 8, 1998);
      for (int d = 0; d < VoiceGridCell::DigitCount(i); ++d)
        cell.digits[d] = new ScreenIconQuad(VoiceGridCell::DigitTexture(i, d), 8, 1998);
      cell.rect = new ScreenRect(false, 8, 1998);
    }
  }
  mLabelsBuilt = true;
}

