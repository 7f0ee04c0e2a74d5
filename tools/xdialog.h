#pragma once
// XDialog: a tool window and its controls built from a dialog file, with the controls found by
// name. The owner is the listener of the window and (by inheritance) of its controls.
//
// Dialog file: the root is the first element "dialog" with w (320), h (240) and help; each child
// element is a control: button, togglebutton, checkbox, statebox, editbox, label, listbox
// ("scrollbar" 0..3), radiobutton, radiogroup, scrollbar, menubar (creates nothing), columnlist
// (caption: the column headers separated by "|"), droplist (caption: the items separated by
// "|"), treeview, and group, whose x, y shift the controls inside it. Tags compare without case.
// Every control element has name, caption, active (0: inactive), x, y (0), w (10) and h (15);
// sizes below 10 become 10, a size that is no finite number or beyond 16384 is refused with a
// line naming the file and the control, and the default stays.
#include <map>
#include <vector>

#include "baselib/strings/blstring.h"

class XControl;
class XListener;
class XWindow;
class XmlElement;

class XDialog {
 public:
  static constexpr int kMaxCoordinate = 16384;

  // The window (x, y, 320, 240) with the caption and flags, hidden, on the desktop; then the
  // file; (-1, -1) centres it.
  XDialog(const char* file, const char* caption, XListener* listener, int windowFlags, int x, int y);
  // The named controls, then the window with whatever it still holds.
  virtual ~XDialog();
  XDialog(const XDialog&) = delete;
  XDialog& operator=(const XDialog&) = delete;

  // Reads the file into the window; a file that does not load leaves the window as it is.
  bool LoadXML(const char* file);
  // The first control loaded under the name (without regard to case), or null.
  XControl* GetControl(const char* name) const;
  bool HasControl(const char* name) const;
  // Without the always-insert flag an existing entry of the name is returned and nothing added.
  XControl* AddNamedControl(const char* name, XControl* control, bool alwaysInsert);
  XWindow* GetWindow() const { return mWindow; }
  int GetControlCount() const { return static_cast<int>(mControls.size()); }
  // The dialogs that exist now, oldest first (a driver finds controls by their names).
  static const std::vector<XDialog*>& GetLiveDialogs() { return Live(); }

 private:
  static std::vector<XDialog*>& Live();
  void LoadControl(const XmlElement& element, float originX, float originY, int depth);
  // An integer attribute; false (with a line) for one that is no finite number in the range.
  bool ReadNumber(const XmlElement& element, const char* attribute, const BLString& control, int* value) const;

  std::multimap<BLString, XControl*> mControls;
  XWindow* mWindow = nullptr;
  BLString mFile;
};
