/*
 * Keeps a regular grid of heights as drawable vertex, index and sector data, and answers height
 * and line queries on the same triangles. Set builds everything from the samples; UpdateRegion
 * then rewrites a rectangle and renews only the normals, tree ranges, sector boxes and skirts that
 * depend on it. Ground layers hold weights per sample, from which BuildLayerDrawData derives
 * alphas and index lists, so it has to run after the positions and sector indices exist. Drawing,
 * tracing and GetHeightAt agree only because they cut each cell along the same diagonal and number
 * cells row by row. The version counters mark changed data, and backend caches are released by the
 * address of the field, layer or skirt they belong to.
 */
#include "engine/scene/visheightfield.h"

#include <immintrin.h>
#include <algorithm>
#include <cmath>

#include "engine/core/viscore.h"
#include "engine/core/vrefcounter.h"
#include "engine/internal/visbackend.h"
#include "engine/internal/vistraceprimitives.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/vistextureobject.h"

namespace {

// Folds four lanes of lows and highs into low and high, lane by lane.
void FoldLanes(__m128 lows, __m128 highs, float& low, float& high) {
  // The callers seed low and high with a real sample or an old extreme, so folding only widens the
  // pair. The store needs the 16-byte alignment: lanes 0 to 3 are the lows, 4 to 7 the highs.
  alignas(16) float lanes[8];
  _mm_store_ps(lanes, lows);
  _mm_store_ps(lanes + 4, highs);
  for (int k = 0; k < 4; ++k) {
    low = std::min(low, lanes[k]);
    high = std::max(high, lanes[4 + k]);
  }
}

constexpr int kSectorCount = VisHeightField_cl::kSectors * VisHeightField_cl::kSectors;
// At this limit a grid has 4096 x 4096 = 16,777,216 cells, so 33,554,432 triangles and 100,663,296
// indices. That still fits the int used for triangle numbers and for the sectors' first indices.
constexpr int kMaxSamples = 4097;  // per side
// The cells' tree boxes keep the margin of coordinates up to 100,000 units: a rectangle update
// renews only their heights, so their x-y margin must hold for any height the samples take.
constexpr float kTreeMagnitude = 1e5f;

}  // namespace

// The skirt slots are created once, one per sector, because the address of a slot's skirt is both
// handed out by GetSkirt and used as a backend cache key.
VisHeightField_cl::VisHeightField_cl() : m_Skirts(kSectorCount) {}

// The engine's global one lets its textures go in Vision::DeInit, before the textures go.
VisHeightField_cl::~VisHeightField_cl() = default;

// The backend caches go first, while IsValid and the layers' uvs can still tell whether there is
// anything to release. The layers' textures and weights stay: Set calls this and then reuses them
// when the new grid has as many samples. ClearLayers is what drops them.
void VisHeightField_cl::Clear() {
  if (IsValid() && VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseCache(this);
  ReleaseLayers();
  ForgetSkirts();
  m_iColumns = m_iRows = 0;
  m_Heights.clear();
  m_Box.SetInvalid();
  m_CellBVH.Clear();
  m_iRegionUpdates = 0;
  m_Positions.clear();
  m_Normals.clear();
  m_UVs.clear();
  m_Indices.clear();
  std::fill(std::begin(m_SectorFirst), std::end(m_SectorFirst), 0);
  m_SectorBoxes.clear();
  ++m_iVersion;
}

// The old grid is cleared before the arguments are checked, so a refused call leaves the field
// empty and not as it was. Two samples a side are the least that form a cell, which also keeps the
// divisions by columns - 1 and rows - 1 below away from zero.
bool VisHeightField_cl::Set(int columns, int rows, float originX, float originY, float spacing, const float* heights) {
  Clear();
  if (columns < 2 || rows < 2 || columns > kMaxSamples || rows > kMaxSamples || !heights || !std::isfinite(originX) ||
      !std::isfinite(originY) || !std::isfinite(spacing) || spacing <= 0.0f) {
    VisReportWarning("HeightField: a grid of %d x %d samples (spacing %g) is refused", columns, rows, double(spacing));
    return false;
  }
  m_iColumns = columns;
  m_iRows = rows;
  m_fOriginX = originX;
  m_fOriginY = originY;
  m_fSpacing = spacing;
  m_Heights.assign(heights, heights + size_t(columns) * size_t(rows));
  // Later passes compare heights with SSE minimum and maximum, whose results with a NaN depend on
  // operand order. Replacing bad values here, before normals and boxes are computed, lets those
  // passes assume finite input.
  int bad = 0;
  for (float& h : m_Heights)
    if (!std::isfinite(h)) {
      h = 0.0f;
      ++bad;
    }
  if (bad > 0) VisReportWarning("HeightField: %d non-finite heights taken as 0", bad);

  const size_t n = m_Heights.size();
  m_Positions.resize(n * 3);
  m_Normals.resize(n * 3);
  m_UVs.resize(n * 2);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const size_t k = size_t(j) * size_t(columns) + size_t(i);
      m_Positions[k * 3] = originX + float(i) * spacing;
      m_Positions[k * 3 + 1] = originY + float(j) * spacing;
      m_Positions[k * 3 + 2] = m_Heights[k];
      // Reads the neighbouring samples straight from m_Heights, so the whole array must be copied
      // and cleaned before this loop starts.
      ComputeNormal(i, j);
      m_UVs[k * 2] = float(i) / float(columns - 1);
      m_UVs[k * 2 + 1] = float(j) / float(rows - 1);
      m_Box.ExpandToInclude(VisVector_cl(m_Positions[k * 3], m_Positions[k * 3 + 1], m_Heights[k]));
    }

  // Cells of sector (sx, sy): columns sx x cells / 16 .. (sx + 1) x cells / 16.
  const int cellsX = columns - 1, cellsY = rows - 1;
  std::vector<VisBoundingBox_cl> cellBoxes(size_t(cellsX) * size_t(cellsY));
  m_SectorBoxes.assign(kSectorCount, VisBoundingBox_cl());
  m_Indices.reserve(size_t(cellsX) * size_t(cellsY) * 6);
  for (int sy = 0; sy < kSectors; ++sy)
    for (int sx = 0; sx < kSectors; ++sx) {
      // The integer division spreads cells that do not divide evenly. With 20 cells and 16
      // sectors, sector 0 gets cell 0 only (0 to 20 / 16 = 1), while sector 3 gets cells 3 and 4
      // (60 / 16 = 3 to 80 / 16 = 5). With fewer cells than sectors some sectors stay empty, with
      // an index count of zero.
      const int s = sy * kSectors + sx;
      m_SectorFirst[s] = int(m_Indices.size());
      for (int row = sy * cellsY / kSectors; row < (sy + 1) * cellsY / kSectors; ++row)
        for (int column = sx * cellsX / kSectors; column < (sx + 1) * cellsX / kSectors; ++column) {
          const uint32_t v = uint32_t(row * columns + column);
          const uint32_t c = uint32_t(columns);
          // Both triangles run counterclockwise seen from above and share the diagonal from v + 1
          // to v + c. In a grid 5 samples wide, column 2 of row 1 gives v = 7 and the triangles 7,
          // 8, 12 and 8, 13, 12. CellTriangle and GetHeightAt repeat this split and must change
          // with it.
          const uint32_t tri[6] = {v, v + 1, v + c, v + 1, v + c + 1, v + c};
          m_Indices.insert(m_Indices.end(), tri, tri + 6);
          // The indices are in sector order, but the boxes are stored by cell number, row x cellsX
          // + column. The tree reports that number back, and TraceCell and UpdateRegion rely on
          // it.
          VisBoundingBox_cl& box = cellBoxes[size_t(row) * size_t(cellsX) + size_t(column)];
          for (uint32_t k : {v, v + 1, v + c, v + c + 1})
            box.ExpandToInclude(VisVector_cl(m_Positions[k * 3], m_Positions[k * 3 + 1], m_Positions[k * 3 + 2]));
          m_SectorBoxes[size_t(s)].ExpandToInclude(box);
        }
    }
  // One entry past the last sector closes the list, so a sector's index count is the next entry
  // minus its own, for the last sector too.
  m_SectorFirst[kSectorCount] = int(m_Indices.size());
  // Widened only after the sector boxes were gathered, so those stay tight around the samples
  // while the tree's boxes get the trace margin.
  for (VisBoundingBox_cl& box : cellBoxes) box = VisTraceTreeBox(box, kTreeMagnitude);
  m_CellBVH.BuildGrid(cellBoxes, cellsX, cellsY);
  // Layers of a grid of another size no longer fit: they go.
  for (VisHeightFieldLayer_t& l : m_Layers)
    if (l.weights.size() != n) {
      VAssignRef(l.texture, static_cast<VTextureObject*>(nullptr));
      l.weights.clear();
    }
  BuildLayerDrawData();
  return true;
}

