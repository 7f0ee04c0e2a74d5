// The host and client links with a fake game on loopback: admission and
// refusal, batches both ways, compression, the budget and broken batches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/threads/timermanager.h"
#include "net/mpclientlink.h"
#include "net/mpserverlink.h"
#include "net/nethuffmancoder.h"
#include "net/network.h"
#include "platform/clock.h"
#include "tests/net/fakegame.h"
#include "tests/net/rawsocket.h"
#include "tests/net/tcpfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::FakeGame;

// The links hold plain pointers to their games, so the links must go first. Reverse member order
// does this too: clients, then games, then host, then hostGame.
class MPLinksTest : public ::testing::Test {
 protected:
  // The settings are shared by the whole process, so they are set before and after each test; a
  // test that changes one cannot affect the next.
  void SetUp() override {
    cvar::z4_netcompression().SetBool(true);
    cvar::z4_bandwidthadaptionmethod().SetInt(1);
  }
  void TearDown() override {
    clients.clear();
    games.clear();
    cvar::z4_netcompression().SetBool(true);
    cvar::z4_bandwidthadaptionmethod().SetInt(1);
  }
  // Only starts the connect; it completes while Until polls. The new client and its game get the
  // same index in their vectors, and the returned pointer stays owned by clients.
  MPClientLink* Join() {
    games.push_back(std::make_unique<FakeGame>());
    clients.push_back(std::make_unique<MPClientLink>("127.0.0.1", host->GetPort(), games.back().get()));
    return clients.back().get();
  }
  // Drives both ends from the test's own thread: nothing arrives unless this loop polls. The
  // condition is checked before the first poll, so one that already holds returns at once. A null
  // host is skipped, and running out of time gives false for the caller to assert on.
  bool Until(const std::function<bool()>& done) {
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      if (host) host->Poll();
      for (auto& c : clients) c->Poll();
      platform::SleepMilliseconds(1);
    }
    return true;
  }

  RecordingConsole console;
  // While this object exists it is the streams' coder, which the links need for compressed
  // batches.
  NetHuffmanCoder coder;
  FakeGame hostGame;
  std::unique_ptr<MPServerLink> host;
  std::vector<std::unique_ptr<FakeGame>> games;
  std::vector<std::unique_ptr<MPClientLink>> clients;
};

// Each client is awaited on both sides before the next one joins, which fixes the order of the
// slots and so the exact event lists below.
TEST_F(MPLinksTest, ThreeAdmittedAFourthRefusedBeforeItsClose) {
  host = std::make_unique<MPServerLink>(0, &hostGame);
  ASSERT_TRUE(host->IsListening());
  for (int i = 0; i < 3; ++i) {
    Join();
    ASSERT_TRUE(Until([&] { return host->GetClientCount() == i + 1 && games[i]->Saw("connect ok"); }));
  }
  EXPECT_EQ(hostGame.events, (std::vector<std::string>{"connected 0", "connected 1", "connected 2"}));
  std::string address;
  int port = 0;
  ASSERT_TRUE(host->GetClientAddress(1, address, port));
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_GT(port, 0);
  // Three clients fill slots 0 to 2, so slot 3 has no address to give.
  EXPECT_FALSE(host->GetClientAddress(3, address, port));
  Join();
  // The loss is the last event of a refusal, so waiting for it makes the whole list ready to
  // compare. The refused client still sees its connect succeed first, because the reason travels
  // as data over the open connection.
  ASSERT_TRUE(Until([&] { return games[3]->Saw("lost"); }));
  EXPECT_EQ(games[3]->events, (std::vector<std::string>{"connect ok", "data ID_MULTIPLAYER_GAMEFULL", "lost"}));
  EXPECT_EQ(host->GetClientCount(), 3);
  // A client that leaves frees its slot.
  clients.erase(clients.begin() + 1);
  // Destroying the link in slot 1 ends its connection, and the host notices only while it is
  // polled. From here on the indices of clients and games no longer match, as only the client was
  // erased.
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 2; }));
  EXPECT_TRUE(hostGame.Saw("disconnected 1"));
}

