// A hosting game on loopback with clients of its own links: the new client's player index,
// the hello and its refusal, netstat, the host's batches, a client that leaves, and the
// console commands' usage texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/sessionlinks.h"
#include "net/mpclientlink.h"
#include "net/mpgamelistener.h"
#include "net/mpserverlink.h"
#include "net/nethuffmancoder.h"
#include "platform/clock.h"
#include "tests/Game/gamefixture.h"

namespace {

// A client's side that keeps each batch's first event: its type and, for the two one-event
// batches, the player index or the refusal's text id.
class RecordingClient : public MPGameListener {
 public:
  int GetGameMode() const override { return 8; }
  int GetNumPlayers() const override { return 1; }
  int GetMaxPlayers() const override { return 4; }
  void OnClientConnected(int) override {}
  void OnClientDisconnected(int) override {}
  void OnClientData(int, MemoryArchive&) override {}
  void WriteDisconnectionReason(const char*, MemoryArchive&) override {}
  void OnConnectedToServer(bool success) override { connected = success; }
  // Reads the type id and, for two types, the one field behind it; whatever else the batch holds
  // stays unread.
  void OnServerData(MemoryArchive& archive) override {
    int type = -1;
    archive.Read(type);
    types.push_back(type);
    if (type == MPSetClientIdEvent::kType) archive.Read(player);
    if (type == MPDisconnectionReasonEvent::kType) {
      BLString text;
      archive.Read(text);
      refusal = text.c_str();
    }
  }
  void OnServerConnectionLost() override { lost = true; }
  // Finds a type only if it led some batch, because later events of a batch are not recorded.
  bool Got(int type) const {
    for (int t : types)
      if (t == type) return true;
    return false;
  }

  bool connected = false;
  bool lost = false;
  // -1 means that no index has come yet. The tests wait for it to change before they send a hello.
  int player = -1;
  std::string refusal;
  std::vector<int> types;
};

class SessionLoopbackTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    // The table is copied before it is filled, so TearDown can put the earlier one back for other
    // tests.
    saved = GetSessionEvents();
    SessionEvents events = saved;
    mpevents::FillSessionEvents(events);
    SetSessionEvents(events);
    cvar::game_server_port().SetInt(0);  // a free port
    VI3::Game::InstallCommands();
  }
  void TearDown() override {
    // The links hold raw pointers to the listeners, so they have to be destroyed first.
    clients.clear();
    listeners.clear();
    gGame->StopServer();
    cvar::game_server_port().SetInt(58282);
    SetSessionEvents(saved);
    GameFixture::TearDown();
  }
  // Needs a running server, since the port is read from its link. The connection makes progress
  // only while Until polls. The returned reference stays valid when more clients join, because the
  // vector holds pointers and the listener itself does not move.
  RecordingClient& Join() {
    listeners.push_back(std::make_unique<RecordingClient>());
    clients.push_back(
        std::make_unique<MPClientLink>("127.0.0.1", gGame->GetServerLink()->GetPort(), listeners.back().get()));
    return *listeners.back();
  }
  // Polls the host (and its time-outs) and the clients until done, at most 5 s of real time.
  bool Until(const std::function<bool()>& done) {
    // The clock counts nanoseconds, so 5'000'000'000 ticks are the 5 s. The condition is tested
    // before the first poll, so one that already holds returns true at once.
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      // NetSend is not called in this loop; a test that waits for the host's queued events calls
      // it first.
      gGame->NetPoll();
      for (auto& c : clients) c->Poll();
      platform::SleepMilliseconds(1);
    }
    return true;
  }
  // The versions come from the same cvars the host has in this process, so only name and password
  // can decide the outcome. A failed ASSERT here ends just this helper, not the calling test.
  static void SendHello(MPClientLink& link, const char16_t* name, const char16_t* password) {
    MemoryArchive batch;
    MPHelloEvent hello;
    hello.mPlayerName = name;
    hello.mPassword = password;
    hello.mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
    hello.mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
    hello.mVersionType = BLString(cvar::z4_ver_type().GetString());
    // The type id goes ahead of the fields, the same order in which OnServerData reads a batch.
    batch.Write(hello.GetType());
    hello.Write(batch);
    ASSERT_TRUE(link.SendToServer(batch));
  }
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }

  SessionEvents saved;
  NetHuffmanCoder coder;
  std::vector<std::unique_ptr<RecordingClient>> listeners;
  // Declared after listeners so that it is destroyed before them, even without TearDown.
  std::vector<std::unique_ptr<MPClientLink>> clients;
};

