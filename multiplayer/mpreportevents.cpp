/*
 * Takes two positions from clients into the host's game, each stored under the sender's slot. Both
 * events check the sender first, then that all three coordinates are finite, and only then touch
 * the game. The camera report is also limited in rate, while the command report is passed on each
 * time.
 */
#include "multiplayer/mpreportevents.h"

#include "multiplayer/mpfield.h"

#include <cmath>

#include "Game/game.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

namespace {

bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void MPCameraMovedEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  if (!Finite(mPosition)) {
    LogPrintf("?%s of player %d refused: the position is not finite", GetName(), sender);
    return;
  }
  // A player's view counts once a second, however often its client reports it.
  const double last = gGame->GetPlayer(sender).GetViewPositionTime();
  // Early reports are dropped without a line: after a view taken at 10.0, one at 10.4 is ignored
  // and one at 11.0 counts.
  if (gGame->GetRealTimeSeconds() - last < 1.0) return;
  gGame->SetPlayerViewPosition(sender, mPosition);
}

bool MPCameraMovedEvent::Write(Archive& stream) { return stream.Write(mPosition) != 0; }
bool MPCameraMovedEvent::Read(Archive& stream) { return mpfield::ReadVector(stream, mPosition); }

void MPReportCommandPosEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  if (!Finite(mPosition)) {
    LogPrintf("?%s of player %d refused: the position is not finite", GetName(), sender);
    return;
  }
  gGame->SetPlayerCommandPosition(sender, mPosition);
}

bool MPReportCommandPosEvent::Write(Archive& stream) { return stream.Write(mPosition) != 0; }
bool MPReportCommandPosEvent::Read(Archive& stream) { return mpfield::ReadVector(stream, mPosition); }
