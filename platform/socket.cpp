#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

static_assert(SOCKPOLL_IN == POLLIN && SOCKPOLL_OUT == POLLOUT && SOCKPOLL_ERR == POLLERR && SOCKPOLL_HUP == POLLHUP);
static_assert(sizeof(SocketPollEntry) == sizeof(pollfd));

namespace {

// Gather calls take at most this many pieces at once (the system allows 1024).
constexpr int kMaxSlices = 256;

sockaddr_in ToSockaddr(const SocketAddress& address) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(address.port);
  out.sin_addr.s_addr = htonl(address.ip);
  return out;
}

void FromSockaddr(const sockaddr_in& in, SocketAddress* out) {
  if (out == nullptr) return;
  out->ip = ntohl(in.sin_addr.s_addr);
  out->port = ntohs(in.sin_port);
}

// The system's interface flags in our values.
unsigned InterfaceFlags(unsigned system) {
  unsigned flags = 0;
  if (system & IFF_UP) flags |= IFACE_UP;
  if (system & IFF_BROADCAST) flags |= IFACE_BROADCAST;
  if (system & IFF_LOOPBACK) flags |= IFACE_LOOPBACK;
  if (system & IFF_POINTOPOINT) flags |= IFACE_POINTTOPOINT;
  if (system & IFF_MULTICAST) flags |= IFACE_MULTICAST;
  return flags;
}

uint32_t IpOf(const sockaddr* address) {
  if (address == nullptr || address->sa_family != AF_INET) return 0;
  return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

}  // namespace

int LastSocketError() { return errno; }

SocketErrorKind ClassifySocketError(int code) {
  switch (code) {
    case 0: return SOCKERR_NONE;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return SOCKERR_WOULDBLOCK;
    case EINPROGRESS: return SOCKERR_INPROGRESS;
    case EINTR: return SOCKERR_INTERRUPTED;
    case ECONNRESET:
    case ECONNREFUSED:
    case EPIPE: return SOCKERR_RESET;
    default: return SOCKERR_OTHER;
  }
}

std::string SocketErrorText(int code) {
  char buffer[256];
  return std::string(strerror_r(code, buffer, sizeof buffer));
}

int SocketCreate(SocketKind kind) {
  const int type = kind == SOCKET_STREAM ? SOCK_STREAM : SOCK_DGRAM;
  const int protocol = kind == SOCKET_STREAM ? IPPROTO_TCP : IPPROTO_UDP;
  return ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
}

void SocketClose(int fd) {
  if (fd >= 0) ::close(fd);
}

bool SocketShutdownSend(int fd) { return ::shutdown(fd, SHUT_WR) == 0; }

bool SocketSetNonBlocking(int fd, bool nonBlocking) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  return ::fcntl(fd, F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

bool SocketSetOption(int fd, SocketOption option, bool on) {
  const int value = on ? 1 : 0;
  int level = SOL_SOCKET;
  int name = SO_REUSEADDR;
  switch (option) {
    case SOCKOPT_REUSEADDR: name = SO_REUSEADDR; break;
    case SOCKOPT_BROADCAST: name = SO_BROADCAST; break;
    case SOCKOPT_KEEPALIVE: name = SO_KEEPALIVE; break;
    case SOCKOPT_NODELAY:
      level = IPPROTO_TCP;
      name = TCP_NODELAY;
      break;
  }
  return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

bool SocketBind(int fd, const SocketAddress& address) {
  const sockaddr_in in = ToSockaddr(address);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0;
}

bool SocketListen(int fd) { return ::listen(fd, SOMAXCONN) == 0; }

int SocketAccept(int fd, SocketAddress* peer) {
  sockaddr_in in{};
  socklen_t length = sizeof in;
  const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&in), &length, SOCK_CLOEXEC);
  if (accepted >= 0) FromSockaddr(in, peer);
  return accepted;
}

int SocketConnect(int fd, const SocketAddress& address) {
  const sockaddr_in in = ToSockaddr(address);
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0 ? 0 : -1;
}

int SocketPendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

bool SocketLocalAddress(int fd, SocketAddress& address) {
  sockaddr_in in{};
  socklen_t length = sizeof in;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0 || in.sin_family != AF_INET) return false;
  FromSockaddr(in, &address);
  return true;
}

bool SocketPeerAddress(int fd, SocketAddress& address) {
  sockaddr_in in{};
  socklen_t length = sizeof in;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0 || in.sin_family != AF_INET) return false;
  FromSockaddr(in, &address);
  return true;
}

