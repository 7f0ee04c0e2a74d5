/*
 * Takes a client from its index through its hello to its leaving, working on the player slots of
 * gGame. On the host the hello is checked, and its slot is then either joined or refused with a
 * text id; on a client the host's events set the local index, end the game or empty another
 * player's slot. The batch reader calls Execute only after Read has succeeded. Write and Read of
 * an event must keep the same fields in the same order, since the wire carries no lengths to
 * recover by.
 */
#include "multiplayer/mpconnectionevents.h"

#include "multiplayer/mpfield.h"

#include <string>
#include <string_view>

#include "Game/controlscreens.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "app/registrations/appregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/streams/archive.h"
#include "multiplayer/mpsender.h"
#include "baselib/strings/textutil.h"

namespace {

bool SameNoCase(const BLString& a, const BLString& b) { return BLStrICmp(a.Text(), b.Text()) == 0; }
bool SameNoCase(const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) == 0; }
// Names are told apart by case.
bool SameExactly(const BLWString& a, const BLWString& b) {
  // Compares the whole texts unit by unit, so "Blue" and "blue" may play in one session, unlike
  // the texts that go through SameNoCase.
  return std::u16string_view(a.Text()) == std::u16string_view(b.Text());
}

// A plain text of the wire, at most the length.
bool ReadText(Archive& stream, BLString& text, int most) {
  // Reads into a local first, so a failed or overlong text leaves the caller's value as it was.
  // The limit itself passes: with most at 64, a length of 64 is taken and 65 is not.
  BLString read;
  if (stream.Read(read) == 0 || read.Length() > most) return false;
  text = read;
  return true;
}

// The table's text with the player's name for its "%s"; the text comes from
// the peer's id, so nothing else in it is taken as a format.
BLWString LeaveText(const BLWString& text, const BLWString& name) {
  // Only the first "%s" is replaced: "%s has left" with "Blue" gives "Blue has left". A text
  // without one gets the name added, so "Gone" becomes "Gone (Blue)".
  const std::u16string_view view(text.Text());
  const size_t at = view.find(u"%s");
  // Without a "%s", at is npos and substr takes the whole text.
  std::u16string joined(view.substr(0, at));
  if (at == std::u16string_view::npos) {
    joined += u" (";
    joined += name.Text();
    joined += u")";
  } else {
    joined += name.Text();
    joined += view.substr(at + 2);
  }
  return BLWString(joined.c_str());
}

}  // namespace

// ---------------------------------------------------------------- MPSetClientIdEvent

void MPSetClientIdEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Index 0 is refused as well as the default -1, because a client's slots are 1 to 3.
  if (mPlayer < 1 || mPlayer > 3) {
    LogPrintf("?%s refused: player %d is no client's", GetName(), mPlayer);
    return;
  }
  gGame->SetLocalPlayerIndex(mPlayer);
}

bool MPSetClientIdEvent::Write(Archive& stream) { return stream.Write(mPlayer) != 0; }
bool MPSetClientIdEvent::Read(Archive& stream) { return mpfield::ReadPlayer(stream, mPlayer); }

// ---------------------------------------------------------------- MPHelloEvent

const char* MPHelloEvent::Check(int sender) const {
  // Versions are compared as texts, so the host's numbers are printed first; a hello with "07"
  // does not match a host at 7.
  const BLString major = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
  const BLString minor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
  const BLString type(cvar::z4_ver_type().GetString());
  if (!SameNoCase(mVersionMajor, major) || !SameNoCase(mVersionMinor, minor) || !SameNoCase(mVersionType, type))
    return "ID_MULTIPLAYER_WRONGVERSION";
  if (!SameNoCase(mModification, BLFSSettings::ActiveMod())) return "ID_MULTIPLAYER_WRONGMOD";
  if (mChecksum != static_cast<uint32_t>(gGame->GetContentChecksum())) return "ID_MULTIPLAYER_CONTENTMISMATCH";
  if (!SameNoCase(mPassword, gGame->GetPassword())) return "ID_MULTIPLAYER_WRONGPASSWORD";
  for (int i = 0; i < VI3::Game::kMaxPlayers; ++i) {
    // The sender's own slot is skipped, otherwise a repeated hello would collide with the name it
    // was admitted under.
    if (i == sender) continue;
    const GamePlayer& player = gGame->GetPlayer(i);
    if (player.IsOccupied() && player.IsConnected() && SameExactly(player.GetName(), mPlayerName))
      return "ID_MULTIPLAYER_DUPLICATE_NAME";
  }
  return nullptr;
}

void MPHelloEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender)) return;
  if (const char* refusal = Check(sender)) {
    LogPrintf("player %d refused: %s", sender, refusal);
    gGame->RefusePlayer(sender, refusal);
    return;
  }
  GamePlayer& player = gGame->GetPlayer(sender);
  // A repeated hello from an admitted player changes nothing, but it has passed Check again by
  // now; one that fails there gets the player refused.
  if (player.IsConnected()) return;
  gGame->SetPlayerName(sender, mPlayerName);
  LogPrintf("player %d joined as %S", sender, mPlayerName.Text());
  // The name is set before this call. The batch reader asks IsConnected right after the hello, and
  // a slot that is not connected by then has its batch ended as refused.
  gGame->OnPlayerJoined(sender);
}

// The order is that of Read and of row 67 in the event table: name, password, modification,
// checksum, then the three version texts.
bool MPHelloEvent::Write(Archive& stream) {
  stream.Write(mPlayerName);
  stream.Write(mPassword);
  stream.Write(mModification);
  stream.Write(static_cast<unsigned int>(mChecksum));
  stream.Write(mVersionMajor);
  stream.Write(mVersionMinor);
  return stream.Write(mVersionType) != 0;
}

bool MPHelloEvent::Read(Archive& stream) {
  if (!mpfield::ReadWide(stream, mPlayerName) || !mpfield::ReadWide(stream, mPassword) ||
      !mpfield::ReadWide(stream, mModification) || !mpfield::ReadUInt32(stream, mChecksum))
    return false;
  // Compared as the slot would keep it: without control characters, at most 32 units.
  mPlayerName = VI3::Game::CleanChatText(mPlayerName, VI3::Game::kMaxPlayerNameLength);
  return ReadText(stream, mVersionMajor, 64) && ReadText(stream, mVersionMinor, 64) &&
         ReadText(stream, mVersionType, 64);
}

// ---------------------------------------------------------------- MPDisconnectionReasonEvent

namespace {

// A reason the notice can show: a text id of letters, digits and "_", as the host's refusals send.
bool IsPlainReasonId(const BLString& id) {
  // An empty id is turned away here, although Read accepts it.
  if (id.IsEmpty() || id.Length() > MPDisconnectionReasonEvent::kMaxTextId) return false;
  // "ID_MULTIPLAYER_WRONGMOD" passes; "Wrong mod" fails at its space.
  for (const char* c = id.Text(); *c != 0; ++c)
    if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_')) return false;
  return true;
}

}  // namespace

void MPDisconnectionReasonEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  LogPrintf("disconnected because %s", mTextId.Text());
  // The game ends before the reason is looked at, so an unusable reason costs the client only the
  // notice.
  gGame->EndGame(false);
  if (!IsPlainReasonId(mTextId)) {
    LogPrintf("?MPDisconnectionReasonEvent: the reason is no text id; no notice");
    return;
  }
  const ScreenServices& screens = GetScreenServices();
  // A notice already on screen is kept rather than replaced, and without a showNotice hook the
  // client gets just the log line.
  if (screens.showNotice != nullptr && !controlscreens::IsNoticeShown()) screens.showNotice(mTextId.Text());
}

bool MPDisconnectionReasonEvent::Write(Archive& stream) { return stream.Write(mTextId) != 0; }
bool MPDisconnectionReasonEvent::Read(Archive& stream) { return ReadText(stream, mTextId, kMaxTextId); }

// ---------------------------------------------------------------- MPOnPlayerDisconnectedEvent

void MPOnPlayerDisconnectedEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  // Unlike the client index above, 0 is accepted here.
  if (mPlayer < 0 || mPlayer > 3) {
    LogPrintf("?%s refused: player %d out of range", GetName(), mPlayer);
    return;
  }
  GamePlayer& player = gGame->GetPlayer(mPlayer);
  // Without a string table the id itself is shown, widened.
  BLWString text = StringsMetaList::IsDestroyed() || StringsMetaList::GetInstance() == nullptr
                       ? BLString(mTextId).ToWide()
                       : StringsMetaList::GetInstance()->GetString(mTextId.Text());
  // The name is read from the slot, so the line has to be printed before Reset. The text goes in
  // as an argument, so a "%" in a name is not taken as a format.
  ConPrintf("%S", LeaveText(text, player.GetName()).Text());
  player.SetOccupied(false);
  player.Reset();
}

bool MPOnPlayerDisconnectedEvent::Write(Archive& stream) {
  stream.Write(mTextId);
  return stream.Write(mPlayer) != 0;
}

bool MPOnPlayerDisconnectedEvent::Read(Archive& stream) {
  return ReadText(stream, mTextId, MPDisconnectionReasonEvent::kMaxTextId) && mpfield::ReadPlayer(stream, mPlayer);
}
