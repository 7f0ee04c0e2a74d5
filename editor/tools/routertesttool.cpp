/*
 * Edits the route finder's tests, each with a start point and targets, by a dialog and by clicks
 * on the floor. The tests are made and removed through the route finder; this tool keeps bare
 * pointers to them in mCurrent and in the list's item data, and SelectTest checks such a pointer
 * against the route finder's own list before using it. View events are turned into floor points
 * and go to PressAt, DragTo and ReleaseAt; dialog events go to OnClick and OnChange. RefreshList
 * has to run after a test is added or removed.
 */
#include "editor/tools/routertesttool.h"

#include <vector>

#include "app/picking.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "input/inputmanager.h"
#include "router/eroutefinder.h"
#include "router/pathtest.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"

using namespace toolhelpers;

namespace {

// The order must match the point modes, since OnClick passes the index of the button as the mode.
constexpr const char* kRouterTestPointButtons[4] = {"PointAdd", "PointMove", "PointDelete", "PointEdit"};
// An item this near the click is picked; Shift picks among the tests within the wider range.
constexpr float kRouterTestPickRange = 40.0f;
constexpr float kRouterTestSwitchRange = 100.0f;

// The route finder's tests, copied before they are walked.
std::vector<PathTest*> RouterTestsCopy() {
  std::vector<PathTest*> tests;
  // Without a route finder the copy is empty and the callers' loops do nothing.
  if (ERouteFinder* router = ERouteFinder::GetInstance())
    for (auto* node = router->GetPathTests().GetHead(); node != nullptr; node = node->next)
      tests.push_back(node->value);
  return tests;
}

}  // namespace

RouterTestTool::RouterTestTool() : EditorTool("routertest.xml", "Route finder tests", 0) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDeleteTest = mDialog->GetControl("Delete");
  mRunTests = mDialog->GetControl("RunTests");
  mRunSingle = mDialog->GetControl("RunSingleTest");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("TestsList"));
  mName = FreeEditBox(mDialog, "TestName");
  for (int i = 0; i < 4; ++i) mPointButtons[i] = dynamic_cast<XToggleButton*>(mDialog->GetControl(kRouterTestPointButtons[i]));
  // This state lasts until SelectTest or Reset first switches the four buttons together.
  if (mPointButtons[kAdd] != nullptr) mPointButtons[kAdd]->Activate(true);
  for (int i = kMove; i <= kEdit; ++i)
    if (mPointButtons[i] != nullptr) mPointButtons[i]->Activate(false);
  if (mPointButtons[kEdit] != nullptr) mPointButtons[kEdit]->Show(false);
}

RouterTestTool::~RouterTestTool() = default;

void RouterTestTool::Open() {
  Show(true);
  // The route finder's tests may have changed while the dialog was hidden, so the list is filled
  // again at each opening.
  RefreshList();
}

void RouterTestTool::Close() { Show(false); }

bool RouterTestTool::IsOpen() const { return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible(); }

void RouterTestTool::EnablePointButtons(bool enabled) {
  for (XToggleButton* button : mPointButtons)
    if (button != nullptr) button->Activate(enabled);
}

// Makes the test current only if it is both in the list box and in the route finder. Null or an
// outdated pointer ends in the empty state with the point buttons off, and the pointer is not
// followed before both searches have found it.
void RouterTestTool::SelectTest(PathTest* test) {
  // The list's entries are only compared: the route finder's own list is the one walked, so an
  // entry left from a cleared map is never reached.
  int found = -1;
  if (mList != nullptr && test != nullptr)
    for (int i = 0; i < mList->GetCount() && found < 0; ++i)
      if (reinterpret_cast<PathTest*>(mList->GetItemDataByIndex(i)) == test) found = i;
  bool known = false;
  for (PathTest* other : RouterTestsCopy()) {
    if (other == test)
      known = true;
    else
      other->SetHighlighted(false);
  }
  if (found < 0 || !known) {
    if (mList != nullptr) mList->Select(-1, 0);
    mCurrent = nullptr;
    mDragging = false;
    if (mName != nullptr) mName->SetCaption("");
    EnablePointButtons(false);
    return;
  }
  // mList needs no test here, as found is 0 or more only if the list was searched.
  mList->SelectByIndex(found, 0);
  mCurrent = test;
  test->SetHighlighted(true);
  if (mName != nullptr) mName->SetCaption(test->GetName().Text());
  EnablePointButtons(true);
}

// Lets go of mCurrent without touching the test, so this also works when the tests are already
// gone.
void RouterTestTool::Reset() {
  mCurrent = nullptr;
  mDragging = false;
  if (mList != nullptr) mList->Clear();
  if (mName != nullptr) mName->SetCaption("");
  EnablePointButtons(false);
}

void RouterTestTool::RefreshList() {
  if (mList == nullptr) return;
  mList->Clear();
  for (PathTest* test : RouterTestsCopy()) mList->AddItem(test->GetName().Text(), reinterpret_cast<intptr_t>(test));
  // The old selection is tried first. If its test is gone, the last entry is taken: when one of
  // three tests is removed, index 1 of the remaining two is selected.
  SelectTest(mCurrent);
  if (mList->GetSelected() == -1 && mList->GetCount() > 0)
    SelectTest(reinterpret_cast<PathTest*>(mList->GetItemDataByIndex(mList->GetCount() - 1)));
}

void RouterTestTool::SetPointMode(int mode) {
  for (int i = 0; i < 4; ++i)
    if (mPointButtons[i] != nullptr) mPointButtons[i]->SetDown(i == mode ? 1 : 0);
  mPointMode = mode;
}

