/*
 * Moves and turns the scene's game camera from a small window of buttons. OnEvent deals with
 * closing, the menu item and the speed box itself and hands other clicks and value changes to
 * Step, which finds the button and makes one camera move. mSpeed, set by the "Fast" box, scales
 * the later moves.
 */
#include "editor/navigator.h"

#include <new>

#include "gfx/gamecamera.h"
#include "tools/xbutton.h"
#include "tools/xcheckbox.h"
#include "tools/xdialog.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/escene.h"

namespace {

// The order is the case number in Step's switch, so names and cases have to change together.
constexpr const char* kButtons[] = {"Up", "Dn", "Left", "Right", "Bwd", "Fwd", "TurnLeft", "TurnRight"};

}  // namespace

Navigator::Navigator(XMenuPopup* editMenu) {
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Navigator", this, 11, -1, -1);
  // Repeat times let a held button go on sending events, each of which makes one more step.
  for (const char* name : kButtons)
    if (auto* button = dynamic_cast<XButton*>(GetButton(name)))
      button->SetRepeatTimes(kRepeatMilliseconds, kRepeatMilliseconds);
  mFast = mDialog != nullptr ? mDialog->GetControl("Fast") : nullptr;
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("Show &Navigator[Ctrl+Shift+N]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
}

Navigator::~Navigator() {
  delete mDialog;
  mDialog = nullptr;
}

XControl* Navigator::GetButton(const char* name) const { return mDialog != nullptr ? mDialog->GetControl(name) : nullptr; }

bool Navigator::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

void Navigator::ToggleShown() {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (window == nullptr) return;
  // Read before the window changes, because the new caption depends on the earlier state.
  const bool shown = window->IsVisible();
  window->Show(!shown);
  if (mItem != nullptr) mItem->SetCaption(shown ? "Show &Navigator[Ctrl+N]" : "Hide &Navigator[Ctrl+N]");
}

// Returns whether the control is one of the eight buttons, even when there is no game camera to
// move.
bool Navigator::Step(const XControl* button) {
  int index = -1;
  for (int i = 0; i < 8; ++i)
    if (button != nullptr && button == GetButton(kButtons[i])) index = i;
  if (index < 0) return false;
  auto* camera = gScene != nullptr ? dynamic_cast<GameCamera*>(gScene->GetCamera()) : nullptr;
  if (camera == nullptr) return true;
  // 10 units normally and 40 with "Fast" on; the two turn buttons ignore the speed and rotate by a
  // fixed 2.
  const float step = 10.0f * mSpeed;
  switch (index) {
    case 0: camera->MoveRelative(0.0f, 0.0f, step, false); break;
    case 1: camera->MoveRelative(0.0f, 0.0f, -step, false); break;
    case 2: camera->MoveRelative(0.0f, step, 0.0f, false); break;
    case 3: camera->MoveRelative(0.0f, -step, 0.0f, false); break;
    case 4: camera->MoveRelative(-step, 0.0f, 0.0f, false); break;
    case 5: camera->MoveRelative(step, 0.0f, 0.0f, false); break;
    case 6: camera->Rotate(2.0f, 0.0f, 0.0f); break;
    default: camera->Rotate(-2.0f, 0.0f, 0.0f); break;
  }
  return true;
}

bool Navigator::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE) {
    ToggleShown();
    return true;
  }
  if (event.type != XEV_CLICK && event.type != XEV_VALUE_CHANGED) return false;
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mItem) {
    ToggleShown();
    return true;
  }
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mFast) {
    const auto* box = dynamic_cast<const XCheckBox*>(mFast);
    mSpeed = box != nullptr && box->GetState() == 1 ? 4.0f : 1.0f;
    return true;
  }
  // The result is dropped: a click on some other control of the dialog moves nothing but still
  // counts as used.
  Step(event.sender);
  return true;
}
