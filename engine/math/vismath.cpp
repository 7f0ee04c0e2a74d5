/*
 * Converts between Euler angles, directions and rotation matrices, and holds the longer members of
 * the matrix and box classes. Angles enter and leave in degrees and are turned into radians just
 * for the trigonometric calls. EulerToMatrix and MatrixToEuler depend on the same element layout
 * and signs, so a change to one needs the matching change in the other.
 */
#include "engine/math/vismath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/visboundingbox.h"
#include "engine/math/vismatrix4x4.h"

VisMatrix3x3_cl VisMath_cl::EulerToMatrix(float heading, float pitch, float roll) {
  const float h = DegToRad(heading), p = DegToRad(pitch), r = DegToRad(roll);
  const float ch = std::cos(h), sh = std::sin(h);
  const float cp = std::cos(p), sp = std::sin(p);
  const float cr = std::cos(r), sr = std::sin(r);
  // Column 0, the forward axis, is (ch*cp, sh*cp, -sp): heading 90 turns it to +Y, and a positive
  // pitch tips it downwards.
  return {ch * cp, ch * sp * sr - sh * cr, ch * sp * cr + sh * sr,
          sh * cp, sh * sp * sr + ch * cr, sh * sp * cr - ch * sr,
          -sp,     cp * sr,                cp * cr};
}

void VisMath_cl::MatrixToEuler(const VisMatrix3x3_cl& m, float& heading, float& pitch, float& roll) {
  // m[6] holds -sin(pitch). Rounding can push it slightly past 1, where asin would give no number,
  // hence the clamp.
  const float s = std::clamp(-m.m[6], -1.0f, 1.0f);
  pitch = RadToDeg(std::asin(s));
  // This is the size of cos(pitch), taken from the first column. Near zero, heading and roll turn
  // about the same axis and only their combination can be recovered.
  const float cp = std::sqrt(m.m[0] * m.m[0] + m.m[3] * m.m[3]);
  if (cp > 1e-5f) {
    heading = RadToDeg(std::atan2(m.m[3], m.m[0]));
    roll = RadToDeg(std::atan2(m.m[7], m.m[8]));
  } else {
    // With roll taken as 0, m[1] is -sin(heading) and m[4] is cos(heading), so the whole turn goes
    // into the heading.
    heading = RadToDeg(std::atan2(-m.m[1], m.m[4]));
    roll = 0.0f;
  }
  // atan2 can return exactly -180; moving it to 180 keeps one form for that angle.
  if (heading <= -180.0f) heading += 360.0f;
  if (roll <= -180.0f) roll += 360.0f;
}

VisVector_cl VisMath_cl::MatrixToEuler(const VisMatrix3x3_cl& m) {
  VisVector_cl v;
  MatrixToEuler(m, v.x, v.y, v.z);
  return v;
}

float VisMath_cl::AngleBetweenVectors(const VisVector_cl& a, const VisVector_cl& b) {
  const float la = a.GetLength(), lb = b.GetLength();
  if (la < 1e-6f || lb < 1e-6f) return 0.0f;
  // Rounding can take the quotient for parallel vectors just past 1, outside the domain of acos.
  const float c = std::clamp(a.Dot(b) / (la * lb), -1.0f, 1.0f);
  return RadToDeg(std::acos(c));
}

VisMatrix3x3_cl VisMath_cl::MatrixLookAt(const VisVector_cl& from, const VisVector_cl& to,
                                         const VisVector_cl& up) {
  VisVector_cl f = (to - from).GetNormalized();
  if (f.IsZero()) return VisMatrix3x3_cl();
  VisVector_cl u = up.GetNormalized();
  if (u.IsZero()) u.Set(0, 0, 1);
  // The cross product shrinks to zero as the up vector and the view direction become parallel,
  // which the next test catches.
  VisVector_cl l = u.Cross(f);
  if (l.GetLength() < 1e-5f) {
    // Looking along the up axis: pick any horizontal left axis.
    VisVector_cl alt = std::fabs(f.x) < 0.9f ? VisVector_cl(1, 0, 0) : VisVector_cl(0, 1, 0);
    // Looking straight up, f = (0,0,1) gives the left axis (0,-1,0) and then the third column
    // (1,0,0).
    l = alt.Cross(f);
  }
  l.Normalize();
  // f and l are perpendicular unit vectors, so t needs no normalizing. The order f x l keeps the
  // matrix a rotation, not a mirror image.
  VisVector_cl t = f.Cross(l);
  VisMatrix3x3_cl m;
  m.SetColumn(0, f);
  m.SetColumn(1, l);
  m.SetColumn(2, t);
  return m;
}

