#pragma once
// The program's command line: the mode ("-editor" 1, "-game" 2, "-safe" 3,
// "-video" 4, anything else 2), a modification after "-mod" (exactly three
// arguments) and a mission (exactly two arguments).
#include "baselib/strings/blstring.h"

struct CommandLine {
  static constexpr int kModeEditor = 1;
  static constexpr int kModeGame = 2;
  static constexpr int kModeSafe = 3;
  static constexpr int kModeVideo = 4;

  int mode = kModeGame;
  BLString mission;
  BLString mod;

  // The text after the program name; spaces and commas separate arguments,
  // double quotes group.
  static CommandLine Parse(const char* text);
  // The program's arguments as the system passes them, joined into that text
  // (an argument holding a space or a comma is quoted).
  static CommandLine Parse(int argc, const char* const* argv);
};

// A text made safe to stand as one argument inside a console command line:
// no "$" outside double quotes separates statements or names a variable.
BLString EscapeCommandText(const char* text);
