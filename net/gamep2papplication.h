#pragma once
// The two application interfaces of the peer-to-peer layer: what the user of
// a host peer and of a client peer supplies. The application creates the
// links, provides the handshake data and the challenge key, receives the
// application messages and is told about joins, departures and failures.
// Every call comes on the main thread, from the peer's Update.
#include <cstdint>
#include <string>

#include "net/gamep2pmessage.h"

class GameP2PLink;

class GameP2PHostApplication {
 public:
  virtual ~GameP2PHostApplication() = default;
  // False fails the sender's connection (reason 3).
  virtual bool DeliverMessage(const GameP2PMessage& message) = 0;
  virtual void OnStarted() = 0;
  virtual void OnStopped() = 0;
  virtual int GetPort() = 0;
  // Both ends must agree on the two words.
  virtual void GetChallengeKey(uint32_t& seed, uint32_t& salt) = 0;
  // A new link (owned by the connection that takes it), or null.
  virtual GameP2PLink* NewLink() = 0;
  virtual void OnUpdate() = 0;
  virtual bool CheckJoinData(const uint8_t* bytes, int size) = 0;
  virtual void GetAcceptData(const uint8_t*& bytes, int& size) = 0;
  virtual void GetHostDescription(const uint8_t*& bytes, int& size) = 0;
  virtual void ReleaseHostDescription(const uint8_t* bytes, int size) = 0;
  // False refuses the client with the reason text.
  virtual bool AcceptClient(const uint8_t* bytes, int size, GameP2PLink* link, std::u16string& reason) = 0;
  virtual void OnClientJoined(GameP2PLink* link) = 0;
  virtual void OnClientFailed(GameP2PLink* link) = 0;
  virtual void OnClientLeft(GameP2PLink* link) = 0;
};

class GameP2PClientApplication {
 public:
  virtual ~GameP2PClientApplication() = default;
  virtual bool DeliverMessage(const GameP2PMessage& message) = 0;
  virtual void OnStarted() = 0;
  virtual void OnStopped() = 0;
  virtual void OnConnectedToHost(GameP2PLink* link) = 0;
  virtual int GetPort() = 0;
  virtual void GetChallengeKey(uint32_t& seed, uint32_t& salt) = 0;
  virtual GameP2PLink* NewLink() = 0;
  virtual void OnUpdate() = 0;
  virtual void GetJoinData(const uint8_t*& bytes, int& size) = 0;
  virtual void ReleaseJoinData(const uint8_t* bytes, int size) = 0;
  virtual void OnAccepted(const uint8_t* bytes, int size) = 0;
  virtual void GetPeerDescription(const uint8_t*& bytes, int& size) = 0;
  virtual void ReleasePeerDescription(const uint8_t* bytes, int size) = 0;
  virtual void OnPeerDescription(const uint8_t* bytes, int size, GameP2PLink* link) = 0;
  virtual void OnRejected(const std::u16string& reason) = 0;
  virtual void OnPeerConnected(GameP2PLink* link) = 0;
  virtual void OnPeerLeft(GameP2PLink* link) = 0;
  virtual void OnPeerFailed(GameP2PLink* link) = 0;
  // Transfers from the host along the chain of clients.
  virtual void OnTransferStarted(int size, int channel, int type) = 0;
  virtual void OnControlTransferStarted(int size, int type) = 0;
  virtual void OnTransferProgress(int channelCode, int type, int received, int size) = 0;
  virtual void OnTransferDone(int channelCode, int type, int size) = 0;
  virtual void OnTransferAborted(int channelCode, int type) = 0;
};
