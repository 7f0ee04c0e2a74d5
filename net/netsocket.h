#pragma once
// NetSocket: owns one socket of the platform layer, for the version-check
// transfer and the peer-to-peer layer. Failures return false (or -1) and log
// the lines given beside each operation; nothing throws. A socket whose Create
// failed keeps the handle -1.
#include <cstdint>

#include "net/netaddress.h"

class NetBuffer;

class NetSocket {
 public:
  enum Type { kNone = 0, kTcp = 1, kUdp = 2 };
  // Poll bits.
  static constexpr int kReadable = 1;
  static constexpr int kWritable = 2;
  static constexpr int kException = 4;

  NetSocket();
  // Closes the socket.
  virtual ~NetSocket();
  NetSocket(const NetSocket&) = delete;
  NetSocket& operator=(const NetSocket&) = delete;

  // Type 1 TCP, 2 UDP; any other type fails without a socket.
  virtual bool Create(int type);
  virtual void Close();
  virtual bool Bind(const NetAddress& address);
  // With wait set on a non-blocking socket, waits up to timeoutSeconds for
  // the connect to finish (blocking the caller); else true once it has begun.
  virtual bool Connect(const NetAddress& address, bool wait, int timeoutSeconds);
  virtual bool Listen();
  // The new connection's handle and this socket's type go into target.
  virtual bool Accept(NetSocket& target, NetAddress& peer);

  // The length, -1 on failure (would-block, a truncated datagram and a reset
  // are silent).
  int ReceiveFrom(NetAddress& from, void* buffer, int size);
  // The length (0: the peer closed), -1 on failure or would-block.
  int Receive(void* buffer, int size);
  // Would-block counts as success.
  bool SendTo(const NetAddress& to, const void* data, int length);
  // On would-block: true with 0 sent (and wouldBlock set).
  bool Send(const void* data, int length, int* sent);
  bool Send(const void* data, int length, bool* wouldBlock);

  // Buffer forms: the receive forms clear the buffer first; ReceiveAppend
  // compacts it and receives into its free tail (any error, would-block too,
  // is false); the send forms send bytes 0 to the buffer's length.
  bool ReceiveFrom(NetAddress& from, NetBuffer& buffer);
  bool Receive(NetBuffer& buffer);
  bool ReceiveAppend(NetBuffer& buffer);
  bool SendTo(const NetAddress& to, const NetBuffer& buffer);
  bool Send(const NetBuffer& buffer);
  bool Send(const NetBuffer& buffer, bool* wouldBlock);

  // One readiness test: kReadable (data or the peer's end), kWritable,
  // kException (an error, a failed connect); a failing test gives kException.
  int Poll(int timeoutMicroseconds);
  bool SetBlocking(bool blocking);
  bool SetReuseAddress(bool reuse);
  bool EnableBroadcast();
  bool DisableBroadcast();

  int GetHandle() const { return mSocket; }
  // Takes over a connected handle of the given type (closing the present one).
  void Adopt(int handle, int type);
  int GetType() const { return mType; }
  bool IsBlocking() const { return mBlocking; }
  bool IsReuseAddress() const { return mReuseAddress; }
  bool IsValid() const { return mSocket >= 0; }
  // The socket's own address; false when there is none.
  bool GetLocalAddress(NetAddress& address) const;

 private:
  int mSocket = -1;
  int mType = kNone;
  bool mBlocking = false;
  bool mReuseAddress = false;
};
