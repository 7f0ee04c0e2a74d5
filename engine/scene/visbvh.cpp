/*
 * Builds a binary tree of boxes in flat arrays and refits it when items move. Build chooses splits
 * by estimated cost, while BuildGrid halves cell rectangles and lets Refit fill in the boxes. Both
 * append the two children side by side behind their parent, so one index names the pair and a
 * backward pass meets children first. When item boxes change, the caller stores them and then runs
 * a refit: Refit for the whole tree, RefitItems for the paths above some items, or
 * RefitItemsAlongZ when only z ranges changed.
 */
#include "engine/scene/visbvh.h"

#include <algorithm>
#include <cfloat>

namespace {
constexpr uint32_t kLeafSize = 4;
// Twelve bins give eleven borders to try as a split.
constexpr int kBins = 12;

// Half the surface of the box, enough for comparing costs: a 1 x 2 x 3 box gives 2 + 6 + 3 = 11.
// An empty box gives 0.
float Area(const VisBoundingBox_cl& b) {
  if (!b.IsValid()) return 0.0f;
  VisVector_cl e = b.GetExtent();
  return e.x * e.y + e.y * e.z + e.z * e.x;
}
}  // namespace

void VisBVH::Build(const std::vector<VisBoundingBox_cl>& boxes) {
  Clear();
  // Clear leaves these two tables alone. RefitItems only compares sizes, so a new tree with the
  // old node count would otherwise be refitted through the old tree's parents and leaves.
  m_RefitParents.clear();
  m_RefitLeaves.clear();
  if (boxes.empty()) return;
  m_Boxes = boxes;
  m_Centres.resize(boxes.size());
  m_Items.resize(boxes.size());
  m_ItemBoxes.resize(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    m_Items[i] = uint32_t(i);
    for (int k = 0; k < 3; ++k) {
      m_ItemBoxes[i].bmin[k] = boxes[i].m_vMin[k];
      m_ItemBoxes[i].bmax[k] = boxes[i].m_vMax[k];
    }
    // An invalid box has no usable centre; a default one still lets its item be sorted into a bin.
    m_Centres[i] = boxes[i].IsValid() ? boxes[i].GetCenter() : VisVector_cl();
  }
  // Each leaf holds at least one item, so a binary tree over n items has at most 2n - 1 nodes.
  m_Nodes.reserve(boxes.size() * 2);
  m_Nodes.push_back(Node{});
  BuildNode(0, 0, uint32_t(boxes.size()), 0);
  // Only the splitting needs the full boxes and centres; refits and walks use m_ItemBoxes.
  m_Boxes.clear();
  m_Boxes.shrink_to_fit();
  m_Centres.clear();
  m_Centres.shrink_to_fit();
}

void VisBVH::BuildGrid(const std::vector<VisBoundingBox_cl>& boxes, int columns, int rows) {
  Clear();
  m_RefitParents.clear();
  m_RefitLeaves.clear();
  // A cell count that does not match the grid falls back to the general build.
  if (columns <= 0 || rows <= 0 || boxes.size() != size_t(columns) * size_t(rows)) {
    Build(boxes);
    return;
  }
  m_ItemBoxes.resize(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      m_ItemBoxes[i].bmin[k] = boxes[i].m_vMin[k];
      m_ItemBoxes[i].bmax[k] = boxes[i].m_vMax[k];
    }
  m_Items.reserve(boxes.size());
  m_Nodes.reserve(boxes.size());
  m_Nodes.push_back(Node{});
  BuildGridNode(0, columns, 0, columns, 0, rows, 0);
  // Children follow their parent: the boxes bottom up.
  Refit();
}

