/*
 * Wraps one platform socket handle in calls that report failure through their return value. Create
 * or Adopt puts a handle into mSocket, where a negative value means there is none, and Accept
 * passes a new connection to another object through Adopt. The raw receive and send forms call the
 * platform layer and log no would-block result; the NetBuffer forms hand them the buffer's storage
 * and add the received length afterwards. SetBlocking records the mode in mBlocking, which Connect
 * consults before it waits.
 */
#include "net/netsocket.h"

#include "baselib/console/console.h"
#include "net/netbuffer.h"
#include "net/network.h"
#include "platform/clock.h"

using platform::ClassifySocketError;
using platform::LastSocketError;

NetSocket::NetSocket() = default;

// Inside a destructor the virtual call resolves to this class's Close, so an override in a derived
// class does not run here.
NetSocket::~NetSocket() { Close(); }

bool NetSocket::Create(int type) {
  mType = type;
  if (type != kTcp && type != kUdp) return false;
  Close();
  mSocket = platform::SocketCreate(type == kTcp ? platform::SOCKET_STREAM : platform::SOCKET_DATAGRAM);
  if (mSocket < 0) {
    LogPrintf("NetSocket::Create socket with type %d returned INVALID_SOCKET", type);
    return false;
  }
  return true;
}

void NetSocket::Close() {
  if (mSocket >= 0) platform::SocketClose(mSocket);
  // Forgetting the handle makes a second Close do nothing; otherwise it could close a number the
  // system has since given to another socket.
  mSocket = -1;
}

// Ownership of the handle passes to this object, which closes it later.
void NetSocket::Adopt(int handle, int type) {
  Close();
  mSocket = handle;
  mType = type;
}

bool NetSocket::Bind(const NetAddress& address) {
  if (mSocket >= 0 && platform::SocketBind(mSocket, address.ToSocketAddress())) return true;
  LogPrintf("NetSocket::Bind - bind returned INVALID_SOCKET errorcode: %d", LastSocketError());
  return false;
}

bool NetSocket::Connect(const NetAddress& address, bool wait, int timeoutSeconds) {
  if (platform::SocketConnect(mSocket, address.ToSocketAddress()) != 0) {
    const int error = LastSocketError();
    const platform::SocketErrorKind kind = ClassifySocketError(error);
    // A non-blocking connect usually returns before the connection stands. These two kinds mean it
    // is under way; any other is a real failure.
    if (kind != platform::SOCKERR_INPROGRESS && kind != platform::SOCKERR_WOULDBLOCK) {
      LogPrintf("!NetSocket::Connect(): connect failed, error = %d\n", error);
      return false;
    }
  }
  if (mBlocking || !wait) return true;
  platform::SocketPollEntry entry{mSocket, platform::SOCKPOLL_OUT, 0};
  const int64_t timeoutMs = static_cast<int64_t>(timeoutSeconds > 0 ? timeoutSeconds : 0) * 1000;
  const int64_t deadline = platform::MonotonicTicks() + timeoutMs * (platform::kClockFrequency / 1000);
  int ready = 0;
  // A result of 0 ends the wait only when no whole millisecond is left, so an early return polls
  // again with the remaining time. A timeout of zero or less still gets one poll that does not
  // wait.
  for (;;) {
    const int64_t left = (deadline - platform::MonotonicTicks()) / (platform::kClockFrequency / 1000);
    ready = platform::SocketPoll(&entry, 1, static_cast<int>(left > 0 ? left : 0));
    if (ready != 0 || left <= 0) break;
  }
  if (ready < 0) {
    LogPrintf("!NetSocket::Connect(): select failed, error = %d\n", LastSocketError());
    return false;
  }
  if (ready == 0) {
    LogPrintf("!NetSocket::Connect(): time out\n");
    return false;
  }
  // Readiness alone does not prove success, since a refused connect also ends the wait. The
  // socket's pending error tells the two apart.
  const int pending = platform::SocketPendingError(mSocket);
  if ((entry.revents & (platform::SOCKPOLL_ERR | platform::SOCKPOLL_HUP)) != 0 || pending != 0) {
    LogPrintf("!NetSocket::Connect(): socket error set, error = %d\n", pending);
    return false;
  }
  return true;
}

