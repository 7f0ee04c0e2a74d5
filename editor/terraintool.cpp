/*
 * Turns mouse events on the desktop into brush dabs on the scene's 16-bit heightmap, and writes
 * whole blocks or imported images into it. A click opens an undo group, PaintDab records the old
 * samples before changing them, and the button's release closes the group and refreshes decals and
 * detail polygons. Painting and block writes end in UpdateRegion, which brings the terrain,
 * overview and scene grid into line and grows mStroke, the rectangle the object refresh works
 * from. SetDeferredUpdate postpones most of that work, so that a batch pays for it once.
 */
#include "editor/terraintool.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <xmmintrin.h>
#include <new>
#include <vector>

#include "app/picking.h"
#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/mapoverview.h"
#include "editor/terraindialog.h"
#include "editor/terraineditcommand.h"
#include "editor/tools/polygoneditor.h"
#include "editor/undodialog.h"
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr const char* kStrokeNames[4] = {"Lower Terrain", "Raise Terrain", "Set Terrain", "Soften Terrain"};
constexpr int kSettlingTypes = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE;

UndoDialog* TerrainUndo() { return gEditor != nullptr ? gEditor->GetUndoDialog() : nullptr; }

// The log gets the text even when there is no message box to show it.
void TellImportFailed(const char* text) {
  if (XMessageBox* box = XGUI::GetMessageBox()) box->Show(nullptr, text, "Import failed", 0, nullptr);
  LogPrintf("?Terrain: %s", text);
}

// Right and bottom are exclusive: a 5 x 5 dab at (10, 20) spans {10, 20, 15, 25}.
void GrowRect(TerrainTool::Rect& rect, int x, int y, int w, int h) {
  rect.left = std::min(rect.left, x);
  rect.top = std::min(rect.top, y);
  rect.right = std::max(rect.right, x + w);
  rect.bottom = std::max(rect.bottom, y + h);
}

// The limit of a dab's right (or bottom) edge: the last column (row) is never painted.
int LimitDabEdge(int edge, int start, int last) {
  // The result is not below start, so a dab's width comes out as 0 instead of negative. With last
  // = 511, an edge of 514 becomes 511 for start 508, but 600 for start 600.
  return std::min(edge, last) < start ? start : std::min(edge, last);
}

}  // namespace

TerrainTool::TerrainTool() : EditorTool("terrain.xml", Editor::kModeTerrain, ForeignDialog{}) {
  mTerrain = std::make_unique<TerrainDialog>(*this);
  mDialog = mTerrain->GetDialog();
}

TerrainTool::~TerrainTool() {
  // The pointer came from mTerrain, so it is cleared before that object goes and does not dangle
  // during the rest of the destruction.
  mDialog = nullptr;
  mTerrain.reset();
}

void TerrainTool::Enter() {
  mTerrain->Show(true);
  if (mTerrain->IsMasksDown()) mTerrain->ShowMasks();
  // Comes after ShowMasks: the mask windows may be open, but no outline is being edited until one
  // is chosen.
  if (gEditor != nullptr && gEditor->GetPolygonEditor() != nullptr) gEditor->GetPolygonEditor()->SetPolygon(nullptr);
}

void TerrainTool::Leave() {
  mTerrain->Show(false);
  mTerrain->HideMasks();
}

// Maps world -16384 to 16384 onto the map, with row 0 at the highest y: on a 512 x 512 map the
// point (0, 0) is cell (256, 256). The result is not limited to the map. x = 16384 gives column
// 512, one past the end, so callers have to check or clip.
void TerrainTool::CellOfPoint(float x, float y, int width, int height, int& column, int& row) {
  column = int((x + 16384.0f) / 32768.0f * float(width));
  row = int((1.0f - (y + 16384.0f) / 32768.0f) * float(height));
}

