#include "world/geometry/bezier.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"

namespace {

constexpr float kAbscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
constexpr float kWeights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

#if defined(__SSE2__)

// The XY speeds at four parameters at once, as the derivative gives them:
// per lane the operations of the degree's speed in their order, so that a
// lane holds the bits one speed worked out alone would.
__m128 Speeds(int degree, const float* dx, const float* dy, __m128 t) {
  const __m128 s = _mm_sub_ps(_mm_set1_ps(1.0f), t);
  __m128 x, y;
  if (degree == 2) {
    // (d0 s + d1 t) 2
    auto sum = [&](const float* d) {
      return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d[0]), s), _mm_mul_ps(_mm_set1_ps(d[1]), t)),
                        _mm_set1_ps(2.0f));
    };
    x = sum(dx);
    y = sum(dy);
  } else if (degree == 3) {
    // (d0 s s + d1 (2 t) s + d2 t t) 3
    const __m128 c0 = _mm_mul_ps(s, s);
    const __m128 c1 = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2.0f), t), s);
    const __m128 c2 = _mm_mul_ps(t, t);
    auto sum = [&](const float* d) {
      return _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d[0]), c0), _mm_mul_ps(_mm_set1_ps(d[1]), c1)),
                                   _mm_mul_ps(_mm_set1_ps(d[2]), c2)),
                        _mm_set1_ps(3.0f));
    };
    x = sum(dx);
    y = sum(dy);
  } else {
    // (d0 s s s + d1 3 s s t + d2 3 s t t + d3 t t t) 4
    const __m128 three = _mm_set1_ps(3.0f);
    const __m128 c0 = _mm_mul_ps(_mm_mul_ps(s, s), s);
    const __m128 c1 = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(three, s), s), t);
    const __m128 c2 = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(three, s), t), t);
    const __m128 c3 = _mm_mul_ps(_mm_mul_ps(t, t), t);
    auto sum = [&](const float* d) {
      const __m128 a = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(d[0]), c0), _mm_mul_ps(_mm_set1_ps(d[1]), c1));
      const __m128 b = _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(d[2]), c2)), _mm_mul_ps(_mm_set1_ps(d[3]), c3));
      return _mm_mul_ps(b, _mm_set1_ps(4.0f));
    };
    x = sum(dx);
    y = sum(dy);
  }
  return _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
}

#else

// The XY speed at t of a curve of each degree, written out as the
// derivative gives it.
inline float Speed2(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float x = (dx[0] * s + dx[1] * t) * 2.0f;
  const float y = (dy[0] * s + dy[1] * t) * 2.0f;
  return std::sqrt(x * x + y * y);
}

inline float Speed3(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float c0 = s * s, c1 = 2.0f * t * s, c2 = t * t;
  const float x = (dx[0] * c0 + dx[1] * c1 + dx[2] * c2) * 3.0f;
  const float y = (dy[0] * c0 + dy[1] * c1 + dy[2] * c2) * 3.0f;
  return std::sqrt(x * x + y * y);
}

inline float Speed4(const float* dx, const float* dy, float t) {
  const float s = 1.0f - t;
  const float c0 = s * s * s, c1 = 3.0f * s * s * t, c2 = 3.0f * s * t * t, c3 = t * t * t;
  const float x = (dx[0] * c0 + dx[1] * c1 + dx[2] * c2 + dx[3] * c3) * 4.0f;
  const float y = (dy[0] * c0 + dy[1] * c1 + dy[2] * c2 + dy[3] * c3) * 4.0f;
  return std::sqrt(x * x + y * y);
}

#endif

}  // namespace

void Bezier::Clear(int degree) {
  mDegree = static_cast<int8_t>(degree);
  for (VisVector_cl& p : mPoints) p.SetZero();
  for (VisVector_cl& d : mDeltas) d.SetZero();
  mLength = 0.0f;
}