// A layer may be set above a gap: its weights are stored, but GetLayerCount stops at the first
// slot without a texture, so it takes no part until the slots below it are filled. The draw data
// of all layers is rebuilt because one layer's weights change the base share, and with it the
// alphas of the others.
bool VisHeightField_cl::SetLayer(int layer, VTextureObject* texture, float tile, const uint8_t* weights, size_t count) {
  const size_t samples = size_t(m_iColumns) * size_t(m_iRows);
  if (layer < 0 || layer >= kMaxLayers || texture == nullptr || !std::isfinite(tile) || !(tile > 0.0f) ||
      weights == nullptr || !IsValid() || count != samples) {
    VisReportWarning("HeightField: ground layer %d (%zu weights for %zu samples, tile %g) is refused", layer, count,
                     samples, double(tile));
    return false;
  }
  VisHeightFieldLayer_t& l = m_Layers[layer];
  VAssignRef(l.texture, texture);
  l.tile = tile;
  l.weights.assign(weights, weights + count);
  ++l.version;
  BuildLayerDrawData();
  ++m_iVersion;
  return true;
}

// Drops only what BuildLayerDrawData derives; texture, tile and weights remain. Non-empty uvs mark
// a layer whose draw data was built, so the cache release has to come before they are cleared.
void VisHeightField_cl::ReleaseLayers() {
  VisBackend* backend = VisCore::Get().Backend();
  for (VisHeightFieldLayer_t& l : m_Layers) {
    if (backend && !l.uvs.empty()) backend->ReleaseCache(&l);
    l.uvs.clear();
    l.colors.clear();
    l.inSector.clear();
    l.indices.clear();
    l.sectorFirst.clear();
  }
}

// ReleaseLayers runs first so that the cached draw data is gone before the textures are let go.
// Versions are raised even for slots that were empty.
void VisHeightField_cl::ClearLayers() {
  ReleaseLayers();
  for (VisHeightFieldLayer_t& l : m_Layers) {
    VAssignRef(l.texture, static_cast<VTextureObject*>(nullptr));
    l.weights.clear();
    ++l.version;
  }
  ++m_iVersion;
}

// Counts the unbroken run of textures from slot 0. With slots 0 and 2 filled the result is 1.
int VisHeightField_cl::GetLayerCount() const {
  int n = 0;
  while (n < kMaxLayers && m_Layers[n].texture != nullptr) ++n;
  return n;
}

const VisHeightFieldLayer_t* VisHeightField_cl::GetLayer(int layer) const {
  return layer >= 0 && layer < GetLayerCount() ? &m_Layers[layer] : nullptr;
}

// Turns the byte weights into shares that add up to 1, with shares[0] for the base below the
// layers. Weights 51 and 102 give 0.2 and 0.4 and leave 0.4 to the base. Weights 255 and 255 add
// up to 2, so they are scaled to 0.5 each and the base gets nothing. Slots past the layer count
// give 0.
bool VisHeightField_cl::GetSampleShares(int column, int row, float shares[kMaxLayers + 1]) const {
  if (!IsValid() || column < 0 || row < 0 || column >= m_iColumns || row >= m_iRows) return false;
  const size_t k = size_t(row) * size_t(m_iColumns) + size_t(column);
  const int layers = GetLayerCount();
  float total = 0.0f;
  for (int i = 0; i < kMaxLayers; ++i) {
    const VisHeightFieldLayer_t& l = m_Layers[i];
    shares[1 + i] = i < layers && k < l.weights.size() ? float(l.weights[k]) / 255.0f : 0.0f;
    total += shares[1 + i];
  }
  if (total > 1.0f) {
    for (int i = 1; i <= kMaxLayers; ++i) shares[i] /= total;
    shares[0] = 0.0f;
  } else {
    shares[0] = 1.0f - total;
  }
  return true;
}

