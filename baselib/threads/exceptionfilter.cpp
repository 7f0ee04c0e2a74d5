#include "baselib/threads/exceptionfilter.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "baselib/console/logfilewriter.h"
#include "platform/crashsignals.h"
#include "platform/process.h"

namespace {

std::atomic<ExceptionFilter*> gInstance{nullptr};

// The module name of the report, taken when the filter is made: the handler
// may not allocate.
char gModuleName[256] = "";

// Seconds the report may take before the process is ended regardless.
constexpr unsigned kReportTimeLimit = 10;

void TakeModuleName() {
  std::string path = platform::ExecutablePath();
  std::string name = path.substr(path.rfind('/') + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::strncpy(gModuleName, name.c_str(), sizeof gModuleName - 1);
  gModuleName[sizeof gModuleName - 1] = '\0';
}

void OnCrashSignal(const platform::CrashInfo& info) { Win32ExceptionHandler(info); }

}  // namespace

ExceptionFilter::ExceptionFilter() {
  TakeModuleName();
  gInstance.store(this);
  platform::InstallCrashSignals(OnCrashSignal);
}

ExceptionFilter::~ExceptionFilter() {
  ExceptionFilter* self = this;
  gInstance.compare_exchange_strong(self, nullptr);
  mCallbacks.Clear();
}

void ExceptionFilter::AddCallback(Callback callback) { mCallbacks.Append(callback); }

void ExceptionFilter::RemoveCallback(Callback callback) { mCallbacks.Remove(callback); }

const char* ExceptionName(int signal, int code) {
  switch (signal) {
    case SIGSEGV:
      return "Access violation";
    case SIGBUS:
      return code == BUS_ADRALN ? "Datatype misalignment" : "Page error";
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? "Attempt to execute a priv instruction"
                                                       : "Illegal instruction executed";
    case SIGTRAP:
      return code == TRAP_TRACE ? "Single step signalled" : "Breakpoint encountered";
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return "Integer divide by zero";
        case FPE_INTOVF: return "Integer overflow";
        case FPE_FLTDIV: return "Float divide by zero";
        case FPE_FLTOVF: return "Float overflow";
        case FPE_FLTUND: return "Float underflow";
        case FPE_FLTRES: return "Inexact float result";
        case FPE_FLTINV: return "Invalid float operation";
        case FPE_FLTSUB: return "Array bounds exceeded";
        default: return "Unknown exception";
      }
    default:
      return "Unknown exception";
  }
}

int Win32ExceptionHandler(const platform::CrashInfo& info) {
  // A report that hangs (a lock held by the faulting code) must not keep the
  // process alive: the alarm's default action ends it.
  alarm(kReportTimeLimit);

  const void* where = info.instructionAddress ? info.instructionAddress : info.faultAddress;
  platform::CrashText line;
  line.Append("*** Win32ExceptionHandler *** Exception in ")
      .Append(gModuleName)
      .Append(": ")
      .Append(ExceptionName(info.signal, info.code))
      .Append(" @ ")
      .AppendHex(reinterpret_cast<uintptr_t>(where), 8);

  // Standard error first: it needs nothing but a system call, so the line
  // survives whatever fails after it.
  platform::CrashWrite(STDERR_FILENO, line.Text());
  platform::CrashWrite(STDERR_FILENO, "\n");

  // The log write looks the log's path up and formats; unlike the line
  // above it is not safe in every signal context, which the alarm covers.
  if (LogFileWriter* log = LogFileWriter::GetInstance()) log->Write("%s", line.Text());

  if (ExceptionFilter* filter = gInstance.load()) {
    for (auto* node = filter->mCallbacks.GetHead(); node; node = node->next) {
      if (node->value) node->value();
    }
  }
  DumpCallStack();
  return 0;
}

void DumpCallStack() {
  // The named-scope trace has no users: no scope is ever open, so there is
  // nothing to print.
}
