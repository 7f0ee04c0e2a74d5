/*
 * Edits virtual objects through a dialog, with the list, the polygon editor and the undo history
 * kept in step. OnEvent sorts input into picks, outline edits, held height buttons, clicks and
 * changed values. mCurrent and mIndex, a row position that sorting can shift, hold the selection;
 * SelectObject finds it by pointer, SelectIndex by position. VirtualObjectCommand copies an
 * object's values when made, so alterations are recorded before they are applied. The command also
 * calls back into AddToList, SelectIndex and RemoveFromList when it is toggled, possibly while the
 * dialog is hidden.
 */
#include "editor/tools/virtualobjecttool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/picking.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "editor/tools/virtualobjectcommand.h"
#include "editor/undodialog.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/terrainmanager.h"

using namespace toolhelpers;

namespace {

constexpr const char* kNewName = "Freely accessible";

// Compares without regard to case and gives the first match, or -1 for none. The list must not be
// null.
int IndexOfText(const XListBox* list, const char* text) {
  for (int i = 0; i < list->GetCount(); ++i)
    if (SameNoCase(list->GetItemTextByIndex(i), text)) return i;
  return -1;
}

}  // namespace

VirtualObjectTool::VirtualObjectTool() : EditorTool("vobject.xml", "Virtual objects", Editor::kModeVirtualObjects, 27) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mClone = mDialog->GetControl("Clone");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("Objectlist"));
  mName = FreeEditBox(mDialog, "Objectname");
  mHeightPlus = mDialog->GetControl("Height+");
  mHeightMinus = mDialog->GetControl("Height-");
  mHeight = FreeEditBox(mDialog, "HeightEdit");
  mFootprint = dynamic_cast<XCheckBox*>(mDialog->GetControl("FootPrint"));
  mSnow = dynamic_cast<XCheckBox*>(mDialog->GetControl("SnowEffects"));
  mDust = dynamic_cast<XCheckBox*>(mDialog->GetControl("DustEffects"));
  mTerrains = dynamic_cast<XListBox*>(mDialog->GetControl("TerrainProperty"));
  mDustFiles = dynamic_cast<XDropList*>(mDialog->GetControl("DustEffectFile"));
  // Stays inactive until an object with dust effects is selected or its dust box is ticked.
  if (mDustFiles != nullptr) mDustFiles->Activate(false);
  FillTerrains();
  FillDustEffects();
  PlaceBottomLeft(mDialog);
}

VirtualObjectTool::~VirtualObjectTool() = default;

// The rows carry no data of their own; AddToList and FillControls find a terrain's row by its
// name.
void VirtualObjectTool::FillTerrains() {
  if (mTerrains == nullptr) return;
  mTerrains->Clear();
  TerrainManager* terrains = TerrainManager::GetInstance();
  if (terrains == nullptr) return;
  for (auto* n = terrains->GetTypes().First(); n != nullptr; n = terrains->GetTypes().Next(n))
    if (n->value != nullptr) mTerrains->AddItem(n->value->mName.Text(), 0);
}

void VirtualObjectTool::FillDustEffects() {
  if (mDustFiles == nullptr) return;
  mDustFiles->Clear();
  if (BLFileSystem* fs = BLFileSystem::GetInstance()) {
    if (BLFSFindHandle* find = fs->FindFirst(BLWString(u"mod:/Emitters/*.xml"), true)) {
      do {
        // In a do-while loop, continue jumps to the condition, so FindNext still moves on past a
        // directory.
        if (find->IsDirectory()) continue;
        std::string name = find->GetName().ToNarrow().Text();
        // The four characters from the first "." go.
        const size_t dot = name.find('.');
        // "dust.xml" becomes "dust"; a name without a dot is kept whole.
        if (dot != std::string::npos) name.erase(dot, 4);
        mDustFiles->AddItem(name.c_str(), 0);
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
  }
  mDustFiles->Sort(true);
}

// Where outlines overlap, the first object in the map's order wins.
EVirtualObject* VirtualObjectTool::ObjectAt(float x, float y) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value->GetPolygon().IsInside(x, y)) return n->value;
  return nullptr;
}

