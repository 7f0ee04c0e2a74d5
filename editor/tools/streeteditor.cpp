/*
 * Keeps three things in step: the row selected in the dialog, mCurrent, and the polyline editor,
 * which is shared through gEditor and holds the address of the current street's centre line.
 * Desktop events go to OnView, which draws the streets, picks them, drags widths and hands what is
 * left to the polyline editor; control events go to OnClick and OnChange. RebuildList reads the
 * rows from the scene again and settles the selection through Select. Creating, deleting and width
 * drags are recorded as StreetCommand, whose toggles call RebuildList in turn.
 */
#include "editor/tools/streeteditor.h"

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/routertesttool.h"
#include "editor/tools/streetcommand.h"
#include "editor/tools/toolhelpers.h"
#include "editor/undodialog.h"
#include "router/eroutefinder.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/estreet.h"

using namespace toolhelpers;

namespace {

constexpr const char* kStreetTypeNames[2] = {"Carstreet", "Waterstreet"};
// In world units, used both for the points of centre lines and for width handles.
constexpr float kStreetPickDistance = 50.0f;

PolygonEditor* StreetPolyline() { return gEditor != nullptr ? gEditor->GetPolylineEditor() : nullptr; }
RouterTestTool* StreetTests() { return gEditor != nullptr ? gEditor->GetRouterTestTool() : nullptr; }

}  // namespace

StreetEditor::StreetEditor() : EditorTool("street.xml", "Street editor", Editor::kModeStreets, 19) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mRouterTest = mDialog->GetControl("RouterTest");
  if (mRouterTest != nullptr) mRouterTest->Activate(false);
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("StreetList"));
  mName = FreeEditBox(mDialog, "StreetName");
  mTypes = dynamic_cast<XRadioGroup*>(mDialog->GetControl("StreetType"));
  if (mTypes != nullptr) {
    for (int i = 0; i < 2; ++i) mTypeButtons[i] = mTypes->AddButton(kStreetTypeNames[i]);
    if (mTypeButtons[0] != nullptr) mTypes->Select(mTypeButtons[0]);
  }
}

StreetEditor::~StreetEditor() = default;

bool StreetEditor::TestToolOpen() const {
  RouterTestTool* tests = StreetTests();
  return tests != nullptr && tests->IsOpen();
}

void StreetEditor::Enter() {
  // With no current street, RebuildList below picks the last one in the list.
  mCurrent = nullptr;
  mGrabbed = nullptr;
  Show(true);
  RebuildList();
}

void StreetEditor::Leave() {
  Show(false);
  // The polyline editor is shared, so the tool has to give it up when the mode ends.
  HidePolyline();
  mGrabbed = nullptr;
  if (RouterTestTool* tests = StreetTests()) tests->Close();
}

void StreetEditor::ShowPolyline() {
  PolygonEditor* polyline = StreetPolyline();
  // An editor already on view is left as it is, so callers that change streets must set the
  // polygon themselves first, as Select does.
  if (polyline == nullptr || polyline->IsShown() || mCurrent == nullptr) return;
  polyline->SetPolygon(&mCurrent->GetCentreLine());
  polyline->Show(true);
}

void StreetEditor::HidePolyline() {
  PolygonEditor* polyline = StreetPolyline();
  if (polyline == nullptr) return;
  if (polyline->IsShown()) polyline->Show(false);
  // Done even when the editor is hidden, since the address it holds is part of the street and dies
  // with it.
  polyline->SetPolygon(nullptr);
}

// Everything but a selected second button counts as type 0, so a new street gets a valid type even
// without the radio group.
int StreetEditor::SelectedType() const {
  if (mTypes != nullptr && mTypeButtons[1] != nullptr && mTypes->GetSelected() == mTypeButtons[1]) return 1;
  return 0;
}

void StreetEditor::ShowType(int type) {
  if (mTypes != nullptr && type >= 0 && type < 2 && mTypeButtons[type] != nullptr) mTypes->Select(mTypeButtons[type]);
}

