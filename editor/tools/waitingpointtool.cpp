/*
 * Edits one waiting point at a time, through dialog controls and through mouse gestures in the 3-D
 * view. OnEvent sorts events by sender: those of the desktop become drag steps, the rest go to
 * OnControl. A press opens an undo group and the button's release closes it. Move and resize steps
 * apply the difference from mReference and then advance it; it holds a world position for moves
 * but a screen position for resizes. Refresh writes the point's values back into the dialog after
 * a change.
 */
#include "editor/tools/waitingpointtool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"
#include "world/waitingpoint.h"

namespace {

// The kinds are the entries of "Types" in the dialog's file, in kind order.
constexpr int kWaitingKinds = 9;
// The controls of the waiting by probability and duration, enabled only for those kinds.
constexpr const char* kDurationControls[8] = {"Duration", "DurationLabel", "Probability", "ProbM",
                                              "ProbP",    "ProbabilityLabel", "DuraVarianceLabel", "DuraVariance"};
constexpr int kEnterKey = 13;

// A decimal number of an edit box; 0 for none, never below 0.
float NonNegativeNumber(const XControl* box) {
  const BLString text = box->GetCaption();
  // Text after the number is ignored, so "2.5s" gives 2.5, while "abc", "-3" and "inf" all give 0.
  const float value = std::strtof(text.Text(), nullptr);
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

WaitingPointTool::WaitingPointTool() : EditorTool("WaitingPointEditor.xml", "Waiting Point", 0, 27) {
  if (mDialog == nullptr) return;
  mActive = dynamic_cast<XCheckBox*>(mDialog->GetControl("Active"));
  mTypes = dynamic_cast<XDropList*>(mDialog->GetControl("Types"));
  mDuration = dynamic_cast<XEditBox*>(mDialog->GetControl("Duration"));
  mVariance = dynamic_cast<XEditBox*>(mDialog->GetControl("DuraVariance"));
}

WaitingPointTool::~WaitingPointTool() = default;

// Of the kinds 0 to 8 none is in both this group and that of HasDuration, and 2 and 3 are in
// neither.
bool WaitingPointTool::HasCatchment(int kind) { return kind == 1 || kind == 4 || kind == 6 || kind == 7; }

bool WaitingPointTool::HasDuration(int kind) { return kind == 0 || kind == 5 || kind == 8; }

void WaitingPointTool::SetPoint(WaitingPoint* point) {
  mPoint = point;
  // Ends a grab made on the former point, so that a running drag cannot move the new one from an
  // old reference.
  mGrabbed = false;
  Refresh();
}

void WaitingPointTool::Refresh() {
  if (mDialog == nullptr) return;
  auto label = [&](const char* name, const BLString& text) {
    if (XControl* control = mDialog->GetControl(name)) control->SetCaption(text.Text());
  };
  // Without a point only the labels and the kind are emptied. The other controls keep what they
  // last showed, and OnControl declines their events until a point is set.
  if (mPoint == nullptr) {
    label("CenterLabel", BLString("Center: "));
    label("RadiusLabel", BLString("Radius: "));
    label("CatchmentRadiusLabel", BLString("Catchment Radius: "));
    if (mTypes != nullptr) mTypes->Select(-1);
    return;
  }
  const VisVector_cl& c = mPoint->GetPointPosition();
  label("CenterLabel", BLString::Printf("Center: %.1f, %.1f, %.1f", double(c.x), double(c.y), double(c.z)));
  label("RadiusLabel", BLString::Printf("Radius: %.1f", double(mPoint->GetRadius())));
  label("CatchmentRadiusLabel", HasCatchment(mPoint->mKind)
                                    ? BLString::Printf("Catchment Radius: %.1f", double(mPoint->GetCatchmentRadius()))
                                    : BLString("Catchment Radius: "));
  if (mActive != nullptr) mActive->SetChecked(mPoint->IsActive());
  if (mTypes != nullptr) {
    // A kind outside the entries shows as no selection and is left unchanged in the point.
    if (mPoint->mKind >= 0 && mPoint->mKind < mTypes->GetCount())
      mTypes->SelectByIndex(mPoint->mKind);
    else
      mTypes->Select(-1);
  }
  // The texts are rounded but the point's values are not: a duration of 2.34 shows as 2.3 and
  // stays 2.34.
  label("Duration", BLString::Printf("%.1f", double(mPoint->mDuration)));
  label("DuraVariance", BLString::Printf("%.1f", double(mPoint->mDurationVariation)));
  label("Probability", BLString::Printf("%.2f", double(mPoint->GetProbability())));
  const bool waits = HasDuration(mPoint->mKind);
  for (const char* name : kDurationControls)
    if (XControl* control = mDialog->GetControl(name)) control->Activate(waits);
}

void WaitingPointTool::MoveHorizontally(const VisVector_cl& floorPoint) {
  if (mPoint == nullptr) return;
  // Moving by the difference keeps the point from jumping to the cursor: with the reference at x
  // 10 and the new floor point at x 12, it shifts by 2 wherever it was grabbed.
  mPoint->Move(floorPoint - mReference);
  mReference = floorPoint;
  Refresh();
}

// Carries the reference's distance from the ray start over to the new ray and uses only the change
// in height. If the reference lies 50 from the start at height 60, and the new ray is at height 62
// after 50 units, the centre rises by 2.
void WaitingPointTool::MoveVertically(const VisVector_cl& rayStart, const VisVector_cl& rayEnd) {
  if (mPoint == nullptr) return;
  VisVector_cl d = rayEnd - rayStart;
  const float length = d.GetLength();
  // Written as a negation so that a length that is not a number is turned away too, before the
  // division.
  if (!(length > 0.0f)) return;
  d = d * (1.0f / length);
  const VisVector_cl next = rayStart + d * (mReference - rayStart).GetLength();
  VisVector_cl centre = mPoint->GetPointPosition();
  centre.z += next.z - mReference.z;
  // The whole position is kept, not just its height, because the next step measures its distance
  // from the ray start again.
  mReference = next;
  mPoint->SetPosition(centre);
  Refresh();
}

// The radius changes by how much farther from the centre the ray at the new screen position passes
// than the ray at the last one. With radius 10 and distances of 8 and then 11, it becomes 13.
void WaitingPointTool::Resize(float screenX, float screenY, bool catchment) {
  if (mPoint == nullptr) return;
  VisVector_cl s0, e0, s1, e1;
  GetPickRay(mReference.x, mReference.y, s0, e0);
  GetPickRay(screenX, screenY, s1, e1);
  const VisVector_cl& centre = mPoint->GetPointPosition();
  const float d0 = PointLineDistance(centre, s0, e0), d1 = PointLineDistance(centre, s1, e1);
  mReference = VisVector_cl(screenX, screenY, 0.0f);
  const float value = (catchment ? mPoint->GetCatchmentRadius() : mPoint->GetRadius()) + d1 - d0;
  // A result of 1 or less is dropped and the radius stays. The reference has advanced all the
  // same, so dragging outwards again enlarges it at once.
  if (value > 1.0f) {
    if (catchment)
      mPoint->SetCatchmentRadius(value);
    else
      mPoint->SetRadius(value);
  }
  Refresh();
}

void WaitingPointTool::TurnTowards(const VisVector_cl& floorPoint) {
  if (mPoint == nullptr) return;
  VisVector_cl d = floorPoint - mPoint->GetPointPosition();
  // Without its height the direction stays level: an offset of (3, 4, 7) gives (0.6, 0.8, 0). A
  // target straight above or below leaves no length, and the old direction is kept.
  d.z = 0.0f;
  const float length = d.GetLength();
  if (length > 0.0f) mPoint->SetDirection(d * (1.0f / length));
}

void WaitingPointTool::SetProbability(float value) {
  if (mPoint != nullptr) mPoint->SetProbability(value);
  Refresh();
}

bool WaitingPointTool::OnEvent(const XEvent& event) {
  // Tested ahead of the sender, so a release ends the group whichever control reports it;
  // returning false leaves the event open to others.
  if (event.type == XEV_LEFT_UP || event.type == XEV_RIGHT_UP) {
    toolhelpers::EndUndoGroup();
    return false;
  }
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Show(false);
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  if (!fromDesktop) return OnControl(event);
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XEV_CLICK: {
      VisVector_cl hit;
      // Without a point or a floor hit nothing is grabbed, and the drag steps that follow are
      // consumed without effect.
      mGrabbed = mPoint != nullptr && PickFloorPoint(x, y, hit);
      if (mGrabbed) mReference = hit;
      toolhelpers::BeginUndoGroup("Move waiting point");
      return true;
    }
    case XEV_DRAG_LEFT: {
      if (!mGrabbed || mPoint == nullptr) return true;
      if (editorkeys::AltDown()) {
        VisVector_cl start, end;
        GetPickRay(x, y, start, end);
        MoveVertically(start, end);
      } else {
        VisVector_cl hit;
        if (PickFloorPoint(x, y, hit)) MoveHorizontally(hit);
      }
      return true;
    }
    case XEV_RIGHT_CLICK:
    case XEV_DRAG_RIGHT: {
      if (editorkeys::LeftControlDown()) {
        VisVector_cl hit(0.0f, 0.0f, 0.0f);
        // A miss turns the point towards the world origin; the value is set again in case the
        // failed pick wrote to it.
        if (!PickFloorPoint(x, y, hit)) hit = VisVector_cl(0.0f, 0.0f, 0.0f);
        TurnTowards(hit);
        if (event.type == XEV_RIGHT_CLICK) toolhelpers::BeginUndoGroup("Rotate waiting point");
      } else if (event.type == XEV_RIGHT_CLICK) {
        // Resize casts a pick ray through this position on the next step, so it must be in screen
        // coordinates.
        mReference = VisVector_cl(x, y, 0.0f);
        toolhelpers::BeginUndoGroup("Resize waiting point");
      } else if (mPoint != nullptr) {
        // For a kind without a catchment radius, Shift has no effect and the ordinary radius is
        // resized.
        Resize(x, y, editorkeys::ShiftDown() && HasCatchment(mPoint->mKind));
      }
      return true;
    }
    case XEV_FRAME:
      if (mPoint != nullptr) mPoint->DrawEditor(editorkeys::ControlDown());
      return true;
    default: return false;
  }
}

bool WaitingPointTool::OnControl(const XEvent& event) {
  XControl* sender = event.sender;
  if (mPoint == nullptr || sender == nullptr || mDialog == nullptr) return false;
  auto is = [&](const char* name) { return sender == mDialog->GetControl(name); };
  const float p = mPoint->GetProbability();
  switch (event.type) {
    case XEV_CLICK:
      if (is("MoveToFloor")) {
        mPoint->MoveToFloor();
        Refresh();
      } else if (is("MoveCenterToFloor")) {
        mPoint->MoveCenterToFloor();
        Refresh();
      } else if (sender == mActive && mActive != nullptr) {
        mPoint->SetActive(mActive->IsChecked());
      } else if (is("ProbM")) {
        // Steps down only from above 0.01, so clicks cannot go below 0: 0.05 becomes 0.04, while
        // 0.01 stays.
        SetProbability(p > 0.01f ? p - 0.01f : p);
      } else if (is("ProbP")) {
        SetProbability(p < 1.0f ? p + 0.01f : p);
      } else {
        return false;
      }
      return true;
    case XEV_VALUE_CHANGED:
      // The same two buttons step by 0.1 here instead of 0.01, held within 0 and 1: from 0.95,
      // ProbP gives 1.0, and from 0.05, ProbM gives 0.
      if (is("ProbM")) SetProbability(std::max(p - 0.1f, 0.0f));
      else if (is("ProbP")) SetProbability(std::min(p + 0.1f, 1.0f));
      else return false;
      return true;
    case XEV_SELECT:
      if (sender == mTypes && mTypes != nullptr) {
        // The event carries an entry's id while mKind is a position in the list, hence the search.
        // If none matches, the kind stays and Refresh selects it again.
        int index = -1;
        for (int i = 0; i < mTypes->GetCount() && index < 0; ++i)
          if (mTypes->GetIdByIndex(i) == event.GetInt()) index = i;
        if (index >= 0 && index < kWaitingKinds) mPoint->mKind = index;
        Refresh();
        return true;
      }
      if (sender == mDuration && mDuration != nullptr) {
        mPoint->mDuration = NonNegativeNumber(mDuration);
        return true;
      }
      if (sender == mVariance && mVariance != nullptr) {
        mPoint->mDurationVariation = NonNegativeNumber(mVariance);
        return false;
      }
      return false;
    // The value is stored under XEV_SELECT; releasing Enter only rewrites the box from it, so
    // "abc", stored as 0, turns into 0.0.
    case XEV_KEY_UP:
      if (event.GetInt() != kEnterKey) return false;
      if (sender == mDuration && mDuration != nullptr) {
        mDuration->SetCaption(BLString::Printf("%.1f", double(mPoint->mDuration)).Text());
        return true;
      }
      if (sender == mVariance && mVariance != nullptr) {
        mVariance->SetCaption(BLString::Printf("%.1f", double(mPoint->mDurationVariation)).Text());
        return true;
      }
      return false;
    default: return false;
  }
}
