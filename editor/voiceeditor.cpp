/*
 * Edits the voice grid and the named locations directly in the global scene, which holds all the
 * values; the dialog's controls only mirror them. OnEvent sorts input to the steppers, the typed
 * fields or the location controls, and the grid setters limit a value, store it and call Refresh,
 * which rewrites the captions and rebuilds the overlay. The location list is kept apart from
 * Refresh: it is refilled on Open and otherwise edited row by row. Its rows carry raw
 * VoiceLocation pointers, so a row has to go before its location is deleted.
 */
#include "editor/voiceeditor.h"

#include <algorithm>
#include <cstdlib>

#include "baselib/strings/blstring.h"
#include "app/picking.h"
#include "editor/editor.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xevent.h"
#include "tools/xgui.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/scenemaprecords.h"
#include "world/voicegridoverlay.h"

VoiceEditor::VoiceEditor() : EditorTool("voice.xml", "Voice Editor", 0, 27) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    XWindow* window = mDialog->GetWindow();
    // The window's y leaves 20 units below it: on a screen 768 high, a window 200 high goes to y =
    // 548.
    window->MoveTo(2.0f, float(XGUI::GetScreenHeight()) - (window->GetRect().h + 20.0f));
  }
}

// Refresh builds the grid before the overlay is made visible, so the first grid shown already
// matches the scene. The list is refilled here because Refresh does not touch it.
void VoiceEditor::Open() {
  Show(true);
  Refresh();
  RefillLocations();
  if (gScene != nullptr && gScene->GetVoiceGrid() != nullptr) gScene->GetVoiceGrid()->SetVisible(1);
}

void VoiceEditor::Close() {
  Show(false);
  if (gScene != nullptr && gScene->GetVoiceGrid() != nullptr) gScene->GetVoiceGrid()->SetVisible(0);
}

// The toggle button itself is the placing state; no flag is kept beside it. A missing control, or
// one of another type, counts as not placing.
bool VoiceEditor::IsPlacing() const {
  auto* button = dynamic_cast<XToggleButton*>(GetControl("SetPos"));
  return button != nullptr && button->GetDown() == 1;
}

// Moves the grid's origin without raising the "SetPos" button, so placing stays on for a further
// point. The height is stored too, though the position label shows only x and y.
void VoiceEditor::PlaceAt(float x, float y, float z) {
  if (gScene == nullptr) return;
  gScene->mVoiceGridOrigin[0] = x;
  gScene->mVoiceGridOrigin[1] = y;
  gScene->mVoiceGridOriginZ = z;
  Refresh();
}

void VoiceEditor::SetSpacing(float spacing) {
  if (gScene == nullptr) return;
  // Written so that a NaN, which fails every comparison, also ends as 1 and not as the cell size.
  gScene->mVoiceGridCell = spacing >= 1.0f ? spacing : 1.0f;
  Refresh();
}

void VoiceEditor::SetColumns(int columns) {
  if (gScene == nullptr) return;
  gScene->mVoiceGridColumns = std::clamp(columns, 1, kMaxCells);
  Refresh();
}

void VoiceEditor::SetRows(int rows) {
  if (gScene == nullptr) return;
  gScene->mVoiceGridRows = std::clamp(rows, 1, kMaxCells);
  Refresh();
}

// Every setter must store its value first and then call this, since captions and overlay are both
// read back from the scene. Each control may be absent from the dialog layout; the overlay is
// rebuilt even so, and whether or not it is visible.
void VoiceEditor::Refresh() {
  if (gScene == nullptr) return;
  if (XControl* pos = GetControl("LabelPos"))
    pos->SetCaption(BLString::Printf("%.1f, %.1f", double(gScene->mVoiceGridOrigin[0]), double(gScene->mVoiceGridOrigin[1])).Text());
  if (XControl* spacing = GetControl("Spacing")) spacing->SetCaption(BLString::Printf("%f", double(gScene->mVoiceGridCell)).Text());
  if (XControl* columns = GetControl("SizeX")) columns->SetCaption(BLString::Printf("%d", int(gScene->mVoiceGridColumns)).Text());
  if (XControl* rows = GetControl("SizeY")) rows->SetCaption(BLString::Printf("%d", int(gScene->mVoiceGridRows)).Text());
  if (gScene->GetVoiceGrid() != nullptr) gScene->GetVoiceGrid()->Build(*gScene);
}

