/*
 * Turns an open centre line with one width per segment into two lanes, keeps the route finder up
 * to date, and saves and loads the source data. An edit of the centre line takes effect through
 * Refresh, which compares change counts, fills in missing widths, rebuilds the lanes and notifies
 * the router. Both loaders read into locals first and then replace line, widths and type together.
 * The lanes are not saved: RebuildLanes derives them again from the line and the widths.
 */
#include "world/estreet.h"

#include <vector>

#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "router/eroutefinder.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace streetlanes {

// Two points on one spot give a zero vector, which is returned unchanged so that nothing is
// divided by zero.
VisVector_cl Unit3(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length > 0.0f ? v * (1.0f / length) : v;
}

constexpr float kDefaultWidth = 200.0f;

}  // namespace streetlanes

EStreet::EStreet() : EActor(ACTOR_STREET) {
  mCentreLine.mClosed = false;
  mLaneA.mUndoable = false;
  mLaneB.mUndoable = false;
  mLaneA.mClosed = mLaneB.mClosed = false;
  // Starts level with the line's counter, so Refresh does nothing until the line has been edited.
  mKnownChangeCount = mCentreLine.mChangeCount;
}

EStreet::~EStreet() = default;

float EStreet::GetWidth(const PolygonVertex* point) const {
  if (point == nullptr) return 0.0f;
  const auto& points = mCentreLine.GetVertices();
  const PolygonVertex* key = point;
  // The last point starts no segment and borrows the width of the one ending there: with widths A
  // = 200 and B = 300, the end point C gives 300.
  if (points.GetCount() >= 2 && points.GetTail()->value == point) key = points.GetTail()->prev->value;
  const auto* node = mWidths.Find(key->id);
  return node != nullptr ? node->value : 0.0f;
}

// Does nothing for a twin or for a street the scene does not hold under its id, so loaders and
// setters may call it before the street is in the scene.
void EStreet::NotifyRouter(bool notify) {
  // The scene's addition files the street; until then there is nothing to
  // update.
  if (GetSceneLink().routerAdd == nullptr || gScene == nullptr || gScene->GetActor(mID) != this || mIsTwin) return;
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStreetPolygon(this, notify);
}

void EStreet::SetWidth(const PolygonVertex* point, float width, bool notify) {
  if (point == nullptr) return;
  if (auto* node = mWidths.Find(point->id))
    node->value = width;
  else
    mWidths.Insert(point->id, width);
  // Both steps run on every call, whatever notify says; the flag is only handed on to the router.
  RebuildLanes();
  NotifyRouter(notify);
}

void EStreet::SetStreetType(int type) {
  if (type == mStreetType) return;
  mStreetType = type;
  NotifyRouter(true);
}

