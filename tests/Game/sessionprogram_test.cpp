// Two programs on loopback, as a new user would run them: a host and a client, each in its own
// folder with its own configuration and runtime folder, typed console lines each after the
// output line it waits for.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "net/keyvaluemessage.h"
#include "net/serverquerylink.h"
#include "net/udpbroadcastsocket.h"
#include "platform/socket.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/sessionpeer.h"

namespace {

TEST(SessionProgramTest, AHostSeesItsClientComeAndGo) {
  const int port = FreeTcpPort();
  Peer host(port);
  Peer client(port);
  TypedRun hosted;
  // The client stops only once the host has listed it.
  std::atomic<bool> listed{false};
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver"},
        {"usage: startserver [name]", "startserver Alice"},
        {"server started", "netstat"},
        {"client[0] from 127.0.0.1:", "netstat"},
        {"2 players connected:", "", &listed},
        {"client[0] disconnected", "stopserver"},
        {"server stopped", "quit"},
    });
  });
  // The client starts once the host listens.
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (!Listening(port) && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  const TypedRun joined = client.Play({
      {"", "startclient"},
      {"usage: startclient [server_addr]", "startclient 127.0.0.1"},
      {"connected to server at 127.0.0.1:", "netstat"},
      {"client started", "stopclient", nullptr, &listed},
      {"client stopped", "quit"},
  });
  hostThread.join();
  EXPECT_EQ(joined.failedStep, -1) << joined.output;
  EXPECT_EQ(joined.code, 0) << joined.output;
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
  EXPECT_NE(hosted.output.find("client[0] from 127.0.0.1:"), std::string::npos);
}

// Three clients fill the game (one named like the host but for case); a fifth is turned away
// with its reason, and the host's close reaches the three.
TEST(SessionProgramTest, FourPlayersFillTheGameAndAFifthIsTurnedAway) {
  const int port = FreeTcpPort();
  Peer host(port);
  const char* names[] = {"Bob", "Carol", "alice"};
  // Every program is copied before the first starts (a copy open for writing cannot run).
  Peer one(port, names[0]), two(port, names[1]), three(port, names[2]), fifth(port, "Dave");
  TypedRun hosted;
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver Alice"},
        {"client[2] from 127.0.0.1:", "netstat"},
        {"4 players connected:", ""},
        {"ID_MULTIPLAYER_GAMEFULL", "stopserver"},
        {"server stopped", "quit"},
    });
  });
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (!Listening(port) && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  Peer* peers[] = {&one, &two, &three};
  TypedRun joined[3];
  std::vector<std::thread> clients;
  for (int i = 0; i < 3; ++i) {
    clients.emplace_back([&, i] {
      joined[i] = peers[i]->Play({
          {"", "startclient 127.0.0.1"},
          {"connected to server at 127.0.0.1:", ""},
          {"ID_MULTIPLAYER_SERVERCLOSED", "quit"},
      });
    });
  }
  // The fifth comes once the host holds the three.
  while (Established(port) < 3 && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  const TypedRun refused = fifth.Play({
      {"", "startclient 127.0.0.1"},
      {"disconnected because ID_MULTIPLAYER_GAMEFULL", "quit"},
  });
  for (std::thread& t : clients) t.join();
  hostThread.join();
  EXPECT_EQ(refused.failedStep, -1) << refused.output;
  EXPECT_EQ(refused.code, 0) << refused.output;
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
  const size_t listed = hosted.output.find("4 players connected:");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(joined[i].failedStep, -1) << names[i] << "\n" << joined[i].output;
    EXPECT_EQ(joined[i].code, 0) << names[i] << "\n" << joined[i].output;
    EXPECT_EQ(joined[i].output.find("ID_MULTIPLAYER_DUPLICATE_NAME"), std::string::npos) << names[i];
    const std::string line = "client[" + std::to_string(i) + "] from 127.0.0.1:";
    EXPECT_NE(hosted.output.find(line, listed), std::string::npos) << line;
  }
}

