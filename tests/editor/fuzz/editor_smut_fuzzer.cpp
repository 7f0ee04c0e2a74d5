// Smut patches from arbitrary input. The first byte chooses:
// - even: a triangle soup (after a fire child's centre, target and ray radius as 7 floats, nine
//   floats per triangle, coordinates held within +-100000) goes through the scan and the
//   projection: every vertex stays finite, N <= 31, and the grid holds N x N records;
// - odd: the rest is the ".smu" file of the bundled box (one fire child of 3 x 2 cells): a file
//   that does not fit leaves no patch and flags the file, and saving the prototype never writes
//   over it; an empty file is no patch.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/smutprojection.h"
#include "editor/smutscenetracer.h"
#include "editor/smuttracer.h"
#include "engine/scene/visbvh.h"
#include "tests/editor/editorsession.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

namespace {

constexpr size_t kMaxTriangles = 4000;
const VisVector_cl kOrigin(50000.0f, 50000.0f, 0.0f);

float ReadFloat(const uint8_t* data) {
  float f;
  std::memcpy(&f, data, sizeof f);
  return f;
}

class SoupTracer : public SmutTracer {
 public:
  SoupTracer(std::vector<VisVector_cl> vertices, std::vector<int> triangles)
      : mVertices(std::move(vertices)), mTriangles(std::move(triangles)) {
    SmutSceneTracer::BuildTree(mVertices, mTriangles, mTree);
  }
  bool Trace(const VisVector_cl& start, const VisVector_cl& end, bool, VisVector_cl& point,
             const VisBaseEntity_cl*& entity) override {
    float t = 0.0f;
    if (!SmutSceneTracer::TraceTriangles(mTree, mVertices, mTriangles, start - kOrigin, end - start, t)) return false;
    point = start + (end - start) * t;
    entity = nullptr;
    return true;
  }

 private:
  std::vector<VisVector_cl> mVertices;
  std::vector<int> mTriangles;
  VisBVH mTree;
};

void Soup(const uint8_t* data, size_t size) {
  if (size < 28) return;
  PrototypeFireChild fire(BLWString(u"fire"), VisVector_cl(0.0f, 0.0f, 0.0f), 10.0f, 20.0f, BLString(""));
  fire.mSootCentre = VisVector_cl(ReadFloat(data), ReadFloat(data + 4), ReadFloat(data + 8));
  fire.mSootTarget = VisVector_cl(ReadFloat(data + 12), ReadFloat(data + 16), ReadFloat(data + 20));
  fire.mSootRayRadius = ReadFloat(data + 24);
  data += 28;
  size -= 28;
  std::vector<VisVector_cl> vertices;
  std::vector<int> triangles;
  for (size_t t = 0; t < kMaxTriangles && size >= 36; ++t, data += 36, size -= 36) {
    for (int k = 0; k < 3; ++k) {
      float c[3];
      for (int i = 0; i < 3; ++i) {
        const float f = ReadFloat(data + 12 * k + 4 * i);
        c[i] = std::isfinite(f) ? std::fmax(-100000.0f, std::fmin(100000.0f, f)) : 0.0f;
      }
      triangles.push_back(int(vertices.size()));
      vertices.emplace_back(c[0], c[1], c[2]);
    }
  }
  SoupTracer tracer(vertices, triangles);
  const SmutProjection::Extent extent = SmutProjection::Scan(fire, kOrigin, tracer);
  // The other entity's hits and the main entity's: both forms of the sample test.
  for (bool any : {false, true}) {
    const SmutProjection::Grid grid = SmutProjection::Project(fire, extent, kOrigin, tracer, nullptr, any);
    if (grid.size > SmutProjection::kMaxCells || grid.size < 0) __builtin_trap();
    if (grid.size != 0 && grid.size < SmutProjection::kMinCells) __builtin_trap();
    if (grid.cells.size() != size_t(grid.size) * size_t(grid.size) * SmutProjection::kRecordBytes) __builtin_trap();
    for (int j = 0; j < grid.size; ++j)
      for (int k = 0; k < grid.size; ++k) {
        const VisVector_cl p = SmutProjection::Position(grid, j, k), n = SmutProjection::Normal(grid, j, k);
        const float u = SmutProjection::U(grid, j, k), v = SmutProjection::V(grid, j, k);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) __builtin_trap();
        if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) __builtin_trap();
      }
  }
}

void SmuFile(EditorSession& s, const uint8_t* data, size_t size) {
  const std::filesystem::path folder = s.ModFile("Prototypes/Objects/Fuzz");
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path smu = folder / "smut.smu";
  std::filesystem::copy_file(s.BaseFile("Prototypes/Objects/Misc/box.z4p"), folder / "smut.z4p",
                             std::filesystem::copy_options::overwrite_existing, ignored);
  if (!EditorSession::Write(smu, data, size)) return;
  cvar::z4_loadbinary().SetInt(0);
  Prototype prototype(0, BLWString(u"Fuzz"), BLWString(u"mod:Prototypes/Objects/Fuzz/smut.z4p"), true);
  if (prototype.mLoadFailed || prototype.mFireChildren.GetCount() != 1) __builtin_trap();
  const PrototypeFireChild& fire = *prototype.mFireChildren[0];
  const size_t expected = size_t(fire.mSootWidth) * size_t(fire.mSootHeight) * PrototypeFireChild::kSootCellBytes;
  // An empty file stands for no patches.
  if (size == 0) {
    if (prototype.mSootFileDamaged || fire.HasSootData()) __builtin_trap();
    return;
  }
  if (size == expected) {
    if (prototype.mSootFileDamaged || fire.mSootData.size() != expected) __builtin_trap();
    return;
  }
  if (!prototype.mSootFileDamaged || fire.HasSootData()) __builtin_trap();
  prototype.SaveXML();
  if (EditorSession::Read(smu) != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_smut_fuzzer");
  if (size < 1) return 0;
  if ((data[0] & 1) == 0)
    Soup(data + 1, size - 1);
  else
    SmuFile(s, data + 1, size - 1);
  cvar::z4_loadbinary().SetInt(2);
  return 0;
}
