// Runs the program headless from a folder of its own: typed console lines,
// the start-up and shutdown pairs in mirror order, the configuration file
// written at exit and read at the next start, a damaged configuration file, a
// new log per run, one instance at a time, the command-line modes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/main/kv4fixture.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"

namespace {

// The text from the first line that starts with from up to and including the
// line to ("" when either is missing).
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.rfind("\n" + from) != std::string::npos && text.compare(0, from.size(), from) != 0
                           ? text.find("\n" + from) + 1
                           : (text.compare(0, from.size(), from) == 0 ? 0 : std::string::npos);
  if (start == std::string::npos) return "";
  const size_t end = text.find("\n" + to + "\n", start > 0 ? start - 1 : 0);
  if (end == std::string::npos) return "";
  return text.substr(start, end + to.size() + 2 - start);
}

// The program with a save folder.
class Kv4Test : public Kv4ProgramTest {
 protected:
  void SetUp() override {
    Kv4ProgramTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
  }

  // Runs the game in the background and sends it a termination request once
  // its main loop has started (the loop's first log line; 30 s at the most).
  // The status of the shell that waited for it.
  int RunUntilTerminated() {
    const std::string log = "'" + dir.File("logfile.txt") + "'";
    const std::string waitForLoop =
        "for i in $(seq 300); do grep -q '^Loading gamma ramp' " + log + " 2>/dev/null && break; sleep 0.1; done";
    const std::string run = "-game < /dev/null > output.txt 2>&1 & pid=$!; ";
    return std::system(Command(run + waitForLoop + "; kill -TERM $pid; wait $pid").c_str());
  }
};

TEST_F(Kv4Test, RunsTypedLinesAndSavesTheSettings) {
  int code = -1;
  const std::string output = Run(
      "echo hello\n"
      "set s_debug\n"
      "set fs_basepath other/$ echo $fs_basepath\n"
      "echo $fs_basepath\n"
      "set s_modulename x\n"
      "alias greet echo hi\n"
      "greet there\n"
      "quit\n"
      "echo not run\n",
      &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Between(output, "echo hello", "quit"),
            "echo hello\n"
            "hello\n"
            "set s_debug\n"
            "[b][-p-] s_debug = off\n"
            "set fs_basepath other/$ echo $fs_basepath\n"
            "base/\n"
            "echo $fs_basepath\n"
            "other/\n"
            "set s_modulename x\n"
            "s_modulename is read only.\n"
            "alias greet echo hi\n"
            "greet there\n"
            "hi there\n"
            "quit\n")
      << output;
  EXPECT_EQ(output.find("not run"), std::string::npos);
  EXPECT_EQ(Saved("fs_basepath"), "other/");
  EXPECT_NE(Saved("s_language"), "<none>");
  EXPECT_EQ(Saved("s_modulename"), "<none>");  // not a saved variable

  // The next run starts from the saved settings.
  const std::string again = Run("echo $fs_basepath $s_modulename\nquit\n", &code);
  EXPECT_NE(again.find("echo $fs_basepath $s_modulename\nother/ kv4\n"), std::string::npos) << again;
  EXPECT_EQ(code, 0);
}

