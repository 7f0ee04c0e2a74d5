#pragma once
// The computer's local date and time, from one replaceable source so that
// tests can fix it.
#include <cstdint>

namespace platform {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 .. 12
  int day = 1;    // 1 .. 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  // Local seconds since 1970-01-01 00:00 (the local time read as if it were UTC).
  int64_t localSeconds = 0;
};

// A source of the local date; null restores the system's (localtime_r of now).
using LocalDateSource = LocalDate (*)();
LocalDateSource SetLocalDateSource(LocalDateSource source);

LocalDate GetLocalDate();

// The local date as a file time: 100-nanosecond steps since 1601-01-01.
uint64_t LocalFileTime();
// The calendar date of a file time made by LocalFileTime.
LocalDate LocalDateOfFileTime(uint64_t fileTime);

}  // namespace platform
