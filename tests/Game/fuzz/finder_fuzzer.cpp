// The game search's datagrams as the game reads them. The first byte picks the way in: bit 0
// a query to a host in its lobby or an answer to a searching game; bit 1 whether the sender is
// the server list's address. The rest is the key/value text. A text that does not parse is
// refused; a query never gets an answer outside a host's lobby; an answer that names another
// address counts only from the server list and only as a dotted address; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/game.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "net/keyvaluemessage.h"
#include "world/escene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    RegisterAll();
    cvar::master_server_addr().SetString("127.0.0.9");
    gScene = new EScene();
    gGame = new VI3::Game();
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 4096) return 0;
  const bool query = (data[0] & 1) != 0;
  const char* sender = (data[0] & 2) != 0 ? "127.0.0.9" : "127.0.0.5";
  KeyValueMessage* message = CreateKeyValueMessage();
  if (message == nullptr) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (message->Parse(text)) {
    if (query) {
      // A game outside its lobby, and one without a server, never answers.
      gGame->SetGameMode((data[0] & 4) != 0 ? VI3::Game::kHostLobby : VI3::Game::kClientLobby);
      if (gGame->OnServerQuery(sender, *message) != nullptr) std::abort();
    } else {
      gGame->OnServerAnswer(sender, *message, static_cast<float>(data[0] >> 2) / 10.0f);
    }
  }
  ReleaseKeyValueMessage(message);
  return 0;
}
