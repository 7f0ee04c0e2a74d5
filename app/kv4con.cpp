// The console front-end: registers every variable and command, reads the
// configuration file, runs the command lines typed on standard input until
// "quit" or the end of the input, and writes the configuration file at exit.
#include <string>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/commandmanager.h"
#include "baselib/configvar.h"
#include "baselib/console.h"
#include "baselib/terminalconsole.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/process.h"

namespace {

// Time between two looks at the input while nothing is waiting.
constexpr int kPollMilliseconds = 10;

bool gQuit = false;
TerminalConsole* gConsole = nullptr;

// Fills the slot of "quit": no further line is taken.
bool QuitCommand(const BLString&) {
  gQuit = true;
  if (gConsole != nullptr) gConsole->EnableInput(false);
  return true;
}

void PlatformLogLine(const char* line) { LogPrintf("%s", line); }

// The program's folder and name, and who runs it where.
void SetIdentity() {
  const std::string path = platform::ExecutablePath();
  const std::string folder = platform::ExecutableFolder();
  if (!folder.empty()) cvar::fs_execdir().SetString(folder.c_str());
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  cvar::s_modulename().SetString(name.c_str());
  std::string text;
  if (platform::UserName(text)) cvar::s_username().SetString(text.c_str());
  if (platform::HostName(text)) cvar::s_boxname().SetString(text.c_str());
}

}  // namespace

int main() {
  RegisterAll();
  SetIdentity();

  TerminalConsole console;
  console.CopyFrom(*Console::GetCurrent());
  Console::SetCurrent(&console);
  gConsole = &console;
  platform::SetLogHook(PlatformLogLine);
  CommandManager::GetInstance()->SetHandler("quit", QuitCommand);

  ConfigVarManager::GetInstance()->Load();

  while (!gQuit && console.IsInputOpen()) {
    console.Poll();
    if (!gQuit && console.IsInputOpen()) platform::SleepMilliseconds(kPollMilliseconds);
  }

  CommandManager::GetInstance()->SetHandler("quit", nullptr);
  platform::SetLogHook(nullptr);
  gConsole = nullptr;
  Console::SetCurrent(nullptr);
  ConfigVarManager::GetInstance()->Save();
  return 0;
}
