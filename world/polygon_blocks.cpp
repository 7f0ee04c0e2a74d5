// Polygon: the map block and the save stream of the outline.
#include <algorithm>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/polygon.h"

// Stores a polygon outline in a map file or in an archive and reads it back from either. Each
// reader repeats the exact field order of its writer. Both readers gather the block in locals and
// touch the polygon only when the whole of it has arrived, so a cut-off or refused block leaves
// the outline as it was. WriteMap recomputes the box first, while SerializeTo stores it as it
// stands. Without points the computed box keeps its inverted limits, 1e30 and -1e30.
void Polygon::UpdateBoundingBox() {
  mBoxMin.Set(1e30f, 1e30f, 1e30f);
  mBoxMax.Set(-1e30f, -1e30f, -1e30f);
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex& v = *node->value;
    mBoxMin.Set(std::min(mBoxMin.x, v.x), std::min(mBoxMin.y, v.y), std::min(mBoxMin.z, v.z));
    mBoxMax.Set(std::max(mBoxMax.x, v.x), std::max(mBoxMax.y, v.y), std::max(mBoxMax.z, v.z));
  }
}

bool Polygon::WriteMap(BLFile* file) {
  UpdateBoundingBox();
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.UInt(static_cast<uint32_t>(mVertices.GetCount()));
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const float p[3] = {node->value->x, node->value->y, node->value->z};
    out.Floats(p, 3);
  }
  out.Byte(mClosed ? 1 : 0);
  out.Raw(mColor, 3);
  out.Vector(mBoxMin);
  out.Vector(mBoxMax);
  return out.Ok();
}

bool Polygon::ReadMap(BLFile* file) {
  FileBlockReader in(file, "Polygon");
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  // Older versions are accepted and filled in below; a newer one may have a layout this reader
  // does not know.
  if (version > kMapVersion) {
    LogPrintf("Invalid polygon version");
    return false;
  }
  int32_t count = 0;
  if (!in.Count(count, kMaxPoints, 12, "points")) return false;
  std::vector<float> points(static_cast<size_t>(count) * 3);
  if (count > 0 && !in.Floats(points.data(), 3 * count, "the points")) return false;
  // Blocks before version 258 carry no closed flag, so the polygon keeps the one it has. The box
  // came with 257; for a 256 block it is computed from the points.
  uint8_t closed = mClosed ? 1 : 0;
  uint8_t color[3];
  if (version >= 258 && !in.Byte(closed, "the closed flag")) return false;
  if (!in.Raw(color, 3, "the colour")) return false;
  VisVector_cl boxMin, boxMax;
  if (version >= 257 && (!in.Vector(boxMin, "the box") || !in.Vector(boxMax, "the box"))) return false;
  for (int32_t i = 0; i < count; ++i) AddVertex(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  mClosed = closed != 0;
  std::copy(color, color + 3, mColor);
  if (version >= 257) {
    mBoxMin = boxMin;
    mBoxMax = boxMax;
  } else {
    UpdateBoundingBox();
  }
  return true;
}

bool Polygon::SerializeTo(Archive& a) const {
  a.Write(static_cast<int>(mVertices.GetCount()));
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    a.Write(node->value->x);
    a.Write(node->value->y);
    a.Write(node->value->z);
  }
  a.Write(mClosed);
  for (uint8_t c : mColor) a.Write(static_cast<unsigned char>(c));
  a.Write(mBoxMin);
  a.Write(mBoxMax);
  return true;
}

bool Polygon::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Polygon");
  int32_t count = 0;
  if (!in.Int(count, "the point count")) return false;
  // Checked before the allocation, and in 64 bits so that count * 12 cannot overflow. With 100
  // bytes left, 8 points pass (96 bytes) and 9 fail (108).
  if (count < 0 || count > kMaxPoints || int64_t(count) * 12 > a.GetBytesLeft())
    return in.Fail("%d points (at most %d, %d bytes left)", count, kMaxPoints, a.GetBytesLeft());
  std::vector<float> points(static_cast<size_t>(count) * 3);
  for (float& f : points)
    if (!in.Float(f, "the points")) return false;
  bool closed = true;
  uint8_t color[3];
  VisVector_cl boxMin, boxMax;
  if (!in.Bool(closed, "the closed flag") || !in.Byte(color[0], "the colour") || !in.Byte(color[1], "the colour") ||
      !in.Byte(color[2], "the colour") || !in.Vector(boxMin, "the box") || !in.Vector(boxMax, "the box"))
    return false;
  for (int32_t i = 0; i < count; ++i) AddVertex(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  mClosed = closed;
  std::copy(color, color + 3, mColor);
  // Set after the points are added, so the stored box has the last word.
  mBoxMin = boxMin;
  mBoxMax = boxMax;
  return true;
}
