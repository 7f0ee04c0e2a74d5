/*
 * Edits the scene's message pools in place, with two list boxes as the view: one for the pools,
 * one for the texts of the current pool. Each pool entry carries its MessageGroup's address as
 * item data, and Held turns that back into a pointer only while the scene still has the pool.
 * OnEvent sends clicks to OnClick, which adds, deletes and sets the default, and selection events
 * to OnChange, which handles typed names and texts as well as a new choice in a list. Both check
 * mCurrent anew before using it, because the scene can drop pools without the dialog.
 */
#include "editor/messagesdialog.h"

#include "tools/xcheckbox.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/scenemaprecords.h"

namespace {

// Folds only A to Z, so letters outside ASCII must match exactly. "Alarm" equals "ALARM", but
// "Alarm" and "Alarms" differ where one ends and the other has an 's'.
bool SameText(const BLString& a, const BLString& b) {
  const char* x = a.Text();
  const char* y = b.Text();
  for (;; ++x, ++y) {
    int cx = static_cast<unsigned char>(*x), cy = static_cast<unsigned char>(*y);
    if (cx >= 'A' && cx <= 'Z') cx += 'a' - 'A';
    if (cy >= 'A' && cy <= 'Z') cy += 'a' - 'A';
    if (cx != cy) return false;
    if (cx == 0) return true;
  }
}

// The first message of the pool equal to the text without regard to case.
list<BLWString>::Node* FindMessage(MessageGroup& pool, const BLString& text) {
  // Compared in narrow form because the list box entries the text comes from were made with
  // ToNarrow.
  for (auto* node = pool.mTexts.GetHead(); node != nullptr; node = node->next)
    if (SameText(node->value.ToNarrow(), text)) return node;
  return nullptr;
}

}  // namespace

MessagesDialog::MessagesDialog(XMenuPopup* editMenu) : EditorTool("messages.xml", "Message Editor", 0, 27) {
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("&Messages[Shift+Ctrl+M]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
  // Without a dialog the control pointers stay null, which is why the other methods test them
  // before use.
  if (mDialog == nullptr) return;
  mAddPool = mDialog->GetControl("AddPool");
  mDeletePool = mDialog->GetControl("DeletePool");
  mAddMessage = mDialog->GetControl("AddMsg");
  mDeleteMessage = mDialog->GetControl("DeleteMsg");
  mClose = mDialog->GetControl("Close");
  mPools = dynamic_cast<XListBox*>(mDialog->GetControl("Pools"));
  mMessages = dynamic_cast<XListBox*>(mDialog->GetControl("Messages"));
  mPoolName = dynamic_cast<XEditBox*>(mDialog->GetControl("Poolname"));
  mMessage = dynamic_cast<XEditBox*>(mDialog->GetControl("Message"));
  mDefault = dynamic_cast<XCheckBox*>(mDialog->GetControl("DefaultPool"));
  for (XEditBox* box : {mPoolName, mMessage})
    if (box != nullptr) box->SetFreeInput(true);
}

// Compares addresses without following data, so an entry of a pool already freed simply gives
// null.
MessageGroup* MessagesDialog::Held(intptr_t data) {
  if (gScene == nullptr || data == 0) return nullptr;
  for (auto* n = gScene->mMessageGroups.First(); n != nullptr; n = gScene->mMessageGroups.Next(n))
    if (reinterpret_cast<intptr_t>(n->value) == data) return n->value;
  return nullptr;
}

// The counter is shared by the whole run and never goes back, so a number once tried isn't offered
// again, even after its pool is deleted.
int MessagesDialog::NextUnnamed() {
  static int counter = 0;
  return ++counter;
}

void MessagesDialog::Reset() {
  if (mPools != nullptr) mPools->Clear();
  if (mMessages != nullptr) mMessages->Clear();
  if (mPoolName != nullptr) mPoolName->SetCaption("");
  if (mMessage != nullptr) mMessage->SetCaption("");
  mCurrent = nullptr;
}

// AddPool selects and shows each pool it adds, so the last pool of the scene ends up as the
// current one.
void MessagesDialog::Rebuild() {
  Reset();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mMessageGroups.First(); n != nullptr; n = gScene->mMessageGroups.Next(n)) AddPool(n->value);
}

void MessagesDialog::AddPool(MessageGroup* pool) {
  if (pool == nullptr) return;
  if (mPools != nullptr) mPools->Select(mPools->AddItem(pool->mName.Text(), reinterpret_cast<intptr_t>(pool)), 0);
  if (mPoolName != nullptr) mPoolName->SetCaption(pool->mName.Text());
  ShowPool(pool);
}

// Null is allowed and leaves an empty view with no current pool.
void MessagesDialog::ShowPool(MessageGroup* pool) {
  mCurrent = pool;
  if (mMessages != nullptr) mMessages->Clear();
  if (pool == nullptr) {
    if (mPoolName != nullptr) mPoolName->SetCaption("");
    if (mDefault != nullptr) mDefault->SetChecked(false);
    return;
  }
  if (mMessages != nullptr)
    for (auto* node = pool->mTexts.GetHead(); node != nullptr; node = node->next)
      mMessages->AddItem(node->value.ToNarrow().Text(), 0);
  // The default pool is known to the scene by name, not by pointer, so the box is worked out by
  // comparing names.
  if (mDefault != nullptr) mDefault->SetChecked(gScene != nullptr && SameText(pool->mName, gScene->mDefaultMessageGroup));
  if (mPoolName != nullptr) mPoolName->SetCaption(pool->mName.Text());
}

