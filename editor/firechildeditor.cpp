/*
 * Runs a modal dialog that edits the fire children of one prototype: name, material, soot settings
 * and two lists of fire emitters. SetPrototype binds a prototype, fills the controls and takes a
 * backup. After that OnEvent sends clicks to OnClick and selections to OnChange, which write
 * straight into the live prototype and update the 3-D view. Close either keeps those edits or
 * restores the backup, then unbinds the prototype. List rows carry raw pointers to fire children
 * and emitters, so a list has to be refilled after its objects are added, removed or moved.
 */
#include "editor/firechildeditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "editor/editorresources.h"
#include "editor/firechildview.h"
#include "editor/prototypebackup.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/fireemitter.h"
#include "world/material.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

namespace {

// Compares two texts without regard to ASCII case, so "None" equals "none". Bytes outside A to Z
// must match exactly, and the loop ends at the first difference or at a shared terminator. Both
// pointers must be non-null.
bool FireChildSameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Accepts null, so callers need not test for a control that the dialog does not have.
void FireChildActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

void FireChildCheck(XCheckBox* box, bool checked) {
  if (box != nullptr) box->SetChecked(checked);
}

}  // namespace

// Controls are looked up by name, and the dynamic_cast yields null when one is absent or of
// another type. That is why the other methods test most control pointers before use. Without a
// dialog nothing is bound at all.
FireChildEditor::FireChildEditor() : EditorTool("FireChildEditor.xml", "Prototype Fire-Childs", 0, 19) {
  if (mDialog == nullptr) return;
  XWindow* window = mDialog->GetWindow();
  if (window != nullptr) {
    window->Show(false);
    const XRect rect(5.0f, 20.0f, 512.0f, 384.0f);
    mView = new FireChildView(rect, "");
    window->AddChild(mView);
    mView->SetRect(rect);
  }
  mFireChildList = dynamic_cast<XListBox*>(mDialog->GetControl("FireChildList"));
  mName = dynamic_cast<XEditBox*>(mDialog->GetControl("FireChildName"));
  mAdd = mDialog->GetControl("AddFireChild");
  mRemove = mDialog->GetControl("RemoveFireChild");
  mCopy = mDialog->GetControl("Copy");
  mCopyAll = mDialog->GetControl("CopyAll");
  mPaste = mDialog->GetControl("Paste");
  // The clipboard starts empty. From here on CopyToClipboard enables the button and ClearClipboard
  // disables it.
  FireChildActivate(mPaste, false);
  mDefaultSize = mDialog->GetControl("DefaultSize");
  mMaterial = dynamic_cast<XDropList*>(mDialog->GetControl("Material"));
  mSmutTexture = dynamic_cast<XDropList*>(mDialog->GetControl("Smuttex"));
  mEditMode = dynamic_cast<XRadioGroup*>(mDialog->GetControl("EditMode"));
  if (mEditMode != nullptr) {
    // The position in mModeButtons is the mode number that SelectedMode returns, so the order of
    // kModeNames has to agree with the modes tested in EffectsOfMode.
    for (int mode = 0; mode < 4; ++mode) mModeButtons[mode] = mEditMode->AddButton(kModeNames[mode]);
    if (mModeButtons[0] != nullptr) mEditMode->Select(mModeButtons[0]);
  }
  mShowModel = dynamic_cast<XDropList*>(mDialog->GetControl("ShowModel"));
  if (mShowModel != nullptr) {
    mShowModel->Clear();
    // ApplyShowModel recognises these rows by their text, so a caption changed here must be
    // changed there as well.
    for (const char* state : {"Normal", "Halfburned", "Fullburned"}) mShowModel->AddItem(state, 0);
    mShowModel->SelectByIndex(0);
  }
  mEffects = dynamic_cast<XDropList*>(mDialog->GetControl("Effects"));
  // Has to follow the lookup of both mSmutTexture and mEffects, because it fills these two lists.
  FillResourceLists();
  mEffectList = dynamic_cast<XListBox*>(mDialog->GetControl("EffectList"));
  mAddEffect = mDialog->GetControl("AddEffect");
  mRemoveEffect = mDialog->GetControl("RemoveEffect");
  mSmutRadius = dynamic_cast<XEditBox*>(mDialog->GetControl("SmutRadius"));
  // Needs the view and the edit box to exist already. The view's radius reports come back to this
  // object and are handled in the mSmutRadius branch of OnChange.
  if (mView != nullptr) mView->SetRadiusReport(mSmutRadius, this);
  mInhouse = dynamic_cast<XCheckBox*>(mDialog->GetControl("InhouseFire"));
  mUnlink = dynamic_cast<XCheckBox*>(mDialog->GetControl("Unlink"));
  mAngleSnap = dynamic_cast<XCheckBox*>(mDialog->GetControl("AngleSnap"));
  mShowChildren = dynamic_cast<XCheckBox*>(mDialog->GetControl("ShowChildren"));
  FireChildCheck(mShowChildren, false);
  mOk = mDialog->GetControl("Ok");
  mCancel = mDialog->GetControl("Cancel");
  mPreview = mDialog->GetControl("Preview");
}

