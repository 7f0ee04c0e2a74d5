// A client hears that a player left: the table's text names the player.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/game.h"
#include "app/stringsmetalist.h"
#include "multiplayer/mpconnectionevents.h"
#include "net/mpevent.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"

namespace {

// Each case executes the event directly on a game in client lobby mode, so no connection is
// opened.
class PlayerLeftTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("base/Specs"));
    // The three texts cover a %s at the start, a %s in the middle beside other percent signs, and
    // no %s at all.
    ASSERT_TRUE(WriteFile(dir.File("base/Specs/leave.xml"),
                          "<strings>"
                          "<string name=\"ID_LEAVE_NAMED\">%s hat die Lobby verlassen.</string>"
                          "<string name=\"ID_LEAVE_MIDDLE\">Bye, %s! 100% gone %d</string>"
                          "<string name=\"ID_LEAVE_PLAIN\">Someone left</string>"
                          "</strings>"));
    StringsMetaList::Destroy();
    ASSERT_TRUE(StringsMetaList::GetInstance()->LoadStringFile("base:Specs/leave.xml"));
    gGame->SetGameMode(VI3::Game::kClientLobby);
  }
  void TearDown() override {
    // The string list is a singleton that outlives the fixture, so it is dropped here to keep
    // these texts out of later tests.
    StringsMetaList::Destroy();
    GameFixture::TearDown();
  }
};

TEST_F(PlayerLeftTest, TheLineNamesThePlayerWhereTheTextSaysSo) {
  struct Case {
    const char* id;
    const char* line;
  };
  // Only %s is replaced: "100% gone %d" comes out unchanged, so the text is not used as a full
  // printf format. Without a %s the name is appended, as in "Someone left (Eve)".
  const Case cases[] = {
      {"ID_LEAVE_NAMED", "Eve hat die Lobby verlassen."},
      {"ID_LEAVE_MIDDLE", "Bye, Eve! 100% gone %d"},
      {"ID_LEAVE_PLAIN", "Someone left (Eve)"},
  };
  for (const Case& c : cases) {
    // Executing the event frees slot 2, so each case has to occupy and name it again.
    gGame->GetPlayer(2).SetOccupied(true);
    gGame->SetPlayerName(2, u"Eve");
    MPOnPlayerDisconnectedEvent left(c.id, 2);
    left.Execute(MPEvent::kHost);
    EXPECT_TRUE(console.Printed(c.line)) << c.id << "\n" << console.All();
    EXPECT_FALSE(gGame->GetPlayer(2).IsOccupied()) << c.id;
  }
}

}  // namespace
