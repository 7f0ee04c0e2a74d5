/*
 * Creates, hands out and deletes the toolkit's global objects, which sit in file-level pointers
 * that start null and are null again after Destroy. Init fills only empty pointers, so a second
 * call keeps what exists, and the update chain then calls Update to run the desktop's input pass.
 * An allocation that fails leaves its pointer null without Init reporting it, so callers test what
 * the getters return.
 */
#include "tools/xgui.h"

#include <new>

#include "app/vulpinewrapper.h"
#include "baselib/console/console.h"
#include "baselib/threads/updatechain.h"
#include "platform/clock.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"
#include "tools/xfilerequester.h"
#include "tools/xguimenu.h"
#include "tools/xhotkeynames.h"
#include "tools/xmessagebox.h"
#include "tools/xmousestate.h"
#include "tools/xpainter.h"
#include "tools/xskin.h"

namespace {

XPainter* gPainter = nullptr;
XMouseState* gMouseState = nullptr;
XSkin* gSkin = nullptr;
XDesktop* gDesktop = nullptr;
XFileRequester* gFileRequester = nullptr;
XMessageBox* gMessageBox = nullptr;

}  // namespace

namespace XGUI {

bool Init() {
  LogPrintf("Init XGUI...");
  XHotkeyNames::Get().Fill();
  if (gMouseState == nullptr) gMouseState = new (std::nothrow) XMouseState();
  if (gPainter == nullptr) gPainter = new (std::nothrow) XPainter();
  if (gSkin == nullptr) gSkin = new (std::nothrow) XSkin();
  if (gDesktop == nullptr) gDesktop = new (std::nothrow) XDesktop();
  // The desktop has to exist by now, because the menu's constructor puts its menu bar there and
  // copies the shown state.
  if (XGUIMenu::GetExisting() == nullptr) {
    XGUIMenu::Create();
    if (XGUIMenu* menu = XGUIMenu::GetExisting()) menu->CreateToolWindows();
  }
  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    // Removing first keeps a repeated Init from registering Update twice.
    chain->Remove(&Update);
    chain->Add(&Update);
  }
  if (gFileRequester == nullptr) gFileRequester = new (std::nothrow) XFileRequester();
  if (gMessageBox == nullptr) gMessageBox = new (std::nothrow) XMessageBox();
  return true;
}

void Destroy() {
  LogPrintf("Destroy XGUI...");
  // The chain must let go of Update before the desktop is deleted; the menu and the dialogs go
  // while desktop, skin and painter still exist.
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(&Update);
  if (XGUIMenu::GetExisting() != nullptr) XGUIMenu::Destroy();
  delete gMessageBox;
  gMessageBox = nullptr;
  delete gFileRequester;
  gFileRequester = nullptr;
  delete gDesktop;
  gDesktop = nullptr;
  delete gSkin;
  gSkin = nullptr;
  delete gMouseState;
  gMouseState = nullptr;
  delete gPainter;
  gPainter = nullptr;
}

int Update() {
  if (gDesktop != nullptr && gDesktop->IsShown() && gDesktop->IsActive()) gDesktop->Update();
  return 0;
}

XPainter* GetPainter() { return gPainter; }
XSkin* GetSkin() { return gSkin; }
XMouseState* GetMouseState() { return gMouseState; }
XDesktop* GetDesktop() { return gDesktop; }
XFileRequester* GetFileRequester() { return gFileRequester; }
XMessageBox* GetMessageBox() { return gMessageBox; }

void SetPainter(XPainter* painter) {
  // Setting the painter already in use must not delete it.
  if (painter == gPainter) return;
  delete gPainter;
  gPainter = painter;
}

// 32 bits of milliseconds span about 49.7 days, so compare two ticks by unsigned subtraction, not
// by size.
uint32_t GetTickCount() { return static_cast<uint32_t>(platform::ClockMilliseconds()); }

uint32_t GetDoubleClickTime() { return XControl::GetStyleEntry(XControl::kStyleDoubleClickTime); }

int GetScreenWidth() { return VulpineWrapper::GetScreenWidth(); }

int GetScreenHeight() { return VulpineWrapper::GetScreenHeight(); }

}  // namespace XGUI