void VisHeightField_cl::SharesToAlphas(const float shares[kMaxLayers + 1], float alphas[kMaxLayers]) {
  // Drawn over what lies below, layer k keeps of it (1 - alpha): the base and the layers before
  // it keep their proportions among themselves.
  float below = shares[0];
  // Base 0.2 with layers 0.3 and 0.5 gives alphas 0.3 / 0.5 = 0.6 and 0.5 / 1.0 = 0.5. Blended in
  // that order the base ends at 0.4 x 0.5 = 0.2 and the first layer at 0.6 x 0.5 = 0.3, as wanted.
  // While nothing lies below and the share is zero, the alpha is 0, which avoids dividing zero by
  // zero.
  for (int k = 0; k < kMaxLayers; ++k) {
    const float share = std::max(shares[1 + k], 0.0f);
    below += share;
    alphas[k] = below > 0.0f ? std::min(share / below, 1.0f) : 0.0f;
  }
}

// Depends on positions, weights and the sector index lists but not on heights, which is why
// UpdateRegion leaves the layers alone. Old draw data is released even when there is nothing to
// build.
void VisHeightField_cl::BuildLayerDrawData() {
  ReleaseLayers();
  const int layers = GetLayerCount();
  if (!IsValid() || layers == 0) return;
  const size_t n = size_t(m_iColumns) * size_t(m_iRows);
  for (int i = 0; i < layers; ++i) {
    VisHeightFieldLayer_t& l = m_Layers[i];
    l.uvs.resize(n * 2);
    // Colours start as opaque white; only the fourth byte, the alpha, is written per sample below.
    l.colors.assign(n * 4, 255);
    l.inSector.assign(kSectorCount, false);
    for (size_t k = 0; k < n; ++k) {
      // The texture repeats once every tile units of world space: with a tile of 10, x = 30 gives
      // u = 3. The coordinates come from the position itself, not from the distance to the grid's
      // origin.
      l.uvs[k * 2] = m_Positions[k * 3] / l.tile;
      l.uvs[k * 2 + 1] = m_Positions[k * 3 + 1] / l.tile;
    }
  }
  float shares[kMaxLayers + 1], alphas[kMaxLayers];
  for (int j = 0; j < m_iRows; ++j)
    for (int i = 0; i < m_iColumns; ++i) {
      GetSampleShares(i, j, shares);
      SharesToAlphas(shares, alphas);
      const size_t k = size_t(j) * size_t(m_iColumns) + size_t(i);
      for (int layer = 0; layer < layers; ++layer)
        m_Layers[layer].colors[k * 4 + 3] = uint8_t(std::lround(alphas[layer] * 255.0f));
    }
  // A layer is drawn over the triangles with a corner that shows it; a sector draws it when it
  // has one of them.
  for (int layer = 0; layer < layers; ++layer) {
    // The test reads the rounded byte, so a layer whose alpha rounds to 0 at all three corners
    // costs no triangle there. The lists keep the order of m_Indices, and sectorFirst again has
    // one closing entry.
    VisHeightFieldLayer_t& l = m_Layers[layer];
    l.indices.clear();
    l.sectorFirst.assign(size_t(kSectorCount) + 1, 0);
    for (int s = 0; s < kSectorCount; ++s) {
      l.sectorFirst[size_t(s)] = int(l.indices.size());
      for (int k = m_SectorFirst[s]; k + 2 < m_SectorFirst[s + 1]; k += 3) {
        const uint32_t* t = &m_Indices[size_t(k)];
        if (l.colors[size_t(t[0]) * 4 + 3] != 0 || l.colors[size_t(t[1]) * 4 + 3] != 0 ||
            l.colors[size_t(t[2]) * 4 + 3] != 0)
          l.indices.insert(l.indices.end(), t, t + 3);
      }
      l.inSector[size_t(s)] = int(l.indices.size()) > l.sectorFirst[size_t(s)];
    }
    l.sectorFirst[size_t(kSectorCount)] = int(l.indices.size());
  }
}

// At an edge the missing neighbour is replaced by the sample itself and the divisor shrinks with
// it: at i = 0 the slope is (h1 - h0) / spacing, inside it is (h[i + 1] - h[i - 1]) / (2 x
// spacing). With at least two samples a side the divisor is never zero.
void VisHeightField_cl::ComputeNormal(int i, int j) {
  // Central differences, one-sided at the edges.
  const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, m_iColumns - 1);
  const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, m_iRows - 1);
  const float dx = (Height(i1, j) - Height(i0, j)) / (float(i1 - i0) * m_fSpacing);
  const float dy = (Height(i, j1) - Height(i, j0)) / (float(j1 - j0) * m_fSpacing);
  StoreNormal(dx, dy, m_Normals.data() + (size_t(j) * size_t(m_iColumns) + size_t(i)) * 3);
}

// The sum under the root is at least 1, so flat ground gives exactly (0, 0, 1) and no division by
// zero can occur. A slope of 1 along x gives about (-0.707, 0, 0.707).
void VisHeightField_cl::StoreNormal(float dx, float dy, float* out) {
  // (-dx, -dy, 1) made unit.
  const float scale = 1.0f / std::sqrt(dx * dx + dy * dy + 1.0f);
  out[0] = -dx * scale;
  out[1] = -dy * scale;
  out[2] = scale;
}

// Rescans the samples of one sector. The ranges include r1 and c1 because a cell also has corners
// on its far side, so neighbouring sectors share a row or column of samples. A sector without
// cells gets a fresh box, which UpdateSectorBox recognises by its not being valid.
void VisHeightField_cl::ComputeSectorBox(int sector) {
  const int cellsX = m_iColumns - 1, cellsY = m_iRows - 1;
  const int sx = sector % kSectors, sy = sector / kSectors;
  const int r0 = sy * cellsY / kSectors, r1 = (sy + 1) * cellsY / kSectors;
  const int c0 = sx * cellsX / kSectors, c1 = (sx + 1) * cellsX / kSectors;
  VisBoundingBox_cl box;
  if (r0 >= r1 || c0 >= c1) {
    m_SectorBoxes[size_t(sector)] = box;
    return;
  }
  // The samples of the sector's cells: rows r0..r1, columns c0..c1.
  // Four lanes at a time, then the lanes and the rest of each row (the heights are finite).
  float low = m_Heights[size_t(r0) * size_t(m_iColumns) + size_t(c0)], high = low;
  __m128 lows = _mm_set1_ps(low), highs = lows;
  for (int j = r0; j <= r1; ++j) {
    const float* row = m_Heights.data() + size_t(j) * size_t(m_iColumns);
    int i = c0;
    for (; i + 4 <= c1 + 1; i += 4) {
      const __m128 h = _mm_loadu_ps(row + i);
      lows = _mm_min_ps(lows, h);
      highs = _mm_max_ps(highs, h);
    }
    for (; i <= c1; ++i) {
      low = std::min(low, row[i]);
      high = std::max(high, row[i]);
    }
  }
  FoldLanes(lows, highs, low, high);
  const float* first = m_Positions.data() + (size_t(r0) * size_t(m_iColumns) + size_t(c0)) * 3;
  const float* last = m_Positions.data() + (size_t(r1) * size_t(m_iColumns) + size_t(c1)) * 3;
  box.Set(VisVector_cl(first[0], first[1], low), VisVector_cl(last[0], last[1], high));
  m_SectorBoxes[size_t(sector)] = box;
}

