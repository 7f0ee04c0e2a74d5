// The game search's query link on loopback: two games on one machine share match_making_port,
// and each gets the answers to its own searches whichever of them opened the port last; the
// search socket's own port.
#include "net/serverquerylink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/keyvaluemessage.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

// A UDP port free on loopback (for a moment).
int FreeSharedPort() {
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  platform::SocketBind(fd, platform::SocketAddress{0x7F000001, 0});
  platform::SocketAddress bound;
  platform::SocketLocalAddress(fd, bound);
  platform::SocketClose(fd);
  return bound.port;
}

// A game: as a host it answers every query with its name; it keeps the answers it hears.
class SearchingGame : public ServerQueryListener {
 public:
  explicit SearchingGame(const char* name) : mName(name) {}
  KeyValueMessage* OnServerQuery(const char*, const KeyValueMessage&) override {
    if (!hosting) return nullptr;
    KeyValueMessage* answer = CreateKeyValueMessage();
    answer->Set("server_name", mName);
    return answer;
  }
  void OnServerAnswer(const char*, const KeyValueMessage& answer, float) override {
    std::string name;
    answer.Get("server_name", name);
    heard.push_back(name);
  }
  bool hosting = false;
  std::vector<std::string> heard;

 private:
  std::string mName;
};

bool PollLinksUntil(const std::vector<ServerQueryLink*>& links, const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    for (ServerQueryLink* link : links) link->Poll();
    platform::SleepMilliseconds(1);
  }
  return done();
}

TEST(ServerQueryLinkTest, TwoGamesOnOneMachineEachHearTheAnswersToTheirOwnSearch) {
  // The searching game opened the shared port first, the host after it: a datagram to the
  // port on this machine reaches the host's socket, the last one bound.
  const int port = FreeSharedPort();
  SearchingGame host("Anna"), searcher("Ben");
  host.hosting = true;
  ServerQueryLink searchLink(port, &searcher);
  ServerQueryLink hostLink(port, &host);
  ASSERT_TRUE(hostLink.IsOpen() && searchLink.IsOpen());
  KeyValueMessage* query = CreateKeyValueMessage();
  ASSERT_TRUE(query->Parse("game=KV4"));
  ASSERT_TRUE(searchLink.Search(port, *query, "127.0.0.1", false));
  ReleaseKeyValueMessage(query);
  // The answer goes back to the port the search came from.
  EXPECT_TRUE(PollLinksUntil({&hostLink, &searchLink}, [&] { return !searcher.heard.empty(); }));
  EXPECT_EQ(searcher.heard, std::vector<std::string>{"Anna"});
  EXPECT_TRUE(host.heard.empty()) << "the host heard the answer meant for the searcher";
}

TEST(ServerQueryLinkTest, TheSearchSocketHasAPortOfItsOwn) {
  const int port = FreeSharedPort();
  SearchingGame one("A"), two("B");
  ServerQueryLink a(port, &one), b(port, &two);
  EXPECT_GT(a.GetSearchPort(), 0);
  EXPECT_NE(a.GetSearchPort(), port);
  EXPECT_NE(a.GetSearchPort(), b.GetSearchPort());
}

}  // namespace
