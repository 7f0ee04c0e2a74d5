/*
 * Runs the dialog and the 3-D view's mouse handling for editing the scene's spawn points. Events
 * enter at OnEvent, which serves desktop clicks and drags itself and passes the rest to the object
 * cells, OnClick or OnChange. These write straight into the current point, and a change of its
 * values that can be undone is recorded before the write. Select loads the controls from a point
 * through the Fill methods, which read mCurrent. List rows carry raw pointers to points, paths and
 * prototypes, so they have to be rebuilt when the scene's contents change.
 */
#include "editor/tools/spawnpointeditor.h"

#include <cstdint>
#include <cstdlib>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/spawnpointcommand.h"
#include "editor/tools/toolhelpers.h"
#include "engine/core/visglobals.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlayout.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/eprototypemanager.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/prototype.h"

using namespace toolhelpers;

namespace {

// The index is the spawn type number: Select uses it to pick the radio button and OnClick stores
// it back.
constexpr const char* kSpawnTypeNames[3] = {"Person", "Vehicle", "Object"};
constexpr int kProbabilityColumn = 1, kRemoveColumn = 2;

// The floor point under a screen position; the origin when nothing is hit.
VisVector_cl FloorOrOrigin(float x, float y) {
  VisVector_cl floor(0.0f, 0.0f, 0.0f);
  // The reset drops whatever a failed pick may have written.
  if (!PickFloorPoint(x, y, floor)) floor = VisVector_cl(0.0f, 0.0f, 0.0f);
  return floor;
}

// Text that does not start with a number gives 0, as atof defines.
float NumberOf(const XControl* box) { return static_cast<float>(std::atof(box->GetCaption().Text())); }

}  // namespace

SpawnPointEditor::SpawnPointEditor() : EditorTool("spawn.xml", "Spawns", Editor::kModeSpawnPoints, 19) {
  if (mDialog == nullptr) return;
  // A control that is absent or of another class comes out of the cast as null, which is why the
  // later methods test these pointers before use.
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("SpawnList"));
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mAdd = mDialog->GetControl("AddObj");
  mGoto = mDialog->GetControl("Goto");
  mName = FreeEditBox(mDialog, "SpawnName");
  mType = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Type"));
  if (mType != nullptr)
    for (int i = 0; i < 3; ++i) mTypeButtons[i] = mType->AddButton(kSpawnTypeNames[i]);
  mTargetPath = dynamic_cast<XDropList*>(mDialog->GetControl("targetpath"));
  mEscapePath = dynamic_cast<XDropList*>(mDialog->GetControl("escapepath"));
  mOnPath = dynamic_cast<XCheckBox*>(mDialog->GetControl("OnPath"));
  mGroup = dynamic_cast<XDropList*>(mDialog->GetControl("Group"));
  mPrototype = dynamic_cast<XDropList*>(mDialog->GetControl("Object"));
  mObjects = dynamic_cast<XColumnList*>(mDialog->GetControl("SpawnObjs"));
  if (mObjects != nullptr) {
    mObjects->SetColumn(0, 0.0f, XColumnLayout::kLabel, "Object");
    mObjects->SetColumn(kProbabilityColumn, 0.5f, XColumnLayout::kEditBox, "Probability");
    mObjects->SetColumn(kRemoveColumn, 0.9f, XColumnLayout::kButton, "x");
  }
  mInterval = dynamic_cast<XEditBox*>(mDialog->GetControl("Interval"));
  mVariation = dynamic_cast<XEditBox*>(mDialog->GetControl("TimeVar"));
  mSpeed = dynamic_cast<XEditBox*>(mDialog->GetControl("Speed"));
  mEnabled = dynamic_cast<XCheckBox*>(mDialog->GetControl("Enabled"));
  mBehaviour = dynamic_cast<XDropList*>(mDialog->GetControl("CivilianBehaviour"));
}

SpawnPointEditor::~SpawnPointEditor() = default;

