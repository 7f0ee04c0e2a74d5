#pragma once
// The time zones of the free-play day: from its start time until the next
// zone's start, a zone multiplies the frequency of some event kinds and the
// rate of the traffic sources.
#include "baselib/containers/blringbuffer.h"

enum FreeplayTimeZoneFactor {
  TZ_PICKPOCKETING = 0,
  TZ_RUNNINGAMOK,
  TZ_MURDERER,
  TZ_SHOPLIFTING,
  TZ_VEHICLETRAFFIC,
  TZ_PERSONTRAFFIC,
  TZ_BOMBER,
  TZ_ROWDY,
  TZ_HOSTAGETAKING,
  TZ_ARSONIST,
  TZ_RABIDDOG,
  TZ_DEMONSTRATION,
  TZ_BANKROBBERY,
  TZ_FACTOR_COUNT
};

// The element names of the factors, in the order of the enumeration.
extern const char* const kTimeZoneFactorNames[TZ_FACTOR_COUNT];

struct FreeplayTimeZone {
  int hour = 0;
  int minute = 0;
  float factors[TZ_FACTOR_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

using TimeZoneRing = BLRingBuffer<FreeplayTimeZone>;

// The zone in force at the time: the zone starting exactly then, else the one
// before the first later zone (the last one before the first zone of the day);
// -1 for an empty ring. The ring is sorted by start time.
int FindTimeZoneIndex(const TimeZoneRing& zones, int hour, int minute);

// Sorts the ring by hour, then minute (equal starts keep their order).
void SortTimeZones(TimeZoneRing& zones);
