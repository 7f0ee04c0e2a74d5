/*
 * Lets scripts drive a toolkit dialog by control names and poll it for events. The listener passed
 * to the toolkit dialog turns its notices into a queue that GetEvent empties, and it also stores
 * the strings behind the text pointers given to scripts. Construction enters the object in the
 * dialog registry when there is one, and Close takes down dialog, listener and registration
 * together. A closed object may still be called: its pointers are null, and the members answer
 * with their defaults.
 */
#include "Scripting/sdialog.h"

#include <deque>
#include <string>

#include "Scripting/scriptdialogregistry.h"
#include "Scripting/scriptprocess.h"
#include "Scripting/scriptscheduler.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xevent.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xlistener.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"

namespace ScriptApi {

// Queues the clicks and selection changes of the dialog's controls, first in
// first out; never consumes an event.
class SDialogListener : public XListener {
 public:
  // The null test on the sender matters when there is no desktop: an event without a sender would
  // otherwise equal the null desktop and be dropped. As it stands, such an event is queued with a
  // null sender.
  bool OnEvent(const XEvent& event) override {
    // Clicks into the 3-D view come from the desktop.
    if (event.sender != nullptr && event.sender == static_cast<XControl*>(XGUI::GetDesktop())) return false;
    if (event.type == XEV_CLICK) mQueue.push_back(SDialogEvent{SDE_CLICKED, event.sender});
    if (event.type == XEV_SELECT) mQueue.push_back(SDialogEvent{SDE_CHANGED, event.sender});
    return false;
  }
  // Removes the oldest event and copies it out; with an empty queue the caller's event is left as
  // it was.
  bool Take(SDialogEvent& event) {
    if (mQueue.empty()) return false;
    event = mQueue.front();
    mQueue.pop_front();
    return true;
  }
  int GetCount() const { return static_cast<int>(mQueue.size()); }

  // The texts handed out, held until the next of the same getter.
  std::string caption;
  // Kept apart from the drop list's text, so that reading an item of one kind does not invalidate
  // a text still in use from the other.
  std::string listText;
  std::string dropText;

 private:
  std::deque<SDialogEvent> mQueue;
};

namespace {

// Finds the script on whose behalf the dialog is made. Outside a running script process the result
// is null, and the dialog then has no creator.
ScriptInstance* CurrentInstance() {
  Scriptscheduler* s = Scriptscheduler::GetInstance();
  ScriptProcess* p = s != nullptr ? s->GetCurrentProcess() : nullptr;
  return p != nullptr ? p->mInstance : nullptr;
}

// The named control when it is of the type, else null.
template <class T>
T* Control(XDialog* dialog, const char* name) {
  if (dialog == nullptr || name == nullptr) return nullptr;
  // An unknown name and a control of another type both end as null, since casting a null pointer
  // gives null again.
  return dynamic_cast<T*>(dialog->GetControl(name));
}

}  // namespace

SDialog::SDialog(const char* file_) : SDialog(file_, file_, SDT_DEFAULT) {}

SDialog::SDialog(const char* file_, const char* title_, int flags_)
    : mCreator(CurrentInstance()), mListener(new SDialogListener()) {
  // The listener is created in the initialiser list because the dialog receives it here. Null
  // texts are replaced by empty ones before they reach the toolkit.
  mDialog = new XDialog(file_ != nullptr ? file_ : "", title_ != nullptr ? title_ : "", mListener, flags_, -1, -1);
  Register();
}

// Neither a dialog nor a listener is made, so GetEvent gives false and the text getters give null
// on such an object.
SDialog::SDialog(ScriptInstance* creator) : mCreator(creator) { Register(); }

// The flag is set only if a registry took the dialog; Close relies on it to decide whether there
// is an entry to remove.
void SDialog::Register() {
  if (ScriptDialogRegistry* registry = ScriptDialogRegistry::GetInstance()) {
    registry->Add(this);
    mRegistered = true;
  }
}

SDialog::~SDialog() { Close(); }

// The dialog goes first because it was given the listener, which must outlive it. Each pointer is
// cleared after its deletion, so a second call, such as the one from the destructor, deletes
// nothing again. Pointers returned by the text getters end here too, as their strings live in the
// listener.
void SDialog::Close() {
  delete mDialog;
  mDialog = nullptr;
  delete mListener;
  mListener = nullptr;
  // After ForgetRegistry the flag is false and the registry is not looked up at all.
  if (mRegistered)
    if (ScriptDialogRegistry* registry = ScriptDialogRegistry::GetExisting()) registry->Remove(this);
  mRegistered = false;
}

XListener* SDialog::GetListener() const { return mListener; }

XControl* SDialog::GetControl(const char* element_) {
  return mDialog != nullptr && element_ != nullptr ? mDialog->GetControl(element_) : nullptr;
}

// Acts on the dialog's window and does nothing while there is none; the overload below shows or
// hides a single control.
void SDialog::Show(bool show_) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(show_);
}

void SDialog::Show(const char* element_, bool show_) {
  if (XControl* control = GetControl(element_)) control->Show(show_);
}

void SDialog::Activate(const char* element_, bool active_) {
  if (XControl* control = GetControl(element_)) control->Activate(active_);
}

