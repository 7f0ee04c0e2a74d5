// The lobby finish: the publishing text follows the kind and the modification on every machine,
// the host tells its clients whether the score was published, the chat sends only what was
// typed, Finish ends the game, and a client's network held since its end screens runs again.
#include "Gui/cvi3lobbyfinish.h"

#include <gtest/gtest.h>

#include <memory>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/sessionevents.h"
#include "Gui/frontcontroller.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/sessionlinks.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// Counts the calls of the end function that SetUp installs in place of a real end of the game.
int sLobbyFinishEnded = 0;

// Keeps the finish screen apart from the rest of the game's flow: the end function is a counter,
// and the queued events are read directly from the game's two queues.
class LobbyFinishTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    sLobbyFinishEnded = 0;
    CVi3LobbyFinish::SetEndFunction([] { ++sLobbyFinishEnded; });
    game = std::make_unique<VI3::Game>();
    gGame = game.get();
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // Closed while the game still exists, since the screen works on gGame.
    if (GetLobbyFinish().IsOpen()) GetLobbyFinish().Close();
    CVi3LobbyFinish::SetEndFunction(nullptr);
    gGame = nullptr;
    game.reset();
    GuiTest::TearDown();
  }
  // Compares the text's ID instead of its wording, so the result does not depend on the language.
  std::string Message() { return Narrow(GetLobbyFinish().GetMessage()->GetTextID()); }
  // Looks in the queue from the host to its clients. The other direction is counted through Count
  // with GetServerEvents.
  template <class E>
  int Queued() {
    return Count<E>(game->GetClientEvents());
  }
  template <class E>
  static int Count(const list<MPEvent*>& events) {
    int count = 0;
    for (auto* n = events.GetHead(); n != nullptr; n = n->next)
      if (dynamic_cast<E*>(n->value) != nullptr) ++count;
    return count;
  }
  std::unique_ptr<VI3::Game> game;
};

// Kinds 1 and 4 open with the waiting text and change it when the answer comes. Kinds 0 and 3 show
// the finished text from the start, and the same call leaves it alone.
TEST_F(LobbyFinishTest, OnlyAChallengeWaitsForThePublishingAnswer) {
  struct Case {
    int kind;
    const char* opened;
    const char* notPublished;
  } const cases[] = {
      {0, "ID_FREEPLAY_MISSION_FINISHED", "ID_FREEPLAY_MISSION_FINISHED"},
      {3, "ID_FREEPLAY_MISSION_FINISHED", "ID_FREEPLAY_MISSION_FINISHED"},
      {1, "ID_MULTIPLAYER_WAIT_FOR_PUBLISHING_SCORE", "ID_MULTIPLAYER_SCORE_NOT_PUBLISHED"},
      {4, "ID_MULTIPLAYER_WAIT_FOR_PUBLISHING_SCORE", "ID_MULTIPLAYER_SCORE_NOT_PUBLISHED"},
  };
  for (const Case& c : cases) {
    game->SetFreeplay(true, c.kind);
    CVi3LobbyFinish& finish = GetLobbyFinish();
    finish.OpenAndShow();
    ASSERT_TRUE(finish.IsOpen()) << console.All();
    EXPECT_EQ(Message(), c.opened) << c.kind;
    finish.ShowScoreNotPublished();
    EXPECT_EQ(Message(), c.notPublished) << c.kind;
    // The next case needs a fresh opening, where the text is chosen by its own kind.
    finish.Close();
  }
}

