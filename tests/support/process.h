#pragma once
// Test helpers for other processes: a program run through the shell in a
// folder of its own with typed input, and a function run in a forked child.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/files.h"

// The shell command that runs command in folder, with the instance lock of a
// program started there in that folder too.
inline std::string CommandIn(const std::string& folder, const std::string& command) {
  return "cd '" + folder + "' && XDG_RUNTIME_DIR='" + folder + "' " + command;
}

// Runs command in folder (see CommandIn) with input on its standard input
// (folder/input.txt); what it wrote to standard output and error
// (folder/output.txt), and in code its exit code, -1 when it did not exit.
inline std::string RunWithInput(const std::string& folder, const std::string& command, const std::string& input,
                                int* code = nullptr) {
  WriteFile(folder + "input.txt", input);
  const int status = std::system(CommandIn(folder, command + " < input.txt > output.txt 2>&1").c_str());
  if (code != nullptr) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ReadFile(folder + "output.txt");
}

// One step of a typed run: wait until the output holds await (after what
// the earlier steps waited for; an empty text waits for nothing), then type
// the line. Runs side by side can meet: seen is set once the text has come,
// and a step with after types only once that is set (by another run).
struct TypedStep {
  std::string await;
  std::string line;
  std::atomic<bool>* seen = nullptr;
  const std::atomic<bool>* after = nullptr;
};

// The result of a typed run.
struct TypedRun {
  std::string output;   // standard output and error
  int code = -1;        // the exit code, -1 when it did not exit by itself
  int failedStep = -1;  // the step whose text did not come in time, -1 for none
};

// Runs command (environment settings, then the program and its arguments) in
// folder (see CommandIn) with a pipe as its standard input
// and types each step's line once the output holds the step's text. After
// the steps the program gets the rest of the time to end; at the bound it is
// killed. Each wait is bounded by the time left of seconds. The started program's process id
// goes to pid when one is given (a test can kill the program mid-run).
inline TypedRun RunTyped(const std::string& folder, const std::string& command, const std::vector<TypedStep>& steps,
                         double seconds, std::atomic<int>* pid = nullptr) {
  TypedRun run;
  int in[2], out[2];
  if (pipe(in) != 0) return run;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return run;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // exec: the program takes the shell's place, so that a kill at the bound reaches it.
    const std::string shell = CommandIn(folder, "exec env " + command);
    execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid != nullptr && child > 0) pid->store(static_cast<int>(child));
  close(in[0]);
  close(out[1]);
  signal(SIGPIPE, SIG_IGN);
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto left = [&] {
    const auto now = std::chrono::steady_clock::now();
    return now >= end ? 0 : static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count());
  };
  bool open = true;
  // Reads what has come; false at the end of the output.
  auto pump = [&](int waitMs) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return open;
    char buffer[4096];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got > 0) run.output.append(buffer, static_cast<size_t>(got));
    if (got == 0) open = false;
    return open;
  };
  size_t from = 0;
  for (size_t i = 0; i < steps.size() && run.failedStep < 0; ++i) {
    const TypedStep& step = steps[i];
    if (!step.await.empty()) {
      size_t at;
      while ((at = run.output.find(step.await, from)) == std::string::npos && left() > 0 &&
             pump(std::min(left(), 50))) {
      }
      if (at == std::string::npos) {
        run.failedStep = static_cast<int>(i);
        break;
      }
      from = at + step.await.size();
    }
    if (step.seen != nullptr) step.seen->store(true);
    while (step.after != nullptr && !step.after->load() && left() > 0) pump(std::min(left(), 50));
    if (step.after != nullptr && !step.after->load()) {
      run.failedStep = static_cast<int>(i);
      break;
    }
    const std::string line = step.line + "\n";
    if (write(in[1], line.data(), line.size()) < 0) break;
  }
  close(in[1]);
  while (open && left() > 0) pump(std::min(left(), 50));
  int status = 0;
  pid_t done;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && left() > 0) usleep(10000);
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  } else if (done == child && WIFEXITED(status)) {
    run.code = WEXITSTATUS(status);
  }
  for (int i = 0; i < 1000 && pump(0); ++i) {
  }
  close(out[0]);
  return run;
}

// How a child process ended and what it wrote to its pipe.
struct ChildRun {
  int status = 0;  // as waitpid gives it
  int signal = 0;  // the signal that ended it, 0 when it exited
  std::string output;
};

// Runs body(fd) in a forked child that then exits with 0; fd is the writing
// end of a pipe that the parent reads to its end.
template <class Body>
ChildRun RunInChild(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  ChildRun run;
  char buffer[512];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  waitpid(child, &run.status, 0);
  if (WIFSIGNALED(run.status)) run.signal = WTERMSIG(run.status);
  return run;
}
