#pragma once
// A game session for the links' tests: the mode and player counts the host
// link asks for, and a record of every callback. A refusal batch is the text
// id written as a text; data batches are texts too.
#include <string>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blstring.h"
#include "net/mpgamelistener.h"

namespace nettest {

class FakeGame : public MPGameListener {
 public:
  int GetGameMode() const override { return mode; }
  int GetNumPlayers() const override { return players; }
  int GetMaxPlayers() const override { return maxPlayers; }
  void OnClientConnected(int slot) override {
    ++players;
    events.push_back("connected " + std::to_string(slot));
  }
  void OnClientDisconnected(int slot) override {
    --players;
    events.push_back("disconnected " + std::to_string(slot));
  }
  void OnClientData(int player, MemoryArchive& archive) override {
    events.push_back("data " + std::to_string(player) + " " + ReadText(archive));
  }
  void WriteDisconnectionReason(const char* textId, MemoryArchive& archive) override {
    archive.Write(BLString(textId));
  }
  void OnConnectedToServer(bool success) override { events.push_back(success ? "connect ok" : "connect failed"); }
  void OnServerData(MemoryArchive& archive) override { events.push_back("data " + ReadText(archive)); }
  void OnServerConnectionLost() override { events.push_back("lost"); }

  static std::string ReadText(MemoryArchive& archive) {
    BLString text;
    if (archive.Read(text) == 0) return "<unreadable>";
    return text.c_str();
  }
  static void WriteText(MemoryArchive& archive, const char* text) { archive.Write(BLString(text)); }

  bool Saw(const std::string& event) const {
    for (const auto& e : events)
      if (e == event) return true;
    return false;
  }

  int mode = 7;
  int players = 1;  // the host
  int maxPlayers = 4;
  std::vector<std::string> events;
};

}  // namespace nettest
