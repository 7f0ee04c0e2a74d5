/*
 * Starts and stops the interface manager and keeps two file-local flags, one for started and one
 * for hidden. Hiding or showing flips the second flag and puts the script dialogs to sleep or
 * wakes them.
 */
#include "Gui/gamescreens.h"

#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/uiscriptdialog.h"
#include "ui/uimanager.h"

namespace {
bool sInitialized = false;
bool sHidden = false;
}  // namespace

void GameScreens::Initialize() {
  if (UIManager* manager = UIManager::GetInstance()) {
    manager->StartUI();
    manager->Initialize();
  }
  sInitialized = true;
}

void GameScreens::Shutdown() {
  // The flag guards only the manager, so a second call skips it, while the deletes below still run
  // and do nothing on the nulled pointers.
  if (UIManager* manager = sInitialized ? UIManager::GetInstance() : nullptr) {
    manager->Shutdown();
    manager->StopUI();
  }
  delete gMainMenu;
  gMainMenu = nullptr;
  delete gLoadingScreen;
  gLoadingScreen = nullptr;
  sInitialized = false;
}

// The in-game interface has no windows yet.
bool GameScreens::CreateIngameGui() { return true; }

void GameScreens::HideUI() {
  sHidden = true;
  UIScriptDialog::SleepAll();
}

void GameScreens::ShowUI() {
  sHidden = false;
  UIScriptDialog::WakeAll();
}
bool GameScreens::IsInitialized() { return sInitialized; }
bool GameScreens::IsUIHidden() { return sHidden; }
