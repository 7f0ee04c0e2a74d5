// The base library's start-up, frame step and shutdown: the update chain, the
// main window's events, the start-up and shutdown order with their log pairs,
// the one instance. The program itself runs through them in tests/app/kv4_test.cpp.
#include "baselib/core/blinit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "baselib/console/configfile.h"
#include "baselib/console/configvar.h"
#include "baselib/core/blapplication.h"
#include "baselib/core/blscreen.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/threads/updatechain.h"
#include "platform/clock.h"
#include "platform/instancelock.h"
#include "platform/process.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// The chain's callbacks are plain functions without arguments, so they record their calls in this
// global. Tests clear it before a run they want to look at.
std::vector<std::string> gCalls;

// The four callbacks differ in their results: 0, 2, -1 and 1. The chain stops at exactly 1 and
// goes on after the others, negative ones included.
int First() {
  gCalls.push_back("first");
  return 0;
}
int Two() {
  gCalls.push_back("two");
  return 2;
}
int Minus() {
  gCalls.push_back("minus");
  return -1;
}
int Stop() {
  gCalls.push_back("stop");
  return 1;
}

// The "Init ..." and "Destroy ..." lines of a log, in order.
std::vector<std::string> Pairs(const std::string& log) {
  std::vector<std::string> pairs;
  // rfind with start 0 can match at the beginning of the line only, so this is a prefix test and
  // other log lines drop out.
  for (const std::string& line : Lines(log))
    if (line.rfind("Init ", 0) == 0 || line.rfind("Destroy ", 0) == 0) pairs.push_back(line);
  return pairs;
}

// Compared as a whole, so a new log line starting with "Init " or "Destroy " must be entered here
// at its place. The order is not a strict mirror: the timer goes before the screen although it was
// started earlier, and the console has a closing line but no opening one.
const std::vector<std::string> kPairs = {
    "Init Filesystem...",       "Init UpdateChain...",       "Init Timer...",
    "Init Screen...",           "Init Scriptscheduler...",   "Destroy Scriptscheduler...",
    "Destroy Timer...",         "Destroy Screen...",         "Destroy UpdateChain...",
    "Destroy Console...",       "Destroy Filesystem...",
};

TEST(UpdateChainTest, RunsInOrderAndStopsAtOne) {
  UpdateChain chain;
  EXPECT_EQ(chain.Run(), 0);
  chain.Add(First);
  chain.Add(Two);
  chain.Add(Minus);
  chain.Add(First);  // twice is allowed
  gCalls.clear();
  // Run returns the result of the last callback it called, here 0 from First; 2 and -1 before it
  // leave no trace. An empty chain gives 0.
  EXPECT_EQ(chain.Run(), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "two", "minus", "first"}));
  chain.Add(Stop);
  chain.Add(Two);
  gCalls.clear();
  EXPECT_EQ(chain.Run(), 1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "two", "minus", "first", "stop"}));
  // Removes one entry per call. Of first, two, minus, first, stop, two the leading First goes, and
  // with Stop gone too the chain runs to its end and returns the 2 of Two.
  EXPECT_TRUE(chain.Remove(First));  // the first entry of that function
  EXPECT_TRUE(chain.Remove(Stop));
  EXPECT_FALSE(chain.Remove(Stop));
  gCalls.clear();
  EXPECT_EQ(chain.Run(), 2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"two", "minus", "first", "two"}));
}

