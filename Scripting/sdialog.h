#pragma once
// The script API's dialog of the tool-window toolkit: loaded from a dialog
// file, driven by the names of its controls, polled for the clicks and
// selection changes its controls post. It belongs to the script that made it
// and goes when that script goes (the dialog registry). A member that names
// a control of another type than its own does nothing and gives its default.
#include "tools/xcontrol.h"

class ScriptInstance;
class XDialog;
class XListener;

namespace ScriptApi {

// The toolkit's control as scripts see it: an opaque pointer.
using ::XControl;

enum SDialogEventID : int { SDE_NONE = 0, SDE_CLICKED = 1, SDE_CHANGED = 2 };
enum SDialogType : int { SDT_NONE = 0, SDT_TITLE = 1, SDT_MOVE = 2, SDT_RESIZE = 4, SDT_HIDEBUTTON = 8, SDT_DEFAULT = 3 };

class SDialogEvent {
 public:
  SDialogEventID id;
  XControl* sender;
};

class SDialogListener;

class SDialog {
 public:
  // The file's dialog with the file name as its title and SDT_DEFAULT.
  SDialog(const char* file_);
  SDialog(const char* file_, const char* title_, int flags_);
  // The runtime's own: a dialog without a window, made for the creator.
  explicit SDialog(ScriptInstance* creator);
  ~SDialog();
  SDialog(const SDialog&) = delete;
  SDialog& operator=(const SDialog&) = delete;

  XControl* GetControl(const char* element_);
  void Show(bool show_);
  void Show(const char* element_, bool show_);
  void Activate(const char* element_, bool active_);
  // Held until the next GetCaption.
  const char* GetCaption(const char* element_);
  void SetCaption(const char* element_, const char* text_);
  // The oldest queued event; false and no change without one.
  bool GetEvent(SDialogEvent& event_);
  bool CheckboxIsChecked(const char* checkbox_);
  void CheckboxSetChecked(const char* checkbox_, bool checked_);
  bool TogglebuttonIsDown(const char* toggleButton_);
  void TogglebuttonSetDown(const char* toggleButton_, bool down_);
  int ListboxAddItem(const char* listbox_, const char* itemText_);
  void ListboxDeleteItem(const char* listbox_, int item_);
  int ListboxGetSelected(const char* listbox_);
  void ListboxSelect(const char* listbox_, int item_);
  const char* ListboxGetItemText(const char* listbox_, int item_);
  void ListboxClear(const char* listbox_);
  void ListboxSetFlags(const char* listbox_, int flags_);
  int DropListAddItem(const char* droplist_, const char* itemText_);
  void DropListDeleteItem(const char* droplist_, int item_);
  int DropListGetSelected(const char* droplist_);
  void DropListSelect(const char* droplist_, int item_);
  const char* DropListGetItemText(const char* droplist_, int item_);
  void DropListClear(const char* droplist_);

  ScriptInstance* GetCreator() const { return mCreator; }
  XDialog* GetDialog() const { return mDialog; }
  // What the toolkit tells of the dialog's controls.
  XListener* GetListener() const;
  // The registry is going: the destructor must not touch it.
  void ForgetRegistry() { mRegistered = false; }
  // Closes the window, drops the queued events and leaves the registry; the
  // object itself stays for whoever holds its storage (a script's global,
  // local or pointer), whose later destructor then does nothing more.
  void Close();

 private:
  void Register();

  ScriptInstance* mCreator = nullptr;
  SDialogListener* mListener = nullptr;  // owned
  XDialog* mDialog = nullptr;            // owned
  bool mRegistered = false;
};

SDialog* LoadDialog(const char* file_);
SDialog* LoadDialog(const char* file_, const char* title_, int flags_ = SDT_DEFAULT);

}  // namespace ScriptApi

// The runtime's name of the class.
using ScriptApi::SDialog;