void VisBVH::BuildGridNode(uint32_t nodeIndex, int columns, int c0, int c1, int r0, int r1, int depth) {
  const uint32_t count = uint32_t(c1 - c0) * uint32_t(r1 - r0);
  if (count <= kLeafSize || depth >= kMaxDepth) {
    Node& leaf = m_Nodes[nodeIndex];
    leaf.first = uint32_t(m_Items.size());
    leaf.count = count;
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1; ++column) m_Items.push_back(uint32_t(row * columns + column));
    return;
  }
  // The pair is appended before either half is built, so the children stay adjacent however many
  // nodes the left half adds.
  const uint32_t left = uint32_t(m_Nodes.size());
  m_Nodes.push_back(Node{});
  m_Nodes.push_back(Node{});
  m_Nodes[nodeIndex].first = left;
  m_Nodes[nodeIndex].count = 0;
  // Halving the longer side keeps the rectangles compact: 5 columns by 3 rows split into 2 x 3 and
  // 3 x 3, and the 2 x 3 part then splits into rows of 1 and 2.
  if (c1 - c0 >= r1 - r0) {
    const int mid = c0 + (c1 - c0) / 2;
    BuildGridNode(left, columns, c0, mid, r0, r1, depth + 1);
    BuildGridNode(left + 1, columns, mid, c1, r0, r1, depth + 1);
  } else {
    const int mid = r0 + (r1 - r0) / 2;
    BuildGridNode(left, columns, c0, c1, r0, mid, depth + 1);
    BuildGridNode(left + 1, columns, c0, c1, mid, r1, depth + 1);
  }
}

VisBoundingBox_cl VisBVH::GetItemBox(uint32_t item) const {
  VisBoundingBox_cl box;
  if (item >= m_ItemBoxes.size()) return box;
  const ItemBox& b = m_ItemBoxes[item];
  box.Set(VisVector_cl(b.bmin[0], b.bmin[1], b.bmin[2]), VisVector_cl(b.bmax[0], b.bmax[1], b.bmax[2]));
  return box;
}

void VisBVH::FitNode(uint32_t index) {
  Node& n = m_Nodes[index];
  float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
  // Empty items (minimum above maximum) and empty nodes (at the largest float) add nothing.
  auto merge = [&](const float* bmin, const float* bmax) {
    // The second test is needed because an empty node's point at FLT_MAX passes the order test and
    // would stretch its parent out to there.
    if (!(bmin[0] <= bmax[0] && bmin[1] <= bmax[1] && bmin[2] <= bmax[2]) || bmin[0] == FLT_MAX) return;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], bmin[k]);
      hi[k] = std::max(hi[k], bmax[k]);
    }
  };
  if (n.count) {
    for (uint32_t i = 0; i < n.count; ++i) {
      const ItemBox& b = m_ItemBoxes[m_Items[n.first + i]];
      merge(b.bmin, b.bmax);
    }
  } else {
    merge(m_Nodes[n.first].bmin, m_Nodes[n.first].bmax);
    merge(m_Nodes[n.first + 1].bmin, m_Nodes[n.first + 1].bmax);
  }
  // If nothing was merged, lo still holds FLT_MAX and hi -FLT_MAX.
  const bool empty = lo[0] > hi[0];
  for (int k = 0; k < 3; ++k) {
    n.bmin[k] = empty ? FLT_MAX : lo[k];
    n.bmax[k] = empty ? FLT_MAX : hi[k];
  }
}

void VisBVH::Refit() {
  // Children always follow their parent in the node array.
  for (size_t i = m_Nodes.size(); i-- > 0;) FitNode(uint32_t(i));
}

// Expects the items' new boxes to be stored already. Nodes shared by several items are fitted once
// for each; the last pass through such a node comes after the changed leaves below it were done,
// so its box ends up right.
void VisBVH::RefitItems(const std::vector<uint32_t>& items) {
  if (m_Nodes.empty()) return;
  if (m_RefitParents.size() != m_Nodes.size()) {
    m_RefitParents.assign(m_Nodes.size(), 0);
    m_RefitLeaves.assign(m_Items.size(), 0);
    for (uint32_t i = 0; i < m_Nodes.size(); ++i) {
      const Node& n = m_Nodes[i];
      if (n.count) {
        for (uint32_t k = 0; k < n.count; ++k) m_RefitLeaves[m_Items[n.first + k]] = i;
      } else {
        m_RefitParents[n.first] = i;
        m_RefitParents[n.first + 1] = i;
      }
    }
  }
  for (uint32_t item : items) {
    if (item >= m_RefitLeaves.size()) continue;
    uint32_t node = m_RefitLeaves[item];
    // Goes from the leaf up to the root at node 0; the bound is the longest path the depth limit
    // allows.
    for (int depth = 0; depth <= kMaxDepth + 1; ++depth) {
      FitNode(node);
      if (node == 0) break;
      node = m_RefitParents[node];
    }
  }
}