void VirtualObjectTool::Enter() {
  Show(true);
  // No object is bound here; the polygon editor gets its polygon when an object is selected.
  if (PolygonEditor* outliner = Outliner()) outliner->SetFixedHeight(true);
}

void VirtualObjectTool::Leave() {
  Show(false);
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetFixedHeight(false);
    outliner->Show(false);
    outliner->SetPolygon(nullptr);
  }
}

// AddItem gives an id, while this tool works with positions, so the new row is searched for and
// its index returned. That index holds only until the list is next sorted or changed. The terrain
// list is set to the object's terrain on the way.
int VirtualObjectTool::AddToList(EVirtualObject* object) {
  if (mList == nullptr || object == nullptr) return -1;
  if (mTerrains != nullptr) mTerrains->SelectByIndex(IndexOfText(mTerrains, object->GetTerrain().mName.Text()), 0);
  const int id = mList->AddItem(object->GetName().Text(), reinterpret_cast<intptr_t>(object));
  for (int i = 0; i < mList->GetCount(); ++i)
    if (mList->GetIdByIndex(i) == id) return i;
  return -1;
}

// Takes the object out of scene and list but does not delete it, so the caller must see to its
// ownership. VirtualObjectCommand takes it over before calling here.
void VirtualObjectTool::RemoveFromList(EVirtualObject* object) {
  if (object == nullptr) return;
  if (gScene != nullptr) gScene->RemoveActor(object);
  Forget(object);
}

void VirtualObjectTool::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_VIRTUAL) return;
  // Runs backwards so that a deletion does not shift the rows still to be checked.
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor != mCurrent) return;
  mCurrent = nullptr;
  mIndex = -1;
  if (mList != nullptr) mList->Select(-1, 0);
  if (mName != nullptr) mName->SetCaption("");
  if (mHeight != nullptr) mHeight->SetCaption("");
  // While this tool is hidden, the polygon editor may be serving another one and is left alone.
  if (IsShown()) ReleaseOutliner();
}

void VirtualObjectTool::FillControls() {
  if (mCurrent == nullptr) return;
  if (mName != nullptr) mName->SetCaption(mCurrent->GetName().Text());
  ShowNumber(mHeight, "%.f", double(mCurrent->mHeight));
  if (mFootprint != nullptr) mFootprint->SetChecked(mCurrent->mFootprints);
  if (mSnow != nullptr) mSnow->SetChecked(mCurrent->mSnowEffects);
  if (mDust != nullptr) mDust->SetChecked(mCurrent->mDustEffects);
  if (mDustFiles != nullptr) {
    // The stored file name is looked up among the rows' texts, and the list can be used only while
    // the object's dust effects are on.
    mDustFiles->Select(mDustFiles->FindItem(mCurrent->mDustEffectFile.Text()));
    mDustFiles->Activate(mCurrent->mDustEffects);
  }
  if (mTerrains != nullptr) mTerrains->SelectByIndex(IndexOfText(mTerrains, mCurrent->GetTerrain().mName.Text()), 0);
}

// Takes a row position, not an id. A negative index or a row without an object clears the
// selection and resets the controls that depend on it.
void VirtualObjectTool::SelectIndex(int index) {
  auto* object = mList != nullptr ? reinterpret_cast<EVirtualObject*>(mList->GetItemDataByIndex(index)) : nullptr;
  if (index < 0) object = nullptr;
  mCurrent = object;
  if (object != nullptr) {
    mList->SelectByIndex(index, 0);
    mIndex = index;
    // An undo or redo can bring an object back while another tool is in use, so its polygon is
    // bound only when this dialog is shown.
    if (IsShown())
      if (PolygonEditor* outliner = Outliner()) {
        outliner->SetPolygon(&object->GetPolygon());
        outliner->Show(true);
      }
    FillControls();
    return;
  }
  mIndex = -1;
  if (mList != nullptr) mList->Select(-1, 0);
  if (mHeight != nullptr) mHeight->SetCaption("");
  for (XCheckBox* box : {mFootprint, mSnow, mDust})
    if (box != nullptr) box->SetChecked(false);
  if (mTerrains != nullptr) mTerrains->Select(-1, 0);
  if (mDustFiles != nullptr) {
    mDustFiles->Select(-1);
    mDustFiles->Activate(false);
  }
  if (IsShown()) ReleaseOutliner();
}

