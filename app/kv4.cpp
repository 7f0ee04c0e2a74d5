// The program: reads the command line, brings every service up, runs the
// main loop until it is told to quit and shuts the services down again.
// With s_startupconsole set, command lines typed on standard input run as
// console commands. An interrupt or a termination signal quits as the
// console command "quit" does.
#include <csignal>
#include <new>

#include "app/commandline.h"
#include "app/gameapplication.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/blinit.h"
#include "baselib/console.h"
#include "baselib/terminalconsole.h"
#include "baselib/updatechain.h"
#include "platform/log.h"

namespace {

TerminalConsole* gTerminal = nullptr;
volatile std::sig_atomic_t gQuitSignal = 0;

// An interrupt or a termination request ends the program as closing its
// window does: after the frame, through the normal shutdown.
void OnQuitSignal(int) { gQuitSignal = 1; }

int CheckQuitSignal() { return gQuitSignal != 0 ? 1 : 0; }

void PlatformLogLine(const char* line) { LogPrintf("%s", line); }

// The console "window" of a terminal: standard input and output.
Console* CreateTerminalConsole() {
  gTerminal = new (std::nothrow) TerminalConsole();
  return gTerminal;
}

// Runs the command lines waiting on standard input, once per frame.
int PollTerminal() {
  if (gTerminal != nullptr && Console::GetCurrent() == gTerminal) gTerminal->Poll();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  platform::SetLogHook(PlatformLogLine);
  BLServiceHooks hooks;
  hooks.createWindowConsole = CreateTerminalConsole;
  BLSetServiceHooks(hooks);
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);

  GameApplication application(CommandLine::Parse(argc, argv));
  cvar::s_appname().SetString("Kovrak 4");
  application.Init();
  // Its change handler now titles the main window, which exists.
  cvar::s_appname().Assign(cvar::s_appname());
  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    chain->Add(PollTerminal);
    chain->Add(CheckQuitSignal);
  }

  application.Run();

  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    chain->Remove(CheckQuitSignal);
    chain->Remove(PollTerminal);
  }
  application.Shutdown();
  gTerminal = nullptr;
  platform::SetLogHook(nullptr);
  return 0;
}