float VisBVH::GetNodeArea() const {
  float area = 0.0f;
  for (const Node& n : m_Nodes) {
    if (n.bmin[0] == FLT_MAX) continue;
    const float x = n.bmax[0] - n.bmin[0], y = n.bmax[1] - n.bmin[1], z = n.bmax[2] - n.bmin[2];
    area += x * y + y * z + z * x;
  }
  return area;
}

uint32_t VisBVH::BuildNode(uint32_t nodeIndex, uint32_t first, uint32_t count, int depth) {
  VisBoundingBox_cl bounds, cbounds;
  for (uint32_t i = first; i < first + count; ++i) {
    bounds.ExpandToInclude(m_Boxes[m_Items[i]]);
    cbounds.ExpandToInclude(m_Centres[m_Items[i]]);
  }
  if (!bounds.IsValid()) bounds.Set(VisVector_cl(), VisVector_cl());
  Node& n = m_Nodes[nodeIndex];
  for (int k = 0; k < 3; ++k) {
    n.bmin[k] = bounds.m_vMin[k];
    n.bmax[k] = bounds.m_vMax[k];
  }
  // The node starts as a leaf over its range of m_Items and becomes an inner node only if the
  // split below takes place.
  n.first = first;
  n.count = count;
  if (count <= kLeafSize || depth >= kMaxDepth) return nodeIndex;

  // Split axis: the longest extent of the centres; position: the cheapest of the bin borders.
  VisVector_cl ext = cbounds.GetExtent();
  // On equal extents x wins over y and y over z.
  int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
  const float lo = cbounds.m_vMin[axis], span = ext[axis];
  // Stands when the centres practically coincide: no border could part them, so the items are
  // halved in their present order.
  uint32_t mid = first + count / 2;
  if (span > 1e-6f) {
    VisBoundingBox_cl binBox[kBins];
    uint32_t binCount[kBins] = {};
    auto binOf = [&](uint32_t item) {
      // With lo 0 and span 6, a centre at 3 falls in bin 3 / 6 * 12 = 6. The centre at the far end
      // gives 12, which the clamp brings back to 11.
      int b = int((m_Centres[item][axis] - lo) / span * kBins);
      return std::clamp(b, 0, kBins - 1);
    };
    for (uint32_t i = first; i < first + count; ++i) {
      int b = binOf(m_Items[i]);
      binBox[b].ExpandToInclude(m_Boxes[m_Items[i]]);
      ++binCount[b];
    }
    float best = 1e38f;
    int bestSplit = -1;
    for (int s = 1; s < kBins; ++s) {
      VisBoundingBox_cl l, r;
      uint32_t nl = 0, nr = 0;
      for (int b = 0; b < s; ++b) {
        l.ExpandToInclude(binBox[b]);
        nl += binCount[b];
      }
      for (int b = s; b < kBins; ++b) {
        r.ExpandToInclude(binBox[b]);
        nr += binCount[b];
      }
      // A border with nothing on one side would not divide the items.
      if (!nl || !nr) continue;
      // Each side's surface stands for the chance of a walk entering it, its count for the work
      // there. Areas 11 and 6 with 3 and 2 items cost 33 + 12 = 45.
      float cost = Area(l) * float(nl) + Area(r) * float(nr);
      if (cost < best) {
        best = cost;
        bestSplit = s;
      }
    }
    if (bestSplit > 0) {
      // Uses the same binOf as the counting, so both sides get the items the cost was worked out
      // for and neither is empty.
      uint32_t* p = std::partition(&m_Items[first], &m_Items[first] + count,
                                   [&](uint32_t item) { return binOf(item) < bestSplit; });
      mid = uint32_t(p - &m_Items[0]);
    }
  }
  if (mid == first || mid == first + count) {
    // Degenerate: split by the median of the axis.
    mid = first + count / 2;
    std::nth_element(&m_Items[first], &m_Items[mid], &m_Items[first] + count,
                     [&](uint32_t a, uint32_t b) { return m_Centres[a][axis] < m_Centres[b][axis]; });
  }
  uint32_t left = uint32_t(m_Nodes.size());
  m_Nodes.push_back(Node{});
  m_Nodes.push_back(Node{});
  // Indexed anew rather than through n, since a reference into a vector does not survive its
  // growth.
  m_Nodes[nodeIndex].first = left;
  m_Nodes[nodeIndex].count = 0;
  BuildNode(left, first, mid - first, depth + 1);
  BuildNode(left + 1, mid, first + count - mid, depth + 1);
  return nodeIndex;
}