TEST_F(LobbyFinishTest, TheHostTellsItsClientsWhetherTheScoreWasPublished) {
  game->SetFreeplay(true, 4);
  game->SetGameMode(VI3::Game::kHostMatch);
  CVi3LobbyFinish& finish = GetLobbyFinish();
  // The screen is not open at this point: the call opens it and also queues the event for the
  // clients.
  finish.ShowScoreNotPublished();
  EXPECT_TRUE(finish.IsOpen());
  EXPECT_EQ(Queued<MPScoreNotPublished>(), 1);
  finish.ShowScorePublished(BLString("Abc_123"));
  EXPECT_EQ(Message(), "ID_MULTIPLAYER_SCORE_PUBLISHED");
  ASSERT_EQ(Queued<MPPublishScoreEvent>(), 1);
  // The ranking goes to the ranking page's opener (the headless one here).
  EXPECT_EQ(std::string(screens::HeadlessMP().rankingPage.c_str()), "Abc_123");
}

TEST_F(LobbyFinishTest, ChatSendsWhatWasTypedAndFinishEndsTheGame) {
  game->SetGameMode(VI3::Game::kHostMatch);
  game->SetLocalPlayerName(BLWString(u"Anna"));
  CVi3LobbyFinish& finish = GetLobbyFinish();
  finish.OpenAndShow();
  UITextEdit* edit = Find<UITextEdit>("editChat");
  ASSERT_NE(edit, nullptr);
  // The edit is still empty, so Enter queues nothing.
  finish.OnEvent(UIEvent(UIE_ENTER, edit));
  EXPECT_EQ(Queued<MPChatEvent>(), 0);
  edit->SetText(BLWString(u"well played"));
  finish.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnSendChat"), 0));
  EXPECT_EQ(Queued<MPChatEvent>(), 1);
  // Sending clears the edit, so a second press would not repeat the line.
  EXPECT_TRUE(edit->GetText().IsEmpty());
  finish.OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnFinish"), 0));
  EXPECT_FALSE(finish.IsOpen());
  EXPECT_EQ(sLobbyFinishEnded, 1);
}

TEST_F(LobbyFinishTest, AClientsHeldNetworkRunsAgainSoThatItsChatLineLeaves) {
  // The session events are shared by the whole program. The test fills the multiplayer ones into a
  // copy and puts the saved table back at the end.
  const SessionEvents saved = GetSessionEvents();
  SessionEvents events = saved;
  mpevents::FillSessionEvents(events);
  SetSessionEvents(events);
  struct Case {
    VI3::Game::Mode mode;
    bool heldAfter;
    int resumed;
  } const cases[] = {
      {VI3::Game::kClientMatch, false, 1},
      // A host holds nothing and says nothing.
      {VI3::Game::kHostMatch, true, 0},
  };
  for (const Case& c : cases) {
    game->SetGameMode(c.mode);
    game->SetLocalPlayerName(BLWString(u"Bea"));
    // As the client's finished dialog leaves it.
    game->SetNetworkHold(true);
    // The queue is not emptied between the cases: the client's resumed event is still in it when
    // the host's case runs, so only the difference counts, 1 - 1 = 0.
    const int before = Count<MPNetworkResumedEvent>(game->GetServerEvents());
    CVi3LobbyFinish& finish = GetLobbyFinish();
    finish.OpenAndShow();
    EXPECT_EQ(game->IsNetworkHeld(), c.heldAfter) << c.mode;
    EXPECT_EQ(Count<MPNetworkResumedEvent>(game->GetServerEvents()) - before, c.resumed) << c.mode;
    finish.Close();
  }
  // The host's case was still held when checked, so this opening as a client has a hold to lift
  // before the chat line is sent.
  game->SetGameMode(VI3::Game::kClientMatch);
  GetLobbyFinish().OpenAndShow();
  UITextEdit* edit = Find<UITextEdit>("editChat");
  ASSERT_NE(edit, nullptr);
  edit->SetText(BLWString(u"well played"));
  GetLobbyFinish().OnEvent(UIEvent(UIE_ENTER, edit));
  // A client reports its line to the server through the server queue, where a host queues an
  // MPChatEvent for its clients.
  EXPECT_EQ(Count<MPReportChatEvent>(game->GetServerEvents()), 1);
  EXPECT_FALSE(game->IsNetworkHeld());
  SetSessionEvents(saved);
}

}  // namespace