// A window system that records what it is asked and hands out scripted events.
class FakeBackend : public BLScreenBackend {
 public:
  // The screen takes this as its own size, which is why its width is 1024 before any window exists
  // and the create call says 1024x768.
  void GetDisplaySize(int& width, int& height) override {
    width = 1024;
    height = 768;
  }
  bool CreateWindow(BLScreen&, const char* title, int width, int height) override {
    calls.push_back("create " + std::string(title) + " " + std::to_string(width) + "x" + std::to_string(height));
    return canCreate;
  }
  void DestroyWindow() override { calls.push_back("destroy"); }
  void SetTitle(const char* title) override { calls.push_back(std::string("title ") + title); }
  void SetTopmost(bool topmost) override { calls.push_back(topmost ? "topmost" : "bottom"); }
  bool PumpMessages(BLScreen& screen) override {
    if (sendClose) screen.OnClose();
    return !sendQuit;
  }
  // Each window request is added as a short text, so a test can check both what was asked and in
  // which order.
  std::vector<std::string> calls;
  bool canCreate = true;
  bool sendQuit = false;
  bool sendClose = false;
};

// The event handlers are lambdas without captures, so what they receive has to go into a global.
std::vector<std::string> gEvents;

TEST(BLScreenTest, TheWindowAndItsEvents) {
  RecordingConsole console;
  ConfigVar debug("s_debug", true);
  {
    // Without a backend Create fails with a message, yet PumpMessages still returns true, so a
    // missing window does not read as a request to quit.
    BLScreen::SetBackend(nullptr);
    BLScreen screen;
    EXPECT_FALSE(screen.Create());
    EXPECT_EQ(console.Last(), "?BLScreen::Create(): could not create window");
    EXPECT_TRUE(screen.PumpMessages());  // nothing to pump
  }
  FakeBackend backend;
  BLScreen::SetBackend(&backend);
  {
    // Must exist before Create, which takes the window title from it.
    ConfigVar appName("s_appname", "Rescue");
    BLScreen screen;
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_TRUE(screen.IsActive());
    EXPECT_FALSE(screen.IsTopmost());
    ASSERT_TRUE(screen.Create());
    EXPECT_EQ(console.Last(), "Screen created");
    // Topmost is a result of Create: the same question before it gave false, while the screen
    // counts as active from the start.
    EXPECT_TRUE(screen.IsTopmost());
    screen.OnSize(640, 480);
    EXPECT_EQ(screen.GetHeight(), 480);

    // Events without a handler are ignored; with one they arrive.
    screen.OnKey(65, true);
    screen.SetKeyHandler([](int key, int pressed) { gEvents.push_back("key " + std::to_string(key) + " " + std::to_string(pressed)); });
    screen.SetCharHandler([](unsigned c) { gEvents.push_back("char " + std::to_string(c)); });
    screen.SetMouseButtonHandler([](int b, int p) { gEvents.push_back("button " + std::to_string(b) + " " + std::to_string(p)); });
    screen.SetWheelHandler([](int d) { gEvents.push_back("wheel " + std::to_string(d)); });
    screen.SetActivateHandler([](int a) { gEvents.push_back("active " + std::to_string(a)); });
    gEvents.clear();
    screen.OnKey(65, false);
    screen.OnChar(97);
    screen.OnMouseButton(2, true);
    screen.OnWheel(-120);
    // Does three things at once: it changes the active state, calls the handler with 0 and asks
    // the backend to lower the window.
    screen.OnActivate(false);
    EXPECT_FALSE(screen.IsActive());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"key 65 0", "char 97", "button 2 1", "wheel -120", "active 0"}));
    EXPECT_EQ(backend.calls.back(), "bottom");  // an inactive topmost window goes to the bottom

    // System keys: plain keys and Alt+F4 go to the default processing; Alt
    // with another key and F10 reach the key handler.
    gEvents.clear();
    // True leaves the key to the default processing and the key handler hears nothing. False means
    // the handler got it as a pressed key, so just the last two of these four calls leave events.
    EXPECT_TRUE(screen.OnSystemKeyDown(65, false));
    EXPECT_TRUE(screen.OnSystemKeyDown(BLScreen::kKeyF4, true));
    EXPECT_FALSE(screen.OnSystemKeyDown(65, true));
    EXPECT_FALSE(screen.OnSystemKeyDown(BLScreen::kKeyF10, false));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"key 65 1", "key 121 1"}));

    screen.SetTitle("Other");
    EXPECT_EQ(backend.calls.back(), "title Other");
  }
  // Checked after the inner block, since it is the end of the screen object that destroys the
  // window and makes "destroy" the last call.
  EXPECT_EQ(backend.calls.front(), "create Rescue 1024x768");
  EXPECT_EQ(backend.calls.back(), "destroy");
  // The fake lives on this function's stack, so the static pointer to it must not outlast the
  // test.
  BLScreen::SetBackend(nullptr);
}

