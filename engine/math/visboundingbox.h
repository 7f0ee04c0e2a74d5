#pragma once
// Axis-aligned box: two corners. A default box is empty (minimum +FLT_MAX, maximum -FLT_MAX).

#include "engine/math/visvector.h"

class VisMatrix3x3_cl;

class VisBoundingBox_cl {
 public:
  static constexpr float kBig = 3.4028235e38f;
  VisVector_cl m_vMin{kBig, kBig, kBig};
  VisVector_cl m_vMax{-kBig, -kBig, -kBig};

  VisBoundingBox_cl() = default;
  VisBoundingBox_cl(const VisVector_cl& mn, const VisVector_cl& mx) : m_vMin(mn), m_vMax(mx) {}

  void SetInvalid() { *this = VisBoundingBox_cl(); }
  bool IsValid() const { return m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z; }
  void Set(const VisVector_cl& mn, const VisVector_cl& mx) { m_vMin = mn; m_vMax = mx; }

  void ExpandToInclude(const VisVector_cl& p) {
    if (p.x < m_vMin.x) m_vMin.x = p.x;
    if (p.y < m_vMin.y) m_vMin.y = p.y;
    if (p.z < m_vMin.z) m_vMin.z = p.z;
    if (p.x > m_vMax.x) m_vMax.x = p.x;
    if (p.y > m_vMax.y) m_vMax.y = p.y;
    if (p.z > m_vMax.z) m_vMax.z = p.z;
  }
  void ExpandToInclude(const VisBoundingBox_cl& b) {
    if (!b.IsValid()) return;
    ExpandToInclude(b.m_vMin);
    ExpandToInclude(b.m_vMax);
  }
  VisVector_cl GetCenter() const { return (m_vMin + m_vMax) * 0.5f; }
  VisVector_cl GetExtent() const { return m_vMax - m_vMin; }
  bool IsInside(const VisVector_cl& p) const {
    return p.x >= m_vMin.x && p.x <= m_vMax.x && p.y >= m_vMin.y && p.y <= m_vMax.y &&
           p.z >= m_vMin.z && p.z <= m_vMax.z;
  }
  bool Intersects(const VisBoundingBox_cl& b) const {
    return m_vMin.x <= b.m_vMax.x && m_vMax.x >= b.m_vMin.x && m_vMin.y <= b.m_vMax.y &&
           m_vMax.y >= b.m_vMin.y && m_vMin.z <= b.m_vMax.z && m_vMax.z >= b.m_vMin.z;
  }
  // Corner i (0..7): bit 0 picks x max, bit 1 y max, bit 2 z max.
  VisVector_cl GetCorner(int i) const {
    return {(i & 1) ? m_vMax.x : m_vMin.x, (i & 2) ? m_vMax.y : m_vMin.y, (i & 4) ? m_vMax.z : m_vMin.z};
  }
  // The box enclosing this box rotated by rot and moved by pos (empty stays empty).
  VisBoundingBox_cl Transformed(const VisMatrix3x3_cl& rot, const VisVector_cl& pos) const;
};
