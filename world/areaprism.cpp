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
  const double t = (qx * sy - qy * sx) / denominator;
  const double u = (qx * ry - qy * rx) / denominator;
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

}  // namespace areaprism

bool ActorBoxInPrism(const Polygon& polygon, const VisBoundingBox_cl& prism, const VisBoundingBox_cl& actor,
                     AreaEdgeTest test) {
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
