#include "world/polygon.h"

#include <cmath>
#include <vector>

#include "app/picking.h"

Polygon::Polygon() = default;

Polygon::~Polygon() { RemoveAllPoints(); }

void Polygon::RemoveAllPoints() {
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) delete node->value;
  mVertices.Clear();
}

bool Polygon::IsInside(float x, float y) const {
  if (mVertices.GetCount() < 3) return false;
  bool inside = false;
  const PolygonVertex* previous = mVertices.GetTail()->value;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* current = node->value;
    if ((current->y > y) != (previous->y > y)) {
      const float crossX = (previous->x - current->x) * (y - current->y) / (previous->y - current->y) + current->x;
      if (x < crossX) inside = !inside;
    }
    previous = current;
  }
  return inside;
}

void Polygon::AddVertex(float x, float y, float z) {
  auto* vertex = new PolygonVertex;
  vertex->x = x;
  vertex->y = y;
  vertex->z = z;
  mVertices.Append(vertex);
}

void Polygon::CopyFrom(const Polygon& other) {
  if (&other == this) return;
  RemoveAllPoints();
  for (auto* node = other.mVertices.GetHead(); node != nullptr; node = node->next)
    AddVertex(node->value->x, node->value->y, node->value->z);
}

VisBoundingBox_cl Polygon::GetBoundingBox() const {
  VisBoundingBox_cl box;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next)
    box.ExpandToInclude(VisVector_cl(node->value->x, node->value->y, node->value->z));
  return box;
}

float Polygon::GetDistance(float x, float y) const {
  float best = 3.4028235e38f;
  if (mVertices.GetCount() == 0) return best;
  const PolygonVertex* previous = mVertices.GetTail()->value;
  for (auto* node = mVertices.GetHead(); node != nullptr; node = node->next) {
    const PolygonVertex* current = node->value;
    const float ex = current->x - previous->x, ey = current->y - previous->y;
    const float length = ex * ex + ey * ey;
    float t = length > 0.0f ? ((x - previous->x) * ex + (y - previous->y) * ey) / length : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = previous->x + t * ex - x, dy = previous->y + t * ey - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < best) best = d;
    previous = current;
  }
  return best;
}

int Polygon::IsCounterClockwise() const {
  auto* first = mVertices.GetHead();
  if (first == nullptr) return 0;
  float sum = 0.0f;
  for (auto* node = first; node != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next != nullptr ? node->next->value : first->value;
    sum += a->x * b->y - b->x * a->y;
  }
  return sum > 0.0f ? 1 : 0;
}

bool Triangulate(const Polygon& polygon, growarray<VisVector_cl>& out) {
  if (polygon.GetVertexCount() <= 2) return false;
  std::vector<VisVector_cl> points;
  points.reserve(static_cast<size_t>(polygon.GetVertexCount()));
  for (auto* node = polygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.emplace_back(node->value->x, node->value->y, node->value->z);
  return Triangulate(points, polygon.IsCounterClockwise() != 0, out);
}
