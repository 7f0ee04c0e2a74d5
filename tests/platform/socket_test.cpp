// The socket layer over loopback: streams with gather sends, datagrams and
// their real lengths, readiness, names and the interface list.
#include "platform/socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

TEST(Socket, GatherSendsArriveAsOneStream) {
  const int listener = platform::SocketCreate(platform::SOCKET_STREAM);
  ASSERT_GE(listener, 0);
  // Port 0 lets the system pick a free port, so parallel runs do not collide. SocketLocalAddress
  // then tells which one it was.
  ASSERT_TRUE(platform::SocketBind(listener, platform::SocketAddress{kLoopback, 0}));
  ASSERT_TRUE(platform::SocketListen(listener));
  platform::SocketAddress bound;
  ASSERT_TRUE(platform::SocketLocalAddress(listener, bound));
  EXPECT_NE(bound.port, 0);
  const int client = platform::SocketCreate(platform::SOCKET_STREAM);
  // A blocking connect returns before the accept below because the system completes the connection
  // for a listening socket by itself. One thread can therefore play both sides.
  ASSERT_EQ(platform::SocketConnect(client, bound), 0);
  platform::SocketAddress peer;
  const int server = platform::SocketAccept(listener, &peer);
  ASSERT_GE(server, 0);
  EXPECT_EQ(peer.ip, kLoopback);
  // The empty slice in the middle adds nothing and must not end the send early: 2 + 0 + 3 gives 5
  // bytes.
  const platform::SocketSlice slices[3] = {{"ab", 2}, {"", 0}, {"cde", 3}};
  EXPECT_EQ(platform::SocketSendGather(client, slices, 3, nullptr), 5);
  char buffer[8] = {};
  platform::SocketPollEntry entry{server, platform::SOCKPOLL_IN, 0};
  ASSERT_EQ(platform::SocketPoll(&entry, 1, 2000), 1);
  // A stream keeps no message borders, so the 5 bytes may come as 2 and then 3; got is both the
  // count and the place for the next piece.
  long got = 0;
  while (got < 5) got += platform::SocketReceive(server, buffer + got, sizeof buffer - static_cast<size_t>(got));
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  // The end of the sending side reads as 0 after the bytes.
  EXPECT_TRUE(platform::SocketShutdownSend(client));
  // The end of the stream also counts as readable, so the poll wakes although no byte is waiting.
  ASSERT_EQ(platform::SocketPoll(&entry, 1, 2000), 1);
  EXPECT_EQ(platform::SocketReceive(server, buffer, sizeof buffer), 0);
  // Sending to a peer that has gone raises no signal.
  platform::SocketClose(server);
  // The first sends may still succeed, because the system accepts the bytes before it learns that
  // the peer is gone. The loop repeats until one fails, at most 50 times.
  for (int i = 0; i < 50 && platform::SocketSend(client, "x", 1) >= 0; ++i) {
  }
  EXPECT_LT(platform::SocketSend(client, "x", 1), 0);
  // The error is read straight after the failed send, before another socket call can replace it.
  EXPECT_EQ(platform::ClassifySocketError(platform::LastSocketError()), platform::SOCKERR_RESET);
  platform::SocketClose(client);
  platform::SocketClose(listener);
}

