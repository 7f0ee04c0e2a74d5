// The network layer on loopback, all in one process: a TCP server and three
// clients exchanging frames; the session links admitting three clients and
// refusing others; a peer-to-peer host and three clients forming the mesh,
// relaying a transfer, confirming a level and reporting a leaver.
//
// With --seconds S and/or --rounds N it then soaks the transport until either
// limit: clients join, exchange frames of 1 bit to 64 KB both ways and leave;
// a raw socket sends garbage and an oversized frame; every 16th round a raw
// socket floods pings and never reads, and another sends more frames than the
// host and the kernel's buffers hold while the game takes none. It exits 0
// only when no frame was lost, doubled or reordered, every pool is back to its free count
// and every I/O thread has ended.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "baselib/streams/blockpool.h"
#include "baselib/streams/memoryarchive.h"
#include "net/lockedpool.h"
#include "net/mpclientlink.h"
#include "net/mpserverlink.h"
#include "net/nethuffmancoder.h"
#include "net/tcpchannel.h"
#include "net/tcpframereader.h"
#include "net/tcpiothread.h"
#include "tests/net/fakegame.h"
#include "tests/net/p2pfixture.h"
#include "tests/net/rawsocket.h"
#include "tests/net/tcpfixture.h"

namespace {

int gFailures = 0;

void Check(bool condition, const char* what) {
  if (condition) return;
  ++gFailures;
  std::fprintf(stderr, "FAILED: %s\n", what);
}

// A deterministic stream of numbers for the frames' sizes and contents.
struct Random {
  explicit Random(uint64_t seed) : state(seed * 2862933555777941757ull + 3037000493ull) {}
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  uint64_t state;
};

// Frame k of a stream: its length (1 bit to 64 KB) and its bits follow from
// the stream's seed and k, so that a receiver can check it.
BitMessage FrameOf(uint32_t stream, uint32_t k) {
  Random random(uint64_t{stream} << 32 | k);
  const uint32_t pick = random.Next() % 100;
  int bits;
  if (k == 0)
    bits = 1;
  else if (k == 1)
    bits = 64 * 1024 * 8;
  else if (pick < 50)
    bits = 1 + static_cast<int>(random.Next() % 256);
  else if (pick < 80)
    bits = 1 + static_cast<int>(random.Next() % (4096 * 8));
  else
    bits = 1 + static_cast<int>(random.Next() % (64 * 1024 * 8));
  BitMessage message;
  int left = bits;
  while (left > 0) {
    const int n = left < 32 ? left : 32;
    message.WriteBits(random.Next(), n);
    left -= n;
  }
  return message;
}

bool SameBits(const BitMessage& a, const BitMessage& b) {
  if (a.GetLength() != b.GetLength()) return false;
  for (int i = 0; i < (a.GetLength() + 7) / 8; ++i)
    if (a.GetByte(i) != b.GetByte(i)) return false;
  return true;
}

// Checks that the frames of one stream arrive whole, once and in order.
struct StreamCheck {
  uint32_t stream = 0;
  uint32_t expected = 0;
  int errors = 0;
  void Receive(const BitMessage& message, uint32_t sequence) {
    if (sequence != expected || !SameBits(message, FrameOf(stream, expected))) {
      if (errors++ < 3)
        std::fprintf(stderr, "stream %u: frame %u (sequence %u, %d bits) is not the one expected\n", stream, expected,
                     sequence, message.GetLength());
    }
    ++expected;
  }
};

// --- the transport ---------------------------------------------------------

class EchoConnection : public TcpConnectionListener {
 public:
  void OnReceive(BitMessage* message, uint32_t sequence) override {
    check.Receive(*message, sequence);
    ++received;
  }
  StreamCheck check;
  uint32_t received = 0;
  TcpConnection* connection = nullptr;
  bool garbage = false;
};

class SoakServer : public TcpServerListener {
 public:
  void OnAccept(TcpConnection* connection) override {
    auto listener = std::make_unique<EchoConnection>();
    listener->connection = connection;
    ConnectionAddresses addresses;
    connection->GetAddresses(addresses);
    // The client says which stream it is by its port; the raw sockets' ports
    // are known too.
    for (uint16_t port : garbagePorts)
      if (port == addresses.peerPort) listener->garbage = true;
    listener->check.stream = addresses.peerPort;
    connection->Attach(listener.get(), 0);
    live.push_back(std::move(listener));
    ++accepted;
  }
  void OnDisconnect(TcpConnection* connection) override {
    for (size_t i = 0; i < live.size(); ++i)
      if (live[i]->connection == connection) {
        if (!live[i]->garbage) {
          errors += live[i]->check.errors;
          ended.push_back(live[i]->received);
        } else {
          ++garbageEnded;
        }
        live.erase(live.begin() + static_cast<long>(i));
        return;
      }
  }
  EchoConnection* Find(uint16_t port) {
    for (auto& l : live)
      if (l->check.stream == port && !l->garbage) return l.get();
    return nullptr;
  }
  std::vector<std::unique_ptr<EchoConnection>> live;
  std::vector<uint16_t> garbagePorts;
  std::vector<uint32_t> ended;
  int accepted = 0;
  int errors = 0;
  int garbageEnded = 0;
};

class SoakClient : public TcpClientListener {
 public:
  void OnConnect(bool success) override {
    connected = success;
    failed = !success;
  }
  void OnReceive(BitMessage* message, uint32_t sequence) override { check.Receive(*message, sequence); }
  void OnDisconnect() override { connected = false; }
  TcpClient* client = nullptr;
  StreamCheck check;
  bool connected = false;
  bool failed = false;
  uint16_t port = 0;
  uint32_t sent = 0;
};

void PollAll(TcpServer* server, std::vector<std::unique_ptr<SoakClient>>& clients) {
  server->Poll();
  for (auto& c : clients)
    if (c->client != nullptr) c->client->Poll();
}

template <class Done>
bool Until(TcpServer* server, std::vector<std::unique_ptr<SoakClient>>& clients, Done done, int limitMs) {
  const int64_t end = platform::MonotonicTicks() + int64_t{limitMs} * 1000000;
  while (!done()) {
    if (platform::MonotonicTicks() > end) return false;
    PollAll(server, clients);
    platform::SleepMilliseconds(1);
  }
  return true;
}

// A raw socket sends a few random bytes, or a header announcing 2 MiB.
uint16_t SendRawJunk(int port, uint32_t seed, bool oversized, int& fd) {
  fd = platform::SocketCreate(platform::SOCKET_STREAM);
  if (platform::SocketConnect(fd, platform::SocketAddress{0x7F000001, static_cast<uint16_t>(port)}) != 0) return 0;
  platform::SocketAddress local;
  platform::SocketLocalAddress(fd, local);
  std::vector<uint8_t> bytes;
  if (oversized) {
    bytes.resize(8);
    TcpFrameReader::WriteHeader(0, 16u * 1024u * 1024u, bytes.data());
    bytes.resize(64, 0xAB);
  } else {
    Random random(seed);
    bytes.resize(8 + random.Next() % 200);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random.Next());
  }
  platform::SocketSend(fd, bytes.data(), bytes.size());
  return local.port;
}

