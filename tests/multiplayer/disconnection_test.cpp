// A client told why its host closes the connection: the game ends and the notice shows the
// reason's text (a kick's "ID_MULTIPLAYER_KICKED" among them) unless a notice is up already; a
// reason that is no text id is logged and shows nothing. A session the player left ends quietly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/controlscreens.h"
#include "Game/screenservices.h"
#include "multiplayer/mpconnectionevents.h"
#include "tests/multiplayer/matchfixture.h"

namespace {

std::vector<std::string> sDisconnectionNotices;

class DisconnectionTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    if (HasFatalFailure()) return;
    sDisconnectionNotices.clear();
    savedScreens = GetScreenServices();
    ScreenServices screens;
    screens.showNotice = [](const char* id) { sDisconnectionNotices.push_back(id); };
    SetScreenServices(screens);
    controlscreens::ResetHeadless();
  }
  void TearDown() override {
    SetScreenServices(savedScreens);
    controlscreens::ResetHeadless();
    MatchFixture::TearDown();
  }
  ScreenServices savedScreens;
};

TEST_F(DisconnectionTest, TheReasonShowsInTheNoticeOnceTheGameEnded) {
  struct Case {
    const char* reason;
    bool noticeUp;
    std::vector<std::string> shown;
  } const cases[] = {
      {"ID_MULTIPLAYER_KICKED", false, {"ID_MULTIPLAYER_KICKED"}},
      {"ID_MULTIPLAYER_GAMEFULL", false, {"ID_MULTIPLAYER_GAMEFULL"}},
      {"ID_MULTIPLAYER_KICKED", true, {}},
      {"\x1b" "fake line", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    sDisconnectionNotices.clear();
    controlscreens::Headless().noticeShown = c.noticeUp;
    gGame->SetGameMode(VI3::Game::kClientLobby);
    FromHost({new MPDisconnectionReasonEvent(c.reason)});
    EXPECT_TRUE(console.Mentions("disconnected because")) << c.reason;
    EXPECT_EQ(sDisconnectionNotices, c.shown) << c.reason;
  }
  EXPECT_NE(console.All().find("the reason is no text id"), std::string::npos);
}

TEST_F(DisconnectionTest, ASessionThePlayerLeftEndsWithoutTheBrokenConnectionNotice) {
  gGame->SetGameMode(VI3::Game::kClientLobby);
  gGame->SetLeaving(true);
  gGame->OnSessionTerminated();
  EXPECT_TRUE(sDisconnectionNotices.empty());
  gGame->SetLeaving(false);
  gGame->SetGameMode(VI3::Game::kClientLobby);
  gGame->OnSessionTerminated();
  EXPECT_EQ(sDisconnectionNotices, (std::vector<std::string>{"ID_MULTIPLAYER_CONNECTION_BROKEN"}));
}

}  // namespace
