#pragma once
// Internal to the engine: a bounding-volume hierarchy over boxes (binned surface-area split),
// walked along a segment with the nearest hit shrinking the search.

#include <cstdint>
#include <vector>

#include "engine/math/visboundingbox.h"

class VisBVH {
 public:
  struct Node {
    float bmin[3], bmax[3];
    uint32_t first;  // first item (leaf) or left child (inner)
    uint32_t count;  // items of a leaf; 0 for an inner node
  };

  // Builds over the item boxes; item i of a leaf is GetItem(...).
  void Build(const std::vector<VisBoundingBox_cl>& boxes);
  void Clear() { m_Nodes.clear(); m_Items.clear(); }
  bool IsEmpty() const { return m_Nodes.empty(); }

  // Calls test(item, tmax) for every item whose box the segment origin + t * dir (0 <= t <= tmax)
  // touches, nearer nodes first; test may lower tmax (to the parameter of a hit).
  template <class F>
  void Traverse(const VisVector_cl& origin, const VisVector_cl& dir, float& tmax, F&& test) const {
    if (m_Nodes.empty()) return;
    float inv[3];
    for (int k = 0; k < 3; ++k) {
      float d = dir[k];
      inv[k] = d != 0.0f ? 1.0f / d : (d >= 0.0f ? 1e30f : -1e30f);
    }
    const float o[3] = {origin.x, origin.y, origin.z};
    uint32_t stack[128];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
      const Node& n = m_Nodes[stack[--sp]];
      float tn;
      if (!Hit(n, o, inv, tmax, tn)) continue;
      if (n.count) {
        for (uint32_t i = 0; i < n.count; ++i) test(m_Items[n.first + i], tmax);
        continue;
      }
      const Node& a = m_Nodes[n.first];
      const Node& b = m_Nodes[n.first + 1];
      float ta, tb;
      const bool ha = Hit(a, o, inv, tmax, ta), hb = Hit(b, o, inv, tmax, tb);
      if (sp > 124) {  // cannot happen with a balanced build; stay safe anyway
        if (ha) stack[sp++] = n.first;
        if (hb) stack[sp++] = n.first + 1;
        continue;
      }
      if (ha && hb) {
        // Push the farther child first so that the nearer one is visited first.
        if (ta <= tb) {
          stack[sp++] = n.first + 1;
          stack[sp++] = n.first;
        } else {
          stack[sp++] = n.first;
          stack[sp++] = n.first + 1;
        }
      } else if (ha) {
        stack[sp++] = n.first;
      } else if (hb) {
        stack[sp++] = n.first + 1;
      }
    }
  }

 private:
  static bool Hit(const Node& n, const float o[3], const float inv[3], float tmax, float& tnear) {
    float t0 = 0.0f, t1 = tmax;
    for (int k = 0; k < 3; ++k) {
      float a = (n.bmin[k] - o[k]) * inv[k];
      float b = (n.bmax[k] - o[k]) * inv[k];
      if (a > b) { float t = a; a = b; b = t; }
      if (a > t0) t0 = a;
      if (b < t1) t1 = b;
      if (t0 > t1) return false;
    }
    tnear = t0;
    return true;
  }
  uint32_t BuildNode(uint32_t nodeIndex, uint32_t first, uint32_t count, int depth);

  std::vector<Node> m_Nodes;
  std::vector<uint32_t> m_Items;
  std::vector<VisBoundingBox_cl> m_Boxes;
  std::vector<VisVector_cl> m_Centres;
};
