// NetSocket over loopback: creation, polling, connects with and without
// waiting, stream and datagram transfers.
#include "net/netsocket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <memory>
#include <vector>

#include "net/netbuffer.h"
#include "tests/support/recordingconsole.h"

namespace {

// A listening socket on a free loopback port.
struct Listener {
  // Port 0 lets the system choose a free port, so the address can only be read back after the
  // bind.
  explicit Listener(int backlog = 8) {
    socket.Create(NetSocket::kTcp);
    socket.Bind(NetAddress("127.0.0.1:0"));
    ::listen(socket.GetHandle(), backlog);
    socket.GetLocalAddress(address);
  }
  NetSocket socket;
  NetAddress address;
};

// A closed socket reports an exception when polled and can be closed again.
TEST(NetSocket, CreateOnlyTheTwoTypes) {
  NetSocket s;
  EXPECT_FALSE(s.Create(0));
  EXPECT_FALSE(s.Create(3));
  EXPECT_FALSE(s.IsValid());
  EXPECT_TRUE(s.Create(NetSocket::kUdp));
  EXPECT_EQ(s.GetType(), NetSocket::kUdp);
  s.Close();
  EXPECT_FALSE(s.IsValid());
  s.Close();  // nothing to close
  EXPECT_EQ(s.Poll(0), NetSocket::kException);
}

TEST(NetSocket, StreamBothWays) {
  Listener listener;
  NetSocket client;
  ASSERT_TRUE(client.Create(NetSocket::kTcp));
  // The socket does not block, so it is the second argument of Connect that makes the call wait,
  // here for up to 5 seconds.
  ASSERT_TRUE(client.SetBlocking(false));
  ASSERT_TRUE(client.Connect(listener.address, true, 5));
  NetSocket accepted;
  NetAddress peer;
  ASSERT_TRUE(listener.socket.Accept(accepted, peer));
  EXPECT_EQ(accepted.GetType(), NetSocket::kTcp);
  EXPECT_TRUE(peer.SameIP(NetAddress("127.0.0.1")));
  EXPECT_TRUE(client.Poll(0) & NetSocket::kWritable);
  EXPECT_FALSE(accepted.Poll(0) & NetSocket::kReadable);
  int sent = 0;
  ASSERT_TRUE(client.Send("hello", 5, &sent));
  EXPECT_EQ(sent, 5);
  NetBuffer buffer;
  // Data sent on loopback may take a moment to become readable, so the poll is repeated a limited
  // number of times.
  for (int i = 0; i < 100 && !(accepted.Poll(10000) & NetSocket::kReadable); ++i) {
  }
  ASSERT_TRUE(accepted.Receive(buffer));
  EXPECT_EQ(buffer.GetLength(), 5);
  // The peer's end: readable, and a receive of 0.
  client.Close();
  for (int i = 0; i < 100 && !(accepted.Poll(10000) & NetSocket::kReadable); ++i) {
  }
  ASSERT_TRUE(accepted.Receive(buffer));
  // The buffer held 5 bytes before, so a receive replaces its contents and the end of the stream
  // shows as length 0, not as a failure.
  EXPECT_EQ(buffer.GetLength(), 0);
}

TEST(NetSocket, ConnectsThatFail) {
  RecordingConsole console;
  // Nothing listens: refused at once or reported by the wait.
  NetAddress nowhere;
  {
    // The listener goes at the end of this block, which leaves an address on which nothing listens
    // any more.
    Listener gone;
    nowhere = gone.address;
  }
  NetSocket refused;
  refused.Create(NetSocket::kTcp);
  refused.SetBlocking(false);
  EXPECT_FALSE(refused.Connect(nowhere, true, 2));
  EXPECT_TRUE(console.Mentions("!NetSocket::Connect(): socket error set") ||
              console.Mentions("!NetSocket::Connect(): connect failed"))
      << console.All();
  // A listener whose backlog is full answers nothing: the wait times out.
  Listener full(0);
  // Keeps the sockets open: a closed one could give up its place in the backlog.
  std::vector<std::unique_ptr<NetSocket>> fillers;
  bool pending = false;
  for (int i = 0; i < 8 && !pending; ++i) {
    auto s = std::make_unique<NetSocket>();
    s->Create(NetSocket::kTcp);
    s->SetBlocking(false);
    s->Connect(full.address, false, 0);
    // A connect that has not become writable after the poll was not answered, which shows that the
    // backlog is full. How many connects that takes depends on the system, so the test is skipped
    // when all of them are answered.
    pending = (s->Poll(100000) & NetSocket::kWritable) == 0;
    fillers.push_back(std::move(s));
  }
  if (!pending) GTEST_SKIP() << "the system answered every connect";
  NetSocket waiting;
  waiting.Create(NetSocket::kTcp);
  waiting.SetBlocking(false);
  EXPECT_FALSE(waiting.Connect(full.address, true, 1));
  EXPECT_TRUE(console.Printed("!NetSocket::Connect(): time out")) << console.All();
}

TEST(NetSocket, DatagramsAndTheirLimit) {
  NetSocket a, b;
  ASSERT_TRUE(a.Create(NetSocket::kUdp));
  ASSERT_TRUE(b.Create(NetSocket::kUdp));
  ASSERT_TRUE(b.Bind(NetAddress("127.0.0.1:0")));
  NetAddress to;
  b.GetLocalAddress(to);
  // The sender is bound so that its address is known and can be compared with the one the receiver
  // reports.
  ASSERT_TRUE(a.Bind(NetAddress("127.0.0.1:0")));
  ASSERT_TRUE(a.SendTo(to, "12345678", 8));
  ASSERT_TRUE(a.SendTo(to, "1234", 4));
  for (int i = 0; i < 100 && !(b.Poll(10000) & NetSocket::kReadable); ++i) {
  }
  NetAddress from;
  char small[4];
  // The datagram of 8 bytes is used up although the call fails, so the next receive gets the one
  // of 4 bytes and not the rest of the first.
  EXPECT_EQ(b.ReceiveFrom(from, small, sizeof small + 0), -1);  // longer than the buffer: taken and refused
  NetBuffer buffer;
  for (int i = 0; i < 100 && !(b.Poll(10000) & NetSocket::kReadable); ++i) {
  }
  ASSERT_TRUE(b.ReceiveFrom(from, buffer));
  EXPECT_EQ(buffer.GetLength(), 4);
  NetAddress own;
  a.GetLocalAddress(own);
  EXPECT_TRUE(from == own);
}

}  // namespace
