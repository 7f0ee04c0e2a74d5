#include "tools/xguimenu.h"

#include <new>

#include "baselib/console/console.h"
#include "tools/xdesktop.h"

XGUIMenu::XGUIMenu() : mDesktop(new (std::nothrow) XDesktop) { sExisting = this; }

XGUIMenu::~XGUIMenu() {
  if (sExisting == this) sExisting = nullptr;
  delete mDesktop;
}

// The toolkit has no windows to draw yet.
void XGUIMenu::BeginFrame() {}
void XGUIMenu::EndFrame() {}

void InitXGUI() {
  LogPrintf("Init XGUI...\n");
  XGUIMenu::Create();
}

void DestroyXGUI() {
  LogPrintf("Destroy XGUI...\n");
  XGUIMenu::Destroy();
}
