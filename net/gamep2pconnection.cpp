/*
 * Moves framed messages over one non-blocking socket. SendMessage frames a message into the send
 * queue and SendStep writes the queue out as the byte budget allows, asking Refill for more when
 * it runs empty. ReceiveStep fills the receive queue, Parse turns it into one message at a time,
 * and GetMessage hands that message out and frees the reader for the next. Errors only set a flag
 * through Fail, after which sending and receiving stop; the owner does the closing.
 */
#include "net/gamep2pconnection.h"

#include "baselib/console/console.h"
#include "net/gamep2plink.h"
#include "net/gamep2ppeer.h"
#include "net/network.h"

namespace {

// The receive buffer of every connection; the layer runs on the main thread.
uint8_t sScratch[GameP2PConnection::kReceiveBytes];

// Five groups of 7 bits hold 35; the values themselves stay below 2^31.
constexpr int kMaxVarintGroups = 5;
constexpr uint64_t kMaxValue = 0x7FFFFFFF;

// The reader passes through these in order, skipping kType when the header is even. kLength has to
// stay 0, the initial value of mReaderState.
enum ReaderState { kLength, kHeader, kType, kPayload, kComplete };

}  // namespace

// The send clock starts at the present, so the first bytes may leave at once.
GameP2PConnection::GameP2PConnection(GameP2PLink* link)
    : mLink(link), mNextSendTime(Net::GetTime()), mCreated(Net::GetTime()) {}

GameP2PConnection::~GameP2PConnection() { delete mLink; }

const char* GameP2PConnection::DescribeReason(int reason) {
  switch (reason) {
    case kFailHandshake: return "a message out of place at the start of the handshake";
    case kFailState: return "a message in the wrong state or from the wrong connection";
    case kFailUnknown: return "a control message of a type it does not handle";
    case kFailMalformed: return "a malformed or refused message";
    case kFailRefused: return "a wrong challenge answer or refused join data";
    case kFailSocket: return "a socket error or no handshake in time";
    default: return "an unknown reason";
  }
}

// Only marks the connection and tells the owner; the object is not destroyed here.
void GameP2PConnection::Close() {
  mClosing = true;
  if (GameP2PPeer* owner = GetOwner()) owner->OnConnectionRemoved(this);
}

// Does not close anything. Later failures are ignored, so the logged reason is the one that
// started the trouble.
void GameP2PConnection::Fail(int reason) {
  if (mFailed) return;
  mFailed = true;
  mFailReason = reason;
  LogPrintf("?GameP2P: the connection to %s (id %d) failed: %s (reason %d)", mLink->GetAddress().ToString(),
            mLink->GetId(), DescribeReason(reason), reason);
}

void GameP2PConnection::QueueBytes(const void* data, int count) {
  if (mFailed) return;
  if (!mSendQueue.Append(data, count)) Fail(kFailSocket);
}

// Writes 300 as 0xAC 0x02: the low 7 bits (44) with bit 7 set, then 2. The loop runs at least
// once, so 0 still takes one byte, and 32 bits need at most 5.
void GameP2PConnection::WriteVarint(uint32_t value) {
  if (mFailed) return;
  uint8_t bytes[5];
  int n = 0;
  do {
    uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value != 0) byte |= 0x80;
    bytes[n++] = byte;
  } while (value != 0);
  QueueBytes(bytes, n);
}

