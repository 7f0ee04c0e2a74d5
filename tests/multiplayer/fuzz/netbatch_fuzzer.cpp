// A received batch as the game's listener reads it, on either side. The first byte picks the
// side and the sender: below 0x80 the hosting game reads a client's batch from player
// 1 + (byte & 0x3f) % 3 (bit 0x40: that player's hello was admitted); from 0x80 on a client in a running
// match reads its host's batch. The rest is the batch's bits. Whatever it holds, each event is
// read, refused or carried out, a malformed batch drops its peer, and nothing crashes; the host
// stays in its lobby with its four slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/game.h"
#include "Game/sessionevents.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "multiplayer/sessionlinks.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    RegisterAll();
    SessionEvents events = GetSessionEvents();
    mpevents::FillSessionEvents(events);
    SetSessionEvents(events);
    gScene = new EScene();
    gGame = new VI3::Game();
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 1 << 16) return 0;
  StreamStringDictionary::GetInstance()->Clear();
  const bool onClient = (data[0] & 0x80) != 0;
  gGame->SetGameMode(onClient ? VI3::Game::kClientMatch : VI3::Game::kHostLobby);
  // What an earlier input's events changed starts afresh, so each input runs alone: a sync
  // moves the step counter off the send tick, a hold stops the sends, a pause the clock.
  gGame->SetStepCounter(0);
  gGame->SetNetworkHold(false);
  cvar::z4_gamespeed().SetFloat(1.0f);
  for (int player = 0; player < VI3::Game::kMaxPlayers; ++player) {
    gGame->GetPlayer(player).Reset();
    gGame->GetPlayer(player).SetOccupied(true);
  }
  gGame->SetPlayerName(0, u"Host");
  const int sender = 1 + (data[0] & 0x3f) % 3;
  if ((data[0] & 0x40) != 0) gGame->SetPlayerName(sender, u"Bob");
  MemoryArchive batch;
  if (size > 1) batch.SetData(data + 1, static_cast<int>((size - 1) * 8));
  if (onClient) {
    gGame->SetLocalPlayerIndex(sender);
    gGame->OnClientReceive(batch);
  } else {
    gGame->OnServerReceive(sender, batch);
    if (gGame->GetGameMode() != VI3::Game::kHostLobby) std::abort();
  }
  // What the events queued goes out (and is deleted) as the next send.
  gGame->NetSend();
  if (!onClient && (gGame->GetClientEventCount() != 0 || gGame->GetServerEventCount() != 0)) std::abort();
  gGame->ClearEventQueues();
  return 0;
}
