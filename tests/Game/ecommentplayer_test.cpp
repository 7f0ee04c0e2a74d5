// The supervisor's comment player: the queue's order, the hold, the clear,
// the videos that cannot be opened, and the names a video may have.
#include "Game/ecommentplayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Game/gamefixture.h"
#include "tests/support/narrow.h"

namespace {

// Drives the supervisor's comment player frame by frame and reads back its queue and the ticker
// lines it prints. The player is a singleton that outlives a test, so it is cleared before and
// after each one. Play calls only add to the queue; Update starts the entries, unless the player
// is held.
class CommentPlayerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    player = ECommentPlayer::GetInstance();
    player->Clear();
  }
  void TearDown() override {
    player->Clear();
    GameFixture::TearDown();
  }
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (int i = 0; i < player->GetQueueCount(); ++i) names.push_back(Narrow(player->GetEntry(i)->name));
    return names;
  }
  // The ticker lines, in the order they were added.
  std::vector<std::string> Ticker() const {
    std::vector<std::string> lines;
    // The prefix is 27 characters long with its closing space, so the cut leaves just the ticker
    // text; both must change together.
    for (const std::string& line : console.printed)
      if (line.rfind("screens: MessageTicker.Add ", 0) == 0) lines.push_back(line.substr(27));
    return lines;
  }
  ECommentPlayer* player = nullptr;
};

TEST_F(CommentPlayerTest, HintsStandBeforeEveryComment) {
  player->PlayComment(BLWString(u"A"));
  player->PlayComment(BLWString(u"B"));
  player->PlayHint(BLWString(u"H"), BLWString(u"mod:Audio/h.wav"));
  EXPECT_EQ(Queue(), (std::vector<std::string>{"H", "A", "B"}));
  player->Clear();
  player->PlayHint(BLWString(u"H1"), BLWString(u""));
  player->PlayHint(BLWString(u"H2"), BLWString(u""));
  player->PlayComment(BLWString(u"C"));
  // A new hint goes behind the hints already waiting but before the first comment, so H3 passes C
  // and not H2.
  player->PlayHint(BLWString(u"H3"), BLWString(u""));
  EXPECT_EQ(Queue(), (std::vector<std::string>{"H1", "H2", "H3", "C"}));
  // A comment carries only its name; the video path is built from it.
  EXPECT_EQ(Narrow(player->GetEntry(3)->videoFile), "mod:Supervisor/C.mpg");
}

TEST_F(CommentPlayerTest, EachFrameStartsTheNextEntryWhenNothingPlays) {
  player->PlayComment(BLWString(u"A"));
  player->PlayComment(BLWString(u"B"));
  player->PlayHint(BLWString(u"H"), BLWString(u"mod:Audio/none.wav"));
  // No sound device and no clip: each entry starts and is over at once.
  for (int frame = 0; frame < 5; ++frame) player->Update();
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"H", "A", "B"}));
  EXPECT_EQ(player->GetQueueCount(), 0);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(CommentPlayerTest, AHeldPlayerStartsNothingAndClearReleasesIt) {
  player->Hold();
  player->PlayComment(BLWString(u"A"));
  player->Update();
  player->Update();
  // Two frames have passed and the entry still waits: a hold delays comments, it does not drop
  // them.
  EXPECT_EQ(player->GetQueueCount(), 1);
  EXPECT_TRUE(Ticker().empty());
  // Clear does more than empty the queue: it also ends the hold and leaves no sound handle, which
  // reads as -1.
  player->Clear();
  EXPECT_FALSE(player->IsHeld());
  EXPECT_EQ(player->GetQueueCount(), 0);
  EXPECT_EQ(player->GetSoundHandle(), -1);
}

TEST_F(CommentPlayerTest, OnlyPlainSupervisorVideosArePlayed) {
  // The prefix and the extension match in any case. Refused are another root, a further slash or
  // colon in the name, another extension, and a name that is empty or a lone dot before .mpg.
  struct Case {
    const char16_t* name;
    bool plays;
  } cases[] = {
      {u"mod:Supervisor/intro.mpg", true},  {u"mod:supervisor/Intro.MPG", true}, {u"mod:Supervisor/../x.mpg", false},
      {u"mod:Supervisor/sub/x.mpg", false}, {u"base:Supervisor/x.mpg", false},   {u"/etc/passwd", false},
      {u"mod:Supervisor/x.avi", false},     {u"mod:Supervisor/.mpg", false},     {u"mod:Supervisor/a:b.mpg", false},
      {u"mod:Supervisor/..mpg", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ECommentPlayer::IsSupervisorVideo(BLWString(c.name)), c.plays) << Narrow(BLWString(c.name));
  player->PlayVideo(BLWString(u"mod:Supervisor/../../secret.mpg"));
  EXPECT_TRUE(console.Mentions("?Supervisor video refused: mod:Supervisor/../../secret.mpg"));
  EXPECT_FALSE(player->IsVideoPlaying());
  // A plain name that cannot be opened plays nothing and sends nothing.
  gGame->SetGameMode(VI3::Game::kHostMatch);
  player->PlayVideo(BLWString(u"mod:Supervisor/missing.mpg"));
  EXPECT_FALSE(player->IsVideoPlaying());
  EXPECT_FALSE(console.Mentions("screens: Supervisor.ShowVideo"));
  // Back to single player before the shared teardown.
  gGame->SetGameMode(VI3::Game::kSinglePlayer);
}

}  // namespace