long SocketSend(int fd, const void* data, size_t length) { return ::send(fd, data, length, MSG_NOSIGNAL); }

long SocketSendGather(int fd, const SocketSlice* slices, int count, const SocketAddress* to) {
  if (count < 0 || count > kMaxSlices) {
    errno = EINVAL;
    return -1;
  }
  iovec vectors[kMaxSlices];
  for (int i = 0; i < count; ++i) {
    vectors[i].iov_base = const_cast<void*>(slices[i].data);
    vectors[i].iov_len = slices[i].length;
  }
  msghdr message{};
  sockaddr_in in{};
  if (to != nullptr) {
    in = ToSockaddr(*to);
    message.msg_name = &in;
    message.msg_namelen = sizeof in;
  }
  message.msg_iov = vectors;
  message.msg_iovlen = static_cast<size_t>(count);
  return ::sendmsg(fd, &message, MSG_NOSIGNAL);
}

long SocketReceive(int fd, void* buffer, size_t length) { return ::recv(fd, buffer, length, 0); }

long SocketReceiveFrom(int fd, void* buffer, size_t length, SocketAddress* from) {
  sockaddr_in in{};
  socklen_t size = sizeof in;
  const long got = ::recvfrom(fd, buffer, length, 0, reinterpret_cast<sockaddr*>(&in), &size);
  if (got >= 0) FromSockaddr(in, from);
  return got;
}

long SocketReceiveGather(int fd, const SocketBuffer* buffers, int count, SocketAddress* from, bool* truncated) {
  if (count < 0 || count > kMaxSlices) {
    errno = EINVAL;
    return -1;
  }
  iovec vectors[kMaxSlices];
  for (int i = 0; i < count; ++i) {
    vectors[i].iov_base = buffers[i].data;
    vectors[i].iov_len = buffers[i].length;
  }
  sockaddr_in in{};
  msghdr message{};
  message.msg_name = &in;
  message.msg_namelen = sizeof in;
  message.msg_iov = vectors;
  message.msg_iovlen = static_cast<size_t>(count);
  const long got = ::recvmsg(fd, &message, 0);
  if (got >= 0) {
    FromSockaddr(in, from);
    if (truncated != nullptr) *truncated = (message.msg_flags & MSG_TRUNC) != 0;
  }
  return got;
}

long SocketPeekDatagram(int fd, void* buffer, size_t length, SocketAddress* from) {
  sockaddr_in in{};
  socklen_t size = sizeof in;
  const long got = ::recvfrom(fd, buffer, length, MSG_PEEK | MSG_TRUNC, reinterpret_cast<sockaddr*>(&in), &size);
  if (got >= 0) FromSockaddr(in, from);
  return got;
}

int SocketPoll(SocketPollEntry* entries, int count, int timeoutMs) {
  if (count < 0) return -1;
  const int result = ::poll(reinterpret_cast<pollfd*>(entries), static_cast<nfds_t>(count), timeoutMs);
  if (result < 0 && errno == EINTR) {
    for (int i = 0; i < count; ++i) entries[i].revents = 0;
    return 0;
  }
  return result;
}

bool ParseIpv4(const char* text, uint32_t& ip) {
  in_addr address{};
  if (text == nullptr || ::inet_pton(AF_INET, text, &address) != 1) return false;
  ip = ntohl(address.s_addr);
  return true;
}

std::string Ipv4ToText(uint32_t ip) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255);
  return text;
}

bool ResolveIpv4(const char* name, uint32_t& ip) {
  if (name == nullptr || *name == '\0') return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  ip = IpOf(found->ai_addr);
  ::freeaddrinfo(found);
  return true;
}

bool ReverseLookup(uint32_t ip, std::string& name) {
  const sockaddr_in in = ToSockaddr(SocketAddress{ip, 0});
  char host[1024];
  char service[1024];
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&in), sizeof in, host, sizeof host, service, sizeof service,
                    NI_NAMEREQD) != 0)
    return false;
  name = host;
  return true;
}

bool SocketPair(int fds[2]) { return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0; }

bool ListIpv4Interfaces(std::vector<NetworkInterface>& interfaces) {
  interfaces.clear();
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    NetworkInterface record;
    record.flags = InterfaceFlags(entry->ifa_flags);
    record.address = IpOf(entry->ifa_addr);
    record.netmask = IpOf(entry->ifa_netmask);
    record.broadcast = IpOf(entry->ifa_broadaddr);  // ifa_dstaddr for point-to-point links: the same field
    interfaces.push_back(record);
  }
  ::freeifaddrs(list);
  return true;
}

}  // namespace platform
