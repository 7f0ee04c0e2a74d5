#include "Gui/cvi3mainmenu.h"

#include <new>

#include "Gui/cvi3loadingscreen.h"
#include "baselib/console/console.h"

CVi3MainMenu* gMainMenu = nullptr;

CVi3MainMenu::CVi3MainMenu() = default;

CVi3MainMenu::~CVi3MainMenu() {
  if (gMainMenu == this) gMainMenu = nullptr;
}

void CVi3MainMenu::Show() { mShown = true; }

void CVi3MainMenu::Hide() { mShown = false; }

// No screen picture is grabbed yet.
int CVi3MainMenu::SaveScreenshotToBuffer(unsigned char*, int&, int&, int&) { return -1; }

bool CreateMainMenu() {
  delete gMainMenu;
  gMainMenu = new (std::nothrow) CVi3MainMenu;
  if (gLoadingScreen == nullptr) gLoadingScreen = new (std::nothrow) CVi3LoadingScreen;
  if (gMainMenu == nullptr || gLoadingScreen == nullptr) {
    LogPrintf("Unable to initialize Main Menu\n");
    return false;
  }
  return true;
}
