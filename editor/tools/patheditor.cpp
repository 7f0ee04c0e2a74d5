/*
 * Connects the path dialog and the width handles in the 3-D view to the scene's paths. Events from
 * the desktop go to OnView, which draws, switches the path or drags a width and hands what is left
 * to the shared polyline editor; events from the dialog go to OnClick and OnChange. The list's
 * item data is the EPath pointer itself, and mCurrent and mCurrentIndex must agree with it, so the
 * index is read again after each sort. A new name reaches the path at once, but persons and
 * vehicles refer to paths by name and are rewritten when TryLeave runs, from the records in
 * mRenames.
 */
#include "editor/tools/patheditor.h"

#include <algorithm>
#include <cstdlib>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/pathcommand.h"
#include "editor/tools/toolhelpers.h"
#include "editor/undodialog.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"

using namespace toolhelpers;

namespace {

// The order must match the numbers in mPathType: OnClick stores the index of the chosen button as
// the type, and RefreshControls selects a button by that number.
constexpr const char* kTypeNames[4] = {"Forward", "Backward", "Loop", "PingPong"};
constexpr float kPickDistance = 50.0f;

// Null while there is no editor, so callers test the result before they use it.
PolygonEditor* Polyline() { return gEditor != nullptr ? gEditor->GetPolylineEditor() : nullptr; }

// Persons and vehicles hold wide names and the rename records narrow ones, so the wide side is
// narrowed before the compare.
bool SameName(const BLWString& a, const BLString& b) { return SameNoCase(a.ToNarrow().Text(), b.Text()); }

}  // namespace

PathEditor::PathEditor() : EditorTool("path.xml", "Paths", Editor::kModePaths, 27) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  // dynamic_cast gives null for a missing control as well as for one of another class, which is
  // why the later methods test these pointers.
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("PathList"));
  mName = FreeEditBox(mDialog, "PathName");
  mTypes = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Type"));
  if (mTypes != nullptr)
    for (int i = 0; i < 4; ++i) mTypeButtons[i] = mTypes->AddButton(kTypeNames[i]);
  mSpeedMinus = mDialog->GetControl("S-");
  mSpeedPlus = mDialog->GetControl("S+");
  mSpeed = FreeEditBox(mDialog, "Speed");
  mDeleteAtEnd = dynamic_cast<XCheckBox*>(mDialog->GetControl("DeleteAtEnd"));
  if (XWindow* window = mDialog->GetWindow()) window->MoveTo(2.0f, 20.0f);
}

PathEditor::~PathEditor() = default;

// Matches by pointer and not by name, since two paths may share a name while the dialog is open. A
// result of 0 or more also proves that mList exists; RemovePath and Forget rely on that.
int PathEditor::IndexOf(const EPath* path) const {
  if (mList == nullptr) return -1;
  for (int i = 0; i < mList->GetCount(); ++i)
    if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(path)) return i;
  return -1;
}

// The polyline editor keeps a bare pointer to the bound points, so it has to let go of them before
// their path is taken away or the tool closes.
void PathEditor::Unbind() {
  if (PolygonEditor* polyline = Polyline()) {
    polyline->Show(false);
    polyline->SetPolygon(nullptr);
  }
}

void PathEditor::Enter() {
  Show(true);
  if (mCurrent != nullptr) {
    RefreshControls();
    // References hold the name as of the last close. For a path added as A and renamed B on an
    // earlier visit they now say B, so this record lets a rename to C catch them; the record of A
    // from AddPath alone would not.
    mRenames.push_back(PathRenameRecord{mCurrent->mID, mCurrent->GetName()});
  }
}

bool PathEditor::TryLeave() {
  // Checked before anything is rewritten: references are stored as names, so two paths of one name
  // could not be told apart. mCurrent survives the close, and Enter binds the same path again.
  if (!CheckNames()) return false;
  ApplyRenames();
  Show(false);
  if (mCurrent != nullptr) Unbind();
  if (gEditor != nullptr) gEditor->SetActiveTool(nullptr);
  return true;
}

void PathEditor::Reset() {
  PolygonEditor* polyline = Polyline();
  // The polyline editor is shared through gEditor, so it is released only if it still holds this
  // path's points and not another polygon.
  if (mCurrent != nullptr && polyline != nullptr && polyline->GetPolygon() == &mCurrent->mPoints) Unbind();
  mCurrent = nullptr;
  mCurrentIndex = -1;
  mGrabbed = nullptr;
  if (mName != nullptr) mName->SetCaption("");
  if (mList != nullptr) mList->Clear();
  // ApplyRenames looks ids up in whatever scene is current then, so records kept past a reset
  // could match a path of the next scene.
  mRenames.clear();
}

