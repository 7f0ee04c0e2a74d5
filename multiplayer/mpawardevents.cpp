/*
 * Applies the levels a host reports to a client's game: Write and Read move the fields in the same
 * order, and Execute acts on gGame once TakenOnClient accepts the sender.
 */
#include "multiplayer/mpawardevents.h"

#include "multiplayer/mpfield.h"

#include "Game/game.h"
#include "Game/gameplayer.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

void MPReportAwardsEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // The default of -1 fails here for either field, while level 0 and kMaxLevel itself pass, so
  // GetPlayer sees just 0 to 3.
  if (mPlayer < 0 || mPlayer > 3 || mLevel < 0 || mLevel > GamePlayer::kMaxLevel) {
    LogPrintf("?%s refused: player %d, level %d", GetName(), mPlayer, mLevel);
    return;
  }
  gGame->GetPlayer(mPlayer).SetLevel(mLevel);
  gGame->AddLevelTickerLine(mPlayer);
}

bool MPReportAwardsEvent::Write(Archive& stream) {
  stream.Write(mPlayer);
  return stream.Write(mLevel) != 0;
}

// The player comes first, as in Write; if ReadPlayer fails, the level stays unread.
bool MPReportAwardsEvent::Read(Archive& stream) { return mpfield::ReadPlayer(stream, mPlayer) && stream.Read(mLevel) != 0; }

void MPReportAwardReceptionEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  if (mPlayer < 0 || mPlayer > 3) {
    LogPrintf("?%s refused: player %d out of range", GetName(), mPlayer);
    return;
  }
  gGame->AnnounceLevelReached(mPlayer);
}

bool MPReportAwardReceptionEvent::Write(Archive& stream) { return stream.Write(mPlayer) != 0; }
bool MPReportAwardReceptionEvent::Read(Archive& stream) { return mpfield::ReadPlayer(stream, mPlayer); }
