// The version-check transfer against a server of our own on loopback: the
// probe, the reply's forms and limits, silent servers on simulated time.
#include "net/gverwenlayer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "baselib/threads/timermanager.h"
#include "net/network.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/net/httptestserver.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::HttpTestServer;

class GVerWenLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTimeSource(&clock);
    Net::Initialize();
  }
  void TearDown() override {
    Net::Shutdown();
    platform::SetTimeSource(nullptr);
  }
  // Frames until the transfer ends, the network clock standing still.
  void Run(GVerWenLayer& layer) {
    for (int i = 0; i < 3000 && !layer.IsFinished(); ++i) {
      TimerManager::GetInstance()->Tick();
      layer.Update();
      platform::SleepMilliseconds(1);
    }
  }
  // Frames until the transfer reaches the server's held connection.
  void RunUntilHeld(GVerWenLayer& layer, HttpTestServer& server, size_t probes, size_t requests) {
    for (int i = 0; i < 3000 && (server.Probes().size() < probes || server.Requests().size() < requests); ++i) {
      layer.Update();
      platform::SleepMilliseconds(1);
    }
  }
  void Advance(GVerWenLayer& layer, double seconds) {
    clock.AdvanceSeconds(seconds);
    TimerManager::GetInstance()->Tick();
    layer.Update();
  }

  platform::ManualTimeSource clock{1'000'000'000};
  RecordingConsole console;
};

TEST_F(GVerWenLayerTest, RepliesAndWhatTheyGive) {
  HttpTestServer server;
  struct Case {
    std::string name;
    std::string head;  // "" keeps the default 200
    std::string body;
    bool valid;
    std::string result;
    std::string message;
  };
  const Case cases[] = {
      {"ACK", "", "ACK:1,4", true, "1,4", ""},
      {"nack in lower case", "", "nack:no update", true, "no update", ""},
      {"an empty text", "", "ACK:", true, "", ""},
      {"the line end is not part of it", "", "ACK:1,3\r\n", true, "1,3", ""},
      {"another code", "", "HELLO:1", false, "", "transfer error (illegal return code)"},
      {"no colon", "", "no colon", false, "", "transfer error (illegal return data)"},
      {"an empty reply", "", "", false, "", "transfer error (data)"},
      {"a zero byte", "", std::string("ACK:a\0b", 7), false, "", "transfer error (data)"},
      {"1023 bytes", "", "ACK:" + std::string(1019, 'x'), true, std::string(1019, 'x'), ""},
      {"1024 bytes", "", "ACK:" + std::string(1020, 'x'), false, "", "transfer error (data)"},
      {"an HTTP answer is no reply", "", "HTTP/1.0 200 OK\r\n\r\nACK:1", false, "",
       "transfer error (illegal return code)"},
      {"a probe of 404", "HTTP/1.0 404 Not Found\r\n\r\n", "ACK:1", false, "", "file not found on '127.0.0.1:"},
      {"a probe without a status", "garbage\n", "ACK:1", false, "", "file not found on"},
  };
  for (const Case& c : cases) {
    console.printed.clear();
    server.Answer("probe", c.body);
    server.HeadStatus("probe", c.head.empty() ? "HTTP/1.0 200 OK\r\n\r\n" : c.head);
    GVerWenLayer layer;
    ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=probe").c_str())) << c.name;
    Run(layer);
    ASSERT_TRUE(layer.IsFinished()) << c.name;
    EXPECT_FALSE(layer.IsActive()) << c.name;
    EXPECT_EQ(layer.IsSuccessful(), c.valid) << c.name;
    EXPECT_EQ(std::string(layer.GetReply().c_str()), c.result) << c.name;
    if (!c.message.empty()) {
      EXPECT_TRUE(console.Mentions(c.message)) << c.name << "\n" << console.All();
    }
  }
}

TEST_F(GVerWenLayerTest, TheProbeThenTheSimpleRequest) {
  HttpTestServer server;
  server.Answer("probe", "ACK:ok");
  GVerWenLayer layer;
  const std::string url = "127.0.0.1:" + std::to_string(server.Port()) + "/v.php?a=1&cmd=probe";
  ASSERT_TRUE(layer.MakeRequest(("//" + url).c_str()));  // a leading "//" is dropped
  Run(layer);
  ASSERT_TRUE(layer.IsSuccessful());
  ASSERT_EQ(server.Probes().size(), 1u);
  EXPECT_EQ(server.Probes()[0], "HEAD http://" + url + " HTTP/1.0");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET http://" + url);
}

