/*
 * Keeps the polygon list, the sound list, the name box and the polygon outliner in step with one
 * selected ambient polygon. OnEvent handles closing and shift-clicks itself, offers desktop events
 * to the outliner while a polygon is selected, and passes the remaining clicks and selections to
 * OnClick and OnChange. List entries carry raw polygon pointers as their data, so an entry has to
 * go before its polygon is deleted. The sound limit is counted on the scene's polygons, not on the
 * list.
 */
#include "editor/tools/ambientpolygoneditor.h"

#include <set>
#include <string>
#include <vector>

#include "app/picking.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/polygoneditor.h"
#include "editor/tools/toolhelpers.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/ambientpolygon.h"
#include "world/escene.h"

using namespace toolhelpers;

namespace {

constexpr int kSoundFlags = 16;

}  // namespace

AmbientPolygonEditor::AmbientPolygonEditor()
    : EditorTool("ambientpoly.xml", "AmbientPolygons", Editor::kModeAmbientPolygons, 27),
      mSoundSlot(std::make_unique<ASampleSlot>()) {
  if (mDialog != nullptr) {
    mNew = mDialog->GetControl("New");
    mDelete = mDialog->GetControl("Delete");
    mList = dynamic_cast<XListBox*>(mDialog->GetControl("AmbientPolylist"));
    mSounds = dynamic_cast<XDropList*>(mDialog->GetControl("AmbientSound"));
    mName = dynamic_cast<XEditBox*>(mDialog->GetControl("Name"));
    mWarning = dynamic_cast<XLabel*>(mDialog->GetControl("Warning"));
    mRecalc = mDialog->GetControl("Recalc");
    mPlay = mDialog->GetControl("Play");
    mStop = mDialog->GetControl("Stop");
    PlaceBottomLeft(mDialog);
  }
  if (mName != nullptr) mName->SetFreeInput(true);
  RefreshSoundList();
}

AmbientPolygonEditor::~AmbientPolygonEditor() = default;

void AmbientPolygonEditor::RefreshSoundList() {
  if (mSounds == nullptr) return;
  FillWithFileNames(mSounds, u"mod:/Audio/Ambient/*.wav");
  // The entries are new, so Select runs again to find the selected polygon's sound among them.
  if (mSelected != nullptr) Select(mSelected);
}

bool AmbientPolygonEditor::IsWithinSoundLimit() {
  if (gScene == nullptr) return true;
  // The set drops repeated names, so many polygons sharing one sound count once. 31 distinct names
  // give true, 32 give false.
  std::set<std::string> names;
  for (auto* n = gScene->mAmbientPolygons.First(); n != nullptr; n = gScene->mAmbientPolygons.Next(n))
    names.insert(Folded(n->value->mSoundName.ToNarrow().Text()));
  return int(names.size()) < kMaxSounds;
}

AmbientPolygon* AmbientPolygonEditor::PolygonAt(float x, float y) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mAmbientPolygons.First(); n != nullptr; n = gScene->mAmbientPolygons.Next(n))
    if (n->value->mPolygon->IsInside(x, y)) return n->value;
  return nullptr;
}

void AmbientPolygonEditor::ShowWarning(bool limitReached) {
  if (mWarning != nullptr) mWarning->SetCaption(limitReached ? kLimitWarning : "");
}

void AmbientPolygonEditor::Enter() {
  Show(true);
  // Leave clears this pointer again, so the outliner holds it only while the mode is active.
  if (PolygonEditor* outliner = Outliner()) outliner->listener = this;
  ShowWarning(!IsWithinSoundLimit());
}

void AmbientPolygonEditor::Leave() {
  Show(false);
  // Only the outliner lets go of the outline here; mSelected and the list keep their state for the
  // next Enter.
  if (PolygonEditor* outliner = Outliner()) {
    outliner->listener = nullptr;
    outliner->Show(false);
    outliner->SetPolygon(nullptr);
    outliner->floorPick = false;
  }
  if (ASample* sample = mSoundSlot->GetSample(); sample != nullptr && sample->IsPlaying()) sample->Stop();
}

void AmbientPolygonEditor::AddToList(AmbientPolygon* polygon) {
  if (mList == nullptr || polygon == nullptr) return;
  mList->AddItem(polygon->GetName().Text(), reinterpret_cast<intptr_t>(polygon));
}

void AmbientPolygonEditor::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_AMBIENTPOLYGON) return;
  // Walks from the last entry to the first, because a deletion shifts only the entries behind it,
  // which were already looked at. Lookup goes by index but DeleteItem takes an id, hence the
  // conversion.
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mSelected) {
    PolygonEditor* outliner = Outliner();
    // The outliner is released only if it holds this polygon's outline. The test reads
    // mSelected->mPolygon, so Forget must be called while the actor still exists.
    if (outliner != nullptr && outliner->GetPolygon() == mSelected->mPolygon) ReleaseOutliner();
    mSelected = nullptr;
    mSelectedPosition = -1;
  }
}

void AmbientPolygonEditor::Clear() {
  PolygonEditor* outliner = Outliner();
  // Reads through mSelected, so Clear has to run before the world's polygons are destroyed.
  if (mSelected != nullptr && outliner != nullptr && outliner->GetPolygon() == mSelected->mPolygon)
    outliner->SetPolygon(nullptr);
  mSelected = nullptr;
  if (mList != nullptr) mList->Clear();
  mSelectedPosition = -1;
}

