/*
 * Runs the room where players gather before a multiplayer match, for the host and for clients.
 * PrepareHost or PrepareClient stores the settings and marks a start as pending; Update then
 * counts down, and PollConnection starts the server or the client. mSlots is the central state:
 * announcements and the game's player table change it, and RefreshSlots draws each changed slot
 * and, on the server, announces it. StartMatch or Leave ends the lobby. Many calls to the network
 * and the version check go through sLobbyLink, a table whose entries can be replaced.
 */
#include "Gui/cvi3lobby.h"

#include "Game/game.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3notice.h"
#include "Gui/frontcontroller.h"
#include "Gui/peertext.h"
#include "Gui/uivi3scrolltext.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "multiplayer/mplobbyevents.h"
#include "net/mpserverlink.h"
#include "net/versioncheck.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// The single instance may already be gone, so that is tested before GetInstance; the callers treat
// null as no check running and no newer version.
VersionCheck* LobbyVersionCheck() { return VersionCheck::IsDestroyed() ? nullptr : VersionCheck::GetInstance(); }

bool GameStartServer(const BLWString& name) { return gGame != nullptr && gGame->StartServer(name); }
bool GameStartClient(const char* address) { return gGame != nullptr && gGame->StartClient(address); }
void GameStopNetwork() {
  if (gGame == nullptr) return;
  gGame->StopServer();
  gGame->StopClient();
}
void GameAnnounce(bool on) {
  if (gGame == nullptr) return;
  if (on) gGame->JoinMasterServer();
  else gGame->LeaveMasterServer();
}
void LobbyStartVersionCheck() {
  if (VersionCheck* check = LobbyVersionCheck()) check->Start();
}
bool LobbyVersionCheckRunning() {
  VersionCheck* check = LobbyVersionCheck();
  return check != nullptr && check->IsRunning();
}
bool LobbyVersionCheckNewer() {
  VersionCheck* check = LobbyVersionCheck();
  // An acknowledged result counts like a newer one, so PollConnection leaves the lobby for it too.
  return check != nullptr && (check->IsNewer() || check->IsAcknowledged());
}
bool GameHasServerLink() { return gGame != nullptr && gGame->GetServerLink() != nullptr; }
int GameConnectedClients() {
  if (gGame == nullptr) return 0;
  int count = 0;
  // Index 0 is the host, so counting starts at 1 and StartMatch adds the host again.
  for (int i = 1; i < VI3::Game::kMaxPlayers; ++i)
    if (gGame->GetPlayer(i).IsConnected()) ++count;
  return count;
}
// The client hears why before its connection closes.
void GameKick(int player) {
  if (gGame != nullptr && player > 0) gGame->RefusePlayer(player, "ID_MULTIPLAYER_KICKED");
}
void GameFlushNetwork() {
  if (gGame == nullptr || !gGame->IsMultiplayerMode()) return;
  // Takes in what has arrived, then sends what is queued as host or client. StartMatch needs this
  // to get the load event out before the lobby closes.
  gGame->NetPoll();
  if (gGame->IsServerMode()) gGame->HostSend();
  else gGame->ClientSend();
}
void GameStartFreeplay(int kind) {
  if (gGame != nullptr) gGame->StartFreeplay(kind, BLString(""));
}

CVi3Lobby::Link LobbyDefaults() {
  CVi3Lobby::Link link;
  link.startServer = GameStartServer;
  link.startClient = GameStartClient;
  link.stopNetwork = GameStopNetwork;
  link.announce = GameAnnounce;
  link.startVersionCheck = LobbyStartVersionCheck;
  link.versionCheckRunning = LobbyVersionCheckRunning;
  link.versionCheckNewer = LobbyVersionCheckNewer;
  link.hasServerLink = GameHasServerLink;
  link.connectedClients = GameConnectedClients;
  link.kick = GameKick;
  link.startFreeplay = GameStartFreeplay;
  link.flushNetwork = GameFlushNetwork;
  return link;
}

CVi3Lobby::Link sLobbyLink = LobbyDefaults();

BLWString LobbyText(const char* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide();
}

bool LobbyNameHasNonBlank(const BLWString& text) {
  for (const char16_t* p = text.Text(); *p != 0; ++p)
    if (*p != u' ') return true;
  return false;
}

