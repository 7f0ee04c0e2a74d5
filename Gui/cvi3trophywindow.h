#pragma once
// CVi3TrophyWindow: a small modal dialog that presents one award of the campaign: its text over
// its picture, with a close button.
#include "ui/uimodaldialog.h"

struct EAward;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3TrophyWindow : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Awards/trophy.xml";

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // Opens on the root when needed and shows the award.
  void ShowAward(const EAward& award);

  UIStaticText* GetText() const { return mText; }
  UIStaticBitmap* GetBackground() const { return mBackground; }
  UIGeneralButton* GetClose() const { return mClose; }

 private:
  UIStaticText* mText = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIGeneralButton* mClose = nullptr;
};
