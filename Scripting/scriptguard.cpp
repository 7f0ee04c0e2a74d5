#include "Scripting/scriptguard.h"

#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kFaultSignalCount = sizeof kFaultSignals / sizeof kFaultSignals[0];

// The watchdog interrupts the main thread with this signal.
int WatchdogSignal() { return SIGRTMIN + 3; }

struct Frame {
  sigjmp_buf env;
  Frame* outer;
};

// State shared with the signal handler. Each thread has its own guarded calls: a fault is the
// call's only when the faulting thread is inside one.
thread_local Frame* volatile tTop = nullptr;
pthread_t gOwner;                           // the thread of the watched outermost call
std::atomic<uint64_t> gOutermostSerial{0};  // serial of the running outermost call, 0 when none
std::atomic<uint64_t> gTimeoutSerial{0};    // the call the watchdog has interrupted
volatile sig_atomic_t gFaultSignal = 0;
volatile sig_atomic_t gFaultCode = 0;
const void* volatile gFaultAddress = nullptr;
const void* volatile gFaultInstruction = nullptr;
thread_local uintptr_t tStackLow = 0;  // lowest address of the thread's stack

std::atomic<int> gTimeLimit{ScriptGuard::kDefaultTimeLimit};
std::atomic<uint64_t> gNextSerial{0};

struct sigaction gPrevious[kFaultSignalCount];
bool gInstalled = false;
std::mutex gInstallLock;

alignas(16) char gAltStack[128 * 1024];

// Executable segments of the program and its libraries. The watchdog only
// interrupts a call while it runs script code, which lies outside all of them:
// jumping out of library code could leave a lock taken (the heap's, say).
struct Range {
  uintptr_t low;
  uintptr_t high;
};
constexpr int kMaxRanges = 1024;
Range gRanges[kMaxRanges];
volatile int gRangeCount = 0;

int AddRanges(struct dl_phdr_info* info, size_t, void* data) {
  int* count = static_cast<int*>(data);
  for (int i = 0; i < info->dlpi_phnum && *count < kMaxRanges; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    uintptr_t low = info->dlpi_addr + ph.p_vaddr;
    gRanges[(*count)++] = {low, low + ph.p_memsz};
  }
  return 0;
}

void ScanObjects() {
  int count = 0;
  gRangeCount = 0;
  dl_iterate_phdr(AddRanges, &count);
  gRangeCount = count;
}

bool InObject(uintptr_t pc) {
  int count = gRangeCount;
  for (int i = 0; i < count; ++i)
    if (pc >= gRanges[i].low && pc < gRanges[i].high) return true;
  return false;
}

int SignalIndex(int sig) {
  for (int i = 0; i < kFaultSignalCount; ++i)
    if (kFaultSignals[i] == sig) return i;
  return -1;
}

void ChainToPrevious(int sig, siginfo_t* info, void* context) {
  int i = SignalIndex(sig);
  if (i < 0) return;
  const struct sigaction& prev = gPrevious[i];
  if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
    prev.sa_sigaction(sig, info, context);
    return;
  }
  if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN && prev.sa_handler) {
    prev.sa_handler(sig);
    return;
  }
  // Default action: a real fault happens again on return; a sent signal is raised again.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  if (!info || info->si_code <= 0) raise(sig);
}

// The address of the instruction a signal interrupted; 0 where it is unknown.
uintptr_t InterruptedInstruction(void* context) {
#if defined(__x86_64__)
  if (context) return static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#endif
  (void)context;
  return 0;
}

void Handler(int sig, siginfo_t* info, void* context) {
  Frame* top = tTop;
  bool mine = top != nullptr;
  if (sig == WatchdogSignal()) {
    // A late signal for a call that has ended is ignored.
    if (!mine || !pthread_equal(pthread_self(), gOwner) || gTimeoutSerial.load() == 0 ||
        gTimeoutSerial.load() != gOutermostSerial.load())
      return;
    // Outside script code: the watchdog tries again a little later.
    if (InObject(InterruptedInstruction(context))) return;
    gTimeoutSerial.store(0);
  } else if (!mine) {
    ChainToPrevious(sig, info, context);
    return;
  }
  gFaultSignal = sig;
  gFaultCode = info ? info->si_code : 0;
  gFaultAddress = info ? info->si_addr : nullptr;
  gFaultInstruction = reinterpret_cast<const void*>(InterruptedInstruction(context));
  tTop = top->outer;
  siglongjmp(top->env, 1);
}

void FindStackLow() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* low = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &low, &size) == 0) tStackLow = reinterpret_cast<uintptr_t>(low);
  pthread_attr_destroy(&attr);
}

// Wakes up a few times per time limit and interrupts an outermost call that
// has been running for longer than the limit.
void WatchdogLoop() {
  uint64_t seen = 0;
  auto seenSince = std::chrono::steady_clock::now();
  for (;;) {
    int limit = gTimeLimit.load();
    int period = limit > 0 ? limit / 8 : 250;
    if (period < 5) period = 5;
    if (period > 250) period = 250;
    std::this_thread::sleep_for(std::chrono::milliseconds(period));
    uint64_t serial = gOutermostSerial.load();
    auto now = std::chrono::steady_clock::now();
    if (serial == 0 || serial != seen) {
      seen = serial;
      seenSince = now;
      continue;
    }
    if (limit <= 0) continue;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - seenSince).count();
    if (ms >= limit) {
      gTimeoutSerial.store(serial);
      pthread_kill(gOwner, WatchdogSignal());
      // Give the call another full period before the next interruption.
      seenSince = now - std::chrono::milliseconds(limit) + std::chrono::milliseconds(period);
    }
  }
}