// One round: three clients join, exchange frames both ways, leave.
bool SoakRound(TcpServer* server, SoakServer& serverSide, int port, uint32_t round) {
  std::vector<std::unique_ptr<SoakClient>> clients;
  const uint32_t frames = 6 + round % 5;
  const size_t before = serverSide.ended.size();
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_unique<SoakClient>();
    c->client = CreateTcpClient();
    if (c->client == nullptr || !c->client->Connect("127.0.0.1", port, c.get(), round % 4 == 0, 0)) return false;
    clients.push_back(std::move(c));
  }
  // Junk from raw sockets alongside: one oversized frame, one of garbage.
  int junk[2] = {-1, -1};
  serverSide.garbagePorts.push_back(SendRawJunk(port, round, true, junk[0]));
  serverSide.garbagePorts.push_back(SendRawJunk(port, round + 77, false, junk[1]));
  if (!Until(
          server, clients,
          [&] {
            for (auto& c : clients)
              if (!c->connected) return false;
            return true;
          },
          10000))
    return false;
  for (auto& c : clients) {
    ConnectionAddresses addresses;
    c->client->GetAddresses(addresses);
    c->port = addresses.localPort;
    c->check.stream = 0x10000u + c->port;
  }
  if (!Until(
          server, clients,
          [&] {
            for (auto& c : clients)
              if (serverSide.Find(c->port) == nullptr) return false;
            return true;
          },
          10000))
    return false;
  // Both ways, interleaved with polls.
  for (uint32_t k = 0; k < frames; ++k) {
    for (auto& c : clients) {
      BitMessage up = FrameOf(c->port, k);
      if (!c->client->Send(&up)) return false;
      BitMessage down = FrameOf(0x10000u + c->port, k);
      if (!serverSide.Find(c->port)->connection->Send(&down)) return false;
    }
    PollAll(server, clients);
  }
  if (!Until(
          server, clients,
          [&] {
            for (auto& c : clients)
              if (c->check.expected != frames || serverSide.Find(c->port)->received != frames) return false;
            return true;
          },
          30000))
    return false;
  for (auto& c : clients) {
    if (c->check.errors != 0) return false;
    c->client->Disconnect();
    ReleaseTcpClient(c->client);
    c->client = nullptr;
  }
  // The server closes the connection that announced too long a frame by
  // itself: the raw socket reads the end.
  platform::SocketSetNonBlocking(junk[0], true);
  const bool junkClosed = Until(
      server, clients,
      [&] {
        uint8_t byte;
        return platform::SocketReceive(junk[0], &byte, 1) == 0;
      },
      10000);
  for (int fd : junk) platform::SocketClose(fd);
  const bool ended = Until(
      server, clients, [&] { return serverSide.live.empty(); }, 15000);
  if (serverSide.ended.size() != before + 3) return false;
  serverSide.garbagePorts.clear();
  if (!junkClosed) return false;
  for (size_t i = before; i < serverSide.ended.size(); ++i)
    if (serverSide.ended[i] != frames) return false;
  return ended && serverSide.errors == 0;
}

