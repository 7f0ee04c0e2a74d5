// EScene: the terrain as a 16-bit height map, the grid of terrain vertices
// made from it (what the scene grid's terrain heights and the collision
// with the ground read), the map window's area and the ambient sound areas.
#include <algorithm>
#include <emmintrin.h>
#include <xmmintrin.h>

#include "audio/ambientsoundmanager.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/io/visfile.h"
#include "engine/render/vistexturemanager.h"
#include "engine/scene/visheightfield.h"
#include "gfx/shaderselection.h"
#include "physics/phcollisionmesh.h"
#include "physics/phworld.h"
#include "world/ambientpolygon.h"
#include "world/egenericobject.h"
#include "world/entryexitpoint.h"
#include "world/escene.h"
#include "world/floortextureset.h"

namespace {

constexpr const char* kFloorTexture = "Textures\\floor_nos3tc";
constexpr int kCells = SceneGrid::kWidth;  // w
constexpr int kRow = kCells + 1;

// The effect library's "Terrain".
constexpr int kTerrainEffect = 65;

float TerrainSource(void* user, int column, int row) {
  return static_cast<const EScene*>(user)->GetTerrainVertexHeight(column, row);
}

// The physics world's ground: the corners and the faces of the terrain triangles.
void TerrainCorners(void* user, int triangle, float* nine) {
  VisVector_cl corners[3];
  static_cast<const EScene*>(user)->GetTerrainTriangle(triangle, corners);
  for (int c = 0; c < 3; ++c) {
    nine[3 * c] = corners[c].x;
    nine[3 * c + 1] = corners[c].y;
    nine[3 * c + 2] = corners[c].z;
  }
}

void TerrainFaces(void* user, const float* box, const int** list, int* count) {
  const int found = static_cast<EScene*>(user)->QueryTerrainTriangles(box, list);
  *count = std::min(found, *count);
}

static_assert(sizeof(VisVector_cl) == 4 * sizeof(float), "a terrain vertex is x, y, z and w");

// The heights of the vertices i .. i + 3 of a row of texels, as EScene::TexelHeight of texels 2i,
// 2i + 2, 2i + 4 and 2i + 6 (the low halves of four 32-bit words); texel 2i + 7 must exist.
__m128 FourVertexHeights(const uint16_t* texels, int i) {
  const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 2 * i));
  const __m128 values = _mm_cvtepi32_ps(_mm_and_si128(words, _mm_set1_epi32(0xffff)));
  return _mm_sub_ps(_mm_mul_ps(_mm_sub_ps(values, _mm_set1_ps(20000.0f)), _mm_set1_ps(0.0625f)), _mm_set1_ps(782.0f));
}

}  // namespace

void EScene::InitTerrain() {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  mColorMap.clear();
  mColorMapWidth = mColorMapHeight = 0;
  if (Vision::IsInitialized() && Vision::File.Exists(kFloorTexture) &&
      Vision::TextureManager.GetColorMapDataByTextureName(kFloorTexture, pixels, width, height) &&
      width > 0 && height > 0) {
    mColorMapWidth = width;
    mColorMapHeight = height;
    mColorMap.assign(size_t(width) * size_t(height), kFlatTexel);
  }
  mTerrainVertices.assign(size_t(kRow) * kRow, VisVector_cl(0.0f, 0.0f, 0.0f));
  UpdateTerrainVertices(0, 0, 512, 512);
  mGrid.SetTerrainSource(&TerrainSource, this);
  if (mTerrainCollision == nullptr) mTerrainCollision = PHWorld::CreateWorldCollisionMesh();
  mTerrainCollision->SetTriangleSource(&TerrainCorners, this, 2 * kCells * kCells);
  mTerrainCollision->SetQueryCallback(&TerrainFaces, this);
  InstallTerrainCollision();
}

bool EScene::SetHeightMap(int width, int height, const uint16_t* values) {
  if (width < 0 || height < 0 || (values == nullptr && width * height != 0)) {
    LogPrintf("?EScene::SetHeightMap: %d x %d texels refused", width, height);
    return false;
  }
  mColorMapWidth = width;
  mColorMapHeight = height;
  mColorMap.assign(values, values + size_t(width) * size_t(height));
  if (mTerrainVertices.empty()) mTerrainVertices.assign(size_t(kRow) * kRow, VisVector_cl(0.0f, 0.0f, 0.0f));
  return true;
}

