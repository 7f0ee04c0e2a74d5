#pragma once
// Monotonic clock with a replaceable time source, so that timing logic can run
// on simulated time in tests.

#include <atomic>
#include <cstdint>

namespace platform {

// Ticks per second of ClockTicks (nanoseconds).
constexpr int64_t kClockFrequency = 1000000000;

// A source of clock ticks in units of 1 / kClockFrequency seconds.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual int64_t Ticks() = 0;
};

// A time source that only moves when told to; for tests.
class ManualTimeSource : public TimeSource {
 public:
  explicit ManualTimeSource(int64_t start = 0) : mTicks(start) {}
  int64_t Ticks() override;
  void Set(int64_t ticks);
  void Advance(int64_t ticks);
  void AdvanceSeconds(double seconds);

 private:
  std::atomic<int64_t> mTicks;
};

// Installs a time source (null: CLOCK_MONOTONIC again). The caller keeps
// ownership and must keep it alive while installed. Returns the previous one.
TimeSource* SetTimeSource(TimeSource* source);

// Current ticks of the installed source, else of CLOCK_MONOTONIC.
int64_t ClockTicks();
int64_t ClockFrequency();
double ClockSeconds();
// Milliseconds, for coarse uses such as seeding.
int64_t ClockMilliseconds();

// Real ticks of CLOCK_MONOTONIC, whatever source is installed.
int64_t MonotonicTicks();

// Sleeps the calling thread in real time.
void SleepMilliseconds(int64_t milliseconds);

}  // namespace platform
