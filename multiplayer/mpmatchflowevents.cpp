/*
 * Keeps a session's machines in step: most Execute methods check the sender through mpevents, then
 * hand the carried value to gGame. The ping goes round in a loop: a client's MPPingEvent queues an
 * MPAckPingEvent with the stamp it received, and the host subtracts that stamp from its own clock,
 * so the two clocks need not agree. A Read takes its fields in the order of the matching Write, as
 * nothing in the stream names them.
 */
#include "multiplayer/mpmatchflowevents.h"

#include "multiplayer/mpfield.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Game/game.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

namespace mpwire {

int WriteDouble(Archive& stream, double value) {
  uint64_t bits = 0;
  // Copies the bit pattern, not the number, so the double arrives exactly. 1.0 is
  // 0x3ff0000000000000 and goes out as 0, then 0x3ff00000.
  std::memcpy(&bits, &value, sizeof bits);
  stream.Write(static_cast<unsigned int>(bits & 0xffffffffu));
  return stream.Write(static_cast<unsigned int>(bits >> 32));
}

bool ReadDouble(Archive& stream, double& value) { return mpfield::ReadDouble(stream, value); }

}  // namespace mpwire

void MPSyncEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  gGame->SetHostStep(mStep);
}

bool MPSyncEvent::Write(Archive& stream) { return stream.Write(mStep) != 0; }
bool MPSyncEvent::Read(Archive& stream) { return stream.Read(mStep) != 0; }

void MPPingEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  for (int i = 0; i < 4; ++i) gGame->SetPlayerPing(i, static_cast<float>(mPings[i]));
  gGame->QueueEventForServer(new MPAckPingEvent(mTime));
}

bool MPPingEvent::Write(Archive& stream) {
  int written = mpwire::WriteDouble(stream, mTime);
  for (unsigned short ping : mPings) written = stream.Write(ping);
  return written != 0;
}

bool MPPingEvent::Read(Archive& stream) {
  if (!mpwire::ReadDouble(stream, mTime)) return false;
  for (unsigned short& ping : mPings)
    if (stream.Read(ping) == 0) return false;
  return true;
}

void MPAckPingEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  // Seconds become milliseconds: a stamp of 12.25 answered at 12.30 gives about 50.
  const double ms = (gGame->GetRealTimeSeconds() - mTime) * 1000.0;
  // A stamp from the future or no number at all is no round trip.
  if (!std::isfinite(ms) || ms < 0.0 || ms > 65535.0) return;
  gGame->SetPlayerPing(sender, static_cast<float>(ms));
}

bool MPAckPingEvent::Write(Archive& stream) { return mpwire::WriteDouble(stream, mTime) != 0; }
bool MPAckPingEvent::Read(Archive& stream) { return mpwire::ReadDouble(stream, mTime); }

void MPNetworkHoldEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  // The subclass decides through Holds(): paused sets the flag, resumed clears it.
  gGame->GetPlayer(sender).SetNoTimeout(Holds());
}

void MPStartMatchEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  gGame->StartClientMatch();
}

void MPChangeSpeedEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // The isfinite test is needed beside the range: comparisons with NaN are false, so NaN would
  // pass both limits.
  if (!std::isfinite(mSpeed) || mSpeed < 0.0f || mSpeed > kMaxSpeed) {
    LogPrintf("?%s refused: speed %g out of range", GetName(), static_cast<double>(mSpeed));
    return;
  }
  if (gGame->GetGameMode() == VI3::Game::kClientMatch10) return;
  // The pause state changes only when it differs, so a repeated 0 does not pause twice.
  if (mSpeed < 0.01f) {
    if (!gGame->IsPaused()) gGame->Pause(false);
  } else if (gGame->IsPaused()) {
    gGame->Resume();
  }
  cvar::z4_gamespeed().SetFloat(mSpeed);
}

bool MPChangeSpeedEvent::Write(Archive& stream) { return stream.Write(mSpeed) != 0; }
bool MPChangeSpeedEvent::Read(Archive& stream) { return mpfield::ReadFloat(stream, mSpeed); }
