/*
 * Runs a complete peer-to-peer session inside one test process. Mesh picks a port, creates the
 * applications and peers, and moves them all forward in Step; nothing progresses unless a test
 * calls Step, directly or through RunUntil or Form. The peers call back into HostApp and
 * ClientApp, which append what they hear to public fields and take their answers from other public
 * fields, so a test sets the answers beforehand and reads the records afterwards. Listen has to
 * come before Join, and Form does both in that order.
 */
#pragma once
// Applications of the peer-to-peer layer for tests and the loopback driver:
// a host and clients that record what the peers tell them, and a mesh of one
// host (127.0.0.1) and clients (127.0.0.2, ...) on one free port, each peer
// on its own loopback address, driven on the network clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "baselib/threads/timermanager.h"
#include "net/gamep2pclientpeer.h"
#include "net/gamep2pconnection.h"
#include "net/gamep2phostpeer.h"
#include "net/gamep2plink.h"
#include "net/network.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace nettest {

// A port free for TCP on 127.0.0.1 to 127.0.0.(count); 0 when none was found.
inline int FreeMeshPort(int count) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int probe = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketBind(probe, platform::SocketAddress{0x7F000001, 0});
    platform::SocketAddress bound;
    platform::SocketLocalAddress(probe, bound);
    // The probe must be closed before the loop, whose first round binds the same address and port
    // again.
    platform::SocketClose(probe);
    bool free = bound.port != 0;
    for (int i = 0; i < count && free; ++i) {
      const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
      free = platform::SocketBind(fd, platform::SocketAddress{0x7F000001u + static_cast<uint32_t>(i), bound.port});
      platform::SocketClose(fd);
    }
    if (free) return bound.port;
  }
  return 0;
}

struct Delivered {
  std::vector<uint8_t> bytes;
  int channel = 0;
  int type = 0;
  // Id of the link the message came over, or -1 when it came without one.
  int fromId = -1;
};

class HostApp : public GameP2PHostApplication {
 public:
  explicit HostApp(int port) : port(port) {}

  // The message is recorded before the answer is given, so refused messages appear in delivered
  // too. The link must be set here; ClientApp also takes messages without one.
  bool DeliverMessage(const GameP2PMessage& message) override {
    delivered.push_back({std::vector<uint8_t>(message.data, message.data + message.size), message.channel, message.type,
                         message.link->GetId()});
    return acceptMessages;
  }
  void OnStarted() override { ++started; }
  void OnStopped() override { ++stopped; }
  int GetPort() override { return port; }
  // Both applications start with the same seed and salt. A test changes them on one side to make
  // the two differ.
  void GetChallengeKey(uint32_t& s, uint32_t& t) override {
    s = seed;
    t = salt;
  }
  // The caller takes over the new link; no pointer to it is kept here.
  GameP2PLink* NewLink() override { return new GameP2PLink(); }
  void OnUpdate() override {}
  // Keeps the latest join data even when it is refused. From a ClientApp it is the name, such as
  // "client1".
  bool CheckJoinData(const uint8_t* bytes, int size) override {
    lastJoinData.assign(bytes, bytes + size);
    return acceptJoinData;
  }
  // Hands out a pointer into acceptData, so the string must not change while the caller still uses
  // the bytes. The size leaves out the terminating zero: 7 for "welcome".
  void GetAcceptData(const uint8_t*& bytes, int& size) override {
    bytes = reinterpret_cast<const uint8_t*>(acceptData.data());
    size = static_cast<int>(acceptData.size());
  }
  void GetHostDescription(const uint8_t*& bytes, int& size) override {
    bytes = reinterpret_cast<const uint8_t*>(description.data());
    size = static_cast<int>(description.size());
  }
  // Nothing to free, since the description belongs to this object.
  void ReleaseHostDescription(const uint8_t*, int) override {}
  // The reason is filled in even when the client is accepted.
  bool AcceptClient(const uint8_t*, int, GameP2PLink*, std::u16string& reason) override {
    reason = refusal;
    return acceptClients;
  }
  void OnClientJoined(GameP2PLink* link) override { joined.push_back(link->GetId()); }
  void OnClientFailed(GameP2PLink* link) override { failed.push_back(link->GetId()); }
  void OnClientLeft(GameP2PLink* link) override { left.push_back(link->GetId()); }

