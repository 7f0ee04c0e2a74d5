/*
 * Turns mouse and key events of the 3-D view into changes of the bound polygon's points. A press
 * sets the anchor and may open an undo group; each drag step moves or turns points by the way from
 * the anchor and then moves the anchor on; the release closes the group. mSelection and the
 * selected flag in the points describe the same set, so Select, Deselect and ClearSelection change
 * both. The polygon is not owned and must be unbound with SetPolygon(nullptr) before it is
 * destroyed.
 */
#include "editor/tools/polygoneditor.h"

#include "editor/tools/toolhelpers.h"

#include <cmath>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "editor/undodialog.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visgame.h"
#include "input/inputmanager.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xmousestate.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/polygon.h"

namespace {

// In the order of the Mode enum, since the index of a button is used as its mode.
constexpr const char* kModeNames[4] = {"Add", "Insert", "Move", "Delete"};

bool KeyDown(int key) {
  InputManager* input = InputManager::GetExisting();
  return input != nullptr && input->IsKeyDown(key);
}


// The plane through the polygon's centre, where the pick ray of the screen point meets it.
bool PointOnCentrePlane(const Polygon& polygon, float x, float y, VisVector_cl& out) {
  // The plane is level, so a point placed through it takes the height of the polygon's centre.
  return PickPointAtHeight(x, y, polygon.GetCenter().z, out);
}

}  // namespace

PolygonEditor::PolygonEditor(bool polyline)
    : EditorTool("polygon.xml", polyline ? "Polyline" : "Polygon", 0, 3), mPolyline(polyline) {
  if (mDialog != nullptr) {
    for (int i = 0; i < 4; ++i) mModeButtons[i] = dynamic_cast<XToggleButton*>(mDialog->GetControl(kModeNames[i]));
    mClosed = dynamic_cast<XCheckBox*>(mDialog->GetControl("Closed"));
    mToFloor = mDialog->GetControl("ToFloor");
    mToGround = mDialog->GetControl("ToGround");
    mStatus = dynamic_cast<XLabel*>(mDialog->GetControl("Status"));
  }
  // Holds only until a polygon is bound; SetPolygon then shows that polygon's own flag.
  if (mClosed != nullptr) mClosed->SetChecked(true);
  if (polyline) {
    SetEditMode(kAdd);
  } else {
    if (mClosed != nullptr) mClosed->Show(false);
    SetEditMode(kInsert);
  }
  ShowStatus();
}

PolygonEditor::~PolygonEditor() = default;

void PolygonEditor::SetEditMode(int mode) {
  mEditMode = mode;
  // The four toggle buttons act as one group: the button of the mode goes down and the others come
  // up.
  for (int i = 0; i < 4; ++i)
    if (mModeButtons[i] != nullptr) mModeButtons[i]->SetDown(i == mode ? 1 : 0);
}

void PolygonEditor::ShowStatus() {
  if (mStatus == nullptr) return;
  const int count = mPolygon != nullptr ? mPolygon->GetVertexCount() : 0;
  mStatus->SetCaption(BLString::Printf("Points: %i", count).Text());
}

// The second value is taken from mIdle, so a handler must set mIdle before it calls this. A
// release that notified first would be reported as one more drag step.
void PolygonEditor::Notify() {
  if (listener == nullptr) return;
  XControl* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  listener->OnEvent(XEvent::Ints(XEV_SELECT, window, mPolygon != nullptr ? 1 : 0, mIdle ? 0 : 1));
}

// The former polygon is not touched, so it may already be gone. Binding null sends no event to the
// listener.
void PolygonEditor::SetPolygon(Polygon* polygon) {
  mPolygon = polygon;
  if (polygon != nullptr) {
    Notify();
    if (mClosed != nullptr) mClosed->SetChecked(polygon->mClosed);
    // Flags may be left on these points from an earlier binding, and mSelection knows nothing of
    // them.
    polygon->ClearSelection();
  }
  mSelection.clear();
  ShowStatus();
}

// Besides switching off the two floor buttons, this makes an Alt drag raise the whole polygon
// instead of the selected points.
void PolygonEditor::SetFixedHeight(bool on) {
  mFixedHeight = on;
  if (mToFloor != nullptr) mToFloor->Activate(!on);
  if (mToGround != nullptr) mToGround->Activate(!on);
}

