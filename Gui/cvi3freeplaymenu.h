#pragma once
// CVi3FreeplayMenu: the choice between endless free play and the challenge, each with its
// description, and the start of the chosen one. Every opening starts with endless chosen.
#include "Gui/uitransitiondialog.h"

class UIBox;
class UIGeneralButton;
class UIToggleButton;

class CVi3FreeplayMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Freeplay/freeplaymenu.xml";

  ~CVi3FreeplayMenu() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  void SelectEndless();
  void SelectChallenge();
  bool IsChallengeSelected() const;
  bool IsEndlessSelected() const;

  // The game's free-play start; tests put their own in.
  using StartFunction = void (*)(int kind);
  static void SetStartFunction(StartFunction start);

 private:
  void Select(bool challenge);
  void StartSelected();

  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIToggleButton* mSelectEndless = nullptr;
  UIToggleButton* mSelectChallenge = nullptr;
  UIBox* mBoxEndless = nullptr;
  UIBox* mBoxChallenge = nullptr;
  bool mAcquired = false;
};