FireChildEditor::~FireChildEditor() {
  // Besides freeing the copies this touches the Paste button, so it must run while the dialog's
  // controls still exist.
  ClearClipboard();
  mBackup.reset();
}

void FireChildEditor::FillResourceLists() {
  EditorResources::RefillFileNames(mSmutTexture, u"mod:/Textures/smut/*.*", true);
  EditorResources::RefillFileNames(mEffects, u"mod:/Emitters/*.xml", false);
}

// Finds the mode by comparing the group's selected button with the stored ones. The result is
// always 0 to 3; a missing group or an unmatched button counts as mode 0.
int FireChildEditor::SelectedMode() const {
  if (mEditMode == nullptr) return 0;
  for (int mode = 0; mode < 4; ++mode)
    if (mModeButtons[mode] != nullptr && mEditMode->GetSelected() == mModeButtons[mode]) return mode;
  return 0;
}

// Changes the caption only, never the fire child. Stored radii are shown with one decimal (100
// gives "100.0"), while reports from a drag use two.
void FireChildEditor::ShowRadius(float radius, const char* format) {
  if (mSmutRadius != nullptr) mSmutRadius->SetCaption(BLString::Printf(format, double(radius)).Text());
}

// Without a selection the boxes are unchecked and the name is emptied, but the radius caption
// stays as it was. SetPrototype therefore writes 0.0 itself before it selects anything.
void FireChildEditor::ShowSelected() {
  FireChildCheck(mInhouse, mSelected != nullptr && mSelected->mInHouse);
  FireChildCheck(mUnlink, mSelected != nullptr && mSelected->mUnlink);
  if (mSelected != nullptr) ShowRadius(mSelected->mSootRayRadius, "%.1f");
  if (mName != nullptr) mName->SetCaption(mSelected != nullptr ? mSelected->mName.ToNarrow().Text() : "");
}

// Also called with null, by Close, to unbind the prototype. In that case the lists end up empty,
// nothing is selected and no backup is held.
void FireChildEditor::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  // The old selection points into the previous prototype. It must be dropped before
  // FillFireChildList, which reads mSelected through FillEffectList.
  mSelected = nullptr;
  if (mView != nullptr) {
    mView->SetPrototype(prototype);
    mView->ShowChildren(mShowChildren != nullptr && mShowChildren->IsChecked());
  }
  // Back to mode 0, which has no effect list, so the FillEffectList calls below leave the add and
  // remove buttons disabled.
  if (mEditMode != nullptr && mModeButtons[0] != nullptr) mEditMode->Select(mModeButtons[0]);
  if (mView != nullptr) {
    mView->SetMode(0);
    mView->RefreshEffects();
  }
  ShowRadius(0.0f, "%.1f");
  FillFireChildList();
  if (mFireChildList != nullptr && mFireChildList->GetCount() > 0) {
    mFireChildList->SelectByIndex(0, 0);
    mSelected = reinterpret_cast<PrototypeFireChild*>(mFireChildList->GetItemDataByIndex(0));
    ShowSelected();
  }
  SelectSmutTexture();
  FillMaterialList();
  if (mView != nullptr) {
    mView->SetFireChild(mSelected);
    mView->SetSelectedEffect(nullptr);
  }
  FireChildActivate(mCopy, mSelected != nullptr);
  FireChildActivate(mInhouse, mSelected != nullptr && prototype != nullptr && prototype->mCategory == Prototype::kOpenHouses);
  FillEffectList();
  // The old backup belongs to the previous prototype and must not survive a null one. The new one
  // is made here, before the user can edit, because it is the state that Close(false) returns to.
  mBackup.reset();
  if (prototype != nullptr) {
    ApplyShowModel();
    mBackup = PrototypeBackup::Make(*prototype);
  }
}

