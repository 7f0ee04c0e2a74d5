#include "platform/localdate.h"

#include <ctime>

namespace platform {

namespace {

constexpr int64_t kFileTimeEpochSeconds = 11644473600LL;

LocalDate SystemLocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDate d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  d.localSeconds = static_cast<int64_t>(timegm(&local));
  return d;
}

LocalDateSource gLocalDateSource = nullptr;

}  // namespace

LocalDateSource SetLocalDateSource(LocalDateSource source) {
  const LocalDateSource previous = gLocalDateSource;
  gLocalDateSource = source;
  return previous;
}

LocalDate GetLocalDate() { return gLocalDateSource != nullptr ? gLocalDateSource() : SystemLocalDate(); }

uint64_t LocalFileTime() {
  const LocalDate d = GetLocalDate();
  return static_cast<uint64_t>(d.localSeconds + kFileTimeEpochSeconds) * 10000000ULL;
}

LocalDate LocalDateOfFileTime(uint64_t fileTime) {
  const int64_t seconds = static_cast<int64_t>(fileTime / 10000000ULL) - kFileTimeEpochSeconds;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  LocalDate d;
  d.year = utc.tm_year + 1900;
  d.month = utc.tm_mon + 1;
  d.day = utc.tm_mday;
  d.hour = utc.tm_hour;
  d.minute = utc.tm_min;
  d.second = utc.tm_sec;
  d.localSeconds = seconds;
  return d;
}

}  // namespace platform
