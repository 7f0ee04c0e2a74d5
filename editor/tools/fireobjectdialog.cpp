/*
 * Edits one fire object, mFire, through a dialog and through mouse drags in the view. OnEvent
 * sends desktop events to OnDesktop, which moves, resizes or aims, and the others to OnControl.
 * mEditMode decides what both act on: the object itself, or the entry selected in its small or
 * large emitter list. A press in the view records a start in mLast and opens an undo group, drag
 * events apply the change since the last one, and releasing the button closes the group.
 * FillEntries rebuilds the entry list and restarts the effects, and SyncEffectChoice has to follow
 * it so that the effect drop list matches the selected entry.
 */
#include "editor/tools/fireobjectdialog.h"

#include <algorithm>
#include <string>

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "engine/math/vismath.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xevent.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/material.h"

using namespace toolhelpers;

namespace {

// The order is that of EditMode: a caption's index is also the index of its button in mModeButtons
// and the mode that button sets.
constexpr const char* kFireModeCaptions[3] = {"FireObject", "Small Effect", "Large Effect"};

// The index of the drop list's first entry of that text (letter case folded), or -1.
int FireDropIndexOf(const XDropList* list, const char* text) {
  for (int i = 0; i < list->GetCount(); ++i)
    if (SameNoCase(list->GetItemTextByIndex(i), text)) return i;
  return -1;
}

}  // namespace

FireObjectDialog::FireObjectDialog() : EditorTool("fireobject.xml", "FireObject", 0, 3) {
  if (mDialog == nullptr) return;
  mToFloor = mDialog->GetControl("ToFloor");
  mCenterToFloor = mDialog->GetControl("CenterToFloor");
  mDefaultSize = mDialog->GetControl("DefaultSize");
  mMaterials = dynamic_cast<XDropList*>(mDialog->GetControl("Material"));
  mCenter = mDialog->GetControl("Center");
  mInner = mDialog->GetControl("InnerRadius");
  mOuter = mDialog->GetControl("OuterRadius");
  mModes = dynamic_cast<XRadioGroup*>(mDialog->GetControl("EditMode"));
  if (mModes != nullptr) {
    for (int i = 0; i < 3; ++i) mModeButtons[i] = mModes->AddButton(kFireModeCaptions[i]);
    if (mModeButtons[0] != nullptr) mModes->Select(mModeButtons[0]);
  }
  mEffects = dynamic_cast<XDropList*>(mDialog->GetControl("Effects"));
  mEntries = dynamic_cast<XListBox*>(mDialog->GetControl("FireEffects"));
  mAdd = mDialog->GetControl("AddFireEffect");
  mRemove = mDialog->GetControl("RemoveFireEffect");
  mEditMode = kFireObject;
  FillMaterials();
  RefreshLabels();
}

FireObjectDialog::~FireObjectDialog() = default;

void FireObjectDialog::StopEffects() {
  // Harmless to call without a fire object, which lets SetFireObject and FillEntries call it
  // unconditionally.
  if (mFire == nullptr) return;
  mFire->StopEffects();
  mFire->StopLarge();
}

void FireObjectDialog::SetFireObject(EFireObject* fire) {
  // The effects are stopped while mFire still points at the previous object, which therefore has
  // to be alive at this call.
  StopEffects();
  mFire = fire;
  FillMaterials();
  RefreshLabels();
  if (mModes != nullptr && mModeButtons[0] != nullptr) mModes->Select(mModeButtons[0]);
  // The mode is set directly as well as through the button, and before FillEntries, which reads
  // it; in this mode the entry list stays empty.
  mEditMode = kFireObject;
  FillEntries();
  SyncEffectChoice();
}

void FireObjectDialog::ShowDialog() {
  // The names come first because SyncEffectChoice looks the selected entry's effect up among them.
  FillEffectNames();
  FillEntries();
  SyncEffectChoice();
  Show(true);
}

