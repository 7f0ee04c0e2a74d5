/*
 * Edits the scene's triggers through a dialog in which each list row carries its trigger's pointer
 * as item data. OnEvent is the way in: it takes Shift-clicks as picks, offers desktop events to
 * the polygon editor and passes the rest to OnClick and OnChange. mCurrent and mEntry, the list id
 * of its row, form the shared selection, and SelectTrigger brings list, polygon editor and
 * controls into line with it. Forget and Clear read the current trigger's polygon, so they have to
 * run while that trigger still exists.
 */
#include "editor/tools/triggerdialog.h"

#include <algorithm>
#include <cstdlib>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/etrigger.h"

using namespace toolhelpers;

namespace {

// Runs parallel to kTriggerKindBits: index i names the check box whose flag stands at index i
// there, so both must keep the same order. Index 3, for example, pairs "TByName" with
// ETrigger::kByName.
constexpr const char* kTriggerKindNames[TriggerDialog::kKindBoxes] = {"TObjects",  "TVehicles",      "TPersons",
                                                                "TByName",   "TVehicleSquads", "TPersonSquads"};
constexpr int kTriggerKindBits[TriggerDialog::kKindBoxes] = {ETrigger::kObjects, ETrigger::kVehicles,      ETrigger::kPersons,
                                                      ETrigger::kByName,  ETrigger::kSquadVehicles, ETrigger::kSquadPersons};
// A held height button adds the held time / 250 (whole steps).
constexpr int kMsPerHeightStep = 250;

}  // namespace

TriggerDialog::TriggerDialog() : EditorTool("trigger.xml", "Triggers", Editor::kModeTriggers, 27) {
  // Without a dialog the control pointers keep their null start values. The casts below also give
  // null for a missing control or one of another type, which is why later code tests a pointer
  // before using it.
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("Triggerlist"));
  mName = FreeEditBox(mDialog, "Triggername");
  mHeightPlus = mDialog->GetControl("Height+");
  mHeightMinus = mDialog->GetControl("Height-");
  mHeight = FreeEditBox(mDialog, "HeightEdit");
  mFilter = FreeEditBox(mDialog, "ByName");
  for (int i = 0; i < kKindBoxes; ++i) mKinds[i] = dynamic_cast<XCheckBox*>(mDialog->GetControl(kTriggerKindNames[i]));
  PlaceBottomLeft(mDialog);
}

TriggerDialog::~TriggerDialog() = default;

ETrigger* TriggerDialog::TriggerAt(float x, float y) {
  return gScene != nullptr ? TriggerPickGrid::PickByTesting(gScene->mTriggers, x, y) : nullptr;
}

ETrigger* TriggerDialog::PickTrigger(float x, float y) {
  return gScene != nullptr ? mPickGrid.Pick(gScene->mTriggers, x, y) : nullptr;
}

void TriggerDialog::Enter() {
  Show(true);
  if (PolygonEditor* outliner = Outliner()) outliner->SetFixedHeight(true);
  // Leave keeps mCurrent but unbinds its polygon from the polygon editor, so selecting the trigger
  // again restores the outline on return to the mode.
  if (mCurrent != nullptr) SelectTrigger(mCurrent);
}

void TriggerDialog::Leave() {
  Show(false);
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetFixedHeight(false);
    outliner->Show(false);
    outliner->SetPolygon(nullptr);
  }
}

int TriggerDialog::AddTrigger(ETrigger* trigger) {
  if (mList == nullptr || trigger == nullptr) return -1;
  // The pointer stored here is what Forget compares, SelectTrigger searches for and OnChange casts
  // back to an ETrigger.
  return mList->AddItem(trigger->GetName().Text(), reinterpret_cast<intptr_t>(trigger));
}

void TriggerDialog::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_TRIGGER) return;
  // Goes from the last row to the first, so deleting a row does not shift those still to be looked
  // at. DeleteItem takes an id, hence the step from index to id.
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor != mCurrent) return;
  PolygonEditor* outliner = Outliner();
  // Released only if it holds this very polygon, compared by address: the polygon editor may be
  // bound to another one, which has to stay.
  if (outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetPolygon()) {
    outliner->SetPolygon(nullptr);
    outliner->Show(false);
  }
  mCurrent = nullptr;
  mEntry = -1;
  EmptyControls();
}

// Empties only the tool's side and deletes no trigger. The polygon is compared before mCurrent is
// reset, as it is reached through that pointer.
void TriggerDialog::Clear() {
  PolygonEditor* outliner = Outliner();
  if (mCurrent != nullptr && outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetPolygon())
    outliner->SetPolygon(nullptr);
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  mEntry = -1;
}

// Copies the current trigger's values into the controls and leaves the list alone, so OnChange can
// call it when the list has already moved its own selection.
void TriggerDialog::ShowTrigger() {
  if (mCurrent == nullptr) return;
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(&mCurrent->GetPolygon());
    outliner->Show(true);
  }
  if (mName != nullptr) mName->SetCaption(mCurrent->GetName().Text());
  ShowNumber(mHeight, "%.f", double(mCurrent->GetHeight()));
  for (int i = 0; i < kKindBoxes; ++i)
    if (mKinds[i] != nullptr) mKinds[i]->SetChecked((mCurrent->mFlags & kTriggerKindBits[i]) != 0);
  if (mFilter != nullptr) mFilter->SetCaption(mCurrent->mNameFilter.ToNarrow().Text());
}

void TriggerDialog::EmptyControls() {
  for (XEditBox* box : {mName, mHeight, mFilter})
    if (box != nullptr) box->SetCaption("");
  for (XCheckBox* box : mKinds)
    if (box != nullptr) box->SetChecked(false);
}

