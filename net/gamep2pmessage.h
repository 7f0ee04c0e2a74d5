#pragma once
// GameP2PMessage: one complete peer-to-peer message as it is handed on: the
// payload (valid until its connection reads the next message), the channel
// code (0 control; towards the application already the application channel,
// code - 1), the type, and the connection or, towards the application, its
// link.
#include <cstdint>

class GameP2PConnection;
class GameP2PLink;

struct GameP2PMessage {
  const uint8_t* data = nullptr;
  int size = 0;
  int channel = 0;
  int type = 0;
  GameP2PConnection* connection = nullptr;
  GameP2PLink* link = nullptr;
};