void PathEditor::AddPath(EPath* path) {
  if (path == nullptr || mList == nullptr) return;
  mList->AddItem(path->GetName().Text(), reinterpret_cast<intptr_t>(path));
  mList->Sort(true);
  // The sort may have moved the item, so it is selected by its data and the index is read only
  // after that.
  mList->SelectByData(reinterpret_cast<intptr_t>(path), 0);
  mCurrent = path;
  mCurrentIndex = mList->GetSelectedIndex();
  mGrabbed = nullptr;
  if (IsShown()) {
    if (PolygonEditor* polyline = Polyline()) {
      if (!polyline->IsShown()) polyline->Show(true);
      polyline->SetPolygon(&path->mPoints);
    }
    RefreshControls();
  }
  if (mName != nullptr) mName->SetCaption(path->GetName().Text());
  // The record keeps the id and not the pointer, so ApplyRenames can skip a path that is gone by
  // then.
  mRenames.push_back(PathRenameRecord{path->mID, path->GetName()});
}

// Takes the path out of the list, the selection, the scene and the rename records. A path that is
// not listed is left alone altogether, in the scene too.
void PathEditor::RemovePath(EPath* path) {
  const int index = IndexOf(path);
  if (index < 0) return;
  mList->DeleteItem(mList->GetIdByIndex(index));
  // An emptied list also ends the selection. mGrabbed points at a vertex of the current path, so
  // it must go together with mCurrent.
  if (path == mCurrent || mList->GetCount() == 0) {
    mCurrent = nullptr;
    mCurrentIndex = -1;
    mGrabbed = nullptr;
    if (IsShown()) Unbind();
  }
  // The id is read after this call, so the path must outlive its removal from the scene. In
  // DeletePath the recorded command holds it by then.
  if (gScene != nullptr) gScene->RemoveActor(path);
  const int id = path->mID;
  mRenames.erase(std::remove_if(mRenames.begin(), mRenames.end(), [id](const PathRenameRecord& r) { return r.pathId == id; }),
                 mRenames.end());
}

// Drops the list entry and the selection but leaves the scene and the rename records alone. The
// type test has to come before the static_cast, which checks nothing itself.
void PathEditor::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_PATH) return;
  const int index = IndexOf(static_cast<EPath*>(actor));
  if (index >= 0) mList->DeleteItem(mList->GetIdByIndex(index));
  if (actor == mCurrent) {
    mCurrent = nullptr;
    mCurrentIndex = -1;
    mGrabbed = nullptr;
  }
}

void PathEditor::RefreshControls() {
  if (mCurrent == nullptr) {
    if (mTypes != nullptr && mTypeButtons[0] != nullptr) mTypes->Select(mTypeButtons[0]);
    if (mSpeed != nullptr) mSpeed->SetCaption("");
    if (mDeleteAtEnd != nullptr) mDeleteAtEnd->Show(false);
    Unbind();
    return;
  }
  // The type is used as an index into mTypeButtons, so it is limited here: a stored 7 selects
  // button 3, while the path keeps its 7.
  const int type = std::clamp(int(mCurrent->mPathType), 0, 3);
  if (mTypes != nullptr && mTypeButtons[type] != nullptr) mTypes->Select(mTypeButtons[type]);
  ShowNumber(mSpeed, "%.1f", double(mCurrent->mPathSpeed));
  if (mName != nullptr) mName->SetCaption(mCurrent->GetName().Text());
  if (mDeleteAtEnd != nullptr) {
    // The box is offered for the forward and backward types. Its tick is set even while it is
    // hidden, because OnClick shows it again on a change of type without setting the tick.
    mDeleteAtEnd->Show(type == PATH_FORWARD || type == PATH_BACKWARD);
    mDeleteAtEnd->SetChecked(mCurrent->mOnFinishDeleteObject);
  }
  if (PolygonEditor* polyline = Polyline()) {
    polyline->SetPolygon(&mCurrent->mPoints);
    polyline->Show(true);
  }
}

// Compares each name with those before it: for A, B, a the third matches the first and the search
// ends there. It walks the scene's paths and not the list, and puts up the message box itself, so
// both MayLeave and TryLeave show it.
bool PathEditor::CheckNames() {
  if (gScene == nullptr) return true;
  std::vector<BLString> seen;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    const BLString name = n->value->GetName();
    for (const BLString& before : seen)
      if (SameNoCase(before.Text(), name.Text())) {
        if (XMessageBox* box = XGUI::GetMessageBox()) box->Show(nullptr, kSameNameText, "Error", XMessageBox::kOk, nullptr);
        return false;
      }
    seen.push_back(name);
  }
  return true;
}

