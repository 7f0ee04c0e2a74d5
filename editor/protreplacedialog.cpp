/*
 * Runs the walk as a small state machine around mCurrentId. Start resets the lists and decisions
 * and calls Next, which moves through the scene, applies remembered decisions and stops with the
 * modal window open at the first missing object that has none. The lists narrow from class to
 * group to prototype and put a file name in the replace box; Execute reads it back together with
 * the chosen action, applies it, closes the window and calls Next again. The position is kept as
 * an object id because Apply deletes objects.
 */
#include "editor/protreplacedialog.h"

#include <climits>
#include <string_view>

#include "baselib/console/console.h"
#include "editor/prototypethumbnail.h"
#include "engine/core/vision.h"
#include "engine/scene/viscamera.h"
#include "gfx/gamecamera.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

struct ActionRow {
  const char* caption;
  int action;
  bool forAll;
};
// Row i belongs to radio button i: the constructor adds the buttons in this order and Execute uses
// the button's position as the index here. Moving a row also changes which action is preselected,
// since the constructor picks row 1.
constexpr ActionRow kActions[] = {
    {"Replace prototype for this objects", ReplaceDecision::kReplace, false},
    {"Replace prototype for all objects of this prototype", ReplaceDecision::kReplace, true},
    {"Delete this object", ReplaceDecision::kDelete, false},
    {"Delete all objects of this prototype", ReplaceDecision::kDelete, true},
    {"Replace this object with dummy", ReplaceDecision::kKeep, false},
    {"Replace all objects of this prototype with dummies", ReplaceDecision::kKeep, true},
};
// The classes of the class list's entries 0 to 4.
constexpr int kClassCategory[] = {2, 0, 5, 1, 3};

