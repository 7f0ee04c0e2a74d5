/*
 * Exchanges key/value messages over UDP, as queries and as answers to them. Send stamps a query
 * with an id and notes the time; Poll takes one waiting datagram and gives it to Handle. Handle
 * passes an answer to OnAnswer with the time since the last send, or passes a query to OnQuery and
 * sends back what the listener supplies. mQueryId and mLastSend link the two directions and
 * describe the latest send only. No lock guards them, so a socket belongs to one thread at a time.
 */
#include "net/udpbroadcastsocket.h"

#include <string>

#include "baselib/console/console.h"
#include "net/lockedpool.h"
#include "net/logburst.h"
#include "net/udpdatagram.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

class UdpSocketImpl : public UdpBroadcastSocket {
 public:
  UdpSocketImpl() {
    // Query ids from a generator of their own (range 0..32767), seeded from
    // the clock, so that they never disturb the game's sequence.
    mRandom = static_cast<uint32_t>(platform::ClockMilliseconds());
  }
  ~UdpSocketImpl() override { Close(); }

  bool Open(int port, UdpSocketListener* listener, bool acceptAnyId) override;
  bool OpenAnyPort(UdpSocketListener* listener, bool acceptAnyId) override;
  int GetPort() const override { return mOpen ? mPort : 0; }
  void Close() override;
  bool IsOpen() const override { return mOpen; }
  bool Send(int port, const KeyValueMessage* message, const char* address, bool keepId) override;
  bool Poll() override;
  uint16_t GetLastQueryId() const override { return mQueryId; }

 private:
  bool Bind(int port, bool reuse, UdpSocketListener* listener, bool acceptAnyId);
  bool SendDatagram(const platform::SocketAddress& to, uint16_t id, bool answer, const std::string& text);
  void Handle(const platform::SocketAddress& from, const uint8_t* data, size_t size);
  // A linear congruential step that wraps at 32 bits. The id comes from the upper half, since the
  // low bits of such a generator repeat quickly, and the mask keeps it to 15 bits. From a state of
  // 0 the next state is 2531011, which gives id 38.
  uint16_t NextId() {
    mRandom = mRandom * 214013u + 2531011u;
    return static_cast<uint16_t>((mRandom >> 16) & 0x7FFF);
  }

  int mFd = platform::kNoSocket;
  int mPort = 0;
  UdpSocketListener* mListener = nullptr;
  bool mOpen = false;
  uint16_t mQueryId = 0;
  int64_t mLastSend = 0;
  bool mAcceptAnyId = false;
  uint32_t mRandom = 0;
  LogBurst mBadDatagrams;
};

// Built before the program's entry.
LockedPool<UdpSocketImpl> sSockets("UDP sockets", 1);

bool UdpSocketImpl::Open(int port, UdpSocketListener* listener, bool acceptAnyId) {
  // Port 0 is refused here; a port chosen by the system is had through OpenAnyPort.
  if (listener == nullptr || port <= 0 || port > 65535) return false;
  return Bind(port, true, listener, acceptAnyId);
}

bool UdpSocketImpl::OpenAnyPort(UdpSocketListener* listener, bool acceptAnyId) {
  if (listener == nullptr) return false;
  return Bind(0, false, listener, acceptAnyId);
}

bool UdpSocketImpl::Bind(int port, bool reuse, UdpSocketListener* listener, bool acceptAnyId) {
  // On an open socket the call succeeds but changes nothing: the port, listener and id rule of the
  // first open stay. Close first to change them.
  if (mOpen) return true;
  mOpen = true;
  mAcceptAnyId = acceptAnyId;
  mFd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  platform::SocketAddress bound;
  // The steps run left to right and stop at the first failure. The options precede the bind
  // because address reuse has effect only if set by then; the local address follows it because a
  // bind to port 0 gets its number there.
  if (mFd < 0 || !platform::SocketSetOption(mFd, platform::SOCKOPT_BROADCAST, true) ||
      (reuse && !platform::SocketSetOption(mFd, platform::SOCKOPT_REUSEADDR, true)) ||
      !platform::SocketBind(mFd, platform::SocketAddress{0, static_cast<uint16_t>(port)}) ||
      !platform::SocketLocalAddress(mFd, bound) || !platform::SocketSetNonBlocking(mFd, true)) {
    platform::SocketClose(mFd);
    mFd = platform::kNoSocket;
    mOpen = false;
    return false;
  }
  // The members a failed open must not touch are set only from here on.
  mPort = bound.port;
  mListener = listener;
  return true;
}

void UdpSocketImpl::Close() {
  if (!mOpen) return;
  mOpen = false;
  platform::SocketClose(mFd);
  mFd = platform::kNoSocket;
}

bool UdpSocketImpl::SendDatagram(const platform::SocketAddress& to, uint16_t id, bool answer, const std::string& text) {
  uint8_t header[UdpDatagram::kHeaderBytes];
  UdpDatagram::WriteHeader(id, answer, static_cast<int>(text.size()), header);
  // The two slices leave as one datagram, so the header and text need not be copied together
  // first.
  const platform::SocketSlice slices[2] = {{header, sizeof header}, {text.data(), text.size()}};
  return platform::SocketSendGather(mFd, slices, 2, &to) >= 0;
}