void Bezier::ComputeDeltas() {
  for (VisVector_cl& d : mDeltas) d.SetZero();
  for (int i = 0; i < mDegree && i < 4; ++i) mDeltas[i] = mPoints[i + 1] - mPoints[i];
}

void Bezier::InitQuadratic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2) {
  Clear(2);
  mPoints[0] = p0;
  mPoints[1] = p1;
  mPoints[2] = p2;
  ComputeDeltas();
  mLength = GetLength(1.0f);
}

void Bezier::InitCubic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2,
                       const VisVector_cl& p3) {
  Clear(3);
  mPoints[0] = p0;
  mPoints[1] = p1;
  mPoints[2] = p2;
  mPoints[3] = p3;
  ComputeDeltas();
  mLength = GetLength(1.0f);
}

void Bezier::InitQuartic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2,
                         const VisVector_cl& p3, const VisVector_cl& p4) {
  Clear(4);
  mPoints[0] = p0;
  mPoints[1] = p1;
  mPoints[2] = p2;
  mPoints[3] = p3;
  mPoints[4] = p4;
  ComputeDeltas();
  mLength = GetLength(1.0f);
}

VisVector_cl Bezier::GetPoint(float t) const {
  const float s = 1.0f - t;
  const VisVector_cl* p = mPoints;
  switch (mDegree) {
    case 2: return p[0] * (s * s) + p[1] * (2.0f * s * t) + p[2] * (t * t);
    case 3: return p[0] * (s * s * s) + p[1] * (3.0f * s * s * t) + p[2] * (3.0f * s * t * t) + p[3] * (t * t * t);
    case 4:
      return p[0] * (s * s * s * s) + p[1] * (4.0f * s * s * s * t) + p[2] * (6.0f * s * s * t * t) +
             p[3] * (4.0f * s * t * t * t) + p[4] * (t * t * t * t);
    default: return VisVector_cl();
  }
}

VisVector_cl Bezier::GetPointXY(float t) const {
  const float s = 1.0f - t;
  const VisVector_cl* p = mPoints;
  switch (mDegree) {
    case 2: {
      const float c0 = s * s, c1 = 2.0f * s * t, c2 = t * t;
      return VisVector_cl(p[0].x * c0 + p[1].x * c1 + p[2].x * c2, p[0].y * c0 + p[1].y * c1 + p[2].y * c2, 0.0f);
    }
    case 3: {
      const float c0 = s * s * s, c1 = 3.0f * s * s * t, c2 = 3.0f * s * t * t, c3 = t * t * t;
      return VisVector_cl(p[0].x * c0 + p[1].x * c1 + p[2].x * c2 + p[3].x * c3,
                          p[0].y * c0 + p[1].y * c1 + p[2].y * c2 + p[3].y * c3, 0.0f);
    }
    case 4: {
      const float c0 = s * s * s * s, c1 = 4.0f * s * s * s * t, c2 = 6.0f * s * s * t * t, c3 = 4.0f * s * t * t * t,
                  c4 = t * t * t * t;
      return VisVector_cl(p[0].x * c0 + p[1].x * c1 + p[2].x * c2 + p[3].x * c3 + p[4].x * c4,
                          p[0].y * c0 + p[1].y * c1 + p[2].y * c2 + p[3].y * c3 + p[4].y * c4, 0.0f);
    }
    default: return VisVector_cl();
  }
}

VisVector_cl Bezier::GetDerivative(float t) const {
  const float s = 1.0f - t;
  const VisVector_cl* d = mDeltas;
  switch (mDegree) {
    case 2: return (d[0] * s + d[1] * t) * 2.0f;
    case 3: return (d[0] * (s * s) + d[1] * (2.0f * t * s) + d[2] * (t * t)) * 3.0f;
    case 4:
      return (d[0] * (s * s * s) + d[1] * (3.0f * s * s * t) + d[2] * (3.0f * s * t * t) + d[3] * (t * t * t)) * 4.0f;
    default: return VisVector_cl();
  }
}

