#include "Scripting/scriptguard.h"

#include "baselib/threads/exceptionfilter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

TEST(ScriptGuard, ReturnsNormallyAndReportsNoFault) {
  int calls = 0;
  auto f = [&] { ++calls; };
  ScriptFaultInfo info;
  info.fault = ScriptFault::Timeout;
  EXPECT_TRUE(ScriptGuard::Call(f, &info));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(info.fault, ScriptFault::None);
  EXPECT_FALSE(ScriptGuard::Inside());
}

TEST(ScriptGuard, SignalsAndExceptionsBecomeFaults) {
  struct Case {
    int signal;
    ScriptFault fault;
  };
  // Sent signals stand for real faults here: host code is built with sanitizers.
  const Case cases[] = {
      {SIGBUS, ScriptFault::BusError},
      {SIGILL, ScriptFault::IllegalInstruction},
  };
  for (const Case& c : cases) {
    auto f = [&] { raise(c.signal); };
    ScriptFaultInfo info;
    EXPECT_FALSE(ScriptGuard::Call(f, &info));
    EXPECT_EQ(info.fault, c.fault) << c.signal;
  }
  auto thrower = [] { throw std::logic_error("bad state"); };
  ScriptFaultInfo info;
  EXPECT_FALSE(ScriptGuard::Call(thrower, &info));
  EXPECT_EQ(info.fault, ScriptFault::Exception);
  EXPECT_EQ(ScriptGuard::Describe(info), "exception: bad state");
  auto other = [] { throw 3; };
  EXPECT_FALSE(ScriptGuard::Call(other, &info));
  EXPECT_EQ(info.what, "unknown exception");
}

TEST(ScriptGuard, NestedCallsFaultInnermostFirst) {
  int after = 0;
  ScriptFaultInfo inner;
  auto outer = [&] {
    auto bad = [] { raise(SIGBUS); };
    EXPECT_FALSE(ScriptGuard::Call(bad, &inner));
    EXPECT_TRUE(ScriptGuard::Inside());
    ++after;  // the outer call goes on
  };
  ScriptFaultInfo info;
  EXPECT_TRUE(ScriptGuard::Call(outer, &info));
  EXPECT_EQ(inner.fault, ScriptFault::BusError);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(ScriptGuard::Inside());
}

TEST(ScriptGuard, TheWatchdogLeavesProgramCodeAlone) {
  // Only script code is interrupted (see the interpreter tests): the program's
  // own code may hold locks, so a long call in it runs to its end.
  int limit = ScriptGuard::GetTimeLimit();
  ScriptGuard::SetTimeLimit(20);
  auto spin = [] {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(120);
    while (std::chrono::steady_clock::now() < end) {
    }
  };
  ScriptFaultInfo info;
  EXPECT_TRUE(ScriptGuard::Call(spin, &info));
  EXPECT_EQ(info.fault, ScriptFault::None);
  ScriptGuard::SetTimeLimit(limit);
}

TEST(ScriptGuardDeathTest, FaultsOutsideGuardedCallsStillEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ScriptGuard::Install();
        raise(SIGBUS);
      },
      "");
}

}  // namespace

namespace {

volatile int* volatile gNowhere = nullptr;

// A fault in the program's own code, whichever handler was set up first, reaches the crash
// handler: its report line, then the end of the program.
TEST(ScriptGuardDeathTest, AFaultOutsideAScriptCallEndsWithTheCrashReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool guardFirst : {false, true}) {
    SCOPED_TRACE(guardFirst ? "the guard first" : "the crash handler first");
    EXPECT_DEATH(
        {
          if (guardFirst) ScriptGuard::Install();
          ExceptionFilter filter;
          ScriptGuard::Install();
          ScriptGuard::Install();
          auto fine = [] {};
          ScriptGuard::Call(fine, nullptr);
          *gNowhere = 1;
        },
        "\\*\\*\\* Win32ExceptionHandler \\*\\*\\* Exception in .*: Access violation");
  }
}

// Guarded calls of two threads that overlap and end in the other order leave no call behind: a
// later fault of the main thread, in no call at all, is the program's.
TEST(ScriptGuardDeathTest, AFaultAfterOverlappingCallsOfTwoThreadsEndsWithTheCrashReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        alarm(5);  // a loop in the handler ends here, without the report
        ExceptionFilter filter;
        ScriptGuard::Install();
        std::atomic<int> step{0};
        std::thread other;
        auto first = [&] {
          other = std::thread([&] {
            auto second = [&] {
              step = 1;
              while (step.load() != 2) std::this_thread::yield();
            };
            ScriptGuard::Call(second, nullptr);
          });
          while (step.load() != 1) std::this_thread::yield();
        };
        ScriptGuard::Call(first, nullptr);
        step = 2;
        other.join();
        EXPECT_FALSE(ScriptGuard::Inside());
        *gNowhere = 1;
      },
      "\\*\\*\\* Win32ExceptionHandler \\*\\*\\* Exception in .*: Access violation");
}

}  // namespace
