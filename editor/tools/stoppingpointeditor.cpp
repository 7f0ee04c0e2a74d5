/*
 * Ties a dialog of list and form controls to the scene's stopping points and to mouse drags in the
 * 3-D view. OnEvent is the entry: it handles events sent by the desktop as mouse work and passes
 * clicks and changes of controls to OnClick and OnChange. Select carries a stop's data into the
 * controls, and the two handlers write control values back into mCurrent. The drag methods share
 * mDragRef: a press stores the world point under the cursor, and each step applies the difference
 * to it and moves it on, so a press has to come before the first step.
 */
#include "editor/tools/stoppingpointeditor.h"

#include <cmath>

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
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/geometryhelpers.h"

using namespace toolhelpers;

namespace {

// Indexed by mKind: the buttons are added in this order and OnClick stores the selected button's
// index as the kind, so a changed order would change what stored kinds mean.
constexpr const char* kStopKindNames[3] = {"Bus stop", "Taxi stand", "Car halt"};
// In radians, about 0.06 degrees; a step that turns by this or less leaves the rotation alone.
constexpr float kMinimumTurn = 0.001f;

}  // namespace

StoppingPointEditor::StoppingPointEditor()
    : EditorTool("stoppoint.xml", "Stopping Points", Editor::kModeStoppingPoints, 27) {
  // Without the dialog every control pointer keeps its null, which is why the methods test each
  // control before using it.
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mGoto = mDialog->GetControl("Goto");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("StopPointsList"));
  mName = FreeEditBox(mDialog, "Name");
  mPaths = dynamic_cast<XDropList*>(mDialog->GetControl("PathList"));
  mKinds = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Type"));
  if (mKinds != nullptr)
    for (int i = 0; i < 3; ++i) mKindButtons[i] = mKinds->AddButton(kStopKindNames[i]);
  mRandomHalt = dynamic_cast<XCheckBox*>(mDialog->GetControl("RandomHalt"));
  PlaceBottomLeft(mDialog);
}

StoppingPointEditor::~StoppingPointEditor() = default;

void StoppingPointEditor::Enter() {
  Show(true);
  FillPathList();
}

void StoppingPointEditor::Leave() { Show(false); }

void StoppingPointEditor::Reset() {
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  mCurrentIndex = -1;
}

// The row's data is the stop's address, by which Select, Forget and OnChange match rows to stops;
// the row does not own it.
void StoppingPointEditor::AddStoppingPoint(EStoppingPoint* point) {
  if (mList != nullptr && point != nullptr) mList->AddItem(point->GetName().Text(), reinterpret_cast<intptr_t>(point));
}

// Rows are walked from the last to the first, so a deletion does not shift the indexes still to be
// visited.
void StoppingPointEditor::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_STOPPINGPOINT) return;
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mCurrent) {
    mCurrent = nullptr;
    mCurrentIndex = -1;
  }
}

// Row 0 is "none" with data 0, so real paths begin at index 1. Select starts its search there, and
// OnChange reads the null data as no path.
void StoppingPointEditor::FillPathList() {
  if (mPaths == nullptr) return;
  mPaths->Clear();
  mPaths->AddItem("none", 0);
  if (gScene == nullptr) return;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
    mPaths->AddItem(n->value->GetName().Text(), reinterpret_cast<intptr_t>(n->value));
}

