#pragma once
// TcpConnection: one connection that a TcpServer accepted, seen by the user
// of the server. Listener callbacks arrive on the main thread inside the
// server's Poll.
#include <cstdint>
#include <string>

#include "net/bitmessage.h"

class TcpServer;

// The two ends of a connection: dotted address and host-order port.
struct ConnectionAddresses {
  std::string localAddress;
  uint16_t localPort = 0;
  std::string peerAddress;
  uint16_t peerPort = 0;
};

class TcpConnectionListener {
 public:
  virtual ~TcpConnectionListener() = default;
  // The message is deleted after the call; keep a copy, never the message.
  virtual void OnReceive(BitMessage* message, uint32_t sequence) = 0;
};

class TcpConnection {
 public:
  // The send budget a connection starts with when none is given.
  static constexpr uint32_t kDefaultBudget = 524288;

  virtual ~TcpConnection() = default;

  // False without a listener; else stores it and the budget (0: the default).
  virtual bool Attach(TcpConnectionListener* listener, uint32_t budget) = 0;
  virtual uint64_t GetId() const = 0;
  virtual TcpServer* GetServer() const = 0;
  // False for null, an empty message or a closed socket; else a copy of the
  // message goes to the I/O thread.
  virtual bool Send(const BitMessage* message) = 0;
  virtual bool GetAddresses(ConnectionAddresses& addresses) const = 0;
  // Scaled with the round-trip time while pings run.
  virtual uint32_t GetBudget() const = 0;
  // Bytes handed to the socket whose send has not completed.
  virtual uint32_t GetQueuedBytes() const = 0;
  // Seconds of the last ping's round trip, 0 before the first.
  virtual float GetRoundTrip() const = 0;
  // Closes after the frames sent before; the end comes through the server
  // listener's OnDisconnect.
  virtual void Close() = 0;
};
