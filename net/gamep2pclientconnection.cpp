/*
 * Runs the client's side of the control protocol, both for the connection to the host and for
 * those to other clients. HandleControlMessage sends each message to a handler, which checks role,
 * size and state, and calls Fail and stops at the first mismatch. Toward the host, mState moves
 * from kChallenged through kAnswered, kJoined and kAcceptedWaiting to kEstablished, one step per
 * accepted message. Results go to the owning peer or its application.
 */
#include "net/gamep2pclientconnection.h"

#include <string>

#include "baselib/console/console.h"
#include "net/gamep2pclientpeer.h"
#include "net/gamep2phostpeer.h"
#include "net/gamep2plink.h"

namespace {

using Peer = GameP2PPeer;

}  // namespace

// The owner is kept as a plain pointer and used without a null check, so it must outlive the
// connection.
GameP2PClientConnection::GameP2PClientConnection(GameP2PClientPeer* owner, GameP2PLink* link)
    : GameP2PConnection(link), mOwner(owner) {}

GameP2PClientConnection::~GameP2PClientConnection() = default;

GameP2PPeer* GameP2PClientConnection::GetOwner() const { return mOwner; }

void GameP2PClientConnection::OnDisconnected() {
  // Once closing has begun, a disconnect is not reported again.
  if (IsClosing()) return;
  if (mHostConnection) {
    // The membership ends; the peer takes it down at a safe point.
    Close();
    mOwner->OnHostLost();
    return;
  }
  // Another client's departure ends only this connection; the application gets the link before
  // Close runs.
  if (GameP2PClientApplication* application = mOwner->GetApplication()) application->OnPeerLeft(GetLink());
  Close();
}

void GameP2PClientConnection::SendDescription() {
  GameP2PClientApplication* application = mOwner->GetApplication();
  const uint8_t* bytes = nullptr;
  int size = 0;
  // The application lends the bytes, so they are released only after SendControl has been given
  // them.
  application->GetPeerDescription(bytes, size);
  SendControl(bytes, size, Peer::kDescription);
  application->ReleasePeerDescription(bytes, size);
}

// The payload is the host's token followed by the id it assigns to this client, four bytes each.
// The reply holds the answer to that token and a token of our own, so each end has to show that it
// knows the key.
void GameP2PClientConnection::OnChallenge(const GameP2PMessage& message) {
  if (!mHostConnection) {
    Fail(kFailState);
    return;
  }
  if (message.size != 8) {
    Fail(kFailHandshake);
    return;
  }
  if (mState != Peer::kChallenged) {
    Fail(kFailState);
    return;
  }
  const uint32_t token = static_cast<uint32_t>(Peer::ReadI32(message.data));
  const int id = Peer::ReadI32(message.data + 4);
  if (id <= 0) {
    Fail(kFailHandshake);
    return;
  }
  mOwner->SetOwnId(id);
  uint32_t seed = 0, salt = 0;
  mOwner->GetApplication()->GetChallengeKey(seed, salt);
  // Kept until OnChallengeReply, which checks the host's answer against it.
  mChallengeToken = mOwner->NewToken();
  uint8_t payload[8];
  Peer::WriteI32(static_cast<int32_t>(Peer::Answer(token, seed, salt)), payload);
  Peer::WriteI32(static_cast<int32_t>(mChallengeToken), payload + 4);
  SendControl(payload, sizeof payload, Peer::kChallengeAnswer);
  mState = Peer::kAnswered;
}