void FireObjectDialog::RefreshLabels() {
  if (mFire != nullptr) {
    const VisVector_cl& c = mFire->GetFirePosition();
    if (mCenter != nullptr)
      mCenter->SetCaption(BLString::Printf("Center: %.1f, %.1f, %.1f", double(c.x), double(c.y), double(c.z)).Text());
    ShowNumber(mInner, "Inner-Radius: %.1f", double(mFire->mInnerRadius));
    ShowNumber(mOuter, "Outer-Radius: %.1f", double(mFire->mOuterRadius));
    return;
  }
  if (mCenter != nullptr) mCenter->SetCaption("Center: ");
  if (mInner != nullptr) mInner->SetCaption("Inner-Radius: ");
  if (mOuter != nullptr) mOuter->SetCaption("Outer-Radius: ");
}

void FireObjectDialog::FillMaterials() {
  if (mMaterials == nullptr) return;
  mMaterials->Clear();
  // "none" is always row 0, and the fallback at the end of this method relies on that.
  mMaterials->AddItem("none", 0);
  if (gScene != nullptr)
    for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n))
      if (n->value != nullptr) mMaterials->AddItem(n->value->mName.Text(), 0);
  const bool named = mFire != nullptr && !mFire->GetMaterialName().IsEmpty() && mFire->GetMaterialName().Length() > 0;
  const BLString wanted = named ? mFire->GetMaterialName() : BLString("none");
  const int index = FireDropIndexOf(mMaterials, wanted.Text());
  // An empty material name is looked up as "none" and found, so just a name that the scene's
  // materials lack gets past this test. Filling the list then changes the fire itself.
  if (index >= 0) {
    mMaterials->SelectByIndex(index);
    return;
  }
  mMaterials->SelectByIndex(0);
  if (mFire != nullptr) mFire->SetMaterial(BLString(""));
}

