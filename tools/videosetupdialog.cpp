/*
 * Builds the video settings window and its menu entry, and carries the choices between the
 * controls and the configuration variables. The constructor registers the object as listener, adds
 * the buttons and selects those that match the variables. After that OnEvent drives everything:
 * the menu entry and Cancel switch the window, Ok runs Apply. A choice lives in the controls alone
 * until Apply writes it, so closing without Ok can restore them from the variables.
 */
#include "tools/videosetupdialog.h"

#include <new>

#include "app/registrations/engineregistrations.h"
#include "baselib/console/configvar.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"

// The index is shared: mModeButtons[i] belongs to kModes[i], and SyncFromSettings names these
// indices directly. A change of order has to be made there too.
const VideoSetupDialog::Mode VideoSetupDialog::kModes[kModeCount] = {
    {"640x480", 640, 480},    {"800x600", 800, 600},     {"1024x768", 1024, 768},
    {"1280x960", 1280, 960}, {"1280x1024", 1280, 1024}, {"1600x1200", 1600, 1200}};

VideoSetupDialog::VideoSetupDialog() {
  // Without the menu there is no entry and mItem stays null; the dialog is still created.
  if (XGUIMenu* menu = XGUIMenu::GetExisting())
    if (XMenuPopup* game = menu->GetGameMenu()) {
      game->AddItem("-");
      mItem = game->AddItem("Video setup");
      if (mItem != nullptr) mItem->SetListener(this);
    }
  mDialog = new (std::nothrow)
      XDialog(kDialogFile, "Video settings", this, XWindow::kTitle | XWindow::kMovable, -1, -1);
  // The control pointers keep their null defaults in this case, and the other methods test them
  // before use.
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) window->Show(false);
  // The cast gives null if the control is missing or of another type, so a changed dialog file
  // leaves that setting out instead of breaking the window.
  mResolution = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Resolution"));
  mDepth = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Colordepth"));
  mFullscreen = dynamic_cast<XCheckBox*>(mDialog->GetControl("Fullscreen"));
  mOk = dynamic_cast<XButton*>(mDialog->GetControl("Ok"));
  mCancel = dynamic_cast<XButton*>(mDialog->GetControl("Cancel"));
  if (mResolution != nullptr)
    for (int i = 0; i < kModeCount; ++i) mModeButtons[i] = mResolution->AddButton(kModes[i].caption);
  if (mDepth != nullptr) {
    mDepthButtons[0] = mDepth->AddButton("16bpp");
    mDepthButtons[1] = mDepth->AddButton("32bpp");
  }
  // Comes after the buttons are added, because it selects among them.
  SyncFromSettings();
}

VideoSetupDialog::~VideoSetupDialog() {
  delete mItem;
  mItem = nullptr;
  delete mDialog;
  mDialog = nullptr;
}

bool VideoSetupDialog::IsShown() const {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  return window != nullptr && window->IsVisible();
}

// Width and height both have to match a listed mode: 1280 x 1024 selects index 4, while 1280 x 720
// finds none and leaves the selection as it is.
void VideoSetupDialog::SyncFromSettings() {
  if (mResolution != nullptr) {
    const int width = cvar::r_xres().GetInt(), height = cvar::r_yres().GetInt();
    int chosen = -1;
    switch (width) {
      case 640: chosen = height == 480 ? 0 : -1; break;
      case 800: chosen = height == 600 ? 1 : -1; break;
      case 1024: chosen = height == 768 ? 2 : -1; break;
      case 1280: chosen = height == 960 ? 3 : height == 1024 ? 4 : -1; break;
      case 1600: chosen = height == 1200 ? 5 : -1; break;
      default: break;
    }
    if (chosen >= 0 && mModeButtons[chosen] != nullptr) mResolution->Select(mModeButtons[chosen]);
  }
  if (mDepth != nullptr) {
    // Any depth other than 16 is shown as 32.
    XRadioButton* depth = mDepthButtons[cvar::r_colorbits().GetInt() == 16 ? 0 : 1];
    if (depth != nullptr) mDepth->Select(depth);
  }
  if (mFullscreen != nullptr) mFullscreen->SetChecked(cvar::r_fullscreen().GetBool());
}

void VideoSetupDialog::Apply() {
  // Starts from the present size, so with no mode button checked an unlisted size such as 1920 x
  // 1080 is written back unchanged.
  int width = cvar::r_xres().GetInt(), height = cvar::r_yres().GetInt();
  for (int i = 0; i < kModeCount; ++i)
    if (mModeButtons[i] != nullptr && mModeButtons[i]->IsChecked()) {
      width = kModes[i].width;
      height = kModes[i].height;
      break;
    }
  const int bits = mDepthButtons[0] != nullptr && mDepthButtons[0]->IsChecked() ? 16 : 32;
  const bool fullscreen = mFullscreen != nullptr && mFullscreen->IsChecked();
  // The controls have all been read by now, so nothing a change handler does to them can alter the
  // values still to be written.
  cvar::r_xres() = width;
  cvar::r_yres() = height;
  cvar::r_colorbits() = bits;
  cvar::r_fullscreen() = fullscreen;
  if (mDialog != nullptr)
    if (XWindow* window = mDialog->GetWindow()) window->Show(false);
  // The desktop is told last, when the variables already hold the new size.
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->OnScreenResize();
}

bool VideoSetupDialog::OnEvent(const XEvent& event) {
  if (event.type != XEV_CLICK || event.sender == nullptr) return false;
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  // The menu entry and Cancel share one switch. A null sender was turned away above, so it cannot
  // match a missing item or button.
  if (event.sender == mItem || event.sender == mCancel) {
    if (window == nullptr) return false;
    if (window->IsVisible()) {
      // Drops choices that were not confirmed, so the window shows the stored settings when it is
      // opened again.
      SyncFromSettings();
      window->Show(false);
    } else {
      window->Show(true);
    }
    return false;
  }
  if (event.sender == mOk) Apply();
  return false;
}
