#include "tools/xguimenu.h"

#include "gfx/glhelper2d.h"
#include "input/inputmanager.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"

XGUIMenu::XGUIMenu() {
  sExisting = this;
  if (XDesktop* desktop = XGUI::GetDesktop()) {
    mActive = !desktop->IsShown();
    SetActive(desktop->IsShown());
  }
}

XGUIMenu::~XGUIMenu() {
  if (sExisting == this) sExisting = nullptr;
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
  GLHelper2D* helper = GLHelper2D::GetExisting();
  if (helper != nullptr) helper->Begin2D(true);
  desktop->Draw();
  if (helper != nullptr) helper->End2D();
}