// Only a street that has a row can become current; any other clears the selection. A new street
// therefore needs a rebuilt list first.
void StreetEditor::Select(EStreet* street) {
  const bool listed = street != nullptr && mList != nullptr && mList->SelectByData(reinterpret_cast<intptr_t>(street), 0);
  if (!listed) {
    if (mList != nullptr) mList->Select(-1, 0);
    mCurrent = nullptr;
    mGrabbed = nullptr;
    if (mName != nullptr) mName->SetCaption("");
    HidePolyline();
    return;
  }
  mCurrent = street;
  if (mName != nullptr) mName->SetCaption(street->GetName().Text());
  ShowType(street->GetStreetType());
  if (PolygonEditor* polyline = StreetPolyline()) polyline->SetPolygon(&street->GetCentreLine());
  ShowPolyline();
}

void StreetEditor::RebuildList() {
  if (mList == nullptr) return;
  mList->Clear();
  if (gScene != nullptr)
    for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n))
      mList->AddItem(n->value->GetName().Text(), reinterpret_cast<intptr_t>(n->value));
  // Restores the row of the current street, or clears mCurrent if the scene no longer holds it. Of
  // the streets 3, 5 and 8 with 5 current, 5 stays selected; had 5 been removed, the step below
  // would take 8.
  Select(mCurrent);
  if (mCurrent == nullptr && mList->GetCount() > 0)
    Select(reinterpret_cast<EStreet*>(mList->GetItemDataByIndex(mList->GetCount() - 1)));
}

void StreetEditor::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_STREET || mList == nullptr) return;
  for (int i = mList->GetCount() - 1; i >= 0; --i)
    if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mCurrent) {
    mCurrent = nullptr;
    mGrabbed = nullptr;
    PolygonEditor* polyline = StreetPolyline();
    // Hides the polyline editor only if it is still bound to this street, as it may show another
    // line by now. The actor is read here, so it must still exist when Forget is called.
    if (polyline != nullptr && polyline->GetPolygon() == &static_cast<EStreet*>(actor)->GetCentreLine()) HidePolyline();
  }
}

void StreetEditor::Reset() {
  PolygonEditor* polyline = StreetPolyline();
  // Asks the current street for its centre line, so Reset has to run before the streets are
  // destroyed.
  if (mCurrent != nullptr && polyline != nullptr && polyline->GetPolygon() == &mCurrent->GetCentreLine()) HidePolyline();
  mCurrent = nullptr;
  mGrabbed = nullptr;
  if (mName != nullptr) mName->SetCaption("");
  if (mList != nullptr) mList->Clear();
}

void StreetEditor::GrabWidth(PolygonVertex* centrePoint, const VisVector_cl& dragReference) {
  if (mCurrent == nullptr || centrePoint == nullptr) return;
  mGrabbed = centrePoint;
  mDragRef = dragReference;
  // Recorded at the grab, while the widths are still the old ones that the command copies. A whole
  // drag is thus one undo step, however many moves it has.
  RecordCommand(new StreetCommand(mCurrent, StreetCommand::kAltered));
}

void StreetEditor::DragWidthTo(const VisVector_cl& point, bool all) {
  if (mCurrent == nullptr || mGrabbed == nullptr) return;
  const auto& points = mCurrent->GetCentreLine().GetVertices();
  // For a segment from (0,0) to (10,0) the normal is (0,-1). With width 4, a drag from (5,-4) to
  // (5,-6) gives 4 - (-2) = 6. A result of 0 or less changes no width.
  const float w = toolhelpers::DraggedLaneWidth(points, mGrabbed, mCurrent->GetWidth(mGrabbed), mDragRef, point);
  if (w > 0.0f) {
    if (all) {
      // The false holds back the notice to the route finder for each point; one update of the
      // whole street follows the loop.
      for (auto* n = points.GetHead(); n != nullptr; n = n->next) mCurrent->SetWidth(n->value, w, false);
      if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStreetPolygon(mCurrent, true);
    } else {
      mCurrent->SetWidth(mGrabbed, w, true);
    }
  }
  mDragRef = point;
}