// A 100-byte control message of type 12 starts with 99, 1, 11; on channel code 3 with type 0 it
// starts with 99, 6 and has no type field. A message outside the limits is logged and dropped
// without failing the connection.
void GameP2PConnection::SendMessage(const void* data, int size, int channelCode, int type) {
  // Every message carries at least one byte: an empty one goes out as a
  // single 0.
  static const uint8_t kEmpty = 0;
  if (size <= 0 || data == nullptr) {
    data = &kEmpty;
    size = 1;
  }
  if (size > kMaxMessageBytes || channelCode < 0 || type < 0) {
    LogPrintf("?GameP2P: a message of %d bytes on channel code %d, type %d cannot be sent to %s", size, channelCode,
              type, mLink->GetAddress().ToString());
    return;
  }
  WriteVarint(static_cast<uint32_t>(size - 1));
  WriteVarint(static_cast<uint32_t>(channelCode) * 2u + (type != 0 ? 1u : 0u));
  if (type != 0) WriteVarint(static_cast<uint32_t>(type - 1));
  QueueBytes(data, size);
  SendStep();
}

bool GameP2PConnection::SendRaw(const void* data, int count, int& sent) {
  sent = 0;
  if (mFailed) return false;
  if (!mLink->GetSocket().Send(data, count, &sent)) {
    sent = 0;
    Fail(kFailSocket);
    return false;
  }
  return true;
}

bool GameP2PConnection::IsReadable() { return (mLink->GetSocket().Poll(0) & NetSocket::kReadable) != 0; }

void GameP2PConnection::SyncLevel() {
  if (GameP2PPeer* owner = GetOwner()) mLevel = owner->GetLevel();
}

// The counters are reset only here, so sends made by SendMessage and receives made by GetMessage
// between updates count against the same limits.
void GameP2PConnection::Update() {
  if (mClosing || mFailed) return;
  mSendsThisUpdate = 0;
  mReceivesThisUpdate = 0;
  ReceiveStep();
  SendStep();
}

void GameP2PConnection::SendStep() {
  if (mClosing || mFailed) return;
  const float now = Net::GetTime();
  if (mNextSendTime > now) return;
  // Unspent time is capped at half a second, which is worth 25,000 bytes, or five full sends.
  // Without the cap a long idle spell would be followed by an unlimited burst.
  if (mNextSendTime < now - 0.5f) mNextSendTime = now - 0.5f;
  // Refill is asked only when nothing is waiting, so bulk data never queues up ahead of ordinary
  // messages. It may call SendMessage and so re-enter this method; the send counter is a member so
  // that both levels share it.
  if (mSendQueue.IsEmpty()) Refill();
  if (mSendQueue.IsEmpty()) return;
  while (mSendsThisUpdate < kMaxSendsPerUpdate && mNextSendTime <= now && !mFailed) {
    const int ready = mLink->GetSocket().Poll(0);
    if (ready & NetSocket::kException) {
      Fail(kFailSocket);
      return;
    }
    if (!(ready & NetSocket::kWritable)) return;
    const int span = mSendQueue.FrontSpan();
    int sent = 0;
    if (!SendRaw(mSendQueue.Front(), span < kMaxSendBytes ? span : kMaxSendBytes, sent) || sent == 0) return;
    // The socket may take less than offered, and only what it took leaves the queue. Each 5000
    // bytes sent move the clock on by 0.1 seconds.
    mSendQueue.Drop(sent);
    ++mSendsThisUpdate;
    mNextSendTime += kSecondsPerByte * static_cast<float>(sent);
    if (mSendQueue.IsEmpty()) Refill();
    if (mSendQueue.IsEmpty()) return;
  }
}

void GameP2PConnection::ReceiveStep() {
  if (mClosing || mFailed) return;
  while (mReceivesThisUpdate < kMaxReceivesPerUpdate && IsReadable()) {
    const int got = mLink->GetSocket().Receive(sScratch, kReceiveBytes);
    if (got < 0) {
      const platform::SocketErrorKind kind = platform::ClassifySocketError(platform::LastSocketError());
      if (kind == platform::SOCKERR_WOULDBLOCK || kind == platform::SOCKERR_INTERRUPTED) break;
      Fail(kFailSocket);
      return;
    }
    // Zero bytes from a readable stream socket mean that the other side has closed it.
    if (got == 0) {
      OnDisconnected();
      return;
    }
    if (!mReceiveQueue.Append(sScratch, got)) {
      Fail(kFailSocket);
      return;
    }
    ++mReceivesThisUpdate;
  }
  // The buffer holds a single message, so a finished one must be fetched before parsing goes on;
  // later bytes wait in the receive queue.
  if (mReaderState != kComplete) Parse();
}

