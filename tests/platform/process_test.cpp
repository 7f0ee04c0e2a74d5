/*
 * Checks what the process layer reports about the running program: its path, user, host, message
 * language, working folder and debugger. Results are compared with the system's own calls where
 * there is one, such as getpid and getcwd. Tests that change the environment or the working
 * folder, which the whole process shares, put the old state back at the end. The debugger test
 * works on a forked child instead, so the test process is never traced by it.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

TEST(ProcessTest, ExecutablePathAndFolder) {
  std::string path = platform::ExecutablePath();
  std::string folder = platform::ExecutableFolder();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // Ties the test to the name of its executable; building it under another name fails here.
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "platform_test");
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
  // With the check above this pins the folder down: for "/a/b/platform_test" it must be "/a/b/",
  // as "/a/" would leave a slash in the rest.
  EXPECT_EQ(path.find('/', folder.size()), std::string::npos);
}

TEST(ProcessTest, UserHostAndProcessId) {
  std::string user;
  ASSERT_TRUE(platform::UserName(user));
  EXPECT_FALSE(user.empty());
  std::string host;
  ASSERT_TRUE(platform::HostName(host));
  EXPECT_FALSE(host.empty());
  EXPECT_EQ(platform::ProcessId(), static_cast<int>(getpid()));
}

TEST(ProcessTest, MessageLanguageIsTheFirstLocaleVariableSet) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  } saved[] = {{"LC_ALL", "", false}, {"LC_MESSAGES", "", false}, {"LANG", "", false}};
  // The value is copied into a string because the setenv calls below may invalidate the pointer
  // from getenv.
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;
  // A null column means the variable is unset, which differs from the empty strings in one of the
  // rows.
  struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, "en_US.UTF-8", "en"},
      {nullptr, nullptr, "de", "de"},
      {nullptr, nullptr, "DE_at@euro", "de"},
      {nullptr, "de_CH.UTF-8", "en_GB.UTF-8", "de"},
      {"fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "fr"},
      {"", "", "de_DE.UTF-8", "de"},  // empty ones do not count
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // The order must match saved, since index i picks the name there and the value here.
    const char* values[3] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr)
        setenv(saved[i].name, values[i], 1);
      else
        unsetenv(saved[i].name);
    }
    EXPECT_EQ(platform::MessageLanguage(), c.language) << (c.lang ? c.lang : "-");
  }
  for (const Saved& s : saved) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
}

TEST(ProcessTest, SetCurrentFolder) {
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  std::string folder = platform::ExecutableFolder();
  ASSERT_TRUE(platform::SetCurrentFolder(folder.c_str()));
  char now[PATH_MAX];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  // getcwd returns no slash at the end, while the folder has one.
  EXPECT_EQ(std::string(now) + "/", folder);
  EXPECT_FALSE(platform::SetCurrentFolder("/no/such/folder"));
  EXPECT_FALSE(platform::SetCurrentFolder(""));
  EXPECT_FALSE(platform::SetCurrentFolder(nullptr));
  ASSERT_TRUE(platform::SetCurrentFolder(saved));
}

TEST(ProcessTest, DebuggerIsSeenThroughTheTracer) {
  if (platform::IsDebuggerAttached()) GTEST_SKIP() << "the tests themselves run under a debugger";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The parent becomes this child's tracer.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
    // As the child is traced, this stop is reported to the parent's waitpid, which can then let it
    // go on at a known point.
    raise(SIGSTOP);
    _exit(platform::IsDebuggerAttached() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child's exit code is 2 if tracing was refused, 0 if it saw its tracer and 1 if it did not.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "tracing is not allowed here";
  ASSERT_TRUE(WIFSTOPPED(status));
  // The last argument of null passes no signal on, so the child continues instead of stopping
  // again.
  ptrace(PTRACE_CONT, child, nullptr, nullptr);  // still traced while it looks
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