// A refused client must stay invisible to the host's game: no connected event and therefore no
// disconnected one either.
TEST_F(MPLinksTest, OutsideTheLobbyEveryClientIsRefused) {
  hostGame.mode = 3;
  host = std::make_unique<MPServerLink>(0, &hostGame);
  Join();
  ASSERT_TRUE(Until([&] { return games[0]->Saw("lost"); }));
  EXPECT_EQ(games[0]->events, (std::vector<std::string>{"connect ok", "data ID_MULTIPLAYER_GAMEBUSY", "lost"}));
  EXPECT_EQ(host->GetClientCount(), 0);
  EXPECT_TRUE(hostGame.events.empty());
}

// With room for 8 players the player limit cannot be what refuses the fourth client; the slots
// must do it.
TEST_F(MPLinksTest, WithoutAFreeSlotAClientIsRefused) {
  hostGame.maxPlayers = 8;  // more players than the three slots
  host = std::make_unique<MPServerLink>(0, &hostGame);
  for (int i = 0; i < 4; ++i) Join();
  ASSERT_TRUE(Until([&] { return games[3]->Saw("lost") || games[0]->Saw("lost"); }));
  int refused = 0;
  // All four connect at the same time, so the sum over all games is checked and not which of them
  // was turned away.
  for (auto& g : games) refused += g->Saw("data ID_MULTIPLAYER_GAMEFULL") ? 1 : 0;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(host->GetClientCount(), 3);
}

// Sending codes the archive in place. The first send replaces its stream by the compressed one,
// and the later sends find it coded and pass the same stream on.
TEST_F(MPLinksTest, BatchesBothWaysAndTheHostCompressesOnce) {
  host = std::make_unique<MPServerLink>(0, &hostGame);
  for (int i = 0; i < 3; ++i) Join();
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 3; }));
  MemoryArchive batch;
  FakeGame::WriteText(batch, "state of the world");
  ASSERT_TRUE(host->SendToClient(0, batch));
  EXPECT_TRUE(batch.IsCoded());
  // Kept to compare by pointer: a second compression would leave a different stream in the
  // archive.
  BitMessage* coded = batch.GetStream();
  ASSERT_TRUE(host->SendToClient(1, batch));
  ASSERT_TRUE(host->SendToClient(2, batch));
  EXPECT_EQ(batch.GetStream(), coded);  // compressed once for all three
  EXPECT_FALSE(host->SendToClient(-1, batch));
  for (size_t i = 0; i < clients.size(); ++i) {
    MemoryArchive up;
    FakeGame::WriteText(up, ("order " + std::to_string(i)).c_str());
    ASSERT_TRUE(clients[i]->SendToServer(up));
    EXPECT_FALSE(up.IsCoded());  // clients never compress
  }
  // The host's game is told the sender as its slot plus one, so the text of client 0 arrives as
  // "data 1 order 0" and that of client 2 as "data 3 order 2".
  ASSERT_TRUE(Until([&] {
    for (auto& g : games)
      if (!g->Saw("data state of the world")) return false;
    return hostGame.Saw("data 1 order 0") && hostGame.Saw("data 2 order 1") && hostGame.Saw("data 3 order 2");
  }));
}

// The fixture's coder is installed here as well, so it is the setting alone that keeps the batch
// uncoded.
TEST_F(MPLinksTest, WithoutCompressionBatchesTravelPlain) {
  cvar::z4_netcompression().SetBool(false);
  host = std::make_unique<MPServerLink>(0, &hostGame);
  Join();
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 1; }));
  MemoryArchive batch;
  FakeGame::WriteText(batch, "plain");
  ASSERT_TRUE(host->SendToClient(0, batch));
  EXPECT_FALSE(batch.IsCoded());
  ASSERT_TRUE(Until([&] { return games[0]->Saw("data plain"); }));
}

// A server of the transport that sends what the test gives it.
class RawHost : public TcpServerListener {
 public:
  // The pointers are kept so that the test can send on them; this class never releases a
  // connection.
  void OnAccept(TcpConnection* c) override { connections.push_back(c); }
  void OnDisconnect(TcpConnection*) override { ++ended; }
  std::vector<TcpConnection*> connections;
  int ended = 0;
};