// Finds the row by pointer and reads its id back from the list, so it works wherever sorting has
// put the row. A null trigger clears mCurrent and changes nothing else.
void TriggerDialog::SelectTrigger(ETrigger* trigger) {
  mCurrent = trigger;
  if (trigger == nullptr) return;
  if (mList != nullptr) {
    mList->SelectByData(reinterpret_cast<intptr_t>(trigger), 0);
    mEntry = mList->GetSelected();
  }
  ShowTrigger();
}

void TriggerDialog::AddHeight(int delta) {
  if (mCurrent == nullptr) return;
  // The height never falls below 1: from 3, a delta of -5 gives -2, which is raised to 1. The box
  // is then written from the stored height, not from the sum.
  mCurrent->SetHeight(std::max(1.0f, mCurrent->GetHeight() + float(delta)));
  ShowNumber(mHeight, "%.f", double(mCurrent->GetHeight()));
}

bool TriggerDialog::OnEvent(const XEvent& event) {
  // Tested before the sender is looked at, so a Shift-click counts as a pick wherever it lands. It
  // is used up even when it hits nothing, and the selection then stays.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl floor;
    if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor))
      if (ETrigger* hit = PickTrigger(floor.x, floor.y)) SelectTrigger(hit);
    return true;
  }
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) {
    if (event.type == XEV_FRAME && mCurrent != nullptr) mCurrent->DrawEditor();
    PolygonEditor* outliner = Outliner();
    // The polygon editor gets the first try at desktop events. If it takes one, the outline may
    // have changed and the mesh is built anew; if not, the event goes on to the tests below.
    if (mCurrent != nullptr && outliner != nullptr && outliner->IsShown() && outliner->OnEvent(event)) {
      mCurrent->RebuildMesh();
      return true;
    }
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_VALUE_CHANGED) {
    if (event.sender != nullptr && (event.sender == mHeightPlus || event.sender == mHeightMinus)) {
      // Integer division drops the remainder: 600 gives 2 steps and 200 gives none. The single
      // step of a plain click comes from OnClick.
      const int step = event.GetInt() / kMsPerHeightStep;
      AddHeight(event.sender == mHeightPlus ? step : -step);
    }
    return true;
  }
  if (event.type == XEV_SELECT) return OnChange(event);
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  return false;
}

// Answers true on every path, so a click is used up even when its sender is no control known here.
bool TriggerDialog::OnClick(XControl* sender) {
  if (sender == nullptr) return true;
  if (sender == mNew) {
    ETrigger* trigger = gScene != nullptr ? gScene->CreateTrigger() : nullptr;
    if (trigger == nullptr) return true;
    mCurrent = trigger;
    mEntry = AddTrigger(trigger);
    if (mList != nullptr) mList->Sort(true);
    SelectTrigger(trigger);
  } else if (sender == mDelete) {
    if (mCurrent == nullptr || mEntry == -1) return true;
    // Pointer and id are copied and the members reset first, so nothing reached by the calls below
    // finds the dying trigger through mCurrent. The polygon editor must let go before the delete,
    // because the polygon it points to belongs to the trigger.
    ETrigger* removed = mCurrent;
    const int entry = mEntry;
    mCurrent = nullptr;
    mEntry = -1;
    if (PolygonEditor* outliner = Outliner()) {
      outliner->SetPolygon(nullptr);
      outliner->Show(false);
    }
    if (mList != nullptr) mList->DeleteItem(entry);
    EmptyControls();
    // Deleted at once; its polygon takes the history's commands of its points with it.
    if (gScene != nullptr) gScene->RemoveActor(removed);
    delete removed;
  } else if (sender == mHeightPlus || sender == mHeightMinus) {
    AddHeight(sender == mHeightPlus ? 1 : -1);
  } else if (mCurrent != nullptr) {
    // Changes just the clicked box's bits and keeps the other flags in mFlags.
    for (int i = 0; i < kKindBoxes; ++i)
      if (sender == mKinds[i]) {
        if (mKinds[i]->IsChecked()) mCurrent->mFlags |= kTriggerKindBits[i];
        else mCurrent->mFlags &= ~kTriggerKindBits[i];
      }
  }
  return true;
}

bool TriggerDialog::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    if (event.GetInt() == -1) {
      if (mName != nullptr) mName->SetCaption("");
      if (mHeight != nullptr) mHeight->SetCaption("");
    } else if (auto* trigger = reinterpret_cast<ETrigger*>(mList->GetItemData(event.GetInt()))) {
      // The event carries a list id, the same kind of value as mEntry. The row is already
      // selected, so ShowTrigger is enough.
      mCurrent = trigger;
      mEntry = event.GetInt();
      ShowTrigger();
    }
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      // mEntry is an id, not a position, so it still names the row here. The new text may move the
      // row when sorted, and SelectTrigger then selects it again by pointer.
      if (mList != nullptr && mEntry != -1) mList->SetItemText(mEntry, text.Text());
      if (mList != nullptr) mList->Sort(true);
      SelectTrigger(mCurrent);
    }
  } else if (sender == mFilter) {
    if (mCurrent != nullptr) mCurrent->mNameFilter = mFilter->GetText().ToWide();
  } else if (sender == mHeight) {
    // atof gives 0 for text that is no number, so an empty box sets the height to 1. The box keeps
    // the text as typed.
    if (mCurrent != nullptr) mCurrent->SetHeight(std::max(1.0f, float(std::atof(mHeight->GetText().Text()))));
  }
  return true;
}
