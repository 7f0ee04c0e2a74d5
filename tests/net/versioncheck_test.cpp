// The version check's state machine against a server of our own on
// loopback: a good reply, malformed replies, a server that does not answer,
// no server at all; the query, the address checks and the update page.
#include "net/versioncheck.h"

#include <algorithm>
#include <vector>

#include "app/registrations/constanttexts.h"
#include "baselib/threads/timermanager.h"
#include "net/gverwenlayer.h"
#include "net/network.h"
#include "platform/clock.h"
#include "tests/app/appfixture.h"
#include "tests/net/httptestserver.h"

namespace {

using TestServer = nettest::HttpTestServer;

// Runs the version check inside the application fixture. The check and the layer below it are
// singletons, so both are destroyed before and after each test to keep state from leaking into the
// next.
class VersionCheckTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    VersionCheck::Destroy();
    GVerWenLayer::Destroy();
    // A fixed id makes the query string predictable. Its braces appear as %7B and %7D in the
    // expected address.
    cvar::s_appguid().SetString("{12345678-ABCD-ABCD-ABCD-1234567890AB}");
  }
  void TearDown() override {
    VersionCheck::Destroy();
    GVerWenLayer::Destroy();
    Net::Shutdown();
    // Takes back the manual clock that a test may have set. That clock is a local of the test, so
    // the pointer must not stay in place for the next one.
    platform::SetTimeSource(nullptr);
    AppFixture::TearDown();
  }
  // Fetches the instance on every call, because a reference kept across VersionCheck::Destroy
  // would dangle.
  static VersionCheck& Check() { return *VersionCheck::GetInstance(); }
  // One frame: the timers, then the check.
  static void Frame() {
    TimerManager::GetInstance()->Tick();
    Check().Update();
  }
  // Frames until the check ends (bounded in count and real time).
  static void RunToEnd() {
    // The sleep gives the server on loopback real time to answer. When the 3000 frames run out the
    // loop simply returns, so callers check the state afterwards.
    for (int frame = 0; frame < 3000 && Check().IsRunning(); ++frame) {
      Frame();
      platform::SleepMilliseconds(1);
    }
  }
  // Writes the server list, one address per line, that the check reads after Start. The "base"
  // directory must exist, so tests create it first. A failed ASSERT leaves only this helper, not
  // the calling test.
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
  // Start alone asks nothing; the work is done in the frames that follow.
  EXPECT_EQ(Check().GetState(), 0);
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_TRUE(Check().IsNewer());
  EXPECT_EQ(Check().GetRecentVersion(), "1,4");
  EXPECT_EQ(Check().GetMatchmakingServer(), "127.0.0.1:12345");
  EXPECT_TRUE(Check().HasRedirect());
  EXPECT_EQ(Check().GetRedirect(), "http://www.example.org/update.html");
  // The list from the server has replaced the single cached address, with the blanks between the
  // entries turned into line ends.
  EXPECT_EQ(CacheText(), a + "\n" + b + "\n" + c + "\n");
  // The cache file is stored packed.
  EXPECT_EQ(Get("base/UpdateNotify").substr(0, 4), std::string("\xD3\xC0\x37\x13", 4));

  const std::vector<std::string> requests = server.Requests();
  const std::string query = server.Address() +
                            "?guid=%7B12345678-ABCD-ABCD-ABCD-1234567890AB%7D&product=kovrak4&lang=de&ver=1,3,f"
                            "&cmd=recentversion";
  // Four commands in a fixed order, each sent as a HEAD probe and as a GET with the same query.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0], "GET http://" + query);
  ASSERT_EQ(server.Probes().size(), 4u);
  EXPECT_EQ(server.Probes()[0], "HEAD http://" + query + " HTTP/1.0");
  EXPECT_NE(requests[1].find("&cmd=verwenlist"), std::string::npos);
  EXPECT_NE(requests[2].find("&cmd=matchmakingserver"), std::string::npos);
  EXPECT_NE(requests[3].find("&cmd=recentredirect"), std::string::npos);

  Check().Acknowledge();
  EXPECT_TRUE(Check().IsAcknowledged());
  EXPECT_FALSE(Check().HasRedirect());
  // A finished check does not run again: the state is kFinished without a frame in between. The
  // results are kept, and the redirect hidden by Acknowledge shows again.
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
  // One bad entry spoils the whole list. The first address is valid, yet the cache below must stay
  // as it was.
  good.Answer("verwenlist", "ACK:" + good.Address() + " evil host/x");
  // The reply begins with a valid host and port, but the path behind them makes it unusable as a
  // matchmaking server.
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
  // With an empty status the HEAD request gets no answer, so the check stays in its waiting state
  // until the time limit.
  silent.HeadStatus("recentversion", "");
  TestServer good;
  good.Answer("recentversion", "ACK:1,3");
  good.Answer("verwenlist", "NACK:");
  good.Answer("matchmakingserver", "NACK:");
  CacheServers(silent.Address() + "\n" + good.Address());

  // This clock moves only through AdvanceSeconds. The real sleeps below let the network work
  // without bringing the timeout any closer.
  platform::ManualTimeSource clock(1'000'000'000);
  platform::SetTimeSource(&clock);
  Net::Initialize();
  Check().Start();
  Frame();  // reads the cache
  Frame();  // asks the silent server
  ASSERT_EQ(Check().GetState(), 2);
  // Twenty frames pass while the clock stands still, so the check must go on waiting: the limit is
  // in seconds, not in frames.
  for (int i = 0; i < 20; ++i) {
    Frame();
    platform::SleepMilliseconds(1);
  }
  EXPECT_EQ(Check().GetState(), 2);
  // One second past the limit makes the very next frame give up on this server and go back to
  // state 1, from which the next one is asked.
  clock.AdvanceSeconds(GVerWenLayer::kHeadAnswerSeconds + 1.0);
  Frame();
  EXPECT_EQ(Check().GetState(), 1);
  EXPECT_TRUE(console.Mentions("head request ignored by")) << console.All();
  RunToEnd();
  EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
  EXPECT_FALSE(Check().IsNewer());  // 1.3 is the program's own version
}

