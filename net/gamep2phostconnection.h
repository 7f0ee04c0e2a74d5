#pragma once
// GameP2PHostConnection: the host's connection to one client: the host's side
// of the challenge handshake, the joins and departures it announces, the
// level a client confirms, and the sending end of a data transfer (the part
// of the block not yet sent, one chunk of at most 1000 bytes per refill).
#include <cstdint>

#include "net/bytequeue.h"
#include "net/gamep2pconnection.h"

class GameP2PHostPeer;

class GameP2PHostConnection : public GameP2PConnection {
 public:
  static constexpr int kChunkBytes = 1000;

  GameP2PHostConnection(GameP2PHostPeer* owner, GameP2PLink* link);
  ~GameP2PHostConnection() override;

  void OnDisconnected() override;
  void Refill() override;
  GameP2PPeer* GetOwner() const override;
  bool IsEstablished() const override { return mState == 5; }
  void HandleControlMessage(const GameP2PMessage& message) override;

  int GetState() const { return mState; }
  void SetState(int state) { mState = state; }
  // Sends the challenge (type 0 with a fresh token and the client's id).
  void SendChallenge();

  // The transfer this connection heads.
  void BeginTransfer(int id, const uint8_t* bytes, int size, int channelCode, int type);
  void ClearTransfer();
  int GetTransferId() const { return mTransferId; }
  int GetTransferSize() const { return mTransferSize; }
  int GetTransferQueued() const { return mTransferQueue.GetCount(); }

 private:
  void OnChallengeAnswer(const GameP2PMessage& message);
  void OnDescription(const GameP2PMessage& message);
  void OnAcceptConfirm(const GameP2PMessage& message);
  void OnLevel(const GameP2PMessage& message);

  GameP2PHostPeer* mOwner;
  int mState = 0;
  uint32_t mChallengeToken = 0;
  int mTransferId = -1;
  int mTransferSize = -1;
  ByteQueue mTransferQueue;
};
