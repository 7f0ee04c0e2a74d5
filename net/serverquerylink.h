#pragma once
// ServerQueryLink: the datagram sockets of the game search. The one on match_making_port
// hears the queries of others (a host answers them) and sends the server list's messages; the
// searches go out from a second socket on a port of its own, so that two games on one machine,
// which share match_making_port, each get the answers to their own searches. It hands the
// answers and the queries to its listener, and keeps the servers queried one by one with the
// time of their first direct query, until the next fresh query. It answers at most
// QueryRateLimit's number of queries a second. The main thread polls it.
#include <map>
#include <string>

#include "net/queryratelimit.h"
#include "net/udpbroadcastsocket.h"

class ServerQueryListener {
 public:
  virtual ~ServerQueryListener() = default;
  // A query of another game: an answer from the pool (the link sends and releases it), or null.
  virtual KeyValueMessage* OnServerQuery(const char* sender, const KeyValueMessage& query) = 0;
  virtual void OnServerAnswer(const char* sender, const KeyValueMessage& answer, float secondsSinceSend) = 0;
};

class ServerQueryLink : public UdpSocketListener {
 public:
  // The most servers kept from one fresh query to the next.
  static constexpr size_t kMaxKnownServers = 1024;
  using Clock = double (*)();

  // Opens the socket on the port (logged when it cannot).
  ServerQueryLink(int port, ServerQueryListener* listener, Clock clock = nullptr);
  ~ServerQueryLink() override;
  ServerQueryLink(const ServerQueryLink&) = delete;
  ServerQueryLink& operator=(const ServerQueryLink&) = delete;

  bool IsOpen() const { return mSocket != nullptr && mSocket->IsOpen(); }
  // Sends the message from match_making_port to the port at the dotted address (empty: the
  // local network). Without keepAnswers a fresh query begins: the known servers are forgotten
  // and the id is new.
  bool Send(int port, const KeyValueMessage& message, const char* address, bool keepAnswers);
  // As Send, from the search socket (from match_making_port while that one could not open).
  bool Search(int port, const KeyValueMessage& message, const char* address, bool keepAnswers);
  // Handles one datagram waiting on each socket.
  void Poll();
  int GetSearchPort() const { return mSearchSocket != nullptr ? mSearchSocket->GetPort() : 0; }
  // A server queried directly; its time is kept from the first query only.
  void NoteQueried(const std::string& address);
  // The seconds since the server's first direct query; false for an unknown server.
  bool SecondsSinceQuery(const std::string& address, double& seconds) const;
  size_t GetKnownCount() const { return mKnown.size(); }
  // Queries left unanswered by the rate limit.
  int GetRefusedQueries() const { return mRefusedQueries; }

  void OnAnswer(const char* sender, KeyValueMessage* answer, float secondsSinceSend) override;
  void OnQuery(const char* sender, KeyValueMessage* query, std::vector<KeyValueMessage*>& answers) override;

 private:
  double Now() const;

  bool SendFrom(UdpBroadcastSocket* socket, int port, const KeyValueMessage& message, const char* address,
                bool keepAnswers);

  UdpBroadcastSocket* mSocket = nullptr;
  UdpBroadcastSocket* mSearchSocket = nullptr;
  ServerQueryListener* mListener;
  Clock mClock;
  std::map<std::string, double> mKnown;
  QueryRateLimit mAnswerLimit;
  int mRefusedQueries = 0;
};