// Frame events come before the masks test, so outlines are drawn and a pending refresh runs even
// while the masks button is down. In that state the remaining events, apart from close, go to the
// polygon editor and nothing is painted.
bool TerrainTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE) return EditorTool::OnEvent(event);
  if (event.type == XEV_FRAME) {
    mTerrain->DrawMasks();
    // Being a flag, it lets several dabs undone within one frame share a single refresh.
    if (mRefreshPending) {
      RefreshStrokeObjects();
      mRefreshPending = false;
    }
    return true;
  }
  if (mTerrain->IsMasksDown()) {
    PolygonEditor* editor = gEditor != nullptr ? gEditor->GetPolygonEditor() : nullptr;
    return editor != nullptr && editor->OnEvent(event);
  }
  if (event.sender == nullptr || event.sender != XGUI::GetDesktop()) return false;
  const int width = gScene != nullptr ? gScene->mColorMapWidth : 0;
  const int height = gScene != nullptr ? gScene->mColorMapHeight : 0;
  VisVector_cl hit;
  int column = 0, row = 0;
  switch (event.type) {
    case XEV_LEFT_UP:
      EndStroke();
      return true;
    case XEV_CLICK:
    case XEV_DRAG_LEFT:
      if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), hit)) {
        // The group must be open and mStroke reset before the first dab records its command and
        // grows the rectangle.
        if (event.type == XEV_CLICK) BeginStroke();
        CellOfPoint(hit.x, hit.y, width, height, column, row);
        PaintDab(column, row);
      }
      return true;
    case XEV_RIGHT_CLICK:
      if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), hit)) {
        CellOfPoint(hit.x, hit.y, width, height, column, row);
        // Covers a missing scene too: width and height are then 0, the test fails, and gScene is
        // not dereferenced.
        if (column >= 0 && row >= 0 && column < width && row < height &&
            gScene->mColorMap.size() >= size_t(width) * size_t(height))
          mTerrain->SetStrength(gScene->mColorMap[size_t(row) * size_t(width) + size_t(column)]);
      }
      return true;
    case XEV_DRAG_RIGHT:
      return true;
    default:
      return false;
  }
}

void TerrainTool::BeginStroke() {
  if (UndoDialog* undo = TerrainUndo()) undo->BeginGroup(BLString(kStrokeNames[mTerrain->GetMode() & 3]));
  mStrokeStarted = true;
  // An empty rectangle, with right before left. RefreshObjects skips it, and GrowRect's min and
  // max turn it into exactly the first dab's rectangle.
  mStroke = Rect{2147483647, 2147483647, 0, 0};
}

