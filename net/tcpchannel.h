#pragma once
// TcpChannel: the part that a server-side connection and a TcpClient share:
// one socket, the frames sent from its queue, the frames received into the
// queue that the main thread drains, and the ping exchange with its budget.
//
// Threads: Open, Send, Close, Retire, Drain and the readers run on the main
// thread; everything that touches the socket after Open runs on the owner's
// I/O thread, posted there. A close runs after the frames sent before it: it
// waits for their bytes to leave (at most kCloseLingerMs), then shuts the
// sending side down, closes the socket, stops watching it and queues the end
// of the connection itself, which the main thread's drain reports. A channel
// is handed back to its pool only through Retire, which runs on the I/O thread
// after every call posted before it.
//
// A peer cannot fill the memory: a ping waiting in the send queue is answered
// by the pong already queued, a connection whose queued bytes pass
// kMaxQueuedBytes is closed, and receiving pauses while more than
// kMaxUndrainedBytes wait for the main thread (it goes on after Drain).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "net/bitmessage.h"
#include "net/tcpconnection.h"
#include "net/tcpframereader.h"
#include "platform/socket.h"

class TcpIoThread;

namespace platform {
class Event;
}

class TcpChannel {
 public:
  // Longest wait of a close for the frames sent before it.
  static constexpr int kCloseLingerMs = 5000;
  // Send bytes queued beyond this close the connection.
  static constexpr uint32_t kMaxQueuedBytes = 4u * 1024u * 1024u;
  // Received bytes waiting for Drain beyond which receiving pauses.
  static constexpr uint32_t kMaxUndrainedBytes = 8u * 1024u * 1024u;

  // Why a connection ended.
  enum EndReason {
    kEndNone,
    kEndClosed,     // closed on request
    kEndByPeer,     // the peer closed (a receive of 0 bytes)
    kEndReceive,    // a receive failed
    kEndSend,       // a send failed
    kEndTooLong,    // a frame announced more than 1 MiB
    kEndNoMemory,   // no memory for a frame
    kEndQueueFull,  // more than kMaxQueuedBytes waited to be sent
  };

  struct SendRecord;
  struct ReceivedEntry;
  struct DeferredCall;

  TcpChannel();
  virtual ~TcpChannel();
  TcpChannel(const TcpChannel&) = delete;
  TcpChannel& operator=(const TcpChannel&) = delete;

  // Main thread, before any other call: takes over a connected (or
  // connecting) non-blocking socket.
  void Open(int fd, TcpIoThread* thread, platform::Event* pushed, uint32_t budget);
  bool IsOpen() const { return mOpen.load(); }
  // Main thread: reads both ends again (once a connect has completed).
  void RefreshAddresses();

  // Main thread.
  bool Send(const BitMessage* message);
  void Close();
  // Starts receiving (and, with ping set, sends the first ping).
  void StartReceive(bool ping);
  // Delivers what arrived; false after the end was delivered (OnEnd ran).
  bool Drain();
  // Gives the channel back after every call posted so far has run.
  void Retire();
  void SetBudget(uint32_t budget) { mBudget = budget != 0 ? budget : TcpConnection::kDefaultBudget; }
  uint32_t GetBudget() const { return mBudget.load(); }
  uint32_t GetQueuedBytes() const { return mQueuedBytes.load(); }
  // Received bytes not yet delivered by Drain.
  uint32_t GetUndrainedBytes() const { return mUndrainedBytes.load(); }
  float GetRoundTrip() const { return mRoundTrip.load(); }
  bool GetAddresses(ConnectionAddresses& addresses) const;
  const platform::SocketAddress& GetPeer() const { return mPeer; }
  // "a.b.c.d:port" of the peer, for messages.
  std::string PeerText() const;

  // The budget after a round trip: scaled by last / now (clamped to
  // 1 .. 2^32 - 1); a first round trip (last 0) and a zero one change nothing.
  static uint32_t ScaleBudget(uint32_t budget, float roundTrip, float lastRoundTrip);

  // I/O thread.
  int GetSocket() const { return mFd; }
  short WantedEvents();
  void OnReady(short revents);
  // Real-time deadline of a lingering close (monotonic ticks), -1 for none.
  int64_t GetDeadline() const { return mLingerDeadline; }
  void OnDeadline();

 protected:
  // Main thread, inside Drain.
  virtual void Deliver(BitMessage* message, uint32_t sequence) = 0;
  // The end of the connection, once; the reason was logged when it was an
  // error.
  virtual void OnEnd(EndReason reason) = 0;
  // Runs on the I/O thread once the channel is no longer used there.
  virtual void OnRetired() = 0;

 private:
  // I/O thread.
  void Watch();
  void SendFrame(BitMessage* message, bool ping);
  void SendControl(bool ping);
  // False (and receiving paused) while too many received bytes wait.
  bool MayReceive();
  bool FlushSends();
  void Receive();
  void OnControl(uint32_t sequence);
  void BeginClose();
  void CloseSocket(EndReason reason);
  void PushEntry(ReceivedEntry* entry);
  void PushEnd(EndReason reason);
  void FreeSends();

  int mFd = platform::kNoSocket;
  std::atomic<bool> mOpen{false};
  TcpIoThread* mThread = nullptr;
  platform::Event* mPushed = nullptr;
  platform::SocketAddress mPeer;
  platform::SocketAddress mLocal;

  // I/O thread.
  TcpFrameReader mReader;
  bool mReceiving = false;
  bool mClosing = false;
  bool mEndPushed = false;
  int64_t mLingerDeadline = -1;
  SendRecord* mSendHead = nullptr;
  SendRecord* mSendTail = nullptr;
  uint32_t mSendCounter = 0;
  uint32_t mLastDataSequence = 0;
  int64_t mPingSent = 0;
  bool mPingOutstanding = false;
  // A ping or a pong of ours waits in the send queue.
  bool mPingQueued = false;
  bool mPongQueued = false;
  float mLastRoundTrip = 0.0f;
  int mEndError = 0;
  uint32_t mEndBits = 0;
  uint32_t mEndQueuedBytes = 0;

  // Written on the I/O thread, read on the main thread.
  std::atomic<uint32_t> mBudget{TcpConnection::kDefaultBudget};
  std::atomic<uint32_t> mQueuedBytes{0};
  std::atomic<float> mRoundTrip{0.0f};
  std::atomic<uint32_t> mUndrainedBytes{0};
  // Set by the I/O thread when it stops receiving for the undrained bytes;
  // the drain that takes them wakes it.
  std::atomic<bool> mReceivePaused{false};

  // The received entries: the I/O thread appends under the lock, the main
  // thread takes the whole list under it. The end comes after the last entry.
  std::mutex mQueueLock;
  ReceivedEntry* mWriteHead = nullptr;
  ReceivedEntry* mWriteTail = nullptr;
  bool mEndQueued = false;
  EndReason mEndReason = kEndNone;
  ReceivedEntry* mReadHead = nullptr;  // main thread
  bool mEndDelivered = false;          // main thread
};
