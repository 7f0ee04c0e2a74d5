// The matchmaking screen with a fake game and version check: the mode's wrap and the clamping of
// z4_matchmakingmode, the 2 s refresh throttle, an outdated version falling back to the local
// network once, the empty server-list address, the details of the selected game and the rules
// of joining.
#include "Gui/cvi3matchmaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/serverlistentry.h"
#include "Gui/cvi3createserverdialog.h"
#include "Gui/frontcontroller.h"
#include "Gui/uivi3serverlist.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "tests/Gui/guifixture.h"
#include "tests/support/narrow.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

namespace {

// Records what the screen asks of its link and holds the answers the version check gives. The
// tests steer it by writing the two flags and then read the lists, so a search that must not
// happen shows as a list that has not grown.
struct FakeMatchmakingGame {
  std::vector<std::string> lanQueries;
  std::vector<std::string> masterQueries;
  int versionChecks = 0;
  // Set by startVersionCheck and cleared only by a test, so the test decides on which frame the
  // check ends.
  bool versionRunning = false;
  bool versionNewer = false;
  std::vector<CVi3Matchmaking::JoinSettings> joins;
};
// Global because the link's lambdas capture nothing and refer to it by name. SetUp replaces it
// with a fresh object, otherwise the counts of one test would run on into the next.
FakeMatchmakingGame sFakeMatchmaking;

CVi3Matchmaking::Link FakeMatchmakingLink() {
  CVi3Matchmaking::Link link;
  link.queryLan = [](const char* filter) { sFakeMatchmaking.lanQueries.push_back(filter); };
  link.queryMaster = [](const char* filter) { sFakeMatchmaking.masterQueries.push_back(filter); };
  link.updateMasterServer = [] {};
  link.startVersionCheck = [] {
    ++sFakeMatchmaking.versionChecks;
    sFakeMatchmaking.versionRunning = true;
  };
  link.versionCheckRunning = [] { return sFakeMatchmaking.versionRunning; };
  link.versionCheckNewer = [] { return sFakeMatchmaking.versionNewer; };
  link.masterAddressPending = [] { return false; };
  link.activeModName = [] { return BLWString(u"KV4"); };
  // 99 is an arbitrary mark: the joining test finds it again in the settings, which proves that
  // the checksum went through the link.
  link.checksum = [](const char*) { return 99; };
  link.join = [](const CVi3Matchmaking::JoinSettings& s) { sFakeMatchmaking.joins.push_back(s); };
  return link;
}

// All answers share name, mode, nation and players, so the tests tell them apart by address, ping
// and the two flags. By default the game is open and has no password.
ServerListEntry MatchmakingAnswer(const char* address, int ping, bool running = false, bool password = false) {
  ServerListEntry e;
  e.address = address;
  e.serverName = BLWString(u"Anna (Anna)");
  e.gameMode = 3;
  e.ping = ping;
  e.password = password;
  e.players = BLWString(u"Anna");
  e.nation = BLWString(u"de");
  e.playerCount = 1;
  e.maxPlayers = 4;
  e.running = running;
  return e;
}

class MatchmakingTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function. Without this check the code
    // below would go on with a fixture that is half set up.
    if (HasFatalFailure()) return;
    sFakeMatchmaking = FakeMatchmakingGame();
    CVi3Matchmaking::SetLink(FakeMatchmakingLink());
    // The sort order outlives a screen and therefore a test. It is reset here and again in
    // TearDown, so neither an earlier test nor a later one is affected.
    ServerListRecords::ResetSortOrder();
    cvar::z4_matchmakingmode().SetInt(0);
    // Entering needs a player name that is not blank. Storing one here lets the tests reach an
    // enabled button without typing it.
    cvar::z4_playername().SetString("Bert");
    cvar::z4_directip().SetString("");
    cvar::master_server_addr().SetString("");
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    // Some tests end with the screen open, others have closed it by joining or changing tabs.
    // Whatever is still open is closed while the fake link is installed and the interface still
    // exists.
    if (GetMatchmakingScreen().IsOpen()) GetMatchmakingScreen().Close();
    if (GetCreateServerDialog().IsOpen()) GetCreateServerDialog().Close();
    CVi3Matchmaking::SetLink(CVi3Matchmaking::Link());
    cvar::z4_playername().SetString("");
    cvar::master_server_addr().SetString("");
    ServerListRecords::ResetSortOrder();
    GuiTest::TearDown();
  }
  // Opening reads the stored mode, so a test sets z4_matchmakingmode before it calls this. EXPECT
  // is used because a fatal assertion cannot stand in a function that returns a value.
  CVi3Matchmaking& Open() {
    CVi3Matchmaking& screen = GetMatchmakingScreen();
    screen.OpenAndShow();
    EXPECT_TRUE(screen.IsOpen()) << console.All();
    return screen;
  }
  // Hands the event straight to the screen, without mouse or frame. It ignores whether the button
  // is disabled, which is why EnterEnabled is checked separately.
  void Press(CVi3Matchmaking& screen, const char* id) { screen.OnEvent(UIButtonEvent(Find<UIGeneralButton>(id), 0)); }
  bool EnterEnabled() { return !Find<UIGeneralButton>("btnEnter")->IsDisabled(); }
};