// Changes the map under one brush stamp around cell (x, y). Lower, raise and set blend
// neighbouring brush weights and share a column table; soften takes the nearest weight and
// averages map samples. A dab wholly off the map ends up with no width or no height and changes no
// sample.
void TerrainTool::PaintDab(int x, int y) {
  if (gScene == nullptr) return;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  std::vector<uint16_t>& map = gScene->mColorMap;
  if (W <= 0 || H <= 0 || map.size() < size_t(W) * size_t(H)) return;
  const TerrainBrush* brush = mTerrain->GetBrush();
  if (brush == nullptr || !brush->IsUsable()) {
    LogPrintf("?Terrain: no brush to paint with");
    return;
  }
  const int mode = mTerrain->GetMode();
  const int n = mTerrain->GetSize();
  const int strength = mTerrain->GetStrength();
  const int half = n / 2;
  // Right and bottom are exclusive. Size 5 at x = 100 covers columns 98 to 102; size 4 covers 98
  // to 101, with the extra cell on the low side.
  int left = std::max(x - half, 0), top = std::max(y - half, 0);
  int right = x + half + (n % 2), bottom = y + half + (n % 2);
  right = LimitDabEdge(right, left, W - 1);
  bottom = LimitDabEdge(bottom, top, H - 1);
  const int bw = brush->width, bh = brush->height;
  // Brush columns per dab column. Dividing by n + 1 keeps the last step inside the brush: width 64
  // and size 7 give 8, so the seventh column reads at 48.
  const float xs = float(bw) / float(n + 1), ys = float(bh) / float(n + 1);
  // Soften reads the eight cells around each one, so it must stay off the first row and column as
  // well as the last. Moving left or top may pass the opposite edge, hence the second limit.
  if (mode == TerrainDialog::kSoften) {
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = LimitDabEdge(right, left, W - 1);
    bottom = LimitDabEdge(bottom, top, H - 1);
  }
  // Recorded before a sample changes, because the command's constructor copies the map as it
  // stands.
  if (gEditor != nullptr)
    gEditor->RecordUndo(new (std::nothrow) TerrainEditCommand(left, top, right - left, bottom - top));
  const bool masked = !mTerrain->GetMasks().empty();
  if (mode != TerrainDialog::kSoften) {
    // The brush's columns under the dab's columns, once per dab.
    const int columns = std::max(right - left, 0);
    // pairs counts the leading columns whose two brush columns lie side by side in memory, which
    // PaintDabRow can load together. A brush 4 wide under a dab of size 7 steps by 0.5: i0 runs 0,
    // 0, 1, 1, 2, 2, 3, and the last i1 is held at 3, so pairs is 6.
    DabColumns& table = mDabColumns;
    table.Resize(size_t(columns));
    table.pairs = 0;
    for (int c = 0; c < columns; ++c) {
      const float u = float(c) * xs;
      table.i0[size_t(c)] = std::min(int(u), bw - 1);
      table.i1[size_t(c)] = std::min(table.i0[size_t(c)] + 1, bw - 1);
      table.f[size_t(c)] = u - float(table.i0[size_t(c)]);
      table.g[size_t(c)] = 1.0f - table.f[size_t(c)];
      if (table.pairs == c && table.i1[size_t(c)] == table.i0[size_t(c)] + 1) table.pairs = c + 1;
    }
    // Raise adds the brush's amount, lower takes it away, set writes it.
    const bool keep = mode == TerrainDialog::kLower || mode == TerrainDialog::kRaise;
    const bool negate = mode == TerrainDialog::kLower;
    const float amount = float(strength);
    for (int r = 0, j = top; j < bottom; ++r, ++j) {
      const float v = float(r) * ys;
      const int j0 = std::min(int(v), bh - 1), j1 = std::min(j0 + 1, bh - 1);
      const float fv = v - float(j0), gv = 1.0f - fv;
      const float* row0 = brush->weights.data() + size_t(j0) * size_t(bw);
      const float* row1 = brush->weights.data() + size_t(j1) * size_t(bw);
      uint16_t* samples = map.data() + size_t(j) * size_t(W) + size_t(left);
      // Without masks the row goes through the vector code; with them each cell is asked for
      // separately. Both ways must give the same sample, or the mere presence of a mask would
      // alter the brush.
      if (!masked) {
        PaintDabRow(table, columns, row0, row1, fv, gv, amount, keep, negate, samples);
        continue;
      }
      for (int c = 0; c < columns; ++c) {
        if (!mTerrain->IsPaintable(left + c, j)) continue;
        samples[c] = DabSample(table, c, row0, row1, fv, gv, amount, keep, negate, samples[c]);
      }
    }
    UpdateRegion(left, top, right - left, bottom - top);
    return;
  }
  for (int r = 0, j = top; j < bottom; ++r, ++j)
    for (int c = 0, i = left; i < right; ++c, ++i) {
      if (masked && !mTerrain->IsPaintable(i, j)) continue;
      // A reference into the map itself, so cells further right and down average values this dab
      // has already softened.
      uint16_t& sample = map[size_t(j) * size_t(W) + size_t(i)];
      {
        const int bj = std::min(int(float(r) * ys), bh - 1), bi = std::min(int(float(c) * xs), bw - 1);
        const float w = brush->Weight(bi, bj);
        // k is the share of the 3 x 3 mean in the result. Strength 65535 with weight 0.5 gives k =
        // 0.5, so a sample of 30000 with a mean of 20000 moves to about 25000.
        const float k = float(strength) / 65535.0f * w;
        float m = 0.0f;
        for (int dj = -1; dj <= 1; ++dj)
          for (int di = -1; di <= 1; ++di) m += float(map[size_t(j + dj) * size_t(W) + size_t(i + di)]) / 65535.0f;
        m /= 9.0f;
        const float value = (k * m + (1.0f - k) * float(sample) / 65535.0f) * 65535.0f;
        sample = uint16_t(std::clamp(int(value), 0, 65535));
      }
    }
  UpdateRegion(left, top, right - left, bottom - top);
}