// Run stays empty because the tests call BLFrameStep themselves; the counter shows whether OnInit
// ran once.
class App : public BLApplication {
 public:
  void OnInit() override { ++inits; }
  void Run() override {}
  int inits = 0;
};

// The lock file of this test's instance lies in a folder of its own.
class BLInitDeathTest : public ::testing::Test {
 protected:
  // Set before each test body, so the lock file goes to a fresh folder and a lock held elsewhere
  // by the same user cannot disturb the result.
  void SetUp() override { setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1); }
  TempDir dir;
};

TEST_F(BLInitDeathTest, ASecondInstanceSaysWhereTheLockIsAndEndsWithExitCode255) {
  std::string name = platform::ExecutablePath();
  // Cuts the path down to the file name, which is what the lock is named after.
  name = name.substr(name.find_last_of('/') + 1);
  platform::InstanceLock first;
  // This process holds the lock while EXPECT_EXIT runs BLInit in a child process, which therefore
  // meets it as the second instance.
  ASSERT_TRUE(first.Acquire(name));
  ConfigVar module("s_modulename", u"");
  ConfigVar execdir("fs_execdir", u"./");
  ConfigVar logfile("fs_logfile", u"baselib_blinit_second.log");
  const std::string log = platform::ExecutableFolder() + "baselib_blinit_second.log";
  // The log gets content beforehand, so that the comparison at the end can tell appending from
  // starting the file anew.
  WriteFile(log, "a line of the running instance\n");
  const std::string line = "Another instance of " + name + " of this user is running (its lock is " +
                           platform::InstanceLock::LockFilePath(name) + "); this one ends";
  App app;
  // The matcher is applied to what the child wrote to its error output, so the message has to
  // appear there as well as in the log.
  EXPECT_EXIT(BLInit(&app), ::testing::ExitedWithCode(255), ::testing::HasSubstr(line + "\n"));
  // The running instance's log keeps what it holds and gets the line.
  EXPECT_EQ(ReadFile(log), "a line of the running instance\n?" + line + "\n");
  std::remove(log.c_str());
}

// Filled by the two hooks, which are captureless lambdas; shows that the scheduler is created once
// and destroyed once.
std::vector<std::string> gSchedulerCalls;

