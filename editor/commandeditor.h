#pragma once
// CommandEditor: the modal dialog "Command Editor" over a prototype's list of unit commands: the
// commands the game knows, the prototype's own in order, add, add a typed name, remove, move up
// and down, and give the list to every placed object of the prototype. Every change is made on
// the prototype at once; Cancel gives it back the list it had at opening.
#include <vector>

#include "baselib/strings/blstring.h"
#include "tools/xlistener.h"

class Prototype;
class XDialog;
class XEditBox;
class XListBox;
class XControl;

class CommandEditor : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/proto_cmd.xml";

  CommandEditor();
  ~CommandEditor() override;
  CommandEditor(const CommandEditor&) = delete;
  CommandEditor& operator=(const CommandEditor&) = delete;

  void Open(Prototype* prototype);
  bool OnEvent(const XEvent& event) override;

  bool IsShown() const;
  Prototype* GetPrototype() const { return mPrototype; }
  XDialog* GetDialog() const { return mDialog; }
  XListBox* GetCommandList() const { return mCommandList; }
  XListBox* GetAssignedList() const { return mAssignedList; }
  XEditBox* GetNewCommandBox() const { return mNewCommand; }
  XControl* GetControl(const char* name) const;

 private:
  void RefreshAssigned();
  void Close(bool restore);
  // Moves the selected assigned name one place up (-1) or down (+1).
  void Move(int direction);

  XDialog* mDialog = nullptr;
  XListBox* mCommandList = nullptr;
  XListBox* mAssignedList = nullptr;
  XEditBox* mNewCommand = nullptr;
  Prototype* mPrototype = nullptr;
  std::vector<BLString> mSaved;
};