void EStreet::RebuildLanes() {
  mLaneA.RemoveAllPoints();
  mLaneB.RemoveAllPoints();
  std::vector<const PolygonVertex*> points;
  for (auto* node = mCentreLine.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.push_back(node->value);
  // A single point has no direction, so the lanes stay empty. Below, each point has at least one
  // neighbour, which the fallbacks for a missing q or r rely on.
  if (points.size() < 2) return;
  for (size_t i = 0; i < points.size(); ++i) {
    const VisVector_cl p = points[i]->Position();
    const PolygonVertex* q = i > 0 ? points[i - 1] : nullptr;
    const PolygonVertex* r = i + 1 < points.size() ? points[i + 1] : nullptr;
    const VisVector_cl d1 = streetlanes::Unit3(q != nullptr ? p - q->Position() : r->Position() - p);
    const VisVector_cl d2 = streetlanes::Unit3(r != nullptr ? r->Position() - p : p - q->Position());
    // w1 belongs to the segment arriving at the point, w2 to the one leaving it; at either end of
    // the line both are the same segment's.
    const float w1 = GetWidth(q != nullptr ? q : points[i]);
    const float w2 = GetWidth(points[i]);
    // The direction turned a quarter in the ground plane, times the width. Heading (1, 0) with
    // width 200 gives (0, 200), so lane A runs at y - 200 and lane B at y + 200.
    const VisVector_cl off1(-d1.y * w1, d1.x * w1, 0.0f), off2(-d2.y * w2, d2.x * w2, 0.0f);
    VisVector_cl right = p - off2, left = p + off2;
    // At a bend of more than about 11.5 degrees the lane's corner is where the shifted lines of
    // both segments cross. For (0, 0), (1000, 0), (1000, 1000) and width 200, lane A turns at
    // (1200, -200) and lane B at (800, 200). Straighter joints keep the plain offset, as nearly
    // parallel lines have no steady crossing.
    if (d1.Dot(d2) < 0.98f && q != nullptr && r != nullptr) {
      const VisVector_cl qp = q->Position(), rp = r->Position();
      double x = 0, y = 0;
      IntersectLines2D((qp - off1).x, (qp - off1).y, (p - off1).x, (p - off1).y, (p - off2).x, (p - off2).y,
                       (rp - off2).x, (rp - off2).y, x, y);
      right.Set(float(x), float(y), p.z);
      IntersectLines2D((qp + off1).x, (qp + off1).y, (p + off1).x, (p + off1).y, (p + off2).x, (p + off2).y,
                       (rp + off2).x, (rp + off2).y, x, y);
      left.Set(float(x), float(y), p.z);
    }
    right.z = left.z = p.z;
    mLaneA.AddPoint(right, false);
    mLaneB.AddPoint(left, true);
  }
}

void EStreet::Refresh() {
  if (mCentreLine.mChangeCount == mKnownChangeCount) return;
  std::vector<const PolygonVertex*> points;
  for (auto* node = mCentreLine.GetVertices().GetHead(); node != nullptr; node = node->next)
    points.push_back(node->value);
  if (points.size() >= 2) {
    // Runs front to back, so a width filled in here serves the next point too: if only the first
    // of four points has 300, the second and third both get 300.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      if (mWidths.Find(points[i]->id) != nullptr) continue;
      const auto* before = i > 0 ? mWidths.Find(points[i - 1]->id) : nullptr;
      const auto* after = i + 2 < points.size() ? mWidths.Find(points[i + 1]->id) : nullptr;
      const float width = before != nullptr  ? before->value
                          : after != nullptr ? after->value
                                             : streetlanes::kDefaultWidth;
      SetWidth(points[i], width, false);
    }
  }
  mKnownChangeCount = mCentreLine.mChangeCount;
  // Needed even when no width was missing, since a moved point changes the lanes too.
  RebuildLanes();
  NotifyRouter(true);
}

void EStreet::DrawEditor(bool selected) const {
  const SceneLink& link = GetSceneLink();
  ERouteFinder* router = ERouteFinder::GetInstance();
  const bool connected = router == nullptr || router->IsStreetNetworkConnected(mStreetType);
  // The centre line's colour says whether the street graph is connected.
  Polygon& line = const_cast<Polygon&>(mCentreLine);
  if (connected)
    line.SetColor(selected ? 255 : 160, selected ? 255 : 160, selected ? 255 : 160);
  else
    line.SetColor(selected ? 255 : 160, 0, 0);
  mCentreLine.Draw(selected);
  if (link.drawLine3D == nullptr || mLaneA.GetVertexCount() == 0) return;
  const int r = selected ? 160 : 60, g = selected ? 255 : 160, b = selected ? 255 : 160;
  for (const Polygon* lane : {&mLaneA, &mLaneB})
    for (auto* node = lane->GetVertices().GetHead(); node != nullptr && node->next != nullptr; node = node->next)
      link.drawLine3D(node->value->Position(), node->next->value->Position(), r, g, b, 1.0f);
  if (!selected || link.drawLine3D == nullptr) return;
  // Draws a cube of 20 units round lane A's points except the last. Each inner turn adds a bottom
  // edge, a top edge and an upright; & 3 leads from corner 3 back to corner 0.
  for (auto* node = mLaneA.GetVertices().GetHead(); node != nullptr && node->next != nullptr; node = node->next) {
    const VisVector_cl c = node->value->Position();
    const VisVector_cl corners[4] = {c + VisVector_cl(-10, -10, 0), c + VisVector_cl(10, -10, 0),
                                     c + VisVector_cl(10, 10, 0), c + VisVector_cl(-10, 10, 0)};
    for (int i = 0; i < 4; ++i) {
      const VisVector_cl& a = corners[i];
      const VisVector_cl& e = corners[(i + 1) & 3];
      link.drawLine3D(a - VisVector_cl(0, 0, 10), e - VisVector_cl(0, 0, 10), 160, 255, 255, 2.0f);
      link.drawLine3D(a + VisVector_cl(0, 0, 10), e + VisVector_cl(0, 0, 10), 160, 255, 255, 2.0f);
      link.drawLine3D(a - VisVector_cl(0, 0, 10), a + VisVector_cl(0, 0, 10), 160, 255, 255, 2.0f);
    }
  }
}

