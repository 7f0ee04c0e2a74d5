/*
 * Checks that a lock file admits one holder at a time, across processes and within one. The test
 * holds the lock itself and forks a child that tries the same path, reading the answer from the
 * child's exit code. Log output is silenced meanwhile, and the lock files lie in a temporary
 * folder.
 */
#include "platform/instancelock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "tests/support/files.h"

namespace {

void Quiet(const char*) {}

// Runs a second process that tries to take the lock; its result is the exit code.
int TryInChild(const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    platform::InstanceLock lock;
    // _exit ends the child without running the test program's exit handlers or flushing output
    // buffers copied by the fork. It also skips the destructor of lock, so the lock goes with the
    // process.
    _exit(lock.AcquireFile(path) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives -1, which matches neither expected result, 0 for taken or 1
  // for refused.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(mTemp.Path().empty());
    mDir = mTemp.Path();
    mDir.pop_back();  // no "/" at the end
    // The previous hook is kept so that TearDown can put it back for later tests.
    mPrevious = platform::SetLogHook(Quiet);
  }
  void TearDown() override { platform::SetLogHook(mPrevious); }
  TempDir mTemp;
  std::string mDir;
  platform::LogHook mPrevious = nullptr;
};

TEST_F(InstanceLockTest, SecondProcessFailsWhileTheFirstHoldsTheLock) {
  std::string path = mDir + "/game.lock";
  EXPECT_EQ(TryInChild(path), 0);  // free: a child takes it and ends

  platform::InstanceLock lock;
  ASSERT_TRUE(lock.AcquireFile(path));
  EXPECT_TRUE(lock.IsHeld());
  EXPECT_TRUE(lock.AcquireFile(path));  // taking it again while held is fine
  EXPECT_EQ(TryInChild(path), 1);

  // A second lock object in the same process is a second holder, too.
  platform::InstanceLock other;
  EXPECT_FALSE(other.AcquireFile(path));

  lock.Release();
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_EQ(TryInChild(path), 0);
  EXPECT_TRUE(other.AcquireFile(path));
}

TEST_F(InstanceLockTest, LockEndsWithItsHolder) {
  std::string path = mDir + "/game.lock";
  {
    platform::InstanceLock lock;
    ASSERT_TRUE(lock.AcquireFile(path));
  }
  EXPECT_EQ(TryInChild(path), 0);
}

TEST_F(InstanceLockTest, LockFileIsNamedAfterTheExecutable) {
  // The environment belongs to the whole process, so children forked below see the change as well.
  setenv("XDG_RUNTIME_DIR", mDir.c_str(), 1);
  EXPECT_EQ(platform::InstanceLock::LockFilePath("kv4"), mDir + "/kv4.lock");
  platform::InstanceLock lock;
  ASSERT_TRUE(lock.Acquire("kv4"));
  EXPECT_EQ(TryInChild(mDir + "/kv4.lock"), 1);
  lock.Release();

  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(platform::InstanceLock::LockFilePath("kv4"), "/tmp/kv4-" + std::to_string(geteuid()) + ".lock");

  // Names that are empty, dots or hold a slash could lead out of the lock folder; they get an
  // empty path and no lock.
  for (const char* bad : {"", ".", "..", "../kv4", "a/b"}) {
    EXPECT_EQ(platform::InstanceLock::LockFilePath(bad), "") << bad;
    EXPECT_FALSE(lock.Acquire(bad)) << bad;
  }
}

TEST_F(InstanceLockTest, RefusesWhatIsNotAPlainLockFile) {
  EXPECT_FALSE(platform::InstanceLock().AcquireFile(mDir));  // a folder
  std::string link = mDir + "/link.lock";
  // The link's target does not exist, yet the link itself is refused.
  ASSERT_EQ(symlink((mDir + "/elsewhere").c_str(), link.c_str()), 0);
  EXPECT_FALSE(platform::InstanceLock().AcquireFile(link));
  EXPECT_FALSE(platform::InstanceLock().AcquireFile(mDir + "/missing/x.lock"));
}

}  // namespace