// Finds the row by pointer, which makes it the call to use after a sort, when positions have
// moved. Null leaves the selection as it was.
void VirtualObjectTool::SelectObject(EVirtualObject* object) {
  if (object == nullptr || mList == nullptr) return;
  mCurrent = object;
  mList->SelectByData(reinterpret_cast<intptr_t>(object), 0);
  mIndex = mList->GetSelectedIndex();
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(&object->GetPolygon());
    outliner->Show(true);
  }
  FillControls();
}

// Drops the rows and the selection but deletes no object. Clearing mHeldRecorded lets the next
// held height button record a command of its own.
void VirtualObjectTool::Reset() {
  PolygonEditor* outliner = Outliner();
  if (mCurrent != nullptr && outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetPolygon())
    outliner->SetPolygon(nullptr);
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  mIndex = -1;
  mHeldRecorded = false;
}

// The command copies the object's state as it is made, so for kAlter this has to be called before
// the object is changed.
void VirtualObjectTool::Record(const char* name, EVirtualObject* object, int kind) {
  RecordCommand(new VirtualObjectCommand(name, object, kind));
}

// Records nothing itself; both callers do so first. The height stops at 1, so 1.5 with a delta of
// -1 becomes 1.
void VirtualObjectTool::AddHeight(float delta) {
  if (mCurrent == nullptr) return;
  mCurrent->SetHeight(std::max(1.0f, mCurrent->mHeight + delta));
  ShowNumber(mHeight, "%.f", double(mCurrent->mHeight));
}

bool VirtualObjectTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl floor(0.0f, 0.0f, 0.0f);
    if (!PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor)) floor = VisVector_cl(0.0f, 0.0f, 0.0f);
    // A miss keeps the current selection, and the click is used up either way.
    if (EVirtualObject* hit = ObjectAt(floor.x, floor.y)) SelectObject(hit);
    return true;
  }
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) {
    if (event.type == XEV_FRAME && mCurrent != nullptr) mCurrent->DrawEditor();
    PolygonEditor* outliner = Outliner();
    if (mCurrent != nullptr && outliner != nullptr && outliner->IsShown() && outliner->OnEvent(event)) return true;
  }
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    // The editor stays in the mode.
    Leave();
    return true;
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_VALUE_CHANGED) {
    if (mCurrent != nullptr && (event.sender == mHeightPlus || event.sender == mHeightMinus)) {
      // A held button can send many value events. Only the first records a command, so a single
      // undo goes back to the height before the hold; releasing the button clears the flag for the
      // next one.
      if (!mHeldRecorded) {
        Record("Alter Virtual Object", mCurrent, VirtualObjectCommand::kAlter);
        mHeldRecorded = true;
      }
      // Divided as integers before the conversion: 600 gives 2.0, and anything under 250 gives 0.
      const float step = float(event.GetInt() / 250);
      AddHeight(event.sender == mHeightPlus ? step : -step);
    }
    return true;
  }
  if (event.type == XEV_LEFT_UP) {
    // The release is used up only if it ended a recorded hold; otherwise it is left for others.
    if (!mHeldRecorded) return false;
    mHeldRecorded = false;
    return true;
  }
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool VirtualObjectTool::OnClick(XControl* sender) {
  if (sender == nullptr || gScene == nullptr) return true;
  if (sender == mNew) {
    EVirtualObject* object = gScene->CreateVirtualObject();
    if (object == nullptr) return true;
    object->SetName(BLString(kNewName).ToWide());
    mCurrent = object;
    // The returned position is ignored because the sort may move the row; SelectObject then sets
    // mIndex.
    AddToList(object);
    if (mList != nullptr) mList->Sort(true);
    SelectObject(object);
    // Recorded as kInScene because the object is already in the scene: undo takes it out and gives
    // it to the command, redo puts it back.
    Record("Add Virtual Object", object, VirtualObjectCommand::kInScene);
    return true;
  }
  if (mCurrent == nullptr) return true;
  if (sender == mClone) {
    EVirtualObject* source = mCurrent;
    EVirtualObject* object = gScene->CreateVirtualObject();
    if (object == nullptr) return true;
    object->SetPolygon(source->GetPolygon());
    object->SetTerrain(source->GetTerrain().mName);
    object->mFootprints = source->mFootprints;
    object->mSnowEffects = source->mSnowEffects;
    object->mDustEffects = source->mDustEffects;
    object->mDustEffectFile = source->mDustEffectFile;
    // "Pond" is cloned as "Pond_", and a clone of that clone is "Pond__".
    object->SetName(BLString::Printf("%s_", source->GetName().Text()).ToWide());
    object->SetHeight(source->mHeight);
    mCurrent = object;
    AddToList(object);
    if (mList != nullptr) mList->Sort(true);
    SelectObject(object);
    Record("Clone Virtual Object", object, VirtualObjectCommand::kInScene);
  } else if (sender == mDelete) {
    if (mIndex == -1) return true;
    EVirtualObject* object = mCurrent;
    // The command owns the object from here.
    Record("Delete Virtual Object", object, VirtualObjectCommand::kOutOfScene);
    // Through Forget this also clears the selection and releases the polygon editor. The object
    // itself lives on in the command, so undo can bring it back.
    RemoveFromList(object);
    mCurrent = nullptr;
  } else if (sender == mHeightPlus || sender == mHeightMinus) {
    // Each click makes its own command, unlike a held button, whose steps share one.
    Record("Alter Virtual Object", mCurrent, VirtualObjectCommand::kAlter);
    AddHeight(sender == mHeightPlus ? 1.0f : -1.0f);
  } else if (sender == mFootprint || sender == mSnow || sender == mDust) {
    Record("Alter Virtual Object", mCurrent, VirtualObjectCommand::kAlter);
    // The cast holds because the sender equals one of three pointers that are already of type
    // XCheckBox.
    const bool on = static_cast<XCheckBox*>(sender)->IsChecked();
    if (sender == mFootprint) mCurrent->mFootprints = on;
    if (sender == mSnow) mCurrent->mSnowEffects = on;
    if (sender == mDust) {
      mCurrent->mDustEffects = on;
      if (mDustFiles != nullptr) mDustFiles->Activate(on);
    }
  }
  return true;
}

