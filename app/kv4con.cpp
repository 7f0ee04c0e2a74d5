// The console front-end: registers every variable and command, starts the
// base library (which reads the configuration file), runs the command lines
// typed on standard input until "quit" or the end of the input, and shuts the
// base library down (which writes the configuration file).
#include <string>
#include <vector>

#include "app/registrations/registerall.h"
#include "baselib/blapplication.h"
#include "baselib/blinit.h"
#include "baselib/commandmanager.h"
#include "baselib/configvar.h"
#include "baselib/console.h"
#include "baselib/nullconsole.h"
#include "baselib/terminalconsole.h"
#include "platform/clock.h"
#include "platform/log.h"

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

// Keeps the errors and warnings printed while the base library starts, before
// the terminal exists, so that the terminal can show them.
class StartupLines : public NullConsole {
 public:
  void AddLine(const BLString& line) override {
    if (line.c_str() != nullptr && (line[0] == '?' || line[0] == '!')) lines.emplace_back(line.c_str());
  }
  std::vector<std::string> lines;
};

// The base library's application object; the loop below is the program.
class ConsoleApplication : public BLApplication {
 public:
  void Run() override {}
};

}  // namespace

int main() {
  RegisterAll();
  platform::SetLogHook(PlatformLogLine);
  ConsoleApplication application;
  StartupLines startup;
  Console::SetCurrent(&startup);
  BLInit(&application);

  TerminalConsole console;
  console.CopyFrom(*Console::GetCurrent());
  Console::SetCurrent(&console);
  for (const std::string& line : startup.lines) console.AddLine(BLString(line.c_str()));
  gConsole = &console;
  CommandManager::GetInstance()->SetHandler("quit", QuitCommand);

  while (!gQuit && console.IsInputOpen()) {
    console.Poll();
    if (!BLFrameStep()) break;
    if (!gQuit && console.IsInputOpen()) platform::SleepMilliseconds(kPollMilliseconds);
  }

  CommandManager::GetInstance()->SetHandler("quit", nullptr);
  gConsole = nullptr;
  // The start-up's own console again: the shutdown lines go to the log.
  Console::SetCurrent(nullptr);
  BLExit();
  platform::SetLogHook(nullptr);
  return 0;
}
