/*
 * Tests the ranking code from its parts up to the controller: the signature over a text and key,
 * the scrambled record, the finished code in letters, and the rules by which a game offers online
 * ranking. The settings involved are global, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Game/maskedint.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "freeplay/efreeplay.h"
#include "freeplay/rankingcode.h"
#include "tests/freeplay/seededsetup.h"

namespace {

class RankingCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAll(); }
  void TearDown() override { cvar::z4_rankingkey().SetString(""); }
};

}  // namespace

TEST_F(RankingCodeTest, WithoutAKeyNoCodeIsMade) {
  cvar::z4_rankingkey().SetString("");
  // Starts with old text to show that a failed build empties the output instead of leaving a stale
  // code.
  std::string code = "old";
  EXPECT_FALSE(IsRankingAvailable());
  EXPECT_FALSE(BuildRankingCode(1, "player", 500, 600, 1234, code));
  EXPECT_TRUE(code.empty());
  EXPECT_TRUE(cvar::z4_rankingkey().IsSecret());
}

TEST_F(RankingCodeTest, ACodeHasOnlyTheLettersAToPInPairs) {
  cvar::z4_rankingkey().SetString("a key of the installation");
  std::string code;
  ASSERT_TRUE(BuildRankingCode(2, "Jo, \"the\" player", 12345, 3600, 99, code));
  ASSERT_GT(code.size(), 40u);
  // Sixteen letters carry four bits each, so a pair holds one byte and an odd length would mean
  // half a byte. The quotes and comma in the name must not show through.
  EXPECT_EQ(code.size() % 2, 0u);
  for (char c : code) EXPECT_TRUE(c >= 'a' && c <= 'p') << c;
}

TEST_F(RankingCodeTest, TheSignatureDependsOnTheKeyAndTheText) {
  const RankingSignature a = ComputeRecordChecksum("1,500,600", "k1");
  const RankingSignature b = ComputeRecordChecksum("1,500,600", "k1");
  const RankingSignature c = ComputeRecordChecksum("1,500,600", "k2");
  const RankingSignature d = ComputeRecordChecksum("1,501,600", "k1");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.words[i], b.words[i]);
  EXPECT_NE(a.words[0], c.words[0]);
  EXPECT_NE(a.words[0], d.words[0]);
  // The same record with the same salts scrambles the same way.
  cvar::z4_rankingkey().SetString("k1");
  EXPECT_EQ(BuildRankingRecord(1, "n", 5, 6, 7, 8, "en", 42), BuildRankingRecord(1, "n", 5, 6, 7, 8, "en", 42));
  EXPECT_NE(BuildRankingRecord(1, "n", 5, 6, 7, 8, "en", 42), BuildRankingRecord(1, "n", 6, 6, 7, 8, "en", 42));
}

TEST(MaskedIntHolder, RepeatedReadsAndAFreshMaskKeepTheValue) {
  MaskedInt held;
  held.Set(100);
  EXPECT_EQ(held.Get(), 100);
  EXPECT_EQ(held.Get(), 100);
  held.Set(100);
  EXPECT_EQ(held.Get(), 100);
  // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
  for (int v : {0, -1, 2147483647, -2147483647 - 1}) {
    held.Set(v);
    EXPECT_EQ(held.Get(), v);
  }
}

TEST_F(RankingCodeTest, OnlyAnEligibleChallengeWithAKeyOffersOnlineRanking) {
  struct Case {
    int kind;
    const char* key;
    const char* mod;
    bool checked;
    bool cheat;
    // The first two rows are offered; each later row spoils one condition: kind, key, mod, checked
    // files or cheats.
    bool offered;
  } cases[] = {{1, "k", "", true, false, true},  {4, "k", "", true, false, true},   {0, "k", "", true, false, false},
               {1, "", "", true, false, false},  {1, "k", "mine", true, false, false}, {1, "k", "", false, false, false},
               {1, "k", "", true, true, false}};
  for (const Case& c : cases) {
    cvar::z4_rankingkey().SetString(c.key);
    cvar::z4_mod().SetString(c.mod);
    cvar::z4_xmlcheckpassed().SetBool(c.checked);
    EFreeplay freeplay;
    SetupSeeded(freeplay, c.kind, 2);
    if (c.cheat) {
      cvar::cheat_developerkeys().SetBool(true);
      // The cheat is on for just one update and off again before the question, so the game must
      // remember that it was used.
      freeplay.Update();
      cvar::cheat_developerkeys().SetBool(false);
    }
    EXPECT_EQ(freeplay.OffersOnlineRanking(), c.offered) << c.kind << " " << c.key << " " << c.mod;
    std::string code;
    // Building a code depends on the key alone: kind 0 with a key gets a code although it is not
    // offered online ranking.
    EXPECT_EQ(freeplay.BuildRankingCode(BLString("Ann"), 400, code), c.key[0] != '\0');
  }
  cvar::z4_mod().SetString("");
  cvar::z4_xmlcheckpassed().SetBool(false);
}

TEST_F(RankingCodeTest, SettingsOutsideAnyWordHashAtTheirLimit) {
  struct Case {
    float value;
    uint32_t thousandths;
  };
  // Values are multiplied by 1000 and kept in 32 bits: -1 gives -1000, which is 0xFFFFFC18
  // unsigned. Too large values stop at 4294967040, the largest float below 2^32, too small ones at
  // the lowest int, and nan gives 0. Converting such floats directly would be undefined.
  const Case cases[] = {{0.5f, 500u},
                        {2.0f, 2000u},
                        {-1.0f, 0xFFFFFC18u},
                        {1e30f, 4294967040u},
                        {-1e30f, 0x80000000u},
                        {std::numeric_limits<float>::infinity(), 4294967040u},
                        {std::numeric_limits<float>::quiet_NaN(), 0u}};
  for (const Case& c : cases) EXPECT_EQ(SettingThousandths(c.value), c.thousandths) << c.value;

  const float before = cvar::z4_shooter_range().GetFloat();
  const int plain = ComputeContentHash();
  cvar::z4_shooter_range().SetFloat(-1e30f);
  const int huge = ComputeContentHash();
  cvar::z4_shooter_range().SetFloat(before);
  EXPECT_NE(plain, huge);
  // The hash follows the current setting, so restoring the value restores the hash.
  EXPECT_EQ(ComputeContentHash(), plain);
}
