// The server list on loopback with a local fake server list (a stream server and a datagram
// socket on one port): the registration and its game information, the heartbeat while
// advertised without a registration, the final "alive=0", a host's answer to a search, the
// answers that reach the server browser, and the commands' usage texts.
#include <functional>
#include <string>
#include <vector>

#include "Game/game.h"
#include "net/keyvaluemessage.h"
#include "net/masterserverclient.h"
#include "net/serverquerylink.h"
#include "net/tcpserver.h"
#include "net/udpbroadcastsocket.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/multiplayer/matchfixture.h"
#include "tests/net/tcpfixture.h"

namespace {

using Game = VI3::Game;

int FreeUdpPort() {
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  platform::SocketBind(fd, platform::SocketAddress{0x7F000001, 0});
  platform::SocketAddress bound;
  platform::SocketLocalAddress(fd, bound);
  platform::SocketClose(fd);
  return bound.port;
}

// Keeps every text that arrives, queries and answers alike.
class Recorder : public UdpSocketListener {
 public:
  void OnAnswer(const char*, KeyValueMessage* answer, float) override {
    std::string text;
    answer->Format(text);
    answers.push_back(text);
  }
  void OnQuery(const char*, KeyValueMessage* query, std::vector<KeyValueMessage*>&) override {
    std::string text;
    query->Format(text);
    queries.push_back(text);
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& q : queries) n += q == text ? 1 : 0;
    return n;
  }
  std::vector<std::string> queries, answers;
};

struct Datagrams {
  Datagrams() : socket(CreateUdpSocket()) {}
  ~Datagrams() {
    socket->Close();
    ReleaseUdpSocket(socket);
  }
  UdpBroadcastSocket* socket;
  Recorder recorder;
};

// The fake server list: a stream server and a datagram socket on the same port.
struct FakeMaster {
  FakeMaster() {
    for (int attempt = 0; attempt < 10 && port == 0; ++attempt) {
      TcpServer* candidate = CreateTcpServer();
      if (candidate->Start(0, &recorder, false, 0) && udp.socket->Open(candidate->GetPort(), &udp.recorder, true)) {
        server = candidate;
        port = server->GetPort();
      } else {
        candidate->Stop();
        ReleaseTcpServer(candidate);
      }
    }
  }
  ~FakeMaster() {
    if (server == nullptr) return;
    server->Stop();
    ReleaseTcpServer(server);
  }
  // The game information frames received so far, as texts.
  std::vector<std::string> Frames() const {
    std::vector<std::string> texts;
    for (const auto& r : recorder.recorders)
      for (const nettest::Received& frame : r->received)
        if (frame.bytes.size() > 4) texts.emplace_back(frame.bytes.begin() + 4, frame.bytes.end());
    return texts;
  }
  TcpServer* server = nullptr;
  nettest::ServerRecorder recorder;
  Datagrams udp;
  int port = 0;
};

class ServerListTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    if (HasFatalFailure()) return;
    cvar::match_making_port().SetInt(FreeUdpPort());
    cvar::master_server_addr().SetString("");
  }
  void TearDown() override {
    cvar::match_making_port().SetInt(12345);
    cvar::master_server_port().SetInt(54321);
    cvar::master_server_addr().SetString("");
    MatchFixture::TearDown();
  }
  void UseMaster(const FakeMaster& master) {
    cvar::master_server_addr().SetString("127.0.0.1");
    cvar::master_server_port().SetInt(master.port);
  }
  // Runs the game's network send (which polls the query link) and the fake's sockets until
  // done, at most 5 s of real time.
  bool Until(FakeMaster* master, UdpBroadcastSocket* other, const std::function<bool()>& done) {
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      gGame->NetSend();
      if (master != nullptr) {
        master->server->Poll();
        master->udp.socket->Poll();
      }
      if (other != nullptr) other->Poll();
      platform::SleepMilliseconds(1);
    }
    return true;
  }
  // A few rounds of the same, for what must not arrive.
  void Settle(FakeMaster* master) {
    for (int i = 0; i < 50; ++i) {
      gGame->NetSend();
      master->server->Poll();
      master->udp.socket->Poll();
      platform::SleepMilliseconds(1);
    }
  }
  static KeyValueMessage* Message(const char* text) {
    KeyValueMessage* message = CreateKeyValueMessage();
    EXPECT_TRUE(message->Parse(text)) << text;
    return message;
  }
};

