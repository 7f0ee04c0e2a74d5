// Damaged and out-of-turn batches, either side: each malformed case stops the batch at its event
// with a line naming the player, the type and the reason; a slot without an admitted hello may
// only say hello and answer pings; a refused hello ends its batch; an event of the other
// direction drops a client, and on a client it is read and dropped with one line a burst.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "baselib/streams/streamstringdictionary.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mpeventfactory.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpradarpingevents.h"
#include "multiplayer/mpturnevents.h"
#include "tests/multiplayer/matchfixture.h"
#include "world/mpcreateobjectevent.h"

namespace {

using mpevents::BatchResult;
using mpevents::ReadMPEventBatch;

class BatchMendsTest : public MatchFixture {
 protected:
  void TearDown() override {
    StreamStringDictionary::GetInstance()->Clear();
    MatchFixture::TearDown();
  }
  static void Put(MemoryArchive& batch, MPEvent* event) {
    batch.Write(event->GetType());
    event->Write(batch);
    delete event;
  }
  static BatchResult Read(MemoryArchive& written, int sender) {
    MemoryArchive in(*written.GetStream());
    return ReadMPEventBatch(in, sender);
  }
  static MPHelloEvent* Hello(const char16_t* name) {
    auto* hello = new MPHelloEvent();
    hello->mPlayerName = name;
    hello->mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
    hello->mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
    hello->mVersionType = BLString(cvar::z4_ver_type().GetString());
    return hello;
  }
};

TEST_F(BatchMendsTest, EachMalformedCaseStopsTheBatchAtItsEventWithAReason) {
  struct Case {
    const char* name;
    bool onHost;  // a client's batch on the host from player 1, else the host's on a client
    std::function<void(MemoryArchive&)> write;
    int badType;
    const char* reason;
    bool last = false;  // nothing follows it in the batch
  };
  const Case cases[] = {
      {"unknown type id", true, [](MemoryArchive& b) { b.Write(101); }, 101, "is unknown"},
      {"negative type id", false, [](MemoryArchive& b) { b.Write(-7); }, -7, "is unknown"},
      {"cut event", true,
       [](MemoryArchive& b) {
         b.Write(MPReportRadarPingEvent::kType);
         b.Write(1.0f);
       },
       92, "could not be read", true},
      {"id count beyond the cap", true,
       [](MemoryArchive& b) {
         b.Write(9);
         b.Write(16385);
         for (int i = 0; i < 16385; ++i) b.Write(i);
       },
       9, "could not be read"},
      {"text count beyond the bits left", true,
       [](MemoryArchive& b) {
         b.Write(MPReportChatEvent::kType);
         b.Write(1000u);
         b.Write(static_cast<unsigned short>('x'));
       },
       76, "could not be read"},
      {"float that is no number", true,
       [](MemoryArchive& b) {
         b.Write(MPReportRadarPingEvent::kType);
         b.Write(std::nanf(""));
         b.Write(2.0f);
       },
       92, "could not be read"},
      {"unknown dictionary index", false,
       [](MemoryArchive& b) {
         b.Write(MPCreateObjectEvent::kType);
         b.Write(5);
         b.Write(false);
         b.Write(3);
       },
       2, "could not be read"},
      {"dictionary text beyond 1,023 characters", false,
       [](MemoryArchive& b) {
         b.Write(MPPlaySupervisorVideo::kType);
         b.Write(true);
         for (int i = 0; i < 1100; ++i) b.Write('a');
         b.Write('\0');
       },
       21, "could not be read"},
      {"player index outside 0 to 3", false,
       [](MemoryArchive& b) {
         b.Write(MPSetActivePlayerEvent::kType);
         b.Write(4);
       },
       53, "could not be read"},
      {"receiver beyond all and none", false,
       [](MemoryArchive& b) {
         b.Write(MPGameMessageEvent::kType);
         b.Write(static_cast<char>(-3));
       },
       15, "could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamStringDictionary::GetInstance()->Clear();
    gGame->SetGameMode(c.onHost ? VI3::Game::kHostLobby : VI3::Game::kClientMatch);
    Occupy(1, u"Bob");
    MemoryArchive batch;
    Put(batch, c.onHost ? static_cast<MPEvent*>(new MPNetworkPausedEvent()) : new MPSyncEvent(40));
    c.write(batch);
    if (!c.last) Put(batch, c.onHost ? static_cast<MPEvent*>(new MPNetworkResumedEvent()) : new MPSyncEvent(80));
    console.printed.clear();
    const BatchResult result = Read(batch, c.onHost ? 1 : MPEvent::kHost);
    EXPECT_TRUE(result.malformed);
    EXPECT_EQ(result.badType, c.badType);
    EXPECT_STREQ(result.reason, c.reason);
    EXPECT_EQ(result.executed, 1);  // the event before ran, the one behind did not
    const int player = c.onHost ? 1 : MPEvent::kHost;
    EXPECT_TRUE(console.Mentions(BLString::Printf("batch from player %d: event type %d %s", player, c.badType, c.reason).c_str()));
    if (c.onHost) EXPECT_TRUE(gGame->GetPlayer(1).GetNoTimeout());  // paused, never resumed
    else EXPECT_EQ(gGame->GetHostStep(), 40);
  }
}

TEST_F(BatchMendsTest, ASlotWithoutAnAdmittedHelloMayOnlySayHelloAndAnswerPings) {
  gGame->SetGameMode(VI3::Game::kHostLobby);
  Occupy(0, u"Alice");
  Occupy(2, nullptr);  // connected, no hello yet
  MemoryArchive pings;
  Put(pings, new MPAckPingEvent(0.25));
  EXPECT_EQ(Read(pings, 2).executed, 1);
  EXPECT_FALSE(Read(pings, 2).malformed);

  MemoryArchive early;
  Put(early, new MPReportChatEvent(u"first!"));
  BatchResult result = Read(early, 2);
  EXPECT_TRUE(result.malformed);
  EXPECT_STREQ(result.reason, "came before an admitted hello");
  EXPECT_TRUE(Screens().chat.empty());
  // Not even an event of the other direction passes before the hello.
  MemoryArchive wrongWay;
  Put(wrongWay, new MPSyncEvent(3));
  EXPECT_TRUE(Read(wrongWay, 2).malformed);

  // The hello, then a chat line in the same batch: both run.
  MemoryArchive admitted;
  Put(admitted, Hello(u"Carol"));
  Put(admitted, new MPReportChatEvent(u"hello"));
  result = Read(admitted, 2);
  EXPECT_FALSE(result.malformed);
  EXPECT_EQ(result.executed, 2);
  EXPECT_EQ(gGame->GetPlayer(2).GetName(), BLWString(u"Carol"));
  ASSERT_EQ(Screens().chat.size(), 1u);
}

TEST_F(BatchMendsTest, ARefusedHelloEndsItsBatch) {
  gGame->SetGameMode(VI3::Game::kHostLobby);
  Occupy(0, u"Alice");
  Occupy(1, nullptr);
  MemoryArchive batch;
  MPHelloEvent* hello = Hello(u"Eve");
  hello->mVersionMajor = "99";
  Put(batch, hello);
  Put(batch, new MPReportChatEvent(u"spam"));
  const BatchResult result = Read(batch, 1);
  EXPECT_TRUE(result.refused);
  EXPECT_FALSE(result.malformed);
  EXPECT_EQ(result.executed, 1);
  EXPECT_TRUE(Screens().chat.empty());
  EXPECT_TRUE(gGame->GetPlayer(1).GetName().IsEmpty());
}

TEST_F(BatchMendsTest, AClientsEventOfTheOtherDirectionIsMalformedAndDropsTheClient) {
  gGame->SetGameMode(VI3::Game::kHostLobby);
  Occupy(1, u"Bob");
  MemoryArchive batch;
  Put(batch, new MPChatEvent(u"Bob", u"I am the host"));
  Put(batch, new MPNetworkPausedEvent());
  const BatchResult result = Read(batch, 1);
  EXPECT_TRUE(result.malformed);
  EXPECT_EQ(result.badType, MPChatEvent::kType);
  EXPECT_EQ(result.executed, 0);
  EXPECT_TRUE(Screens().chat.empty());
  EXPECT_FALSE(gGame->GetPlayer(1).GetNoTimeout());
  EXPECT_TRUE(console.Mentions("player 1: event type " + std::to_string(MPChatEvent::kType) +
                               " goes the other way; the peer is dropped"));
}

// On a client the host's batch is read on: a client's kind is dropped, one line a burst.
TEST_F(BatchMendsTest, AHostsEventsOfTheOtherDirectionAreDroppedWithOneLineABurst) {
  gGame->SetGameMode(VI3::Game::kClientLobby);
  Advance(60000);  // an earlier burst of the process has ended
  auto lines = [&] {
    int n = 0;
    for (const std::string& line : console.printed)
      n += line.find("MPNetworkPausedEvent goes the other way") != std::string::npos;
    return n;
  };
  for (int round = 0; round < 3; ++round) {
    MemoryArchive batch;
    for (int i = 0; i < 500; ++i) Put(batch, new MPNetworkPausedEvent());
    const BatchResult result = Read(batch, MPEvent::kHost);
    EXPECT_FALSE(result.malformed);
    EXPECT_EQ(result.dropped, 500);
  }
  EXPECT_EQ(lines(), 1);
  Advance(5000);
  MemoryArchive batch;
  Put(batch, new MPNetworkPausedEvent());
  Read(batch, MPEvent::kHost);
  EXPECT_EQ(lines(), 2);
  EXPECT_TRUE(console.Mentions("is dropped (1499 like lines before it left out)")) << console.All();
}

// A client that asks for the next turn without holding it, again and again: one line a burst.
TEST_F(BatchMendsTest, RefusedTurnEventsOfAClientWriteOneLineABurst) {
  gGame->SetGameMode(VI3::Game::kHostLobby);
  Occupy(1, u"Bob");
  Occupy(2, u"Carol");
  Advance(60000);  // an earlier burst of the process has ended
  auto lines = [&](const char* who) {
    int n = 0;
    for (const std::string& line : console.printed)
      n += line.find(std::string("MPNextActivePlayerEvent of player ") + who + " refused") != std::string::npos;
    return n;
  };
  for (int round = 0; round < 4; ++round) {
    MemoryArchive batch;
    for (int i = 0; i < 250; ++i) Put(batch, new MPNextActivePlayerEvent());
    EXPECT_EQ(Read(batch, 1).executed, 250);
    Advance(1000);
  }
  EXPECT_EQ(lines("1"), 1);
  MemoryArchive other;
  Put(other, new MPNextActivePlayerEvent());
  Read(other, 2);
  EXPECT_EQ(lines("2"), 1) << "another client's line is its own";
  Advance(1000);  // 5 s after the first line
  MemoryArchive later;
  Put(later, new MPNextActivePlayerEvent());
  Read(later, 1);
  EXPECT_EQ(lines("1"), 2);
  EXPECT_TRUE(console.Mentions("holds the turn (999 like lines before it left out)")) << console.All();
}

TEST_F(BatchMendsTest, AClientEndsItsGameOnAMalformedHostBatch) {
  gGame->SetGameMode(VI3::Game::kClientMatch);
  MemoryArchive batch;
  batch.Write(4242);
  MemoryArchive in(*batch.GetStream());
  gGame->OnClientReceive(in);
  EXPECT_TRUE(console.Mentions("event type 4242 is unknown"));
  EXPECT_TRUE(console.Mentions("ID_MULTIPLAYER_CONNECTION_BROKEN"));
}

}  // namespace