// Blends four brush weights, scales by amount and combines the result with the old sample. Weights
// 0.25 and 0.75 with f = 0.5 and fv = 0 give 0.5, and amount 1000 makes that 500. Raising 65400
// then stops at 65535, lowering 300 stops at 0, and set writes 500 whatever was there. A change
// here has to be repeated in PaintDabRow's store.
uint16_t TerrainTool::DabSample(const DabColumns& table, int c, const float* row0, const float* row1, float fv,
                               float gv, float amount, bool keep, bool negate, uint16_t sample) {
  const size_t k = size_t(c);
  const float f = table.f[k], g = table.g[k];
  const float w = gv * (row0[table.i1[k]] * f + row0[table.i0[k]] * g) + fv * (row1[table.i1[k]] * f + row1[table.i0[k]] * g);
  const int change = int(w * amount);
  const int value = (keep ? int(sample) : 0) + (negate ? -change : change);
  return uint16_t(std::clamp(value, 0, 65535));
}

// Works in three stages: groups of four inside pairs, groups of four with weights fetched singly,
// then DabSample for the up to three columns left over.
void TerrainTool::PaintDabRow(const DabColumns& table, int columns, const float* row0, const float* row1, float fv,
                              float gv, float amount, bool keep, bool negate, uint16_t* samples) {
  const int* i0 = table.i0.data();
  const int* i1 = table.i1.data();
  const float* fs = table.f.data();
  const float* gs = table.g.data();
  const __m128 vfv = _mm_set1_ps(fv), vgv = _mm_set1_ps(gv), vamount = _mm_set1_ps(amount);
  const __m128i zero = _mm_setzero_si128(), highest = _mm_set1_epi32(65535);
  const __m128i kept = keep ? _mm_set1_epi32(-1) : zero;
  // Lane by lane the same operations as DabSample's; the clamped values go to 16 bits through
  // the signed pack, shifted down by 32768 and back.
  const auto store = [&](int c, __m128 a0, __m128 b0, __m128 a1, __m128 b1) {
    const __m128 f = _mm_loadu_ps(fs + c), g = _mm_loadu_ps(gs + c);
    const __m128 w = _mm_add_ps(_mm_mul_ps(vgv, _mm_add_ps(_mm_mul_ps(a0, f), _mm_mul_ps(b0, g))),
                                _mm_mul_ps(vfv, _mm_add_ps(_mm_mul_ps(a1, f), _mm_mul_ps(b1, g))));
    // Truncates toward zero like the int cast in DabSample; rounding here could make masked and
    // unmasked dabs differ by one.
    __m128i change = _mm_cvttps_epi32(_mm_mul_ps(w, vamount));
    if (negate) change = _mm_sub_epi32(zero, change);
    // Loads exactly four samples, and the store below writes four, so a group does not touch cells
    // beyond its own columns.
    const __m128i old = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + c)), zero);
    // kept is all ones or all zeros, so the old sample is either added to or dropped without a
    // branch.
    __m128i value = _mm_add_epi32(_mm_and_si128(old, kept), change);
    value = _mm_and_si128(value, _mm_cmpgt_epi32(value, zero));
    const __m128i over = _mm_cmpgt_epi32(value, highest);
    value = _mm_or_si128(_mm_andnot_si128(over, value), _mm_and_si128(over, highest));
    // Packed directly, values above 32767 would saturate. 65535 goes in as 32767, and flipping the
    // top bit makes it 65535 again; 0 goes in as -32768 and comes back as 0.
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(value, _mm_set1_epi32(32768)), zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + c), _mm_xor_si128(packed, _mm_set1_epi16(-32768)));
  };
  // Two lanes' brush columns i0 and i0 + 1 side by side, as (i0, i0 + 1, i0', i0' + 1).
  const auto pairs = [](const float* row, int first, int second) {
    return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(row + first)),
                        reinterpret_cast<const __m64*>(row + second));
  };
  int c = 0;
  for (; c + 4 <= table.pairs; c += 4) {
    // Odd lanes hold the i1 weights and even lanes the i0 weights. The shuffles separate them in
    // the order store expects, i1 to go with f and i0 with g.
    const __m128 low0 = pairs(row0, i0[c], i0[c + 1]), high0 = pairs(row0, i0[c + 2], i0[c + 3]);
    const __m128 low1 = pairs(row1, i0[c], i0[c + 1]), high1 = pairs(row1, i0[c + 2], i0[c + 3]);
    store(c, _mm_shuffle_ps(low0, high0, _MM_SHUFFLE(3, 1, 3, 1)), _mm_shuffle_ps(low0, high0, _MM_SHUFFLE(2, 0, 2, 0)),
          _mm_shuffle_ps(low1, high1, _MM_SHUFFLE(3, 1, 3, 1)), _mm_shuffle_ps(low1, high1, _MM_SHUFFLE(2, 0, 2, 0)));
  }
  // Fetches by index, so it also suits columns whose i1 is held at the brush's edge, where loading
  // i0 + 1 would run past the row.
  for (; c + 4 <= columns; c += 4)
    store(c, _mm_setr_ps(row0[i1[c]], row0[i1[c + 1]], row0[i1[c + 2]], row0[i1[c + 3]]),
          _mm_setr_ps(row0[i0[c]], row0[i0[c + 1]], row0[i0[c + 2]], row0[i0[c + 3]]),
          _mm_setr_ps(row1[i1[c]], row1[i1[c + 1]], row1[i1[c + 2]], row1[i1[c + 3]]),
          _mm_setr_ps(row1[i0[c]], row1[i0[c + 1]], row1[i0[c + 2]], row1[i0[c + 3]]));
  for (; c < columns; ++c) samples[c] = DabSample(table, c, row0, row1, fv, gv, amount, keep, negate, samples[c]);
}

