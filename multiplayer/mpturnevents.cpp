/*
 * Moves the turn between host and clients: a client's request reaches AdvanceTurn on the host only
 * from the current holder, and a client takes the holder the host names.
 */
#include "multiplayer/mpturnevents.h"

#include "multiplayer/mpfield.h"

#include "Game/game.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"
#include "net/logburst.h"

void MPSetActivePlayerEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Refused before the game sees it: -1 and 0 to 3 pass, 4 does not.
  if (mPlayer < -1 || mPlayer > 3) {
    LogPrintf("?%s refused: player %d out of range", GetName(), mPlayer);
    return;
  }
  gGame->SetActivePlayer(mPlayer);
}

bool MPSetActivePlayerEvent::Write(Archive& stream) { return stream.Write(mPlayer) != 0; }
bool MPSetActivePlayerEvent::Read(Archive& stream) { return mpfield::ReadPlayer(stream, mPlayer); }

void MPNextActivePlayerEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  if (sender != gGame->GetActivePlayerIndex()) {
    int left = 0;
    // A client can repeat its request quickly, so the line is limited per sender; the refusal
    // itself is not.
    if (mpevents::RefusalLineAllowed(sender, GetName(), left))
      LogPrintf("!%s of player %d refused: player %d holds the turn%s", GetName(), sender,
                gGame->GetActivePlayerIndex(), LogBurst::LeftOut(left).c_str());
    return;
  }
  gGame->AdvanceTurn();
}
