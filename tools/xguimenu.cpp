/*
 * Connects the tool layer to the desktop, the input manager and the console. A press of the layer
 * key reaches the static OnToggleKey, which finds the object through sExisting and calls Toggle;
 * SetActive moves to a given state instead. Both change mActive, the desktop's visibility and the
 * input mode together, so none of the three should be changed alone. The tool windows are made in
 * a separate step, after the constructor has set up the menus.
 */
#include "tools/xguimenu.h"

#include <new>

#include "app/registrations/renderregistrations.h"
#include "baselib/console/configvar.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "gfx/glhelper2d.h"
#include "input/inputmanager.h"
#include "tools/dlgedit.h"
#include "tools/particleeditor.h"
#include "tools/videosetupdialog.h"
#include "tools/xconsolewindow.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"

XGUIMenu::XGUIMenu() {
  // Set first, so that GetExisting and OnToggleKey already find the object while the constructor
  // runs.
  sExisting = this;
  XDesktop* desktop = XGUI::GetDesktop();
  mMenuBar = new (std::nothrow) XMenuBar();
  if (mMenuBar != nullptr && desktop != nullptr) desktop->SetMenuBar(mMenuBar);
  if (mMenuBar != nullptr) {
    mGameMenu = mMenuBar->AddMenu(new (std::nothrow) XMenuPopup("&Game"));
    mToolsMenu = mMenuBar->AddMenu(new (std::nothrow) XMenuPopup("&Tools"));
  }
  if (mGameMenu != nullptr) {
    mQuitItem = mGameMenu->AddItem("&Quit[Ctrl+Q]");
    if (mQuitItem != nullptr) mQuitItem->SetListener(this);
  }
  if (desktop != nullptr) {
    // SetActive returns early on an unchanged state, so mActive is first given the opposite value;
    // this forces the input mode and the devices into line with the desktop.
    mActive = !desktop->IsShown();
    SetActive(desktop->IsShown());
  }
  ConfigVar& key = cvar::s_guikey();
  key.SetChangeHandler(&XGUIMenu::OnGuiKeyChanged);
  InputManager* input = InputManager::GetExisting();
  const BLString name(key.GetString());
  // The change handler is installed before this line because it is what binds a new name: when the
  // configured control cannot be bound, writing the default name relies on it.
  if (input != nullptr && !input->HardBind(name.Text(), &XGUIMenu::OnToggleKey)) key.SetString(kDefaultGuiKey);
}

XGUIMenu::~XGUIMenu() {
  if (mConsoleWindow != nullptr) {
    // The previous console comes back only if the window is still the current one; a console set
    // since then stays. This must happen before the window is deleted.
    if (Console::GetCurrent() == mConsoleWindow) Console::SetCurrent(mConsoleWindow->GetForward());
    delete mConsoleWindow;
    mConsoleWindow = nullptr;
  }
  delete mParticleEditor;
  mParticleEditor = nullptr;
  delete mDialogEditor;
  mDialogEditor = nullptr;
  delete mVideoSetup;
  mVideoSetup = nullptr;
  if (cvar::s_guikey().GetChangeHandler() == &XGUIMenu::OnGuiKeyChanged) cvar::s_guikey().SetChangeHandler(nullptr);
  if (InputManager* input = InputManager::GetExisting()) {
    const BLString name(cvar::s_guikey().GetString());
    // The binding is cleared only while it still holds this class's handler, so a control since
    // given to another handler keeps it.
    if (InputControl* control = input->FindControl(name.Text()))
      if (control->GetHardHandler() == &XGUIMenu::OnToggleKey) control->SetHardHandler(nullptr);
  }
  delete mMenuBar;  // with its menus and their items
  mMenuBar = nullptr;
  mGameMenu = mToolsMenu = nullptr;
  mQuitItem = nullptr;
  if (sExisting == this) sExisting = nullptr;
}

void XGUIMenu::CreateToolWindows() {
  if (mConsoleWindow == nullptr) {
    mConsoleWindow = new (std::nothrow) XConsoleWindow();
    if (mConsoleWindow != nullptr) {
      Console* previous = Console::GetCurrent();
      // The window takes over the earlier contents and its forward target before it becomes
      // current, so it is fully set up when the first new line arrives.
      mConsoleWindow->CopyFrom(*previous);
      mConsoleWindow->SetForward(previous);
      Console::SetCurrent(mConsoleWindow);
    }
  }
  if (mDialogEditor == nullptr) mDialogEditor = new (std::nothrow) DlgEdit();
  if (mVideoSetup == nullptr) mVideoSetup = new (std::nothrow) VideoSetupDialog();
  if (mParticleEditor == nullptr) mParticleEditor = new (std::nothrow) ParticleEditor();
  if (mConsoleWindow != nullptr) {
    // Opened but hidden; Toggle makes it visible when the layer comes on, provided it is still
    // open.
    mConsoleWindow->Open();
    mConsoleWindow->SetVisible(false);
  }
}

XDesktop* XGUIMenu::GetDesktop() const { return XGUI::GetDesktop(); }

void XGUIMenu::SetActive(bool active) {
  if (active == mActive) return;
  mActive = active;
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->Show(active);
  if (InputManager* input = InputManager::GetExisting()) {
    input->SetMode(active ? 1 : 0);
    input->ResetDevices();
  }
}

bool XGUIMenu::IsOpen() const {
  XDesktop* desktop = XGUI::GetDesktop();
  return desktop != nullptr && desktop->GetPopup() != nullptr;
}

void XGUIMenu::FrameBegin() {
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop != nullptr && desktop->IsShown()) desktop->SendFrameEvent();
}

void XGUIMenu::FrameEnd() {
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop == nullptr || !desktop->IsShown()) return;
  if (mConsoleWindow != nullptr) mConsoleWindow->UpdateView();
  GLHelper2D* helper = GLHelper2D::GetExisting();
  // Begin2D and End2D must stay paired around the drawing; without a helper the desktop is still
  // drawn.
  if (helper != nullptr) helper->Begin2D(true);
  desktop->Draw();
  if (helper != nullptr) helper->End2D();
}

bool XGUIMenu::OnEvent(const XEvent& event) {
  // The null test on the sender matters: had the quit item not been created, an event without a
  // sender would equal the null mQuitItem and end the program.
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mQuitItem) {
    BLRequestQuit();
    return true;
  }
  return false;
}

void XGUIMenu::OnToggleKey(float value) {
  if (value > 0.0f && sExisting != nullptr) sExisting->Toggle();
}

void XGUIMenu::Toggle() {
  mActive = !mActive;
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->Show(mActive);
  if (InputManager* input = InputManager::GetExisting()) {
    input->SetMode(mActive ? 1 : 0);
    input->ResetDevices();
  }
  // SetActive has no such step: only the toggle brings the console window back into view.
  if (mActive && mConsoleWindow != nullptr && mConsoleWindow->IsOpen()) mConsoleWindow->SetVisible(true);
}

bool XGUIMenu::OnGuiKeyChanged(ConfigVar& var, int phase, const BLString& text) {
  // Before the change, true accepts the new name and false refuses it. Binding the new control
  // first means that a name that cannot be bound leaves the old key working. Equal text is refused
  // early, since binding and then unbinding the same control would leave the layer without a key.
  if (phase == ConfigVar::kAfter) return true;
  const BLString old(var.GetString());
  if (text == old) return false;
  InputManager* input = InputManager::GetExisting();
  if (input == nullptr || !input->HardBind(text.Text(), &XGUIMenu::OnToggleKey)) return false;
  input->HardUnbind(old.Text());
  return true;
}
