#include "baselib/containers/blpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "baselib/core/blerror.h"

namespace {

TEST(BLPool, SizeClassesOfEightBytes) {
  EXPECT_EQ(BLPoolAlloc(0), nullptr);
  // The last block freed in a class is the next one handed out from it.
  void* a = BLPoolAlloc(8);
  BLPoolFree(a, 8);
  EXPECT_EQ(BLPoolAlloc(1), a);  // 1 and 8 share a class
  BLPoolFree(a, 1);
  void* b = BLPoolAlloc(9);  // the next class
  EXPECT_NE(b, a);
  BLPoolFree(b, 9);
  EXPECT_EQ(BLPoolAlloc(16), b);
  BLPoolFree(b, 16);

  void* c = BLPoolAlloc(20);
  BLPoolFree(c, 20);
  EXPECT_EQ(BLPoolAlloc(17), c);
  BLPoolFree(c, 17);
  EXPECT_EQ(BLPoolAlloc(24), c);
  BLPoolFree(c, 24);

  void* last = BLPoolAlloc(256);
  std::memset(last, 0xAB, 256);
  BLPoolFree(last, 256);
  EXPECT_EQ(BLPoolAlloc(249), last);
  BLPoolFree(last, 249);

  void* big = BLPoolAlloc(257);  // the heap, exactly this size
  ASSERT_NE(big, nullptr);
  std::memset(big, 0, 257);
  BLPoolFree(big, 257);
  BLPoolFree(nullptr, 8);  // harmless
}

TEST(BLPool, BlocksMoveBetweenThreadsIntact) {
  // Producers fill blocks with a pattern of their own; consumers on other
  // threads check and free them, and the freed blocks are reused by everyone.
  constexpr int kThreads = 4;
  constexpr int kRounds = 4000;
  std::mutex lock;
  std::vector<std::pair<unsigned char*, size_t>> shared;
  std::atomic<int> corrupted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t + 1));
      for (int i = 0; i < kRounds; ++i) {
        const size_t size = 1 + random() % 300;
        unsigned char* block = static_cast<unsigned char*>(BLPoolAlloc(size));
        if (block == nullptr) {
          ++corrupted;
          continue;
        }
        std::memset(block, static_cast<int>(size & 0xFF), size);
        std::pair<unsigned char*, size_t> other{nullptr, 0};
        {
          std::lock_guard<std::mutex> guard(lock);
          shared.emplace_back(block, size);
          if (shared.size() > 8 && random() % 2 == 0) {
            const size_t pick = random() % shared.size();
            other = shared[pick];
            shared[pick] = shared.back();
            shared.pop_back();
          }
        }
        if (other.first != nullptr) {
          for (size_t k = 0; k < other.second; ++k)
            if (other.first[k] != static_cast<unsigned char>(other.second & 0xFF)) {
              ++corrupted;
              break;
            }
          BLPoolFree(other.first, other.second);
        }
      }
    });
  for (std::thread& th : threads) th.join();
  for (auto& [block, size] : shared) {
    for (size_t k = 0; k < size; ++k)
      if (block[k] != static_cast<unsigned char>(size & 0xFF)) {
        ++corrupted;
        break;
      }
    BLPoolFree(block, size);
  }
  EXPECT_EQ(corrupted.load(), 0);
}

// Allocates blocks of the size until every wanted block came back (or a
// bound is reached); returns how many of them came back.
size_t Recover(std::vector<void*> wanted, size_t size) {
  std::sort(wanted.begin(), wanted.end());
  std::vector<void*> taken;
  size_t found = 0;
  for (int i = 0; i < 50000 && found < wanted.size(); ++i) {
    void* p = BLPoolAlloc(size);
    taken.push_back(p);
    found += std::binary_search(wanted.begin(), wanted.end(), p) ? 1 : 0;
  }
  for (void* p : taken) BLPoolFree(p, size);
  return found;
}

TEST(BLPool, AThreadThatEndsHandsItsBlocksOver) {
  constexpr size_t kSize = 136;
  std::vector<void*> freedThere;
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i) freedThere.push_back(BLPoolAlloc(kSize));
    for (void* p : freedThere) BLPoolFree(p, kSize);
  });
  worker.join();
  EXPECT_EQ(Recover(freedThere, kSize), freedThere.size());
}

TEST(BLPool, AThreadThatOnlyFreesPassesBlocksBack) {
  // Blocks allocated here and freed on a thread that lives on come back
  // here through the shared list, all but the few the freer keeps.
  constexpr size_t kSize = 232;
  std::vector<void*> blocks;
  for (int i = 0; i < 2000; ++i) blocks.push_back(BLPoolAlloc(kSize));
  std::mutex lock;
  std::condition_variable cv;
  bool freed = false, done = false;
  std::thread freer([&] {
    for (void* p : blocks) BLPoolFree(p, kSize);
    std::unique_lock<std::mutex> guard(lock);
    freed = true;
    cv.notify_all();
    cv.wait(guard, [&] { return done; });
  });
  {
    std::unique_lock<std::mutex> guard(lock);
    cv.wait(guard, [&] { return freed; });
  }
  EXPECT_GE(Recover(blocks, kSize), blocks.size() - 256);
  {
    std::lock_guard<std::mutex> guard(lock);
    done = true;
  }
  cv.notify_all();
  freer.join();
}

TEST(BLError, KeepsItsFieldsAndReportsUnknownForMissingTexts) {
  static std::vector<std::string> seen;
  seen.clear();
  BLError::ReportHook previous = BLError::SetReportHook([](const BLError& e) {
    seen.push_back(std::string(e.GetMessage()) + "@" + e.GetSource());
  });
  {
    BLError e(nullptr, 1, nullptr, 12);
    EXPECT_STREQ(e.GetMessage(), "UNKNOWN");
    EXPECT_STREQ(e.GetSource(), "UNKNOWN");
    BLError f("Thread creation failed", 4, "thread", 77);
    BLError copy(f);  // a copy is no second report
    EXPECT_STREQ(copy.GetMessage(), "Thread creation failed");
    EXPECT_EQ(copy.GetCode(), 4);
    EXPECT_STREQ(copy.GetSource(), "thread");
    EXPECT_EQ(copy.GetLine(), 77);
    copy = e;
    EXPECT_STREQ(copy.GetMessage(), "UNKNOWN");
    EXPECT_EQ(copy.GetLine(), 12);
  }
  BLError::SetReportHook(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"UNKNOWN@UNKNOWN", "Thread creation failed@thread"}));
}

TEST(BLError, WithoutADebuggerTheCallerGoesOn) {
  // Building an error must neither end nor stop the process.
  bool reached = false;
  {
    BLError e("Out of memory", 1, "globals", 1);
    reached = true;
  }
  EXPECT_TRUE(reached);
}

}  // namespace
