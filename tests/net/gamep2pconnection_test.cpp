// One peer-to-peer connection over a local socket pair: the message framing,
// the reader's limits, the byte-rate budget on simulated time and failures.
#include "net/gamep2pconnection.h"

#include <gtest/gtest.h>

#include <vector>

#include "baselib/threads/timermanager.h"
#include "net/gamep2plink.h"
#include "net/network.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/recordingconsole.h"

namespace {

// A connection without a peer: every message is kept.
class TestConnection : public GameP2PConnection {
 public:
  explicit TestConnection(GameP2PLink* link) : GameP2PConnection(link) {}
  GameP2PPeer* GetOwner() const override { return nullptr; }
  bool IsEstablished() const override { return true; }
  void HandleControlMessage(const GameP2PMessage&) override {}
  void OnDisconnected() override { ++disconnects; }
  void Refill() override {
    if (refills > 0) {
      --refills;
      QueueBytes(refill.data(), static_cast<int>(refill.size()));
    }
  }
  int disconnects = 0;
  int refills = 0;
  std::vector<uint8_t> refill;
};

class GameP2PConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTimeSource(&clock);
    Net::Initialize();
    int fds[2];
    ASSERT_TRUE(platform::SocketPair(fds));
    auto* link = new GameP2PLink();
    link->GetSocket().Adopt(fds[0], NetSocket::kTcp);
    link->GetSocket().SetBlocking(false);
    connection = std::make_unique<TestConnection>(link);
    other = fds[1];
    platform::SocketSetNonBlocking(other, true);
  }
  void TearDown() override {
    connection.reset();
    platform::SocketClose(other);
    Net::Shutdown();
    platform::SetTimeSource(nullptr);
  }
  // What arrived at the other end so far.
  std::vector<uint8_t> Arrived() {
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    long got;
    while ((got = platform::SocketReceive(other, buffer, sizeof buffer)) > 0)
      bytes.insert(bytes.end(), buffer, buffer + got);
    return bytes;
  }
  void Advance(double seconds) {
    clock.AdvanceSeconds(seconds);
    TimerManager::GetInstance()->Tick();
  }
  bool Next(GameP2PMessage& message) { return connection->GetMessage(message); }

  platform::ManualTimeSource clock{1'000'000'000};
  std::unique_ptr<TestConnection> connection;
  int other = -1;
  RecordingConsole console;
};

TEST_F(GameP2PConnectionTest, TheWireFormatOfMessages) {
  struct Case {
    const char* name;
    int size;
    int channelCode;
    int type;
    std::vector<uint8_t> start;
  };
  const Case cases[] = {
      {"a control message of type 8", 1, 0, 8, {0x00, 0x01, 0x07, 0x00}},
      {"200 bytes on application channel 2 without a type", 200, 3, 0, {0xC7, 0x01, 0x06}},
      {"128 bytes, control type 200", 128, 0, 200, {0x7F, 0x01, 0xC7, 0x01}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> payload(static_cast<size_t>(c.size), 0);
    connection->SendMessage(payload.data(), c.size, c.channelCode, c.type);
    const std::vector<uint8_t> wire = Arrived();
    ASSERT_GE(wire.size(), c.start.size()) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + static_cast<long>(c.start.size())), c.start) << c.name;
    EXPECT_EQ(wire.size(), c.start.size() + (c.name[0] == 'a' ? 0 : static_cast<size_t>(c.size))) << c.name;
    Advance(1.0);
  }
}

TEST_F(GameP2PConnectionTest, MessagesAreReadFromPiecesOfAnySize) {
  // Control type 16 with 4 bytes, then 130 bytes on channel code 1, type 0.
  std::vector<uint8_t> bytes = {0x03, 0x01, 0x0F, 1, 2, 3, 4, 0x81, 0x01, 0x02};
  for (int i = 0; i < 130; ++i) bytes.push_back(static_cast<uint8_t>(i));
  struct Got {
    int channel, type;
    std::vector<uint8_t> bytes;
  };
  std::vector<Got> got;
  for (uint8_t b : bytes) {
    GameP2PMessage m;
    connection->InjectReceived(&b, 1);
    while (Next(m)) got.push_back({m.channel, m.type, std::vector<uint8_t>(m.data, m.data + m.size)});
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].channel, 0);
  EXPECT_EQ(got[0].type, 16);
  EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(got[1].channel, 1);
  EXPECT_EQ(got[1].type, 0);
  ASSERT_EQ(got[1].bytes.size(), 130u);
  EXPECT_EQ(got[1].bytes[129], 129);
  EXPECT_FALSE(connection->IsFailed());
}

