#pragma once
// Facts about the running process and its user.

#include <string>

namespace platform {

// Name of the user the process runs as. False when it cannot be found.
bool UserName(std::string& name);
// Name of this computer. False when it cannot be found.
bool HostName(std::string& name);

// The language code of the user's messages locale, in lower case ("de" of "de_DE.UTF-8"): from
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; empty when that is the C
// or POSIX locale or none is set.
std::string MessageLanguage();

// Full path of the executable (from /proc/self/exe); empty when unknown.
std::string ExecutablePath();
// Folder of the executable, ending with "/"; empty when unknown.
std::string ExecutableFolder();

// Makes the folder the current directory of the process. True on success.
bool SetCurrentFolder(const char* path);

int ProcessId();

// True when a debugger (any tracer) is attached to this process.
bool IsDebuggerAttached();

}  // namespace platform
