/*
 * Accepts TCP connections and carries each one from accept to release. Poll takes in a new
 * connection if one waits, then drains the open ones; a connection whose Drain returns false is
 * reported to the listener, erased from mConnections and retired, and OnRetired hands it back to
 * its pool. The connections share one I/O thread and one event, mPushed, on which Stop waits
 * between its drains. No lock guards mConnections, so Poll and Stop belong on the same thread.
 */
#include "net/tcpserver.h"

#include <map>
#include <vector>

#include "net/lockedpool.h"
#include "net/tcpchannel.h"
#include "net/tcpiothread.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/socket.h"

namespace {

class TcpServerImpl;

// A connection that the server accepted.
class ServerConnection : public TcpConnection, public TcpChannel {
 public:
  ServerConnection(TcpServerImpl* server, uint64_t id) : mServer(server), mId(id) {}

  bool Attach(TcpConnectionListener* listener, uint32_t budget) override {
    if (listener == nullptr) return false;
    mListener = listener;
    SetBudget(budget);
    return true;
  }
  uint64_t GetId() const override { return mId; }
  TcpServer* GetServer() const override;
  bool Send(const BitMessage* message) override { return TcpChannel::Send(message); }
  bool GetAddresses(ConnectionAddresses& addresses) const override { return TcpChannel::GetAddresses(addresses); }
  uint32_t GetBudget() const override { return TcpChannel::GetBudget(); }
  uint32_t GetQueuedBytes() const override { return TcpChannel::GetQueuedBytes(); }
  float GetRoundTrip() const override { return TcpChannel::GetRoundTrip(); }
  void Close() override { TcpChannel::Close(); }

 protected:
  // A connection that was never attached (a refused one) delivers nothing.
  void Deliver(BitMessage* message, uint32_t sequence) override {
    if (mListener != nullptr) mListener->OnReceive(message, sequence);
  }
  // Nothing to do here: the server learns of the end when Drain returns false in DrainAll.
  void OnEnd(EndReason) override {}
  void OnRetired() override;

 private:
  TcpServerImpl* mServer;
  uint64_t mId;
  TcpConnectionListener* mListener = nullptr;
};

class TcpServerImpl : public TcpServer {
 public:
  TcpServerImpl() = default;
  // Destroying a started server still calls OnDisconnect for its open connections, so the listener
  // must outlive it or Stop must come first.
  ~TcpServerImpl() override { Stop(); }

  bool Start(int port, TcpServerListener* listener, bool pings, int maxConnections) override;
  bool Poll() override;
  void Stop() override;
  bool IsStarted() const override { return mStarted; }
  int GetPort() const override { return mPort; }
  int GetConnectionCount() const override { return static_cast<int>(mConnections.size()); }
  const std::string& GetStartError() const override { return mStartError; }

 private:
  bool Fail(const char* call);
  void Accept();
  // Drains every connection; those that ended are reported and retired.
  void DrainAll();

