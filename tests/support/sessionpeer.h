#pragma once
// The programs of a multiplayer test on loopback: free ports, the kernel's view of who listens
// and who is connected, and one program's folder with the bundled data and its configuration.
// Needs KV4_PATH, the built program.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

// A TCP port free on loopback (for a moment).
inline int FreeTcpPort() {
  const int fd = platform::SocketCreate(platform::SOCKET_STREAM);
  platform::SocketBind(fd, platform::SocketAddress{0, 0});
  platform::SocketAddress bound;
  platform::SocketLocalAddress(fd, bound);
  platform::SocketClose(fd);
  return bound.port;
}

// Whether a socket listens on the port, from the kernel's table (a probe of our own could
// take the port from the host or become its client).
inline bool Listening(int port) {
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
inline int Established(int port) {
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
  explicit Peer(int port, const std::string& name = "", const std::string& settings = "") {
    std::filesystem::copy_file(KV4_PATH, dir.File("kv4"));
    LinkBundledBase(dir.File("base"));
    std::filesystem::create_directories(dir.File("save"));
    WriteFile(dir.File("kv4.cfg"),
              "<config>\n<var name='s_startupconsole' value='1'/>\n<var name='z4_firststart' value='0'/>\n"
              "<var name='game_server_port' value='" +
                  std::to_string(port) + "'/>\n" +
                  (name.empty() ? std::string() : "<var name='z4_playername' value='" + name + "'/>\n") +
                  settings + "</config>\n");
  }
  TypedRun Play(const std::vector<TypedStep>& steps, std::atomic<int>* pid = nullptr) {
    return RunTyped(dir.Path(), "KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game", steps, 90.0, pid);
  }
  TempDir dir;
};