// Avoids a full rescan where it can. It must run after m_Heights is rewritten and while m_Replaced
// still holds the old values of exactly the rectangle i0..i1, j0..j1. For a box from 0 to 10, a
// sample going from 5 to 12 simply raises the top to 12. One going from 10 to 8 forces
// ComputeSectorBox, as only the other samples can tell the new top.
void VisHeightField_cl::UpdateSectorBox(int sector, int i0, int j0, int i1, int j1) {
  VisBoundingBox_cl& box = m_SectorBoxes[size_t(sector)];
  if (!box.IsValid()) return ComputeSectorBox(sector);
  const int cellsX = m_iColumns - 1, cellsY = m_iRows - 1;
  const int sx = sector % kSectors, sy = sector / kSectors;
  // The sector's samples changed within i0..i1 - 1, j0..j1 - 1 (m_Replaced holds them before).
  const int a0 = std::max(sx * cellsX / kSectors, i0), a1 = std::min((sx + 1) * cellsX / kSectors + 1, i1);
  const int b0 = std::max(sy * cellsY / kSectors, j0), b1 = std::min((sy + 1) * cellsY / kSectors + 1, j1);
  float low = box.m_vMin.z, high = box.m_vMax.z;
  bool rescan = false;
  // An extreme stays while no sample that held it moved inwards; then only the new values can
  // widen it. Four samples at a time, the rest one by one (the heights are finite).
  const __m128 boxLow = _mm_set1_ps(box.m_vMin.z), boxHigh = _mm_set1_ps(box.m_vMax.z);
  __m128 lows = boxLow, highs = boxHigh;
  for (int j = b0; j < b1 && !rescan; ++j) {
    const float* before = m_Replaced.data() + size_t(j - j0) * size_t(i1 - i0);
    const float* after = m_Heights.data() + size_t(j) * size_t(m_iColumns);
    int i = a0;
    for (; i + 4 <= a1; i += 4) {
      const __m128 old = _mm_loadu_ps(before + (i - i0)), now = _mm_loadu_ps(after + i);
      const __m128 inwards = _mm_or_ps(_mm_and_ps(_mm_cmple_ps(old, boxLow), _mm_cmpgt_ps(now, old)),
                                       _mm_and_ps(_mm_cmpge_ps(old, boxHigh), _mm_cmplt_ps(now, old)));
      if (_mm_movemask_ps(inwards) != 0) {
        rescan = true;
        break;
      }
      lows = _mm_min_ps(lows, now);
      highs = _mm_max_ps(highs, now);
    }
    for (; i < a1 && !rescan; ++i) {
      const float old = before[i - i0], now = after[i];
      if ((old <= box.m_vMin.z && now > old) || (old >= box.m_vMax.z && now < old)) {
        rescan = true;
        break;
      }
      low = std::min(low, now);
      high = std::max(high, now);
    }
  }
  if (rescan) return ComputeSectorBox(sector);
  FoldLanes(lows, highs, low, high);
  box.m_vMin.z = low;
  box.m_vMax.z = high;
}