// Two clients of the same name: whichever says hello second is refused with its reason, the
// other stays until the host closes.
TEST(SessionProgramTest, ATakenNameIsRefused) {
  const int port = FreeTcpPort();
  Peer host(port), first(port, "Bob"), second(port, "Bob");
  TypedRun hosted;
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver Alice"},
        {"refused: ID_MULTIPLAYER_DUPLICATE_NAME", "stopserver"},
        {"server stopped", "quit"},
    });
  });
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (!Listening(port) && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  Peer* peers[] = {&first, &second};
  TypedRun joined[2];
  std::vector<std::thread> clients;
  for (int i = 0; i < 2; ++i) {
    clients.emplace_back([&, i] {
      joined[i] = peers[i]->Play({
          {"", "startclient 127.0.0.1"},
          {"connected to server at 127.0.0.1:", ""},
          {"ID_MULTIPLAYER_", "quit"},
      });
    });
  }
  for (std::thread& t : clients) t.join();
  hostThread.join();
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
  int refused = 0, closed = 0;
  for (const TypedRun& run : joined) {
    EXPECT_EQ(run.failedStep, -1) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    refused += run.output.find("disconnected because ID_MULTIPLAYER_DUPLICATE_NAME") != std::string::npos ? 1 : 0;
    closed += run.output.find("ID_MULTIPLAYER_SERVERCLOSED") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(closed, 1);
}

// Once the match runs, a late client is turned away with its reason; a client whose program is
// killed leaves the host's game as if it had quit.
TEST(SessionProgramTest, ALateClientIsTurnedAwayAndAKilledOneLeaves) {
  const int port = FreeTcpPort();
  Peer host(port), bob(port, "Bob"), late(port, "Carol");
  TypedRun hosted;
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver Alice"},
        {"client[0] from 127.0.0.1:", "startmatch"},
        {"", "startmatch"},
        {"lobby not running", ""},
        {"ID_MULTIPLAYER_GAMEBUSY", ""},
        {"client[0] disconnected", "stopserver"},
        {"server stopped", "quit"},
    });
  });
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (!Listening(port) && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  std::atomic<int> bobPid{0};
  TypedRun joined;
  std::thread bobThread([&] {
    joined = bob.Play({{"", "startclient 127.0.0.1"}, {"connected to server at 127.0.0.1:", ""}, {"never printed", ""}},
                      &bobPid);
  });
  // The late client comes once the host has said its match runs (its log is written line by line).
  while (ReadFile(host.dir.File("logfile.txt")).find("lobby not running") == std::string::npos &&
         platform::MonotonicTicks() < end)
    platform::SleepMilliseconds(20);
  const TypedRun refused = late.Play({
      {"", "startclient 127.0.0.1"},
      {"disconnected because ID_MULTIPLAYER_GAMEBUSY", "quit"},
  });
  while (bobPid.load() <= 0 && platform::MonotonicTicks() < end) platform::SleepMilliseconds(20);
  if (bobPid.load() > 0) kill(bobPid.load(), SIGKILL);
  bobThread.join();
  hostThread.join();
  EXPECT_EQ(refused.failedStep, -1) << refused.output;
  EXPECT_EQ(refused.code, 0) << refused.output;
  EXPECT_NE(joined.output.find("connected to server at 127.0.0.1:"), std::string::npos) << joined.output;
  EXPECT_EQ(joined.code, -1) << "the killed client ended by itself";
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
}

// The server list as a stream server of the test's own and a datagram socket on the same port: it
// takes one connection and keeps every byte that arrives until it is told to stop, and answers
// each search with the one game it lists, the host on loopback.
struct FakeMasterServer : UdpSocketListener {
  FakeMasterServer() {
    listener = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketBind(listener, platform::SocketAddress{0x7F000001, 0});
    platform::SocketListen(listener);
    platform::SocketAddress bound;
    platform::SocketLocalAddress(listener, bound);
    port = bound.port;
    searches = CreateUdpSocket();
    if (!searches->Open(port, this, true)) ADD_FAILURE() << "the fake server list's datagram port " << port;
    thread = std::thread([this] { Serve(); });
  }
  ~FakeMasterServer() override {
    stop = true;
    thread.join();
    platform::SocketClose(listener);
    searches->Close();
    ReleaseUdpSocket(searches);
  }
  void Serve() {
    int connection = -1;
    while (!stop) {
      searches->Poll();
      platform::SocketPollEntry entry{connection >= 0 ? connection : listener, platform::SOCKPOLL_IN, 0};
      if (platform::SocketPoll(&entry, 1, 20) <= 0) continue;
      if (connection < 0) {
        connection = platform::SocketAccept(listener, nullptr);
        continue;
      }
      char buffer[4096];
      const long got = platform::SocketReceive(connection, buffer, sizeof buffer);
      if (got <= 0) break;
      std::lock_guard<std::mutex> lock(mutex);
      bytes.append(buffer, static_cast<size_t>(got));
    }
    if (connection >= 0) platform::SocketClose(connection);
  }
  std::string Bytes() {
    std::lock_guard<std::mutex> lock(mutex);
    return bytes;
  }
  void OnAnswer(const char*, KeyValueMessage*, float) override {}
  void OnQuery(const char*, KeyValueMessage*, std::vector<KeyValueMessage*>& answers) override {
    KeyValueMessage* entry = CreateKeyValueMessage();
    if (entry != nullptr && entry->Parse("server_addr=127.0.0.1;inet=1")) answers.push_back(entry);
  }
  int listener = -1;
  int port = 0;
  UdpBroadcastSocket* searches = nullptr;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::string bytes;
  std::thread thread;
};