PolygonVertex* PolygonEditor::PickAt(float x, float y) const {
  if (mPolygon == nullptr) return nullptr;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  return mPolygon->PickPoint(start, end);
}

void PolygonEditor::ClearSelection() {
  if (mPolygon != nullptr) mPolygon->ClearSelection();
  mSelection.clear();
}

// Does not look for a duplicate, so callers test point->selected or clear the selection first. A
// point listed twice would be moved twice by each step of LeftDrag.
void PolygonEditor::Select(PolygonVertex* point) {
  Polygon::SetPointSelected(point, true);
  mSelection.push_back(point);
}

// A point that is not in the list leaves the list as it is; DeleteAt counts on that, as it passes
// whatever point it hits.
void PolygonEditor::Deselect(PolygonVertex* point) {
  Polygon::SetPointSelected(point, false);
  for (auto it = mSelection.begin(); it != mSelection.end(); ++it)
    if (*it == point) {
      mSelection.erase(it);
      break;
    }
}

void PolygonEditor::SelectOnly(PolygonVertex* point) {
  ClearSelection();
  if (point != nullptr) Select(point);
}

// Only a press on an existing point starts a drag. A new point is selected, but it takes a second
// press to move it.
void PolygonEditor::PickOrAdd(float x, float y, bool insert) {
  PolygonVertex* hit = PickAt(x, y);
  if (hit != nullptr) {
    toolhelpers::BeginUndoGroup("Move Polygon-Points");
    mDragging = true;
  } else {
    mDragging = false;
    VisVector_cl position;
    // An empty polygon has no centre to take a height from, so its first point goes on the floor,
    // raised by 1, as do all new points while floorPick is set.
    if (mPolygon->GetVertexCount() == 0 || floorPick) {
      if (!PickFloorPoint(x, y, position)) return;
      position.z += 1.0f;
    } else if (!PointOnCentrePlane(*mPolygon, x, y, position)) {
      return;
    }
    hit = insert ? mPolygon->InsertPoint(position) : mPolygon->AddPoint(position, false);
    ShowStatus();
    Notify();
  }
  SelectOnly(hit);
}

void PolygonEditor::DeleteAt(float x, float y) {
  if (PolygonVertex* hit = PickAt(x, y)) {
    // Must come before the removal, or mSelection would keep a pointer to a point that is gone.
    Deselect(hit);
    mPolygon->RemovePoint(hit);
    ShowStatus();
    Notify();
  }
}

void PolygonEditor::LeftPress(float x, float y) {
  mIdle = false;
  VisVector_cl anchor;
  // The anchor is where LeftDrag measures its first step from. A ray that misses the plane leaves
  // the old one in place.
  if (PointOnCentrePlane(*mPolygon, x, y, anchor)) mAnchor = anchor;
  mPressX = x;
  mPressY = y;
  // Left Ctrl deletes in every mode, so it is tested before the mode is looked at.
  if (KeyDown(editorkeys::kLeftControl)) {
    DeleteAt(x, y);
    return;
  }
  switch (mEditMode) {
    case kAdd: PickOrAdd(x, y, false); break;
    case kInsert: PickOrAdd(x, y, true); break;
    case kMove: {
      if (editorkeys::ControlDown()) {
        mDragging = false;
        if (PolygonVertex* hit = PickAt(x, y)) {
          if (hit->selected) Deselect(hit);
          else Select(hit);
        }
        break;
      }
      if (KeyDown(editorkeys::kRightShift) || KeyDown(editorkeys::kRightControl)) break;
      PolygonVertex* hit = PickAt(x, y);
      if (hit == nullptr) {
        ClearSelection();
        mDragging = false;
        break;
      }
      // A press on a point already selected keeps the whole selection, so several points can be
      // dragged by any one of them.
      if (!hit->selected) SelectOnly(hit);
      toolhelpers::BeginUndoGroup("Move Polygon-Points");
      mDragging = true;
      break;
    }
    case kDelete: DeleteAt(x, y); break;
    default: break;
  }
}

