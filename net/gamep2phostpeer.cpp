/*
 * Drives the hosting side of the mesh from Update, which does its work only while an application
 * is attached. Each pass updates the connections, admits waiting clients, delivers messages and
 * then calls the application. Connections call back into the peer to announce members or to report
 * a finished transfer. A transfer is handed to one connection, the head, which is held by a
 * counted reference. A head together with a result of -1 means the transfer is pending, and while
 * there is a head nobody new is admitted.
 */
#include "net/gamep2phostpeer.h"

#include <cstdio>
#include <new>

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "net/gamep2phostconnection.h"
#include "net/gamep2plink.h"

namespace {

using Peer = GameP2PPeer;

// The cast holds because CreateConnection, the source of the host's connections, makes only this
// type.
GameP2PHostConnection* HostConnection(GameP2PConnection* connection) {
  return static_cast<GameP2PHostConnection*>(connection);
}

}  // namespace

GameP2PHostPeer::GameP2PHostPeer() = default;

// The counted head goes first, as the base destructor then deletes the connections, the head among
// them.
GameP2PHostPeer::~GameP2PHostPeer() { ReleaseHead(); }

bool GameP2PHostPeer::Start() {
  GameP2PPeer::Start();
  mHostStarted = true;
  return true;
}

void GameP2PHostPeer::Stop() {
  if (IsAttached()) Leave();
  GameP2PPeer::Stop();
  mHostStarted = false;
}

GameP2PConnection* GameP2PHostPeer::CreateConnection(GameP2PLink* link) {
  return new (std::nothrow) GameP2PHostConnection(this, link);
}

bool GameP2PHostPeer::Listen(GameP2PHostApplication* application) {
  if (application == nullptr) return false;
  mApplication = application;
  mLeavePending = false;
  TakeLocalAddress();
  // The port is set on a copy, so mLocalAddress keeps port 0.
  NetAddress address = mLocalAddress;
  address.SetPort(static_cast<uint16_t>(application->GetPort()));
  // The outcome of these calls does not change the result: a host that
  // cannot listen simply admits nobody (logged by the socket).
  if (mListenSocket.Create(NetSocket::kTcp)) {
    mListenSocket.SetReuseAddress(true);
    if (mListenSocket.Bind(address) && mListenSocket.Listen()) mListenSocket.SetBlocking(false);
  }
  // Ids start above the host's own 0, because ChainSuccessor considers only larger ids.
  mNextLinkId = 1;
  mTransferCounter = 0;
  ReleaseHead();
  mTransferResult = -1;
  application->OnStarted();
  return true;
}

// The order matters: the application hears of the stop while its clients still exist, and a
// pending transfer is aborted while there are still connections to carry the result. A second call
// finds no application and does nothing.
void GameP2PHostPeer::Detach() {
  if (mApplication == nullptr) return;
  mApplication->OnStopped();
  EndTransfer();
  DisconnectAll();
  mListenSocket.Close();
  mApplication = nullptr;
}

// During Update the connection list and the application are in use, so the detach waits until
// Update ends.
void GameP2PHostPeer::Leave() {
  if (mUpdating) {
    mLeavePending = true;
    return;
  }
  Detach();
}

// The pointer is cleared before the release, so no code reached from Release sees a head about to
// lose its reference. While the reference is held, UpdateConnections keeps even a closing head in
// the list.
void GameP2PHostPeer::ReleaseHead() {
  if (mTransferHead == nullptr) return;
  GameP2PHostConnection* head = mTransferHead;
  mTransferHead = nullptr;
  head->Release();
}

// The base removes connections without looking at their reference counts, so the head must be let
// go first.
void GameP2PHostPeer::DisconnectAll() {
  ReleaseHead();
  GameP2PPeer::DisconnectAll();
}

void GameP2PHostPeer::RemoveConnection(int index) {
  GameP2PConnection* connection = GetConnection(index);
  if (connection == nullptr) return;
  // The others learn that the member has gone.
  uint8_t record[kAddressRecordBytes];
  // This refers into the link, so the record is written before the base call deletes the
  // connection.
  const NetAddress& address = connection->GetLink()->GetAddress();
  WriteAddressRecord(address, address.GetPort(), record);
  BroadcastControl(record, sizeof record, kMemberLeft, connection);
  GameP2PPeer::RemoveConnection(index);
}

// Only closes the connection; a later UpdateConnections removes it. As closing is tested there
// before failure, the application is told of the failure once.
void GameP2PHostPeer::OnConnectionFailed(int index) {
  GameP2PConnection* connection = GetConnection(index);
  if (connection == nullptr) return;
  if (mApplication != nullptr) mApplication->OnClientFailed(connection->GetLink());
  connection->Close();
}

