/*
 * Measures the processor clock, formats money, derives a machine number and leaves full screen
 * while another window is in use. The two functions that leave full screen save the mode from the
 * console variables, write the desktop size there, run the callback between sleeps and put the
 * mode back at the end. Their sleep and the opener program are process-wide settings that a caller
 * can replace.
 */
#include "Gui/sysutil.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

#include "Gui/shellwaitcallback.h"
#include "app/engineframe.h"
#include "app/registrations/engineregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "baselib/core/blscreen.h"
#include "baselib/core/randomgenerator.h"
#include "input/inputmanager.h"
#include "net/versioncheck.h"
#include "platform/clock.h"
#include "platform/process.h"

extern char** environ;

int gDesktopWidth = 0;
int gDesktopHeight = 0;

namespace {

void RealSleep(int milliseconds) { platform::SleepMilliseconds(milliseconds); }

SysUtilSleepFunction gSleep = RealSleep;
std::string gOpener = "xdg-open";

// The mixing step's own parameter set: addend, four factors, four masks.
constexpr uint32_t kMachineTable[9] = {0x2545F491u, 0x9E3779B9u, 0x7FEB352Du, 0x846CA68Bu, 0xCC9E2D51u,
                                       0x1B873593u, 0xE6546B64u, 0x85EBCA6Bu, 0xC2B2AE35u};

void PumpOnce() {
  if (BLScreen* screen = BLScreen::GetExisting()) screen->PumpMessages();
}

void CallBack(ShellWaitCallback* callback) {
  if (callback != nullptr) callback->OnWait();
}

BLWString GroupDigits(const std::u16string& digits, bool negative, bool suffix) {
  std::u16string out;
  if (negative) out += u'-';
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A dot goes before a digit when the digits still to come are a multiple of three: "1234567"
    // gets one with six left and one with three left, giving 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out += u'.';
    out += digits[i];
  }
  if (suffix) out += u",-";
  return BLWString(out.c_str());
}

struct ScreenMode {
  int width, height;
  bool fullscreen;
};

// The caller must keep the result for RestoreMode, as the old values are overwritten here. The
// desktop size has to be set beforehand.
ScreenMode LeaveFullscreen() {
  const ScreenMode saved{cvar::r_xres().GetInt(), cvar::r_yres().GetInt(), cvar::r_fullscreen().GetBool()};
  cvar::r_xres().SetInt(gDesktopWidth);
  cvar::r_yres().SetInt(gDesktopHeight);
  cvar::r_fullscreen().SetBool(false);
  return saved;
}

void RestoreMode(const ScreenMode& saved) {
  // The saved values go back into the variables before the mode change is asked for.
  cvar::r_xres().SetInt(saved.width);
  cvar::r_yres().SetInt(saved.height);
  cvar::r_fullscreen().SetBool(saved.fullscreen);
  if (BLScreen* screen = BLScreen::GetExisting()) screen->SetTopmost(true);
  ChangeScreenModeNow();
}

// http or https, a plain host and a path without spaces or controls.
bool IsOpenableAddress(const char* target) {
  if (target == nullptr) return false;
  const std::string text(target);
  if (text.compare(0, 7, "http://") != 0 && text.compare(0, 8, "https://") != 0) return false;
  // An address passes only when normalising leaves it exactly as it was.
  return VersionCheck::NormalizeRedirect(target) == BLString(target);
}

}  // namespace

void SetSysUtilSleep(SysUtilSleepFunction sleep) { gSleep = sleep != nullptr ? sleep : RealSleep; }

void SetShellOpener(const char* program) { gOpener = program != nullptr ? program : "xdg-open"; }

// Blocks the caller for about a second, using the real sleep even when gSleep is replaced. Other
// processor families give 0.
int32_t MeasureCpuSpeed() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  // cpuid serialises execution, so earlier instructions are finished before the counter is read.
  __cpuid(0, a, b, c, d);
  const uint64_t start = __rdtsc();
  platform::SleepMilliseconds(1000);
  __cpuid(0, a, b, c, d);
  const uint64_t end = __rdtsc();
  // 3,000,000,000 ticks in the second give 3000.
  return static_cast<int32_t>(static_cast<uint32_t>((end - start) / 1000000ull));
#else
  return 0;
#endif
}

BLWString FormatMoney(float value, bool suffix) {
  BLWString text = BLWString::Printf(u"%.0f", static_cast<double>(value));
  std::u16string digits(text.c_str() != nullptr ? text.c_str() : u"0");
  const bool negative = !digits.empty() && digits[0] == u'-';
  // The sign comes off before grouping, or it would count as a digit and "-123" would become
  // "-.123".
  if (negative) digits.erase(0, 1);
  // "-0" of a small negative amount shows as 0.
  return GroupDigits(digits, negative && digits != u"0", suffix);
}