TEST_F(MatchmakingTest, TheStoredModeIsClampedAndTheButtonsWrap) {
  // 7 lies above the range and becomes 2, -1 lies below it and becomes 0, and 1 is kept.
  struct Case {
    int stored;
    int mode;
    const char* text;
  } const cases[] = {{7, 2, "ID_MULTIPLAYER_DIRECTIP"}, {-1, 0, "ID_MULTIPLAYER_LAN"}, {1, 1, "ID_MULTIPLAYER_INTERNET"}};
  for (const Case& c : cases) {
    cvar::z4_matchmakingmode().SetInt(c.stored);
    CVi3Matchmaking& screen = Open();
    EXPECT_EQ(screen.GetMode(), c.mode) << c.stored;
    EXPECT_EQ(Narrow(Find<UIStaticText>("textMode")->GetTextID()), c.text);
    screen.Close();
  }
  cvar::z4_matchmakingmode().SetInt(0);
  CVi3Matchmaking& screen = Open();
  // From 0 one step back wraps to 2, the direct address, where the server list gives way to the
  // address box. One step forward from 2 wraps to 0 and swaps them again.
  Press(screen, "btnPrevMode");
  EXPECT_EQ(screen.GetMode(), 2);
  EXPECT_TRUE(Find<UIElement>("boxServerList")->IsSleeping());
  EXPECT_FALSE(Find<UIElement>("boxDirectIP")->IsSleeping());
  Press(screen, "btnNextMode");
  EXPECT_EQ(screen.GetMode(), 0);
  EXPECT_FALSE(Find<UIElement>("boxServerList")->IsSleeping());
  EXPECT_EQ(Narrow(screen.GetList() != nullptr ? BLWString(u"list") : BLWString(u"")), "list");
}

TEST_F(MatchmakingTest, ARefreshWithinTwoSecondsOfTheLastSearchDoesNothing) {
  CVi3Matchmaking& screen = Open();
  // Opening has already searched once, and the two seconds count from that search.
  ASSERT_EQ(sFakeMatchmaking.lanQueries, (std::vector<std::string>{"game=KV4"}));
  screen.AddServer(MatchmakingAnswer("10.0.0.1", 20));
  EXPECT_EQ(screen.GetList()->GetCount(), 1);
  Frames(50);  // 1 s
  Press(screen, "btnRefresh");
  // The refused press sends no query and also keeps the game already listed.
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 1u);
  EXPECT_EQ(screen.GetList()->GetCount(), 1);
  // With 50 frames to the second, 50 + 51 frames make 2.02 s, just past the limit.
  Frames(51);
  Press(screen, "btnRefresh");
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 2u);
  // An accepted refresh empties the list before new answers arrive. It also restarts the two
  // seconds, so the press right after it is refused.
  EXPECT_EQ(screen.GetList()->GetCount(), 0);
  Press(screen, "btnRefresh");
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 2u);
}

