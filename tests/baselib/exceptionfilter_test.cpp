/*
 * Crashes child processes on purpose and checks what the exception filter leaves behind: a report
 * line on standard error and in the log, the output of its callbacks, and the signal that ended
 * the process. RunChild carries each crash body into a child, so the test process survives and can
 * compare the signal and the collected text. The last test crashes nothing and checks the table of
 * fault names directly.
 */
#include "baselib/threads/exceptionfilter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "baselib/console/configvar.h"
#include "platform/crashsignals.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// Volatile hides the values from the compiler, so the bad write and the division stay in the
// program and fault at run time.
volatile uintptr_t gBadAddress = 0x10;
volatile int gNumerator = 1;
volatile int gZero = 0;

void FaultSegv() { *reinterpret_cast<volatile int*>(gBadAddress) = 1; }
// The attribute keeps the undefined behaviour sanitizer from checking this division, so the fault
// itself reaches the filter.
__attribute__((noinline, no_sanitize("undefined"))) void FaultDivide() {
  volatile int result = gNumerator / gZero;
  (void)result;
}

// The callbacks run while a crash is being handled, so they write straight to the descriptor
// instead of going through buffered stdio.
void First() { platform::CrashWrite(STDERR_FILENO, "first\n"); }
void Second() { platform::CrashWrite(STDERR_FILENO, "second\n"); }
void Removed() { platform::CrashWrite(STDERR_FILENO, "removed\n"); }

struct Crash {
  int signal = 0;
  std::string stderrText;
};

// Runs the body in a child whose standard error is collected.
Crash RunChild(void (*body)()) {
  const ChildRun run = RunInChild([body](int fd) {
    // Standard error is redirected before the body runs, so the report and the callbacks' output
    // both end up in run.output.
    dup2(fd, STDERR_FILENO);
    body();
  });
  return {run.signal, run.output};
}

TEST(ExceptionFilterTest, AccessViolationIsReportedThenCallbacksRunAndTheProcessEnds) {
  Crash crash = RunChild([] {
    ExceptionFilter* filter = ExceptionFilter::GetInstance();
    filter->AddCallback(First);
    filter->AddCallback(Removed);
    filter->AddCallback(Second);
    filter->AddCallback(Removed);
    // The list was First, Removed, Second, Removed. Dropping the first match leaves First, Second,
    // Removed, which is the order of the output expected below.
    filter->RemoveCallback(Removed);  // only its first entry
    FaultSegv();
  });
  EXPECT_EQ(crash.signal, SIGSEGV);
  const std::string start = "*** Win32ExceptionHandler *** Exception in baselib_test: Access violation @ ";
  const std::string end = "\nfirst\nsecond\nremoved\n";
  const std::string& text = crash.stderrText;
  ASSERT_GT(text.size(), start.size() + end.size()) << text;
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  // Cuts out what lies between the fixed start and end, since only the address varies between
  // builds and runs. It must be lowercase hex with at least eight digits; the bad pointer 0x10
  // would read 00000010.
  std::string address = text.substr(start.size(), text.size() - start.size() - end.size());
  EXPECT_GE(address.size(), 8u);
  EXPECT_EQ(address.find_first_not_of("0123456789abcdef"), std::string::npos) << address;
  // The address is where the fault happened: an instruction, not the bad pointer.
  EXPECT_NE(address, "00000010");
}

// RunChild takes a plain function pointer, so its body cannot capture the folder and reads it from
// here. It must be set before the child starts.
std::string gLogFolder;

TEST(ExceptionFilterTest, ReportLineGoesToTheLogFile) {
  TempDir folder;
  ASSERT_FALSE(folder.Path().empty());
  gLogFolder = folder.Path();
  Crash crash = RunChild([] {
    // Both variables exist only in the child, but the file outlasts it and the parent can read it
    // afterwards.
    ConfigVar execdir("fs_execdir", gLogFolder.c_str());
    ConfigVar logfile("fs_logfile", "logfile.txt");
    ExceptionFilter::GetInstance();
    FaultSegv();
  });
  EXPECT_EQ(crash.signal, SIGSEGV);
  const std::string log = ReadFile(gLogFolder + "logfile.txt");
  // The log keeps the same line as standard error.
  EXPECT_EQ(log, crash.stderrText);
  EXPECT_EQ(log.rfind("*** Win32ExceptionHandler *** Exception in baselib_test: Access violation @ ", 0), 0u)
      << log;
}