bool NetSocket::Listen() {
  if (mSocket >= 0 && platform::SocketListen(mSocket)) return true;
  LogPrintf("NetSocket::Listen() - listen returned SOCKET_ERROR");
  return false;
}

bool NetSocket::Accept(NetSocket& target, NetAddress& peer) {
  platform::SocketAddress from;
  const int handle = mSocket >= 0 ? platform::SocketAccept(mSocket, &from) : -1;
  if (handle < 0) {
    LogPrintf("NetSocket::Accept - accept returned SOCKET_ERROR");
    return false;
  }
  // Adopt closes whatever target held before. When the accept fails, target and peer stay as they
  // were.
  target.Adopt(handle, mType);
  peer.SetFromSocketAddress(from);
  return true;
}

int NetSocket::ReceiveFrom(NetAddress& from, void* buffer, int size) {
  if (size < 0) return -1;
  platform::SocketAddress sender;
  // A datagram longer than the buffer is cut by the system: it counts as
  // one that does not fit.
  const long got = platform::SocketPeekDatagram(mSocket, buffer, static_cast<size_t>(size), &sender);
  if (got < 0) {
    const int error = LastSocketError();
    const platform::SocketErrorKind kind = ClassifySocketError(error);
    if (kind != platform::SOCKERR_WOULDBLOCK && kind != platform::SOCKERR_RESET)
      Net::Printf("NetSocket::ReceiveFrom(): socket error");
    return -1;
  }
  // The peek left the datagram queued, so a second read must remove it, or the next call would
  // meet it again. One that is too long is read into a single byte, and the system drops the rest:
  // with size 512 and got 600, one byte is read and the result is -1.
  char discard;
  platform::SocketReceiveFrom(mSocket, got > size ? &discard : buffer, got > size ? 1 : static_cast<size_t>(got),
                              &sender);
  if (got > size) return -1;
  from.SetFromSocketAddress(sender);
  return static_cast<int>(got);
}

int NetSocket::Receive(void* buffer, int size) {
  if (size < 0) return -1;
  const long got = platform::SocketReceive(mSocket, buffer, static_cast<size_t>(size));
  if (got < 0 || got > size) return -1;
  return static_cast<int>(got);
}

bool NetSocket::SendTo(const NetAddress& to, const void* data, int length) {
  const platform::SocketAddress address = to.ToSocketAddress();
  // A negative length becomes 0 here; cast directly to size_t it would turn into a huge count.
  const platform::SocketSlice slice{data, static_cast<size_t>(length > 0 ? length : 0)};
  if (platform::SocketSendGather(mSocket, &slice, 1, &address) >= 0) return true;
  const int error = LastSocketError();
  // The datagram has not been sent in this case and nothing here retries it, so true does not
  // prove that it left.
  if (ClassifySocketError(error) == platform::SOCKERR_WOULDBLOCK) return true;
  LogPrintf("NetSocket::SendTo(): socket error 0x%08x sending to %s", error, to.ToString());
  return false;
}

bool NetSocket::Send(const void* data, int length, int* sent) {
  if (sent != nullptr) *sent = 0;
  const long n = platform::SocketSend(mSocket, data, static_cast<size_t>(length > 0 ? length : 0));
  if (n >= 0) {
    // A stream socket may take fewer bytes than offered; of 1000 bytes it may accept 600, and the
    // caller has to send the remaining 400 itself.
    if (sent != nullptr) *sent = static_cast<int>(n);
    return true;
  }
  return ClassifySocketError(LastSocketError()) == platform::SOCKERR_WOULDBLOCK;
}

bool NetSocket::Send(const void* data, int length, bool* wouldBlock) {
  if (wouldBlock != nullptr) *wouldBlock = false;
  const long n = platform::SocketSend(mSocket, data, static_cast<size_t>(length > 0 ? length : 0));
  if (n >= 0) return true;
  if (ClassifySocketError(LastSocketError()) != platform::SOCKERR_WOULDBLOCK) return false;
  if (wouldBlock != nullptr) *wouldBlock = true;
  return true;
}

