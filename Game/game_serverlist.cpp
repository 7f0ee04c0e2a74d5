// The server list: the game search's query link, the host's registration with the server list
// and its heartbeat, the game information a host advertises and answers with, and the answers
// that reach the server browser.
#include <cmath>
#include <string>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/strings/textutil.h"
#include "net/keyvaluemessage.h"
#include "net/masterserverclient.h"
#include "net/mpserverlink.h"
#include "net/netaddress.h"
#include "net/serverquerylink.h"

namespace VI3 {

namespace {

// A value of the game information: UTF-8 with the separators of the pairs made harmless.
std::string Value(const BLWString& text) {
  std::string value = text.ToNarrow().Text();
  for (char& c : value)
    if (c == ';' || c == '=') c = '_';
  return value;
}

std::string Number(int value) { return std::to_string(value); }

int NumberOf(const KeyValueMessage& message, const char* key) {
  std::string text;
  if (!message.Get(key, text)) return 0;
  return std::atoi(text.c_str());
}

BLWString WideOf(const KeyValueMessage& message, const char* key) {
  std::string text;
  message.Get(key, text);
  return BLString(text.c_str()).ToWide();
}

// A dotted IPv4 address and nothing else.
bool IsDotted(const std::string& text) {
  int parts = 0, digits = 0, value = 0;
  for (char c : text) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (++digits > 3 || value > 255) return false;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0;
}

// False (said) while no server list's address is set.
bool ServerListSet(const std::string& text) {
  if (!text.empty()) return true;
  LogPrintf("!the server list is off: master_server_addr is empty");
  return false;
}

// The server list's address as a dotted address; empty (said once per call) when none is set
// or it does not resolve.

std::string MasterAddress() {
  const std::string text = cvar::master_server_addr().GetString();
  if (!ServerListSet(text)) return std::string();
  if (IsDotted(text)) return text;
  NetAddress address(text.c_str());
  if (!address.IsValid()) {
    LogPrintf("?the server list's address %s does not resolve", text.c_str());
    return std::string();
  }
  return address.ToStringNoPort();
}

// True when the sender is the server list: its address setting, dotted or resolved, is the
// sender's. Said nothing while the setting is empty.
bool FromMasterServer(const std::string& sender) {
  const std::string text = cvar::master_server_addr().GetString();
  if (text.empty() || sender.empty()) return false;
  if (IsDotted(text)) return text == sender;
  NetAddress address(text.c_str());
  return address.IsValid() && address.ToStringNoPort() == sender;
}

void ShowNotice(const char* textId) {
  if (GetScreenServices().showNotice != nullptr) GetScreenServices().showNotice(textId);
}

// A parsed message from the pool, or null (the text does not parse).
KeyValueMessage* Parse(const char* text) {
  KeyValueMessage* message = CreateKeyValueMessage();
  if (message == nullptr) return nullptr;
  if (!message->Parse(text != nullptr ? text : "")) {
    ReleaseKeyValueMessage(message);
    return nullptr;
  }
  return message;
}

double Seconds() { return gGame != nullptr ? gGame->GetRealTimeSeconds() : 0.0; }

}  // namespace

KeyValueMessage* ServerListListener::OnServerQuery(const char* sender, const KeyValueMessage& query) {
  return mGame.OnServerQuery(sender, query);
}

void ServerListListener::OnServerAnswer(const char* sender, const KeyValueMessage& answer, float seconds) {
  mGame.OnServerAnswer(sender, answer, seconds);
}

void Game::EnsureServerListQuery() {
  if (mQueryLink == nullptr) mQueryLink = new ServerQueryLink(cvar::match_making_port().GetInt(), &mServerListListener, Seconds);
  mLastHeartbeat = 0.0;
  mHeartbeatDue = true;
}

void Game::QueryLocalServers(const char* text) {
  EnsureServerListQuery();
  KeyValueMessage* message = Parse(text);
  if (message == nullptr) return;
  mQueryLink->Search(cvar::match_making_port().GetInt(), *message, "", false);
  ReleaseKeyValueMessage(message);
}

void Game::QueryServer(const char* text, const char* address) {
  EnsureServerListQuery();
  KeyValueMessage* message = Parse(text);
  if (message == nullptr) return;
  // Only a dotted address: anything else would go to the whole local network.
  if (address != nullptr && IsDotted(address))
    mQueryLink->Search(cvar::match_making_port().GetInt(), *message, address, true);
  ReleaseKeyValueMessage(message);
}

void Game::SendToMasterServer(const char* text, bool search) {
  EnsureServerListQuery();
  KeyValueMessage* message = Parse(text);
  if (message == nullptr) return;
  const std::string address = MasterAddress();
  if (!address.empty()) {
    if (search)
      mQueryLink->Search(cvar::master_server_port().GetInt(), *message, address.c_str(), false);
    else
      mQueryLink->Send(cvar::master_server_port().GetInt(), *message, address.c_str(), false);
  }
  ReleaseKeyValueMessage(message);
}

void Game::UpdateHeartbeat() {
  if (mQueryLink != nullptr) mQueryLink->Poll();
  if (!mAdvertise || mMasterServerLink != nullptr) return;
  // A query link just (re)ensured makes the heartbeat due at once, whatever the clock reads.
  const double now = GetRealTimeSeconds();
  if (!mHeartbeatDue && now - mLastHeartbeat <= kHeartbeatPeriod) return;
  SendToMasterServer("game=KV4;alive=1");
  mLastHeartbeat = now;
  mHeartbeatDue = false;
}

void Game::ResetServerInfo() {
  delete mMasterServerLink;
  mMasterServerLink = nullptr;
  ReleaseKeyValueMessage(mAdvertisedInfo);
  mAdvertisedInfo = CreateKeyValueMessage();
}

void Game::JoinMasterServer() {
  if (mServerLink == nullptr) {
    LogPrintf("!join_master_server: no server is running");
    return;
  }
  // A name is looked up by the connection on a thread of its own.
  const std::string address = cvar::master_server_addr().GetString();
  if (!ServerListSet(address)) return;
  ResetServerInfo();
  mMasterServerLink = new MasterServerClient(address.c_str(), cvar::master_server_port().GetInt(), Seconds, ShowNotice);
  mAdvertise = true;
}

void Game::LeaveMasterServer() { ResetServerInfo(); }

void Game::UpdateServerInfo() {
  if (mMasterServerLink == nullptr) return;
  mMasterServerLink->Poll();
  KeyValueMessage* info = BuildServerInfo();
  if (info == nullptr) return;
  if (mAdvertisedInfo == nullptr) mAdvertisedInfo = CreateKeyValueMessage();
  // The pairs of the current information that the server list has not got yet.
  KeyValueMessage* changed = mAdvertisedInfo != nullptr ? mAdvertisedInfo->Diff(*info) : nullptr;
  if (changed != nullptr && mMasterServerLink->Advertise(*changed)) mAdvertisedInfo->Merge(*changed);
  ReleaseKeyValueMessage(changed);
  ReleaseKeyValueMessage(info);
}

bool Game::SetMasterServerAddress(const char* text) {
  if (text == nullptr || *text == 0) return false;
  NetAddress address(text);
  if (!address.IsValid() || address.IsAny()) return false;
  cvar::master_server_addr().SetString(address.ToStringNoPort());
  return true;
}

KeyValueMessage* Game::BuildServerInfo() const {
  if (mServerLink == nullptr) return nullptr;
  KeyValueMessage* info = CreateKeyValueMessage();
  if (info == nullptr) return nullptr;
  info->Set("server_name", Value(mServerName));
  info->Set("server_port", Number(mServerLink->GetPort()));
  info->Set("players", Value(GetPlayerList(true)));
  info->Set("password", mPassword.IsEmpty() ? "0" : "1");
  info->Set("game_mode", Number(mLobbyGameMode));
  info->Set("mod", Value(BLFSSettings::ActiveMod()));
  info->Set("nation", Value(BLWString(cvar::s_language().GetWString())));
  info->Set("vmaj", Number(cvar::z4_ver_major().GetInt()));
  info->Set("vmin", Number(cvar::z4_ver_minor().GetInt()));
  info->Set("vtype", cvar::z4_ver_type().GetString());
  info->Set("numpl", Number(GetNumPlayers()));
  info->Set("maxpl", Number(mMaxPlayers));
  return info;
}

// A host answers in its lobby whatever screen is shown: one started from the console, or
// headless, is on the server list too and must be found there.
KeyValueMessage* Game::OnServerQuery(const char*, const KeyValueMessage& query) {
  if (!IsLobbyMode(mGameMode)) return nullptr;
  std::string game;
  if (!query.Get("game", game) || game != "KV4") return nullptr;
  return BuildServerInfo();
}

void Game::OnServerAnswer(const char* sender, const KeyValueMessage& answer, float secondsSinceSend) {
  std::string address = sender != nullptr ? sender : "";
  std::string listed, inet;
  const bool listEntry = answer.Get("server_addr", listed) || answer.Get("inet", inet);
  // Only the server list names other games' addresses; a game answers for itself.
  if (listEntry && !FromMasterServer(address)) {
    LogPrintf("!a game search answer from %s names another address but is not from the server list; dropped",
              address.c_str());
    return;
  }
  if (answer.Get("server_addr", listed)) {
    // A listed address is taken only as a dotted address.
    if (!IsDotted(listed)) {
      LogPrintf("!a game search answer from %s lists the address %s; dropped", address.c_str(), listed.c_str());
      return;
    }
    address = listed;
  }
  const bool running = NumberOf(answer, "run") != 0;
  if (!running && answer.Get("inet", inet)) {
    QueryServer("game=KV4", address.c_str());
    if (mQueryLink != nullptr) mQueryLink->NoteQueried(address);
    return;
  }
  std::string mod;
  answer.Get("mod", mod);
  if (BLStrICmp(mod.c_str(), BLFSSettings::ActiveMod().ToNarrow().Text()) != 0) return;
  ServerListEntry entry;
  entry.address = address;
  entry.serverName = WideOf(answer, "server_name");
  entry.gameMode = NumberOf(answer, "game_mode");
  entry.password = NumberOf(answer, "password") != 0;
  entry.players = WideOf(answer, "players");
  entry.nation = WideOf(answer, "nation");
  entry.playerCount = NumberOf(answer, "numpl");
  entry.maxPlayers = NumberOf(answer, "maxpl");
  entry.running = running;
  double seconds = secondsSinceSend;
  if (mQueryLink != nullptr) mQueryLink->SecondsSinceQuery(address, seconds);
  entry.ping = running ? -1 : static_cast<int>(std::floor(static_cast<float>(seconds) * 1000.0f + 0.5f));
  screens::AddServer(entry);
}

// ---------------------------------------------------------------- commands

bool Game::QueryGameServerCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() != 1) {
    LogPrintf("?usage: query_game_server [client query URL]");
    return false;
  }
  if (gGame != nullptr) gGame->QueryLocalServers(parsed.GetArg(0).Text());
  return true;
}

bool Game::QueryMasterServerCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() != 1) {
    LogPrintf("?usage: query_master_server [client query URL]");
    return false;
  }
  if (gGame != nullptr) gGame->SendToMasterServer(parsed.GetArg(0).Text(), true);
  return true;
}

bool Game::JoinMasterServerCommand(const BLString& args) {
  if (CommandArgs(args.Text()).GetCount() != 0) {
    LogPrintf("?usage: join_master_server");
    return false;
  }
  if (gGame != nullptr) gGame->JoinMasterServer();
  return true;
}

bool Game::LeaveMasterServerCommand(const BLString& args) {
  if (CommandArgs(args.Text()).GetCount() != 0) {
    LogPrintf("?usage: leave_master_server");
    return false;
  }
  if (gGame != nullptr) gGame->LeaveMasterServer();
  return true;
}

}  // namespace VI3
