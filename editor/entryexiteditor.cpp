/*
 * Edits the scene's entry and exit points through a dialog and through the mouse in the 3-D view.
 * Opening it makes it the editor's active tool, and closing it hands that role back to the parent.
 * Events from the desktop go to the view handler, the others to the dialog handlers, and what they
 * do not use goes to the parent. Category, vehicle class and current point are the shared state:
 * the handlers change them and then usually call Refresh, which brings the controls into line. The
 * points live in the scene's list, which a map load can replace.
 */
#include "editor/entryexiteditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/picking.h"
#include "app/vcamera.h"
#include "editor/editor.h"
#include "editor/tools/toolhelpers.h"
#include "engine/math/vismath.h"
#include "tools/xdesktop.h"
#include "tools/xdroplist.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "world/entryexitpoint.h"
#include "world/escene.h"

namespace {

struct VehicleName {
  int type;
  const char* name;
};

constexpr VehicleName kVehicleNames[] = {
    {1, "TEC FGrR BKF"},          {2, "TEC FGrB BLF"},        {3, "TEC FGrI EKW"},      {4, "TEC ASF"},
    {5, "FireFighters DeKon-P"},  {6, "FireFighters DLK"},    {7, "FireFigthers RW"},   {8, "FireFighters TLF"},
    {9, "FireFighters LF"},       {10, "FireFighters FLB"},   {11, "FireFighters LPF"}, {12, "FireFighters FMB"},
    {13, "FireFighters TFMB"},    {14, "Police SW"},          {15, "Police MTW"},       {16, "Police PHC"},
    {17, "Police StW"},           {18, "Police WaW"},         {19, "Police Getaway Car"}, {20, "Ambulance ITW"},
    {21, "Ambulance NEF"},        {22, "Ambulance RHC"},      {23, "Ambulance RHF"},    {24, "Ambulance RTW"},
    {100, "TEC FGrR RL"},         {101, "TEC FGrR TRL"},      {102, "TEC FGrT BH"},     {200, "FireFighters GTF"},
    {300, "Police GTW"},
};

// The classes of the ground-vehicle category, in the list's order.
constexpr int kGroundClasses[] = {500, 1, 2, 3, 5, 6, 7, 8, 11, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 4, 101, 200, 300};

// The layout holds no items: the categories, the ground vehicles first.
constexpr const char* kCategories[] = {"Ground vehicles", "Boats", "Helicopters"};

// The point starts at the origin, which is the result when the pick writes nothing.
VisVector_cl FloorUnder(float x, float y) {
  VisVector_cl point(0.0f, 0.0f, 0.0f);
  PickFloorPoint(x, y, point);
  return point;
}

// The category is kept in the point's float value, where NewPoint stores it; such small whole
// numbers convert back exactly.
int Category(const EntryExitPoint& point) { return int(point.mValue); }

}  // namespace

// The type numbers have gaps, so the table is searched rather than indexed. A type without a row,
// such as 500 in the ground list, gets the general name.
const char* EntryExitEditor::GetVehicleTypeName(int type) {
  for (const VehicleName& entry : kVehicleNames)
    if (entry.type == type) return entry.name;
  return "All Squad Vehicles";
}

int EntryExitEditor::CategoryOf(const EntryExitPoint& point) { return Category(point); }

// Kind 0 is an entry and kind 1 an exit. The first match in the scene's order wins; null means
// that this pair of category and class has no entry.
EntryExitPoint* EntryExitEditor::FindEntry(int category, int vehicleClass) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next)
    if (n->value->mKind == 0 && Category(*n->value) == category && n->value->mVehicleType == vehicleClass)
      return n->value;
  return nullptr;
}

EntryExitEditor::EntryExitEditor(XListener* parent)
    : EditorTool("entryexit.xml", "Edit entries / exits", 0, 3), mParent(parent) {
  // A control that is missing or of another type becomes null here, which is why the later code
  // tests these pointers.
  mCategories = dynamic_cast<XDropList*>(Control("VehicleType"));
  mVehicles = dynamic_cast<XListBox*>(Control("GroundVehicles"));
  mExits = dynamic_cast<XListBox*>(Control("ExitList"));
  mLength = mDialog != nullptr ? toolhelpers::FreeEditBox(mDialog, "EntryLength") : nullptr;
  if (mCategories != nullptr) {
    // The layout's list comes with one empty entry; only the named ones stay.
    mCategories->Clear();
    for (int i = 0; i < int(std::size(kCategories)); ++i) mCategories->AddItem(kCategories[i], i);
  }
}