BLWString FormatMoney(int32_t value, bool suffix) {
  // In 64 bits even -2147483648 can be negated.
  int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  std::u16string digits;
  // The body runs at least once, so 0 yields the digit "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v > 0);
  return GroupDigits(digits, negative, suffix);
}

// Mixes the registers of cpuid leaf 0 with the host name. On other processors the registers stay 0
// and only the name tells machines apart. The order of the feeds is part of the result.
uint32_t GetMachineId() {
  RandomGenerator mixer(kMachineTable);
  uint32_t leaf = 0, ebx = 0, ecx = 0, edx = 0;
#if defined(__x86_64__) || defined(__i386__)
  __cpuid(0, leaf, ebx, ecx, edx);
#endif
  mixer.Seed(leaf);
  mixer.Next();
  mixer.Feed(ebx);
  mixer.Feed(edx);
  mixer.Feed(ecx);
  std::string name;
  platform::HostName(name);
  // Host names that agree in their first 15 bytes count as the same name.
  if (name.size() > 15) name.resize(15);
  // The cast to unsigned char keeps bytes above 0x7F from being sign-extended, so the result does
  // not depend on whether char is signed.
  for (char c : name) mixer.Feed(static_cast<uint32_t>(static_cast<unsigned char>(c)));
  return mixer.Next();
}

void SuspendFullscreen(ShellWaitCallback* callback) {
  InputManager* input = InputManager::GetInstance();
  if (input != nullptr) input->UnacquireDevices();
  const ScreenMode saved = LeaveFullscreen();
  gSleep(500);
  BLScreen* screen = BLScreen::GetExisting();
  // With the sleep before it, this makes a fixed wait of two seconds (500 + 10 * 150 ms) before
  // the window's state is looked at.
  for (int i = 0; i < 10; ++i) {
    CallBack(callback);
    gSleep(150);
    PumpOnce();
  }
  // Wait until the window is active again.
  const bool wasActive = screen == nullptr || screen->IsActive();
  // A window that was inactive ends the loop as soon as it is active. One that was still active
  // gets about a second (rounds 0 to 100 at 10 ms) to lose the focus first; after that the loop
  // polls every 200 ms and ends once the window is active.
  for (int round = 0;; ++round) {
    CallBack(callback);
    gSleep(round > 100 ? 200 : 10);
    PumpOnce();
    // Without a screen, or when the program is ending, no activation can be waited for.
    if (screen == nullptr || !BLIsRunning()) break;
    if (screen->IsActive() && (!wasActive || round >= 100)) break;
  }
  RestoreMode(saved);
  // Another second of message pumping passes before the input devices are taken back.
  for (int i = 0; i < 20; ++i) {
    gSleep(50);
    PumpOnce();
  }
  if (input != nullptr) input->AcquireDevices();
}

// True means that the address was accepted; an opener that does not start is only logged.
bool OpenWithShell(const BLString& target, bool wait, ShellWaitCallback* callback) {
  if (!IsOpenableAddress(target.c_str())) {
    LogPrintf("?OpenWithShell(): '%s' is not an http or https address; not opened", target.c_str());
    return false;
  }
  const ScreenMode saved = LeaveFullscreen();
  gSleep(500);
  for (int i = 0; i < 10; ++i) {
    CallBack(callback);
    gSleep(150);
  }
  // The address goes to the opener as one argument: no shell reads it.
  pid_t child = -1;
  std::string program = gOpener;
  // The argument array needs writable characters, so the strings are copied into locals that live
  // through the spawn call.
  std::string argument(target.c_str());
  char* argv[] = {program.data(), argument.data(), nullptr};
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // The detached thread collects the child's exit status, so no zombie process is left and the
    // caller need not wait for it.
    std::thread([child] {
      int status = 0;
      waitpid(child, &status, 0);
    }).detach();
  } else {
    LogPrintf("!OpenWithShell(): %s is not available", program.c_str());
  }
  BLScreen* screen = BLScreen::GetExisting();
  // Waiting starts only if the window has already lost the focus by this point.
  if (wait && screen != nullptr && !screen->IsActive()) {
    while (BLIsRunning() && !screen->IsActive()) {
      CallBack(callback);
      gSleep(200);
      PumpOnce();
    }
  }
  RestoreMode(saved);
  return true;
}