bool NetSocket::ReceiveFrom(NetAddress& from, NetBuffer& buffer) {
  buffer.Clear();
  const int got = ReceiveFrom(from, buffer.GetData(), buffer.GetCapacity());
  // An empty datagram gives 0 and counts as failure here, with the buffer left cleared.
  if (got < 1) return false;
  buffer.AddLength(got);
  return true;
}

bool NetSocket::Receive(NetBuffer& buffer) {
  buffer.Clear();
  const int got = Receive(buffer.GetData(), buffer.GetCapacity());
  // Unlike the datagram form, 0 is a success: true with an empty buffer is how the caller sees
  // that the peer closed.
  if (got < 0) return false;
  buffer.AddLength(got);
  return true;
}

bool NetSocket::ReceiveAppend(NetBuffer& buffer) {
  buffer.Compact();
  // The tail's start and size are taken after Compact, because compacting can change both.
  const int got = Receive(buffer.GetData() + buffer.GetLength(), buffer.GetFree());
  if (got < 0) return false;
  buffer.AddLength(got);
  return true;
}

bool NetSocket::SendTo(const NetAddress& to, const NetBuffer& buffer) {
  return SendTo(to, buffer.GetData(), buffer.GetLength());
}

bool NetSocket::Send(const NetBuffer& buffer) {
  // The cast picks the int* overload; a bare nullptr would fit bool* equally well and not compile.
  return Send(buffer.GetData(), buffer.GetLength(), static_cast<int*>(nullptr));
}

bool NetSocket::Send(const NetBuffer& buffer, bool* wouldBlock) {
  return Send(buffer.GetData(), buffer.GetLength(), wouldBlock);
}

int NetSocket::Poll(int timeoutMicroseconds) {
  if (mSocket < 0) return kException;
  platform::SocketPollEntry entry{mSocket, static_cast<short>(platform::SOCKPOLL_IN | platform::SOCKPOLL_OUT), 0};
  // Rounds up to whole milliseconds, so that a short wait does not become none: 1 gives 1 ms and
  // 1500 gives 2 ms.
  const int timeoutMs = timeoutMicroseconds > 0 ? (timeoutMicroseconds + 999) / 1000 : 0;
  const int ready = platform::SocketPoll(&entry, 1, timeoutMs);
  if (ready < 0) return kException;
  int bits = 0;
  // A hang-up counts as readable so that the caller goes on to receive and finds the end of the
  // stream.
  if (entry.revents & (platform::SOCKPOLL_IN | platform::SOCKPOLL_HUP)) bits |= kReadable;
  if (entry.revents & platform::SOCKPOLL_OUT) bits |= kWritable;
  if (entry.revents & platform::SOCKPOLL_ERR) bits |= kException;
  return bits;
}

bool NetSocket::SetBlocking(bool blocking) {
  if (mSocket < 0 || !platform::SocketSetNonBlocking(mSocket, !blocking)) return false;
  // Changed only after the platform accepted the mode, so that Connect does not act on one that
  // was refused.
  mBlocking = blocking;
  return true;
}

bool NetSocket::SetReuseAddress(bool reuse) {
  if (mSocket < 0 || !platform::SocketSetOption(mSocket, platform::SOCKOPT_REUSEADDR, reuse)) return false;
  mReuseAddress = reuse;
  return true;
}

bool NetSocket::EnableBroadcast() {
  return mSocket >= 0 && platform::SocketSetOption(mSocket, platform::SOCKOPT_BROADCAST, true);
}

bool NetSocket::DisableBroadcast() {
  return mSocket >= 0 && platform::SocketSetOption(mSocket, platform::SOCKOPT_BROADCAST, false);
}

bool NetSocket::GetLocalAddress(NetAddress& address) const {
  platform::SocketAddress local;
  if (mSocket < 0 || !platform::SocketLocalAddress(mSocket, local)) return false;
  address.SetFromSocketAddress(local);
  return true;
}