// Maps the spawn type to the prototype manager's category. The group and prototype lists both ask
// with this number, so they show the same category.
int SpawnPointEditor::CategoryOf(int spawnType) {
  switch (spawnType) {
    case ESpawnPoint::kPerson: return 1;
    case ESpawnPoint::kVehicle: return 3;
    default: return 0;
  }
}

// Returns the first hit in scene order, not the nearest, when circles overlap. The horizontal test
// ignores height and excludes the rim; the other measures in three dimensions and includes it.
// With radius 100, a point level with the centre and 60 and 80 units off lies exactly 100 away, so
// only the second test finds it.
ESpawnPoint* SpawnPointEditor::FindAt(const VisVector_cl& point, bool horizontal) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n)) {
    ESpawnPoint* spawn = n->value;
    if (spawn == nullptr) continue;
    VisVector_cl d = spawn->mPosition - point;
    if (horizontal) {
      d.z = 0.0f;
      if (d.GetLength() < spawn->mRadius) return spawn;
    } else if (d.GetLength() <= spawn->mRadius) {
      return spawn;
    }
  }
  return nullptr;
}

void SpawnPointEditor::Enter() {
  Show(true);
  RebuildList();
}

void SpawnPointEditor::Leave() {
  // mCurrent is null after this, so the next Enter falls to the first row unless a point was
  // selected meanwhile.
  Select(nullptr);
  Show(false);
}

// Drops the pointers without reading the points they lead to, and cancels a pending refill of the
// object list.
void SpawnPointEditor::Reset() {
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  if (mObjects != nullptr) mObjects->Clear();
  mObjectListStale = false;
}

void SpawnPointEditor::Forget(EActor* actor) {
  // Only the address is compared, and Select(nullptr) does not read the old point.
  if (actor != nullptr && actor == mCurrent) Select(nullptr);
}

// Call this before the change: the command copies the point's values when it is constructed, and
// undo brings those back.
void SpawnPointEditor::Record(const char* name) {
  if (mCurrent == nullptr) return;
  RecordCommand(new SpawnPointCommand(name, mCurrent, SpawnPointCommand::kChanged));
}

// Null clears the selection, the name and the object list and leaves the number boxes as they are;
// OnClick and OnChange refuse to edit values without a current point.
void SpawnPointEditor::Select(ESpawnPoint* point) {
  if (point == nullptr) {
    if (mList != nullptr) mList->Select(-1, 0);
    if (mName != nullptr) mName->SetCaption("");
    if (mObjects != nullptr) mObjects->Clear();
    if (mBehaviour != nullptr) mBehaviour->Activate(false);
    mCurrent = nullptr;
    return;
  }
  // A point without a row clears the list selection, which RebuildList takes as the sign to choose
  // another.
  if (mList != nullptr && !mList->SelectByData(reinterpret_cast<intptr_t>(point), 0)) mList->Select(-1, 0);
  // Set before the Fill methods run, since they take their data from mCurrent.
  mCurrent = point;
  FillObjectList();
  if (mName != nullptr) mName->SetCaption(point->GetName().Text());
  // Rounds to one decimal, so 2.34 shows as 2.3. Editing the box later stores what its text says.
  auto show = [](XControl* box, float value) {
    if (box != nullptr) box->SetCaption(BLString::Printf("%.1f", double(value)).Text());
  };
  show(mInterval, point->mInterval);
  show(mVariation, point->mIntervalVariation);
  show(mSpeed, point->mSpeed);
  FillPathLists();
  // A type outside 0 to 2 has no button and leaves the radio group as it was.
  if (mType != nullptr && point->mSpawnType >= 0 && point->mSpawnType < 3) mType->Select(mTypeButtons[point->mSpawnType]);
  if (mOnPath != nullptr) mOnPath->SetChecked(point->mSpawnOnPath);
  if (mEnabled != nullptr) mEnabled->SetChecked(point->IsEnabled());
  FillGroupList();
  if (mBehaviour != nullptr) {
    // The stored behaviour is a position in the drop list, so it is checked against the count
    // first.
    if (point->mCivilianBehaviour >= 0 && point->mCivilianBehaviour < mBehaviour->GetCount())
      mBehaviour->SelectByIndex(point->mCivilianBehaviour);
    if (point->mSpawnType == ESpawnPoint::kPerson) mBehaviour->Activate(true);
  }
}

