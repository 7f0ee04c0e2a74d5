/*
 * Edits a prototype's child list in place from a modal window. SetPrototype takes the backup,
 * loads the preview and fills the lists; from then on OnEvent passes clicks to OnClick and list or
 * text changes to OnChange. List rows carry raw pointers as item data, so a list has to be
 * refilled after a removal before its rows are read again. mSelected and the preview's own
 * selection must change together. Both Ok and Cancel end in Close, which drops the prototype and
 * the backup.
 */
#include "editor/childeditor.h"

#include "editor/childeditorview.h"
#include "editor/prototypebackup.h"
#include "editor/prototypethumbnail.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

namespace {

void ChildActivate(XControl* control, bool active) {
  if (control != nullptr) control->Activate(active);
}

// Both tables are indexed by burn state: entry i stands for bit 1 << i, in mBurnStatus for the
// boxes and in the scene's burn state for the models.
constexpr const char* kChildBurnBoxes[3] = {"BSNormal", "BSHalfburned", "BSFullburned"};
constexpr const char* kChildShowModels[3] = {"Normal", "Halfburned", "Fullburned"};

}  // namespace

ChildEditor::ChildEditor() : EditorTool("childeditor.xml", "Prototype-Childs", 0, 19) {
  // Without a dialog the control pointers and the view stay null, which is why the methods below
  // test them before use.
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect viewRect(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight);
    mView = new ChildEditorView(viewRect);
    window->AddChild(mView);
    mView->SetRect(viewRect);
    const XRect thumbRect(578.0f, 60.0f, 128.0f, 96.0f);
    mThumbnail = new PrototypeThumbnail(thumbRect, "");
    window->AddChild(mThumbnail);
    mThumbnail->SetRect(thumbRect);
  }
  mGroups = dynamic_cast<XDropList*>(mDialog->GetControl("ProtoGroupList"));
  mPrototypes = dynamic_cast<XListBox*>(mDialog->GetControl("ProtoList"));
  mChildren = dynamic_cast<XListBox*>(mDialog->GetControl("ChildList"));
  mAdd = mDialog->GetControl("AddChild");
  mRemove = mDialog->GetControl("RemoveChild");
  mCopy = mDialog->GetControl("CopyChild");
  mCopyAll = mDialog->GetControl("CopyChildAll");
  mPaste = mDialog->GetControl("PasteChild");
  mObjectSnap = dynamic_cast<XCheckBox*>(mDialog->GetControl("ObjectSnap"));
  mAngleSnap = dynamic_cast<XCheckBox*>(mDialog->GetControl("AngleSnap"));
  mShowModel = dynamic_cast<XDropList*>(mDialog->GetControl("ShowModel"));
  mName = dynamic_cast<XEditBox*>(mDialog->GetControl("ChildName"));
  mInstantiate = dynamic_cast<XCheckBox*>(mDialog->GetControl("InstantiateChild"));
  mOk = mDialog->GetControl("Ok");
  mCancel = mDialog->GetControl("Cancel");
  for (int i = 0; i < 3; ++i) mBurn[i] = dynamic_cast<XCheckBox*>(mDialog->GetControl(kChildBurnBoxes[i]));
  // The clipboard starts empty; CopyToClipboard switches this button on and ClearClipboard
  // switches it off.
  ChildActivate(mPaste, false);
  if (mShowModel != nullptr) {
    mShowModel->Clear();
    for (const char* state : kChildShowModels) mShowModel->AddItem(state, 0);
    mShowModel->SelectByIndex(0);
  }
}

ChildEditor::~ChildEditor() {
  // ClearClipboard also touches the paste button, so it runs here, before the base class part is
  // destroyed.
  ClearClipboard();
  mBackup.reset();
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(nullptr);
}

