/*
 * The host's end of one client connection, built as a state machine: challenged, answered, joined,
 * waiting for the accept confirmation, established, or rejected. SendChallenge starts it, and
 * HandleControlMessage passes each message to a step that checks the state, replies and moves on;
 * a message out of turn fails the connection. Alongside this, BeginTransfer stores a block that
 * Refill cuts into chunks whenever the send queue runs empty.
 */
#include "net/gamep2phostconnection.h"

#include <string>
#include <vector>

#include "net/gamep2phostpeer.h"
#include "net/gamep2plink.h"

namespace {

using Peer = GameP2PPeer;

}  // namespace

GameP2PHostConnection::GameP2PHostConnection(GameP2PHostPeer* owner, GameP2PLink* link)
    : GameP2PConnection(link), mOwner(owner) {}

GameP2PHostConnection::~GameP2PHostConnection() = default;

GameP2PPeer* GameP2PHostConnection::GetOwner() const { return mOwner; }

// A connection already closing is skipped, so this path does not report it as left. The
// application hears of it before Close, while the link is still in place.
void GameP2PHostConnection::OnDisconnected() {
  if (IsClosing()) return;
  if (GameP2PHostApplication* application = mOwner->GetApplication()) application->OnClientLeft(GetLink());
  Close();
}

// The token is kept to check the answer against; the client also learns its own id from this
// message.
void GameP2PHostConnection::SendChallenge() {
  mChallengeToken = mOwner->NewToken();
  uint8_t payload[8];
  Peer::WriteI32(static_cast<int32_t>(mChallengeToken), payload);
  Peer::WriteI32(GetLink()->GetId(), payload + 4);
  SendControl(payload, sizeof payload, Peer::kChallenge);
  mState = Peer::kChallenged;
}

// The id and queue are filled before the start message is sent, because SendControl can run Refill
// at once. The start is queued by then, so it still goes ahead of the first chunk.
void GameP2PHostConnection::BeginTransfer(int id, const uint8_t* bytes, int size, int channelCode, int type) {
  mTransferId = id;
  mTransferSize = size;
  mTransferQueue.Clear();
  mTransferQueue.Append(bytes, size);
  uint8_t payload[16];
  Peer::WriteI32(id, payload);
  Peer::WriteI32(size, payload + 4);
  Peer::WriteI32(channelCode, payload + 8);
  Peer::WriteI32(type, payload + 12);
  SendControl(payload, sizeof payload, Peer::kTransferStart);
}

// Stops further chunks only. Those already in the send queue still go out, and the client ignores
// them if the id is not its active transfer.
void GameP2PHostConnection::ClearTransfer() {
  mTransferId = -1;
  mTransferSize = -1;
  mTransferQueue.Clear();
}

void GameP2PHostConnection::Refill() {
  if (mTransferId < 0 || mTransferQueue.IsEmpty()) return;
  const int count = mTransferQueue.GetCount() < kChunkBytes ? mTransferQueue.GetCount() : kChunkBytes;
  uint8_t payload[4 + kChunkBytes];
  Peer::WriteI32(mTransferId, payload);
  mTransferQueue.Peek(payload + 4, count);
  // Dropped before sending: SendControl may re-enter Refill, which would otherwise send the same
  // bytes again.
  mTransferQueue.Drop(count);
  SendControl(payload, 4 + count, Peer::kTransferChunk);
}

void GameP2PHostConnection::OnChallengeAnswer(const GameP2PMessage& message) {
  if (mState != Peer::kChallenged) {
    Fail(kFailState);
    return;
  }
  uint32_t seed = 0, salt = 0;
  mOwner->GetApplication()->GetChallengeKey(seed, salt);
  // The size is tested first, so the reads below stay within the 8 bytes: the client's answer,
  // then its own token.
  if (message.size != 8 ||
      static_cast<uint32_t>(Peer::ReadI32(message.data)) != Peer::Answer(mChallengeToken, seed, salt)) {
    Fail(kFailHandshake);
    return;
  }
  const uint32_t clientToken = static_cast<uint32_t>(Peer::ReadI32(message.data + 4));
  uint8_t payload[4];
  // The proof runs both ways: the client's token is answered with the same seed and salt, so the
  // client can check the host too.
  Peer::WriteI32(static_cast<int32_t>(Peer::Answer(clientToken, seed, salt)), payload);
  SendControl(payload, sizeof payload, Peer::kChallengeReply);
  mState = Peer::kAnswered;
}