float VisMath_cl::CalcAngleDifference(float a, float b) {
  // fmod keeps the sign of its first argument, so d lies within (-360, 360) and one correction is
  // enough. From 350 to 10, d is -340 and becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

void VisMath_cl::CalcVectorAngles(const VisVector_cl& dir, int& heading, int& pitch, int& roll) {
  roll = 0;
  const float horiz = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  if (horiz < 1e-6f && std::fabs(dir.z) < 1e-6f) {
    heading = pitch = 0;
    return;
  }
  float h = RadToDeg(std::atan2(dir.y, dir.x));
  if (h < 0.0f) h += 360.0f;
  // The remainder is needed after rounding: 359.6 rounds to 360 and must become 0.
  heading = static_cast<int>(std::floor(h + 0.5f)) % 360;
  // z is negated so that an upward direction has a negative pitch, as in EulerToMatrix.
  pitch = static_cast<int>(std::floor(RadToDeg(std::atan2(-dir.z, horiz)) + 0.5f));
}

VisMatrix3x3_cl VisMath_cl::MatrixFromAxisAngle(const VisVector_cl& axis, float degrees) {
  // The axis is normalized here, so callers may pass one of another length, provided it is at
  // least 1e-6.
  const VisVector_cl a = axis.GetNormalized();
  const float r = DegToRad(degrees);
  const float c = std::cos(r), s = std::sin(r), t = 1.0f - c;
  return {t * a.x * a.x + c,       t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y,
          t * a.x * a.y + s * a.z, t * a.y * a.y + c,       t * a.y * a.z - s * a.x,
          t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, t * a.z * a.z + c};
}

// --- matrix and box members that need more than a few lines ---

bool VisMatrix3x3_cl::Invert() {
  // The inverse is the matrix of cofactors, transposed and divided by the determinant. The
  // threshold is absolute: a uniform scale of 1e-5 has determinant 1e-15 and counts as singular.
  const float det = GetDeterminant();
  if (std::fabs(det) < 1e-12f) return false;
  const float id = 1.0f / det;
  // Results go to a separate matrix because later elements still need the old values of m.
  VisMatrix3x3_cl r;
  r.m[0] = (m[4] * m[8] - m[5] * m[7]) * id;
  r.m[1] = (m[2] * m[7] - m[1] * m[8]) * id;
  r.m[2] = (m[1] * m[5] - m[2] * m[4]) * id;
  r.m[3] = (m[5] * m[6] - m[3] * m[8]) * id;
  r.m[4] = (m[0] * m[8] - m[2] * m[6]) * id;
  r.m[5] = (m[2] * m[3] - m[0] * m[5]) * id;
  r.m[6] = (m[3] * m[7] - m[4] * m[6]) * id;
  r.m[7] = (m[1] * m[6] - m[0] * m[7]) * id;
  r.m[8] = (m[0] * m[4] - m[1] * m[3]) * id;
  *this = r;
  return true;
}

bool VisMatrix3x3_cl::IsEqual(const VisMatrix3x3_cl& o, float eps) const {
  for (int i = 0; i < 9; ++i)
    if (std::fabs(m[i] - o.m[i]) > eps) return false;
  return true;
}

bool VisMatrix3x3_cl::operator==(const VisMatrix3x3_cl& o) const {
  for (int i = 0; i < 9; ++i)
    if (m[i] != o.m[i]) return false;
  return true;
}

bool VisMatrix4x4_cl::Invert() {
  // Gauss-Jordan elimination with partial pivoting, in double for stability.
  double a[4][8];
  // The left half starts as this matrix and the right half as the identity. The row steps that
  // turn the left half into the identity turn the right half into the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m[r * 4 + c] : (c - 4 == r ? 1.0 : 0.0);
  for (int col = 0; col < 4; ++col) {
    int piv = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    // Even the largest pivot is near zero, so the matrix is singular. Work so far was done in 'a',
    // which leaves m untouched.
    if (std::fabs(a[piv][col]) < 1e-12) return false;
    if (piv != col)
      for (int c = 0; c < 8; ++c) std::swap(a[piv][c], a[col][c]);
    const double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // The factor is saved first, because the loop below overwrites a[r][col].
      const double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r * 4 + c] = static_cast<float>(a[r][c + 4]);
  return true;
}

VisBoundingBox_cl VisBoundingBox_cl::Transformed(const VisMatrix3x3_cl& rot, const VisVector_cl& pos) const {
  VisBoundingBox_cl out;
  // The huge inverted corners of an empty box must not be transformed; the result is the default
  // empty box.
  if (!IsValid()) return out;
  // Each row's extreme corners take each product's lesser or greater of the two extents; summed
  // in the order of the rotation's product (rounding keeps the order of sums), they give the
  // corners' own extremes. Numbers that are not finite take the corners one by one.
  VisVector_cl least, most;
  // A negative element swaps which extent gives the minimum. For row (0, -1, 0) and y from 1 to 3
  // the products are -1 and -3, so l is -3 + at and h is -1 + at.
  auto row = [&](const float* m, float at, float& l, float& h) {
    const float ax = m[0] * m_vMin.x, bx = m[0] * m_vMax.x;
    const float ay = m[1] * m_vMin.y, by = m[1] * m_vMax.y;
    const float az = m[2] * m_vMin.z, bz = m[2] * m_vMax.z;
    l = std::min(ax, bx) + std::min(ay, by) + std::min(az, bz) + at;
    h = std::max(ax, bx) + std::max(ay, by) + std::max(az, bz) + at;
  };
  row(rot.m, pos.x, least.x, most.x);
  row(rot.m + 3, pos.y, least.y, most.y);
  row(rot.m + 6, pos.z, least.z, most.z);
  // Zero for finite numbers only: an infinity or no number gives no number.
  const float spread = (least.x - least.x) + (least.y - least.y) + (least.z - least.z) + (most.x - most.x) +
                       (most.y - most.y) + (most.z - most.z);
  if (spread == 0.0f) {
    out.m_vMin = least;
    out.m_vMax = most;
    return out;
  }
  // A spread that is no number fails the test above and ends here. ExpandToInclude skips
  // coordinates that are no number, since comparisons with them are false.
  for (int i = 0; i < 8; ++i) out.ExpandToInclude(rot * GetCorner(i) + pos);
  return out;
}
