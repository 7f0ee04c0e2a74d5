#include "router/curvearclengths.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CurveArcLengths::CurveArcLengths(const Bezier& curve) : mFullLength(curve.mLength), mDegree(curve.mDegree) {
  for (int i = 0; i < 4; ++i) {
    mDx[i] = curve.mDeltas[i].x;
    mDy[i] = curve.mDeltas[i].y;
  }
}

#if defined(__SSE2__)

namespace {

// The rule's abscissae and weights, as the curve has them.
constexpr float kAbscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
constexpr float kWeights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

// The XY speeds at four parameters at once: per lane the operations of the
// curve's own speed of the degree, in its order, so the same bits.
__m128 Speeds(int degree, const float* dx, const float* dy, __m128 t) {
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 s = _mm_sub_ps(one, t);
  __m128 x, y;
  if (degree == 2) {
    x = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(dx[0]), s), _mm_mul_ps(_mm_set1_ps(dx[1]), t)),
                   _mm_set1_ps(2.0f));
    y = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(dy[0]), s), _mm_mul_ps(_mm_set1_ps(dy[1]), t)),
                   _mm_set1_ps(2.0f));
  } else if (degree == 3) {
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

}  // namespace

// Bezier::LengthXY with its ten speeds worked out four at a time; the sum
// is taken in the rule's order.
float CurveArcLengths::GetLength(float t) const {
  if (mDegree < 2 || mDegree > 4) return Bezier::LengthXY(mDegree, mDx, mDy, t);
  const float h = t * 0.5f;
  float x[5];
  for (int i = 0; i < 5; ++i) x[i] = h * kAbscissae[i];
  const __m128 hh = _mm_set1_ps(h);
  // Lanes: h + x0..x3; h + x4, h - x0..x2; h - x3, h - x4 (and two unused).
  const __m128 a = _mm_add_ps(hh, _mm_setr_ps(x[0], x[1], x[2], x[3]));
  const __m128 b = _mm_setr_ps(h + x[4], h - x[0], h - x[1], h - x[2]);
  const __m128 c = _mm_setr_ps(h - x[3], h - x[4], h, h);
  float plus[4], middle[4], minus[4];
  _mm_storeu_ps(plus, Speeds(mDegree, mDx, mDy, a));
  _mm_storeu_ps(middle, Speeds(mDegree, mDx, mDy, b));
  _mm_storeu_ps(minus, Speeds(mDegree, mDx, mDy, c));
  const float up[5] = {plus[0], plus[1], plus[2], plus[3], middle[0]};
  const float down[5] = {middle[1], middle[2], middle[3], minus[0], minus[1]};
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * (up[i] + down[i]);
  return sum * h;
}

#else

float CurveArcLengths::GetLength(float t) const { return Bezier::LengthXY(mDegree, mDx, mDy, t); }

#endif

float CurveArcLengths::GetParameterAtLength(float s) {
  return Bezier::BisectForLength(s, mFullLength, [this](int level, float t) {
    if (level < mKnown && mParameters[level] == t) return mLengths[level];
    const float length = GetLength(t);
    mParameters[level] = t;
    mLengths[level] = length;
    mKnown = level + 1;
    return length;
  });
}
