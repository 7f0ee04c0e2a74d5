/*
 * Produces repeatable random geometry and stores it as a single-file binary glTF world. The
 * generator fills a flat list of floats from a seed, and the writer turns that list into a JSON
 * chunk and a binary chunk. Triangles share no vertices, so the indices simply count 0, 1, 2 and
 * up. Numbers are written as they lie in memory, which matches glTF's little-endian layout only on
 * a little-endian machine.
 */
#pragma once
// Writes binary glTF worlds of random triangles for trace tests and benchmarks.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

struct TriangleSoup {
  std::vector<float> positions;  // 9 per triangle
};

// n triangles of about 'size' units, spread over x, y in [-extent, extent] and z in [0, height].
inline TriangleSoup MakeTriangleSoup(int n, float extent, float height, float size, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> ux(-extent, extent), uz(0.0f, height), ud(-size, size);
  TriangleSoup s;
  s.positions.reserve(size_t(n) * 9);
  for (int i = 0; i < n; ++i) {
    const float cx = ux(rng), cy = ux(rng), cz = uz(rng);
    for (int k = 0; k < 3; ++k) {
      // The range bounds the centre, not the corners: with extent 100 and size 5, x can reach 105,
      // and z can fall to -5.
      s.positions.push_back(cx + ud(rng));
      s.positions.push_back(cy + ud(rng));
      s.positions.push_back(cz + ud(rng));
    }
  }
  return s;
}

// A binary glTF world with one primitive holding the triangles; false when it cannot be written.
inline bool WriteSoupWorld(const std::string& path, const TriangleSoup& soup) {
  const uint32_t vcount = uint32_t(soup.positions.size() / 3);
  // Positions come first, then one 32-bit index per vertex. Two triangles take 18 floats, 72
  // bytes, and 6 indices, 24 bytes: 96 in all.
  std::vector<uint8_t> bin(soup.positions.size() * 4 + size_t(vcount) * 4);
  std::memcpy(bin.data(), soup.positions.data(), soup.positions.size() * 4);
  for (uint32_t i = 0; i < vcount; ++i) std::memcpy(&bin[soup.positions.size() * 4 + size_t(i) * 4], &i, 4);
  // glTF requires these bounds on a position accessor. The position in the flat list modulo 3
  // gives the axis.
  float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < soup.positions.size(); ++i) {
    mn[i % 3] = std::min(mn[i % 3], soup.positions[i]);
    mx[i % 3] = std::max(mx[i % 3], soup.positions[i]);
  }
  char json[2048];
  std::snprintf(json, sizeof json,
                "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
                "\"materials\":[{\"name\":\"Soup\"}],"
                "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1,\"material\":0}]}],"
                "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":%u,\"type\":\"VEC3\","
                "\"min\":[%g,%g,%g],\"max\":[%g,%g,%g]},"
                "{\"bufferView\":1,\"componentType\":5125,\"count\":%u,\"type\":\"SCALAR\"}],"
                "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":%zu},"
                "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu}],\"buffers\":[{\"byteLength\":%zu}]}",
                vcount, double(mn[0]), double(mn[1]), double(mn[2]), double(mx[0]), double(mx[1]), double(mx[2]), vcount,
                soup.positions.size() * 4, soup.positions.size() * 4, size_t(vcount) * 4, bin.size());
  std::string j = json;
  while (j.size() % 4) j += ' ';
  while (bin.size() % 4) bin.push_back(0);
  // 12 bytes of file header, then 8 bytes of length and type before each chunk. It must follow the
  // padding, since the chunk lengths include it: 700 bytes of JSON and 96 of data give 824.
  const uint32_t total = 12 + 8 + uint32_t(j.size()) + 8 + uint32_t(bin.size());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  std::fwrite("glTF", 1, 4, f);
  u32(2);
  u32(total);
  u32(uint32_t(j.size()));
  u32(0x4E4F534A);
  std::fwrite(j.data(), 1, j.size(), f);
  u32(uint32_t(bin.size()));
  u32(0x004E4942);
  std::fwrite(bin.data(), 1, bin.size(), f);
  // Closing flushes what is still buffered, so a full disk may show up only here.
  return std::fclose(f) == 0;
}
