/*
 * Looks up the zone for a time of day by comparing minutes since midnight, which is right only
 * once the ring has been sorted.
 */
#include "freeplay/fptimezone.h"

#include <algorithm>

const char* const kTimeZoneFactorNames[TZ_FACTOR_COUNT] = {
    "PickPocketing", "RunningAmok", "Murderer",      "ShopLifting", "VehicleTraffic", "PersonTraffic", "Bomber",
    "Rowdy",         "HostageTaking", "Arsonist", "RabidDog",    "Demonstration",  "BankRobbery"};

namespace {

int ZoneMinuteOfDay(const FreeplayTimeZone& zone) { return zone.hour * 60 + zone.minute; }

}  // namespace

int FindTimeZoneIndex(const TimeZoneRing& zones, int hour, int minute) {
  const int count = zones.GetCount();
  if (count == 0) return -1;
  const int at = hour * 60 + minute;
  for (int i = 0; i < count; ++i) {
    const int start = ZoneMinuteOfDay(zones[i]);
    if (start < at) continue;
    if (start == at) return i;
    // With zones at 6:00 and 18:00, 12:00 stops at 18:00 and gives index 0; 3:00 stops at 6:00 and
    // wraps to index 1, the evening zone.
    return i > 0 ? i - 1 : count - 1;
  }
  return count - 1;
}

void SortTimeZones(TimeZoneRing& zones) {
  const int count = zones.GetCount();
  if (count < 2) return;
  // The sort runs over plain pointers, so the elements must lie in one unbroken run.
  zones.Linearize();
  FreeplayTimeZone* first = &zones[0];
  std::stable_sort(first, first + count, [](const FreeplayTimeZone& a, const FreeplayTimeZone& b) {
    return ZoneMinuteOfDay(a) < ZoneMinuteOfDay(b);
  });
}
