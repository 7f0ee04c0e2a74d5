// Peers that try to fill the host's memory, on raw loopback sockets: pings
// from a peer that never reads, a peer that reads nothing of what is sent to
// it, and frames that arrive faster than the game takes them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "baselib/streams/blockpool.h"
#include "net/lockedpool.h"
#include "net/tcpchannel.h"
#include "tests/net/rawsocket.h"
#include "tests/net/tcpfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::Header;
using nettest::PollUntil;
using nettest::RawSocket;
using nettest::ServerRecorder;

LockedPoolBase* FloodPool(const char* name) {
  for (int i = 0; i < LockedPoolBase::GetPoolCount(); ++i)
    if (std::strcmp(LockedPoolBase::GetPool(i)->GetName(), name) == 0) return LockedPoolBase::GetPool(i);
  return nullptr;
}

struct FloodServer {
  FloodServer() : server(CreateTcpServer()) { started = server->Start(0, &recorder, false, 0); }
  ~FloodServer() {
    server->Stop();
    ReleaseTcpServer(server);
  }
  // Polls until a connection was accepted.
  bool AcceptOne() {
    return PollUntil(server, {}, [&] { return !recorder.accepted.empty(); });
  }
  TcpServer* server;
  ServerRecorder recorder;
  bool started = false;
};

// Offers the bytes to the raw socket, polling the server, until every byte is
// taken; false when the connection ended or after limitMs.
bool OfferWhole(RawSocket& raw, const std::vector<uint8_t>& bytes, TcpServer* server, int limitMs) {
  size_t at = 0;
  const int64_t end = platform::MonotonicTicks() + int64_t{limitMs} * 1000000;
  while (at < bytes.size()) {
    if (platform::MonotonicTicks() > end) return false;
    const long taken = raw.Offer(bytes.data() + at, bytes.size() - at);
    if (taken < 0) return false;
    at += static_cast<size_t>(taken);
    if (server != nullptr) server->Poll();
    if (taken == 0) platform::SleepMilliseconds(1);
  }
  return true;
}

// The frame of a sequence: bytes of a pattern that the sequence sets.
std::vector<uint8_t> FloodFrameBytes(uint32_t sequence, uint32_t payload) {
  std::vector<uint8_t> bytes = Header(sequence, payload * 8);
  for (uint32_t i = 0; i < payload; ++i) bytes.push_back(static_cast<uint8_t>(sequence * 31 + i * 7));
  return bytes;
}

TEST(TcpFlood, PingsOfAPeerThatNeverReadsQueueOnePongAtMost) {
  FloodServer s;
  ASSERT_TRUE(s.started);
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort(), 4096));
  ASSERT_TRUE(s.AcceptOne());
  LockedPoolBase* records = FloodPool("send records");
  ASSERT_NE(records, nullptr);
  // 8 MiB of pings, then a data frame: once it arrives every ping before it
  // has been answered or dropped.
  std::vector<uint8_t> pings;
  const std::vector<uint8_t> ping = Header(TcpFrameReader::kPingSequence, 0);
  for (int i = 0; i < 1024 * 1024; ++i) pings.insert(pings.end(), ping.begin(), ping.end());
  const std::vector<uint8_t> last = FloodFrameBytes(0, 1);
  pings.insert(pings.end(), last.begin(), last.end());
  ASSERT_TRUE(OfferWhole(raw, pings, s.server, 20000));
  ASSERT_TRUE(PollUntil(
      s.server, {}, [&] { return !s.recorder.Of(0).received.empty(); }, 10000));
  EXPECT_EQ(s.recorder.disconnects, 0);
  EXPECT_LE(s.recorder.accepted[0]->GetQueuedBytes(), 8u);
  EXPECT_LE(records->GetInUseCount(), 1);
  EXPECT_EQ(records->GetBlockCount(), records->GetInitialCount());
  // The peer still gets its pongs when it reads.
  EXPECT_EQ(RawSocket::Read(raw.fd, 8), Header(TcpFrameReader::kPongSequence, 0));
}

