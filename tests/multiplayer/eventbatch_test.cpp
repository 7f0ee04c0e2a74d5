// The session's batches: the vocabulary of types, the direction each side carries out, the
// events of the connection and the match flow on the wire, and damaged batches.
#include <gtest/gtest.h>

#include "Game/game.h"
#include "app/registrations/appregistrations.h"
#include "baselib/streams/bitstream.h"
#include "baselib/streams/memoryarchive.h"
#include <memory>

#include "multiplayer/mpawardevents.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mplobbyevents.h"
#include "multiplayer/mpreportevents.h"
#include "multiplayer/mpselectionhintevents.h"
#include "multiplayer/mpturnevents.h"
#include "multiplayer/mpeventfactory.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpobjectdataevent.h"
#include "net/mpevent.h"
#include "tests/Game/gamefixture.h"

namespace {

using mpevents::ReadMPEventBatch;

// Writes events by hand into a MemoryArchive, then either feeds them to ReadMPEventBatch and
// checks the BatchResult with the game's state, or reads the fields back directly. The game mode
// set beforehand decides which side the reader plays, and the sender argument says whose batch it
// is. On the host, the sending slot must be occupied and named first, as an admitted hello would
// leave it, or its ordinary events are refused.
class EventBatchTest : public GameFixture {
 protected:
  // Lays an event out as the batch reader takes it: the type id, then the fields, with no length
  // between. A reader that takes too few or too many bits for one event therefore misreads
  // everything behind it.
  static void Put(MemoryArchive& batch, MPEvent& event) {
    batch.Write(event.GetType());
    event.Write(batch);
  }
  // Reading goes through a second archive built on the written one's stream, so the tests read
  // what was put there from its first bit.
  static MemoryArchive Reread(MemoryArchive& batch) { return MemoryArchive(*batch.GetStream()); }
  // Lets a test pass a temporary. Inside, the named parameter is an lvalue, so the call picks the
  // overload above and does not recurse.
  static void Put(MemoryArchive& batch, MPEvent&& event) { Put(batch, event); }
  // A hello as this build's client says it.
  static void Hello(MPHelloEvent& hello, const char16_t* name) {
    hello.mPlayerName = name;
    // The version is taken from the same cvars the running game has, so the hello passes the
    // version check whatever the build. Password, checksum and modification stay at their defaults
    // unless a test sets them.
    hello.mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
    hello.mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
    hello.mVersionType = BLString(cvar::z4_ver_type().GetString());
  }
};

TEST_F(EventBatchTest, TheVocabularyMakesEachLandedTypeAndNothingOutside0To100) {
  // A type missing from this list is not claimed to be unknown; only the ids below and above the
  // range are checked for null.
  for (int type : {0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 22, 27, 53, 54, 55, 60, 67, 68, 69, 70, 71, 72, 73, 74, 76,
                   77, 78, 80, 84, 85, 86, 89, 90, 94, 95, 100}) {
    MPEvent* event = mpevents::CreateMPEvent(type);
    ASSERT_NE(event, nullptr) << type;
    EXPECT_EQ(event->GetType(), type);
    // CreateMPEvent hands over a new event that its caller must delete.
    delete event;
  }
  for (int type : {-1, 101, 1000}) EXPECT_EQ(mpevents::CreateMPEvent(type), nullptr) << type;
  int clientKinds = 0;
  for (int type = 0; type <= mpevents::kMaxType; ++type) clientKinds += mpevents::IsClientToHost(type) ? 1 : 0;
  // Counts over the whole range, so a new client-to-host kind, or one that changes direction, has
  // to change this number too.
  EXPECT_EQ(clientKinds, 17);
  EXPECT_TRUE(mpevents::IsClientToHost(67));
  EXPECT_FALSE(mpevents::IsClientToHost(84));
}

TEST_F(EventBatchTest, EachSideCarriesOutOnlyTheKindsSentToIt) {
  // A client's batch holding a host-to-client event: the client kinds before it run, the batch
  // is malformed there and nothing after it runs.
  gGame->SetGameMode(VI3::Game::kHostLobby);
  gGame->GetPlayer(2).SetOccupied(true);
  gGame->SetPlayerName(2, u"Bob");  // its hello was admitted
  MemoryArchive batch;
  Put(batch, MPNetworkPausedEvent());
  Put(batch, MPSyncEvent(40));
  Put(batch, MPNetworkResumedEvent());
  MemoryArchive in = Reread(batch);
  const mpevents::BatchResult onHost = ReadMPEventBatch(in, 2);
  // Only the pause counts: the sync is the wrong way for a host and stops the batch, so the resume
  // is never reached, the no-timeout flag stays set and the host step keeps its -1.
  EXPECT_EQ(onHost.executed, 1);
  EXPECT_TRUE(onHost.malformed);
  EXPECT_EQ(onHost.badType, MPSyncEvent::kType);
  EXPECT_TRUE(gGame->GetPlayer(2).GetNoTimeout()) << "the resume after it did not run";
  EXPECT_EQ(gGame->GetHostStep(), -1);

  // The host's batch on a client: the sync runs, a client's kind is dropped.
  gGame->SetGameMode(VI3::Game::kClientLobby);
  MemoryArchive second;
  Put(second, MPNetworkResumedEvent());
  Put(second, MPSyncEvent(40));
  MemoryArchive in2 = Reread(second);
  const mpevents::BatchResult onClient = ReadMPEventBatch(in2, MPEvent::kHost);
  // A client reads on past a wrong-way event, since its kind is known and its fields can be
  // consumed. The resume goes into dropped, not executed, and the sync behind it still sets the
  // step.
  EXPECT_EQ(onClient.executed, 1);
  EXPECT_EQ(onClient.dropped, 1);
  EXPECT_EQ(gGame->GetHostStep(), 40);
  // The sync to step 40 pulls the counter up to 40 - 5 = 35.
  EXPECT_EQ(gGame->GetStepCounter(), 35);  // never more than 5 behind
}

TEST_F(EventBatchTest, EventsWithoutFieldsTake32BitsAndAnUnknownTypeEndsTheBatch) {
  MemoryArchive batch;
  Put(batch, MPNetworkPausedEvent());
  // GetSize counts bits: the type id is one 32-bit int and the event adds nothing.
  EXPECT_EQ(batch.GetSize(), 32);
  batch.Write(77777);  // no such type: what follows has no length to skip it by
  Put(batch, MPNetworkResumedEvent());
  gGame->SetGameMode(VI3::Game::kHostLobby);
  gGame->GetPlayer(1).SetOccupied(true);
  gGame->SetPlayerName(1, u"Bob");
  MemoryArchive in = Reread(batch);
  const mpevents::BatchResult result = ReadMPEventBatch(in, 1);
  // An unknown type sets both flags, so a caller that looks only at malformed still catches it.
  EXPECT_TRUE(result.unknown);
  EXPECT_TRUE(result.malformed);
  EXPECT_EQ(result.badType, 77777);
  EXPECT_EQ(result.executed, 1);
  EXPECT_TRUE(gGame->GetPlayer(1).GetNoTimeout());  // the resume behind it never ran
  EXPECT_TRUE(console.Mentions("event type 77777 is unknown"));
  // An empty batch carries nothing out.
  MemoryArchive empty;
  EXPECT_EQ(ReadMPEventBatch(empty, 1).executed, 0);
}

TEST_F(EventBatchTest, TheMatchLobbyReportAndChatEventsTakeTheirBitsAndReadBack) {
  struct Case {
    std::unique_ptr<MPEvent> event;
    int64_t bits;  // the fields only
  };
  // Sizes follow from the field kinds: an int or float takes 32 bits, a bool 1, and a text a
  // 32-bit count plus 16 bits a character. "Hub" is thus 32 + 48 = 80 bits, and Bob's announcement
  // 32 + 1 + 32 + 48 + 1 = 114.
  Case cases[] = {
      {std::make_unique<MPStartMatchEvent>(), 0},
      {std::make_unique<MPNextActivePlayerEvent>(), 0},
      {std::make_unique<MPMapLoadedEvent>(), 0},
      {std::make_unique<MPSetActivePlayerEvent>(2), 32},
      {std::make_unique<MPChangeSpeedEvent>(0.5f), 32},
      {std::make_unique<MPCameraMovedEvent>(VisVector_cl(1.0f, 2.0f, 3.0f)), 96},
      {std::make_unique<MPReportCommandPosEvent>(VisVector_cl(4.0f, 5.0f, 6.0f)), 96},
      {std::make_unique<MPReportAwardsEvent>(1, 3), 64},
      {std::make_unique<MPReportAwardReceptionEvent>(3), 32},
      {std::make_unique<MPLobbyReadyStateEvent>(true), 1},
      {std::make_unique<MPLoadMapEvent>(1, 3), 64},
      {std::make_unique<MPLobbyServerNameEvent>(u"Hub"), 32 + 3 * 16},
      // Entry, occupied, then the name and the ready flag only for an occupied entry.
      {std::make_unique<MPLobbyAnnouncementEvent>(1, true, u"Bob", true), 32 + 1 + 32 + 3 * 16 + 1},
      {std::make_unique<MPLobbyAnnouncementEvent>(2, false, u"Ghost", true), 32 + 1},
      {std::make_unique<MPReportChatEvent>(u"hi"), 32 + 2 * 16},
      {std::make_unique<MPChatEvent>(u"Al", u"hey"), 32 + 2 * 16 + 32 + 3 * 16},
      {std::make_unique<MPRemoveFromSelectionEvent>(7), 32},
      {std::make_unique<MPAddToSelectionHintEvent>(7, 8), 64},
  };
  for (Case& c : cases) {
    MemoryArchive out;
    c.event->Write(out);
    EXPECT_EQ(out.GetSize(), c.bits) << c.event->GetName();
    MemoryArchive in = Reread(out);
    std::unique_ptr<MPEvent> back(mpevents::CreateMPEvent(c.event->GetType()));
    ASSERT_NE(back, nullptr) << c.event->GetName();
    // With no fields there is nothing to read, so the result of Read is not held against the
    // events of 0 bits.
    EXPECT_TRUE(back->Read(in) || c.bits == 0) << c.event->GetName();
    // Writing the reread event again and comparing the bytes covers every field on the wire
    // without naming any of them.
    MemoryArchive again;
    back->Write(again);
    EXPECT_EQ(again.GetSize(), c.bits) << c.event->GetName();
    // Rounds up to whole bytes so that a partly filled last one is compared too: 33 bits give (33
    // + 7) / 8 = 5 bytes, 1 bit gives 1.
    for (int i = 0; i < static_cast<int>((c.bits + 7) / 8); ++i)
      EXPECT_EQ(again.GetStream()->GetByte(i), out.GetStream()->GetByte(i)) << c.event->GetName() << " byte " << i;
  }
  // Picks the unoccupied "Ghost" row by its position. A row added or removed before it must move
  // this index; at another event type the cast gives null and the write below would crash.
  auto* ghost = dynamic_cast<MPLobbyAnnouncementEvent*>(cases[13].event.get());
  MemoryArchive out;
  ghost->Write(out);
  MemoryArchive in = Reread(out);
  MPLobbyAnnouncementEvent read;
  ASSERT_TRUE(read.Read(in));
  EXPECT_EQ(read.mEntry, 2);
  EXPECT_FALSE(read.mOccupied);
  // The name was set on the event but not written, because the entry is unoccupied, so the reader
  // keeps its empty default.
  EXPECT_TRUE(read.mName.IsEmpty());
}

// Types and fields are read by hand rather than by ReadMPEventBatch, so nothing is executed and
// each field can be compared.
TEST_F(EventBatchTest, TheConnectionEventsRoundTripOnTheWire) {
  MemoryArchive batch;
  MPHelloEvent hello;
  Hello(hello, u"Bob");
  hello.mPassword = u"secret";
  hello.mChecksum = 0xdeadbeefu;
  Put(batch, hello);
  Put(batch, MPOnPlayerDisconnectedEvent("ID_MULTIPLAY_LEAVE", 2));
  MPPingEvent ping;
  // The fraction .625 is exact in binary, so the double can be compared for equality after the
  // trip.
  ping.mTime = 12345.625;
  ping.mPings[3] = 250;
  Put(batch, ping);
  MemoryArchive in = Reread(batch);
  int type = 0;
  ASSERT_NE(in.Read(type), 0);
  EXPECT_EQ(type, MPHelloEvent::kType);
  MPHelloEvent readHello;
  ASSERT_TRUE(readHello.Read(in));
  EXPECT_EQ(readHello.mPlayerName, BLWString(u"Bob"));
  EXPECT_EQ(readHello.mPassword, BLWString(u"secret"));
  EXPECT_EQ(readHello.mChecksum, 0xdeadbeefu);
  ASSERT_NE(in.Read(type), 0);
  MPOnPlayerDisconnectedEvent left;
  ASSERT_TRUE(left.Read(in));
  EXPECT_EQ(BLString(left.mTextId), BLString("ID_MULTIPLAY_LEAVE"));
  EXPECT_EQ(left.mPlayer, 2);
  ASSERT_NE(in.Read(type), 0);
  MPPingEvent readPing;
  ASSERT_TRUE(readPing.Read(in));
  EXPECT_EQ(readPing.mTime, 12345.625);
  EXPECT_EQ(readPing.mPings[3], 250);
  // No further type id can be read, so the three events took up what was written for them.
  EXPECT_EQ(in.Read(type), 0);
}

TEST_F(EventBatchTest, TheHostAdmitsAHelloOnlyWhenEveryCheckPasses) {
  gGame->SetGameMode(VI3::Game::kHostLobby);
  gGame->SetPassword(u"Door");
  gGame->GetPlayer(0).SetOccupied(true);
  gGame->SetPlayerName(0, u"Alice");
  struct Case {
    const char* name;
    const char16_t* player;
    const char16_t* password;
    const char* major;
    uint32_t checksum;
    const char16_t* mod;
    const char* refusal;  // null: admitted
  };
  // Each refused row differs from a passing hello in one field only, so the expected text does not
  // depend on the order of the checks. The first and last rows show that case is ignored in the
  // password but counts in the name.
  const Case cases[] = {
      {"admitted, the password in any case", u"Bob", u"DOOR", nullptr, 0, u"", nullptr},
      {"another version", u"Bob", u"Door", "99", 0, u"", "ID_MULTIPLAYER_WRONGVERSION"},
      {"another modification", u"Bob", u"Door", nullptr, 0, u"other", "ID_MULTIPLAYER_WRONGMOD"},
      {"other content", u"Bob", u"Door", nullptr, 7, u"", "ID_MULTIPLAYER_CONTENTMISMATCH"},
      {"wrong password", u"Bob", u"Window", nullptr, 0, u"", "ID_MULTIPLAYER_WRONGPASSWORD"},
      {"the host's name", u"Alice", u"Door", nullptr, 0, u"", "ID_MULTIPLAYER_DUPLICATE_NAME"},
      {"the name in another case", u"alice", u"Door", nullptr, 0, u"", nullptr},
  };
  for (const Case& c : cases) {
    MPHelloEvent hello;
    Hello(hello, c.player);
    hello.mPassword = c.password;
    hello.mChecksum = c.checksum;
    hello.mModification = c.mod;
    // A null major keeps the running build's version from Hello.
    if (c.major != nullptr) hello.mVersionMajor = c.major;
    // Check only judges: it returns null or the refusal's text id and gives the slot no name.
    // Taking the name is left to Execute.
    const char* refusal = hello.Check(1);
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, nullptr) << c.name;
    } else {
      ASSERT_NE(refusal, nullptr) << c.name;
      EXPECT_STREQ(refusal, c.refusal) << c.name;
    }
  }
  // Admitted: the sender's slot takes the name; the password is never logged.
  gGame->GetPlayer(1).SetOccupied(true);
  MPHelloEvent hello;
  Hello(hello, u"Bob");
  // Lower case still passes against "Door", and it is this spelling, as the client sent it, that
  // the console is searched for.
  hello.mPassword = u"door";
  hello.Execute(1);
  EXPECT_EQ(gGame->GetPlayer(1).GetName(), BLWString(u"Bob"));
  EXPECT_FALSE(console.Mentions("door"));
  // From a client's host, or on a client, a hello is refused.
  gGame->SetGameMode(VI3::Game::kClientLobby);
  MPHelloEvent eve;
  Hello(eve, u"Eve");
  eve.Execute(1);
  EXPECT_TRUE(console.Mentions("?MPHelloEvent refused"));
}

