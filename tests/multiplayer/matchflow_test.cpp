// The match flow of a session: startmatch by the mode, the host's start and the client's,
// the game speed, the client's network hold, the lobby's announcements, the map both sides
// load, and the chat.
#include <string>

#include "Game/game.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mplobbyevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "tests/multiplayer/matchfixture.h"

namespace {

using Game = VI3::Game;

class MatchFlowTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    if (HasFatalFailure()) return;
    cvar::z4_gamespeed().SetChangeHandler(Game::OnGameSpeedChange);
  }
  void TearDown() override {
    cvar::z4_gamespeed().SetChangeHandler(nullptr);
    MatchFixture::TearDown();
  }
  static MPHelloEvent* Hello(const char16_t* name) {
    auto* hello = new MPHelloEvent();
    hello->mPlayerName = name;
    hello->mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
    hello->mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
    hello->mVersionType = BLString(cvar::z4_ver_type().GetString());
    return hello;
  }
  static bool ChatHas(const char16_t* sender, const char16_t* text) {
    for (const auto& line : Screens().chat)
      if (line.sender == BLWString(sender) && line.text == BLWString(text)) return true;
    return false;
  }
};

TEST_F(MatchFlowTest, StartmatchRunsOnlyInTheHostsLobby) {
  struct Case {
    Game::Mode mode;
    bool starts;
    const char* line;
  };
  const Case cases[] = {
      {Game::kHostLobby, true, nullptr},
      {Game::kHostStarting, false, "!lobby not running"},
      {Game::kHost2, false, "!lobby not running"},
      {Game::kHostMatch, false, "!lobby not running"},
      {Game::kHostMatch9, false, "!lobby not running"},
      {Game::kHostMatch12, false, "!lobby not running"},
      {Game::kSinglePlayer, false, "!server not running"},
      {Game::kClientStarting, false, "!server not running"},
      {Game::kClientMatch, false, "!server not running"},
      {Game::kClientLobby, false, "!server not running"},
      {Game::kClientMatch11, false, "!server not running"},
  };
  for (const Case& c : cases) {
    gGame->SetGameMode(c.mode);
    console.printed.clear();
    EXPECT_EQ(Run("startmatch now"), c.starts) << c.mode;
    if (c.starts) {
      EXPECT_EQ(gGame->GetGameMode(), Game::kHostMatch);
      EXPECT_EQ(gGame->GetActivePlayerIndex(), 0);
      EXPECT_FLOAT_EQ(gGame->GetTurnTimeLeft(), 60.0f);
      EXPECT_EQ(gGame->GetStepCounter(), 0);
    } else {
      EXPECT_TRUE(console.Mentions(c.line)) << c.mode;
      EXPECT_EQ(gGame->GetGameMode(), c.mode);
    }
    gGame->SetGameMode(Game::kSinglePlayer);
    DropQueues();
  }
}

TEST_F(MatchFlowTest, TheHostsStartLeadsTheBatchSentAtOnce) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  Occupy(1, u"Bob");
  ASSERT_TRUE(gGame->GetServerLink() != nullptr);
  // The start is queued, and the send of the start empties the queue whatever is queued behind.
  gGame->QueueEventForClients(new MPSyncEvent(3));
  gGame->StartMatch();
  EXPECT_EQ(gGame->GetClientEventCount(), 1);  // the new holder of the turn, for the next send
  EXPECT_EQ(ToClients(), std::vector<int>{53});
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostMatch);
}

TEST_F(MatchFlowTest, AClientStartsItsMatchOnlyOnItsHostsWord) {
  gGame->SetGameMode(Game::kClientLobby);
  cvar::z4_gamespeed().SetFloat(3.0f);
  gGame->SetStepCounter(12);
  FromHost({new MPStartMatchEvent()});
  EXPECT_EQ(gGame->GetGameMode(), Game::kClientMatch);
  EXPECT_EQ(gGame->GetStepCounter(), 0);
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);

  // A client's batch carrying the start is read and dropped by a host.
  gGame->SetGameMode(Game::kHostLobby);
  Occupy(1, u"Bob");
  FromClient(1, {new MPStartMatchEvent()});
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostLobby);
}

