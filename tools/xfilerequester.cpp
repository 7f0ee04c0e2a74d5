/*
 * Runs the file requester from two dialogs, one to pick a name and one to enter a new directory.
 * Open stores the request and fills the lists. OnEvent then turns clicks, double clicks and Enter
 * into a new directory, a name in the name line, or a candidate in mFileName. Close judges that
 * candidate and either keeps the window up or hides both dialogs and notifies the listener. When a
 * file would be replaced, the question goes to the message box, and its Yes returns through
 * OnEvent as a second, forced Close. mDirectory is the prefix for searches and names, so it has to
 * end in ":" or "/".
 */
#include "tools/xfilerequester.h"

#include <cstdio>
#include <new>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/strings/blwstring.h"
#include "tools/xbutton.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xwindow.h"

namespace {

constexpr int kRequesterKeyEnter = 13;

// The windows' drives; there are none here, so the mask is empty.
unsigned LogicalDriveMask() { return 0; }

// The names of a search's entries, directories or files.
void CollectEntries(const BLString& pattern, bool directories, XListBox* list) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  // A null list is possible, because the constructor looks the lists up by name in the dialog.
  if (files == nullptr || list == nullptr) return;
  BLFSFindHandle* handle = files->FindFirst(BLWString(pattern.Text()));
  // FindFirst already stands on the first entry, so the body runs once before FindNext is called.
  // The continue statements below still advance the search.
  for (bool found = handle != nullptr; found; found = files->FindNext(handle)) {
    if (handle->IsDirectory() != directories) continue;
    const BLString name(handle->GetName().Text());
    // Fill adds its own ".." where going up is possible, so the entries a search reports for it
    // are dropped here.
    if (directories && (name == "." || name == "..")) continue;
    list->AddItem(name.Text(), 0);
  }
  // The returns above come before FindFirst, so a handle that was opened is closed here exactly
  // once.
  if (handle != nullptr) files->FindClose(handle);
}

// The length must be that of the prefix, 5 for "base:" and 4 for "mod:"; a shorter text is no
// match.
bool StartsWithNoCase(const BLString& text, const char* prefix, int length) {
  return text.Length() >= length && text.Left(length) == prefix;
}

void ShowWindowModal(XDialog* dialog, const char* caption) {
  XWindow* window = dialog != nullptr ? dialog->GetWindow() : nullptr;
  if (window == nullptr) return;
  // A null caption leaves the title alone; the create dialog relies on this to keep the one from
  // its construction.
  if (caption != nullptr) window->SetCaption(caption);
  window->Show(true);
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
}

void HideWindowModal(XDialog* dialog) {
  XWindow* window = dialog != nullptr ? dialog->GetWindow() : nullptr;
  if (window == nullptr) return;
  // The window is detached only while it hangs on the desktop, so hiding a dialog that is not up
  // does no harm. Close depends on this, as it hides the create dialog every time.
  if (XDesktop* desktop = XGUI::GetDesktop())
    if (window->GetParent() == desktop) desktop->RemoveChild(window);
  window->Show(false);
}

}  // namespace

XFileRequester::XFileRequester() {
  const int flags = XWindow::kTitle | XWindow::kMovable;
  mDialog = new (std::nothrow) XDialog(kDialogFile, "", this, flags, -1, -1);
  if (mDialog != nullptr) {
    if (XWindow* window = mDialog->GetWindow()) window->Show(false);
    // A control that is missing from the layout or has another type becomes null here, which is
    // why the later code tests these pointers before using them.
    mFileList = dynamic_cast<XListBox*>(mDialog->GetControl("FileList"));
    mDirectoryList = dynamic_cast<XListBox*>(mDialog->GetControl("DirList"));
    mOk = dynamic_cast<XButton*>(mDialog->GetControl("Ok"));
    mCancel = dynamic_cast<XButton*>(mDialog->GetControl("Cancel"));
    mCreate = dynamic_cast<XButton*>(mDialog->GetControl("CreateDir"));
    mIncrement = dynamic_cast<XButton*>(mDialog->GetControl("IncName"));
    mNameLine = dynamic_cast<XEditBox*>(mDialog->GetControl("EditName"));
    // Without free input the box refuses characters such as "." and "-", which file names need.
    if (mNameLine != nullptr) mNameLine->SetFreeInput(true);
  }
  mCreateDialog = new (std::nothrow) XDialog(kCreateDialogFile, "Create Dir", this, flags, -1, -1);
  if (mCreateDialog != nullptr) {
    if (XWindow* window = mCreateDialog->GetWindow()) window->Show(false);
    mDirectoryName = dynamic_cast<XEditBox*>(mCreateDialog->GetControl("DirName"));
    mCreateOk = dynamic_cast<XButton*>(mCreateDialog->GetControl("Ok"));
    mCreateCancel = dynamic_cast<XButton*>(mCreateDialog->GetControl("Cancel"));
    if (mDirectoryName != nullptr) mDirectoryName->SetFreeInput(true);
  }
  mDirectory = "base:";
  // The first instance registers itself; a later one leaves the pointer alone, and the destructor
  // clears it only for the registered one.
  if (sExisting == nullptr) sExisting = this;
}

