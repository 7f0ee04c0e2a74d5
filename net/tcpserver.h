#pragma once
// TcpServer: listens on a port and accepts TCP connections; one I/O thread
// sends, receives and closes for all of its connections, while the main
// thread polls: every listener callback runs inside Poll or Stop.
//
// Objects come from a pool: CreateTcpServer and ReleaseTcpServer (which does
// not stop: call Stop first).
#include <string>

#include "net/tcpconnection.h"

class TcpServerListener {
 public:
  virtual ~TcpServerListener() = default;
  virtual void OnAccept(TcpConnection* connection) = 0;
  // The connection has ended; it is released after the call.
  virtual void OnDisconnect(TcpConnection* connection) = 0;
};

class TcpServer {
 public:
  virtual ~TcpServer() = default;

  // Listens on the port on every local address (0: a free port, see
  // GetPort) and starts the I/O thread. With pings set, every connection
  // keeps a ping exchange running; a maximum of 0 accepts without limit. True
  // at once when started; false without a listener or when a socket call
  // fails (GetStartError tells why).
  virtual bool Start(int port, TcpServerListener* listener, bool pings, int maxConnections) = 0;
  // Accepts at most one new connection, then delivers what every connection
  // received; false when the readiness test or the accept fails.
  virtual bool Poll() = 0;
  // Closes everything, reports each connection's end and ends the I/O thread.
  virtual void Stop() = 0;
  virtual bool IsStarted() const = 0;
  // The port listened on.
  virtual int GetPort() const = 0;
  virtual int GetConnectionCount() const = 0;
  virtual const std::string& GetStartError() const = 0;
};

// Null when the pool is exhausted.
TcpServer* CreateTcpServer();
void ReleaseTcpServer(TcpServer* server);
