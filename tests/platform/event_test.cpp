/*
 * Checks an event against real threads in both modes: with auto reset a successful wait uses up
 * the signal, with manual reset the signal stays until Reset. Waiters add to an atomic count,
 * which the test thread compares with the signals it has given.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(EventTest, AutoResetLetsOneWaiterThroughPerSignal) {
  platform::Event event;  // auto reset, not signalled
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (event.Wait(5000)) ++passed;
    });
  }
  for (int round = 1; round <= 3; ++round) {
    // The next Set comes only after the last signal was taken. Two in a row would merge into one,
    // leave the count short and keep the loop below spinning.
    event.Set();
    // One waiter takes the signal; give a second one time to slip through wrongly.
    while (passed.load() < round) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(passed.load(), round);
  }
  for (auto& waiter : waiters) waiter.join();
  EXPECT_FALSE(event.IsSignalled());
}

TEST(EventTest, ManualResetReleasesEveryWaiterUntilReset) {
  platform::Event event(true);
  std::atomic<int> passed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      // A waiter that gets here after Set still passes, so the test need not know when the threads
      // have started.
      event.Wait();
      ++passed;
    });
  }
  event.Set();
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(passed.load(), 4);
  EXPECT_TRUE(event.IsSignalled());
  EXPECT_TRUE(event.Wait(0));
  event.Reset();
  EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, TimedWaitAndSignalBeforeWait) {
  platform::Event event;
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.Wait(10));
  event.Set();
  event.Set();  // signals do not add up
  EXPECT_TRUE(event.Wait(0));
  EXPECT_FALSE(event.Wait(0));

  platform::Event initiallySet(false, true);
  EXPECT_TRUE(initiallySet.Wait(0));
  EXPECT_FALSE(initiallySet.Wait(0));
}

}  // namespace
