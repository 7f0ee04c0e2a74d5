// The host under three floods of a hostile peer on loopback, each for the same seconds: an
// admitted client sending the host's own events (joining again whenever it is dropped), an
// admitted client asking again and again for a turn it does not hold, and malformed datagrams
// on the game-search port. After each it prints the host's log size (the log and its old copy)
// and the host's memory; it fails when the log outgrows twice its bound.
//   multiplayer_flooddriver [--seconds S] [--logmax KB]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpturnevents.h"
#include "net/mpclientlink.h"
#include "net/nethuffmancoder.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/multiplayer/rawclient.h"
#include "tests/support/sessionpeer.h"

namespace {

// The host program, its standard input a pipe and its output a file.
struct Host {
  explicit Host(Peer& peer) : folder(peer.dir.Path()) {
    int in[2];
    if (pipe(in) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      close(in[0]);
      close(in[1]);
      const std::string shell =
          CommandIn(folder, "exec env KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game > output.txt 2>&1");
      execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    input = in[1];
  }
  ~Host() {
    if (input >= 0) close(input);
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  void Type(const std::string& line) {
    const std::string text = line + "\n";
    if (input >= 0 && write(input, text.data(), text.size()) < 0) return;
  }
  bool WaitFor(const std::string& text, double seconds) const {
    const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
    while (platform::MonotonicTicks() < end) {
      if (ReadFile(folder + "output.txt").find(text) != std::string::npos) return true;
      platform::SleepMilliseconds(20);
    }
    return false;
  }
  // The log and its old copy, in bytes.
  long long LogBytes() const {
    long long bytes = 0;
    for (const char* name : {"logfile.txt", "logfile.txt.old"}) {
      std::error_code error;
      const auto size = std::filesystem::file_size(folder + name, error);
      if (!error) bytes += static_cast<long long>(size);
    }
    return bytes;
  }
  // A line of /proc/<pid>/status ("VmRSS", "VmHWM") in kilobytes.
  long Memory(const char* key) const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key) + 1);
    return -1;
  }
  std::string folder;
  pid_t pid = -1;
  int input = -1;
};

// A client whose hello the host admits.
struct Joined {
  explicit Joined(int port) : link("127.0.0.1", port, &raw) {}
  bool Join() {
    const int64_t end = platform::MonotonicTicks() + 10'000'000'000;
    while (!(raw.connected && raw.batches > 0) && !raw.failed && !raw.lost && platform::MonotonicTicks() < end) {
      link.Poll();
      platform::SleepMilliseconds(5);
    }
    if (!raw.connected || raw.lost) return false;
    MPHelloEvent hello;
    hello.mPlayerName = u"Mallory";
    hello.mVersionMajor = BLString::Printf("%d", cvar::z4_ver_major().GetInt());
    hello.mVersionMinor = BLString::Printf("%d", cvar::z4_ver_minor().GetInt());
    hello.mVersionType = BLString(cvar::z4_ver_type().GetString());
    MemoryArchive batch;
    batch.Write(hello.GetType());
    hello.Write(batch);
    link.SendToServer(batch);
    for (int i = 0; i < 20; ++i) {
      link.Poll();
      platform::SleepMilliseconds(5);
    }
    return !raw.lost;
  }
  RawClient raw;
  MPClientLink link;
};

template <class Event>
long long FloodEvents(int port, double seconds, int& joins) {
  long long sent = 0;
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
  while (platform::MonotonicTicks() < end) {
    Joined client(port);
    if (!client.Join()) {
      platform::SleepMilliseconds(50);
      continue;
    }
    ++joins;
    while (!client.raw.lost && platform::MonotonicTicks() < end) {
      MemoryArchive batch;
      for (int i = 0; i < 1000; ++i) {
        Event event;
        batch.Write(event.GetType());
        event.Write(batch);
      }
      client.link.SendToServer(batch);
      sent += 1000;
      client.link.Poll();
      platform::SleepMilliseconds(10);
    }
  }
  return sent;
}

long long FloodDatagrams(int port, double seconds) {
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  const platform::SocketAddress to{0x7F000001, static_cast<uint16_t>(port)};
  const uint8_t bad[] = {0, 1};  // shorter than a header
  const platform::SocketSlice slice{bad, sizeof bad};
  long long sent = 0;
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
  while (platform::MonotonicTicks() < end) {
    for (int i = 0; i < 100; ++i)
      if (platform::SocketSendGather(fd, &slice, 1, &to) >= 0) ++sent;
    platform::SleepMilliseconds(1);
  }
  platform::SocketClose(fd);
  return sent;
}

// The lines of the log (not its old copy) that hold the text.
int LogLines(const Host& host, const char* text) {
  std::ifstream in(host.folder + "logfile.txt");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(text) != std::string::npos;
  return n;
}

void Report(const char* flood, long long sent, const Host& host, const char* line) {
  std::printf("%-28s %10lld sent   log %9.2f MB   memory %7.1f MB (peak %7.1f MB)", flood, sent,
              host.LogBytes() / 1048576.0, host.Memory("VmRSS") / 1024.0, host.Memory("VmHWM") / 1024.0);
  if (line != nullptr) std::printf("   %d lines \"%s\"", LogLines(host, line), line);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30.0;
  int logMax = 16384;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0)
      seconds = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--logmax") == 0)
      logMax = std::atoi(argv[i + 1]);
  }
  RegisterAll();
  NetHuffmanCoder coder;
  const int port = FreeTcpPort();
  const int searchPort = FreeTcpPort() + 1;
  Peer peer(port, "",
            "<var name='match_making_port' value='" + std::to_string(searchPort) +
                "'/>\n<var name='fs_logfilemax' value='" + std::to_string(logMax) + "'/>\n");
  Host host(peer);
  host.Type("startserver Alice");
  if (!host.WaitFor("server started", 60.0)) {
    std::fprintf(stderr, "flood: the host did not start\n");
    return 1;
  }
  platform::SleepMilliseconds(500);
  Report("started", 0, host, nullptr);
  int joins = 0;
  Report("host's events from a client", FloodEvents<MPSyncEvent>(port, seconds, joins), host, "goes the other way");
  std::printf("  the client joined %d times\n", joins);
  joins = 0;
  Report("turns not held", FloodEvents<MPNextActivePlayerEvent>(port, seconds, joins), host, "holds the turn");
  std::printf("  the client joined %d times\n", joins);
  host.Type("netstat");  // the search port opens with the server list's query link
  Report("malformed datagrams", FloodDatagrams(searchPort, seconds), host, "shorter than its header");
  const long long bound = 2LL * logMax * 1024 + 65536;
  if (logMax > 0 && host.LogBytes() > bound) {
    std::fprintf(stderr, "flood: the log holds %lld bytes, more than twice its bound\n", host.LogBytes());
    return 1;
  }
  return 0;
}
