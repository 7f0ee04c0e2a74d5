/*
 * Raises real faults in child processes and checks what the crash handlers report and how the
 * child ends. The child installs the handlers, faults, and its report callback writes one line to
 * a pipe; the parent compares that text and the signal from the wait status. The remaining tests
 * run in the test process itself and cover putting old handlers back and the text helpers used for
 * reports.
 */
#include "platform/crashsignals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// The report callback receives only the crash info, so the child stores its end of the pipe here
// before it faults.
int gReportFd = -1;

// Writes "<signal name> <si_code> <fault address> <has pc>" to the pipe.
void Report(const platform::CrashInfo& info) {
  // This runs inside a signal handler, where allocating memory or using stdio is not allowed, so
  // the line is built in a CrashText and written directly.
  platform::CrashText text;
  text.Append(platform::CrashSignalName(info.signal))
      .Append(" ")
      .AppendDecimal(info.code)
      .Append(" ")
      .AppendHex(reinterpret_cast<uintptr_t>(info.faultAddress), 1)
      .Append(info.instructionAddress ? " pc" : " nopc");
  platform::CrashWrite(gReportFd, text.Text());
}

// Volatile operands keep the compiler from working out the division in advance. The attributes
// keep it a real function and stop the sanitizer from catching the zero before the processor does.
volatile int gNumerator = 7;
volatile int gZero = 0;
__attribute__((noinline, no_sanitize("undefined"))) int Divide() { return gNumerator / gZero; }

// An address in the first page, which is normally not mapped. It is not zero, so the report can
// show that the address came through.
volatile uintptr_t gBadAddress = 0x40;
void FaultSegv() { *reinterpret_cast<volatile int*>(gBadAddress) = 1; }
void FaultFpe() {
  volatile int result = Divide();
  (void)result;
}
void FaultIll() { __builtin_trap(); }
void FaultAbort() { std::abort(); }
// Sent by raise and not by a bad access, so the table expects only the signal name.
void FaultBus() { raise(SIGBUS); }

struct Outcome {
  int signal = 0;  // the signal that ended the child, 0 when it exited
  std::string report;
};

Outcome RunFaultingChild(void (*fault)(), bool install) {
  const ChildRun run = RunInChild([fault, install](int fd) {
    gReportFd = fd;
    // An exit leaves the signal at 0, so a failed installation shows up as a mismatch in the
    // parent.
    if (install && !platform::InstallCrashSignals(Report)) _exit(3);
    if (!install) signal(SIGSEGV, SIG_DFL);  // whatever a sanitizer put there
    fault();
  });
  return {run.signal, run.output};
}

TEST(CrashSignalsTest, FaultIsReportedAndTheProcessEndsByThatSignal) {
  struct Case {
    void (*fault)();
    int signal;
    const char* reportStart;
  } cases[] = {
      {FaultSegv, SIGSEGV, "SIGSEGV 1 40 pc"},  // SEGV_MAPERR at the address written
      {FaultFpe, SIGFPE, "SIGFPE 1 "},          // FPE_INTDIV
      {FaultIll, SIGILL, "SIGILL "},
      {FaultAbort, SIGABRT, "SIGABRT "},
      {FaultBus, SIGBUS, "SIGBUS "},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunFaultingChild(c.fault, true);
    // The handler must let the process die of the same signal, so that whoever waits for it sees
    // the true cause.
    EXPECT_EQ(outcome.signal, c.signal) << c.reportStart;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // rest of the line may vary.
    EXPECT_EQ(outcome.report.rfind(c.reportStart, 0), 0u) << outcome.report;
  }
}

TEST(CrashSignalsTest, WithoutHandlersNothingIsReported) {
  Outcome outcome = RunFaultingChild(FaultSegv, false);
  EXPECT_EQ(outcome.signal, SIGSEGV);
  EXPECT_EQ(outcome.report, "");
}