TEST_F(ServerListTest, TheHeartbeatRunsOnlyWhileAdvertisedWithoutARegistration) {
  FakeMaster master;
  ASSERT_NE(master.server, nullptr);
  UseMaster(master);
  gGame->SetServerName(u"Test");
  ASSERT_TRUE(Run("startserver Alice"));
  ASSERT_NE(gGame->GetQueryLink(), nullptr);

  // Registered: the game information goes over the stream, no heartbeat.
  ASSERT_TRUE(Run("join_master_server"));
  ASSERT_NE(gGame->GetMasterServerLink(), nullptr);
  ASSERT_TRUE(Until(&master, nullptr, [&] { return !master.Frames().empty(); }));
  const std::string info = master.Frames()[0];
  EXPECT_NE(info.find("server_name=Test"), std::string::npos) << info;
  EXPECT_NE(info.find("maxpl=4"), std::string::npos) << info;
  EXPECT_NE(info.find("vmaj=1;vmin=3;vtype=f"), std::string::npos) << info;
  EXPECT_TRUE(console.Mentions("advertising game info: " + info));
  // Only what changes goes out again.
  Settle(&master);
  EXPECT_EQ(master.Frames().size(), 1u);
  gGame->SetServerName(u"Hall");
  ASSERT_TRUE(Until(&master, nullptr, [&] { return master.Frames().size() == 2; }));
  EXPECT_EQ(master.Frames()[1], "server_name=Hall");
  EXPECT_EQ(master.udp.recorder.Count("alive=1;game=KV4"), 0);

  // Unregistered but still hosting: the heartbeat at the next step, then every 120 s.
  ASSERT_TRUE(Run("leave_master_server"));
  EXPECT_EQ(gGame->GetMasterServerLink(), nullptr);
  ASSERT_TRUE(Until(&master, nullptr, [&] { return master.udp.recorder.Count("alive=1;game=KV4") == 1; }));
  Advance(120000);
  Settle(&master);
  EXPECT_EQ(master.udp.recorder.Count("alive=1;game=KV4"), 1);
  Advance(1);
  ASSERT_TRUE(Until(&master, nullptr, [&] { return master.udp.recorder.Count("alive=1;game=KV4") == 2; }));

  // A search of the local network resets the heartbeat's time: it is due at once.
  ASSERT_TRUE(Run("query_game_server game=KV4"));
  ASSERT_TRUE(Until(&master, nullptr, [&] { return master.udp.recorder.Count("alive=1;game=KV4") == 3; }));

  // The server's end says "alive=0" once.
  ASSERT_TRUE(Run("stopserver"));
  EXPECT_FALSE(gGame->IsAdvertised());
  ASSERT_TRUE(Until(&master, nullptr, [&] { return master.udp.recorder.Count("alive=0;game=KV4") == 1; }));
  Advance(200000);
  Settle(&master);
  EXPECT_EQ(master.udp.recorder.Count("alive=0;game=KV4"), 1);
  EXPECT_EQ(master.udp.recorder.Count("alive=1;game=KV4"), 3);
}

TEST_F(ServerListTest, WithoutAnAddressTheServerListIsOffAndNothingIsContacted) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  console.printed.clear();
  ASSERT_TRUE(Run("join_master_server"));
  EXPECT_EQ(gGame->GetMasterServerLink(), nullptr);
  EXPECT_FALSE(gGame->IsAdvertised());
  EXPECT_TRUE(console.Mentions("the server list is off: master_server_addr is empty"));
  console.printed.clear();
  ASSERT_TRUE(Run("query_master_server game=KV4"));
  EXPECT_TRUE(console.Mentions("the server list is off: master_server_addr is empty"));
  // Joining needs a hosted game.
  gGame->StopServer();
  cvar::master_server_addr().SetString("127.0.0.1");
  ASSERT_TRUE(Run("join_master_server"));
  EXPECT_EQ(gGame->GetMasterServerLink(), nullptr);
}

TEST_F(ServerListTest, AHostInItsLobbyAnswersASearchForTheGame) {
  gGame->SetServerName(u"Test");
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  Occupy(1, u"Bob");
  Datagrams driver;
  int driverPort = 0;
  for (int attempt = 0; attempt < 5 && driverPort == 0; ++attempt) {
    const int port = FreeUdpPort();
    if (driver.socket->Open(port, &driver.recorder, false)) driverPort = port;
  }
  ASSERT_NE(driverPort, 0);
  KeyValueMessage* other = Message("game=XX");
  KeyValueMessage* query = Message("game=KV4");
  // Another game's search goes unanswered.
  ASSERT_TRUE(driver.socket->Send(cvar::match_making_port().GetInt(), other, "127.0.0.1", false));
  for (int i = 0; i < 50; ++i) {
    gGame->NetSend();
    driver.socket->Poll();
    platform::SleepMilliseconds(1);
  }
  EXPECT_TRUE(driver.recorder.answers.empty());
  ASSERT_TRUE(driver.socket->Send(cvar::match_making_port().GetInt(), query, "127.0.0.1", false));
  ASSERT_TRUE(Until(nullptr, driver.socket, [&] { return !driver.recorder.answers.empty(); }));
  const std::string expected =
      "game_mode=0;maxpl=4;nation=" + std::string(BLWString(cvar::s_language().GetWString()).ToNarrow().Text()) +
      ";numpl=2;password=0;players=\u00a7(10)\x1b" "Alice\x1c\u00a7(-1)\x1b, Bob;server_name=Test;server_port=" +
      std::to_string(gGame->GetServerLink()->GetPort()) + ";vmaj=1;vmin=3;vtype=f";
  EXPECT_EQ(driver.recorder.answers[0], expected);
  ReleaseKeyValueMessage(other);
  ReleaseKeyValueMessage(query);
}

