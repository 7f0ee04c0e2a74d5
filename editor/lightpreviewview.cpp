/*
 * Turns mouse input in the preview into direct edits of one light, in light mode or polygon mode.
 * A press picks a handle or the light and records a world position in mAnchor; moves apply the
 * motion since that anchor and renew it; the release ends the drag. The light's own points are
 * relative to Origin, which is added before projecting or intersecting and taken off before
 * storing. mLight and mPolygon are borrowed pointers that the owner must reset before the objects
 * go.
 */
#include "editor/lightpreviewview.h"

#include <algorithm>
#include <cmath>

#include "editor/editorkeys.h"
#include "editor/partdrag.h"
#include "gfx/prototypelight.h"
#include "input/inputmanager.h"
#include "tools/xdesktop.h"
#include "tools/xevent.h"
#include "tools/xfont.h"
#include "tools/xgui.h"
#include "tools/xpainter.h"
#include "world/geometryhelpers.h"

namespace {

bool LightLeftControlDown() {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(editorkeys::kLeftControl);
}

float SegmentDistanceSquared(const VisVector_cl& p, const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl ab = b - a;
  // This is the squared length, so t is the fraction along the segment. For a = (0, 0, 0), b =
  // (10, 0, 0) and p = (13, 4, 0) it is 130 / 100, clamped to 1, and the result is 3² + 4² = 25.
  // Equal ends give t = 0 instead of a division by zero.
  const float length = ab.Dot(ab);
  const float t = length > 0.0f ? std::clamp((p - a).Dot(ab) / length, 0.0f, 1.0f) : 0.0f;
  const VisVector_cl d = p - (a + ab * t);
  return d.Dot(d);
}

}  // namespace

LightPreviewView::LightPreviewView(const XRect& rect) : PreviewView(rect, "View", kTextureFile) {}

void LightPreviewView::SetLight(PrototypeLight* light) {
  mLight = light;
  // A caller that wants no polygon selected must call SetPolygon(nullptr) afterwards, as
  // LightsEditor::SelectLight does.
  mPolygon = light != nullptr && !light->mLitPolygons.empty() ? light->mLitPolygons.front() : nullptr;
  mSelected = -1;
  mDraggingLight = false;
}

void LightPreviewView::Frame(float size, const VisVector_cl& centre) {
  if (!IsVisible()) return;
  // The models must already be placed when this runs, since it renders at once. A size of 100
  // gives a base distance of 150.
  SetBaseDistance(1.5f * size);
  SetTarget(centre);
  RenderToTexture();
}

// The four corners count only for such a light; drawing, picking and dragging of corners all ask
// this first.
bool LightPreviewView::HasLightMap(const PrototypeLight& light) { return light.mRadiate || light.mBillboard; }

