/*
 * Runs the thread wrapper, the event and the critical section against real threads, with short
 * sleeps to show that something does not happen. A thread function gets its BLThread and a user
 * pointer, and is expected to return once ShouldRun() turns false. Destroying the BLThread
 * requests that stop and waits for the function to return. Whatever the function uses must
 * therefore be declared before the BLThread, so that it is destroyed after it. Console output is
 * recorded, which lets the tests tell a quiet end from a warned one.
 */
#include "baselib/threads/blthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "baselib/threads/blcriticalsection.h"
#include "baselib/threads/blevent.h"
#include "platform/log.h"
#include "tests/support/recordingconsole.h"

namespace {

using namespace std::chrono_literals;

void Quiet(const char*) {}

class BLThreadTest : public ::testing::Test {
 protected:
  // The hook is shared by the whole process, so the previous one is kept and put back after each
  // test.
  void SetUp() override { mPrevious = platform::SetLogHook(Quiet); }
  void TearDown() override { platform::SetLogHook(mPrevious); }
  platform::LogHook mPrevious = nullptr;
};

// The short sleep bounds how long a stop request goes unnoticed. The counter behind the user
// pointer has to outlive the thread.
int32_t PollUntilStopped(BLThread* thread, void* user) {
  auto* loops = static_cast<std::atomic<int>*>(user);
  while (thread->ShouldRun()) {
    ++*loops;
    std::this_thread::sleep_for(1ms);
  }
  return 0;
}

TEST_F(BLThreadTest, PollingThreadEndsQuietlyOnDestruction) {
  std::atomic<int> loops{0};
  RecordingConsole console;
  auto start = std::chrono::steady_clock::now();
  {
    // The inner scope makes the destructor run before the time and console checks. Waiting for the
    // first loop ensures that it meets a thread already running, not one still starting.
    BLThread thread(PollUntilStopped, 0, &loops);
    EXPECT_TRUE(thread.HasThread());
    EXPECT_NE(thread.GetThreadId(), 0);
    EXPECT_TRUE(thread.ShouldRun());
    while (loops.load() == 0) std::this_thread::yield();
  }
  // The limit lies below the five seconds after which a warning is printed, so an end reached
  // through that path would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
  EXPECT_TRUE(console.printed.empty());
}

TEST_F(BLThreadTest, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<int> loops{0};
  BLThread thread(PollUntilStopped, BLThread::kStartSuspended, &loops);
  ASSERT_TRUE(thread.HasThread());
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(loops.load(), 0);
  EXPECT_TRUE(thread.Resume());
  while (loops.load() == 0) std::this_thread::yield();
  EXPECT_FALSE(thread.Suspend());  // running threads cannot be suspended here
  // ShouldRun() turns false with the request itself, and the destructor at the end of the test
  // waits for the thread.
  thread.RequestStop();
  EXPECT_FALSE(thread.ShouldRun());
}

int32_t CountRuns(BLThread*, void* user) {
  ++*static_cast<std::atomic<int>*>(user);
  return 0;
}

TEST_F(BLThreadTest, TerminatingAThreadThatNeverRanEndsIt) {
  std::atomic<int> runs{0};
  BLThread thread(CountRuns, BLThread::kStartSuspended, &runs);
  RecordingConsole console;
  // Terminating a thread still suspended succeeds, prints the warning and clears handle and id
  // without the function ever being entered. After that the object acts like one that never had a
  // thread, so the later calls return false.
  EXPECT_TRUE(thread.Terminate());
  EXPECT_EQ(console.printed, std::vector<std::string>{"WARNING: BLThread::Terminate() called"});
  EXPECT_FALSE(thread.HasThread());
  EXPECT_EQ(thread.GetThreadId(), 0);
  EXPECT_EQ(runs.load(), 0);
  EXPECT_FALSE(thread.Terminate());  // no thread any more
  EXPECT_FALSE(thread.Resume());
}

TEST_F(BLThreadTest, ObjectWithoutFunctionHasNoThread) {
  BLThread thread(nullptr, 0, nullptr);
  EXPECT_FALSE(thread.HasThread());
  EXPECT_FALSE(thread.Suspend());
  EXPECT_FALSE(thread.Resume());
  EXPECT_FALSE(thread.Terminate());
  // The lock belongs to the object and not to a running thread, so it works even here.
  EXPECT_TRUE(thread.Lock());
  EXPECT_TRUE(thread.IsLocked());
  EXPECT_TRUE(thread.Unlock());
  EXPECT_FALSE(thread.IsLocked());
}

// The stubborn function watches this flag alone. It is a global, so the test clears it first in
// case an earlier run left it set.
std::atomic<bool> gReleaseStubborn{false};

int32_t IgnoreTheStopRequest(BLThread*, void*) {
  while (!gReleaseStubborn.load()) std::this_thread::sleep_for(1ms);
  return 0;
}

TEST_F(BLThreadTest, ThreadThatIgnoresTheStopIsWarnedAboutAfterFiveSecondsAndAwaited) {
  gReleaseStubborn = false;
  auto* thread = new BLThread(IgnoreTheStopRequest, 0, nullptr);
  RecordingConsole console;
  std::atomic<bool> destroyed{false};
  auto start = std::chrono::steady_clock::now();
  // The delete blocks until the function returns, so it gets a thread of its own while this one
  // watches and later releases the function.
  std::thread destroyer([&] {
    delete thread;
    destroyed = true;
  });
  // The first check comes at 4.5 s, before the warning is due, and the second at about 5.5 s,
  // after it. The object must still exist at both.
  std::this_thread::sleep_for(4500ms);
  EXPECT_FALSE(destroyed.load());
  std::this_thread::sleep_for(1000ms);
  // Warned, but the thread still runs on the object: the destructor waits for it.
  EXPECT_FALSE(destroyed.load());
  // This has to come before the join, since the destroyer can't finish until the function returns.
  gReleaseStubborn = true;
  destroyer.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(console.printed, std::vector<std::string>{"WARNING: BLThread::Terminate() called"});
}

// The streaming pattern: requests under the thread object's lock, two events.
struct Streamer {
  // Both queues are touched only under the thread object's lock, while the events are used outside
  // it or alongside it without protection of their own.
  std::deque<int> requests;
  std::deque<int> results;
  BLEvent requestReady;
  BLEvent resultReady;
};

int32_t Stream(BLThread* thread, void* user) {
  auto* streamer = static_cast<Streamer*>(user);
  while (thread->ShouldRun()) {
    streamer->requestReady.Wait();
    thread->Lock();
    // One wake-up empties the whole queue, so several requests behind a single signal would all be
    // served.
    while (!streamer->requests.empty()) {
      streamer->results.push_back(streamer->requests.front() * 10);
      streamer->requests.pop_front();
    }
    thread->Unlock();
    streamer->resultReady.Set();
  }
  return 0;
}

TEST_F(BLThreadTest, RequestsAndResultsUnderTheThreadLock) {
  Streamer streamer;
  BLThread thread(Stream, 0, &streamer);
  // Each round waits for its result before the next request is queued, so the 50 results arrive in
  // request order: request 3 gives 30 at index 2.
  for (int i = 1; i <= 50; ++i) {
    thread.Lock();
    streamer.requests.push_back(i);
    thread.Unlock();
    streamer.requestReady.Set();
    streamer.resultReady.Wait();
  }
  thread.Lock();
  ASSERT_EQ(streamer.results.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(streamer.results[i], (i + 1) * 10);
  thread.Unlock();
  // The stop comes before the signal. Woken first, the thread could still find ShouldRun() true
  // and go back to waiting, and the destructor would then wait for it without end.
  thread.RequestStop();
  streamer.requestReady.Set();  // wake it so it sees the stop
}

TEST(BLEventTest, EachSetLetsOneWaiterThrough) {
  BLEvent event;
  std::atomic<int> passed{0};
  std::thread a([&] {
    event.Wait();
    ++passed;
  });
  std::thread b([&] {
    event.Wait();
    ++passed;
  });
  event.Set();
  while (passed.load() < 1) std::this_thread::yield();
  // Gives the second waiter time to slip through, should one signal wrongly release both. Which of
  // the two passes first doesn't matter.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(passed.load(), 1);
  event.Set();
  a.join();
  b.join();
  EXPECT_EQ(passed.load(), 2);

  // A reset signal lets no one through.
  event.Set();
  event.Reset();
  std::atomic<bool> through{false};
  std::thread c([&] {
    event.Wait();
    through = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(through.load());
  event.Set();
  c.join();
  EXPECT_TRUE(through.load());
}

TEST(BLCriticalSectionTest, CountsEntriesIncludingWaitersAndNeverGoesBelowZero) {
  BLCriticalSection section;
  // A Leave without an Enter must not push the count to -1, or the next Enter would be counted as
  // 0.
  section.Leave();  // no matching Enter
  EXPECT_EQ(section.GetLockCount(), 0);
  section.Enter();
  section.Enter();  // the holder may enter again
  EXPECT_EQ(section.GetLockCount(), 2);

  std::atomic<bool> entered{false};
  std::thread waiter([&] {
    section.Leave();  // not its lock: releases nothing
    section.Enter();
    entered = true;
    section.Leave();
  });
  while (section.GetLockCount() < 3) std::this_thread::yield();  // counted while it waits
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(entered.load());
  EXPECT_EQ(section.GetLockCount(), 3);
  // The holder entered twice, so one Leave brings the count from 3 to 2 (one hold, one waiter) and
  // the section stays closed to the waiter.
  section.Leave();
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(entered.load());  // still held once
  section.Leave();
  waiter.join();
  EXPECT_TRUE(entered.load());
  EXPECT_EQ(section.GetLockCount(), 0);
  section.Leave();
  EXPECT_EQ(section.GetLockCount(), 0);
}

TEST(BLCriticalSectionTest, ExcludesOtherThreads) {
  BLCriticalSection section;
  // A plain long on purpose: if two threads were ever inside together, increments could be lost
  // and the sum would fall short of 4 * 20000.
  long counter = 0;
  std::thread threads[4];
  for (auto& thread : threads) {
    thread = std::thread([&] {
      for (int i = 0; i < 20000; ++i) {
        section.Enter();
        ++counter;
        section.Leave();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
  EXPECT_EQ(section.GetLockCount(), 0);
}

}  // namespace
