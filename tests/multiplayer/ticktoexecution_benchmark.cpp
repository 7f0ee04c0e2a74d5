// From the host's send tick to the event's execution on three clients, each client a process of
// its own on loopback with its own game: the host queues the time of day (as its scene does),
// runs its network send, and an iteration ends when every client's scene clock shows the new
// hour (each client says so over a pipe the moment its batch has run). Beside it, in the same
// run, the same bytes over three plain loopback sockets to three processes that answer the same
// way once the bytes are in: what the operating system's transport alone costs. Both sides poll
// at the same pace (50 µs sleeps). The plain run comes first, before the clients are started.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/threads/timermanager.h"
#include "multiplayer/sessionlinks.h"
#include "net/mpserverlink.h"
#include "net/nethuffmancoder.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/escene.h"
#include "world/mpupdatescenetimeevent.h"
#include "world/scenelink.h"

namespace {

constexpr int kClients = 3;
constexpr int kBatchBytes = 64;  // the time batch's size, about; the plain sockets carry as many

void SleepPace() { usleep(50); }

// This process's game: the registrations, the devices over a folder, a world and a game whose
// world asks it which side it is, with the session's events installed.
struct Side {
  // A host listens on a free port (0); a client joins the port.
  Side(bool host, int port) {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    devices = std::make_unique<AppDevices>(true);
    cvar::z4_nettickdivider().SetInt(1);
    cvar::game_server_port().SetInt(port);
    if (!host) cvar::z4_playername().SetString(("Client" + std::to_string(getpid())).c_str());
    gScene = new EScene();
    gGame = new VI3::Game();
    SessionEvents events = GetSessionEvents();
    mpevents::FillSessionEvents(events);
    SetSessionEvents(events);
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return static_cast<int>(gGame->GetGameMode()); };
    link.isClientMode = [](int mode) { return VI3::Game::IsClientMode(mode); };
  }
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  NetHuffmanCoder coder;  // the links' payload coder, as the program installs it
};

// A client process: joins the host at the port it is told, then says each new hour of its
// scene's clock over the pipe; ends when the parent closes its end.
[[noreturn]] void RunClient(int fromParent, int toParent) {
  int port = 0;
  if (read(fromParent, &port, sizeof port) != sizeof port) _exit(1);
  {
    Side side(false, port);
    gGame->StartClient("127.0.0.1");
    int last = gScene->mTime[0];
    for (;;) {
      pollfd parent{fromParent, POLLIN, 0};
      if (poll(&parent, 1, 0) > 0) break;  // closed
      gGame->NetPoll();
      if (gScene->mTime[0] != last) {
        last = gScene->mTime[0];
        const char hour = static_cast<char>(last);
        if (write(toParent, &hour, 1) != 1) break;
      }
      gGame->NetSend();
      SleepPace();
    }
    gGame->StopClient();
  }
  _exit(0);
}

// A plain process: reads the bytes of each round from its socket and answers on the pipe.
[[noreturn]] void RunPlain(int socket, int toParent, int fromParent) {
  char buffer[kBatchBytes];
  int got = 0;
  for (;;) {
    pollfd parent{fromParent, POLLIN, 0};
    if (poll(&parent, 1, 0) > 0) break;
    const long n = recv(socket, buffer + got, sizeof buffer - got, MSG_DONTWAIT);
    if (n == 0) break;
    if (n > 0) got += static_cast<int>(n);
    if (got == kBatchBytes) {
      got = 0;
      if (write(toParent, buffer, 1) != 1) break;
    }
    SleepPace();
  }
  _exit(0);
}

struct Child {
  int pid = -1;
  int toChild = -1;    // the parent's write end (closing it ends the child)
  int fromChild = -1;  // the child's answers
};

void EndChildren(std::vector<Child>& children) {
  for (Child& c : children) close(c.toChild);
  for (Child& c : children) {
    waitpid(c.pid, nullptr, 0);
    close(c.fromChild);
  }
  children.clear();
}

// Waits for one answer of every child, at most the milliseconds; the answers that came.
int AwaitAnswers(std::vector<Child>& children, int milliseconds, bool pollGame) {
  std::vector<bool> answered(children.size(), false);
  int count = 0;
  const int64_t end = platform::MonotonicTicks() + static_cast<int64_t>(milliseconds) * 1'000'000;
  while (count < static_cast<int>(children.size()) && platform::MonotonicTicks() < end) {
    for (size_t i = 0; i < children.size(); ++i) {
      if (answered[i]) continue;
      pollfd entry{children[i].fromChild, POLLIN, 0};
      if (poll(&entry, 1, 0) <= 0) continue;
      char byte;
      if (read(children[i].fromChild, &byte, 1) == 1) {
        answered[i] = true;
        ++count;
      }
    }
    if (pollGame) gGame->NetPoll();
  }
  return count;
}

