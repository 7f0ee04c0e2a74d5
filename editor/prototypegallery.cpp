/*
 * Shows the prototypes of one folder as a column of cells and starts editing, creating and cloning
 * them. The cells are kept among the container's children beside five fixed controls, and IsItem
 * tells the two apart for the other methods. Adding, sorting and loading work on child order and
 * captions; the cells follow a scroll or a sort when Relayout runs, which the scroll bar's select
 * event triggers. "New" and "Clone" open the shared file requester, and its answer comes back
 * through OnEvent to Create, which has the dialog make the prototype.
 */
#include "editor/prototypegallery.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "editor/prototypegalleryitem.h"
#include "editor/prototypeguard.h"
#include "editor/prototypesdialog.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xfilerequester.h"
#include "tools/xgui.h"
#include "tools/xscrollbar.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

namespace {

// Folds ASCII letters alone and compares the bytes unsigned. The end of a string counts as 0, so
// "car" comes before "Car2"; equal strings give false, which EqualNoCase and the sort rely on.
bool LessNoCase(const char* x, const char* y) {
  for (;; ++x, ++y) {
    int cx = static_cast<unsigned char>(*x), cy = static_cast<unsigned char>(*y);
    if (cx >= 'A' && cx <= 'Z') cx += 'a' - 'A';
    if (cy >= 'A' && cy <= 'Z') cy += 'a' - 'A';
    if (cx != cy || cx == 0) return cx < cy;
  }
}

bool EqualNoCase(const char* x, const char* y) { return !LessNoCase(x, y) && !LessNoCase(y, x); }

// The copy of a prototype's class; prototypes of different classes are not copied.
void CopyPrototype(Prototype& to, const Prototype& from) {
  if (to.mCategory != from.mCategory) return;
  if (auto* person = dynamic_cast<PrototypePerson*>(&to)) {
    if (auto* source = dynamic_cast<const PrototypePerson*>(&from)) return person->CopyFrom(*source);
  } else if (auto* vehicle = dynamic_cast<PrototypeVehicle*>(&to)) {
    if (auto* source = dynamic_cast<const PrototypeVehicle*>(&from)) return vehicle->CopyFrom(*source);
  } else if (auto* house = dynamic_cast<PrototypeOpenHouse*>(&to)) {
    if (auto* source = dynamic_cast<const PrototypeOpenHouse*>(&from)) return house->CopyFrom(*source);
  }
  // Reached for prototypes of none of the three classes, and when the source's class does not
  // match although the categories do.
  to.CopyFrom(from);
}

}  // namespace

PrototypeGallery::PrototypeGallery(const XRect& rect, const char* caption, const BLWString& folder)
    : XContainer(rect, caption), mFolder(folder) {
  mScrollBar = new XScrollBar(XRect(0.0f, 0.0f, 14.0f, rect.h), 1);
  // The cells take 0 to 196, the scroll bar 196 to 210 and the side controls start at 212, so 214
  // leaves 2 units free at the right. A gallery 411 wide gets side controls of 197, ending at 409.
  const float side = rect.w - 214.0f;
  mNew = new XButton(XRect(0.0f, 0.0f, side, 25.0f), "New");
  mEdit = new XButton(XRect(0.0f, 0.0f, side, 25.0f), "Edit");
  mClone = new XButton(XRect(0.0f, 0.0f, side, 25.0f), "Clone");
  mPreviews = new XCheckBox(XRect(0.0f, 0.0f, side, 25.0f), "Previews");
  const float y[] = {0.0f, 30.0f, 60.0f, 90.0f};
  XControl* sideControls[] = {mNew, mEdit, mClone, mPreviews};
  mScrollBar->SetListener(this);
  AddChild(mScrollBar);
  mScrollBar->SetRect(XRect(kCellWidth, 0.0f, 14.0f, rect.h));
  for (int i = 0; i < 4; ++i) {
    sideControls[i]->SetListener(this);
    AddChild(sideControls[i]);
    sideControls[i]->SetRect(XRect(212.0f, y[i], side, 25.0f));
  }
}

// A cell is a child that is not one of the fixed controls. Another fixed control must be added to
// this test, since the callers cast whatever passes it to PrototypeGalleryItem.
bool PrototypeGallery::IsItem(const XControl* control) const {
  return control != nullptr && control != mScrollBar && control != mNew && control != mEdit && control != mClone &&
         control != mPreviews;
}

int PrototypeGallery::GetItemCount() const {
  int n = 0;
  for (XControl* child : mChildren) n += IsItem(child) ? 1 : 0;
  return n;
}

PrototypeGalleryItem* PrototypeGallery::GetItem(int index) const {
  // The index is counted down on cells alone, because IsItem is tested first. A negative or too
  // large index gives null.
  for (XControl* child : mChildren)
    if (IsItem(child) && index-- == 0) return static_cast<PrototypeGalleryItem*>(child);
  return nullptr;
}