TEST_F(MatchFlowTest, TheHostsSpeedReachesItsClientsOnlyInAMatch) {
  gGame->SetGameMode(Game::kHostLobby);
  cvar::z4_gamespeed().SetFloat(2.0f);
  EXPECT_TRUE(ToClients().empty());
  for (Game::Mode mode : {Game::kHostMatch, Game::kHostMatch9, Game::kHostMatch12}) {
    gGame->SetGameMode(mode);
    cvar::z4_gamespeed().SetFloat(2.5f);
    ASSERT_EQ(ToClients(), std::vector<int>{MPChangeSpeedEvent::kType}) << mode;
    EXPECT_FLOAT_EQ(Queued<MPChangeSpeedEvent>(gGame->GetClientEvents(), 0)->mSpeed, 2.5f);
    DropQueues();
  }
}

TEST_F(MatchFlowTest, AClientPausesAtSpeedZeroAndRunsAgainAtOne) {
  gGame->SetGameMode(Game::kClientMatch);
  FromHost({new MPChangeSpeedEvent(0.0f)});
  EXPECT_TRUE(gGame->IsPaused());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 0.0f);
  FromHost({new MPChangeSpeedEvent(1.0f)});
  EXPECT_FALSE(gGame->IsPaused());
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  // No client sends a speed on.
  EXPECT_TRUE(ToClients().empty());

  // Mode 10 ignores the speed; a speed that is no number or negative is refused.
  gGame->SetGameMode(Game::kClientMatch10);
  FromHost({new MPChangeSpeedEvent(4.0f)});
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  gGame->SetGameMode(Game::kClientMatch);
  for (float bad : {-1.0f, 1e9f}) {
    console.printed.clear();
    FromHost({new MPChangeSpeedEvent(bad)});
    EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
    EXPECT_TRUE(console.Mentions("MPChangeSpeedEvent refused"));
  }
  // One that is no number is not even read: the host's batch is malformed.
  console.printed.clear();
  FromHost({new MPChangeSpeedEvent(std::nanf(""))});
  EXPECT_FLOAT_EQ(cvar::z4_gamespeed().GetFloat(), 1.0f);
  EXPECT_TRUE(console.Mentions("event type 55 could not be read"));
}

TEST_F(MatchFlowTest, AHeldClientSendsItsWordAtOnceAndNothingUntilItIsReady) {
  gGame->SetGameMode(Game::kClientMatch);
  gGame->QueueEventForServer(new MPMapLoadedEvent());
  gGame->HoldNetwork();
  // The hold and what was queued before it went in that send.
  EXPECT_EQ(gGame->GetServerEventCount(), 0);
  EXPECT_TRUE(gGame->IsNetworkHeld());
  gGame->QueueEventForServer(new MPMapLoadedEvent());
  gGame->NetSend();
  EXPECT_EQ(ToHost(), std::vector<int>{73});
  gGame->SendClientReady();
  EXPECT_FALSE(gGame->IsNetworkHeld());
  EXPECT_EQ(ToHost(), (std::vector<int>{73, 90}));

  // On the host the two words set and clear the sender's holding flag.
  gGame->SetGameMode(Game::kHostMatch);
  Occupy(2, u"Carol");
  FromClient(2, {new MPNetworkPausedEvent()});
  EXPECT_TRUE(gGame->GetPlayer(2).GetNoTimeout());
  FromClient(2, {new MPNetworkResumedEvent()});
  EXPECT_FALSE(gGame->GetPlayer(2).GetNoTimeout());
}

TEST_F(MatchFlowTest, AnAdmittedHelloInTheLobbyAnnouncesTheServerAndEveryEntry) {
  gGame->SetServerName(u"Station");
  gGame->SetGameMode(Game::kHostLobby);
  Occupy(0, u"Alice");
  Occupy(1, nullptr);
  Screens().lobby[0].ready = true;
  FromClient(1, {Hello(u"Bob")});
  ASSERT_EQ(ToClients(), (std::vector<int>{70, 69, 69, 69, 69}));
  EXPECT_EQ(Queued<MPLobbyServerNameEvent>(gGame->GetClientEvents(), 0)->mServerName, BLWString(u"Station"));
  const auto* alice = Queued<MPLobbyAnnouncementEvent>(gGame->GetClientEvents(), 1);
  EXPECT_TRUE(alice->mOccupied);
  EXPECT_TRUE(alice->mReady);
  const auto* bob = Queued<MPLobbyAnnouncementEvent>(gGame->GetClientEvents(), 2);
  EXPECT_EQ(bob->mEntry, 1);
  EXPECT_TRUE(bob->mOccupied);
  EXPECT_EQ(bob->mName, BLWString(u"Bob"));
  EXPECT_FALSE(bob->mReady);
  EXPECT_FALSE(Queued<MPLobbyAnnouncementEvent>(gGame->GetClientEvents(), 3)->mOccupied);

  // Outside the lobby an admitted hello announces nothing.
  DropQueues();
  gGame->SetGameMode(Game::kHostStarting);
  Occupy(2, nullptr);
  FromClient(2, {Hello(u"Carol")});
  EXPECT_TRUE(ToClients().empty());
  EXPECT_EQ(gGame->GetPlayer(2).GetName(), BLWString(u"Carol"));
}

