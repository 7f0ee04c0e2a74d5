#pragma once
// GameP2PClientPeer: a member of the peer-to-peer mesh. It connects to the
// host, answers its challenge, and then connects directly to every member the
// host announces (or accepts their connections, only from announced
// addresses), so that all members form a full mesh. It relays data transfers
// to the next member of the chain and delivers a finished block once the host
// reports it complete.
#include <cstdint>
#include <vector>

#include "net/bytequeue.h"
#include "net/gamep2papplication.h"
#include "net/gamep2ppeer.h"
#include "net/netaddress.h"
#include "net/netsocket.h"

class GameP2PClientConnection;

class GameP2PClientPeer : public GameP2PPeer {
 public:
  // A member announced by the host that has not connected yet.
  struct ExpectedPeer {
    NetAddress address;
    int id = -1;
  };

  GameP2PClientPeer();
  ~GameP2PClientPeer() override;

  // Attaches the application, listens on the own address and connects to
  // the host at the address with the application's port.
  bool Connect(GameP2PClientApplication* application, const NetAddress& host);
  void Leave();
  // Attached and the host connection established.
  bool IsConnected() const;
  // Connected and no announced member still missing.
  bool IsComplete() const;
  bool IsHostLink(const GameP2PLink* link) const;
  // Tells every established connection this peer's level.
  void BroadcastLevel();
  int GetExpectedPeerCount() const { return static_cast<int>(mExpectedPeers.size()); }
  GameP2PClientConnection* GetHostConnection() const { return mHostConnection; }
  bool IsTransferActive() const { return mTransferActive; }
  int GetTransferReceived() const { return mTransferBuffer.GetCount(); }

  GameP2PConnection* CreateConnection(GameP2PLink* link) override;
  void DisconnectAll() override;
  int GetOwnId() const override { return mOwnId; }
  void OnConnectionFailed(int index) override;
  bool Start() override;
  void Stop() override;
  bool IsAttached() const override { return mApplication != nullptr; }
  void Update() override;
  // The level the host set, as this peer's host connection confirmed it.
  int GetLevel() const override;

  GameP2PClientApplication* GetApplication() const { return mApplication; }
  void SetOwnId(int id) { mOwnId = id; }
  // From the host connection.
  void OnHostLost();
  void AddExpectedPeer(const NetAddress& address, int id);
  void OnMemberJoined(const NetAddress& address);
  void OnMemberLeft(const NetAddress& address);
  // The transfer messages (types 12, 13 and 15), already checked for size.
  void OnTransferStart(int id, int size, int channelCode, int type);
  bool OnTransferChunk(GameP2PConnection* from, const uint8_t* payload, int size);
  void OnTransferResult(int id, int result);

 protected:
  bool DeliverApplication(const GameP2PMessage& message) override;

 private:
  void AcceptPeers();
  void EndTransfer();
  void Detach();
  // A socket bound to the own address for a connection out.
  bool OpenOutgoing(GameP2PLink* link, const NetAddress& to);

  bool mClientStarted = false;
  GameP2PClientApplication* mApplication = nullptr;
  GameP2PClientConnection* mHostConnection = nullptr;
  std::vector<ExpectedPeer> mExpectedPeers;
  NetSocket mListenSocket;
  int mOwnId = -1;
  bool mTransferActive = false;
  int mTransferId = -1;
  int mTransferSize = -1;
  int mTransferChannelCode = -1;
  int mTransferType = -1;
  GameP2PConnection* mTransferSuccessor = nullptr;  // counted
  ByteQueue mTransferBuffer;
  bool mUpdating = false;
  bool mLeavePending = false;
  bool mHostLost = false;
};