TEST_F(Kv4Test, AFreshStartTakesTheLanguageOfThePlayersLocale) {
  struct {
    const char* locale;
    const char* language;
  } cases[] = {{"de_DE.UTF-8", "de"}, {"en_US.UTF-8", "en"}, {"C.UTF-8", "en"}};
  for (const auto& c : cases) {
    // A configuration that names no language.
    WriteFile(dir.File("kv4.cfg"),
              "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/></config>\n");
    int code = -1;
    const std::string output = RunWithInput(
        dir.Path(),
        std::string("LC_ALL= LC_MESSAGES= LANG=") + c.locale + " KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game",
        "echo language $s_language\nquit\n", &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(output.find(std::string("\nlanguage ") + c.language + "\n"), std::string::npos) << output;
    EXPECT_EQ(Saved("s_language"), c.language) << c.locale;
  }
  // A language the configuration names holds whatever the locale.
  Configure("");
  RunWithInput(dir.Path(), "LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 KV4_VIDEO=null ALSOFT_DRIVERS=null ./kv4 -game",
               "quit\n");
  EXPECT_EQ(Saved("s_language"), "de");
}

TEST_F(Kv4Test, StartAndShutdownPairsAreInMirrorOrder) {
  int code = -1;
  Run("quit\n", &code);
  EXPECT_EQ(code, 0);
  const std::string log = Log();
  std::vector<std::string> started, stopped;
  for (const std::string& line : Lines(log, "Init ")) started.push_back(line.substr(5));
  for (const std::string& line : Lines(log, "Destroy ")) stopped.push_back(line.substr(8));
  ASSERT_GE(started.size(), 8u) << log;
  // The services the application starts after the base library stop in
  // reverse order, before the base library's; the base library keeps its own
  // order, with the file system last.
  const auto base = std::find(started.begin(), started.end(), "Scriptscheduler...");
  ASSERT_NE(base, started.end()) << log;
  std::vector<std::string> services(base + 1, started.end());
  std::vector<std::string> mirrored(services.rbegin(), services.rend());
  ASSERT_GE(stopped.size(), mirrored.size());
  EXPECT_EQ(std::vector<std::string>(stopped.begin(), stopped.begin() + mirrored.size()), mirrored) << log;
  EXPECT_EQ(stopped[mirrored.size()], "Scriptscheduler...");
  EXPECT_EQ(stopped.back(), "Filesystem...");
  EXPECT_EQ(started.front(), "Filesystem...");
  for (const std::string& name : started)
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), name), stopped.end()) << name;
  EXPECT_NE(log.find("Init Filesystem...\n"), std::string::npos);
  EXPECT_NE(log.find("Registered FS device \"local\"\nRegistered FS device \"base\"\nRegistered FS device \"lang\"\n"),
            std::string::npos);
  EXPECT_NE(log.find("Init GameFramework...\n"), std::string::npos);
  EXPECT_NE(log.find("KV4 Version 1.3f language de\n"), std::string::npos);
  EXPECT_NE(log.find("--- load time profile begin ---\n--- load time profile end ---\n"), std::string::npos);
  // The load-time report comes first in the shutdown, the base library last.
  EXPECT_LT(log.find("--- load time profile end ---"), log.find("Destroy Network..."));
  EXPECT_LT(log.find("Destroy GameFramework..."), log.find("Destroy Filesystem..."));
  // The tool windows come up once and go once (without data here: their fonts are missing).
  EXPECT_EQ(Lines(log, "Init XGUI...").size(), 1u);
  EXPECT_EQ(Lines(log, "Destroy XGUI...").size(), 1u);
}

TEST_F(Kv4Test, GameRunsFixedStepsAndQuitsOnATerminationRequest) {
  Configure("<var name='s_startupconsole' value='0'/>\n");
  const int status = RunUntilTerminated();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(Log().find("Destroy Filesystem..."), std::string::npos);
  EXPECT_NE(Saved("z4_firststart"), "<unreadable>");
}