  int port;
  uint32_t seed = 0x1234;
  uint32_t salt = 0x5678;
  bool acceptJoinData = true;
  bool acceptClients = true;
  bool acceptMessages = true;
  std::u16string refusal = u"full";
  std::string acceptData = "welcome";
  std::string description = "host";
  std::vector<uint8_t> lastJoinData;
  std::vector<Delivered> delivered;
  // Ids are stored instead of link pointers, so the records stay readable after a link is gone.
  std::vector<int> joined, failed, left;
  int started = 0, stopped = 0;
};

class ClientApp : public GameP2PClientApplication {
 public:
  ClientApp(int port, std::string name) : port(port), name(std::move(name)) {}

  bool DeliverMessage(const GameP2PMessage& message) override {
    delivered.push_back({std::vector<uint8_t>(message.data, message.data + message.size), message.channel, message.type,
                         message.link != nullptr ? message.link->GetId() : -1});
    return true;
  }
  void OnStarted() override { ++started; }
  void OnStopped() override { ++stopped; }
  void OnConnectedToHost(GameP2PLink*) override { ++connectedToHost; }
  int GetPort() override { return port; }
  void GetChallengeKey(uint32_t& s, uint32_t& t) override {
    s = seed;
    t = salt;
  }
  GameP2PLink* NewLink() override { return new GameP2PLink(); }
  void OnUpdate() override {}
  // The name serves as join data for the host and as description for the other peers, so a test
  // can tell from the bytes which client sent them.
  void GetJoinData(const uint8_t*& bytes, int& size) override {
    bytes = reinterpret_cast<const uint8_t*>(name.data());
    size = static_cast<int>(name.size());
  }
  void ReleaseJoinData(const uint8_t*, int) override {}
  void OnAccepted(const uint8_t* bytes, int size) override { acceptData.assign(bytes, bytes + size); }
  void GetPeerDescription(const uint8_t*& bytes, int& size) override {
    bytes = reinterpret_cast<const uint8_t*>(name.data());
    size = static_cast<int>(name.size());
  }
  void ReleasePeerDescription(const uint8_t*, int) override {}
  void OnPeerDescription(const uint8_t* bytes, int size, GameP2PLink*) override {
    descriptions.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  }
  void OnRejected(const std::u16string& reason) override { rejected.push_back(reason); }
  void OnPeerConnected(GameP2PLink* link) override { peers.push_back(link->GetId()); }
  void OnPeerLeft(GameP2PLink* link) override { left.push_back(link->GetId()); }
  void OnPeerFailed(GameP2PLink* link) override { failed.push_back(link->GetId()); }
  void OnTransferStarted(int size, int channel, int type) override { starts.push_back({size, channel, type}); }
  // Control transfers have no channel and are stored with -1, which tells them apart in the shared
  // list.
  void OnControlTransferStarted(int size, int type) override { starts.push_back({size, -1, type}); }
  // Keeps just the amount received so far, one entry per call.
  void OnTransferProgress(int, int, int received, int) override { progress.push_back(received); }
  void OnTransferDone(int, int, int size) override { done.push_back(size); }
  void OnTransferAborted(int channelCode, int) override { aborted.push_back(channelCode); }

  int port;
  std::string name;
  uint32_t seed = 0x1234;
  uint32_t salt = 0x5678;
  std::vector<uint8_t> acceptData;
  std::vector<std::string> descriptions;
  std::vector<std::u16string> rejected;
  std::vector<Delivered> delivered;
  std::vector<int> peers, left, failed;
  struct Start {
    int size, channel, type;
  };
  std::vector<Start> starts;
  std::vector<int> progress, done, aborted;
  int started = 0, stopped = 0, connectedToHost = 0;
};

