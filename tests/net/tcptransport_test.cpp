// The TCP transport on loopback: frames both ways, the wire format, control
// frames, the connection limit, the end of connections and the budget.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "net/tcpchannel.h"
#include "net/tcpframereader.h"
#include "net/tcpiothread.h"
#include "platform/socket.h"
#include "tests/net/rawsocket.h"
#include "tests/net/tcpfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::ClientRecorder;
using nettest::Header;
using nettest::PollUntil;
using nettest::RawSocket;
using nettest::ServerRecorder;

// A server with a recorder, started on a free port.
struct Server {
  // Start runs in the body because server is declared before recorder: in the initializer list it
  // would be handed a recorder that is not constructed yet. The result is kept in started since a
  // gtest ASSERT cannot be used in a constructor.
  explicit Server(bool pings = false, int max = 0) : server(CreateTcpServer()) {
    started = server->Start(0, &recorder, pings, max);
  }
  ~Server() {
    // Stop still delivers waiting frames and ends to the recorder, so it has to run here, before
    // the members are destroyed.
    server->Stop();
    ReleaseTcpServer(server);
  }
  TcpServer* server;
  ServerRecorder recorder;
  bool started = false;
};

// Unconnected at first, since each test picks its own host and port. A test that declares its
// Client after its Server has the client destroyed first, while the server is still running.
struct Client {
  Client() : client(CreateTcpClient()) {}
  ~Client() {
    client->Disconnect();
    ReleaseTcpClient(client);
  }
  TcpClient* client;
  ClientRecorder recorder;
};

TEST(TcpTransport, FramesTravelBothWaysInOrder) {
  {
    // The inner block destroys both ends before the thread count is read below.
    Server s;
    ASSERT_TRUE(s.started);
    Client c;
    ASSERT_TRUE(c.client->Connect("127.0.0.1", s.server->GetPort(), &c.recorder, false, 0));
    // Each side learns of the connection through its own Poll, so both are awaited before index 0
    // is used on either recorder.
    ASSERT_TRUE(
        PollUntil(s.server, {c.client}, [&] { return !s.recorder.accepted.empty() && !c.recorder.connects.empty(); }));
    EXPECT_TRUE(c.recorder.connects[0]);
    ConnectionAddresses addresses;
    ASSERT_TRUE(s.recorder.accepted[0]->GetAddresses(addresses));
    EXPECT_EQ(addresses.peerAddress, "127.0.0.1");
    EXPECT_EQ(addresses.localPort, s.server->GetPort());
    for (int i = 0; i < 20; ++i) {
      // Lengths run from 1 byte (i = 0) to 248 bytes (i = 19), and the fill value changes with i,
      // so a swapped or cut frame would show in the bytes.
      BitMessage m = nettest::MessageOf(1 + i * 13, static_cast<uint8_t>(i));
      ASSERT_TRUE(c.client->Send(&m));
      ASSERT_TRUE(s.recorder.accepted[0]->Send(&m));
    }
    ASSERT_TRUE(PollUntil(s.server, {c.client},
                          [&] { return s.recorder.Of(0).received.size() == 20 && c.recorder.received.size() == 20; }));
    for (int i = 0; i < 20; ++i) {
      const auto expected = nettest::BytesOf(nettest::MessageOf(1 + i * 13, static_cast<uint8_t>(i)));
      // Each direction counts its own frames from 0, so both sides see the same numbers although
      // the sends alternate.
      EXPECT_EQ(s.recorder.Of(0).received[i].sequence, static_cast<uint32_t>(i));
      EXPECT_EQ(c.recorder.received[i].sequence, static_cast<uint32_t>(i));
      EXPECT_EQ(c.recorder.received[i].bits, (1 + i * 13) * 8);
      EXPECT_EQ(c.recorder.received[i].bytes, expected);
      EXPECT_EQ(s.recorder.Of(0).received[i].bytes, expected);
    }
  }
  EXPECT_EQ(TcpIoThread::GetRunningCount(), 0);
}

