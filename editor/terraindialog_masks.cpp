// TerrainDialog: the masks and the "Masks" dialog.
#include <new>

#include "editor/editor.h"
#include "editor/terraindialog.h"
#include "editor/terrainmask.h"
#include "editor/terrainmaskcommand.h"
#include "editor/tools/polygoneditor.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/escene.h"

namespace {

// Null without an editor, so callers test the result first.
PolygonEditor* MaskPolygonEditor() { return gEditor != nullptr ? gEditor->GetPolygonEditor() : nullptr; }

void GreyPolygon(Polygon* polygon) {
  if (polygon != nullptr) polygon->SetColor(128, 128, 128);
}

}  // namespace

bool TerrainDialog::IsMasksDown() const { return mMasksButton != nullptr && mMasksButton->GetDown() != 0; }

// Takes the polygon editor's listener slot, opens both windows and greys every outline;
// EditMaskPolygon then turns the chosen one yellow. HideMasks is the counterpart and leaves the
// outlines white.
void TerrainDialog::ShowMasks() {
  if (PolygonEditor* editor = MaskPolygonEditor()) {
    editor->listener = this;
    editor->Show(true);
  }
  if (mMasksDialog != nullptr && mMasksDialog->GetWindow() != nullptr) mMasksDialog->GetWindow()->Show(true);
  for (auto& [id, mask] : mMasks) mask->worldPolygon.SetColor(128, 128, 128);
  UpdateCursor();
}

void TerrainDialog::HideMasks() {
  if (PolygonEditor* editor = MaskPolygonEditor()) {
    // The slot is cleared only while it still holds this dialog, so a listener set by another
    // owner in the meantime survives.
    if (editor->listener == this) editor->listener = nullptr;
    editor->Show(false);
  }
  if (mMasksDialog != nullptr && mMasksDialog->GetWindow() != nullptr) mMasksDialog->GetWindow()->Show(false);
  for (auto& [id, mask] : mMasks) mask->worldPolygon.SetColor(255, 255, 255);
  UpdateCursor();
}

// Hands one mask's outline to the polygon editor, or none for null. The outline edited so far
// turns grey first, so it must still be alive here: a mask has to leave the editor through
// SetPolygon(nullptr) before it is deleted.
void TerrainDialog::EditMaskPolygon(TerrainMask* mask) {
  PolygonEditor* editor = MaskPolygonEditor();
  if (editor == nullptr) return;
  GreyPolygon(editor->GetPolygon());
  editor->SetPolygon(mask != nullptr ? &mask->worldPolygon : nullptr);
  if (mask != nullptr) mask->worldPolygon.SetColor(255, 255, 0);
}

// Files the mask in mMasks under the id the list box gives back, so a relisted mask may get
// another id than before. Without a list box the id is -1. An id already taken keeps its first
// mask.
void TerrainDialog::ListMask(TerrainMask* mask) {
  mask->entryId = mMaskList != nullptr ? mMaskList->AddItem(mask->name.Text(), reinterpret_cast<intptr_t>(mask)) : -1;
  if (mMaskList != nullptr) mMaskList->Select(mask->entryId, 0);
  if (mMasks.count(mask->entryId) == 0) mMasks[mask->entryId] = mask;
}

// An empty name becomes "Unnamed", and that text goes back into the edit box. The toggles are set
// to a new mask's defaults, active and not exclude.
TerrainMask* TerrainDialog::CreateMask() {
  auto* mask = new TerrainMask();
  const BLString typed = mMaskName != nullptr ? mMaskName->GetCaption() : BLString();
  mask->name = typed.IsEmpty() ? BLString("Unnamed") : typed;
  EditMaskPolygon(mask);
  ListMask(mask);
  if (mMaskName != nullptr) mMaskName->SetCaption(mask->name.Text());
  if (mActive != nullptr) mActive->SetDown(1);
  if (mExclude != nullptr) mExclude->SetDown(0);
  return mask;
}

// Unlists the mask without deleting it, because TerrainMaskCommand calls this and keeps the
// pointer. The last remaining entry is then selected and its outline goes into the polygon editor.
void TerrainDialog::RemoveMask(TerrainMask* mask) {
  if (mask == nullptr) return;
  auto it = mMasks.find(mask->entryId);
  // The pointer is compared as well as the id, since ListMask leaves another mask in place when
  // the id is already taken.
  if (it != mMasks.end() && it->second == mask) mMasks.erase(it);
  if (mMaskList != nullptr) mMaskList->DeleteItem(mask->entryId);
  if (PolygonEditor* editor = MaskPolygonEditor()) editor->SetPolygon(nullptr);
  if (mMaskList == nullptr) return;
  mMaskList->SelectByIndex(mMaskList->GetCount() - 1, 0);
  const int selected = mMaskList->GetSelected();
  if (selected < 0) return;
  if (mMaskName != nullptr) mMaskName->SetCaption(mMaskList->GetItemText(selected));
  auto found = mMasks.find(selected);
  if (found != mMasks.end()) EditMaskPolygon(found->second);
}

void TerrainDialog::RelistMask(TerrainMask* mask) {
  if (mask == nullptr) return;
  EditMaskPolygon(mask);
  ListMask(mask);
}