TEST_F(EventBatchTest, AClientTakesItsIndexOnlyFromItsHostAndOnlyAClientsIndex) {
  gGame->SetGameMode(VI3::Game::kClientLobby);
  // The argument of Execute is the sender. Both refused cases come first, while the index is still
  // 0, and the last call shows that the same event does change it when the host sends a client's
  // index.
  MPSetClientIdEvent(2).Execute(1);  // not from the host
  EXPECT_EQ(gGame->GetLocalPlayerIndex(), 0);
  MPSetClientIdEvent(0).Execute(MPEvent::kHost);  // the host's own index
  EXPECT_EQ(gGame->GetLocalPlayerIndex(), 0);
  MPSetClientIdEvent(2).Execute(MPEvent::kHost);
  EXPECT_EQ(gGame->GetLocalPlayerIndex(), 2);
}

TEST_F(EventBatchTest, ACutEventIsNotCarriedOutAndTheBatchIsMalformed) {
  MemoryArchive batch;
  Put(batch, MPSyncEvent(12));
  // The second sync is written by hand because Put would write it whole. Its type id reads well,
  // but only 16 of the step's 32 bits follow, so the read fails before anything is executed and
  // the step stays at 12.
  batch.Write(MPSyncEvent::kType);
  batch.Write(static_cast<short>(3));  // half a step number
  gGame->SetGameMode(VI3::Game::kClientLobby);
  MemoryArchive in = Reread(batch);
  const mpevents::BatchResult result = ReadMPEventBatch(in, MPEvent::kHost);
  EXPECT_EQ(result.executed, 1);
  EXPECT_TRUE(result.malformed);
  EXPECT_EQ(result.badType, MPSyncEvent::kType);
  EXPECT_STREQ(result.reason, "could not be read");
  EXPECT_EQ(gGame->GetHostStep(), 12);  // the cut one never ran
  EXPECT_TRUE(console.Mentions("event type 84 could not be read"));
}

}  // namespace