// The heights come row by row for the whole requested rectangle, even where it sticks out of the
// grid. Returns false and changes nothing when no part overlaps. Positions, normals, tree, sector
// boxes and skirts are renewed in that order, each from the heights written first.
bool VisHeightField_cl::UpdateRegion(int column0, int row0, int columns, int rows, const float* heights) {
  if (!IsValid() || heights == nullptr || columns <= 0 || rows <= 0) return false;
  const int i0 = std::max(column0, 0), j0 = std::max(row0, 0);
  const int i1 = std::min(column0 + columns, m_iColumns), j1 = std::min(row0 + rows, m_iRows);
  if (i0 >= i1 || j0 >= j1) return false;
  // Starting from the present box means it never shrinks here: lowering a peak from 50 to 10
  // leaves the top at 50. The box is therefore an outer bound after an update, while the sector
  // boxes are followed more closely.
  float low = m_Box.m_vMin.z, high = m_Box.m_vMax.z;
  // The heights before, for the sectors' boxes below.
  m_Replaced.resize(size_t(i1 - i0) * size_t(j1 - j0));
  for (int j = j0; j < j1; ++j) {
    // Skips what was clipped but keeps the caller's row length. For column0 = -2 and 5 columns, i0
    // is 0 and i1 is 3, so reading starts 2 values into each given row.
    const float* given = heights + size_t(j - row0) * size_t(columns) + size_t(i0 - column0);
    float* target = m_Heights.data() + size_t(j) * size_t(m_iColumns);
    float* positions = m_Positions.data() + size_t(j) * size_t(m_iColumns) * 3;
    float* replaced = m_Replaced.data() + size_t(j - j0) * size_t(i1 - i0);
    int i = i0;
    // Four at a time (a value minus itself is zero only when finite; std::min(a, b) is
    // _mm_min_ps(b, a)).
    for (; i + 4 <= i1; i += 4) {
      const __m128 g = _mm_loadu_ps(given + (i - i0));
      const __m128 h = _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(g, g), _mm_setzero_ps()), g);
      // The old heights have to be saved before the next store overwrites them, as UpdateSectorBox
      // compares the two.
      _mm_storeu_ps(replaced + (i - i0), _mm_loadu_ps(target + i));
      _mm_storeu_ps(target + i, h);
      alignas(16) float lanes[4];
      _mm_store_ps(lanes, h);
      for (int k = 0; k < 4; ++k) {
        positions[size_t(i + k) * 3 + 2] = lanes[k];
        low = std::min(low, lanes[k]);
        high = std::max(high, lanes[k]);
      }
    }
    for (; i < i1; ++i) {
      const float h = std::isfinite(given[i - i0]) ? given[i - i0] : 0.0f;
      replaced[i - i0] = target[i];
      target[i] = h;
      positions[size_t(i) * 3 + 2] = h;
      low = std::min(low, h);
      high = std::max(high, h);
    }
  }
  // The samples keep their x and y, so the grid's box only grows along z.
  m_Box.m_vMin.z = low;
  m_Box.m_vMax.z = high;
  // The normals of the ring around read the new heights too; the inner ones without the edge
  // clamps.
  const int ni0 = std::max(i0 - 1, 0), nj0 = std::max(j0 - 1, 0);
  const int ni1 = std::min(i1 + 1, m_iColumns), nj1 = std::min(j1 + 1, m_iRows);
  const float across = 2.0f * m_fSpacing;
  int exponent = 0;
  // frexp gives exactly 0.5 for a power of two. A spacing of 2 makes across 4 and the
  // multiplication exact; a spacing of 3 makes it 6, whose inverse is rounded, so the division is
  // kept. Either way the normals match those that ComputeNormal would give.
  const bool exactInverse = std::frexp(across, &exponent) == 0.5f;
  const __m128 by = _mm_set1_ps(across), inverse = _mm_set1_ps(1.0f / across);
  for (int j = nj0; j < nj1; ++j) {
    // The first and last rows lack a neighbour on one side, so the pointers above and below would
    // leave the grid; ComputeNormal clamps instead.
    if (j == 0 || j == m_iRows - 1) {
      for (int i = ni0; i < ni1; ++i) ComputeNormal(i, j);
      continue;
    }
    const float* row = m_Heights.data() + size_t(j) * size_t(m_iColumns);
    const float* above = row + m_iColumns;
    const float* below = row - m_iColumns;
    float* normals = m_Normals.data() + size_t(j) * size_t(m_iColumns) * 3;
    const int first = std::max(ni0, 1), last = std::min(ni1, m_iColumns - 1);
    // True only when the range starts at column 0. That column and the last one need the clamped
    // version; the columns between can read both neighbours directly.
    if (ni0 < first) ComputeNormal(ni0, j);
    // Four at a time: the same operations as StoreNormal's, lane by lane (a division by a power
    // of two is the product with its inverse), then laid out x, y, z a normal.
    const __m128 one = _mm_set1_ps(1.0f), sign = _mm_set1_ps(-0.0f);
    int i = first;
    for (; i + 4 <= last; i += 4) {
      const __m128 ddx = _mm_sub_ps(_mm_loadu_ps(row + i + 1), _mm_loadu_ps(row + i - 1));
      const __m128 ddy = _mm_sub_ps(_mm_loadu_ps(above + i), _mm_loadu_ps(below + i));
      const __m128 dx = exactInverse ? _mm_mul_ps(ddx, inverse) : _mm_div_ps(ddx, by);
      const __m128 dy = exactInverse ? _mm_mul_ps(ddy, inverse) : _mm_div_ps(ddy, by);
      const __m128 z =
          _mm_div_ps(one, _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), one)));
      const __m128 x = _mm_mul_ps(_mm_xor_ps(dx, sign), z);
      const __m128 y = _mm_mul_ps(_mm_xor_ps(dy, sign), z);
      const __m128 xy = _mm_unpacklo_ps(x, y), xyHigh = _mm_unpackhi_ps(x, y);
      const __m128 zx = _mm_unpacklo_ps(z, x), zxHigh = _mm_unpackhi_ps(z, x);
      const __m128 yz = _mm_unpacklo_ps(y, z), yzHigh = _mm_unpackhi_ps(y, z);
      float* out = normals + size_t(i) * 3;
      // The three stores write twelve floats for four normals: x0 y0 z0 x1, then y1 z1 x2 y2, then
      // z2 x3 y3 z3. They fill exactly those four normals and nothing past them.
      _mm_storeu_ps(out, _mm_shuffle_ps(xy, zx, _MM_SHUFFLE(3, 0, 1, 0)));
      _mm_storeu_ps(out + 4, _mm_shuffle_ps(yz, xyHigh, _MM_SHUFFLE(1, 0, 3, 2)));
      _mm_storeu_ps(out + 8, _mm_shuffle_ps(zxHigh, yzHigh, _MM_SHUFFLE(3, 2, 3, 0)));
    }
    for (; i < last; ++i)
      StoreNormal((row[i + 1] - row[i - 1]) / across, (above[i] - below[i]) / across, normals + size_t(i) * 3);
    if (last < ni1) ComputeNormal(last, j);
  }
  // The cells that touch a changed sample, their sectors and the tree.
  const int cellsX = m_iColumns - 1, cellsY = m_iRows - 1;
  // Cell c uses samples c and c + 1, so a change of sample column 5 alone reaches cells 4 and 5
  // (c0 = 4, c1 = 6 exclusive). The clip to cellsX matters at the last sample column, which has no
  // cell to its right.
  const int c0 = std::max(i0 - 1, 0), r0 = std::max(j0 - 1, 0);
  const int c1 = std::min(i1, cellsX), r1 = std::min(j1, cellsY);
  // Sized to the exact number of cells because the loops below write through a bare pointer, one
  // entry per cell, in rising cell order.
  m_ChangedCells.resize(size_t(std::max(c1 - c0, 0)) * size_t(std::max(r1 - r0, 0)));
  uint32_t* changed = m_ChangedCells.data();
  // The tree keeps each cell's box widened by the trace's margin (VisTraceTreeBox with
  // kTreeMagnitude), which depends on the largest coordinate of the whole box: of its x, y and
  // heights, the x part taken per column and the y part per row.
  const float atLeast = 0.05f + 1e-5f * kTreeMagnitude;
  const __m128 originX = _mm_set1_ps(m_fOriginX), spacing = _mm_set1_ps(m_fSpacing);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 fixed = _mm_set1_ps(0.05f), share = _mm_set1_ps(1e-5f), least = _mm_set1_ps(atLeast);
  const __m128 two = _mm_set1_ps(2.0f);
  for (int row = r0; row < r1; ++row) {
    const float* h0 = m_Heights.data() + size_t(row) * size_t(m_iColumns);
    const float* h1 = h0 + m_iColumns;
    const float y = m_fOriginY + float(row) * m_fSpacing;
    const float rowReach = std::max(std::fabs(y), std::fabs(y + m_fSpacing));
    const uint32_t first = uint32_t(row * cellsX);
    int column = c0;
    // Handles the cells left over at the end of a row. It has to give the same range as the
    // four-wide loop, since which of the two treats a cell depends only on where the rectangle
    // starts.
    const auto setRange = [&](int col, float low, float high) {
      const float x = m_fOriginX + float(col) * m_fSpacing;
      const float reach =
          std::max(std::max(std::max(std::fabs(x), std::fabs(x + m_fSpacing)), rowReach),
                   std::max(std::fabs(low), std::fabs(high)));
      const float m = 2.0f * std::max(0.05f + 1e-5f * reach, atLeast);
      const uint32_t cell = first + uint32_t(col);
      m_CellBVH.SetItemZRange(cell, low - m, high + m);
      *changed++ = cell;
    };
    // Four cells at a time, their corners' ranges as below (std::min(a, b) is _mm_min_ps(b, a);
    // of finite values _mm_max_ps is the exact largest, in any order).
    const __m128 rowReaches = _mm_set1_ps(rowReach);
    for (; column + 4 <= c1; column += 4) {
      const __m128 a = _mm_loadu_ps(h0 + column), b = _mm_loadu_ps(h0 + column + 1);
      const __m128 c = _mm_loadu_ps(h1 + column), d = _mm_loadu_ps(h1 + column + 1);
      const __m128 lows = _mm_min_ps(_mm_min_ps(d, c), _mm_min_ps(b, a));
      const __m128 highs = _mm_max_ps(_mm_max_ps(d, c), _mm_max_ps(b, a));
      const __m128 x = _mm_add_ps(originX,
                                  _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(column, column + 1, column + 2, column + 3)), spacing));
      const __m128 xs = _mm_max_ps(_mm_and_ps(x, magnitude), _mm_and_ps(_mm_add_ps(x, spacing), magnitude));
      const __m128 reach = _mm_max_ps(_mm_max_ps(xs, rowReaches),
                                      _mm_max_ps(_mm_and_ps(lows, magnitude), _mm_and_ps(highs, magnitude)));
      const __m128 m = _mm_mul_ps(two, _mm_max_ps(_mm_add_ps(fixed, _mm_mul_ps(share, reach)), least));
      alignas(16) float bottoms[4], tops[4];
      _mm_store_ps(bottoms, _mm_sub_ps(lows, m));
      _mm_store_ps(tops, _mm_add_ps(highs, m));
      for (int k = 0; k < 4; ++k) {
        const uint32_t cell = first + uint32_t(column + k);
        m_CellBVH.SetItemZRange(cell, bottoms[k], tops[k]);
        *changed++ = cell;
      }
    }
    for (; column < c1; ++column)
      setRange(column, std::min(std::min(h0[column], h0[column + 1]), std::min(h1[column], h1[column + 1])),
               std::max(std::max(h0[column], h0[column + 1]), std::max(h1[column], h1[column + 1])));
  }
  // The cells keep their x-y extent: only the tree's nodes over the changed cells change.
  m_CellBVH.RefitItemsAlongZ(m_ChangedCells);
  // The sectors over the cells, in order (a sector's first row and column grow with its number).
  for (int sy = 0; sy < kSectors && sy * cellsY / kSectors < r1; ++sy) {
    if ((sy + 1) * cellsY / kSectors <= r0) continue;
    for (int sx = 0; sx < kSectors && sx * cellsX / kSectors < c1; ++sx) {
      if ((sx + 1) * cellsX / kSectors <= c0) continue;
      UpdateSectorBox(sy * kSectors + sx, i0, j0, i1, j1);
    }
  }
  // The skirts of the edge sectors whose samples changed (a sector's samples run from its first
  // column and row to the next sector's).
  for (int s = 0; s < kSectorCount; ++s) {
    const int sx = s % kSectors, sy = s / kSectors;
    if (sx != 0 && sx != kSectors - 1 && sy != 0 && sy != kSectors - 1) continue;
    const int sc0 = sx * cellsX / kSectors, sc1 = (sx + 1) * cellsX / kSectors;
    const int sr0 = sy * cellsY / kSectors, sr1 = (sy + 1) * cellsY / kSectors;
    // The far column and row count as the sector's own, hence >= on that side. The skirt is only
    // marked here; GetSkirt rebuilds it on the next request and gives it a new version.
    if (sc1 >= i0 && sc0 < i1 && sr1 >= j0 && sr0 < j1) m_Skirts[size_t(s)].built = false;
  }
  ++m_iVersion;
  ++m_iRegionUpdates;
  return true;
}

