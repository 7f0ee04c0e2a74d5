// Money amounts, the machine identity, leaving and restoring full screen, and
// the opener refusing everything but web addresses.
#include "Gui/sysutil.h"

#include <climits>

#include "Gui/shellwaitcallback.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "input/inputmanager.h"
#include "tests/support/narrow.h"
#include "tests/support/recordingconsole.h"
#include <gtest/gtest.h>

namespace {

// Total of the requested waits. CountingSleep adds to it instead of waiting, which keeps the tests
// fast; a test that checks the sum resets it first.
int gSleptMilliseconds = 0;
void CountingSleep(int milliseconds) { gSleptMilliseconds += milliseconds; }

class CountingCallback : public ShellWaitCallback {
 public:
  void OnWait() override { ++calls; }
  int calls = 0;
};

// Rounding comes before grouping: 999.6 becomes 1000 and so gains a separator, and -0.2 becomes 0
// without a minus sign. Among the whole amounts, 16777217 is 2^24 + 1, the first integer a float
// can't hold, and INT_MIN has no positive counterpart in 32 bits.
TEST(SysUtilTest, MoneyAmountsAreGroupedByThousands) {
  struct {
    float value;
    bool suffix;
    const char* text;
  } floats[] = {
      {0.0f, false, "0"},           {999.0f, false, "999"},         {999.6f, false, "1.000"},
      {1500.0f, true, "1.500,-"},   {-1234.0f, false, "-1.234"},    {-1234567.0f, false, "-1.234.567"},
      {1234567890.0f, false, "1.234.567.936"},  // the float's own value
      {-0.2f, false, "0"},
  };
  for (const auto& c : floats) EXPECT_EQ(Narrow(FormatMoney(c.value, c.suffix)), c.text) << c.value;

  // Whole amounts are exact, also beyond a float's precision.
  struct {
    int32_t value;
    const char* text;
  } ints[] = {
      {0, "0"},
      {16777217, "16.777.217"},
      {1234567891, "1.234.567.891"},
      {INT_MAX, "2.147.483.647"},
      {INT_MIN, "-2.147.483.648"},
      {-999, "-999"},
  };
  for (const auto& c : ints) EXPECT_EQ(Narrow(FormatMoney(c.value, false)), c.text) << c.value;
  EXPECT_EQ(Narrow(FormatMoney(int32_t{1500}, true)), "1.500,-");
}

// The value depends on the machine, so only its repeatability can be checked.
TEST(SysUtilTest, MachineIdIsStable) { EXPECT_EQ(GetMachineId(), GetMachineId()); }

TEST(SysUtilTest, SuspendFullscreenRestoresTheModeWithOrWithoutCallback) {
  RegisterAll();
  SetSysUtilSleep(CountingSleep);
  // The desktop size differs from the 1024 x 768 set below, so a mode left at desktop size would
  // be noticed.
  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  cvar::r_xres().SetInt(1024);
  cvar::r_yres().SetInt(768);
  cvar::r_fullscreen().SetBool(true);
  CountingCallback callback;
  // Both casts are needed to give the braced list a single element type.
  for (ShellWaitCallback* cb : {static_cast<ShellWaitCallback*>(&callback), static_cast<ShellWaitCallback*>(nullptr)}) {
    gSleptMilliseconds = 0;
    SuspendFullscreen(cb);
    EXPECT_EQ(cvar::r_xres().GetInt(), 1024);
    EXPECT_EQ(cvar::r_yres().GetInt(), 768);
    EXPECT_TRUE(cvar::r_fullscreen().GetBool());
    EXPECT_TRUE(InputManager::GetInstance()->AreDevicesAcquired());
    // At least 500 + 1500 + 1000 = 3000 ms must be requested in each pass, with or without a
    // callback.
    EXPECT_GE(gSleptMilliseconds, 500 + 10 * 150 + 20 * 50);
  }
  // Only the first pass uses the callback, so its calls all come from one suspension.
  EXPECT_GE(callback.calls, 11);
  // The sleep function is global, so the counting one is removed for later tests.
  SetSysUtilSleep(nullptr);
}

TEST(SysUtilTest, OpenWithShellOpensOnlyWebAddresses) {
  RegisterAll();
  RecordingConsole console;
  SetSysUtilSleep(CountingSleep);
  // The Unix command "true" succeeds without doing anything, so the accepted address opens no
  // browser.
  SetShellOpener("true");
  // Covers other schemes, a missing scheme, a space, shell characters with a line break, a leading
  // dash that a command could take for an option, and empty text.
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "www.example.org/x",
                           "http://example.org/a b", "http://example.org/;$(reboot)\n", "ftp://example.org/",
                           "-oProxyCommand=x", ""};
  for (const char* target : refused) {
    EXPECT_FALSE(OpenWithShell(BLString(target), false, nullptr)) << target;
    // Searching backwards from position 0 can only match at the start, so this tests the prefix of
    // the last console line.
    EXPECT_TRUE(console.Last().rfind("?OpenWithShell(): ", 0) == 0) << target;
  }
  cvar::r_fullscreen().SetBool(true);
  EXPECT_TRUE(OpenWithShell(BLString("https://www.example.org/ranking?id=3"), false, nullptr));
  EXPECT_TRUE(cvar::r_fullscreen().GetBool());
  SetShellOpener(nullptr);
  SetSysUtilSleep(nullptr);
}

}  // namespace
