// A client's batch as the hosting game's listener reads it: the first byte picks the sending
// player (1 to 3), the rest is the batch's bits. Whatever it holds, the host reads, refuses or
// carries out its events and goes on; the player slots stay the host's four.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Game/game.h"
#include "Game/sessionevents.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/memoryarchive.h"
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
    gGame->SetGameMode(VI3::Game::kHostLobby);
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 1 << 16) return 0;
  for (int player = 0; player < VI3::Game::kMaxPlayers; ++player) {
    gGame->GetPlayer(player).Reset();
    gGame->GetPlayer(player).SetOccupied(true);
  }
  gGame->SetPlayerName(0, u"Host");
  const int sender = 1 + data[0] % 3;
  MemoryArchive batch;
  if (size > 1) batch.SetData(data + 1, static_cast<int>((size - 1) * 8));
  gGame->OnServerReceive(sender, batch);
  if (gGame->GetGameMode() != VI3::Game::kHostLobby) std::abort();
  // What the events queued for the clients goes out (and is deleted) as the next send.
  gGame->NetSend();
  if (gGame->GetClientEventCount() != 0 || gGame->GetServerEventCount() != 0) std::abort();
  return 0;
}