// The bytes of frame k of a stream as they travel.
void AppendWire(std::vector<uint8_t>& wire, uint32_t stream, uint32_t k) {
  const BitMessage message = FrameOf(stream, k);
  const size_t at = wire.size();
  wire.resize(at + 8);
  TcpFrameReader::WriteHeader(k, static_cast<uint32_t>(message.GetLength()), wire.data() + at);
  for (int i = 0; i < (message.GetLength() + 7) / 8; ++i) wire.push_back(message.GetByte(i));
}

// Offers bytes to a raw socket, polling the server when asked, until every
// byte is taken or, with stall set, until it takes none for that many ms.
size_t OfferBytes(nettest::RawSocket& raw, const std::vector<uint8_t>& bytes, size_t at, TcpServer* server,
                  int stallMs) {
  int64_t quietSince = platform::MonotonicTicks();
  const int64_t end = quietSince + 30'000'000'000;
  while (at < bytes.size() && platform::MonotonicTicks() < end) {
    const long taken = raw.Offer(bytes.data() + at, bytes.size() - at);
    if (taken < 0) break;
    if (taken > 0) {
      at += static_cast<size_t>(taken);
      quietSince = platform::MonotonicTicks();
    } else {
      if (stallMs > 0 && platform::MonotonicTicks() - quietSince > int64_t{stallMs} * 1000000) break;
      platform::SleepMilliseconds(1);
    }
    if (server != nullptr) server->Poll();
  }
  return at;
}

// More bytes than the host holds undrained and the kernel's socket buffers take at their
// largest (the receiving side grows to tcp_rmem's maximum), so that the sender must stall
// however far the buffers have grown.
size_t FloodBytes() {
  size_t kernel = 0;
  for (const char* limits : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
    unsigned long least = 0, initial = 0, most = 0;
    FILE* f = std::fopen(limits, "r");
    const bool read = f != nullptr && std::fscanf(f, "%lu %lu %lu", &least, &initial, &most) == 3;
    if (f != nullptr) std::fclose(f);
    kernel += read ? most : 8u * 1024u * 1024u;
  }
  return std::max<size_t>(16u * 1024u * 1024u, TcpChannel::kMaxUndrainedBytes + kernel + (1u << 20));
}