void ChildEditor::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  mBackup.reset();
  // The backup is taken before any edit can happen, so Cancel returns to exactly this state.
  if (prototype != nullptr) mBackup = PrototypeBackup::Make(*prototype);
  mPicked = nullptr;
  mSelected = nullptr;
  if (mInstantiate != nullptr) {
    mInstantiate->SetChecked(false);
    mInstantiate->Activate(false);
  }
  ChildActivate(mCopy, false);
  // mSelected is null by now, so this blanks the name and switches the per-child fields off.
  UpdateChildFields();
  if (mView != nullptr) mView->SetPrototype(prototype);
  FillGroups();
  FillPrototypes();
  FillChildren();
  ChildActivate(mCopyAll, mChildren != nullptr && mChildren->GetCount() > 0);
  if (prototype != nullptr) {
    // The view has just received its scene, so the burn state chosen in the list is applied to it
    // afterwards.
    ApplyShowModel();
    UpdateBurnBoxes();
  }
}

void ChildEditor::Show(bool shown) {
  if (shown) {
    FillGroups();
    FillPrototypes();
    FillChildren();
    ChildActivate(mCopyAll, mChildren != nullptr && mChildren->GetCount() > 0);
  } else if (mThumbnail != nullptr) {
    mThumbnail->SetPrototype(nullptr);
  }
  ShowModal(shown);
}

void ChildEditor::Forget() {
  if (IsShown()) Show(false);
  // A null prototype resets the backup, the picked prototype and the selection. The clipboard is
  // cleared separately because its entries refer to prototypes too.
  SetPrototype(nullptr);
  ClearClipboard();
}

void ChildEditor::FrameUpdate() {
  if (mView != nullptr && IsShown()) mView->FrameUpdate();
}

// Refills the groups and keeps mGroup selected if it still exists. Otherwise the first group is
// taken and written back to mGroup, which FillPrototypes reads, so this has to run first.
void ChildEditor::FillGroups() {
  if (mGroups == nullptr) return;
  mGroups->Clear();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  const int count = manager != nullptr ? manager->GetNumFolders(Prototype::kObjects) : 0;
  int match = -1;
  for (int i = 0; i < count; ++i) {
    const BLWString folder = manager->GetFolderName(Prototype::kObjects, i);
    const int id = mGroups->AddItem(folder.ToNarrow().Text(), 0);
    if (match < 0 && folder == mGroup) match = id;
  }
  // match is an id returned by AddItem, whereas SelectByIndex below takes a position in the list.
  // A negative match means the remembered group was not found.
  if (match >= 0) {
    mGroups->Select(match);
  } else if (mGroups->SelectByIndex(0)) {
    mGroup = BLString(mGroups->GetItemTextByIndex(0)).ToWide();
  }
}

void ChildEditor::FillPrototypes() {
  if (mPrototypes == nullptr) return;
  mPrototypes->Clear();
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return;
  const int count = manager->GetNumPrototypes(Prototype::kObjects, mGroup);
  for (int i = 0; i < count; ++i)
    if (Prototype* prototype = manager->GetPrototypeAt(Prototype::kObjects, mGroup, i))
      mPrototypes->AddItem(prototype->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(prototype));
  mPrototypes->Sort(true);
}

void ChildEditor::FillChildren() {
  if (mChildren == nullptr) return;
  mChildren->Clear();
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mChildren.GetCount(); ++i) {
    PrototypeChild* child = mPrototype->mChildren[i];
    if (child == nullptr) continue;
    // A child with no prototype is listed under its file name instead, so it can still be selected
    // and removed.
    const BLWString name = child->mPrototype != nullptr ? child->mPrototype->mName : child->mFileName;
    mChildren->AddItem(name.ToNarrow().Text(), reinterpret_cast<intptr_t>(child));
  }
  mChildren->Sort(true);
}

void ChildEditor::UpdateBurnBoxes() {
  const bool shown = mSelected != nullptr && mPrototype != nullptr && mPrototype->mCategory != Prototype::kVehicles &&
                     mPrototype->mCategory != Prototype::kPersons;
  for (int i = 0; i < 3; ++i) {
    if (mBurn[i] == nullptr) continue;
    mBurn[i]->Activate(shown);
    // A mBurnStatus of 5 is 1 + 4, so the first and third boxes are checked and the second is not.
    if (shown) mBurn[i]->SetChecked((mSelected->mBurnStatus & (1 << i)) != 0);
  }
}

