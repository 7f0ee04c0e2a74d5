#pragma once
// CVi3Matchmaking: the server browser of the multiplayer menu. It lists the games of the local
// network (mode 0) or of the internet server list (mode 1), or takes a typed address (mode 2);
// it shows the selected game's details, takes the player name and password, sorts the list and
// joins the chosen game through the lobby. Its tab button switches to the create-server dialog.
#include <string>

#include "Gui/uitransitiondialog.h"
#include "baselib/strings/blwstring.h"

struct ServerListEntry;
class UIBox;
class UIGeneralButton;
class UIStaticText;
class UITextEdit;
class UIToggleButton;
class UIVi3ServerList;

class CVi3Matchmaking : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Multiplayer/matchmaking.xml";
  static constexpr float kRefreshSeconds = 2.0f;
  enum Mode { kLan = 0, kInternet = 1, kDirect = 2 };

  // What the lobby is prepared with for a client.
  struct JoinSettings {
    BLWString playerName;
    BLWString password;
    std::string address;
    int checksum = 0;
    bool internet = false;
  };
  // The game, the version check and the lobby as this screen uses them; the defaults call the
  // game, the version check and the lobby. Tests put fakes in; SetLink({}) restores.
  struct Link {
    void (*queryLan)(const char* filter) = nullptr;
    void (*queryMaster)(const char* filter) = nullptr;
    void (*updateMasterServer)() = nullptr;
    void (*startVersionCheck)() = nullptr;
    bool (*versionCheckRunning)() = nullptr;
    bool (*versionCheckNewer)() = nullptr;
    bool (*masterAddressPending)() = nullptr;
    BLWString (*activeModName)() = nullptr;
    int (*checksum)(const char* textId) = nullptr;
    void (*join)(const JoinSettings& settings) = nullptr;
  };
  static void SetLink(const Link& link);

  ~CVi3Matchmaking() override;
  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  // An answer of a search: to the list, then the details.
  void AddServer(const ServerListEntry& entry);
  void SetMode(int mode);
  void Refresh();
  void Join();
  bool CanJoin() const;
  void SortByButton(UIToggleButton* button);

  int GetMode() const { return mMode; }
  int GetShownEntry() const { return mShownEntry; }
  bool IsWaitingForVersionCheck() const { return mWaiting; }
  UIVi3ServerList* GetList() const { return mList; }

 private:
  void Search();
  void RefreshDetails();
  void SetPasswordUsable(bool usable);

  UIGeneralButton* mEnter = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mTabServer = nullptr;
  UIGeneralButton* mPrevMode = nullptr;
  UIGeneralButton* mNextMode = nullptr;
  UIGeneralButton* mRefresh = nullptr;
  UIGeneralButton* mScrollUp = nullptr;
  UIGeneralButton* mScrollDown = nullptr;
  UIStaticText* mTextMode = nullptr;
  UIStaticText* mTextEmptyList = nullptr;
  UIVi3ServerList* mList = nullptr;
  UIElement* mBoxServerList = nullptr;
  UIElement* mBoxDirectIP = nullptr;
  UIElement* mBoxDetails = nullptr;
  UITextEdit* mEditIP = nullptr;
  UITextEdit* mEditPlayerName = nullptr;
  UITextEdit* mEditPassword = nullptr;
  UIElement* mLabelPassword = nullptr;
  UIElement* mLabelPasswordDisabled = nullptr;
  UIStaticText* mTitleServerName = nullptr;
  UIStaticText* mRunning = nullptr;
  UIStaticText* mPasswordProtected = nullptr;
  UIStaticText* mPlayers = nullptr;
  UIStaticText* mNationality = nullptr;
  // By the list's sort key: ping, free slots, password, mode, name.
  UIToggleButton* mSortButtons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  int mMode = kLan;
  int mShownEntry = -1;
  bool mWaiting = false;
  float mLastSearch = -100000000.0f;
  bool mAcquired = false;
};