void StoppingPointEditor::Select(EStoppingPoint* point) {
  mCurrent = point;
  if (point == nullptr) return;
  if (mList != nullptr) {
    mList->SelectByData(reinterpret_cast<intptr_t>(point), 0);
    mCurrentIndex = mList->GetSelectedIndex();
  }
  if (mName != nullptr) mName->SetCaption(point->GetName().Text());
  // The range check guards the array index; a kind outside 0 to 2 leaves the radio group as it
  // was.
  if (mKinds != nullptr && point->mKind >= 0 && point->mKind < 3 && mKindButtons[point->mKind] != nullptr)
    mKinds->Select(mKindButtons[point->mKind]);
  if (mPaths != nullptr) {
    // 0 is the "none" row and -1 means still searching. Paths are matched by name, so of two with
    // the same name the first is shown. With the rows none, A, B, a stop on path B ends with found
    // = 2.
    int found = 0;
    if (EPath* path = point->GetPath()) {
      found = -1;
      for (int i = 1; i < mPaths->GetCount() && found < 0; ++i)
        if (path->GetName() == mPaths->GetItemTextByIndex(i)) found = i;
      if (found < 0) {
        // A path the list does not hold: "none", and the point lets its path go.
        found = 0;
        point->mPathId = -1;
      }
    }
    mPaths->SelectByIndex(found);
  }
  if (mRandomHalt != nullptr) {
    // The box can be used for car halts only, but it shows the stored flag for the other kinds
    // too.
    mRandomHalt->Activate(point->mKind == EStoppingPoint::kCarHalt);
    mRandomHalt->SetChecked(point->mRandomHalt);
  }
}

// Intersects the mouse position with the horizontal plane at the selected stop's height. On false
// the callers skip the step and keep the old reference.
bool StoppingPointEditor::PlanePoint(float x, float y, VisVector_cl& out) const {
  return mCurrent != nullptr && PickPointAtHeight(x, y, mCurrent->mPointPosition.z, out);
}

// Adds the cursor's movement instead of jumping to the cursor, so the stop keeps its distance from
// it. With the reference at (10,0) and the point at (12,0), a stop at (11,5) goes to (13,5).
void StoppingPointEditor::MoveHorizontally(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  mCurrent->SetPosition(mCurrent->mPointPosition + (point - mDragRef));
  mDragRef = point;
}

// Goes as far along the new ray as the reference lies from the ray's start, and takes the height
// found there. With a start at z 100, a reference 50 away at z 60 and a direction z of -0.7, h is
// 65 and the stop rises by 5.
void StoppingPointEditor::MoveVertically(const VisVector_cl& rayStart, const VisVector_cl& rayEnd) {
  if (mCurrent == nullptr) return;
  VisVector_cl d = rayEnd - rayStart;
  const float length = d.GetLength();
  // A ray without length has no direction, and the division below would fail.
  if (length <= 0.0f) return;
  d = d * (1.0f / length);
  const float h = rayStart.z + (mDragRef - rayStart).GetLength() * d.z;
  const float dz = h - mDragRef.z;
  VisVector_cl position = mCurrent->mPointPosition;
  position.z += dz;
  // The reference rises with the stop, so the next step counts only new movement.
  mDragRef.z += dz;
  mCurrent->SetPosition(position);
}

// Turns by the angle at the stop between the old reference and the new point, so the steps of a
// drag add up. The length test skips a point that lies exactly on the stop, as it gives no
// direction.
void StoppingPointEditor::TurnTowards(const VisVector_cl& point) {
  if (mCurrent == nullptr) return;
  const VisVector_cl position = mCurrent->mPointPosition;
  VisVector_cl a = mDragRef - position, b = point - position;
  const float la = a.GetLength(), lb = b.GetLength();
  if (la > 0.0f && lb > 0.0f) {
    a = a * (1.0f / la);
    b = b * (1.0f / lb);
    float angle = std::acos(a.Dot(b));
    // acos yields only 0 to pi; the sign comes from the z part of the cross product. From (1,0) to
    // (0,1) it is 1 and the angle stays +1.57, from (1,0) to (0,-1) it is -1 and the angle becomes
    // -1.57.
    if (a.x * b.y - a.y * b.x < 0.0f) angle = -angle;
    // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN;
    // one such value would spoil the whole matrix.
    if (!std::isnan(angle) && std::fabs(angle) > kMinimumTurn) {
      VisMatrix3x3_cl turn;
      RotationMatrixZ(angle, turn);
      mCurrent->SetRotation(mCurrent->mRotation * turn);
    }
  }
  mDragRef = point;
}

