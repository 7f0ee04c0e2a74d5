// The peer-to-peer peers on loopback, on simulated network time: the mesh,
// the handshake and its failures, levels, departures and chained transfers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/gamep2pclientconnection.h"
#include "net/gamep2phostconnection.h"
#include "tests/net/p2pfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::Mesh;

// Runs every test on a hand-driven clock, so that timeouts pass without waiting, and records the
// console, where the tests look for the reason of a failure.
class GameP2PTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock goes in before the network starts and comes out after it has shut down. It is a
    // member of the fixture, so the platform must not keep its address past the test.
    platform::SetTimeSource(&clock);
    Net::Initialize();
    cvar::sv_maxclients().SetInt(32);
  }
  void TearDown() override {
    Net::Shutdown();
    platform::SetTimeSource(nullptr);
    // Console variables outlive the fixture: a limit of 1 client left by one test would hold in
    // whatever runs next.
    cvar::sv_maxclients().SetInt(32);
    cvar::net_localip().SetString("127.0.0.1");
  }
  std::unique_ptr<Mesh> MakeMesh(int clients) {
    auto mesh = std::make_unique<Mesh>(clients);
    // The mesh keeps the clock's address. Tests hold the mesh in a local variable, so its peers
    // are gone before TearDown shuts the network down.
    mesh->clock = &clock;
    return mesh;
  }
  static std::vector<uint8_t> Block(int size) {
    std::vector<uint8_t> block(static_cast<size_t>(size));
    // The pattern repeats only every 256 bytes, which does not divide a chunk of 1000. Chunks
    // start with 1, 201 and 145, so swapped or repeated ones show up in a comparison.
    for (int i = 0; i < size; ++i) block[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 13 + 1);
    return block;
  }
  // The host's connection to the client of an id.
  static GameP2PHostConnection* HostSide(Mesh& mesh, int id) {
    // Gives null when no connection has that id. The tests that use the result directly call this
    // only after the mesh has formed.
    for (int i = 0; i < mesh.host.GetConnectionCount(); ++i)
      if (mesh.host.GetConnection(i)->GetLink()->GetId() == id)
        return static_cast<GameP2PHostConnection*>(mesh.host.GetConnection(i));
    return nullptr;
  }

  platform::ManualTimeSource clock{1'000'000'000};
  RecordingConsole console;
};

TEST_F(GameP2PTest, HostAndThreeClientsFormAFullMesh) {
  auto mesh = MakeMesh(3);
  ASSERT_GT(mesh->port, 0);
  ASSERT_TRUE(mesh->Form()) << console.All();
  // Ids follow the order of joining, and the host itself is 0.
  EXPECT_EQ(mesh->hostApp->joined, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(mesh->hostApp->lastJoinData, (std::vector<uint8_t>{'c', 'l', 'i', 'e', 'n', 't', '3'}));
  for (int i = 0; i < 3; ++i) {
    GameP2PClientPeer& peer = *mesh->clientPeers[i];
    EXPECT_EQ(peer.GetOwnId(), i + 1);
    EXPECT_TRUE(peer.IsComplete());
    // Each client holds three connections, one to the host and two to the other clients, which
    // makes six links among the four members. The peers list below counts only the two clients.
    EXPECT_EQ(Mesh::Established(peer), 3);
    EXPECT_EQ(mesh->clientApps[i]->connectedToHost, 1);
    EXPECT_EQ(mesh->clientApps[i]->acceptData, (std::vector<uint8_t>{'w', 'e', 'l', 'c', 'o', 'm', 'e'}));
    EXPECT_EQ(mesh->clientApps[i]->peers.size(), 2u);
    // Every member is seen at its own address.
    for (int k = 0; k < peer.GetConnectionCount(); ++k) {
      const GameP2PLink* link = peer.GetConnection(k)->GetLink();
      EXPECT_STREQ(link->GetAddress().ToStringNoPort(), Mesh::AddressOf(link->GetId()).c_str());
    }
  }
  // Application messages between members.
  const char text[] = "hi";
  // The length of 2 leaves out the terminating zero. One broadcast must reach the host and both
  // other clients, each seeing 1 as the sender.
  mesh->clientPeers[0]->BroadcastApplication(text, 2, 4, 9, nullptr);
  ASSERT_TRUE(mesh->RunUntil([&] {
    return !mesh->hostApp->delivered.empty() && !mesh->clientApps[1]->delivered.empty() &&
           !mesh->clientApps[2]->delivered.empty();
  }));
  EXPECT_EQ(mesh->hostApp->delivered[0].channel, 4);
  EXPECT_EQ(mesh->hostApp->delivered[0].type, 9);
  EXPECT_EQ(mesh->hostApp->delivered[0].fromId, 1);
  EXPECT_EQ(mesh->clientApps[2]->delivered[0].fromId, 1);
}

TEST_F(GameP2PTest, AWrongChallengeAnswerFailsWithReasonZero) {
  auto mesh = MakeMesh(1);
  // Only this client's seed is changed, so the connection itself succeeds and the answer to the
  // challenge is what fails. The host reports the id as failed without ever having reported it as
  // joined.
  mesh->clientApps[0]->seed = 999;  // another key
  mesh->Listen();
  mesh->Join(0);
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->hostApp->failed.empty(); }));
  EXPECT_EQ(mesh->hostApp->failed, std::vector<int>{1});
  EXPECT_TRUE(console.Mentions("(reason 0)")) << console.All();
  EXPECT_TRUE(mesh->hostApp->joined.empty());
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->stopped == 1; }));  // the host closed
  EXPECT_FALSE(mesh->clientPeers[0]->IsAttached());
}