TEST_F(ServerListTest, AnswersBecomeEntriesOfTheServerBrowser) {
  gGame->EnsureServerListQuery();
  struct Case {
    const char* answer;
    float seconds;
    bool shown;
    int ping;
  };
  const Case cases[] = {
      {"server_name=Hall;numpl=2;maxpl=4", 0.1234f, true, 123},
      {"server_name=Busy;run=1", 0.5f, true, -1},
      {"server_name=Modded;mod=other", 0.1f, false, 0},
      {"server_addr=my.host;server_name=Named", 0.1f, false, 0},
  };
  for (const Case& c : cases) {
    screens::ResetHeadlessMP();
    KeyValueMessage* answer = Message(c.answer);
    gGame->OnServerAnswer("127.0.0.5", *answer, c.seconds);
    ASSERT_EQ(Screens().servers.size(), c.shown ? 1u : 0u) << c.answer;
    if (c.shown) {
      EXPECT_EQ(Screens().servers[0].address, "127.0.0.5");
      EXPECT_EQ(Screens().servers[0].ping, c.ping) << c.answer;
    }
    ReleaseKeyValueMessage(answer);
  }
  EXPECT_EQ(Screens().servers.size(), 0u);
  screens::ResetHeadlessMP();
  KeyValueMessage* hall = Message("numpl=2;maxpl=4;server_name=Hall;password=1");
  gGame->OnServerAnswer("127.0.0.5", *hall, 0.1f);
  ASSERT_EQ(Screens().servers.size(), 1u);
  EXPECT_EQ(Screens().servers[0].serverName, BLWString(u"Hall"));
  EXPECT_EQ(Screens().servers[0].playerCount, 2);
  EXPECT_TRUE(Screens().servers[0].password);
  ReleaseKeyValueMessage(hall);

  // Another address or a list entry is taken only from the server list, and only dotted.
  struct Forged {
    const char* master;
    const char* sender;
    const char* answer;
  };
  const Forged forged[] = {
      {"", "127.0.0.1", "inet=1;server_addr=127.0.0.9"},
      {"127.0.0.1", "127.0.0.5", "inet=1;server_addr=127.0.0.9"},
      {"127.0.0.1", "127.0.0.5", "inet=1"},
      {"127.0.0.1", "127.0.0.5", "server_addr=127.0.0.9;server_name=Fake"},
      {"127.0.0.1", "127.0.0.1", "inet=1;server_addr=my.host"},
      {"127.0.0.1", "127.0.0.1", "inet=1;server_addr=127.0.0.256"},
  };
  for (const Forged& f : forged) {
    cvar::master_server_addr().SetString(f.master);
    KeyValueMessage* answer = Message(f.answer);
    gGame->OnServerAnswer(f.sender, *answer, 0.0f);
    EXPECT_EQ(Screens().servers.size(), 1u) << f.answer << " from " << f.sender;
    EXPECT_EQ(gGame->GetQueryLink()->GetKnownCount(), 0u) << f.answer << " from " << f.sender;
    ReleaseKeyValueMessage(answer);
  }

  // A list entry of the server list is queried directly and shown only once it answers.
  cvar::master_server_addr().SetString("127.0.0.1");
  KeyValueMessage* entry = Message("inet=1;server_addr=127.0.0.9");
  gGame->OnServerAnswer("127.0.0.1", *entry, 0.0f);
  EXPECT_EQ(Screens().servers.size(), 1u);
  EXPECT_EQ(gGame->GetQueryLink()->GetKnownCount(), 1u);
  double since = -1.0;
  EXPECT_TRUE(gGame->GetQueryLink()->SecondsSinceQuery("127.0.0.9", since));
  ReleaseKeyValueMessage(entry);
}

TEST_F(ServerListTest, TheCommandsPrintTheirUsageOnWrongArguments) {
  struct Case {
    const char* line;
    const char* usage;
  };
  const Case cases[] = {
      {"query_game_server", "?usage: query_game_server [client query URL]"},
      {"query_game_server a=1 b=2", "?usage: query_game_server [client query URL]"},
      {"query_master_server", "?usage: query_master_server [client query URL]"},
      {"join_master_server now", "?usage: join_master_server"},
      {"leave_master_server now", "?usage: leave_master_server"},
  };
  for (const Case& c : cases) {
    console.printed.clear();
    EXPECT_FALSE(Run(c.line)) << c.line;
    EXPECT_TRUE(console.Mentions(c.usage)) << c.line;
  }
  // A text that does not parse is not sent, and nothing is printed.
  console.printed.clear();
  EXPECT_TRUE(Run("query_game_server nonsense"));
  EXPECT_TRUE(console.printed.empty());
}

}  // namespace
