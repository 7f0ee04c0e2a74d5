// The program.
#include "main/programrun.h"

// Passes the command line and default-constructed hooks to RunProgram, whose result becomes the
// exit code.
int main(int argc, char** argv) { return RunProgram(argc, argv, ProgramHooks()); }