TEST_F(GameP2PTest, RefusedJoinDataFailsWithReasonFour) {
  auto mesh = MakeMesh(1);
  // Refusing the join data fails the connection with a reason of its own, whereas refusing the
  // client through acceptClients sends a text and leaves the connection in the rejected state.
  mesh->hostApp->acceptJoinData = false;
  mesh->Listen();
  mesh->Join(0);
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->hostApp->failed.empty(); }));
  EXPECT_TRUE(console.Mentions("(reason 4)")) << console.All();
}

TEST_F(GameP2PTest, ARefusedClientHearsWhyAndIsIgnoredAfterwards) {
  auto mesh = MakeMesh(1);
  mesh->hostApp->acceptClients = false;
  mesh->hostApp->refusal = u"the game is full";
  mesh->Listen();
  mesh->Join(0);
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->clientApps[0]->rejected.empty(); }));
  EXPECT_EQ(mesh->clientApps[0]->rejected[0], u"the game is full");
  GameP2PHostConnection* refused = HostSide(*mesh, 1);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->GetState(), GameP2PPeer::kRejectedState);
  // Whatever it sends now changes nothing.
  const uint8_t level[4] = {9, 0, 0, 0};
  // From an established client, a level above the host's fails the connection with reason 3. Here
  // it must have no effect, because the client is already refused.
  mesh->clientPeers[0]->GetHostConnection()->SendControl(level, 4, GameP2PPeer::kLevel);
  // Nothing is expected to happen, so there is no condition to wait for; twenty steps give the
  // message time to arrive.
  for (int i = 0; i < 20; ++i) mesh->Step();
  EXPECT_FALSE(refused->IsFailed());
  EXPECT_EQ(refused->GetState(), GameP2PPeer::kRejectedState);
  // Until the handshake's time runs out.
  clock.AdvanceSeconds(cvar::net_generictimeout().GetInt() + 1);
  // A refused connection never becomes established, so it ends with reason 5 just like one that
  // stays silent.
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->hostApp->failed.empty(); }));
  EXPECT_TRUE(console.Mentions("(reason 5)"));
}

