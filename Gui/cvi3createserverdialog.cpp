/*
 * Lets the host edit the settings of a new game and keeps most of them in console variables.
 * OpenAndShow loads the stored values through the setters, which force them into range, write them
 * back and refresh the texts. CreateServer gathers everything into HostSettings, closes the dialog
 * and calls the host function, by default the lobby's. The host and checksum functions are shared
 * by all instances of the dialog.
 */
#include "Gui/cvi3createserverdialog.h"

#include "Gui/cvi3lobby.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/frontcontroller.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "net/devicemanager.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// The lobby is prepared before it opens; one that is already open is only prepared again.
void HostInLobby(const CVi3CreateServerDialog::HostSettings& s) {
  CVi3Lobby& lobby = GetLobby();
  lobby.PrepareHost(s.playerName, s.serverName, s.password, s.mode, s.isPrivate, s.checksum, s.maxPlayers);
  if (!lobby.IsOpen()) lobby.OpenAndShow();
}
int NoCreateServerChecksum(const char*) { return 0; }

// Neither pointer is ever null, since the setters replace null with these defaults, so
// CreateServer calls them unchecked.
CVi3CreateServerDialog::HostFunction sCreateServerHost = HostInLobby;
CVi3CreateServerDialog::ChecksumFunction sCreateServerChecksum = NoCreateServerChecksum;

// Only the plain space counts as blank: an empty text or three spaces fail, while a space followed
// by a letter passes.
bool CreateServerNameHasNonBlank(const BLWString& text) {
  for (const char16_t* p = text.Text(); *p != 0; ++p)
    if (*p != u' ') return true;
  return false;
}

BLWString CreateServerText(const char* id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  // Without a string list the id itself is shown as the text.
  return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide();
}

}  // namespace

// Lists the double quote, semicolon, equals sign and codes 1 to 31. Code 0 cannot be listed
// because it ends the string, and the space (32) stays allowed.
const char16_t* CVi3CreateServerDialog::ForbiddenChars() {
  return u"\";=\x0001\x0002\x0003\x0004\x0005\x0006\x0007\x0008\x0009\x000a\x000b\x000c\x000d\x000e\x000f"
         u"\x0010\x0011\x0012\x0013\x0014\x0015\x0016\x0017\x0018\x0019\x001a\x001b\x001c\x001d\x001e\x001f";
}

void CVi3CreateServerDialog::SetHostFunction(HostFunction host) { sCreateServerHost = host != nullptr ? host : HostInLobby; }
void CVi3CreateServerDialog::SetChecksumFunction(ChecksumFunction checksum) {
  sCreateServerChecksum = checksum != nullptr ? checksum : NoCreateServerChecksum;
}