void GameP2PHostPeer::OnConnectionRemoved(GameP2PConnection*) {
  // A member that goes while a transfer is pending breaks the chain.
  if (mTransferHead != nullptr && mTransferResult == -1) AbortTransfer();
}

// Until a member confirms the new level, PickMessage discards the application messages it sends.
void GameP2PHostPeer::AdvanceLevel() {
  ++mLevel;
  uint8_t payload[4];
  WriteI32(mLevel, payload);
  BroadcastControl(payload, sizeof payload, kLevel, nullptr);
}

void GameP2PHostPeer::DropClient(int index) {
  GameP2PConnection* connection = GetConnection(index);
  if (connection == nullptr) return;
  if (mApplication != nullptr) mApplication->OnClientLeft(connection->GetLink());
  connection->Close();
}

// Closing does not take the entry out of the list, so the indices stay valid during the loop.
void GameP2PHostPeer::DropClient(GameP2PConnection* connection) {
  for (int i = 0; i < GetConnectionCount(); ++i)
    if (GetConnection(i) == connection) DropClient(i);
}

// An unknown address gives index -1, for which GetConnection returns null.
void GameP2PHostPeer::Disconnect(const NetAddress& address) {
  if (GameP2PConnection* connection = GetConnection(FindConnection(address))) connection->Close();
}

void GameP2PHostPeer::OnPeerFailed(const NetAddress& address) {
  // The member that another could not reach: by its address bytes, as the
  // ports seen on the two connections differ.
  if (GameP2PConnection* connection = GetConnection(FindConnectionByIP(address))) {
    LogPrintf("!GameP2P: a member could not reach %s; it is dropped", address.ToStringNoPort());
    connection->Close();
  }
}

// Introduces both sides to each other. If client 3 joins while 1 and 2 are accepted, it receives
// two records, and 1 and 2 each receive one with id 3. The records carry the application's port,
// not the one in the link's address.
void GameP2PHostPeer::AnnounceMembers(GameP2PHostConnection* joining) {
  const uint16_t port = static_cast<uint16_t>(mApplication->GetPort());
  uint8_t record[kAddressRecordBytes + 4];
  for (GameP2PConnection* other : mConnections) {
    if (other == joining || !other->IsAccepted() || other->IsClosing() || other->IsFailed()) continue;
    // The new client learns of the other, the other of the new client.
    WriteAddressRecord(other->GetLink()->GetAddress(), port, record);
    WriteI32(other->GetLink()->GetId(), record + kAddressRecordBytes);
    joining->SendControl(record, sizeof record, kMember);
    WriteAddressRecord(joining->GetLink()->GetAddress(), port, record);
    WriteI32(joining->GetLink()->GetId(), record + kAddressRecordBytes);
    other->SendControl(record, sizeof record, kMember);
  }
}

void GameP2PHostPeer::OnClientEstablished(GameP2PHostConnection* connection) {
  uint8_t record[kAddressRecordBytes];
  WriteAddressRecord(connection->GetLink()->GetAddress(), static_cast<uint16_t>(mApplication->GetPort()), record);
  BroadcastControl(record, sizeof record, kMemberJoined, connection);
  mApplication->OnClientJoined(connection->GetLink());
}

void GameP2PHostPeer::AcceptClients() {
  // The chain of clients must not change under a transfer. A finished transfer blocks admission
  // too, until its head is released.
  if (mTransferHead != nullptr || !mListenSocket.IsValid()) return;
  while (mListenSocket.Poll(0) & NetSocket::kReadable) {
    GameP2PLink* link = mApplication->NewLink();
    if (link == nullptr) return;
    if (!mListenSocket.Accept(link->GetSocket(), link->GetAddress())) {
      // No connection owns the link yet, so it is deleted here.
      delete link;
      return;
    }
    link->GetSocket().SetBlocking(false);
    // Clients still in the handshake take up a place, closing ones do not. With sv_maxclients at
    // 8, a newcomer is admitted beside 7 such connections and refused beside 8.
    int members = 0;
    for (GameP2PConnection* connection : mConnections)
      if (!connection->IsClosing()) ++members;
    if (members >= cvar::sv_maxclients().GetInt()) {
      LogPrintf("?GameP2P: the connection from %s is refused: %d clients are the most (sv_maxclients)",
                link->GetAddress().ToString(), cvar::sv_maxclients().GetInt());
      delete link;
      continue;
    }
    link->SetId(mNextLinkId++);
    GameP2PConnection* connection = AddConnection(link);
    // AddConnection has already deleted the link when it returns null.
    if (connection == nullptr) return;
    HostConnection(connection)->SendChallenge();
  }
}