void EScene::UpdateTerrainVertices(int x, int y, int width, int height) {
  if (mTerrainVertices.empty()) return;
  const int i0 = std::clamp(x / 2, 0, kCells), j0 = std::clamp(y / 2, 0, kCells);
  const int i1 = std::clamp(x / 2 + width / 2, 0, kCells), j1 = std::clamp(y / 2 + height / 2, 0, kCells);
  const bool mapped = mColorMapWidth > 0 && mColorMapHeight > 0 &&
                      mColorMap.size() >= size_t(mColorMapWidth) * size_t(mColorMapHeight);
  for (int j = j0; j <= j1; ++j) {
    // As VertexTexelHeight, with the map's size checked once above (i is never negative).
    const float y = float(j - 128) * 128.0f;
    VisVector_cl* vertices = mTerrainVertices.data() + size_t(j) * kRow;
    if (!mapped) {
      for (int i = i0; i <= i1; ++i) vertices[i].Set(float(i - 128) * 128.0f, y, TexelHeight(kFlatTexel));
      continue;
    }
    const int v = std::clamp(mColorMapHeight - 1 - 2 * j, 0, mColorMapHeight - 1);
    const uint16_t* texels = mColorMap.data() + size_t(v) * size_t(mColorMapWidth);
    const int lastColumn = mColorMapWidth - 1;
    int i = i0;
    // Four at a time while no texel is clamped, x, y, z and w a vertex (w is 0 in every vertex).
    const __m128 ys = _mm_set1_ps(y), zero = _mm_setzero_ps();
    for (; i + 3 <= i1 && 2 * i + 7 <= lastColumn; i += 4) {
      __m128 xs = _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(i - 128, i - 127, i - 126, i - 125)), _mm_set1_ps(128.0f));
      __m128 rowYs = ys, zs = FourVertexHeights(texels, i), ws = zero;
      _MM_TRANSPOSE4_PS(xs, rowYs, zs, ws);
      float* out = &vertices[i].x;
      _mm_storeu_ps(out, xs);
      _mm_storeu_ps(out + 4, rowYs);
      _mm_storeu_ps(out + 8, zs);
      _mm_storeu_ps(out + 12, ws);
    }
    for (; i <= i1; ++i)
      vertices[i].Set(float(i - 128) * 128.0f, y, TexelHeight(texels[std::min(2 * i, lastColumn)]));
  }
  // The grid traces the changed corners again when asked.
  for (int j = j0; j <= j1; ++j) {
    SceneGrid::Vertex* row = &mGrid.GetVertex(i0, j);
    for (int k = 0; k <= i1 - i0; ++k) row[k].flags |= SceneGrid::kNotTraced;
  }
  const float lo[2] = {float(i0 - 128) * 128.0f, float(j0 - 128) * 128.0f};
  const float hi[2] = {float(i1 - 128) * 128.0f, float(j1 - 128) * 128.0f};
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object->mPhysicsObject == nullptr) continue;
    const VisBoundingBox_cl& box = object->mBox;
    if (box.m_vMax.x < lo[0] || box.m_vMin.x > hi[0] || box.m_vMax.y < lo[1] || box.m_vMin.y > hi[1] ||
        box.m_vMax.z < -4096.0f || box.m_vMin.z > 4096.0f)
      continue;
    object->mPlacementDirty = true;
    object->UpdatePlacement();
  }
}

float EScene::VertexTexelHeight(int column, int row) const {
  // A map smaller than the vertices reach takes its last texel.
  if (mColorMapWidth <= 0 || mColorMapHeight <= 0 ||
      mColorMap.size() < size_t(mColorMapWidth) * size_t(mColorMapHeight))
    return TexelHeight(kFlatTexel);
  const int u = std::clamp(2 * column, 0, mColorMapWidth - 1);
  const int v = std::clamp(mColorMapHeight - 1 - 2 * row, 0, mColorMapHeight - 1);
  return TexelHeight(mColorMap[size_t(v) * size_t(mColorMapWidth) + size_t(u)]);
}

float EScene::GetTerrainVertexHeight(int column, int row) const {
  if (mTerrainVertices.empty() || column < 0 || row < 0 || column > kCells || row > kCells)
    return SceneGrid::kOutsideHeight;
  return mTerrainVertices[size_t(row) * kRow + size_t(column)].z;
}