TEST_F(GameP2PTest, AConnectionThatIsNotEstablishedInTimeFails) {
  // A listener that accepts and never says anything.
  auto mesh = MakeMesh(1);
  // This socket takes the port the host would listen on. The system completes a TCP connection to
  // a listening socket before anyone calls accept, so the client connects and then waits for a
  // handshake that never starts.
  NetSocket silent;
  silent.Create(NetSocket::kTcp);
  silent.SetReuseAddress(true);
  ASSERT_TRUE(silent.Bind(NetAddress(("127.0.0.1:" + std::to_string(mesh->port)).c_str())));
  ASSERT_TRUE(silent.Listen());
  mesh->Join(0);
  for (int i = 0; i < 20; ++i) mesh->Step();
  EXPECT_TRUE(mesh->clientPeers[0]->IsAttached());
  // One second past the limit, so the result does not depend on how the limit itself is compared.
  clock.AdvanceSeconds(cvar::net_generictimeout().GetInt() + 1);
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->stopped == 1; }));
  EXPECT_TRUE(console.Mentions("(reason 5)")) << console.All();
}

TEST_F(GameP2PTest, ConnectionsFromAddressesNotAnnouncedAreRejected) {
  auto mesh = MakeMesh(1);
  ASSERT_TRUE(mesh->Form());
  NetSocket stranger;
  stranger.Create(NetSocket::kTcp);
  // Port 0 lets the system pick a free port; the address is what counts, as no member was
  // announced at 127.0.0.9. The socket is non-blocking because the same thread must go on to run
  // the mesh.
  stranger.Bind(NetAddress("127.0.0.9:0"));
  stranger.SetBlocking(false);
  stranger.Connect(NetAddress((Mesh::AddressOf(1) + ":" + std::to_string(mesh->port)).c_str()), false, 0);
  ASSERT_TRUE(mesh->RunUntil([&] { return console.Mentions("!connection attempt from 127.0.0.9 rejected"); }))
      << console.All();
  EXPECT_EQ(mesh->clientPeers[0]->GetConnectionCount(), 1);
}

TEST_F(GameP2PTest, ANewMemberNeverAnnouncedIsIgnored) {
  auto mesh = MakeMesh(1);
  ASSERT_TRUE(mesh->Form());
  uint8_t record[GameP2PPeer::kAddressRecordBytes];
  GameP2PPeer::WriteAddressRecord(NetAddress("127.0.0.77"), static_cast<uint16_t>(mesh->port), record);
  // Sent straight from the host's connection, without the announcement a real join would bring
  // first. The client must neither connect to the address nor drop the host over it.
  HostSide(*mesh, 1)->SendControl(record, sizeof record, GameP2PPeer::kMemberJoined);
  ASSERT_TRUE(mesh->RunUntil([&] { return console.Mentions("never announced; ignored"); })) << console.All();
  EXPECT_FALSE(mesh->clientPeers[0]->GetHostConnection()->IsFailed());
  EXPECT_EQ(mesh->clientPeers[0]->GetConnectionCount(), 1);
}

TEST_F(GameP2PTest, TheHostHoldsAtMostTheMaximumOfClients) {
  cvar::sv_maxclients().SetInt(1);
  auto mesh = MakeMesh(2);
  mesh->Listen();
  mesh->Join(0);
  // The first client has to be complete before the second one tries, or it would be open which of
  // them gets the only place.
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->Complete(1); }));
  mesh->Join(1);
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[1]->stopped == 1; })) << console.All();
  EXPECT_TRUE(console.Mentions("sv_maxclients"));
  EXPECT_EQ(mesh->host.GetConnectionCount(), 1);
}