TEST_F(GVerWenLayerTest, ANameIsLookedUpOffTheFrame) {
  HttpTestServer server;
  server.Answer("probe", "ACK:by name");
  GVerWenLayer layer;
  ASSERT_TRUE(layer.MakeRequest(("localhost:" + std::to_string(server.Port()) + "/p?x=1&cmd=probe").c_str()));
  EXPECT_TRUE(layer.IsActive());
  Run(layer);
  EXPECT_TRUE(layer.IsSuccessful()) << console.All();
  EXPECT_EQ(layer.GetReply(), "by name");
}

TEST_F(GVerWenLayerTest, AddressesRefusedOrUnreachable) {
  GVerWenLayer layer;
  for (const char* refused : {"", "two words/x", "host:0/x", "host:99999", "host/x\ny", "-host/x"}) {
    EXPECT_FALSE(layer.MakeRequest(refused)) << refused;
    EXPECT_FALSE(layer.IsActive()) << refused;
  }
  // Nothing listens on port 80 of this machine's loopback (assumed) or on a
  // closed port: the host and port appear in the message.
  int closedPort = 0;
  {
    HttpTestServer gone;
    closedPort = gone.Port();
  }
  const std::string host = "127.0.0.1:" + std::to_string(closedPort);
  if (layer.MakeRequest((host + "/x").c_str())) Run(layer);
  EXPECT_FALSE(layer.IsSuccessful());
  EXPECT_TRUE(console.Mentions("connection refused by '" + host + "'")) << console.All();
}

TEST_F(GVerWenLayerTest, ASilentServerEndsTheTransferOnTime) {
  struct Case {
    const char* name;
    bool silentProbe;
    double seconds;
    const char* message;
  };
  const Case cases[] = {
      {"no answer to the probe", true, GVerWenLayer::kHeadAnswerSeconds, "head request ignored by"},
      {"no reply after the request", false, GVerWenLayer::kReplySeconds, "no complete reply in time"},
  };
  for (const Case& c : cases) {
    HttpTestServer server;
    if (c.silentProbe) server.HeadStatus("probe", "");  // held, unanswered
    GVerWenLayer layer;
    ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=probe").c_str()));
    RunUntilHeld(layer, server, 1, c.silentProbe ? 0 : 1);
    for (int i = 0; i < 20; ++i) layer.Update();
    EXPECT_FALSE(layer.IsFinished()) << c.name;
    Advance(layer, c.seconds - 0.5);
    EXPECT_FALSE(layer.IsFinished()) << c.name;
    Advance(layer, 1.0);
    EXPECT_TRUE(layer.IsFinished()) << c.name;
    EXPECT_FALSE(layer.IsSuccessful()) << c.name;
    EXPECT_TRUE(console.Mentions(c.message)) << c.name << "\n" << console.All();
  }
}

TEST_F(GVerWenLayerTest, AConnectThatHangsEndsAfterFiveSeconds) {
  // A listener whose backlog is full answers no further connect.
  const int listener = platform::SocketCreate(platform::SOCKET_STREAM);
  platform::SocketBind(listener, platform::SocketAddress{0x7F000001, 0});
  ::listen(listener, 0);
  platform::SocketAddress bound;
  platform::SocketLocalAddress(listener, bound);
  std::vector<int> fillers;
  bool pending = false;
  for (int i = 0; i < 8 && !pending; ++i) {
    const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketSetNonBlocking(fd, true);
    platform::SocketConnect(fd, bound);
    platform::SocketPollEntry entry{fd, platform::SOCKPOLL_OUT, 0};
    pending = platform::SocketPoll(&entry, 1, 100) == 0;
    fillers.push_back(fd);
  }
  if (pending) {
    GVerWenLayer layer;
    ASSERT_TRUE(layer.MakeRequest(("127.0.0.1:" + std::to_string(bound.port) + "/x").c_str()));
    for (int i = 0; i < 20; ++i) layer.Update();
    Advance(layer, GVerWenLayer::kConnectSeconds - 0.5);
    EXPECT_FALSE(layer.IsFinished());
    Advance(layer, 1.0);
    EXPECT_TRUE(layer.IsFinished());
    EXPECT_TRUE(console.Mentions("connection refused by '127.0.0.1:" + std::to_string(bound.port) + "'"))
        << console.All();
  }
  for (int fd : fillers) platform::SocketClose(fd);
  platform::SocketClose(listener);
  if (!pending) GTEST_SKIP() << "the system answered every connect";
}

TEST_F(GVerWenLayerTest, ANewRequestClearsTheLastResult) {
  HttpTestServer server;
  server.Answer("probe", "ACK:first");
  GVerWenLayer layer;
  ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=probe").c_str()));
  Run(layer);
  ASSERT_TRUE(layer.IsSuccessful());
  ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=other").c_str()));
  EXPECT_FALSE(layer.IsFinished());
  EXPECT_FALSE(layer.IsSuccessful());
  EXPECT_EQ(layer.GetReply(), "");
}

}  // namespace