bool PrototypeGallery::IsPreviewMode() const { return mPreviews != nullptr && mPreviews->IsChecked(); }

// The prototype may be null; the cell then counts as needing loading. The place follows from
// mItemCount, which must stay in step with the cells: in list mode the pitch is 26, so the fourth
// cell goes to 78.
void PrototypeGallery::AddItem(const char* caption, Prototype* prototype) {
  const float h = IsPreviewMode() ? kPreviewHeight : kListHeight;
  auto* cell = new PrototypeGalleryItem(XRect(0.0f, 0.0f, kCellWidth, h), caption, prototype, !IsPreviewMode());
  cell->SetListener(this);
  AddChild(cell);
  cell->SetRect(XRect(0.0f, GetPitch() * float(mItemCount), kCellWidth, h));
  ++mItemCount;
  UpdateScrollRange();
}

// Removes the first cell whose caption matches without regard to case. It must return at once,
// since RemoveChild changes the list being walked.
void PrototypeGallery::RemoveItem(const char* name) {
  for (XControl* child : mChildren) {
    if (!IsItem(child) || !EqualNoCase(child->GetCaption().Text(), name)) continue;
    RemoveChild(child);
    delete child;
    --mItemCount;
    UpdateScrollRange();
    return;
  }
}

void PrototypeGallery::UpdateScrollRange() {
  // The range is what does not fit: 20 list rows take 520, so a gallery 306 high scrolls by up to
  // 214. When the rows fit, the maximum is 0. The position goes back to the top.
  const float content = GetPitch() * float(mItemCount);
  mScrollBar->SetMaximum(int(std::max(0.0f, content - mRect.h)));
  mScrollBar->SetValue(0);
}

Prototype* PrototypeGallery::GetSelectedPrototype() const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItem(i)->IsSelected()) return GetItem(i)->GetPrototype();
  return nullptr;
}

void PrototypeGallery::Select(Prototype* prototype) {
  bool any = false;
  for (int i = 0; i < GetItemCount(); ++i) {
    PrototypeGalleryItem* cell = GetItem(i);
    cell->SetSelected(cell->GetPrototype() == prototype);
    any = any || cell->IsSelected();
  }
  // A cell that is still to be loaded cannot match, so the file name is remembered and Relayout
  // tries again. Finding the cell clears it.
  mPending = !any && prototype != nullptr ? prototype->GetFileName().ToNarrow() : BLString();
}

// The cells are placed by the argument, but UpdateScrollRange takes the pitch from the check box.
// The two must agree, as they do when OnEvent passes the box's state.
void PrototypeGallery::SetPreviewMode(bool on) {
  const float h = on ? kPreviewHeight : kListHeight;
  for (int i = 0; i < GetItemCount(); ++i) {
    PrototypeGalleryItem* cell = GetItem(i);
    cell->SetRect(XRect(0.0f, (h + 2.0f) * float(i), kCellWidth, h));
    cell->SetListMode(!on);
  }
  UpdateScrollRange();
}

void PrototypeGallery::Sort(bool ascending) {
  // The places of the cells among the children. Swapping just between these leaves the fixed
  // controls where they are.
  std::vector<size_t> slots;
  for (size_t i = 0; i < mChildren.size(); ++i)
    if (IsItem(mChildren[i])) slots.push_back(i);
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 0; k + 1 < slots.size(); ++k) {
      auto* a = static_cast<PrototypeGalleryItem*>(mChildren[slots[k]]);
      auto* b = static_cast<PrototypeGalleryItem*>(mChildren[slots[k + 1]]);
      // A loaded cell takes its prototype's current name before the comparison, so a rename shows
      // up here; one without a prototype is ordered by the caption it has.
      for (PrototypeGalleryItem* cell : {a, b})
        if (cell->GetPrototype() != nullptr) cell->SetCaption(cell->GetPrototype()->GetName().ToNarrow().Text());
      const bool after = ascending ? LessNoCase(b->GetCaption().Text(), a->GetCaption().Text())
                                   : LessNoCase(a->GetCaption().Text(), b->GetCaption().Text());
      // Equal captions are not swapped, otherwise the passes would never end. The sort changes the
      // child order alone; the cells move at the next Relayout.
      if (!after) continue;
      std::swap(mChildren[slots[k]], mChildren[slots[k + 1]]);
      swapped = true;
    }
  }
}

void PrototypeGallery::Relayout() {
  if (!mPending.IsEmpty())
    if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
      Select(prototypes->GetPrototype(mPending.ToWide()));
  const float pitch = GetPitch();
  for (int i = 0; i < GetItemCount(); ++i) {
    PrototypeGalleryItem* cell = GetItem(i);
    // MoveTo gets a position with the gallery's own top added. In list mode at scroll value 50,
    // the fourth cell lies 78 - 50 = 28 below that top.
    cell->MoveTo(cell->GetRect().x, mRect.y + pitch * float(i) - float(mScrollBar->GetValue()));
  }
}