PathTest* RouterTestTool::NearestTest(const VisVector_cl& point) const {
  float maximum = kRouterTestSwitchRange;
  PathTest* best = nullptr;
  for (PathTest* test : RouterTestsCopy())
    if (test->FindNearest(point, maximum) != PathTest::kNone) best = test;
  return best;
}

bool RouterTestTool::PressAt(const VisVector_cl& floor, bool shift, bool leftControl) {
  // The same click goes on to edit the test it has just switched to. If no test is in range, the
  // current one stays.
  if (mCurrent != nullptr && shift)
    if (PathTest* nearest = NearestTest(floor)) SelectTest(nearest);
  if (mCurrent == nullptr) return false;
  // Left Ctrl deletes in every point mode. A click that finds no point deletes nothing but is
  // still used up.
  if (leftControl || mPointMode == kDelete) {
    if (mCurrent->SetSelectedPoint(floor)) mCurrent->DeleteSelectedPoint();
    return true;
  }
  if (mPointMode == kAdd) {
    VisVector_cl p = floor;
    // The point is raised by 1 above the floor, both for the search of an existing point and for a
    // new one.
    p.z += 1.0f;
    if (mCurrent->SetSelectedPoint(p)) {
      mDragging = true;
    } else {
      mDragging = false;
      // On a new test the first click sets the start, and each later one that hits no point adds a
      // target.
      if (mCurrent->HasStart())
        mCurrent->AddPointTarget(p);
      else
        mCurrent->SetStart(p);
    }
  } else if (mPointMode == kMove) {
    mDragging = mCurrent->SetSelectedPoint(floor);
  }
  return true;
}

void RouterTestTool::DragTo(const VisVector_cl& floor) {
  if (mCurrent != nullptr && mDragging) mCurrent->MoveSelectedPoint(floor);
}

bool RouterTestTool::ReleaseAt(const VisVector_cl& floor) {
  // Moves once more, so the point ends where the button was let go even if no drag step came from
  // there.
  if (mCurrent != nullptr && mDragging) mCurrent->MoveSelectedPoint(floor);
  mDragging = false;
  return true;
}

void RouterTestTool::DeleteSelected() {
  if (mCurrent != nullptr) mCurrent->DeleteSelectedPoint();
}

void RouterTestTool::DrawTests() const {
  for (PathTest* test : RouterTestsCopy()) {
    test->ShowTest();
    test->ShowResults();
  }
}

bool RouterTestTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Close();
    return true;
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  if (fromDesktop) {
    VisVector_cl floor;
    switch (event.type) {
      case XEV_CLICK:
        if (mCurrent == nullptr) return false;
        // A click that finds no floor is used up without any effect.
        if (!PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor)) return true;
        return PressAt(floor, editorkeys::ShiftDown(), editorkeys::LeftControlDown());
      case XEV_DRAG_LEFT:
        if (mCurrent != nullptr && mDragging && PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor))
          DragTo(floor);
        return false;
      case XEV_LEFT_UP:
        // A release off the floor keeps the position of the last drag step. Without a drag the
        // pick is skipped and floor holds no picked point, but ReleaseAt does not read it then.
        if (mCurrent != nullptr && mDragging && !PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor)) {
          mDragging = false;
          return true;
        }
        return ReleaseAt(floor);
      case XEV_KEY_DOWN:
        if (event.GetInt() != editorkeys::kDelete) return false;
        DeleteSelected();
        return true;
      case XEV_FRAME: DrawTests(); return false;
      default: return false;
    }
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool RouterTestTool::OnClick(XControl* sender) {
  if (sender == nullptr) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (sender == mNew) {
    if (router == nullptr) return true;
    PathTest* test = router->AddPathTest();
    test->SetName(BLString("Unnamed"));
    // Set before RefreshList, which selects mCurrent and so picks the new test.
    mCurrent = test;
    RefreshList();
    return true;
  }
  if (sender == mDeleteTest) {
    if (router != nullptr && mCurrent != nullptr) {
      PathTest* removed = mCurrent;
      // Cleared before the removal, so the tool holds no current test that is being removed.
      // RefreshList then drops the list entry and picks another test.
      mCurrent = nullptr;
      mDragging = false;
      router->RemovePathTest(removed);
    }
    RefreshList();
    return true;
  }
  if (sender == mRunTests) {
    if (router != nullptr) router->RunPathTests();
    return false;
  }
  if (sender == mRunSingle) {
    if (mCurrent == nullptr) return false;
    // Clears the results of all tests, so that DrawTests shows only those of this single run.
    for (PathTest* test : RouterTestsCopy()) test->ClearResults();
    mCurrent->Recalculate();
    return false;
  }
  // sender is not null here, so a button missing from the dialog cannot match.
  for (int i = 0; i < 4; ++i)
    if (sender == mPointButtons[i]) {
      SetPointMode(i);
      return true;
    }
  return false;
}

bool RouterTestTool::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    if (event.GetInt() == -1 || mList->GetSelected() == -1) {
      mCurrent = nullptr;
      if (mName != nullptr) mName->SetCaption("");
    } else {
      SelectTest(reinterpret_cast<PathTest*>(mList->GetItemData(mList->GetSelected())));
    }
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      mCurrent->SetName(mName->GetText());
      // Without a selected entry only the test itself takes the new name.
      if (mList != nullptr && mList->GetSelectedIndex() >= 0)
        mList->SetItemTextByIndex(mList->GetSelectedIndex(), mCurrent->GetName().Text());
    }
  }
  return true;
}
