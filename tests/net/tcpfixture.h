#pragma once
// Listeners that record what a TCP server and its clients see, and a loop
// that polls them until a condition holds (at most a few seconds of real
// time), for the transport's tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "net/bitmessage.h"
#include "net/tcpclient.h"
#include "net/tcpserver.h"
#include "platform/clock.h"

namespace nettest {

// The bytes of a message, the last one holding its final bits high.
inline std::vector<uint8_t> BytesOf(const BitMessage& message) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < (message.GetLength() + 7) / 8; ++i) bytes.push_back(message.GetByte(i));
  return bytes;
}

struct Received {
  std::vector<uint8_t> bytes;
  int bits = 0;
  uint32_t sequence = 0;
};

class ConnectionRecorder : public TcpConnectionListener {
 public:
  void OnReceive(BitMessage* message, uint32_t sequence) override {
    received.push_back({BytesOf(*message), message->GetLength(), sequence});
  }
  std::vector<Received> received;
};

class ServerRecorder : public TcpServerListener {
 public:
  // With attach set, every accepted connection gets a recorder of its own.
  explicit ServerRecorder(bool attach = true) : mAttach(attach) {}
  void OnAccept(TcpConnection* connection) override {
    accepted.push_back(connection);
    live.push_back(connection);
    recorders.push_back(std::make_unique<ConnectionRecorder>());
    if (mAttach) connection->Attach(recorders.back().get(), 0);
  }
  void OnDisconnect(TcpConnection* connection) override {
    ++disconnects;
    for (size_t i = 0; i < live.size(); ++i)
      if (live[i] == connection) live.erase(live.begin() + static_cast<long>(i));
  }
  // The recorder of the n-th accepted connection.
  ConnectionRecorder& Of(size_t n) { return *recorders[n]; }

  std::vector<TcpConnection*> accepted;  // may hold released ones
  std::vector<TcpConnection*> live;
  std::vector<std::unique_ptr<ConnectionRecorder>> recorders;
  int disconnects = 0;

 private:
  bool mAttach;
};

class ClientRecorder : public TcpClientListener {
 public:
  void OnConnect(bool success) override { connects.push_back(success); }
  void OnReceive(BitMessage* message, uint32_t sequence) override {
    received.push_back({BytesOf(*message), message->GetLength(), sequence});
  }
  void OnDisconnect() override { ++disconnects; }
  std::vector<bool> connects;
  std::vector<Received> received;
  int disconnects = 0;
};

// Polls the server and the clients until done() holds; false after the
// time limit.
inline bool PollUntil(TcpServer* server, const std::vector<TcpClient*>& clients, const std::function<bool()>& done,
                      int limitMs = 5000) {
  const int64_t end = platform::MonotonicTicks() + int64_t{limitMs} * 1000000;
  while (!done()) {
    if (platform::MonotonicTicks() > end) return false;
    if (server != nullptr) server->Poll();
    for (TcpClient* client : clients) client->Poll();
    platform::SleepMilliseconds(1);
  }
  return true;
}

// A message of count bytes of a pattern.
inline BitMessage MessageOf(int count, uint8_t seed) {
  BitMessage message;
  for (int i = 0; i < count; ++i) message.WriteBits(static_cast<uint8_t>(seed + i * 7), 8);
  return message;
}

}  // namespace nettest