void PrototypeGallery::Edit(Prototype* prototype) {
  if (prototype == nullptr || !PrototypeGuard::MayWrite()) return;
  if (PrototypesDialog* dialog = gEditor != nullptr ? gEditor->GetPrototypesDialog() : nullptr)
    dialog->EditPrototype(prototype);
}

void PrototypeGallery::Create(const BLString& file, bool clone) {
  if (!PrototypeGuard::MayWrite()) return;
  PrototypesDialog* dialog = gEditor != nullptr ? gEditor->GetPrototypesDialog() : nullptr;
  Prototype* source = clone ? GetSelectedPrototype() : nullptr;
  // Checked before anything is created, so a clone without a selected source leaves no empty
  // prototype behind.
  if (dialog == nullptr || (clone && source == nullptr)) return;
  Prototype* created = dialog->CreatePrototype(file.ToWide());
  if (created == nullptr) return;
  if (!clone) {
    // The particle flag depends on the exact parent folder:
    // "mod:Prototypes/Objects/Particles/fire.z4p" gets it, a file in a subfolder of that does not.
    const char* slash = std::strrchr(file.Text(), '/');
    const BLString folder = slash != nullptr ? file.Left(int(slash - file.Text())) : BLString();
    if (EqualNoCase(folder.Text(), "mod:Prototypes/Objects/Particles")) created->mIsParticle = true;
    Select(created);
    return;
  }
  // The new file name is kept across the copy, so that SaveXML writes to the new file and not over
  // the source's.
  const BLWString fileName = created->GetFileName();
  CopyPrototype(*created, *source);
  created->mFileName = fileName;
  Select(created);
  created->SaveXML();
  // CreatePrototype opened the editor before the copy was made, so the prototype is handed over
  // again with the copied values.
  dialog->EditPrototype(created);
}

bool PrototypeGallery::OnEvent(const XEvent& event) {
  XFileRequester* requester = XGUI::GetFileRequester();
  if (event.type == XEV_CLICK) {
    if (event.sender == mNew) {
      if (requester != nullptr && PrototypeGuard::MayWrite()) {
        // The folder itself, not its parent.
        requester->SetPath((mFolder.ToNarrow() + "/").Text());
        requester->Open(this, "Create prototype", ".z4p", "*.z4p", 34, mNew);
      }
      return true;
    }
    if (event.sender == mClone) {
      Prototype* selected = GetSelectedPrototype();
      if (selected != nullptr && requester != nullptr && PrototypeGuard::MayWrite()) {
        requester->SetPath(selected->GetFileName().ToNarrow().Text());
        requester->Open(this, "Clone prototype", ".z4p", "*.z4p", 34, mClone);
      }
      return true;
    }
    if (event.sender == mEdit) {
      Edit(GetSelectedPrototype());
      return true;
    }
    if (event.sender == mPreviews) {
      SetPreviewMode(mPreviews->IsChecked());
      return true;
    }
    // A click on a cell selects it but is still reported as unhandled, unlike the clicks on the
    // buttons.
    if (IsItem(event.sender)) Select(static_cast<PrototypeGalleryItem*>(event.sender)->GetPrototype());
    return false;
  }
  if (event.type == XEV_SELECT && event.sender == mScrollBar) {
    Relayout();
    return true;
  }
  if (event.type == XEV_FILE_OK && requester != nullptr) {
    // The user data given to Open tells which button the chosen file belongs to.
    if (requester->GetUserData() == mNew) {
      Create(requester->GetFileName(), false);
      return true;
    }
    if (requester->GetUserData() == mClone) {
      Create(requester->GetFileName(), true);
      return true;
    }
  }
  return false;
}

bool PrototypeGallery::HandleEvent(const XEvent& event) {
  if (event.type == XIN_WHEEL) return mScrollBar->HandleEvent(event);
  return false;
}

bool PrototypeGallery::NeedsLoading(int index) const {
  const PrototypeGalleryItem* cell = GetItem(index);
  return cell != nullptr && cell->GetPrototype() == nullptr;
}

BLString PrototypeGallery::GetItemText(int index) const {
  const PrototypeGalleryItem* cell = GetItem(index);
  return cell != nullptr ? cell->GetCaption() : BLString();
}

void PrototypeGallery::SetItemText(int index, const BLString& text) {
  if (PrototypeGalleryItem* cell = GetItem(index)) cell->SetCaption(text.Text());
}

void PrototypeGallery::SetItemPrototype(int index, Prototype* prototype) {
  if (PrototypeGalleryItem* cell = GetItem(index)) cell->SetPrototype(prototype);
}

// Zero sorts descending, other values ascending.
void PrototypeGallery::Refresh(int how) { Sort(how != 0); }

XControl* PrototypeGallery::GetControl() { return mScrollBar; }

// Gives the scroll value, not a cell index. It goes with GetControl: a select event from the
// scroll bar with this value places the cells anew.
int PrototypeGallery::GetSelection() const { return mScrollBar->GetValue(); }