void TerrainTool::EndStroke() {
  // Before the first stroke there is no group to close.
  if (!mStrokeStarted) return;
  if (UndoDialog* undo = TerrainUndo()) undo->EndGroup();
  RefreshObjects(true);
}

void TerrainTool::RefreshStrokeObjects() { RefreshObjects(false); }

// Rebuilds the detail polygons and decals near mStroke, after turning it into a world centre and
// size: on a 512 x 512 map, columns and rows 256 to 272 give centre (512, -512) and reach 1024.
// With planar set, a decal's height is left out of the distance; otherwise the distance is taken
// from z = 0, so a high decal counts as farther away.
void TerrainTool::RefreshObjects(bool planar) {
  if (gScene == nullptr || mStroke.right < mStroke.left || mStroke.bottom < mStroke.top) return;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  if (W <= 0 || H <= 0) return;
  const float x = float(mStroke.left), y = float(mStroke.top);
  const float w = float(mStroke.right - mStroke.left), h = float(mStroke.bottom - mStroke.top);
  const float cx = (x + 0.5f * w) / float(W) * 32768.0f - 16384.0f;
  const float cy = (1.0f - (y + 0.5f * h) / float(H)) * 32768.0f - 16384.0f;
  const float reach = std::max(w, h) / float(std::max(W, H)) * 32768.0f;
  for (auto* node = gScene->mDetailPolygons.First(); node != nullptr; node = gScene->mDetailPolygons.Next(node)) {
    DetailPolygon* polygon = node->value;
    if (polygon == nullptr) continue;
    const VisVector_cl centre = polygon->GetOutline().GetCenter();
    const float radius = (polygon->GetOutline().GetBoundingBox().m_vMax - centre).GetLength();
    if (std::hypot(centre.x - cx, centre.y - cy) <= reach / 2.0f + radius) polygon->Rebuild();
  }
  for (auto* node = gScene->mDecals.First(); node != nullptr; node = gScene->mDecals.Next(node)) {
    Decal* decal = node->value;
    if (decal == nullptr) continue;
    const VisVector_cl& p = decal->GetDecalPosition();
    // The whole diagonal serves as the radius, so the test does not depend on how the decal is
    // turned.
    const float d = std::sqrt(decal->GetWidth() * decal->GetWidth() + decal->GetHeight() * decal->GetHeight());
    const float distance = planar ? std::hypot(p.x - cx, p.y - cy) : (p - VisVector_cl(cx, cy, 0.0f)).GetLength();
    if (distance <= reach / 2.0f + d) decal->BuildMesh();
  }
}

