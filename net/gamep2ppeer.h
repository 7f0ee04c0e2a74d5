#pragma once
// GameP2PPeer: the common part of the peer-to-peer host and client: the list
// of connections (index 0 the oldest), their update and clean-up, the
// round-robin picking of complete messages with the level rule, and the
// challenge arithmetic. The game framework creates one host and one client
// peer and starts them; an application attaches through Listen or Connect
// and drives the peer with Update, all on the main thread.
//
// Each peer works on its own address: the address of net_localip when it is
// attached (its listen socket and its outgoing connections are bound to it),
// so that the host announces the members' own addresses.
#include <cstdint>
#include <vector>

#include "baselib/core/randomgenerator.h"
#include "net/gamep2pmessage.h"
#include "net/netaddress.h"

class GameP2PConnection;
class GameP2PLink;

class GameP2PPeer {
 public:
  // The control message types.
  enum ControlType {
    kChallenge = 0,
    kChallengeAnswer = 1,
    kChallengeReply = 2,
    kJoinData = 3,
    kRejected = 4,
    kDescription = 5,
    kMember = 6,
    kAcceptData = 7,
    kAcceptConfirm = 8,
    kMemberJoined = 9,
    kMemberLeft = 10,
    kPeerFailed = 11,
    kTransferStart = 12,
    kTransferChunk = 13,
    kTransferComplete = 14,
    kTransferResult = 15,
    kLevel = 16,
  };
  // Connection states.
  enum State {
    kNew = 0,
    kChallenged = 1,
    kAnswered = 2,
    kJoined = 3,
    kAcceptedWaiting = 4,
    kEstablished = 5,
    kRejectedState = 6
  };
  // Bytes of an address record: four address bytes, port little-endian.
  static constexpr int kAddressRecordBytes = 6;

  GameP2PPeer();
  // Deletes every connection.
  virtual ~GameP2PPeer();
  GameP2PPeer(const GameP2PPeer&) = delete;
  GameP2PPeer& operator=(const GameP2PPeer&) = delete;

  virtual GameP2PConnection* CreateConnection(GameP2PLink* link) = 0;
  // Creates and appends a connection for the link (which it then owns); null
  // (logged) when memory is exhausted.
  virtual GameP2PConnection* AddConnection(GameP2PLink* link);
  virtual void RemoveConnection(int index);
  // Closes every connection, then removes them all.
  virtual void DisconnectAll();
  virtual int GetOwnId() const = 0;
  virtual void OnConnectionFailed(int index) = 0;
  // Always succeeds.
  virtual bool Start();
  virtual void Stop();
  virtual bool IsAttached() const = 0;
  virtual void Update();
  virtual void OnConnectionRemoved(GameP2PConnection*) {}
  virtual int GetLevel() const = 0;

  bool IsStarted() const { return mStarted; }
  int GetConnectionCount() const { return static_cast<int>(mConnections.size()); }
  GameP2PConnection* GetConnection(int index) const;
  // The connection whose link has the address and port, or -1.
  int FindConnection(const NetAddress& address) const;
  // The connection whose link has the four address bytes, or -1.
  int FindConnectionByIP(const NetAddress& address) const;
  void Fail(int index, int reason);
  // Among the established connections the one whose link id is the smallest
  // above the own id; null when there is none.
  GameP2PConnection* ChainSuccessor() const;
  bool AllAtLevel() const;
  // SendMessage to every established connection but one.
  void Broadcast(const void* bytes, int size, int channelCode, int type, const GameP2PConnection* except);
  void BroadcastControl(const void* bytes, int size, int type, const GameP2PConnection* except) {
    Broadcast(bytes, size, 0, type, except);
  }
  void BroadcastApplication(const void* bytes, int size, int channel, int type, const GameP2PConnection* except) {
    Broadcast(bytes, size, channel + 1, type, except);
  }
  // The address this peer works on.
  const NetAddress& GetLocalAddress() const { return mLocalAddress; }

  // A fresh challenge token, and the answer to a token under a key.
  uint32_t NewToken();
  static uint32_t Answer(uint32_t token, uint32_t seed, uint32_t salt);
  // The address record of an address with a port, and back.
  static void WriteAddressRecord(const NetAddress& address, uint16_t port, uint8_t out[kAddressRecordBytes]);
  static NetAddress ReadAddressRecord(const uint8_t* bytes);
  static void WriteI32(int32_t value, uint8_t* out);
  static int32_t ReadI32(const uint8_t* bytes);

 protected:
  // Updates every connection, fails those that took too long to establish
  // (net_generictimeout seconds), then cleans up once.
  void UpdateConnections();
  // The next message to deliver, round robin; false when there is none.
  bool PickMessage(GameP2PMessage& message);
  // Delivers control messages to their connection and application messages
  // to the application (a refusal fails the sender, reason 3).
  void DeliverMessages();
  virtual bool DeliverApplication(const GameP2PMessage& message) = 0;
  // Reads net_localip as the peer's own address.
  void TakeLocalAddress();

  bool mStarted = false;
  std::vector<GameP2PConnection*> mConnections;
  int mLastPicked = -1;
  NetAddress mLocalAddress;

 private:
  RandomGenerator mTokens;
  bool mTokensSeeded = false;
};
