#pragma once
// CVi3LobbyFinish: where the players of a multiplayer free play meet after the match. It tells
// whether the host publishes the score (only a challenge without an active modification can
// be), keeps the chat running and leads back to the menus.
#include "Gui/uitransitiondialog.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class UIGeneralButton;
class UIStaticText;
class UITextEdit;
class UIVi3ScrollText;

class CVi3LobbyFinish : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Multiplayer/lobby_finish.xml";

  // How the game ends when the screen closes; tests put theirs in, null restores the game's.
  using EndFunction = void (*)();
  static void SetEndFunction(EndFunction end);

  ~CVi3LobbyFinish() override;
  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  void CloseWindow() override;
  bool OnEvent(const UIEvent& event) override;

  void ShowScorePublished(const BLString& ranking);
  void ShowScoreNotPublished();
  void AddChatLine(const BLWString& sender, const BLWString& text);
  // A challenge (kinds 1 and 4) without an active modification.
  static bool CanPublish();

  UIStaticText* GetMessage() const { return mMessage; }

 private:
  void SendChat();

  UIGeneralButton* mFinish = nullptr;
  UIStaticText* mMessage = nullptr;
  UITextEdit* mEditChat = nullptr;
  UIVi3ScrollText* mScrollChat = nullptr;
  UIGeneralButton* mSendChat = nullptr;
  bool mAcquired = false;
};
