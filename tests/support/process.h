#pragma once
// Test helpers for other processes: a program run through the shell in a
// folder of its own with typed input, and a function run in a forked child.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
