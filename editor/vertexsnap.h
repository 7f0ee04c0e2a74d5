#pragma once
// VertexSnap: the offset that moves one vertex set onto another at their nearest pair: the least
// squared distance |b - a|^2, ties to the earliest b, then the earliest a; zero when either set is
// empty. Nearest answers through a grid over the moving set; NearestExhaustive is the plain loop
// over every pair, which gives the same result.
#include <vector>

#include "engine/math/visvector.h"

namespace VertexSnap {

// b - a of the pair found, or (0, 0, 0).
VisVector_cl Nearest(const std::vector<VisVector_cl>& moving, const std::vector<VisVector_cl>& others);
VisVector_cl NearestExhaustive(const std::vector<VisVector_cl>& moving, const std::vector<VisVector_cl>& others);

}  // namespace VertexSnap