void ChildEditor::UpdateChildFields() {
  if (mName != nullptr) {
    mName->SetCaption(mSelected != nullptr ? mSelected->mName.ToNarrow().Text() : "");
    mName->Activate(mSelected != nullptr);
  }
  if (mInstantiate != nullptr) {
    mInstantiate->SetChecked(mSelected != nullptr && mSelected->mInstantiate);
    mInstantiate->Activate(mSelected != nullptr);
  }
}

void ChildEditor::ApplyShowModel() {
  if (mShowModel == nullptr || mView == nullptr) return;
  const char* text = mShowModel->GetItemText(mShowModel->GetSelected());
  if (text == nullptr) return;
  // The list text is turned back into a bit: "Halfburned" is entry 1 and gives burn state 2.
  for (int i = 0; i < 3; ++i)
    if (BLString(text) == BLString(kChildShowModels[i])) mView->GetScene().SetBurnState(1 << i);
}

void ChildEditor::ClearClipboard() {
  mClipboard.clear();
  ChildActivate(mPaste, false);
}

// Keeps an independent copy, so the source child may be edited or removed afterwards. Prototype,
// position and rotation are carried over; name, burn states and the instantiate switch are not.
// Pass clear as false to append, as Copy All does.
void ChildEditor::CopyToClipboard(const PrototypeChild& child, bool clear) {
  if (clear) ClearClipboard();
  auto copy = std::make_unique<PrototypeChild>(PrototypeChild::kPlain, child.mPrototype);
  copy->SetPosition(child.mPosition);
  copy->SetRotation(child.mRotation);
  mClipboard.push_back(std::move(copy));
  ChildActivate(mPaste, true);
}

// Expects the child's row to be in the list already, because SelectByData looks it up by pointer.
void ChildEditor::SelectNewChild(PrototypeChild* child) {
  mSelected = child;
  if (mChildren != nullptr) {
    mChildren->Sort(true);
    mChildren->SelectByData(reinterpret_cast<intptr_t>(child), 0);
  }
  if (mView != nullptr) {
    // The scene must contain the new child's part before SelectChild can highlight it.
    mView->RebuildScene();
    mView->SelectChild(child);
  }
  ChildActivate(mCopy, true);
  ChildActivate(mCopyAll, true);
  UpdateChildFields();
}

void ChildEditor::Close(bool keep) {
  // The restore has to come before SetPrototype(nullptr), which destroys the backup and forgets
  // which prototype it belongs to.
  if (!keep && mPrototype != nullptr && mBackup != nullptr) PrototypeBackup::RestoreWithObjects(*mPrototype, *mBackup);
  if (mShowModel != nullptr) mShowModel->SelectByIndex(0);
  Show(false);
  SetPrototype(nullptr);
}

