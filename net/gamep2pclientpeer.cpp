/*
 * Runs one client's side of the mesh. Connect opens a listening socket and the connection to the
 * host, and Update then drives the connections, incoming sockets, messages and application in
 * turn. Announced members wait in mExpectedPeers until OnMemberJoined dials out or AcceptPeers
 * takes their socket; either way the entry is used up. A transfer arrives as start, chunks and
 * result, is buffered here and is passed on to a successor. Losing the host or calling Leave
 * during an update only sets a flag, and Update detaches at its end, so its later steps still find
 * their state.
 */
#include "net/gamep2pclientpeer.h"

#include <new>

#include "baselib/console/console.h"
#include "net/gamep2pclientconnection.h"
#include "net/gamep2plink.h"

namespace {

// The cast is unchecked; it relies on CreateConnection building this peer's connections as
// GameP2PClientConnection.
GameP2PClientConnection* ClientConnection(GameP2PConnection* connection) {
  return static_cast<GameP2PClientConnection*>(connection);
}

}  // namespace

GameP2PClientPeer::GameP2PClientPeer() = default;

// A running transfer holds a count on its successor, which has to be given back here.
GameP2PClientPeer::~GameP2PClientPeer() { EndTransfer(); }

bool GameP2PClientPeer::Start() {
  GameP2PPeer::Start();
  mClientStarted = true;
  return true;
}

void GameP2PClientPeer::Stop() {
  if (IsAttached()) Leave();
  GameP2PPeer::Stop();
  mClientStarted = false;
}

GameP2PConnection* GameP2PClientPeer::CreateConnection(GameP2PLink* link) {
  return new (std::nothrow) GameP2PClientConnection(this, link);
}

// The level comes from the host connection alone, so without one it is 0.
int GameP2PClientPeer::GetLevel() const { return mHostConnection != nullptr ? mHostConnection->GetLevel() : 0; }

bool GameP2PClientPeer::OpenOutgoing(GameP2PLink* link, const NetAddress& to) {
  NetSocket& socket = link->GetSocket();
  if (!socket.Create(NetSocket::kTcp)) return false;
  // Bound to the own address, so that the others see this member's address.
  NetAddress own = mLocalAddress;
  // Port 0 lets the system pick a free port. The accepting side therefore sees an arbitrary source
  // port, which is why AcceptPeers compares addresses without it.
  own.SetPort(0);
  socket.Bind(own);
  // Set before Connect, so that the attempt does not stall the caller; bytes queued meanwhile wait
  // until SendStep finds the socket writable.
  socket.SetBlocking(false);
  return socket.Connect(to, false, 10);
}

// Returns false only for a null application. A missing link or a socket that cannot be opened
// still gives true: the peer is then attached, and IsConnected stays false.
bool GameP2PClientPeer::Connect(GameP2PClientApplication* application, const NetAddress& host) {
  if (application == nullptr) return false;
  // An earlier membership ends first, with OnStopped going to the old application before
  // mApplication is replaced.
  if (IsAttached()) Detach();
  mOwnId = -1;
  EndTransfer();
  mExpectedPeers.clear();
  mHostLost = false;
  mLeavePending = false;
  mApplication = application;
  TakeLocalAddress();
  NetAddress listen = mLocalAddress;
  listen.SetPort(static_cast<uint16_t>(application->GetPort()));
  // Listening starts before the host is contacted, so the port is open by the time announced
  // members try to connect.
  if (mListenSocket.Create(NetSocket::kTcp)) {
    mListenSocket.SetReuseAddress(true);
    if (mListenSocket.Bind(listen) && mListenSocket.Listen()) mListenSocket.SetBlocking(false);
  }
  GameP2PLink* link = application->NewLink();
  if (link == nullptr) {
    application->OnStarted();
    return true;
  }
  link->GetAddress().Assign(host);
  link->GetAddress().SetPort(static_cast<uint16_t>(application->GetPort()));
  // The host's link has id 0.
  link->SetId(0);
  NetAddress target = link->GetAddress();
  GameP2PConnection* connection = AddConnection(link);
  if (connection != nullptr) {
    mHostConnection = ClientConnection(connection);
    mHostConnection->SetHostConnection(true);
    // A failed open is only flagged on the connection here; nothing is torn down inside Connect.
    if (!OpenOutgoing(link, target)) mHostConnection->Fail(GameP2PConnection::kFailSocket);
    mHostConnection->SetState(kChallenged);
  }
  application->OnStarted();
  return true;
}