// Applies a block of w x h values at (x, y), which may hang over the map's edges. count is checked
// against the full block before clipping, because source rows keep their full length. A block that
// is too short changes nothing.
void TerrainTool::ApplyHeightBlock(int x, int y, int w, int h, const int16_t* values, size_t count, int operation) {
  if (gScene == nullptr) return;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  std::vector<uint16_t>& map = gScene->mColorMap;
  if (W <= 0 || H <= 0 || map.size() < size_t(W) * size_t(H)) return;
  if (x >= W || y >= H || w <= 0 || h <= 0) return;
  // Widened before the negation, since -x overflows for the smallest int. x = -8 with w = 8 lies
  // wholly outside; a block that passes keeps at least one column and one row after the clipping
  // below.
  if ((x <= 0 && -int64_t(x) >= w) || (y <= 0 && -int64_t(y) >= h)) return;
  if (values == nullptr || uint64_t(count) < uint64_t(w) * uint64_t(h)) {
    LogPrintf("?Terrain: a height block of %d x %d needs %lld values, %zu given; nothing changes", w, h,
              static_cast<long long>(int64_t(w) * h), count);
    return;
  }
  const int stride = w;
  // x = -2 with w = 10 becomes x = 0 and w = 8; each source row then starts at its third value,
  // while stride stays 10.
  const int skipColumns = x < 0 ? -x : 0, skipRows = y < 0 ? -y : 0;
  x += skipColumns;
  w -= skipColumns;
  y += skipRows;
  h -= skipRows;
  const int lastRow = std::min(y + h, H - 1);
  // A copy ends at the row's end, add and subtract before the last column.
  const int lastColumn = operation == kCopy ? std::min(x + w, W) : std::min(W - 1, x + w);
  for (int j = y; j < lastRow; ++j) {
    const int16_t* source = values + size_t(skipRows + (j - y)) * size_t(stride) + size_t(skipColumns);
    uint16_t* target = map.data() + size_t(j) * size_t(W);
    for (int i = x; i < lastColumn; ++i) {
      // Sums wrap at 65536, which is what makes negative values work: -5 is read as 65531, and 100
      // + 65531 comes out as 95. Since nothing is clamped, subtracting a block exactly reverses
      // adding it.
      const uint16_t value = uint16_t(source[i - x]);
      if (operation == kCopy) target[i] = value;
      else if (operation == kAdd) target[i] = uint16_t(target[i] + value);
      else if (operation == kSubtract) target[i] = uint16_t(target[i] - value);
    }
  }
  UpdateRegion(x, y, w, h);
}

