/*
 * Posts calls to a queue from other threads and from the owner, and checks that they run in the
 * thread that waits on it. Post only stores a call; WaitAlertable and RunPending run what is
 * stored and return how many ran. A wait can also end by its timeout or by a watched descriptor,
 * and closing the queue drops what is left.
 */
#include "platform/apcqueue.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/thread.h"

namespace {

TEST(ApcQueueTest, CallsPostedFromOtherThreadsRunInTheWaitingThreadInOrder) {
  auto queue = platform::CurrentThreadApcQueue();
  ASSERT_TRUE(queue->IsValid());
  EXPECT_EQ(platform::CurrentThreadApcQueue(), queue);  // one per thread

  const int owner = platform::CurrentThreadId();
  // Needs no lock, because the calls that fill it run in the waiting thread, which also reads it.
  std::vector<int> order;
  std::atomic<bool> wrongThread{false};
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(queue->Post([&, i] {
        if (platform::CurrentThreadId() != owner) wrongThread = true;
        order.push_back(i);
      }));
    }
  });
  while (order.size() < 100) ASSERT_GE(queue->WaitAlertable(5000), 1);
  poster.join();
  EXPECT_FALSE(wrongThread.load());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(ApcQueueTest, WaitTimesOutAndCallsPostedBeforeTheWaitRunAtOnce) {
  platform::ApcQueue queue;
  EXPECT_EQ(queue.WaitAlertable(0), 0);
  EXPECT_EQ(queue.WaitAlertable(15), 0);
  EXPECT_EQ(queue.RunPending(), 0);

  int runs = 0;
  queue.Post([&] { ++runs; });
  queue.Post([&] { ++runs; });
  // Waits without limit, so this would hang if calls posted earlier did not end the wait.
  EXPECT_EQ(queue.WaitAlertable(-1), 2);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(queue.Post(nullptr));
}

TEST(ApcQueueTest, CallsPostedByARunningCallWaitForTheNextRound) {
  platform::ApcQueue queue;
  int runs = 0;
  queue.Post([&] {
    ++runs;
    // A round runs only the calls present at its start; otherwise a call that keeps posting itself
    // would never let the round end.
    queue.Post([&] { ++runs; });
  });
  EXPECT_EQ(queue.RunPending(), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.WaitAlertable(0), 1);
  EXPECT_EQ(runs, 2);
}

TEST(ApcQueueTest, WaitAlsoEndsForAWatchedDescriptor) {
  platform::ApcQueue queue;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  short revents = -1;
  EXPECT_EQ(queue.WaitAlertable(fds[0], POLLIN, 10, &revents), 0);
  EXPECT_EQ(revents, 0);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  // The result counts calls, so it is 0 here as after a timeout; only revents tells the two apart.
  EXPECT_EQ(queue.WaitAlertable(fds[0], POLLIN, 5000, &revents), 0);
  EXPECT_TRUE(revents & POLLIN);
  close(fds[0]);
  close(fds[1]);
}

TEST(ApcQueueTest, ClosedQueueRefusesAndDropsCalls) {
  platform::ApcQueue queue;
  auto token = std::make_shared<int>(1);
  ASSERT_TRUE(queue.Post([token] {}));
  EXPECT_EQ(token.use_count(), 2);
  queue.Close();
  EXPECT_TRUE(queue.IsClosed());
  EXPECT_EQ(token.use_count(), 1);  // the dropped call released what it held
  EXPECT_FALSE(queue.Post([] {}));
  EXPECT_EQ(queue.RunPending(), 0);
}

TEST(ApcQueueTest, ThreadQueueServesTheThreadAndClosesWhenItEnds) {
  platform::Event stop(true);
  std::atomic<int> ranOnThread{0};
  platform::Thread thread;
  ASSERT_TRUE(thread.Start([&] {
    // An I/O thread: alertable waits until told to stop.
    while (!stop.IsSignalled()) platform::CurrentThreadApcQueue()->WaitAlertable(5);
    return 0;
  }));
  auto queue = thread.CallQueue();
  ASSERT_TRUE(queue);
  const int id = thread.Id();
  platform::Event done;
  ASSERT_TRUE(queue->Post([&] {
    ranOnThread = platform::CurrentThreadId();
    done.Set();
  }));
  ASSERT_TRUE(done.Wait(5000));
  EXPECT_EQ(ranOnThread.load(), id);
  // Setting the event posts no call; the thread sees it when its current 5 ms wait is over.
  stop.Set();
  thread.Release();
  EXPECT_TRUE(queue->IsClosed());
  EXPECT_FALSE(queue->Post([] {}));
}

}  // namespace