void EScene::ApplyHeightMap() {
  if (mColorMap.empty() || !Vision::IsInitialized()) return;
  if (mColorMap.size() != size_t(mColorMapWidth) * size_t(mColorMapHeight)) {
    LogPrintf("?EScene::ApplyHeightMap: %zu values for %d x %d texels", mColorMap.size(), mColorMapWidth,
              mColorMapHeight);
    return;
  }
  // The engine's floor texture shows the height map as grey levels until the floor tiles stream.
  std::vector<uint8_t> grey(mColorMap.size());
  for (size_t i = 0; i < mColorMap.size(); ++i) grey[i] = uint8_t(std::min<int>(255, mColorMap[i] / 256));
  VisColorMapUpdate_t update;
  update.m_pData = grey.data();
  update.m_iFormat = VIS_COLORMAP_L8;
  update.m_iWidth = mColorMapWidth;
  update.m_iHeight = mColorMapHeight;
  VTextureObject* texture = Vision::TextureManager.Load2DTexture(kFloorTexture);
  if (texture != nullptr) Vision::TextureManager.UpdateColorMap(texture, update);
  // The engine's terrain: the heights of the terrain vertices (texel (2i, 2j), as
  // UpdateTerrainVertices gives them), so that it matches the collision with the ground.
  std::vector<float> heights(size_t(kRow) * kRow);
  for (int j = 0; j < kRow; ++j)
    for (int i = 0; i < kRow; ++i) heights[size_t(j) * kRow + size_t(i)] = VertexTexelHeight(i, j);
  Vision::HeightField.SetDefaultTexture(texture);
  // Each sector takes its streamed floor tile once loaded; until then the grey floor texture.
  Vision::HeightField.SetSectorTextureCallback(
      [](void*, int sector) { return FloorTextureSet::BaseTextureCallback(sector); }, nullptr);
  Vision::HeightField.Set(kRow, kRow, -128.0f * 128.0f, -128.0f * 128.0f, 128.0f, heights.data());
  // The ground is lit as the models are: the time of day, the sun's shadow.
  if (ShaderSelection* effects = ShaderSelection::GetExisting())
    Vision::HeightField.SetEffect(effects->GetEffect(kTerrainEffect, 0));
}

void EScene::ApplyHeightMapRegion(int x, int y, int width, int height) {
  if (mColorMap.empty() || !Vision::IsInitialized() || mColorMapWidth <= 0 || mColorMapHeight <= 0) return;
  if (mColorMap.size() != size_t(mColorMapWidth) * size_t(mColorMapHeight)) return;
  const int x0 = std::clamp(x, 0, mColorMapWidth), y0 = std::clamp(y, 0, mColorMapHeight);
  const int x1 = std::clamp(x + std::max(width, 0), 0, mColorMapWidth);
  const int y1 = std::clamp(y + std::max(height, 0), 0, mColorMapHeight);
  if (x0 >= x1 || y0 >= y1) return;
  // The grey floor texture's region. The buffers stay from call to call (a stroke calls this once
  // per dab) and are filled whole before they are read.
  static std::vector<uint8_t> grey;
  grey.resize(size_t(x1 - x0) * size_t(y1 - y0));
  // Through plain pointers: a byte store may touch anything, so members would be read again.
  uint8_t* out = grey.data();
  const uint16_t* texels = mColorMap.data();
  const size_t stride = size_t(mColorMapWidth);
  // A texel's grey is its high byte; eight at a time.
  for (int v = y0; v < y1; ++v) {
    const uint16_t* row = texels + size_t(v) * stride;
    int u = x0;
    for (; u + 8 <= x1; u += 8, out += 8) {
      const __m128i high = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + u)), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(high, high));
    }
    for (; u < x1; ++u) *out++ = uint8_t(row[u] >> 8);
  }
  VisColorMapUpdate_t update;
  update.m_pData = grey.data();
  update.m_iFormat = VIS_COLORMAP_L8;
  update.m_iX = x0;
  update.m_iY = y0;
  update.m_iWidth = x1 - x0;
  update.m_iHeight = y1 - y0;
  // The floor texture: the one the engine's terrain holds since ApplyHeightMap (held there, it
  // stays the manager's texture of that name), else looked up by name.
  VTextureObject* texture = Vision::HeightField.GetDefaultTexture();
  if (texture == nullptr) texture = Vision::TextureManager.Load2DTexture(kFloorTexture);
  if (texture != nullptr) Vision::TextureManager.UpdateColorMap(texture, update);
  // The engine's vertices that read a texel of the rectangle: vertex (i, j) reads texel (2i,
  // H - 1 - 2j), those beyond a smaller map its last column or its first row (the engine takes
  // the normals, cells and sectors around them).
  if (!Vision::HeightField.IsValid()) return;
  const int W = mColorMapWidth, H = mColorMapHeight;
  const int i0 = std::min((x0 + 1) / 2, kRow), i1 = x1 == W ? kRow : std::min((x1 - 1) / 2 + 1, kRow);
  const int j0 = std::min((H - y1 + 1) / 2, kRow), j1 = y0 == 0 ? kRow : std::min((H - 1 - y0) / 2 + 1, kRow);
  if (i0 >= i1 || j0 >= j1) return;
  static std::vector<float> heights;
  heights.resize(size_t(i1 - i0) * size_t(j1 - j0));
  // As VertexTexelHeight, with the map's size checked once above.
  for (int j = j0; j < j1; ++j) {
    const int v = std::clamp(mColorMapHeight - 1 - 2 * j, 0, mColorMapHeight - 1);
    const uint16_t* texels = mColorMap.data() + size_t(v) * size_t(mColorMapWidth);
    float* out = heights.data() + size_t(j - j0) * size_t(i1 - i0);
    int i = i0;
    for (; i + 4 <= i1 && 2 * i + 7 <= mColorMapWidth - 1; i += 4) _mm_storeu_ps(out + (i - i0), FourVertexHeights(texels, i));
    for (; i < i1; ++i) out[i - i0] = TexelHeight(texels[std::min(2 * i, mColorMapWidth - 1)]);
  }
  Vision::HeightField.UpdateRegion(i0, j0, i1 - i0, j1 - j0, heights.data());
}

