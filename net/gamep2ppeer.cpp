/*
 * Keeps the connection list and moves messages from it to their handlers, for host and client
 * alike. UpdateConnections lets every connection work, fails the late ones and cleans up at most
 * one. DeliverMessages then takes messages from PickMessage, giving control messages to the
 * connection and the rest to the derived peer. Closing only marks a connection; removal deletes
 * it, together with its place in the list. The byte helpers fix the layout that both ends must
 * share.
 */
#include "net/gamep2ppeer.h"

#include <new>

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "net/gamep2pconnection.h"
#include "net/gamep2plink.h"
#include "net/network.h"

GameP2PPeer::GameP2PPeer() = default;

// Deletes directly, because the overrides of a derived peer are already out of reach in a base
// destructor.
GameP2PPeer::~GameP2PPeer() {
  for (GameP2PConnection* connection : mConnections) delete connection;
  mConnections.clear();
}

bool GameP2PPeer::Start() {
  mStarted = true;
  return true;
}

void GameP2PPeer::Stop() { mStarted = false; }

GameP2PConnection* GameP2PPeer::GetConnection(int index) const {
  return index >= 0 && index < GetConnectionCount() ? mConnections[static_cast<size_t>(index)] : nullptr;
}

// Takes charge of the link in either case: on failure it is deleted here, so the caller must not
// touch it again.
GameP2PConnection* GameP2PPeer::AddConnection(GameP2PLink* link) {
  GameP2PConnection* connection = CreateConnection(link);
  if (connection == nullptr) {
    BLError error("Out of memory", 1, ".\\GameP2PPeer", 594);
    delete link;
    return nullptr;
  }
  mConnections.push_back(connection);
  return connection;
}

void GameP2PPeer::RemoveConnection(int index) {
  GameP2PConnection* connection = GetConnection(index);
  if (connection == nullptr) return;
  // The entry leaves the list before the deletion, so code run by the destructor does not meet a
  // dying connection there.
  mConnections.erase(mConnections.begin() + index);
  delete connection;
}

void GameP2PPeer::DisconnectAll() {
  // With all of them closed first, a broadcast made during the removals, such as the host's
  // kMemberLeft, skips the rest.
  for (GameP2PConnection* connection : mConnections) connection->Close();
  while (!mConnections.empty()) RemoveConnection(GetConnectionCount() - 1);
}

int GameP2PPeer::FindConnection(const NetAddress& address) const {
  for (int i = 0; i < GetConnectionCount(); ++i)
    if (mConnections[static_cast<size_t>(i)]->GetLink()->GetAddress() == address) return i;
  return -1;
}

int GameP2PPeer::FindConnectionByIP(const NetAddress& address) const {
  for (int i = 0; i < GetConnectionCount(); ++i)
    if (mConnections[static_cast<size_t>(i)]->GetLink()->GetAddress().SameIP(address)) return i;
  return -1;
}

void GameP2PPeer::Fail(int index, int reason) {
  if (GameP2PConnection* connection = GetConnection(index)) connection->Fail(reason);
}

// Finds the next link of the transfer chain. For own id 2 and established ids 1, 5 and 3, the
// result is 3.
GameP2PConnection* GameP2PPeer::ChainSuccessor() const {
  const int own = GetOwnId();
  GameP2PConnection* best = nullptr;
  for (GameP2PConnection* connection : mConnections) {
    if (!connection->IsEstablished() || connection->IsClosing() || connection->IsFailed()) continue;
    const int id = connection->GetLink()->GetId();
    if (id > own && (best == nullptr || id < best->GetLink()->GetId())) best = connection;
  }
  return best;
}

// Connections still in the handshake are ignored, so with no established member the answer is
// true.
bool GameP2PPeer::AllAtLevel() const {
  for (GameP2PConnection* connection : mConnections)
    if (connection->IsEstablished() && connection->GetLevel() != GetLevel()) return false;
  return true;
}

void GameP2PPeer::Broadcast(const void* bytes, int size, int channelCode, int type, const GameP2PConnection* except) {
  for (GameP2PConnection* connection : mConnections)
    if (connection != except && connection->IsEstablished() && !connection->IsClosing())
      connection->SendMessage(bytes, size, channelCode, type);
}

uint32_t GameP2PPeer::NewToken() {
  if (!mTokensSeeded) {
    mTokens.SeedFromClock();
    mTokensSeeded = true;
  }
  return mTokens.Next();
}