// Fills the list from the scene and selects the current point again. If that finds no row, because
// there is no current point or it has left the scene, the first row after sorting becomes current,
// or none in an empty list. Callers that want a certain point therefore select it after the
// rebuild.
void SpawnPointEditor::RebuildList() {
  if (mList == nullptr) return;
  mList->Clear();
  if (gScene != nullptr)
    for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n))
      if (n->value != nullptr) mList->AddItem(n->value->GetName().Text(), reinterpret_cast<intptr_t>(n->value));
  mList->Sort(true);
  // Select reads the point's values, so mCurrent has to be null or a living point here, even if it
  // is out of the scene.
  Select(mCurrent);
  if (mList->GetSelected() == -1)
    Select(mList->GetCount() > 0 ? reinterpret_cast<ESpawnPoint*>(mList->GetItemDataByIndex(0)) : nullptr);
}

void SpawnPointEditor::FillObjectList() {
  if (mObjects == nullptr) return;
  mObjects->Clear();
  if (mCurrent == nullptr) return;
  // The rows follow the order of the entries, because OnObjectCell takes the row number as the
  // entry index.
  for (int i = 0; i < mCurrent->Entries().GetCount(); ++i) {
    const SpawnEntry& entry = mCurrent->Entries()[i];
    XColumnListRow* row = mObjects->FindRow(mObjects->AddRow());
    if (row == nullptr) continue;
    if (XControl* cell = row->GetCell(0))
      cell->SetCaption(entry.prototype != nullptr ? entry.prototype->GetName().ToNarrow().Text() : "");
    if (XControl* cell = row->GetCell(kProbabilityColumn))
      cell->SetCaption(BLString::Printf("%.2f", double(entry.weight)).Text());
    if (XControl* cell = row->GetCell(kRemoveColumn)) cell->SetCaption("x");
  }
}

void SpawnPointEditor::FillGroupList() {
  if (mGroup == nullptr) return;
  mGroup->Clear();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  // With no current point the vehicle category is used.
  const int category = CategoryOf(mCurrent != nullptr ? mCurrent->mSpawnType : ESpawnPoint::kVehicle);
  if (prototypes != nullptr)
    for (int i = 0; i < prototypes->GetNumFolders(category); ++i)
      mGroup->AddItem(prototypes->GetFolderName(category, i).ToNarrow().Text(), 0);
  if (mGroup->GetCount() > 0) mGroup->SelectByIndex(0);
  // The prototypes depend on the group just selected, so they are filled last.
  FillPrototypeList();
}

void SpawnPointEditor::FillPrototypeList() {
  if (mPrototype == nullptr) return;
  mPrototype->Clear();
  const int selected = mGroup != nullptr ? mGroup->GetSelected() : -1;
  const char* folder = selected != -1 ? mGroup->GetItemText(selected) : nullptr;
  // No group, or one with an empty name, leaves nothing to look up: the list stays empty and
  // inactive.
  if (folder == nullptr || folder[0] == 0) {
    mPrototype->Activate(false);
    return;
  }
  mPrototype->Activate(true);
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (prototypes == nullptr) return;
  const int category = CategoryOf(mCurrent != nullptr ? mCurrent->mSpawnType : ESpawnPoint::kVehicle);
  const BLWString name = BLString(folder).ToWide();
  // The row keeps the prototype's address, which the add button reads back to create an entry.
  for (int i = 0; i < prototypes->GetNumPrototypes(category, name); ++i)
    if (Prototype* prototype = prototypes->GetPrototypeAt(category, name, i))
      mPrototype->AddItem(prototype->GetName().ToNarrow().Text(), reinterpret_cast<intptr_t>(prototype));
  if (mPrototype->GetCount() > 0) mPrototype->SelectByIndex(0);
}

// Points store a path's id while the rows hold path addresses, so the id is resolved through the
// scene first. A negative id, an unknown path or a path without a row gives -1.
int SpawnPointEditor::PathIndex(const XDropList* list, int pathId) {
  EPath* path = gScene != nullptr && pathId >= 0 ? gScene->GetPath(pathId) : nullptr;
  if (path == nullptr) return -1;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(path)) return i;
  return -1;
}

