/*
 * Keeps a list box of waiting points in step with the current point and with the separate property
 * editor. Each entry carries its point's address as item data, so entries are found by point and
 * not by name. New and restored points come in through AddPoint, deleted ones go out through
 * Remove, and EditCurrent hands mCurrent to the editor. Events are tried in a fixed order: window
 * close, Shift pick, the editor for desktop events, then the list's own controls.
 */
#include "editor/tools/waitingpointlist.h"

#include <cstdint>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "editor/tools/waitingpointcommand.h"
#include "editor/tools/waitingpointtool.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

using namespace toolhelpers;

namespace {

WaitingPointTool* PointEditor() { return gEditor != nullptr ? gEditor->GetWaitingPointTool() : nullptr; }

intptr_t DataOf(const WaitingPoint* point) { return reinterpret_cast<intptr_t>(point); }

}  // namespace

WaitingPointList::WaitingPointList()
    : EditorTool("WaitingEditor.xml", "Waiting Points", Editor::kModeWaitingPoints, 27) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mGoto = mDialog->GetControl("Goto");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("PointList"));
  mName = FreeEditBox(mDialog, "PointName");
  if (XWindow* window = mDialog->GetWindow()) window->MoveTo(2.0f, 20.0f);
}

WaitingPointList::~WaitingPointList() = default;

void WaitingPointList::Enter() { Show(true); }

// The entries stay in the box, since Enter shows the dialog without filling it.
void WaitingPointList::Leave() {
  Show(false);
  if (WaitingPointTool* editor = PointEditor()) {
    editor->Show(false);
    editor->SetPoint(nullptr);
  }
  if (mList != nullptr) mList->Select(-1, 0);
  mCurrent = nullptr;
}

void WaitingPointList::Reset() {
  // The editor lets go before mCurrent is cleared, as the test compares the two.
  if (WaitingPointTool* editor = PointEditor(); editor != nullptr && editor->GetPoint() == mCurrent) {
    editor->SetPoint(nullptr);
    editor->Show(false);
  }
  if (mList != nullptr) mList->Clear();
  mCurrent = nullptr;
}

void WaitingPointList::SelectEntryOf(WaitingPoint* point) {
  if (mList != nullptr) mList->SelectByData(DataOf(point), 0);
  if (mName != nullptr) mName->SetCaption(point->GetName().Text());
}

// With showEditor false, an open editor still gets the point and a closed one stays closed.
void WaitingPointList::EditCurrent(bool showEditor) {
  WaitingPointTool* editor = PointEditor();
  if (editor == nullptr) return;
  if (showEditor) editor->Show(true);
  editor->SetPoint(mCurrent);
}

void WaitingPointList::AddPoint(WaitingPoint* point) {
  if (point == nullptr || mList == nullptr) return;
  mList->AddItem(point->GetName().Text(), DataOf(point));
  // Sorting may move the new entry; Select finds it by its data, so no index has to be kept.
  mList->Sort(true);
  Select(point);
}

void WaitingPointList::Select(WaitingPoint* point) {
  if (point == nullptr) return;
  mCurrent = point;
  SelectEntryOf(point);
  EditCurrent(IsShown());
}

void WaitingPointList::Remove(WaitingPoint* point) {
  if (point == nullptr) return;
  // Forget comes first, so list and editor have let go of the point before it leaves the scene.
  Forget(point);
  point->SetVisible(false);
  if (gScene != nullptr) gScene->RemoveActor(point);
}

void WaitingPointList::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_WAITINGPOINT) return;
  // Runs from the last entry down, because a deletion shifts only entries already checked.
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  // Losing a point other than the current one leaves the selection and the editor alone.
  if (actor != mCurrent) return;
  mCurrent = nullptr;
  WaitingPointTool* editor = PointEditor();
  if (editor != nullptr && editor->GetPoint() == actor) {
    editor->SetPoint(nullptr);
    editor->Show(false);
  }
}

bool WaitingPointList::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  // Shift and a left press picks the first waiting point (in id order) whose sphere the ray meets.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown() && gScene != nullptr) {
    VisVector_cl start, end;
    GetPickRay(event.GetFloat(), event.GetFloat2(), start, end);
    for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n)) {
      WaitingPoint* point = n->value;
      // At radius 5, a ray passing 4 from the centre picks the point and one passing 6 does not.
      // If no point is met, the click goes on to the editor below.
      if (point != nullptr && PointLineDistance(point->GetPointPosition(), start, end) <= point->GetRadius()) {
        Select(point);
        // Select opens the editor only while the list shows, so it is opened here in either case.
        if (WaitingPointTool* editor = PointEditor()) editor->Show(true);
        return true;
      }
    }
  }
  WaitingPointTool* editor = PointEditor();
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  if (fromDesktop && mCurrent != nullptr && editor != nullptr && editor->IsShown() && editor->OnEvent(event))
    return true;
  switch (event.type) {
    case XEV_CLICK: return fromDesktop ? false : OnClick(event.sender);
    case XEV_SELECT:
      if (event.sender == mList && mList != nullptr) {
        // An emptied selection leaves the current point as it is.
        if (event.GetInt() == -1) return true;
        // The event names the entry by id, whereas Forget walks by index.
        auto* point = reinterpret_cast<WaitingPoint*>(mList->GetItemData(event.GetInt()));
        if (point == nullptr) return true;
        mCurrent = point;
        if (mName != nullptr) mName->SetCaption(point->GetName().Text());
        EditCurrent(true);
        return true;
      }
      if (event.sender == mName && mName != nullptr) {
        if (mCurrent == nullptr || mList == nullptr || mList->GetSelected() == -1) return true;
        const BLString text = mName->GetCaption();
        // The point is renamed first, because Select reads the name back into the box once the
        // sort is done.
        mCurrent->SetName(text.ToWide());
        mList->SetItemText(mList->GetSelected(), text.Text());
        mList->Sort(true);
        Select(mCurrent);
        return true;
      }
      return false;
    default: return false;
  }
}

bool WaitingPointList::OnClick(XControl* sender) {
  // Turning a null sender away here keeps it from matching a control that was not found and is
  // null as well.
  if (sender == nullptr) return false;
  if (sender == mNew) {
    WaitingPoint* point = gScene != nullptr ? gScene->CreateWaitingPoint() : nullptr;
    if (point == nullptr) return true;
    mCurrent = point;
    // The command holds just the pointer, so the point can be placed after recording. The target
    // stays at the origin if the trace sets nothing.
    RecordCommand(new WaitingPointCommand(point, false));
    VisVector_cl target(0.0f, 0.0f, 0.0f);
    TraceCameraView(target);
    point->SetPosition(target);
    AddPoint(point);
    return true;
  }
  if (sender == mDelete) {
    if (mCurrent == nullptr) return true;
    // Remove clears mCurrent through Forget, so the pointer is kept here for the command.
    WaitingPoint* point = mCurrent;
    Remove(point);
    // The command keeps the point for undo; without a history it is deleted with it.
    RecordCommand(new WaitingPointCommand(point, true));
    return true;
  }
  if (sender == mGoto) {
    if (mCurrent != nullptr) Editor::MoveCameraOver(mCurrent->GetPointPosition().x, mCurrent->GetPointPosition().y);
    return false;
  }
  return false;
}
