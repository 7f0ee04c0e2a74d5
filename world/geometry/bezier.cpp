#include "world/geometry/bezier.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"

namespace {

constexpr float kAbscissae[5] = {0.14887434f, 0.4333954f, 0.67940956f, 0.86506337f, 0.9739065f};
constexpr float kWeights[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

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