TEST_F(GameP2PConnectionTest, MalformedStreamsFailWithReasonThree) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"a varint of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
      {"a length above 1 MiB", {0x80, 0x80, 0x40, 0x00}},  // 2^20 + 1 bytes
      {"a length beyond 31 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"a type beyond 31 bits", {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
  };
  for (const Case& c : cases) {
    SetUp();
    connection->InjectReceived(c.bytes.data(), static_cast<int>(c.bytes.size()));
    GameP2PMessage m;
    EXPECT_FALSE(Next(m)) << c.name;
    EXPECT_TRUE(connection->IsFailed()) << c.name;
    EXPECT_EQ(connection->GetFailReason(), GameP2PConnection::kFailMalformed) << c.name;
  }
  EXPECT_TRUE(console.Mentions("announced a message of 1048577 bytes")) << console.All();
  // Exactly 1 MiB is a message.
  SetUp();
  const uint8_t header[] = {0xFF, 0xFF, 0x3F, 0x02};
  connection->InjectReceived(header, sizeof header);
  std::vector<uint8_t> payload(1 << 20, 7);
  connection->InjectReceived(payload.data(), static_cast<int>(payload.size()));
  GameP2PMessage m;
  ASSERT_TRUE(Next(m));
  EXPECT_EQ(m.size, 1 << 20);
  EXPECT_EQ(m.channel, 1);
}

TEST_F(GameP2PConnectionTest, ThePeersEndAndSocketErrors) {
  // The other end closes: a receive of 0.
  platform::SocketClose(other);
  other = -1;
  connection->Update();
  EXPECT_EQ(connection->disconnects, 1);
  EXPECT_FALSE(connection->IsFailed());
  // Sending into the closed pair fails: reason 5, and a later failure keeps it.
  const uint8_t byte = 1;
  connection->SendControl(&byte, 1, 5);
  connection->Update();
  EXPECT_TRUE(connection->IsFailed());
  EXPECT_EQ(connection->GetFailReason(), GameP2PConnection::kFailSocket);
  connection->Fail(GameP2PConnection::kFailMalformed);
  EXPECT_EQ(connection->GetFailReason(), GameP2PConnection::kFailSocket);
  EXPECT_TRUE(console.Mentions("(reason 5)"));
  GameP2PMessage m;
  EXPECT_FALSE(Next(m));
}

TEST_F(GameP2PConnectionTest, SendsKeepTheByteRate) {
  std::vector<uint8_t> bytes(1000000, 0x55);
  connection->QueueBytes(bytes.data(), static_cast<int>(bytes.size()));
  // The first update: one send of 5000 bytes puts the next send 0.1 s ahead.
  connection->Update();
  EXPECT_EQ(Arrived().size(), 5000u);
  connection->Update();
  EXPECT_EQ(Arrived().size(), 0u);
  // Long idle: at most half a second of budget, in at most 5 sends.
  Advance(30.0);
  connection->Update();
  EXPECT_EQ(Arrived().size(), 25000u);
  // Ten seconds on, in frames of 50 ms: 50,000 bytes a second.
  size_t sent = 0;
  for (int frame = 0; frame < 200; ++frame) {
    Advance(0.05);
    connection->Update();
    sent += Arrived().size();
  }
  EXPECT_GE(sent, 495000u);
  EXPECT_LE(sent, 505000u + 5000u);
}

TEST_F(GameP2PConnectionTest, AtMostFiveSendsPerUpdate) {
  // Refills of 100 bytes: each send is one refill.
  connection->refill.assign(100, 0x11);
  connection->refills = 50;
  Advance(30.0);
  connection->Update();
  EXPECT_EQ(Arrived().size(), 500u);
  EXPECT_EQ(connection->refills, 44);  // one refill ahead of the sixth send
}

TEST_F(GameP2PConnectionTest, AnEmptyMessageGoesOutAsOneZeroByte) {
  connection->SendMessage(nullptr, 0, 2, 0);
  EXPECT_EQ(Arrived(), (std::vector<uint8_t>{0x00, 0x04, 0x00}));
}

}  // namespace
