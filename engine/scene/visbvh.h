#pragma once
// A bounding-volume hierarchy over boxes (binned surface-area split): walked along a segment with
// the nearest hit shrinking the search, or over the items whose boxes overlap a box or a sphere.
// The world geometry, the entity traces and the physics layer's collision meshes use it. An item
// whose box is empty (minimum above maximum) is met by no walk; a refitted node all of whose items
// are empty holds the point at the largest float in every axis, which no walk meets either.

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

  // Leaves below this depth are not split further; a walk's stack then never holds more than
  // one pending node per level.
  static constexpr int kMaxDepth = 60;

  // Builds over the item boxes; item i of a leaf is GetItem(...).
  void Build(const std::vector<VisBoundingBox_cl>& boxes);
  // Builds over the boxes of a grid's cells (item row x columns + column) by halving the cell
  // rectangles along their longer side, without looking at the boxes: as quick as the grid is big.
  void BuildGrid(const std::vector<VisBoundingBox_cl>& boxes, int columns, int rows);
  void Clear() {
    m_Nodes.clear();
    m_Items.clear();
    m_ItemBoxes.clear();
    m_ItemLeaves.clear();
    m_Parents.clear();
    m_Stamps.clear();
  }
  bool IsEmpty() const { return m_Nodes.empty(); }
  // A moved item's new box.
  void SetItemBox(uint32_t item, const VisBoundingBox_cl& box);
  // Only the z range of an item's box, for an item that moved along z.
  void SetItemZRange(uint32_t item, float low, float high) {
    if (item >= m_ItemBoxes.size()) return;
    m_ItemBoxes[item].bmin[2] = low;
    m_ItemBoxes[item].bmax[2] = high;
  }
  // After SetItemZRange of these items: their leaves take their z ranges anew, and so does each
  // node above a changed one up to the first that stays (the tree's shape stays, so a trace stays
  // exact). The first call makes the table of each item's leaf and each node's parent.
  void RefitItemsAlongZ(const std::vector<uint32_t>& items);
  int GetItemCount() const { return static_cast<int>(m_Items.size()); }
  // The nodes, the root first; a leaf's items are GetLeafItem(first) to GetLeafItem(first +
  // count - 1).
  const std::vector<Node>& GetNodes() const { return m_Nodes; }
  uint32_t GetLeafItem(uint32_t slot) const { return m_Items[slot]; }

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
    uint32_t stack[kStackSize];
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

  // Calls visit(item) for every item whose box overlaps the box from lo to hi (touching boxes
  // overlap), in no particular order.
  template <class F>
  void WalkBox(const VisVector_cl& lo, const VisVector_cl& hi, F&& visit) const {
    if (m_Nodes.empty()) return;
    const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    uint32_t stack[kStackSize];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
      const Node& n = m_Nodes[stack[--sp]];
      if (!Overlaps(n, a, b)) continue;
      if (n.count) {
        for (uint32_t i = 0; i < n.count; ++i) {
          const uint32_t item = m_Items[n.first + i];
          if (Overlaps(m_ItemBoxes[item], a, b)) visit(item);
        }
        continue;
      }
      stack[sp++] = n.first + 1;
      stack[sp++] = n.first;
    }
  }

  // Calls visit(item) for every item whose box comes within radius of the centre.
  template <class F>
  void WalkSphere(const VisVector_cl& centre, float radius, F&& visit) const {
    if (m_Nodes.empty()) return;
    const float c[3] = {centre.x, centre.y, centre.z};
    const float r2 = radius * radius;
    uint32_t stack[kStackSize];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
      const Node& n = m_Nodes[stack[--sp]];
      if (!(SquaredDistance(n, c) <= r2)) continue;
      if (n.count) {
        for (uint32_t i = 0; i < n.count; ++i) {
          const uint32_t item = m_Items[n.first + i];
          if (SquaredDistance(m_ItemBoxes[item], c) <= r2) visit(item);
        }
        continue;
      }
      stack[sp++] = n.first + 1;
      stack[sp++] = n.first;
    }
  }

  // The box an item holds now (empty for an item beyond the tree).
  VisBoundingBox_cl GetItemBox(uint32_t item) const;
  // Every node's box taken anew from its items' present boxes (the tree's shape stays), bottom up.
  void Refit();
  // The same for the nodes above the given items only.
  void RefitItems(const std::vector<uint32_t>& items);
  int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
  // The sum of the nodes' surfaces (each box's xy + yz + zx): what a walk has to look at grows
  // with it as refitted items drift apart.
  float GetNodeArea() const;

 private:
  // An item's box, kept for the exact test of the box and sphere walks.
  struct ItemBox {
    float bmin[3], bmax[3];
  };

  static constexpr int kStackSize = 2 * kMaxDepth + 4;

  static bool Hit(const Node& n, const float o[3], const float inv[3], float tmax, float& tnear) {
    float t0 = 0.0f, t1 = tmax;
    for (int k = 0; k < 3; ++k) {
      float a = (n.bmin[k] - o[k]) * inv[k];
      float b = (n.bmax[k] - o[k]) * inv[k];
      if (a > b) {
        float t = a;
        a = b;
        b = t;
      }
      if (a > t0) t0 = a;
      if (b < t1) t1 = b;
      if (t0 > t1) return false;
    }
    tnear = t0;
    return true;
  }
  template <class B>
  static bool Overlaps(const B& n, const float lo[3], const float hi[3]) {
    for (int k = 0; k < 3; ++k)
      if (n.bmax[k] < lo[k] || n.bmin[k] > hi[k]) return false;
    return true;
  }
  template <class B>
  static float SquaredDistance(const B& n, const float c[3]) {
    float d = 0.0f;
    for (int k = 0; k < 3; ++k) {
      const float e = c[k] < n.bmin[k] ? n.bmin[k] - c[k] : (c[k] > n.bmax[k] ? c[k] - n.bmax[k] : 0.0f);
      d += e * e;
    }
    return d;
  }
  // A node's box from its items (leaf) or its children (inner).
  void FitNode(uint32_t index);
  uint32_t BuildNode(uint32_t nodeIndex, uint32_t first, uint32_t count, int depth);
  void BuildGridNode(uint32_t nodeIndex, int columns, int c0, int c1, int r0, int r1, int depth);
  void MakeRefitTables();

  std::vector<Node> m_Nodes;
  std::vector<uint32_t> m_Items;
  std::vector<ItemBox> m_ItemBoxes;
  // For RefitItems, made on its first call after a build: each node's parent, each item's leaf.
  std::vector<uint32_t> m_RefitParents;
  std::vector<uint32_t> m_RefitLeaves;
  std::vector<VisBoundingBox_cl> m_Boxes;
  std::vector<VisVector_cl> m_Centres;
  // For RefitItemsAlongZ: each item's leaf, each node's parent (the root's is 0) and the refit a
  // node was last taken in.
  std::vector<uint32_t> m_ItemLeaves, m_Parents, m_Stamps;
  uint32_t m_Refit = 0;
};