// The host with its three client processes, made once (the children are forked before this
// process starts any thread).
struct Session {
  Session() {
    for (int i = 0; i < kClients; ++i) {
      int down[2], up[2];
      if (pipe(down) != 0 || pipe(up) != 0) return;
      const int pid = fork();
      if (pid == 0) {
        close(down[1]);
        close(up[0]);
        RunClient(down[0], up[1]);
      }
      close(down[0]);
      close(up[1]);
      children.push_back(Child{pid, down[1], up[0]});
    }
    host = std::make_unique<Side>(true, 0);
    gGame->StartServer(u"Host");
    const int port = gGame->GetServerLink()->GetPort();
    for (Child& c : children)
      if (write(c.toChild, &port, sizeof port) != sizeof port) return;
    const int64_t end = platform::MonotonicTicks() + 20'000'000'000;
    while (gGame->GetNumPlayers() < 1 + kClients && platform::MonotonicTicks() < end) {
      gGame->NetPoll();
      gGame->NetSend();
      SleepPace();
    }
    // Until every client has run one time batch.
    for (int round = 0; round < 50 && !ready; ++round) ready = Round(500) == kClients;
  }
  // One tick: the next hour queued as the scene sends it, the host's send, the clients' answers.
  int Round(int milliseconds) {
    hour = (hour + 1) % 24;
    gGame->QueueEventForClients(new MPUpdateSceneTimeEvent(hour, 0, 0));
    gGame->NetSend();
    return AwaitAnswers(children, milliseconds, true);
  }
  std::vector<Child> children;
  std::unique_ptr<Side> host;
  int hour = 12;
  bool ready = false;
};

// Three plain loopback connections to three processes.
struct PlainSockets {
  PlainSockets() {
    const int listener = platform::SocketCreate(platform::SOCKET_STREAM);
    platform::SocketBind(listener, platform::SocketAddress{0x7F000001, 0});
    platform::SocketListen(listener);
    platform::SocketAddress bound;
    platform::SocketLocalAddress(listener, bound);
    for (int i = 0; i < kClients; ++i) {
      const int out = platform::SocketCreate(platform::SOCKET_STREAM);
      platform::SocketConnect(out, platform::SocketAddress{0x7F000001, bound.port});
      const int in = platform::SocketAccept(listener, nullptr);
      int down[2], up[2];
      if (pipe(down) != 0 || pipe(up) != 0) return;
      const int pid = fork();
      if (pid == 0) {
        close(down[1]);
        close(up[0]);
        RunPlain(in, up[1], down[0]);
      }
      close(down[0]);
      close(up[1]);
      platform::SocketClose(in);
      sockets.push_back(out);
      children.push_back(Child{pid, down[1], up[0]});
    }
    platform::SocketClose(listener);
  }
  ~PlainSockets() {
    for (int s : sockets) platform::SocketClose(s);
    EndChildren(children);
  }
  int Round() {
    char bytes[kBatchBytes] = {22};
    for (int s : sockets) platform::SocketSend(s, bytes, sizeof bytes);
    return AwaitAnswers(children, 1000, false);
  }
  std::vector<int> sockets;
  std::vector<Child> children;
};

void BM_PlainLoopbackToThreeProcesses(benchmark::State& state) {
  PlainSockets plain;
  int64_t rounds = 0, answered = 0, missed = 0;
  for (auto _ : state) {
    const int answers = plain.Round();
    answered += answers;
    missed += kClients - answers;
    ++rounds;
  }
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["answered"] = static_cast<double>(answered);
  state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_PlainLoopbackToThreeProcesses)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TickToExecutionOnThreeClients(benchmark::State& state) {
  // Made once and kept to the end: its children end when this process's pipe ends close.
  static Session* sessionMade = new Session();
  Session& session = *sessionMade;
  if (!session.ready) {
    state.SkipWithError("the three clients did not join and run a batch");
    return;
  }
  int64_t rounds = 0, executed = 0, missed = 0;
  for (auto _ : state) {
    const int answers = session.Round(1000);
    executed += answers;
    missed += kClients - answers;
    ++rounds;
  }
  state.counters["ticks"] = static_cast<double>(rounds);
  state.counters["executed"] = static_cast<double>(executed);
  state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_TickToExecutionOnThreeClients)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
