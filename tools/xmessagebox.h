#pragma once
// XMessageBox: the tool windows' one modal question: a text, a caption and "Ok", "Yes" and "No"
// or "Ok" and "Cancel". The answer reaches the caller's listener as XEV_MSG_YES from the first
// button or XEV_MSG_NO from the second; callers tell their questions apart by the user data they
// passed. Enter and "Y" answer yes, Escape and "N" no, in every type. The toolkit's start makes
// the one instance, after the file requester.
#include "tools/xlistener.h"

class XButton;
class XDialog;
class XLabel;

class XMessageBox : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/message_2b.xml";
  // Box types.
  enum Type { kOk = 0, kYesNo = 1, kOkCancel = 2 };

  // The box made by the toolkit's start, or null.
  static XMessageBox* GetExisting() { return sExisting; }
  // An "Ok" box without a listener while the toolkit runs; nothing without it (callers log their
  // own lines).
  static void Tell(const char* text, const char* caption);

  // The dialog, hidden, with its three controls.
  XMessageBox();
  ~XMessageBox() override;
  XMessageBox(const XMessageBox&) = delete;
  XMessageBox& operator=(const XMessageBox&) = delete;

  // Shows the question, modal; a question still open is replaced. True.
  bool Show(XListener* listener, const char* text, const char* caption, int type, void* userData);
  void* GetUserData() const { return mUserData; }
  // Hides the box and tells the listener (when one is set) the answer.
  void Close(bool yes);
  bool OnEvent(const XEvent& event) override;

  bool IsOpen() const;
  XDialog* GetDialog() const { return mDialog; }
  XButton* GetFirstButton() const { return mFirst; }
  XButton* GetSecondButton() const { return mSecond; }
  XLabel* GetMessage() const { return mMessage; }

 private:
  XDialog* mDialog = nullptr;
  XButton* mFirst = nullptr;
  XButton* mSecond = nullptr;
  XLabel* mMessage = nullptr;
  XListener* mListener = nullptr;
  void* mUserData = nullptr;
  static inline XMessageBox* sExisting = nullptr;
};