XFileRequester::~XFileRequester() {
  if (sExisting == this) sExisting = nullptr;
  // Only the two dialogs are deleted; the control pointers were looked up in them and are not
  // deleted here.
  delete mCreateDialog;
  mCreateDialog = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

bool XFileRequester::IsOpen() const {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  return window != nullptr && window->IsVisible() && window->GetParent() != nullptr;
}

bool XFileRequester::Open(XListener* listener, const char* caption, const char* defaultExtension,
                          const char* patterns, int flags, void* userData) {
  // The listener and the user data are only stored, not owned; the listener has to live until the
  // request ends.
  mListener = listener;
  mExtension = defaultExtension != nullptr ? defaultExtension : "";
  mUserData = userData;
  // The low four bits are the mode and the higher ones are flags: 0x12 gives mode 2 (kSave) and
  // keeps the request to "base:".
  mMode = flags & kModeMask;
  if ((flags & kKeepToBase) != 0) {
    // A directory already under the required device is kept, so the requester reopens where it was
    // left. With both flags set, "base:" wins.
    if (!StartsWithNoCase(mDirectory, "base:", 5)) mDirectory = "base:";
    mRestricted = true;
  } else if ((flags & kKeepToMod) != 0) {
    if (!StartsWithNoCase(mDirectory, "mod:", 4)) mDirectory = "mod:";
    mRestricted = true;
  } else {
    mRestricted = false;
  }
  mPatterns.clear();
  BLString rest(patterns != nullptr ? patterns : "");
  // "*.xml;*.txt" has its semicolon at 5: Left(5) gives "*.xml", and Mid(6, 5) leaves "*.txt" for
  // the last round. A trailing ";" adds no empty pattern, and null or empty patterns list no
  // files.
  while (!rest.IsEmpty()) {
    const int semicolon = rest.Find(';');
    if (semicolon < 0) {
      mPatterns.push_back(rest);
      break;
    }
    mPatterns.push_back(rest.Left(semicolon));
    rest = rest.Mid(semicolon + 1, rest.Length() - semicolon - 1);
  }
  ShowWindowModal(mDialog, caption != nullptr ? caption : "");
  // Comes after the patterns and mRestricted are set, because Fill reads both.
  Fill(mDirectory.Text());
  if (mNameLine != nullptr) {
    mNameLine->SetCaption(mDirectory.Text());
    // SetCaption can leave the cursor where the previous text had it; at the end, typing continues
    // after the directory.
    mNameLine->SetCursor(mDirectory.Length());
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->SetFocus(mNameLine);
  }
  return true;
}

void XFileRequester::SetPath(const char* path) {
  const BLString text(path != nullptr ? path : "");
  // The last "/" counts before any ":": "base:UI/a.xml" is cut at 7 and gives "base:UI/", while
  // "base:a.xml" gives "base:". With neither, the directory stays and only the name is taken.
  int cut = text.FindLast('/');
  if (cut < 0) cut = text.FindLast(':');
  if (cut >= 0) {
    mDirectory = text.Left(cut + 1);
    Fill(mDirectory.Text());
  }
  if (!text.IsEmpty()) {
    mFileName = text;
    if (mNameLine != nullptr) mNameLine->SetCaption(text.Text());
  }
}

void XFileRequester::Fill(const char* directory) {
  const BLString folder(directory != nullptr ? directory : "");
  if (mFileList != nullptr) mFileList->Clear();
  if (mDirectoryList != nullptr) mDirectoryList->Clear();
  // The pattern is simply appended, as in "base:UI/" + "*.xml", so the folder must bring its own
  // separator.
  for (const BLString& pattern : mPatterns) CollectEntries(folder + pattern, false, mFileList);
  if (mFileList != nullptr) mFileList->Sort(true);
  CollectEntries(folder + "*.*", true, mDirectoryList);
  if (mDirectoryList == nullptr) return;
  mDirectoryList->Sort(true);
  // The same condition as in ChangeDirectory: a device root such as "base:" ends in ":" and has no
  // parent to offer.
  if (folder.Length() > 0 && folder[folder.Length() - 1] == '/') {
    // ".." goes first: the list is rebuilt with it at the top.
    std::vector<BLString> entries;
    for (int i = 0; i < mDirectoryList->GetCount(); ++i)
      entries.push_back(BLString(mDirectoryList->GetItemTextByIndex(i)));
    mDirectoryList->Clear();
    mDirectoryList->AddItem("..", 0);
    for (const BLString& entry : entries) mDirectoryList->AddItem(entry.Text(), 0);
  }
  // A restricted request ends here, so its list offers no other device to switch to.
  if (mRestricted) return;
  mDirectoryList->AddItem("--", 0);
  if (BLFileSystem* files = BLFileSystem::GetExisting()) {
    const auto& devices = files->GetDevices();
    for (auto* n = devices.First(); n != nullptr; n = devices.Next(n)) {
      const BLString name(n->key.Text());
      if (name == "archive" || name == "local") continue;
      // The colon is what lets ChangeDirectory tell a device from a sub-directory.
      mDirectoryList->AddItem((name + ":").Text(), 0);
    }
  }
  const unsigned drives = LogicalDriveMask();
  for (int i = 0; i < 26; ++i) {
    // Bit i stands for the letter 'A' + i, so bit 2 would add "C:".
    if ((drives & (1u << i)) == 0) continue;
    const char drive[3] = {static_cast<char>('A' + i), ':', 0};
    mDirectoryList->AddItem(drive, 0);
  }
}

bool XFileRequester::ChangeDirectory(const char* entry) {
  const BLString t(entry != nullptr ? entry : "");
  if (t == "..") {
    const int n = mDirectory.Length();
    if (n == 0 || mDirectory[n - 1] != '/') return false;
    // The final "/" is removed first, so the search finds the separator before the last name:
    // "base:UI/Dialogs/" becomes "base:UI/", and that becomes "base:".
    BLString rest = mDirectory.Left(n - 1);
    int cut = -1;
    for (int i = rest.Length() - 1; i >= 0 && cut < 0; --i)
      if (rest[i] == '/' || rest[i] == ':' || rest[i] == '\\') cut = i;
    mDirectory = cut >= 0 ? rest.Left(cut + 1) : BLString("");
  } else if (t == "--") {
    // The divider that Fill puts before the devices; it leads nowhere.
    return true;
  } else if (t.Length() > 0 && t[t.Length() - 1] == ':') {
    mDirectory = t;
    // Only a one-letter name has its colon at index 1: "C:" becomes "C:/", while "base:" stays as
    // it is.
    if (t.Length() > 1 && t[1] == ':') mDirectory += "/";
  } else {
    mDirectory += t;
    // The closing "/" keeps mDirectory ready for appending a pattern or a file name.
    mDirectory += "/";
  }
  Fill(mDirectory.Text());
  if (mNameLine != nullptr) mNameLine->SetCaption(mDirectory.Text());
  return true;
}

void XFileRequester::ShowCreateDialog() {
  ShowWindowModal(mCreateDialog, nullptr);
  if (mDirectoryName != nullptr) mDirectoryName->SetCaption("DirName");
}

void XFileRequester::HideCreateDialog() { HideWindowModal(mCreateDialog); }

BLString XFileRequester::NextNumberedName(const BLString& name, const BLString& extension) {
  const int n = name.Length(), e = extension.Length();
  // The digits are looked for directly before the extension, so a name without it is returned
  // unchanged.
  if (e > n || name.Right(e) != extension) return name;
  const int end = n - e;
  int start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  long value = 0;
  // The loop stops once the value reaches 100000000, so it is at most 999999999 and adding one
  // fits even a 32-bit long. Without digits the value is 0 and the name gets "1".
  for (int i = start; i < end && value < 100000000L; ++i) value = value * 10 + (name[i] - '0');
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", value + 1);
  return name.Left(start) + digits + name.Right(e);
}

bool XFileRequester::StaysInsideItsDevice(const BLString& name) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr) return false;
  const BLWString wide(name.Text());
  const int colon = wide.Find(u':');
  // Refuses a missing colon (-1), an empty device name (0) and a drive letter such as "C:" (1).
  if (colon < 2) {
    LogPrintf("?XFileRequester: \"%s\" names no device, refused", name.Text());
    return false;
  }
  BLFSDevice* device = files->GetDevice(wide.Left(colon));
  if (device == nullptr || device == files->GetDefaultDevice()) {
    LogPrintf("?XFileRequester: \"%s\" names no device of the game, refused", name.Text());
    return false;
  }
  // The device judges only what follows the colon: for "base:UI/a.xml" that is "UI/a.xml".
  return device->IsContained(wide.Mid(colon + 1, wide.Length() - colon - 1));
}