// Gives each reference that matches a recorded name the path's present one. If a path has records
// A and B and is now called C, references to either become C. Persons and vehicles each hold two
// path names, and both are compared.
void PathEditor::ApplyRenames() {
  if (gScene == nullptr) return;
  for (const PathRenameRecord& record : mRenames) {
    EPath* path = gScene->GetPath(record.pathId);
    if (path == nullptr) continue;
    const BLWString current = path->GetName().ToWide();
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
      if (SameName(n->value->mStandardPath, record.name)) n->value->mStandardPath = current;
      if (SameName(n->value->mEscapePath, record.name)) n->value->mEscapePath = current;
    }
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
      if (SameName(n->value->mStandardPath, record.name)) n->value->mStandardPath = current;
      if (SameName(n->value->mSecondPath, record.name)) n->value->mSecondPath = current;
    }
  }
}

void PathEditor::GrabWidth(PolygonVertex* centrePoint, const VisVector_cl& dragReference) {
  if (mCurrent == nullptr || centrePoint == nullptr) return;
  mGrabbed = centrePoint;
  mDragRef = dragReference;
  // Recorded once at the grab, before any width changes. The command exchanges widths on undo, so
  // one made later would miss the start of the drag, and one made at each step would split the
  // drag into many undo steps.
  RecordCommand(new PathCommand(mCurrent, PathCommand::kAltered));
}

void PathEditor::DragWidthTo(const VisVector_cl& point, bool all) {
  if (mCurrent == nullptr || mGrabbed == nullptr) return;
  const auto& points = mCurrent->mPoints.GetVertices();
  const float w = toolhelpers::DraggedLaneWidth(points, mGrabbed, mCurrent->GetPointWidth(mGrabbed), mDragRef, point);
  // A computed width of zero or less is not applied, so the path keeps the width it had.
  if (w > 0.0f) {
    if (all)
      for (auto* n = points.GetHead(); n != nullptr; n = n->next) mCurrent->SetPointWidth(n->value, w);
    else
      mCurrent->SetPointWidth(mGrabbed, w);
    mCurrent->UpdateLanes();
  }
  // Each step is measured from the previous one, so the reference moves on even when the width was
  // refused.
  mDragRef = point;
}

// The order of the tests matters. Drawing needs no selection and comes first; Shift, Ctrl on a
// handle and a running width drag come before the polyline editor, which would otherwise take the
// same event as an edit of a point.
bool PathEditor::OnView(const XEvent& event) {
  if (event.type == XEV_FRAME) {
    if (mList != nullptr)
      for (int i = 0; i < mList->GetCount(); ++i) {
        auto* path = reinterpret_cast<EPath*>(mList->GetItemDataByIndex(i));
        if (path == nullptr) continue;
        path->RefreshAfterEdit();
        path->Draw(path == mCurrent);
      }
    return true;
  }
  PolygonEditor* polyline = Polyline();
  if (mCurrent == nullptr || polyline == nullptr || !polyline->IsShown()) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    // The first path in scene order with a point in range wins, not the nearest one. The click is
    // used up even on a miss, so a Shift click adds no point.
    if (gScene != nullptr)
      for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
        if (n->value->mPoints.FindPointNearSegment(start, end, kPickDistance) != nullptr) {
          mCurrent = n->value;
          if (mList != nullptr) mList->SelectByData(reinterpret_cast<intptr_t>(mCurrent), 0);
          mCurrentIndex = IndexOf(mCurrent);
          RefreshControls();
          break;
        }
    return true;
  }
  if (event.type == XEV_CLICK && editorkeys::ControlDown()) {
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    // The points of mLaneA serve as handles, but a width belongs to a point of mPoints, so the hit
    // is mapped back to its centre point. A Ctrl click that finds no handle falls through to the
    // polyline editor, where left Ctrl deletes the point under the mouse.
    Polygon* handles = &mCurrent->mLaneA;
    if (PolygonVertex* handle = handles->FindPointNearSegment(start, end, kPickDistance)) {
      PolygonVertex* centre = toolhelpers::CentrePointOfHandle(*handles, mCurrent->mPoints, handle);
      VisVector_cl reference;
      // The reference is picked at the handle's height and later steps at mDragRef.z, so the drag
      // stays on one level plane.
      if (centre != nullptr && PickPointAtHeight(x, y, handle->z, reference)) {
        GrabWidth(centre, reference);
        return true;
      }
    }
  }
  if (event.type == XEV_DRAG_LEFT && mGrabbed != nullptr) {
    VisVector_cl point;
    if (PickPointAtHeight(x, y, mDragRef.z, point)) DragWidthTo(point, editorkeys::AltDown());
    return true;
  }
  if (event.type == XEV_LEFT_UP && mGrabbed != nullptr) {
    mGrabbed = nullptr;
    return true;
  }
  return polyline->OnEvent(event);
}

