/*
 * Evaluates curves in the ground plane four parameters at a time, measures their length by
 * numerical integration, and reads and writes them. The Init calls and Read set the control
 * points, derive mDeltas from them, then integrate the XY speed that mDeltas gives into mLength.
 * GetLength and GetParameterAtLength rely on those two matching the points, so code that changes
 * mPoints directly has to renew both. The SSE code keeps to the scalar formulas' order of
 * operations, so batched and single results agree.
 */
#include "world/geometry/bezier.h"

#include <cmath>

#include <xmmintrin.h>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"

namespace {

// The rule's ten nodes are symmetric about 0, so five are kept and each is used with both signs.
// The weights add up to 1, the pairs thus to 2: a constant speed of 10 for t = 1 sums to 20, and
// times h = 0.5 gives 10.
constexpr float kAbscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
constexpr float kWeights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

// The XY speed of a curve of each degree at four parameters at once, as the
// derivative gives it: each lane takes the single-precision steps in the
// order the formula writes them, so each result is the scalar one bit for
// bit.
using bezier_lanes::Add;
using bezier_lanes::All;
using bezier_lanes::Mul;

inline __m128 Speed2x4(const float* dx, const float* dy, __m128 t) {
  const __m128 s = _mm_sub_ps(All(1.0f), t);
  const __m128 x = Mul(Add(Mul(All(dx[0]), s), Mul(All(dx[1]), t)), All(2.0f));
  const __m128 y = Mul(Add(Mul(All(dy[0]), s), Mul(All(dy[1]), t)), All(2.0f));
  return _mm_sqrt_ps(Add(Mul(x, x), Mul(y, y)));
}

inline __m128 Speed3x4(const float* dx, const float* dy, __m128 t) {
  const __m128 s = _mm_sub_ps(All(1.0f), t);
  // The factors are multiplied in the order Derivative has them, (2t)s for c1; another grouping
  // may round differently in the last bit.
  const __m128 c0 = Mul(s, s), c1 = Mul(Mul(All(2.0f), t), s), c2 = Mul(t, t);
  const __m128 x = Mul(Add(Add(Mul(All(dx[0]), c0), Mul(All(dx[1]), c1)), Mul(All(dx[2]), c2)), All(3.0f));
  const __m128 y = Mul(Add(Add(Mul(All(dy[0]), c0), Mul(All(dy[1]), c1)), Mul(All(dy[2]), c2)), All(3.0f));
  return _mm_sqrt_ps(Add(Mul(x, x), Mul(y, y)));
}

inline __m128 Speed4x4(const float* dx, const float* dy, __m128 t) {
  const __m128 s = _mm_sub_ps(All(1.0f), t);
  const __m128 c0 = Mul(Mul(s, s), s), c1 = Mul(Mul(Mul(All(3.0f), s), s), t), c2 = Mul(Mul(Mul(All(3.0f), s), t), t),
               c3 = Mul(Mul(t, t), t);
  const __m128 x =
      Mul(Add(Add(Add(Mul(All(dx[0]), c0), Mul(All(dx[1]), c1)), Mul(All(dx[2]), c2)), Mul(All(dx[3]), c3)), All(4.0f));
  const __m128 y =
      Mul(Add(Add(Add(Mul(All(dy[0]), c0), Mul(All(dy[1]), c1)), Mul(All(dy[2]), c2)), Mul(All(dy[3]), c3)), All(4.0f));
  return _mm_sqrt_ps(Add(Mul(x, x), Mul(y, y)));
}

}  // namespace

void Bezier::Clear(int degree) {
  mDegree = static_cast<int8_t>(degree);
  for (VisVector_cl& p : mPoints) p.SetZero();
  for (VisVector_cl& d : mDeltas) d.SetZero();
  mLength = 0.0f;
}

void Bezier::ComputeDeltas() {
  for (VisVector_cl& d : mDeltas) d.SetZero();
  // The limit of 4 is the size of mDeltas. Degree 0 or a negative one leaves every difference
  // zero.
  for (int i = 0; i < mDegree && i < 4; ++i) mDeltas[i] = mPoints[i + 1] - mPoints[i];
}