void FireChildEditor::Show(bool shown) { ShowModal(shown); }

// Rebuilds the rows from the prototype, each with its fire child's address as item data. It sets
// neither mSelected nor the list selection; that is left to the caller.
void FireChildEditor::FillFireChildList() {
  if (mFireChildList == nullptr) return;
  mFireChildList->Clear();
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i) {
    PrototypeFireChild* fire = mPrototype->mFireChildren[i];
    mFireChildList->AddItem(fire->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(fire));
  }
  FireChildActivate(mEditMode, mFireChildList->GetCount() > 0);
  FillEffectList();
  FireChildActivate(mCopyAll, mFireChildList->GetCount() > 0);
}

// Returns the selected fire child's own vector, not a copy, so changes through it are live. Null
// means no fire child is selected or the mode has no effects: mode 1 gives the small list, mode 2
// the large one, modes 0 and 3 none.
std::vector<FireEmitter>* FireChildEditor::EffectsOfMode() const {
  if (mSelected == nullptr) return nullptr;
  const int mode = SelectedMode();
  if (mode == 1) return &mSelected->mSmallEmitters;
  if (mode == 2) return &mSelected->mLargeEmitters;
  return nullptr;
}

// The result points into the vector of emitters. It is valid only until that vector grows or
// shrinks, after which FillEffectList must renew the rows.
FireEmitter* FireChildEditor::SelectedEffectEntry() const {
  if (mEffectList == nullptr || mEffectList->GetSelected() < 0) return nullptr;
  return reinterpret_cast<FireEmitter*>(mEffectList->GetItemData(mEffectList->GetSelected()));
}

// Call this after a change of fire child, mode or number of emitters. It rebuilds the rows,
// selects the first one if there is any, and sets which effect controls are usable.
void FireChildEditor::FillEffectList() {
  if (mEffectList != nullptr) mEffectList->Clear();
  // The view's pointer may refer to an emitter that an add or remove has just moved, so it is
  // cleared before a new one is chosen.
  if (mView != nullptr) mView->SetSelectedEffect(nullptr);
  FireChildActivate(mUnlink, mSelected != nullptr && SelectedMode() == 0);
  std::vector<FireEmitter>* effects = EffectsOfMode();
  const bool lists = effects != nullptr;
  FireChildActivate(mAddEffect, lists);
  FireChildActivate(mRemoveEffect, lists);
  if (lists) {
    FireChildActivate(mUnlink, false);
    const char* format = SelectedMode() == 1 ? "Small Effect %i" : "Large Effect %i";
    if (mEffectList != nullptr) {
      // Rows are numbered from 1, so element 0 reads "Small Effect 1" or "Large Effect 1".
      for (size_t i = 0; i < effects->size(); ++i)
        mEffectList->AddItem(BLString::Printf(format, int(i + 1)).Text(), reinterpret_cast<intptr_t>(&(*effects)[i]));
      if (mEffectList->GetCount() > 0) {
        mEffectList->SelectByIndex(0, 0);
        if (mView != nullptr) mView->SetSelectedEffect(&(*effects)[0]);
      }
    }
  }
  UpdateEffectSelection();
}

// Makes the effect drop list follow the selected row: it shows that emitter's effect name, or is
// disabled with nothing selected when there is no row or no fire child.
void FireChildEditor::UpdateEffectSelection() {
  if (mSelected != nullptr && mEffectList != nullptr && mEffectList->GetSelected() >= 0) {
    FireChildActivate(mEffects, true);
    FireEmitter* effect = SelectedEffectEntry();
    if (effect == nullptr) return;
    if (mEffects != nullptr) mEffects->Select(mEffects->FindItem(effect->mEffect.Text()));
    if (mView != nullptr) mView->RefreshEffects();
    return;
  }
  FireChildActivate(mEffects, false);
  if (mEffects != nullptr) mEffects->Select(-1);
  if (mView != nullptr) mView->SetFireChild(mView->GetFireChild());
}