bool HandlerIsOurs(int sig) {
  struct sigaction current;
  if (sigaction(sig, nullptr, &current) != 0) return false;
  return (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == Handler;
}

struct sigaction OurAction() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = Handler;
  // No deferring: the jump back leaves the signal mask as it was before the fault.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  return action;
}

void EnsureAltStack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= 32 * 1024)
    return;
  stack_t stack;
  std::memset(&stack, 0, sizeof stack);
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  sigaltstack(&stack, nullptr);
}

}  // namespace

void ScriptGuard::Install() {
  std::lock_guard<std::mutex> lock(gInstallLock);
  if (!gInstalled) {
    gOwner = pthread_self();
    FindStackLow();
    struct sigaction action = OurAction();
    // Restarting keeps a late interruption from failing a system call.
    action.sa_flags |= SA_RESTART;
    sigaction(WatchdogSignal(), &action, nullptr);
    std::thread(WatchdogLoop).detach();
    gInstalled = true;
  }
  EnsureAltStack();
  ScanObjects();
  struct sigaction action = OurAction();
  for (int i = 0; i < kFaultSignalCount; ++i) {
    if (HandlerIsOurs(kFaultSignals[i])) continue;
    sigaction(kFaultSignals[i], &action, &gPrevious[i]);
  }
}

bool ScriptGuard::Run(Thunk thunk, void* context, ScriptFaultInfo* info) {
  if (!gInstalled) Install();
  bool outermost = tTop == nullptr;
  uint64_t serial = 0;
  if (outermost) {
    if (!pthread_equal(gOwner, pthread_self())) {
      // Another thread's call is watched now: its alternate stack.
      gOwner = pthread_self();
      EnsureAltStack();
    }
    if (tStackLow == 0) FindStackLow();
    serial = gNextSerial.fetch_add(1) + 1;
    gOutermostSerial.store(serial, std::memory_order_relaxed);
  }
  Frame frame;
  frame.outer = tTop;
  volatile bool ok = true;
  if (sigsetjmp(frame.env, 0) == 0) {
    tTop = &frame;
    try {
      thunk(context);
    } catch (const std::bad_alloc& e) {
      ok = false;
      if (info) {
        info->fault = ScriptFault::OutOfMemory;
        info->what = e.what();
      }
    } catch (const std::exception& e) {
      ok = false;
      if (info) {
        info->fault = ScriptFault::Exception;
        info->what = e.what();
      }
    } catch (...) {
      ok = false;
      if (info) {
        info->fault = ScriptFault::Exception;
        info->what = "unknown exception";
      }
    }
    tTop = frame.outer;
  } else {
    // Back from the signal handler, which has already popped the frame.
    ok = false;
    if (info) {
      int sig = gFaultSignal;
      uintptr_t addr = reinterpret_cast<uintptr_t>(gFaultAddress);
      info->address = gFaultAddress;
      info->instruction = gFaultInstruction;
      info->what.clear();
      if (sig == WatchdogSignal()) {
        info->fault = ScriptFault::Timeout;
      } else if (sig == SIGSEGV) {
        if (tStackLow && addr < tStackLow + 4096 && addr + 1024 * 1024 > tStackLow)
          info->fault = ScriptFault::StackOverflow;
        else if (addr < 65536)
          info->fault = ScriptFault::NullAccess;
        else
          info->fault = ScriptFault::SegmentationFault;
      } else if (sig == SIGBUS) {
        info->fault = ScriptFault::BusError;
      } else if (sig == SIGFPE) {
        info->fault = (gFaultCode == FPE_INTDIV) ? ScriptFault::DivisionByZero : ScriptFault::ArithmeticError;
      } else {
        info->fault = ScriptFault::IllegalInstruction;
      }
    }
  }
  // Another thread's later call may be the watched one by now.
  if (outermost) gOutermostSerial.compare_exchange_strong(serial, 0);
  if (ok && info) *info = ScriptFaultInfo();
  return ok;
}

void ScriptGuard::SetTimeLimit(int milliseconds) { gTimeLimit.store(milliseconds < 0 ? 0 : milliseconds); }

int ScriptGuard::GetTimeLimit() { return gTimeLimit.load(); }

bool ScriptGuard::Inside() { return tTop != nullptr; }

const char* ScriptGuard::Describe(ScriptFault fault) {
  switch (fault) {
    case ScriptFault::None: return "no fault";
    case ScriptFault::NullAccess: return "null pointer access";
    case ScriptFault::SegmentationFault: return "invalid memory access";
    case ScriptFault::BusError: return "bus error";
    case ScriptFault::DivisionByZero: return "division by zero";
    case ScriptFault::ArithmeticError: return "arithmetic error";
    case ScriptFault::IllegalInstruction: return "illegal instruction";
    case ScriptFault::StackOverflow: return "stack overflow";
    case ScriptFault::Timeout: return "time limit exceeded (endless loop?)";
    case ScriptFault::Exception: return "exception";
    case ScriptFault::OutOfMemory: return "out of memory";
  }
  return "fault";
}

std::string ScriptGuard::Describe(const ScriptFaultInfo& info) {
  std::string text = Describe(info.fault);
  if (info.fault == ScriptFault::Exception && !info.what.empty()) text += ": " + info.what;
  if (info.fault == ScriptFault::OutOfMemory && !info.what.empty()) text += " (" + info.what + ")";
  return text;
}