TEST(TcpTransport, TheWireFormatOfFrames) {
  RawSocket listener;
  // A bare socket stands in for the server, so the bytes read are exactly what the client put on
  // the wire.
  ASSERT_TRUE(listener.Listen(4));
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", listener.port, &c.recorder, false, 0));
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(PollUntil(nullptr, {c.client}, [&] { return !c.recorder.connects.empty(); }));
  // wire is the whole frame: four bytes of sequence and four bytes of length in bits, both high
  // byte first, then the payload filled up to whole bytes. Nine set bits become length 9 and the
  // bytes 0xFF 0x80. The payload of 33 bytes has 264 bits, 0x0108, hence the length bytes 0, 0, 1,
  // 8. A 32-bit value inside the payload goes low byte first, unlike the header: 7 is sent as 7,
  // 0, 0, 0.
  struct Case {
    const char* name;
    std::function<void(BitMessage&)> write;
    std::vector<uint8_t> wire;
  };
  const Case cases[] = {
      {"one bit", [](BitMessage& m) { m.WriteBit(true); }, {0, 0, 0, 0, 0, 0, 0, 1, 0x80}},
      {"9 bits", [](BitMessage& m) { m.WriteBits(0x1FF, 9); }, {0, 0, 0, 1, 0, 0, 0, 9, 0xFF, 0x80}},
      {"33 bytes",
       [](BitMessage& m) {
         for (int i = 0; i < 33; ++i) m.WriteBits(static_cast<uint32_t>(i), 8);
       },
       [] {
         std::vector<uint8_t> w = {0, 0, 0, 2, 0, 0, 1, 8};
         for (int i = 0; i < 33; ++i) w.push_back(static_cast<uint8_t>(i));
         return w;
       }()},
      // The fourth data frame of the connection: sequence 3.
      {"the value 7 as 32 bits", [](BitMessage& m) { m.WriteBits(7, 32); }, {0, 0, 0, 3, 0, 0, 0, 0x20, 7, 0, 0, 0}},
  };
  // The cases share one connection and the sequence is part of the expected bytes, so their order
  // matters: a case inserted in the middle shifts the sequence of those after it.
  for (const Case& k : cases) {
    BitMessage m;
    k.write(m);
    ASSERT_TRUE(c.client->Send(&m));
    EXPECT_EQ(RawSocket::Read(peer, k.wire.size()), k.wire) << k.name;
  }
  BitMessage empty;
  // A length of zero marks a control frame on the wire, so a message without bits cannot travel as
  // data and Send refuses it.
  EXPECT_FALSE(c.client->Send(&empty));
  EXPECT_FALSE(c.client->Send(nullptr));
  platform::SocketClose(peer);
}

TEST(TcpTransport, ReceivedFramesWhateverTheirLength) {
  Server s;
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort()));
  ASSERT_TRUE(PollUntil(s.server, {}, [&] { return !s.recorder.accepted.empty(); }));
  // The first data frame carries sequence 0: only its length tells it from a ping.
  std::vector<uint8_t> bytes = Header(0, 1);
  bytes.push_back(0xFF);  // the low seven bits do not count
  // The sequence jumps from 0 to 7: a gap does not end the connection, and the number is handed on
  // as it came.
  const std::vector<uint8_t> longer = Header(7, 33 * 8);
  bytes.insert(bytes.end(), longer.begin(), longer.end());
  for (int i = 0; i < 33; ++i) bytes.push_back(static_cast<uint8_t>(200 + i));
  // Sent a byte at a time: the frames are collected from any pieces.
  for (uint8_t b : bytes) raw.Send({b});
  ASSERT_TRUE(PollUntil(s.server, {}, [&] { return s.recorder.Of(0).received.size() == 2; }));
  EXPECT_EQ(s.recorder.Of(0).received[0].bits, 1);
  // One bit was announced, so of the 0xFF sent just the top bit is kept and the rest is cleared to
  // zero.
  EXPECT_EQ(s.recorder.Of(0).received[0].bytes, std::vector<uint8_t>{0x80});
  EXPECT_EQ(s.recorder.Of(0).received[0].sequence, 0u);
  EXPECT_EQ(s.recorder.Of(0).received[1].bits, 33 * 8);
  EXPECT_EQ(s.recorder.Of(0).received[1].sequence, 7u);
  // The last of the 33 bytes is 200 + 32 = 232, which shows the frame was read to its end.
  EXPECT_EQ(s.recorder.Of(0).received[1].bytes.back(), 232);
}