// Ends the membership, and does nothing when there is none. OnStopped comes first, while the
// connections and mApplication still exist for the callback to look at; mApplication is cleared
// last because IsAttached depends on it.
void GameP2PClientPeer::Detach() {
  if (mApplication == nullptr) return;
  mApplication->OnStopped();
  EndTransfer();
  mListenSocket.Close();
  DisconnectAll();
  mHostConnection = nullptr;
  mOwnId = -1;
  mExpectedPeers.clear();
  mApplication = nullptr;
}

// Application callbacks run inside Update may call this. Detaching there would clear mApplication
// and the connections under the running step, so the request is kept until Update has finished.
void GameP2PClientPeer::Leave() {
  if (mUpdating) {
    mLeavePending = true;
    return;
  }
  Detach();
}

// The transfer ends first to release its successor, and mHostConnection is cleared because the
// base class drops the connection it points to.
void GameP2PClientPeer::DisconnectAll() {
  EndTransfer();
  GameP2PPeer::DisconnectAll();
  mHostConnection = nullptr;
}

bool GameP2PClientPeer::IsConnected() const {
  return IsAttached() && mHostConnection != nullptr && mHostConnection->IsEstablished() &&
         !mHostConnection->IsClosing();
}

bool GameP2PClientPeer::IsComplete() const { return IsConnected() && mExpectedPeers.empty(); }

bool GameP2PClientPeer::IsHostLink(const GameP2PLink* link) const {
  return mHostConnection != nullptr && link != nullptr && mHostConnection->GetLink() == link;
}

void GameP2PClientPeer::BroadcastLevel() {
  uint8_t payload[4];
  WriteI32(GetLevel(), payload);
  BroadcastControl(payload, sizeof payload, kLevel, nullptr);
}

void GameP2PClientPeer::OnHostLost() { mHostLost = true; }

// The host's failure ends the whole membership through mHostLost, while another member's failure
// costs only that connection.
void GameP2PClientPeer::OnConnectionFailed(int index) {
  GameP2PConnection* connection = GetConnection(index);
  if (connection == nullptr) return;
  if (connection == mHostConnection) {
    connection->Close();
    mHostLost = true;
    return;
  }
  // The host learns that this member could not keep the connection.
  if (mHostConnection != nullptr && mHostConnection->IsEstablished()) {
    uint8_t record[kAddressRecordBytes];
    const NetAddress& address = connection->GetLink()->GetAddress();
    WriteAddressRecord(address, address.GetPort(), record);
    mHostConnection->SendControl(record, sizeof record, kPeerFailed);
  }
  // The link belongs to the connection, so the application is told before Close.
  if (mApplication != nullptr) mApplication->OnPeerFailed(connection->GetLink());
  connection->Close();
}

// An address is listed once: a repeated announcement only updates the id, so one member cannot
// keep IsComplete false with a second entry.
void GameP2PClientPeer::AddExpectedPeer(const NetAddress& address, int id) {
  for (ExpectedPeer& peer : mExpectedPeers)
    if (peer.address == address) {
      peer.id = id;
      return;
    }
  mExpectedPeers.push_back(ExpectedPeer{address, id});
}