void LobbyShow(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

Colour LobbyColour(UIContainer* box, const char* name) {
  if (box != nullptr)
    if (UIDefine* define = box->FindDefine(BLString(name), false))
      if (const char16_t* value = define->FindAttribute(u"value")) return Colour(value);
  // White is the answer when the box, the define or its value is missing.
  return Colour(static_cast<uint8_t>(255), 255, 255, 255);
}

bool LobbyIsHost() { return gGame != nullptr && VI3::Game::IsServerMode(gGame->GetGameMode()); }

}  // namespace

void CVi3Lobby::SetLink(const Link& link) {
  const Link d = LobbyDefaults();
  // The whole table is replaced and its empty entries are then filled from the defaults, so a
  // caller may set just one function and the code can call each entry without a null test.
  sLobbyLink = link;
  Link& l = sLobbyLink;
  if (l.startServer == nullptr) l.startServer = d.startServer;
  if (l.startClient == nullptr) l.startClient = d.startClient;
  if (l.stopNetwork == nullptr) l.stopNetwork = d.stopNetwork;
  if (l.announce == nullptr) l.announce = d.announce;
  if (l.startVersionCheck == nullptr) l.startVersionCheck = d.startVersionCheck;
  if (l.versionCheckRunning == nullptr) l.versionCheckRunning = d.versionCheckRunning;
  if (l.versionCheckNewer == nullptr) l.versionCheckNewer = d.versionCheckNewer;
  if (l.hasServerLink == nullptr) l.hasServerLink = d.hasServerLink;
  if (l.connectedClients == nullptr) l.connectedClients = d.connectedClients;
  if (l.kick == nullptr) l.kick = d.kick;
  if (l.startFreeplay == nullptr) l.startFreeplay = d.startFreeplay;
  if (l.flushNetwork == nullptr) l.flushNetwork = d.flushNetwork;
}

CVi3Lobby::~CVi3Lobby() {
  if (mAcquired) ReleaseMenuVideo(false);
}