int gFaultsInReport = 0;
void FaultingReport(const platform::CrashInfo&) {
  platform::CrashWrite(gReportFd, "report ");
  // The counter bounds the recursion: if the handler were entered again for its own fault, the
  // word would appear up to five times instead of once.
  if (++gFaultsInReport < 5) FaultSegv();
}

TEST(CrashSignalsTest, FaultInsideTheReportEndsAtOnce) {
  const ChildRun run = RunInChild([](int fd) {
    gReportFd = fd;
    platform::InstallCrashSignals(FaultingReport);
    FaultAbort();
  });
  ASSERT_TRUE(WIFSIGNALED(run.status));
  // The second fault ends the child, not the abort that started the report.
  EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
  EXPECT_EQ(run.output, "report ");
}

void Marker(int) {}

TEST(CrashSignalsTest, RemoveRestoresThePreviousHandlers) {
  struct sigaction mine = {};
  mine.sa_handler = Marker;
  struct sigaction saved;
  ASSERT_EQ(sigaction(SIGFPE, &mine, &saved), 0);

  ASSERT_TRUE(platform::InstallCrashSignals(Report));
  EXPECT_TRUE(platform::CrashSignalsInstalled());
  struct sigaction now;
  sigaction(SIGFPE, nullptr, &now);
  EXPECT_NE(now.sa_handler, Marker);
  // A second installation must not save the crash handlers as the previous ones, or removing them
  // would not bring Marker back.
  EXPECT_TRUE(platform::InstallCrashSignals(Report));  // again: still one installation

  platform::RemoveCrashSignals();
  EXPECT_FALSE(platform::CrashSignalsInstalled());
  sigaction(SIGFPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, Marker);
  platform::RemoveCrashSignals();  // twice: nothing happens
  // Gives the test process back the handler it had before.
  sigaction(SIGFPE, &saved, nullptr);
}

TEST(CrashSignalsTest, TextHelpers) {
  struct {
    uint64_t value;
    int digits;
    const char* text;
  } hex[] = {{0, 1, "0"}, {0, 8, "00000000"}, {0x1234abcd, 8, "1234abcd"}, {0xff, 4, "00ff"},
             {0x7ffe12345678ull, 8, "7ffe12345678"}, {~0ull, 8, "ffffffffffffffff"}};
  // The digits are a minimum: 0xff with 4 is padded to 00ff, while a value of 12 digits is written
  // whole even when 8 are asked for.
  for (const auto& c : hex) {
    platform::CrashText text;
    EXPECT_STREQ(text.AppendHex(c.value, c.digits).Text(), c.text);
  }
  platform::CrashText text;
  // The smallest 64 bit value has no positive counterpart in its type, so plain negation would
  // overflow.
  text.AppendDecimal(0).Append(",").AppendDecimal(-42).Append(",").AppendDecimal(INT64_MIN);
  EXPECT_STREQ(text.Text(), "0,-42,-9223372036854775808");

  platform::CrashText full;
  std::string chunk(100, 'x');
  // 20 x 100 = 2000 characters are more than the text holds; it keeps 1023 and the terminating
  // zero.
  for (int i = 0; i < 20; ++i) full.Append(chunk.c_str());
  EXPECT_EQ(full.Length(), 1023u);  // cut, still terminated
  EXPECT_STREQ(platform::CrashSignalName(SIGSEGV), "SIGSEGV");
  EXPECT_STREQ(platform::CrashSignalName(12345), "signal");

  TempDir folder;
  ASSERT_FALSE(folder.Path().empty());
  std::string file = folder.File("report.txt");
  // The first call creates the file and the second adds to it, which gives the three bytes read
  // back below.
  EXPECT_TRUE(platform::CrashAppendToFile(file.c_str(), "a"));
  EXPECT_TRUE(platform::CrashAppendToFile(file.c_str(), "b\n"));
  EXPECT_FALSE(platform::CrashAppendToFile("", "x"));
  char read_back[8] = {};
  int fd = open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(read(fd, read_back, sizeof read_back), 3);
  close(fd);
  EXPECT_STREQ(read_back, "ab\n");
}

}  // namespace
