/*
 * Moves chat in two steps: MPReportChatEvent hands a line to the host's game, and MPChatEvent
 * shows a name and line on a client. Both clean their text while reading, before Execute uses it.
 */
#include "multiplayer/mpchatevents.h"

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"

namespace {

// Names and lines lose their control characters (U+0001 alone would fake a system line) and
// are cut to their length.
bool ReadClean(Archive& stream, BLWString& text, int most) {
  BLWString read;
  if (stream.Read(read) == 0) return false;
  // Reached after a successful read, so a failed one leaves the caller's text as it was.
  text = VI3::Game::CleanChatText(read, most);
  return true;
}

}  // namespace

void MPReportChatEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  // The message carries no name; the speaker is known by the sender number alone.
  gGame->OnReportedChat(sender, mText);
}

bool MPReportChatEvent::Write(Archive& stream) { return stream.Write(mText) != 0; }
bool MPReportChatEvent::Read(Archive& stream) { return ReadClean(stream, mText, VI3::Game::kMaxChatLength); }

void MPChatEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  screens::ShowChatMessage(mSender, mText);
}

bool MPChatEvent::Write(Archive& stream) {
  stream.Write(mSender);
  return stream.Write(mText) != 0;
}

bool MPChatEvent::Read(Archive& stream) {
  return ReadClean(stream, mSender, VI3::Game::kMaxPlayerNameLength) &&
         ReadClean(stream, mText, VI3::Game::kMaxChatLength);
}
