// The peer-to-peer reader with the control and transfer handlers of a host's
// and a client's connection, on any bytes from the other side. The first
// bytes choose the side, the connection's state and whether it is accepted;
// the rest arrives as received.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/registrations/gameregistrations.h"
#include "net/gamep2pclientconnection.h"
#include "net/gamep2pclientpeer.h"
#include "net/gamep2phostconnection.h"
#include "net/gamep2phostpeer.h"
#include "net/gamep2plink.h"
#include "net/network.h"
#include "platform/socket.h"
#include "tests/net/p2pfixture.h"

namespace {

// The other ends of the links' socket pairs: kept open while an input runs,
// so that what the handlers send is taken (and never read).
int sOtherEnd = -1;

void PairSocket(NetSocket& socket) {
  int fds[2];
  if (!platform::SocketPair(fds)) return;
  socket.Adopt(fds[0], NetSocket::kTcp);
  socket.SetBlocking(false);
  platform::SocketClose(sOtherEnd);
  sOtherEnd = fds[1];
}

GameP2PLink* PairLink(int id) {
  auto* link = new GameP2PLink();
  PairSocket(link->GetSocket());
  link->GetAddress().FromString("127.0.0.2:4000");
  link->SetId(id);
  return link;
}

// Delivers what the connection has read, as the peers do.
template <class Peer, class App>
void Deliver(GameP2PConnection* connection, App& app) {
  GameP2PMessage message;
  for (int i = 0; i < 10000 && connection->GetMessage(message); ++i) {
    if (message.channel == 0) {
      connection->HandleControlMessage(message);
    } else {
      message.channel -= 1;
      app.DeliverMessage(message);
    }
  }
}

struct World {
  World() {
    Net::Initialize();
    cvar::net_localip().SetString("127.0.0.1");
    host.Start();
    host.Listen(&hostApp);
    client.Start();
  }
  nettest::HostApp hostApp{0};
  nettest::ClientApp clientApp{0, "fuzz"};
  GameP2PHostPeer host;
  GameP2PClientPeer client;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  if (size < 3 || size > 1 << 16) return 0;
  const bool hostSide = (data[0] & 1) != 0;
  const int state = data[1] % 7;
  const bool accepted = (data[2] & 1) != 0;
  const uint8_t* bytes = data + 3;
  const int count = static_cast<int>(size - 3);
  if (hostSide) {
    GameP2PConnection* connection = world->host.AddConnection(PairLink(1));
    auto* hostConnection = static_cast<GameP2PHostConnection*>(connection);
    hostConnection->SetState(state);
    if (accepted) connection->OnAccepted();
    connection->InjectReceived(bytes, count);
    Deliver<GameP2PHostPeer>(connection, world->hostApp);
    world->host.EndTransfer();
    world->host.DisconnectAll();
  } else {
    if (!world->client.IsAttached()) world->client.Connect(&world->clientApp, NetAddress("127.0.0.1"));
    GameP2PClientConnection* connection = world->client.GetHostConnection();
    if (connection == nullptr) return 0;
    PairSocket(connection->GetLink()->GetSocket());
    connection->SetState(state);
    connection->SetHostConnection((data[2] & 2) == 0);
    if (accepted) connection->OnAccepted();
    connection->InjectReceived(bytes, count);
    Deliver<GameP2PClientPeer>(connection, world->clientApp);
    world->client.Leave();
  }
  platform::SocketClose(sOtherEnd);
  sOtherEnd = -1;
  world->hostApp.delivered.clear();
  world->clientApp.delivered.clear();
  world->clientApp.progress.clear();
  return 0;
}