// Lists "none" and the scene's materials, then selects the fire child's material regardless of
// ASCII case. This can also change data: a material name that the scene does not hold is cleared
// on the selected fire child.
void FireChildEditor::FillMaterialList() {
  if (mMaterial == nullptr) return;
  mMaterial->Clear();
  std::map<std::string, int> index;
  auto add = [&](const char* name) {
    const int id = mMaterial->AddItem(name, 0);
    std::string key(name);
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // emplace keeps the first entry, so of several names that differ only in case the first one
    // listed is the one selected.
    index.emplace(key, id);
  };
  add("none");
  if (gScene != nullptr)
    for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n))
      if (n->value != nullptr) add(n->value->mName.Text());
  // An empty material name is shown as "none"; OnChange does the reverse and stores "none" as an
  // empty name.
  const char* wanted = mSelected != nullptr && !mSelected->mMaterial.IsEmpty() ? mSelected->mMaterial.Text() : "none";
  std::string key(wanted);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  auto it = index.find(key);
  if (it != index.end()) {
    mMaterial->Select(it->second);
  } else {
    // The key is always present because "none" was added before the scene's materials, so the
    // lookup yields its real id.
    mMaterial->Select(index["none"]);
    if (mSelected != nullptr) mSelected->mMaterial = BLString("");
  }
}

// Without a selected fire child both the texture list and the radius caption keep what they show.
void FireChildEditor::SelectSmutTexture() {
  if (mSelected == nullptr) return;
  if (mSmutTexture != nullptr) {
    // A name the list does not hold selects nothing.
    int found = -1;
    // Stops at the first match. The index is turned into the item's id, which is what Select
    // expects here.
    for (int i = 0; i < mSmutTexture->GetCount() && found < 0; ++i)
      if (FireChildSameText(mSmutTexture->GetItemTextByIndex(i), mSelected->mSootTexture.Text()))
        found = mSmutTexture->GetIdByIndex(i);
    mSmutTexture->Select(found);
  }
  ShowRadius(mSelected->mSootRayRadius, "%.1f");
}

// Passes 1, 2 or 4 to the scene for the three captions. These are not the row indexes 0, 1 and 2,
// so the row number cannot be used in their place. Any other text leaves the burn state alone.
void FireChildEditor::ApplyShowModel() {
  if (mShowModel == nullptr || mView == nullptr || mShowModel->GetSelected() < 0) return;
  const char* text = mShowModel->GetItemText(mShowModel->GetSelected());
  if (text == nullptr) return;
  if (FireChildSameText(text, "Normal"))
    mView->GetScene().SetBurnState(1);
  else if (FireChildSameText(text, "Halfburned"))
    mView->GetScene().SetBurnState(2);
  else if (FireChildSameText(text, "Fullburned"))
    mView->GetScene().SetBurnState(4);
}

// Stores a separate object, so the entry outlives the removal of its source. SetPrototype and
// Close do not empty the clipboard, which lets fire children be pasted into another prototype.
void FireChildEditor::CopyToClipboard(const PrototypeFireChild& fireChild, bool clear) {
  if (clear) ClearClipboard();
  mClipboard.push_back(std::make_unique<PrototypeFireChild>(fireChild));
  FireChildActivate(mPaste, true);
}

void FireChildEditor::ClearClipboard() {
  mClipboard.clear();
  FireChildActivate(mPaste, false);
}

// Requires a bound prototype. Adds a fresh copy of each entry, leaving the clipboard full for
// another paste, and returns the last one added, or null when the clipboard is empty.
PrototypeFireChild* FireChildEditor::PasteClipboard() {
  PrototypeFireChild* last = nullptr;
  int lastId = -1;
  for (const auto& entry : mClipboard) {
    auto* copy = new PrototypeFireChild(*entry);
    // The copy carries its source's id, so it needs one of its own.
    copy->mId = PrototypeFireChild::TakeNextId();
    // The in-house flag is kept only in the open houses category, the same condition under which
    // its check box is enabled.
    if (mPrototype->mCategory != Prototype::kOpenHouses) copy->mInHouse = false;
    last = mPrototype->AddFireChild(copy);
    if (mFireChildList != nullptr) lastId = mFireChildList->AddItem(last->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(last));
  }
  if (mFireChildList != nullptr && lastId >= 0) mFireChildList->Select(lastId, 0);
  return last;
}

