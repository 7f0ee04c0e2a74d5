/*
 * Builds a centred dialog with a logo, adds a menu item that opens it and answers the clicks of
 * that item and of the dialog's two buttons. The window is made once and afterwards only shown or
 * hidden. The dialog, its window and the menu may each be missing, so they are tested before use.
 */
#include "editor/aboutdialog.h"

#include <new>

#include "Gui/sysutil.h"
#include "app/registrations/worldregistrations.h"
#include "baselib/console/console.h"
#include "tools/xdialog.h"
#include "tools/xmenuitem.h"
#include "tools/xgui.h"
#include "tools/ximagebox.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"

AboutDialog::AboutDialog(XMenuPopup* helpMenu) {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "About Kovrak 4", this, 3, 10, 10);
  if (mDialog != nullptr) {
    mOk = mDialog->GetControl("Ok");
    mWebsite = mDialog->GetControl("Website");
    if (XWindow* window = mDialog->GetWindow()) {
      const XRect r = window->GetRect();
      // Centres the window in whole pixels: a 300 wide window on a 1024 wide screen gets x = 362.
      window->MoveTo(float((XGUI::GetScreenWidth() - int(r.w)) / 2), float((XGUI::GetScreenHeight() - int(r.h)) / 2));
      // A child's rectangle counts from its window's client area.
      mLogo = new (std::nothrow) XImageBox(XRect(50.0f, 5.0f, 128.0f, 128.0f), kLogoFile);
      if (mLogo != nullptr) window->AddChild(mLogo);
    }
  }
  if (helpMenu != nullptr) {
    mItem = helpMenu->AddItem("&About");
    if (mItem != nullptr) mItem->SetListener(this);
  }
}

AboutDialog::~AboutDialog() {
  delete mLogo;
  mLogo = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

bool AboutDialog::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

bool AboutDialog::OnEvent(const XEvent& event) {
  // A null sender must be refused first, because mItem, mOk and mWebsite are null when not found
  // and would match it.
  if (event.type != XEV_CLICK || event.sender == nullptr) return false;
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (event.sender == mItem) {
    if (window != nullptr) window->Show(true);
    return true;
  }
  if (event.sender == mOk) {
    if (window != nullptr) window->Show(false);
    return true;
  }
  if (event.sender == mWebsite) {
    // The setting is read at each click, so a changed page works without rebuilding the dialog.
    const BLString page(cvar::editor_aboutpage().GetString());
    if (page.IsEmpty())
      LogPrintf("!About: no web page configured");
    else
      OpenWithShell(page, false, nullptr);
    return true;
  }
  return false;
}