  TcpIoThread mThread;
  platform::Event mPushed;
  int mListenFd = platform::kNoSocket;
  std::map<uint64_t, ServerConnection*> mConnections;
  int mMaxConnections = 0;
  TcpServerListener* mListener = nullptr;
  bool mStarted = false;
  bool mPings = false;
  int mPort = 0;
  uint64_t mLastId = 0;
  std::string mStartError;
};

// Built before the program's entry.
LockedPool<ServerConnection> sConnections("server-side connections", 1);
LockedPool<TcpServerImpl> sServers("TCP servers", 1);

TcpServer* ServerConnection::GetServer() const { return mServer; }

// The pool may hand the object out again from here on, so nothing may touch the connection after
// this call.
void ServerConnection::OnRetired() { sConnections.Release(this); }

bool TcpServerImpl::Fail(const char* call) {
  // The error text is taken before the close, because closing is a system call of its own and can
  // replace the last error.
  mStartError = std::string(call) + ": " + platform::SocketErrorText(platform::LastSocketError());
  platform::SocketClose(mListenFd);
  mListenFd = platform::kNoSocket;
  mStarted = false;
  return false;
}

bool TcpServerImpl::Start(int port, TcpServerListener* listener, bool pings, int maxConnections) {
  if (listener == nullptr) return false;
  if (mStarted) return true;
  mPings = pings;
  mStarted = true;
  mStartError.clear();
  if (port < 0 || port > 65535) {
    mStartError = "port " + std::to_string(port) + " is out of range";
    mStarted = false;
    return false;
  }
  mListenFd = platform::SocketCreate(platform::SOCKET_STREAM);
  if (mListenFd < 0) return Fail("socket");
  // A port that served connections a moment ago (TIME_WAIT) can be taken
  // again at once; a second listener on it is still refused.
  platform::SocketSetOption(mListenFd, platform::SOCKOPT_REUSEADDR, true);
  if (!platform::SocketBind(mListenFd, platform::SocketAddress{0, static_cast<uint16_t>(port)})) return Fail("bind");
  if (!platform::SocketListen(mListenFd)) return Fail("listen");
  if (!platform::SocketSetNonBlocking(mListenFd, true)) return Fail("fcntl");
  platform::SocketAddress bound;
  // With port 0 the system picks the port, so the bound address is asked for; the requested number
  // is used only when that query fails.
  mPort = platform::SocketLocalAddress(mListenFd, bound) ? bound.port : port;
  // The thread starts last, so the failures before it have only the listening socket to undo.
  if (!mThread.Start()) {
    mStartError = "the I/O thread did not start";
    platform::SocketClose(mListenFd);
    mListenFd = platform::kNoSocket;
    mStarted = false;
    return false;
  }
  mListener = listener;
  mMaxConnections = maxConnections;
  return true;
}

void TcpServerImpl::Accept() {
  platform::SocketAddress peer;
  const int fd = platform::SocketAccept(mListenFd, &peer);
  if (fd < 0) return;
  platform::SocketSetOption(fd, platform::SOCKOPT_NODELAY, true);
  platform::SocketSetOption(fd, platform::SOCKOPT_KEEPALIVE, true);
  platform::SocketSetNonBlocking(fd, true);
  // Ids follow the clock and stay unique even when it stands still.
  uint64_t id = static_cast<uint64_t>(platform::ClockTicks());
  // If the last id was 700 and the clock reads 700 again, or has gone back to 650, the new id is
  // 701. Ids thus only grow, and the map walks the connections in the order they were accepted.
  if (id <= mLastId) id = mLastId + 1;
  mLastId = id;
  ServerConnection* connection = sConnections.Acquire(this, id);
  // With no object to be had, the peer sees its connection opened and then closed, and the
  // listener hears nothing of it.
  if (connection == nullptr) {
    platform::SocketClose(fd);
    return;
  }
  // The order matters: the channel needs its socket before the listener sees it, and OnAccept is
  // where the listener can call Attach. Receiving starts after that, so the first message finds a
  // listener. The budget of 0 stands until Attach sets another.
  connection->Open(fd, &mThread, &mPushed, 0);
  mConnections[id] = connection;
  mListener->OnAccept(connection);
  connection->StartReceive(mPings);
}

bool TcpServerImpl::Poll() {
  if (!mStarted) return false;
  // At the maximum the accept is skipped but draining goes on. With a maximum of 2 and 2 open
  // connections, a third peer waits in the system's listen queue until DrainAll has erased one.
  if (mMaxConnections == 0 || static_cast<int>(mConnections.size()) < mMaxConnections) {
    platform::SocketPollEntry entry{mListenFd, platform::SOCKPOLL_IN, 0};
    const int ready = platform::SocketPoll(&entry, 1, 0);
    if (ready < 0) return false;
    if (ready > 0 && (entry.revents & platform::SOCKPOLL_IN)) {
      // Accept returns nothing, so an unchanged count is the sign that no connection was added.
      const size_t before = mConnections.size();
      Accept();
      if (mConnections.size() == before) {
        const platform::SocketErrorKind kind = platform::ClassifySocketError(platform::LastSocketError());
        // A connection that went away before it was taken is no failure.
        if (kind != platform::SOCKERR_WOULDBLOCK && kind != platform::SOCKERR_INTERRUPTED &&
            kind != platform::SOCKERR_RESET && kind != platform::SOCKERR_NONE)
          return false;
      }
    }
  }
  DrainAll();
  return true;
}

void TcpServerImpl::DrainAll() {
  // Ids are copied first because the loop erases from the map and listener callbacks run in
  // between; looking each id up again skips a connection that has gone meanwhile.
  std::vector<uint64_t> ids;
  ids.reserve(mConnections.size());
  for (const auto& entry : mConnections) ids.push_back(entry.first);
  for (uint64_t id : ids) {
    const auto found = mConnections.find(id);
    if (found == mConnections.end()) continue;
    ServerConnection* connection = found->second;
    if (connection->Drain()) continue;
    // The listener gets the connection while it is still whole. The map entry goes before Retire,
    // so the map never holds a pointer to a retired object.
    mListener->OnDisconnect(connection);
    mConnections.erase(id);
    connection->Retire();
  }
}

void TcpServerImpl::Stop() {
  if (!mStarted) return;
  // Cleared before any callback runs, so a Poll or Stop called from the listener returns at once
  // instead of entering the drain again.
  mStarted = false;
  platform::SocketClose(mListenFd);
  mListenFd = platform::kNoSocket;
  for (const auto& entry : mConnections) entry.second->Close();
  // Close only begins the end of a connection; the loop goes on until each has drained its last
  // messages and been reported. The I/O thread must still run meanwhile, which is why it is
  // stopped last.
  while (!mConnections.empty()) {
    DrainAll();
    if (!mConnections.empty()) mPushed.Wait(50);
  }
  mThread.Stop();
}

}  // namespace

TcpServer* CreateTcpServer() { return sServers.Acquire(); }

// The cast holds because CreateTcpServer hands out objects of this one class; another TcpServer
// implementation must not be passed in.
void ReleaseTcpServer(TcpServer* server) {
  if (server != nullptr) sServers.Release(static_cast<TcpServerImpl*>(server));
}