TEST_F(VersionCheckTest, WithoutAnyServerTheCheckIsOffAndSaysSoOnce) {
  // No server is built in, and there is no cache file: nothing is asked.
  const char* const said = "!the version check is off: no version-check server is set";
  // The second round shows that the notice is not repeated when the check is started and
  // acknowledged again.
  for (int round = 0; round < 2; ++round) {
    Check().Start();
    Frame();
    EXPECT_EQ(Check().GetState(), VersionCheck::kFinished);
    EXPECT_EQ(Check().GetServerListSize(), 0);
    EXPECT_FALSE(Check().IsNewer());
    EXPECT_FALSE(Check().HasMatchmakingServer());
    EXPECT_FALSE(Check().HasRedirect());
    EXPECT_TRUE(Check().NextServer().IsEmpty());
    Check().Acknowledge();
  }
  // std::count compares whole lines, so the text must match exactly, including the leading
  // exclamation mark.
  EXPECT_EQ(std::count(console.printed.begin(), console.printed.end(), said), 1) << console.All();
  EXPECT_FALSE(console.Mentions("GVerWenLayer")) << console.All();
}

TEST_F(VersionCheckTest, ServerOrderIsTheCachedListThenTheBuiltInServers) {
  std::filesystem::create_directories(dir.File("base"));
  CacheServers("one/a\n\ntwo/b");
  Check().Start();
  Check().Update();
  // Only the cached entries are counted here. The built-in servers are not part of this number,
  // though NextServer hands them out afterwards.
  ASSERT_EQ(Check().GetServerListSize(), 3);
  EXPECT_EQ(Check().GetServerListEntry(1), "");  // an empty line is an empty entry
  EXPECT_EQ(Check().NextServer(), "one/a");
  // An empty text from NextServer can be an empty entry as well as the end of the list, so it does
  // not prove that the list is used up.
  EXPECT_EQ(Check().NextServer(), "");
  EXPECT_EQ(Check().NextServer(), "two/b");
  for (int i = 0; i < constanttexts::kVersionCheckServerCount; ++i)
    EXPECT_EQ(Check().NextServer(), constanttexts::VersionCheckServer(i));
  EXPECT_TRUE(Check().NextServer().IsEmpty());
}

TEST_F(VersionCheckTest, AddressesAndUpdatePages) {
  // A server needs a path behind the host, while a host must not have one: "master.example" is
  // only a host and "master.example/" only a server. Ports 0 and 99999, blanks, line ends, a
  // leading hyphen, a user name and a file scheme are refused by both.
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
  // The program itself is 1,3. A single number counts for both parts, so "2" is 2.2 and newer,
  // while "1" is 1.1 and older.
  struct {
    const char* reply;
    bool newer;
  } cases[] = {{"ACK:1,4", true}, {"ACK:1,3", false}, {"ACK:0,9", false}, {"ACK:2", true}, {"ACK:1", false}};
  for (const auto& c : cases) {
    // Every case needs a new instance, because a finished check keeps its result and would not ask
    // the new server.
    VersionCheck::Destroy();
    TestServer server;
    server.Answer("recentversion", c.reply);
    CacheServers(server.Address());
    Check().Start();
    // Stops at state 3, where the version reply has been evaluated. This server has no answers for
    // the later commands, so the loop does not wait for the end.
    for (int frame = 0; frame < 2000 && Check().GetState() != 3 && Check().IsRunning(); ++frame) {
      Check().Update();
      platform::SleepMilliseconds(1);
    }
    EXPECT_EQ(Check().GetState(), 3) << c.reply;
    EXPECT_EQ(Check().IsNewer(), c.newer) << c.reply;
  }
}

}  // namespace