// Releases the menu video only if Clear has not already done it.
CVi3CreateServerDialog::~CVi3CreateServerDialog() {
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3CreateServerDialog::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  auto button = [&](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  auto edit = [&](const char* id) { return dynamic_cast<UITextEdit*>(FindElementById(id)); };
  auto text = [&](const char* id) { return dynamic_cast<UIStaticText*>(FindElementById(id)); };
  mCreate = button("btnCreate");
  mCancel = button("btnCancel");
  mTabClient = button("btnTabClient");
  mPrevVisibility = button("btnPrevVisibility");
  mNextVisibility = button("btnNextVisibility");
  mPrevMode = button("btnPrevMode");
  mNextMode = button("btnNextMode");
  mPrevNumPlayers = button("btnPrevNumPlayers");
  mNextNumPlayers = button("btnNextNumPlayers");
  mPlayerName = edit("editPlayerName");
  mServerName = edit("editServerName");
  mPassword = edit("editPassword");
  mTextVisibility = text("textVisibility");
  mTextMode = text("textMode");
  mTextNumPlayers = text("textNumPlayers");
  mTextServerAddress = text("textServerAddress");
  for (UITextEdit* e : {mPlayerName, mServerName, mPassword})
    if (e != nullptr) {
      e->ClearReplaceOnType();
      e->SetForbiddenChars(BLWString(ForbiddenChars()));
    }
  // Both names are limited to 32; the password gets no limit here and is masked instead.
  if (mPlayerName != nullptr) mPlayerName->SetMaxTextLength(32);
  if (mServerName != nullptr) mServerName->SetMaxTextLength(32);
  if (mPassword != nullptr) mPassword->SetMasked(true);
  AcquireMenuVideo();
  mAcquired = true;
  return true;
}

// The pointers are nulled before the base clear, and resetting mAcquired keeps the destructor from
// releasing the video again.
void CVi3CreateServerDialog::Clear() {
  mCreate = mCancel = mTabClient = nullptr;
  mPrevVisibility = mNextVisibility = mPrevMode = mNextMode = mPrevNumPlayers = mNextNumPlayers = nullptr;
  mPlayerName = mServerName = mPassword = nullptr;
  mTextVisibility = mTextMode = mTextNumPlayers = mTextServerAddress = nullptr;
  UITransitionDialog::Clear();
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3CreateServerDialog::OpenAndShow() {
  UITransitionDialog::OpenAndShow();
  if (Net::DeviceManager* devices = Net::DeviceManager::GetInstance()) devices->Rescan();
  // Going through the setters also repairs the console variables: a stored visibility of 7 is
  // shown as 1 and written back as 1.
  SetVisibility(cvar::z4_createserver_visibility().GetInt());
  SetMode(cvar::z4_createserver_gamemode().GetInt());
  if (mTextServerAddress != nullptr)
    mTextServerAddress->SetText(CreateServerText("ID_MULTIPLAYER_CREATESERVER_TITLE_IP") + u" " +
                                BLString(cvar::net_localip().GetString()).ToWide());
  if (mPlayerName != nullptr) {
    const BLString stored(cvar::z4_playername().GetString());
    // An empty stored player name falls back to the s_username variable.
    mPlayerName->SetText(!stored.IsEmpty() ? stored.ToWide() : BLString(cvar::s_username().GetString()).ToWide());
  }
  SetNumPlayers(cvar::z4_createserver_numplayers().GetInt());
  if (mServerName != nullptr) mServerName->SetText(BLString(cvar::z4_createserver_servername().GetString()).ToWide());
}

// 1 is public and 0 private; smaller values become 0 and larger ones 1.
void CVi3CreateServerDialog::SetVisibility(int visibility) {
  mVisibility = visibility < 0 ? 0 : visibility > 1 ? 1 : visibility;
  cvar::z4_createserver_visibility().SetInt(mVisibility);
  if (mTextVisibility != nullptr)
    mTextVisibility->SetTextID(BLWString(mVisibility == 1 ? u"ID_MULTIPLAYER_PUBLICSERVER" : u"ID_MULTIPLAYER_PRIVATSERVER"));
}

void CVi3CreateServerDialog::SetMode(int mode) {
  // Only modes 3 and 4 are offered, so any other value, such as 0, becomes 3.
  mMode = mode == 4 ? 4 : 3;
  cvar::z4_createserver_gamemode().SetInt(mMode);
  if (mTextMode != nullptr)
    mTextMode->SetTextID(BLWString(mMode == 4 ? u"ID_FREEPLAY_CHALLENGE" : u"ID_FREEPLAY_NEVERENDING"));
}

// Holds the count between 2 and 4, so 9 becomes 4. The count is part of the text id: 3 gives
// ID_MULTIPLAYER_NUMBER_OF_PLAYERS_3, so a wider range needs texts for the new counts.
void CVi3CreateServerDialog::SetNumPlayers(int count) {
  mNumPlayers = count < 2 ? 2 : count > 4 ? 4 : count;
  cvar::z4_createserver_numplayers().SetInt(mNumPlayers);
  if (mTextNumPlayers != nullptr)
    mTextNumPlayers->SetTextID(BLString::Printf("ID_MULTIPLAYER_NUMBER_OF_PLAYERS_%d", mNumPlayers).ToWide());
}

bool CVi3CreateServerDialog::PlayerNameUsable() const { return mPlayerName != nullptr && CreateServerNameHasNonBlank(mPlayerName->GetText()); }

// The Create button follows the player name on every update. The server name is stored just as
// often, so it is kept even when the dialog is cancelled.
void CVi3CreateServerDialog::Update() {
  UITransitionDialog::Update();
  if (mCreate != nullptr) {
    if (PlayerNameUsable()) mCreate->Enable();
    else mCreate->Disable();
  }
  if (mServerName != nullptr) cvar::z4_createserver_servername().SetString(mServerName->GetText().ToNarrow().Text());
}

void CVi3CreateServerDialog::CreateServer() {
  // Tested again because this method is public and can be called without the button. It also
  // guarantees that mPlayerName is not null below.
  if (!PlayerNameUsable()) return;
  HostSettings settings;
  settings.playerName = mPlayerName->GetText();
  settings.serverName = mServerName != nullptr ? mServerName->GetText() : BLWString(u"");
  settings.password = mPassword != nullptr ? mPassword->GetText() : BLWString(u"");
  settings.mode = mMode;
  // The flag is the reverse of the setting: visibility 0 means private.
  settings.isPrivate = mVisibility == 0;
  settings.checksum = sCreateServerChecksum("ID_MULTIPLAYER_PREPARINGLOBBY");
  settings.maxPlayers = mNumPlayers;
  // The dialog closes only after the edits are read, and the host function works from the copied
  // settings alone.
  if (IsOpen()) Close();
  sCreateServerHost(settings);
}

bool CVi3CreateServerDialog::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // Turning a null sender away keeps it from matching a button that was not found in the layout.
  if (event.GetType() != UIE_RELEASED || sender == nullptr) return UITransitionDialog::OnEvent(event);
  if (sender == mCreate) {
    CreateServer();
  } else if (sender == mCancel) {
    Close();
  } else if (sender == mTabClient) {
    // This dialog closes first, then matchmaking opens unless it is open already.
    Close();
    if (UITransitionDialog* matchmaking = MainMenuScreen(MainMenuScreenId::kMatchmaking))
      if (!matchmaking->IsOpen()) matchmaking->OpenAndShow();
  } else if (sender == mPrevVisibility || sender == mNextVisibility) {
    // With two values both arrows do the same: 1 - 0 is 1 and 1 - 1 is 0.
    SetVisibility(1 - mVisibility);
  } else if (sender == mPrevMode || sender == mNextMode) {
    SetMode(mMode == 3 ? 4 : 3);
  } else if (sender == mPrevNumPlayers) {
    // The count wraps round: backwards 4, 3, 2 and then 4 again, forwards 2, 3, 4 and then 2.
    SetNumPlayers(mNumPlayers <= 2 ? 4 : mNumPlayers - 1);
  } else if (sender == mNextNumPlayers) {
    SetNumPlayers(mNumPlayers >= 4 ? 2 : mNumPlayers + 1);
  } else {
    return UITransitionDialog::OnEvent(event);
  }
  return true;
}