bool StreetEditor::OnView(const XEvent& event) {
  const bool testsOpen = TestToolOpen();
  if (testsOpen) StreetTests()->OnEvent(event);
  // Handled before the tests for a current street and an open test tool, so the streets are drawn
  // in those cases too.
  if (event.type == XEV_FRAME) {
    if (gScene != nullptr)
      for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n)) {
        n->value->Refresh();
        n->value->DrawEditor(n->value == mCurrent);
      }
    return true;
  }
  PolygonEditor* polyline = StreetPolyline();
  if (mCurrent == nullptr || polyline == nullptr || !polyline->IsShown() || testsOpen) return false;
  const float x = event.GetFloat(), y = event.GetFloat2();
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    if (gScene != nullptr)
      for (auto* n = gScene->mStreets.First(); n != nullptr; n = gScene->mStreets.Next(n))
        if (n->value->GetCentreLine().FindPointNearSegment(start, end, kStreetPickDistance) != nullptr) {
          Select(n->value);
          break;
        }
    // A Shift click ends here even when it hits nothing, so it does not reach the polyline editor.
    return true;
  }
  if (event.type == XEV_CLICK && editorkeys::ControlDown()) {
    VisVector_cl start, end;
    GetPickRay(x, y, start, end);
    const Polygon& handles = mCurrent->GetLaneA();
    if (PolygonVertex* handle = handles.FindPointNearSegment(start, end, kStreetPickDistance)) {
      // Handles and centre points are paired by position: the third handle belongs to the third
      // centre point.
      PolygonVertex* centre = toolhelpers::CentrePointOfHandle(handles, mCurrent->GetCentreLine(), handle);
      VisVector_cl reference;
      // The reference is taken at the handle's height, and later steps use its z for their plane,
      // so the whole drag stays on one level. Without a hit the click goes on to the polyline
      // editor.
      if (centre != nullptr && PickPointAtHeight(x, y, handle->z, reference)) {
        GrabWidth(centre, reference);
        return true;
      }
    }
  }
  // Without a grabbed width the drag falls through to the polyline editor.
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

bool StreetEditor::OnEvent(const XEvent& event) {
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) return OnView(event);
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool StreetEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return false;
  if (sender == mNew) {
    EStreet* street = gScene != nullptr ? gScene->CreateStreet() : nullptr;
    if (street == nullptr) return true;
    // Set before RebuildList, which then finds the new street's row and keeps it selected. The
    // name comes first as well, because the row copies it.
    mCurrent = street;
    street->SetName(BLWString(u"Unnamed"));
    street->SetStreetType(SelectedType());
    RebuildList();
    RecordCommand(new StreetCommand(street, StreetCommand::kCreated));
    return true;
  }
  if (sender == mDelete) {
    if (mCurrent == nullptr || gScene == nullptr) return true;
    EStreet* street = mCurrent;
    // The command owns the street from here.
    RecordCommand(new StreetCommand(street, StreetCommand::kDeleted));
    // The polyline editor and mCurrent let go of the street before it leaves the scene, so
    // RebuildList moves on to the last remaining street.
    HidePolyline();
    mCurrent = nullptr;
    mGrabbed = nullptr;
    gScene->RemoveActor(street);
    RebuildList();
    return true;
  }
  if (sender == mRouterTest) {
    if (RouterTestTool* tests = StreetTests()) tests->Open();
    return true;
  }
  if (sender == mTypes) {
    // The type changes at once and no command is recorded for it.
    if (mCurrent != nullptr) mCurrent->SetStreetType(SelectedType());
    return false;
  }
  return false;
}

bool StreetEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  if (sender == mList) {
    // Both the event and the list are asked, as either one reporting no row clears the selection.
    if (event.GetInt() == -1 || mList->GetSelected() == -1) {
      mCurrent = nullptr;
      mGrabbed = nullptr;
      HidePolyline();
      if (mName != nullptr) mName->SetCaption("");
      return true;
    }
    mCurrent = reinterpret_cast<EStreet*>(mList->GetItemData(mList->GetSelected()));
    mGrabbed = nullptr;
    if (mCurrent == nullptr) return true;
    ShowType(mCurrent->GetStreetType());
    if (PolygonEditor* polyline = StreetPolyline()) {
      polyline->SetPolygon(&mCurrent->GetCentreLine());
      polyline->Show(true);
    }
    if (mName != nullptr) mName->SetCaption(mCurrent->GetName().Text());
    return true;
  }
  if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      // Only the text of the row changes, so the order and the selection stay as they are.
      if (mList->GetSelectedIndex() >= 0) mList->SetItemTextByIndex(mList->GetSelectedIndex(), text.Text());
    }
    return true;
  }
  return false;
}
