// The session's time-outs on the game's simulated clock: the grace of the first 60 s, the
// silence a host allows its clients (z4_mptimeout, never below 2 s), a held client, and a
// client whose host falls silent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/game.h"
#include "Game/screenservices.h"
#include "Game/sessionevents.h"
#include "app/registrations/gameregistrations.h"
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

// A client that only keeps the refusal its host sends.
class SilentClient : public MPGameListener {
 public:
  int GetGameMode() const override { return 8; }
  int GetNumPlayers() const override { return 1; }
  int GetMaxPlayers() const override { return 4; }
  void OnClientConnected(int) override {}
  void OnClientDisconnected(int) override {}
  void OnClientData(int, MemoryArchive&) override {}
  void WriteDisconnectionReason(const char*, MemoryArchive&) override {}
  void OnConnectedToServer(bool) override {}
  void OnServerData(MemoryArchive& archive) override {
    int type = -1;
    archive.Read(type);
    // The event's type stands first in the archive and its payload after it, so the reads must
    // keep this order. A player other than -1 tells a test that the host has given this client its
    // id.
    if (type == MPSetClientIdEvent::kType) archive.Read(player);
    if (type != MPDisconnectionReasonEvent::kType) return;
    BLString text;
    archive.Read(text);
    // The text is copied into the client, so a test can still read the reason after the connection
    // has gone.
    refusal = text.c_str();
  }
  void OnServerConnectionLost() override { lost = true; }
  int player = -1;
  bool lost = false;
  std::string refusal;
};

// Host and clients run in one process and one thread: the game's clock moves only through Advance,
// while the sockets between them need real time and polling. A test therefore steps the clock
// first and then uses Until to let the consequences cross the loopback.
class SessionTimeoutTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the game is used.
    if (HasFatalFailure()) return;
    // The session events are global; the copy lets TearDown put them back for the next test.
    saved = GetSessionEvents();
    SessionEvents events = saved;
    mpevents::FillSessionEvents(events);
    SetSessionEvents(events);
    // Port 0 lets the system pick a free port; Join asks the server link which one it became.
    cvar::game_server_port().SetInt(0);
    cvar::z4_mptimeout().SetFloat(15.0f);
  }
  void TearDown() override {
    // Each link holds a plain pointer to its listener in clients, so the links go first. The
    // member order gives the same sequence on destruction.
    links.clear();
    gGame->StopServer();
    cvar::game_server_port().SetInt(58282);
    cvar::z4_mptimeout().SetFloat(15.0f);
    SetSessionEvents(saved);
    GameFixture::TearDown();
  }
  // Polls the links (not the time-outs) until done, at most 5 s of real time.
  bool Until(const std::function<bool()>& done) {
    const int64_t end = platform::MonotonicTicks() + 5'000'000'000;
    // The condition is tested before the deadline, so what the last poll brought still counts.
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      if (gGame->GetServerLink() != nullptr) gGame->GetServerLink()->Poll();
      for (auto& link : links) link->Poll();
      platform::SleepMilliseconds(1);
    }
    return true;
  }
  // Needs a started server, as the port is read from its link. The reference stays good when a
  // later Join grows the vector, because the clients are held by pointer.
  SilentClient& Join() {
    clients.push_back(std::make_unique<SilentClient>());
    links.push_back(std::make_unique<MPClientLink>("127.0.0.1", gGame->GetServerLink()->GetPort(), clients.back().get()));
    return *clients.back();
  }
  // The game's clock moves on by the seconds, then the host checks its clients.
  void HostAfter(double seconds) {
    Advance(static_cast<int>(seconds * 1000.0));
    gGame->HostTick();
  }

  SessionEvents saved;
  // Nothing calls it by name: it has to exist while the links carry batches, and being declared
  // before them it outlives them.
  NetHuffmanCoder coder;
  std::vector<std::unique_ptr<SilentClient>> clients;
  std::vector<std::unique_ptr<MPClientLink>> links;
};

TEST_F(SessionTimeoutTest, TheTimeoutIsTheSettingButNeverBelowTwoSeconds) {
  struct Case {
    float setting;
    double timeout;
  };
  // 15 and 30 pass unchanged, 2 is the bound itself, and 0.5 and the negative setting are raised
  // to 2. All of these are exact in binary, so comparing for equality is sound.
  for (const Case& c : {Case{15.0f, 15.0}, Case{2.0f, 2.0}, Case{0.5f, 2.0}, Case{-4.0f, 2.0}, Case{30.0f, 30.0}}) {
    cvar::z4_mptimeout().SetFloat(c.setting);
    EXPECT_EQ(gGame->GetTimeout(), c.timeout) << c.setting;
  }
}

TEST_F(SessionTimeoutTest, ASilentClientIsDroppedAfterTheGraceAndTheTimeoutButAHeldOneStays) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  SilentClient& silent = Join();
  SilentClient& held = Join();
  ASSERT_TRUE(Until([&] { return silent.player != -1 && held.player != -1; }));
  gGame->SetPlayerName(silent.player, u"Bob");  // both hellos admitted
  gGame->SetPlayerName(held.player, u"Carol");
  gGame->GetPlayer(held.player).SetNoTimeout(true);
  gGame->BeginSession();
  HostAfter(59.0);  // the grace: every client counts as heard
  HostAfter(15.5);  // 74.5 s: 15.5 s since the last grace step
  ASSERT_TRUE(Until([&] { return silent.lost; }));
  EXPECT_EQ(silent.refusal, "ID_MULTIPLAYER_CONNECTION_BROKEN");
  // The host frees the slot only in a later poll, so this is waited for as well.
  ASSERT_TRUE(Until([&] { return !gGame->GetPlayer(silent.player).IsOccupied(); }));
  EXPECT_FALSE(held.lost);
  EXPECT_TRUE(gGame->GetPlayer(held.player).IsOccupied());
}

