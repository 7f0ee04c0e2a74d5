// The version check's state machine against a server of our own on
// loopback: a good reply, malformed replies, a server that does not answer,
// no server at all; the query, the address checks and the update page.
#include "net/versioncheck.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "app/registrations/constanttexts.h"
#include "tests/app/appfixture.h"
#include "net/gverwenlayer.h"
#include "platform/clock.h"

namespace {

// An HTTP server on 127.0.0.1 that answers each command with a fixed body.
// A command without an answer gets its connection held open, unanswered.
class TestServer {
 public:
  TestServer() {
    mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(mFd, 8) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { Serve(); });
  }
  ~TestServer() {
    mStop = true;
    if (mThread.joinable()) mThread.join();
    for (int fd : mHeld) ::close(fd);
    ::close(mFd);
  }
  void Answer(const std::string& command, const std::string& body) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers[command] = body;
  }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
  }
  int Port() const { return mPort; }
  std::string Address(const char* page = "/verWen.php") const {
    return "127.0.0.1:" + std::to_string(mPort) + page;
  }

 private:
  void Serve() {
    // Bounded: the server ends with the test.
    while (!mStop) {
      pollfd p{mFd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(mFd, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      for (int rounds = 0; rounds < 100 && request.find("\n\n") == std::string::npos; ++rounds) {
        pollfd q{client, POLLIN, 0};
        if (::poll(&q, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const std::string line = request.substr(0, request.find('\n'));
      const size_t at = line.find("&cmd=");
      const std::string command = at == std::string::npos ? "" : line.substr(at + 5, line.find(' ', at) - at - 5);
      std::string body;
      bool answered = false;
      {
        std::lock_guard<std::mutex> lock(mMutex);
        mRequests.push_back(line);
        auto it = mAnswers.find(command);
        if (it != mAnswers.end()) {
          body = it->second;
          answered = true;
        }
      }
      if (!answered) {
        mHeld.push_back(client);
        continue;
      }
      const std::string reply =
          body.compare(0, 4, "RAW:") == 0 ? body.substr(4) : "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  int mFd = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  std::thread mThread;
  std::mutex mMutex;
  std::map<std::string, std::string> mAnswers;
  std::vector<std::string> mRequests;
  std::vector<int> mHeld;
};

class VersionCheckTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    VersionCheck::Destroy();
    GVerWenLayer::Destroy();
    cvar::s_appguid().SetString("{12345678-ABCD-ABCD-ABCD-1234567890AB}");
  }
  void TearDown() override {
    VersionCheck::Destroy();
    GVerWenLayer::Destroy();
    platform::SetTimeSource(nullptr);
    AppFixture::TearDown();
  }
  static VersionCheck& Check() { return *VersionCheck::GetInstance(); }
  // Frames until the check ends (bounded in count and real time).
  static void RunToEnd() {
    for (int frame = 0; frame < 2000 && Check().IsRunning(); ++frame) {
      Check().Update();
      platform::SleepMilliseconds(1);
    }
  }
  void CacheServers(const std::string& lines) {
    BLFile* file = fs()->Open(BLWString(u"base:UpdateNotify"), BLFM_WRITE, false, BLFF_PACKED);
    ASSERT_NE(file, nullptr);
    file->WriteText(lines.c_str());
    fs()->Close(file);
  }
  std::string CacheText() {
    BLFile* file = fs()->Open(BLWString(u"base:UpdateNotify"), BLFM_READ, true, 0);
    if (file == nullptr) return "<none>";
    std::string text;
    char buffer[256];
    for (int32_t got; (got = file->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    fs()->Close(file);
    return text;
  }
};

TEST_F(VersionCheckTest, GoodRepliesGiveVersionServersMatchmakingAndUpdatePage) {
  std::filesystem::create_directories(dir.File("base"));
  TestServer server;
  ASSERT_GT(server.Port(), 0);
  const std::string a = server.Address("/a.php"), b = server.Address("/b.php"), c = server.Address("/c.php");
  server.Answer("recentversion", "ACK:1,4");
  server.Answer("verwenlist", "ACK:" + a + " " + b + " " + c);
  server.Answer("matchmakingserver", "ACK:127.0.0.1:12345");
  server.Answer("recentredirect", "NACK:www.example.org/update.html");
  CacheServers(server.Address() + "\n");

  EXPECT_FALSE(Check().IsRunning());
  Check().Start();
  EXPECT_EQ(Check().GetState(), 0);
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_TRUE(Check().IsNewer());
  EXPECT_EQ(Check().GetRecentVersion(), "1,4");
  EXPECT_EQ(Check().GetMatchmakingServer(), "127.0.0.1:12345");
  EXPECT_TRUE(Check().HasRedirect());
  EXPECT_EQ(Check().GetRedirect(), "http://www.example.org/update.html");
  EXPECT_EQ(CacheText(), a + "\n" + b + "\n" + c + "\n");
  // The cache file is stored packed.
  EXPECT_EQ(Get("base/UpdateNotify").substr(0, 4), std::string("\xD3\xC0\x37\x13", 4));

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0], "GET http://" + server.Address() +
                             "?guid=%7B12345678-ABCD-ABCD-ABCD-1234567890AB%7D&product=kovrak4&lang=de&ver=1,3,f"
                             "&cmd=recentversion HTTP/1.0");
  EXPECT_NE(requests[1].find("&cmd=verwenlist "), std::string::npos);
  EXPECT_NE(requests[2].find("&cmd=matchmakingserver "), std::string::npos);
  EXPECT_NE(requests[3].find("&cmd=recentredirect "), std::string::npos);

  Check().Acknowledge();
  EXPECT_TRUE(Check().IsAcknowledged());
  EXPECT_FALSE(Check().HasRedirect());
  Check().Start();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_TRUE(Check().HasRedirect());
}

TEST_F(VersionCheckTest, MalformedRepliesChangeNothingStored) {
  std::filesystem::create_directories(dir.File("base"));
  TestServer bad;
  TestServer good;
  bad.Answer("recentversion", "garbage without a code");
  good.Answer("recentversion", "ACK:2");
  good.Answer("verwenlist", "ACK:" + good.Address() + " evil host/x");
  good.Answer("matchmakingserver", "ACK:127.0.0.1:1/../../x");
  good.Answer("recentredirect", "ACK:javascript:alert(1)");
  const std::string cache = bad.Address() + "\n" + good.Address() + "\n";
  CacheServers(cache);

  Check().Start();
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_EQ(Check().GetServer(), BLString(good.Address().c_str()));  // the first server's reply was refused
  EXPECT_TRUE(Check().IsNewer());                                   // "2" alone: 2.2
  EXPECT_EQ(CacheText(), cache);
  EXPECT_FALSE(Check().HasMatchmakingServer());
  EXPECT_FALSE(Check().HasRedirect());
  EXPECT_TRUE(console.Mentions("illegal return data"));
}

TEST_F(VersionCheckTest, SilentServerTimesOutAndTheNextOneIsAsked) {
  std::filesystem::create_directories(dir.File("base"));
  TestServer silent;  // answers nothing: every connection is held open
  TestServer good;
  good.Answer("recentversion", "ACK:1,3");
  good.Answer("verwenlist", "NACK:");
  good.Answer("matchmakingserver", "NACK:");
  CacheServers(silent.Address() + "\n" + good.Address());

  platform::ManualTimeSource clock(1'000'000'000);
  platform::SetTimeSource(&clock);
  Check().Start();
  Check().Update();  // reads the cache
  Check().Update();  // asks the silent server
  ASSERT_EQ(Check().GetState(), 2);
  for (int i = 0; i < 20; ++i) {
    Check().Update();
    platform::SleepMilliseconds(1);
  }
  EXPECT_EQ(Check().GetState(), 2);
  clock.AdvanceSeconds(GVerWenLayer::kTimeoutSeconds + 1.0);
  Check().Update();
  EXPECT_EQ(Check().GetState(), 1);
  EXPECT_TRUE(console.Mentions("no reply from"));
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_FALSE(Check().IsNewer());  // 1.3 is the program's own version
}

TEST_F(VersionCheckTest, WithoutAnyServerTheBuiltInOnesAreTriedInTurn) {
  // Nothing listens on the built-in servers' port here, and there is no cache file.
  Check().Start();
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_EQ(Check().GetServerListSize(), 0);
  EXPECT_FALSE(Check().IsNewer());
  EXPECT_FALSE(Check().HasMatchmakingServer());
  EXPECT_FALSE(Check().HasRedirect());
  EXPECT_TRUE(Check().NextServer().IsEmpty());
}

TEST_F(VersionCheckTest, ServerOrderIsTheCachedListThenTheBuiltInServers) {
  std::filesystem::create_directories(dir.File("base"));
  CacheServers("one/a\n\ntwo/b");
  Check().Start();
  Check().Update();
  ASSERT_EQ(Check().GetServerListSize(), 3);
  EXPECT_EQ(Check().GetServerListEntry(1), "");  // an empty line is an empty entry
  EXPECT_EQ(Check().NextServer(), "one/a");
  EXPECT_EQ(Check().NextServer(), "");
  EXPECT_EQ(Check().NextServer(), "two/b");
  for (int i = 0; i < constanttexts::kVersionCheckServerCount; ++i)
    EXPECT_EQ(Check().NextServer(), constanttexts::VersionCheckServer(i));
  EXPECT_TRUE(Check().NextServer().IsEmpty());
}

TEST_F(VersionCheckTest, AddressesAndUpdatePages) {
  struct {
    const char* address;
    bool server;
    bool host;
  } addresses[] = {
      {"127.0.0.1/verWen.php", true, false}, {"host.example:8080/a?b=c", true, false},
      {"master.example", false, true},    {"master.example/", true, false},        {"10.1.2.3:54321", false, true},
      {"", false, false},                    {"evil host/x", false, false},
      {"host:0/x", false, false},            {"host:99999", false, false},
      {"host/x\ny", false, false},           {"-host/x", false, false},
      {"file:///etc/passwd", false, false},  {"user@host/x", false, false},
  };
  for (const auto& a : addresses) {
    EXPECT_EQ(VersionCheck::IsValidServer(a.address), a.server) << a.address;
    EXPECT_EQ(VersionCheck::IsValidHost(a.address), a.host) << a.address;
  }
  struct {
    const char* reply;
    const char* page;
  } pages[] = {
      {"www.example.org/update", "http://www.example.org/update"},
      {"http://www.example.org/update", "http://www.example.org/update"},
      {"https://www.example.org/update", "https://www.example.org/update"},
      {"ftp://www.example.org/update", ""},
      {"javascript:alert(1)", ""},
      {"http://bad host/", ""},
      {"", ""},
  };
  for (const auto& p : pages) EXPECT_EQ(VersionCheck::NormalizeRedirect(p.reply), p.page) << p.reply;
}

TEST_F(VersionCheckTest, RecentVersionComparisons) {
  std::filesystem::create_directories(dir.File("base"));
  struct {
    const char* reply;
    bool newer;
  } cases[] = {{"ACK:1,4", true}, {"ACK:1,3", false}, {"ACK:0,9", false}, {"ACK:2", true}, {"ACK:1", false}};
  for (const auto& c : cases) {
    VersionCheck::Destroy();
    TestServer server;
    server.Answer("recentversion", c.reply);
    CacheServers(server.Address());
    Check().Start();
    for (int frame = 0; frame < 2000 && Check().GetState() != 3 && Check().IsRunning(); ++frame) {
      Check().Update();
      platform::SleepMilliseconds(1);
    }
    EXPECT_EQ(Check().GetState(), 3) << c.reply;
    EXPECT_EQ(Check().IsNewer(), c.newer) << c.reply;
  }
}

TEST_F(VersionCheckTest, RequestLayerAcceptsOnlyReplyCodesItKnows) {
  TestServer server;
  struct {
    const char* answer;
    bool success;
    const char* reply;
  } cases[] = {
      {"ACK:1,4", true, "1,4"},
      {"NACK:no", true, "no"},
      {"ACK:", true, ""},
      {"HELLO:1,4", false, ""},                             // illegal return code
      {"no colon", false, ""},                              // illegal return data
      {"RAW:HTTP/1.0 404 Not Found\r\n\r\nACK:1", false, ""},
      {"RAW:HTTP/1.0 200 OK\n\nACK:plain", true, "plain"},  // headers ended by bare line feeds
      {"RAW:ACK:no headers", true, "no headers"},
      {"RAW:HTTP/1.0 200 OK\r\n", false, ""},               // no body
  };
  for (const auto& c : cases) {
    server.Answer("probe", c.answer);
    GVerWenLayer layer;
    ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=probe").c_str())) << c.answer;
    for (int i = 0; i < 2000 && !layer.IsFinished(); ++i) {
      layer.Update();
      platform::SleepMilliseconds(1);
    }
    ASSERT_TRUE(layer.IsFinished()) << c.answer;
    EXPECT_EQ(layer.IsSuccessful(), c.success) << c.answer;
    EXPECT_EQ(layer.GetReply(), c.reply) << c.answer;
  }
  // A reply longer than the layer takes is refused.
  server.Answer("probe", "ACK:" + std::string(GVerWenLayer::kMaxReplyBytes, 'x'));
  GVerWenLayer layer;
  ASSERT_TRUE(layer.MakeRequest((server.Address() + "?x=1&cmd=probe").c_str()));
  for (int i = 0; i < 2000 && !layer.IsFinished(); ++i) {
    layer.Update();
    platform::SleepMilliseconds(1);
  }
  EXPECT_TRUE(layer.IsFinished());
  EXPECT_FALSE(layer.IsSuccessful());
  EXPECT_TRUE(console.Mentions("transfer error (data)"));
  // Nothing listens: the request fails without blocking.
  EXPECT_FALSE(layer.MakeRequest("") || layer.MakeRequest("two words/x"));
}

}  // namespace
