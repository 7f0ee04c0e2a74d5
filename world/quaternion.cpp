/*
 * Converts between rotation matrices and quaternions and blends two quaternions. Both conversions
 * share one sign convention, in which m(0, 1) - m(1, 0) equals 4zw, so a sign changed in one must
 * change in the other.
 */
#include "world/quaternion.h"

#include <cmath>

#include "engine/math/vismatrix3x3.h"

Quaternion MatrixToQuaternion(const VisMatrix3x3_cl& m) {
  float q[4];  // x, y, z, w
  const float t = m(0, 0) + m(1, 1) + m(2, 2) + 1.0f;
  // For a rotation t is 4 * w * w, so from 1 up w is at least a half and large enough to divide
  // by. The identity gives t = 4, s = 4, w = 1.
  if (t >= 1.0f) {
    const float s = 2.0f * std::sqrt(t);
    q[3] = s / 4.0f;
    q[0] = (m(1, 2) - m(2, 1)) / s;
    q[1] = (m(2, 0) - m(0, 2)) / s;
    q[2] = (m(0, 1) - m(1, 0)) / s;
  } else {
    // Here w is small, so the largest diagonal element picks the divisor. A half turn about x,
    // diagonal 1, -1, -1, has t = 0, i = 0, s = 4 and gives x = 1.
    int i = m(1, 1) >= m(0, 0) ? 1 : 0;
    if (m(2, 2) > m(i, i)) i = 2;
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    const float s = 2.0f * std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1.0f);
    q[i] = s / 4.0f;
    q[j] = (m(j, i) + m(i, j)) / s;
    q[k] = (m(k, i) + m(i, k)) / s;
    q[3] = (m(j, k) - m(k, j)) / s;
  }
  const float lengthSquared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
  if (lengthSquared > 0.0f) {
    const float length = std::sqrt(lengthSquared);
    for (float& c : q) c /= length;
  }
  return Quaternion{q[0], q[1], q[2], q[3]};
}

VisMatrix3x3_cl QuaternionToMatrix(const Quaternion& q) {
  VisMatrix3x3_cl m;
  m(0, 0) = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  m(0, 1) = 2.0f * (q.x * q.y + q.z * q.w);
  m(0, 2) = 2.0f * (q.x * q.z - q.y * q.w);
  m(1, 0) = 2.0f * (q.x * q.y - q.z * q.w);
  m(1, 1) = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  m(1, 2) = 2.0f * (q.y * q.z + q.x * q.w);
  m(2, 0) = 2.0f * (q.x * q.z + q.y * q.w);
  m(2, 1) = 2.0f * (q.y * q.z - q.x * q.w);
  m(2, 2) = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  return m;
}

Quaternion Quaternion::Slerp(const Quaternion& from, Quaternion& to, float t) {
  float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  // A quaternion and its negative are the same rotation; the flip takes the shorter way round.
  if (dot < 0.0f) {
    to.x = -to.x, to.y = -to.y, to.z = -to.z, to.w = -to.w;
    dot = -dot;
  }
  float a = 1.0f - t, b = t;
  // Near 1 the sine nears 0, and a dot rounded above 1 would make acos return NaN, so the linear
  // weights stay.
  if (dot < 0.9999f) {
    const float angle = std::acos(dot);
    const float s = std::sin(angle);
    a = std::sin((1.0f - t) * angle) / s;
    b = std::sin(t * angle) / s;
  }
  return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
}
