/*
 * The screen passes calls down to the installed backend and hands the events the backend reports
 * up to the registered handlers. mHasWindow guards the way down: until Create succeeds, titles and
 * z-order changes do not reach the backend. A handler that is null simply drops its event.
 */
#include "baselib/core/blscreen.h"

#include "baselib/core/blinit.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"

namespace {

// Not owned: the screen uses it but does not delete it.
BLScreenBackend* gBackend = nullptr;

}  // namespace

void BLScreen::SetBackend(BLScreenBackend* backend) { gBackend = backend; }

BLScreenBackend* BLScreen::GetBackend() { return gBackend; }

BLScreen::BLScreen() {
  sExisting = this;
  // The size is asked for once, here, so a backend installed later leaves it at 0 by 0 until
  // OnSize.
  if (gBackend != nullptr) gBackend->GetDisplaySize(mWidth, mHeight);
}

BLScreen::~BLScreen() {
  if (mHasWindow && gBackend != nullptr) gBackend->DestroyWindow();
  mHasWindow = false;
  if (sExisting == this) sExisting = nullptr;
}

bool BLScreen::Create() {
  // A second call keeps the existing window and succeeds.
  if (mHasWindow) return true;
  const ConfigVar* appName = ConfigVarManager::GetInstance()->Find("s_appname");
  const char* title = appName != nullptr ? appName->GetString() : "Unnamed";
  if (gBackend == nullptr || !gBackend->CreateWindow(*this, title, mWidth, mHeight)) {
    DebugLogPrintf("?BLScreen::Create(): could not create window");
    return false;
  }
  mHasWindow = true;
  // Matches the backend's contract to create the window topmost, and replaces any earlier
  // SetTopmost choice.
  mTopmost = true;
  DebugLogPrintf("Screen created");
  return true;
}

void BLScreen::SetTitle(const char* title) {
  if (mHasWindow && gBackend != nullptr) gBackend->SetTitle(title != nullptr ? title : "");
}

void BLScreen::SetTopmost(bool topmost) {
  mTopmost = topmost;
  if (mHasWindow && gBackend != nullptr) gBackend->SetTopmost(topmost);
}

// With no window or backend there is nothing to wait for, and true keeps the main loop going.
bool BLScreen::PumpMessages() { return !mHasWindow || gBackend == nullptr || gBackend->PumpMessages(*this); }

void BLScreen::OnSize(int width, int height) {
  mWidth = width;
  mHeight = height;
}

void BLScreen::OnActivate(bool active) {
  mActive = active;
  // Losing activation sends a topmost window to the bottom of the z-order. mTopmost itself is
  // unchanged, so the next activation raises it again.
  if (mTopmost && mHasWindow && gBackend != nullptr) gBackend->SetTopmost(active);
  if (mActivateHandler != nullptr) mActivateHandler(active ? 1 : 0);
}

void BLScreen::OnClose() { BLRequestQuit(); }

void BLScreen::OnMouseButton(int button, bool pressed) {
  if (mMouseButtonHandler != nullptr) mMouseButtonHandler(button, pressed ? 1 : 0);
}

void BLScreen::OnKey(int virtualKey, bool pressed) {
  if (mKeyHandler != nullptr) mKeyHandler(virtualKey, pressed ? 1 : 0);
}

bool BLScreen::OnSystemKeyDown(int virtualKey, bool altHeld) {
  // F10 alone and Alt+X go to the key handler and return false; Alt+F4 returns true without
  // reaching it.
  if ((!altHeld && virtualKey != kKeyF10) || virtualKey == kKeyF4) return true;
  OnKey(virtualKey, true);
  return false;
}

void BLScreen::OnChar(unsigned character) {
  if (mCharHandler != nullptr) mCharHandler(character);
}

void BLScreen::OnWheel(int delta) {
  if (mWheelHandler != nullptr) mWheelHandler(delta);
}

bool BLScreen::OnAppNameChange(ConfigVar&, int phase, const BLString& text) {
  if (phase == ConfigVar::kAfter) {
    // GetExisting rather than GetInstance, so that a name change does not create a screen.
    if (BLScreen* screen = GetExisting()) screen->SetTitle(text.c_str());
  }
  return true;
}