void FireObjectDialog::FillEffectNames() {
  if (mEffects == nullptr) return;
  mEffects->Clear();
  if (BLFileSystem* fs = BLFileSystem::GetInstance()) {
    if (BLFSFindHandle* find = fs->FindFirst(BLWString(u"mod:/Emitters/*.xml"), true)) {
      do {
        // In a do-while loop, continue jumps to the condition, so a skipped directory still
        // advances the search.
        if (find->IsDirectory()) continue;
        std::string name = find->GetName().ToNarrow().Text();
        // The four characters from the first "." go.
        const size_t dot = name.find('.');
        // For example "smoke.xml" is listed as "smoke".
        if (dot != std::string::npos) name.erase(dot, 4);
        mEffects->AddItem(name.c_str(), 0);
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
  }
  mEffects->Sort(true);
}

void FireObjectDialog::FillEntries() {
  if (mEntries != nullptr) mEntries->Clear();
  // Effects started for the previous mode or object state are stopped before the early returns, so
  // nothing keeps running in object mode or with an empty list.
  StopEffects();
  if (mFire == nullptr || mEditMode == kFireObject || mEntries == nullptr) return;
  const bool small = mEditMode == kSmallEffects;
  const auto& group = small ? mFire->GetSmallEmitters() : mFire->GetLargeEmitters();
  // Captions count from 1 and the item data from 0: the row "Small Effect 1" carries 0, the
  // emitter's index in its group.
  for (size_t i = 0; i < group.size(); ++i)
    mEntries->AddItem(BLString::Printf(small ? "Small Effect %i" : "Large Effect %i", int(i) + 1).Text(),
                      intptr_t(i));
  if (group.empty()) return;
  mEntries->SelectByIndex(0, 0);
  if (small) {
    mFire->StopLarge();
    mFire->StartSmall();
  } else {
    mFire->StopEffects();
    mFire->StartLarge();
  }
}

// Subtracting 1 from the mode gives the emitter group, so small effects (1) become group 0 and
// large ones (2) group 1. The emitter is looked up before its index is returned, which is why
// callers use GetEmitter's result without a null test once this gives 0 or more.
int FireObjectDialog::SelectedEntry() const {
  if (mFire == nullptr || mEntries == nullptr || mEditMode == kFireObject) return -1;
  const int index = mEntries->GetSelectedIndex();
  if (index < 0) return -1;
  const int entry = int(mEntries->GetItemDataByIndex(index));
  return mFire->GetEmitter(mEditMode - 1, entry) != nullptr ? entry : -1;
}

void FireObjectDialog::SyncEffectChoice() {
  if (mEffects == nullptr) return;
  const int entry = SelectedEntry();
  // With no entry selected there is nothing the drop list could change, so it is deactivated and
  // its choice cleared.
  if (entry < 0) {
    mEffects->Activate(false);
    mEffects->Select(-1);
    return;
  }
  mEffects->Activate(true);
  const int index = FireDropIndexOf(mEffects, mFire->GetEmitter(mEditMode - 1, entry)->mEffect.Text());
  if (index >= 0)
    mEffects->SelectByIndex(index);
  else
    mEffects->Select(-1);
}

// Restarts the effects of the current mode without rebuilding the entry list, so the selected
// entry stays selected. FillEntries would go back to the first one.
void FireObjectDialog::RestartEffects() {
  StopEffects();
  if (mFire == nullptr) return;
  if (mEditMode == kSmallEffects && !mFire->GetSmallEmitters().empty()) mFire->StartSmall();
  if (mEditMode == kLargeEffects && !mFire->GetLargeEmitters().empty()) mFire->StartLarge();
}

void FireObjectDialog::SetEditMode(int mode) {
  // Values outside the three modes are pulled in: -1 becomes 0 and 5 becomes 2.
  mEditMode = std::clamp(mode, 0, 2);
  FillEntries();
  SyncEffectChoice();
}

// ---------------------------------------------------------------- events

bool FireObjectDialog::OnEvent(const XEvent& event) {
  // Ends the group that a press in OnDesktop opened, so one drag is one undo step. Returning false
  // leaves the event unconsumed.
  if (event.type == XEV_LEFT_UP || event.type == XEV_RIGHT_UP) {
    EndUndoGroup();
    return false;
  }
  if (event.type == XEV_FRAME) {
    if (mFire != nullptr) mFire->DrawSelected();
    return true;
  }
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    // Closing hides the dialog and stops the effects, but the fire object stays current.
    StopEffects();
    Show(false);
    return true;
  }
  if (event.sender != nullptr && event.sender == XGUI::GetDesktop()) return OnDesktop(event);
  return OnControl(event);
}

bool FireObjectDialog::OnDesktop(const XEvent& event) {
  const float x = event.GetFloat(), y = event.GetFloat2();
  switch (event.type) {
    case XEV_CLICK: {
      // In an effect mode the mouse moves the selected emitter, so without one the press is
      // consumed and no undo group is opened.
      if (mEditMode != kFireObject && SelectedEntry() < 0) return true;
      VisVector_cl hit;
      // A drag is followed only if its press hit the floor, because the first movement is measured
      // from that point.
      mPicked = mFire != nullptr && PickFloorPoint(x, y, hit);
      if (mPicked) mLast = hit;
      BeginUndoGroup(mEditMode == kFireObject ? "Move Fire-Object" : "Move Fire-Object Emitter");
      return true;
    }
    case XEV_DRAG_LEFT:
      if (!mPicked || mFire == nullptr) return true;
      if (editorkeys::LeftAltDown())
        MoveVertically(x, y);
      else
        MoveOverFloor(x, y);
      return true;
    case XEV_RIGHT_CLICK:
      if (mEditMode == kFireObject) {
        // For a right drag mLast holds the cursor's screen position, not a point in the world as
        // it does for a left drag. ResizeTo reads it that way.
        mLast = VisVector_cl(x, y, 0.0f);
        BeginUndoGroup("Resize Fire-Object");
      }
      return true;
    case XEV_DRAG_RIGHT:
      if (mFire == nullptr) return true;
      if (mEditMode == kFireObject)
        ResizeTo(x, y);
      else
        AimAt(x, y);
      return true;
    default: return false;
  }
}

void FireObjectDialog::MoveOverFloor(float x, float y) {
  if (mEditMode != kFireObject && SelectedEntry() < 0) return;
  VisVector_cl hit;
  if (PickFloorPoint(x, y, hit)) {
    const VisVector_cl delta = hit - mLast;
    // Moving the reference point on makes each event add just its own step: hits at x 10, 14 and
    // 17 move the object by 4 and then 3. When the floor is missed, nothing moves and the
    // reference stays.
    mLast = hit;
    if (mEditMode == kFireObject)
      mFire->Move(delta);
    else
      mFire->GetEmitter(mEditMode - 1, SelectedEntry())->mOffset += delta;
  }
  if (mEditMode == kFireObject) RefreshLabels();
  // Emitter offsets are relative to the centre, so the emitters are placed again after either kind
  // of move.
  mFire->PlaceEmitters();
}

void FireObjectDialog::MoveVertically(float x, float y) {
  const int entry = SelectedEntry();
  if (mEditMode != kFireObject && entry < 0) return;
  VisVector_cl start, end;
  GetPickRay(x, y, start, end);
  VisVector_cl direction = end - start;
  const float length = direction.GetLength();
  if (length > 0.0f) direction = direction * (1.0f / length);
  // Takes the point on the cursor's ray that is as far from the ray's start as the last point was,
  // and uses only its change in height. With the start at the origin and the last point at (300,
  // 0, -400), the distance is 500; a ray along (0.8, 0, -0.6) gives (400, 0, -300), a rise of 100.
  const VisVector_cl point = start + direction * (mLast - start).GetLength();
  const float dz = point.z - mLast.z;
  mLast = point;
  if (mEditMode == kFireObject) {
    VisVector_cl centre = mFire->GetFirePosition();
    centre.z += dz;
    mFire->SetPosition(centre, VisMatrix3x3_cl());
    RefreshLabels();
  } else {
    mFire->GetEmitter(mEditMode - 1, entry)->mOffset.z += dz;
  }
  mFire->PlaceEmitters();
}

void FireObjectDialog::ResizeTo(float x, float y) {
  VisVector_cl oldStart, oldEnd, newStart, newEnd;
  GetPickRay(mLast.x, mLast.y, oldStart, oldEnd);
  GetPickRay(x, y, newStart, newEnd);
  const VisVector_cl& centre = mFire->GetFirePosition();
  // The radius changes by how much farther the cursor's ray now passes from the centre. If the old
  // ray passed at 80 and the new one at 95, an outer radius of 200 becomes 215; Shift applies the
  // same change to the inner radius.
  const float grown = PointLineDistance(centre, newStart, newEnd) - PointLineDistance(centre, oldStart, oldEnd);
  mLast = VisVector_cl(x, y, 0.0f);
  if (editorkeys::ShiftDown())
    mFire->SetInnerRadius(mFire->mInnerRadius + grown);
  else
    mFire->SetOuterRadius(mFire->mOuterRadius + grown);
  RefreshLabels();
}

void FireObjectDialog::AimAt(float x, float y) {
  const int entry = SelectedEntry();
  if (entry < 0) return;
  VisVector_cl hit;
  if (!PickFloorPoint(x, y, hit)) return;
  FireEmitter* emitter = mFire->GetEmitter(mEditMode - 1, entry);
  const VisVector_cl& centre = mFire->GetFirePosition();
  const VisVector_cl eye = centre + emitter->mOffset;
  // The target takes the emitter's own height instead of the floor's, so dragging turns the
  // emitter sideways and never tilts it.
  const VisVector_cl target(hit.x, hit.y, centre.z + emitter->mOffset.z);
  emitter->mAngles = VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(eye, target));
  mFire->PlaceEmitters();
}

