// The multiplayer soak: a host program on loopback, up to three client programs that join,
// leave and are killed at random, and raw clients of the driver's own that each send one
// malformed first batch. The host must drop each raw client alone, print no "?" line but those
// drops, list its players on request and end with 0 on quit.
//   multiplayer_soakdriver [--minutes N] [--rounds M] [--seed S]
// Ends after N minutes (default 2) or M rounds (default none), whichever comes first; exit 0 on
// success, 1 with the reason on the standard error.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/registrations/registerall.h"
#include "net/mpclientlink.h"
#include "net/nethuffmancoder.h"
#include "platform/clock.h"
#include "tests/multiplayer/rawclient.h"
#include "tests/support/sessionpeer.h"

namespace {

// A program started with a pipe as its standard input and a file for its output.
struct Program {
  explicit Program(Peer& peer) : folder(peer.dir.Path()) {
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
  ~Program() {
    if (input >= 0) close(input);
    if (pid > 0 && !ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  void Type(const std::string& line) {
    const std::string text = line + "\n";
    if (input >= 0 && write(input, text.data(), text.size()) < 0) return;
  }
  std::string Output() const { return ReadFile(folder + "output.txt"); }
  bool WaitFor(const std::string& text, double seconds, size_t from = 0) const {
    const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
    while (platform::MonotonicTicks() < end) {
      if (Output().find(text, from) != std::string::npos) return true;
      platform::SleepMilliseconds(20);
    }
    return false;
  }
  // The exit code, -1 when it had to be killed or died of a signal.
  int Wait(double seconds) {
    const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(seconds * 1e9);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && platform::MonotonicTicks() < end)
      platform::SleepMilliseconds(20);
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    ended = true;
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ended = true;
  }
  std::string folder;
  pid_t pid = -1;
  int input = -1;
  bool ended = false;
};

// True when the raw client was dropped for its batch, or refused with a reason as the game is
// full; refused tells which.
bool RunRawClient(int port, const MalformedBatch& malformed, bool& refused, std::string& why) {
  RawClient raw;
  MPClientLink link("127.0.0.1", port, &raw);
  const int64_t end = platform::MonotonicTicks() + 20'000'000'000;
  while (!(raw.connected && raw.batches > 0) && !raw.failed && !raw.lost && platform::MonotonicTicks() < end) {
    link.Poll();
    platform::SleepMilliseconds(10);
  }
  // A full game sends its reason and closes at once.
  const int64_t settle = platform::MonotonicTicks() + 300'000'000;
  while (!raw.lost && platform::MonotonicTicks() < settle) {
    link.Poll();
    platform::SleepMilliseconds(10);
  }
  refused = raw.lost;
  if (raw.lost && raw.batches > 0) return true;
  if (!raw.connected || raw.lost) {
    why = "a raw client could not connect";
    return false;
  }
  MemoryArchive batch;
  malformed.write(batch);
  link.SendToServer(batch);
  while (!raw.lost && platform::MonotonicTicks() < end) {
    link.Poll();
    platform::SleepMilliseconds(10);
  }
  if (!raw.lost) why = "a raw client with a malformed batch stayed connected";
  return raw.lost;
}

// The host's "?" lines that are not drops of a malformed batch.
std::vector<std::string> UnexpectedLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '?') continue;
    if (line.find("multiplayer batch from player") != std::string::npos) continue;
    lines.push_back(line);
  }
  return lines;
}

int Fail(const std::string& why, const Program* host) {
  std::fprintf(stderr, "soak failed: %s\n", why.c_str());
  if (host != nullptr) std::fprintf(stderr, "--- host output ---\n%s\n", host->Output().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 2.0;
  long rounds = -1;
  unsigned seed = 4;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::atol(argv[i + 1]));
  }
  RegisterAll();
  NetHuffmanCoder coder;  // the host's batches come compressed
  std::mt19937 random(seed);
  const std::vector<MalformedBatch> malformedBatches = MalformedFirstBatches();
  const int port = FreeTcpPort();
  Peer hostPeer(port);
  std::vector<std::unique_ptr<Peer>> clientPeers;
  for (int i = 0; i < 3; ++i) clientPeers.push_back(std::make_unique<Peer>(port, "Player" + std::to_string(i)));
  Program host(hostPeer);
  host.Type("startserver Alice");
  if (!host.WaitFor("server started", 60.0)) return Fail("the host did not start", &host);
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(minutes * 60e9);
  std::vector<std::unique_ptr<Program>> clients(3);
  long round = 0;
  int joins = 0, leaves = 0, kills = 0, drops = 0, refusals = 0;
  std::string why;
  while (platform::MonotonicTicks() < end && (rounds < 0 || round < rounds)) {
    ++round;
    const int slot = static_cast<int>(random() % 3);
    std::unique_ptr<Program>& client = clients[static_cast<size_t>(slot)];
    switch (random() % 4) {
      case 0:  // join
        if (client == nullptr) {
          client = std::make_unique<Program>(*clientPeers[static_cast<size_t>(slot)]);
          client->Type("startclient 127.0.0.1");
          if (!client->WaitFor("connected to server at 127.0.0.1:", 30.0))
            return Fail("a client did not connect", &host);
          ++joins;
        }
        break;
      case 1:  // leave
        if (client != nullptr) {
          client->Type("stopclient");
          client->Type("quit");
          if (client->Wait(30.0) != 0) return Fail("a leaving client did not end with 0", &host);
          client.reset();
          ++leaves;
        }
        break;
      case 2:  // kill
        if (client != nullptr) {
          client->Kill();
          client.reset();
          ++kills;
        }
        break;
      default:
      {
        bool refused = false;
        if (!RunRawClient(port, malformedBatches[random() % malformedBatches.size()], refused, why)) return Fail(why, &host);
        ++(refused ? refusals : drops);
        break;
      }
    }
  }
  host.Type("netstat");
  if (!host.WaitFor("players connected:", 30.0)) return Fail("netstat listed nobody", &host);
  for (std::unique_ptr<Program>& client : clients)
    if (client != nullptr) {
      client->Type("quit");
      client->Wait(30.0);
    }
  host.Type("stopserver");
  host.Type("quit");
  if (host.Wait(60.0) != 0) return Fail("the host did not end with 0", &host);
  const std::string output = host.Output();
  int dropLines = 0;
  for (size_t at = output.find("; the peer is dropped"); at != std::string::npos;
       at = output.find("; the peer is dropped", at + 1))
    ++dropLines;
  if (dropLines < drops) return Fail("fewer drop lines than raw clients dropped", &host);
  const std::vector<std::string> unexpected = UnexpectedLines(output);
  if (!unexpected.empty()) return Fail("the host printed " + unexpected.front(), &host);
  std::printf("soak: %ld rounds, %d joins, %d leaves, %d kills, %d raw clients dropped, %d refused as the game was full\n",
              round, joins, leaves, kills, drops, refusals);
  if (drops == 0) return Fail("no raw client was dropped for its batch", &host);
  return 0;
}