// Makes the polygon current and brings list, outliner, sound and name into line with it. Null only
// drops the selection and leaves the controls as they are.
void AmbientPolygonEditor::Select(AmbientPolygon* polygon) {
  mSelected = polygon;
  if (polygon == nullptr) return;
  if (mList != nullptr && mList->GetCount() > 0) {
    // The last index is the fallback when no entry carries this polygon: with 4 entries and no
    // match the position becomes 3.
    mSelectedPosition = mList->GetCount() - 1;
    for (int i = 0; i < mList->GetCount(); ++i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(polygon)) {
        mSelectedPosition = i;
        break;
      }
    mList->SelectByIndex(mSelectedPosition, 0);
  }
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(polygon->mPolygon);
    outliner->Show(true);
  }
  if (mSounds != nullptr) {
    // A sound name the list does not hold selects nothing.
    int found = -1;
    const BLString sound = polygon->mSoundName.ToNarrow();
    for (int i = 0; i < mSounds->GetCount() && found < 0; ++i)
      if (SameNoCase(mSounds->GetItemTextByIndex(i), sound.Text())) found = i;
    mSounds->SelectByIndex(found);
  }
  if (mName != nullptr) mName->SetCaption(polygon->GetName().Text());
}

bool AmbientPolygonEditor::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  // Taken before the outliner sees the event, so a shift-click picks a polygon and does not edit
  // the current outline. A click that hits no polygon keeps the selection.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl floor;
    if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor))
      if (AmbientPolygon* hit = PolygonAt(floor.x, floor.y)) Select(hit);
    return true;
  }
  PolygonEditor* outliner = Outliner();
  if (event.sender == XGUI::GetDesktop() && mSelected != nullptr && outliner != nullptr && outliner->IsShown() &&
      outliner->OnEvent(event))
    return true;
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool AmbientPolygonEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return true;
  if (sender == mNew) {
    // Checked before anything is created, so a refusal leaves scene and list untouched.
    if (!IsWithinSoundLimit()) {
      ShowWarning(true);
      return true;
    }
    ShowWarning(false);
    AmbientPolygon* polygon = gScene != nullptr ? gScene->CreateAmbientPolygon() : nullptr;
    if (polygon == nullptr) return true;
    AddToList(polygon);
    // Sorting must come before Select, which stores the entry's index; sorting afterwards could
    // leave mSelectedPosition on another polygon.
    if (mList != nullptr) mList->Sort(true);
    Select(polygon);
  } else if (sender == mDelete) {
    if (mSelected != nullptr && mList != nullptr && mList->GetSelected() != -1) {
      // The pointer is kept in a local while selection, outliner and list entry let go of the
      // polygon. Only then is it removed from the scene and deleted, so none of them is left
      // pointing at freed memory.
      AmbientPolygon* removed = mSelected;
      const int entry = mList->GetSelected();
      mSelected = nullptr;
      mSelectedPosition = -1;
      ReleaseOutliner();
      mList->DeleteItem(entry);
      // The scene keeps what it removes while the editor runs: the tool deletes it.
      if (gScene != nullptr) gScene->RemoveActor(removed);
      delete removed;
    }
    if (IsWithinSoundLimit()) ShowWarning(false);
  } else if (sender == mRecalc) {
    if (gScene != nullptr) gScene->RebuildAmbientSounds();
  } else if (sender == mPlay) {
    // The old sample is stopped before LoadSample puts another one into the same slot.
    if (ASample* sample = mSoundSlot->GetSample(); sample != nullptr && sample->IsPlaying()) sample->Stop();
    if (mSounds != nullptr && mSounds->GetSelected() != -1) {
      const BLWString file =
          BLWString(u"mod:/Audio/Ambient/") + BLString(mSounds->GetItemText(mSounds->GetSelected())).ToWide();
      if (mSoundSlot->LoadSample(file, kSoundFlags) && mSoundSlot->GetSample() != nullptr)
        mSoundSlot->GetSample()->Play(true);
      else
        LogPrintf("Couldnt reference sound %S", file.c_str());
    }
  } else if (sender == mStop) {
    if (ASample* sample = mSoundSlot->GetSample(); sample != nullptr && sample->IsPlaying()) sample->Stop();
  }
  return true;
}

bool AmbientPolygonEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    if (event.GetInt() != -1) {
      auto* polygon = reinterpret_cast<AmbientPolygon*>(mList->GetItemData(event.GetInt()));
      if (polygon != nullptr) Select(polygon);
    } else if (mName != nullptr) {
      mName->SetCaption("");
    }
  } else if (sender == mSounds) {
    if (event.GetInt() != -1 && mSelected != nullptr) {
      // The limit is counted from the scene, so the new name is assigned first and taken back if
      // the count is too high. With 31 names in use, choosing a new one gives 32 and is refused if
      // another polygon still uses the old name; if none does, the count stays 31 and the change
      // holds. After a refusal Select puts the drop list back on the old sound.
      const BLWString previous = mSelected->mSoundName;
      const char* text = mSounds->GetItemText(event.GetInt());
      mSelected->mSoundName = BLString(text != nullptr ? text : "").ToWide();
      if (IsWithinSoundLimit()) {
        ShowWarning(false);
      } else {
        ShowWarning(true);
        mSelected->mSoundName = previous;
        Select(mSelected);
      }
    }
  } else if (sender == mName) {
    if (mSelected != nullptr) {
      const BLString text = mName->GetText();
      mSelected->SetName(text.ToWide());
      // The list is not sorted again after a rename, so mSelectedPosition stays valid.
      if (mList != nullptr && mSelectedPosition >= 0) mList->SetItemTextByIndex(mSelectedPosition, text.Text());
      Select(mSelected);
    }
  }
  return true;
}