TEST_F(SessionLoopbackTest, AClientGetsItsIndexSaysHelloAndShowsInNetstat) {
  ASSERT_TRUE(Run("startserver Alice"));
  EXPECT_TRUE(console.Mentions("server started"));
  ASSERT_NE(gGame->GetServerLink(), nullptr);
  ASSERT_TRUE(gGame->GetServerLink()->IsListening());
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kHostLobby);
  EXPECT_EQ(gGame->GetPlayer(0).GetName(), BLWString(u"Alice"));

  RecordingClient& bob = Join();
  ASSERT_TRUE(Until([&] { return bob.player != -1; }));
  // Index 0 is the host's own player, so the first connection, client[0], becomes player 1.
  EXPECT_EQ(bob.player, 1);
  EXPECT_TRUE(console.Mentions("client[0] from 127.0.0.1:"));
  // The connection alone occupies the slot; IsConnected turns true only after the hello below.
  EXPECT_TRUE(gGame->GetPlayer(1).IsOccupied());

  SendHello(*clients[0], u"Bob", u"");
  ASSERT_TRUE(Until([&] { return gGame->GetPlayer(1).IsConnected(); }));
  EXPECT_EQ(gGame->GetPlayer(1).GetName(), BLWString(u"Bob"));

  // Without this, the "server started" printed by startserver would satisfy the check on netstat.
  console.printed.clear();
  ASSERT_TRUE(Run("netstat"));
  EXPECT_TRUE(console.Mentions("server started"));
  EXPECT_TRUE(console.Mentions("2 players connected:"));
  EXPECT_TRUE(console.Mentions("client[0] from 127.0.0.1:"));

  // The host's send of a step goes to the connected client: the lobby's welcome of the new
  // player (the server's name) leads the batch.
  gGame->NetSend();
  ASSERT_TRUE(Until([&] { return bob.Got(70); }));

  // The client leaves: its slot is freed and the clients would hear of it.
  console.printed.clear();
  // Destroying the link is what makes Bob leave. His listener stays in its own vector, so the
  // reference bob is still valid.
  clients.clear();
  ASSERT_TRUE(Until([&] { return !gGame->GetPlayer(1).IsOccupied(); }));
  EXPECT_TRUE(console.Mentions("client[0] disconnected"));
  // The test has not called NetSend since Bob left, so the event is still queued and can be
  // counted.
  ASSERT_EQ(gGame->GetClientEventCount(), 1);
  EXPECT_EQ(gGame->GetClientEvents().GetHead()->value->GetType(), MPOnPlayerDisconnectedEvent::kType);

  ASSERT_TRUE(Run("stopserver"));
  EXPECT_EQ(gGame->GetServerLink(), nullptr);
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kSinglePlayer);
}

TEST_F(SessionLoopbackTest, StartmatchReachesTheClientAtOnceAndALeaverHandsOnTheTurn) {
  ASSERT_TRUE(Run("startserver Alice"));
  RecordingClient& bob = Join();
  ASSERT_TRUE(Until([&] { return bob.player != -1; }));
  SendHello(*clients[0], u"Bob", u"");
  ASSERT_TRUE(Until([&] { return gGame->GetPlayer(1).IsConnected(); }));
  // Sent now so that these events do not lead the batch in which the start is expected.
  gGame->NetSend();  // the lobby's announcements
  ASSERT_TRUE(Until([&] { return bob.Got(70); }));

  // The start goes out in the send the command runs, ahead of anything else of that batch.
  bob.types.clear();
  ASSERT_TRUE(Run("startmatch"));
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kHostMatch);
  // The test makes no NetSend of its own here, so the batch has to come from the command.
  ASSERT_TRUE(Until([&] { return !bob.types.empty(); }));
  EXPECT_EQ(bob.types[0], 74);
  console.printed.clear();
  // The first call moved the game from lobby to match, so a second start is rejected.
  EXPECT_FALSE(Run("startmatch"));
  EXPECT_TRUE(console.Mentions("lobby not running"));

  // Bob holds the turn and leaves: the host takes it back and says so in its chat.
  gGame->SetActivePlayer(1);
  clients.clear();
  ASSERT_TRUE(Until([&] { return !gGame->GetPlayer(1).IsOccupied(); }));
  EXPECT_EQ(gGame->GetActivePlayerIndex(), 0);
  ASSERT_FALSE(screens::HeadlessMP().chat.empty());
  EXPECT_EQ(screens::HeadlessMP().chat.back().text, BLWString(u"ID_MULTIPLAY_LEAVE Bob"));
}