// Peers that try to fill the host's memory: one floods pings and never reads
// them, one sends frames while the game takes none. The host keeps at most
// one pong queued, pauses the sender and then takes its frames whole and in
// order.
bool FloodRound(TcpServer* server, SoakServer& serverSide, int port) {
  std::vector<std::unique_ptr<SoakClient>> none;
  nettest::RawSocket flooder;
  nettest::RawSocket sender;
  if (!flooder.Connect(port, 4096) || !sender.Connect(port)) return false;
  platform::SocketAddress flooderAddress;
  platform::SocketAddress senderAddress;
  platform::SocketLocalAddress(flooder.fd, flooderAddress);
  platform::SocketLocalAddress(sender.fd, senderAddress);
  serverSide.garbagePorts.push_back(flooderAddress.port);
  EchoConnection* flooded = nullptr;
  if (!Until(
          server, none,
          [&] {
            flooded = nullptr;
            for (auto& l : serverSide.live)
              if (l->check.stream == flooderAddress.port) flooded = l.get();
            return flooded != nullptr && serverSide.Find(senderAddress.port) != nullptr;
          },
          10000))
    return false;
  std::vector<uint8_t> pings;
  for (int i = 0; i < 256 * 1024; ++i) {
    pings.resize(pings.size() + 8);
    TcpFrameReader::WriteHeader(TcpFrameReader::kPingSequence, 0, pings.data() + pings.size() - 8);
  }
  if (OfferBytes(flooder, pings, 0, server, 0) != pings.size()) return false;
  const size_t before = serverSide.ended.size();
  std::vector<uint8_t> wire;
  uint32_t frames = 0;
  const size_t flood = FloodBytes();
  while (wire.size() < flood) AppendWire(wire, senderAddress.port, frames++);
  const size_t at = OfferBytes(sender, wire, 0, nullptr, 200);
  auto* channel = dynamic_cast<TcpChannel*>(serverSide.Find(senderAddress.port)->connection);
  const uint32_t waiting = channel->GetUndrainedBytes();
  if (at == wire.size() || waiting > TcpChannel::kMaxUndrainedBytes + (1u << 20) + 65536) {
    std::fprintf(stderr, "flood: %u bytes wait for the game (%zu of %zu offered)\n", waiting, at, wire.size());
    return false;
  }
  if (flooded->connection->GetQueuedBytes() > 8) {
    std::fprintf(stderr, "flood: %u bytes queued for the ping flooder\n", flooded->connection->GetQueuedBytes());
    return false;
  }
  if (OfferBytes(sender, wire, at, server, 0) != wire.size()) return false;
  if (!Until(
          server, none, [&] { return serverSide.Find(senderAddress.port)->received == frames; }, 30000))
    return false;
  platform::SocketClose(flooder.fd);
  flooder.fd = -1;
  platform::SocketClose(sender.fd);
  sender.fd = -1;
  if (!Until(
          server, none, [&] { return serverSide.live.empty(); }, 15000))
    return false;
  serverSide.garbagePorts.clear();
  return serverSide.ended.size() == before + 1 && serverSide.ended.back() == frames && serverSide.errors == 0;
}

void TransportScenario(double seconds, long rounds) {
  TcpServer* server = CreateTcpServer();
  SoakServer serverSide;
  Check(server->Start(0, &serverSide, true, 0), "the soak server starts");
  const int port = server->GetPort();
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
  long done = 0;
  long floods = 0;
  while (done < rounds && (done == 0 || platform::MonotonicTicks() < end)) {
    if (!SoakRound(server, serverSide, port, static_cast<uint32_t>(done))) {
      Check(false, "a soak round exchanges every frame whole, once and in order");
      break;
    }
    if (done % 16 == 15 && !FloodRound(server, serverSide, port)) {
      Check(false, "a flood round keeps the host's memory bounded and loses no frame");
      break;
    }
    if (done % 16 == 15) ++floods;
    ++done;
  }
  server->Stop();
  ReleaseTcpServer(server);
  Check(serverSide.live.empty(), "the server's stop ends every connection");
  Check(serverSide.garbageEnded >= static_cast<int>(done), "the raw sockets' connections are closed");
  std::printf("transport: %ld rounds (%ld with floods), %d connections accepted, %d junk connections closed\n", done,
              floods, serverSide.accepted, serverSide.garbageEnded);
}