bool FireObjectDialog::OnControl(const XEvent& event) {
  XControl* sender = event.sender;
  if (sender == nullptr) return false;
  if (event.type == XEV_CLICK) {
    if (sender == mToFloor || sender == mCenterToFloor || sender == mDefaultSize) {
      if (mFire != nullptr) {
        if (sender == mToFloor) mFire->MoveToFloor();
        if (sender == mCenterToFloor) mFire->MoveCenterToFloor();
        if (sender == mDefaultSize) mFire->SetDefaultSize();
        RefreshLabels();
      }
      return true;
    }
    if (sender == mAdd) {
      if (mFire == nullptr || mEditMode == kFireObject || mEffects == nullptr || mEffects->GetCount() == 0) return true;
      // A new emitter starts at the fire's centre with zero angles and the first effect in the
      // drop list, hence the test for an empty list above.
      const BLString name(mEffects->GetItemTextByIndex(0));
      const VisVector_cl zero(0.0f, 0.0f, 0.0f);
      const int entry = mEditMode == kSmallEffects ? mFire->AddSmallEmitter(name, zero, zero)
                                                   : mFire->AddLargeEmitter(name, zero, zero);
      FillEntries();
      // FillEntries has selected the first row, so the new entry is selected afterwards by its
      // index, and the effect choice is synchronised last.
      if (entry >= 0 && mEntries != nullptr) mEntries->SelectByData(intptr_t(entry), 0);
      SyncEffectChoice();
      return true;
    }
    if (sender == mRemove) {
      // The index is checked first, as the removal and the refill both depend on the entry that is
      // selected now.
      const int entry = SelectedEntry();
      if (entry < 0) return true;
      if (mEditMode == kSmallEffects)
        mFire->RemoveSmallEmitter(entry);
      else
        mFire->RemoveLargeEmitter(entry);
      FillEntries();
      SyncEffectChoice();
      return true;
    }
    if (sender == mModes) {
      for (int i = 0; i < 3; ++i)
        if (mModeButtons[i] != nullptr && mModes->GetSelected() == mModeButtons[i]) SetEditMode(i);
      return false;
    }
    return false;
  }
  if (event.type == XEV_SELECT) {
    if (sender == mMaterials) {
      if (mFire != nullptr && mMaterials->GetSelected() != -1) {
        const char* text = mMaterials->GetItemText(mMaterials->GetSelected());
        // "none" is just the list's wording for an empty material name, the reverse of the mapping
        // in FillMaterials.
        mFire->SetMaterial(BLString(text != nullptr && !SameNoCase(text, "none") ? text : ""));
        RefreshLabels();
      }
      return true;
    }
    if (sender == mEffects) {
      const int entry = SelectedEntry();
      const bool effectMode = mModes != nullptr && mModes->GetSelected() != nullptr &&
                              mModes->GetSelected() != mModeButtons[0];
      // The effect is changed only for a selected entry while a button other than the first is
      // chosen, so a selection event in object mode leaves the emitters alone.
      if (entry >= 0 && effectMode && mEffects->GetSelected() != -1) {
        if (const char* text = mEffects->GetItemText(mEffects->GetSelected())) {
          mFire->GetEmitter(mEditMode - 1, entry)->mEffect = BLString(text);
          // Stopping and starting comes after the new name has been stored on the emitter.
          RestartEffects();
        }
      }
      return false;
    }
    return false;
  }
  // Activating the material list refills it, so materials added to or removed from the scene since
  // the last fill are taken into account.
  if (event.type == XEV_ACTIVATED && sender == mMaterials) {
    FillMaterials();
    return false;
  }
  return false;
}
