// Writes through a temporary file: what a killed writer left behind is removed.
#include "platform/nativefile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace {

// The id of a process that has ended.
int EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  // Collecting the child matters: until then it stays a zombie whose id still belongs to an
  // existing process.
  waitpid(child, &status, 0);
  return static_cast<int>(child);
}

TEST(NativeFileTest, TheFirstWriteIntoAFolderRemovesTheTemporariesOfEndedProcesses) {
  TempDir temp;
  const std::string dir = temp.Path();
  const int ended = EndedProcess();
  const std::string dead = ".game.z4s.tmp" + std::to_string(ended) + "-3";
  const std::string deadOther = ".kv4.cfg.tmp" + std::to_string(ended) + "-0";
  // The parent process is still there while the test runs, so its temporary must stay, as must the
  // one with this process's own id.
  const std::string living = ".game.z4s.tmp" + std::to_string(getppid()) + "-1";
  const std::string own = ".game.z4s.tmp" + std::to_string(getpid()) + "-7";
  // Near misses of the pattern, which must survive: no id or number at all, an id that is no
  // number, no leading dot, nothing after the dash, and a letter after the last number.
  const char* const others[] = {".game.z4s.tmp", ".game.z4s.tmpx-1", "game.z4s.tmp1-1", ".a.tmp1-", ".a.tmp1-2x"};
  for (const std::string& name : {dead, deadOther, living, own}) ASSERT_TRUE(WriteFile(dir + name, "old"));
  for (const char* name : others) ASSERT_TRUE(WriteFile(dir + name, "other"));

  platform::NativeFile file;
  // The folder must be filled before this point, since the removal comes with the first write into
  // it.
  ASSERT_TRUE(file.OpenWrite((dir + "game.z4s").c_str()));
  ASSERT_EQ(file.Write("new", 3), 3);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(dir + "game.z4s"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir + dead));
  EXPECT_FALSE(std::filesystem::exists(dir + deadOther));
  EXPECT_TRUE(std::filesystem::exists(dir + living));
  EXPECT_TRUE(std::filesystem::exists(dir + own));
  for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(dir + name)) << name;
}

}  // namespace