// Changes the item's own box only. The nodes above keep their old boxes until a refit, and a walk
// before that can miss the item.
void VisBVH::SetItemBox(uint32_t item, const VisBoundingBox_cl& box) {
  if (item >= m_ItemBoxes.size()) return;
  for (int k = 0; k < 3; ++k) {
    m_ItemBoxes[item].bmin[k] = box.m_vMin[k];
    m_ItemBoxes[item].bmax[k] = box.m_vMax[k];
  }
}

void VisBVH::MakeRefitTables() {
  m_ItemLeaves.assign(m_ItemBoxes.size(), 0);
  m_Parents.assign(m_Nodes.size(), 0);
  // Stamps of 0 mean not yet visited, as RefitItemsAlongZ raises m_Refit to at least 1 before
  // comparing.
  m_Stamps.assign(m_Nodes.size(), 0);
  m_Refit = 0;
  for (uint32_t i = 0; i < m_Nodes.size(); ++i) {
    const Node& n = m_Nodes[i];
    if (n.count == 0) {
      m_Parents[n.first] = m_Parents[n.first + 1] = i;
      continue;
    }
    for (uint32_t j = 0; j < n.count; ++j) m_ItemLeaves[m_Items[n.first + j]] = i;
  }
}

void VisBVH::RefitItemsAlongZ(const std::vector<uint32_t>& items) {
  if (m_Nodes.empty()) return;
  // Clear empties these tables, so the first call after a build makes them again.
  if (m_Parents.size() != m_Nodes.size()) MakeRefitTables();
  // When the counter wraps to 0, old stamps could equal a coming number and hide a leaf, so they
  // are wiped and counting restarts at 1.
  if (++m_Refit == 0) {
    std::fill(m_Stamps.begin(), m_Stamps.end(), 0);
    m_Refit = 1;
  }
  for (const uint32_t item : items) {
    if (item >= m_ItemLeaves.size()) continue;
    uint32_t index = m_ItemLeaves[item];
    // Items sharing a leaf are covered by one pass over it, so their new ranges must all be stored
    // before the call.
    if (m_Stamps[index] == m_Refit) continue;
    m_Stamps[index] = m_Refit;
    // The items keep their x-y extent, so only the z range is taken anew.
    Node& leaf = m_Nodes[index];
    float low = 1e30f, high = -1e30f;
    for (uint32_t j = 0; j < leaf.count; ++j) {
      const ItemBox& b = m_ItemBoxes[m_Items[leaf.first + j]];
      low = std::min(low, b.bmin[2]);
      high = std::max(high, b.bmax[2]);
    }
    if (low > high || (leaf.bmin[2] == low && leaf.bmax[2] == high)) continue;
    leaf.bmin[2] = low;
    leaf.bmax[2] = high;
    // Each node above takes its children's range; one whose range stays leaves the ones above it
    // as they are.
    while (index != 0) {
      index = m_Parents[index];
      Node& n = m_Nodes[index];
      const Node& a = m_Nodes[n.first];
      const Node& b = m_Nodes[n.first + 1];
      low = std::min(a.bmin[2], b.bmin[2]);
      high = std::max(a.bmax[2], b.bmax[2]);
      // The climb may stop here because the nodes above depend only on ranges that did not change.
      // A node over 0 to 2 and 1 to 5 spans 0 to 5; if the first child grows to 0 to 3, it still
      // does.
      if (n.bmin[2] == low && n.bmax[2] == high) break;
      n.bmin[2] = low;
      n.bmax[2] = high;
    }
  }
}
