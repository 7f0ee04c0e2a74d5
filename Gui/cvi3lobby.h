#pragma once
// CVi3Lobby: the waiting room of a multiplayer free play. The host comes from the create-server
// dialog, a client from the matchmaking screen. It shows the four player slots with names and
// ready states, lets clients toggle ready, the host kick clients and start once everybody is
// ready, carries a chat, and first starts the host's server or the client's connection once the
// version check allows. The host keeps the clients' slots up to date with lobby events.
#include <string>

#include "Gui/uitransitiondialog.h"
#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"

class UIElement;
class UIGeneralButton;
class UIStaticText;
class UITextEdit;
class UIVi3ScrollText;

class CVi3Lobby : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Multiplayer/lobby.xml";
  static constexpr float kServerNotFoundSeconds = 5.0f;
  static constexpr int kSlots = 4;
  static constexpr int kMaxNameLength = 32;

  struct Slot {
    bool occupied = false;
    BLWString name;
    bool ready = false;
    bool operator==(const Slot& o) const { return occupied == o.occupied && ready == o.ready && name == o.name; }
  };

  // What the lobby asks of the game and the version check; the defaults call them. Tests put
  // fakes in; SetLink({}) restores.
  struct Link {
    bool (*startServer)(const BLWString& playerName) = nullptr;
    bool (*startClient)(const char* address) = nullptr;
    void (*stopNetwork)() = nullptr;
    void (*announce)(bool on) = nullptr;
    void (*startVersionCheck)() = nullptr;
    bool (*versionCheckRunning)() = nullptr;
    bool (*versionCheckNewer)() = nullptr;
    bool (*hasServerLink)() = nullptr;
    int (*connectedClients)() = nullptr;
    void (*kick)(int player) = nullptr;
    void (*startFreeplay)(int kind) = nullptr;
    // Receives and sends what is queued at once.
    void (*flushNetwork)() = nullptr;
  };
  static void SetLink(const Link& link);

  ~CVi3Lobby() override;
  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  void PrepareHost(const BLWString& playerName, const BLWString& serverName, const BLWString& password, int kind,
                   bool isPrivate, int checksum, int maxPlayers);
  void PrepareClient(const BLWString& playerName, const BLWString& password, const std::string& address, int checksum,
                     bool internet);
  // An announcement of the host (client); false, with a log line, for a slot outside 0..3.
  bool SetSlot(int index, const Slot& slot);
  void SetSlotReady(int index, bool ready);
  bool IsSlotReady(int index) const;
  void SetServerName(const BLWString& name);
  void SendLobbyState();
  void AddChatLine(const BLWString& sender, const BLWString& text);
  // The lobby closes for the match with the main menu behind it (the host's start, the
  // client's map load).
  void CloseForMatch();
  int GetGameKind() const { return mGameKind; }
  void Leave();

  const Slot& GetSlot(int index) const { return mSlots[index & 3]; }
  int GetLocalSlot() const { return mLocalSlot; }
  bool IsStartEnabled() const;
  bool IsPrivate() const { return mPrivate; }
  bool IsStartServerPending() const { return mStartServerPending; }
  bool IsConnectClientPending() const { return mConnectClientPending; }

 private:
  void ResetSlots();
  void PollConnection();
  void ServerNotFoundTest();
  void CopyHostPlayerNames();
  void RefreshSlots();
  void TestStart();
  void ToggleReady();
  void Kick(int slot);
  void StartMatch();
  void SendChat();
  void ShowConnected();
  float Now() const;

  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mReady = nullptr;
  UIGeneralButton* mStart = nullptr;
  UIElement* mLabelKick = nullptr;
  UIElement* mHighlight[kSlots] = {};
  UIStaticText* mPlayerName[kSlots] = {};
  UIElement* mReadyRed[kSlots] = {};
  UIElement* mReadyGreen[kSlots] = {};
  UIGeneralButton* mReadyState[kSlots] = {};
  UIElement* mReadyStateHelp[kSlots] = {};
  UIGeneralButton* mKick[kSlots] = {};
  UIElement* mReadyStateHelpServer = nullptr;
  UITextEdit* mEditChat = nullptr;
  UIVi3ScrollText* mScrollChat = nullptr;
  UIGeneralButton* mSendChat = nullptr;
  UIStaticText* mWelcome = nullptr;
  UIStaticText* mPassword = nullptr;
  UIElement* mBoxLobby = nullptr;
  UIElement* mBoxConnecting = nullptr;

  Slot mSlots[kSlots];
  Slot mShown[kSlots];
  bool mShownValid[kSlots] = {false, false, false, false};
  int mLocalSlot = -1;
  int mGameKind = -1;
  Colour mReadyColour = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  Colour mNotReadyColour = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  bool mStartServerPending = false;
  bool mConnectClientPending = false;
  bool mPrivate = false;
  int mStartDelay = 3;
  std::string mAddress;
  float mTimerStart = 0.0f;
  bool mAcquired = false;
};