TEST_F(MatchmakingTest, AnOutdatedVersionFallsBackToTheLocalNetworkOnce) {
  // The version check starts only with a server-list address; with an empty one the internet mode
  // stops earlier, as the next test shows.
  cvar::master_server_addr().SetString("192.0.2.7");
  cvar::z4_matchmakingmode().SetInt(1);
  CVi3Matchmaking& screen = Open();
  EXPECT_EQ(sFakeMatchmaking.versionChecks, 1);
  EXPECT_TRUE(screen.IsWaitingForVersionCheck());
  Frames(5);
  EXPECT_TRUE(sFakeMatchmaking.lanQueries.empty());
  EXPECT_TRUE(sFakeMatchmaking.masterQueries.empty());
  // Refreshing while waiting does nothing.
  Frames(110);
  // 110 frames are 2.2 s, so the throttle has run out and only the pending check can hold this
  // refresh back.
  Press(screen, "btnRefresh");
  EXPECT_TRUE(sFakeMatchmaking.masterQueries.empty());
  sFakeMatchmaking.versionRunning = false;
  sFakeMatchmaking.versionNewer = true;
  // The screen polls the check, so it takes a frame until it notices the end and acts on the
  // result.
  Frame();
  EXPECT_EQ(screen.GetMode(), 0);
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 1u);
  // versionNewer is still true during these frames. A screen that went on evaluating the finished
  // check would search again here.
  Frames(10);
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 1u);
  EXPECT_EQ(sFakeMatchmaking.versionChecks, 1);
  // A current version searches the internet list with the mod and language.
  sFakeMatchmaking.versionNewer = false;
  // Goes from mode 0 to 1 only ten frames (0.2 s) after the last search. The query expected below
  // shows that a change of mode is not held back by the refresh throttle.
  Press(screen, "btnNextMode");
  // Ends the check that entering the internet mode may have started, since the fake's start sets
  // this flag.
  sFakeMatchmaking.versionRunning = false;
  Frame();
  ASSERT_EQ(sFakeMatchmaking.masterQueries.size(), 1u);
  // rfind with position 0 tests for a prefix. The language after "lang=" is left open, so the test
  // does not depend on the current setting.
  EXPECT_EQ(sFakeMatchmaking.masterQueries[0].rfind("game=KV4;mod=KV4;lang=", 0), 0u) << sFakeMatchmaking.masterQueries[0];
}

TEST_F(MatchmakingTest, AnEmptyServerListAddressListsNothingAndSaysSo) {
  cvar::z4_matchmakingmode().SetInt(1);
  // SetUp has left the address empty, so mode 1 opens without a check, without a query and without
  // waiting.
  CVi3Matchmaking& screen = Open();
  Frame();
  EXPECT_EQ(sFakeMatchmaking.versionChecks, 0);
  EXPECT_FALSE(screen.IsWaitingForVersionCheck());
  EXPECT_TRUE(sFakeMatchmaking.masterQueries.empty());
  EXPECT_EQ(Narrow(Find<UIStaticText>("textEmptyList")->GetTextID()), "ID_MULTIPLAYER_NOSERVERLIST");
  EXPECT_FALSE(Find<UIStaticText>("textEmptyList")->IsSleeping());
  // The other modes work.
  Press(screen, "btnNextMode");
  // The two presses go from 1 over 2 to 0. The local search has to run on arrival, as no frame
  // passes before the count is read.
  Press(screen, "btnNextMode");
  EXPECT_EQ(sFakeMatchmaking.lanQueries.size(), 1u);
}

TEST_F(MatchmakingTest, DetailsFollowTheSelectionAndOnlyAnOpenGameCanBeJoined) {
  CVi3Matchmaking& screen = Open();
  // Both games have a password, so the differences below come from the running flag alone.
  screen.AddServer(MatchmakingAnswer("10.0.0.1", 20, false, true));
  screen.AddServer(MatchmakingAnswer("10.0.0.2", 30, true, true));
  Frame();
  // Answers do not select themselves: with nothing selected there are no details and nothing to
  // enter.
  EXPECT_TRUE(Find<UIElement>("boxServerDetails")->IsSleeping());
  EXPECT_FALSE(EnterEnabled());
  // The running game: selectable, its password stays off, no join.
  screen.GetList()->SetSelection(screen.GetList()->FindByAddress("10.0.0.2"));
  Frame();
  EXPECT_FALSE(Find<UIElement>("boxServerDetails")->IsSleeping());
  EXPECT_FALSE(Find<UIElement>("textRunning")->IsSleeping());
  EXPECT_TRUE(Find<UITextEdit>("editPassword")->IsDisabled());
  EXPECT_FALSE(EnterEnabled());
  // Calls Join past the disabled button, so Join itself has to refuse a running game.
  screen.Join();
  EXPECT_TRUE(sFakeMatchmaking.joins.empty());
  // The open one with a password.
  screen.GetList()->SetSelection(screen.GetList()->FindByAddress("10.0.0.1"));
  Frame();
  EXPECT_EQ(Narrow(Find<UIStaticText>("textTitleServerName")->GetText()), "Anna (Anna)");
  EXPECT_NE(Narrow(Find<UIStaticText>("textPlayers")->GetText()).find("Anna"), std::string::npos);
  EXPECT_FALSE(Find<UITextEdit>("editPassword")->IsDisabled());
  EXPECT_TRUE(EnterEnabled());
  // A name of blanks keeps it disabled.
  Find<UITextEdit>("editPlayerName")->SetText(BLWString(u"  "));
  Frame();
  // The open game is still selected, so only the name can disable the button: two blanks count as
  // no name.
  EXPECT_FALSE(EnterEnabled());
  Find<UITextEdit>("editPlayerName")->SetText(BLWString(u"Bert"));
  Find<UITextEdit>("editPassword")->SetText(BLWString(u"pw"));
  Frame();
  Press(screen, "btnEnter");
  ASSERT_EQ(sFakeMatchmaking.joins.size(), 1u);
  EXPECT_EQ(sFakeMatchmaking.joins[0].address, "10.0.0.1");
  EXPECT_EQ(Narrow(sFakeMatchmaking.joins[0].playerName), "Bert");
  EXPECT_EQ(Narrow(sFakeMatchmaking.joins[0].password), "pw");
  EXPECT_EQ(sFakeMatchmaking.joins[0].checksum, 99);
  // The mode is 0, so the join is marked as local. Joining also closes the screen and leaves the
  // stored mode at 0.
  EXPECT_FALSE(sFakeMatchmaking.joins[0].internet);
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(cvar::z4_matchmakingmode().GetInt(), 0);
}