void PolygonEditor::LeftDrag(float x, float y) {
  if (mEditMode == kDelete) return;
  // No point was grabbed at the press. In Move mode this draws the selection rectangle; in Add and
  // Insert mode the drag does nothing.
  if (!mDragging) {
    if (mEditMode == kMove) RectangleSelect(x, y);
    return;
  }
  if (KeyDown(editorkeys::kLeftAlt)) {
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    VisVector_cl u = end - start;
    u.Normalize();
    // Keeps the anchor's distance r from the start of the ray and takes the height at that
    // distance on the present ray. With start.z 100, r 50 and u.z -0.8 that height is 60; for an
    // anchor at 55 the step dz is 5.
    const float r = (mAnchor - start).GetLength();
    const float dz = start.z + r * u.z - mAnchor.z;
    mAnchor.z += dz;
    if (mFixedHeight) {
      mPolygon->Move(0.0f, 0.0f, dz);
    } else {
      for (PolygonVertex* point : mSelection) mPolygon->MovePoint(point, 0.0f, 0.0f, dz);
    }
  } else {
    VisVector_cl p;
    // A miss leaves the anchor alone, so the next step that hits covers the full way.
    if (!PointOnCentrePlane(*mPolygon, x, y, p)) return;
    const VisVector_cl d = p - mAnchor;
    mAnchor = p;
    for (PolygonVertex* point : mSelection) mPolygon->MovePoint(point, d.x, d.y, d.z);
  }
  Notify();
}