// Folds only A to Z: "Misc" equals "MISC", while letters outside ASCII must match exactly.
bool EqualNoCase(const BLWString& a, const BLWString& b) {
  if (a.Length() != b.Length()) return false;
  for (int i = 0; i < a.Length(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char16_t(x + ('a' - 'A'));
    if (y >= 'A' && y <= 'Z') y = char16_t(y + ('a' - 'A'));
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ProtReplaceDialog::ProtReplaceDialog() : EditorTool("protreplace.xml", "Replace missing prototype", 0, 3) {
  if (mDialog == nullptr) return;
  XWindow* window = mDialog->GetWindow();
  if (window != nullptr) window->Show(false);
  mActions = dynamic_cast<XRadioGroup*>(mDialog->GetControl("actions"));
  if (mActions != nullptr) {
    for (const ActionRow& row : kActions) mActionButtons.push_back(mActions->AddButton(row.caption));
    if (mActionButtons.size() > 1 && mActionButtons[1] != nullptr) mActions->Select(mActionButtons[1]);
  }
  mClassList = dynamic_cast<XDropList*>(mDialog->GetControl("classlist"));
  mGroupList = dynamic_cast<XDropList*>(mDialog->GetControl("grouplist"));
  mPrototypeList = dynamic_cast<XListBox*>(mDialog->GetControl("protlist"));
  mReplace = dynamic_cast<XEditBox*>(mDialog->GetControl("protreplace"));
  mExecute = mDialog->GetControl("execute");
  mMissing = dynamic_cast<XLabel*>(mDialog->GetControl("missing"));
  if (window != nullptr) {
    mThumbnail = new PrototypeThumbnail(XRect(440.0f, 19.0f, 189.0f, 159.0f), "Prototype View");
    window->AddChild(mThumbnail);
    mThumbnail->SetRect(XRect(440.0f, 19.0f, 189.0f, 159.0f));
  }
  // Category 0 with its folders until the first walk.
  mCategory = -1;
  // Entry 1 maps to category 0, which is also the initial value of mCategory; without the -1 set
  // above, OnClassChanged would see no change and leave the group list unfilled.
  if (mClassList != nullptr) mClassList->SelectByIndex(1);
  OnClassChanged();
}

bool ProtReplaceDialog::IsMissing(const EGenericObject& object) {
  // An empty name, and the placeholders' own "Dummy/missing" names, never count.
  const std::u16string_view name(object.mPrototypeFile.Text());
  if (name.empty()) return false;
  // The object's name is sought inside the constant, not the other way round, so a fragment such
  // as "missing" is excluded as well as the whole. The comparison is case-sensitive.
  return std::u16string_view(u"Dummy/missing").find(name) == std::u16string_view::npos;
}

bool ProtReplaceDialog::IsAsking() const { return IsShown(); }

// Tries the exact id, then scans for the first greater key, which relies on the container
// iterating in ascending order. With ids 3, 7 and 9, asking for 5 gives object 7 and asking for 10
// gives null.
EGenericObject* ProtReplaceDialog::ObjectAtOrAfter(int id) {
  if (gScene == nullptr || id == kNoObject) return nullptr;
  auto& objects = gScene->mObjects;
  if (auto* node = objects.Find(id)) return node->value;
  for (auto* node = objects.First(); node != nullptr; node = objects.Next(node))
    if (node->key > id) return node->value;
  return nullptr;
}

// Works for an id that has left the scene too: with ids 3, 7 and 9, both 7 and 8 give 9, and 9
// gives kNoObject.
int ProtReplaceDialog::IdAfter(int id) {
  if (gScene == nullptr || id == kNoObject) return kNoObject;
  auto& objects = gScene->mObjects;
  if (auto* node = objects.Find(id)) {
    auto* next = objects.Next(node);
    return next != nullptr ? next->key : kNoObject;
  }
  for (auto* node = objects.First(); node != nullptr; node = objects.Next(node))
    if (node->key > id) return node->key;
  return kNoObject;
}

void ProtReplaceDialog::Start() {
  if (mClassList != nullptr) mClassList->SelectByIndex(0);
  OnClassChanged();
  if (mGroupList != nullptr) mGroupList->SelectByIndex(0);
  // Called directly because OnClassChanged returns early when the category is already the one
  // chosen, and would then not refresh the prototypes for the first group.
  OnGroupChanged();
  auto* first = gScene != nullptr ? gScene->mObjects.First() : nullptr;
  mCurrentId = first != nullptr ? first->key : kNoObject;
  mDecisions.clear();
  Next();
}

void ProtReplaceDialog::Next() {
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
    prototypes->GetPrototype(BLString(kEmptyPrototype).ToWide());
  // The walk goes by id: an object deleted by a decision (with whatever it takes along) is never
  // reached through a node noted before.
  while (mCurrentId != kNoObject) {
    EGenericObject* object = ObjectAtOrAfter(mCurrentId);
    if (object == nullptr) {
      mCurrentId = kNoObject;
      break;
    }
    mCurrentId = object->mID;
    // Taken before Apply, which may delete the object. If the deletion also removes the object
    // with this id, ObjectAtOrAfter passes on to the following one: with ids 4, 7 and 9, deleting
    // 4 together with 7 leaves next at 7, and the walk goes on at 9.
    const int next = IdAfter(mCurrentId);
    if (IsMissing(*object)) {
      auto it = mDecisions.find(object->mPrototypeFile.ToNarrow());
      // Leaves mCurrentId on this object, which is the one the window then asks about.
      if (it == mDecisions.end()) break;
      Apply(it->second, object);
    }
    mCurrentId = next;
  }
  if (mCurrentId == kNoObject) return;
  EGenericObject* object = ObjectAtOrAfter(mCurrentId);
  if (object == nullptr) return;
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window != nullptr) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
  if (mMissing != nullptr) {
    BLString text = object->mPrototypeFile.ToNarrow();
    BLString spaced("Missing: ");
    // Puts a space after each slash: "Houses/Old/a.z4p" becomes "Missing: Houses/ Old/ a.z4p".
    for (int i = 0; i < text.Length(); ++i) {
      const char c[2] = {text[i], '\0'};
      spaced += c;
      if (text[i] == '/') spaced += " ";
    }
    mMissing->SetCaption(spaced.Text());
  }
  GameCamera* camera = gScene != nullptr ? dynamic_cast<GameCamera*>(gScene->GetCamera()) : nullptr;
  if (camera != nullptr) {
    // Column 0 of the rotation is Vision's forward axis, so stepping back along it places the
    // object 3000 units straight ahead of the camera at its current rotation.
    const VisVector_cl at = object->GetPosition() - Vision::Camera.GetRotationMatrix().GetColumn(0) * 3000.0f;
    camera->MoveTo(at.x, at.y, at.z, false);
  }
}

// Deletes the object for both kReplace and kDelete, so callers must not touch their pointer
// afterwards; kKeep leaves the placeholder as it is.
void ProtReplaceDialog::Apply(const ReplaceDecision& decision, EGenericObject* object) {
  if (object == nullptr || gScene == nullptr) return;
  if (decision.action == ReplaceDecision::kKeep) return;
  // Copied out now, since the replacement is created only after the old object has been deleted.
  const BLWString name = object->GetWideName();
  const VisVector_cl position = object->GetPosition();
  const float height = object->mHeight;
  const VisMatrix3x3_cl rotation = object->mRotation;
  const int placement = object->mPlacement;
  // The object is taken out of the selection and the scene before the delete, so neither is left
  // pointing at freed memory.
  object->RemoveEntity();
  gScene->Deselect(object);
  gScene->RemoveActor(object);
  delete object;
  if (decision.action != ReplaceDecision::kReplace) return;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  // Execute has already looked this file up before accepting the decision, because at this point
  // the old object no longer exists.
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(decision.replacement) : nullptr;
  EGenericObject* made = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (made == nullptr) return;
  made->SetPosition(position);
  made->SetHeight(height);
  made->SetRotation(rotation);
  made->SetPlacement(placement);
  made->SetName(name);
}

void ProtReplaceDialog::OnClassChanged() {
  if (mClassList == nullptr) return;
  const int id = mClassList->GetSelected();
  // Keeps the index within the five entries of kClassCategory.
  if (id < 0 || id > 4) return;
  const int category = kClassCategory[id];
  if (category == mCategory) return;
  mCategory = category;
  if (mGroupList == nullptr) return;
  mGroupList->Clear();
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
    for (int i = 0; i < prototypes->GetNumFolders(category); ++i)
      mGroupList->AddItem(prototypes->GetFolderName(category, i).ToNarrow().Text(), 0);
  mGroupList->SelectByIndex(0);
  OnGroupChanged();
}

void ProtReplaceDialog::OnGroupChanged() {
  if (mGroupList == nullptr || mPrototypeList == nullptr) return;
  const int id = mGroupList->GetSelected();
  const BLWString group = id >= 0 && mGroupList->GetItemText(id) != nullptr
                              ? BLString(mGroupList->GetItemText(id)).ToWide()
                              : BLWString(u"");
  // An empty group lists nothing, except for kOpenHouses, whose prototypes are fetched with an
  // empty group name. mGroup keeps its old value here; the emptied mListedFiles is what lets the
  // same group be filled again later.
  if (group.Length() == 0 && mCategory != Prototype::kOpenHouses) {
    mPrototypeList->Clear();
    mListedFiles.clear();
    return;
  }
  if (EqualNoCase(group, mGroup) && !mListedFiles.empty()) return;
  mGroup = group;
  mPrototypeList->Clear();
  mListedFiles.clear();
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (prototypes == nullptr) return;
  for (int i = 0; i < prototypes->GetNumPrototypes(mCategory, group); ++i) {
    Prototype* prototype = prototypes->GetPrototypeAt(mCategory, group, i);
    if (prototype == nullptr) continue;
    // The item data is the index its file name gets in the push just below. Skipped null
    // prototypes leave no gap: if the second of three is null, the third gets data 1 and
    // mListedFiles[1].
    mPrototypeList->AddItem(prototype->GetName().ToNarrow().Text(), intptr_t(mListedFiles.size()));
    mListedFiles.push_back(prototype->GetFileName());
  }
}

void ProtReplaceDialog::OnPrototypeChosen(const BLWString& fileName) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(fileName) : nullptr;
  if (prototype == nullptr) {
    LogPrintf("?Prototype not found: %S", fileName.c_str());
    // An empty box makes Execute refuse a replacement until another prototype is chosen.
    if (mReplace != nullptr) mReplace->SetCaption("");
    return;
  }
  if (mThumbnail != nullptr) mThumbnail->SetPrototype(prototype);
  if (mReplace != nullptr) mReplace->SetCaption(fileName.ToNarrow().Text());
}

void ProtReplaceDialog::Execute() {
  if (mActions == nullptr || mCurrentId == kNoObject) return;
  int row = -1;
  for (size_t i = 0; i < mActionButtons.size(); ++i)
    if (mActionButtons[i] != nullptr && mActionButtons[i] == mActions->GetSelected()) row = int(i);
  if (row < 0) return;
  ReplaceDecision decision;
  decision.action = kActions[row].action;
  if (decision.action == ReplaceDecision::kReplace) {
    const BLWString file = mReplace != nullptr ? mReplace->GetCaption().ToWide() : BLWString(u"");
    EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
    // The box's text is looked up again here, whatever put it there. On failure nothing is stored
    // or applied, and the window stays open on the same object.
    if (prototypes == nullptr || file.Length() == 0 || prototypes->GetPrototype(file) == nullptr) {
      if (XMessageBox* box = XGUI::GetMessageBox())
        box->Show(this, "Invalid replace prototype chosen", "Error", XMessageBox::kOk, nullptr);
      return;
    }
    decision.replacement = file;
  }
  EGenericObject* object = ObjectAtOrAfter(mCurrentId);
  // ObjectAtOrAfter may return a later object when the one asked about is gone; the id check keeps
  // the decision from hitting an object the user was not shown.
  if (object == nullptr || object->mID != mCurrentId) return;
  const int next = IdAfter(mCurrentId);
  // Must come before Apply, which frees the object whose name is the key. Next stops only at names
  // without a decision, so the key is new to the map.
  if (kActions[row].forAll) mDecisions.emplace(object->mPrototypeFile.ToNarrow(), decision);
  Apply(decision, object);
  // Moves past the object before Next runs; after a kKeep for one object the placeholder is still
  // missing and undecided, and would be asked about again.
  mCurrentId = next;
  if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) {
    window->Show(false);
    // Undoes the AddModal made in Next, which adds the window again if another object needs an
    // answer.
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
  Next();
}

bool ProtReplaceDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_SELECT) {
    // The null test matters because a control the layout lacks is null too, and a senderless event
    // would otherwise match it.
    if (event.sender != nullptr && event.sender == mClassList) {
      OnClassChanged();
    } else if (event.sender != nullptr && event.sender == mGroupList) {
      OnGroupChanged();
    } else if (event.sender != nullptr && event.sender == mPrototypeList) {
      const int id = mPrototypeList->GetSelected();
      // Goes through the item data, not the row number, to find the file name that OnGroupChanged
      // stored for the entry.
      const intptr_t index = id >= 0 ? mPrototypeList->GetItemData(id) : -1;
      if (index >= 0 && size_t(index) < mListedFiles.size()) OnPrototypeChosen(mListedFiles[size_t(index)]);
    }
    return true;
  }
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mExecute) {
    Execute();
    return true;
  }
  return false;
}
