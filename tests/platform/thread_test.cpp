/*
 * Checks the thread wrapper's life cycle and the recursive lock. Threads are started at once or
 * held back, then waited for, released or destroyed, and atomics set inside the thread function
 * show whether it ran. The fixture collects log lines through a hook, so tests can also count the
 * complaints a call caused. Events and short sleeps arrange the moments at which a thread must be
 * running or blocked.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/log.h"
#include "platform/recursivelock.h"

namespace {

// Guards gLog, as the hook runs on whichever thread logs.
std::mutex gLogMutex;
std::vector<std::string> gLog;

void CaptureLog(const char* line) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gLog.push_back(line);
}

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the hook is installed, so lines from an earlier test do not enter this one's
    // count.
    gLog.clear();
    mPrevious = platform::SetLogHook(CaptureLog);
  }
  void TearDown() override { platform::SetLogHook(mPrevious); }
  static size_t LogLines() {
    std::lock_guard<std::mutex> lock(gLogMutex);
    return gLog.size();
  }
  platform::LogHook mPrevious = nullptr;
};

TEST_F(ThreadTest, StartsRunsAndReportsItsExitCode) {
  platform::Thread thread;
  EXPECT_FALSE(thread.HasThread());
  EXPECT_EQ(thread.Id(), 0);
  EXPECT_TRUE(thread.Wait(0));  // nothing to wait for

  std::atomic<int> seenId{0};
  ASSERT_TRUE(thread.Start([&] {
    seenId = platform::CurrentThreadId();
    return 42;
  }));
  EXPECT_TRUE(thread.HasThread());
  EXPECT_NE(thread.Id(), 0);
  EXPECT_NE(thread.Id(), platform::CurrentThreadId());
  EXPECT_FALSE(thread.Start([] { return 0; }));  // one thread at a time
  // The exit code and seenId are read only after this wait has shown that the function is done.
  ASSERT_TRUE(thread.Wait(5000));
  EXPECT_TRUE(thread.HasEnded());
  EXPECT_EQ(thread.ExitCode(), 42);
  EXPECT_EQ(seenId.load(), thread.Id());

  thread.Release();
  EXPECT_FALSE(thread.HasThread());
  // After Release the same object can take a new thread; before it, Start was refused even with a
  // valid function.
  ASSERT_TRUE(thread.Start([] { return 7; }));
  thread.Release();
  EXPECT_FALSE(thread.Start(nullptr));
}

TEST_F(ThreadTest, SuspendedStartRunsOnlyAfterResume) {
  std::atomic<bool> ran{false};
  platform::Thread thread;
  ASSERT_TRUE(thread.Start(
      [&] {
        ran = true;
        return 1;
      },
      true));
  EXPECT_NE(thread.Id(), 0);  // known before it runs
  // The timeout is the proof that the thread is held back: a running one would end well within it.
  EXPECT_FALSE(thread.Wait(30));
  EXPECT_FALSE(ran.load());
  EXPECT_TRUE(thread.Suspend());  // still held back: fine
  EXPECT_TRUE(thread.Resume());
  ASSERT_TRUE(thread.Wait(5000));
  EXPECT_TRUE(ran.load());
  EXPECT_TRUE(thread.Resume());  // resuming a thread that runs or ran does no harm
  EXPECT_EQ(LogLines(), 0u);
}

TEST_F(ThreadTest, HeldBackThreadEndsWithoutRunningWhenTerminatedOrReleased) {
  std::atomic<int> runs{0};
  auto count = [&] {
    ++runs;
    // The 5 is there to tell the cases apart: an exit code of 0 below means this function never
    // ran.
    return 5;
  };
  {
    platform::Thread thread;
    ASSERT_TRUE(thread.Start(count, true));
    EXPECT_TRUE(thread.Terminate());
    ASSERT_TRUE(thread.Wait(5000));
    EXPECT_EQ(thread.ExitCode(), 0);
  }
  {
    platform::Thread thread;
    // Nobody resumes this thread, so the destructor has to end it itself; waiting for the function
    // would hang.
    ASSERT_TRUE(thread.Start(count, true));
  }  // destructor
  EXPECT_EQ(runs.load(), 0);
}

TEST_F(ThreadTest, RunningThreadCannotBeSuspendedOrKilled) {
  // Keeps the thread inside its function while Suspend and Terminate are tried. The event is
  // declared before the thread and so destroyed after it, which the waiting function relies on.
  platform::Event release(true);
  platform::Thread thread;
  ASSERT_TRUE(thread.Start([&] {
    release.Wait();
    return 3;
  }));
  EXPECT_FALSE(thread.Suspend());
  EXPECT_FALSE(thread.Terminate());
  // Each of the two refusals has logged one line.
  EXPECT_EQ(LogLines(), 2u);
  EXPECT_FALSE(thread.Wait(10));
  release.Set();
  ASSERT_TRUE(thread.Wait(5000));
  EXPECT_EQ(thread.ExitCode(), 3);
  EXPECT_TRUE(thread.Terminate());  // it has ended: nothing left to kill

  platform::Thread none;
  EXPECT_FALSE(none.Suspend());
  EXPECT_FALSE(none.Resume());
  EXPECT_FALSE(none.Terminate());
}

TEST_F(ThreadTest, DestructorWaitsForTheFunction) {
  // Lives outside the block, so it is still valid while the destructor waits and can be read
  // afterwards.
  std::atomic<bool> finished{false};
  {
    platform::Thread thread;
    ASSERT_TRUE(thread.Start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      finished = true;
      return 0;
    }));
  }
  EXPECT_TRUE(finished.load());
}

TEST_F(ThreadTest, ForkedChildHasItsOwnThreadId) {
  // Asking in the parent first matters: an id remembered across the fork would be the parent's and
  // wrong in the child.
  const int parent = platform::CurrentThreadId();
  EXPECT_EQ(parent, static_cast<int>(getpid()));  // the main thread
  pid_t child = fork();
  // The child's only thread is its main thread, whose id equals the new process id on Linux.
  if (child == 0) _exit(platform::CurrentThreadId() == static_cast<int>(getpid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(platform::CurrentThreadId(), parent);
}

TEST(RecursiveLockTest, HolderMayReenterAndOthersWait) {
  platform::RecursiveLock lock;
  lock.Lock();
  lock.Lock();
  EXPECT_TRUE(lock.HeldByCurrentThread());
  // The successful TryLock counts as a third hold after the two Lock calls, so three Unlock calls
  // are needed below.
  EXPECT_TRUE(lock.TryLock());

  std::atomic<bool> otherGotIt{false};
  std::atomic<bool> otherUnlockRefused{false};
  std::atomic<bool> otherTried{false};
  std::thread other([&] {
    otherUnlockRefused = !lock.Unlock();  // not its lock
    EXPECT_FALSE(lock.HeldByCurrentThread());
    EXPECT_FALSE(lock.TryLock());
    otherTried = true;
    // Blocks until the test thread has given back its last hold; otherGotIt therefore shows the
    // moment the lock became free.
    lock.Lock();
    otherGotIt = true;
    EXPECT_TRUE(lock.Unlock());
  });
  // However loaded the machine, the other thread has tried before we look.
  while (!otherTried.load()) std::this_thread::yield();
  // Gives the other thread time to get through wrongly before the flag is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(otherUnlockRefused.load());
  EXPECT_FALSE(otherGotIt.load());
  EXPECT_TRUE(lock.Unlock());
  // The count goes from 3 to 1 here, so the other thread must stay blocked until the third Unlock
  // brings it to 0.
  EXPECT_TRUE(lock.Unlock());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(otherGotIt.load());  // still held once
  EXPECT_TRUE(lock.Unlock());
  other.join();
  EXPECT_TRUE(otherGotIt.load());
  EXPECT_FALSE(lock.HeldByCurrentThread());
  EXPECT_FALSE(lock.Unlock());  // nothing left to release
}

TEST(RecursiveLockTest, SerialisesCounting) {
  platform::RecursiveLock lock;
  // Deliberately not atomic: only the lock keeps the 4 * 20000 increments from getting lost, so a
  // gap in it can show as a total below 80000.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        lock.Lock();
        lock.Lock();
        ++counter;
        // The first Unlock only undoes the inner Lock; the thread still holds the lock until the
        // second.
        lock.Unlock();
        lock.Unlock();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
}

}  // namespace