bool MessagesDialog::OnClick(XControl* sender) {
  if (sender == mItem) {
    Show(!IsShown());
    return true;
  }
  if (sender == mClose) {
    Show(false);
    return true;
  }
  // Showing and hiding are dealt with above this line, so they work without a scene; the rest
  // needs one.
  if (gScene == nullptr) return true;
  // A pool the scene no longer holds is no current pool.
  mCurrent = Held(reinterpret_cast<intptr_t>(mCurrent));
  if (sender == mAddPool) {
    BLString name;
    // Loaded maps may already hold such names. With "Unnamed1" and "Unnamed2" taken, a fresh
    // counter settles on "Unnamed3", and the next click starts at 4.
    do {
      name = BLString::Printf("Unnamed%i", NextUnnamed());
    } while (gScene->mMessageGroups.Find(name) != nullptr);
    AddPool(gScene->AddMessageGroup(name));
  } else if (sender == mDeletePool && mCurrent != nullptr) {
    if (mPools != nullptr && mPools->GetSelected() >= 0) mPools->DeleteItem(mPools->GetSelected());
    // The name is read through mCurrent, so the pointer is cleared only after the removal.
    gScene->RemoveMessageGroup(mCurrent->mName);
    if (mMessages != nullptr) mMessages->Clear();
    mCurrent = nullptr;
  } else if (sender == mAddMessage && mCurrent != nullptr) {
    mCurrent->mTexts.Append(BLWString(u"Unnamed"));
    if (mMessages != nullptr) mMessages->Select(mMessages->AddItem("Unnamed", 0), 0);
    if (mMessage != nullptr) mMessage->SetCaption("Unnamed");
  } else if (sender == mDeleteMessage && mCurrent != nullptr && mMessages != nullptr && mMessages->GetSelected() >= 0) {
    const int id = mMessages->GetSelected();
    // Looked up by text rather than by list position, because the two orders drift apart once a
    // message has been edited.
    if (auto* node = FindMessage(*mCurrent, BLString(mMessages->GetItemText(id)))) mCurrent->mTexts.RemoveAt(node);
    mMessages->DeleteItem(id);
  } else if (sender == mDefault && mCurrent != nullptr) {
    gScene->SetDefaultMessageGroup(mCurrent->mName);
  }
  return true;
}

bool MessagesDialog::OnChange(XControl* sender) {
  if (gScene == nullptr) return true;
  mCurrent = Held(reinterpret_cast<intptr_t>(mCurrent));
  if (sender == mPoolName && mPools != nullptr && mPools->GetSelected() >= 0) {
    const int id = mPools->GetSelected();
    // The pool comes from the selected entry's own data, so the renamed pool is the one whose
    // entry text changes below.
    MessageGroup* pool = Held(mPools->GetItemData(id));
    if (pool == nullptr) return true;
    const BLString name = mPoolName->GetCaption();
    // Filed again under the new name; a name another pool holds is left as it was.
    if (auto* other = gScene->mMessageGroups.Find(name); other != nullptr && other->value != pool) return true;
    // The old entry must go while mName still holds the old name, since that is the key it is
    // found under. The same object is then inserted again, so the address in the list entry stays
    // good.
    if (auto* node = gScene->mMessageGroups.Find(pool->mName)) gScene->mMessageGroups.RemoveAt(node);
    pool->mName = name;
    gScene->mMessageGroups.Insert(name, pool);
    mPools->SetItemText(id, name.Text());
  } else if (sender == mMessage && mCurrent != nullptr && mMessages != nullptr && mMessages->GetSelected() >= 0) {
    const int id = mMessages->GetSelected();
    auto* node = FindMessage(*mCurrent, BLString(mMessages->GetItemText(id)));
    if (node == nullptr) return true;
    // The edited text moves to the end of the pool while its list entry keeps its place: editing A
    // to X in A, B, C leaves the pool as B, C, X but the list as X, B, C.
    mCurrent->mTexts.RemoveAt(node);
    mCurrent->mTexts.Append(mMessage->GetCaption().ToWide());
    mMessages->SetItemText(id, mMessage->GetCaption().Text());
  } else if (sender == mPools && mPools != nullptr && mPools->GetSelected() >= 0) {
    if (MessageGroup* pool = Held(mPools->GetItemData(mPools->GetSelected()))) ShowPool(pool);
  } else if (sender == mMessages && mMessages != nullptr && mMessage != nullptr) {
    const int id = mMessages->GetSelected();
    // With nothing selected the edit box is emptied, so it doesn't show a text that belongs to no
    // entry.
    mMessage->SetCaption(id >= 0 ? mMessages->GetItemText(id) : "");
  }
  return true;
}

bool MessagesDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK && event.sender != nullptr) return OnClick(event.sender);
  if (event.type == XEV_SELECT && event.sender != nullptr) return OnChange(event.sender);
  if (event.type == XEV_CLOSE) {
    Show(false);
    return true;
  }
  return false;
}
