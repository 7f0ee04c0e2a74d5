#pragma once
// NewModDialog: "Create a modification": a name typed into "Name" becomes a modification folder
// under the modifications folder with "Save", "Maps" and "Audio" inside and its "z4mod.info"
// (name, author "Unknown", the version's major and minor). Only a plain folder name is taken: no
// separator, no "." or "..", no control character, at most 64 characters. After an attempt the
// modification list is read again; a new modification is offered for a switch ("Switch mod?").
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class XEditBox;

class NewModDialog : public EditorTool {
 public:
  static constexpr int kMaxNameLength = 64;

  NewModDialog();

  // Empties "Name" and shows the window.
  void Open();
  void Close();
  bool OnEvent(const XEvent& event) override;
  // Creates the modification of the typed name; false when it was refused or failed.
  bool Create();

  // Whether the name may name a modification folder.
  static bool IsValidName(const BLString& name);
  // The folder a modification of the name gets.
  static BLWString FolderOf(const BLString& name);
  XEditBox* GetNameBox() const { return mName; }

 private:
  void Tell(const char* caption, const BLString& text);

  XControl* mCreate = nullptr;
  XControl* mCancel = nullptr;
  XEditBox* mName = nullptr;
};