namespace {

// Bernstein's form at four parameters, x and y apart: each lane takes the
// steps GetPointXY takes.
template <int kDegree>
void PointsXY4(const VisVector_cl* p, __m128 t, __m128& x, __m128& y) {
  const __m128 s = _mm_sub_ps(All(1.0f), t);
  // Only c[0] to c[kDegree] are set, and the sum below reads no further. At t = 0.5 degree 4
  // weighs the points 1, 4, 6, 4 and 1 sixteenths.
  __m128 c[5];
  if constexpr (kDegree == 2) {
    c[0] = Mul(s, s), c[1] = Mul(Mul(All(2.0f), s), t), c[2] = Mul(t, t);
  } else if constexpr (kDegree == 3) {
    c[0] = Mul(Mul(s, s), s), c[1] = Mul(Mul(Mul(All(3.0f), s), s), t), c[2] = Mul(Mul(Mul(All(3.0f), s), t), t),
    c[3] = Mul(Mul(t, t), t);
  } else {
    c[0] = Mul(Mul(Mul(s, s), s), s), c[1] = Mul(Mul(Mul(Mul(All(4.0f), s), s), s), t),
    c[2] = Mul(Mul(Mul(Mul(All(6.0f), s), s), t), t), c[3] = Mul(Mul(Mul(Mul(All(4.0f), s), t), t), t),
    c[4] = Mul(Mul(Mul(t, t), t), t);
  }
  x = Mul(All(p[0].x), c[0]);
  y = Mul(All(p[0].y), c[0]);
  for (int i = 1; i <= kDegree; ++i) {
    x = Add(x, Mul(All(p[i].x), c[i]));
    y = Add(y, Mul(All(p[i].y), c[i]));
  }
}

template <int kDegree>
void PointsXY(const VisVector_cl* p, const float* t, int count, float* x, float* y) {
  int i = 0;
  // With count 6 this takes one group of four and leaves two; a count of 0 or less writes nothing.
  for (; i + 4 <= count; i += 4) {
    __m128 px, py;
    PointsXY4<kDegree>(p, _mm_loadu_ps(t + i), px, py);
    _mm_storeu_ps(x + i, px);
    _mm_storeu_ps(y + i, py);
  }
  if (i < count) {
    // The rest goes through a padded copy, so t is not read and x and y are not written past
    // count.
    alignas(16) float at[4] = {}, ax[4], ay[4];
    for (int k = i; k < count; ++k) at[k - i] = t[k];
    __m128 px, py;
    PointsXY4<kDegree>(p, _mm_load_ps(at), px, py);
    _mm_store_ps(ax, px);
    _mm_store_ps(ay, py);
    for (int k = i; k < count; ++k) x[k] = ax[k - i], y[k] = ay[k - i];
  }
}

}  // namespace

