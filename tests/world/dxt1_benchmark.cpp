// One floor tile (512 x 512) compressed to DXT1: the import's own encoder,
// through the import as the editor runs it (a TGA file read, the tile
// encoded and written), and on its own, beside libsquish's cluster fit on the
// same picture. Each reports its error against the picture as the counter
// "rmse" (libsquish decodes both); the goal is ours at most 1.1 times theirs.
#include <benchmark/benchmark.h>
#include <squish.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "tests/support/files.h"
#include "world/dxt1encoder.h"
#include "world/floortextureimport.h"

namespace {

constexpr int kSize = 512;

// A ground-like picture: soft gradients, noise, and a few hard edges (roads).
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> rgb = [] {
    std::vector<uint8_t> out(kSize * kSize * 3);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool road = (x / 37) % 7 == 0 || (y / 53) % 5 == 0;
        const double field = 40.0 * std::sin(x * 0.021) * std::cos(y * 0.017);
        int r = road ? 92 : static_cast<int>(70 + field), g = road ? 90 : static_cast<int>(110 + field * 0.6),
            b = road ? 88 : static_cast<int>(50 + field * 0.3);
        const int n = noise(random);
        uint8_t* p = &out[(y * kSize + x) * 3];
        p[0] = static_cast<uint8_t>(std::clamp(r + n, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp(g + n, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp(b + n / 2, 0, 255));
      }
    return out;
  }();
  return rgb;
}

double Rmse(const uint8_t* blocks) {
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  squish::DecompressImage(rgba.data(), kSize, kSize, blocks, squish::kDxt1);
  const std::vector<uint8_t>& rgb = Picture();
  double sum = 0;
  for (int i = 0; i < kSize * kSize; ++i)
    for (int ch = 0; ch < 3; ++ch) {
      const double d = rgba[i * 4 + ch] - rgb[i * 3 + ch];
      sum += d * d;
    }
  return std::sqrt(sum / (kSize * kSize * 3.0));
}

void BM_Dxt1Ours(benchmark::State& state) {
  std::vector<uint8_t> blocks(kSize * kSize / 2);
  for (auto _ : state) {
    Dxt1Encoder::EncodeTile(Picture().data(), kSize * 3, blocks.data());
    benchmark::DoNotOptimize(blocks.data());
  }
  state.counters["rmse"] = Rmse(blocks.data());
}
BENCHMARK(BM_Dxt1Ours)->Unit(benchmark::kMillisecond);

void BM_Dxt1SquishClusterFit(benchmark::State& state) {
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int i = 0; i < kSize * kSize; ++i) {
    for (int ch = 0; ch < 3; ++ch) rgba[i * 4 + ch] = Picture()[i * 3 + ch];
    rgba[i * 4 + 3] = 255;
  }
  std::vector<uint8_t> blocks(kSize * kSize / 2);
  for (auto _ : state) {
    squish::CompressImage(rgba.data(), kSize, kSize, blocks.data(), squish::kDxt1 | squish::kColourClusterFit);
    benchmark::DoNotOptimize(blocks.data());
  }
  state.counters["rmse"] = Rmse(blocks.data());
}
BENCHMARK(BM_Dxt1SquishClusterFit)->Unit(benchmark::kMillisecond);

// The import's path: the TGA file is read strip by strip, the tile encoded
// and written to the floor texture file, which replaces the old one.
void BM_Dxt1ImportTile(benchmark::State& state) {
  static TempDir folder;
  const std::string source = folder.File("tile.tga"), destination = folder.File("tile.zft");
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = 0;
  tga[13] = 2;
  tga[14] = 0;
  tga[15] = 2;
  tga[16] = 24;
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t* p = &Picture()[(y * kSize + x) * 3];
      tga += static_cast<char>(p[2]);
      tga += static_cast<char>(p[1]);
      tga += static_cast<char>(p[0]);
    }
  WriteFile(source, tga);
  for (auto _ : state) {
    FloorTextureImport import;
    if (!import.Begin(BLWString(source.c_str()), BLWString(destination.c_str()), true)) {
      state.SkipWithError("the import did not start");
      return;
    }
    while (import.IsRunning()) import.Step();
  }
  const std::string out = ReadFile(destination);
  if (out.size() == 1040u + kSize * kSize / 2)
    state.counters["rmse"] = Rmse(reinterpret_cast<const uint8_t*>(out.data()) + 1040);
}
BENCHMARK(BM_Dxt1ImportTile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
