/*
 * Forwards the order stack's calls to the function table in gOrderServices, checking the matching
 * entry anew at each call, so a partly filled table works. Where an entry is empty, the call reads
 * or writes gOrderHeadless instead. With an entry installed, the headless record stays untouched
 * by that call.
 */
#include "Game/orderscreens.h"

#include "baselib/strings/textutil.h"

namespace {

OrderScreenServices gOrderServices;
OrderHeadless gOrderHeadless;

// The null test comes first, so the comparison is not reached with a null entry; such an entry
// counts as not the plane's.
bool IsPlaneEntry(const char16_t* entry) { return entry != nullptr && BLWStrICmp(entry, u"LF") == 0; }

}  // namespace

// Replaces the whole table: an entry left empty in the new one turns headless again, whatever the
// old one held.
void SetOrderScreenServices(const OrderScreenServices& services) { gOrderServices = services; }

namespace orderscreens {

OrderHeadless& Headless() { return gOrderHeadless; }
// Puts back the headless defaults only; installed services stay in force.
void ResetHeadless() { gOrderHeadless = OrderHeadless(); }

bool OrderListsExist() {
  return gOrderServices.orderListsExist != nullptr ? gOrderServices.orderListsExist() : gOrderHeadless.orderListsExist;
}

void SetEntryEnabled(const char16_t* entry, bool enabled) {
  if (gOrderServices.setEntryEnabled != nullptr) return gOrderServices.setEntryEnabled(entry, enabled);
  // Other entries leave no trace in a headless run.
  if (IsPlaneEntry(entry)) gOrderHeadless.planeEntryEnabled = enabled;
}

void SetEntryCountdown(const char16_t* entry, float seconds) {
  if (gOrderServices.setEntryCountdown != nullptr) return gOrderServices.setEntryCountdown(entry, seconds);
  // Returning here keeps countdownCalls a count of the plane entry's calls alone.
  if (!IsPlaneEntry(entry)) return;
  gOrderHeadless.planeEntryCountdown = seconds;
  ++gOrderHeadless.countdownCalls;
}

bool InGamePageExists() {
  return gOrderServices.inGamePageExists != nullptr ? gOrderServices.inGamePageExists() : gOrderHeadless.inGamePage;
}

float TravelDistance(int kind) {
  return gOrderServices.travelDistance != nullptr ? gOrderServices.travelDistance(kind) : gOrderHeadless.travelDistance;
}

void AddArrivalIndicator(int kind, int vehicleType, int crew, float seconds) {
  if (gOrderServices.addArrivalIndicator != nullptr) return gOrderServices.addArrivalIndicator(kind, vehicleType, crew, seconds);
  ++gOrderHeadless.indicators;
  gOrderHeadless.lastIndicatorSeconds = seconds;
}

void RestoreArrivalIndicator(int kind, int vehicleType, int crew, float full, float remaining) {
  if (gOrderServices.restoreArrivalIndicator != nullptr)
    return gOrderServices.restoreArrivalIndicator(kind, vehicleType, crew, full, remaining);
  // Only the call is counted; unlike AddArrivalIndicator, the times are not kept.
  ++gOrderHeadless.restoredIndicators;
}

void RestoreInGameMap(const InGameMapState& state) {
  if (gOrderServices.restoreInGameMap != nullptr) return gOrderServices.restoreInGameMap(state);
  ++gOrderHeadless.restoredMaps;
  gOrderHeadless.map = state;
}

void AddMapElapsedTime(float seconds) {
  if (gOrderServices.addMapElapsedTime != nullptr) return gOrderServices.addMapElapsedTime(seconds);
  // Adds up over the calls: two steps of 0.02 leave 0.04. ResetInGameMap does not set it back,
  // ResetHeadless does.
  gOrderHeadless.mapElapsed += seconds;
}

void ResetInGameMap() {
  if (gOrderServices.resetInGameMap != nullptr) return gOrderServices.resetInGameMap();
  ++gOrderHeadless.mapResets;
}

}  // namespace orderscreens