// --- the links ---------------------------------------------------------------

void LinkScenario() {
  nettest::FakeGame host;
  MPServerLink link(0, &host);
  Check(link.IsListening(), "the host link listens");
  std::vector<std::unique_ptr<nettest::FakeGame>> games;
  std::vector<std::unique_ptr<MPClientLink>> clients;
  auto pollAll = [&] {
    link.Poll();
    for (auto& c : clients) c->Poll();
  };
  auto until = [&](auto done) {
    const int64_t end = platform::MonotonicTicks() + 10'000'000'000;
    while (!done() && platform::MonotonicTicks() < end) {
      pollAll();
      platform::SleepMilliseconds(1);
    }
    return done();
  };
  for (int i = 0; i < 4; ++i) {
    games.push_back(std::make_unique<nettest::FakeGame>());
    clients.push_back(std::make_unique<MPClientLink>("127.0.0.1", link.GetPort(), games.back().get()));
    if (i < 3) Check(until([&] { return link.GetClientCount() == i + 1; }), "a client is admitted");
  }
  Check(until([&] { return games[3]->Saw("lost"); }), "the fourth client is refused");
  Check(games[3]->events.size() >= 3 && games[3]->events[1] == "data ID_MULTIPLAYER_GAMEFULL" &&
            games[3]->events.back() == "lost",
        "the refusal ID_MULTIPLAYER_GAMEFULL arrives before the close");
  Check(link.GetClientCount() == 3, "three clients stay admitted");
  // Batches both ways.
  for (int slot = 0; slot < 3; ++slot) {
    MemoryArchive down;
    nettest::FakeGame::WriteText(down, "hello");
    Check(link.SendToClient(slot, down), "the host sends to a slot");
    MemoryArchive up;
    nettest::FakeGame::WriteText(up, ("from " + std::to_string(slot)).c_str());
    clients[slot]->SendToServer(up);
  }
  Check(until([&] {
          for (int i = 0; i < 3; ++i)
            if (!games[i]->Saw("data hello")) return false;
          return host.events.size() >= 6;
        }),
        "batches travel both ways, compressed from the host");
  // A running match refuses with GAMEBUSY.
  host.mode = 3;
  games.push_back(std::make_unique<nettest::FakeGame>());
  clients.push_back(std::make_unique<MPClientLink>("127.0.0.1", link.GetPort(), games.back().get()));
  Check(until([&] { return games[4]->Saw("lost"); }), "a client during the match is refused");
  Check(games[4]->Saw("data ID_MULTIPLAYER_GAMEBUSY"), "the refusal ID_MULTIPLAYER_GAMEBUSY arrives");
  clients.clear();
  Check(until([&] { return link.GetClientCount() == 0; }), "leaving clients are counted off");
  std::printf("links: 3 admitted, GAMEFULL and GAMEBUSY refused before the close\n");
}

// --- peer to peer ------------------------------------------------------------

void MeshScenario() {
  nettest::Mesh mesh(3);
  Check(mesh.port > 0, "a free port for the mesh");
  Check(mesh.Form(), "a host and three clients form the mesh");
  for (int i = 0; i < 3; ++i)
    Check(nettest::Mesh::Established(*mesh.clientPeers[i]) == 3, "every client holds the host and two peers");
  // A 2,500-byte block along the chain.
  std::vector<uint8_t> block(2500);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 31 + 7);
  Check(mesh.host.BeginTransferOnChannel(block.data(), static_cast<int>(block.size()), 2, 5), "a transfer begins");
  Check(mesh.RunUntil(
            [&] {
              for (auto& app : mesh.clientApps)
                if (app->delivered.empty()) return false;
              return true;
            },
            10000),
        "every client receives the block");
  Check(mesh.host.GetTransferResult() == 0, "the host learns that the block is complete");
  for (auto& app : mesh.clientApps)
    Check(app->delivered.back().bytes == block && app->delivered.back().channel == 2 && app->delivered.back().type == 5,
          "the block arrives whole on its channel");
  mesh.host.EndTransfer();
  // A level confirmed by every member.
  mesh.host.AdvanceLevel();
  Check(mesh.RunUntil([&] { return mesh.host.AllAtLevel(); }), "every member confirms the level");
  // A leaver.
  mesh.clientPeers[2]->Leave();
  Check(mesh.RunUntil([&] {
    return !mesh.hostApp->left.empty() && !mesh.clientApps[0]->left.empty() && !mesh.clientApps[1]->left.empty();
  }),
        "the host and the others report the leaver");
  std::printf("mesh: 3 clients, a 2500-byte transfer relayed to all, level 1 confirmed, a leaver reported\n");
}

