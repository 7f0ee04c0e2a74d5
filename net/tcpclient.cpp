#include "net/tcpclient.h"

#include "net/lockedpool.h"
#include "net/tcpchannel.h"
#include "net/tcpiothread.h"
#include "platform/event.h"
#include "platform/socket.h"

namespace {

class TcpClientImpl : public TcpClient, public TcpChannel {
 public:
  TcpClientImpl() = default;
  ~TcpClientImpl() override {
    mListener = nullptr;
    Disconnect();
  }

  bool Connect(const char* host, int port, TcpClientListener* listener, bool pings, uint32_t budget) override;
  void ClearListener() override { mListener = nullptr; }
  bool Send(const BitMessage* message) override { return mState == kConnected && TcpChannel::Send(message); }
  bool Poll() override;
  bool GetAddresses(ConnectionAddresses& addresses) const override {
    return mState != kIdle && TcpChannel::GetAddresses(addresses);
  }
  uint32_t GetBudget() const override { return TcpChannel::GetBudget(); }
  uint32_t GetQueuedBytes() const override { return TcpChannel::GetQueuedBytes(); }
  float GetRoundTrip() const override { return TcpChannel::GetRoundTrip(); }
  int GetState() const override { return mState; }
  void Close() override {
    if (mState != kIdle) TcpChannel::Close();
  }
  void Disconnect() override;

 protected:
  void Deliver(BitMessage* message, uint32_t sequence) override {
    if (mListener != nullptr) mListener->OnReceive(message, sequence);
  }
  void OnEnd(EndReason) override {
    mState = kIdle;
    if (mListener != nullptr) mListener->OnDisconnect();
  }
  void OnRetired() override {}

 private:
  // Completes a pending connect: false while it goes on or when it failed.
  bool FinishConnect();
  void EndThread();

  TcpIoThread mThread;
  platform::Event mPushed;
  int mState = kIdle;
  bool mPings = false;
  bool mThreadUsed = false;
  TcpClientListener* mListener = nullptr;
};

// Built before the program's entry.
LockedPool<TcpClientImpl> sClients("TCP clients", 1);

bool TcpClientImpl::Connect(const char* host, int port, TcpClientListener* listener, bool pings, uint32_t budget) {
  if (listener == nullptr || mState != kIdle) return false;
  if (host == nullptr || port < 0 || port > 65535) return false;
  uint32_t ip = 0;
  if (!platform::ParseIpv4(host, ip) && !platform::ResolveIpv4(host, ip)) return false;
  const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
  if (fd < 0) return false;
  platform::SocketSetNonBlocking(fd, true);
  if (platform::SocketConnect(fd, platform::SocketAddress{ip, static_cast<uint16_t>(port)}) != 0) {
    const platform::SocketErrorKind kind = platform::ClassifySocketError(platform::LastSocketError());
    if (kind != platform::SOCKERR_INPROGRESS && kind != platform::SOCKERR_WOULDBLOCK) {
      platform::SocketClose(fd);
      return false;
    }
  }
  if (!mThread.Start()) {
    platform::SocketClose(fd);
    return false;
  }
  mThreadUsed = true;
  mPings = pings;
  mListener = listener;
  Open(fd, &mThread, &mPushed, budget);
  mState = kConnecting;
  return true;
}

bool TcpClientImpl::FinishConnect() {
  platform::SocketPollEntry entry{GetSocket(), platform::SOCKPOLL_OUT, 0};
  const int ready = platform::SocketPoll(&entry, 1, 0);
  if (ready <= 0) return false;
  // A connect that failed shows as writable too: its error tells.
  if (platform::SocketPendingError(GetSocket()) != 0 ||
      (entry.revents & (platform::SOCKPOLL_ERR | platform::SOCKPOLL_HUP)) != 0) {
    Disconnect();
    if (mListener != nullptr) mListener->OnConnect(false);
    return false;
  }
  mState = kConnected;
  platform::SocketSetOption(GetSocket(), platform::SOCKOPT_NODELAY, true);
  RefreshAddresses();
  if (mListener != nullptr) mListener->OnConnect(true);
  StartReceive(mPings);
  return true;
}

bool TcpClientImpl::Poll() {
  if (mState == kIdle) return false;
  if (mState == kConnecting && !FinishConnect()) return false;
  return Drain();
}

void TcpClientImpl::Disconnect() {
  if (mState == kIdle) {
    EndThread();
    return;
  }
  const bool connected = mState == kConnected;
  TcpChannel::Close();
  if (connected) {
    // Every message still queued is delivered, then the end.
    while (Drain()) mPushed.Wait(50);
  }
  mState = kIdle;
  EndThread();
}

void TcpClientImpl::EndThread() {
  if (!mThreadUsed) return;
  mThread.Stop();
  mThreadUsed = false;
}

}  // namespace

TcpClient* CreateTcpClient() { return sClients.Acquire(); }

void ReleaseTcpClient(TcpClient* client) {
  if (client != nullptr) sClients.Release(static_cast<TcpClientImpl*>(client));
}
