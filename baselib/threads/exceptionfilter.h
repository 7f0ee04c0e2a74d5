#pragma once
// The crash handler: a fault that nothing handles (a crash signal) writes one
// report line naming it, lets the registered services clean up, prints the
// named-scope trace, and then lets the process end as the signal would.

#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"

namespace platform {
struct CrashInfo;
}

class ExceptionFilter : public Singleton<ExceptionFilter> {
 public:
  using Callback = void (*)();

  // GetInstance creates the filter on first use; its construction installs the handler.
  ExceptionFilter();
  // Releases the callbacks; the handler stays installed.
  ~ExceptionFilter() override;
  ExceptionFilter(const ExceptionFilter&) = delete;
  ExceptionFilter& operator=(const ExceptionFilter&) = delete;

  void AddCallback(Callback callback);
  // Removes the first entry of that function.
  void RemoveCallback(Callback callback);

 private:
  friend int Win32ExceptionHandler(const platform::CrashInfo& info);
  list<Callback> mCallbacks;  // registration order
};

// Name of a crash for the report: "Access violation", ..., "Unknown exception".
const char* ExceptionName(int signal, int code);

// The handler the crash signals call. Returns 0: the fault goes on to the
// default action, which ends the process.
int Win32ExceptionHandler(const platform::CrashInfo& info);

// Prints the open named scopes; nothing opens one, so it prints nothing.
void DumpCallStack();
