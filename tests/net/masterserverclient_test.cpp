// The server list's stream client against a local fake server on loopback: the frame of a
// text, Advertise only while connected, the notice of the first failure only, and the
// reconnect 15 s after a failure or a lost connection on a simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/keyvaluemessage.h"
#include "net/masterserverclient.h"
#include "net/tcpserver.h"
#include "tests/net/tcpfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::ServerRecorder;

double gNow = 0.0;
double FakeClock() { return gNow; }
std::vector<std::string> gNotices;
void RecordNotice(const char* textId) { gNotices.emplace_back(textId); }

struct FakeMaster {
  FakeMaster() : server(CreateTcpServer()) { started = server->Start(0, &recorder, false, 0); }
  ~FakeMaster() {
    server->Stop();
    ReleaseTcpServer(server);
  }
  TcpServer* server;
  ServerRecorder recorder;
  bool started = false;
};

// A port nobody listens on: a fake master's, after it stopped.
int DeadPort() {
  FakeMaster master;
  return master.server->GetPort();
}

class MasterServerClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNow = 1000.0;
    gNotices.clear();
  }
  // Polls the client (and the fake master) until done, at most 5 s of real time.
  static bool Until(MasterServerClient& client, TcpServer* server, const std::function<bool()>& done) {
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      if (server != nullptr) server->Poll();
      client.Poll();
      platform::SleepMilliseconds(1);
    }
    return true;
  }
  static KeyValueMessage* Message(const char* text) {
    KeyValueMessage* message = CreateKeyValueMessage();
    EXPECT_TRUE(message->Parse(text));
    return message;
  }
  RecordingConsole console;
};

TEST_F(MasterServerClientTest, ATextTravelsAsItsLengthThenItsBytes) {
  BitMessage frame;
  MasterServerClient::BuildFrame("a=1", frame);
  EXPECT_EQ(frame.GetLength(), 56);
  EXPECT_EQ(nettest::BytesOf(frame), (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x61, 0x3D, 0x31}));
}

TEST_F(MasterServerClientTest, TheGameInformationGoesOutOnlyOnceConnected) {
  FakeMaster master;
  ASSERT_TRUE(master.started);
  KeyValueMessage* info = Message("a=1");
  MasterServerClient client("127.0.0.1", master.server->GetPort(), FakeClock, RecordNotice);
  EXPECT_FALSE(client.Advertise(*info));  // still connecting
  ASSERT_TRUE(Until(client, master.server, [&] { return client.IsConnected(); }));
  EXPECT_TRUE(console.Mentions("connected to master server"));
  ASSERT_TRUE(client.Advertise(*info));
  EXPECT_TRUE(console.Mentions("advertising game info: a=1"));
  ASSERT_TRUE(Until(client, master.server, [&] { return !master.recorder.recorders.empty() && !master.recorder.Of(0).received.empty(); }));
  EXPECT_EQ(master.recorder.Of(0).received[0].bytes, (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x61, 0x3D, 0x31}));
  EXPECT_TRUE(gNotices.empty());
  ReleaseKeyValueMessage(info);
}

TEST_F(MasterServerClientTest, OnlyTheFirstFailureShowsTheNoticeAndEachRetryWaits15Seconds) {
  MasterServerClient client("127.0.0.1", DeadPort(), FakeClock, RecordNotice);
  ASSERT_TRUE(Until(client, nullptr, [&] { return client.IsReconnectPending(); }));
  EXPECT_TRUE(console.Mentions("failed connecting to master server"));
  EXPECT_EQ(gNotices, std::vector<std::string>{"ID_MULTIPLAYER_CANTCONNECT"});
  EXPECT_DOUBLE_EQ(client.GetReconnectTime(), 1015.0);
  gNow = 1014.9;
  client.Poll();
  EXPECT_TRUE(client.IsReconnectPending());
  gNow = 1015.0;
  client.Poll();  // the second connect starts
  EXPECT_FALSE(client.IsReconnectPending());
  ASSERT_TRUE(Until(client, nullptr, [&] { return client.IsReconnectPending(); }));
  EXPECT_EQ(gNotices.size(), 1u);
  EXPECT_DOUBLE_EQ(client.GetReconnectTime(), 1030.0);
}

TEST_F(MasterServerClientTest, ALostConnectionConnectsAgain15SecondsLater) {
  auto master = std::make_unique<FakeMaster>();
  ASSERT_TRUE(master->started);
  const int port = master->server->GetPort();
  MasterServerClient client("127.0.0.1", port, FakeClock, RecordNotice);
  ASSERT_TRUE(Until(client, master->server, [&] { return client.IsConnected(); }));
  gNow = 2000.0;
  master.reset();
  ASSERT_TRUE(Until(client, nullptr, [&] { return !client.IsConnected(); }));
  EXPECT_TRUE(console.Mentions("connection to master server closed"));
  EXPECT_DOUBLE_EQ(client.GetReconnectTime(), 2015.0);
  // The new connect starts at the first poll after the delay.
  gNow = 2014.9;
  client.Poll();
  EXPECT_TRUE(client.IsReconnectPending());
  gNow = 2015.0;
  client.Poll();
  EXPECT_FALSE(client.IsReconnectPending());
  EXPECT_TRUE(gNotices.empty());
}

TEST_F(MasterServerClientTest, AConnectThatCannotStartTriesAgainLater) {
  // A port no socket can have: the connect fails before it begins.
  MasterServerClient client("127.0.0.1", 70000, FakeClock, RecordNotice);
  EXPECT_TRUE(client.IsReconnectPending());
  EXPECT_EQ(gNotices.size(), 1u);
}

}  // namespace