void TransportExchange() {
  TcpServer* server = CreateTcpServer();
  nettest::ServerRecorder serverSide;
  Check(server->Start(0, &serverSide, true, 0), "the server starts");
  std::vector<TcpClient*> clients;
  std::vector<std::unique_ptr<nettest::ClientRecorder>> recorders;
  for (int i = 0; i < 3; ++i) {
    recorders.push_back(std::make_unique<nettest::ClientRecorder>());
    clients.push_back(CreateTcpClient());
    clients.back()->Connect("127.0.0.1", server->GetPort(), recorders.back().get(), true, 0);
  }
  Check(nettest::PollUntil(server, clients, [&] { return serverSide.accepted.size() == 3; }), "three clients connect");
  for (int k = 0; k < 50; ++k)
    for (int i = 0; i < 3; ++i) {
      BitMessage m = nettest::MessageOf(1 + k, static_cast<uint8_t>(i));
      clients[i]->Send(&m);
      serverSide.accepted[i]->Send(&m);
    }
  Check(nettest::PollUntil(server, clients,
                           [&] {
                             for (int i = 0; i < 3; ++i)
                               if (recorders[i]->received.size() != 50 || serverSide.Of(i).received.size() != 50)
                                 return false;
                             for (int i = 0; i < 3; ++i)
                               if (clients[i]->GetRoundTrip() <= 0.0f) return false;
                             return true;
                           }),
        "fifty frames each way and a round trip on every connection");
  bool ordered = true;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 50; ++k)
      ordered = ordered && recorders[i]->received[k].sequence == static_cast<uint32_t>(k) &&
                serverSide.Of(i).received[k].sequence == static_cast<uint32_t>(k);
  Check(ordered, "sequences count up on every connection and direction");
  std::printf("transport: 3 clients, 50 frames each way, round trip %.6f s\n", clients[0]->GetRoundTrip());
  for (TcpClient* c : clients) {
    c->Disconnect();
    ReleaseTcpClient(c);
  }
  server->Stop();
  ReleaseTcpServer(server);
}

void CheckPoolsAndThreads() {
  Check(TcpIoThread::GetRunningCount() == 0, "every I/O thread has ended");
  for (int i = 0; i < LockedPoolBase::GetPoolCount(); ++i) {
    LockedPoolBase* pool = LockedPoolBase::GetPool(i);
    if (pool->GetInUseCount() != 0) {
      std::fprintf(stderr, "pool %s: %d elements still handed out\n", pool->GetName(), pool->GetInUseCount());
      Check(false, "every pool is back to its free count");
    }
  }
  BlockPool* blocks = BlockPool::GetInstance();
  if (blocks->GetInUseCount() != 0) {
    std::fprintf(stderr, "blocks: %d still handed out\n", blocks->GetInUseCount());
    Check(false, "every block is back in the block pool");
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0.0;
  long rounds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atol(argv[i + 1]);
  }
  if (seconds > 0.0 && rounds == 0) rounds = 1L << 30;
  if (rounds > 0 && seconds == 0.0) seconds = 1e9;
  Net::Initialize();
  {
    NetHuffmanCoder coder;
    TransportExchange();
    LinkScenario();
    MeshScenario();
    if (rounds > 0) TransportScenario(seconds, rounds);
  }
  Net::Shutdown();
  CheckPoolsAndThreads();
  if (gFailures != 0) {
    std::fprintf(stderr, "%d checks failed\n", gFailures);
    return 1;
  }
  std::printf("all checks passed\n");
  return 0;
}