// Returns true only when the sender is one of the six stepper buttons, so that OnEvent can go on
// trying other controls. The setters do the limiting: spacing 3 less a step of 5 gives -2 and is
// stored as 1, and 24 columns plus 5 gives 29 and is stored as 26.
bool VoiceEditor::OnStepper(XControl* sender, int step) {
  if (gScene == nullptr || sender == nullptr) return false;
  if (sender == GetControl("SpacingM")) SetSpacing(gScene->mVoiceGridCell - float(step));
  else if (sender == GetControl("SpacingP")) SetSpacing(gScene->mVoiceGridCell + float(step));
  else if (sender == GetControl("SizeXM")) SetColumns(gScene->mVoiceGridColumns - step);
  else if (sender == GetControl("SizeXP")) SetColumns(gScene->mVoiceGridColumns + step);
  else if (sender == GetControl("SizeYM")) SetRows(gScene->mVoiceGridRows - step);
  else if (sender == GetControl("SizeYP")) SetRows(gScene->mVoiceGridRows + step);
  else return false;
  return true;
}

void VoiceEditor::RefillLocations() {
  auto* list = dynamic_cast<XListBox*>(GetControl("LocList"));
  if (list == nullptr) return;
  // Cleared before the scene is tested, so that without a scene no row is left with a pointer to a
  // location of an earlier one.
  list->Clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mVoiceLocations.First(); n != nullptr; n = gScene->mVoiceLocations.Next(n))
    if (n->value != nullptr) list->AddItem(n->value->mName.Text(), reinterpret_cast<intptr_t>(n->value));
}

// The pointer comes straight from the row's item data, so it is valid only while the list is kept
// in step with the scene. A non-null result also proves that the "LocList" control exists.
VoiceLocation* VoiceEditor::GetSelectedLocation() const {
  auto* list = dynamic_cast<XListBox*>(GetControl("LocList"));
  if (list == nullptr || list->GetSelected() == -1) return nullptr;
  return reinterpret_cast<VoiceLocation*>(list->GetItemData(list->GetSelected()));
}

void VoiceEditor::ShowLocation(const VoiceLocation* location) {
  if (XControl* name = GetControl("LocName")) name->SetCaption(location != nullptr ? location->mName.Text() : "");
  auto* tags = dynamic_cast<XDropList*>(GetControl("LocTag"));
  if (tags == nullptr) return;
  // The location's number is used as an index into the tag list, not as an item id. No location,
  // or a number beyond the list, leaves no tag selected.
  const int tag = location != nullptr ? location->mNumber : -1;
  if (tag >= 0 && tag < tags->GetCount())
    tags->SelectByIndex(tag);
  else
    tags->Select(-1);
}

void VoiceEditor::AddLocation() {
  if (gScene == nullptr) return;
  VisVector_cl floor(0.0f, 0.0f, 0.0f);
  // When the pick finds no floor, the location goes to the world origin, whatever the failed call
  // left in the variable.
  if (!PickFloorPoint(float(XGUI::GetScreenWidth()) / 2.0f, float(XGUI::GetScreenHeight()) / 2.0f, floor))
    floor = VisVector_cl(0.0f, 0.0f, 0.0f);
  // The scene files a location under the name it was made with: that name counts as taken.
  BLString name;
  // Keys are tested, not displayed names. If "Unnamed0" has been renamed to "Gate" it still holds
  // the key "Unnamed0", so the next new location becomes "Unnamed1".
  for (int i = 0;; ++i) {
    name = BLString::Printf("Unnamed%i", i);
    if (gScene->mVoiceLocations.Find(name) == nullptr) break;
  }
  gScene->AddVoiceLocation(name, floor, 0);
  VoiceLocation* location = gScene->GetVoiceLocation(name);
  if (location == nullptr) return;
  if (auto* list = dynamic_cast<XListBox*>(GetControl("LocList"))) {
    const int id = list->AddItem(location->mName.Text(), reinterpret_cast<intptr_t>(location));
    list->Select(id, 0);
  }
  ShowLocation(location);
  Refresh();
}