TEST_F(SessionLoopbackTest, AWrongPasswordIsRefusedWithItsReasonBeforeTheClose) {
  gGame->SetPassword(u"Door");
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  RecordingClient& eve = Join();
  // The index arrives before the password is looked at, so even a client that will be refused gets
  // one.
  ASSERT_TRUE(Until([&] { return eve.player != -1; }));
  SendHello(*clients[0], u"Eve", u"Window");
  ASSERT_TRUE(Until([&] { return eve.lost; }));
  // Checked as soon as the loss is seen, so the reason must have been read before the connection
  // closed.
  EXPECT_EQ(eve.refusal, "ID_MULTIPLAYER_WRONGPASSWORD");
  ASSERT_TRUE(Until([&] { return !gGame->GetPlayer(1).IsOccupied(); }));
  EXPECT_FALSE(console.Mentions("Window"));
}

TEST_F(SessionLoopbackTest, TheRightPasswordInOtherCaseIsAdmittedAndNeverPrinted) {
  gGame->SetPassword(u"Door");
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  RecordingClient& bob = Join();
  ASSERT_TRUE(Until([&] { return bob.player != -1; }));
  // Every letter differs in case from "Door", and the hello is still admitted.
  SendHello(*clients[0], u"Bob", u"dOOR");
  ASSERT_TRUE(Until([&] { return gGame->GetPlayer(1).IsConnected(); }));
  ASSERT_TRUE(Run("netstat"));
  EXPECT_FALSE(bob.lost);
  EXPECT_TRUE(bob.refusal.empty()) << bob.refusal;
  // Both spellings are searched for: the one the host set and the one the client sent.
  EXPECT_FALSE(console.Mentions("Door"));
  EXPECT_FALSE(console.Mentions("dOOR"));
}

TEST_F(SessionLoopbackTest, TheServerCloseReachesEveryClientFirst) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  RecordingClient& one = Join();
  RecordingClient& two = Join();
  // Neither client says hello, so the closing reason must also reach connections that were never
  // admitted.
  ASSERT_TRUE(Until([&] { return one.player != -1 && two.player != -1; }));
  gGame->StopServer();
  // The host has no server link any more; the loop goes on polling the clients until they read the
  // reason and the close.
  ASSERT_TRUE(Until([&] { return one.lost && two.lost; }));
  EXPECT_EQ(one.refusal, "ID_MULTIPLAYER_SERVERCLOSED");
  EXPECT_EQ(two.refusal, "ID_MULTIPLAYER_SERVERCLOSED");
  // The host's own player is gone too, not just the two clients.
  EXPECT_EQ(gGame->GetNumPlayers(), 0);
}

TEST_F(SessionLoopbackTest, CommandsWithWrongArgumentsPrintTheirUsage) {
  struct Case {
    const char* line;
    const char* usage;
  };
  // startserver is tried with no name and with two, because it takes exactly one.
  const Case cases[] = {
      {"startserver", "?usage: startserver [name]"},
      {"startserver Alice Bob", "?usage: startserver [name]"},
      {"startclient", "?usage: startclient [server_addr]"},
      {"stopserver now", "?usage: stopserver"},
      {"stopclient now", "?usage: stopclient"},
      {"netstat all", "?usage: netstat"},
      {"server_name a b", "?usage: server_name [servername]"},
  };
  for (const Case& c : cases) {
    console.printed.clear();
    EXPECT_FALSE(Run(c.line)) << c.line;
    EXPECT_TRUE(console.Mentions(c.usage)) << c.line;
  }
  // None of the rejected lines may have started a server before its arguments were checked.
  EXPECT_EQ(gGame->GetServerLink(), nullptr);
  console.printed.clear();
  ASSERT_TRUE(Run("netstat"));
  EXPECT_TRUE(console.Mentions("networking not active"));
  ASSERT_TRUE(Run("server_name Station"));
  EXPECT_EQ(gGame->GetServerName(), BLWString(u"Station"));
}

TEST_F(SessionLoopbackTest, AClientWithoutAHostSaysItFailedAndStaysInItsLobby) {
  // A port nobody listens on: the one a finished server had.
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  // Read before StopServer, which removes the link.
  const int port = gGame->GetServerLink()->GetPort();
  gGame->StopServer();
  // startclient is given just an address, so the port it tries comes from this cvar.
  cvar::game_server_port().SetInt(port);
  ASSERT_TRUE(Run("startclient 127.0.0.1"));
  EXPECT_TRUE(console.Mentions("client started"));
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kClientLobby);
  // "client started" is printed before the outcome is known; the failure shows up only while
  // polling.
  ASSERT_TRUE(Until([&] { return console.Mentions("failed connecting to server"); }));
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kClientLobby);
  console.printed.clear();
  ASSERT_TRUE(Run("netstat"));
  EXPECT_TRUE(console.Mentions("client not connected"));
  // A failed connection does not leave the client lobby by itself; this command removes the link
  // and returns to single player.
  ASSERT_TRUE(Run("stopclient"));
  EXPECT_EQ(gGame->GetClientLink(), nullptr);
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kSinglePlayer);
}

}  // namespace