float CVi3Lobby::Now() const {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

bool CVi3Lobby::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto element = [&](const BLString& id) -> UIElement* {
    UIBase* found = FindElementById(id);
    return found != nullptr ? found->AsElement() : nullptr;
  };
  auto button = [&](const BLString& id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mCancel = button("btnCancel");
  mReady = button("btnReady");
  mStart = button("btnStart");
  mLabelKick = element("textLabelKick");
  for (int i = 0; i < kSlots; ++i) {
    mHighlight[i] = element(BLString::Printf("bmpHighlight%d", i));
    mPlayerName[i] = dynamic_cast<UIStaticText*>(FindElementById(BLString::Printf("textPlayerName%d", i)));
    mReadyRed[i] = element(BLString::Printf("bmpReadyRed%d", i));
    mReadyGreen[i] = element(BLString::Printf("bmpReadyGreen%d", i));
    // Slot 0 belongs to the host and has no ready button, help or kick button; those pointers stay
    // null, which LobbyShow accepts.
    if (i > 0) {
      mReadyState[i] = button(BLString::Printf("btnReadyState%d", i));
      mReadyStateHelp[i] = element(BLString::Printf("btnReadyStateHelp%d", i));
      mKick[i] = button(BLString::Printf("btnKick%d", i));
    }
    for (UIElement* e : {mHighlight[i], static_cast<UIElement*>(mPlayerName[i]), mReadyRed[i], mReadyGreen[i],
                         static_cast<UIElement*>(mReadyState[i]), mReadyStateHelp[i], static_cast<UIElement*>(mKick[i])})
      LobbyShow(e, false);
    // Marks the drawn copy as stale, so the first RefreshSlots handles each slot, even an empty
    // one.
    mShownValid[i] = false;
  }
  mReadyStateHelpServer = element("btnReadyStateHelpServer");
  mEditChat = dynamic_cast<UITextEdit*>(FindElementById("editChat"));
  mScrollChat = dynamic_cast<UIVi3ScrollText*>(FindElementById("scrollChat"));
  mSendChat = button("btnSendChat");
  mWelcome = dynamic_cast<UIStaticText*>(FindElementById("textWelcome"));
  mPassword = dynamic_cast<UIStaticText*>(FindElementById("textPassword"));
  mBoxLobby = element("boxLobby");
  mBoxConnecting = element("boxConnecting");
  LobbyShow(mLabelKick, LobbyIsHost());
  UIBase* box = FindElementById("boxLobby");
  mReadyColour = LobbyColour(box != nullptr ? box->AsContainer() : nullptr, "colorReady");
  mNotReadyColour = LobbyColour(box != nullptr ? box->AsContainer() : nullptr, "colorNotReady");
  if (mEditChat != nullptr) {
    mEditChat->SetMaxTextLength(peertext::kMaxChatLength);
    mEditChat->ClearReplaceOnType();
  }
  // The page starts in the connecting view and the timer starts with it. The host leaves that view
  // in PollConnection, a client when SetServerName is called in client mode.
  LobbyShow(mBoxLobby, false);
  LobbyShow(mBoxConnecting, true);
  mTimerStart = Now();
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

void CVi3Lobby::Clear() {
  mCancel = mReady = mStart = mSendChat = nullptr;
  mLabelKick = mReadyStateHelpServer = mBoxLobby = mBoxConnecting = nullptr;
  for (int i = 0; i < kSlots; ++i) {
    mHighlight[i] = mReadyRed[i] = mReadyGreen[i] = mReadyStateHelp[i] = nullptr;
    mPlayerName[i] = nullptr;
    mReadyState[i] = mKick[i] = nullptr;
    mSlots[i] = Slot();
    mShownValid[i] = false;
  }
  mEditChat = nullptr;
  mScrollChat = nullptr;
  mWelcome = mPassword = nullptr;
  mLocalSlot = -1;
  // StartMatch still needs this value and copies it before closing. The pending flags, address and
  // start delay are left alone here.
  mGameKind = -1;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3Lobby::ResetSlots() {
  for (int i = 0; i < kSlots; ++i) {
    mSlots[i] = Slot();
    mShownValid[i] = false;
  }
  mLocalSlot = -1;
  if (gGame != nullptr) gGame->EndGame(true);
  mStartServerPending = false;
  mConnectClientPending = false;
  // Update counts this down after its poll. The first three updates of an open lobby poll with 3,
  // 2 and 1, and the fourth polls with 0 and may connect, so at least three updates pass before
  // the network starts.
  mStartDelay = 3;
}

void CVi3Lobby::PrepareHost(const BLWString& playerName, const BLWString& serverName, const BLWString& password,
                            int kind, bool isPrivate, int checksum, int maxPlayers) {
  ResetSlots();
  mGameKind = kind;
  const BLWString player = playerName.Left(kMaxNameLength);
  if (gGame != nullptr) {
    // The game information that searching clients get names the kind.
    gGame->SetLobbyGameMode(kind);
    gGame->SetLocalPlayerName(player);
    gGame->SetPassword(password);
  }
  // A server name of nothing but spaces falls back to the player's. Server Fun with player P1
  // gives Fun (P1), a blank one gives P1 (P1).
  const BLWString server = LobbyNameHasNonBlank(serverName) ? serverName.Left(kMaxNameLength) : player;
  SetServerName(BLWString::Printf(u"%s (%s)", server.c_str(), player.c_str()));
  if (gGame != nullptr) gGame->SetContentChecksum(checksum);
  mLocalSlot = 0;
  // The host counts as present and ready from the start, so IsStartEnabled waits just for the
  // others.
  mSlots[0] = Slot{true, player, true};
  if (!isPrivate) sLobbyLink.startVersionCheck();
  mStartServerPending = true;
  mPrivate = isPrivate;
  if (gGame != nullptr) {
    gGame->SetGameMode(VI3::Game::kHostLobby);
    gGame->SetMaxPlayers(maxPlayers);
  }
}

// Nothing connects here: the address waits for PollConnection. The local slot stays -1 until
// SetSlot meets the player's own name.
void CVi3Lobby::PrepareClient(const BLWString& playerName, const BLWString& password, const std::string& address,
                              int checksum, bool internet) {
  ResetSlots();
  if (gGame != nullptr) {
    gGame->SetLocalPlayerName(playerName.Left(kMaxNameLength));
    gGame->SetContentChecksum(checksum);
    gGame->SetPassword(password);
  }
  if (internet) sLobbyLink.startVersionCheck();
  mAddress = address;
  mConnectClientPending = true;
  if (gGame != nullptr) gGame->SetGameMode(VI3::Game::kClientLobby);
}

bool CVi3Lobby::SetSlot(int index, const Slot& slot) {
  if (index < 0 || index >= kSlots) {
    LogPrintf("?CVi3Lobby: an announcement for slot %d is refused", index);
    return false;
  }
  Slot clean = slot;
  clean.name = peertext::CleanName(slot.name);
  mSlots[index] = clean;
  // The first occupied slot that carries the local player's name becomes the local one; later
  // announcements do not move it.
  if (mLocalSlot < 0 && clean.occupied && gGame != nullptr && clean.name == gGame->GetLocalPlayerName())
    mLocalSlot = index;
  return true;
}

void CVi3Lobby::SetSlotReady(int index, bool ready) {
  if (index < 0 || index >= kSlots) {
    LogPrintf("?CVi3Lobby: a ready state for slot %d is refused", index);
    return;
  }
  // A ready state for an empty slot is dropped, so an empty slot cannot become ready this way.
  if (mSlots[index].occupied) mSlots[index].ready = ready;
}

bool CVi3Lobby::IsSlotReady(int index) const { return index >= 0 && index < kSlots && mSlots[index].ready; }

void CVi3Lobby::ShowConnected() {
  LobbyShow(mBoxLobby, true);
  LobbyShow(mBoxConnecting, false);
}

void CVi3Lobby::SetServerName(const BLWString& name) {
  if (gGame != nullptr) gGame->SetServerName(name);
  if (mWelcome != nullptr) mWelcome->SetText(LobbyText("ID_MULTIPLAYER_WELCOME") + u" " + name);
  // For a client, the server's name is the sign that the connection stands, so the connecting box
  // gives way to the lobby.
  if (gGame != nullptr && gGame->IsClientMode()) ShowConnected();
}

void CVi3Lobby::SendLobbyState() {
  // Only the host in the lobby sends this. Empty slots are sent too, so the receiver gets all
  // kSlots entries and not just the taken ones.
  if (gGame == nullptr || gGame->GetGameMode() != VI3::Game::kHostLobby) return;
  gGame->QueueEventForClients(new MPLobbyServerNameEvent(gGame->GetServerName()));
  for (int i = 0; i < kSlots; ++i)
    gGame->QueueEventForClients(new MPLobbyAnnouncementEvent(i, mSlots[i].occupied, mSlots[i].name, mSlots[i].ready));
}

void CVi3Lobby::AddChatLine(const BLWString& sender, const BLWString& text) {
  if (mScrollChat != nullptr)
    mScrollChat->AddText(FormatChatLine(sender.Text(), text.Text()), Colour(static_cast<uint8_t>(255), 255, 255, 255));
}

void CVi3Lobby::OpenAndShow() {
  UITransitionDialog::OpenAndShow();
  const bool host = LobbyIsHost();
  LobbyShow(mReady, !host);
  LobbyShow(mStart, host);
  if (host && mStart != nullptr) mStart->Disable();
  LobbyShow(mReadyStateHelpServer, !host);
  LobbyShow(mLabelKick, host);
  if (host && gGame != nullptr) {
    // Set again although the name is unchanged: PrepareHost may have run before the welcome text
    // existed.
    SetServerName(gGame->GetServerName());
    // The host's own line shows the password masked.
    if (mPassword != nullptr) {
      if (gGame->GetPassword().IsEmpty()) {
        mPassword->Hide();
      } else {
        // One star stands for each character, so a password of length 5 shows five stars.
        mPassword->SetText(LobbyText("ID_MULTIPLAYER_TITLE_SERVERPASSWORD") + u" " +
                           BLWString(std::u16string(static_cast<size_t>(gGame->GetPassword().Length()), u'*').c_str()));
        mPassword->Show();
      }
    }
  } else {
    LobbyShow(mPassword, false);
  }
  if (mEditChat != nullptr)
    if (UIManager* manager = UIManager::GetExisting()) manager->SetFocus(mEditChat);
}

void CVi3Lobby::CopyHostPlayerNames() {
  if (gGame == nullptr) return;
  for (int i = 1; i < kSlots; ++i) {
    GamePlayer& player = gGame->GetPlayer(i);
    mSlots[i].occupied = player.IsOccupied();
    if (!mSlots[i].occupied) {
      mSlots[i].name = BLWString(u"");
      mSlots[i].ready = false;
    } else if (!player.GetName().IsEmpty()) {
      // A player without a name yet keeps the slot's old one. The ready state is not touched for a
      // taken slot, since it arrives through SetSlotReady.
      mSlots[i].name = player.GetName();
    }
  }
}

void CVi3Lobby::RefreshSlots() {
  const bool host = LobbyIsHost();
  for (int i = 0; i < kSlots; ++i) {
    // An unchanged slot is neither drawn nor sent; comparing with the drawn copy is what keeps the
    // announcements from repeating in each update.
    if (mShownValid[i] && mShown[i] == mSlots[i]) continue;
    mShown[i] = mSlots[i];
    mShownValid[i] = true;
    const Slot& s = mSlots[i];
    if (s.occupied) {
      if (mPlayerName[i] != nullptr) {
        mPlayerName[i]->SetText(i == 0 ? BLWString(u"\u00a7(10)\x001b") + s.name : BLWString(u"\x001b") + s.name);
        mPlayerName[i]->Show();
      }
      LobbyShow(mReadyGreen[i], s.ready);
      LobbyShow(mReadyRed[i], !s.ready);
      if (i > 0) {
        // A player sees the ready button only on his own line and the help element on the others;
        // kick buttons are for the host.
        LobbyShow(mReadyState[i], i == mLocalSlot);
        LobbyShow(mReadyStateHelp[i], i != mLocalSlot);
        LobbyShow(mKick[i], host);
      }
    } else {
      for (UIElement* e : {static_cast<UIElement*>(mPlayerName[i]), mReadyRed[i], mReadyGreen[i],
                           static_cast<UIElement*>(mReadyState[i]), mReadyStateHelp[i], static_cast<UIElement*>(mKick[i])})
        LobbyShow(e, false);
    }
    if (gGame != nullptr && gGame->IsServerSessionMode())
      gGame->QueueEventForClients(new MPLobbyAnnouncementEvent(i, s.occupied, s.name, s.ready));
  }
}

// Each taken slot must be ready, at least two players must be there, and a server link must exist.
// A ready host alone fails with one player; with one ready client the count is 2 and passes.
bool CVi3Lobby::IsStartEnabled() const {
  for (const Slot& s : mSlots)
    if (s.occupied && !s.ready) return false;
  return gGame != nullptr && gGame->GetNumPlayers() > 1 && sLobbyLink.hasServerLink();
}

void CVi3Lobby::TestStart() {
  if (!LobbyIsHost() || mStart == nullptr) return;
  if (IsStartEnabled()) {
    if (mStart->IsDisabled()) mStart->Enable();
  } else if (!mStart->IsDisabled()) {
    mStart->Disable();
  }
}

void CVi3Lobby::PollConnection() {
  // Nothing starts while the version check runs; the pending flags simply wait for a later update.
  if (sLobbyLink.versionCheckRunning()) return;
  // A newer version ends the lobby before a start is tried, except while the loading screen is
  // open, when it only holds the start back.
  if (sLobbyLink.versionCheckNewer()) {
    if (gLoadingScreen == nullptr || !gLoadingScreen->IsOpen()) Leave();
    return;
  }
  if (mStartServerPending && mStartDelay <= 0) {
    if (gGame != nullptr) sLobbyLink.startServer(gGame->GetLocalPlayerName());
    if (!mPrivate) sLobbyLink.announce(true);
    mStartServerPending = false;
    ShowConnected();
  }
  if (mConnectClientPending && mStartDelay <= 0) {
    sLobbyLink.startClient(mAddress.c_str());
    mConnectClientPending = false;
  }
}

void CVi3Lobby::ServerNotFoundTest() {
  // While a start is pending the clock is set back, so the start delay and the version check do
  // not use up the waiting time.
  if (mStartServerPending || mConnectClientPending) mTimerStart = Now();
  // Once the connecting box sleeps, the timeout no longer applies.
  if (mBoxConnecting == nullptr || mBoxConnecting->IsSleeping()) return;
  if (sLobbyLink.versionCheckNewer()) return;
  if (Now() - mTimerStart < kServerNotFoundSeconds) return;
  Leave();
  GetMainMenuNotice().Show("ID_MULTIPLAYER_SERVERNOTFOUND", true, false, nullptr);
}

void CVi3Lobby::Update() {
  UITransitionDialog::Update();
  if (IsOpen() && !IsSleeping()) {
    // The player table is copied first, so RefreshSlots draws and announces a change in the same
    // update and TestStart judges the current slots.
    if (LobbyIsHost()) CopyHostPlayerNames();
    for (int i = 0; i < kSlots; ++i) LobbyShow(mHighlight[i], i == mLocalSlot);
    RefreshSlots();
    TestStart();
    ServerNotFoundTest();
  }
  // Asked again because ServerNotFoundTest may have closed the lobby above. A sleeping lobby still
  // connects.
  if (IsOpen()) PollConnection();
  if (mStartDelay > 0) --mStartDelay;
}

void CVi3Lobby::ToggleReady() {
  if (mLocalSlot < 0 || !mSlots[mLocalSlot].occupied) return;
  const bool ready = !mSlots[mLocalSlot].ready;
  // Changed locally at once, without waiting for the server; RefreshSlots then swaps the red and
  // green marks.
  mSlots[mLocalSlot].ready = ready;
  if (mReady != nullptr) mReady->SetModulationColor(ready ? mReadyColour : mNotReadyColour);
  if (gGame != nullptr) gGame->QueueEventForServer(new MPLobbyReadyStateEvent(ready));
}

void CVi3Lobby::Kick(int slot) {
  if (gGame == nullptr || slot <= 0 || slot >= kSlots || !gGame->GetPlayer(slot).IsOccupied()) return;
  sLobbyLink.kick(slot);
  LogPrintf("CVi3Lobby: player %d kicked", slot);
  // Hidden at once so that a second click is not possible; the slot itself empties when
  // CopyHostPlayerNames finds the player gone.
  LobbyShow(mKick[slot], false);
}

void CVi3Lobby::StartMatch() {
  if (gGame == nullptr) return;
  sLobbyLink.announce(false);
  // The count leaves out the host, so two clients make three players.
  const int players = sLobbyLink.connectedClients() + 1;
  gGame->SetMaxPlayers(players);
  // Copied because closing the lobby resets mGameKind to -1.
  const int kind = mGameKind;
  gGame->QueueEventForClients(new MPLoadMapEvent(kind, players));
  // Sent now, so the load event goes out before the host turns to its own start.
  sLobbyLink.flushNetwork();
  // The close forgets the lobby's state.
  CloseForMatch();
  gGame->SetGameMode(VI3::Game::kHostStarting);
  sLobbyLink.startFreeplay(kind);
}

void CVi3Lobby::CloseForMatch() {
  // The match takes the screen: the main menu behind the lobby goes too.
  if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Close();
  if (IsOpen()) Close();
}

void CVi3Lobby::SendChat() {
  if (mEditChat == nullptr || mEditChat->GetText().IsEmpty()) return;
  const BLWString name = gGame != nullptr ? gGame->GetLocalPlayerName() : BLWString(u"");
  ::SendChatMessage(name.Text(), mEditChat->GetText().Text());
  mEditChat->SetText(BLWString(u""));
  if (UIManager* manager = UIManager::GetExisting()) manager->SetFocus(mEditChat);
}

void CVi3Lobby::Leave() {
  // Read before the mode and the pending flag are reset below; it decides which screen opens at
  // the end. The flag covers a host whose server has not started yet.
  const bool wasHost = LobbyIsHost() || mStartServerPending;
  if (gGame != nullptr) gGame->SetLeaving(true);
  if (IsOpen()) Close();
  sLobbyLink.stopNetwork();
  if (gGame != nullptr) gGame->SetGameMode(VI3::Game::kSinglePlayer);
  mStartServerPending = mConnectClientPending = false;
  UITransitionDialog* back = wasHost ? static_cast<UITransitionDialog*>(&GetCreateServerDialog())
                                     : static_cast<UITransitionDialog*>(&GetMatchmakingScreen());
  if (!back->IsOpen()) back->OpenAndShow();
}

bool CVi3Lobby::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // Events without a sender go to the base first, so a button pointer that is null can never match
  // below.
  if (sender == nullptr) return UITransitionDialog::OnEvent(event);
  if (sender == mEditChat && event.GetType() == UIE_ENTER) {
    SendChat();
    return true;
  }
  if (sender == mEditChat && event.GetType() == UIE_ESCAPE) {
    Leave();
    return true;
  }
  if (event.GetType() != UIE_RELEASED) return UITransitionDialog::OnEvent(event);
  if (sender == mCancel) {
    Leave();
  } else if (sender == mReady) {
    ToggleReady();
  } else if (sender == mStart) {
    StartMatch();
  } else if (sender == mSendChat) {
    SendChat();
  } else {
    for (int i = 1; i < kSlots; ++i) {
      if (sender == mReadyState[i]) {
        ToggleReady();
        return true;
      }
      if (sender == mKick[i]) {
        Kick(i);
        return true;
      }
    }
    return UITransitionDialog::OnEvent(event);
  }
  return true;
}