void VisHeightField_cl::ForgetSkirts() {
  VisBackend* backend = VisCore::Get().Backend();
  for (KeptSkirt& kept : m_Skirts) {
    // An empty skirt is handed out as null, so no cache is released for it.
    if (kept.built && !kept.empty && backend) backend->ReleaseCache(&kept.skirt);
    kept.built = false;
  }
}

// Builds a sector's skirt on first use and keeps it for one reach; asking with another reach
// rebuilds it in place, so a pointer received earlier then shows the new content. The index counts
// from 0. The negated comparison also refuses a NaN reach.
const VisHeightFieldSkirt_t* VisHeightField_cl::GetSkirt(int index, float reach) {
  if (!IsValid() || index < 0 || index >= kSectorCount || !(reach > 0.0f)) return nullptr;
  KeptSkirt& kept = m_Skirts[size_t(index)];
  if (!kept.built || kept.reach != reach) {
    VisHeightFieldSkirt_t& skirt = kept.skirt;
    skirt.positions.clear();
    skirt.normals.clear();
    skirt.uvs.clear();
    skirt.indices.clear();
    skirt.box = VisBoundingBox_cl();
    // Remembering that a sector yields nothing spares the inner sectors a new attempt at each
    // request.
    kept.empty = !AppendSkirt(index, reach, skirt.positions, skirt.normals, skirt.uvs, skirt.indices, skirt.box);
    // One counter serves all skirts and is not reset by Clear, so a version number does not come
    // back for a slot when its content is rebuilt.
    skirt.version = ++m_iSkirtBuilds;
    kept.reach = reach;
    kept.built = true;
  }
  return kept.empty ? nullptr : &kept.skirt;
}

// Half 0 is the triangle at the cell's lower corner, half 1 the one at the opposite corner; no
// other value is allowed, as it indexes the table unchecked. The corner order matches the
// triangles Set puts into m_Indices.
bool VisHeightField_cl::CellTriangle(int column, int row, int half, VisVector_cl out[3]) const {
  if (column < 0 || row < 0 || column >= m_iColumns - 1 || row >= m_iRows - 1) return false;
  const int corners[2][3][2] = {{{0, 0}, {1, 0}, {0, 1}}, {{1, 0}, {1, 1}, {0, 1}}};
  for (int k = 0; k < 3; ++k) {
    const int i = column + corners[half][k][0], j = row + corners[half][k][1];
    out[k].Set(m_fOriginX + float(i) * m_fSpacing, m_fOriginY + float(j) * m_fSpacing, Height(i, j));
  }
  return true;
}