TEST_F(MatchFlowTest, AClientTakesTheAnnouncedEntriesAndTheWelcome) {
  gGame->SetGameMode(Game::kClientLobby);
  Occupy(2, u"Stale");
  FromHost({new MPLobbyServerNameEvent(u"Station"),
            new MPLobbyAnnouncementEvent(0, true, u"Alice", true),
            new MPLobbyAnnouncementEvent(1, true, u"Bob", false),
            new MPLobbyAnnouncementEvent(2, false, u"", false),
            new MPLobbyAnnouncementEvent(3, false, u"", false)});
  EXPECT_EQ(gGame->GetServerName(), BLWString(u"Station"));
  EXPECT_EQ(Screens().welcome, BLWString(u"Station"));
  EXPECT_TRUE(gGame->GetPlayer(0).IsOccupied());
  EXPECT_EQ(gGame->GetPlayer(0).GetName(), BLWString(u"Alice"));
  EXPECT_EQ(gGame->GetPlayer(1).GetName(), BLWString(u"Bob"));
  // An entry without a name leaves its slot reset and free.
  EXPECT_FALSE(gGame->GetPlayer(2).IsOccupied());
  EXPECT_TRUE(gGame->GetPlayer(2).GetName().IsEmpty());
  EXPECT_TRUE(Screens().lobby[0].ready);
  EXPECT_EQ(Screens().lobby[1].name, BLWString(u"Bob"));

  console.printed.clear();
  FromHost({new MPLobbyAnnouncementEvent(4, true, u"Eve", true)});
  EXPECT_TRUE(console.Mentions("MPLobbyAnnouncementEvent refused"));
}

TEST_F(MatchFlowTest, TheReadyToggleReachesTheHostsEntryOfAnOccupiedSlot) {
  gGame->SetGameMode(Game::kClientLobby);
  gGame->SetLocalPlayerIndex(2);
  Occupy(2, u"Carol");
  gGame->SetLobbyReady(true);
  EXPECT_TRUE(Screens().lobby[2].ready);
  EXPECT_EQ(ToHost(), std::vector<int>{71});

  screens::ResetHeadlessMP();
  gGame->SetLocalPlayerIndex(0);
  gGame->SetGameMode(Game::kHostLobby);
  FromClient(2, {new MPLobbyReadyStateEvent(true)});
  EXPECT_TRUE(Screens().lobby[2].ready);
  FromClient(3, {new MPLobbyReadyStateEvent(true)});
  EXPECT_FALSE(Screens().lobby[3].ready);
}

TEST_F(MatchFlowTest, TheHostsMatchStartsOnceEveryClientHasLoadedTheMap) {
  // Free play is not installed here: the map load says so, the flow goes on.
  gGame->SetGameMode(Game::kHostLobby);
  Occupy(0, u"Alice");
  Occupy(1, u"Bob");
  Occupy(2, nullptr);  // connected, no hello yet: not counted
  gGame->LoadMatchMap(1);
  EXPECT_EQ(gGame->GetMatchPlayerCount(), 2);
  ASSERT_EQ(ToClients(), std::vector<int>{72});
  const auto* load = Queued<MPLoadMapEvent>(gGame->GetClientEvents(), 0);
  EXPECT_EQ(load->mKind, 1);
  EXPECT_EQ(load->mPlayers, 2);
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostStarting);
  DropQueues();
  gGame->GetPlayer(2).SetOccupied(false);

  gGame->SetMission(Mission());
  gGame->SetPlayerReady(0);
  gGame->Update(true);
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostStarting);  // Bob is still loading
  FromClient(1, {new MPMapLoadedEvent()});
  EXPECT_TRUE(gGame->GetPlayer(1).IsReady());
  gGame->Update(true);
  EXPECT_EQ(gGame->GetGameMode(), Game::kHostMatch);
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 0);
  gGame->SetMission(nullptr);
}