TEST(BLInitTest, StartsFramesAndStopsInMirrorOrder) {
  TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  const std::string folder = platform::ExecutableFolder();
  const std::string log = folder + "baselib_blinit_test.log";
  const std::string cfg = folder + "baselib_blinit_test.cfg";
  char cwd[4096];
  // BLInit changes the working directory to the folder of the executable, so the old one is kept
  // here and set again at the end.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  {
    ConfigVar execdir("fs_execdir", u"./");
    ConfigVar module("s_modulename", u"");
    ConfigVar logfile("fs_logfile", u"baselib_blinit_test.log");
    ConfigVar archives("fs_archdeviceenabled", true);
    // Marked CVF_SAVED, so there is a variable to write when the configuration is saved at the
    // exit.
    ConfigVar saved("fs_basepath", u"base/", CVF_SAVED);
    BLServiceHooks hooks;
    hooks.createScriptScheduler = [] { gSchedulerCalls.push_back("create"); };
    hooks.destroyScriptScheduler = [] { gSchedulerCalls.push_back("destroy"); };
    BLSetServiceHooks(hooks);
    // BLInit puts another console in place and BLExit brings this one back; both are checked
    // against this pointer.
    Console* before = Console::GetCurrent();

    App app;
    EXPECT_FALSE(BLIsRunning());
    ASSERT_TRUE(BLInit(&app));
    // The second call returns false, but OnInit is not run again and the running state stays.
    EXPECT_FALSE(BLInit(&app));  // already running: nothing changes
    EXPECT_EQ(app.inits, 1);
    EXPECT_TRUE(BLIsRunning());
    EXPECT_EQ(gSchedulerCalls, (std::vector<std::string>{"create"}));
    // Start-up replaces the "./" by the full folder and fills the empty module name with the name
    // of the executable, which also names the configuration file.
    EXPECT_EQ(BLString(execdir.GetWString()).c_str(), folder);
    EXPECT_STREQ(BLString(module.GetWString()).c_str(), "baselib_blinit_test");
    char now[4096];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    // getcwd returns the path without a closing slash while the folder has one.
    EXPECT_EQ(std::string(now) + "/", folder);
    BLFileSystem* fs = BLFileSystem::GetExisting();
    ASSERT_NE(fs, nullptr);
    for (const char16_t* device : {u"local", u"base", u"lang", u"archive"})
      EXPECT_NE(fs->GetDevice(device), nullptr);
    EXPECT_EQ(fs->GetDevice(u"base")->GetMappings().GetCount(), 1);
    EXPECT_NE(Console::GetCurrent(), before);

    // Frames: the timers run on the chain; a callback returning 1 ends the loop.
    EXPECT_TRUE(BLFrameStep());
    EXPECT_TRUE(BLFrameStep());
    UpdateChain::GetInstance()->Add(Two);
    gCalls.clear();
    EXPECT_TRUE(BLFrameStep());
    UpdateChain::GetInstance()->Add(Stop);
    UpdateChain::GetInstance()->Add(First);
    // This step runs Two, then Stop, whose 1 ends the chain and clears the running state. First
    // stands behind Stop and is not reached, so the list has "two" from the earlier step, then
    // "two" and "stop".
    EXPECT_FALSE(BLFrameStep());
    EXPECT_FALSE(BLIsRunning());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"two", "two", "stop"}));
    // Shutting down still has its work to do although the loop has already ended and BLIsRunning
    // gives false.
    EXPECT_TRUE(BLExit());
    EXPECT_FALSE(BLIsRunning());
    EXPECT_EQ(gSchedulerCalls, (std::vector<std::string>{"create", "destroy"}));
    EXPECT_EQ(Console::GetCurrent(), before);  // the static console again
    EXPECT_EQ(BLFileSystem::GetExisting(), nullptr);
    EXPECT_EQ(UpdateChain::GetExisting(), nullptr);
    // Takes the hooks out again, or the next test's start-up would call them too.
    BLSetServiceHooks(BLServiceHooks());
  }
  // Read after BLExit, because the closing lines are written during the shutdown.
  EXPECT_EQ(Pairs(ReadFile(log)), kPairs);
  EXPECT_NE(ReadFile(cfg).size(), 0u);  // the configuration was saved
  std::filesystem::remove(log);
  std::filesystem::remove(cfg);
  EXPECT_EQ(chdir(cwd), 0);
}

