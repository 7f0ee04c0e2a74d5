// Runs the program headless twenty times (eight under the sanitizers), each start a map and
// quit a second later, four runs at once and the second half beside two busy threads (a
// loaded machine is where a crash at exit shows): every run loads the map and
// ends with exit code 0.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/sanitizer.h"

namespace {

// Under the sanitizers two rounds (one of them loaded) show what a start and quit do to memory;
// the many rounds for the timing at exit are the normal run's.
constexpr int kRuns = kUnderSanitizer ? 8 : 20;
constexpr int kAtOnce = 4;
constexpr int kBusyThreads = 2;

// A folder of its own with the program, the bundled data and the console on
// standard input.
struct ProgramFolder {
  ProgramFolder() {
    std::filesystem::copy_file(KV4_PATH, dir.File("kv4"));
    CopyTree(SourcePath("data/base"), dir.File("base"));
    std::filesystem::create_directories(dir.File("save"));
    WriteFile(dir.File("kv4.cfg"),
              "<config>\n<var name='s_startupconsole' value='1'/>\n"
              "<var name='z4_firststart' value='0'/>\n</config>\n");
  }
  // One run: the small map started, its counts shown, quit after a second of frames.
  void Run() {
    const std::string folder = "'" + dir.Path() + "'";
    const std::string command = "cd " + folder +
                                " && (printf 'quitgame\\nstartgame tiny\\nsceneinfo\\n'; sleep 1; printf 'quit\\n') | "
                                "XDG_RUNTIME_DIR=" +
                                folder + " KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game > output.txt 2>&1";
    const int status = std::system(command.c_str());
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output = ReadFile(dir.File("output.txt"));
  }
  TempDir dir;
  int code = -1;
  std::string output;
};

// Threads that spin until stopped. They run at idle priority: they fill the cores
// that the runs and the other tests leave free, so the machine is loaded either
// way, and they take no time from the tests beside them.
class BusyThreads {
 public:
  explicit BusyThreads(int count) {
    for (int i = 0; i < count; ++i)
      mThreads.emplace_back([this] {
        sched_param idle{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
        volatile unsigned long spin = 0;
        while (!mStop.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~BusyThreads() {
    mStop = true;
    for (std::thread& t : mThreads) t.join();
  }

 private:
  std::atomic<bool> mStop{false};
  std::vector<std::thread> mThreads;
};

TEST(Kv4ShutdownTest, TwentyRunsWithAMapLoadedQuitCleanlyAlsoUnderLoad) {
  // The small map's counts, as the map generator writes them beside the map.
  std::string counts = ReadFile(SourcePath("tests/main/fixtures/tiny_sceneinfo.txt"));
  while (!counts.empty() && (counts.back() == '\n' || counts.back() == '\r')) counts.pop_back();
  std::vector<ProgramFolder> folders(kAtOnce);
  for (int round = 0; round < kRuns / kAtOnce; ++round) {
    const bool loaded = round >= kRuns / kAtOnce / 2;
    std::unique_ptr<BusyThreads> busy = loaded ? std::make_unique<BusyThreads>(kBusyThreads) : nullptr;
    std::vector<std::thread> runs;
    for (ProgramFolder& folder : folders) runs.emplace_back([&folder] { folder.Run(); });
    for (std::thread& run : runs) run.join();
    busy.reset();
    for (const ProgramFolder& folder : folders) {
      const std::string tail = folder.output.substr(folder.output.size() > 2000 ? folder.output.size() - 2000 : 0);
      EXPECT_EQ(folder.code, 0) << "round " << round << (loaded ? " (busy)" : "") << "\n" << tail;
      EXPECT_NE(folder.output.find(counts), std::string::npos) << tail;
      EXPECT_NE(folder.output.find("Destroy Console..."), std::string::npos) << tail;
    }
  }
}

}  // namespace
