// A host program and a client program on loopback, and raw clients of the test's own, each
// sending one malformed first batch: the host drops each raw client alone, with a line naming
// the event type and the reason, and its client program plays on until the host closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/registrations/registerall.h"
#include "net/mpclientlink.h"
#include "net/nethuffmancoder.h"
#include "platform/clock.h"
#include "tests/multiplayer/rawclient.h"
#include "tests/support/sessionpeer.h"

namespace {

bool PollUntil(MPClientLink& link, const std::function<bool()>& done, double seconds) {
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
  while (!done() && platform::MonotonicTicks() < end) {
    link.Poll();
    platform::SleepMilliseconds(10);
  }
  return done();
}

TEST(MalformedPeersTest, EachMalformedFirstBatchDropsItsSenderAloneAndTheGameGoesOn) {
  RegisterAll();
  NetHuffmanCoder coder;  // the host's batches come compressed
  const std::vector<MalformedBatch> cases = MalformedFirstBatches();
  const int port = FreeTcpPort();
  Peer host(port), bob(port, "Bob");
  // The host waits for each drop in turn, then lists who is left.
  std::vector<TypedStep> hostSteps = {{"", "startserver Alice"}, {"client[0] from 127.0.0.1:", ""}};
  for (const MalformedBatch& c : cases) {
    hostSteps.push_back({"event type " + std::to_string(c.type) + " " + c.reason + "; the peer is dropped", ""});
    hostSteps.push_back({"] disconnected", ""});
  }
  hostSteps.back().line = "netstat";
  hostSteps.push_back({"players connected:", "stopserver"});
  hostSteps.push_back({"server stopped", "quit"});
  TypedRun hosted, joined;
  std::thread hostThread([&] { hosted = host.Play(hostSteps); });
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (!Listening(port) && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  std::thread bobThread([&] {
    joined = bob.Play({
        {"", "startclient 127.0.0.1"},
        {"connected to server at 127.0.0.1:", ""},
        {"ID_MULTIPLAYER_SERVERCLOSED", "quit"},
    });
  });
  // Bob first, so that he keeps his slot while the raw clients come and go.
  while (Established(port) < 1 && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  platform::SleepMilliseconds(500);

  for (const MalformedBatch& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw;
    MPClientLink link("127.0.0.1", port, &raw);
    EXPECT_TRUE(PollUntil(link, [&] { return raw.connected && raw.batches > 0; }, 20.0));
    if (!raw.connected) break;
    MemoryArchive batch;
    c.write(batch);
    ASSERT_TRUE(link.SendToServer(batch));
    EXPECT_TRUE(PollUntil(link, [&] { return raw.lost; }, 20.0)) << "the host closed the raw client";
  }
  bobThread.join();
  hostThread.join();
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
  EXPECT_EQ(joined.failedStep, -1) << joined.output;
  EXPECT_EQ(joined.code, 0) << joined.output;
  EXPECT_EQ(joined.output.find("ID_MULTIPLAYER_CONNECTION_BROKEN"), std::string::npos) << joined.output;
  for (const MalformedBatch& c : cases) {
    const std::string line = "event type " + std::to_string(c.type) + " " + c.reason + "; the peer is dropped";
    EXPECT_NE(hosted.output.find(line), std::string::npos) << line;
  }
  EXPECT_NE(hosted.output.find("2 players connected:"), std::string::npos) << "Bob stays\n" << hosted.output;
}

}  // namespace
