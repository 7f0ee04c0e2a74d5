/*
 * Tests an actor's box against the upright prism over a ground polygon, and builds the triangles
 * that show such a prism. The test compares the height ranges first, then each polygon edge with
 * the four sides of the box, and last looks for one box corner inside the polygon. The mesh takes
 * its roof and floor from the polygon's triangulation and its walls from a counter-clockwise copy
 * of the outline.
 */
#include "world/areaprism.h"

#include "baselib/core/geometry.h"
#include "world/polygon.h"

namespace areaprism {

// Whether the segments a-b and c-d meet, the lines' crossing lying within
// both (parallel lines never meet).
bool SegmentsTouch(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  const double denominator = rx * sy - ry * sx;
  if (denominator == 0.0) return false;
  const double qx = cx - ax, qy = cy - ay;
  // Solves a + t*r = c + u*s. For (0,0)-(4,0) and (2,-1)-(2,1) the denominator is 8, and t and u
  // are both 4/8 = 0.5, so the segments meet at (2,0).
  const double t = (qx * sy - qy * sx) / denominator;
  const double u = (qx * ry - qy * rx) / denominator;
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

}  // namespace areaprism

bool ActorBoxInPrism(const Polygon& polygon, const VisBoundingBox_cl& prism, const VisBoundingBox_cl& actor,
                     AreaEdgeTest test) {
  // The comparisons are strict: an actor standing at exactly the prism's top height does not
  // overlap it.
  if (!(prism.m_vMax.z > actor.m_vMin.z && actor.m_vMax.z > prism.m_vMin.z)) return false;
  const auto& points = polygon.GetVertices();
  if (points.GetCount() == 0) return false;
  const float cx[4] = {actor.m_vMin.x, actor.m_vMax.x, actor.m_vMax.x, actor.m_vMin.x};
  const float cy[4] = {actor.m_vMin.y, actor.m_vMin.y, actor.m_vMax.y, actor.m_vMax.y};
  for (auto* node = points.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : points.GetHead()->value;
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) & 3;
      bool meets = false;
      if (test == AreaEdgeTest::kCrossing) {
        double t = 0, x = 0, y = 0;
        meets = IntersectSegments2D(a->x, a->y, b->x, b->y, cx[i], cy[i], cx[j], cy[j], t, x, y);
      } else {
        meets = areaprism::SegmentsTouch(a->x, a->y, b->x, b->y, cx[i], cy[i], cx[j], cy[j]);
      }
      if (meets) return true;
    }
  }
  return polygon.IsInside(actor.m_vMin.x, actor.m_vMin.y);
}

VisMBVertexDescriptor_t AreaPrismLayout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(AreaPrismVertex));
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  return d;
}

std::vector<AreaPrismVertex> BuildAreaPrism(const Polygon& polygon, float height, const uint8_t colour[4], bool floor,
                                            int* roofTriangles) {
  std::vector<AreaPrismVertex> vertices;
  if (roofTriangles != nullptr) *roofTriangles = 0;
  const int n = polygon.GetVertexCount();
  if (n < 3) return vertices;
  growarray<VisVector_cl> corners;
  TriangulatePolygon(polygon, corners);
  const int t = corners.GetCount() / 3;
  if (roofTriangles != nullptr) *roofTriangles = t;
  std::vector<VisVector_cl> walk;
  for (auto* node = polygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    walk.push_back(node->value->Position());
  // The wall quads take their facing from the direction of the walk, so a clockwise outline is
  // turned round first.
  if (polygon.IsCounterClockwise() == 0) walk.assign(walk.rbegin(), walk.rend());
  // Three vertices for each roof and each floor triangle and six for each edge: a square of two
  // triangles needs at most 6 * (4 + 2) = 36.
  vertices.reserve(size_t(6 * (n + t)));
  auto put = [&](const VisVector_cl& p, float dz) {
    vertices.push_back({{p.x, p.y, p.z + dz}, {colour[0], colour[1], colour[2], colour[3]}});
  };
  for (int i = 0; i < 3 * t; ++i) put(corners[i], height);
  // The second and third corners change places, so that the floor faces the opposite way to the
  // roof.
  if (floor)
    for (int i = 0; i < t; ++i) put(corners[3 * i], 0.0f), put(corners[3 * i + 2], 0.0f), put(corners[3 * i + 1], 0.0f);
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& a = walk[size_t(i)];
    const VisVector_cl& b = walk[size_t((i + 1) % n)];
    put(a, 0.0f), put(a, height), put(b, height);
    put(b, height), put(b, 0.0f), put(a, 0.0f);
  }
  return vertices;
}