void SpawnPointEditor::FillPathLists() {
  auto fill = [](XDropList* list) {
    list->Clear();
    if (gScene != nullptr)
      for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
        if (n->value != nullptr) list->AddItem(n->value->GetName().Text(), reinterpret_cast<intptr_t>(n->value));
  };
  // An index of -1 stands for no path and clears the selection.
  auto choose = [](XDropList* list, int index) {
    if (index >= 0)
      list->SelectByIndex(index);
    else
      list->Select(-1);
  };
  if (mTargetPath != nullptr) {
    fill(mTargetPath);
    choose(mTargetPath, mCurrent != nullptr ? PathIndex(mTargetPath, mCurrent->mStandardPathId) : -1);
  }
  if (mEscapePath == nullptr) return;
  // The escape path can be chosen only for persons; for other types the list is switched off and
  // not refilled.
  const bool person = mCurrent != nullptr && mCurrent->mSpawnType == ESpawnPoint::kPerson;
  mEscapePath->Activate(person);
  if (!person) return;
  fill(mEscapePath);
  choose(mEscapePath, PathIndex(mEscapePath, mCurrent->mEscapePathId));
}

// Moves the point by the cursor's step since the last call, so it keeps its offset from the
// cursor. With mDragRef at (100, 200), a floor point at (110, 195) takes a spawn point from (105,
// 210) to (115, 205) before the trace. The click in OnEvent sets the first reference.
void SpawnPointEditor::DragTo(const VisVector_cl& floorPoint) {
  if (mCurrent == nullptr) return;
  VisVector_cl& p = mCurrent->mPosition;
  p.x += floorPoint.x - mDragRef.x;
  p.y += floorPoint.y - mDragRef.y;
  // Onto whatever lies below or above the new place.
  VisTraceLineInfo_t hit;
  // If the trace finds nothing, x and y have still moved and z stays.
  if (Vision::IsInitialized() &&
      Vision::CollisionToolkit.TraceLine(VisVector_cl(p.x, p.y, 32000.0f), VisVector_cl(p.x, p.y, -32000.0f),
                                         0xffffffffu, 0xffffffffu, nullptr, nullptr, &hit) == 0 &&
      hit.detected)
    p = hit.touchPoint;
  // The next step counts from here; otherwise the distance already covered would be added again on
  // each drag event.
  mDragRef = VisVector_cl(floorPoint.x, floorPoint.y, 0.0f);
}

void SpawnPointEditor::Draw() {
  if (gScene == nullptr) return;
  for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n)) {
    ESpawnPoint* spawn = n->value;
    if (spawn == nullptr) continue;
    const unsigned colour = spawn == mCurrent ? 0xffffffffu : 0xff8080c0u;
    // The rings lie 0, 50, 100 and 150 above the position and show the radius as a column.
    for (int level = 0; level < 4; ++level)
      DrawCircle3D(spawn->mPosition + VisVector_cl(0.0f, 0.0f, 50.0f * float(level)),
                   VisVector_cl(spawn->mRadius, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 1.0f), colour);
  }
  // The flag is true for both the standard and the escape path of the current point.
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
    if (EPath* path = n->value)
      path->DrawHighlighted(mCurrent != nullptr &&
                            (path->mID == mCurrent->mStandardPathId || path->mID == mCurrent->mEscapePathId));
}

