/*
 * Shows and hides a centred modal progress window and ties it to the editor's active tool. The
 * constructor builds the window hidden. A derived class brackets its job with Begin and End and
 * reports progress through ShowProgress.
 */
#include "editor/progressdialog.h"

#include <new>

#include "editor/editor.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xprogressbar.h"
#include "tools/xwindow.h"

ProgressDialog::ProgressDialog(const char* dialogFile, const char* caption) {
  mDialog = new (std::nothrow) XDialog(dialogFile, caption, this, 3, 10, 10);
  XWindow* window = GetWindow();
  if (window == nullptr) return;
  const XRect r = window->GetRect();
  // The halves are whole pixels: a 301 wide window on a 1024 wide screen goes to (1024 - 301) / 2
  // = 361.
  window->MoveTo(float((XGUI::GetScreenWidth() - int(r.w)) / 2), float((XGUI::GetScreenHeight() - int(r.h)) / 2));
  if (XControl* label = mDialog->GetControl("progresslabel")) {
    // In the label's place: a child's rectangle counts from its window's client area.
    XRect place = label->GetRect();
    const XRect origin = window->GetClientOrigin();
    place.x -= origin.x;
    place.y -= origin.y;
    mBar = new (std::nothrow) XProgressBar(place, "blubb");
    if (mBar != nullptr) window->AddChild(mBar);
  }
  window->Show(false);
}

ProgressDialog::~ProgressDialog() {
  // The window is asked for here because GetWindow goes through mDialog, which is deleted below.
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(GetWindow());
  delete mBar;
  mBar = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

XWindow* ProgressDialog::GetWindow() const { return mDialog != nullptr ? mDialog->GetWindow() : nullptr; }

bool ProgressDialog::IsShown() const {
  XWindow* window = GetWindow();
  return window != nullptr && window->IsVisible();
}

void ProgressDialog::Begin() {
  XWindow* window = GetWindow();
  if (window != nullptr) {
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->AddModal(window);
    window->Show(true);
  }
  ShowProgress(0.0f);
  if (gEditor != nullptr) gEditor->SetActiveTool(this);
}

void ProgressDialog::End() {
  XWindow* window = GetWindow();
  if (window != nullptr) {
    window->Show(false);
    if (XDesktop* desktop = XGUI::GetDesktop()) desktop->RemoveModal(window);
  }
  // Another tool may have become active since Begin, so the active tool is cleared only if it is
  // still this one.
  if (gEditor != nullptr && gEditor->GetActiveTool() == this) gEditor->SetActiveTool(nullptr);
}

void ProgressDialog::ShowProgress(float fraction) {
  if (mBar != nullptr) mBar->SetValue(fraction);
}
