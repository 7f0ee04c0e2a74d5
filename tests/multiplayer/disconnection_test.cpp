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

// The refused client's session stops with the game, inside the links' poll or outside it, and
// the host's with its game: back in mode 0, the player can start or join again.
TEST_F(DisconnectionTest, ARefusedClientLeavesItsSessionAndAnEndedHostStopsItsServer) {
  ASSERT_TRUE(gGame->StartClient("127.0.0.1"));
  ASSERT_NE(gGame->GetClientLink(), nullptr);
  FromHost({new MPDisconnectionReasonEvent("ID_MULTIPLAYER_WRONGPASSWORD")});
  EXPECT_EQ(gGame->GetClientLink(), nullptr);
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kSinglePlayer);
  EXPECT_EQ(sDisconnectionNotices, (std::vector<std::string>{"ID_MULTIPLAYER_WRONGPASSWORD"}));

  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  ASSERT_NE(gGame->GetServerLink(), nullptr);
  gGame->EndGame(false);
  EXPECT_EQ(gGame->GetServerLink(), nullptr);
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kSinglePlayer);
  // A new session after the end.
  ASSERT_TRUE(gGame->StartClient("127.0.0.1"));
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kClientLobby);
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