bool VirtualObjectTool::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mList) {
    // The position is read from the list, as the event's number is an id. If either is -1, the
    // selection is cleared.
    SelectIndex(mList->GetSelectedIndex() != -1 && event.GetInt() != -1 ? mList->GetSelectedIndex() : -1);
  } else if (sender == mName) {
    // mIndex differs from -1 only if a list exists, so mList needs no test of its own here.
    if (mCurrent != nullptr && mIndex != -1) {
      const BLString text = mName->GetText();
      mCurrent->SetName(text.ToWide());
      mList->SetItemTextByIndex(mIndex, text.Text());
      mList->Sort(true);
      // The sort may have moved the row, leaving mIndex at the old position; this finds the row
      // again and sets mIndex anew.
      SelectObject(mCurrent);
    }
  } else if (sender == mHeight) {
    if (mCurrent != nullptr) {
      Record("Alter Virtual Object", mCurrent, VirtualObjectCommand::kAlter);
      // Text that is no number reads as 0 and is raised to 1.
      mCurrent->SetHeight(std::max(1.0f, float(std::atof(mHeight->GetText().Text()))));
    }
  } else if (sender == mTerrains) {
    // The terrain is not among the values VirtualObjectCommand saves, so no command is recorded
    // for it.
    if (mCurrent != nullptr && event.GetInt() != -1 && mTerrains->GetItemText(event.GetInt()) != nullptr) {
      mCurrent->SetTerrain(BLString(mTerrains->GetItemText(event.GetInt())));
      mCurrent->Refresh();
    }
  } else if (sender == mDustFiles) {
    if (mCurrent != nullptr && event.GetInt() != -1 && mDustFiles->GetItemText(event.GetInt()) != nullptr) {
      // Stored as the row shows it, without the extension, so FillControls can find the same row
      // again.
      mCurrent->mDustEffectFile = BLString(mDustFiles->GetItemText(event.GetInt()));
      mCurrent->Refresh();
    }
  }
  return true;
}