TEST(TcpTransport, ControlFramesAnswered) {
  struct Case {
    const char* name;
    uint32_t sequence;
    uint32_t answer;
  };
  const Case cases[] = {
      {"a ping gets a pong", 0, 0xFFFFFFFFu},
      {"a control frame of another sequence asks for a ping", 5, 0},
  };
  for (const Case& k : cases) {
    // A new server and socket for each case, so an answer left over from one cannot be read as the
    // answer of the next.
    Server s;
    RawSocket raw;
    ASSERT_TRUE(raw.Connect(s.server->GetPort()));
    ASSERT_TRUE(PollUntil(s.server, {}, [&] { return !s.recorder.accepted.empty(); }));
    raw.Send(Header(k.sequence, 0));
    // The server is not polled between the send and this read: the answer has to come without the
    // game's help.
    EXPECT_EQ(RawSocket::Read(raw.fd, 8), Header(k.answer, 0)) << k.name;
    EXPECT_TRUE(s.recorder.Of(0).received.empty()) << k.name;
  }
}

TEST(TcpTransport, APongWithoutAPingIsIgnored) {
  Server s;
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort()));
  ASSERT_TRUE(PollUntil(s.server, {}, [&] { return !s.recorder.accepted.empty(); }));
  for (int i = 0; i < 3; ++i) raw.Send(Header(0xFFFFFFFFu, 0));
  // With nothing to read, a blocking receive would hang the test. Without blocking it returns a
  // negative value, while 0 would mean that the server had closed the connection.
  platform::SocketSetNonBlocking(raw.fd, true);
  platform::SleepMilliseconds(100);
  uint8_t byte;
  EXPECT_LT(platform::SocketReceive(raw.fd, &byte, 1), 0);  // nothing came back
  // A round trip is measured from a ping to its pong. With no ping sent there is nothing to
  // measure, so the budget and the round trip keep their starting values.
  EXPECT_EQ(s.recorder.accepted[0]->GetBudget(), TcpConnection::kDefaultBudget);
  EXPECT_EQ(s.recorder.accepted[0]->GetRoundTrip(), 0.0f);
}

TEST(TcpTransport, PingsRunWhenAsked) {
  Server s(true);
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", s.server->GetPort(), &c.recorder, false, 0));
  // A round trip above zero needs a ping out and its pong back, so this condition covers the whole
  // exchange.
  ASSERT_TRUE(PollUntil(s.server, {c.client},
                        [&] { return !s.recorder.accepted.empty() && s.recorder.accepted[0]->GetRoundTrip() > 0.0f; }));
  EXPECT_EQ(c.client->GetRoundTrip(), 0.0f);  // only the server pings
  // The pings crossed this connection but are answered below the recorder, which sees data frames
  // alone.
  EXPECT_TRUE(c.recorder.received.empty());
  EXPECT_GE(s.recorder.accepted[0]->GetBudget(), 1u);
}

TEST(TcpTransport, TheBudgetFollowsTheRoundTrip) {
  // The expected value is budget * last / roundTrip, cut to a whole number and held between 1 and
  // 2^32 - 1: 1000 * 0.01 / 0.03 = 333.3 gives 333, and 3 * 0.001 / 1000 would give 0 but stays at
  // 1. A zero in either time leaves the budget alone: a zero roundTrip would divide by zero, and a
  // zero last means there is no earlier measurement to compare with.
  struct Case {
    const char* name;
    uint32_t budget;
    float roundTrip;
    float last;
    uint32_t expected;
  };
  const Case cases[] = {
      {"the first pong changes nothing", 524288, 0.010f, 0.0f, 524288},
      {"a doubled round trip halves it", 524288, 0.020f, 0.010f, 262144},
      {"a halved one doubles it", 1000, 0.005f, 0.010f, 2000},
      {"a zero round trip is ignored", 1000, 0.0f, 0.010f, 1000},
      {"never below 1", 3, 1000.0f, 0.001f, 1},
      {"never above 2^32 - 1", 0xF0000000u, 0.000001f, 1.0f, 0xFFFFFFFFu},
      {"truncated toward zero", 1000, 0.03f, 0.01f, 333},
  };
  for (const Case& k : cases) EXPECT_EQ(TcpChannel::ScaleBudget(k.budget, k.roundTrip, k.last), k.expected) << k.name;
}

