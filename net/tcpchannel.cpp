#include "net/tcpchannel.h"

#include <cstring>

#include "baselib/console/console.h"
#include "net/lockedpool.h"
#include "net/tcpiothread.h"
#include "platform/clock.h"
#include "platform/event.h"

namespace {

// Blocks of one send: the header and at most this many payload blocks go
// into one gather call; longer frames take several.
constexpr int kMaxSlices = 256;

}  // namespace

// One frame in flight: its header and the message it sends, owned until the
// last byte has left.
struct TcpChannel::SendRecord {
  enum Kind : uint8_t { kData, kPing, kPong };
  uint8_t header[8];
  Kind kind = kData;
  BitMessage* message = nullptr;
  uint32_t bytes = 0;  // header and payload
  uint32_t sent = 0;
  SendRecord* next = nullptr;
};

// One received frame waiting for the main thread.
struct TcpChannel::ReceivedEntry {
  BitMessage* message = nullptr;
  uint32_t sequence = 0;
  uint32_t bytes = 0;
  ReceivedEntry* next = nullptr;
};

// A frame for the I/O thread to send: the channel, a copy of the message
// (null for a control frame) and, for a control frame, whether it is a ping.
struct TcpChannel::DeferredCall {
  TcpChannel* target = nullptr;
  BitMessage* message = nullptr;
  bool flag = true;
};

namespace {

// Built before the program's entry.
LockedPool<TcpChannel::DeferredCall> sDeferredCalls("deferred calls", 128);
LockedPool<TcpChannel::SendRecord> sSendRecords("send records", 128);
LockedPool<TcpChannel::ReceivedEntry> sReceivedEntries("received entries", 512);

}  // namespace

TcpChannel::TcpChannel() = default;

TcpChannel::~TcpChannel() {
  // Normally everything is gone already; a channel released without its
  // close still gives back what it holds.
  if (mFd >= 0) platform::SocketClose(mFd);
  FreeSends();
  for (ReceivedEntry* list : {mWriteHead, mReadHead})
    while (list != nullptr) {
      ReceivedEntry* next = list->next;
      delete list->message;
      sReceivedEntries.Release(list);
      list = next;
    }
}

void TcpChannel::Open(int fd, TcpIoThread* thread, platform::Event* pushed, uint32_t budget) {
  mFd = fd;
  mThread = thread;
  mPushed = pushed;
  SetBudget(budget);
  mQueuedBytes = 0;
  mRoundTrip = 0.0f;
  mPeer = platform::SocketAddress{};
  mLocal = platform::SocketAddress{};
  platform::SocketPeerAddress(fd, mPeer);
  platform::SocketLocalAddress(fd, mLocal);
  mEndDelivered = false;
  mReceiving = false;
  mClosing = false;
  mEndPushed = false;
  mLingerDeadline = -1;
  mSendCounter = 0;
  mLastDataSequence = 0;
  mPingSent = 0;
  mPingOutstanding = false;
  mPingQueued = false;
  mPongQueued = false;
  mUndrainedBytes = 0;
  mReceivePaused = false;
  mLastRoundTrip = 0.0f;
  mEndError = 0;
  mEndBits = 0;
  mEndQueuedBytes = 0;
  mReader.Reset();
  {
    std::lock_guard<std::mutex> lock(mQueueLock);
    mEndQueued = false;
    mEndReason = kEndNone;
  }
  mOpen = true;
}

void TcpChannel::RefreshAddresses() {
  platform::SocketPeerAddress(mFd, mPeer);
  platform::SocketLocalAddress(mFd, mLocal);
}

std::string TcpChannel::PeerText() const { return platform::Ipv4ToText(mPeer.ip) + ":" + std::to_string(mPeer.port); }

bool TcpChannel::GetAddresses(ConnectionAddresses& addresses) const {
  if (!mOpen) return false;
  addresses.localAddress = platform::Ipv4ToText(mLocal.ip);
  addresses.localPort = mLocal.port;
  addresses.peerAddress = platform::Ipv4ToText(mPeer.ip);
  addresses.peerPort = mPeer.port;
  return true;
}

