#pragma once
// A plain socket for the transport's tests, and the frame header they write
// by hand.
#include <sys/socket.h>

#include <cstdint>
#include <vector>

#include "net/tcpframereader.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace nettest {

// A plain socket of the test: a listener that never accepts, or one end of a
// connection read and written byte by byte.
struct RawSocket {
  RawSocket() = default;
  ~RawSocket() { platform::SocketClose(fd); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool Listen(int backlog) {
    fd = platform::SocketCreate(platform::SOCKET_STREAM);
    if (!platform::SocketBind(fd, platform::SocketAddress{0x7F000001, 0})) return false;
    if (::listen(fd, backlog) != 0) return false;
    platform::SocketAddress bound;
    platform::SocketLocalAddress(fd, bound);
    port = bound.port;
    return true;
  }
  // With receiveBytes set, the socket's receive buffer is that small, so
  // that what the peer writes and nobody reads soon stops at the peer.
  bool Connect(int to, int receiveBytes = 0) {
    fd = platform::SocketCreate(platform::SOCKET_STREAM);
    if (receiveBytes > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes);
    return platform::SocketConnect(fd, platform::SocketAddress{0x7F000001, static_cast<uint16_t>(to)}) == 0;
  }
  int Accept() { return platform::SocketAccept(fd, nullptr); }
  void Send(const std::vector<uint8_t>& bytes) { platform::SocketSend(fd, bytes.data(), bytes.size()); }
  // Writes what the socket takes at once (it turns non-blocking): the bytes
  // taken, 0 when it takes none; -1 once the connection has ended.
  long Offer(const uint8_t* data, size_t length) {
    platform::SocketSetNonBlocking(fd, true);
    const long sent = platform::SocketSend(fd, data, length);
    if (sent >= 0) return sent;
    const platform::SocketErrorKind kind = platform::ClassifySocketError(platform::LastSocketError());
    return kind == platform::SOCKERR_WOULDBLOCK || kind == platform::SOCKERR_INTERRUPTED ? 0 : -1;
  }
  // Reads exactly count bytes (at most a few seconds).
  static std::vector<uint8_t> Read(int from, size_t count) {
    std::vector<uint8_t> bytes;
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (bytes.size() < count && platform::MonotonicTicks() < end) {
      platform::SocketPollEntry entry{from, platform::SOCKPOLL_IN, 0};
      if (platform::SocketPoll(&entry, 1, 50) <= 0) continue;
      uint8_t buffer[4096];
      const size_t want = count - bytes.size() < sizeof buffer ? count - bytes.size() : sizeof buffer;
      const long got = platform::SocketReceive(from, buffer, want);
      if (got <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
  }
  // True when the peer has closed (a read of 0 within a few seconds).
  static bool SeesEnd(int from) {
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (platform::MonotonicTicks() < end) {
      platform::SocketPollEntry entry{from, platform::SOCKPOLL_IN, 0};
      if (platform::SocketPoll(&entry, 1, 50) <= 0) continue;
      uint8_t buffer[4096];
      const long got = platform::SocketReceive(from, buffer, sizeof buffer);
      if (got <= 0) return true;
    }
    return false;
  }
  int fd = -1;
  int port = 0;
};

inline std::vector<uint8_t> Header(uint32_t sequence, uint32_t bits) {
  std::vector<uint8_t> bytes(8);
  TcpFrameReader::WriteHeader(sequence, bits, bytes.data());
  return bytes;
}

}  // namespace nettest