// The searching game of the test: the game search's socket on a port of its own. It asks the
// server list, queries each listed game directly on the host's search port and keeps the games
// that answer, with the ping from that query.
struct SearchingGame : ServerQueryListener {
  explicit SearchingGame(int hostSearchPort) : hostPort(hostSearchPort) {
    for (int attempt = 0; attempt < 5 && (link == nullptr || !link->IsOpen()); ++attempt) {
      delete link;
      link = new ServerQueryLink(FreeTcpPort(), this);
    }
  }
  ~SearchingGame() override { delete link; }
  KeyValueMessage* OnServerQuery(const char*, const KeyValueMessage&) override { return nullptr; }
  void OnServerAnswer(const char* sender, const KeyValueMessage& answer, float) override {
    std::string address = sender, value;
    if (answer.Get("server_addr", value)) address = value;
    if (answer.Get("inet", value)) {
      KeyValueMessage* query = CreateKeyValueMessage();
      query->Parse("game=KV4");
      link->Send(hostPort, *query, address.c_str(), true);
      link->NoteQueried(address);
      ReleaseKeyValueMessage(query);
      return;
    }
    double seconds = -1.0;
    link->SecondsSinceQuery(address, seconds);
    std::string name, players;
    answer.Get("server_name", name);
    answer.Get("numpl", players);
    found.push_back(address + " " + name + " numpl=" + players + " ping=" +
                    std::to_string(static_cast<int>(seconds * 1000.0 + 0.5)));
  }
  // Asks the server list at the port once a second until a game answers, at most 20 s.
  bool Search(int masterPort) {
    const int64_t end = platform::MonotonicTicks() + 20'000'000'000;
    int64_t next = 0;
    while (found.empty() && platform::MonotonicTicks() < end) {
      if (platform::MonotonicTicks() >= next) {
        KeyValueMessage* query = CreateKeyValueMessage();
        query->Parse("game=KV4");
        link->Send(masterPort, *query, "127.0.0.1", false);
        ReleaseKeyValueMessage(query);
        next = platform::MonotonicTicks() + 1'000'000'000;
      }
      link->Poll();
      platform::SleepMilliseconds(5);
    }
    return !found.empty();
  }
  int hostPort;
  ServerQueryLink* link = nullptr;
  std::vector<std::string> found;
};

// A host started from the console and put on the server list advertises its game over the
// stream, and again what changed when a client joins; a game searching the server list finds it
// there and learns its details and ping from the host itself.
TEST(SessionProgramTest, AHostOnTheServerListAdvertisesItsGameAndIsFoundThere) {
  const int port = FreeTcpPort();
  const int searchPort = FreeTcpPort();
  FakeMasterServer master;
  const std::string settings = "<var name='master_server_addr' value='127.0.0.1'/>\n"
                               "<var name='master_server_port' value='" + std::to_string(master.port) + "'/>\n"
                               "<var name='match_making_port' value='" + std::to_string(searchPort) + "'/>\n";
  Peer host(port, "", settings), bob(port, "Bob");
  TypedRun hosted;
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver Alice"},
        {"server started", "server_name Lakeside"},
        {"", "join_master_server"},
        {"advertising game info:", ""},
        {"client[0] from 127.0.0.1:", ""},
        {"numpl=2", "quit"},
    });
  });
  const int64_t end = platform::MonotonicTicks() + 60'000'000'000;
  while (master.Bytes().find("vtype=f") == std::string::npos && platform::MonotonicTicks() < end)
    platform::SleepMilliseconds(20);
  SearchingGame searching(searchPort);
  ASSERT_TRUE(searching.link->IsOpen());
  const bool found = searching.Search(master.port);
  const TypedRun joined = bob.Play({
      {"", "startclient 127.0.0.1"},
      {"connected to server at 127.0.0.1:", ""},
      {"ID_MULTIPLAYER_SERVERCLOSED", "quit"},
  });
  hostThread.join();
  EXPECT_EQ(hosted.failedStep, -1) << hosted.output;
  EXPECT_EQ(hosted.code, 0) << hosted.output;
  EXPECT_EQ(joined.code, 0) << joined.output;

  const std::string advertised = master.Bytes();
  const size_t first = advertised.find("game_mode=");
  ASSERT_NE(first, std::string::npos) << advertised;
  const size_t firstEnd = advertised.find("vmaj=1;vmin=3;vtype=f", first);
  ASSERT_NE(firstEnd, std::string::npos) << advertised;
  EXPECT_NE(advertised.substr(first, firstEnd - first).find(";maxpl=4;"), std::string::npos) << advertised;
  EXPECT_NE(advertised.find("numpl=2", firstEnd), std::string::npos) << "the join is advertised after";
  EXPECT_NE(hosted.output.find("advertising game info: game_mode="), std::string::npos);

  // Listed once, by its own answer: its name, one player then, and a ping of the loopback.
  ASSERT_TRUE(found) << hosted.output;
  ASSERT_EQ(searching.found.size(), 1u);
  const std::string& entry = searching.found[0];
  EXPECT_EQ(entry.rfind("127.0.0.1 Lakeside numpl=1 ping=", 0), 0u) << entry;
  const int ping = std::atoi(entry.substr(entry.rfind('=') + 1).c_str());
  EXPECT_GE(ping, 0) << entry;
  EXPECT_LT(ping, 5000) << entry;
}

}  // namespace