TEST(Socket, APeekTellsTheWholeLengthOfADatagram) {
  const int a = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  const int b = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  ASSERT_TRUE(platform::SocketBind(b, platform::SocketAddress{kLoopback, 0}));
  // Lets the receive on the empty queue at the end fail at once instead of blocking the test.
  ASSERT_TRUE(platform::SocketSetNonBlocking(b, true));
  platform::SocketAddress to;
  platform::SocketLocalAddress(b, to);
  std::vector<char> big(3000, 'x');
  const platform::SocketSlice slice{big.data(), big.size()};
  ASSERT_EQ(platform::SocketSendGather(a, &slice, 1, &to), 3000);
  platform::SocketPollEntry entry{b, platform::SOCKPOLL_IN, 0};
  ASSERT_EQ(platform::SocketPoll(&entry, 1, 2000), 1);
  char head[4];
  platform::SocketAddress from;
  // Only 4 bytes fit into head, yet the result is the full 3000. The peek leaves the datagram
  // queued for the receive below.
  EXPECT_EQ(platform::SocketPeekDatagram(b, head, sizeof head, &from), 3000);
  char small[100];
  bool truncated = false;
  const platform::SocketBuffer buffer{small, sizeof small};
  // Here the result is what was stored, 100 bytes; the flag is what tells that more was sent.
  EXPECT_EQ(platform::SocketReceiveGather(b, &buffer, 1, &from, &truncated), 100);
  EXPECT_TRUE(truncated);
  EXPECT_EQ(from.ip, kLoopback);
  // The other 2900 bytes went with the datagram, so nothing is left to read.
  EXPECT_LT(platform::SocketReceive(b, small, sizeof small), 0);
  EXPECT_EQ(platform::ClassifySocketError(platform::LastSocketError()), platform::SOCKERR_WOULDBLOCK);
  platform::SocketClose(a);
  platform::SocketClose(b);
}

TEST(Socket, AddressTextsAndNames) {
  uint32_t ip = 0;
  EXPECT_TRUE(platform::ParseIpv4("10.1.2.3", ip));
  // The first part lands in the top byte: 10, 1, 2, 3 become 0A, 01, 02, 03.
  EXPECT_EQ(ip, 0x0A010203u);
  EXPECT_EQ(platform::Ipv4ToText(ip), "10.1.2.3");
  EXPECT_FALSE(platform::ParseIpv4("10.1.2", ip));
  EXPECT_FALSE(platform::ParseIpv4("300.1.2.3", ip));
  EXPECT_FALSE(platform::ParseIpv4(nullptr, ip));
  EXPECT_TRUE(platform::ResolveIpv4("localhost", ip));
  // Checks just the top byte, since the whole 127 block is loopback.
  EXPECT_EQ(ip >> 24, 127u);
  EXPECT_FALSE(platform::ResolveIpv4("", ip));
}

TEST(Socket, TheInterfaceListHoldsLoopback) {
  std::vector<platform::NetworkInterface> list;
  ASSERT_TRUE(platform::ListIpv4Interfaces(list));
  bool loopback = false;
  for (const auto& i : list)
    if ((i.flags & platform::IFACE_LOOPBACK) && i.address == kLoopback) loopback = (i.flags & platform::IFACE_UP) != 0;
  EXPECT_TRUE(loopback);
}

TEST(Socket, APairAndAFailedConnect) {
  int fds[2];
  ASSERT_TRUE(platform::SocketPair(fds));
  EXPECT_EQ(platform::SocketSend(fds[0], "z", 1), 1);
  char c = 0;
  EXPECT_EQ(platform::SocketReceive(fds[1], &c, 1), 1);
  EXPECT_EQ(c, 'z');
  platform::SocketClose(fds[0]);
  platform::SocketClose(fds[1]);
  // A port nobody listens on: the connect fails, at once or when it is done.
  const int probe = platform::SocketCreate(platform::SOCKET_STREAM);
  // The probe is bound to learn a free port and closed without ever listening, so a connect to
  // that port finds nobody.
  platform::SocketBind(probe, platform::SocketAddress{kLoopback, 0});
  platform::SocketAddress closed;
  platform::SocketLocalAddress(probe, closed);
  platform::SocketClose(probe);
  const int s = platform::SocketCreate(platform::SOCKET_STREAM);
  platform::SocketSetNonBlocking(s, true);
  // The connect may fail at once, which is fine and skips the block. Only one still in progress
  // needs the poll to learn how it ended.
  if (platform::SocketConnect(s, closed) != 0 &&
      platform::ClassifySocketError(platform::LastSocketError()) == platform::SOCKERR_INPROGRESS) {
    platform::SocketPollEntry entry{s, platform::SOCKPOLL_OUT, 0};
    ASSERT_EQ(platform::SocketPoll(&entry, 1, 2000), 1);
    EXPECT_NE(platform::SocketPendingError(s), 0);  // shown as writable, failed all the same
  }
  platform::SocketClose(s);
}

}  // namespace
