// Message rates on loopback, each beside a plain socket pair with a length
// prefix (one send per message, bulk receives):
// - peer to peer: 64-byte messages from the host to 3 clients, the byte-rate
//   budget lifted by a simulated clock that moves a second per update; a
//   message counts once when all three clients have it;
// - the TCP transport: 64-byte frames from a client to the server, and the
//   round trip of one frame answered at once (the added latency).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/socket.h"
#include "tests/net/p2pfixture.h"
#include "tests/net/tcpfixture.h"

namespace {

constexpr int kPayload = 64;
constexpr int kBatch = 256;

// A connected loopback pair of blocking TCP sockets.
struct Pair {
  Pair() {
    const int listener = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketBind(listener, platform::SocketAddress{0x7F000001, 0});
    platform::SocketListen(listener);
    platform::SocketAddress bound;
    platform::SocketLocalAddress(listener, bound);
    writer = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketConnect(writer, bound);
    reader = platform::SocketAccept(listener, nullptr);
    platform::SocketClose(listener);
    platform::SocketSetOption(writer, platform::SOCKOPT_NODELAY, true);
    platform::SocketSetOption(reader, platform::SOCKOPT_NODELAY, true);
  }
  ~Pair() {
    platform::SocketClose(writer);
    platform::SocketClose(reader);
  }
  void Send(const uint8_t* payload) {
    uint8_t frame[4 + kPayload];
    const uint32_t length = kPayload;
    std::memcpy(frame, &length, 4);
    std::memcpy(frame + 4, payload, kPayload);
    platform::SocketSend(writer, frame, sizeof frame);
  }
  // Reads until count messages are complete.
  void Receive(int count) {
    int done = 0;
    while (done < count) {
      const long got = platform::SocketReceive(reader, buffer + held, sizeof buffer - held);
      if (got <= 0) return;
      held += static_cast<size_t>(got);
      size_t at = 0;
      while (held - at >= 4) {
        uint32_t length;
        std::memcpy(&length, buffer + at, 4);
        if (held - at < 4 + length) break;
        at += 4 + length;
        ++done;
      }
      std::memmove(buffer, buffer + at, held - at);
      held -= at;
    }
  }
  int writer = -1;
  int reader = -1;
  uint8_t buffer[65536];
  size_t held = 0;
};

void PlainPairMessages(benchmark::State& state) {
  Pair pair;
  uint8_t payload[kPayload] = {};
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) pair.Send(payload);
    pair.Receive(kBatch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(PlainPairMessages)->UseRealTime();

void PlainPairRoundTrip(benchmark::State& state) {
  Pair there, back;
  uint8_t payload[kPayload] = {};
  for (auto _ : state) {
    there.Send(payload);
    there.Receive(1);
    back.Send(payload);
    back.Receive(1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainPairRoundTrip)->UseRealTime();

void PeerToPeerMessages(benchmark::State& state) {
  platform::ManualTimeSource clock(1'000'000'000);
  platform::SetTimeSource(&clock);
  Net::Initialize();
  {
    nettest::Mesh mesh(3);
    mesh.clock = &clock;
    const bool formed = mesh.Form();
    mesh.stepSeconds = 1.0;  // from now on every update may make its five sends
    if (!formed) {
      state.SkipWithError("the mesh did not form");
    } else {
      uint8_t payload[kPayload] = {};
      for (auto& app : mesh.clientApps) app->delivered.reserve(1 << 20);
      for (auto _ : state) {
        for (auto& app : mesh.clientApps) app->delivered.clear();
        for (int i = 0; i < kBatch; ++i) mesh.host.BroadcastApplication(payload, kPayload, 0, 0, nullptr);
        for (int steps = 0; steps < 100000; ++steps) {
          bool all = true;
          for (auto& app : mesh.clientApps) all = all && app->delivered.size() >= static_cast<size_t>(kBatch);
          if (all) break;
          mesh.Step();
        }
      }
      state.SetItemsProcessed(state.iterations() * kBatch);
    }
  }
  Net::Shutdown();
  platform::SetTimeSource(nullptr);
}
BENCHMARK(PeerToPeerMessages)->UseRealTime();

struct Transport {
  Transport() : server(CreateTcpServer()), client(CreateTcpClient()) {
    server->Start(0, &serverSide, false, 0);
    client->Connect("127.0.0.1", server->GetPort(), &clientSide, false, 0);
    nettest::PollUntil(server, {client}, [&] { return !serverSide.accepted.empty() && !clientSide.connects.empty(); });
  }
  ~Transport() {
    client->Disconnect();
    ReleaseTcpClient(client);
    server->Stop();
    ReleaseTcpServer(server);
  }
  TcpServer* server;
  TcpClient* client;
  nettest::ServerRecorder serverSide;
  nettest::ClientRecorder clientSide;
};

void TransportFrames(benchmark::State& state) {
  Transport t;
  BitMessage message = nettest::MessageOf(kPayload, 1);
  for (auto _ : state) {
    nettest::ConnectionRecorder& received = t.serverSide.Of(0);
    received.received.clear();
    for (int i = 0; i < kBatch; ++i) t.client->Send(&message);
    while (received.received.size() < static_cast<size_t>(kBatch)) t.server->Poll();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(TransportFrames)->UseRealTime();

void TransportRoundTrip(benchmark::State& state) {
  Transport t;
  BitMessage message = nettest::MessageOf(kPayload, 1);
  for (auto _ : state) {
    t.serverSide.Of(0).received.clear();
    t.clientSide.received.clear();
    t.client->Send(&message);
    while (t.serverSide.Of(0).received.empty()) t.server->Poll();
    t.serverSide.accepted[0]->Send(&message);
    while (t.clientSide.received.empty()) t.client->Poll();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TransportRoundTrip)->UseRealTime();

}  // namespace