// The editor must not keep a pointer to a destroyed tool. Hiding comes first, as the base
// destructor deletes the dialog afterwards.
EntryExitEditor::~EntryExitEditor() {
  Show(false);
  if (gEditor != nullptr && gEditor->GetActiveTool() == this) gEditor->SetActiveTool(nullptr);
}

XControl* EntryExitEditor::Control(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

void EntryExitEditor::Open() {
  Show(true);
  if (gEditor != nullptr) gEditor->SetActiveTool(this);
  // Selected before Refresh, which reads the category from this list when there is no current
  // point.
  if (mCategories != nullptr) mCategories->SelectByData(0);
  Refresh();
}

void EntryExitEditor::Close() {
  Show(false);
  if (gEditor != nullptr && gEditor->GetActiveTool() == this) gEditor->SetActiveTool(mParent);
}

// Only category 0 has vehicle classes; for the others the list is emptied and disabled.
void EntryExitEditor::FillVehicleList() {
  if (mVehicles == nullptr) return;
  if (mCategory != 0) {
    mVehicles->Clear();
    mVehicles->Activate(false);
    return;
  }
  mVehicles->Activate(true);
  // Refresh calls this often. Keeping a filled list preserves the user's selection.
  if (mVehicles->GetCount() > 0) return;
  for (int type : kGroundClasses) mVehicles->AddItem(GetVehicleTypeName(type), type);
  mVehicles->SelectByIndex(0, 0);
  mVehicleClass = kAllSquadVehicles;
}

void EntryExitEditor::Refresh() {
  if (mCategories != nullptr) {
    // The current point decides the category before the drop list does, so code that changes the
    // category by hand must clear mCurrent first.
    if (mCurrent != nullptr) {
      mCategory = Category(*mCurrent);
    } else {
      mCategory = mCategories->GetSelected() < 0 ? -1 : int(mCategories->GetItemData(mCategories->GetSelected()));
    }
    // With nothing selected the category is -1, which matches none of the items added, so it falls
    // back to 0, the ground vehicles.
    if (!mCategories->SelectByData(mCategory)) {
      mCategories->SelectByData(0);
      mCategory = 0;
    }
  }
  EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass);
  if (XControl* add = Control("EntryAdd")) add->Activate(true);
  for (const char* name : {"EntryRemove", "EntryGoto"})
    if (XControl* control = Control(name)) control->Activate(entry != nullptr);
  if (mExits != nullptr) {
    mExits->Clear();
    int number = 0;
    if (gScene != nullptr)
      for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
        // Exits are numbered within the category shown, so the names are not lasting: once "Exit1"
        // is deleted, the former "Exit2" takes its name. The item data holds the point's address,
        // by which OnChange finds it again.
        if (n->value->mKind != 1 || Category(*n->value) != mCategory) continue;
        const int id = mExits->AddItem(BLString::Printf("Exit%d", ++number).Text(), reinterpret_cast<intptr_t>(n->value));
        if (n->value == mCurrent) mExits->Select(id, 0);
      }
    for (const char* name : {"ExitRemove", "ExitGoto"})
      if (XControl* control = Control(name)) control->Activate(mExits->GetCount() > 0);
  }
  if (entry != nullptr && mLength != nullptr) mLength->SetCaption(BLString::Printf("%i", entry->mLength).Text());
  FillVehicleList();
}

// Moves the camera without turning it or changing its height. It is set back from the point
// against the flattened view direction by 1.4 times its height: at height 1000, looking along +x,
// the point (5000, 2000) puts it at (3600, 2000).
void EntryExitEditor::GotoPoint(const EntryExitPoint& point) {
  VCamera* camera = gScene != nullptr ? gScene->GetCamera() : nullptr;
  if (camera == nullptr) return;
  const VisVector_cl c = camera->GetPosition();
  VisVector_cl view = VisMath_cl::EulerToMatrix(camera->GetOrientation()).GetColumn(0);
  view.z = 0.0f;
  // A camera looking straight down has almost no horizontal direction; skipping the division
  // leaves it practically above the point.
  if (view.GetLength() > 1e-6f) view = view.GetNormalized();
  camera->SetPosition(VisVector_cl(point.mPosition.x - 1.4f * c.z * view.x, point.mPosition.y - 1.4f * c.z * view.y, c.z));
}

