#pragma once
// CVi3PopUpMenu: the small in-game dialog laid out for ten command buttons. It stays empty (the
// command panel offers the selection's commands), is closed by the game's mouse actions and the
// interface reset, and holds the two mouse-cursor images the game switches between.
#include "baselib/strings/blwstring.h"
#include "ui/uidialog.h"

class UIElement;

class CVi3PopUpMenu : public UIDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/popupdialog.xml";
  static constexpr int kButtons = 10;

  // Loads the layout and hides the dialog when it loaded.
  CVi3PopUpMenu();
  ~CVi3PopUpMenu() override;
  const char* GetTypeName() const override { return "CVi3PopUpMenu"; }

  bool LoadLayout() override;
  void Update() override { UIDialog::Update(); }
  void Clear() override {}
  // Hides the menu and posts the dialog-closed event; the dialog stays open.
  void Close() override;
  // Really closes it (the interface goes).
  void CloseWindow();
  void Show() override;
  void Hide() override;

  // No button carries a command: logs that the name is not found.
  void BlinkCommand(const char* name, bool on);

  const BLWString& GetDefaultCursor() const { return mDefaultCursor; }
  const BLWString& GetReadyCursor() const { return mReadyCursor; }
  bool IsLoaded() const { return mLoaded; }
  bool IsMenuOpen() const { return mOpen; }
  int GetCommandCount() const { return mCommandCount; }
  UIElement* GetButton(int i) const { return i >= 0 && i < kButtons ? mButtons[i] : nullptr; }
  UIElement* GetButtonBitmap(int i) const { return i >= 0 && i < kButtons ? mButtonBitmaps[i] : nullptr; }

 private:
  UIElement* mButtons[kButtons] = {};
  UIElement* mButtonBitmaps[kButtons] = {};
  int mCommandCount = 0;
  BLWString mDefaultCursor;
  BLWString mReadyCursor;
  bool mLoaded = false;
  bool mOpen = false;
};
