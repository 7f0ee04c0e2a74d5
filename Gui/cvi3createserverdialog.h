#pragma once
// CVi3CreateServerDialog: the main-menu screen where the host of a multiplayer free play picks
// the player and server names, an optional password (masked), public or private, endless or
// challenge and two to four players, sees the local address and creates the game, which opens
// the lobby as host. Its tab button switches to the matchmaking screen.
#include "Gui/uitransitiondialog.h"
#include "baselib/strings/blwstring.h"

class UIGeneralButton;
class UIStaticText;
class UITextEdit;

class CVi3CreateServerDialog : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Multiplayer/createserver.xml";
  // What the edits refuse: the separators of the key/value and high-score files and every
  // control character.
  static const char16_t* ForbiddenChars();

  // What the lobby is prepared with.
  struct HostSettings {
    BLWString playerName;
    BLWString serverName;
    BLWString password;
    int mode = 3;
    bool isPrivate = false;
    int checksum = 0;
    int maxPlayers = 4;
  };
  // The lobby's host preparation and opening; the data checksum of the active modification
  // (the text id shows on the loading screen while it is computed). Tests and the program's
  // start-up put theirs in; null restores the defaults (the lobby, checksum 0).
  using HostFunction = void (*)(const HostSettings& settings);
  using ChecksumFunction = int (*)(const char* textId);
  static void SetHostFunction(HostFunction host);
  static void SetChecksumFunction(ChecksumFunction checksum);

  ~CVi3CreateServerDialog() override;
  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  void SetVisibility(int visibility);
  void SetMode(int mode);
  void SetNumPlayers(int count);
  void CreateServer();

  int GetVisibility() const { return mVisibility; }
  int GetMode() const { return mMode; }
  int GetNumPlayers() const { return mNumPlayers; }
  UITextEdit* GetPlayerNameEdit() const { return mPlayerName; }
  UITextEdit* GetServerNameEdit() const { return mServerName; }
  UITextEdit* GetPasswordEdit() const { return mPassword; }

 private:
  bool PlayerNameUsable() const;

  UIGeneralButton* mCreate = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mTabClient = nullptr;
  UIGeneralButton* mPrevVisibility = nullptr;
  UIGeneralButton* mNextVisibility = nullptr;
  UIGeneralButton* mPrevMode = nullptr;
  UIGeneralButton* mNextMode = nullptr;
  UIGeneralButton* mPrevNumPlayers = nullptr;
  UIGeneralButton* mNextNumPlayers = nullptr;
  UITextEdit* mPlayerName = nullptr;
  UITextEdit* mServerName = nullptr;
  UITextEdit* mPassword = nullptr;
  UIStaticText* mTextVisibility = nullptr;
  UIStaticText* mTextMode = nullptr;
  UIStaticText* mTextNumPlayers = nullptr;
  UIStaticText* mTextServerAddress = nullptr;
  int mVisibility = 1;
  int mMode = 3;
  int mNumPlayers = 4;
  bool mAcquired = false;
};