bool StoppingPointEditor::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Show(false);
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (fromDesktop && mCurrent != nullptr) {
    if (event.type == XEV_CLICK) {
      VisVector_cl point;
      if (PlanePoint(x, y, point)) mDragRef = point;
    }
    // Runs for desktop events of every type and before the switch, so during a drag it sees the
    // position from before the current step.
    mCurrent->DrawEditor(true);
  }
  switch (event.type) {
    case XEV_CLICK: return fromDesktop ? true : OnClick(event.sender);
    case XEV_RIGHT_CLICK:
      if (fromDesktop && mCurrent != nullptr) {
        VisVector_cl point;
        if (PlanePoint(x, y, point)) mDragRef = point;
      }
      return true;
    case XEV_SELECT: return OnChange(event);
    case XEV_DRAG_LEFT: {
      if (editorkeys::ShiftDown() || mCurrent == nullptr) return true;
      // Height needs the ray itself: a point from PlanePoint has the stop's own height and could
      // not show a rise.
      if (editorkeys::LeftAltDown()) {
        VisVector_cl start, end;
        GetPickRay(x, y, start, end);
        MoveVertically(start, end);
      } else {
        VisVector_cl point;
        if (PlanePoint(x, y, point)) MoveHorizontally(point);
      }
      return true;
    }
    case XEV_DRAG_RIGHT: {
      VisVector_cl point;
      if (fromDesktop && PlanePoint(x, y, point)) TurnTowards(point);
      return true;
    }
    default: return false;
  }
}

bool StoppingPointEditor::OnClick(XControl* sender) {
  // A control the dialog lacks is null as well, so a null sender would pass for the New button.
  if (sender == nullptr) return true;
  if (sender == mNew) {
    EStoppingPoint* point = gScene != nullptr ? gScene->CreateStoppingPoint() : nullptr;
    if (point == nullptr) return true;
    VisVector_cl target(0.0f, 0.0f, 0.0f);
    TraceCameraView(target);
    target.z += 5.0f;
    point->SetPosition(target);
    point->SetRotation(VisMatrix3x3_cl());
    AddStoppingPoint(point);
    Select(point);
    return true;
  }
  if (mCurrent == nullptr) return true;
  if (sender == mDelete) {
    if (mList == nullptr || mList->GetSelected() == -1) return true;
    EStoppingPoint* removed = mCurrent;
    mList->DeleteItem(mList->GetSelected());
    // The row and mCurrent go before the object, so the tool holds no pointer to the stop when it
    // is deleted.
    mCurrent = nullptr;
    mCurrentIndex = -1;
    // The scene keeps what it removes while the editor runs: the tool deletes it.
    if (gScene != nullptr) gScene->RemoveActor(removed);
    delete removed;
  } else if (sender == mKinds) {
    for (int i = 0; i < 3; ++i)
      if (mKinds->GetSelected() == mKindButtons[i]) mCurrent->mKind = i;
    if (mRandomHalt != nullptr) mRandomHalt->Activate(mCurrent->mKind == EStoppingPoint::kCarHalt);
  } else if (sender == mGoto) {
    Editor::MoveCameraOver(mCurrent->mPointPosition.x, mCurrent->mPointPosition.y);
  } else if (sender == mRandomHalt) {
    mCurrent->mRandomHalt = mRandomHalt->IsChecked();
  }
  return true;
}

bool StoppingPointEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    if (event.GetInt() == -1) {
      if (mName != nullptr) mName->SetCaption("");
      if (mPaths != nullptr) mPaths->SelectByIndex(0);
    } else if (auto* point = reinterpret_cast<EStoppingPoint*>(mList->GetItemData(event.GetInt()))) {
      Select(point);
    }
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      // The row is rewritten in place, which keeps the list in the order of adding.
      if (mList != nullptr && mCurrentIndex >= 0) mList->SetItemTextByIndex(mCurrentIndex, text.Text());
      Select(mCurrent);
    }
  } else if (sender == mPaths) {
    if (mCurrent != nullptr && event.GetInt() != -1) {
      auto* path = reinterpret_cast<EPath*>(mPaths->GetItemData(event.GetInt()));
      // The stop stores the path's id, not its address, with -1 for none.
      mCurrent->mPathId = path != nullptr ? path->mID : -1;
    }
  }
  return true;
}
