#pragma once
// TcpClient: one TCP connection to a server, with its own I/O thread. The
// main thread polls: the connect completes, received messages are delivered
// and the end is reported inside Poll (or Disconnect).
//
// Objects come from a pool: CreateTcpClient and ReleaseTcpClient (which does
// not disconnect: call Disconnect first).
#include <cstdint>

#include "net/tcpconnection.h"

class TcpClientListener {
 public:
  virtual ~TcpClientListener() = default;
  virtual void OnConnect(bool success) = 0;
  // The message is deleted after the call.
  virtual void OnReceive(BitMessage* message, uint32_t sequence) = 0;
  virtual void OnDisconnect() = 0;
};

class TcpClient {
 public:
  enum State { kIdle = 0, kConnecting = 1, kConnected = 2 };

  virtual ~TcpClient() = default;

  // Begins a connect to the host and starts the I/O thread; false without a
  // listener, when not idle or when a socket call fails. A name is looked up
  // on a thread of its own: a name that is not found ends in OnConnect(false)
  // from Poll. A budget of 0 is the default.
  virtual bool Connect(const char* host, int port, TcpClientListener* listener, bool pings, uint32_t budget) = 0;
  // No further callbacks.
  virtual void ClearListener() = 0;
  // Only while connected: as TcpConnection::Send.
  virtual bool Send(const BitMessage* message) = 0;
  // Completes a pending connect, then delivers what was received; false
  // while nothing is connected.
  virtual bool Poll() = 0;
  virtual bool GetAddresses(ConnectionAddresses& addresses) const = 0;
  virtual uint32_t GetBudget() const = 0;
  virtual uint32_t GetQueuedBytes() const = 0;
  virtual float GetRoundTrip() const = 0;
  virtual int GetState() const = 0;
  // Closes after the frames sent before; the end comes through Poll.
  virtual void Close() = 0;
  // Closes, delivers what is still queued, reports the end once and ends the
  // I/O thread.
  virtual void Disconnect() = 0;
};

// Null when the pool is exhausted.
TcpClient* CreateTcpClient();
void ReleaseTcpClient(TcpClient* client);
