/*
 * Finds a server on the local network, through the master server or by a typed address, and hands
 * the choice to the lobby. Queries leave through the replaceable functions in sLink, and answers
 * come back one by one through AddServer into mList. An internet search has two steps: SetMode
 * starts the version check, and Update sends the query once the check is over, or falls back to
 * the local network. Update also compares the selection with mShownEntry, so a new selection
 * reaches the details without an event.
 */
#include "Gui/cvi3matchmaking.h"

#include "Game/game.h"
#include "Game/serverlistentry.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "Gui/uivi3serverlist.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "net/versioncheck.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace {

// Null once the checker is destroyed. The helpers below then answer false, which lets a waiting
// search go on.
VersionCheck* MatchmakingVersionCheck() { return VersionCheck::IsDestroyed() ? nullptr : VersionCheck::GetInstance(); }

void GameQueryLan(const char* filter) {
  if (gGame != nullptr) gGame->QueryLocalServers(filter);
}

void GameQueryMaster(const char* filter) {
  if (gGame != nullptr) gGame->SendToMasterServer(filter, true);
}

void GameUpdateMasterServer() {
  if (gGame != nullptr) gGame->UpdateHeartbeat();
}

void StartVersionCheck() {
  if (VersionCheck* check = MatchmakingVersionCheck()) check->Start();
}

// Without a checker this is false, so Update does not wait forever for an answer.
bool VersionCheckRunning() {
  VersionCheck* check = MatchmakingVersionCheck();
  return check != nullptr && check->IsRunning();
}

bool VersionCheckNewer() {
  VersionCheck* check = MatchmakingVersionCheck();
  return check != nullptr && check->IsNewer();
}

// Update keeps the internet query back for as long as this is true.
bool MasterAddressPending() {
  VersionCheck* check = MatchmakingVersionCheck();
  return check != nullptr && check->HasMatchmakingServer();
}

BLWString MatchmakingModName() { return BLFSSettings::ActiveMod(); }
// Unless SetLink supplies another function, each join passes the checksum 0.
int NoMatchmakingChecksum(const char*) { return 0; }
// The lobby gets its settings before it opens. If it is open already, only the settings are handed
// over.
void JoinInLobby(const CVi3Matchmaking::JoinSettings& s) {
  CVi3Lobby& lobby = GetLobby();
  lobby.PrepareClient(s.playerName, s.password, s.address, s.checksum, s.internet);
  if (!lobby.IsOpen()) lobby.OpenAndShow();
}

// One place for the defaults, used for the first value of sLink and again by SetLink to fill gaps.
CVi3Matchmaking::Link DefaultMatchmakingLink() {
  CVi3Matchmaking::Link link;
  link.queryLan = GameQueryLan;
  link.queryMaster = GameQueryMaster;
  link.updateMasterServer = GameUpdateMasterServer;
  link.startVersionCheck = StartVersionCheck;
  link.versionCheckRunning = VersionCheckRunning;
  link.versionCheckNewer = VersionCheckNewer;
  link.masterAddressPending = MasterAddressPending;
  link.activeModName = MatchmakingModName;
  link.checksum = NoMatchmakingChecksum;
  link.join = JoinInLobby;
  return link;
}

// Shared by all screens of this class, so SetLink changes the functions for each of them.
CVi3Matchmaking::Link sLink = DefaultMatchmakingLink();

// Without a string table the id itself is shown instead of a text.
BLWString MatchmakingText(const char* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide();
}

// Only the space counts as blank: two spaces give false, a space and a letter give true, and so
// does a tab. An empty text gives false.
bool HasNonBlankText(const BLWString& text) {
  for (const char16_t* p = text.Text(); *p != 0; ++p)
    if (*p != u' ') return true;
  return false;
}

void MatchmakingShowIf(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// Acts only on a change, as Update calls it on every pass.
void MatchmakingEnableIf(UISelectable* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    if (element->IsDisabled()) element->Enable();
  } else if (!element->IsDisabled()) {
    element->Disable();
  }
}

// The server list is off without an address: said once a run.
bool ServerListAddressSet() {
  static bool said = false;
  if (cvar::master_server_addr().GetString()[0] != 0) return true;
  if (!said) LogPrintf("!the internet server list is off: master_server_addr is empty");
  said = true;
  return false;
}

}  // namespace