// The host says an announced member is ready, and this side dials it. There is no challenge
// between members: the connection counts as accepted at once, sends its description and goes
// straight to kAcceptedWaiting.
void GameP2PClientPeer::OnMemberJoined(const NetAddress& address) {
  size_t found = mExpectedPeers.size();
  for (size_t i = 0; i < mExpectedPeers.size(); ++i)
    if (mExpectedPeers[i].address == address) found = i;
  if (found == mExpectedPeers.size()) {
    LogPrintf("?GameP2P: the host named %s as a new member, which it never announced; ignored", address.ToString());
    return;
  }
  const int id = mExpectedPeers[found].id;
  // The id was copied out first, since erasing invalidates the entry. The entry is gone even if
  // the steps below fail, so the member no longer counts as missing.
  mExpectedPeers.erase(mExpectedPeers.begin() + static_cast<long>(found));
  GameP2PLink* link = mApplication->NewLink();
  if (link == nullptr) return;
  link->GetAddress().Assign(address);
  link->SetId(id);
  GameP2PConnection* connection = AddConnection(link);
  if (connection == nullptr) return;
  connection->OnAccepted();
  if (!OpenOutgoing(link, address)) {
    connection->Fail(GameP2PConnection::kFailSocket);
    return;
  }
  // The socket may still be connecting; the description stays in the send queue until it can be
  // written.
  ClientConnection(connection)->SendDescription();
  ClientConnection(connection)->SetState(kAcceptedWaiting);
}

void GameP2PClientPeer::OnMemberLeft(const NetAddress& address) {
  // By the address bytes: the port the host saw is not the one seen here.
  const int index = FindConnectionByIP(address);
  GameP2PConnection* connection = GetConnection(index);
  // The host connection is never closed from here, even if the address matches it.
  if (connection == nullptr || connection == mHostConnection || connection->IsClosing()) return;
  if (mApplication != nullptr) mApplication->OnPeerLeft(connection->GetLink());
  connection->Close();
}

// The other direction of OnMemberJoined: takes the waiting sockets of announced members and drops
// those of unknown addresses. Poll(0) does not wait, so the loop ends once no connection is
// pending.
void GameP2PClientPeer::AcceptPeers() {
  if (!mListenSocket.IsValid()) return;
  while (IsAttached() && (mListenSocket.Poll(0) & NetSocket::kReadable)) {
    GameP2PLink* link = mApplication->NewLink();
    if (link == nullptr) return;
    if (!mListenSocket.Accept(link->GetSocket(), link->GetAddress())) {
      // No connection owns the link yet, so it is deleted here; after AddConnection that is no
      // longer this method's task.
      delete link;
      continue;
    }
    link->GetSocket().SetBlocking(false);
    size_t found = mExpectedPeers.size();
    for (size_t i = 0; i < mExpectedPeers.size(); ++i)
      if (mExpectedPeers[i].address.SameIP(link->GetAddress())) found = i;
    if (found == mExpectedPeers.size()) {
      LogPrintf("!connection attempt from %s rejected", link->GetAddress().ToStringNoPort());
      delete link;
      continue;
    }
    link->SetId(mExpectedPeers[found].id);
    mExpectedPeers.erase(mExpectedPeers.begin() + static_cast<long>(found));
    GameP2PConnection* connection = AddConnection(link);
    if (connection == nullptr) continue;
    connection->OnAccepted();
    ClientConnection(connection)->SendDescription();
    ClientConnection(connection)->SetState(kAcceptedWaiting);
  }
}

bool GameP2PClientPeer::DeliverApplication(const GameP2PMessage& message) {
  return mApplication != nullptr && mApplication->DeliverMessage(message);
}

// One pass of the peer. Once the host is lost the remaining steps are skipped, and the flags are
// acted on only after mUpdating is false again.
void GameP2PClientPeer::Update() {
  if (!IsAttached()) return;
  mUpdating = true;
  UpdateConnections();
  if (!mHostLost) AcceptPeers();
  if (!mHostLost) DeliverMessages();
  if (mApplication != nullptr && !mHostLost) mApplication->OnUpdate();
  mUpdating = false;
  if (mHostLost || mLeavePending) {
    // The host connection failed or closed: the membership ends.
    mHostLost = false;
    mLeavePending = false;
    Detach();
  }
}

// Puts the transfer fields back to idle; calling it twice is harmless. The successor pointer is
// cleared before Release, so the member never refers to a connection whose count has been given
// back.
void GameP2PClientPeer::EndTransfer() {
  mTransferActive = false;
  mTransferId = mTransferSize = mTransferChannelCode = mTransferType = -1;
  mTransferBuffer.Clear();
  if (mTransferSuccessor != nullptr) {
    GameP2PConnection* successor = mTransferSuccessor;
    mTransferSuccessor = nullptr;
    successor->Release();
  }
}