// Turns 0xAC 0x02 into 44 + (2 << 7) = 300. False means either that more bytes are needed or that
// the connection failed, which Parse tells apart by mFailed. Five groups fit the 64-bit
// accumulator, so the range check sees the true value.
bool GameP2PConnection::VarintByte(uint8_t byte, uint32_t* out) {
  if (mVarintGroups >= kMaxVarintGroups) {
    Fail(kFailMalformed);
    return false;
  }
  mVarint |= static_cast<uint64_t>(byte & 0x7F) << (7 * mVarintGroups);
  ++mVarintGroups;
  if (byte & 0x80) return false;
  if (mVarint > kMaxValue) {
    Fail(kFailMalformed);
    return false;
  }
  *out = static_cast<uint32_t>(mVarint);
  mVarint = 0;
  mVarintGroups = 0;
  return true;
}

void GameP2PConnection::Parse() {
  while (mReaderState != kComplete && !mReceiveQueue.IsEmpty() && !mFailed) {
    if (mReaderState == kPayload) {
      // The payload in bulk, as far as it has arrived.
      const int want = mMessageLength - mMessageBuffer.GetCount();
      const int span = mReceiveQueue.FrontSpan();
      const int part = want < span ? want : span;
      if (!mMessageBuffer.Append(mReceiveQueue.Front(), part)) {
        Fail(kFailSocket);
        return;
      }
      mReceiveQueue.Drop(part);
      if (mMessageBuffer.GetCount() == mMessageLength) mReaderState = kComplete;
      continue;
    }
    const uint8_t byte = mReceiveQueue.At(0);
    mReceiveQueue.Drop(1);
    uint32_t value = 0;
    if (!VarintByte(byte, &value)) continue;
    if (mReaderState == kLength) {
      if (value + 1u > static_cast<uint32_t>(kMaxMessageBytes)) {
        LogPrintf("?GameP2P: %s announced a message of %u bytes", mLink->GetAddress().ToString(), value + 1u);
        Fail(kFailMalformed);
        return;
      }
      // The length is at least 1, so the payload state always has a byte to wait for.
      mMessageLength = static_cast<int>(value) + 1;
      mReaderState = kHeader;
    } else if (mReaderState == kHeader) {
      mMessageChannel = static_cast<int>(value >> 1);
      mMessageType = 0;
      mMessageBuffer.Clear();
      mReaderState = (value & 1) != 0 ? kType : kPayload;
    } else {
      // The type is value + 1, which would overflow an int at the largest varint value.
      if (value >= kMaxValue) {
        Fail(kFailMalformed);
        return;
      }
      mMessageType = static_cast<int>(value) + 1;
      mMessageBuffer.Clear();
      mReaderState = kPayload;
    }
  }
}

// The message's data points into mMessageBuffer and lasts only until the next message's header is
// parsed, so it must be used before this connection receives again.
bool GameP2PConnection::GetMessage(GameP2PMessage& message) {
  if (mClosing || mFailed) return false;
  ReceiveStep();
  if (mReaderState != kComplete || mFailed) return false;
  message.data = mMessageBuffer.Linearize();
  message.size = mMessageBuffer.GetCount();
  message.channel = mMessageChannel;
  message.type = mMessageType;
  message.connection = this;
  message.link = mLink;
  ResetReader();
  return true;
}

void GameP2PConnection::ResetReader() {
  // The message buffer keeps its bytes until the next message starts.
  mReaderState = kLength;
  mVarint = 0;
  mVarintGroups = 0;
  mMessageLength = -1;
  mMessageChannel = -1;
}
