#pragma once
// XFileRequester: the tool windows' one modal open-or-save window over the virtual file system.
// It lists the files of the current directory that match the caller's patterns, the
// sub-directories, ".." and the registered devices (not "archive" and "local"); it creates
// directories and, when saving, asks before it replaces a file and saves under the next free
// number. The chosen name reaches the caller's listener as XEV_FILE_OK from the OK button
// (XEV_FILE_CANCEL from the cancel button); callers tell their requests apart by the user data.
// A chosen name must name a device and stay inside it (no absolute path, no ".."); another is
// refused in the message box. The toolkit's start makes the one instance, before the message box.
#include <vector>

#include "baselib/strings/blstring.h"
#include "tools/xlistener.h"

class XButton;
class XDialog;
class XEditBox;
class XListBox;

class XFileRequester : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/filereq.xml";
  static constexpr const char* kCreateDialogFile = "base:UI/Dialogs/filereq_crd.xml";
  // Flags of Open.
  static constexpr int kModeMask = 0x0F, kKeepToBase = 0x10, kKeepToMod = 0x20;
  // Modes.
  static constexpr int kPlain = 0, kOpen = 1, kSave = 2;

  // The requester made by the toolkit's start, or null.
  static XFileRequester* GetExisting() { return sExisting; }

  // Both dialogs, hidden; the current directory "base:".
  XFileRequester();
  ~XFileRequester() override;
  XFileRequester(const XFileRequester&) = delete;
  XFileRequester& operator=(const XFileRequester&) = delete;

  // Shows the requester, modal, in the current directory (moved to "base:" or "mod:" by the
  // flags 0x10 and 0x20); the patterns are separated by ";". True.
  bool Open(XListener* listener, const char* caption, const char* defaultExtension, const char* patterns,
            int flags, void* userData);
  // Presets the directory (up to the last "/" or ":") and the name before Open.
  void SetPath(const char* path);
  // The name of the last accepted request.
  const BLString& GetFileName() const { return mFileName; }
  void* GetUserData() const { return mUserData; }
  // Ends the request; an accepted name is checked first (the requester may stay open).
  void Close(bool accept, bool force);
  // Refills both lists for the directory.
  void Fill(const char* directory);
  // A double click on an entry of the directory list; false when nothing changes.
  bool ChangeDirectory(const char* entry);
  void ShowCreateDialog();
  void HideCreateDialog();
  bool OnEvent(const XEvent& event) override;

  bool IsOpen() const;
  int GetMode() const { return mMode; }
  bool IsRestricted() const { return mRestricted; }
  const BLString& GetDirectory() const { return mDirectory; }
  const std::vector<BLString>& GetPatterns() const { return mPatterns; }
  XDialog* GetDialog() const { return mDialog; }
  XDialog* GetCreateDialog() const { return mCreateDialog; }
  XListBox* GetFileList() const { return mFileList; }
  XListBox* GetDirectoryList() const { return mDirectoryList; }
  XEditBox* GetNameLine() const { return mNameLine; }
  XEditBox* GetDirectoryNameLine() const { return mDirectoryName; }
  XButton* GetOkButton() const { return mOk; }
  XButton* GetCancelButton() const { return mCancel; }
  XButton* GetCreateButton() const { return mCreate; }
  XButton* GetIncrementButton() const { return mIncrement; }
  XButton* GetCreateOkButton() const { return mCreateOk; }
  XButton* GetCreateCancelButton() const { return mCreateCancel; }

  // The next numbered name: the digits before the extension raised by one ("shot.xml" gives
  // "shot1.xml", "shot09.xml" "shot10.xml"); the name as it is when it does not end with the
  // extension.
  static BLString NextNumberedName(const BLString& name, const BLString& extension);
  // Whether a chosen name names a registered device other than the default one and stays in it.
  static bool StaysInsideItsDevice(const BLString& name);

 private:
  void IncrementName();

  XListener* mListener = nullptr;
  XDialog* mDialog = nullptr;
  XListBox* mFileList = nullptr;
  XListBox* mDirectoryList = nullptr;
  XButton* mOk = nullptr;
  XButton* mCancel = nullptr;
  XButton* mCreate = nullptr;
  XButton* mIncrement = nullptr;
  XEditBox* mNameLine = nullptr;
  XDialog* mCreateDialog = nullptr;
  XEditBox* mDirectoryName = nullptr;
  XButton* mCreateOk = nullptr;
  XButton* mCreateCancel = nullptr;
  int mMode = kPlain;
  bool mRestricted = false;
  BLString mFileName{""};
  BLString mExtension{""};
  std::vector<BLString> mPatterns;
  void* mUserData = nullptr;
  BLString mDirectory{"base:"};
  static inline XFileRequester* sExisting = nullptr;
};