// The far edges belong to the grid: with 5 columns, fx = 4 is moved into cell 3 with u = 1.
// Outside the grid z stays untouched.
bool VisHeightField_cl::GetHeightAt(float x, float y, float& z) const {
  if (!IsValid() || !std::isfinite(x) || !std::isfinite(y)) return false;
  const float fx = (x - m_fOriginX) / m_fSpacing, fy = (y - m_fOriginY) / m_fSpacing;
  if (fx < 0.0f || fy < 0.0f || fx > float(m_iColumns - 1) || fy > float(m_iRows - 1)) return false;
  const int column = std::min(int(fx), m_iColumns - 2), row = std::min(int(fy), m_iRows - 2);
  const float u = fx - float(column), v = fy - float(row);
  const float h00 = Height(column, row), h10 = Height(column + 1, row);
  const float h01 = Height(column, row + 1), h11 = Height(column + 1, row + 1);
  // Each half is its own plane. With h00 = 0, h10 = 4, h01 = 8 and h11 = 20, u = 0.25 and v = 0.5
  // give 0 + 1 + 4 = 5. At u = 0.75 and v = 0.5 the upper half gives 20 - 3 - 8 = 9. Plain
  // bilinear blending would leave the drawn triangles.
  if (u + v <= 1.0f)
    z = h00 + (h10 - h00) * u + (h01 - h00) * v;
  else
    z = h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
  return true;
}

void VisHeightField_cl::SetDefaultTexture(VTextureObject* texture) { VAssignRef(m_pDefaultTexture, texture); }

void VisHeightField_cl::SetEffect(VisCompiledEffect_cl* effect) { VAssignRef(m_pEffect, effect); }

void VisHeightField_cl::SetSectorTextureCallback(VisSectorTextureCallback callback, void* user) {
  m_pCallback = callback;
  m_pCallbackUser = callback ? user : nullptr;
}

// Sectors are numbered from 1 here and in the callback, unlike the indices from 0 that
// GetSectorRange and GetSkirt take. A callback that returns null falls back to the default
// texture, which may itself be null.
VTextureObject* VisHeightField_cl::GetSectorTexture(int sector) {
  VTextureObject* texture = nullptr;
  if (m_pCallback && sector >= 1 && sector <= kSectorCount) texture = m_pCallback(m_pCallbackUser, sector);
  return texture ? texture : m_pDefaultTexture;
}

void VisHeightField_cl::GetSectorRange(int index, int& first, int& count) const {
  first = count = 0;
  if (!IsValid() || index < 0 || index >= kSectorCount) return;
  first = m_SectorFirst[index];
  count = m_SectorFirst[index + 1] - first;
}

// Adds a flat border of width reach outside the grid, at the height of the edge samples, for a
// sector on the grid's rim. It appends to the arrays, and the new indices count from the vertices
// already there. The result tells whether anything was added; an inner sector gives false.
bool VisHeightField_cl::AppendSkirt(int index, float reach, std::vector<float>& positions, std::vector<float>& normals,
                                    std::vector<float>& uvs, std::vector<uint32_t>& indices,
                                    VisBoundingBox_cl& box) const {
  if (!IsValid() || index < 0 || index >= kSectorCount || !(reach > 0.0f)) return false;
  const int cellsX = m_iColumns - 1, cellsY = m_iRows - 1;
  const int sx = index % kSectors, sy = index / kSectors;
  const int c0 = sx * cellsX / kSectors, c1 = (sx + 1) * cellsX / kSectors;
  const int r0 = sy * cellsY / kSectors, r1 = (sy + 1) * cellsY / kSectors;
  if (c0 >= c1 || r0 >= r1) return false;
  const size_t before = indices.size();
  auto vertex = [&](int column, int row, float dx, float dy) {
    const size_t k = size_t(row) * size_t(m_iColumns) + size_t(column);
    const VisVector_cl p(m_Positions[k * 3] + dx * reach, m_Positions[k * 3 + 1] + dy * reach, m_Positions[k * 3 + 2]);
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    // Inner and outer vertices share the edge sample's texture coordinates, so the edge texel is
    // drawn outwards without stretching past 0 to 1.
    uvs.insert(uvs.end(), {m_UVs[k * 2], m_UVs[k * 2 + 1]});
    box.ExpandToInclude(p);
    return uint32_t(positions.size() / 3 - 1);
  };
  // One strip along an edge: its samples and the same drawn out by (dx, dy).
  auto strip = [&](int column, int row, int stepColumn, int stepRow, int count, float dx, float dy) {
    // Each step reuses the previous pair of vertices. An edge of 2 cells gives 3 pairs, so 6
    // vertices and 12 indices.
    uint32_t inner = vertex(column, row, 0.0f, 0.0f), outer = vertex(column, row, dx, dy);
    for (int n = 1; n <= count; ++n) {
      const uint32_t nextInner = vertex(column + n * stepColumn, row + n * stepRow, 0.0f, 0.0f);
      const uint32_t nextOuter = vertex(column + n * stepColumn, row + n * stepRow, dx, dy);
      indices.insert(indices.end(), {inner, nextInner, outer, nextInner, nextOuter, outer});
      inner = nextInner;
      outer = nextOuter;
    }
  };
  // The strips run straight out from the two edges and leave a square open at the grid's corner;
  // this quad fills it.
  auto corner = [&](int column, int row, float dx, float dy) {
    const uint32_t a = vertex(column, row, 0.0f, 0.0f), b = vertex(column, row, dx, 0.0f);
    const uint32_t c = vertex(column, row, dx, dy), d = vertex(column, row, 0.0f, dy);
    indices.insert(indices.end(), {a, b, c, a, c, d});
  };
  if (sy == 0) strip(c0, 0, 1, 0, c1 - c0, 0.0f, -1.0f);
  if (sy == kSectors - 1) strip(c0, cellsY, 1, 0, c1 - c0, 0.0f, 1.0f);
  if (sx == 0) strip(0, r0, 0, 1, r1 - r0, -1.0f, 0.0f);
  if (sx == kSectors - 1) strip(cellsX, r0, 0, 1, r1 - r0, 1.0f, 0.0f);
  if (sx == 0 && sy == 0) corner(0, 0, -1.0f, -1.0f);
  if (sx == kSectors - 1 && sy == 0) corner(cellsX, 0, 1.0f, -1.0f);
  if (sx == 0 && sy == kSectors - 1) corner(0, cellsY, -1.0f, 1.0f);
  if (sx == kSectors - 1 && sy == kSectors - 1) corner(cellsX, cellsY, 1.0f, 1.0f);
  return indices.size() > before;
}

