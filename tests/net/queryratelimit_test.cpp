// The game search's answer limit: at most two answers a second per address and twenty in all,
// through the query link a host answers with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/keyvaluemessage.h"
#include "net/queryratelimit.h"
#include "net/serverquerylink.h"

namespace {

// Checks the answer limit twice: on QueryRateLimit alone with times passed in, and through
// ServerQueryLink with a clock the test sets. The cases of a test run against one limiter, so
// their order matters: what an earlier query used up decides the later ones.
TEST(QueryRateLimitTest, CountsPerAddressAndInAllWithinEachSecond) {
  struct Step {
    const char* address;
    double now;
    bool allowed;
  };
  const Step steps[] = {
      {"10.0.0.1", 5.0, true},  {"10.0.0.1", 5.1, true},  {"10.0.0.1", 5.9, false},
      {"10.0.0.2", 5.9, true},  {"10.0.0.1", 6.0, true},  {"10.0.0.1", 6.5, true},
      {"10.0.0.1", 6.6, false}, {"10.0.0.1", 1.0, true},  // the clock went back: a new second
  };
  QueryRateLimit limit;
  for (const Step& s : steps) EXPECT_EQ(limit.Allow(s.address, s.now), s.allowed) << s.address << " at " << s.now;
}

TEST(QueryRateLimitTest, TwentyAddressesFillTheSecond) {
  QueryRateLimit limit;
  int allowed = 0;
  // The addresses all differ, so the limit per address never applies. The first 20 pass and the
  // last 10 meet the total.
  for (int i = 0; i < 30; ++i) allowed += limit.Allow("10.0.1." + std::to_string(i), 2.0) ? 1 : 0;
  EXPECT_EQ(allowed, QueryRateLimit::kInAll);
  // This address has had no answer yet; the used-up total alone refuses it until 3.0.
  EXPECT_FALSE(limit.Allow("10.0.2.1", 2.99));
  EXPECT_TRUE(limit.Allow("10.0.2.1", 3.0));
}

// The link takes its clock as a plain function, so the time it returns lives in a global.
double gQueryLinkClock = 0.0;
double QueryLinkTestClock() { return gQueryLinkClock; }

// Answers every query with a fresh message.
class AlwaysAnswer : public ServerQueryListener {
 public:
  KeyValueMessage* OnServerQuery(const char*, const KeyValueMessage&) override {
    ++asked;
    KeyValueMessage* answer = CreateKeyValueMessage();
    answer->Set("server_name", "Test");
    return answer;
  }
  void OnServerAnswer(const char*, const KeyValueMessage&, float) override {}
  int asked = 0;
};

TEST(QueryRateLimitTest, TheQueryLinkLeavesAFloodUnanswered) {
  AlwaysAnswer game;
  ServerQueryLink link(0, &game, QueryLinkTestClock);
  KeyValueMessage* query = CreateKeyValueMessage();
  ASSERT_TRUE(query->Parse("game=KV4"));
  gQueryLinkClock = 100.0;
  int answered = 0;
  for (int i = 0; i < 10; ++i) {
    std::vector<KeyValueMessage*> answers;
    // The query is handed straight to the link, so no datagram is needed. All ten arrive at 100.0:
    // two are answered, eight refused.
    link.OnQuery("127.0.0.7", query, answers);
    answered += static_cast<int>(answers.size());
    // The answers belong to the test, which has to release them.
    for (KeyValueMessage* a : answers) ReleaseKeyValueMessage(a);
  }
  EXPECT_EQ(answered, 2);
  // A refused query never reaches the game, so no answer is built for it.
  EXPECT_EQ(game.asked, 2);
  EXPECT_EQ(link.GetRefusedQueries(), 8);
  // The next second answers again.
  gQueryLinkClock = 101.0;
  std::vector<KeyValueMessage*> answers;
  link.OnQuery("127.0.0.7", query, answers);
  EXPECT_EQ(answers.size(), 1u);
  for (KeyValueMessage* a : answers) ReleaseKeyValueMessage(a);
  ReleaseKeyValueMessage(query);
}

}  // namespace