// ---------------------------------------------------------------- blocks

void EStreet::CollectWidths(growarray<float>& out) const {
  // A missing width goes out as 0 and is not skipped, because the readers expect exactly one value
  // per segment. Widths left over from removed points are not reached.
  for (auto* node = mCentreLine.GetVertices().GetHead(); node != nullptr && node->next != nullptr; node = node->next) {
    const auto* width = mWidths.Find(node->value->id);
    out.Add(width != nullptr ? width->value : 0.0f);
  }
}

bool EStreet::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  if (!out.Ok() || !mCentreLine.WriteMap(file)) return false;
  growarray<float> widths;
  CollectWidths(widths);
  for (int i = 0; i < widths.GetCount(); ++i) out.Float(widths[i]);
  out.Int(mStreetType);
  return out.Ok();
}

bool EStreet::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Street", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version") || !AcceptBlockVersion("Street", mID, version, kMapVersion)) return false;
  Polygon line;
  if (!line.ReadMap(file)) return in.Fail("the centre line could not be read");
  const int n = line.GetVertexCount();
  // Each width takes 4 bytes, so 5 points need 16 more. The sum is done in 64 bits so that a huge
  // count cannot overflow.
  if (n > 1 && int64_t(n - 1) * 4 > in.BytesLeft()) return in.Fail("cut off in the widths");
  std::vector<float> widths;
  for (int i = 0; i + 1 < n; ++i) {
    float width = 0.0f;
    if (!in.Float(width, "the widths")) return false;
    widths.push_back(width);
  }
  int32_t type = kCarStreet;
  // Blocks older than 257 carry no type and become car streets.
  if (version >= 257 && !in.Int(type, "the street type")) return false;
  mCentreLine.Copy(line);
  mCentreLine.mClosed = false;
  // Widths hang on point ids, so the id counter is taken over as well; a repeated id would make
  // two points share one width.
  mCentreLine.mNextPointId = line.mNextPointId;
  mWidths.Clear();
  int i = 0;
  for (auto* node = mCentreLine.GetVertices().GetHead(); node != nullptr && i < int(widths.size()); node = node->next)
    SetWidth(node->value, widths[size_t(i++)], false);
  mStreetType = type;
  // Without this the next Refresh would take the load for an edit.
  mKnownChangeCount = mCentreLine.mChangeCount;
  RebuildLanes();
  NotifyRouter(false);
  return true;
}

bool EStreet::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a) || !mCentreLine.SerializeTo(a)) return false;
  growarray<float> widths;
  CollectWidths(widths);
  for (int i = 0; i < widths.GetCount(); ++i) a.Write(widths[i]);
  a.Write(static_cast<int>(mStreetType));
  return true;
}

bool EStreet::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Street", mID);
  ArchiveBlockReader in(a, name.Text());
  Polygon line;
  if (!line.SerializeFrom(a)) return in.Fail("the centre line could not be read");
  std::vector<float> widths;
  for (int i = 0; i + 1 < line.GetVertexCount(); ++i) {
    float width = 0.0f;
    if (!in.Float(width, "the widths")) return false;
    widths.push_back(width);
  }
  int32_t type = kCarStreet;
  if (!in.Int(type, "the street type")) return false;
  // All input has been read by now; a failure above returns before the line, widths or type
  // change.
  mCentreLine.Copy(line);
  mCentreLine.mClosed = false;
  mCentreLine.mNextPointId = line.mNextPointId;
  mWidths.Clear();
  int i = 0;
  for (auto* node = mCentreLine.GetVertices().GetHead(); node != nullptr && i < int(widths.size()); node = node->next)
    SetWidth(node->value, widths[size_t(i++)], false);
  mStreetType = type;
  mKnownChangeCount = mCentreLine.mChangeCount;
  RebuildLanes();
  NotifyRouter(true);
  return true;
}