// Creates a point of the current category and class on the floor under the middle of the screen,
// facing +x. It is appended to the scene's list and has to be taken out through DeletePoint.
EntryExitPoint* EntryExitEditor::NewPoint(int kind) {
  if (gScene == nullptr) return nullptr;
  auto* point = new EntryExitPoint();
  point->mKind = kind;
  point->mVehicleType = mVehicleClass;
  point->mValue = float(mCategory);
  point->mLength = 0;
  point->mPosition = FloorUnder(float(XGUI::GetScreenWidth()) * 0.5f, float(XGUI::GetScreenHeight()) * 0.5f);
  point->mDirection.Set(1.0f, 0.0f, 0.0f);
  gScene->mEntryExitPoints.Append(point);
  return point;
}

void EntryExitEditor::DeletePoint(EntryExitPoint* point) {
  // Only a point that the scene's list really gave up is deleted, so a pointer not in the list is
  // left alone.
  if (point == nullptr || gScene == nullptr || !gScene->mEntryExitPoints.Remove(point)) return;
  if (point == mCurrent) mCurrent = nullptr;
  delete point;
}

void EntryExitEditor::StepLength(int delta) {
  if (EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass)) {
    // The clamp makes a step down from 0 stay at 0 and a step up stop at kMaxLength.
    entry->mLength = std::clamp(entry->mLength + delta, 0, kMaxLength);
    Refresh();
  }
}

bool EntryExitEditor::PassOn(const XEvent& event) { return mParent != nullptr && mParent->OnEvent(event); }

bool EntryExitEditor::OnViewEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: {
      const VisVector_cl floor = FloorUnder(event.GetFloat(), event.GetFloat2());
      EntryExitPoint* nearest = nullptr;
      // Only points nearer than 300 to the clicked floor position can be picked. A click further
      // away keeps the current selection.
      float best = 300.0f;
      if (gScene != nullptr)
        for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
          const float d = (n->value->mPosition - floor).GetLength();
          if (d < best) {
            best = d;
            nearest = n->value;
          }
        }
      if (nearest != nullptr) {
        mCurrent = nearest;
        mCategory = Category(*nearest);
        mVehicleClass = nearest->mVehicleType;
      }
      Refresh();
      // Dragging moves the point by the difference from this reference, so it does not jump to the
      // cursor when it was grabbed off centre.
      mDragRef.Set(floor.x, floor.y, 0.0f);
      return true;
    }
    case XEV_RIGHT_CLICK:
      if (mCurrent != nullptr) {
        const VisVector_cl floor = FloorUnder(event.GetFloat(), event.GetFloat2());
        VisVector_cl direction(floor.x - mCurrent->mPosition.x, floor.y - mCurrent->mPosition.y, 0.0f);
        // A click almost on the point itself gives no usable direction, so the old one stays.
        if (direction.GetLength() > 1e-3f) mCurrent->mDirection = direction.GetNormalized();
      }
      return true;
    case XEV_DRAG_LEFT:
      if (mCurrent != nullptr) {
        const VisVector_cl floor = FloorUnder(event.GetFloat(), event.GetFloat2());
        mCurrent->mPosition.x += floor.x - mDragRef.x;
        mCurrent->mPosition.y += floor.y - mDragRef.y;
        // From reference (100, 100) to floor (130, 90) the point moves by (30, -10). The reference
        // must follow, or the next event would add the same distance again.
        mDragRef.Set(floor.x, floor.y, 0.0f);
        VisVector_cl hit;
        const VisVector_cl top(mCurrent->mPosition.x, mCurrent->mPosition.y, 32000.0f);
        const VisVector_cl bottom(mCurrent->mPosition.x, mCurrent->mPosition.y, -32000.0f);
        // A vertical trace from high above sets the moved point on the first surface hit. If
        // nothing is hit, the point keeps its old height.
        if (TraceFirstHit(top, bottom, hit)) mCurrent->mPosition = hit;
      }
      return true;
    case XEV_FRAME:
      if (gScene != nullptr)
        for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) n->value->DrawEditor(n->value == mCurrent);
      return true;
    default: return PassOn(event);
  }
}