bool PathEditor::OnEvent(const XEvent& event) {
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) return OnView(event);
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    // The mode stays, without an active tool.
    TryLeave();
    return true;
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_VALUE_CHANGED) {
    // The speed buttons step by 0.5 on this event and by 0.1 on a click, which OnClick handles.
    if (event.sender != nullptr && (event.sender == mSpeedMinus || event.sender == mSpeedPlus))
      StepSpeed(event.sender == mSpeedPlus ? 0.5f : -0.5f);
    return false;
  }
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

void PathEditor::StepSpeed(float delta) {
  if (mCurrent == nullptr) return;
  // Limited to 0.1 to 100: at 0.3 a step of -0.5 gives 0.1, not -0.2.
  mCurrent->mPathSpeed = std::clamp(mCurrent->mPathSpeed + delta, kMinimumSpeed, kMaximumSpeed);
  ShowNumber(mSpeed, "%.1f", double(mCurrent->mPathSpeed));
}

void PathEditor::CreatePath() {
  if (gScene == nullptr || mList == nullptr) return;
  EPath* path = gScene->CreatePath();
  if (path == nullptr) return;
  // The count is read before AddPath raises it, so the first path of an empty list becomes
  // Unnamed0.
  path->SetName(BLString::Printf("Unnamed%i", mList->GetCount()).ToWide());
  AddPath(path);
  RecordCommand(new PathCommand(path, PathCommand::kCreated));
}

void PathEditor::DeletePath() {
  if (mCurrent == nullptr) return;
  EPath* path = mCurrent;
  // The command owns the path from here.
  RecordCommand(new PathCommand(path, PathCommand::kDeleted));
  RemovePath(path);
}

bool PathEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return false;
  if (sender == mNew) {
    CreatePath();
    return true;
  }
  if (sender == mDelete) {
    DeletePath();
    return true;
  }
  if (sender == mTypes) {
    if (mCurrent != nullptr)
      for (int i = 0; i < 4; ++i)
        if (mTypes->GetSelected() == mTypeButtons[i]) {
          mCurrent->mPathType = i;
          // Set for every choice, so changing from Loop to another type opens the points again.
          mCurrent->mPoints.mClosed = i == PATH_LOOP;
          if (mDeleteAtEnd != nullptr) mDeleteAtEnd->Show(i == PATH_FORWARD || i == PATH_BACKWARD);
        }
    return true;
  }
  if (sender == mSpeedMinus || sender == mSpeedPlus) {
    StepSpeed(sender == mSpeedPlus ? 0.1f : -0.1f);
    return false;
  }
  if (sender == mDeleteAtEnd && mCurrent != nullptr) mCurrent->mOnFinishDeleteObject = mDeleteAtEnd->IsChecked();
  return false;
}

bool PathEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  if (sender == mList) {
    mCurrentIndex = event.GetInt() == -1 ? -1 : mList->GetSelectedIndex();
    mCurrent = mCurrentIndex == -1 ? nullptr : reinterpret_cast<EPath*>(mList->GetItemDataByIndex(mCurrentIndex));
    // Pointer and index fall back together, so an entry without data counts as no selection.
    if (mCurrent == nullptr) mCurrentIndex = -1;
    RefreshControls();
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      const int index = IndexOf(mCurrent);
      if (index >= 0) mList->SetItemTextByIndex(index, text.Text());
      // The new name may move the item, so the path is selected again by its data and its index
      // looked up anew.
      mList->Sort(true);
      mList->SelectByData(reinterpret_cast<intptr_t>(mCurrent), 0);
      mCurrentIndex = IndexOf(mCurrent);
    }
  } else if (sender == mSpeed) {
    if (mCurrent != nullptr) {
      // atof gives 0 for text that is no number, which becomes 0.1 here, and 250 becomes 100. The
      // box then shows the limited value, with two decimals so that a typed 1.25 stays as it is.
      mCurrent->mPathSpeed =
          std::clamp(float(std::atof(mSpeed->GetText().Text())), kMinimumSpeed, kMaximumSpeed);
      ShowNumber(mSpeed, "%.2f", double(mCurrent->mPathSpeed));
    }
  }
  return false;
}
