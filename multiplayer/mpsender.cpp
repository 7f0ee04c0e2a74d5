/*
 * Decides whether an event may run on this machine, from its mode and the sender's slot. A true
 * answer from either Taken function also means gGame is not null, so an Execute may use it
 * untested afterwards.
 */
#include "multiplayer/mpsender.h"

#include "Game/game.h"
#include "baselib/console/console.h"
#include "net/logburst.h"
#include "net/mpevent.h"

namespace mpevents {

bool TakenOnClient(const char* eventName, int sender) {
  if (gGame != nullptr && gGame->IsClientMode() && sender == MPEvent::kHost) return true;
  LogPrintf("?%s refused: taken on a client from its host only (sender %d)", eventName, sender);
  return false;
}

bool TakenOnHost(const char* eventName, int sender) {
  if (gGame != nullptr && gGame->IsServerMode() && sender >= 1 && sender <= 3) return true;
  LogPrintf("?%s refused: taken on the host from a client only (sender %d)", eventName, sender);
  return false;
}

bool RefusalLineAllowed(int sender, const char* kind, int& left) {
  static LogBurst bursts;
  // Slot and kind form the key: "2 MPNextActivePlayerEvent" does not use up the lines of slot 3.
  const std::string peer = std::to_string(sender) + " " + (kind != nullptr ? kind : "");
  return bursts.Allow(peer, gGame != nullptr ? gGame->GetRealTimeSeconds() : 0.0, left);
}

}  // namespace mpevents
