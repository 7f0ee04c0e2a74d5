/*
 * Reuses one dialog for each question. Show stores the listener and user data, fills and sizes the
 * dialog, sets out the buttons for the type and makes the window modal; a click or key then comes
 * through OnEvent to Close, which hides the window and reports the answer. Listener and user data
 * stay set until the next Show, so the listener can still read the user data while it handles the
 * answer.
 */
#include "tools/xmessagebox.h"

#include <new>

#include "tools/xbutton.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xlabel.h"
#include "tools/xwindow.h"

namespace {

constexpr int kXMessageKeyEnter = 13;
constexpr int kXMessageKeyEscape = 27;
constexpr int kXMessageKeyY = 89;
constexpr int kXMessageKeyN = 78;

}  // namespace

void XMessageBox::Tell(const char* text, const char* caption) {
  if (sExisting != nullptr) sExisting->Show(nullptr, text, caption, kOk, nullptr);
}

XMessageBox::XMessageBox() {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "", this, XWindow::kTitle | XWindow::kMovable, -1, -1);
  if (mDialog != nullptr) {
    if (XWindow* window = mDialog->GetWindow()) window->Show(false);
    // A control that is absent or of another type leaves its pointer null, so later uses test each
    // pointer.
    mFirst = dynamic_cast<XButton*>(mDialog->GetControl("Button1"));
    mSecond = dynamic_cast<XButton*>(mDialog->GetControl("Button2"));
    mMessage = dynamic_cast<XLabel*>(mDialog->GetControl("Message"));
  }
  // The first box made is the one Tell uses; a later one does not replace it.
  if (sExisting == nullptr) sExisting = this;
}

XMessageBox::~XMessageBox() {
  if (sExisting == this) sExisting = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

bool XMessageBox::IsOpen() const {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  return window != nullptr && window->IsVisible() && window->GetParent() != nullptr;
}

bool XMessageBox::Show(XListener* listener, const char* text, const char* caption, int type, void* userData) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  mListener = listener;
  mUserData = userData;
  // The result is true here as well, so it does not tell whether a box appeared; IsOpen does.
  if (window == nullptr) return true;
  window->Show(true);
  window->SetCaption(caption != nullptr ? caption : "");
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
  if (mMessage != nullptr) {
    mMessage->SetCaption(text != nullptr ? text : "");
    const float textHeight = mMessage->GetTextHeight();
    mMessage->SetSize(mMessage->GetRect().w, textHeight + 4.0f);
    // The window grows with the text: a text 32 high gives a label of 36 and a window of 131,
    // which puts the buttons at 71.
    window->SetSize(window->GetRect().w, textHeight + 4.0f + 95.0f);
  }
  // Read after the resize, because the buttons are placed from the new height.
  const XRect frame = window->GetRect();
  auto place = [](XButton* button, float x, float y) {
    if (button == nullptr) return;
    const XRect r = button->GetRect();
    button->SetRect(XRect(x, y, r.w, r.h));
  };
  switch (type) {
    case kOk:
      if (mSecond != nullptr) mSecond->Show(false);
      if (mFirst != nullptr) {
        mFirst->SetCaption("Ok");
        place(mFirst, (frame.w - mFirst->GetRect().w) * 0.5f, frame.h - 60.0f);
      }
      break;
    case kYesNo:
    case kOkCancel:
      if (mSecond != nullptr) {
        // Needed because an earlier kOk question may have hidden this button.
        mSecond->Show(true);
        mSecond->SetCaption(type == kYesNo ? "No" : "Cancel");
        place(mSecond, 232.0f, frame.h - 60.0f);
      }
      if (mFirst != nullptr) {
        mFirst->SetCaption(type == kYesNo ? "Yes" : "Ok");
        place(mFirst, 5.0f, frame.h - 60.0f);
      }
      break;
    // An unknown type keeps the buttons as the previous question left them.
    default: break;
  }
  return true;
}

void XMessageBox::Close(bool yes) {
  if (mDialog != nullptr)
    if (XWindow* window = mDialog->GetWindow()) {
      window->Show(false);
      if (XDesktop* desktop = XGUI::GetDesktop())
        if (window->GetParent() == desktop) desktop->RemoveChild(window);
    }
  if (mListener == nullptr) return;
  XListener* listener = mListener;
  // Comes last, with the window already hidden, so a question the listener asks from inside this
  // call is not closed again here.
  listener->OnEvent(XEvent::Ints(yes ? XEV_MSG_YES : XEV_MSG_NO, yes ? static_cast<XControl*>(mFirst) : mSecond, 0, 0));
}

bool XMessageBox::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK:
      // The button pointer can be null too; without the null test, an event with no sender would
      // count as a click on it.
      if (event.sender != nullptr && event.sender == mFirst) {
        Close(true);
        return true;
      }
      if (event.sender != nullptr && event.sender == mSecond) {
        Close(false);
        return true;
      }
      return false;
    case XEV_KEY_DOWN:
      switch (event.GetInt()) {
        case kXMessageKeyEnter:
        case kXMessageKeyY: Close(true); return true;
        case kXMessageKeyEscape:
        case kXMessageKeyN: Close(false); return true;
        default: return false;
      }
    default: return false;
  }
}
