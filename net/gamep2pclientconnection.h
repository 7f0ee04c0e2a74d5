#pragma once
// GameP2PClientConnection: a client's connection, either to the host (the
// client's side of the handshake, the member announcements, the transfers and
// the levels the host sets) or to another client of the mesh.
#include <cstdint>

#include "net/gamep2pconnection.h"

class GameP2PClientPeer;

class GameP2PClientConnection : public GameP2PConnection {
 public:
  GameP2PClientConnection(GameP2PClientPeer* owner, GameP2PLink* link);
  ~GameP2PClientConnection() override;

  void OnDisconnected() override;
  GameP2PPeer* GetOwner() const override;
  bool IsEstablished() const override { return mState == 5; }
  void HandleControlMessage(const GameP2PMessage& message) override;

  int GetState() const { return mState; }
  void SetState(int state) { mState = state; }
  bool IsHostConnection() const { return mHostConnection; }
  void SetHostConnection(bool host) { mHostConnection = host; }
  // Sends the peer description (type 5).
  void SendDescription();

 private:
  void OnChallenge(const GameP2PMessage& message);
  void OnChallengeReply(const GameP2PMessage& message);
  void OnRejected(const GameP2PMessage& message);
  void OnDescription(const GameP2PMessage& message);
  void OnMember(const GameP2PMessage& message);
  void OnAcceptData(const GameP2PMessage& message);
  void OnMemberChange(const GameP2PMessage& message);
  void OnTransfer(const GameP2PMessage& message);
  void OnLevel(const GameP2PMessage& message);

  GameP2PClientPeer* mOwner;
  int mState = 0;
  bool mHostConnection = false;
  uint32_t mChallengeToken = 0;
};