TerrainMask* TerrainDialog::GetSelectedMask() const {
  if (mMaskList == nullptr) return nullptr;
  auto it = mMasks.find(mMaskList->GetSelected());
  return it != mMasks.end() ? it->second : nullptr;
}

// Decides whether the brush may change one cell. An active include mask that contains the cell
// wins at once, even over an exclude mask around the same cell. Otherwise the cell is paintable if
// no mask is active, or if there are active exclude masks and it lies in none of them. With one
// include and one exclude mask, a cell outside both is therefore paintable; with the include mask
// alone it is not.
bool TerrainDialog::IsPaintable(int column, int row) {
  if (mMasks.empty()) return true;
  const int w = gScene != nullptr ? gScene->mColorMapWidth : 0, h = gScene != nullptr ? gScene->mColorMapHeight : 0;
  bool anyActive = false, anyExclude = false, inExclude = false;
  for (auto& [id, mask] : mMasks) {
    if (!mask->active) continue;
    anyActive = true;
    const bool inside = mask->ContainsCell(column, row, w, h);
    if (!mask->exclude && inside) return true;
    if (mask->exclude) {
      anyExclude = true;
      inExclude = inExclude || inside;
    }
  }
  return !anyActive || (anyExclude && !inExclude);
}

void TerrainDialog::DrawMasks() const {
  for (const auto& [id, mask] : mMasks) mask->worldPolygon.Draw(true);
}

bool TerrainDialog::OnMasksEvent(const XEvent& event) {
  XControl* sender = event.sender;
  // The polygon editor's word that its polygon changed.
  PolygonEditor* editor = MaskPolygonEditor();
  if (event.type == XEV_SELECT && editor != nullptr && editor->GetDialog() != nullptr && sender != nullptr &&
      sender == editor->GetDialog()->GetWindow()) {
    // The outline is matched to its mask by address. This rebuild also starts the refresh in
    // ContainsCell, which does nothing while mConverted is still -1.
    for (auto& [id, mask] : mMasks)
      if (&mask->worldPolygon == editor->GetPolygon()) {
        mask->RebuildCells(gScene != nullptr ? gScene->mColorMapWidth : 0, gScene != nullptr ? gScene->mColorMapHeight : 0);
        return true;
      }
    return false;
  }
  if (sender == nullptr) return false;
  if (event.type == XEV_SELECT && sender == mMaskList) {
    // The event's integer is the list entry's id. The name box and toggles are loaded from the
    // mask found, so later clicks on them start from its real state.
    auto it = mMasks.find(event.GetInt());
    if (it == mMasks.end()) return true;
    TerrainMask* mask = it->second;
    EditMaskPolygon(mask);
    if (mMaskName != nullptr) mMaskName->SetCaption(mask->name.Text());
    if (mActive != nullptr) mActive->SetDown(mask->active ? 1 : 0);
    if (mExclude != nullptr) mExclude->SetDown(mask->exclude ? 1 : 0);
    return true;
  }
  if (event.type == XEV_SELECT && sender == mMaskName) {
    // mMaskList needs no test of its own here, since GetSelectedMask returns null without it.
    if (TerrainMask* mask = GetSelectedMask()) {
      mask->name = mMaskName->GetCaption();
      mMaskList->SetItemText(mask->entryId, mask->name.Text());
    }
    return true;
  }
  if (event.type != XEV_CLICK) return false;
  if (sender == mNewMask) {
    TerrainMask* mask = CreateMask();
    // The mask is already listed, so the command does not own it until an undo takes it off the
    // list.
    if (gEditor != nullptr) gEditor->RecordUndo(new (std::nothrow) TerrainMaskCommand(*this, mask, false));
    return true;
  }
  if (sender == mActive || sender == mExclude) {
    if (TerrainMask* mask = GetSelectedMask()) {
      const bool down = static_cast<XToggleButton*>(sender)->GetDown() != 0;
      (sender == mActive ? mask->active : mask->exclude) = down;
    }
    return true;
  }
  if (sender == mGotoMask) {
    if (TerrainMask* mask = GetSelectedMask()) {
      const VisVector_cl centre = mask->worldPolygon.GetCenter();
      Editor::MoveCameraOver(centre.x, centre.y);
    }
    return true;
  }
  if (sender == mDeleteMask) {
    TerrainMask* mask = GetSelectedMask();
    if (mask == nullptr) return true;
    // The editor must drop this mask's outline before the mask can be freed, while another mask's
    // outline may stay in it.
    const bool edited = editor != nullptr && editor->GetPolygon() == &mask->worldPolygon;
    // With removed set, the command owns the mask from here on. The last branch below relies on
    // that: deleting the unrecorded command deletes the mask too.
    auto* command = new (std::nothrow) TerrainMaskCommand(*this, mask, true);
    mMasks.erase(mask->entryId);
    if (mMaskList != nullptr) mMaskList->DeleteItem(mask->entryId);
    if (edited) editor->SetPolygon(nullptr);
    // Without a command the mask goes at once.
    if (command == nullptr) delete mask;
    else if (gEditor != nullptr) gEditor->RecordUndo(command);
    else delete command;
    return true;
  }
  return false;
}