bool SpawnPointEditor::OnEvent(const XEvent& event) {
  // Done before any handling, so that the cell lookup below meets rows that match the entries
  // again after a removal.
  if (mObjectListStale) {
    FillObjectList();
    mObjectListStale = false;
  }
  const float x = event.GetFloat(), y = event.GetFloat2();
  // A Shift click only selects, and its distance test includes height. When it hits nothing, the
  // event goes on to the handling below.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    if (ESpawnPoint* found = FindAt(FloorOrOrigin(x, y), false)) {
      Select(found);
      return true;
    }
  }
  const bool fromDesktop = event.sender != nullptr && event.sender == XGUI::GetDesktop();
  if (fromDesktop) {
    switch (event.type) {
      case XEV_CLICK: {
        const VisVector_cl floor = FloorOrOrigin(x, y);
        mDragRef = VisVector_cl(floor.x, floor.y, 0.0f);
        // A click on empty floor keeps the current point, which a drag then moves.
        if (ESpawnPoint* found = FindAt(floor, true)) Select(found);
        // Recorded once at the press, after the selection and before the first drag step, so one
        // undo takes back the whole drag. A click without a drag is recorded as well.
        Record("Move SpawnPoint");
        return true;
      }
      case XEV_DRAG_LEFT:
        DragTo(FloorOrOrigin(x, y));
        return true;
      case XEV_FRAME:
        Draw();
        return true;
      default: break;
    }
  }
  // Cells are tried first, because OnClick and OnChange know only the dialog's fixed controls.
  if (mObjects != nullptr && OnObjectCell(event)) return true;
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_SELECT) return OnChange(event);
  if (event.type == XEV_FRAME) {
    Draw();
    return true;
  }
  return false;
}

// Returns true only for a removal or a weight change it has carried out, so other events go on to
// the later handlers.
bool SpawnPointEditor::OnObjectCell(const XEvent& event) {
  int rowIndex = -1, column = -1;
  if (event.sender == nullptr || !mObjects->FindCell(event.sender, &rowIndex, &column)) return false;
  if (mCurrent == nullptr || rowIndex < 0 || rowIndex >= mCurrent->Entries().GetCount()) return false;
  if (event.type == XEV_CLICK && column == kRemoveColumn) {
    Record("Remove spawn object");
    mCurrent->RemoveEntry(rowIndex);
    // The row's own button is the sender: the list is refilled at the next event.
    mObjectListStale = true;
    return true;
  }
  if (event.type == XEV_SELECT && column == kProbabilityColumn) {
    Record("Change spawn probability");
    mCurrent->SetEntryWeight(rowIndex, NumberOf(event.sender));
    return true;
  }
  return false;
}

bool SpawnPointEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return false;
  if (sender == mNew) {
    ESpawnPoint* point = gScene != nullptr ? gScene->CreateSpawnPoint() : nullptr;
    // The click counts as handled even when no point could be made.
    if (point == nullptr) return true;
    // The row has to exist before Select can mark it.
    RebuildList();
    Select(point);
    // Toggling a creation moves the object itself in and out of the scene and does not use the
    // snapshot, so the position set afterwards survives undo and redo.
    RecordCommand(new SpawnPointCommand("Create spawnpoint", point, SpawnPointCommand::kCreated));
    point->mPosition = FloorOrOrigin(float(XGUI::GetScreenWidth()) / 2.0f, float(XGUI::GetScreenHeight()) / 2.0f);
    return true;
  }
  if (mCurrent == nullptr) return false;
  if (sender == mDelete) {
    ESpawnPoint* point = mCurrent;
    // Cleared before the removal, so the rebuild does not take up the removed point again but
    // moves to the first one left.
    Select(nullptr);
    if (gScene != nullptr) gScene->RemoveActor(point);
    RebuildList();
    // The command keeps the spawn point for undo; without a history it is deleted with it.
    RecordCommand(new SpawnPointCommand("Delete spawnpoint", point, SpawnPointCommand::kDeleted));
    return true;
  }
  if (sender == mType && mType != nullptr) {
    Record("Change SpawnPoint type");
    // If none of the three buttons is selected, the type stays as it is.
    int type = mCurrent->mSpawnType;
    for (int i = 0; i < 3; ++i)
      if (mType->GetSelected() == mTypeButtons[i]) type = i;
    if (type != mCurrent->mSpawnType) {
      mCurrent->mSpawnType = type;
      // A real change of type drops the paths and objects chosen for the old one; undo brings them
      // back from the snapshot.
      mCurrent->mStandardPathId = mCurrent->mEscapePathId = -1;
      mCurrent->ClearEntries();
      FillObjectList();
      FillPathLists();
      if (mBehaviour != nullptr) {
        mBehaviour->Activate(type == ESpawnPoint::kPerson);
        if (mCurrent->mCivilianBehaviour >= 0 && mCurrent->mCivilianBehaviour < mBehaviour->GetCount())
          mBehaviour->SelectByIndex(mCurrent->mCivilianBehaviour);
      }
    }
    // The category follows the type: from person to vehicle it goes from 1 to 3, and the groups
    // with it.
    FillGroupList();
    return true;
  }
  if (sender == mAdd) {
    const int chosen = mPrototype != nullptr ? mPrototype->GetSelected() : -1;
    auto* prototype = chosen != -1 ? reinterpret_cast<Prototype*>(mPrototype->GetItemData(chosen)) : nullptr;
    // Without a chosen prototype nothing is added or recorded.
    if (prototype == nullptr) return true;
    Record("Add spawn object");
    mCurrent->AddEntry(prototype, 1.0f);
    FillObjectList();
    return true;
  }
  if (sender == mOnPath && mOnPath != nullptr) {
    // The box already shows the new state while the point still has the old one, so the record
    // comes before the copy.
    Record("Change spawn at path");
    mCurrent->mSpawnOnPath = mOnPath->IsChecked();
  } else if (sender == mEnabled && mEnabled != nullptr) {
    Record("Change spawnpoint activity status");
    mCurrent->SetEnabled(mEnabled->IsChecked());
  } else if (sender == mGoto) {
    Editor::MoveCameraOver(mCurrent->mPosition.x, mCurrent->mPosition.y);
  }
  return false;
}

