#include "Gui/gamescreens.h"

#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "ui/uimanager.h"

namespace {
bool sInitialized = false;
bool sHidden = false;
}  // namespace

void GameScreens::Initialize() {
  UIManager::Create();
  sInitialized = true;
}

void GameScreens::Shutdown() {
  delete gMainMenu;
  gMainMenu = nullptr;
  delete gLoadingScreen;
  gLoadingScreen = nullptr;
  sInitialized = false;
}

// The in-game interface has no windows yet.
bool GameScreens::CreateIngameGui() { return true; }

void GameScreens::HideUI() { sHidden = true; }
void GameScreens::ShowUI() { sHidden = false; }
bool GameScreens::IsInitialized() { return sInitialized; }
bool GameScreens::IsUIHidden() { return sHidden; }
