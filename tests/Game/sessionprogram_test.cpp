// Two programs on loopback, as a new user would run them: a host and a client, each in its own
// folder with its own configuration and runtime folder, typed console lines each after the
// output line it waits for.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// A TCP port free on loopback (for a moment).
int FreeTcpPort() {
  const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
  platform::SocketBind(fd, platform::SocketAddress{0, 0});
  platform::SocketAddress bound;
  platform::SocketLocalAddress(fd, bound);
  platform::SocketClose(fd);
  return bound.port;
}

// Whether a socket listens on the port, from the kernel's table (a probe of our own could
// take the port from the host or become its client).
bool Listening(int port) {
  char wanted[8];
  std::snprintf(wanted, sizeof wanted, ":%04X", port);
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      if (state == "0A" && local.size() > 5 && local.compare(local.size() - 5, 5, wanted) == 0) return true;
    }
  }
  return false;
}

// The connections the host holds on the port, from the kernel's table.
int Established(int port) {
  char wanted[8];
  std::snprintf(wanted, sizeof wanted, ":%04X", port);
  int count = 0;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      if (state == "01" && local.size() > 5 && local.compare(local.size() - 5, 5, wanted) == 0) ++count;
    }
  }
  return count;
}

// One program's folder: the program, the bundled data and a configuration.
struct Peer {
  explicit Peer(int port, const std::string& name = "") {
    std::filesystem::copy_file(KV4_PATH, dir.File("kv4"));
    std::error_code ignored;
    std::filesystem::create_directory_symlink(SourcePath("data/base"), dir.File("base"), ignored);
    std::filesystem::create_directories(dir.File("save"));
    WriteFile(dir.File("kv4.cfg"),
              "<config>\n<var name='s_startupconsole' value='1'/>\n<var name='z4_firststart' value='0'/>\n"
              "<var name='game_server_port' value='" +
                  std::to_string(port) + "'/>\n" +
                  (name.empty() ? std::string() : "<var name='z4_playername' value='" + name + "'/>\n") +
                  "</config>\n");
  }
  TypedRun Play(const std::vector<TypedStep>& steps, std::atomic<int>* pid = nullptr) {
    return RunTyped(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game", steps, 90.0, pid);
  }
  TempDir dir;
};

TEST(SessionProgramTest, AHostSeesItsClientComeAndGo) {
  const int port = FreeTcpPort();
  Peer host(port);
  Peer client(port);
  TypedRun hosted;
  std::thread hostThread([&] {
    hosted = host.Play({
        {"", "startserver"},
        {"usage: startserver [name]", "startserver Alice"},
        {"server started", "netstat"},
        {"client[0] from 127.0.0.1:", "netstat"},
        {"2 players connected:", ""},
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
      {"client started", "stopclient"},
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

}  // namespace