TEST_F(MatchmakingTest, TheDirectAddressModeJoinsTheTypedAddress) {
  cvar::z4_matchmakingmode().SetInt(2);
  CVi3Matchmaking& screen = Open();
  Frame();
  // No address is stored and none is typed, so there is nothing to join yet.
  EXPECT_FALSE(EnterEnabled());
  Find<UITextEdit>("editIP")->SetText(BLWString(u"127.0.0.1"));
  Frame();
  // The typed address reaches the variable by the next frame, before any join.
  EXPECT_STREQ(cvar::z4_directip().GetString(), "127.0.0.1");
  EXPECT_TRUE(EnterEnabled());
  // The password can be typed although no list entry is selected, as nothing is known about the
  // game at that address.
  EXPECT_FALSE(Find<UITextEdit>("editPassword")->IsDisabled());
  // The list's double click joins as the button does.
  screen.OnEvent(UIEvent(UIVi3ServerList::kDoubleClickEvent, screen.GetList()));
  ASSERT_EQ(sFakeMatchmaking.joins.size(), 1u);
  // The list is empty here, so the address can only have come from the edit field.
  EXPECT_EQ(sFakeMatchmaking.joins[0].address, "127.0.0.1");
  EXPECT_EQ(cvar::z4_matchmakingmode().GetInt(), 2);
}

TEST_F(MatchmakingTest, ASortButtonSortsByItsColumnAndASecondClickTurnsTheDirection) {
  CVi3Matchmaking& screen = Open();
  // The slower game is added first, so the order of arrival cannot pass for the sorted order:
  // ascending by ping, 40 comes before 120.
  screen.AddServer(MatchmakingAnswer("10.0.0.1", 120));
  screen.AddServer(MatchmakingAnswer("10.0.0.2", 40));
  EXPECT_TRUE(Find<UIToggleButton>("btnSortPing")->IsChecked());
  EXPECT_EQ(screen.GetList()->GetRecord(0)->address, "10.0.0.2");
  // Ping is already the sort column, so this click only turns the direction and puts 120 first.
  Press(screen, "btnSortPing");
  EXPECT_EQ(screen.GetList()->GetSortDirection(), 1);
  EXPECT_EQ(screen.GetList()->GetRecord(0)->address, "10.0.0.1");
  Press(screen, "btnSortServerName");
  // Both games have the same name, so the key and the buttons are checked here and not the order.
  // Only the button of the current column stays checked.
  EXPECT_EQ(screen.GetList()->GetSortKey(), ServerListRecords::kName);
  EXPECT_TRUE(Find<UIToggleButton>("btnSortServerName")->IsChecked());
  EXPECT_FALSE(Find<UIToggleButton>("btnSortPing")->IsChecked());
}

TEST_F(MatchmakingTest, TheTabButtonOpensTheCreateServerDialog) {
  CVi3Matchmaking& screen = Open();
  Press(screen, "btnTabServer");
  // The two screens replace each other: each tab button closes its own screen and opens the other.
  // The one left open at the end is closed by TearDown.
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_TRUE(GetCreateServerDialog().IsOpen());
  // And back.
  GetCreateServerDialog().OnEvent(UIButtonEvent(Find<UIGeneralButton>("btnTabClient"), 0));
  EXPECT_FALSE(GetCreateServerDialog().IsOpen());
  EXPECT_TRUE(GetMatchmakingScreen().IsOpen());
}

}  // namespace