bool GameP2PHostPeer::DeliverApplication(const GameP2PMessage& message) {
  return mApplication != nullptr && mApplication->DeliverMessage(message);
}

void GameP2PHostPeer::Update() {
  if (!IsAttached()) return;
  mUpdating = true;
  // A closing head would otherwise stay in the list for good, since UpdateConnections skips
  // connections with references.
  if (mTransferHead != nullptr && mTransferHead->IsClosing()) ReleaseHead();
  UpdateConnections();
  AcceptClients();
  DeliverMessages();
  if (mApplication != nullptr) mApplication->OnUpdate();
  mUpdating = false;
  if (mLeavePending) {
    mLeavePending = false;
    Detach();
  }
}

// A refused call leaves a running transfer untouched, as the checks come before the abort. Channel
// code 0 means control; application channel 2 is passed as 3.
bool GameP2PHostPeer::BeginTransfer(const uint8_t* bytes, int size, int channelCode, int type) {
  if (bytes == nullptr || size <= 0 || size > kMaxTransferBytes || channelCode < 0) return false;
  GameP2PConnection* first = ChainSuccessor();
  if (first == nullptr) return false;
  // The abort needs the old head for the transfer id, so it precedes the release.
  if (mTransferHead != nullptr && mTransferResult == -1) AbortTransfer();
  ReleaseHead();
  mTransferHead = HostConnection(first);
  mTransferHead->AddRef();
  // The fresh id lets OnTransferComplete ignore a late report about an earlier transfer.
  const int id = mTransferCounter++;
  mTransferResult = -1;
  mTransferChannelCode = channelCode;
  mTransferType = type;
  mTransferHead->BeginTransfer(id, bytes, size, channelCode, type);
  return true;
}

// Releasing the head also lets AcceptClients admit newcomers again.
void GameP2PHostPeer::EndTransfer() {
  if (mTransferHead != nullptr && mTransferResult == -1) AbortTransfer();
  ReleaseHead();
  mTransferResult = -1;
}

// Tells the established members the id and result 1, four bytes each. The head is kept, so the
// result stays readable and IsTransferRunning true until EndTransfer or until the head closes.
void GameP2PHostPeer::AbortTransfer() {
  if (mTransferHead == nullptr) return;
  mTransferResult = 1;
  uint8_t payload[8];
  WriteI32(mTransferHead->GetTransferId(), payload);
  WriteI32(1, payload + 4);
  BroadcastControl(payload, sizeof payload, kTransferResult, nullptr);
  mTransferHead->ClearTransfer();
}

// Counts only for the current id while the result is pending, so a repeated report or one after an
// abort changes nothing.
void GameP2PHostPeer::OnTransferComplete(int id) {
  if (mTransferHead == nullptr || id != mTransferHead->GetTransferId() || mTransferResult != -1) return;
  mTransferResult = 0;
  uint8_t payload[8];
  WriteI32(id, payload);
  WriteI32(0, payload + 4);
  BroadcastControl(payload, sizeof payload, kTransferResult, nullptr);
  mTransferHead->ClearTransfer();
}

int GameP2PHostPeer::GetTransferSize() const {
  return mTransferHead != nullptr ? mTransferHead->GetTransferSize() : -1;
}

// Counts bytes that have left the head's queue, not bytes confirmed: of 5000 with 2000 still
// queued, 3000 are sent.
int GameP2PHostPeer::GetTransferBytesSent() const {
  if (mTransferHead == nullptr || mTransferHead->GetTransferSize() < 0) return 0;
  return mTransferHead->GetTransferSize() - mTransferHead->GetTransferQueued();
}

int GameP2PHostPeer::GetTransferPercentSent() const {
  const int size = GetTransferSize();
  if (size <= 0) return 0;
  // At the 64 MiB limit the product is about 6.7 billion, too large for 32 bits. The division
  // rounds down, so 999 of 1000 bytes give 99.
  return static_cast<int>(static_cast<int64_t>(GetTransferBytesSent()) * 100 / size);
}

float GameP2PHostPeer::GetTransferFractionSent() const {
  const int size = GetTransferSize();
  return size > 0 ? static_cast<float>(GetTransferBytesSent()) / static_cast<float>(size) : 0.0f;
}
