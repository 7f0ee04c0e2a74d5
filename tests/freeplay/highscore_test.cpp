/*
 * Checks the high-score list from file name to stored entry: ranking, the limit of ten, saving and
 * reading back, and what becomes of damaged files and entries. The tests run on a temporary data
 * folder with a fixed local time, which they move on when entries need different dates. Load picks
 * the file by kind and players, Add ranks a result under the current date and Save writes the list
 * for a second one to read.
 */
#include <gtest/gtest.h>

#include <string>

#include "freeplay/ehighscorelist.h"
#include "platform/localdate.h"
#include "tests/freeplay/freeplayfixture.h"

namespace {

// The date source is a plain function without state of its own, so its time is kept here, where a
// test can advance it.
int64_t gHighscoreTestSeconds = 1700000000;

platform::LocalDate FixedHighscoreDate() {
  platform::LocalDate d;
  d.localSeconds = gHighscoreTestSeconds;
  return d;
}

class HighscoreListTest : public FreeplayFilesTest {
 protected:
  void SetUp() override {
    FreeplayFilesTest::SetUp();
    mPrevious = platform::SetLocalDateSource(FixedHighscoreDate);
    // Set anew for each test, because some of them move the time on.
    gHighscoreTestSeconds = 1700000000;
  }
  void TearDown() override {
    platform::SetLocalDateSource(mPrevious);
    FreeplayFilesTest::TearDown();
  }
  platform::LocalDateSource mPrevious = nullptr;
};

}  // namespace

TEST_F(HighscoreListTest, FileNamesByKindPlayersAndModification) {
  // Kinds 0 and 3 use the "fp" files, 1 and 4 the "ch" ones, and 2 and 5 have none. One player
  // adds no digit, and more than four share the file of four, so 7 gives "fp2" its sibling "fp4".
  struct Case {
    int kind, players;
    const char* file;
  } cases[] = {{0, 1, "base:Save/highscores_fp.xml"},  {1, 1, "base:Save/highscores_ch.xml"},
               {3, 2, "base:Save/highscores_fp2.xml"}, {4, 3, "base:Save/highscores_ch3.xml"},
               {4, 4, "base:Save/highscores_ch4.xml"}, {3, 7, "base:Save/highscores_fp4.xml"},
               {2, 1, ""},                              {5, 1, ""}};
  for (const Case& c : cases) EXPECT_STREQ(EHighscoreList::FileName(c.kind, c.players).Text(), c.file);
  cvar::z4_mod().SetString("othermod");
  EXPECT_STREQ(EHighscoreList::FileName(1, 1).Text(), "mod:Save/highscores_ch.xml");
  cvar::z4_mod().SetString("");
}

TEST_F(HighscoreListTest, EqualScoresKeepTheOlderAboveAndTheRankIsTheNewEntrysOwn) {
  EHighscoreList list;
  list.Load(0, 1);
  EXPECT_EQ(list.Add(BLWString(u"first"), 500, 100), 1);
  // The same second: the date alone cannot tell the entries apart.
  EXPECT_EQ(list.Add(BLWString(u"second"), 500, 100), 2);
  gHighscoreTestSeconds += 60;
  EXPECT_EQ(list.Add(BLWString(u"third"), 500, 100), 3);
  EXPECT_EQ(list.Add(BLWString(u"best"), 900, 100), 1);
  ASSERT_EQ(list.GetCount(), 4);
  // The 900 moves the others down by one: "first" goes from index 0 to 1 and "third" to index 3,
  // which is rank 4.
  EXPECT_TRUE(list.GetEntry(1).name == BLWString(u"first"));
  EXPECT_TRUE(list.GetEntry(3).name == BLWString(u"third"));
  EXPECT_EQ(list.GetEntry(3).rank, 4);
}

TEST_F(HighscoreListTest, AnEleventhLowerResultDropsOutAndTheListRoundTrips) {
  EHighscoreList list;
  list.Load(1, 1);
  for (int i = 0; i < 10; ++i) {
    gHighscoreTestSeconds += 1;
    // The names hold the characters that XML must escape, so the round trip below also tests the
    // escaping. The scores run from 1000 to 1009.
    list.Add(BLWString::Printf(u"p<%d>&\"", i), 1000 + i, 30 * i);
  }
  // In a full list a result has to beat the lowest score: an equal one would rank below the older
  // entry and drop out.
  EXPECT_FALSE(list.Qualifies(1000));
  EXPECT_TRUE(list.Qualifies(1001));
  // A rank of 0 means that the result did not enter the list.
  EXPECT_EQ(list.Add(BLWString(u"low"), 5, 1), 0);
  EXPECT_EQ(list.GetCount(), 10);
  ASSERT_TRUE(list.Save()) << console.All();
  EXPECT_FALSE(Has("Save/highscores_ch.xml.tmp"));
  EHighscoreList again;
  again.Load(1, 1);
  ASSERT_EQ(again.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(again.GetEntry(i).name == list.GetEntry(i).name) << i;
    EXPECT_EQ(again.GetEntry(i).score, list.GetEntry(i).score);
    EXPECT_EQ(again.GetEntry(i).playTime, list.GetEntry(i).playTime);
    EXPECT_EQ(again.GetEntry(i).GetDate(), list.GetEntry(i).GetDate());
    EXPECT_EQ(again.GetEntry(i).rank, i + 1);
  }
}