int LightPreviewView::InsertIndex(const LightPolygon& polygon, const VisVector_cl& point) {
  const int n = int(polygon.mPoints.size());
  if (n < 2) return n;
  int best = 0;
  float bestDistance = 0.0f;
  for (int i = 0; i < n; ++i) {
    // The modulo adds the closing edge. In the square (0, 0), (10, 0), (10, 10), (0, 10) the point
    // (5, 1) is nearest to edge 0 and gets index 1; a point nearest to edge 3 gets 4, the end. On
    // a tie the earlier edge stays.
    const float d = SegmentDistanceSquared(point, polygon.mPoints[size_t(i)], polygon.mPoints[size_t((i + 1) % n)]);
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best + 1;
}

int LightPreviewView::NearestProjected(const VisVector_cl* points, int count, float x, float y, float limit) const {
  int best = -1;
  // Starting at the limit makes it exclusive: a point exactly that far away is not picked. Points
  // that cannot be projected are passed over.
  float bestDistance = limit;
  for (int i = 0; i < count; ++i) {
    float px, py;
    if (!Project(points[i] + Origin(), px, py)) continue;
    const float d = std::hypot(px - x, py - y);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void LightPreviewView::Draw() {
  PreviewView::Draw();
  if (mLight == nullptr) return;
  XPainter* painter = XGUI::GetPainter();
  XDesktop* desktop = XGUI::GetDesktop();
  XFont* font = desktop != nullptr ? desktop->GetNormalFont() : nullptr;
  if (painter == nullptr) return;
  if (font != nullptr) font->SetColor(0xffffffffu);
  auto handle = [&](const VisVector_cl& point, int number) {
    float x, y;
    if (!Project(point + Origin(), x, y)) return;
    // Project gives control coordinates, while the painter works in screen coordinates, so the
    // control's corner is added.
    x += mRect.x;
    y += mRect.y;
    painter->FillRect(x - 4.0f, y - 4.0f, x + 4.0f, y + 4.0f, 0xff80ff80u);
    if (font != nullptr) font->Draw(x, y, BLString::Printf("%i", number).Text());
  };
  if (mMode == kLightMode && HasLightMap(*mLight)) {
    for (int i = 0; i < 4; ++i) handle(mLight->mCorners[i], i);
  } else if (mMode == kPolygonMode && mPolygon != nullptr) {
    for (size_t k = 0; k < mPolygon->mPoints.size(); ++k) handle(mPolygon->mPoints[k], int(k));
  }
}

bool LightPreviewView::PolygonPlane(VisVector_cl& normal) const {
  if (mPolygon == nullptr || mPolygon->mPoints.size() < 3) return false;
  const std::vector<VisVector_cl>& p = mPolygon->mPoints;
  normal = (p[1] - p[0]).Cross(p[2] - p[0]);
  const float length = normal.GetLength();
  // Three points in a line give a zero normal and still return true, so callers must cope with a
  // zero vector. Points after the third do not influence the plane.
  normal = length > 0.0f ? normal * (1.0f / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
  return true;
}

bool LightPreviewView::TraceAt(float x, float y, VisVector_cl& point) const {
  if (!mTracer) return false;
  const VisVector_cl eye = GetCameraPosition();
  const VisVector_cl end = GetViewRayEnd(x, y);
  if (!mTracer(eye, end, point)) return false;
  // A little towards the camera, so that the point lies in front of the surface.
  const VisVector_cl back = (eye - end).GetNormalized();
  point = point + back * 0.1f;
  return true;
}

void LightPreviewView::PressLightMode(float x, float y) {
  mAnchor = VisVector_cl(0.0f, 0.0f, 0.0f);
  if (HasLightMap(*mLight)) {
    // Corners are tried before the light itself, so a press near both takes the corner.
    const int corner = NearestProjected(mLight->mCorners, 4, x, y, kCornerPick);
    if (corner >= 0) {
      mSelected = corner;
      mDraggingLight = false;
      VisVector_cl hit;
      // The anchor is where the cursor's ray meets the plane, not the corner itself, so the corner
      // does not jump on the first move.
      if (PointOnViewPlane(x, y, mLight->mCorners[corner] + Origin(), hit)) mAnchor = hit;
      return;
    }
  }
  mSelected = -1;
  const VisVector_cl position = VisVector_cl(mLight->mOffset[0], mLight->mOffset[1], mLight->mOffset[2]) + Origin();
  VisVector_cl hit;
  if (PointOnViewPlane(x, y, position, hit)) {
    // Set even for a light without a corona; a plain drag then changes nothing, but Shift with
    // Ctrl still moves its corners and polygon.
    mDraggingLight = true;
    mAnchor = hit;
  }
}

void LightPreviewView::MoveLightMode(float x, float y) {
  const bool shift = editorkeys::ShiftDown(), alt = editorkeys::AltDown();
  VisVector_cl offset(mLight->mOffset[0], mLight->mOffset[1], mLight->mOffset[2]);
  // Tested before the plain drags, which would otherwise take the same press. One step d is added
  // to the corona offset, the corners and the selected polygon, so they keep their places relative
  // to each other.
  if (mDraggingLight && shift && editorkeys::ControlDown()) {
    VisVector_cl hit;
    if (!PointOnViewPlane(x, y, offset + Origin(), hit)) return;
    const VisVector_cl motion = hit - mAnchor;
    const VisVector_cl d = alt ? PartDrag::Vertical(motion) : PartDrag::Damped(*this, motion);
    mAnchor = hit;
    if (mLight->mCorona) offset = offset + d;
    if (HasLightMap(*mLight))
      for (VisVector_cl& corner : mLight->mCorners) corner = corner + d;
    if (mLight->mPolygon && mPolygon != nullptr)
      for (VisVector_cl& point : mPolygon->mPoints) point = point + d;
  } else if (mDraggingLight && mLight->mCorona) {
    VisVector_cl hit;
    if (!PointOnViewPlane(x, y, offset + Origin(), hit)) return;
    // The corona is set to the cursor's point instead of moved by the motion, so it jumps under
    // the cursor.
    offset = hit - Origin();
    mAnchor = hit;
  } else if (mSelected >= 0 && mSelected < 4 && HasLightMap(*mLight)) {
    VisVector_cl hit;
    if (!PointOnViewPlane(x, y, mLight->mCorners[mSelected] + Origin(), hit)) return;
    // The anchor is renewed at the end of the branch, so motion is the step since the last move
    // event, not the whole drag.
    const VisVector_cl motion = hit - mAnchor;
    if (alt) {
      for (VisVector_cl& corner : mLight->mCorners) corner = corner + PartDrag::Vertical(motion);
    } else if (shift) {
      for (VisVector_cl& corner : mLight->mCorners) corner = corner + PartDrag::Damped(*this, motion);
    } else {
      mLight->mCorners[mSelected] = mLight->mCorners[mSelected] + PartDrag::Damped(*this, motion);
    }
    mAnchor = hit;
  }
  // The early returns above leave the light untouched when the cursor's ray misses the plane.
  for (int i = 0; i < 3; ++i) mLight->mOffset[i] = offset[i];
}

void LightPreviewView::PressPolygonMode(float x, float y) {
  std::vector<VisVector_cl>* points = mPolygon != nullptr ? &mPolygon->mPoints : nullptr;
  if (LightLeftControlDown()) {
    if (points == nullptr || points->empty()) return;
    const int nearest = NearestProjected(points->data(), int(points->size()), x, y, kPointPick);
    if (nearest < 0) return;
    points->erase(points->begin() + nearest);
    // Deleting from a triangle leaves two points, which switches off the polygon light if this is
    // its single polygon; with several polygons the flag stays.
    if (points->size() <= 2 && mLight->mLitPolygons.size() == 1) mLight->mPolygon = false;
    return;
  }
  mSelected = points != nullptr ? NearestProjected(points->data(), int(points->size()), x, y, kPointPick) : -1;
  if (mSelected >= 0) {
    // Here the anchor is the point itself, so the first move brings it to the cursor.
    mAnchor = (*points)[size_t(mSelected)] + Origin();
    return;
  }
  if (editorkeys::ShiftDown() || points == nullptr) return;
  VisVector_cl hit;
  if (!mTracer) return;
  const VisVector_cl eye = GetCameraPosition();
  const VisVector_cl end = GetViewRayEnd(x, y);
  if (!mTracer(eye, end, hit)) return;
  VisVector_cl normal;
  // Taking off the part along the normal puts the point into the plane of the first three: with
  // normal (0, 0, 1) a hit 3 units above it drops by 3. This comes before the shift towards the
  // camera, which is why TraceAt is not used.
  if (points->size() > 2 && PolygonPlane(normal)) hit = hit - normal * normal.Dot(hit - ((*points)[0] + Origin()));
  hit = hit + (eye - end).GetNormalized() * 0.1f;
  const VisVector_cl q = hit - Origin();
  // mSelected is still -1, so the new point does not follow the cursor until it is pressed again.
  points->insert(points->begin() + InsertIndex(*mPolygon, q), q);
  if (mLight->mLitPolygons.size() > 1 || points->size() >= 3) mLight->mPolygon = true;
}

void LightPreviewView::MovePolygonMode(float x, float y, float screenX, float screenY) {
  if (mPolygon == nullptr) return;
  std::vector<VisVector_cl>& points = mPolygon->mPoints;
  const bool shift = editorkeys::ShiftDown(), alt = editorkeys::AltDown();
  if (mSelected >= 0 && mSelected < int(points.size())) {
    VisVector_cl hit;
    VisVector_cl normal(0.0f, 0.0f, 0.0f);
    const bool plane = PolygonPlane(normal);
    if (alt) {
      if (plane) {
        const VisVector_cl eye = GetCameraPosition();
        const VisVector_cl dir = GetViewRayEnd(x, y) - eye;
        const float along = normal.Dot(dir.GetNormalized());
        // Rejects a ray almost parallel to the plane, before the division below. The negated test
        // also rejects NaN, and a zero normal fails it too.
        if (!(std::fabs(along) >= 0.001f)) return;
        const VisVector_cl on = points[0] + Origin();
        // The length of dir cancels out: from 100 above the plane with dir (0, 0, -200) the factor
        // is 0.5, halfway along the ray.
        hit = eye + dir * (normal.Dot(on - eye) / normal.Dot(dir));
      } else if (!PointOnHorizontalPlane(x, y, hit)) {
        return;
      }
    } else if (!TraceAt(x, y, hit)) {
      return;
    }
    const VisVector_cl d = hit - mAnchor;
    if (shift) {
      for (VisVector_cl& point : points) point = point + d;
    } else if (alt && points.size() > 2) {
      VisVector_cl n = normal;
      if (n.GetLength() == 0.0f) n = (GetCameraPosition() - GetLookAt()).GetNormalized();
      // The polygon moves along its normal by the y part of the motion, with at most 100 in the
      // positive direction per event.
      const float s = std::min(d.y, 100.0f);
      for (VisVector_cl& point : points) point = point + n * s;
    } else {
      points[size_t(mSelected)] = points[size_t(mSelected)] + d;
    }
    mAnchor = hit;
  } else if (mRotating && !points.empty()) {
    // Turning is by the step since the last event: a cursor going from 100 to 97 gives dx = 3.
    // Shift, Ctrl and Alt each leave one angle, tested in that order.
    const float dx = mLastX - screenX, dy = mLastY - screenY;
    float a = dx, b = dy, c = 0.0f;
    if (shift) {
      a = 0.0f, b = 0.0f, c = dx;
    } else if (editorkeys::ControlDown()) {
      a = 0.0f, b = dy, c = 0.0f;
    } else if (alt) {
      a = dx, b = 0.0f, c = 0.0f;
    }
    VisMatrix3x3_cl r;
    EulerAnglesToMatrix(a, b, c, r);
    VisVector_cl centre(0.0f, 0.0f, 0.0f);
    for (const VisVector_cl& point : points) centre = centre + point;
    // The mean of the points is the pivot, so the polygon turns in place.
    centre = centre * (1.0f / float(points.size()));
    for (VisVector_cl& point : points) point = centre + r * (point - centre);
    mLastX = screenX;
    mLastY = screenY;
  }
}

bool LightPreviewView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  if (mLight == nullptr) return false;
  const float screenX = event.GetFloat(), screenY = event.GetFloat2();
  const float x = screenX - mRect.x, y = screenY - mRect.y;
  switch (event.type) {
    case XIN_RIGHT_DOWN:
      if (mMode != kPolygonMode) return false;
      mLastX = screenX;
      mLastY = screenY;
      mRotating = true;
      return true;
    case XIN_RIGHT_UP:
      if (mMode != kPolygonMode) return false;
      mRotating = false;
      // Raised on release and not during the moves, so a whole turn counts as one change.
      ++mLight->mRevision;
      return true;
    case XIN_LEFT_UP:
      mSelected = -1;
      if (mMode == kPolygonMode)
        ++mLight->mRevision;
      else
        mDraggingLight = false;
      return true;
    case XIN_LEFT_DOWN:
      if (mMode == kPolygonMode)
        PressPolygonMode(x, y);
      else
        PressLightMode(x, y);
      return true;
    case XIN_MOUSE_MOVE:
      if (mMode == kPolygonMode)
        MovePolygonMode(x, y, screenX, screenY);
      else
        MoveLightMode(x, y);
      return true;
    default: return false;
  }
}
