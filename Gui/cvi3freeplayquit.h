#pragma once
// CVi3FreeplayQuit: the question of the menu key during a free play or a multiplayer game: go
// on, finish the free play (single player or host), leave the game (client) or open the main
// menu.
#include "ui/uimodaldialog.h"

class UIGeneralButton;

class CVi3FreeplayQuit : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Freeplay/FreeplayQuit.xml";

  ~CVi3FreeplayQuit() override;
  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;

  // Shows the finish button of this machine's part and pauses a single-player game.
  void ShowQuit();
  // Hides; a single-player game runs on unless the pause page is up.
  void Continue();

  UIGeneralButton* GetButton(const char* id) const;

 private:
  UIGeneralButton* mContinue = nullptr;
  UIGeneralButton* mFinish = nullptr;
  UIGeneralButton* mFinishServer = nullptr;
  UIGeneralButton* mFinishClient = nullptr;
  UIGeneralButton* mMainMenu = nullptr;
};
