#pragma once
// GameP2PConnection: one TCP connection of the peer-to-peer mesh, carrying
// framed messages both ways. Outgoing bytes wait in a queue and leave under a
// byte-rate budget (on average 50,000 bytes per second, at most half a second
// of unspent budget carried over, at most 5 sends of 5000 bytes per update);
// incoming bytes are parsed into complete messages.
//
// A message on the wire: varint (payload size - 1), varint (2 x channel code,
// plus 1 when a type follows), varint (type - 1) when the header is odd, then
// the payload. A varint is 7 bits per byte, lowest first, bit 7 set on every
// byte but the last. Channel code 0 is the connection protocol of the peers;
// code c from 1 upward is application channel c - 1. Varints longer than 5
// bytes, messages above 1 MiB and values beyond 31 bits fail the connection
// (reason 3); payload memory follows the bytes received, never the length
// announced.
//
// Reference counted: the owning peer's list holds a connection without a
// count; other holders (the transfer chain) count. The peer removes a
// connection once it is closing and nobody counts it.
#include <cstdint>

#include "baselib/core/refcounted.h"
#include "net/bytequeue.h"
#include "net/gamep2pmessage.h"

class GameP2PLink;
class GameP2PPeer;

class GameP2PConnection : public virtual RefCounted {
 public:
  // Failure reasons.
  static constexpr int kFailHandshake = 0;  // a message out of place at the start, or before acceptance
  static constexpr int kFailState = 1;      // the wrong state or the wrong connection
  static constexpr int kFailUnknown = 2;    // a control type not handled
  static constexpr int kFailMalformed = 3;  // a malformed payload, or the application refused a message
  static constexpr int kFailRefused = 4;    // the application refused the join data
  static constexpr int kFailSocket = 5;     // a socket error, or no handshake in time

  static constexpr int kMaxMessageBytes = 1 << 20;
  static constexpr float kSecondsPerByte = 0.00002f;
  static constexpr int kMaxSendsPerUpdate = 5;
  static constexpr int kMaxSendBytes = 5000;
  static constexpr int kMaxReceivesPerUpdate = 5;
  static constexpr int kReceiveBytes = 65536;

  // Takes the link.
  explicit GameP2PConnection(GameP2PLink* link);
  ~GameP2PConnection() override;

  // The other side closed its socket.
  virtual void OnDisconnected() {}
  virtual void OnAccepted() { mAccepted = true; }
  // The send queue is empty and the connection may send.
  virtual void Refill() {}
  virtual void Close();
  virtual GameP2PPeer* GetOwner() const = 0;
  virtual bool IsEstablished() const = 0;
  // One receive step and one send step.
  virtual void Update();
  virtual void HandleControlMessage(const GameP2PMessage& message) = 0;

  // Flags the failure (the first reason stays) and logs it.
  void Fail(int reason);
  void QueueBytes(const void* data, int count);
  void WriteVarint(uint32_t value);
  void SendMessage(const void* data, int size, int channelCode, int type);
  void SendControl(const void* data, int size, int type) { SendMessage(data, size, 0, type); }
  // One send on the socket; false (reason 5) when it fails.
  bool SendRaw(const void* data, int count, int& sent);
  bool IsReadable();
  // The next complete message; false when there is none (yet).
  bool GetMessage(GameP2PMessage& message);

  void SyncLevel();
  void SetLevel(int level) { mLevel = level; }
  int GetLevel() const { return mLevel; }
  bool IsClosing() const { return mClosing; }
  bool IsAccepted() const { return mAccepted; }
  bool IsFailed() const { return mFailed; }
  int GetFailReason() const { return mFailReason; }
  void ResetReader();
  GameP2PLink* GetLink() const { return mLink; }
  // Network time of the connection's creation.
  float GetCreated() const { return mCreated; }
  int GetQueuedSendBytes() const { return mSendQueue.GetCount(); }
  // Feeds bytes as if they had been received (for tests of the reader).
  void InjectReceived(const void* data, int count) { mReceiveQueue.Append(data, count); }

  static const char* DescribeReason(int reason);

 protected:
  void SendStep();
  void ReceiveStep();

 private:
  // Feeds queued bytes to the reader until a message is complete.
  void Parse();
  // Adds a varint byte; true when the varint is complete (value in *out).
  bool VarintByte(uint8_t byte, uint32_t* out);

  bool mClosing = false;
  GameP2PLink* mLink;
  bool mAccepted = false;
  bool mFailed = false;
  int mFailReason = -1;
  ByteQueue mSendQueue;
  int mSendsThisUpdate = 0;
  float mNextSendTime;
  float mCreated;
  ByteQueue mReceiveQueue;
  int mReceivesThisUpdate = 0;
  // The reader.
  int mReaderState = 0;
  uint64_t mVarint = 0;
  int mVarintGroups = 0;
  int mMessageType = 0;
  ByteQueue mMessageBuffer;
  int mMessageLength = -1;
  int mMessageChannel = -1;
  int mLevel = 0;
};