TEST_F(SessionTimeoutTest, NoClientIsDroppedBeforeTheTimeout) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  SilentClient& client = Join();
  ASSERT_TRUE(Until([&] { return client.player != -1; }));
  gGame->BeginSession();
  HostAfter(60.0);
  HostAfter(14.9);  // 14.9 s of silence
  EXPECT_TRUE(gGame->GetPlayer(client.player).IsOccupied());
  EXPECT_TRUE(client.refusal.empty());
}

TEST_F(SessionTimeoutTest, ASilentClientInTheLobbyIsDroppedAfterTheTimeout) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  ASSERT_EQ(gGame->GetGameMode(), VI3::Game::kHostLobby);
  SilentClient& silent = Join();
  SilentClient& talking = Join();
  ASSERT_TRUE(Until([&] { return silent.player != -1 && talking.player != -1; }));
  gGame->SetPlayerName(silent.player, u"Bob");
  gGame->SetPlayerName(talking.player, u"Carol");
  // No BeginSession here, so no grace applies: silence counts from the start, and 14 s is still
  // below 15.
  HostAfter(14.0);
  EXPECT_TRUE(gGame->GetPlayer(silent.player).IsOccupied()) << "before the time-out";
  // The talking client is heard; the silent one is not.
  gGame->GetPlayer(talking.player).SetLastReceiveTime(gGame->GetRealTimeSeconds());
  HostAfter(1.5);  // 15.5 s of silence
  ASSERT_TRUE(Until([&] { return silent.lost; }));
  EXPECT_EQ(silent.refusal, "ID_MULTIPLAYER_CONNECTION_BROKEN");
  ASSERT_TRUE(Until([&] { return !gGame->GetPlayer(silent.player).IsOccupied(); }));
  EXPECT_TRUE(gGame->GetPlayer(talking.player).IsOccupied());
  EXPECT_FALSE(talking.lost);
  // While the clients load the match's map, silence is allowed.
  gGame->SetGameMode(VI3::Game::kHostStarting);
  // 40 s is far beyond the 15 s setting, so only the starting mode can keep the client.
  HostAfter(40.0);
  const int64_t settled = platform::MonotonicTicks() + 300'000'000;
  // The result is ignored on purpose: polling for 300 ms of real time gives a wrong drop the
  // chance to arrive before the checks.
  Until([&] { return talking.lost || platform::MonotonicTicks() > settled; });
  EXPECT_FALSE(talking.lost);
  EXPECT_TRUE(gGame->GetPlayer(talking.player).IsOccupied());
}

TEST_F(SessionTimeoutTest, AClientWhoseHostFallsSilentEndsItsGame) {
  gGame->SetGameMode(VI3::Game::kClientLobby);
  gGame->BeginSession();
  Advance(30000);
  gGame->ClientTick();  // the grace
  EXPECT_FALSE(console.Mentions("ID_MULTIPLAYER_CONNECTION_BROKEN"));
  gGame->SetNetworkHold(true);
  Advance(60000);
  // This tick at 90 s also moves the start of the silence, as the check at 104 s shows.
  gGame->ClientTick();  // held: the silence does not count
  EXPECT_EQ(gGame->GetGameMode(), VI3::Game::kClientLobby);
  gGame->SetNetworkHold(false);
  Advance(14000);
  gGame->ClientTick();
  EXPECT_FALSE(console.Mentions("ID_MULTIPLAYER_CONNECTION_BROKEN"));
  // The notice box shows the same text.
  static const char* notice = nullptr;
  ScreenServices screens = GetScreenServices();
  const ScreenServices before = screens;
  screens.showNotice = [](const char* textId) { notice = textId; };
  SetScreenServices(screens);
  // 14 s and 1 s make exactly 15 s since the held tick, so reaching the time-out is enough.
  Advance(1000);
  gGame->ClientTick();
  // Put back before the checks, since a failing ASSERT leaves the test at once.
  SetScreenServices(before);
  EXPECT_TRUE(console.Mentions("ID_MULTIPLAYER_CONNECTION_BROKEN"));
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice, "ID_MULTIPLAYER_CONNECTION_BROKEN");
}

TEST_F(SessionTimeoutTest, ASlotWithoutAnAdmittedHelloIsClosedAfterTheTimeoutEvenInTheGrace) {
  ASSERT_TRUE(gGame->StartServer(u"Alice"));
  SilentClient& mute = Join();
  SilentClient& known = Join();
  ASSERT_TRUE(Until([&] { return mute.player != -1 && known.player != -1; }));
  // Only this client gets a name, which stands for its admitted hello; the other differs in
  // nothing else.
  gGame->SetPlayerName(known.player, u"Bob");
  gGame->BeginSession();
  HostAfter(14.5);  // below the time-out: both stay
  EXPECT_FALSE(console.Mentions("sent no admitted hello"));
  // 14.5 s and 1 s are well inside the 60 s grace, which therefore protects the named client
  // alone.
  HostAfter(1.0);  // 15.5 s without a hello
  ASSERT_TRUE(Until([&] { return mute.lost; }));
  EXPECT_TRUE(console.Mentions("sent no admitted hello within 15 s"));
  EXPECT_FALSE(known.lost);
  EXPECT_TRUE(gGame->GetPlayer(known.player).IsOccupied());
}

}  // namespace