uint32_t TcpChannel::ScaleBudget(uint32_t budget, float roundTrip, float lastRoundTrip) {
  if (!(roundTrip > 0.0f) || lastRoundTrip == 0.0f) return budget;
  const double scaled = static_cast<double>(budget) / static_cast<double>(roundTrip / lastRoundTrip);
  if (!(scaled >= 1.0)) return 1;
  if (scaled >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(scaled);
}

// Main thread -------------------------------------------------------------

bool TcpChannel::Send(const BitMessage* message) {
  if (message == nullptr || message->GetLength() == 0 || !mOpen) return false;
  DeferredCall* call = sDeferredCalls.Acquire();
  if (call == nullptr) return false;
  call->target = this;
  call->message = new BitMessage(*message);
  call->flag = true;
  const bool posted = mThread->Post([call] {
    TcpChannel* target = call->target;
    BitMessage* copy = call->message;
    const bool flag = call->flag;
    sDeferredCalls.Release(call);
    target->SendFrame(copy, flag);
  });
  if (!posted) {
    delete call->message;
    sDeferredCalls.Release(call);
  }
  return posted;
}

void TcpChannel::Close() {
  mThread->Post([this] { BeginClose(); });
}

void TcpChannel::StartReceive(bool ping) {
  mThread->Post([this, ping] {
    if (mFd < 0) return;
    mReceiving = true;
    Watch();
    if (ping) SendControl(true);
  });
}

void TcpChannel::Retire() {
  if (!mThread->Post([this] {
        mThread->Unwatch(this);
        OnRetired();
      }))
    OnRetired();  // the thread has ended: nothing runs there any more
}

bool TcpChannel::Drain() {
  if (mEndDelivered) return false;
  bool end = false;
  EndReason reason = kEndNone;
  {
    std::lock_guard<std::mutex> lock(mQueueLock);
    if (mWriteHead != nullptr) {
      mReadHead = mWriteHead;
      mWriteHead = mWriteTail = nullptr;
    }
    end = mEndQueued;
    reason = mEndReason;
  }
  uint32_t delivered = 0;
  while (mReadHead != nullptr) {
    ReceivedEntry* entry = mReadHead;
    mReadHead = entry->next;
    BitMessage* message = entry->message;
    const uint32_t sequence = entry->sequence;
    delivered += entry->bytes;
    sReceivedEntries.Release(entry);
    Deliver(message, sequence);
    delete message;
  }
  if (delivered != 0) {
    mUndrainedBytes -= delivered;
    // Receiving waits for this drain: wake the I/O thread to go on.
    if (mReceivePaused.exchange(false)) mThread->Post([] {});
  }
  if (!end) return true;
  mEndDelivered = true;
  mOpen = false;
  switch (reason) {
    case kEndReceive:
      LogPrintf("?Net: receiving from %s failed (%s); the connection is closed", PeerText().c_str(),
                platform::SocketErrorText(mEndError).c_str());
      break;
    case kEndSend:
      LogPrintf("?Net: sending to %s failed (%s); the connection is closed", PeerText().c_str(),
                platform::SocketErrorText(mEndError).c_str());
      break;
    case kEndTooLong:
      LogPrintf("?Net: %s announced a frame of %u bits, more than 1 MiB; the connection is closed", PeerText().c_str(),
                mEndBits);
      break;
    case kEndNoMemory:
      LogPrintf("?Net: no memory for a frame from %s; the connection is closed", PeerText().c_str());
      break;
    case kEndQueueFull:
      LogPrintf("?Net: %u bytes wait to be sent to %s, more than %u; the connection is closed", mEndQueuedBytes,
                PeerText().c_str(), kMaxQueuedBytes);
      break;
    default: break;
  }
  OnEnd(reason);
  return false;
}

// I/O thread --------------------------------------------------------------

void TcpChannel::Watch() {
  if (mFd >= 0) mThread->Watch(this);
}

short TcpChannel::WantedEvents() {
  if (mFd < 0) return 0;
  short events = 0;
  if (mReceiving && MayReceive()) events |= platform::SOCKPOLL_IN;
  if (mSendHead != nullptr) events |= platform::SOCKPOLL_OUT;
  return events;
}

void TcpChannel::OnReady(short revents) {
  if (mFd < 0) return;
  if ((revents & platform::SOCKPOLL_OUT) && mSendHead != nullptr && !FlushSends()) return;
  if (revents & (platform::SOCKPOLL_IN | platform::SOCKPOLL_HUP | platform::SOCKPOLL_ERR)) {
    if (mReceiving) {
      Receive();
    } else if (revents & (platform::SOCKPOLL_HUP | platform::SOCKPOLL_ERR)) {
      mEndError = platform::SocketPendingError(mFd);
      CloseSocket(kEndSend);
    }
  }
}

void TcpChannel::OnDeadline() {
  // A lingering close whose frames did not leave in time.
  if (mClosing && mFd >= 0) CloseSocket(kEndClosed);
}

bool TcpChannel::MayReceive() {
  if (mUndrainedBytes.load() <= kMaxUndrainedBytes) return true;
  // Set before the second look, so that a drain in between either is seen
  // here or sees the flag and wakes the thread.
  mReceivePaused = true;
  return mUndrainedBytes.load() <= kMaxUndrainedBytes;
}

void TcpChannel::SendFrame(BitMessage* message, bool ping) {
  if (mFd < 0 || mClosing) {
    delete message;
    return;
  }
  // A control frame of the same kind still waiting answers for this one.
  if (message == nullptr && (ping ? mPingQueued : mPongQueued)) return;
  const uint32_t bytes = message != nullptr ? 8 + (static_cast<uint32_t>(message->GetLength()) + 7) / 8 : 8;
  if (mQueuedBytes.load() + static_cast<uint64_t>(bytes) > kMaxQueuedBytes) {
    // The peer does not read: what waits for it would only grow.
    delete message;
    mEndQueuedBytes = mQueuedBytes.load() + bytes;
    CloseSocket(kEndQueueFull);
    return;
  }
  SendRecord* record = sSendRecords.Acquire();
  if (record == nullptr) {
    delete message;
    CloseSocket(kEndNoMemory);
    return;
  }
  record->next = nullptr;
  record->sent = 0;
  record->message = message;
  record->bytes = bytes;
  if (message != nullptr) {
    record->kind = SendRecord::kData;
    TcpFrameReader::WriteHeader(mSendCounter++, static_cast<uint32_t>(message->GetLength()), record->header);
  } else {
    // A ping (0, 0) or a pong (all bits set, 0).
    record->kind = ping ? SendRecord::kPing : SendRecord::kPong;
    TcpFrameReader::WriteHeader(ping ? TcpFrameReader::kPingSequence : TcpFrameReader::kPongSequence, 0,
                                record->header);
    if (ping) {
      mPingSent = platform::ClockTicks();
      mPingOutstanding = true;
      mPingQueued = true;
    } else {
      mPongQueued = true;
    }
  }
  mQueuedBytes += record->bytes;
  const bool idle = mSendHead == nullptr;
  if (mSendTail != nullptr)
    mSendTail->next = record;
  else
    mSendHead = record;
  mSendTail = record;
  Watch();
  if (idle) FlushSends();
}

void TcpChannel::SendControl(bool ping) { SendFrame(nullptr, ping); }

bool TcpChannel::FlushSends() {
  while (mSendHead != nullptr) {
    // Gather the unsent parts of the queued frames.
    platform::SocketSlice slices[kMaxSlices];
    int count = 0;
    for (SendRecord* r = mSendHead; r != nullptr && count < kMaxSlices; r = r->next) {
      uint32_t skip = r->sent;
      if (skip < 8) {
        slices[count++] = {r->header + skip, 8 - skip};
        skip = 0;
      } else {
        skip -= 8;
      }
      if (r->message == nullptr) continue;
      const auto& blocks = r->message->GetBlocks();
      uint32_t left = r->bytes - 8;
      for (size_t b = 0; b < blocks.size() && left > 0 && count < kMaxSlices; ++b) {
        const uint32_t size = left < BitMessage::kBlockBytes ? left : BitMessage::kBlockBytes;
        left -= size;
        if (skip >= size) {
          skip -= size;
          continue;
        }
        slices[count++] = {blocks[b] + skip, size - skip};
        skip = 0;
      }
      if (left > 0) break;  // the slices ran out inside this frame
    }
    const long sent = platform::SocketSendGather(mFd, slices, count, nullptr);
    if (sent < 0) {
      const int error = platform::LastSocketError();
      const platform::SocketErrorKind kind = platform::ClassifySocketError(error);
      if (kind == platform::SOCKERR_WOULDBLOCK) return true;  // POLLOUT goes on
      if (kind == platform::SOCKERR_INTERRUPTED) continue;
      mEndError = error;
      CloseSocket(kEndSend);
      return false;
    }
    // Whole frames are done; a partial one stays at the front.
    uint32_t left = static_cast<uint32_t>(sent);
    while (mSendHead != nullptr && left > 0) {
      SendRecord* r = mSendHead;
      const uint32_t part = r->bytes - r->sent < left ? r->bytes - r->sent : left;
      r->sent += part;
      left -= part;
      if (r->sent < r->bytes) break;
      mSendHead = r->next;
      if (mSendHead == nullptr) mSendTail = nullptr;
      mQueuedBytes -= r->bytes;
      if (r->kind == SendRecord::kPing) mPingQueued = false;
      if (r->kind == SendRecord::kPong) mPongQueued = false;
      delete r->message;
      sSendRecords.Release(r);
    }
    if (sent == 0) return true;
  }
  if (mClosing) CloseSocket(kEndClosed);
  return mFd >= 0;
}

void TcpChannel::Receive() {
  uint8_t* scratch = mThread->Scratch();
  // A few reads per wake-up, so that one busy connection cannot starve the
  // others of the same thread; none while the main thread lags behind.
  for (int reads = 0; reads < 4 && mFd >= 0 && MayReceive(); ++reads) {
    const long got = platform::SocketReceive(mFd, scratch, TcpIoThread::kScratchBytes);
    if (got < 0) {
      const int error = platform::LastSocketError();
      const platform::SocketErrorKind kind = platform::ClassifySocketError(error);
      if (kind == platform::SOCKERR_WOULDBLOCK) return;
      if (kind == platform::SOCKERR_INTERRUPTED) continue;
      mEndError = error;
      CloseSocket(kind == platform::SOCKERR_RESET ? kEndByPeer : kEndReceive);
      return;
    }
    if (got == 0) {
      CloseSocket(kEndByPeer);
      return;
    }
    size_t at = 0;
    while (at < static_cast<size_t>(got) && mFd >= 0) {
      size_t taken = 0;
      BitMessage* message = nullptr;
      const TcpFrameReader::Event event = mReader.Feed(scratch + at, static_cast<size_t>(got) - at, &taken, &message);
      at += taken;
      if (event == TcpFrameReader::kData) {
        mLastDataSequence = mReader.GetSequence();
        ReceivedEntry* entry = sReceivedEntries.Acquire();
        if (entry == nullptr) {
          delete message;
          CloseSocket(kEndNoMemory);
          return;
        }
        entry->message = message;
        entry->sequence = mReader.GetSequence();
        entry->bytes = (static_cast<uint32_t>(message->GetLength()) + 7) / 8;
        PushEntry(entry);
      } else if (event == TcpFrameReader::kControl) {
        OnControl(mReader.GetSequence());
      } else if (event == TcpFrameReader::kTooLong) {
        CloseSocket(kEndTooLong);
        return;
      } else if (event == TcpFrameReader::kNoMemory) {
        CloseSocket(kEndNoMemory);
        return;
      }
    }
  }
}

void TcpChannel::OnControl(uint32_t sequence) {
  if (sequence == TcpFrameReader::kPingSequence) {
    SendControl(false);  // the pong
    return;
  }
  if (sequence == TcpFrameReader::kPongSequence) {
    // Only the answer to a ping of ours counts: a peer cannot steer the
    // budget with pongs of its own.
    if (!mPingOutstanding) return;
    mPingOutstanding = false;
    const float roundTrip = static_cast<float>(static_cast<double>(platform::ClockTicks() - mPingSent) /
                                               static_cast<double>(platform::ClockFrequency()));
    if (roundTrip > 0.0f) {
      mBudget = ScaleBudget(mBudget.load(), roundTrip, mLastRoundTrip);
      mLastRoundTrip = roundTrip;
      mRoundTrip = roundTrip;
    }
  }
  // After a pong the next ping follows at once; any other control frame
  // asks for one too.
  SendControl(true);
}

void TcpChannel::BeginClose() {
  if (mFd < 0) {
    // Already closed by an error or the peer: its end is queued.
    return;
  }
  if (mSendHead == nullptr) {
    CloseSocket(kEndClosed);
    return;
  }
  mClosing = true;
  mLingerDeadline =
      platform::MonotonicTicks() + static_cast<int64_t>(kCloseLingerMs) * (platform::kClockFrequency / 1000);
  Watch();
}

void TcpChannel::CloseSocket(EndReason reason) {
  if (mFd >= 0) {
    platform::SocketShutdownSend(mFd);
    // Bytes the peer sent and nobody read would turn the close into a reset,
    // which may cost the peer the frames just sent.
    uint8_t* scratch = mThread->Scratch();
    for (int i = 0; i < 16 && platform::SocketReceive(mFd, scratch, TcpIoThread::kScratchBytes) > 0; ++i) {
    }
    platform::SocketClose(mFd);
    mFd = platform::kNoSocket;
  }
  mClosing = false;
  mLingerDeadline = -1;
  mReceiving = false;
  FreeSends();
  mThread->Unwatch(this);
  if (mEndPushed) return;
  mEndPushed = true;
  if (reason == kEndTooLong) mEndBits = mReader.GetBits();
  mReader.Reset();
  PushEnd(reason);
}

void TcpChannel::FreeSends() {
  while (mSendHead != nullptr) {
    SendRecord* r = mSendHead;
    mSendHead = r->next;
    delete r->message;
    sSendRecords.Release(r);
  }
  mSendTail = nullptr;
  mQueuedBytes = 0;
  mPingQueued = false;
  mPongQueued = false;
}

void TcpChannel::PushEntry(ReceivedEntry* entry) {
  entry->next = nullptr;
  mUndrainedBytes += entry->bytes;
  {
    std::lock_guard<std::mutex> lock(mQueueLock);
    if (mWriteTail != nullptr)
      mWriteTail->next = entry;
    else
      mWriteHead = entry;
    mWriteTail = entry;
  }
  if (mPushed != nullptr) mPushed->Set();
}

void TcpChannel::PushEnd(EndReason reason) {
  {
    std::lock_guard<std::mutex> lock(mQueueLock);
    mEndQueued = true;
    mEndReason = reason;
  }
  if (mPushed != nullptr) mPushed->Set();
}
