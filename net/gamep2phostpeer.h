#pragma once
// GameP2PHostPeer: the host of the peer-to-peer mesh. It listens, admits
// clients through the challenge handshake (at most sv_maxclients), tells every
// client about the others so that they connect to each other, advances the
// level that members confirm, and starts data transfers that travel along the
// chain of clients (ordered by id) instead of going to each one.
#include <cstdint>

#include "net/gamep2papplication.h"
#include "net/gamep2ppeer.h"
#include "net/netsocket.h"

class GameP2PHostConnection;

class GameP2PHostPeer : public GameP2PPeer {
 public:
  // The largest block a transfer carries.
  static constexpr int kMaxTransferBytes = 64 << 20;

  GameP2PHostPeer();
  ~GameP2PHostPeer() override;

  // Attaches the application, listens on the own address and its port.
  bool Listen(GameP2PHostApplication* application);
  void Leave();
  // Raises the level and tells every established member.
  void AdvanceLevel();
  void DropClient(int index);
  void DropClient(GameP2PConnection* connection);
  // Closes the connection whose link has the address.
  void Disconnect(const NetAddress& address);

  // Transfers: false without an established client, or for an empty block
  // or one above 64 MiB; a transfer still pending is aborted first.
  bool BeginTransfer(const uint8_t* bytes, int size, int channelCode, int type);
  bool BeginTransferOnChannel(const uint8_t* bytes, int size, int channel, int type) {
    return BeginTransfer(bytes, size, channel + 1, type);
  }
  void EndTransfer();
  void AbortTransfer();
  bool HasTransferResult() const { return mTransferResult != -1; }
  // 0 delivered, 1 aborted, -1 pending or none.
  int GetTransferResult() const { return mTransferResult; }
  bool IsControlTransfer() const { return mTransferChannelCode == 0; }
  int GetTransferChannel() const { return mTransferChannelCode - 1; }
  int GetTransferType() const { return mTransferType; }
  int GetTransferSize() const;
  int GetTransferBytesSent() const;
  int GetTransferPercentSent() const;
  float GetTransferFractionSent() const;
  bool IsTransferRunning() const { return mTransferHead != nullptr; }

  GameP2PConnection* CreateConnection(GameP2PLink* link) override;
  void RemoveConnection(int index) override;
  void DisconnectAll() override;
  int GetOwnId() const override { return 0; }
  void OnConnectionFailed(int index) override;
  bool Start() override;
  void Stop() override;
  bool IsAttached() const override { return mApplication != nullptr; }
  void Update() override;
  void OnConnectionRemoved(GameP2PConnection* connection) override;
  int GetLevel() const override { return mLevel; }

  GameP2PHostApplication* GetApplication() const { return mApplication; }
  // From a connection: a client has completed its handshake.
  void OnClientEstablished(GameP2PHostConnection* connection);
  // From a connection: a client's handshake was accepted (type 6 both ways).
  void AnnounceMembers(GameP2PHostConnection* connection);
  // From a connection: the last member has the whole block.
  void OnTransferComplete(int id);
  // From a connection: the client of another connection failed to reach the
  // address.
  void OnPeerFailed(const NetAddress& address);

 protected:
  bool DeliverApplication(const GameP2PMessage& message) override;

 private:
  void AcceptClients();
  void ReleaseHead();
  void Detach();

  bool mHostStarted = false;
  GameP2PHostApplication* mApplication = nullptr;
  NetSocket mListenSocket;
  int mNextLinkId = 1;
  int mTransferCounter = 0;
  GameP2PHostConnection* mTransferHead = nullptr;  // counted
  int mTransferResult = -1;
  int mTransferChannelCode = 0;
  int mTransferType = 0;
  int mLevel = 0;
  bool mUpdating = false;
  bool mLeavePending = false;
};
