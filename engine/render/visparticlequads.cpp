/*
 * Prepares alpha-blended particle quads for drawing on the CPU. Applies tests whether a mesh
 * buffer qualifies, QuadCount turns an index count into whole quads, and SceneLight condenses the
 * scene's directed lights into one colour. Build takes that quad count and a light colour, reads
 * the interleaved vertex data and fills the caller's index and colour arrays, which are
 * overwritten on each call.
 */
#include "engine/render/visparticlequads.h"

#include <algorithm>
#include <cstring>

#include "engine/core/viscore.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/scene/vislightsource.h"

bool VisParticleQuads_cl::Applies(const VisMeshBuffer_cl& buffer) {
  return buffer.IsParticleQuads() && buffer.GetTransparency() == VIS_TRANSP_ALPHA &&
         buffer.GetDescriptor().m_iColorOfs >= 0;
}

int VisParticleQuads_cl::QuadCount(const VisMeshBuffer_cl& buffer, int indexCount) {
  const int prim = buffer.GetPrimitiveType();
  // With 2 quads a strip has 10 indices, (10 + 2) / 6 = 2, and a list has 12, 12 / 6 = 2.
  const bool strip = prim == VIS_MB_TRIANGLESTRIP || prim == VIS_MB_INDEXEDTRIANGLESTRIP;
  // A strip of q quads has 6q - 2 indices, a list 6q.
  const int quads = strip ? (indexCount + 2) / 6 : indexCount / 6;
  return std::clamp(quads, 0, buffer.GetVertexCount() / 4);
}

void VisParticleQuads_cl::Build(const VisMeshBuffer_cl& buffer, int quads, const float* matrix, const VisVector_cl& eye,
                                const float light[3], std::vector<uint16_t>& indices, std::vector<uint8_t>& colours) {
  const VisMBVertexDescriptor_t& d = buffer.GetDescriptor();
  const uint8_t* data = buffer.GetVertexData().data();
  // Indices are 16 bits wide, so at most 16384 quads fit: the last one ends at vertex 65535.
  quads = std::clamp(quads, 0, std::min(buffer.GetVertexCount() / 4, 65536 / 4));
  auto position = [&](int v) {
    float p[3];
    std::memcpy(p, data + size_t(v) * size_t(d.m_iStride) + size_t(d.m_iPosOfs), sizeof p);
    VisVector_cl w(p[0], p[1], p[2]);
    // The matrix is three rows of four, with the translation in elements 3, 7 and 11; null leaves
    // the positions as stored.
    if (matrix)
      w = VisVector_cl(matrix[0] * p[0] + matrix[1] * p[1] + matrix[2] * p[2] + matrix[3],
                       matrix[4] * p[0] + matrix[5] * p[1] + matrix[6] * p[2] + matrix[7],
                       matrix[8] * p[0] + matrix[9] * p[1] + matrix[10] * p[2] + matrix[11]);
    return w;
  };
  struct Far {
    float dist;
    int quad;
  };
  // Static to keep its capacity between calls, so two calls must not overlap.
  static std::vector<Far> order;
  order.clear();
  for (int q = 0; q < quads; ++q) {
    // The middle of the quad: halfway between two opposite corners.
    const VisVector_cl centre = (position(4 * q) + position(4 * q + 2)) * 0.5f;
    // Squared distances sort in the same order as distances and need no root.
    order.push_back({(centre - eye).GetLengthSqr(), q});
  }
  std::stable_sort(order.begin(), order.end(), [](const Far& a, const Far& b) { return a.dist > b.dist; });
  indices.clear();
  for (const Far& f : order) {
    const uint16_t b = static_cast<uint16_t>(4 * f.quad);
    // Two triangles share the diagonal from corner 1 to corner 3; quad 2 gives 9, 10, 11 and 8, 9,
    // 11.
    const uint16_t q[6] = {uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), b, uint16_t(b + 1), uint16_t(b + 3)};
    indices.insert(indices.end(), q, q + 6);
  }
  // Colours stay in vertex order, four bytes a vertex, because the sorted indices still refer to
  // the original vertices.
  colours.resize(size_t(quads) * 16);
  for (int v = 0; v < 4 * quads; ++v) {
    const uint8_t* c = data + size_t(v) * size_t(d.m_iStride) + size_t(d.m_iColorOfs);
    uint8_t* out = &colours[size_t(v) * 4];
    // Adding 0.5 makes the cast round to nearest: 99 * 0.5 + 0.5 = 50. Alpha is copied unlit
    // below.
    for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::clamp(float(c[k]) * light[k] + 0.5f, 0.0f, 255.0f));
    out[3] = c[3];
  }
}

void VisParticleQuads_cl::SceneLight(float out[3]) {
  out[0] = out[1] = out[2] = kUnlitShare;
  for (const VisLightSource_cl* l : VisCore::Get().m_Lights) {
    if (!l || !l->IsEnabled() || l->GetType() != VIS_LIGHT_DIRECTED) continue;
    // Dividing by 255 brings byte colours to 0..1: a channel of 51 at intensity 2 adds 0.4, giving
    // 0.7 with the unlit share.
    const float s = std::clamp(l->GetIntensity(), 0.0f, 4.0f) / 255.0f;
    out[0] += l->GetColor().r * s;
    out[1] += l->GetColor().g * s;
    out[2] += l->GetColor().b * s;
  }
  for (int k = 0; k < 3; ++k) out[k] = std::min(out[k], 1.0f);
}