void GameP2PClientConnection::OnChallengeReply(const GameP2PMessage& message) {
  if (!mHostConnection) {
    Fail(kFailState);
    return;
  }
  if (message.size != 4) {
    Fail(kFailHandshake);
    return;
  }
  if (mState != Peer::kAnswered) {
    Fail(kFailState);
    return;
  }
  uint32_t seed = 0, salt = 0;
  GameP2PClientApplication* application = mOwner->GetApplication();
  application->GetChallengeKey(seed, salt);
  // The host must have computed the same answer from our token and the two key words; a different
  // key on either end fails here.
  if (static_cast<uint32_t>(Peer::ReadI32(message.data)) != Peer::Answer(mChallengeToken, seed, salt)) {
    Fail(kFailHandshake);
    return;
  }
  OnAccepted();
  const uint8_t* bytes = nullptr;
  int size = 0;
  application->GetJoinData(bytes, size);
  // Join data goes out before the description, and only then does the state become kJoined, which
  // OnAcceptData requires.
  SendControl(bytes, size, Peer::kJoinData);
  application->ReleaseJoinData(bytes, size);
  SendDescription();
  mState = Peer::kJoined;
}

void GameP2PClientConnection::OnRejected(const GameP2PMessage& message) {
  if (!mHostConnection) {
    Fail(kFailState);
    return;
  }
  // The reason is UTF-16 ended by a 0: an empty message has no room for it.
  if (message.size < 2 || message.size % 2 != 0 || message.data[message.size - 2] != 0 ||
      message.data[message.size - 1] != 0) {
    Fail(kFailMalformed);
    return;
  }
  std::u16string reason;
  // Stops before the final 0 and takes the low byte first: a message of 6 bytes gives two
  // characters, one of 2 bytes an empty text.
  for (int i = 0; i + 1 < message.size - 2; i += 2)
    reason += static_cast<char16_t>(message.data[i] | message.data[i + 1] << 8);
  // A text of the host that holds a 0 before its end ends there.
  const size_t end = reason.find(u'\0');
  if (end != std::u16string::npos) reason.resize(end);
  mOwner->GetApplication()->OnRejected(reason);
}

// Last step for both kinds of connection: a description in any state but kAcceptedWaiting is a
// failure.
void GameP2PClientConnection::OnDescription(const GameP2PMessage& message) {
  if (mState != Peer::kAcceptedWaiting) {
    Fail(kFailState);
    return;
  }
  GameP2PClientApplication* application = mOwner->GetApplication();
  application->OnPeerDescription(message.data, message.size, GetLink());
  // State and level are settled before the application hears of the connection, so its callback
  // finds it established.
  mState = Peer::kEstablished;
  SyncLevel();
  if (mHostConnection)
    application->OnConnectedToHost(GetLink());
  else
    application->OnPeerConnected(GetLink());
}

// The message is an address record followed by a 4-byte id. It needs an accepted connection but
// not an established one, so the host can name members while the join is still running.
void GameP2PClientConnection::OnMember(const GameP2PMessage& message) {
  if (!mHostConnection) {
    Fail(kFailState);
    return;
  }
  if (message.size != Peer::kAddressRecordBytes + 4) {
    Fail(kFailMalformed);
    return;
  }
  if (!IsAccepted()) {
    Fail(kFailState);
    return;
  }
  const int id = Peer::ReadI32(message.data + Peer::kAddressRecordBytes);
  if (id <= 0) {
    Fail(kFailMalformed);
    return;
  }
  mOwner->AddExpectedPeer(Peer::ReadAddressRecord(message.data), id);
}

void GameP2PClientConnection::OnAcceptData(const GameP2PMessage& message) {
  if (!mHostConnection || mState != Peer::kJoined) {
    Fail(kFailState);
    return;
  }
  mOwner->GetApplication()->OnAccepted(message.data, message.size);
  // The confirmation is a single 0 byte; after it the connection waits for the host's description.
  const uint8_t confirm = 0;
  SendControl(&confirm, 1, Peer::kAcceptConfirm);
  mState = Peer::kAcceptedWaiting;
}

