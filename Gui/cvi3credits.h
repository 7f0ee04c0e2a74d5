#pragma once
// CVi3Credits: the credits screen: the credits box scrolls upwards in an endless loop over the
// menu video until Cancel closes the screen.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIVi3CreditsBox;

class CVi3Credits : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Credits/credits.xml";
  static constexpr float kScrollSpeed = 20.0f;  // units per second

  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  UIVi3CreditsBox* GetBox() const { return mBox; }

 private:
  UIVi3CreditsBox* mBox = nullptr;
  UIGeneralButton* mBtnCancel = nullptr;
  bool mAcquired = false;
};
