// The end screens' arithmetic and the ranking code: the players' ranking, the stars (none, with a
// log line, while the points per star are 0), the finished dialog's arguments, the code's
// characters and length, its percent-encoding into "highscore", and publishing off while the key
// or the page's address is empty.
#include "Gui/freeplayresult.h"
#include "app/registrations/gameregistrations.h"
#include "freeplay/rankingcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recordingconsole.h"

namespace {

TEST(FreeplayResultTest, PlayersRankByScoreWithTheLowerSlotFirstOnEqualScores) {
  // The scores and the occupied flags are indexed by slot; ranked holds slot numbers, best first,
  // and is shorter than four when slots are empty. In the third case slot 1 has the highest score,
  // 99, but is left out because nobody sits there. In the last one a negative score still ranks.
  struct Case {
    int scores[4];
    bool occupied[4];
    std::vector<int> ranked;
  } const cases[] = {
      {{50, 80, 80, 0}, {true, true, true, false}, {1, 2, 0}},
      {{10, 10, 10, 10}, {true, true, true, true}, {0, 1, 2, 3}},
      {{5, 99, 7, 3}, {true, false, true, true}, {2, 0, 3}},
      {{0, 0, 0, 0}, {false, false, false, false}, {}},
      {{-5, 0, 0, 0}, {true, false, false, false}, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(freeplayresult::RankPlayers(c.scores, c.occupied), c.ranked);
}

TEST(FreeplayResultTest, StarsAreTheScoreOverThePointsPerStarUpToFive) {
  // The division drops the remainder: 1199 / 250 gives 4 and 249 / 250 gives 0. The result is then
  // held between 0 and 5, so 9999 / 250 = 39 becomes 5 and -300 becomes 0.
  struct Case {
    int score, perStar, stars;
  } const cases[] = {{1199, 250, 4}, {1250, 250, 5}, {9999, 250, 5}, {249, 250, 0}, {-300, 250, 0}, {500, 100, 5}};
  for (const Case& c : cases) EXPECT_EQ(freeplayresult::StarCount(c.score, c.perStar), c.stars) << c.score;
  // Points per star of 0: no stars and the parameter named, never a division by zero.
  RecordingConsole console;
  // A negative value is treated like 0. Each of the two calls prints its own line, hence two lines
  // in the console.
  EXPECT_EQ(freeplayresult::StarCount(1000, 0), 0);
  EXPECT_EQ(freeplayresult::StarCount(1000, -3), 0);
  ASSERT_EQ(console.printed.size(), 2u);
  EXPECT_NE(console.printed[0].find("points per star"), std::string::npos);
}

TEST(FreeplayResultTest, TheFinishedDialogFormatsScoreMinutesAndSeconds) {
  // 125 seconds are 2 * 60 + 5. Minutes are not carried into hours, so 3600 seconds stay 60
  // minutes.
  const freeplayresult::ChallengeInfo info = freeplayresult::ChallengeInfoOf(300, 125);
  EXPECT_EQ(info.score, 300);
  EXPECT_EQ(info.minutes, 2);
  EXPECT_EQ(info.seconds, 5);
  const freeplayresult::ChallengeInfo hour = freeplayresult::ChallengeInfoOf(0, 3600);
  EXPECT_EQ(hour.minutes, 60);
  EXPECT_EQ(hour.seconds, 0);
}

TEST(FreeplayResultTest, TheRankingCodeHasItsCharactersAndLengthAndIsPercentEncoded) {
  // 1024 characters is the last length accepted. The percent sign is refused too, so a code that
  // is already encoded does not pass.
  struct Case {
    std::string code;
    bool valid;
  } const cases[] = {{"abcXYZ09_-", true},   {"", false},          {std::string(1024, 'a'), true},
                     {std::string(1025, 'a'), false}, {"a b", false}, {"a&b=c", false},
                     {"a%20", false},        {"\xc3\xa4", false},  {"a\"b", false}};
  for (const Case& c : cases) EXPECT_EQ(freeplayresult::IsValidRankingCode(c.code), c.valid) << c.code;
  // The encoding works byte by byte: the last letter is two bytes in UTF-8 and becomes two
  // escapes, %C3%A4.
  EXPECT_EQ(freeplayresult::PercentEncode("a b&c=d%\"\xc3\xa4"), "a%20b%26c%3Dd%25%22%C3%A4");
  EXPECT_EQ(freeplayresult::RankingPageAddress("https://ranking.example/page", "Ab_1-x"),
            "https://ranking.example/page?highscore=Ab_1-x");
  // An address that already has a query gets the parameter after "&" instead of "?".
  EXPECT_EQ(freeplayresult::RankingPageAddress("http://r.example/p?lang=de", "X"), "http://r.example/p?lang=de&highscore=X");
  RecordingConsole console;
  // Three refusals, each with an empty result and one printed line: a character outside the code's
  // set, a scheme other than http or https, and a code one character too long.
  EXPECT_EQ(freeplayresult::RankingPageAddress("https://r.example/p", "x&admin=1"), "");
  EXPECT_EQ(freeplayresult::RankingPageAddress("file:///etc/passwd", "X"), "");
  EXPECT_EQ(freeplayresult::RankingPageAddress("https://r.example/p", std::string(1025, 'a')), "");
  EXPECT_EQ(console.printed.size(), 3u);
}

TEST(FreeplayResultTest, TheCodeOfTheLongestNameGoesToThePage) {
  cvar::z4_rankingkey().SetString("k");
  std::string name;
  // 60 signs of 3 bytes make a name of 180 bytes; together with numbers at the ends of the int
  // range this stretches the code.
  for (int i = 0; i < 60; ++i) name += "\xe2\x82\xac";  // 60 euro signs, 3 bytes each
  std::string code;
  ASSERT_TRUE(BuildRankingCode(4, name, 2147483647, 2147483647, -2147483647, code));
  // The variable outlives this test, so the key is replaced as soon as the code has been built.
  cvar::z4_rankingkey().SetString("");
  EXPECT_GT(code.size(), 64u);
  EXPECT_TRUE(freeplayresult::IsValidRankingCode(code)) << code.size();
  EXPECT_NE(freeplayresult::RankingPageAddress("https://r.example/p", code), "");
}

TEST(FreeplayResultTest, PublishingIsOffWhileTheKeyOrTheAddressIsEmpty) {
  EXPECT_FALSE(freeplayresult::IsPublishingAvailable("", "https://r.example/p"));
  EXPECT_FALSE(freeplayresult::IsPublishingAvailable("key", ""));
  // Null pointers are accepted as arguments and mean that publishing is off.
  EXPECT_FALSE(freeplayresult::IsPublishingAvailable(nullptr, nullptr));
  EXPECT_TRUE(freeplayresult::IsPublishingAvailable("key", "https://r.example/p"));
  // Both empty by default.
  EXPECT_FALSE(freeplayresult::IsPublishingConfigured());
}

}  // namespace