TEST(TcpTransport, AMaximumLeavesFurtherConnectsWaiting) {
  Server s(false, 2);
  // Held by pointer because Connect keeps the address of each recorder, which must not move when
  // the vector grows.
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->client->Connect("127.0.0.1", s.server->GetPort(), &clients.back()->recorder, false, 0));
  }
  // Built anew at each call, since the erase below destroys a client that an older list would
  // still name.
  auto all = [&] {
    std::vector<TcpClient*> list;
    for (auto& c : clients) list.push_back(c->client);
    return list;
  };
  ASSERT_TRUE(PollUntil(s.server, all(), [&] { return s.recorder.accepted.size() == 2; }));
  // The third waits in the backlog however long the server polls.
  for (int i = 0; i < 50; ++i) {
    s.server->Poll();
    platform::SleepMilliseconds(1);
  }
  EXPECT_EQ(s.recorder.accepted.size(), 2u);
  // Destroying the client disconnects it, and the server gets a free place once it has noticed the
  // end.
  clients.erase(clients.begin());
  // accepted is a history and keeps the connection that has gone, so it reaches 3 although the
  // limit of 2 still holds.
  ASSERT_TRUE(PollUntil(s.server, all(), [&] { return s.recorder.accepted.size() == 3; }));
  EXPECT_EQ(s.recorder.disconnects, 1);
}

TEST(TcpTransport, DisconnectDeliversWhatArrivedThenTheEndOnce) {
  Server s;
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", s.server->GetPort(), &c.recorder, false, 0));
  ASSERT_TRUE(
      PollUntil(s.server, {c.client}, [&] { return !s.recorder.accepted.empty() && !c.recorder.connects.empty(); }));
  for (int i = 0; i < 10; ++i) {
    BitMessage m = nettest::MessageOf(100, static_cast<uint8_t>(i));
    s.recorder.accepted[0]->Send(&m);
  }
  // The client is deliberately not polled after the sends: Poll would deliver the frames itself,
  // and the test is about Disconnect doing so.
  platform::SleepMilliseconds(200);  // the client's thread has them all
  c.client->Disconnect();
  EXPECT_EQ(c.recorder.received.size(), 10u);
  EXPECT_EQ(c.recorder.disconnects, 1);
  EXPECT_EQ(c.client->GetState(), TcpClient::kIdle);
  // A second Disconnect finds the client idle and must not report the end again.
  c.client->Disconnect();
  EXPECT_EQ(c.recorder.disconnects, 1);
  EXPECT_FALSE(c.client->Poll());
}

TEST(TcpTransport, StopDeliversWhatArrivedThenEachEndOnce) {
  // On the heap so that the server can be destroyed before the thread count at the end of the
  // test.
  auto s = std::make_unique<Server>();
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 2; ++i) {
    clients.push_back(std::make_unique<Client>());
    clients.back()->client->Connect("127.0.0.1", s->server->GetPort(), &clients.back()->recorder, false, 0);
  }
  ASSERT_TRUE(PollUntil(s->server, {clients[0]->client, clients[1]->client}, [&] {
    return s->recorder.accepted.size() == 2 && clients[0]->recorder.connects.size() == 1 &&
           clients[1]->recorder.connects.size() == 1;
  }));
  for (auto& c : clients)
    for (int i = 0; i < 5; ++i) {
      BitMessage m = nettest::MessageOf(10, static_cast<uint8_t>(i));
      c->client->Send(&m);
    }
  platform::SleepMilliseconds(200);
  // The server was not polled since the clients sent, so the five frames of each connection must
  // reach the recorder from within Stop, ahead of the disconnects.
  s->server->Stop();
  EXPECT_EQ(s->recorder.Of(0).received.size(), 5u);
  EXPECT_EQ(s->recorder.Of(1).received.size(), 5u);
  EXPECT_EQ(s->recorder.disconnects, 2);
  EXPECT_TRUE(s->recorder.live.empty());
  EXPECT_EQ(s->server->GetConnectionCount(), 0);
  // The clients see the end.
  ASSERT_TRUE(PollUntil(nullptr, {clients[0]->client, clients[1]->client}, [&] {
    // The server is stopped, so the clients alone are polled; each learns of the end through its
    // own Poll.
    return clients[0]->recorder.disconnects == 1 && clients[1]->recorder.disconnects == 1;
  }));
  clients.clear();
  s.reset();
  EXPECT_EQ(TcpIoThread::GetRunningCount(), 0);
}

