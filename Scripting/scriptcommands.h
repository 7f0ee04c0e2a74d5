#pragma once
// The console commands of the script runtime: run, ps, halt, resume, kill,
// boost and eval. Their names are registered at start-up as slots; the
// scheduler fills the slots when it is created.

#include "baselib/strings/blstring.h"

// Fills the command slots that exist; commands not registered are left alone.
void InstallScriptCommands();

bool ConsoleCmd_Run(const BLString& args);
bool ConsoleCmd_Ps(const BLString& args);
bool ConsoleCmd_Halt(const BLString& args);
bool ConsoleCmd_Resume(const BLString& args);
bool ConsoleCmd_Kill(const BLString& args);
bool ConsoleCmd_Boost(const BLString& args);
bool ConsoleCmd_Eval(const BLString& args);