void Bezier::GetPointsXY(const float* t, int count, float* x, float* y) const {
  switch (mDegree) {
    case 2: PointsXY<2>(mPoints, t, count, x, y); break;
    case 3: PointsXY<3>(mPoints, t, count, x, y); break;
    case 4: PointsXY<4>(mPoints, t, count, x, y); break;
    default:
      for (int i = 0; i < count; ++i) x[i] = y[i] = 0.0f;
      break;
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

namespace {

template <int kDegree>
inline __m128 SpeedX4(const float* dx, const float* dy, __m128 t) {
  if constexpr (kDegree == 2) return Speed2x4(dx, dy, t);
  if constexpr (kDegree == 3) return Speed3x4(dx, dy, t);
  return Speed4x4(dx, dy, t);
}

// The rule's ten points in three groups of four: h + x_i for i below 4,
// h - x_i for those, then h + x_4, h - x_4 and two unused lanes. The weighted
// pairs are added in the rule's order.
template <int kDegree>
float LengthOfDegree(const float* dx, const float* dy, float h) {
  // Maps the rule's range of -1 to 1 onto 0 to t, with h as both middle and half width. For t = 1
  // the first pair lies at about 0.574 and 0.426.
  const __m128 hh = All(h);
  const __m128 x = Mul(hh, _mm_loadu_ps(kAbscissae));
  const float x4 = h * kAbscissae[4];
  const __m128 above = SpeedX4<kDegree>(dx, dy, Add(hh, x));
  const __m128 below = SpeedX4<kDegree>(dx, dy, _mm_sub_ps(hh, x));
  const __m128 last = SpeedX4<kDegree>(dx, dy, _mm_setr_ps(h + x4, h - x4, h, h));
  alignas(16) float terms[4];
  _mm_store_ps(terms, Mul(_mm_loadu_ps(kWeights), Add(above, below)));
  alignas(16) float ends[4];
  _mm_store_ps(ends, last);
  float sum = 0.0f;
  sum += terms[0];
  sum += terms[1];
  sum += terms[2];
  sum += terms[3];
  sum += kWeights[4] * (ends[0] + ends[1]);
  return sum * h;
}

}  // namespace

float Bezier::LengthXY(int degree, const float* dx, const float* dy, float t) {
  const float h = t * 0.5f;
  switch (degree) {
    case 2: return LengthOfDegree<2>(dx, dy, h);
    case 3: return LengthOfDegree<3>(dx, dy, h);
    case 4: return LengthOfDegree<4>(dx, dy, h);
    default: return 0.0f * h;
  }
}

namespace {

// What Clear, the stores of the points, ComputeDeltas and GetLength(1) leave,
// each member written once.
template <int kDegree>
void InitOfDegree(Bezier& curve, const VisVector_cl* points) {
  curve.mDegree = static_cast<int8_t>(kDegree);
  for (int i = 0; i < 5; ++i) {
    // The array holds just kDegree + 1 points, so the rest is zeroed and not read from it.
    if (i <= kDegree)
      curve.mPoints[i] = points[i];
    else
      curve.mPoints[i].SetZero();
  }
  float dx[4], dy[4];
  for (int i = 0; i < 4; ++i) {
    if (i < kDegree)
      curve.mDeltas[i] = points[i + 1] - points[i];
    else
      curve.mDeltas[i].SetZero();
    dx[i] = curve.mDeltas[i].x;
    dy[i] = curve.mDeltas[i].y;
  }
  curve.mLength = LengthOfDegree<kDegree>(dx, dy, 1.0f * 0.5f);
}

}  // namespace

void Bezier::InitQuadratic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2) {
  // The arguments are copied before the curve is written, so they may be the curve's own points.
  const VisVector_cl points[3] = {p0, p1, p2};
  InitOfDegree<2>(*this, points);
}

void Bezier::InitCubic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2,
                       const VisVector_cl& p3) {
  const VisVector_cl points[4] = {p0, p1, p2, p3};
  InitOfDegree<3>(*this, points);
}

void Bezier::InitQuartic(const VisVector_cl& p0, const VisVector_cl& p1, const VisVector_cl& p2,
                         const VisVector_cl& p3, const VisVector_cl& p4) {
  const VisVector_cl points[5] = {p0, p1, p2, p3, p4};
  InitOfDegree<4>(*this, points);
}

float Bezier::GetParameterAtLength(float s) const {
  // The speed is never negative, so the length does not shrink as t grows, which the bisection
  // needs. An evenly spaced curve of length 100 with s = 25 measures 50 at t = 0.5, then 25 at t =
  // 0.25, and stops there.
  return BisectForLength(s, mLength, [this](int, uint32_t, float t) { return GetLength(t); });
}

bool Bezier::Write(Archive& archive) const {
  // Degree -1 goes out as the byte 255, and Read's cast to int8_t turns it back into -1.
  // Differences and length are not stored, since Read derives them.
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
  // Checked before any point is read: mPoints has room for five, which degree 4 fills.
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
  // GetLength works on the differences, so they come first.
  read.ComputeDeltas();
  read.mLength = degree == 0 ? 0.0f : read.GetLength(1.0f);
  *this = read;
  return true;
}

bool Bezier::operator==(const Bezier& other) const {
  if (mDegree != other.mDegree) return false;
  // The differences and the length follow from the points and need no comparison.
  for (int i = 0; i < PointCount(); ++i)
    if (mPoints[i] != other.mPoints[i]) return false;
  return true;
}

void Bezier::Dump() const {
  LogPrintf("deg: %d", mDegree);
  // One decimal only, so points that operator== tells apart can print alike.
  for (int i = 0; i < PointCount(); ++i)
    LogPrintf("x: %.1f y: %.1f z: %.1f", mPoints[i].x, mPoints[i].y, mPoints[i].z);
}