TEST_F(Kv4Test, TheInterfaceHidesShowsAndStartsAgainFromTheConsole) {
  ASSERT_TRUE(LinkBundledBase(dir.File("base")));
  int code = -1;
  const std::string output = Run("hideui\nshowui\nDestroyInterface\nStartInterface\nhideui\nshowui\nquit\n", &code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("Init interface..."), std::string::npos) << output;
  EXPECT_EQ(output.find("?UIDialog"), std::string::npos) << output;
  EXPECT_EQ(Log().find("?UIDialog"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Destroy Filesystem..."), std::string::npos);
}

// The in-game interface over a loaded map hides and shows again without a layout error.
TEST_F(Kv4Test, TheInterfaceOverAMapHidesAndShowsWithoutLayoutErrors) {
  ASSERT_TRUE(LinkBundledBase(dir.File("base")));
  int code = -1;
  const std::string output = Run("quitgame\nstartgame tiny\nhideui\nshowui\nquit\n", &code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("startgame tiny\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("Could not open map"), std::string::npos) << output;
  EXPECT_EQ(output.find("Could not load map"), std::string::npos) << output;
  for (const char* error : {"?UI", "?Layout"}) {
    EXPECT_EQ(output.find(error), std::string::npos) << error << "\n" << output;
    EXPECT_EQ(Log().find(error), std::string::npos) << error << "\n" << Log();
  }
}

TEST_F(Kv4Test, DamagedConfigurationIsKeptAsideAndTheDefaultsHold) {
  WriteFile(dir.File("kv4.cfg"), "<config><var name='fs_basepath' value='x/'");
  const int status = RunUntilTerminated();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string cfg = dir.File("kv4.cfg");
  EXPECT_NE(Log().find("Configuration file " + cfg + " not used"), std::string::npos) << Log();
  EXPECT_EQ(ReadFile(cfg + ".bad"), "<config><var name='fs_basepath' value='x/'");
  EXPECT_EQ(Saved("fs_basepath"), "base/");
}

TEST_F(Kv4Test, EachRunStartsANewLogFileAndConsoleOnlyLinesStayOut) {
  WriteFile(dir.File("logfile.txt"), "a line of the previous run\n");
  Run("set nosuchvar 1\necho console only\nquit\n");
  const std::string log = Log();
  EXPECT_EQ(log.find("a line of the previous run"), std::string::npos);
  EXPECT_NE(log.find("\nCouldn't find var 'nosuchvar'\n"), std::string::npos);
  EXPECT_EQ(log.find("console only"), std::string::npos);
}

TEST_F(Kv4Test, ASecondInstanceSaysSoAndEndsWithExitCode255) {
  FILE* first = popen(Command("-game > first.txt 2>&1").c_str(), "w");
  ASSERT_NE(first, nullptr);
  // Wait (bounded) until the first one holds the lock.
  for (int i = 0; i < 1000 && Log().find("Init Scriptscheduler...") == std::string::npos; ++i)
    platform::SleepMilliseconds(10);
  const int status = std::system(Command("-game < /dev/null > second.txt 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  const std::string line =
      "Another instance of kv4 of this user is running (its lock is " + dir.File("kv4.lock") + "); this one ends";
  EXPECT_EQ(ReadFile(dir.File("second.txt")), line + "\n");
  std::fputs("quit\n", first);
  EXPECT_EQ(pclose(first), 0);
  // The first one's log holds the line among its own.
  const std::string log = Log();
  EXPECT_NE(log.find("Init Scriptscheduler..."), std::string::npos);
  EXPECT_NE(log.find("\n?" + line + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Destroy Filesystem..."), std::string::npos);
}

TEST_F(Kv4Test, CommandLineModes) {
  // The editor: no intro videos and no main menu; "startgame" is refused while it runs.
  std::string output = Run("startgame\nquiteditor\nstarteditor\nstarteditor\nquit\n", nullptr, "-EDITOR");
  EXPECT_EQ(Log().find("no such video"), std::string::npos);
  EXPECT_NE(output.find("startgame\nCan't start game while editor is running\n"), std::string::npos) << output;
  // Between the two the editor's layout write may report a folder it cannot write.
  const size_t quit = output.find("quiteditor\n");
  ASSERT_NE(quit, std::string::npos) << output;
  EXPECT_NE(output.find("starteditor\n", quit), std::string::npos) << output;
  EXPECT_NE(output.find("\nstarteditor\nEditor already started\n"), std::string::npos) << output;

  // The game: intro videos (missing here, and skipped), a game that refuses the editor.
  output = Run("starteditor\nquitgame\nstarteditor\nquit\n");
  EXPECT_NE(Log().find("base:/Video/Intro.mpg: no such video; skipped"), std::string::npos);
  EXPECT_NE(output.find("starteditor\nCan't start editor while game is running\nquitgame\nstarteditor\n"),
            std::string::npos)
      << output;

  // "-safe": the safe screen mode, and no processor measurement even on a first start.
  Configure("<var name='z4_firststart' value='1'/>\n");
  Run("echo $r_xres $r_yres $r_colorbits $r_depthbits $z4_detaillevel\nquit\n", nullptr, "-safe");
  EXPECT_EQ(Log().find("CPU speed detected"), std::string::npos);
  EXPECT_NE(ReadFile(dir.File("output.txt")).find("\n800 600 16 16 0\n"), std::string::npos);

  // A mission named on the command line is started as a console command; its
  // name cannot add statements or read variables.
  output = Run("quit\n", nullptr, "-game 'harbour$ set fs_basepath evil/'");
  EXPECT_NE(output.find("The mission name \"harbour$ set fs_basepath evil/\" is no plain name in the mission folder"),
            std::string::npos)
      << output;
  EXPECT_EQ(Saved("fs_basepath"), "base/");
}

}  // namespace

namespace {

// The build number shows fixed texts: the program does not change with the
// day it was compiled on.
TEST(Kv4BuildTest, TheBuildNumberTextsAreFixed) {
  const std::string program = ReadFile(KV4_PATH);
  ASSERT_FALSE(program.empty());
  EXPECT_NE(program.find(std::string("Sep 19 2006") + '\0'), std::string::npos);
  EXPECT_NE(program.find(std::string("16:22:37") + '\0'), std::string::npos);
  EXPECT_EQ(program.find(__DATE__), std::string::npos);
}

}  // namespace