void VoiceEditor::RemoveSelectedLocation() {
  auto* list = dynamic_cast<XListBox*>(GetControl("LocList"));
  VoiceLocation* location = GetSelectedLocation();
  if (list == nullptr || location == nullptr || gScene == nullptr) return;
  // Searches by pointer because a renamed location's mName no longer equals its key; n->key is
  // what removes it. A pointer that is not in the map deletes nothing.
  for (auto* n = gScene->mVoiceLocations.First(); n != nullptr; n = gScene->mVoiceLocations.Next(n)) {
    if (n->value != location) continue;
    // The row goes first, while the selection still points at it, then the map entry, and the
    // object last, so neither list nor map keeps a dangling pointer.
    list->DeleteItem(list->GetSelected());
    if (XControl* name = GetControl("LocName")) name->SetCaption("");
    gScene->mVoiceLocations.Remove(n->key);
    delete location;
    // The loop must end here: n belonged to the entry just removed and cannot be used to step on.
    break;
  }
  Refresh();
}

// Returns true when the sender is one of the three location controls, even if nothing is selected
// and nothing changes. OnEvent calls it with a non-null sender, so a missing control never
// matches.
bool VoiceEditor::OnLocationChange(const XEvent& event) {
  XControl* sender = event.sender;
  auto* list = dynamic_cast<XListBox*>(GetControl("LocList"));
  if (sender == list && list != nullptr) {
    if (VoiceLocation* location = GetSelectedLocation()) {
      Editor::MoveCameraOver(location->mPosition.x, location->mPosition.y);
      ShowLocation(location);
    }
    return true;
  }
  if (sender == GetControl("LocName")) {
    VoiceLocation* location = GetSelectedLocation();
    if (location == nullptr) {
      if (!sender->GetCaption().IsEmpty()) sender->SetCaption("");
      return true;
    }
    // Only the displayed name changes; the scene's key stays as it was. The list needs no null
    // test below, since a selected location was found through it.
    location->mName = sender->GetCaption();
    list->SetItemText(list->GetSelected(), location->mName.Text());
    return true;
  }
  if (auto* tags = dynamic_cast<XDropList*>(GetControl("LocTag")); sender == tags && tags != nullptr) {
    VoiceLocation* location = GetSelectedLocation();
    if (location == nullptr || event.GetInt() == -1) return true;
    // The event carries an item id while the location stores the item's index, so the id is looked
    // up: an id found in the third row is stored as 2. An unknown id leaves the number unchanged.
    for (int i = 0; i < tags->GetCount(); ++i)
      if (tags->GetIdByIndex(i) == event.GetInt()) location->mNumber = i;
    Refresh();
    return true;
  }
  return false;
}

bool VoiceEditor::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  switch (event.type) {
    case XEV_CLICK:
      if (sender != nullptr && sender == GetControl("BtnOK")) {
        Close();
        return true;
      }
      if (sender != nullptr && sender == GetControl("LocAdd")) {
        AddLocation();
        return true;
      }
      if (sender != nullptr && sender == GetControl("LocRemove")) {
        RemoveSelectedLocation();
        return true;
      }
      // A click steps by 1 and a held button's repeat by 5. A click on "SetPos" is only claimed as
      // handled, as its down state is what IsPlacing reads.
      return OnStepper(sender, 1) || sender == GetControl("SetPos");
    case XEV_VALUE_CHANGED:  // a held button's repeat
      return OnStepper(sender, 5);
    case XEV_SELECT:  // a typed value
      if (sender == nullptr || gScene == nullptr) return false;
      if (OnLocationChange(event)) return true;
      if (sender == GetControl("Spacing")) {
        // Text that is not a number reads as 0, which SetSpacing raises to 1. An unchanged value
        // skips the rebuild of the overlay.
        const float typed = std::strtof(sender->GetCaption().Text(), nullptr);
        if (typed != gScene->mVoiceGridCell) SetSpacing(typed);
        return true;
      }
      if (sender == GetControl("SizeX") || sender == GetControl("SizeY")) {
        const int typed = std::clamp(int(std::strtol(sender->GetCaption().Text(), nullptr, 10)), 1, kMaxCells);
        if (sender == GetControl("SizeX") && typed != gScene->mVoiceGridColumns) SetColumns(typed);
        if (sender == GetControl("SizeY") && typed != gScene->mVoiceGridRows) SetRows(typed);
        return true;
      }
      return false;
    case XEV_CLOSE:
      Close();
      return true;
    default:
      return EditorTool::OnEvent(event);
  }
}