TEST(TcpTransport, CloseRunsAfterTheFramesSentBefore) {
  Server s;
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", s.server->GetPort(), &c.recorder, false, 0));
  ASSERT_TRUE(PollUntil(s.server, {c.client}, [&] { return !s.recorder.accepted.empty(); }));
  // A large frame and a small one, then the close at once.
  BitMessage big = nettest::MessageOf(200000, 1);
  BitMessage small = nettest::MessageOf(3, 2);
  // Close follows while much of this frame may still wait to be written, so a close that dropped
  // the queue would lose frames here.
  s.recorder.accepted[0]->Send(&big);
  s.recorder.accepted[0]->Send(&small);
  s.recorder.accepted[0]->Close();
  ASSERT_TRUE(PollUntil(s.server, {c.client}, [&] { return c.recorder.disconnects == 1; }));
  // No further polling is done after the disconnect was seen: both frames must have been delivered
  // before it.
  ASSERT_EQ(c.recorder.received.size(), 2u);
  EXPECT_EQ(c.recorder.received[0].bits, 200000 * 8);
  EXPECT_EQ(c.recorder.received[1].bytes, nettest::BytesOf(small));
}

TEST(TcpTransport, AFrameAboveOneMebibyteClosesOnlyItsConnection) {
  RecordingConsole console;
  Server s;
  Client good;
  ASSERT_TRUE(good.client->Connect("127.0.0.1", s.server->GetPort(), &good.recorder, false, 0));
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort()));
  ASSERT_TRUE(PollUntil(s.server, {good.client}, [&] { return s.recorder.accepted.size() == 2; }));
  // Just the header is sent, with no payload behind it: the announced length alone has to be
  // enough to refuse the frame.
  raw.Send(Header(0, TcpFrameReader::kMaxFrameBits + 1));
  // The peer sees the end before the server is polled again; the recorder hears of it in the Poll
  // that follows.
  EXPECT_TRUE(RawSocket::SeesEnd(raw.fd));
  ASSERT_TRUE(PollUntil(s.server, {good.client}, [&] { return s.recorder.disconnects == 1; }));
  EXPECT_TRUE(console.Mentions("more than 1 MiB")) << console.All();
  EXPECT_TRUE(console.Mentions("127.0.0.1:"));
  // The other client is served as before, and a frame of exactly 1 MiB passes.
  BitMessage largest = nettest::MessageOf(1 << 20, 3);
  ASSERT_TRUE(good.client->Send(&largest));
  ASSERT_TRUE(PollUntil(s.server, {good.client}, [&] {
    // Which of the two connections was accepted first is not fixed, so the good client's frame is
    // looked for in both records.
    for (size_t i = 0; i < s.recorder.accepted.size(); ++i)
      if (!s.recorder.Of(i).received.empty()) return true;
    return false;
  }));
  EXPECT_EQ(s.recorder.live.size(), 1u);
}

TEST(TcpTransport, APeerThatGoesEndsTheConnectionAndLaterSendsFail) {
  Server s;
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", s.server->GetPort(), &c.recorder, false, 0));
  ASSERT_TRUE(
      PollUntil(s.server, {c.client}, [&] { return !s.recorder.accepted.empty() && !c.recorder.connects.empty(); }));
  TcpConnection* connection = s.recorder.accepted[0];
  c.client->Disconnect();
  ASSERT_TRUE(PollUntil(s.server, {}, [&] { return s.recorder.disconnects == 1; }));
  EXPECT_TRUE(s.recorder.live.empty());
  EXPECT_FALSE(c.client->Send(nullptr));
  (void)connection;  // released by the server after OnDisconnect
}

TEST(TcpTransport, AConnectThatFailsIsReported) {
  RawSocket closed;
  // Listening once and closing again yields a port number that was free a moment ago, so the
  // connect below is refused.
  ASSERT_TRUE(closed.Listen(1));
  const int port = closed.port;
  platform::SocketClose(closed.fd);  // nothing listens there now
  // The descriptor is closed already, and the system may give its number to another socket; -1
  // leaves no stale number behind.
  closed.fd = -1;
  Client c;
  // Connect returns true even here: it reports that the attempt began, and the failure comes later
  // through Poll.
  ASSERT_TRUE(c.client->Connect("127.0.0.1", port, &c.recorder, false, 0));
  ASSERT_TRUE(PollUntil(nullptr, {c.client}, [&] { return !c.recorder.connects.empty(); }));
  EXPECT_FALSE(c.recorder.connects[0]);
  EXPECT_EQ(c.client->GetState(), TcpClient::kIdle);
  // A connection that was never made has no end to report, and its thread is gone while the client
  // object still exists.
  EXPECT_EQ(c.recorder.disconnects, 0);
  EXPECT_EQ(TcpIoThread::GetRunningCount(), 0);
}

