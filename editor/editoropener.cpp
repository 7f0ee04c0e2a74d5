/*
 * Starts another program on one file without waiting for it to finish: the child process runs on
 * its own while a detached thread collects its exit status. True therefore means only that the
 * program was started.
 */
#include "editor/editoropener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <thread>

#include "baselib/console/console.h"

extern char** environ;

namespace {
std::string gOpener = "xdg-open";
}

void SetFileOpener(const char* program) { gOpener = program != nullptr ? program : "xdg-open"; }

bool OpenFileWithDesktop(const BLString& path) { return OpenFileWithProgram(gOpener.c_str(), path); }

bool OpenFileWithProgram(const char* name, const BLString& path) {
  std::error_code error;
  if (name == nullptr || *name == '\0') return false;
  if (path.IsEmpty() || !std::filesystem::is_regular_file(std::filesystem::path(path.Text()), error)) return false;
  std::string program = name;
  std::string argument = path.Text();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = -1;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    LogPrintf("!Editor: %s is not available to open %s", program.c_str(), argument.c_str());
    return false;
  }
  // The thread takes the process id by value, so it may outlive this call. Without waitpid the
  // ended child would remain a zombie.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}