const char* SDialog::GetCaption(const char* element_) {
  XControl* control = GetControl(element_);
  if (control == nullptr || mListener == nullptr) return nullptr;
  // The text is copied into the listener so that the returned pointer does not depend on the
  // control, whose caption may change later.
  mListener->caption = control->GetCaption().Text();
  return mListener->caption.c_str();
}

// A null text empties the caption; it does not leave the old one in place.
void SDialog::SetCaption(const char* element_, const char* text_) {
  if (XControl* control = GetControl(element_)) control->SetCaption(text_ != nullptr ? text_ : "");
}

bool SDialog::GetEvent(SDialogEvent& event_) { return mListener != nullptr && mListener->Take(event_); }

bool SDialog::CheckboxIsChecked(const char* checkbox_) {
  XCheckBox* box = Control<XCheckBox>(mDialog, checkbox_);
  return box != nullptr && box->IsChecked();
}

void SDialog::CheckboxSetChecked(const char* checkbox_, bool checked_) {
  if (XCheckBox* box = Control<XCheckBox>(mDialog, checkbox_)) box->SetChecked(checked_);
}

bool SDialog::TogglebuttonIsDown(const char* toggleButton_) {
  XToggleButton* button = Control<XToggleButton>(mDialog, toggleButton_);
  // Only a state of exactly 1 counts as down; any other value the button reports is read as up.
  return button != nullptr && button->GetDown() == 1;
}

void SDialog::TogglebuttonSetDown(const char* toggleButton_, bool down_) {
  if (XToggleButton* button = Control<XToggleButton>(mDialog, toggleButton_)) button->SetDown(down_ ? 1 : 0);
}

int SDialog::ListboxAddItem(const char* listbox_, const char* itemText_) {
  XListBox* list = Control<XListBox>(mDialog, listbox_);
  // Without the list box the result is -1. A null text still adds an item, with an empty text.
  return list != nullptr ? list->AddItem(itemText_ != nullptr ? itemText_ : "", 0) : -1;
}

void SDialog::ListboxDeleteItem(const char* listbox_, int item_) {
  if (XListBox* list = Control<XListBox>(mDialog, listbox_)) list->DeleteItem(item_);
}

int SDialog::ListboxGetSelected(const char* listbox_) {
  XListBox* list = Control<XListBox>(mDialog, listbox_);
  return list != nullptr ? list->GetSelected() : -1;
}

void SDialog::ListboxSelect(const char* listbox_, int item_) {
  if (XListBox* list = Control<XListBox>(mDialog, listbox_)) list->Select(item_, 0);
}

// Gives null when the list box or the item's text is missing. The returned pointer is to a copy
// that stays valid if the item is deleted, but the next call that finds a text overwrites it.
const char* SDialog::ListboxGetItemText(const char* listbox_, int item_) {
  XListBox* list = Control<XListBox>(mDialog, listbox_);
  const char* text = list != nullptr ? list->GetItemText(item_) : nullptr;
  if (text == nullptr || mListener == nullptr) return nullptr;
  mListener->listText = text;
  return mListener->listText.c_str();
}

void SDialog::ListboxClear(const char* listbox_) {
  if (XListBox* list = Control<XListBox>(mDialog, listbox_)) list->Clear();
}

void SDialog::ListboxSetFlags(const char* listbox_, int flags_) {
  if (XListBox* list = Control<XListBox>(mDialog, listbox_)) list->SetFlags(flags_);
}

int SDialog::DropListAddItem(const char* droplist_, const char* itemText_) {
  XDropList* list = Control<XDropList>(mDialog, droplist_);
  return list != nullptr ? list->AddItem(itemText_ != nullptr ? itemText_ : "", 0) : -1;
}

void SDialog::DropListDeleteItem(const char* droplist_, int item_) {
  if (XDropList* list = Control<XDropList>(mDialog, droplist_)) list->DeleteItem(item_);
}

int SDialog::DropListGetSelected(const char* droplist_) {
  XDropList* list = Control<XDropList>(mDialog, droplist_);
  return list != nullptr ? list->GetSelected() : -1;
}

void SDialog::DropListSelect(const char* droplist_, int item_) {
  if (XDropList* list = Control<XDropList>(mDialog, droplist_)) list->Select(item_);
}

// Works like the list box getter with a string of its own, so a list box text and a drop list text
// can be held at the same time.
const char* SDialog::DropListGetItemText(const char* droplist_, int item_) {
  XDropList* list = Control<XDropList>(mDialog, droplist_);
  const char* text = list != nullptr ? list->GetItemText(item_) : nullptr;
  if (text == nullptr || mListener == nullptr) return nullptr;
  mListener->dropText = text;
  return mListener->dropText.c_str();
}

void SDialog::DropListClear(const char* droplist_) {
  if (XDropList* list = Control<XDropList>(mDialog, droplist_)) list->Clear();
}

namespace {
// Hands a dialog made with new over to the registry and returns the same pointer. The constructor
// has already registered it, so adoption is a second, separate step. Without a registry the dialog
// is simply returned.
SDialog* Adopted(SDialog* dialog) {
  if (ScriptDialogRegistry* registry = ScriptDialogRegistry::GetExisting()) registry->Adopt(dialog);
  return dialog;
}
}  // namespace

SDialog* LoadDialog(const char* file_) { return Adopted(new SDialog(file_)); }
SDialog* LoadDialog(const char* file_, const char* title_, int flags_) {
  return Adopted(new SDialog(file_, title_, flags_));
}

}  // namespace ScriptApi