// A name is looked up off the calling thread: the connect starts at once and its outcome comes
// through Poll; a disconnect while the name is looked up ends it without a word.
TEST(TcpTransport, ANameIsLookedUpOffTheCallersThread) {
  {
    Server s;
    ASSERT_TRUE(s.started);
    Client c;
    ASSERT_TRUE(c.client->Connect("localhost", s.server->GetPort(), &c.recorder, false, 0));
    // Checked before the first Poll, which is what moves the client on, so a quick lookup cannot
    // upset this line.
    EXPECT_EQ(c.client->GetState(), TcpClient::kConnecting);
    ASSERT_TRUE(
        PollUntil(s.server, {c.client}, [&] { return !s.recorder.accepted.empty() && !c.recorder.connects.empty(); }));
    EXPECT_TRUE(c.recorder.connects[0]);
    EXPECT_EQ(c.client->GetState(), TcpClient::kConnected);

    Client left;
    ASSERT_TRUE(left.client->Connect("localhost", s.server->GetPort(), &left.recorder, false, 0));
    // Disconnect follows at once, without a Poll, so the attempt is dropped with its outcome
    // undelivered; neither a connect nor a disconnect may turn up afterwards.
    left.client->Disconnect();
    EXPECT_EQ(left.client->GetState(), TcpClient::kIdle);
    EXPECT_FALSE(left.client->Poll());
    EXPECT_TRUE(left.recorder.connects.empty());
    EXPECT_EQ(left.recorder.disconnects, 0);
    EXPECT_FALSE(left.client->Connect("", s.server->GetPort(), &left.recorder, false, 0)) << "no host";
  }
  EXPECT_EQ(TcpIoThread::GetRunningCount(), 0);
}

TEST(TcpTransport, APendingConnectDeliversNothing) {
  // A listener whose backlog is full answers no further connect.
  RawSocket listener;
  // The smallest backlog, and nothing is accepted from it, so a few connects are enough to fill
  // it.
  ASSERT_TRUE(listener.Listen(0));
  std::vector<std::unique_ptr<RawSocket>> fillers;
  bool pending = false;
  for (int i = 0; i < 8 && !pending; ++i) {
    auto raw = std::make_unique<RawSocket>();
    raw->fd = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketSetNonBlocking(raw->fd, true);
    platform::SocketConnect(raw->fd, platform::SocketAddress{0x7F000001, static_cast<uint16_t>(listener.port)});
    platform::SocketPollEntry entry{raw->fd, platform::SOCKPOLL_OUT, 0};
    // A socket turns writable once its connect is settled. A poll that returns 0 after 100 ms
    // means the connect got no answer, so the backlog is full.
    pending = platform::SocketPoll(&entry, 1, 100) == 0;
    // The fillers stay open, because closing them could free places in the backlog and let the
    // client's connect through.
    fillers.push_back(std::move(raw));
  }
  // How many connects a full backlog still takes depends on the system, so a missing precondition
  // skips the test instead of failing it.
  if (!pending) GTEST_SKIP() << "the system answered every connect";
  Client c;
  ASSERT_TRUE(c.client->Connect("127.0.0.1", listener.port, &c.recorder, false, 0));
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(c.client->Poll());
    platform::SleepMilliseconds(1);
  }
  EXPECT_TRUE(c.recorder.connects.empty());
  EXPECT_EQ(c.client->GetState(), TcpClient::kConnecting);
  BitMessage m = nettest::MessageOf(1, 1);
  // Frames are not queued for a connection that does not exist yet: Send refuses them until the
  // connect has succeeded.
  EXPECT_FALSE(c.client->Send(&m));
  c.client->Disconnect();
  EXPECT_EQ(c.recorder.disconnects, 0);
  EXPECT_EQ(c.client->GetState(), TcpClient::kIdle);
}

TEST(TcpTransport, StartFailsOnAPortInUse) {
  Server first;
  ASSERT_TRUE(first.started);
  // Created directly because the Server struct would start it on a free port, and this one must
  // ask for the port that first holds.
  TcpServer* second = CreateTcpServer();
  ServerRecorder recorder;
  EXPECT_FALSE(second->Start(first.server->GetPort(), &recorder, false, 0));
  // The error text names the step that failed, so a port in use can be told from other causes.
  EXPECT_NE(second->GetStartError().find("bind"), std::string::npos) << second->GetStartError();
  EXPECT_FALSE(second->IsStarted());
  // Port 0 would work here, so it is the null recorder that makes Start fail.
  EXPECT_FALSE(second->Start(0, nullptr, false, 0));
  ReleaseTcpServer(second);
}

}  // namespace