// The order matters: SetPrototype(nullptr) drops both the prototype pointer and the backup, so
// restoring, giving out ids and generating smut patches must all come before it.
void FireChildEditor::Close(bool keep) {
  if (!keep && mPrototype != nullptr && mBackup != nullptr) PrototypeBackup::RestoreWithObjects(*mPrototype, *mBackup);
  if (mShowModel != nullptr) mShowModel->SelectByIndex(0);
  if (keep && mPrototype != nullptr) {
    // A fire child added here has no id yet; a file read takes the next one for it, so it takes
    // it now and the saved file reads back to the same bytes.
    for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i)
      if (mPrototype->mFireChildren[i]->mId == -1) mPrototype->mFireChildren[i]->mId = PrototypeFireChild::TakeNextId();
  }
  if (keep && mPrototype != nullptr && mView != nullptr) mView->GenerateSmutPatches();
  Show(false);
  SetPrototype(nullptr);
}

// Finds the action by comparing the sender with the bound controls. Each path returns true,
// including clicks that match no control or lack a selection to work on.
bool FireChildEditor::OnClick(const XControl* sender) {
  const bool openHouse = mPrototype != nullptr && mPrototype->mCategory == Prototype::kOpenHouses;
  if (sender == mAdd) {
    if (mPrototype == nullptr) return true;
    auto* fire = new PrototypeFireChild(BLWString(u"FireObject"), VisVector_cl(0.0f, 0.0f, 0.0f), 10.0f, 100.0f, BLString(""));
    // Marks the fire child as having no id yet. Close(true) looks for this value and assigns one,
    // so a cancelled addition uses up no id.
    fire->mId = -1;
    fire->mSootRayRadius = 100.0f;
    fire->mSootCentre = VisVector_cl(0.0f, 0.0f, 0.0f);
    fire->mSootTexture = BLString("dummysmut.tga");
    fire->mUnlink = true;
    mSelected = mPrototype->AddFireChild(fire);
    FillMaterialList();
    if (mFireChildList != nullptr)
      mFireChildList->Select(mFireChildList->AddItem(mSelected->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(mSelected)), 0);
    if (mView != nullptr) {
      mView->BuildRings();
      mView->SetFireChild(mSelected);
    }
    ShowSelected();
    FillEffectList();
    FireChildActivate(mInhouse, openHouse);
    FireChildActivate(mEditMode, true);
    FireChildActivate(mCopy, true);
    FireChildActivate(mCopyAll, true);
  } else if (sender == mRemove) {
    if (mPrototype == nullptr || mSelected == nullptr) return true;
    mPrototype->RemoveFireChild(mSelected);
    // Cleared before the lists are refilled, since FillFireChildList reads mSelected through
    // FillEffectList and the pointer no longer belongs to the prototype.
    mSelected = nullptr;
    if (mName != nullptr) mName->SetCaption("");
    if (mView != nullptr) mView->SetFireChild(nullptr);
    FillFireChildList();
    if (mView != nullptr) mView->BuildRings();
    FillEffectList();
    FireChildActivate(mCopy, false);
    FireChildActivate(mInhouse, false);
    if (mFireChildList == nullptr || mFireChildList->GetCount() == 0) FireChildActivate(mCopyAll, false);
  } else if (sender == mCopy) {
    if (mPrototype != nullptr && mSelected != nullptr) CopyToClipboard(*mSelected, true);
  } else if (sender == mCopyAll) {
    if (mPrototype == nullptr || mFireChildList == nullptr) return true;
    // Cleared once here, after which each copy is appended with clear set to false. Passing true
    // would leave only the last fire child.
    ClearClipboard();
    for (int i = 0; i < mFireChildList->GetCount(); ++i)
      if (auto* fire = reinterpret_cast<PrototypeFireChild*>(mFireChildList->GetItemDataByIndex(i)))
        CopyToClipboard(*fire, false);
  } else if (sender == mPaste) {
    if (mPrototype == nullptr || mClipboard.empty()) return true;
    mSelected = PasteClipboard();
    FillMaterialList();
    if (mView != nullptr) {
      mView->BuildRings();
      mView->SetFireChild(mSelected);
    }
    ShowSelected();
    FireChildActivate(mEditMode, true);
    FireChildActivate(mInhouse, openHouse);
    FireChildActivate(mCopyAll, true);
    FireChildActivate(mCopy, true);
    FillEffectList();
  } else if (sender == mDefaultSize) {
    if (mPrototype == nullptr || mSelected == nullptr) return true;
    mSelected->SetDefaultSize();
    if (mView != nullptr) mView->UpdateFireChildVisuals(mSelected);
  } else if (sender == mOk) {
    Close(true);
  } else if (sender == mCancel) {
    Close(false);
  } else if (sender == mInhouse) {
    if (mSelected != nullptr && openHouse) mSelected->mInHouse = mInhouse->IsChecked();
  } else if (sender == mUnlink) {
    if (mPrototype == nullptr || mSelected == nullptr) return true;
    const bool unlink = mUnlink->IsChecked();
    // The shift applies only when the state really changes; otherwise a repeated click event with
    // the same state would move the offsets a second time.
    if (unlink != mSelected->mUnlink) {
      // Unlinking adds the fire child's position to each emitter offset and linking subtracts it.
      // With position x = 10 an offset of 2 becomes 12, and linking again brings it back to 2.
      const VisVector_cl shift = unlink ? mSelected->mPosition : -mSelected->mPosition;
      for (FireEmitter& effect : mSelected->mSmallEmitters) effect.mOffset = effect.mOffset + shift;
      for (FireEmitter& effect : mSelected->mLargeEmitters) effect.mOffset = effect.mOffset + shift;
    }
    mSelected->mUnlink = unlink;
    if (mView != nullptr) mView->RefreshEffects();
  } else if (sender == mAngleSnap) {
    if (mView != nullptr) mView->SetAngleSnap(mAngleSnap->IsChecked());
  } else if (sender == mEditMode || (sender != nullptr && std::find(std::begin(mModeButtons), std::end(mModeButtons), sender) !=
                                                              std::end(mModeButtons))) {
    // The sender can be the group or one of its buttons, so the mode is read from the group's
    // selection.
    if (mView != nullptr) mView->SetMode(SelectedMode());
    FillEffectList();
  } else if (sender == mShowChildren) {
    if (mView != nullptr) mView->ShowChildren(mShowChildren->IsChecked());
  } else if (sender == mAddEffect) {
    std::vector<FireEmitter>* effects = EffectsOfMode();
    if (effects == nullptr || mEffects == nullptr || mEffects->GetCount() == 0) return true;
    // A new emitter starts with the first effect in the drop list, which is why an empty list
    // stops the addition above.
    const BLString name(mEffects->GetItemTextByIndex(0));
    if (SelectedMode() == 1)
      mSelected->AddSmallEmitter(name, VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 0.0f));
    else
      mSelected->AddLargeEmitter(name, VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 0.0f));
    FillEffectList();
    if (mEffectList != nullptr && mEffectList->GetCount() > 0) {
      mEffectList->SelectByIndex(mEffectList->GetCount() - 1, 0);
      // Growth may move the emitters but not the vector object itself, so effects is still usable
      // and back() is read only after the addition.
      if (mView != nullptr) mView->SetSelectedEffect(&effects->back());
    }
    // FillEffectList has already synchronised the drop list with the first row; this repeats it
    // for the last row, now selected.
    UpdateEffectSelection();
  } else if (sender == mRemoveEffect) {
    FireEmitter* effect = SelectedEffectEntry();
    if (mSelected == nullptr || effect == nullptr) return true;
    // The row holds the emitter's address, so subtracting the start of its vector gives the index:
    // the second emitter gives 1. This relies on the rows belonging to the current mode, which the
    // refill at each mode change ensures.
    if (SelectedMode() == 1)
      mSelected->RemoveSmallEmitter(int(effect - mSelected->mSmallEmitters.data()));
    else
      mSelected->RemoveLargeEmitter(int(effect - mSelected->mLargeEmitters.data()));
    FillEffectList();
  } else if (sender == mPreview) {
    if (mSelected != nullptr && mView != nullptr) mView->BuildSmutPreview();
  }
  return true;
}