// A host peer and client peers, each on its own loopback address. The
// network must be started (Net::Initialize) for its clock.
class Mesh {
 public:
  // Without a given port, one is sought that is free on clients + 1 addresses, the extra one being
  // the host's. Nothing is started yet: that is left to Listen and Join.
  explicit Mesh(int clients, int port = 0) {
    this->port = port != 0 ? port : FreeMeshPort(clients + 1);
    hostApp = std::make_unique<HostApp>(this->port);
    for (int i = 0; i < clients; ++i) {
      clientApps.push_back(std::make_unique<ClientApp>(this->port, "client" + std::to_string(i + 1)));
      clientPeers.push_back(std::make_unique<GameP2PClientPeer>());
    }
  }
  ~Mesh() {
    // Members are destroyed in reverse order of declaration, so the applications go before the
    // peers that hold pointers to them. Leaving here ends the sessions while both still exist.
    for (auto& peer : clientPeers) peer->Leave();
    host.Leave();
    cvar::net_localip().SetString("127.0.0.1");
  }

  // Member 0 is the host and client i is member i + 1, so client 1 gets 127.0.0.3. The addresses
  // match those FreeMeshPort tries.
  static std::string AddressOf(int member) { return "127.0.0." + std::to_string(member + 1); }

  void Listen() {
    // All peers share this one variable, so it has to be set anew right before a peer starts.
    cvar::net_localip().SetString(AddressOf(0).c_str());
    host.Start();
    host.Listen(hostApp.get());
  }
  void Join(int client) {
    cvar::net_localip().SetString(AddressOf(client + 1).c_str());
    clientPeers[client]->Start();
    clientPeers[client]->Connect(clientApps[client].get(), NetAddress(AddressOf(0).c_str()));
  }

  // One round: the clock, the host, every client. With a simulated clock,
  // each round moves it on by stepSeconds.
  void Step() {
    // The clock moves before the timers tick and the timers before the peers, so that the peers
    // work with this round's time.
    if (clock != nullptr) clock->AdvanceSeconds(stepSeconds);
    if (TimerManager* timers = TimerManager::GetInstance()) timers->Tick();
    host.Update();
    for (auto& peer : clientPeers) peer->Update();
  }
  // Steps until done() holds; false after the limit of real time.
  bool RunUntil(const std::function<bool()>& done, int limitMs = 5000) {
    const int64_t end = platform::MonotonicTicks() + int64_t{limitMs} * 1000000;
    // The condition is tested before the limit and before the first step, so one that already
    // holds succeeds without a step.
    while (!done()) {
      if (platform::MonotonicTicks() > end) return false;
      Step();
      platform::SleepMilliseconds(1);
    }
    return true;
  }
  // Connections that are established but already closing don't count.
  static int Established(const GameP2PPeer& peer) {
    int count = 0;
    for (int i = 0; i < peer.GetConnectionCount(); ++i)
      if (peer.GetConnection(i)->IsEstablished() && !peer.GetConnection(i)->IsClosing()) ++count;
    return count;
  }
  // The first count clients and the host are connected with each other.
  bool Complete(size_t count) const {
    // In a full mesh a client is linked to the host and to the other clients: with 3 clients that
    // makes 3 connections for each of them, and 3 for the host.
    for (size_t k = 0; k < count; ++k)
      if (!clientPeers[k]->IsComplete() || Established(*clientPeers[k]) != static_cast<int>(count)) return false;
    // The joined list never shrinks, so it may hold more entries than there are clients now; hence
    // at least count.
    return Established(host) == static_cast<int>(count) && hostApp->joined.size() >= count;
  }
  // Joins every client in turn, each once the one before is complete.
  bool Form() {
    Listen();
    for (size_t i = 0; i < clientPeers.size(); ++i) {
      Join(static_cast<int>(i));
      // Client i has to complete the mesh of i + 1 clients before the next one joins. On a timeout
      // the remaining clients are not joined.
      if (!RunUntil([&] { return Complete(i + 1); })) return false;
    }
    return true;
  }

  int port = 0;
  // Not owned, and null for real time. Step just advances it; the test installs it with
  // platform::SetTimeSource.
  platform::ManualTimeSource* clock = nullptr;
  double stepSeconds = 0.01;
  GameP2PHostPeer host;
  std::unique_ptr<HostApp> hostApp;
  std::vector<std::unique_ptr<GameP2PClientPeer>> clientPeers;
  std::vector<std::unique_ptr<ClientApp>> clientApps;
};

}  // namespace nettest