TEST_F(MatchFlowTest, AClientLoadsTheHostsMapAndSaysSo) {
  gGame->SetGameMode(Game::kClientLobby);
  FromHost({new MPLoadMapEvent(0, 3)});
  EXPECT_EQ(gGame->GetGameMode(), Game::kClientStarting);
  EXPECT_EQ(gGame->GetMatchPlayerCount(), 3);
  EXPECT_EQ(ToHost(), std::vector<int>{73});

  DropQueues();
  gGame->SetGameMode(Game::kClientLobby);
  for (MPLoadMapEvent* bad : {new MPLoadMapEvent(7, 2), new MPLoadMapEvent(0, 0), new MPLoadMapEvent(-1, 2)}) {
    console.printed.clear();
    FromHost({bad});
    EXPECT_TRUE(console.Mentions("MPLoadMapEvent refused"));
    EXPECT_EQ(gGame->GetGameMode(), Game::kClientLobby);
  }
  EXPECT_TRUE(ToHost().empty());
}

TEST_F(MatchFlowTest, ChatLinesGoThroughTheHostUnderTheSendersName) {
  // A host's own line goes to its clients and shows at once, without control characters.
  gGame->SetGameMode(Game::kHostLobby);
  Occupy(1, u"Bob");
  gGame->SendChatMessage(u"Alice", u"hi\u0001 there");
  ASSERT_EQ(ToClients(), std::vector<int>{77});
  EXPECT_EQ(Queued<MPChatEvent>(gGame->GetClientEvents(), 0)->mText, BLWString(u"hi there"));
  EXPECT_TRUE(ChatHas(u"Alice", u"hi there"));
  DropQueues();

  // A client's line runs under the name of its slot; a slot without a name is dropped.
  FromClient(1, {new MPReportChatEvent(u"hello")});
  ASSERT_EQ(ToClients(), std::vector<int>{77});
  EXPECT_EQ(Queued<MPChatEvent>(gGame->GetClientEvents(), 0)->mSender, BLWString(u"Bob"));
  EXPECT_TRUE(ChatHas(u"Bob", u"hello"));
  DropQueues();
  Occupy(2, nullptr);
  FromClient(2, {new MPReportChatEvent(u"who")});
  EXPECT_TRUE(ToClients().empty());
  EXPECT_FALSE(ChatHas(u"", u"who"));

  // A line is cut to 256 characters.
  const std::u16string longLine(300, u'x');
  FromClient(1, {new MPReportChatEvent(BLWString(longLine.c_str()))});
  ASSERT_EQ(ToClients(), std::vector<int>{77});
  EXPECT_EQ(Queued<MPChatEvent>(gGame->GetClientEvents(), 0)->mText.Length(), Game::kMaxChatLength);
  DropQueues();

  // A client reports its line and shows what its host sends back.
  Screens().chat.clear();
  gGame->SetGameMode(Game::kClientLobby);
  gGame->SendChatMessage(u"Bob", u"ready?");
  EXPECT_EQ(ToHost(), std::vector<int>{76});
  EXPECT_TRUE(Screens().chat.empty());
  FromHost({new MPChatEvent(u"Alice", u"go")});
  EXPECT_TRUE(ChatHas(u"Alice", u"go"));
}

TEST_F(MatchFlowTest, WhatAnEndedSessionLeftQueuedNeverPrecedesTheNextHello) {
  // A client's chat line typed while its network was held stays queued when the game ends.
  gGame->SetGameMode(Game::kClientMatch);
  gGame->HoldNetwork();
  gGame->SendChatMessage(BLWString(u"Bea"), BLWString(u"well played"));
  ASSERT_EQ(ToHost(), std::vector<int>{MPReportChatEvent::kType});
  gGame->EndGame(false);
  ASSERT_TRUE(gGame->StartClient("127.0.0.1"));
  gGame->OnConnectedToServer(true);
  EXPECT_EQ(ToHost(), std::vector<int>{MPHelloEvent::kType});

  // A host's stop leaves nothing for the clients of its next session either.
  gGame->StopClient();
  ASSERT_TRUE(gGame->StartServer(BLWString(u"Alice")));
  gGame->SendChatMessage(BLWString(u"Alice"), BLWString(u"bye"));
  ASSERT_EQ(ToClients(), std::vector<int>{MPChatEvent::kType});
  gGame->StopServer();
  EXPECT_TRUE(ToClients().empty());
}

}  // namespace