// Uses the bare transport as the server, because an MPServerLink would only send well-formed
// batches. The link under test is the client's.
TEST_F(MPLinksTest, ABatchThatDoesNotDecodeClosesTheConnection) {
  TcpServer* raw = CreateTcpServer();
  RawHost rawHost;
  ASSERT_TRUE(raw->Start(0, &rawHost, false, 0));
  games.push_back(std::make_unique<FakeGame>());
  clients.push_back(std::make_unique<MPClientLink>("127.0.0.1", raw->GetPort(), games.back().get()));
  // Until polls the host link, which is null here, and knows nothing of raw, so this loop drives
  // the raw server and the one client.
  auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      raw->Poll();
      clients[0]->Poll();
      platform::SleepMilliseconds(1);
    }
    return done();
  };
  ASSERT_TRUE(until([&] { return !rawHost.connections.empty() && clients[0]->IsConnected(); }));
  BitMessage broken;
  broken.WriteBits(1, 2);  // too short to hold the filler count
  rawHost.connections[0]->Send(&broken);
  // Sent right behind the broken batch. It must not reach the game: the event list goes straight
  // from the connect to the loss.
  BitMessage after;
  after.WriteBits(0xFFFF, 16);
  rawHost.connections[0]->Send(&after);
  ASSERT_TRUE(until([&] { return games[0]->Saw("lost"); }));
  EXPECT_EQ(games[0]->events, (std::vector<std::string>{"connect ok", "lost"}));
  EXPECT_TRUE(console.Mentions("does not decode")) << console.All();
  EXPECT_TRUE(console.Mentions("127.0.0.1:"));
  EXPECT_FALSE(clients[0]->IsConnected());
  // The client goes first, then the server is stopped and released while its listener rawHost, a
  // local of this test, still exists.
  clients.clear();
  raw->Stop();
  ReleaseTcpServer(raw);
}

// The second link asks for the port the first one holds. The failure shows in IsListening and on
// the console, and polling such a link must still work and find no clients.
TEST_F(MPLinksTest, AHostThatCannotListenSaysWhy) {
  host = std::make_unique<MPServerLink>(0, &hostGame);
  ASSERT_TRUE(host->IsListening());
  MPServerLink second(host->GetPort(), &hostGame);
  EXPECT_FALSE(second.IsListening());
  EXPECT_TRUE(console.Mentions("cannot listen on port " + std::to_string(host->GetPort()))) << console.All();
  second.Poll();
  EXPECT_EQ(second.GetClientCount(), 0);
}

