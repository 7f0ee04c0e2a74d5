#pragma once
// One game of the server list as the game search found it.
#include <string>

#include "baselib/strings/blwstring.h"

struct ServerListEntry {
  std::string address;  // dotted IPv4 address
  BLWString serverName;
  int gameMode = 0;
  int ping = -1;  // milliseconds; -1 while the match runs
  bool password = false;
  BLWString players;
  BLWString nation;
  int playerCount = 0;
  int maxPlayers = 0;
  bool running = false;
};
