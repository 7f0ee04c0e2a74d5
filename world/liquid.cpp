#include "world/liquid.h"

Liquid::Liquid() : EActor(ACTOR_LIQUID) {}

Liquid::~Liquid() = default;

// No surface has been built yet.
void Liquid::RefreshDetail() {}

bool Liquid::IsInsideLiquid(float x, float y) const {
  if (mClosed) return mOutline.IsInside(x, y);
  if (mOutline.GetVertexCount() < 2) return false;
  // An open outline: the distance to its segments, the closing edge left out.
  float best = 3.4028235e38f;
  const list<PolygonVertex*>& vertices = mOutline.GetVertices();
  for (auto* node = vertices.GetHead(); node != nullptr && node->next != nullptr; node = node->next) {
    const PolygonVertex* a = node->value;
    const PolygonVertex* b = node->next->value;
    const float ex = b->x - a->x, ey = b->y - a->y;
    const float length = ex * ex + ey * ey;
    float t = length > 0.0f ? ((x - a->x) * ex + (y - a->y) * ey) / length : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = a->x + t * ex - x, dy = a->y + t * ey - y;
    const float d = dx * dx + dy * dy;
    if (d < best) best = d;
  }
  const float reach = mWidth + 64.0f;
  return best <= reach * reach;
}

void Liquid::SetOutline(const Polygon& outline, bool closed, float width) {
  mOutline.CopyFrom(outline);
  mClosed = closed;
  mWidth = width;
  const VisBoundingBox_cl box = mOutline.GetBoundingBox();
  ResetBox();
  if (!box.IsValid()) return;
  const float r = closed ? 0.0f : width + 64.0f;
  ExtendBox(box.m_vMin.x - r, box.m_vMin.y - r, box.m_vMin.z);
  ExtendBox(box.m_vMax.x + r, box.m_vMax.y + r, box.m_vMax.z);
}