bool SpawnPointEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  if (sender == mList && mList != nullptr) {
    // A selection of -1 keeps the current point.
    if (event.GetInt() != -1) Select(reinterpret_cast<ESpawnPoint*>(mList->GetItemData(event.GetInt())));
    return true;
  }
  if (sender == mGroup) {
    FillPrototypeList();
    return true;
  }
  if (sender == mPrototype) return true;
  if (mCurrent == nullptr) return false;
  // Turns the chosen item into a path id; no choice gives -1, which PathIndex reads as no path.
  auto pathOf = [&](XDropList* list) {
    const int id = event.GetInt();
    auto* path = id != -1 ? reinterpret_cast<EPath*>(list->GetItemData(id)) : nullptr;
    return path != nullptr ? path->mID : -1;
  };
  if (sender == mName && mName != nullptr) {
    // The snapshot holds no name, so a rename is not recorded. The rebuild puts the new name in
    // its sorted place and selects the point again.
    mCurrent->SetName(mName->GetCaption().ToWide());
    RebuildList();
  } else if (sender == mInterval && mInterval != nullptr) {
    Record("Change spawn interval");
    mCurrent->mInterval = NumberOf(mInterval);
  } else if (sender == mVariation && mVariation != nullptr) {
    Record("Change spawn interval variation");
    mCurrent->mIntervalVariation = NumberOf(mVariation);
  } else if (sender == mSpeed && mSpeed != nullptr) {
    Record("Change spawnpoint initial speed");
    mCurrent->mSpeed = NumberOf(mSpeed);
  } else if (sender == mTargetPath && mTargetPath != nullptr) {
    Record("Change spawnpoint standard path");
    mCurrent->mStandardPathId = pathOf(mTargetPath);
  } else if (sender == mEscapePath && mEscapePath != nullptr) {
    Record("Change spawnpoint escape path");
    mCurrent->mEscapePathId = pathOf(mEscapePath);
  } else if (sender == mBehaviour && mBehaviour != nullptr && event.GetInt() != -1) {
    // The event carries the item's id while the point stores its position in the list, so the id
    // is searched for. An id without an item leaves -1 and changes nothing.
    int index = -1;
    for (int i = 0; i < mBehaviour->GetCount() && index < 0; ++i)
      if (mBehaviour->GetIdByIndex(i) == event.GetInt()) index = i;
    if (index >= 0) {
      Record("Change spawnpoint civilian behaviour");
      mCurrent->mCivilianBehaviour = index;
    }
  }
  return false;
}