void XFileRequester::IncrementName() {
  if (mNameLine == nullptr) return;
  const BLString name = mNameLine->GetCaption();
  mFileName = name;
  const int n = name.Length(), e = mExtension.Length();
  // Without the extension the request stays open and only mFileName has changed.
  if (e > n || name.Right(e) != mExtension) return;
  mFileName = NextNumberedName(name, mExtension);
  // Not forced, so an existing file with the new number still brings up the overwrite question.
  Close(true, false);
}

void XFileRequester::Close(bool accept, bool force) {
  if (accept) {
    // Runs for every accepted name, also on the forced second pass. Each return from here to the
    // overwrite question leaves the requester open and the listener uncalled.
    if (!StaysInsideItsDevice(mFileName)) {
      XMessageBox::Tell("The file name must name a device and stay inside it (no absolute path, no \"..\").",
                        "File error");
      return;
    }
    BLFileSystem* files = BLFileSystem::GetExisting();
    const bool exists = files != nullptr && files->Exists(BLWString(mFileName.Text()), false);
    if (mMode == kOpen && !exists) {
      XMessageBox::Tell("File does not exist.", "File error");
      return;
    }
    if (mMode == kSave) {
      if (exists && !force) {
        if (XMessageBox* box = XMessageBox::GetExisting())
          box->Show(this, "File already exists. Overwrite?", "Replace file?", XMessageBox::kYesNo, this);
        // The request waits here. Yes comes back through OnEvent as Close(true, true) with
        // mFileName still set; any other answer leaves the requester open.
        return;
      }
      if (mFileName.Find('.') < 0) mFileName += mExtension;
      BLString plain("");
      for (int i = 0; i < mFileName.Length(); ++i) {
        const char c[2] = {mFileName[i], 0};
        if (c[0] != '*') plain += c;
      }
      mFileName = plain;
    }
  }
  // Hidden before the listener is told, so a listener that calls Open again from its OnEvent does
  // not have the new request hidden afterwards.
  HideWindowModal(mDialog);
  HideCreateDialog();
  if (mListener == nullptr) return;
  XControl* sender = accept ? static_cast<XControl*>(mOk) : mCancel;
  mListener->OnEvent(XEvent::Ints(accept ? XEV_FILE_OK : XEV_FILE_CANCEL, sender, 0, 0));
}