bool UdpSocketImpl::Send(int port, const KeyValueMessage* message, const char* address, bool keepId) {
  if (!mOpen || port <= 0 || port > 65535 || message == nullptr) return false;
  std::string text;
  message->Format(text);
  if (text.empty() || text.size() >= static_cast<size_t>(UdpDatagram::kMaxPayload)) return false;
  // With keepId a query can be repeated, or sent to several addresses, under one id, so that
  // answers to any of these sends match. The send time below is renewed even so, and answers are
  // timed from the latest send.
  if (!keepId) mQueryId = NextId();
  mLastSend = platform::ClockTicks();
  const platform::SocketAddress to{UdpDatagram::Destination(address), static_cast<uint16_t>(port)};
  return SendDatagram(to, mQueryId, false, text);
}

bool UdpSocketImpl::Poll() {
  // One call handles at most one datagram, and true also means that none was waiting; a caller
  // with a backlog has to poll repeatedly.
  if (!mOpen) return false;
  // The header, the longest payload and one byte more, which tells a longer
  // datagram apart.
  uint8_t buffer[UdpDatagram::kHeaderBytes + UdpDatagram::kMaxPayload + 1];
  platform::SocketAddress from;
  // Peeking leaves the datagram queued while its sender and full length are learned; the receive
  // further down then removes it.
  const long size = platform::SocketPeekDatagram(mFd, buffer, sizeof buffer, &from);
  if (size < 0) {
    const platform::SocketErrorKind kind = platform::ClassifySocketError(platform::LastSocketError());
    if (kind == platform::SOCKERR_WOULDBLOCK || kind == platform::SOCKERR_INTERRUPTED) return true;
    // An error report of an earlier send (a port that refused it) is taken
    // and passed over; anything else is the socket's own failure.
    platform::SocketReceive(mFd, buffer, 1);
    return kind == platform::SOCKERR_RESET;
  }
  // Take the datagram off the socket; its real length is known.
  platform::SocketReceive(mFd, buffer, sizeof buffer);
  Handle(from, buffer, static_cast<size_t>(size));
  return true;
}

void UdpSocketImpl::Handle(const platform::SocketAddress& from, const uint8_t* data, size_t size) {
  const std::string sender = platform::Ipv4ToText(from.ip);
  // The reported size can exceed what the buffer holds, so reading stops at the buffer's end. The
  // one byte over the limit is kept, which lets Read see that the datagram is too long, while the
  // log line shows the full size.
  const size_t held = size < UdpDatagram::kHeaderBytes + UdpDatagram::kMaxPayload + 1
                          ? size
                          : UdpDatagram::kHeaderBytes + UdpDatagram::kMaxPayload + 1;
  UdpDatagram datagram;
  const UdpDatagram::Result result = UdpDatagram::Read(data, held, datagram);
  // A sender's malformed datagrams get one line a burst of each fault.
  int left = 0;
  if (result != UdpDatagram::kOk) {
    if (mBadDatagrams.Allow(sender + " " + UdpDatagram::Describe(result), platform::ClockSeconds(), left))
      LogPrintf("?Net: a datagram of %zu bytes from %s:%u %s; ignored%s", size, sender.c_str(), from.port,
                UdpDatagram::Describe(result), LogBurst::LeftOut(left).c_str());
    return;
  }
  // The message is released on every path below, so a listener may use it only during the
  // callback.
  KeyValueMessage* message = CreateKeyValueMessage();
  if (message == nullptr) return;
  if (!message->Parse(datagram.text)) {
    if (mBadDatagrams.Allow(sender + " text", platform::ClockSeconds(), left))
      LogPrintf("?Net: the datagram from %s:%u holds no key/value text; ignored%s", sender.c_str(), from.port,
                LogBurst::LeftOut(left).c_str());
    ReleaseKeyValueMessage(message);
    return;
  }
  if (datagram.answer) {
    // The id is not used up by a match: a broadcast query can bring answers from many hosts, and
    // each is delivered. Other ids are dropped without a log line unless the socket was opened to
    // accept any.
    if (datagram.id == mQueryId || mAcceptAnyId) {
      // The division is done in double, and only the short result becomes a float. For an answer
      // accepted under another id, the time still counts from this socket's last send.
      const float seconds = static_cast<float>(static_cast<double>(platform::ClockTicks() - mLastSend) /
                                               static_cast<double>(platform::ClockFrequency()));
      mListener->OnAnswer(sender.c_str(), message, seconds);
    }
    ReleaseKeyValueMessage(message);
    return;
  }
  std::vector<KeyValueMessage*> answers;
  mListener->OnQuery(sender.c_str(), message, answers);
  // Answers the listener adds become this function's to release. They are taken from the back, so
  // A and B added in that order go out as B, then A. One that formats to nothing or is too long is
  // not sent but is released all the same.
  while (!answers.empty()) {
    KeyValueMessage* answer = answers.back();
    answers.pop_back();
    if (answer == nullptr) continue;
    std::string text;
    answer->Format(text);
    if (!text.empty() && text.size() <= static_cast<size_t>(UdpDatagram::kMaxPayload))
      SendDatagram(from, datagram.id, true, text);
    ReleaseKeyValueMessage(answer);
  }
  ReleaseKeyValueMessage(message);
}

}  // namespace

UdpBroadcastSocket* CreateUdpSocket() { return sSockets.Acquire(); }

void ReleaseUdpSocket(UdpBroadcastSocket* socket) {
  if (socket != nullptr) sSockets.Release(static_cast<UdpSocketImpl*>(socket));
}
