#pragma once
// CVi3Earning: free play's income window. ShowEarning pays the income up to the money maximum
// and tells the player how much arrived; free play calls it from its step when income is due.
#include <cstdint>

#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIStaticText;

class CVi3Earning : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Freeplay/Earning.xml";

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // The amount paid (or, on a client, reported); 0 when the maximum is reached and no window opens.
  int64_t ShowEarning();

  UIGeneralButton* GetCloseButton() const { return mClose; }
  UIStaticText* GetMessage() const { return mMessage; }

 private:
  UIGeneralButton* mClose = nullptr;
  UIStaticText* mMessage = nullptr;
};

namespace freeplaywindows {
// The run's one earning window and buy/sell dialog, opened with the in-game interface.
CVi3Earning& Earning();
}  // namespace freeplaywindows
