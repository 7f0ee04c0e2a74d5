/*
 * Catches fatal signals, passes their details to one report function and then lets the default
 * action end the process. InstallCrashSignals sets the report and the alternate stack before the
 * handlers, and keeps the earlier handlers for RemoveCrashSignals. The writing helpers and
 * CrashText work without allocating, so that a report can use them inside the handler.
 */
#include "platform/crashsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

std::atomic<CrashReportFunction> gReport{nullptr};
std::atomic<bool> gInstalled{false};
std::atomic<bool> gInCrash{false};
struct sigaction gPrevious[kSignalCount];

// The alternate stack lets the handler run after a stack overflow.
alignas(16) char gAltStack[64 * 1024];

void RaiseDefault(int signal) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  // Blocked while this handler runs: delivered with the default action on return.
  raise(signal);
}

void Handler(int signal, siginfo_t* info, void* context) {
  // The exchange lets a single signal through to the report, even when two threads fault at the
  // same moment.
  if (gInCrash.exchange(true)) {
    // A fault inside the report: end at once.
    RaiseDefault(signal);
    return;
  }
  CrashInfo crash{signal, info ? info->si_code : 0, info ? info->si_addr : nullptr, nullptr};
#if defined(__x86_64__)
  if (context) {
    auto* uc = static_cast<ucontext_t*>(context);
    // The instruction pointer is read from the saved x86-64 registers; on other processors the
    // address stays null.
    crash.instructionAddress = reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]);
  }
#else
  (void)context;
#endif
  int savedErrno = errno;
  if (CrashReportFunction report = gReport.load()) report(crash);
  errno = savedErrno;
  RaiseDefault(signal);
}

}  // namespace

bool InstallCrashSignals(CrashReportFunction report) {
  // Stored before the installed check, so a second call only swaps the report. Registering again
  // would put Handler itself into gPrevious and lose the earlier handlers.
  gReport.store(report);
  if (gInstalled.load()) return true;

  stack_t stack;
  std::memset(&stack, 0, sizeof stack);
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  // An alternate stack belongs to the thread that sets it; other threads run the handler on their
  // ordinary stack unless they set one.
  sigaltstack(&stack, nullptr);

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = Handler;
  // Without SA_NODEFER the signal stays blocked while Handler runs, as RaiseDefault expects.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
      // Puts back the handlers already replaced: a failure at index 2 restores 0 and 1.
      for (int j = 0; j < i; ++j) sigaction(kSignals[j], &gPrevious[j], nullptr);
      return false;
    }
  }
  gInCrash.store(false);
  gInstalled.store(true);
  return true;
}

void RemoveCrashSignals() {
  if (!gInstalled.exchange(false)) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  gReport.store(nullptr);
}

bool CrashSignalsInstalled() { return gInstalled.load(); }

const char* CrashSignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
  }
}

void CrashWrite(int fd, const char* text) {
  if (fd < 0 || !text) return;
  size_t left = std::strlen(text);
  while (left > 0) {
    // write may take only part of the text, so the loop goes on with the remainder.
    ssize_t written = write(fd, text, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += written;
    left -= static_cast<size_t>(written);
  }
}

bool CrashAppendToFile(const char* path, const char* text) {
  if (!path || !*path) return false;
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  CrashWrite(fd, text);
  close(fd);
  return true;
}

CrashText& CrashText::Append(const char* text) {
  if (!text) return *this;
  while (*text && mLength + 1 < sizeof mText) mText[mLength++] = *text++;
  // At most 1023 characters fit beside the terminator; the rest of a longer text is dropped.
  mText[mLength] = '\0';
  return *this;
}

CrashText& CrashText::AppendHex(uint64_t value, int minDigits) {
  char digits[17];
  int count = 0;
  do {
    // Digits are collected lowest first and reversed below: 0x1a3 with minDigits 8 gives
    // "000001a3". The value 0 still gives one digit, and padding stops at 16.
    digits[count++] = "0123456789abcdef"[value & 0xf];
    value >>= 4;
  } while (value != 0 && count < 16);
  while (count < minDigits && count < 16) digits[count++] = '0';
  char text[17];
  for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  text[count] = '\0';
  return Append(text);
}

CrashText& CrashText::AppendDecimal(int64_t value) {
  char text[24];
  int pos = sizeof text - 1;
  text[pos] = '\0';
  // Negating as unsigned avoids overflow for the smallest int64_t, whose magnitude
  // 9223372036854775808 does not fit the signed type.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    text[--pos] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[--pos] = '-';
  return Append(text + pos);
}

}  // namespace platform
