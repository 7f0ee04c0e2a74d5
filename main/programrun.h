#pragma once
// The program's whole run, shared by the program and the test drivers that run it with steps of
// their own.
class TerminalConsole;

class Console;

struct ProgramHooks {
  // The console of standard output in place of the terminal's (it must be a TerminalConsole).
  Console* (*createConsole)() = nullptr;
  // Once per frame in place of reading command lines from standard input; nonzero quits.
  int (*frame)() = nullptr;
  // After the services are up, before the main loop; and after the loop, before the shutdown.
  void (*started)() = nullptr;
  void (*ending)() = nullptr;
  // Once per frame when it is drawn and not yet shown.
  void (*frameDrawn)() = nullptr;
};

// Brings the services up, runs the main loop and shuts down; the program's exit code.
int RunProgram(int argc, char** argv, const ProgramHooks& hooks);
// The terminal console while the program runs, else null.
TerminalConsole* ProgramTerminal();
