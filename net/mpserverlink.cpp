/*
 * Runs the host's side of a session on a TcpServer: OnAccept gives a connection a slot or refuses
 * it, the slot hands its batches to OnClientData, and OnDisconnect empties the slot again. Slots
 * run from 0 to 2, and the game's data callback gets slot + 1 because player 0 is the host. Poll
 * drives the server first and then closes clients that have stayed silent. Outgoing batches pass
 * through Prepare before they are sent.
 */
#include "net/mpserverlink.h"

#include <new>
#include <string>

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "net/mpclientslot.h"
#include "net/network.h"

namespace {
// The only game mode that admits clients.
constexpr int kHostLobbyMode = 7;
}  // namespace

MPServerLink::MPServerLink(int port, MPGameListener* game) : mPort(port), mGame(game) {
  mServer = CreateTcpServer();
  if (mServer == nullptr) {
    LogPrintf("?MPServerLink: no memory for the server on port %d", port);
    return;
  }
  if (!mServer->Start(port, this, cvar::z4_bandwidthadaptionmethod().GetInt() == 0, 0)) {
    LogPrintf("?MPServerLink: cannot listen on port %d: %s", port, mServer->GetStartError().c_str());
    return;
  }
  // With port 0 the server picks the port, so the number in use is read back.
  mPort = mServer->GetPort();
}

MPServerLink::~MPServerLink() {
  if (mServer == nullptr) return;
  // Stop runs while the slots still exist, because OnDisconnect looks the ending connections up in
  // mSlots and tells the game. The game listener must therefore still be alive here. The loop
  // below frees any slot that is left.
  mServer->Stop();
  ReleaseTcpServer(mServer);
  mServer = nullptr;
  for (MPClientSlot*& slot : mSlots) {
    delete slot;
    slot = nullptr;
  }
}

bool MPServerLink::IsListening() const { return mServer != nullptr && mServer->IsStarted(); }

int MPServerLink::GetPort() const { return mPort; }

void MPServerLink::Poll() {
  if (mServer == nullptr) return;
  mServer->Poll();
  LetSilentClientsGo();
}

void MPServerLink::LetSilentClientsGo() {
  const float now = Net::GetTime();
  const int limit = cvar::net_generictimeout().GetInt();
  for (MPClientSlot* slot : mSlots) {
    if (slot == nullptr || slot->HasSpoken() || slot->IsLetGo()) continue;
    // With a limit of 30, a client admitted at 100.0 is kept at 130.0 and closed by the first poll
    // after that.
    if (now - slot->GetAdmitted() <= static_cast<float>(limit)) continue;
    std::string address = "an unknown peer";
    ConnectionAddresses addresses;
    if (slot->GetConnection()->GetAddresses(addresses))
      address = addresses.peerAddress + ":" + std::to_string(addresses.peerPort);
    LogPrintf("?MPServerLink: %s sent nothing within %d seconds; the connection is closed", address.c_str(), limit);
    // Marked before the close, since OnDisconnect deletes the slot. The mark keeps later polls
    // from logging and closing the same client again.
    slot->LetGo();
    slot->GetConnection()->Close();
  }
}

void MPServerLink::CloseClient(int slot) {
  if (slot >= 0 && slot < kSlots && mSlots[slot] != nullptr) mSlots[slot]->GetConnection()->Close();
}

bool MPServerLink::GetClientAddress(int slot, std::string& address, int& port) const {
  if (slot < 0 || slot >= kSlots || mSlots[slot] == nullptr) return false;
  ConnectionAddresses addresses;
  if (!mSlots[slot]->GetConnection()->GetAddresses(addresses)) return false;
  address = addresses.peerAddress;
  port = addresses.peerPort;
  return true;
}

// Packs the occupied slots' figures at the front: with slots 0 and 2 taken, count is 2 and slot
// 2's figures are at index 1. Entries from count on are uninitialised and must not be read.
int64_t MPServerLink::GetSendBudget() const {
  uint32_t budgets[kSlots];
  uint32_t queued[kSlots];
  int count = 0;
  for (const MPClientSlot* slot : mSlots) {
    if (slot == nullptr) continue;
    budgets[count] = slot->GetConnection()->GetBudget();
    queued[count] = slot->GetConnection()->GetQueuedBytes();
    ++count;
  }
  return ComputeSendBudget(cvar::z4_bandwidthadaptionmethod().GetInt(), budgets, queued, count);
}

