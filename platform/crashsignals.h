#pragma once
// Crash signals: SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT call one
// registered report function on an alternate stack, then the signal is raised
// again with its default action, so the process ends as it would have.
// The report function runs inside a signal handler: it may only use
// async-signal-safe calls, such as the helpers below.

#include <cstddef>
#include <cstdint>

namespace platform {

struct CrashInfo {
  int signal;                  // SIGSEGV, ...
  int code;                    // si_code of the signal
  const void* faultAddress;    // si_addr: the memory address (SIGSEGV, SIGBUS) or the instruction
  const void* instructionAddress;  // where the fault happened; null when unknown
};

using CrashReportFunction = void (*)(const CrashInfo& info);

// Installs the handlers (replacing the report function when already installed)
// and an alternate signal stack for the calling thread. True on success.
bool InstallCrashSignals(CrashReportFunction report);
// Restores the handlers found at installation.
void RemoveCrashSignals();
bool CrashSignalsInstalled();

// "SIGSEGV" and so on; "signal" for any other number. Safe in a handler.
const char* CrashSignalName(int signal);

// Writes the whole text to the descriptor. Safe in a handler.
void CrashWrite(int fd, const char* text);
// Appends the text to the file (created when missing). Safe in a handler.
bool CrashAppendToFile(const char* path, const char* text);

// A fixed buffer that a handler can fill without allocating.
class CrashText {
 public:
  CrashText& Append(const char* text);
  // At least minDigits hexadecimal digits, lower case, without prefix.
  CrashText& AppendHex(uint64_t value, int minDigits);
  CrashText& AppendDecimal(int64_t value);
  const char* Text() const { return mText; }
  size_t Length() const { return mLength; }

 private:
  char mText[1024] = {};
  size_t mLength = 0;
};

}  // namespace platform