TEST_F(GameP2PTest, LevelsAreConfirmedAndTheirRuleKept) {
  auto mesh = MakeMesh(2);
  ASSERT_TRUE(mesh->Form());
  mesh->host.AdvanceLevel();
  // A message a client sent before it confirmed the level is stale.
  const char old[] = "old";
  // No step has run since the host went to level 1, so the client is still at 0 when it sends
  // this. The host must drop it, which is why exactly one message is delivered below.
  mesh->clientPeers[0]->BroadcastApplication(old, 3, 0, 0, nullptr);
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->host.AllAtLevel(); }));
  for (auto& peer : mesh->clientPeers) EXPECT_EQ(peer->GetLevel(), 1);
  const char fresh[] = "new";
  mesh->clientPeers[0]->BroadcastApplication(fresh, 3, 0, 0, nullptr);
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->hostApp->delivered.empty(); }));
  ASSERT_EQ(mesh->hostApp->delivered.size(), 1u);
  EXPECT_EQ(mesh->hostApp->delivered[0].bytes, (std::vector<uint8_t>{'n', 'e', 'w'}));
  // The host may only raise a client's level; a client may not pass the host's.
  const uint8_t same[4] = {1, 0, 0, 0};
  // Level 1 is no rise for a client already at 1, so client 1 gives up the connection. Level 5 is
  // above the host's 1, so the host fails client 2. The host's list of failures holds only 2,
  // because the first breach is found on the client's side.
  HostSide(*mesh, 1)->SendControl(same, 4, GameP2PPeer::kLevel);
  const uint8_t beyond[4] = {5, 0, 0, 0};
  mesh->clientPeers[1]->GetHostConnection()->SendControl(beyond, 4, GameP2PPeer::kLevel);
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->stopped == 1 && mesh->hostApp->failed.size() >= 1; }))
      << console.All();
  EXPECT_EQ(mesh->hostApp->failed, std::vector<int>{2});
  EXPECT_TRUE(console.Mentions("(reason 3)"));
}

TEST_F(GameP2PTest, ATransferGoesAlongTheChainInChunks) {
  auto mesh = MakeMesh(3);
  ASSERT_TRUE(mesh->Form());
  // The chain runs by id, 0 to 1 to 2 to 3, and the last member has no successor.
  EXPECT_EQ(mesh->host.ChainSuccessor()->GetLink()->GetId(), 1);
  EXPECT_EQ(mesh->clientPeers[0]->ChainSuccessor()->GetLink()->GetId(), 2);
  EXPECT_EQ(mesh->clientPeers[1]->ChainSuccessor()->GetLink()->GetId(), 3);
  EXPECT_EQ(mesh->clientPeers[2]->ChainSuccessor(), nullptr);
  const std::vector<uint8_t> block = Block(2500);
  ASSERT_TRUE(mesh->host.BeginTransferOnChannel(block.data(), 2500, 1, 7));
  EXPECT_EQ(mesh->host.GetTransferSize(), 2500);
  int seenPercent = 0;
  ASSERT_TRUE(mesh->RunUntil([&] {
    // Sampled only while the transfer still has its size, so the last value before the result is
    // kept. It reaches 100 as soon as the host has sent everything, while the result waits for the
    // end of the chain.
    if (mesh->host.GetTransferSize() == 2500) seenPercent = mesh->host.GetTransferPercentSent();
    return mesh->host.HasTransferResult();
  }));
  EXPECT_EQ(mesh->host.GetTransferResult(), 0);
  EXPECT_EQ(seenPercent, 100);  // all sent before the last member had it all
  ASSERT_TRUE(mesh->RunUntil([&] {
    for (auto& app : mesh->clientApps)
      if (app->delivered.empty()) return false;
    return true;
  }));
  for (auto& app : mesh->clientApps) {
    // Progress is the running total of bytes received: 2500 bytes come as chunks of 1000, 1000 and
    // 500.
    EXPECT_EQ(app->progress, (std::vector<int>{1000, 2000, 2500}));  // three chunks
    ASSERT_EQ(app->starts.size(), 1u);
    EXPECT_EQ(app->starts[0].size, 2500);
    EXPECT_EQ(app->starts[0].channel, 1);
    EXPECT_EQ(app->done, std::vector<int>{2500});
    EXPECT_EQ(app->delivered[0].bytes, block);
    EXPECT_EQ(app->delivered[0].channel, 1);
    EXPECT_EQ(app->delivered[0].type, 7);
    EXPECT_EQ(app->delivered[0].fromId, 0);
  }
  EXPECT_FALSE(mesh->host.BeginTransfer(nullptr, 0, 1, 0));
  mesh->host.EndTransfer();
  EXPECT_FALSE(mesh->host.IsTransferRunning());
}

