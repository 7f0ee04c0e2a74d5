#pragma once
// UIScriptDialog: a dialog whose layout file and reactions belong to the
// running mission's script. A left-button press on any of its elements and
// Enter in one of its text edits are told to the mission, then handled as
// usual. The game screens keep the list of the script dialogs that are open;
// a dialog is made, listed, and destroyed through Create and Destroy.
#include <vector>

#include "baselib/strings/blstring.h"
#include "ui/uidialog.h"

class UIScriptDialog : public UIDialog {
 public:
  explicit UIScriptDialog(const char* file);
  ~UIScriptDialog() override;

  const char* GetTypeName() const override { return "UIScriptDialog"; }
  bool LoadLayout() override;
  bool OnEvent(const UIEvent& event) override;
  const BLString& GetFile() const { return mFile; }

  // The file's dialog opened as a window of the interface, put to sleep and
  // listed; null (and nothing left behind) when the layout does not load.
  static UIScriptDialog* Create(const char* file);
  // Out of the list, hidden, closed and deleted.
  static void Destroy(UIDialog* dialog);
  // The listed dialogs sleep and wake with the screens' own windows (a dialog
  // that slept before stays asleep); the list empties at the end of a game
  // (the dialogs stay with their owners).
  static void SleepAll();
  static void WakeAll();
  static void ClearList();
  static const std::vector<UIScriptDialog*>& List();

 private:
  BLString mFile;
  bool mSleptWithTheScreens = false;
};
