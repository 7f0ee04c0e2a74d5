/*
 * Carries out the lobby messages and puts them on the wire. Three events act only where
 * TakenOnClient accepts them and two only where TakenOnHost does, before they touch gGame or the
 * lobby screen. The clients' two messages hold no player index: the sender argument picks the
 * slot, so a client can change only its own. Each Read takes the fields in the order its Write
 * sends them, so the two must change together. Names are cut while reading, but number ranges are
 * tested in Execute.
 */
#include "multiplayer/mplobbyevents.h"

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

namespace {

constexpr int kKinds = 5;

// A wide text of the wire cut to the length and without control characters.
bool ReadName(Archive& stream, BLWString& name, int most) {
  // Reading into a local leaves the name unchanged when the stream fails.
  BLWString read;
  if (stream.Read(read) == 0) return false;
  name = VI3::Game::CleanChatText(read, most);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- MPLobbyAnnouncementEvent

void MPLobbyAnnouncementEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // The entry indexes both the lobby rows and the game's players, so it is tested before either is
  // used. A default-made event, with entry -1, stops here.
  if (mEntry < 0 || mEntry > 3) {
    LogPrintf("?%s refused: entry %d out of range", GetName(), mEntry);
    return;
  }
  screens::SetLobbyEntry(mEntry, mOccupied, mName, mReady);
  GamePlayer& player = gGame->GetPlayer(mEntry);
  // The slot is cleared first and taken again only with a name. An occupied entry whose name is
  // empty is still passed to the screen as occupied, but its player stays free.
  player.SetOccupied(false);
  if (mOccupied && !mName.IsEmpty()) {
    player.SetOccupied(true);
    gGame->SetPlayerName(mEntry, mName);
  }
}

bool MPLobbyAnnouncementEvent::Write(Archive& stream) {
  int written = stream.Write(mEntry);
  written = stream.Write(mOccupied);
  if (mOccupied) {
    stream.Write(mName);
    written = stream.Write(mReady);
  }
  return written != 0;
}

bool MPLobbyAnnouncementEvent::Read(Archive& stream) {
  if (stream.Read(mEntry) == 0 || stream.Read(mOccupied) == 0) return false;
  // A free entry ends here, because Write sends neither name nor ready flag for it; reading on
  // would eat into whatever follows in the stream.
  if (!mOccupied) return true;
  return ReadName(stream, mName, VI3::Game::kMaxPlayerNameLength) && stream.Read(mReady) != 0;
}

// ---------------------------------------------------------------- MPLobbyServerNameEvent

void MPLobbyServerNameEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  gGame->SetServerName(mServerName);
  screens::ShowLobbyWelcome(mServerName);
}

bool MPLobbyServerNameEvent::Write(Archive& stream) { return stream.Write(mServerName) != 0; }
bool MPLobbyServerNameEvent::Read(Archive& stream) { return ReadName(stream, mServerName, kMaxServerName); }

// ---------------------------------------------------------------- MPLobbyReadyStateEvent

void MPLobbyReadyStateEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  // A ready flag from a slot nobody holds is ignored without a log line.
  if (!gGame->GetPlayer(sender).IsOccupied()) return;
  screens::SetLobbyEntryReady(sender, mReady);
}

bool MPLobbyReadyStateEvent::Write(Archive& stream) { return stream.Write(mReady) != 0; }
bool MPLobbyReadyStateEvent::Read(Archive& stream) { return stream.Read(mReady) != 0; }

// ---------------------------------------------------------------- MPLoadMapEvent

void MPLoadMapEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Kinds 0 to 4 are accepted, with at least one player. The constructor's defaults, kind -1 and 0
  // players, fail, so an unfilled event loads nothing.
  if (mKind < 0 || mKind >= kKinds || mPlayers < 1 || mPlayers > VI3::Game::kMaxPlayers) {
    LogPrintf("?%s refused: kind %d with %d players", GetName(), mKind, mPlayers);
    return;
  }
  gGame->LoadClientMatchMap(mKind, mPlayers);
}

bool MPLoadMapEvent::Write(Archive& stream) {
  stream.Write(mKind);
  return stream.Write(mPlayers) != 0;
}

bool MPLoadMapEvent::Read(Archive& stream) { return stream.Read(mKind) != 0 && stream.Read(mPlayers) != 0; }

// ---------------------------------------------------------------- MPMapLoadedEvent

void MPMapLoadedEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  // The message has no payload; its arrival is the signal, and the sender tells which slot becomes
  // ready.
  gGame->SetPlayerReady(sender);
}