// A connect that cannot begin is reported at the first poll; a name that is not found once its
// lookup (on a thread of its own) ends.
TEST_F(MPLinksTest, AConnectThatCannotBeginOrWhoseNameIsNotFoundIsReported) {
  struct Case {
    const char* address;
    int port;
    bool atFirstPoll;
  };
  // Port 70000 is above 65535, so no connect can start. Names under .invalid are reserved never to
  // resolve, so the second case fails in the lookup.
  const Case cases[] = {{"127.0.0.1", 70000, true}, {"no-such-host.invalid", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto game = std::make_unique<FakeGame>();
    auto client = std::make_unique<MPClientLink>(c.address, c.port, game.get());
    client->Poll();
    // The lookup ends at a time of its own, so the client is polled until an event appears or the
    // time runs out.
    if (!c.atFirstPoll) {
      const int64_t end = platform::MonotonicTicks() + 30'000'000'000;
      while (game->events.empty() && platform::MonotonicTicks() < end) {
        platform::SleepMilliseconds(5);
        client->Poll();
      }
    }
    // Comparing the whole list also shows that the failure is reported once, however many polls
    // were made.
    EXPECT_EQ(game->events, std::vector<std::string>{"connect failed"});
    EXPECT_FALSE(client->IsConnected());
    std::string address;
    int port = 0;
    EXPECT_FALSE(client->GetServerAddress(address, port));
  }
}

// The links on simulated network time, for the silence of admitted clients.
class MPLinksSilenceTest : public MPLinksTest {
 protected:
  // The manual clock is in place before the network starts, so no time is taken from the real
  // clock and later compared with the simulated one.
  void SetUp() override {
    MPLinksTest::SetUp();
    platform::SetTimeSource(&clock);
    Net::Initialize();
  }
  // The links go while the network and the clock still exist. The time source is reset before the
  // fixture ends, since clock is a member and the global pointer would outlive it.
  void TearDown() override {
    clients.clear();
    host.reset();
    Net::Shutdown();
    platform::SetTimeSource(nullptr);
    MPLinksTest::TearDown();
  }
  // Setting the clock forward runs no timer by itself; the tick lets the timers see the new time.
  void Advance(int seconds) {
    clock.AdvanceSeconds(seconds);
    TimerManager::GetInstance()->Tick();
  }
  platform::ManualTimeSource clock{1'000'000'000};
};

TEST_F(MPLinksSilenceTest, ClientsThatSendNothingAreLetGoAfterTheGenericTimeOut) {
  host = std::make_unique<MPServerLink>(0, &hostGame);
  ASSERT_TRUE(host->IsListening());
  nettest::RawSocket silent[2];
  for (auto& raw : silent) ASSERT_TRUE(raw.Connect(host->GetPort()));
  // The silent sockets are admitted before the speaker joins. They hold slots 0 and 1, and the
  // speaker gets slot 2, reported to the game as 3.
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 2; }));
  MPClientLink* speaker = Join();
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 3 && games[0]->Saw("connect ok"); }));
  MemoryArchive up;
  FakeGame::WriteText(up, "hello");
  ASSERT_TRUE(speaker->SendToServer(up));
  ASSERT_TRUE(Until([&] { return hostGame.Saw("data 3 hello"); }));
  const int limit = cvar::net_generictimeout().GetInt();
  // Exactly the limit is still allowed. One more second passes it, so the check is a strict
  // "longer than".
  Advance(limit);
  host->Poll();
  EXPECT_EQ(host->GetClientCount(), 3);  // not yet
  Advance(1);
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 1; })) << console.All();
  EXPECT_TRUE(hostGame.Saw("disconnected 0"));
  EXPECT_TRUE(hostGame.Saw("disconnected 1"));
  for (auto& raw : silent) {
    // The console names the client's end of the connection, which for the raw socket is its local
    // port.
    platform::SocketAddress local;
    platform::SocketLocalAddress(raw.fd, local);
    EXPECT_TRUE(console.Mentions("127.0.0.1:" + std::to_string(local.port) + " sent nothing within " +
                                 std::to_string(limit) + " seconds; the connection is closed"))
        << console.All();
    EXPECT_TRUE(nettest::RawSocket::SeesEnd(raw.fd));
  }
  EXPECT_FALSE(games[0]->Saw("lost"));  // the client that spoke stays
  // The freed slots admit others.
  Join();
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 2; }));
}

TEST_F(MPLinksTest, TheSendBudgetByMethod) {
  struct Case {
    const char* name;
    int method;
    std::vector<uint32_t> budgets;
    std::vector<uint32_t> queued;
    int64_t expected;
  };
  // Method 0 takes the minimum, here 1000. Method 1 subtracts the sum of the queues: 4000 - (1500
  // + 3000) = -500, so the result is signed and may fall below zero. Every other number gives the
  // fixed value and ignores both arrays.
  const Case cases[] = {
      {"method 0: the smallest budget", 0, {524288, 1000, 70000}, {0, 0, 0}, 1000},
      {"method 0 without clients", 0, {}, {}, 0},
      {"method 1: 4000 less what is queued", 1, {1, 1}, {1500, 3000}, -500},
      {"method 1 without clients", 1, {}, {}, 4000},
      {"another method: fixed", 2, {1}, {99999}, 1000000},
      {"a negative method: fixed", -1, {}, {}, 1000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MPServerLink::ComputeSendBudget(c.method, c.budgets.data(), c.queued.data(),
                                              static_cast<int>(c.budgets.size())),
              c.expected)
        << c.name;
  // On a live link.
  cvar::z4_bandwidthadaptionmethod().SetInt(0);
  host = std::make_unique<MPServerLink>(0, &hostGame);
  EXPECT_EQ(host->GetSendBudget(), 0);
  Join();
  ASSERT_TRUE(Until([&] { return host->GetClientCount() == 1; }));
  // The real budget depends on the connection, so only a lower bound is checked.
  EXPECT_GE(host->GetSendBudget(), 1);
  // The method is read at each call; a change takes effect on a host that already runs.
  cvar::z4_bandwidthadaptionmethod().SetInt(7);
  EXPECT_EQ(host->GetSendBudget(), 1000000);
}

}  // namespace