// Budgets of 900, 400 and 700 give 400 by method 0. Queued bytes of 1500, 2000 and 1000 give 4000
// - 4500 = -500 by method 1; the signed 64-bit total lets the result go below zero instead of
// wrapping.
int64_t MPServerLink::ComputeSendBudget(int method, const uint32_t* budgets, const uint32_t* queued, int count) {
  if (method == 0) {
    uint32_t smallest = 0;
    for (int i = 0; i < count; ++i)
      if (i == 0 || budgets[i] < smallest) smallest = budgets[i];
    return count > 0 ? smallest : 0;
  }
  if (method == 1) {
    int64_t total = 0;
    for (int i = 0; i < count; ++i) total += queued[i];
    return 4000 - total;
  }
  return 1000000;
}

// True means the archive can go out as it stands. Compression works on the archive itself, so a
// batch sent to three clients is coded by the first SendToClient and passes the IsCoded test in
// the other two.
bool MPServerLink::Prepare(MemoryArchive& archive) {
  if (!cvar::z4_netcompression().GetBool() || archive.IsCoded()) return true;
  if (archive.Compress()) return true;
  LogPrintf("?MPServerLink: a batch could not be compressed; it is not sent");
  return false;
}

bool MPServerLink::SendToClient(int slot, MemoryArchive& archive) {
  if (slot < 0 || slot >= kSlots || mSlots[slot] == nullptr) return false;
  if (!Prepare(archive)) return false;
  return mSlots[slot]->GetConnection()->Send(archive.GetStream());
}

void MPServerLink::Refuse(TcpConnection* connection, const char* textId) {
  ConnectionAddresses addresses;
  if (connection->GetAddresses(addresses))
    LogPrintf("refused a connection from %s:%u: %s", addresses.peerAddress.c_str(), addresses.peerPort, textId);
  else
    LogPrintf("refused a connection: %s", textId);
  MemoryArchive archive;
  mGame->WriteDisconnectionReason(textId, archive);
  // When the reason cannot be compressed it is left out, but the connection is closed all the
  // same.
  if (Prepare(archive)) connection->Send(archive.GetStream());
  // The close runs after the refusal has gone out.
  connection->Close();
}

void MPServerLink::OnAccept(TcpConnection* connection) {
  if (mGame->GetGameMode() != kHostLobbyMode) {
    Refuse(connection, "ID_MULTIPLAYER_GAMEBUSY");
    return;
  }
  if (mGame->GetNumPlayers() >= mGame->GetMaxPlayers()) {
    Refuse(connection, "ID_MULTIPLAYER_GAMEFULL");
    return;
  }
  // Takes the lowest empty slot. With none empty, free stays -1 and slot is null, the same result
  // as a failed allocation.
  int free = -1;
  for (int i = 0; i < kSlots && free < 0; ++i)
    if (mSlots[i] == nullptr) free = i;
  MPClientSlot* slot = free >= 0 ? new (std::nothrow) MPClientSlot(connection, this, free, Net::GetTime()) : nullptr;
  if (slot == nullptr) {
    // More players than slots: the game's maximum is above what a host holds.
    Refuse(connection, "ID_MULTIPLAYER_GAMEFULL");
    return;
  }
  connection->Attach(slot, 0);
  // Stored before the game is told, so that the callback can already send to this slot.
  // GetClientCount does not include the new client until the callback returns.
  mSlots[free] = slot;
  mGame->OnClientConnected(free);
  ++mClientCount;
}

void MPServerLink::OnDisconnect(TcpConnection* connection) {
  for (int i = 0; i < kSlots; ++i) {
    if (mSlots[i] == nullptr || mSlots[i]->GetConnection() != connection) continue;
    // The slot is emptied before the game hears of it, so a send to it from the callback returns
    // false. A refused connection was given no slot, matches nothing here and is not reported.
    delete mSlots[i];
    mSlots[i] = nullptr;
    mGame->OnClientDisconnected(i);
    --mClientCount;
    return;
  }
}

void MPServerLink::OnClientData(int slot, BitMessage* message) {
  // The host never decompresses: clients send plain batches.
  MemoryArchive archive(*message);
  mGame->OnClientData(slot + 1, archive);
}