// Serves both joins and departures: any type other than kMemberJoined counts as a departure, so
// only those two types may be routed here.
void GameP2PClientConnection::OnMemberChange(const GameP2PMessage& message) {
  if (!mHostConnection) {
    Fail(kFailState);
    return;
  }
  if (message.size != Peer::kAddressRecordBytes) {
    Fail(kFailMalformed);
    return;
  }
  if (mState != Peer::kEstablished) {
    Fail(kFailState);
    return;
  }
  const NetAddress address = Peer::ReadAddressRecord(message.data);
  if (message.type == Peer::kMemberJoined)
    mOwner->OnMemberJoined(address);
  else
    mOwner->OnMemberLeft(address);
}

// Not limited to the host connection, since transfers pass along a chain of clients.
void GameP2PClientConnection::OnTransfer(const GameP2PMessage& message) {
  if (!IsAccepted()) {
    Fail(kFailHandshake);
    return;
  }
  // A start is four 4-byte numbers, a result two, and a chunk must be longer than 4 bytes.
  const bool sized = message.type == Peer::kTransferStart   ? message.size == 16
                     : message.type == Peer::kTransferChunk ? message.size > 4
                                                            : message.size == 8;
  if (!sized) {
    Fail(kFailMalformed);
    return;
  }
  if (mState != Peer::kEstablished) {
    Fail(kFailState);
    return;
  }
  if (message.type == Peer::kTransferStart) {
    const int id = Peer::ReadI32(message.data);
    const int size = Peer::ReadI32(message.data + 4);
    const int channelCode = Peer::ReadI32(message.data + 8);
    const int type = Peer::ReadI32(message.data + 12);
    // Checked before the owner hears of the transfer, so it is given only sizes from 1 to
    // kMaxTransferBytes and no negative channel code or type.
    if (size <= 0 || size > GameP2PHostPeer::kMaxTransferBytes || channelCode < 0 || type < 0) {
      LogPrintf("?GameP2P: %s announced a transfer of %d bytes on channel code %d, type %d",
                GetLink()->GetAddress().ToString(), size, channelCode, type);
      Fail(kFailMalformed);
      return;
    }
    mOwner->OnTransferStart(id, size, channelCode, type);
  } else if (message.type == Peer::kTransferChunk) {
    // The owner judges the chunk; its refusal fails this connection as malformed.
    if (!mOwner->OnTransferChunk(this, message.data, message.size)) Fail(kFailMalformed);
  } else {
    mOwner->OnTransferResult(Peer::ReadI32(message.data), Peer::ReadI32(message.data + 4));
  }
}

void GameP2PClientConnection::OnLevel(const GameP2PMessage& message) {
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
  const int level = Peer::ReadI32(message.data);
  // Levels must strictly rise: at level 3, a 5 is taken, while a 2 or another 3 fails the
  // connection.
  if (level <= GetLevel()) {
    Fail(kFailMalformed);
    return;
  }
  SetLevel(level);
  // Only a new level from the host is broadcast; one from another client is just recorded.
  if (mHostConnection) mOwner->BroadcastLevel();
}

void GameP2PClientConnection::HandleControlMessage(const GameP2PMessage& message) {
  switch (message.type) {
    case Peer::kChallenge: OnChallenge(message); return;
    case Peer::kChallengeReply: OnChallengeReply(message); return;
    case Peer::kRejected: OnRejected(message); return;
    case Peer::kDescription: OnDescription(message); return;
    case Peer::kMember: OnMember(message); return;
    case Peer::kAcceptData: OnAcceptData(message); return;
    case Peer::kMemberJoined:
    case Peer::kMemberLeft: OnMemberChange(message); return;
    case Peer::kTransferStart:
    case Peer::kTransferChunk:
    case Peer::kTransferResult: OnTransfer(message); return;
    case Peer::kLevel: OnLevel(message); return;
    // An unknown type counts as a failed handshake while the challenge is still awaited, and as an
    // unknown message after that.
    default: Fail(mState == Peer::kChallenged ? kFailHandshake : kFailUnknown); return;
  }
}