// Brings what depends on the samples into line with a changed rectangle, so the samples must be
// written before the call.
void TerrainTool::UpdateRegion(int x, int y, int w, int h) {
  if (gScene == nullptr) return;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  // 1 and 2: the engine's floor texture and terrain now, or once for the batch.
  if (mDeferred) {
    if (mDeferredRect.left == -1 && mDeferredRect.top == -1 && mDeferredRect.right == -1 && mDeferredRect.bottom == -1)
      mDeferredRect = Rect{x, y, x + w, y + h};
    else
      GrowRect(mDeferredRect, x, y, w, h);
    // 3 now; the rest follows once for the united rectangle when the batch ends.
    GrowRect(mStroke, x, y, w, h);
    return;
  }
  gScene->ApplyHeightMapRegion(x, y, w, h);
  // 3: the stroke's area.
  GrowRect(mStroke, x, y, w, h);
  // 4: the overview.
  if (gEditor != nullptr && gEditor->GetMapOverview() != nullptr) gEditor->GetMapOverview()->UpdateRegion(x, y, w, h);
  if (W <= 0 || H <= 0) return;
  // 5 and 6: the grid's flags.
  const float cx = (float(x) + 0.5f * float(w)) / float(W) * 32768.0f - 16384.0f;
  const float cy = (1.0f - (float(y) + 0.5f * float(h)) / float(H)) * 32768.0f - 16384.0f;
  // The full longer side is the radius. On a square map that exceeds the rectangle's half
  // diagonal, so its corners are covered.
  const float r = float(std::max(w, h)) / float(std::max(W, H)) * 32768.0f;
  SceneGrid& grid = gScene->GetSceneGrid();
  grid.InvalidateHeights(cx, cy, 0.0f, r);
  // 7: the terrain vertices, rows from the south, two cells wider on each side.
  gScene->UpdateTerrainVertices(std::max(x - 2, 0), std::max(H - y - h - 2, 0) - 1, std::min(w + 4, H - 1),
                                std::min(h + 4, H - 1));
  // 8: the objects on the area settle again.
  if (grid.GetActorsInArea(cx, cy, 0.0f, r, -1)) {
    // Kept from dab to dab, so that a stroke does not allocate for it.
    std::vector<EActor*>& found = mFoundActors;
    found.clear();
    for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(grid.GetResult(i));
    // The type bits are tested before the costlier dynamic_cast. Objects are only flagged here,
    // not moved.
    for (EActor* actor : found)
      if (actor != nullptr && (actor->mType & kSettlingTypes) != 0)
        if (auto* object = dynamic_cast<EGenericObject*>(actor)) object->mPlacementDirty = true;
  }
}

// Starts or ends a batch; calls do not nest, so the first false ends it. Dabs of {10, 10, 20, 20}
// and {30, 5, 40, 15} end in one update of {10, 5, 40, 20}. mDeferred has to change before that
// update, or UpdateRegion would just collect the rectangle again.
void TerrainTool::SetDeferredUpdate(bool deferred) {
  if (deferred == mDeferred) return;
  const Rect rect = mDeferredRect;
  mDeferredRect = Rect{-1, -1, -1, -1};
  mDeferred = deferred;
  if (!deferred && rect.left != -1 && rect.top != -1 && rect.right != -1 && rect.bottom != -1)
    UpdateRegion(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

bool TerrainTool::ImportHeightmap(const BLWString& path) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!Vision::IsInitialized() ||
      !Vision::TextureManager.LoadTextureFileToBuffer(path.ToNarrow().Text(), pixels, w, h)) {
    TellImportFailed("Could not load the texture");
    return false;
  }
  return ImportHeightmapPixels(pixels.data(), pixels.size(), w, h);
}

// Writes an image of 4 bytes per pixel into the middle of the map; samples around a smaller image
// keep their values. All checks come before the first write, so a refused image leaves the map as
// it was.
bool TerrainTool::ImportHeightmapPixels(const uint8_t* rgba, size_t bytes, int width, int height) {
  if (gScene == nullptr) return false;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  if (width > W || height > H) {
    TellImportFailed(BLString::Printf("Heightmap too large.\nMaximum size is %ix%i", W, H).Text());
    return false;
  }
  if (rgba == nullptr || width <= 0 || height <= 0 || bytes / 4 < size_t(width) * size_t(height) ||
      gScene->mColorMap.size() < size_t(W) * size_t(H)) {
    TellImportFailed("Could not load the texture");
    return false;
  }
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const uint8_t* p = rgba + (size_t(r) * size_t(width) + size_t(c)) * 4;
      // The mean of the first three channels, stretched to 16 bits: 255 * 257 is 65535, and (10,
      // 20, 30) gives 20 * 257 = 5140. The fourth byte is ignored.
      const int sample = (int(p[0]) + int(p[1]) + int(p[2])) / 3 * 257;
      // An image 256 wide on a 512 map lands on columns 128 to 383. The size check above keeps
      // these indices inside the map.
      const int column = c + W / 2 - width / 2, row = r + H / 2 - height / 2;
      gScene->mColorMap[size_t(row) * size_t(W) + size_t(column)] = uint16_t(sample);
    }
  if (gEditor != nullptr) gEditor->UpdateTerrainRegion(0, 0, W, H);
  else UpdateRegion(0, 0, W, H);
  return true;
}