TEST_F(GameP2PTest, WithoutAClientThereIsNoTransfer) {
  auto mesh = MakeMesh(0);
  mesh->Listen();
  const std::vector<uint8_t> block = Block(10);
  // With no client there is no first member of the chain, so the transfer is refused instead of
  // started.
  EXPECT_FALSE(mesh->host.BeginTransfer(block.data(), 10, 1, 0));
}

TEST_F(GameP2PTest, AMemberThatLeavesAbortsTheTransfer) {
  auto mesh = MakeMesh(3);
  ASSERT_TRUE(mesh->Form());
  const std::vector<uint8_t> block = Block(100000);  // two seconds at the byte rate
  ASSERT_TRUE(mesh->host.BeginTransferOnChannel(block.data(), 100000, 0, 0));
  // Client 3 is last in the chain, so two chunks there prove that data is passing through client
  // 2. When client 2 leaves next, it breaks a chain in use, with most of the 100 chunks still to
  // come.
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[2]->progress.size() >= 2; }));
  mesh->clientPeers[1]->Leave();
  ASSERT_TRUE(mesh->RunUntil([&] {
    return mesh->host.HasTransferResult() && !mesh->clientApps[0]->aborted.empty() &&
           !mesh->clientApps[2]->aborted.empty();
  }));
  // A result of 0 means every member got the block; the abort gives 1.
  EXPECT_EQ(mesh->host.GetTransferResult(), 1);
  EXPECT_EQ(mesh->clientApps[0]->aborted, std::vector<int>{1});
  EXPECT_TRUE(mesh->clientApps[0]->delivered.empty());
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->clientApps[0]->left.empty() && !mesh->hostApp->left.empty(); }));
  EXPECT_EQ(mesh->clientApps[0]->left, std::vector<int>{2});
}

TEST_F(GameP2PTest, AnOlderTransferIsIgnored) {
  auto mesh = MakeMesh(1);
  ASSERT_TRUE(mesh->Form());
  const std::vector<uint8_t> block = Block(100000);
  ASSERT_TRUE(mesh->host.BeginTransferOnChannel(block.data(), 100000, 0, 0));  // id 0
  mesh->host.EndTransfer();
  ASSERT_TRUE(mesh->host.BeginTransferOnChannel(block.data(), 50000, 0, 0));  // id 1
  // The client must know transfer 1 before the stale start is sent, or there would be nothing
  // newer to compare it with.
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->starts.size() == 2; }));
  // A start of transfer 0 once more.
  uint8_t start[16];
  // A start is four 32-bit numbers: the transfer's id, its size, its channel and a last one, here
  // 0. The size of 10 differs from the real 50000, so a restart by mistake would show in the final
  // count.
  GameP2PPeer::WriteI32(0, start);
  GameP2PPeer::WriteI32(10, start + 4);
  GameP2PPeer::WriteI32(1, start + 8);
  GameP2PPeer::WriteI32(0, start + 12);
  HostSide(*mesh, 1)->SendControl(start, sizeof start, GameP2PPeer::kTransferStart);
  // At the byte rate, 50000 bytes take about a second of simulated time, so this wait sets its own
  // limit.
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->clientApps[0]->done.empty(); }, 20000));
  EXPECT_EQ(mesh->clientApps[0]->starts.size(), 2u);
  EXPECT_EQ(mesh->clientApps[0]->done, std::vector<int>{50000});
}

TEST_F(GameP2PTest, AControlBlockArrivesAsAControlMessage) {
  auto mesh = MakeMesh(1);
  ASSERT_TRUE(mesh->Form());
  uint8_t level[4];
  GameP2PPeer::WriteI32(3, level);
  // BeginTransfer takes the channel as the connections number it, where 0 is control; the
  // application's channels are counted one lower, hence the -1 below. Once complete, the block
  // acts like a level message, and 3 is accepted because it is above the client's 0.
  ASSERT_TRUE(mesh->host.BeginTransfer(level, 4, 0, GameP2PPeer::kLevel));
  EXPECT_TRUE(mesh->host.IsControlTransfer());
  ASSERT_TRUE(mesh->RunUntil([&] { return !mesh->clientApps[0]->done.empty(); }));
  EXPECT_EQ(mesh->clientApps[0]->starts[0].channel, -1);  // a control transfer
  EXPECT_EQ(mesh->clientPeers[0]->GetLevel(), 3);
  EXPECT_TRUE(mesh->clientApps[0]->delivered.empty());
}

