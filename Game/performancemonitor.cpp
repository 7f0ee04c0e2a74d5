/*
 * Samples frame rate and ping once per Update during a match, while the fixed step reports through
 * OnStepRun and OnStepHeldBack. Entering or leaving match mode resets all measurements, then a
 * warm-up passes before anything is judged. CheckWarning then compares the smoothed values with
 * their limits on each update until one warning has gone out.
 */
#include "Game/performancemonitor.h"

#include <algorithm>

#include "Game/game.h"
#include "Game/screenservices.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"

namespace {

constexpr double kWarmUpSeconds = 30.0;

// The timer manager's time; 0 without one.
double TimerNow() {
  TimerManager* timers = TimerManager::GetInstance();
  return timers != nullptr ? static_cast<double>(timers->GetTime()) : 0.0;
}

}  // namespace

PerformanceMonitor::PerformanceMonitor() { Reset(TimerNow()); }

PerformanceMonitor::~PerformanceMonitor() = default;

void PerformanceMonitor::Reset(double now) {
  mStartTime = now;
  // mActive is left alone here, since UpdateAt sets it itself right after a reset.
  mWarmedUp = false;
  mLastTime = now;
  mFrameRate = 50.0f;
  mPing = 0.0f;
  mStepShare = 100.0f;
  mHeldBackCount = 0;
  mWarned = false;
}

void PerformanceMonitor::Update() { UpdateAt(TimerNow()); }

void PerformanceMonitor::UpdateAt(double now) {
  const bool active = gGame != nullptr && gGame->IsMatchMode();
  // Both directions reset, so the next match starts with mWarned cleared and a new warm-up.
  if (active != mActive) {
    Reset(now);
    mActive = active;
  }
  if (!mActive || mWarned) return;
  if (!mWarmedUp) {
    // Keeps the last time current, so the first measured frame does not span the whole warm-up.
    mLastTime = now;
    if (now - mStartTime >= kWarmUpSeconds) mWarmedUp = true;
    return;
  }
  // The limits keep 1/dt finite and between 5 and 1000 frames per second, even after a long hitch
  // or with two equal times.
  const double dt = std::clamp(now - mLastTime, 0.001, 0.2);
  mLastTime = now;
  const float step = static_cast<float>(dt);
  // Moves by a part of the difference: at 50, a frame of 0.04 s (25 per second) and a factor of
  // 0.1 give 47.5.
  mFrameRate += SmoothingFactor(0.01f, step) * (1.0f / step - mFrameRate);
  // gGame is not null here, as mActive equals the active state just computed. The cap of 1000
  // limits what a single spike adds.
  const float ping = static_cast<float>(std::min(gGame->GetPlayerPing(gGame->GetLocalPlayerIndex()), 1000));
  mPing += SmoothingFactor(0.005f, step) * (ping - mPing);
  CheckWarning();
}

void PerformanceMonitor::OnStepRun() {
  mHeldBackCount = 0;
  mStepShare += (100.0f - mStepShare) * 0.01f;
}

void PerformanceMonitor::OnStepHeldBack() {
  ++mHeldBackCount;
  // Only the first nine steps of an unbroken wait count. From 100 they lower the share to about
  // 91.4, still above the limit of 90, so one long stall alone does not warn; repeated ones do.
  if (mHeldBackCount < 10) mStepShare += (0.0f - mStepShare) * 0.01f;
}

void PerformanceMonitor::CheckWarning() {
  const float ticks = static_cast<float>(cvar::z4_tickspersecond().GetInt());
  // Later tests overwrite earlier ones, so the last that applies names the warning: a client with
  // a ping of 700 and 40 frames at 50 ticks gets the frame rate text. At 50 ticks a server's limit
  // is 37.5.
  const char* id = nullptr;
  if (mPing > 600.0f) id = "ID_MULTIPLAYER_PING";
  if (mStepShare < 90.0f) id = "ID_MULTIPLAYER_SERVERFPS_CLIENT";
  if (gGame->IsServerMode() && mFrameRate < 0.75f * ticks) id = "ID_MULTIPLAYER_SERVERFPS_SERVER";
  if (gGame->IsClientMode() && mFrameRate < ticks) id = "ID_MULTIPLAYER_CLIENTFPS";
  if (id == nullptr) return;
  const BLWString text = TranslateString(id);
  if (GetScreenServices().showChatMessage != nullptr) GetScreenServices().showChatMessage(u"\u0001", text.Text());
  LogPrintf("!performance warning: %S", text.Text());
  mWarned = true;
}