// Tests both halves of a cell and shortens tmax after a hit. Row 2, column 1, half 1 in a grid 4
// cells wide is triangle 2 x 9 + 1 = 19. On a miss t and triangle are left as they were.
bool VisHeightField_cl::HitInCell(int column, int row, const VisVector_cl& o, const VisVector_cl& d, float tmax,
                                  float& t, int& triangle) const {
  bool any = false;
  for (int half = 0; half < 2; ++half) {
    VisVector_cl v[3];
    float tt;
    if (!CellTriangle(column, row, half, v) || !VisTraceTriangle(o, d, v[0], v[1], v[2], tmax, tt)) continue;
    // Of equal distances the lower triangle number.
    if (any && !(tt < t)) continue;
    tmax = tt;
    t = tt;
    triangle = 2 * (row * (m_iColumns - 1) + column) + half;
    any = true;
  }
  return any;
}

// Undoes HitInCell's numbering: with 4 cells a row, 19 gives cell 9, half 1, and so column 1, row
// 2. The result is the flat normal of the triangle, not the smoothed one used for drawing, and
// points upwards because of the corner order.
VisVector_cl VisHeightField_cl::TriangleNormal(int triangle) const {
  const int cellsX = m_iColumns - 1, cell = triangle / 2;
  VisVector_cl v[3];
  CellTriangle(cell % cellsX, cell / cellsX, triangle % 2, v);
  return (v[1] - v[0]).Cross(v[2] - v[0]).GetNormalized();
}

bool VisHeightField_cl::TraceCell(int cell, const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                                  VisVector_cl& normal, int& triangle) const {
  const int cellsX = m_iColumns - 1;
  if (!HitInCell(cell % cellsX, cell / cellsX, o, d, tmax, t, triangle)) return false;
  normal = TriangleNormal(triangle);
  return true;
}

bool VisHeightField_cl::TraceLine(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                                  VisVector_cl& normal, int& triangle) const {
  if (!IsValid() || m_CellBVH.IsEmpty()) return false;
  // A line without x or y movement stays over a few cells that can be computed directly, whichever
  // way it runs along z. Both routes choose the nearest hit and settle ties alike.
  if (d.x == 0.0f && d.y == 0.0f) return TraceLineDown(o, d, tmax, t, normal, triangle);
  return TraceLineAlongTree(o, d, tmax, t, normal, triangle);
}

bool VisHeightField_cl::TraceLineDown(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                                      VisVector_cl& normal, int& triangle) const {
  if (!IsValid() || m_CellBVH.IsEmpty()) return false;
  // A triangle's hit may lie up to its margin beyond it (at most a quarter of the reach): the
  // cells within the reach of the line's foot hold every hit the tree walk would find.
  const float magnitude = std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(m_Box.m_vMin.x),
                                    std::fabs(m_Box.m_vMax.x), std::fabs(m_Box.m_vMin.y), std::fabs(m_Box.m_vMax.y),
                                    std::fabs(m_Box.m_vMin.z), std::fabs(m_Box.m_vMax.z), kTreeMagnitude});
  // At coordinates up to 100,000 the reach is 4 x 1.05 = 4.2. With spacing 10, origin 0 and a foot
  // at x = 57, u runs from 5.28 to 6.12, so columns 5 and 6 are tested.
  const float reach = 4.0f * (0.05f + 1e-5f * magnitude);
  const float u0 = (o.x - reach - m_fOriginX) / m_fSpacing, u1 = (o.x + reach - m_fOriginX) / m_fSpacing;
  const float v0 = (o.y - reach - m_fOriginY) / m_fSpacing, v1 = (o.y + reach - m_fOriginY) / m_fSpacing;
  const int cellsX = m_iColumns - 1, cellsY = m_iRows - 1;
  // Leaves early when the reach ends more than a cell outside the grid. Written as a negation so
  // that a NaN coordinate also ends here, before the casts to int.
  if (!(u1 >= -1.0f && v1 >= -1.0f && u0 <= float(cellsX) + 1.0f && v0 <= float(cellsY) + 1.0f)) return false;
  const int c0 = std::max(int(std::floor(u0)), 0), c1 = std::min(int(std::floor(u1)), cellsX - 1);
  const int r0 = std::max(int(std::floor(v0)), 0), r1 = std::min(int(std::floor(v1)), cellsY - 1);
  // As TraceCell and the tree walk choose, the normal taken of the chosen triangle only.
  bool any = false;
  float limit = tmax;
  for (int row = r0; row <= r1; ++row)
    for (int column = c0; column <= c1; ++column) {
      float cellT = 0.0f;
      int cellTri = -1;
      // Of hits at equal distance, as on a shared edge, the lowest triangle number wins, so the
      // answer does not depend on the order in which cells are visited.
      if (!HitInCell(column, row, o, d, limit, cellT, cellTri) ||
          (any && (cellT > t || (cellT == t && cellTri > triangle))))
        continue;
      limit = cellT;
      t = cellT;
      triangle = cellTri;
      any = true;
    }
  if (any) normal = TriangleNormal(triangle);
  return any;
}

bool VisHeightField_cl::TraceLineAlongTree(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                                           VisVector_cl& normal, int& triangle) const {
  if (!IsValid() || m_CellBVH.IsEmpty()) return false;
  bool any = false;
  float limit = tmax;
  // The tree visits cells in its own order, so the tie rule needs the explicit comparison of
  // triangle numbers. Writing the hit distance to tm hands the shorter limit back to the walk.
  m_CellBVH.Traverse(o, d, limit, [&](uint32_t cell, float& tm) {
    float tt;
    VisVector_cl n;
    int tri;
    if (!TraceCell(int(cell), o, d, tm, tt, n, tri)) return;
    if (any && (tt > t || (tt == t && tri > triangle))) return;
    tm = tt;
    t = tt;
    normal = n;
    triangle = tri;
    any = true;
  });
  return any;
}

// Gives the answer without the tree, at the cost of testing each cell. Cells come in rising
// number, so keeping the first of equal hits already picks the lowest triangle, and tmax need not
// shrink.
bool VisHeightField_cl::TraceLineAllCells(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                                          VisVector_cl& normal, int& triangle) const {
  if (!IsValid()) return false;
  bool any = false;
  const int cells = (m_iColumns - 1) * (m_iRows - 1);
  for (int cell = 0; cell < cells; ++cell) {
    float tt;
    VisVector_cl n;
    int tri;
    if (!TraceCell(cell, o, d, tmax, tt, n, tri) || (any && !(tt < t))) continue;
    t = tt;
    normal = n;
    triangle = tri;
    any = true;
  }
  return any;
}