void GameP2PHostConnection::OnDescription(const GameP2PMessage& message) {
  if (mState != Peer::kJoined) {
    Fail(kFailState);
    return;
  }
  GameP2PHostApplication* application = mOwner->GetApplication();
  std::u16string reason;
  if (!application->AcceptClient(message.data, message.size, GetLink(), reason)) {
    // The reason text in UTF-16 with its terminating 0, little-endian.
    std::vector<uint8_t> payload;
    // The reason "No" becomes 4E 00 6F 00 and then 00 00; an empty reason is just the two zero
    // bytes.
    for (char16_t unit : reason) {
      payload.push_back(static_cast<uint8_t>(unit));
      payload.push_back(static_cast<uint8_t>(unit >> 8));
    }
    payload.push_back(0);
    payload.push_back(0);
    SendControl(payload.data(), static_cast<int>(payload.size()), Peer::kRejected);
    // The connection stays open so that the reason can still go out, and HandleControlMessage
    // ignores whatever the client sends from now on.
    mState = Peer::kRejectedState;
    return;
  }
  OnAccepted();
  mOwner->AnnounceMembers(this);
  const uint8_t* bytes = nullptr;
  int size = 0;
  application->GetAcceptData(bytes, size);
  SendControl(bytes, size, Peer::kAcceptData);
  mState = Peer::kAcceptedWaiting;
}

void GameP2PHostConnection::OnAcceptConfirm(const GameP2PMessage& message) {
  // A single 0 is what SendMessage puts on the wire for an empty message.
  if (message.size != 1 || message.data[0] != 0) {
    Fail(kFailMalformed);
    return;
  }
  if (mState != Peer::kAcceptedWaiting) {
    Fail(kFailState);
    return;
  }
  GameP2PHostApplication* application = mOwner->GetApplication();
  const uint8_t* bytes = nullptr;
  int size = 0;
  application->GetHostDescription(bytes, size);
  SendControl(bytes, size, Peer::kDescription);
  // The description goes back to the application only after SendControl has queued it.
  application->ReleaseHostDescription(bytes, size);
  mState = Peer::kEstablished;
  // The client starts at the host's current level, and both state and level are set before the
  // peer is told.
  SyncLevel();
  mOwner->OnClientEstablished(this);
}

void GameP2PHostConnection::OnLevel(const GameP2PMessage& message) {
  if (!IsAccepted()) {
    Fail(kFailHandshake);
    return;
  }
  if (message.size != 4) {
    Fail(kFailMalformed);
    return;
  }
  if (mState != Peer::kEstablished) {
    Fail(kFailState);
    return;
  }
  // A client confirms a level it has reached; never one beyond the host's.
  const int level = Peer::ReadI32(message.data);
  // With the host at level 3, a client may report 3 or less, but 4 fails the connection.
  if (level > mOwner->GetLevel()) {
    Fail(kFailMalformed);
    return;
  }
  SetLevel(level);
}

void GameP2PHostConnection::HandleControlMessage(const GameP2PMessage& message) {
  if (mState == Peer::kRejectedState) return;
  switch (message.type) {
    case Peer::kChallengeAnswer: OnChallengeAnswer(message); return;
    // Join data is taken once, between the challenge answer and the description; a second copy
    // finds the state changed and fails.
    case Peer::kJoinData:
      if (mState != Peer::kAnswered) {
        Fail(kFailState);
        return;
      }
      if (!mOwner->GetApplication()->CheckJoinData(message.data, message.size)) {
        Fail(kFailRefused);
        return;
      }
      mState = Peer::kJoined;
      return;
    case Peer::kDescription: OnDescription(message); return;
    case Peer::kAcceptConfirm: OnAcceptConfirm(message); return;
    case Peer::kPeerFailed:
      if (message.size != Peer::kAddressRecordBytes) {
        Fail(kFailMalformed);
        return;
      }
      if (mState != Peer::kEstablished) {
        Fail(kFailState);
        return;
      }
      // The record names the member that the client could not keep a connection to.
      mOwner->OnPeerFailed(Peer::ReadAddressRecord(message.data));
      return;
    case Peer::kTransferComplete:
      if (!IsAccepted()) {
        Fail(kFailHandshake);
        return;
      }
      if (mState != Peer::kEstablished) {
        Fail(kFailState);
        return;
      }
      if (message.size != 4) {
        Fail(kFailMalformed);
        return;
      }
      mOwner->OnTransferComplete(Peer::ReadI32(message.data));
      return;
    case Peer::kLevel: OnLevel(message); return;
    default:
      // For an unexpected type the reason shows how far the handshake had come: 0 while
      // challenged, 4 while join data was due, and 2 after that.
      Fail(mState == Peer::kChallenged ? kFailHandshake : mState == Peer::kAnswered ? kFailRefused : kFailUnknown);
      return;
  }
}