void PolygonEditor::RectangleSelect(float x, float y) {
  const bool add = KeyDown(editorkeys::kRightControl);
  const bool remove = !add && KeyDown(editorkeys::kRightShift);
  // Runs at every drag step, so without a key the selection is built anew each time and points the
  // rectangle has left drop out. Right Ctrl only adds, right Shift only removes.
  if (!add && !remove) ClearSelection();
  // The corners are sorted so that they run round the same way whatever the direction of the drag;
  // otherwise the side planes below would face outwards.
  const float x0 = mPressX < x ? mPressX : x, x1 = mPressX < x ? x : mPressX;
  const float y0 = mPressY < y ? mPressY : y, y1 = mPressY < y ? y : mPressY;
  const float corners[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  VisVector_cl start, ends[4];
  for (int i = 0; i < 4; ++i) GetPickRay(corners[i][0], corners[i][1], start, ends[i]);
  VisVector_cl normals[4];
  float offsets[4];
  for (int i = 0; i < 4; ++i) {
    const VisVector_cl& a = ends[i];
    const VisVector_cl& b = ends[(i + 1) % 4];
    // Each side plane goes through the common ray start and two neighbouring corner rays. A
    // rectangle without width or height gives two corners the same ray and a normal of length 0,
    // which cannot be normalised.
    VisVector_cl n = (start - a).Cross(b - a);
    if (n.GetLength() >= 0.000001f) n.Normalize();
    normals[i] = n;
    offsets[i] = -n.Dot(a);
  }
  for (auto* node = mPolygon->GetVertices().GetHead(); node != nullptr; node = node->next) {
    PolygonVertex* point = node->value;
    if (point == nullptr) continue;
    bool inside = true;
    // A point may lie up to 20 units outside a side plane and still count.
    for (int i = 0; i < 4 && inside; ++i) inside = normals[i].Dot(point->Position()) + offsets[i] >= -20.0f;
    if (!inside) continue;
    if (remove) {
      if (point->selected) Deselect(point);
    } else if (!point->selected) {
      Select(point);
    }
  }
  const VColorRef green(128, 255, 128, 255);
  Vision::Game.DrawSingleLine2D(x0, y0, x1, y0, green, 1.0f);
  Vision::Game.DrawSingleLine2D(x1, y0, x1, y1, green, 1.0f);
  Vision::Game.DrawSingleLine2D(x1, y1, x0, y1, green, 1.0f);
  Vision::Game.DrawSingleLine2D(x0, y1, x0, y0, green, 1.0f);
}

void PolygonEditor::RightPress(float x, float y) {
  mIdle = false;
  VisVector_cl anchor;
  if (PointOnCentrePlane(*mPolygon, x, y, anchor)) {
    mAnchor = anchor;
    toolhelpers::BeginUndoGroup("Rotate Polygon");
  }
  mPressX = x;
  mPressY = y;
}

void PolygonEditor::RotateStep(float x, float y) {
  const VisVector_cl c = mPolygon->GetCenter();
  VisVector_cl p;
  if (!PickPointAtHeight(x, y, c.z, p)) return;
  VisVector_cl a = mAnchor - c, b = p - c;
  a.Normalize();
  b.Normalize();
  // acos gives no sign, so it is taken from the cross product: from (1,0) to (0,1) its z is 1 and
  // the turn is +90 degrees, the other way round -90.
  float angle = std::acos(a.Dot(b));
  if (a.Cross(b).z < 0.0f) angle = -angle;
  // A vector of length 0, or a dot product rounded just above 1, can make the angle NaN, which
  // must not reach the points. Rotate is given degrees, hence the factor.
  if (std::isfinite(angle) && std::fabs(angle) > 0.001f) mPolygon->Rotate(angle * 57.295776f);
  DrawLine3D(c, p, 255, 255, 255, 2.0f);
  DrawCircle3D(c, p - c, VisVector_cl(0.0f, 0.0f, 1.0f), 0xFFFFFFFFu);
  mAnchor = p;
  Notify();
}

void PolygonEditor::DeleteSelected() {
  if (mSelection.empty() || mPolygon == nullptr) return;
  // Read once, so that the begin and the end of the group match whatever happens in between.
  const bool records = mPolygon->mUndoable;
  if (records) toolhelpers::BeginUndoGroup("Remove Polygon");
  const std::vector<PolygonVertex*> points = mSelection;
  // Emptied before the points are removed, so the selection holds no pointer to a removed point;
  // the loop works on the copy.
  mSelection.clear();
  for (PolygonVertex* point : points) mPolygon->RemovePoint(point);
  if (records) toolhelpers::EndUndoGroup();
  ShowStatus();
  Notify();
}

bool PolygonEditor::OnControl(XControl* sender) {
  for (int i = 0; i < 4; ++i)
    if (sender != nullptr && sender == mModeButtons[i]) {
      SetEditMode(i);
      return true;
    }
  // The mode buttons above work without a polygon; everything below needs one.
  if (mPolygon == nullptr || mDialog == nullptr) return true;
  if (sender == mDialog->GetControl("Subdivide")) mPolygon->Subdivide(false);
  else if (sender == mDialog->GetControl("SubdivideSmooth")) mPolygon->Subdivide(true);
  else if (sender == mDialog->GetControl("Optimize")) mPolygon->Optimize();
  else if (sender == mToFloor) mPolygon->ToFloorByTrace(0.0f);
  else if (sender == mToGround) mPolygon->ToFloor(0.0f);
  else if (sender == mDialog->GetControl("Flatten")) mPolygon->Flatten();
  else if (sender == mClosed) {
    mPolygon->mClosed = mClosed->IsChecked();
    mPolygon->MarkChanged();
  } else {
    // Other controls leave here, so the selection survives them.
    return true;
  }
  // A whole-polygon change drops the points it may have removed from the selection.
  ClearSelection();
  ShowStatus();
  Notify();
  return true;
}

bool PolygonEditor::OnEvent(const XEvent& event) {
  XControl* desktop = XGUI::GetDesktop();
  const bool fromView = event.sender != nullptr && event.sender == desktop;
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XEV_CLICK:
      if (!fromView) return OnControl(event.sender);
      if (mPolygon == nullptr) return false;
      LeftPress(x, y);
      return true;
    case XEV_DRAG_LEFT:
      if (!fromView) return true;
      if (mPolygon == nullptr) return false;
      LeftDrag(x, y);
      return true;
    // The sender is not tested, so a release that comes from outside the view still ends the drag
    // and its undo group.
    case XEV_LEFT_UP:
      mIdle = true;
      Notify();
      toolhelpers::EndUndoGroup();
      mDragging = false;
      return true;
    case XEV_RIGHT_CLICK:
      if (fromView && mPolygon != nullptr) RightPress(x, y);
      return true;
    case XEV_DRAG_RIGHT:
      if (!fromView) return true;
      if (mPolygon == nullptr || mPolygon->GetVertexCount() == 0) return false;
      RotateStep(x, y);
      return true;
    case XEV_RIGHT_UP:
      toolhelpers::EndUndoGroup();
      mIdle = true;
      Notify();
      return true;
    case XEV_KEY_DOWN:
      if (!fromView || event.GetInt() != editorkeys::kDelete) return false;
      DeleteSelected();
      return true;
    case XEV_FRAME:
      if (mPolygon != nullptr) mPolygon->Draw(true);
      if (referencePolygon != nullptr) referencePolygon->Draw(true);
      return true;
    case XEV_CLOSE:
      return EditorTool::OnEvent(event);
    default:
      return false;
  }
}
