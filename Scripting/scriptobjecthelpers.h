#pragma once
// Small conversions shared by the natives of the object families.
#include <cmath>

#include "Scripting/vector.h"
#include "engine/math/visvector.h"

namespace ScriptApi {

inline Vector ScriptVectorOf(const VisVector_cl& v) { return Vector(v.x, v.y, v.z); }
inline VisVector_cl EngineVectorOf(const Vector& v) { return VisVector_cl(v.x, v.y, v.z); }
inline bool IsFiniteVector(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFiniteXYZ(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

}  // namespace ScriptApi