float Bezier::GetLength(float t) const {
  float dx[4], dy[4];
  for (int i = 0; i < 4; ++i) {
    dx[i] = mDeltas[i].x;
    dy[i] = mDeltas[i].y;
  }
  return LengthXY(mDegree, dx, dy, t);
}

float Bezier::LengthXY(int degree, const float* dx, const float* dy, float t) {
  const float h = t * 0.5f;
  float sum = 0.0f;
#if defined(__SSE2__)
  // The rule's ten speeds four at a time; the sum in the rule's order.
  if (degree < 2 || degree > 4) return sum * h;
  float x[5];
  for (int i = 0; i < 5; ++i) x[i] = h * kAbscissae[i];
  // Lanes: h + x0..x3; h + x4, h - x0..x2; h - x3, h - x4 and two unused.
  float first[4], second[4], third[4];
  _mm_storeu_ps(first, Speeds(degree, dx, dy, _mm_add_ps(_mm_set1_ps(h), _mm_setr_ps(x[0], x[1], x[2], x[3]))));
  _mm_storeu_ps(second, Speeds(degree, dx, dy, _mm_setr_ps(h + x[4], h - x[0], h - x[1], h - x[2])));
  _mm_storeu_ps(third, Speeds(degree, dx, dy, _mm_setr_ps(h - x[3], h - x[4], h, h)));
  const float up[5] = {first[0], first[1], first[2], first[3], second[0]};
  const float down[5] = {second[1], second[2], second[3], third[0], third[1]};
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * (up[i] + down[i]);
#else
  // The rule's sum, the degree's speed in each loop.
  switch (degree) {
    case 2:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed2(dx, dy, h + x) + Speed2(dx, dy, h - x));
      }
      break;
    case 3:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed3(dx, dy, h + x) + Speed3(dx, dy, h - x));
      }
      break;
    case 4:
      for (int i = 0; i < 5; ++i) {
        const float x = h * kAbscissae[i];
        sum += kWeights[i] * (Speed4(dx, dy, h + x) + Speed4(dx, dy, h - x));
      }
      break;
    default: break;
  }
#endif
  return sum * h;
}

float Bezier::GetParameterAtLength(float s) const {
  return BisectForLength(s, mLength, [this](int, float t) { return GetLength(t); });
}

bool Bezier::Write(Archive& archive) const {
  archive.Write(static_cast<unsigned char>(mDegree));
  for (int i = 0; i < PointCount(); ++i) archive.WriteCompactPosition(mPoints[i]);
  return true;
}

bool Bezier::Read(Archive& archive) {
  unsigned char stored = 0;
  if (archive.Read(stored) == 0) {
    LogPrintf("?Bezier::Read: the curve's degree is missing");
    return false;
  }
  const int degree = static_cast<int8_t>(stored);
  if (degree < -1 || degree > 4) {
    LogPrintf("?Bezier::Read: invalid degree %d", degree);
    return false;
  }
  Bezier read;
  read.Clear(degree);
  for (int i = 0; i < read.PointCount(); ++i) {
    if (archive.ReadCompactPosition(read.mPoints[i]) == 0) {
      LogPrintf("?Bezier::Read: the curve's control point %d is missing", i);
      return false;
    }
  }
  read.ComputeDeltas();
  read.mLength = degree == 0 ? 0.0f : read.GetLength(1.0f);
  *this = read;
  return true;
}

bool Bezier::operator==(const Bezier& other) const {
  if (mDegree != other.mDegree) return false;
  for (int i = 0; i < PointCount(); ++i)
    if (mPoints[i] != other.mPoints[i]) return false;
  return true;
}

void Bezier::Dump() const {
  LogPrintf("deg: %d", mDegree);
  for (int i = 0; i < PointCount(); ++i)
    LogPrintf("x: %.1f y: %.1f z: %.1f", mPoints[i].x, mPoints[i].y, mPoints[i].z);
}
