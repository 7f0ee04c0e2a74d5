/*
 * Supplies time as 64-bit nanosecond ticks. ClockTicks asks the installed source and falls back to
 * CLOCK_MONOTONIC; seconds and milliseconds are derived from it, while MonotonicTicks and the
 * sleep keep to real time.
 */
#include "platform/clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace platform {

namespace {
std::atomic<TimeSource*> gSource{nullptr};
}

int64_t ManualTimeSource::Ticks() { return mTicks.load(); }
void ManualTimeSource::Set(int64_t ticks) { mTicks.store(ticks); }
void ManualTimeSource::Advance(int64_t ticks) { mTicks.fetch_add(ticks); }
void ManualTimeSource::AdvanceSeconds(double seconds) {
  // The fraction of a tick is cut off; 0.5 seconds advance by 500,000,000 ticks.
  Advance(static_cast<int64_t>(seconds * static_cast<double>(kClockFrequency)));
}

TimeSource* SetTimeSource(TimeSource* source) { return gSource.exchange(source); }

int64_t MonotonicTicks() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kClockFrequency + ts.tv_nsec;
}

int64_t ClockTicks() {
  if (TimeSource* source = gSource.load(std::memory_order_acquire)) return source->Ticks();
  return MonotonicTicks();
}

int64_t ClockFrequency() { return kClockFrequency; }

double ClockSeconds() { return static_cast<double>(ClockTicks()) / static_cast<double>(kClockFrequency); }

int64_t ClockMilliseconds() { return ClockTicks() / (kClockFrequency / 1000); }

void SleepMilliseconds(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>((milliseconds % 1000) * 1000000)};
  // When a signal interrupts the sleep, nanosleep stores the time left in ts, so the next call
  // sleeps only the rest.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