void EScene::SetMapWindowArea(int tilesAcross, int tilesDown) {
  const float w = float(tilesAcross), h = float(tilesDown);
  const float oddW = float(tilesAcross % 2), oddH = float(tilesDown % 2);
  mMapWindowArea[0] = -1024.0f * w + 1024.0f * oddW;
  mMapWindowArea[1] = -1024.0f * h - 1024.0f * oddH;
  mMapWindowArea[2] = 1024.0f * w + 1024.0f * oddW;
  mMapWindowArea[3] = 1024.0f * h - 1024.0f * oddH;
}

void EScene::GetTerrainTriangle(int triangle, VisVector_cl out[3]) const {
  const int h = mColorMapHeight > 1 ? mColorMapHeight : 2 * kCells + 1;
  const int v = triangle / (h - 1) + triangle / 2;
  const int corners[2][3] = {{v, v + 1, v + kCells + 1}, {v + 1, v + kCells + 2, v + kCells + 1}};
  for (int i = 0; i < 3; ++i) {
    const int index = corners[triangle & 1][i];
    out[i] = index >= 0 && size_t(index) < mTerrainVertices.size() ? mTerrainVertices[size_t(index)] : VisVector_cl();
  }
}

int EScene::QueryTerrainTriangles(const float* box, const int** triangles) {
  mTriangleQueryBuffer.clear();
  const int h = mColorMapHeight > 1 ? mColorMapHeight : 2 * kCells + 1;
  auto cell = [](float c) { return std::clamp(int((c + 16384.0f) / 128.0f), 0, kCells - 1); };
  const int c0 = cell(box[0]), r0 = cell(box[1]), c1 = cell(box[3]), r1 = cell(box[4]);
  for (int column = c0; column <= c1; ++column)
    for (int row = r0; row <= r1; ++row) {
      if (int(mTriangleQueryBuffer.size()) >= kMaxQueriedTriangles) break;
      const int first = 2 * column + row * (h - 1);
      mTriangleQueryBuffer.push_back(first);
      if (int(mTriangleQueryBuffer.size()) < kMaxQueriedTriangles) mTriangleQueryBuffer.push_back(first + 1);
    }
  if (triangles != nullptr) *triangles = mTriangleQueryBuffer.data();
  return int(mTriangleQueryBuffer.size());
}

void EScene::RebuildAmbientSounds() {
  if (mFireSounds != nullptr) mFireSounds->Clear();
  mGrid.ClearAmbientMasks();
  for (auto* n = mAmbientPolygons.First(); n != nullptr; n = mAmbientPolygons.Next(n)) {
    AmbientPolygon* polygon = n->value;
    const BLString name = polygon->mSoundName.ToNarrow();
    int bit = -1;
    if (mFireSounds != nullptr && !mFireSounds->FindSound(name, bit)) bit = mFireSounds->RegisterSound(name);
    if (bit != -1 && mFireSounds != nullptr) mGrid.AddAmbientArea(*polygon->mPolygon, uint32_t(bit));
  }
}

void EScene::ResetAmbientSounds() {
  for (auto* n = mAmbientPolygons.First(); n != nullptr; n = mAmbientPolygons.Next(n))
    mGrid.RemoveAmbientArea(*n->value->mPolygon, 0xffffffffu);
  RebuildAmbientSounds();
}

void EScene::ClearEntryExitPoints() {
  for (auto* n = mEntryExitPoints.GetHead(); n != nullptr; n = n->next) delete n->value;
  mEntryExitPoints.Clear();
}
