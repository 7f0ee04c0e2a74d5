/*
 * Loads the button slots once, then shows or hides them together with the dialog. Show reveals the
 * slots below the command count, which nothing here raises above zero.
 */
#include "Gui/cvi3popupmenu.h"

#include "baselib/console/console.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"

CVi3PopUpMenu::CVi3PopUpMenu()
    : mDefaultCursor(u"base:UI/Game/icons/cursor/default.dds"),
      mReadyCursor(u"base:UI/Game/Icons/cursor/cursor_ready01.dds") {
  // During construction virtual calls reach this class's own overrides, not those of a derived
  // class.
  Open(nullptr);
  if (mLoaded) Hide();
}

CVi3PopUpMenu::~CVi3PopUpMenu() = default;

bool CVi3PopUpMenu::LoadLayout() {
  // A second call keeps the elements already found.
  if (mLoaded) return true;
  if (!LoadFromFile(kLayout)) return false;
  for (int i = 0; i < kButtons; ++i) {
    UIBase* button = FindElementById(BLString::Printf("button%d", i));
    UIBase* bitmap = FindElementById(BLString::Printf("bmpButton%d", i));
    mButtons[i] = button != nullptr ? button->AsElement() : nullptr;
    mButtonBitmaps[i] = bitmap != nullptr ? bitmap->AsElement() : nullptr;
  }
  mLoaded = true;
  return true;
}

void CVi3PopUpMenu::Show() {
  UIDialog::Show();
  for (int i = 0; i < kButtons; ++i) {
    if (mButtons[i] != nullptr) {
      // A count of 3 would show slots 0 to 2 and hide 3 to 9.
      if (i < mCommandCount) mButtons[i]->Show();
      else mButtons[i]->Hide();
    }
    if (mButtonBitmaps[i] != nullptr) mButtonBitmaps[i]->Hide();
  }
}

void CVi3PopUpMenu::Hide() {
  UIDialog::Hide();
  for (int i = 0; i < kButtons; ++i) {
    if (mButtons[i] != nullptr) mButtons[i]->Hide();
    if (mButtonBitmaps[i] != nullptr) mButtonBitmaps[i]->Hide();
  }
}

void CVi3PopUpMenu::Close() {
  mCommandCount = 0;
  if (mLoaded) {
    UIDialog::Hide();
    mOpen = false;
    // Without a UI manager the event is simply not sent.
    if (UIManager* manager = UIManager::GetExisting()) manager->PostEvent(UIEvent(UIE_DIALOGCLOSED, this));
  }
}

void CVi3PopUpMenu::BlinkCommand(const char*, bool) { LogPrintf("?BlinkCommand: Command name not found"); }

void CVi3PopUpMenu::CloseWindow() {
  // The base is named explicitly because this class's own Close only hides.
  if (IsOpen()) UIDialog::Close();
}
