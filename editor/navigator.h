#pragma once
// Navigator: the editor's small window of camera steps: up, down, forwards, backwards, sideways
// and turning, four times as far with "Fast". A held button repeats its step every 20 ms.
#include "tools/xlistener.h"

class XControl;
class XDialog;
class XMenuPopup;

class Navigator : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/nav.xml";
  static constexpr int kRepeatMilliseconds = 20;

  // The dialog (hidden), its buttons with their repeat times and the edit menu's item.
  explicit Navigator(XMenuPopup* editMenu);
  ~Navigator() override;
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  bool OnEvent(const XEvent& event) override;

  XDialog* GetDialog() const { return mDialog; }
  XControl* GetMenuItem() const { return mItem; }
  XControl* GetButton(const char* name) const;
  float GetSpeed() const { return mSpeed; }
  bool IsShown() const;

 private:
  void ToggleShown();
  // The step of a button; false for a control that is none of the eight.
  bool Step(const XControl* button);

  XDialog* mDialog = nullptr;
  XControl* mItem = nullptr;
  XControl* mFast = nullptr;
  float mSpeed = 1.0f;
};
