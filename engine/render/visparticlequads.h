#pragma once
// Alpha-blended particle quads: the back-to-front index list and the light-shaded colours a
// mesh buffer of particle quads (four vertices a quad) is drawn with.

#include <cstdint>
#include <vector>

#include "engine/math/visvector.h"

class VisMeshBuffer_cl;

class VisParticleQuads_cl {
 public:
  // The share of its colour a particle keeps without any light.
  static constexpr float kUnlitShare = 0.3f;

  // Whether the buffer is drawn through this: particle quads with colours, alpha-blended.
  static bool Applies(const VisMeshBuffer_cl& buffer);
  // The quads drawn for a count of indices (strip layouts) or of list indices.
  static int QuadCount(const VisMeshBuffer_cl& buffer, int indexCount);
  // The first quads of the buffer as a triangle list, farthest from the eye first (quads at one
  // distance keep their order), and every vertex colour times the light (0..1 a channel).
  static void Build(const VisMeshBuffer_cl& buffer, int quads, const float* matrix, const VisVector_cl& eye,
                    const float light[3], std::vector<uint16_t>& indices, std::vector<uint8_t>& colours);
  // The light of the scene on smoke: the unlit share plus the enabled directed lights' colours,
  // at most 1 a channel.
  static void SceneLight(float out[3]);
};
