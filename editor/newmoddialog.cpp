/*
 * Turns the typed name into a new modification folder and reports the outcome. OnEvent sends a
 * click on the create button to Create, which checks the name with IsValidName, takes the path
 * from FolderOf, makes the folders and writes the description. A refusal or failure goes through
 * Tell and leaves the window open, so the name can be changed; success closes the window before
 * the switch is offered. The controls looked up in the constructor may be null, and their users
 * allow for that.
 */
#include "editor/newmoddialog.h"

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "editor/editor.h"
#include "editor/editorhooks.h"
#include "platform/directory.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xmessagebox.h"
#include "tools/xwindow.h"

NewModDialog::NewModDialog() : EditorTool("newmod.xml", "Create a modification", 0, 3) {
  if (mDialog != nullptr) {
    mCreate = mDialog->GetControl("Create");
    mCancel = mDialog->GetControl("Cancel");
    mName = dynamic_cast<XEditBox*>(mDialog->GetControl("Name"));
  }
  // A name may hold spaces and other signs; the check of Create decides.
  if (mName != nullptr) mName->SetFreeInput(true);
}

void NewModDialog::Open() {
  if (mName != nullptr) mName->SetCaption("");
  Show(true);
}

void NewModDialog::Close() { Show(false); }

// A click that has a sender ends here with true, even when it hit neither button; other events go
// on to EditorTool. A null sender is kept out because it would equal a button the dialog lacks.
bool NewModDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK && event.sender != nullptr) {
    if (event.sender == mCreate) Create();
    else if (event.sender == mCancel) Close();
    return true;
  }
  return EditorTool::OnEvent(event);
}

bool NewModDialog::IsValidName(const BLString& name) {
  if (name.IsEmpty() || name.Length() > kMaxNameLength) return false;
  // The cast matters for bytes from 128 up: as a signed char, 0xE4 would be -28 and be refused as
  // a control character.
  for (const char* c = name.Text(); *c != 0; ++c)
    if (static_cast<unsigned char>(*c) < 32 || *c == 127) return false;
  return BLFSDevice::IsPlainName(name.ToWide());
}

BLWString NewModDialog::FolderOf(const BLString& name) {
  // No separator is added between the three parts, so the ones needed must come from the two
  // cvars.
  BLWString folder = cvar::fs_execdir().GetWString();
  folder += BLString(cvar::fs_modpath().GetString()).ToWide();
  folder += name.ToWide();
  return folder;
}

void NewModDialog::Tell(const char* caption, const BLString& text) {
  LogPrintf("%s%s: %s", BLString(caption) == BLString("Success") ? "" : "?", caption, text.Text());
  if (XMessageBox* box = XGUI::GetMessageBox()) box->Show(nullptr, text.Text(), caption, XMessageBox::kOk, nullptr);
}

bool NewModDialog::Create() {
  const BLString name = mName != nullptr ? mName->GetCaption() : BLString();
  // 1: a name is needed.
  if (name.IsEmpty()) {
    Tell("No name entered", BLString("Please enter a name for the new modification"));
    return false;
  }
  bool created = false;
  const BLString refused = BLString::Printf(
      "The name %s is not a valid modification name.\nA modification with the same name probably already exists",
      name.Text());
  // 2: a plain name only, and a folder that did not exist.
  const BLWString folder = FolderOf(name);
  // IsValidName stands first because || stops there: a bad name never gets as far as
  // MakeDirectory.
  if (!IsValidName(name) || !platform::MakeDirectory(folder.ToNarrow().Text())) {
    Tell("Error", refused);
  } else {
    // 3 and 4: the folders and the description.
    bool complete = true;
    // A failed folder does not end the loop. The rest is still tried, each failure gets its own
    // log line, and complete carries the result to the end.
    for (const char* sub : {"Save", "Maps", "Audio"}) {
      const BLString path = BLString::Printf("%s/%s", folder.ToNarrow().Text(), sub);
      if (!platform::MakeDirectory(path.Text())) {
        LogPrintf("?NewModDialog: the folder %s could not be made", path.Text());
        complete = false;
      }
    }
    XmlDocument document;
    XmlElement root("z4mod");
    XmlElement mod("mod");
    // Filled from the inside out, so the saved document has everything even where InsertEndChild
    // takes a copy.
    mod.SetAttribute("name", name.Text());
    mod.SetAttribute("author", "Unknown");
    mod.SetAttribute("major", cvar::z4_ver_major().GetInt());
    mod.SetAttribute("minor", cvar::z4_ver_minor().GetInt());
    root.InsertEndChild(mod);
    document.InsertEndChild(root);
    const BLWString info = folder + BLWString(u"/z4mod.info");
    if (!document.SaveFile(info.c_str())) {
      LogPrintf("?NewModDialog: %S could not be written", info.c_str());
      complete = false;
    }
    if (complete) {
      created = true;
      Close();
    } else {
      Tell("Error", BLString::Printf("The modification %s could not be made completely", name.Text()));
    }
  }
  // 6: the list read again, the menu completed; a new modification is offered for a switch.
  if (GetEditorHooks().rescanMods != nullptr) GetEditorHooks().rescanMods();
  if (gEditor != nullptr) gEditor->AddModMenuEntries();
  if (created) {
    LogPrintf("Success: Modification successfully initialized");
    // The item can only be found after AddModMenuEntries has run. Without an editor or an item, a
    // plain message replaces the question.
    XControl* item = gEditor != nullptr ? gEditor->FindModItem(name) : nullptr;
    if (item != nullptr) gEditor->AskSwitchMod(item);
    else Tell("Success", BLString("Modification successfully initialized"));
  }
  return created;
}
