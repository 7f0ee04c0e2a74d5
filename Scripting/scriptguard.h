#pragma once
// Guarded calls into script code: a fault inside a script (null access,
// division by zero, stack overflow, an endless loop, an exception) ends the
// call with a fault report instead of taking the program down.
//
// Signals SIGSEGV, SIGBUS, SIGFPE and SIGILL are caught on an alternate signal
// stack and jump back to the innermost guarded call of the faulting thread; a
// thread in no guarded call passes them on to the handler that was installed
// before (the crash report). A watchdog thread interrupts the latest outermost
// call when it runs longer than the time limit, at a moment when script code
// (not the program or a library) is running. Exceptions are caught at the
// boundary. Guarded calls nest; each thread has its own.

#include <string>

enum class ScriptFault {
  None,
  NullAccess,
  SegmentationFault,
  BusError,
  DivisionByZero,
  ArithmeticError,
  IllegalInstruction,
  StackOverflow,
  Timeout,
  Exception,
  OutOfMemory,  // std::bad_alloc out of the call
};

struct ScriptFaultInfo {
  ScriptFault fault = ScriptFault::None;
  const void* instruction = nullptr;  // where the fault happened, null when unknown
  const void* address = nullptr;      // the memory address of a memory fault
  std::string what;                   // the text of an exception
};

class ScriptGuard {
 public:
  using Thunk = void (*)(void* context);

  // Runs thunk(context). True when it returned normally; false after a fault,
  // with the fault in info (when given).
  static bool Run(Thunk thunk, void* context, ScriptFaultInfo* info);

  // Runs any callable under the guard.
  template <class F>
  static bool Call(F& callable, ScriptFaultInfo* info) {
    return Run([](void* c) { (*static_cast<F*>(c))(); }, &callable, info);
  }

  // Installs the signal handlers, the alternate signal stack of the calling
  // thread and the watchdog; puts the handlers back on top when someone has
  // replaced them since. Cheap when nothing changed; Run calls it on first use.
  static void Install();

  // Longest time a guarded call may take (outermost call, milliseconds; 0: no limit).
  static void SetTimeLimit(int milliseconds);
  static int GetTimeLimit();

  // Whether a guarded call is running on this thread.
  static bool Inside();

  // "null pointer access", "division by zero", ...
  static const char* Describe(ScriptFault fault);
  // The description with the exception text, for messages.
  static std::string Describe(const ScriptFaultInfo& info);

  // The default time limit: scripts normally return within microseconds.
  static constexpr int kDefaultTimeLimit = 10000;
};
