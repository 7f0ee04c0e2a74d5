/*
 * Turns mouse positions in a preview view into moves and turns of a part. HandlePartEvent opens an
 * undo group when a button goes down and closes it when the button comes up; in between, left
 * drags go to the caller's move function and right drags to Rotate. Each step is measured from the
 * previous one through mLastPoint or mReference, so BeginMove or BeginRotate has to set the start
 * first.
 */
#include "editor/partdrag.h"

#include <algorithm>
#include <cmath>

#include "editor/editor.h"
#include "editor/previewview.h"
#include "editor/undodialog.h"
#include "engine/math/vismath.h"
#include "editor/editorkeys.h"
#include "tools/xevent.h"
#include "world/prototypechild.h"

namespace {

// A zero vector stays zero instead of being divided by its length.
VisVector_cl DragNormalised(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length > 0.0f ? v * (1.0f / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

VisVector_cl DragAxisVector(int axis) {
  VisVector_cl n(0.0f, 0.0f, 0.0f);
  n[std::clamp(axis, 0, 2)] = 1.0f;
  return n;
}

}  // namespace

// Side and forward lie flat on the ground; up is square to the view and to side. Looking along (1,
// 0, -1), side is (0, -1, 0), forward (1, 0, 0), and the cross product (-0.71, 0, -0.71) is
// flipped to (0.71, 0, 0.71). The flip keeps up leaning towards forward. Looking straight down,
// side and forward are zero, and so is the result of Damped.
PartDrag::Axes PartDrag::ViewAxes(const PreviewView& view) {
  const VisVector_cl d = view.GetLookAt() - view.GetCameraPosition();
  Axes axes;
  axes.side = DragNormalised(VisVector_cl(d.y, -d.x, 0.0f));
  axes.forward = DragNormalised(VisVector_cl(d.x, d.y, 0.0f));
  axes.up = DragNormalised(d.Cross(axes.side));
  if (d.z < 0.0f) axes.up = -axes.up;
  return axes;
}

VisVector_cl PartDrag::Damped(const PreviewView& view, const VisVector_cl& motion) {
  const Axes axes = ViewAxes(view);
  // Motion along the view's up becomes motion along the ground, so dragging upwards pushes the
  // part away. Height is left to MoveVertical.
  VisVector_cl d = axes.side * (kScale * axes.side.Dot(motion)) + axes.forward * (kScale * axes.up.Dot(motion));
  d.z = 0.0f;
  return d;
}

// 67 degrees gives 45 and 68 gives 90. Halves go away from zero: 22.5 gives 45 and -22.5 gives
// -45.
float PartDrag::SnapAngle(float degrees) { return std::round(degrees / 45.0f) * 45.0f; }

VisMatrix3x3_cl PartDrag::SnapRotation(const VisMatrix3x3_cl& rotation) {
  const VisVector_cl angles = VisMath_cl::MatrixToEuler(rotation);
  return VisMath_cl::EulerToMatrix(SnapAngle(angles.x), SnapAngle(angles.y), SnapAngle(angles.z));
}

void PartDrag::BeginUndoGroup(const char* name) {
  if (UndoDialog* undo = gEditor != nullptr ? gEditor->GetUndoDialog() : nullptr) undo->BeginGroup(BLString(name));
}

void PartDrag::EndUndoGroup() {
  if (UndoDialog* undo = gEditor != nullptr ? gEditor->GetUndoDialog() : nullptr) undo->EndGroup();
}

void PartDrag::BeginMove(const PreviewView& view, float x, float y, const VisVector_cl& centre) {
  VisVector_cl point;
  if (view.PointOnViewPlane(x, y, centre, point)) mLastPoint = point;
}

bool PartDrag::Move(const PreviewView& view, float x, float y, const VisVector_cl& centre, VisVector_cl& position) {
  VisVector_cl hit;
  if (!view.PointOnViewPlane(x, y, centre, hit)) return false;
  const VisVector_cl delta = hit - mLastPoint;
  // The undamped hit is stored, so the next delta holds only the new mouse motion.
  mLastPoint = hit;
  position = position + Damped(view, delta);
  return true;
}

void PartDrag::MoveVertical(const PreviewView& view, float x, float y, VisVector_cl& position) {
  const VisVector_cl eye = view.GetCameraPosition();
  const VisVector_cl r = view.GetViewDirection(x + view.GetRect().x, y + view.GetRect().y);
  // Takes the height of the mouse ray at the last point's distance from the eye. With the eye at
  // 100, a distance of 200 and r.z -0.25 the height is 50; from a last height of 40 the part rises
  // by 10.
  const float height = eye.z + (mLastPoint - eye).GetLength() * r.z;
  const float dz = height - mLastPoint.z;
  mLastPoint.z = height;
  position.z += dz;
}

bool PartDrag::TurnPlanePoint(const PreviewView& view, float screenX, float screenY, int axis,
                              const VisVector_cl& centre, VisVector_cl& out) {
  const VisVector_cl r = view.GetViewDirection(screenX, screenY);
  const VisVector_cl n = DragAxisVector(axis);
  const float f = n.Dot(r);
  // A ray nearly parallel to the plane has no usable hit. Written with a negation, the test also
  // refuses NaN.
  if (!(std::fabs(f) >= 0.001f)) return false;
  const VisVector_cl eye = view.GetCameraPosition();
  out = eye + r * ((n.Dot(centre) - n.Dot(eye)) / f);
  return true;
}

bool PartDrag::BeginRotate(const PreviewView& view, float screenX, float screenY, int axis, const VisVector_cl& centre,
                           const VisMatrix3x3_cl& rotation, bool angleSnap) {
  VisVector_cl point;
  if (!TurnPlanePoint(view, screenX, screenY, axis, centre, point)) return false;
  mReference = point;
  if (angleSnap) mAccumulated = rotation;
  return true;
}

bool PartDrag::Rotate(const PreviewView& view, float screenX, float screenY, int axis, const VisVector_cl& centre,
                      VisMatrix3x3_cl& rotation, bool angleSnap) {
  VisVector_cl hit;
  if (!TurnPlanePoint(view, screenX, screenY, axis, centre, hit)) return false;
  const VisVector_cl u = DragNormalised(mReference - centre), v = DragNormalised(hit - centre);
  // Rounding can push the dot product just past 1, where acos would give NaN.
  float alpha = std::acos(std::clamp(u.Dot(v), -1.0f, 1.0f));
  // mReference is left as it is, so turns too small to count add up until they reach kMinTurn.
  if (!(alpha >= kMinTurn)) return false;
  if (DragAxisVector(axis).Dot(u.Cross(v)) < 0.0f) alpha = -alpha;
  VisVector_cl euler(0.0f, 0.0f, 0.0f);
  // The Euler slots run opposite to the axes: axis 2 uses slot 0 and axis 0 uses slot 2. The
  // factor turns radians into degrees.
  euler[2 - std::clamp(axis, 0, 2)] = alpha * 57.295776f;
  const VisMatrix3x3_cl turn = VisMath_cl::EulerToMatrix(euler);
  if (angleSnap) {
    // Turns gather in the unsnapped matrix, or small ones would be rounded away each time. From 0,
    // three turns of 10 degrees about one axis reach 10, 20 and 30, which snap to 0, 0 and 45.
    mAccumulated = turn * mAccumulated;
    rotation = SnapRotation(mAccumulated);
  } else {
    rotation = turn * rotation;
  }
  mReference = hit;
  return true;
}

bool PartDrag::HandlePartEvent(PreviewView& view, const XEvent& event, const PartEvent& part,
                               const std::function<void(float x, float y, bool vertical)>& move) {
  // May be null, so ready must only be set when a part is selected: the branches behind it use the
  // pointer untested. The group calls do not depend on ready, which keeps them paired.
  PrototypeChild* selected = part.selected;
  switch (event.type) {
    case XIN_MOUSE_MOVE:
      if ((view.GetButtons() & PreviewView::kLeft) != 0) {
        move(part.x, part.y, editorkeys::AltDown());
      } else if ((view.GetButtons() & PreviewView::kRight) != 0 && part.ready) {
        VisMatrix3x3_cl rotation = selected->mRotation;
        if (Rotate(view, part.screenX, part.screenY, part.axis, selected->mPosition + part.origin, rotation,
                   part.angleSnap))
          selected->SetRotation(rotation);
      }
      return part.handled;
    case XIN_LEFT_DOWN:
      BeginUndoGroup(part.moveGroup);
      *part.pendingSnap = VisVector_cl(0.0f, 0.0f, 0.0f);
      if (part.ready) BeginMove(view, part.x, part.y, selected->mPosition + part.origin);
      return part.handled;
    case XIN_LEFT_UP:
      EndUndoGroup();
      if (selected != nullptr) selected->SetPosition(selected->mPosition + *part.pendingSnap);
      *part.pendingSnap = VisVector_cl(0.0f, 0.0f, 0.0f);
      return part.handled;
    case XIN_RIGHT_DOWN:
      BeginUndoGroup(part.turnGroup);
      if (part.ready)
        BeginRotate(view, part.screenX, part.screenY, part.axis, selected->mPosition + part.origin, selected->mRotation,
                    part.angleSnap);
      return part.handled;
    case XIN_RIGHT_UP:
      EndUndoGroup();
      return true;
    default: return false;
  }
}