TEST(TcpFlood, AConnectionWhoseSendQueuePassesFourMebibytesIsClosed) {
  RecordingConsole console;
  FloodServer s;
  ASSERT_TRUE(s.started);
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort(), 4096));
  platform::SocketAddress local;
  platform::SocketLocalAddress(raw.fd, local);
  ASSERT_TRUE(s.AcceptOne());
  const int blocksBefore = BlockPool::GetInstance()->GetBlockCount();
  {
    // 16 MiB for a peer that reads nothing: more than the socket buffers and
    // the queue together hold.
    const BitMessage frame = nettest::MessageOf(64 * 1024, 3);
    for (int i = 0; i < 256 && s.recorder.disconnects == 0; ++i) {
      s.recorder.accepted[0]->Send(&frame);
      s.server->Poll();
    }
  }
  ASSERT_TRUE(PollUntil(
      s.server, {}, [&] { return s.recorder.disconnects == 1; }, 10000))
      << console.All();
  const std::string peer = "127.0.0.1:" + std::to_string(local.port);
  EXPECT_TRUE(console.Mentions("bytes wait to be sent to " + peer + ", more than 4194304; the connection is closed"))
      << console.All();
  EXPECT_TRUE(RawSocket::SeesEnd(raw.fd));
  // Every queued frame went back, and the pools shrank to what they held.
  ASSERT_TRUE(PollUntil(s.server, {}, [&] {
    return FloodPool("send records")->GetInUseCount() == 0 && FloodPool("deferred calls")->GetInUseCount() == 0 &&
           BlockPool::GetInstance()->GetInUseCount() == 0;
  }));
  for (const char* name : {"send records", "deferred calls"}) {
    LockedPoolBase* pool = FloodPool(name);
    EXPECT_EQ(pool->GetBlockCount(), pool->GetInitialCount()) << name;
  }
  EXPECT_EQ(BlockPool::GetInstance()->GetBlockCount(), blocksBefore);
}

TEST(TcpFlood, ReceivingPausesWhileTheGameLagsAndLosesNoFrame) {
  FloodServer s;
  ASSERT_TRUE(s.started);
  RawSocket raw;
  ASSERT_TRUE(raw.Connect(s.server->GetPort()));
  ASSERT_TRUE(s.AcceptOne());
  auto* channel = dynamic_cast<TcpChannel*>(s.recorder.accepted[0]);
  ASSERT_NE(channel, nullptr);
  // 24 MiB of frames of 96 KiB each.
  constexpr uint32_t kFrames = 256;
  constexpr uint32_t kPayload = 96 * 1024;
  std::vector<uint8_t> stream;
  for (uint32_t k = 0; k < kFrames; ++k) {
    const std::vector<uint8_t> frame = FloodFrameBytes(k, kPayload);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // The game takes nothing: the sender soon writes into full buffers. It has stopped once the host
  // holds more than the limit and nothing more went out for 300 ms (on a loaded machine the host's
  // reader may lag the sender by more than that).
  size_t at = 0;
  int64_t quietSince = platform::MonotonicTicks();
  const int64_t end = quietSince + 20'000'000'000;
  const auto stopped = [&] {
    return platform::MonotonicTicks() - quietSince >= 300'000'000 &&
           channel->GetUndrainedBytes() > TcpChannel::kMaxUndrainedBytes;
  };
  while (at < stream.size() && !stopped() && platform::MonotonicTicks() < end) {
    const long taken = raw.Offer(stream.data() + at, stream.size() - at);
    ASSERT_GE(taken, 0);
    if (taken > 0) {
      at += static_cast<size_t>(taken);
      quietSince = platform::MonotonicTicks();
    } else {
      platform::SleepMilliseconds(1);
    }
  }
  ASSERT_LT(at, stream.size()) << "the host read everything while the game took nothing";
  // At most one read and one frame beyond the limit wait.
  EXPECT_GT(channel->GetUndrainedBytes(), TcpChannel::kMaxUndrainedBytes);
  EXPECT_LE(channel->GetUndrainedBytes(), TcpChannel::kMaxUndrainedBytes + kPayload + 65536);
  // The game takes them now: the rest follows, whole and in order.
  std::vector<uint8_t> rest(stream.begin() + static_cast<long>(at), stream.end());
  ASSERT_TRUE(OfferWhole(raw, rest, s.server, 20000));
  ASSERT_TRUE(PollUntil(
      s.server, {}, [&] { return s.recorder.Of(0).received.size() == kFrames; }, 20000));
  const auto& received = s.recorder.Of(0).received;
  for (uint32_t k = 0; k < kFrames; ++k) {
    ASSERT_EQ(received[k].sequence, k);
    const std::vector<uint8_t> expected = FloodFrameBytes(k, kPayload);
    ASSERT_EQ(received[k].bytes, std::vector<uint8_t>(expected.begin() + 8, expected.end())) << k;
  }
  EXPECT_EQ(channel->GetUndrainedBytes(), 0u);
  EXPECT_EQ(s.recorder.disconnects, 0);
}

}  // namespace
