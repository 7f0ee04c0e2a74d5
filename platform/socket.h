#pragma once
// Our thin layer over the system's IPv4 sockets: TCP and UDP sockets, their
// options, gather sends and receives (never raising SIGPIPE), datagram peeks,
// readiness polling, name lookups and the list of network interfaces. The
// network code calls only this; descriptors are plain ints, -1 for none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int kNoSocket = -1;

enum SocketKind { SOCKET_STREAM = 1, SOCKET_DATAGRAM = 2 };

enum SocketOption {
  SOCKOPT_REUSEADDR,
  SOCKOPT_BROADCAST,
  SOCKOPT_KEEPALIVE,
  SOCKOPT_NODELAY,
};

// What a failed call's error code means to a caller.
enum SocketErrorKind {
  SOCKERR_NONE,
  SOCKERR_WOULDBLOCK,   // nothing can be done now without waiting
  SOCKERR_INPROGRESS,   // a non-blocking connect has begun
  SOCKERR_INTERRUPTED,  // a signal arrived; try again
  SOCKERR_RESET,        // the peer reset or refused the connection
  SOCKERR_OTHER,
};

// An IPv4 end point, both parts in host order: 127.0.0.1 is 0x7F000001.
struct SocketAddress {
  uint32_t ip = 0;
  uint16_t port = 0;
};

// One piece of a gather send or scatter receive.
struct SocketSlice {
  const void* data;
  size_t length;
};
struct SocketBuffer {
  void* data;
  size_t length;
};

// Readiness bits of SocketPoll.
constexpr short SOCKPOLL_IN = 0x1;
constexpr short SOCKPOLL_OUT = 0x4;
constexpr short SOCKPOLL_ERR = 0x8;
constexpr short SOCKPOLL_HUP = 0x10;

// One descriptor of a SocketPoll; the layout of the system's poll record.
struct SocketPollEntry {
  int fd;
  short events;
  short revents;
};

// The error code of the calling thread's last failed socket call.
int LastSocketError();
SocketErrorKind ClassifySocketError(int code);
// The system's text for an error code.
std::string SocketErrorText(int code);

// A new socket (closed on exec); -1 when the system refuses.
int SocketCreate(SocketKind kind);
void SocketClose(int fd);
// Ends the sending direction: the peer reads the end after the bytes sent.
bool SocketShutdownSend(int fd);
bool SocketSetNonBlocking(int fd, bool nonBlocking);
bool SocketSetOption(int fd, SocketOption option, bool on);
bool SocketBind(int fd, const SocketAddress& address);
// Listens with the system's largest backlog.
bool SocketListen(int fd);
// The accepted socket (closed on exec) or -1; the peer's address when asked.
int SocketAccept(int fd, SocketAddress* peer);
// 0 when connected, -1 otherwise (SOCKERR_INPROGRESS for a non-blocking
// connect that goes on).
int SocketConnect(int fd, const SocketAddress& address);
// The pending error of a socket (a finished non-blocking connect), 0 for none.
int SocketPendingError(int fd);
bool SocketLocalAddress(int fd, SocketAddress& address);
bool SocketPeerAddress(int fd, SocketAddress& address);

// Bytes sent or received, -1 on failure. Sends never raise SIGPIPE. A
// receive of 0 on a stream means that the peer has closed.
long SocketSend(int fd, const void* data, size_t length);
long SocketSendGather(int fd, const SocketSlice* slices, int count, const SocketAddress* to);
long SocketReceive(int fd, void* buffer, size_t length);
long SocketReceiveFrom(int fd, void* buffer, size_t length, SocketAddress* from);
// Receives one datagram into the buffers; *truncated tells whether it was
// longer than they hold (the rest is lost).
long SocketReceiveGather(int fd, const SocketBuffer* buffers, int count, SocketAddress* from, bool* truncated);
// Copies the start of the next datagram without taking it; returns the
// datagram's whole length (which may exceed the buffer), -1 on failure.
long SocketPeekDatagram(int fd, void* buffer, size_t length, SocketAddress* from);

// Waits at most timeoutMs milliseconds (negative: without limit) for one of
// the entries' events; fills revents. The count of ready entries, 0 on time-out,
// -1 on failure. An interrupted wait counts as a time-out.
int SocketPoll(SocketPollEntry* entries, int count, int timeoutMs);

// A dotted IPv4 text; false for anything else.
bool ParseIpv4(const char* text, uint32_t& ip);
std::string Ipv4ToText(uint32_t ip);
// The first IPv4 address of a name. Blocks while the resolver works.
bool ResolveIpv4(const char* name, uint32_t& ip);
// The registered name of an address. Blocks while the resolver works.
bool ReverseLookup(uint32_t ip, std::string& name);

// A pair of connected local stream sockets, for tests of stream readers.
bool SocketPair(int fds[2]);

// Flags of an interface, with the values of the interface records that the
// network code was written for.
constexpr unsigned IFACE_UP = 0x1;
constexpr unsigned IFACE_BROADCAST = 0x2;
constexpr unsigned IFACE_LOOPBACK = 0x4;
constexpr unsigned IFACE_POINTTOPOINT = 0x8;
constexpr unsigned IFACE_MULTICAST = 0x10;

struct NetworkInterface {
  unsigned flags = 0;
  uint32_t address = 0;
  uint32_t broadcast = 0;  // or the other end of a point-to-point link
  uint32_t netmask = 0;
};

// Every interface with an IPv4 address, in the system's order; false when
// the list cannot be read.
bool ListIpv4Interfaces(std::vector<NetworkInterface>& interfaces);

}  // namespace platform
