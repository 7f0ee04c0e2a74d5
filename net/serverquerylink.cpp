/*
 * Joins two UDP sockets to one listener. Poll drives both sockets, and what they hear comes back
 * through OnAnswer and OnQuery. Send and Search differ only in the socket they choose and share
 * SendFrom, which empties the known servers for a fresh query. NoteQueried must therefore follow
 * the send that begins a fresh query, or its entry is lost.
 */
#include "net/serverquerylink.h"

#include "baselib/console/console.h"
#include "platform/clock.h"

ServerQueryLink::ServerQueryLink(int port, ServerQueryListener* listener, Clock clock)
    : mListener(listener), mClock(clock) {
  mSocket = CreateUdpSocket();
  if (mSocket == nullptr || !mSocket->Open(port, this, false))
    LogPrintf("?Net: the game search cannot open port %d", port);
  mSearchSocket = CreateUdpSocket();
  if (mSearchSocket == nullptr || !mSearchSocket->OpenAnyPort(this, false))
    LogPrintf("?Net: the game search cannot open a port of its own; it searches from port %d", port);
}

ServerQueryLink::~ServerQueryLink() {
  for (UdpBroadcastSocket* socket : {mSocket, mSearchSocket}) {
    if (socket == nullptr) continue;
    socket->Close();
    ReleaseUdpSocket(socket);
  }
}

double ServerQueryLink::Now() const { return mClock != nullptr ? mClock() : platform::ClockSeconds(); }

bool ServerQueryLink::Send(int port, const KeyValueMessage& message, const char* address, bool keepAnswers) {
  return SendFrom(mSocket, port, message, address, keepAnswers);
}

bool ServerQueryLink::Search(int port, const KeyValueMessage& message, const char* address, bool keepAnswers) {
  // Tested on each search, so the fallback to the shared port needs no stored state.
  const bool own = mSearchSocket != nullptr && mSearchSocket->IsOpen();
  return SendFrom(own ? mSearchSocket : mSocket, port, message, address, keepAnswers);
}

bool ServerQueryLink::SendFrom(UdpBroadcastSocket* socket, int port, const KeyValueMessage& message,
                               const char* address, bool keepAnswers) {
  // Runs before the socket is tested, so the known servers are forgotten even when nothing can be
  // sent.
  if (!keepAnswers) mKnown.clear();
  return socket != nullptr && socket->IsOpen() &&
         socket->Send(port, &message, address != nullptr ? address : "", keepAnswers);
}

void ServerQueryLink::Poll() {
  for (UdpBroadcastSocket* socket : {mSocket, mSearchSocket})
    if (socket != nullptr && socket->IsOpen()) socket->Poll();
}

void ServerQueryLink::NoteQueried(const std::string& address) {
  // A repeat keeps the first time: noted at 10 and again at 12, a server asked about at 15 gives 5
  // seconds.
  if (mKnown.count(address) != 0 || mKnown.size() >= kMaxKnownServers) return;
  mKnown[address] = Now();
}

bool ServerQueryLink::SecondsSinceQuery(const std::string& address, double& seconds) const {
  const auto it = mKnown.find(address);
  if (it == mKnown.end()) return false;
  seconds = Now() - it->second;
  return true;
}

void ServerQueryLink::OnAnswer(const char* sender, KeyValueMessage* answer, float secondsSinceSend) {
  if (mListener != nullptr && answer != nullptr) mListener->OnServerAnswer(sender, *answer, secondsSinceSend);
}

void ServerQueryLink::OnQuery(const char* sender, KeyValueMessage* query, std::vector<KeyValueMessage*>& answers) {
  if (mListener == nullptr || query == nullptr) return;
  const std::string address = sender != nullptr ? sender : "";
  // Asked before the listener, so a refused query takes no answer from the pool. Refusals 1, 101
  // and 201 are logged, because the count is tested before it grows.
  if (!mAnswerLimit.Allow(address, Now())) {
    // Said once per burst, not once per datagram.
    if (mRefusedQueries++ % 100 == 0) LogPrintf("!Net: too many game search queries (from %s); unanswered", address.c_str());
    return;
  }
  if (KeyValueMessage* answer = mListener->OnServerQuery(sender, *query)) answers.push_back(answer);
}