bool XFileRequester::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  switch (event.type) {
    case XEV_CLICK:
      // A button missing from the dialog is null, and a null sender would match it in the
      // comparisons below.
      if (sender == nullptr) return false;
      if (sender == mOk) {
        mFileName = mNameLine != nullptr ? mNameLine->GetCaption() : BLString("");
        Close(true, false);
        return true;
      }
      if (sender == mCancel) {
        Close(false, false);
        return true;
      }
      if (sender == mIncrement) {
        if (mMode != kSave) return false;
        IncrementName();
        return true;
      }
      if (sender == mCreate) {
        ShowCreateDialog();
        return true;
      }
      if (sender == mCreateOk) {
        const BLString name = mDirectoryName != nullptr ? mDirectoryName->GetCaption() : BLString("");
        if (!name.IsEmpty()) {
          const BLString path = mDirectory + name;
          BLFileSystem* files = BLFileSystem::GetExisting();
          // The name is checked before the directory is made; a refused name and a failed creation
          // give the same message.
          if (!StaysInsideItsDevice(path) || files == nullptr || !files->MakeDirectory(BLWString(path.Text())))
            XMessageBox::Tell("Could not create directory!", "Vi3: Error");
          Fill(mDirectory.Text());
        }
        HideCreateDialog();
        return true;
      }
      if (sender == mCreateCancel) {
        HideCreateDialog();
        return true;
      }
      return false;
    case XEV_DOUBLE_CLICK:
      if (sender != nullptr && sender == mDirectoryList) {
        // The event carries the item's id, not its text, so the text is looked up and may be null.
        const char* text = mDirectoryList->GetItemText(event.GetInt());
        return text != nullptr && ChangeDirectory(text);
      }
      if (sender != nullptr && sender == mFileList) {
        const char* text = mFileList->GetItemText(event.GetInt());
        if (text == nullptr) return false;
        // Taken from the list directly, whatever the name line holds at the moment.
        mFileName = mDirectory + text;
        Close(true, false);
        return true;
      }
      return false;
    case XEV_SELECT:
      // Edit boxes send XEV_SELECT as well when their text changes, so the sender decides. A
      // selection only fills the name line; it does not end the request.
      if (sender != nullptr && sender == mFileList && mNameLine != nullptr) {
        const char* text = mFileList->GetItemText(event.GetInt());
        if (text == nullptr) return false;
        mNameLine->SetCaption((mDirectory + text).Text());
        return true;
      }
      return false;
    case XEV_KEY_DOWN:
      if (sender != nullptr && sender == mNameLine && event.GetInt() == kRequesterKeyEnter) {
        mFileName = mNameLine->GetCaption();
        Close(true, false);
        return true;
      }
      return false;
    // Forced, so the overwrite question is not asked a second time.
    case XEV_MSG_YES: Close(true, true); return false;
    default: return false;
  }
}