bool EntryExitEditor::OnClick(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == Control("Ok")) {
    Close();
  } else if (sender == Control("EntryAdd")) {
    // The existing entry goes first, so that adding leaves one entry for this category and class,
    // which FindEntry relies on.
    DeletePoint(FindEntry(mCategory, mVehicleClass));
    mCurrent = NewPoint(0);
    // NewPoint leaves the length at 0, as exits have it; an entry starts with kEntryLength.
    if (mCurrent != nullptr) mCurrent->mLength = kEntryLength;
    Refresh();
  } else if (sender == Control("EntryRemove")) {
    if (EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass)) {
      DeletePoint(entry);
      Refresh();
    }
  } else if (sender == Control("EntryGoto")) {
    if (EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass)) GotoPoint(*entry);
    return PassOn(event);
  } else if (sender == Control("ExitAdd")) {
    mCurrent = NewPoint(1);
    Refresh();
  } else if (sender == Control("ExitRemove")) {
    DeletePoint(mCurrent);
    mCurrent = nullptr;
    Refresh();
  } else if (sender == Control("ExitGoto")) {
    if (mCurrent != nullptr) GotoPoint(*mCurrent);
  } else if (sender == Control("EntryLengthPlus") || sender == Control("EntryLengthMinus")) {
    StepLength(sender == Control("EntryLengthPlus") ? 1 : -1);
  } else {
    return PassOn(event);
  }
  return true;
}

bool EntryExitEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender != nullptr && sender == mExits) {
    mCurrent = nullptr;
    // The data is only compared with the addresses in the scene, never used as a pointer, so an
    // outdated row selects nothing. A negative index becomes 0, which equals no point.
    const intptr_t data = event.GetInt() < 0 ? 0 : mExits->GetItemData(event.GetInt());
    if (gScene != nullptr)
      for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next)
        if (reinterpret_cast<intptr_t>(n->value) == data) mCurrent = n->value;
    return true;
  }
  if (sender != nullptr && sender == mCategories) {
    if (mCategories->GetSelected() < 0) return PassOn(event);
    mCategory = int(mCategories->GetItemData(mCategories->GetSelected()));
    mVehicleClass = kAllSquadVehicles;
    // After another category the vehicle list is still empty here, so the class stays at
    // kAllSquadVehicles until Refresh fills the list.
    if (mCategory == 0 && mVehicles != nullptr && mVehicles->GetSelected() >= 0)
      mVehicleClass = int(mVehicles->GetItemData(mVehicles->GetSelected()));
    // Otherwise Refresh would take the category from the old point and undo the user's choice.
    mCurrent = nullptr;
    Refresh();
    return true;
  }
  if (sender != nullptr && sender == mLength) {
    EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass);
    if (entry == nullptr) {
      mLength->SetCaption("");
    } else if (!mLength->GetCaption().IsEmpty()) {
      // Clamping before the conversion keeps large input within int. "12.7" becomes 12, and text
      // that is no number becomes 0. An empty box is left alone, so the user can clear it and type
      // a new value.
      entry->mLength = int(std::clamp(std::atof(mLength->GetCaption().Text()), 0.0, double(kMaxLength)));
      Refresh();
    }
    return PassOn(event);
  }
  if (sender != nullptr && sender == mVehicles) {
    if (mVehicles->GetSelected() >= 0) mVehicleClass = int(mVehicles->GetItemData(mVehicles->GetSelected()));
    return PassOn(event);
  }
  return PassOn(event);
}

bool EntryExitEditor::OnEvent(const XEvent& event) {
  // A map load deletes the scene's points: the current one is kept only while the scene holds it.
  bool held = false;
  // Only addresses are compared, so a point already deleted is not read. This has to come before
  // the handlers below, which use mCurrent freely.
  if (gScene != nullptr && mCurrent != nullptr)
    for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr && !held; n = n->next) held = n->value == mCurrent;
  if (!held) mCurrent = nullptr;
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) return OnViewEvent(event);
  switch (event.type) {
    case XEV_CLICK: return OnClick(event);
    case XEV_VALUE_CHANGED:
      if (event.sender != nullptr && (event.sender == Control("EntryLengthPlus") || event.sender == Control("EntryLengthMinus"))) {
        if (EntryExitPoint* entry = FindEntry(mCategory, mVehicleClass)) {
          // Whole steps of 250 count: a value of 600 changes the length by 2, and 249 by nothing.
          const int steps = event.GetInt() / 250;
          entry->mLength = std::clamp(entry->mLength + (event.sender == Control("EntryLengthPlus") ? steps : -steps), 0, kMaxLength);
          Refresh();
        }
        return true;
      }
      return PassOn(event);
    case XEV_SELECT: return OnChange(event);
    case XEV_RESIZED: return true;
    default: return PassOn(event);
  }
}
