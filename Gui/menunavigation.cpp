#include "Gui/menunavigation.h"

#include "input/inputmanager.h"
#include "ui/uimanager.h"

namespace {

// Number-pad keys the game binds to nothing: 6 (right) forward, 8 (up) back, 9 clicks.
constexpr MenuNavigationKey kKeys[] = {
    {"Keyboard0.NP6", "ui.next_control"},
    {"Keyboard0.NP9", "ui.click_control"},
    {"Keyboard0.NP8", "ui.prev_control"},
};

}  // namespace

const MenuNavigationKey* GetMenuNavigationKeys(int& count) {
  count = static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));
  return kKeys;
}

void BindMenuNavigation() {
  UIManager::RegisterNavigationActions();
  InputManager* input = InputManager::GetExisting();
  if (input == nullptr || input->GetDeviceCount() == 0) return;
  for (const MenuNavigationKey& key : kKeys) {
    InputControl* control = input->FindControl(key.control);
    // A key the player's table gives another action, or an action already on a key, stays so.
    if (control == nullptr || input->GetBinding(control, "ui") != nullptr) continue;
    if (input->FindControlForAction(key.action) != nullptr) continue;
    input->Bind(key.control, key.action);
  }
}