// The language: the player's locale unless the configuration names one; a choice for the next
// start takes its place and is used up.
TEST(BLInitTest, TheLanguageComesFromTheLocaleUnlessTheConfigurationNamesOne) {
  TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  const std::string folder = platform::ExecutableFolder();
  const std::string log = folder + "baselib_blinit_test.log";
  const std::string cfg = folder + "baselib_blinit_test.cfg";
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const char* const localeVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The values are copied, since a pointer from getenv may no longer hold after setenv or
  // unsetenv. The flags tell a variable that was unset from one that was empty, so that both can
  // be put back exactly.
  std::string savedLocale[3];
  bool hadLocale[3] = {};
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(localeVariables[i])) savedLocale[i] = v, hadLocale[i] = true;
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed to let the LANG of each
  // case decide.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  // The rows show the order of choice: s_nextlanguage, then s_language from the file, then the
  // locale. Just the language part of the locale counts, so de_AT gives "de", and a language other
  // than German or English, like fr_FR, gives "en". A file without s_language leaves the choice to
  // the locale.
  struct {
    const char* lang;
    const char* config;  // the entries of the file; nullptr: no file
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", nullptr, "de"},
      {"en_US.UTF-8", nullptr, "en"},
      {"fr_FR.UTF-8", nullptr, "en"},
      {"C.UTF-8", nullptr, "en"},
      {"de_AT.UTF-8", "<var name='s_debug' value='0'/>", "de"},
      {"en_US.UTF-8", "<var name='s_language' value='de'/>", "de"},
      {"de_DE.UTF-8", "<var name='s_language' value='en'/>", "en"},
      {"de_DE.UTF-8", "<var name='s_language' value='de'/><var name='s_nextlanguage' value='en'/>", "en"},
      {"en_US.UTF-8", "<var name='s_nextlanguage' value='de'/>", "de"},
  };
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    // The exit of the round before saved a file with s_language in it, which would win over the
    // locale of this round.
    std::filesystem::remove(cfg);
    if (c.config != nullptr) WriteFile(cfg, std::string("<config>") + c.config + "</config>\n");
    std::string language, next;
    {
      ConfigVar execdir("fs_execdir", u"./");
      ConfigVar module("s_modulename", u"");
      ConfigVar logfile("fs_logfile", u"baselib_blinit_test.log");
      // The default "de" is not a choice of the configuration: en_US without a file must still
      // give "en". The variables are made anew in each round, so no value carries over.
      ConfigVar languageVar("s_language", u"de", CVF_SAVED);
      ConfigVar nextVar("s_nextlanguage", u"", CVF_SAVED);
      ConfigVar debug("s_debug", false, CVF_SAVED);
      App app;
      ASSERT_TRUE(BLInit(&app));
      // Read while the program is still initialised, to show the language in use and that the
      // choice for the next start is already empty at this point.
      language = BLString(languageVar.GetWString()).c_str();
      next = BLString(nextVar.GetWString()).c_str();
      // Has to run inside the block, as it saves the variables and they must still exist then.
      EXPECT_TRUE(BLExit());
    }
    EXPECT_EQ(language, c.language) << c.lang << " " << (c.config ? c.config : "no file");
    EXPECT_EQ(next, "") << c.lang;
    // The language in use is saved; the choice for the next start is used up.
    ConfigFile saved;
    ASSERT_EQ(saved.Read(cfg.c_str()), ConfigFile::kOk);
    std::string savedLanguage = "<none>", savedNext = "<none>";
    for (int i = 0; i < saved.GetCount(); ++i) {
      const std::string name = saved.GetEntry(i).name.ToNarrow().c_str();
      if (name == "s_language") savedLanguage = saved.GetEntry(i).value.ToNarrow().c_str();
      if (name == "s_nextlanguage") savedNext = saved.GetEntry(i).value.ToNarrow().c_str();
    }
    EXPECT_EQ(savedLanguage, c.language) << c.lang;
    EXPECT_EQ(savedNext, "") << c.lang;
  }
  for (int i = 0; i < 3; ++i) {
    // Variables that were not set before are removed rather than set to an empty text.
    if (hadLocale[i])
      setenv(localeVariables[i], savedLocale[i].c_str(), 1);
    else
      unsetenv(localeVariables[i]);
  }
  std::filesystem::remove(log);
  std::filesystem::remove(cfg);
  EXPECT_EQ(chdir(cwd), 0);
}

}  // namespace
