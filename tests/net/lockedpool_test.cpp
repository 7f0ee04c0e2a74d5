// The locked pools: doubling and shrinking back, recycling order, ignored
// releases, threads.
#include "net/lockedpool.h"

#include <gtest/gtest.h>

#include <string>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "baselib/streams/blockpool.h"
#include "net/keyvaluemessage.h"
#include "net/nethuffmancoder.h"
#include "net/tcpclient.h"
#include "net/tcpserver.h"
#include "net/udpbroadcastsocket.h"

namespace {

struct Counted {
  static inline std::atomic<int> alive{0};
  explicit Counted(int v = 0) : value(v) { ++alive; }
  ~Counted() { --alive; }
  int value;
};

TEST(LockedPool, DoublesWhenTheFreeBlocksRunOut) {
  struct Case {
    int initial;
    int taken;
    int blocks;
  };
  // Ten handed out with none free: ten more.
  const Case cases[] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 4}, {10, 10, 10}, {10, 11, 20}, {10, 21, 40}};
  for (const Case& c : cases) {
    LockedPool<Counted> pool("test", c.initial);
    std::vector<Counted*> taken;
    for (int i = 0; i < c.taken; ++i) taken.push_back(pool.Acquire(i));
    EXPECT_EQ(pool.GetBlockCount(), c.blocks) << c.initial << " " << c.taken;
    EXPECT_EQ(pool.GetInUseCount(), c.taken);
    EXPECT_EQ(std::set<Counted*>(taken.begin(), taken.end()).size(), taken.size());
    for (int i = 0; i < c.taken; ++i) EXPECT_EQ(taken[i]->value, i);
    for (Counted* e : taken) pool.Release(e);
    // What it grew by goes back to the heap.
    EXPECT_EQ(pool.GetBlockCount(), c.initial);
    EXPECT_EQ(pool.GetFreeCount(), c.initial);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(LockedPool, ReleasedBlocksGoToTheBackOfTheQueue) {
  LockedPool<Counted> pool("test", 2);
  Counted* a = pool.Acquire();
  pool.Release(a);
  Counted* b = pool.Acquire();
  EXPECT_NE(a, b);
  Counted* again = pool.Acquire();
  EXPECT_EQ(again, a);
  // The pool does not destroy what is still out: the test hands it back.
  pool.Release(b);
  pool.Release(again);
}

TEST(LockedPool, ForeignAndDoubleReleasesChangeNothing) {
  LockedPool<Counted> pool("test", 4);
  LockedPool<Counted> other("other", 4);
  Counted* mine = pool.Acquire(1);
  Counted* theirs = other.Acquire(2);
  Counted outside(3);
  const int alive = Counted::alive;
  pool.Release(nullptr);
  pool.Release(theirs);
  pool.Release(&outside);
  pool.Release(reinterpret_cast<Counted*>(reinterpret_cast<char*>(mine) + 1));
  EXPECT_EQ(Counted::alive, alive);
  EXPECT_EQ(pool.GetInUseCount(), 1);
  EXPECT_EQ(other.GetInUseCount(), 1);
  pool.Release(mine);
  pool.Release(mine);  // twice
  EXPECT_EQ(Counted::alive, alive - 1);
  EXPECT_EQ(pool.GetInUseCount(), 0);
  EXPECT_EQ(pool.GetFreeCount(), 4);
  other.Release(theirs);
}

TEST(LockedPool, TakenOnOneThreadGivenBackOnAnother) {
  LockedPool<Counted> pool("test", 8);
  std::vector<Counted*> taken;
  for (int i = 0; i < 1000; ++i) taken.push_back(pool.Acquire(i));
  std::thread releaser([&] {
    for (Counted* e : taken) pool.Release(e);
  });
  std::vector<Counted*> more;
  for (int i = 0; i < 1000; ++i) more.push_back(pool.Acquire(i));
  releaser.join();
  for (Counted* e : more) pool.Release(e);
  EXPECT_EQ(pool.GetInUseCount(), 0);
  EXPECT_EQ(pool.GetFreeCount(), pool.GetBlockCount());
}

TEST(LockedPool, ThePoolsOfTheNetworkLayerAreListed) {
  // Each pool lives beside its type; these calls bring them into the program.
  ReleaseTcpServer(CreateTcpServer());
  ReleaseTcpClient(CreateTcpClient());
  ReleaseKeyValueMessage(CreateKeyValueMessage());
  ReleaseUdpSocket(CreateUdpSocket());
  { NetHuffmanCoder coder; }
  std::set<std::string> names;
  for (int i = 0; i < LockedPoolBase::GetPoolCount(); ++i) names.insert(LockedPoolBase::GetPool(i)->GetName());
  for (const char* name : {"server-side connections", "TCP servers", "deferred calls", "send records",
                           "received entries", "TCP clients", "key/value messages", "UDP sockets", "coder nodes"})
    EXPECT_TRUE(names.count(name)) << name;
  struct Expected {
    const char* name;
    int initial;
  };
  for (const Expected& e : {Expected{"deferred calls", 128}, Expected{"send records", 128},
                            Expected{"received entries", 512}, Expected{"coder nodes", 512}}) {
    for (int i = 0; i < LockedPoolBase::GetPoolCount(); ++i) {
      if (std::string(LockedPoolBase::GetPool(i)->GetName()) == e.name) {
        EXPECT_EQ(LockedPoolBase::GetPool(i)->GetInitialCount(), e.initial) << e.name;
      }
    }
  }
  EXPECT_GE(BlockPool::GetInstance()->GetBlockCount(), 1024);
}

}  // namespace
