// The floor texture's loader thread without memory for a tile: the tile is skipped and the
// program goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "tests/support/sanitizer.h"
#include "tests/world/worldfixture.h"
#include "world/floortextureset.h"

namespace {

// The process's mapped bytes now.
long MappedBytes() {
  long pages = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  if (std::fscanf(f, "%ld", &pages) != 1) pages = -1;
  std::fclose(f);
  return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

class FloorTextureMemoryTest : public WorldFixture {};

TEST_F(FloorTextureMemoryTest, ATileWithoutMemoryIsSkippedAndTheProgramGoesOn) {
  if (kUnderSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory leaves no address-space limit to set";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);  // a waiter that never wakes ends the child
    auto set = std::make_unique<FloorTextureSet>();
    set->Init();
    set->Drain();
    const long mapped = MappedBytes();
    if (mapped <= 0) _exit(3);
    // Room for small allocations, none for a tile's pixels.
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(mapped + 512 * 1024);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
    try {
      set->GetBaseTexture(1);  // waits for the loader
      set->Drain();
      const bool skipped = set->TileData(0).empty();
      _exit(skipped ? 0 : 5);
    } catch (...) {
      _exit(6);  // the test's own thread ran out
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
