// The lobby with a fake network and version check: the host's server name rules and its start
// after the delay, the version check only when public, the start test, announcements queued only
// for changed slots, a slot out of range refused, "ID_MULTIPLAYER_SERVERNOTFOUND" after 5 s on
// the simulated clock, leaving back to each side's screen, the masked password.
#include "Gui/cvi3lobby.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/screens.h"
#include "Game/screenservices.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3matchmaking.h"
#include "Gui/cvi3notice.h"
#include "Gui/frontcontroller.h"
#include "Gui/mpscreenservices.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "multiplayer/mplobbyevents.h"
#include "net/keyvaluemessage.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"

namespace {

// The lambdas of FakeLobbyLink write here, so a test can read what the lobby asked of the network
// without opening a socket. The vectors keep arguments in call order, and comparing one with a
// single-element vector checks both the value and that the call came exactly once.
struct FakeLobbyNetwork {
  std::vector<std::string> servers;
  std::vector<std::string> clients;
  int versionChecks = 0;
  // A balance rather than a count: switching the announcement on adds 1 and switching it off takes
  // 1 away, so on followed by off reads 0 again.
  int announced = 0;
  int stops = 0;
  std::vector<int> kicked;
  std::vector<int> started;
  // The map loads queued when the network was flushed.
  std::vector<int> flushedLoads;
};
// Global because the lambdas capture nothing and reach it by name. It outlives each test, so SetUp
// assigns a fresh record.
FakeLobbyNetwork sFakeLobbyNet;

// The answers are fixed so that no gate holds the lobby up: both starts succeed, the version check
// has finished with nothing newer, the server link stands and one client is connected.
CVi3Lobby::Link FakeLobbyLink() {
  CVi3Lobby::Link link;
  link.startServer = [](const BLWString& name) {
    sFakeLobbyNet.servers.push_back(Narrow(name));
    // As the game's start does: the host holds player 0.
    gGame->GetPlayer(0).SetOccupied(true);
    return true;
  };
  link.startClient = [](const char* address) {
    sFakeLobbyNet.clients.push_back(address);
    return true;
  };
  link.stopNetwork = [] { ++sFakeLobbyNet.stops; };
  link.announce = [](bool on) { sFakeLobbyNet.announced += on ? 1 : -1; };
  link.startVersionCheck = [] { ++sFakeLobbyNet.versionChecks; };
  link.versionCheckRunning = [] { return false; };
  link.versionCheckNewer = [] { return false; };
  link.hasServerLink = [] { return true; };
  link.connectedClients = [] { return 1; };
  link.kick = [](int player) { sFakeLobbyNet.kicked.push_back(player); };
  link.startFreeplay = [](int kind) { sFakeLobbyNet.started.push_back(kind); };
  // Counts the map loads waiting in the client queue at the moment of the flush and leaves the
  // queue as it is. A recorded 1 therefore shows that the load was queued before the flush, not
  // after it.
  link.flushNetwork = [] {
    int loads = 0;
    for (auto* n = gGame->GetClientEvents().GetHead(); n != nullptr; n = n->next)
      if (dynamic_cast<MPLoadMapEvent*>(n->value) != nullptr) ++loads;
    sFakeLobbyNet.flushedLoads.push_back(loads);
  };
  return link;
}

// Runs the lobby, the matchmaking screen and the create-server dialog over a real game object,
// with the fake links in place before the main menu and its screens are created.
class LobbyTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal assertion leaves just the function it stands in, so a failed base SetUp would
    // otherwise run on here without a working GUI.
    if (HasFatalFailure()) return;
    sFakeLobbyNet = FakeLobbyNetwork();
    CVi3Lobby::SetLink(FakeLobbyLink());
    // A client that leaves the lobby lands on the matchmaking screen. Its LAN query is replaced by
    // an empty function, so opening that screen sends nothing.
    CVi3Matchmaking::Link quiet;
    quiet.queryLan = [](const char*) {};
    CVi3Matchmaking::SetLink(quiet);
    game = std::make_unique<VI3::Game>();
    // Borrowed pointer: the fixture owns the game, and TearDown clears gGame before the object is
    // freed.
    gGame = game.get();
    ASSERT_TRUE(CreateMainMenu());
  }
  // The order matters: the screens close while the links and the game still exist, then the links
  // go back to their defaults, gGame is cleared, the game is freed, and the base fixture comes
  // last.
  void TearDown() override {
    // A range-for over a braced list needs one element type, hence the cast of each screen to the
    // common base.
    for (UITransitionDialog* d : {static_cast<UITransitionDialog*>(&GetLobby()),
                                  static_cast<UITransitionDialog*>(&GetCreateServerDialog()),
                                  static_cast<UITransitionDialog*>(&GetMatchmakingScreen()),
                                  static_cast<UITransitionDialog*>(&GetMainMenuNotice())})
      if (d->IsOpen()) d->Close();
    CVi3Lobby::SetLink(CVi3Lobby::Link());
    CVi3Matchmaking::SetLink(CVi3Matchmaking::Link());
    gGame = nullptr;
    game.reset();
    GuiTest::TearDown();
  }
  // Opens a host lobby with match kind 3 and content checksum 7, values the tests look for again
  // later. The check is an EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  CVi3Lobby& Host(const char16_t* player, const char16_t* server, bool isPrivate = false,
                  const char16_t* password = u"") {
    CVi3Lobby& lobby = GetLobby();
    lobby.PrepareHost(BLWString(player), BLWString(server), BLWString(password), 3, isPrivate, 7, 4);
    lobby.OpenAndShow();
    EXPECT_TRUE(lobby.IsOpen()) << console.All();
    return lobby;
  }
  // Nothing is taken out of the queue here, so the result is a running total since the game was
  // created, and tests compare it before and after a step.
  int Announcements() {
    int count = 0;
    for (auto* n = game->GetClientEvents().GetHead(); n != nullptr; n = n->next)
      if (dynamic_cast<MPLobbyAnnouncementEvent*>(n->value) != nullptr) ++count;
    return count;
  }
  // Hands the event straight to the lobby, so no pointer position or hit test is involved.
  void Press(CVi3Lobby& lobby, const char* id) { lobby.OnEvent(UIButtonEvent(Find<UIGeneralButton>(id), 0)); }
  std::unique_ptr<VI3::Game> game;
};