TEST_F(GameP2PTest, MalformedTransfersFailTheConnection) {
  struct Case {
    const char* name;
    int size;
    int channel;
  };
  // The first two sizes lie just outside the allowed range: 64 << 20 is 67108864, so the second
  // case asks for 67108865 bytes.
  const Case cases[] = {
      {"a negative size", -1, 1}, {"more than 64 MiB", (64 << 20) + 1, 1}, {"a negative channel", 10, -2}};
  for (const Case& c : cases) {
    // Each case needs a new mesh, since the bad start ends the client's connection to the host.
    auto mesh = MakeMesh(1);
    ASSERT_TRUE(mesh->Form()) << c.name;
    uint8_t start[16];
    GameP2PPeer::WriteI32(5, start);
    GameP2PPeer::WriteI32(c.size, start + 4);
    GameP2PPeer::WriteI32(c.channel, start + 8);
    GameP2PPeer::WriteI32(0, start + 12);
    HostSide(*mesh, 1)->SendControl(start, sizeof start, GameP2PPeer::kTransferStart);
    // The client reads the start, so the failure shows as its own stop. The values are checked
    // before the application hears of the transfer, which leaves the list of starts empty.
    ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->stopped == 1; })) << c.name;
    EXPECT_TRUE(mesh->clientApps[0]->starts.empty()) << c.name;
  }
  // A chunk past the announced size.
  auto mesh = MakeMesh(1);
  ASSERT_TRUE(mesh->Form());
  uint8_t start[16];
  GameP2PPeer::WriteI32(5, start);
  GameP2PPeer::WriteI32(3, start + 4);
  GameP2PPeer::WriteI32(1, start + 8);
  GameP2PPeer::WriteI32(0, start + 12);
  HostSide(*mesh, 1)->SendControl(start, sizeof start, GameP2PPeer::kTransferStart);
  // A chunk begins with the transfer's id, 5 with its lowest byte first, and the rest is data.
  // Four data bytes overrun the announced size of 3 by one.
  uint8_t chunk[8] = {5, 0, 0, 0, 1, 2, 3, 4};
  HostSide(*mesh, 1)->SendControl(chunk, sizeof chunk, GameP2PPeer::kTransferChunk);
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[0]->stopped == 1; }));
  EXPECT_TRUE(console.Mentions("goes past its 3 bytes")) << console.All();
}

TEST_F(GameP2PTest, LeaversAreReported) {
  auto mesh = MakeMesh(3);
  ASSERT_TRUE(mesh->Form());
  mesh->clientPeers[0]->Leave();
  EXPECT_EQ(mesh->clientApps[0]->stopped, 1);
  // All three remaining members must report id 1, each exactly once.
  ASSERT_TRUE(mesh->RunUntil([&] {
    return mesh->hostApp->left == std::vector<int>{1} && mesh->clientApps[1]->left == std::vector<int>{1} &&
           mesh->clientApps[2]->left == std::vector<int>{1};
  })) << console.All();
  // Waited for separately, because the report of a departure and the removal of the connection
  // need not fall in the same step.
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->host.GetConnectionCount() == 2; }));
  // The host going ends every membership.
  mesh->host.Leave();
  // Clients 2 and 3 are still linked to each other, but a membership does not outlast the host.
  ASSERT_TRUE(mesh->RunUntil([&] { return mesh->clientApps[1]->stopped == 1 && mesh->clientApps[2]->stopped == 1; }));
  EXPECT_EQ(mesh->hostApp->stopped, 1);
}

}  // namespace
