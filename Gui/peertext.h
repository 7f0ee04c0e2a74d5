#pragma once
// Text a peer sent (chat lines, player names, the fields of a server answer) made fit to show:
// U+0000 to U+001F go, so that no text code (U+001B, U+001C) of the peer reaches a formatted
// line, and the text is cut to its most units.
#include "baselib/strings/blwstring.h"

namespace peertext {

constexpr int kMaxNameLength = 32;
constexpr int kMaxChatLength = 256;
// A server list field (server name, players, nation).
constexpr int kMaxFieldLength = 256;

BLWString Clean(const char16_t* text, int most);
// Whether Clean would leave the text as it is.
bool IsClean(const BLWString& text, int most);
inline BLWString Clean(const BLWString& text, int most) { return Clean(text.Text(), most); }
inline BLWString CleanName(const BLWString& name) { return Clean(name, kMaxNameLength); }
inline BLWString CleanChat(const BLWString& line) { return Clean(line, kMaxChatLength); }

}  // namespace peertext
