/*
 * Carries a radar ping from a client to the host and on to the clients. The host's Execute queues
 * an MPAddRadarPingEvent and also shows the point itself, as that event is refused off a client.
 * Both Execute methods drop a point that is not finite without a line of their own.
 */
#include "multiplayer/mpradarpingevents.h"

#include "multiplayer/mpfield.h"

#include <cmath>

#include "Game/game.h"
#include "Game/screens.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

namespace {

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void MPReportRadarPingEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender) || !Finite(mX, mY)) return;
  // The player is the sender's slot, not a value from the message, so a client cannot name another
  // player.
  if (gGame->IsServerSessionMode()) gGame->QueueEventForClients(new MPAddRadarPingEvent(mX, mY, sender));
  screens::ShowRadarPing(mX, mY);
}

bool MPReportRadarPingEvent::Write(Archive& stream) {
  stream.Write(mX);
  return stream.Write(mY) != 0;
}

bool MPReportRadarPingEvent::Read(Archive& stream) { return mpfield::ReadFloat(stream, mX) && mpfield::ReadFloat(stream, mY); }

void MPAddRadarPingEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender) || !Finite(mX, mY)) return;
  screens::ShowRadarPing(mX, mY);
}

bool MPAddRadarPingEvent::Write(Archive& stream) {
  stream.Write(mX);
  stream.Write(mY);
  return stream.Write(mPlayer) != 0;
}

bool MPAddRadarPingEvent::Read(Archive& stream) {
  return mpfield::ReadFloat(stream, mX) && mpfield::ReadFloat(stream, mY) && mpfield::ReadPlayer(stream, mPlayer);
}