// A null function takes its default, so a caller may set just those it replaces. The rest of the
// code calls through sLink without testing for null and relies on this.
void CVi3Matchmaking::SetLink(const Link& link) {
  const Link defaults = DefaultMatchmakingLink();
  sLink = link;
  if (sLink.queryLan == nullptr) sLink.queryLan = defaults.queryLan;
  if (sLink.queryMaster == nullptr) sLink.queryMaster = defaults.queryMaster;
  if (sLink.updateMasterServer == nullptr) sLink.updateMasterServer = defaults.updateMasterServer;
  if (sLink.startVersionCheck == nullptr) sLink.startVersionCheck = defaults.startVersionCheck;
  if (sLink.versionCheckRunning == nullptr) sLink.versionCheckRunning = defaults.versionCheckRunning;
  if (sLink.versionCheckNewer == nullptr) sLink.versionCheckNewer = defaults.versionCheckNewer;
  if (sLink.masterAddressPending == nullptr) sLink.masterAddressPending = defaults.masterAddressPending;
  if (sLink.activeModName == nullptr) sLink.activeModName = defaults.activeModName;
  if (sLink.checksum == nullptr) sLink.checksum = defaults.checksum;
  if (sLink.join == nullptr) sLink.join = defaults.join;
}

// mAcquired keeps the use of the video from being released twice, since Clear may already have
// given it back.
CVi3Matchmaking::~CVi3Matchmaking() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3Matchmaking::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto button = [&](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  auto edit = [&](const char* id) { return dynamic_cast<UITextEdit*>(FindElementById(id)); };
  auto text = [&](const char* id) { return dynamic_cast<UIStaticText*>(FindElementById(id)); };
  // Boxes and labels are only shown and hidden, so any kind of element will do and no exact type
  // is asked for.
  auto element = [&](const char* id) -> UIElement* {
    UIBase* found = FindElementById(id);
    return found != nullptr ? found->AsElement() : nullptr;
  };
  mEnter = button("btnEnter");
  mCancel = button("btnCancel");
  mTabServer = button("btnTabServer");
  mPrevMode = button("btnPrevMode");
  mNextMode = button("btnNextMode");
  mRefresh = button("btnRefresh");
  mScrollUp = button("btnScrollUp");
  mScrollDown = button("btnScrollDown");
  mTextMode = text("textMode");
  mTextEmptyList = text("textEmptyList");
  mList = dynamic_cast<UIVi3ServerList*>(FindElementById("listServers"));
  mBoxServerList = element("boxServerList");
  mBoxDirectIP = element("boxDirectIP");
  mBoxDetails = element("boxServerDetails");
  mEditIP = edit("editIP");
  mEditPlayerName = edit("editPlayerName");
  mEditPassword = edit("editPassword");
  mLabelPassword = element("textLabelPassword");
  mLabelPasswordDisabled = element("textLabelPasswordDisabled");
  mTitleServerName = text("textTitleServerName");
  mRunning = text("textRunning");
  mPasswordProtected = text("textPasswordProtected");
  mPlayers = text("textPlayers");
  mNationality = text("textNationality");
  // The position in this table is the sort key of the list: 0 is ping and 4 the server name.
  // OpenAndShow and SortByButton rely on it, so a changed order would sort by the wrong column.
  static const char* const kSortIds[5] = {"btnSortPing", "btnSortSlots", "btnSortPwd", "btnSortMode", "btnSortServerName"};
  for (int key = 0; key < 5; ++key) mSortButtons[key] = dynamic_cast<UIToggleButton*>(FindElementById(kSortIds[key]));
  for (UITextEdit* e : {mEditIP, mEditPlayerName, mEditPassword})
    if (e != nullptr) {
      e->ClearReplaceOnType();
      e->SetForbiddenChars(BLWString(u"\""));
    }
  if (mEditPlayerName != nullptr) mEditPlayerName->SetMaxTextLength(32);
  if (mEditPassword != nullptr) mEditPassword->SetMasked(true);
  // Taken only after the layout has loaded, and noted at once so that Clear or the destructor
  // gives back exactly this one use.
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

// Drops the element pointers before the base class clears, then ends any wait for the version
// check and returns the video. A Clear without a loaded layout releases nothing.
void CVi3Matchmaking::Clear() {
  mEnter = mCancel = mTabServer = mPrevMode = mNextMode = mRefresh = mScrollUp = mScrollDown = nullptr;
  mTextMode = mTextEmptyList = nullptr;
  mList = nullptr;
  mBoxServerList = mBoxDirectIP = mBoxDetails = nullptr;
  mEditIP = mEditPlayerName = mEditPassword = nullptr;
  mLabelPassword = mLabelPasswordDisabled = nullptr;
  mTitleServerName = mRunning = mPasswordProtected = mPlayers = mNationality = nullptr;
  for (UIToggleButton*& b : mSortButtons) b = nullptr;
  mShownEntry = -1;
  mWaiting = false;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3Matchmaking::OpenAndShow() {
  UITransitionDialog::OpenAndShow();
  // Has to come before SetMode, which sets it again if the internet mode starts a version check.
  mWaiting = false;
  if (mList != nullptr)
    for (int key = 0; key < 5; ++key)
      if (mSortButtons[key] != nullptr) mSortButtons[key]->SetChecked(key == mList->GetSortKey());
  const int stored = cvar::z4_matchmakingmode().GetInt();
  // The stored number may be out of range, so -1 becomes kLan and anything above kDirect becomes
  // kDirect. SetMode also starts the first search.
  SetMode(stored < kLan ? kLan : stored > kDirect ? kDirect : stored);
  if (mEditPlayerName != nullptr) {
    const BLString name(cvar::z4_playername().GetString());
    // Without a stored player name the user name is offered.
    mEditPlayerName->SetText(!name.IsEmpty() ? name.ToWide() : BLString(cvar::s_username().GetString()).ToWide());
  }
  // Filled before the next Update, which copies the field back into the variable and would
  // otherwise replace the stored address with whatever the field held.
  if (mEditIP != nullptr) mEditIP->SetText(BLString(cvar::z4_directip().GetString()).ToWide());
}

// Empties the list and then searches at once, waits for the version check, or does nothing more
// for a typed address.
void CVi3Matchmaking::SetMode(int mode) {
  mMode = mode;
  if (mList != nullptr) mList->ClearServers();
  // Neither an entry nor the -1 for no selection, so the next Update sees a difference and
  // refreshes the details. With -1 the box of the last server could stay up.
  mShownEntry = -2;
  MatchmakingShowIf(mBoxServerList, mode != kDirect);
  MatchmakingShowIf(mBoxDirectIP, mode == kDirect);
  if (mTextEmptyList != nullptr) mTextEmptyList->SetTextID(BLWString(u"ID_MULTIPLAYER_NOSERVERS"));
  if (mode == kLan) {
    Search();
  } else if (mode == kInternet) {
    // Without a master server address no check starts and nothing is waited for; the empty list
    // tells the player why.
    if (ServerListAddressSet()) {
      sLink.startVersionCheck();
      mWaiting = true;
    } else if (mTextEmptyList != nullptr) {
      mTextEmptyList->SetTextID(BLWString(u"ID_MULTIPLAYER_NOSERVERLIST"));
    }
  }
  if (mTextMode != nullptr) {
    static const char16_t* const kModeTexts[3] = {u"ID_MULTIPLAYER_LAN", u"ID_MULTIPLAYER_INTERNET",
                                                   u"ID_MULTIPLAYER_DIRECTIP"};
    // A mode out of range shows the first text instead of reading past the table.
    mTextMode->SetTextID(BLWString(kModeTexts[mode >= kLan && mode <= kDirect ? mode : kLan]));
  }
}

// Sends the query for the current mode; kDirect sends none. Answers do not return here but come
// later through AddServer.
void CVi3Matchmaking::Search() {
  UIManager* manager = UIManager::GetExisting();
  // Noted before the query and in every mode, as Refresh measures its pause from here.
  mLastSearch = manager != nullptr ? manager->GetTime() : 0.0f;
  if (mMode == kLan) {
    sLink.queryLan("game=KV4");
  } else if (mMode == kInternet && ServerListAddressSet()) {
    // With no mod name and German as the language this gives "game=KV4;mod=;lang=de".
    const BLString filter = BLString::Printf("game=KV4;mod=%s;lang=%s", sLink.activeModName().ToNarrow().Text(),
                                             BLWString(cvar::s_language().GetWString()).ToNarrow().Text());
    sLink.queryMaster(filter.Text());
  }
}

void CVi3Matchmaking::Refresh() {
  UIManager* manager = UIManager::GetExisting();
  const float now = manager != nullptr ? manager->GetTime() : 0.0f;
  // While the version check runs, Update will search anyway. Otherwise a press counts only once
  // kRefreshSeconds have passed: after a search at 10.0, a press before 10.0 + kRefreshSeconds
  // does nothing.
  if (mWaiting || now < mLastSearch + kRefreshSeconds) return;
  // Emptied first, so a server that no longer answers drops out of the list.
  if (mList != nullptr) mList->ClearServers();
  mShownEntry = -2;
  Search();
}

// Copies one answer into the list's own record; without a loaded list the answer is dropped.
void CVi3Matchmaking::AddServer(const ServerListEntry& entry) {
  if (mList == nullptr) return;
  ServerListRecord record;
  record.address = entry.address;
  record.name = entry.serverName;
  record.gameMode = entry.gameMode;
  record.ping = entry.ping;
  record.locked = entry.password;
  record.players = entry.players;
  record.nation = entry.nation;
  record.numPlayers = entry.playerCount;
  record.maxPlayers = entry.maxPlayers;
  record.running = entry.running;
  mList->AddOrUpdateServer(record);
  // The answer may have changed the selected server. Update would miss that, because it notices
  // only a different index.
  RefreshDetails();
}

void CVi3Matchmaking::SetPasswordUsable(bool usable) {
  MatchmakingShowIf(mLabelPassword, usable);
  MatchmakingShowIf(mLabelPasswordDisabled, !usable);
  MatchmakingEnableIf(mEditPassword, usable);
  // A password typed for one server is wiped when the next needs none, so Join does not send it
  // along.
  if (!usable && mEditPassword != nullptr && !mEditPassword->GetText().IsEmpty()) mEditPassword->SetText(BLWString(u""));
}

void CVi3Matchmaking::RefreshDetails() {
  // No record tells whether a typed address needs a password, so the field stays usable.
  // mShownEntry keeps its -2 from SetMode, which makes Update call this again on each pass.
  if (mMode == kDirect) {
    SetPasswordUsable(true);
    return;
  }
  const int selected = mList != nullptr ? mList->GetSelection() : -1;
  const ServerListRecord* record = mList != nullptr ? mList->GetRecord(selected) : nullptr;
  // Without a selected server the box goes and the password is locked, and -1 records that this
  // state is shown.
  if (record == nullptr) {
    mShownEntry = -1;
    MatchmakingShowIf(mBoxDetails, false);
    SetPasswordUsable(false);
    return;
  }
  mShownEntry = selected;
  MatchmakingShowIf(mBoxDetails, true);
  if (mTitleServerName != nullptr) mTitleServerName->SetText(record->name);
  MatchmakingShowIf(mRunning, record->running);
  auto pair = [](const char* id, const BLWString& value) { return MatchmakingText(id) + u" " + value; };
  if (mPasswordProtected != nullptr)
    mPasswordProtected->SetText(pair("ID_MULTIPLAYER_PROTECTED", MatchmakingText(record->locked ? "ID_STATIC_YES" : "ID_STATIC_NO")));
  if (mPlayers != nullptr) mPlayers->SetText(pair("ID_MULTIPLAYER_PLAYERNAME", record->players));
  if (mNationality != nullptr) mNationality->SetText(pair("ID_MULTIPLAYER_NATIONALITY", record->nation));
  // A running game cannot be joined, so a password is of use only for a locked server that still
  // waits.
  SetPasswordUsable(record->locked && !record->running);
}

// A typed address only has to be non-empty; its form is not checked. From the list, a server must
// be selected and its game not yet running.
bool CVi3Matchmaking::CanJoin() const {
  if (mMode == kDirect) return mEditIP != nullptr && !mEditIP->GetText().IsEmpty();
  const ServerListRecord* record = mList != nullptr ? mList->GetRecord(mList->GetSelection()) : nullptr;
  return record != nullptr && !record->running;
}

void CVi3Matchmaking::Update() {
  UITransitionDialog::Update();
  // While another window has put this screen to sleep, nothing is stored, searched or refreshed.
  if (IsSleeping()) return;
  if (mEditIP != nullptr) cvar::z4_directip().SetString(mEditIP->GetText().ToNarrow().Text());
  // Both have to be over before the wait ends. A newer version leads to the local network, where
  // SetMode searches by itself; otherwise the internet query goes out now.
  if (mWaiting && !sLink.versionCheckRunning() && !sLink.masterAddressPending()) {
    mWaiting = false;
    if (sLink.versionCheckNewer()) SetMode(kLan);
    else Search();
  }
  // Any negative selection becomes -1, the value RefreshDetails stores for none; otherwise the two
  // would differ on every pass.
  const int selected = mList != nullptr && mList->GetSelection() >= 0 ? mList->GetSelection() : -1;
  if (selected != mShownEntry) RefreshDetails();
  MatchmakingShowIf(mTextEmptyList, mList == nullptr || mList->GetCount() == 0);
  MatchmakingEnableIf(mEnter, CanJoin() && mEditPlayerName != nullptr && HasNonBlankText(mEditPlayerName->GetText()));
  sLink.updateMasterServer();
}

void CVi3Matchmaking::Join() {
  // Tested again here because a double click on the list arrives without passing the enter button,
  // which Update disables.
  if (!CanJoin() || mEditPlayerName == nullptr || !HasNonBlankText(mEditPlayerName->GetText())) return;
  // The mode is stored only on joining, so looking through the modes does not change what the next
  // opening starts with.
  cvar::z4_matchmakingmode().SetInt(mMode);
  JoinSettings settings;
  settings.playerName = mEditPlayerName->GetText();
  settings.password = mEditPassword != nullptr ? mEditPassword->GetText() : BLWString(u"");
  // CanJoin has already shown that the address field, or in the other modes the list, is there.
  if (mMode == kDirect) settings.address = mEditIP->GetText().ToNarrow().Text();
  else settings.address = mList->GetSelectedAddress();
  settings.checksum = sLink.checksum("ID_MULTIPLAYER_PREPARINGLOBBY");
  settings.internet = mMode == kInternet;
  // All texts are copied by now. Closing may clear the layout, and after Clear the fields read
  // above would be null.
  if (IsOpen()) Close();
  sLink.join(settings);
}

// Makes the five toggles act as one choice: all go up, then the pressed one goes down. A button
// that is not among them leaves them all up and the order as it was.
void CVi3Matchmaking::SortByButton(UIToggleButton* button) {
  if (mList == nullptr) return;
  int key = -1;
  for (int k = 0; k < 5; ++k) {
    if (mSortButtons[k] == button) key = k;
    if (mSortButtons[k] != nullptr) mSortButtons[k]->SetChecked(false);
  }
  if (key < 0) return;
  mSortButtons[key]->SetChecked(true);
  // A second press on the current column turns the direction round, 0 to 1 and back; another
  // column becomes the new key.
  if (mList->GetSortKey() == key) mList->SetSortDirection(mList->GetSortDirection() == 0 ? 1 : 0);
  else mList->SortBy(key);
  RefreshDetails();
}

bool CVi3Matchmaking::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // Has to come first, since an element missing from the layout is null and would match an empty
  // sender.
  if (sender == nullptr) return UITransitionDialog::OnEvent(event);
  if (event.GetType() == UIVi3ServerList::kDoubleClickEvent && sender == mList) {
    Join();
    return true;
  }
  if (event.GetType() != UIE_RELEASED) return UITransitionDialog::OnEvent(event);
  for (UIToggleButton* sort : mSortButtons)
    if (sort != nullptr && sender == sort) {
      SortByButton(sort);
      return true;
    }
  if (sender == mEnter) {
    Join();
  } else if (sender == mCancel) {
    Close();
  } else if (sender == mTabServer) {
    // This screen closes before the other opens, so the two do not stand open together.
    Close();
    if (!GetCreateServerDialog().IsOpen()) GetCreateServerDialog().OpenAndShow();
  } else if (sender == mRefresh) {
    Refresh();
  } else if (sender == mScrollUp || sender == mScrollDown) {
    if (mList != nullptr) mList->Scroll(sender == mScrollUp ? -1 : 1);
  } else if (sender == mPrevMode) {
    // The modes form a ring: back from kLan leads to kDirect, and on from kDirect leads to kLan.
    // Each step empties the list and searches anew.
    SetMode(mMode == kLan ? kDirect : mMode - 1);
  } else if (sender == mNextMode) {
    SetMode(mMode == kDirect ? kLan : mMode + 1);
  } else {
    return UITransitionDialog::OnEvent(event);
  }
  return true;
}