bool ChildEditor::OnClick(const XControl* sender) {
  // A control missing from the dialog leaves its pointer null, so a null sender would compare
  // equal to it; with mOk missing, it would close the editor.
  if (sender == nullptr) return true;
  if (sender == mOk) {
    Close(true);
  } else if (sender == mCancel) {
    Close(false);
  } else if (sender == mAdd) {
    if (mPrototype == nullptr || mPicked == nullptr) return true;
    PrototypeChild* child = mPrototype->AddChild(mPicked);
    if (child == nullptr) return true;
    if (mChildren != nullptr) mChildren->AddItem(mPicked->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(child));
    SelectNewChild(child);
  } else if (sender == mRemove) {
    if (mPrototype == nullptr || mSelected == nullptr) return true;
    // Placed objects of this prototype switch the child off by id first, while mSelected can still
    // be read and before the prototype loses the child.
    if (gScene != nullptr)
      for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
        if (n->value != nullptr && n->value->mPrototype == mPrototype) n->value->SetChildEnabledById(mSelected->mId, false);
    // The view switches off the highlight of its old selection, so it must let go of the child
    // before the removal.
    if (mView != nullptr) mView->SelectChild(nullptr);
    mPrototype->RemoveChild(mSelected);
    mSelected = nullptr;
    FillChildren();
    if (mView != nullptr) mView->RebuildScene();
    ChildActivate(mCopy, false);
    if (mChildren == nullptr || mChildren->GetCount() == 0) ChildActivate(mCopyAll, false);
    UpdateChildFields();
  } else if (sender == mCopy) {
    if (mPrototype != nullptr && mSelected != nullptr) CopyToClipboard(*mSelected, true);
  } else if (sender == mCopyAll) {
    if (mPrototype == nullptr || mChildren == nullptr) return true;
    ClearClipboard();
    // Follows the list's sorted order rather than the prototype's own order; the last row copied
    // is therefore the one selected after a paste.
    for (int i = 0; i < mChildren->GetCount(); ++i)
      if (auto* child = reinterpret_cast<PrototypeChild*>(mChildren->GetItemDataByIndex(i))) CopyToClipboard(*child, false);
  } else if (sender == mPaste) {
    if (mPrototype == nullptr || mClipboard.empty()) return true;
    PrototypeChild* last = nullptr;
    for (const auto& entry : mClipboard) {
      PrototypeChild* child = mPrototype->AddChild(entry->mPrototype);
      if (child == nullptr) continue;
      // Pasted children keep the source's position, so pasting into the same prototype puts them
      // on top of the originals.
      child->SetPosition(entry->mPosition);
      child->SetRotation(entry->mRotation);
      const BLWString name = child->mPrototype != nullptr ? child->mPrototype->mName : child->mFileName;
      if (mChildren != nullptr) mChildren->AddItem(name.ToNarrow().Text(), reinterpret_cast<intptr_t>(child));
      last = child;
    }
    ChildActivate(mCopyAll, true);
    // Selection and the scene rebuild happen once, after the loop, for the last child that could
    // be added.
    if (last != nullptr) SelectNewChild(last);
  } else if (sender == mObjectSnap) {
    if (mView != nullptr) mView->SetObjectSnap(mObjectSnap->IsChecked());
  } else if (sender == mAngleSnap) {
    if (mView != nullptr) mView->SetAngleSnap(mAngleSnap->IsChecked());
  } else if (sender == mInstantiate) {
    if (mSelected != nullptr) mSelected->mInstantiate = mInstantiate->IsChecked();
  } else {
    // Any other sender is compared with the burn boxes. Clearing the second box on a status of 3
    // computes 3 & ~2 and leaves 1.
    for (int i = 0; i < 3; ++i) {
      if (sender != mBurn[i] || mSelected == nullptr) continue;
      if (mBurn[i]->IsChecked())
        mSelected->mBurnStatus |= 1 << i;
      else
        mSelected->mBurnStatus &= ~(1 << i);
    }
  }
  return true;
}

void ChildEditor::OnChange(const XControl* sender, int id) {
  if (sender == nullptr) return;
  if (sender == mGroups) {
    if (const char* text = mGroups->GetItemText(id)) mGroup = BLString(text).ToWide();
    FillPrototypes();
    // The list was refilled without a choice, so Add does nothing until a prototype is picked
    // again.
    mPicked = nullptr;
  } else if (sender == mPrototypes) {
    // A negative id means that no row is selected.
    mPicked = id < 0 ? nullptr : reinterpret_cast<Prototype*>(mPrototypes->GetItemData(id));
    if (mThumbnail != nullptr) mThumbnail->SetPrototype(mPicked);
  } else if (sender == mChildren) {
    mSelected = id < 0 ? nullptr : reinterpret_cast<PrototypeChild*>(mChildren->GetItemData(id));
    ChildActivate(mCopy, mSelected != nullptr);
    // Reads mSelected, so it has to follow the assignment above.
    UpdateBurnBoxes();
    if (mView != nullptr) mView->SelectChild(mSelected);
    UpdateChildFields();
  } else if (sender == mShowModel) {
    ApplyShowModel();
  } else if (sender == mName) {
    if (mSelected != nullptr) mSelected->mName = mName->GetCaption().ToWide();
  }
}

bool ChildEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_SELECT: OnChange(event.sender, event.GetInt()); return true;
    case XEV_KEY_DOWN:
    case XEV_KEY_UP:
      // Keys typed into the name field are reported as unhandled and kept from the preview, where
      // they could act as view controls.
      if (event.sender != nullptr && event.sender == mName) return false;
      if (mView != nullptr)
        mView->OnInput(XEvent::Ints(event.type == XEV_KEY_DOWN ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
      return true;
    default: return false;
  }
}