void GameP2PClientPeer::OnTransferStart(int id, int size, int channelCode, int type) {
  // While transfer 7 is active, a start for 7 or 6 is ignored and one for 8 replaces it. With none
  // active, any id is taken.
  if (mTransferActive && mTransferId >= id) return;  // an older transfer
  EndTransfer();
  mTransferActive = true;
  mTransferId = id;
  mTransferSize = size;
  mTransferChannelCode = channelCode;
  mTransferType = type;
  mTransferSuccessor = ChainSuccessor();
  if (mTransferSuccessor != nullptr) {
    // The count keeps the successor alive for the whole transfer, even if its connection closes
    // meanwhile.
    mTransferSuccessor->AddRef();
    uint8_t payload[16];
    WriteI32(id, payload);
    WriteI32(size, payload + 4);
    WriteI32(channelCode, payload + 8);
    WriteI32(type, payload + 12);
    // The start is passed on before any chunk, since a receiver ignores chunks of an id it has not
    // seen started.
    mTransferSuccessor->SendControl(payload, sizeof payload, kTransferStart);
  }
  if (channelCode > 0)
    mApplication->OnTransferStarted(size, channelCode - 1, type);
  else
    mApplication->OnControlTransferStarted(size, type);
}

// Expects at least the 4 id bytes in the payload; the rest is data. Chunks of another transfer are
// skipped and still return true; false means only that the data would exceed the announced size.
bool GameP2PClientPeer::OnTransferChunk(GameP2PConnection*, const uint8_t* payload, int size) {
  const int id = ReadI32(payload);
  if (!mTransferActive || id != mTransferId) return true;
  const int chunk = size - 4;
  // With 9000 of 10000 bytes held, a chunk of 1000 completes the block and one of 2000 is refused
  // before anything is appended.
  if (mTransferBuffer.GetCount() + chunk > mTransferSize) {
    LogPrintf("?GameP2P: transfer %d goes past its %d bytes", id, mTransferSize);
    return false;
  }
  mTransferBuffer.Append(payload + 4, chunk);
  mApplication->OnTransferProgress(mTransferChannelCode, mTransferType, mTransferBuffer.GetCount(), mTransferSize);
  if (mTransferSuccessor != nullptr) {
    // A broken successor does not stop this peer from collecting its own copy.
    if (mTransferSuccessor->IsClosing() || mTransferSuccessor->IsFailed()) return true;
    mTransferSuccessor->SendControl(payload, size, kTransferChunk);
  } else if (mTransferBuffer.GetCount() == mTransferSize && mHostConnection != nullptr) {
    uint8_t done[4];
    WriteI32(id, done);
    mHostConnection->SendControl(done, sizeof done, kTransferComplete);
  }
  return true;
}

void GameP2PClientPeer::OnTransferResult(int id, int result) {
  if (!mTransferActive || id != mTransferId) return;
  const int channelCode = mTransferChannelCode;
  const int type = mTransferType;
  const int size = mTransferSize;
  // The transfer ends first: what the block sets off may start another.
  ByteQueue block;
  // Result 0 means success. The bytes must be copied before EndTransfer, which clears the buffer.
  if (result == 0) block.Append(mTransferBuffer.Linearize(), mTransferBuffer.GetCount());
  EndTransfer();
  if (result != 0) {
    mApplication->OnTransferAborted(channelCode, type);
    return;
  }
  mApplication->OnTransferDone(channelCode, type, size);
  // The callback may have disconnected this peer, which clears mHostConnection, and then there is
  // no sender to put in the message.
  if (mHostConnection == nullptr) return;
  GameP2PMessage message;
  message.data = block.Linearize();
  message.size = block.GetCount();
  message.type = type;
  message.connection = mHostConnection;
  message.link = mHostConnection->GetLink();
  // The block is handled as if the host had sent it as one message: code 3 goes to application
  // channel 2, and code 0 to the host connection's own protocol.
  if (channelCode > 0) {
    message.channel = channelCode - 1;
    mApplication->DeliverMessage(message);
  } else {
    message.channel = 0;
    mHostConnection->HandleControlMessage(message);
  }
}