TEST(ExceptionFilterTest, NamesTheKindOfFault) {
  Crash crash = RunChild([] {
    ExceptionFilter::GetInstance();
    FaultDivide();
  });
  EXPECT_EQ(crash.signal, SIGFPE);
  EXPECT_NE(crash.stderrText.find(": Integer divide by zero @ "), std::string::npos) << crash.stderrText;

  crash = RunChild([] {
    ExceptionFilter::GetInstance();
    abort();
  });
  // Even for a fault without a name of its own, the child still ends by the original signal after
  // the report.
  EXPECT_EQ(crash.signal, SIGABRT);
  EXPECT_NE(crash.stderrText.find(": Unknown exception @ "), std::string::npos) << crash.stderrText;
}

TEST(ExceptionFilterTest, HandlerStaysAfterTheFilterIsDeletedButRunsNoCallbacks) {
  Crash crash = RunChild([] {
    ExceptionFilter* filter = ExceptionFilter::GetInstance();
    filter->AddCallback(First);
    // The handler stays installed, so it must not reach through the deleted filter when the fault
    // comes.
    delete filter;
    FaultSegv();
  });
  EXPECT_EQ(crash.signal, SIGSEGV);
  EXPECT_NE(crash.stderrText.find(": Access violation @ "), std::string::npos);
  EXPECT_EQ(crash.stderrText.find("first"), std::string::npos);
}

TEST(ExceptionFilterTest, WithoutTheFilterNothingIsReported) {
  Crash crash = RunChild([] {
    signal(SIGSEGV, SIG_DFL);  // whatever a sanitizer put there
    FaultSegv();
  });
  EXPECT_EQ(crash.signal, SIGSEGV);
  // Serves as the baseline: a bare fault prints nothing, so the text in the other tests comes from
  // the filter.
  EXPECT_EQ(crash.stderrText, "");
}

TEST(ExceptionFilterTest, NameTable) {
  // Signal and code together choose the name. Both SIGSEGV codes share one, while SIGFPE splits by
  // cause; with SI_USER it was sent by a process and names no arithmetic fault, so it counts as
  // unknown.
  struct {
    int signal, code;
    const char* name;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, "Access violation"},
      {SIGSEGV, SEGV_ACCERR, "Access violation"},
      {SIGBUS, BUS_ADRALN, "Datatype misalignment"},
      {SIGBUS, BUS_ADRERR, "Page error"},
      {SIGILL, ILL_ILLOPC, "Illegal instruction executed"},
      {SIGILL, ILL_PRVOPC, "Attempt to execute a priv instruction"},
      {SIGTRAP, TRAP_BRKPT, "Breakpoint encountered"},
      {SIGTRAP, TRAP_TRACE, "Single step signalled"},
      {SIGFPE, FPE_INTDIV, "Integer divide by zero"},
      {SIGFPE, FPE_INTOVF, "Integer overflow"},
      {SIGFPE, FPE_FLTDIV, "Float divide by zero"},
      {SIGFPE, FPE_FLTOVF, "Float overflow"},
      {SIGFPE, FPE_FLTUND, "Float underflow"},
      {SIGFPE, FPE_FLTRES, "Inexact float result"},
      {SIGFPE, FPE_FLTINV, "Invalid float operation"},
      {SIGFPE, FPE_FLTSUB, "Array bounds exceeded"},
      {SIGFPE, SI_USER, "Unknown exception"},
      {SIGABRT, SI_TKILL, "Unknown exception"},
      {SIGUSR1, 0, "Unknown exception"},
  };
  for (const auto& c : cases) EXPECT_STREQ(ExceptionName(c.signal, c.code), c.name) << c.signal << "/" << c.code;
}

}  // namespace
