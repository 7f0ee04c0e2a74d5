#include "net/tcpclient.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "net/lockedpool.h"
#include "net/tcpchannel.h"
#include "net/tcpiothread.h"
#include "platform/event.h"
#include "platform/socket.h"

namespace {

// A name looked up on a thread of its own, so that a slow name service never holds the main
// thread; the thread only touches this record.
struct NameLookup {
  std::string name;
  std::atomic<bool> done{false};
  bool found = false;
  uint32_t ip = 0;
};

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
    if (mLookup != nullptr)
      Disconnect();
    else if (mState != kIdle)
      TcpChannel::Close();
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
  // Starts the connect to the address: false when a socket call fails.
  bool StartConnect(uint32_t ip);
  // Completes a pending connect: false while it goes on or when it failed.
  bool FinishConnect();
  // Completes a pending name lookup and starts the connect: false while it goes on or when it failed.
  bool FinishLookup();
  void EndLookup();
  void EndThread();

  TcpIoThread mThread;
  platform::Event mPushed;
  int mState = kIdle;
  bool mPings = false;
  bool mThreadUsed = false;
  TcpClientListener* mListener = nullptr;
  int mPort = 0;
  uint32_t mBudget = 0;
  std::shared_ptr<NameLookup> mLookup;  // while a name is looked up
  std::thread mLookupThread;
};

// Built before the program's entry.
LockedPool<TcpClientImpl> sClients("TCP clients", 1);

bool TcpClientImpl::Connect(const char* host, int port, TcpClientListener* listener, bool pings, uint32_t budget) {
  if (listener == nullptr || mState != kIdle) return false;
  if (host == nullptr || *host == '\0' || port < 0 || port > 65535) return false;
  mPings = pings;
  mListener = listener;
  mPort = port;
  mBudget = budget;
  uint32_t ip = 0;
  if (platform::ParseIpv4(host, ip)) {
    if (!StartConnect(ip)) return false;
    mState = kConnecting;
    return true;
  }
  // A name: its outcome comes through Poll.
  mLookup = std::make_shared<NameLookup>();
  mLookup->name = host;
  std::shared_ptr<NameLookup> lookup = mLookup;
  mLookupThread = std::thread([lookup] {
    lookup->found = platform::ResolveIpv4(lookup->name.c_str(), lookup->ip);
    lookup->done.store(true);
  });
  mState = kConnecting;
  return true;
}

bool TcpClientImpl::StartConnect(uint32_t ip) {
  const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
  if (fd < 0) return false;
  platform::SocketSetNonBlocking(fd, true);
  if (platform::SocketConnect(fd, platform::SocketAddress{ip, static_cast<uint16_t>(mPort)}) != 0) {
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
  Open(fd, &mThread, &mPushed, mBudget);
  return true;
}

bool TcpClientImpl::FinishLookup() {
  if (!mLookup->done.load()) return false;
  const bool found = mLookup->found;
  const uint32_t ip = mLookup->ip;
  EndLookup();
  if (!found || !StartConnect(ip)) {
    mState = kIdle;
    if (mListener != nullptr) mListener->OnConnect(false);
    return false;
  }
  return true;
}

void TcpClientImpl::EndLookup() {
  if (mLookupThread.joinable()) mLookupThread.join();
  mLookup.reset();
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
  if (mLookup != nullptr && !FinishLookup()) return false;
  if (mState == kConnecting && !FinishConnect()) return false;
  return Drain();
}

void TcpClientImpl::Disconnect() {
  if (mLookup != nullptr) {
    // Nothing was opened yet: the lookup ends unheard.
    EndLookup();
    mState = kIdle;
  }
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