TEST_F(HighscoreListTest, ADamagedFileIsKeptAsBadAndTheListIsEmpty) {
  Put("Save/highscores_fp.xml", "<highscores><entry00 score=\"5\" name=\"x\"");
  EHighscoreList list;
  list.Load(0, 1);
  EXPECT_EQ(list.GetCount(), 0);
  // The damaged file is moved and not copied, so its own name is free for the next save.
  EXPECT_TRUE(Has("Save/highscores_fp.xml.bad"));
  EXPECT_FALSE(Has("Save/highscores_fp.xml"));
  EXPECT_TRUE(console.Mentions("?High-score list base:Save/highscores_fp.xml not used")) << console.All();
}

TEST_F(HighscoreListTest, ABadEntryIsSkippedWithALineAndTheOthersAreKept) {
  struct Case {
    const char* what;
    const char* bad;
  } const cases[] = {
      {"a missing date", "<entry01 score=\"4\" name=\"b\" playtime=\"1\"/>"},
      {"a missing name", "<entry01 score=\"4\" playtime=\"1\" date=\"0:0\"/>"},
      {"an unreadable date", "<entry01 score=\"4\" name=\"b\" playtime=\"1\" date=\"zz\"/>"},
      {"a cut date", "<entry01 score=\"4\" name=\"b\" playtime=\"1\" date=\"0:q\"/>"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or a line printed for an earlier one would satisfy the checks below.
    console.printed.clear();
    Put("Save/highscores_fp.xml",
        std::string("<highscores><entry00 score=\"5\" name=\"a\" playtime=\"1\" date=\"00000001:00000002\"/>") + c.bad +
            "<entry02 score=\"3\" name=\"c\" playtime=\"7\" date=\"0:3\"/>"
            "<entry03 score=\"2\" name=\"d\" playtime=\"8\" date=\"0:4\"/></highscores>");
    EHighscoreList list;
    list.Load(0, 1);
    ASSERT_EQ(list.GetCount(), 3) << c.what;
    EXPECT_EQ(list.GetEntry(0).dateHigh, 1u);
    EXPECT_EQ(list.GetEntry(0).dateLow, 2u);
    EXPECT_TRUE(list.GetEntry(1).name == BLWString(u"c")) << c.what;
    EXPECT_EQ(list.GetEntry(1).playTime, 7);
    // The ranks close up over the skipped entry: "c" stands third in the file and becomes 2. The
    // log counts from 1, so entry01 is reported as entry 2.
    EXPECT_EQ(list.GetEntry(1).rank, 2);
    EXPECT_TRUE(list.GetEntry(2).name == BLWString(u"d")) << c.what;
    EXPECT_EQ(list.GetEntry(2).rank, 3);
    EXPECT_TRUE(console.Mentions("?High-score list base:Save/highscores_fp.xml: entry 2")) << c.what << console.All();
    EXPECT_TRUE(console.Mentions("the others are kept")) << c.what;
    // The next save keeps every readable entry.
    ASSERT_TRUE(list.Save());
    EHighscoreList again;
    again.Load(0, 1);
    EXPECT_EQ(again.GetCount(), 3) << c.what;
  }
}

TEST(HighscoreEntry, PlayTimeSwitchesToHoursAt360Seconds) {
  struct Case {
    int seconds;
    const char16_t* text;
  } cases[] = {{0, u"0:00"}, {59, u"0:59"}, {359, u"5:59"}, {360, u"0:06:00"}, {3725, u"1:02:05"}};
  // 359 is still 5:59, while 360 gains an hours field; 3725 is 3600 + 2 * 60 + 5, so 1:02:05.
  for (const Case& c : cases) {
    EHighscoreEntry e;
    e.playTime = c.seconds;
    EXPECT_TRUE(e.FormatPlayTime() == BLWString(c.text)) << c.seconds;
  }
  EHighscoreEntry e;
  // 2023-11-14 22:13:20 local.
  e.SetDate(static_cast<uint64_t>(1700000000LL + 11644473600LL) * 10000000ULL);
  EXPECT_TRUE(e.FormatDate() == BLWString(u"14.11.2023"));
}
