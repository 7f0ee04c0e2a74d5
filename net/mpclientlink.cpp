/*
 * Carries a client's traffic with its host: the constructor starts the connect, Poll drives the
 * TcpClient, and the callbacks hand its results to the game listener. The listener is not owned
 * and is used without a check, so it must stay valid as long as the link is polled.
 */
#include "net/mpclientlink.h"

#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"

MPClientLink::MPClientLink(const char* address, int port, MPGameListener* game) : mGame(game) {
  mClient = CreateTcpClient();
  if (mClient == nullptr ||
      !mClient->Connect(address, port, this, cvar::z4_bandwidthadaptionmethod().GetInt() == 0, 0)) {
    LogPrintf("?MPClientLink: cannot connect to %s:%d", address != nullptr ? address : "", port);
    // Only noted here; Poll reports it once, so this path makes no callback into the game from the
    // constructor.
    mStartFailed = true;
  }
}

MPClientLink::~MPClientLink() {
  if (mClient == nullptr) return;
  // The listener goes first, so that the disconnect does not call back into a link being
  // destroyed.
  mClient->ClearListener();
  mClient->Disconnect();
  ReleaseTcpClient(mClient);
  mClient = nullptr;
}

void MPClientLink::Poll() {
  if (mStartFailed) {
    mStartFailed = false;
    mGame->OnConnectedToServer(false);
    return;
  }
  if (mClient != nullptr) mClient->Poll();
}

bool MPClientLink::GetServerAddress(std::string& address, int& port) const {
  ConnectionAddresses addresses;
  if (mClient == nullptr || !mClient->GetAddresses(addresses)) return false;
  address = addresses.peerAddress;
  port = addresses.peerPort;
  return true;
}

bool MPClientLink::SendToServer(MemoryArchive& archive) {
  return mClient != nullptr && mClient->Send(archive.GetStream());
}

void MPClientLink::OnConnect(bool success) {
  mConnected = success;
  mDropping = false;
  mGame->OnConnectedToServer(success);
}

void MPClientLink::OnReceive(BitMessage* message, uint32_t sequence) {
  // Batches that still arrive after one that did not decode are dropped until OnConnect clears the
  // flag.
  if (mDropping) return;
  MemoryArchive archive(*message);
  if (cvar::z4_netcompression().GetBool() && !archive.Decompress()) {
    std::string address;
    int port = 0;
    GetServerAddress(address, port);
    LogPrintf("?MPClientLink: batch %u from %s:%d does not decode; the connection is closed", sequence, address.c_str(),
              port);
    mDropping = true;
    mClient->Close();
    return;
  }
  mGame->OnServerData(archive);
}

void MPClientLink::OnDisconnect() {
  mConnected = false;
  mGame->OnServerConnectionLost();
}