// An empty name or one of blanks falls back to the player's name, and the player follows in
// brackets. The last case has 40 digits, of which 32 are kept before " (Anna)" is added.
TEST_F(LobbyTest, TheHostsServerNameFollowsItsRules) {
  struct Case {
    const char16_t* player;
    const char16_t* server;
    bool isPrivate;
    std::string name;
    int versionChecks;
  } const cases[] = {
      {u"Anna", u"", false, "Anna (Anna)", 1},
      {u"Anna", u"   ", true, "Anna (Anna)", 0},
      {u"Anna", u"Evening", true, "Evening (Anna)", 0},
      {u"Anna", u"0123456789012345678901234567890123456789", true, "01234567890123456789012345678901 (Anna)", 0},
  };
  for (const Case& c : cases) {
    // Without a fresh record the server started by the previous case would still be listed, and
    // the check that none has started yet would fail.
    sFakeLobbyNet = FakeLobbyNetwork();
    CVi3Lobby& lobby = Host(c.player, c.server, c.isPrivate);
    EXPECT_EQ(Narrow(game->GetServerName()), c.name);
    EXPECT_EQ(sFakeLobbyNet.versionChecks, c.versionChecks) << c.name;
    EXPECT_EQ(game->GetGameMode(), VI3::Game::kHostLobby);
    EXPECT_EQ(lobby.GetLocalSlot(), 0);
    EXPECT_TRUE(lobby.GetSlot(0).occupied && lobby.GetSlot(0).ready);
    EXPECT_EQ(game->GetContentChecksum(), 7);
    // The server starts after the start delay, announced only when public.
    Frame();
    EXPECT_TRUE(sFakeLobbyNet.servers.empty());
    Frames(3);
    // The network start receives the player's name, not the composed server name, which the game
    // holds separately.
    EXPECT_EQ(sFakeLobbyNet.servers, (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(sFakeLobbyNet.announced, c.isPrivate ? 0 : 1);
    EXPECT_FALSE(Find<UIElement>("boxLobby")->IsSleeping());
    EXPECT_TRUE(Find<UIElement>("boxConnecting")->IsSleeping());
    lobby.Close();
  }
}

TEST_F(LobbyTest, TheHostsAnswerToASearchNamesTheKindOfItsMatch) {
  cvar::game_server_port().SetInt(0);  // a free port
  for (int kind : {3, 4}) {
    CVi3Lobby& lobby = GetLobby();
    lobby.PrepareHost(BLWString(u"Anna"), BLWString(u""), BLWString(u""), kind, true, 7, 4);
    // This goes to the game's own server start instead of the fake link, so a real port is opened.
    ASSERT_TRUE(game->StartServer(BLWString(u"Anna")));
    KeyValueMessage* info = game->BuildServerInfo();
    ASSERT_NE(info, nullptr);
    std::string mode;
    EXPECT_TRUE(info->Get("game_mode", mode));
    EXPECT_EQ(mode, std::to_string(kind));
    // The caller owns the message from BuildServerInfo and has to give it back.
    ReleaseKeyValueMessage(info);
    game->StopServer();
  }
  // The port variable outlives the test, so later tests need the value back.
  cvar::game_server_port().SetInt(58282);
}

TEST_F(LobbyTest, StartWaitsForASecondPlayerAndEveryReadyFlag) {
  CVi3Lobby& lobby = Host(u"Anna", u"");
  Frames(5);
  EXPECT_FALSE(lobby.IsStartEnabled());
  EXPECT_TRUE(Find<UIGeneralButton>("btnStart")->IsDisabled());
  // Player 1 is set in the game itself, and the lobby copies the occupied slot and its name during
  // the next frame. The slot starts as not ready, so Start stays disabled until SetSlotReady and
  // one more frame.
  game->GetPlayer(1).SetOccupied(true);
  game->GetPlayer(1).SetName(BLWString(u"Ben"));
  Frame();
  EXPECT_EQ(Narrow(lobby.GetSlot(1).name), "Ben");
  EXPECT_FALSE(lobby.IsStartEnabled());
  lobby.SetSlotReady(1, true);
  Frame();
  EXPECT_TRUE(lobby.IsStartEnabled());
  EXPECT_FALSE(Find<UIGeneralButton>("btnStart")->IsDisabled());
  Press(lobby, "btnStart");
  // The map load goes out at once, before the free play starts.
  EXPECT_EQ(sFakeLobbyNet.flushedLoads, (std::vector<int>{1}));
  EXPECT_EQ(sFakeLobbyNet.started, (std::vector<int>{3}));
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_EQ(game->GetGameMode(), VI3::Game::kHostStarting);
}

// Both ways out of the lobby into a match have to close the main menu standing behind it as well,
// or it would cover the match.
TEST_F(LobbyTest, TheMatchTakesTheScreenFromTheMainMenuBehindTheLobby) {
  // The host's start.
  ASSERT_NE(gMainMenu, nullptr);
  gMainMenu->OpenAndShow();
  CVi3Lobby& lobby = Host(u"Anna", u"");
  game->GetPlayer(1).SetOccupied(true);
  game->GetPlayer(1).SetName(BLWString(u"Ben"));
  Frames(5);
  lobby.SetSlotReady(1, true);
  Frame();
  ASSERT_TRUE(lobby.IsStartEnabled());
  Press(lobby, "btnStart");
  Frames(3);
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_FALSE(gMainMenu->IsOpen());

  // The client's map load, through the screens the game calls.
  const ScreenServices saved = GetScreenServices();
  // The multiplayer entries are filled into a copy of the current table. The saved one goes back
  // before the final checks.
  ScreenServices services = saved;
  FillMultiplayerScreenServices(services);
  SetScreenServices(services);
  gMainMenu->OpenAndShow();
  lobby.PrepareClient(BLWString(u"Ben"), BLWString(u""), "127.0.0.1", 7, false);
  lobby.OpenAndShow();
  Frames(3);
  screens::LeaveLobby();
  Frames(3);
  SetScreenServices(saved);
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_FALSE(gMainMenu->IsOpen());
}

TEST_F(LobbyTest, AnnouncementsAreQueuedOnlyForChangedSlots) {
  CVi3Lobby& lobby = Host(u"Anna", u"");
  // In the first frame none of the slots has been sent yet, so all 4 go out. Five idle frames add
  // nothing, and Cleo's slot alone makes it 5.
  Frame();
  EXPECT_EQ(Announcements(), 4);
  Frames(5);
  EXPECT_EQ(Announcements(), 4);
  game->GetPlayer(2).SetOccupied(true);
  game->GetPlayer(2).SetName(BLWString(u"Cleo"));
  Frame();
  EXPECT_EQ(Announcements(), 5);
  // The state for a new client: the server name and every slot.
  lobby.SendLobbyState();
  // The four slots raise 5 to 9, so the server name is not among the counted announcements.
  EXPECT_EQ(Announcements(), 9);
}

TEST_F(LobbyTest, ASlotOutsideTheFourIsRefusedWithALogLine) {
  CVi3Lobby& lobby = GetLobby();
  lobby.PrepareClient(BLWString(u"Ben"), BLWString(u""), "127.0.0.1", 0, false);
  // -1 and 4 lie directly beside the valid range 0 to 3, and 1000 lies far outside. Each refusal
  // prints exactly one line.
  for (int bad : {-1, 4, 1000}) {
    const size_t lines = console.printed.size();
    EXPECT_FALSE(lobby.SetSlot(bad, CVi3Lobby::Slot{true, BLWString(u"X"), true}));
    EXPECT_EQ(console.printed.size(), lines + 1);
  }
  EXPECT_TRUE(lobby.SetSlot(2, CVi3Lobby::Slot{true, BLWString(u"Ben\x001c\u00a7(5)"), false}));
  EXPECT_EQ(lobby.GetLocalSlot(), -1);  // the name lost its code: not ours as sent
  // A client finds its own slot by comparing names: "Ben" in slot 1 matches the prepared player,
  // while the longer name in slot 2 did not.
  EXPECT_TRUE(lobby.SetSlot(1, CVi3Lobby::Slot{true, BLWString(u"Ben"), false}));
  EXPECT_EQ(lobby.GetLocalSlot(), 1);
  EXPECT_EQ(Narrow(lobby.GetSlot(2).name), Narrow(BLWString(u"Ben\u00a7(5)")));
}

TEST_F(LobbyTest, AClientThatFindsNoServerWithinFiveSecondsIsToldSo) {
  CVi3Lobby& lobby = GetLobby();
  lobby.PrepareClient(BLWString(u"Ben"), BLWString(u""), "127.0.0.1", 0, false);
  lobby.OpenAndShow();
  Frames(4);
  EXPECT_EQ(sFakeLobbyNet.clients, (std::vector<std::string>{"127.0.0.1"}));
  // 240 frames for 4.8 s make 20 ms a frame. The 15 frames that follow add 0.3 s, which passes the
  // limit at 5.1 s.
  Frames(240);  // 4.8 s after the connect
  EXPECT_TRUE(lobby.IsOpen());
  Frames(15);
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_TRUE(GetMatchmakingScreen().IsOpen());
  EXPECT_TRUE(GetMainMenuNotice().IsOpen());
  EXPECT_EQ(Find<UIStaticText>("textMessage")->GetText(),
            StringsMetaList::GetInstance()->GetString("ID_MULTIPLAYER_SERVERNOTFOUND"));
  // The failed client must not stay in a multiplayer mode, since the menus choose by it.
  EXPECT_EQ(game->GetGameMode(), VI3::Game::kSinglePlayer);
}

TEST_F(LobbyTest, LeavingReturnsHostAndClientToTheirScreens) {
  CVi3Lobby& lobby = Host(u"Anna", u"", true);
  Frames(5);
  EXPECT_FALSE(game->IsLeaving());
  Press(lobby, "btnCancel");
  EXPECT_FALSE(lobby.IsOpen());
  EXPECT_TRUE(game->IsLeaving());
  EXPECT_TRUE(GetCreateServerDialog().IsOpen());
  EXPECT_GE(sFakeLobbyNet.stops, 1);
  // Closed by hand so that the last check can tell that the client's way out did not open it
  // again.
  GetCreateServerDialog().Close();
  lobby.PrepareClient(BLWString(u"Ben"), BLWString(u""), "127.0.0.1", 0, false);
  lobby.OpenAndShow();
  Frames(5);
  // Learning the server's name is what brings the client from the connecting box to the lobby box.
  lobby.SetServerName(BLWString(u"Anna (Anna)"));
  EXPECT_FALSE(Find<UIElement>("boxLobby")->IsSleeping());
  Press(lobby, "btnCancel");
  EXPECT_TRUE(GetMatchmakingScreen().IsOpen());
  EXPECT_FALSE(GetCreateServerDialog().IsOpen());
}

TEST_F(LobbyTest, TheHostsPasswordLineIsMaskedAndNoLogShowsThePassword) {
  Host(u"Anna", u"", true, u"hunter22");
  Frames(5);
  const std::string line = Narrow(Find<UIStaticText>("textPassword")->GetText());
  EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
  // Eight stars for the eight characters of the password.
  EXPECT_NE(line.find("********"), std::string::npos) << line;
  EXPECT_EQ(console.All().find("hunter22"), std::string::npos);
}

}  // namespace
