#pragma once
// A client of a test's own for a host program: it connects, counts the batches that come and
// notes the end; and the malformed first batches such a client sends, with the reason the host
// gives when it drops it.
#include <cmath>
#include <functional>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mpfield.h"
#include "multiplayer/mpmatchflowevents.h"
#include "net/mpgamelistener.h"

class RawClient : public MPGameListener {
 public:
  int GetGameMode() const override { return 8; }
  int GetNumPlayers() const override { return 1; }
  int GetMaxPlayers() const override { return 4; }
  void OnClientConnected(int) override {}
  void OnClientDisconnected(int) override {}
  void OnClientData(int, MemoryArchive&) override {}
  void WriteDisconnectionReason(const char*, MemoryArchive&) override {}
  void OnConnectedToServer(bool success) override {
    connected = success;
    failed = !success;
  }
  void OnServerData(MemoryArchive&) override { ++batches; }
  void OnServerConnectionLost() override { lost = true; }
  bool connected = false, failed = false, lost = false;
  int batches = 0;
};

struct MalformedBatch {
  const char* name;
  int type;
  const char* reason;
  std::function<void(MemoryArchive&)> write;
};

// What a slot without an admitted hello can send wrong.
inline std::vector<MalformedBatch> MalformedFirstBatches() {
  return {
      {"unknown type id", 101, "is unknown", [](MemoryArchive& b) { b.Write(101); }},
      {"an event before the hello", MPReportChatEvent::kType, "came before an admitted hello",
       [](MemoryArchive& b) {
         b.Write(MPReportChatEvent::kType);
         mpfield::WriteWide(b, BLWString(u"\x01system"));
       }},
      {"a cut hello", MPHelloEvent::kType, "could not be read",
       [](MemoryArchive& b) {
         b.Write(MPHelloEvent::kType);
         b.Write(3u);
       }},
      {"a name longer than the bits left", MPHelloEvent::kType, "could not be read",
       [](MemoryArchive& b) {
         b.Write(MPHelloEvent::kType);
         b.Write(100000u);
         b.Write(static_cast<unsigned short>('x'));
       }},
      {"a ping answer that is no number", MPAckPingEvent::kType, "could not be read",
       [](MemoryArchive& b) {
         b.Write(MPAckPingEvent::kType);
         mpfield::WriteDouble(b, std::nan(""));
       }},
  };
}
