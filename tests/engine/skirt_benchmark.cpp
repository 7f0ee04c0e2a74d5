// The ground beyond the map's edge in a frame of the map's field (257 x 257 samples, the 60 edge
// sectors): the strips as the render pass takes them, kept by the field, beside building them all
// again each frame as the pass once did, and kept with one edge sample changed each frame (a
// terrain brush at the edge), in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/visheightfield.h"

namespace {

constexpr int kSamples = 257;

struct Field {
  VisHeightField_cl field;
  float reach = 0.0f;
  Field() {
    std::vector<float> h(size_t(kSamples) * kSamples);
    for (int j = 0; j < kSamples; ++j)
      for (int i = 0; i < kSamples; ++i) h[size_t(j) * kSamples + size_t(i)] = 10.0f * std::sin(float(i + j) * 0.1f);
    field.Set(kSamples, kSamples, -16384.0f, -16384.0f, 128.0f, h.data());
    reach = 32000.0f + field.GetBox().GetExtent().GetLength();
  }
};

Field& TheField() {
  static Field f;
  return f;
}

constexpr int kSectorCount = VisHeightField_cl::kSectors * VisHeightField_cl::kSectors;

void BM_SkirtsKept(benchmark::State& state) {
  Field& f = TheField();
  for (auto _ : state) {
    int triangles = 0;
    for (int s = 0; s < kSectorCount; ++s)
      if (const VisHeightFieldSkirt_t* skirt = f.field.GetSkirt(s, f.reach))
        triangles += int(skirt->indices.size() / 3);
    benchmark::DoNotOptimize(triangles);
  }
}
BENCHMARK(BM_SkirtsKept)->Unit(benchmark::kMicrosecond);

// Every sector's strip built into the same cleared arrays, frame after frame.
void BM_SkirtsBuiltEachFrame(benchmark::State& state) {
  Field& f = TheField();
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;
  for (auto _ : state) {
    int triangles = 0;
    for (int s = 0; s < kSectorCount; ++s) {
      positions.clear();
      normals.clear();
      uvs.clear();
      indices.clear();
      VisBoundingBox_cl box;
      if (f.field.AppendSkirt(s, f.reach, positions, normals, uvs, indices, box)) triangles += int(indices.size() / 3);
    }
    benchmark::DoNotOptimize(triangles);
  }
}
BENCHMARK(BM_SkirtsBuiltEachFrame)->Unit(benchmark::kMicrosecond);

// One sample on the east edge set each frame: the two strips holding it are built again.
void BM_SkirtsKeptAnEdgeSampleChangedEachFrame(benchmark::State& state) {
  Field& f = TheField();
  float height = 0.0f;
  for (auto _ : state) {
    height = height > 5.0f ? 0.0f : height + 1.0f;
    f.field.UpdateRegion(kSamples - 1, 128, 1, 1, &height);
    int triangles = 0;
    for (int s = 0; s < kSectorCount; ++s)
      if (const VisHeightFieldSkirt_t* skirt = f.field.GetSkirt(s, f.reach))
        triangles += int(skirt->indices.size() / 3);
    benchmark::DoNotOptimize(triangles);
  }
}
BENCHMARK(BM_SkirtsKeptAnEdgeSampleChangedEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