bool FireChildEditor::OnChange(const XControl* sender, const XEvent& event) {
  // For the lists this is an item id, not a row index, and a negative one means that nothing is
  // selected. The radius box uses the event value differently.
  const int id = event.GetInt();
  if (sender == mMaterial) {
    if (mPrototype == nullptr || mSelected == nullptr || id < 0) return true;
    const char* text = mMaterial->GetItemText(id);
    if (text != nullptr) mSelected->mMaterial = FireChildSameText(text, "none") ? BLString("") : BLString(text);
  } else if (sender == mFireChildList) {
    auto* fire = id >= 0 ? reinterpret_cast<PrototypeFireChild*>(mFireChildList->GetItemData(id)) : nullptr;
    // Choosing the fire child that is already selected deselects it, so the same row works as a
    // toggle.
    if (fire == nullptr || fire == mSelected) {
      if (fire != nullptr) mFireChildList->Select(-1, 0);
      mSelected = nullptr;
      FireChildActivate(mCopy, false);
      FireChildActivate(mInhouse, false);
    } else {
      mSelected = fire;
      FireChildActivate(mCopy, true);
      FireChildActivate(mInhouse, mPrototype != nullptr && mPrototype->mCategory == Prototype::kOpenHouses);
      ShowSelected();
    }
    FillMaterialList();
    SelectSmutTexture();
    if (mView != nullptr) mView->SetFireChild(mSelected);
    FillEffectList();
    // Empties the name after a deselection, since that branch does not go through ShowSelected.
    if (mName != nullptr) mName->SetCaption(mSelected != nullptr ? mSelected->mName.ToNarrow().Text() : "");
  } else if (sender == mSmutTexture) {
    if (mPrototype == nullptr || mSelected == nullptr || id < 0) return true;
    if (const char* text = mSmutTexture->GetItemText(id)) mSelected->mSootTexture = BLString(text);
  } else if (sender == mEffects) {
    FireEmitter* effect = SelectedEffectEntry();
    if (effect == nullptr || mEffects->GetSelected() < 0) return true;
    if (const char* text = mEffects->GetItemText(mEffects->GetSelected())) effect->mEffect = BLString(text);
    if (mView != nullptr) mView->RefreshEffects();
  } else if (sender == mEffectList) {
    FireEmitter* effect = SelectedEffectEntry();
    if (id < 0 || effect == nullptr) return true;
    if (mView != nullptr) mView->SetSelectedEffect(effect);
    UpdateEffectSelection();
  } else if (sender == mShowModel) {
    ApplyShowModel();
  } else if (sender == mName) {
    // The name and the row text change together, so both a fire child and a selected row are
    // needed. Otherwise the typed text is discarded.
    if (mSelected != nullptr && mFireChildList != nullptr && mFireChildList->GetSelected() >= 0) {
      mSelected->mName = mName->GetCaption().ToWide();
      mFireChildList->SetItemText(mFireChildList->GetSelected(), mName->GetCaption().Text());
    } else {
      mName->SetCaption("");
    }
  } else if (sender == mSmutRadius) {
    // One control reports in two ways: a non-zero event value is a radius to display, while zero
    // means that the caption was typed. With no fire child selected the value is displayed and not
    // stored.
    if (event.value != 0 || mSelected == nullptr) {
      // A report from the preview's radius drag.
      ShowRadius(event.GetFloat(), "%.2f");
    } else {
      // Typed text: a new ray radius, kept at 10 and above.
      const float typed = float(std::atof(mSmutRadius->GetCaption().Text()));
      // atof gives 0 for text that is not a number, so "abc" is stored as the minimum, while "25"
      // is stored as 25. Infinity and NaN leave the old radius in place.
      if (std::isfinite(typed)) mSelected->mSootRayRadius = std::max(typed, FireChildView::kMinRayRadius);
    }
  }
  return true;
}

bool FireChildEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_SELECT: return OnChange(event.sender, event);
    case XEV_KEY_DOWN:
    case XEV_KEY_UP:
      // Keys typed into the name box are reported as unused and kept from the view, so that typing
      // a name does not also operate the preview.
      if (event.sender != nullptr && event.sender == mName) return false;
      if (mView != nullptr)
        mView->OnInput(XEvent::Ints(event.type == XEV_KEY_DOWN ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
      return true;
    default: return EditorTool::OnEvent(event);
  }
}

void FireChildEditor::FrameUpdate() {
  if (mView != nullptr && IsShown()) mView->FrameUpdate();
}