// Depends on nothing but its three arguments, so both ends reach the same value. The order of the
// feeds is part of that agreement.
uint32_t GameP2PPeer::Answer(uint32_t token, uint32_t seed, uint32_t salt) {
  RandomGenerator generator;
  generator.Seed(seed);
  generator.Feed(token);
  generator.Feed(salt);
  return generator.Next();
}

// Port 8080 (0x1F90) is written as 0x90, 0x1F.
void GameP2PPeer::WriteAddressRecord(const NetAddress& address, uint16_t port, uint8_t out[kAddressRecordBytes]) {
  for (int i = 0; i < 4; ++i) out[i] = address.GetIP()[i];
  out[4] = static_cast<uint8_t>(port);
  out[5] = static_cast<uint8_t>(port >> 8);
}

NetAddress GameP2PPeer::ReadAddressRecord(const uint8_t* bytes) {
  NetAddress address;
  address.SetFromU32(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                     static_cast<uint32_t>(bytes[2]) << 8 | bytes[3]);
  address.SetPort(static_cast<uint16_t>(bytes[4] | bytes[5] << 8));
  return address;
}

// Least significant byte first: 258 becomes 2, 1, 0, 0. Going through unsigned gives -1 four bytes
// of 255.
void GameP2PPeer::WriteI32(int32_t value, uint8_t* out) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GameP2PPeer::ReadI32(const uint8_t* bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes[i];
  return static_cast<int32_t>(v);
}

void GameP2PPeer::TakeLocalAddress() {
  mLocalAddress = NetAddress();
  // A setting that does not parse falls back to the default address.
  if (!mLocalAddress.FromString(cvar::net_localip().GetString())) mLocalAddress = NetAddress();
  mLocalAddress.SetPort(0);
}

void GameP2PPeer::UpdateConnections() {
  for (size_t i = 0; i < mConnections.size(); ++i) mConnections[i]->Update();
  // A connection must be established within the generic time-out.
  const float now = Net::GetTime();
  const float limit = static_cast<float>(cvar::net_generictimeout().GetInt());
  for (GameP2PConnection* connection : mConnections)
    if (!connection->IsEstablished() && !connection->IsFailed() && !connection->IsClosing() &&
        now - connection->GetCreated() > limit)
      connection->Fail(GameP2PConnection::kFailSocket);
  // One clean-up action per update.
  for (int i = 0; i < GetConnectionCount(); ++i) {
    // The pass ends after one removal or failure, as either may alter the list being walked. A
    // closing connection that is still referenced is passed over and tried again at the next
    // update.
    GameP2PConnection* connection = mConnections[static_cast<size_t>(i)];
    if (connection->IsClosing()) {
      if (connection->GetRefCount() > 0) continue;
      RemoveConnection(i);
      return;
    }
    if (connection->IsFailed()) {
      // The override has to close the connection, or the same failure is reported at every update
      // and holds up the ones behind it.
      OnConnectionFailed(i);
      return;
    }
  }
}

void GameP2PPeer::Update() { UpdateConnections(); }

// The search starts after the connection served last, so a busy one cannot starve the others. With
// three connections and index 0 last, the order is 1, 2, 0.
bool GameP2PPeer::PickMessage(GameP2PMessage& message) {
  const int count = GetConnectionCount();
  for (int step = 1; step <= count; ++step) {
    const int index = (mLastPicked + step) % count;
    GameP2PConnection* connection = mConnections[static_cast<size_t>(index < 0 ? index + count : index)];
    // A connection ahead of this peer waits until the peer has caught up.
    if (connection->GetLevel() > GetLevel()) continue;
    // Stale application messages are read and dropped, but control messages get through, so a
    // member that is behind can still confirm the level.
    while (connection->GetMessage(message)) {
      // Application messages from a connection behind the peer are stale.
      if (connection->GetLevel() < GetLevel() && message.channel != 0) continue;
      mLastPicked = index;
      return true;
    }
  }
  return false;
}

void GameP2PPeer::DeliverMessages() {
  GameP2PMessage message;
  // Attachment is tested before each message, so delivery stops once a handler detaches the peer.
  while (IsAttached() && PickMessage(message)) {
    GameP2PConnection* connection = message.connection;
    if (message.channel == 0) {
      connection->HandleControlMessage(message);
    } else {
      // The application gets a copy with its own channel number: code 3 becomes channel 2.
      GameP2PMessage toApplication = message;
      toApplication.channel = message.channel - 1;
      if (!DeliverApplication(toApplication)) connection->Fail(GameP2PConnection::kFailMalformed);
    }
  }
}
